// The control word, the remote-control exchange of record 306 and the inverter's memory words.
#include <algorithm>

#include "link/link_status.h"
#include "link/online_state.h"
#include "link/uss_driver.h"
#include "model/converter_support.h"
#include "model/data_set.h"
#include "model/element_access.h"
#include "model/record_numbers.h"

namespace ilink {
namespace {

using detail::Online;
using model::kRemoteControlRecord;
using model::kRemoteMemoryAddressElement;
using model::kRemoteMemoryValueElement;
using model::kStatusRecord;
// Where a control telegram's reply goes in the state record: the status word (E46) and the device state.
constexpr std::uint16_t kStatusWordElement = 2;
// Both are element numbers inside kStatusRecord.
constexpr std::uint16_t kDeviceStateElement = 67;

// Copies the set's whole record 306 into the module's working copy.
bool ReloadRemoteCopy(std::uint8_t set) {
  return model::ReadRecord(kRemoteControlRecord, Online().remote_copy.data(), model::kModeRaw9, set) == 0;
}

// Control flags from the flag bytes of record 306: bit 0 when byte 6 is 0, bits 1..5 when bytes 5, 3, 4,
// 2 and 7 are set.
std::uint8_t ControlFlags(const std::array<std::uint8_t, detail::kRemoteRecordSize>& r) {
  // Example: byte 6 at 0, byte 5 at 1 and the other flag bytes at 0 give 0x03.
  std::uint8_t flags = 0;
  if (r[6] == 0) flags |= 0x01;
  if (r[5] != 0) flags |= 0x02;
  if (r[3] != 0) flags |= 0x04;
  if (r[4] != 0) flags |= 0x08;
  if (r[2] != 0) flags |= 0x10;
  if (r[7] != 0) flags |= 0x20;
  return flags;
}

}  // namespace

std::span<const std::uint8_t> RemoteControlCopy() { return Online().remote_copy; }

// Mode 0 sends control word 0 with all six flags (0x3F) and never touches record 306. Mode 1 takes
// the word and flags from the reloaded copy. Any other mode sends nothing and still reports kOk.
std::uint8_t SendControlWord(std::uint8_t mode, std::uint8_t set) {
  if (mode != 0 && mode != 1) return kOk;
  std::uint16_t word = 0;
  std::uint8_t flags = 0x3F;
  if (mode == 1) {
    // The copy is reloaded from the set before PrepareSlot0, so this read does not depend on the
    // connection.
    if (!ReloadRemoteCopy(set)) return kSoftwareError;
    const auto& r = Online().remote_copy;
    // The word is little-endian: byte 0 is 0x7F and byte 1 is 0x04 give 0x047F.
    word = static_cast<std::uint16_t>(r[0] | r[1] << 8);
    flags = ControlFlags(r);
  }
  if (const std::uint8_t code = detail::PrepareSlot0(set); code != kOk) return code;
  detail::NestingScope scope;
  if (const std::uint8_t code = detail::LogInSlot0WhenNeeded(); code != kOk) return code;
  UssSlot& slot = UssSlotAt(0);
  slot.service = kUssServiceControlOnly;
  slot.control_word = word;
  slot.control_flags = flags;
  if (const std::uint8_t code = CallService(kUssExchange, 0, set); code != kOk) return code;
  // The reply's status word and flags are stored in the set's state record, at elements 2 and 67.
  const std::uint16_t status_word = slot.status_word;
  const std::uint8_t status_flags = slot.status_flags;
  if (model::WriteElement(kStatusRecord, kStatusWordElement, &status_word, model::kModeRaw9, set) != 0 ||
      model::WriteElement(kStatusRecord, kDeviceStateElement, &status_flags, model::kModeRaw9, set) != 0) {
    return kSoftwareError;
  }
  return kOk;
}

std::uint8_t ReadRemoteControlRecord(std::uint8_t set) {
  std::uint8_t version = 0;
  // The set's version letter must be 'Q' or later. A missing letter counts the same as an old one.
  if (!detail::ReadVersionLetter(set, &version) || version < 'Q') return kSoftwareError;
  if (const std::uint8_t code = detail::PrepareSlot0(set); code != kOk) return code;
  detail::NestingScope scope;
  if (const std::uint8_t code = detail::LogInSlot0WhenNeeded(); code != kOk) return code;
  UssSlotAt(0).service = kUssServiceRemoteExchange;
  if (const std::uint8_t code = CallService(kUssExchange, 0, set); code != kOk) return code;
  // After the exchange, the working copy is reloaded from the set.
  return ReloadRemoteCopy(set) ? kOk : kSoftwareError;
}

// The address goes into record 306 of the set before the memory-read service, and the value is
// taken from the record's value element. That element is read even when the exchange failed, and
// the exchange's code is what the call returns.
std::uint8_t ReadInverterWord(std::uint8_t set, std::uint32_t address, std::uint32_t* value) {
  if (!value) return kSoftwareError;
  if (const std::uint8_t code = detail::PrepareSlot0(set); code != kOk) return code;
  if (model::WriteElement(kRemoteControlRecord, kRemoteMemoryAddressElement, &address, model::kModeRaw, set) != 0) {
    return kSoftwareError;
  }
  detail::NestingScope scope;
  // Logs in every time, unlike SendControlWord.
  if (const std::uint8_t code = detail::LogInSlot0(); code != kOk) return code;
  UssSlotAt(0).service = kUssServiceMemoryRead;
  const std::uint8_t code = CallService(kUssExchange, 0, set);
  std::uint32_t stored = 0;
  if (model::ReadElement(kRemoteControlRecord, kRemoteMemoryValueElement, &stored, model::kModeRaw, set) != 0) {
    return kSoftwareError;
  }
  // The caller gets the value with its four bytes in reverse order.
  *value = (stored >> 24) | ((stored >> 8) & 0xFF00u) | ((stored << 8) & 0xFF0000u) | (stored << 24);
  return code;
}

std::uint8_t WriteInverterWord(std::uint8_t set, std::uint32_t address, std::uint32_t value) {
  // The set is only range-checked here: there is no PrepareSlot0, so no automatic connect, and
  // slot 0 keeps whatever address it already had.
  if (set > model::LastDataSetIndex()) return kSoftwareError;
  // The value is stored with its bytes as given; only ReadInverterWord reverses them.
  if (model::WriteElement(kRemoteControlRecord, kRemoteMemoryAddressElement, &address, model::kModeRaw, set) != 0 ||
      model::WriteElement(kRemoteControlRecord, kRemoteMemoryValueElement, &value, model::kModeRaw, set) != 0) {
    return kSoftwareError;
  }
  detail::NestingScope scope;
  if (const std::uint8_t code = detail::LogInSlot0(); code != kOk) return code;
  UssSlotAt(0).service = kUssServiceMemoryWrite;
  return CallService(kUssExchange, 0, set);
}

}  // namespace ilink
