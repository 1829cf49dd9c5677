/*
 * Plays the unit as master on a Line. Each Transact sends one request, takes its reply frame and
 * then keeps the gap, so exchanges stay spaced out. Connect checks the echoed probe, then starts
 * the PC and sends the name tables and the data-set count. Poll sends a key and reads the status;
 * when a job is pending, it reads the job's length, offset and slot, clears it, runs PerformJob on
 * unit_'s slots and reports the outcome. next_code_, pull_next_ and skip_next_ alter only the next
 * job, and PlayFault sends deliberately malformed frames.
 */
#include "sim/handheld/tastomatik.h"

#include <algorithm>
#include <utility>

namespace sim::tasto {

namespace {

// These are parameter numbers. kStatus, kKey and kStart are sub-indices of kControl, and kNames is
// the first of the consecutive text tables.
constexpr std::uint16_t kControl = 50;
constexpr std::uint16_t kStatus = 0;
constexpr std::uint16_t kKey = 34;
constexpr std::uint16_t kStart = 35;
constexpr std::uint16_t kJob = 1026;
constexpr std::uint16_t kData = 1027;
constexpr std::uint16_t kNames = 1028;
constexpr int kNoReplySettleMs = 300;
// The jobs the PC gives the unit (the job byte of its status).
constexpr std::uint8_t kJobSendBlock = 1;        // a block of a slot's data set to the PC
constexpr std::uint8_t kJobTakeBlock = 2;        // a block from the PC into a slot
constexpr std::uint8_t kJobSendSize = 3;         // the data-set size
constexpr std::uint8_t kJobSendAttribute = 5;    // a slot's attribute word
constexpr std::uint8_t kJobWriteAttribute = 6;
constexpr std::uint8_t kJobSendVersion = 7;
constexpr std::uint8_t kJobDataSetComplete = 8;  // the name read, the slot valid
constexpr std::uint8_t kJobClearSlot = 12;
constexpr std::uint8_t kJobTakeTexts = 13;       // the two display texts from the PC
constexpr std::uint8_t kJobSendTexts = 14;
constexpr std::uint8_t kJobIdentify = 15;

// Zero-pads or cuts text to n bytes: the 12-character default version becomes 12 bytes followed by
// 5 zeros.
std::vector<std::uint8_t> Fixed(const std::string& text, std::size_t n) {
  std::vector<std::uint8_t> v(n, 0);
  std::copy_n(text.begin(), std::min(text.size(), n), v.begin());
  return v;
}

// High byte first.
std::vector<std::uint8_t> Word(std::uint16_t w) {
  return {static_cast<std::uint8_t>(w >> 8), static_cast<std::uint8_t>(w & 0xFF)};
}

// Stops at a zero byte, after n bytes or at the end of d, whichever comes first.
std::string TextOf(const std::vector<std::uint8_t>& d, std::size_t from, std::size_t n) {
  std::string s;
  for (std::size_t i = from; i < from + n && i < d.size() && d[i] != 0; ++i) s.push_back(static_cast<char>(d[i]));
  return s;
}

}  // namespace

std::vector<std::uint8_t> NameTable(const Unit& unit, std::size_t table) {
  // Holds 14 names of 17 bytes, 238 bytes in all. Table 1 holds slots 14 to 27, and places past
  // the last slot stay zero.
  std::vector<std::uint8_t> t(kNamesPerTable * kNameLength, 0);
  for (std::size_t i = 0; i < kNamesPerTable; ++i) {
    const std::size_t n = table * kNamesPerTable + i;
    if (n >= unit.slots.size()) break;
    std::copy(unit.slots[n].name.begin(), unit.slots[n].name.end(), t.begin() + static_cast<std::ptrdiff_t>(i * kNameLength));
  }
  return t;
}

std::size_t NameTablesSent(const Unit& unit) {
  // Rounded up, then clamped: 0 slots still send one table, 30 slots send 3, and 50 are cut to 3,
  // so slots from 42 on get no name sent.
  const std::size_t needed = (unit.slots.size() + kNamesPerTable - 1) / kNamesPerTable;
  return std::clamp<std::size_t>(needed, 1, kTextTableCount);
}

std::optional<Reply> Tastomatik::Transact(const std::vector<std::uint8_t>& request) {
  if (!line_.Send(request)) return std::nullopt;
  auto frame = line_.ReceiveFrame(kReplyTimeoutMs);
  // A request sent from the idle hook during the gap waits out its rest: the PC drops what comes before it
  // receives again.
  line_.HoldSends(kGapMs);
  line_.Settle(kGapMs);
  if (!frame) return std::nullopt;
  auto reply = ParseReply(*frame);
  // Only a frame that arrived but could not be parsed counts as a bad reply.
  if (!reply) ++seen_.bad_replies;
  return reply;
}

void Tastomatik::SendOnly(const std::vector<std::uint8_t>& bytes, int settle_ms) {
  line_.Send(bytes);
  line_.Settle(settle_ms);
}

bool Tastomatik::Connect() {
  const auto probe = Request(kConnect, 0, 0, {0x00, 0x00, 0x00});
  const auto echo = Transact(probe);
  // The PC must return the probe byte for byte.
  if (!echo || echo->raw != probe) return false;
  if (!Ok(Transact(Request(kWriteToPc, kControl, kStart, {1})))) return false;
  for (std::size_t t = 0; t < NameTablesSent(unit_); ++t) {
    const auto table = static_cast<std::uint16_t>(kNames + t);
    if (!Ok(Transact(Request(kWriteTexts, table, 0, NameTable(unit_, t))))) return false;
  }
  const int count = unit_.announced_count >= 0 ? unit_.announced_count : static_cast<int>(unit_.slots.size());
  // Sub-index 9 of the job parameter carries the count; announced_count lets a test announce a
  // count other than the number of slots held.
  return Ok(Transact(Request(kWriteToPc, kJob, 9, {static_cast<std::uint8_t>(count)})));
}

Slot* Tastomatik::SlotAt(std::uint8_t n) { return n < unit_.slots.size() ? &unit_.slots[n] : nullptr; }

bool Tastomatik::Poll() {
  if (!Ok(Transact(Request(kWriteToPc, kControl, kKey, {0})))) return false;
  const auto status = Transact(Request(kReadStatus, kControl, kStatus));
  // The status data holds the display lines at bytes 0 and 17, the LED byte at 36 and the pending
  // job code at 37, where 0 means none.
  if (!status || status->raw.size() != 43 || status->status != 0) return false;
  const auto& d = status->data;
  seen_.line1 = TextOf(d, 0, 16);
  seen_.line2 = TextOf(d, 17, 16);
  seen_.leds.push_back(d[36]);
  if (d[37] == 0) return true;
  const auto job = Transact(Request(kReadStatus, kJob, 0));
  // The job reply carries the length in bytes 2-3 and the offset in bytes 4-7, both high byte
  // first, and the slot in byte 8. A zero in byte 0 means no job after all.
  if (!job || job->raw.size() != 15) return false;
  const auto& j = job->data;
  if (j[0] == 0) return true;
  const auto length = static_cast<std::uint16_t>(j[2] << 8 | j[3]);
  const auto offset = static_cast<std::uint32_t>(j[4] << 24 | j[5] << 16 | j[6] << 8 | j[7]);
  // The pending job is cleared before it is performed, so a pulled unit leaves no job pending on
  // the PC.
  if (!Ok(Transact(Request(kWriteToPc, kJob, 0, {0})))) return false;
  if (pull_next_) {
    pull_next_ = false;
    return false;
  }
  const bool skipped = std::exchange(skip_next_, false);
  // The job code comes from the status byte, not from the job reply.
  const bool done = skipped || PerformJob(d[37], length, offset, j[8]);
  // A set next_code_ is reported whenever the job was done, so FailNextJob changes only the code
  // sent. A job not done always reports kJobFailed and makes Poll return false, even when the
  // report went through.
  const std::uint8_t code = !done ? kJobFailed : next_code_.value_or(kJobDone);
  next_code_.reset();
  return Ok(Transact(Request(kWriteToPc, kJob, 1, {code}))) && done;
}

bool Tastomatik::PerformJob(std::uint8_t job, std::uint16_t length, std::uint32_t offset, std::uint8_t n) {
  seen_.jobs.push_back(job);
  // send writes data to the PC's data parameter and needs an empty, zero-status reply. fetch reads
  // a parameter and gives nullopt on a nonzero status.
  const auto send = [&](const std::vector<std::uint8_t>& data) {
    return Ok(Transact(Request(kWriteToPc, kData, 0, data)));
  };
  const auto fetch = [&](std::uint16_t parameter, std::uint16_t sub) -> std::optional<std::vector<std::uint8_t>> {
    const auto r = Transact(Request(kReadFromPc, parameter, sub));
    if (!r || r->status != 0) return std::nullopt;
    return r->data;
  };
  // An out-of-range slot number gives null, and the jobs that need a slot then fail.
  Slot* slot = SlotAt(n);
  switch (job) {
    case kJobIdentify: return send({unit_.identity.begin(), unit_.identity.end()});
    case kJobSendVersion: return send(Fixed(unit_.version, kNameLength));
    case kJobSendTexts: {
      auto texts = Fixed(unit_.display1, kNameLength);
      const auto second = Fixed(unit_.display2, kNameLength);
      texts.insert(texts.end(), second.begin(), second.end());
      return send(texts);
    }
    case kJobSendSize: return send(Word(unit_.data_set_size));
    case kJobSendAttribute: return send(Word(slot ? slot->attribute : 0));
    case kJobWriteAttribute: {
      const auto w = fetch(kData, 0);
      if (!w || w->size() != 2 || !slot) return false;
      slot->attribute = static_cast<std::uint16_t>((*w)[0] << 8 | (*w)[1]);
      changed_ = true;
      return true;
    }
    case kJobSendBlock: {
      if (!slot) return false;
      std::vector<std::uint8_t> block;
      // Bytes past the image go out as zeros: offset 2040 and length 16 on a 2048-byte image give
      // 8 image bytes and 8 zeros.
      for (std::size_t i = offset; i < offset + length; ++i) block.push_back(i < slot->image.size() ? slot->image[i] : 0);
      seen_.block_lengths.push_back(length);
      return send(block);
    }
    case kJobTakeBlock: {
      const auto b = fetch(kData, 0);
      if (!b || !slot) return false;
      seen_.block_lengths.push_back(b->size());
      if (offset == 0) {
        // A new data set comes: the slot holds no valid one until it is complete.
        slot->attribute = static_cast<std::uint16_t>(slot->attribute & ~1u);
        slot->name.fill(0);
        slot->image.clear();
        changed_ = true;
      }
      // The image grows to hold the block. The bytes are stored even when the block's size differs
      // from length, but the job then fails.
      if (slot->image.size() < offset + b->size()) slot->image.resize(offset + b->size());
      std::copy(b->begin(), b->end(), slot->image.begin() + offset);
      return b->size() == length;
    }
    case kJobDataSetComplete: {
      if (!slot) return false;
      // Slot n's name lies in table kNames + n / 14 at byte 17 x (n % 14): slot 15 reads parameter
      // 1029 at sub-index 17.
      const auto name = fetch(static_cast<std::uint16_t>(kNames + n / kNamesPerTable),
                              static_cast<std::uint16_t>(kNameLength * (n % kNamesPerTable)));
      if (!name || name->size() != kNameLength) return false;
      std::copy(name->begin(), name->end(), slot->name.begin());
      // Bit 0 marks the slot valid again.
      slot->attribute |= 1;
      changed_ = true;
      return true;
    }
    case kJobClearSlot:
      if (!slot) return false;
      *slot = Slot{};
      changed_ = true;
      return true;
    case kJobTakeTexts: {
      const auto t = fetch(kData, 0);
      // Requires exactly two 17-byte texts.
      if (!t || t->size() != 2 * kNameLength) return false;
      unit_.display1 = TextOf(*t, 0, kNameLength);
      unit_.display2 = TextOf(*t, kNameLength, kNameLength);
      return true;
    }
    // Unknown job codes fail and are reported with kJobFailed.
    default: return false;
  }
}

bool PlayFault(Tastomatik& unit, Line& line, Fault fault) {
  switch (fault) {
    case Fault::kNone: return true;
    case Fault::kBadBcc: {
      auto t = Request(kReadStatus, kControl, kStatus);
      // Changes the check byte, which is the frame's last byte; no reply is awaited.
      t.back() ^= 0x5A;
      unit.SendOnly(t, kNoReplySettleMs);
      return true;
    }
    case Fault::kTrailing: {
      auto t = Request(kReadStatus, kControl, kStatus);
      t.push_back(0x00);
      unit.SendOnly(t, kNoReplySettleMs);
      line.Drain();  // a reply the PC might still have sent is no part of the next exchange
      return true;
    }
    case Fault::kLateBody: {
      const auto t = Request(kReadStatus, kControl, kStatus);
      // STX and the length byte go out, then 1100 ms pass before the rest is sent.
      unit.SendOnly({t.begin(), t.begin() + 2}, 1100);
      unit.SendOnly({t.begin() + 2, t.end()}, kNoReplySettleMs);
      line.Drain();
      return true;
    }
    case Fault::kUnknownType: {
      // Sends kind 9 as an unknown type and compares the reply byte for byte.
      const auto r = unit.Transact(Request(9, kControl, kStatus));
      return r && r->raw == std::vector<std::uint8_t>{0x02, 0x03, 0x00, 0x12, 0x13};
    }
    case Fault::kUnserved: {
      const auto r = unit.Transact(Request(kReadStatus, 999, 0));
      return r && r->raw == std::vector<std::uint8_t>{0x02, 0x03, 0x00, 0x13, 0x12};
    }
    case Fault::kShortLength: {
      std::vector<std::uint8_t> t = {kStx, 0x03, 0x00, kWriteToPc};
      // The check byte is computed over the four bytes before it; the length byte says 3.
      t.push_back(Xor(t, t.size()));
      unit.SendOnly(t, kNoReplySettleMs);
      line.Drain();
      return true;
    }
    // Keeps the line quiet for 5600 ms while still serving the idle hook.
    case Fault::kSilence: line.Settle(5600); return true;
    case Fault::kReconnect: return unit.Connect();
  }
  // Reached only for a value outside the enumerators.
  return false;
}

}  // namespace sim::tasto
