/*
 * Implements the requests the forms make of the worker. Each locks the mutex, so the worker sees
 * state, slot and job fields change together.
 */
#include "handheld/txtool/unit_job.h"

#include <algorithm>

namespace txtool {

void UnitShared::RequestJob(int new_state, int slot) {
  std::lock_guard lock(mutex);
  state = new_state;
  running_offset = 0;
  last_block = false;
  unit_done = false;
  // Out-of-range slots are clamped, not refused: slot 70 becomes 63 and slot -1 becomes 0.
  job.slot = static_cast<std::uint8_t>(std::clamp(slot, 0, static_cast<int>(kSlotCount) - 1));
  if (new_state == kStateWriteDataSet) {
    job.job = kJobTakeBlock;
    job.offset = 0;
    // Only the first block is set here: with outgoing_length 500 it is 240 bytes at offset 0, and
    // with 100 it is 100 bytes.
    job.length = static_cast<std::uint16_t>(std::min(outgoing_length, kBlockLength));
  }
}

void UnitShared::RequestAttributeWrite(int slot, std::uint16_t word) {
  const auto s = static_cast<std::size_t>(std::clamp(slot, 0, static_cast<int>(kSlotCount) - 1));
  {
    std::lock_guard lock(mutex);
    attribute_before = attributes[s];
    attributes[s] = word;
  }
  // The lock is released first because RequestJob locks the same non-recursive mutex, so calling
  // it inside the block would deadlock.
  RequestJob(kStateWriteAttribute, slot);
}

void UnitShared::ReadListAgain() {
  std::lock_guard lock(mutex);
  // Acts only after a failed reading, so a call while a list is being read changes nothing.
  if (!list_failed) return;
  list_failed = false;
  state = kStateConnected;
  job.job = kJobNone;
  job.pending = 0;
}

}  // namespace txtool
