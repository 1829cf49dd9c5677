// Inverter actions: element n of record 13 set to 1 starts action n; the inverter clears it when done and
// leaves its result byte in 33.66 (12.51 before firmware '@').
#include <algorithm>
#include <initializer_list>

#include "link/link_status.h"
#include "link/online_state.h"
#include "link/stop_watch.h"
#include "link/uss_driver.h"

namespace ilink {
namespace {

using detail::ReadByte;
using detail::WriteByte;

// Setting element n of this record to 1 in the data set and sending it starts action n; reading
// the same element back shows whether the action still runs.
constexpr std::uint16_t kActionRecord = 13;
// Each poll is followed by a 100 ms wait, except the last one.
constexpr double kPollMs = 100;
// Saving values may use up to 600 polls, so 599 waits of 100 ms, about 60 s plus the telegram
// time.
constexpr std::uint16_t kSavePolls = 600;
// The other actions get up to 350 polls, about 35 s of waiting.
constexpr std::uint16_t kActionPolls = 350;

// The result byte of firmware below '@': record 12 is no record of the layout, so the byte comes straight
// from the reply.
std::uint8_t ReadOldResultByte(std::uint8_t* result) {
  // Slot 0's address is already set by PrepareSlot0 in ExecuteInverterAction. The reply lands in
  // the scratch buffer, not in the data set, and *result is only written when the exchange
  // succeeds.
  UssSlot& slot = UssSlotAt(0);
  slot.service = kUssServiceRead;
  slot.parameter = 12;
  slot.index = 51;
  slot.data_length = 1;
  slot.reply_data = UssScratch();
  const std::uint8_t code = UssCommand(kUssExchange, 0);
  if (code == kOk) *result = UssScratch()[0];
  return code;
}

// One group of input codes that all map to the same output number.
struct CodeMap {
  std::initializer_list<std::uint8_t> codes;
  std::uint8_t number;
};

// The first map whose list holds the code wins, so the order of the maps matters if lists overlap.
// Any code that no list holds gives other.
std::uint8_t Map(std::uint8_t code, std::initializer_list<CodeMap> maps, std::uint8_t other) {
  for (const CodeMap& m : maps) {
    if (std::find(m.codes.begin(), m.codes.end(), code) != m.codes.end()) return m.number;
  }
  return other;
}

std::uint8_t MapPositioning(std::uint8_t code) {
  // Example: result byte 21 makes ExecuteInverterAction return 31, which maps to 28; a refused
  // start (5) is in no list and gives 29.
  return Map(code, {{{0}, 32}, {{2, 3}, 30}, {{4}, 31}, {{31}, 28}}, 29);
}

}  // namespace

// Returns 0 when done with result byte 0, 2 on a link or service failure, 3 when polling ran out,
// 4 when a data-set element could not be read or written, 5 when the start was refused, 6 for
// result byte 24, and otherwise the result byte plus 10. Because any nonzero result byte gives at
// least 11, the codes 2 to 6 always come from this side of the link.
std::uint8_t ExecuteInverterAction(std::uint8_t n, std::uint16_t poll_limit, std::uint8_t set) {
  // The action runs on the data set it was given: its version and its record 13.
  if (detail::PrepareSlot0(set) != kOk) return 2;
  // The version letter comes from the set's record 4, not from the inverter.
  std::uint8_t version = 0;
  if (!detail::ReadVersionLetter(set, &version)) return 2;
  // Counts this service as under way until it returns, including every early return.
  detail::NestingScope scope;
  if (detail::LogInSlot0() != kOk) return 2;
  if (!WriteByte(kActionRecord, n, set, 1)) return 4;
  if (const std::uint8_t code = detail::ElementRequest(5, kActionRecord, n, set); code != kOk) {
    // The inverter answers 25 when it refuses the write, so the action never started.
    return code == 25 ? 5 : 2;
  }
  // With a limit of 0 the action has been started but is never polled, and the call reports 3 as
  // if it had timed out.
  if (poll_limit == 0) return 3;
  // Example with a limit of 350: the loop makes at most 350 read-backs with 349 waits between
  // them.
  for (std::uint16_t polls = 1;; ++polls) {
    if (detail::ElementRequest(4, kActionRecord, n, set) != kOk) return 2;
    std::uint8_t running = 0;
    if (!ReadByte(kActionRecord, n, set, &running)) return 4;
    if (running == 0) break;
    if (polls >= poll_limit) return 3;  // no wait behind the last poll
    DelayMs(kPollMs, kPumpMessages);
  }
  std::uint8_t result = 0;
  if (version < '@') {
    if (ReadOldResultByte(&result) != kOk) return 2;
  } else {
    if (detail::ElementRequest(4, 33, 66, set) != kOk) return 2;
    if (!ReadByte(33, 66, set, &result)) return 4;
  }
  if (result == 0) return 0;
  if (result == 24) return 6;
  // The addition is done in int, so the value cannot wrap. Result 21 gives 31, and results above
  // 245 are capped at 255.
  return static_cast<std::uint8_t>(std::min(255, result + 10));
}

std::uint8_t SaveValuesAction(std::uint8_t set) {
  // Result byte 24 gives code 6, which is in no list, so it ends up as 3 together with every
  // unlisted result.
  return Map(ExecuteInverterAction(0, kSavePolls, set),
             {{{0}, 2}, {{2, 3, 5}, 4}, {{4}, 5}, {{19, 20, 21, 22, 23, 26, 35}, 6}}, 3);
}

std::uint8_t LoadDefaultSettingsAction(std::uint8_t set) {
  return Map(ExecuteInverterAction(4, kActionPolls, set), {{{0}, 8}, {{2, 3}, 10}, {{4}, 11}, {{5}, 12}}, 9);
}

// Parameter 52.90 is set to 1 in the set and sent before the action. A failure here gives 3, which
// is the same value as an action timeout.
std::uint8_t WriteValueAndRunAction8(std::uint8_t set) {
  if (!WriteByte(52, 90, set, 1) || WriteParameterOnline(set, 52, 90) != kOk) return 3;
  const std::uint8_t code = ExecuteInverterAction(8, kActionPolls, set);
  // Only code 2 is changed: it comes out as 0. Every other action code passes through as it is.
  return code == 2 ? 0 : code;
}

std::uint8_t FaultAcknowledgeAction(std::uint8_t set) {
  return Map(ExecuteInverterAction(9, kActionPolls, set), {{{0}, 14}, {{2, 3, 5}, 16}, {{4}, 17}}, 15);
}

std::uint8_t StartScopeAction(std::uint8_t set) {
  return Map(ExecuteInverterAction(10, kActionPolls, set), {{{0}, 19}, {{4}, 21}, {{6}, 22}}, 20);
}

std::uint8_t StopScopeAction(std::uint8_t set) {
  return Map(ExecuteInverterAction(11, kActionPolls, set), {{{0}, 24}, {{2, 3}, 25}}, 26);
}

std::uint8_t ResetMemoAction(std::uint8_t set) {
  // Only a clean finish (0) counts as done; every failure gives 37.
  return ExecuteInverterAction(14, kActionPolls, set) == 0 ? 36 : 37;
}

std::uint8_t PositioningStartAction(std::uint8_t set) { return MapPositioning(ExecuteInverterAction(21, kActionPolls, set)); }

std::uint8_t PositioningStepAction(std::uint8_t set) {
  const std::uint8_t code = ExecuteInverterAction(22, kActionPolls, set);
  // Success gives 33 here, not the 32 that MapPositioning gives for 0.
  return code == 0 ? 33 : MapPositioning(code);
}

std::uint8_t TeachInAction(std::uint8_t set) {
  const std::uint8_t code = ExecuteInverterAction(23, kActionPolls, set);
  if (code != 0) return MapPositioning(code);
  // Let a monitor poll that is under way end first.
  int waits = 0;
  // At most three waits of 100 ms. If the nesting reaches 0 during the third wait, the count still
  // hits 3 and the call returns 30.
  while (OnlineNesting() != 0 && waits < 3) {
    DelayMs(kPollMs, kPumpMessages);
    ++waits;
  }
  if (waits == 3) return 30;
  // Fetches 514.0 from the inverter into the set after a successful teach-in.
  return ReadParameterOnline(set, 514, 0) == kOk ? 34 : 30;
}

std::uint8_t ReferenceAction(std::uint8_t set) {
  const std::uint8_t code = ExecuteInverterAction(24, kActionPolls, set);
  return code == 0 ? 35 : MapPositioning(code);
}

}  // namespace ilink
