// The guided remote actions: fixed sequences of online reads and writes on the operation input (55.6), the
// enable input (36.9), the remote flag (306.2, sent with the control word), the action parameter (13.13 or
// 13.17) and the state bytes 33.61, 33.66 and 33.69.
#include "link/link_status.h"
#include "link/online_state.h"

namespace ilink {
namespace {

using detail::ReadByte;
using detail::WriteByte;

// These match the codes of RunRemoteAction in the header.
constexpr std::uint8_t kDone = 0;
constexpr std::uint8_t kFailed = 1;
constexpr std::uint8_t kRefused = 2;
constexpr std::uint8_t kStopped = 3;

// A step's outcome: 0 done, else the remote action's failure code.
std::uint8_t Read(std::uint8_t set, std::uint16_t record, std::uint16_t element, std::uint8_t* value) {
  if (ReadParameterOnline(set, record, element) != kOk) return kFailed;
  return ReadByte(record, element, set, value) ? kDone : kFailed;
}

std::uint8_t Send(std::uint8_t set, std::uint16_t record, std::uint16_t element, std::uint8_t value) {
  if (!WriteByte(record, element, set, value)) return kFailed;
  return WriteParameterOnline(set, record, element) == kOk ? kDone : kFailed;
}

// The inverter answers 25 when its state refuses the new operation input.
std::uint8_t SendInput(std::uint8_t set, std::uint8_t value) {
  if (!WriteByte(55, 6, set, value)) return kFailed;
  const std::uint8_t code = WriteParameterOnline(set, 55, 6);
  if (code == kOk) return kDone;
  return code == 25 ? kRefused : kFailed;
}

// Byte 2 of record 306 becomes flag bit 0x10 through ControlFlags when mode 1 of SendControlWord
// reloads the record.
std::uint8_t SendRemoteFlag(std::uint8_t set, std::uint8_t value) {
  if (!WriteByte(306, 2, set, value)) return kFailed;
  return SendControlWord(1, set) == kOk ? kDone : kFailed;
}

// Both values are thrown away; the reads only refresh the set. The outcome is that of the second
// read.
std::uint8_t ReadStateBytes(std::uint8_t set) {
  std::uint8_t v = 0;
  if (Read(set, 33, 69, &v) != kDone) return kFailed;
  return Read(set, 33, 66, &v);
}

std::uint8_t RestoreInput(std::uint8_t set) {
  const std::uint8_t kept = detail::Online().kept_input;
  // An input that was serial (1) when found is left as it is.
  return kept != 1 ? SendInput(set, kept) : kDone;
}

// Actions 5 and up first clear the remote flag; actions 1 to 14 then give back the kept input.
// Action 0 does nothing, and actions above 14 only clear the flag.
std::uint8_t End(std::uint8_t action, std::uint8_t set) {
  if (action >= 5) {
    if (const std::uint8_t r = SendRemoteFlag(set, 0); r != kDone) return r;
  }
  if (action >= 1 && action <= 14) return RestoreInput(set);
  return kDone;
}

}  // namespace

std::uint8_t RunRemoteAction(std::uint8_t mode, std::uint8_t action, std::uint8_t set) {
  if (mode == 2) return End(action, set);
  auto& m = detail::Online();
  // Any nonzero mode uses element 13 of the action record; mode 0 uses element 17.
  const std::uint16_t action_element = mode != 0 ? 13 : 17;
  std::uint8_t v = 0;
  switch (action) {
    case 1: {
      if (Read(set, 55, 6, &v) != kDone) return kFailed;
      // Stored before the flag step, so it stays even when that step fails. Actions 13, 14 and 17
      // and the end all rely on action 1 having stored it.
      m.kept_input = v;
      if (const std::uint8_t r = SendRemoteFlag(set, 0); r != kDone) return r;
      return m.kept_input != 1 ? SendInput(set, 1) : kDone;
    }
    case 4:
      if (Read(set, 36, 9, &v) != kDone) return kFailed;
      // Action 4 needs the enable input 36.9 at 1.
      return v == 1 ? kDone : kRefused;
    case 5:
      return Send(set, 13, action_element, 1);
    case 6:
      return kDone;
    case 7:
      return SendRemoteFlag(set, 1);
    case 9: {
      std::uint8_t running = 0, state = 0, result = 0;
      if (Read(set, 13, action_element, &running) != kDone || Read(set, 33, 69, &state) != kDone ||
          Read(set, 33, 66, &result) != kDone) {
        return kFailed;
      }
      // The action parameter at 0 means the action has stopped. A state byte below 253 is refused.
      // The result byte is only refreshed into the set.
      if (running == 0) return kStopped;
      if (state < 253) return kRefused;
      return SendRemoteFlag(set, 0);
    }
    case 11: {
      if (Read(set, 33, 61, &v) != kDone) return kFailed;
      // 33.61 at 1 picks the second list; any other value picks the first.
      const TransferList list = v == 1 ? TransferList::kRemoteAction11Set2 : TransferList::kRemoteAction11Set1;
      return TransferParameterList(set, FixedTransferList(list), 0) == kOk ? kDone : kFailed;
    }
    case 13:
      return m.kept_input == 1 ? kDone : kFailed;
    case 14:
      if (Read(set, 36, 9, &v) != kDone) return kFailed;
      // The enable input must be 0. Unlike RestoreInput, this sends the kept input even when it is
      // 1.
      if (v != 0) return kRefused;
      return SendInput(set, m.kept_input);
    case 17:
      if (const std::uint8_t r = SendRemoteFlag(set, 0); r != kDone) return r;
      return m.kept_input != 1 ? SendInput(set, m.kept_input) : ReadStateBytes(set);
    default:
      // Every action not listed (0, 2, 3, 8, 10, 12, 15, 16, 18 and up) only refreshes the state
      // bytes.
      return ReadStateBytes(set);
  }
}

std::uint8_t RemoteActionKeptInput() { return detail::Online().kept_input; }

}  // namespace ilink
