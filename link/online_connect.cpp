// Connect and disconnect, and the steps every online service starts with.
#include "link/link_settings_record.h"
#include "link/link_status.h"
#include "link/online_state.h"
#include "link/stop_watch.h"
#include "link/uss_driver.h"
#include "model/data_set.h"
#include "model/element_access.h"

namespace ilink {
namespace detail {

// A function-local static, so one module is shared by every online service and is built on first
// use.
OnlineModule& Online() {
  static OnlineModule m;
  return m;
}

// nesting counts the services that are under way. nesting_mark keeps the highest count since the
// last connect, because ConnectInverter resets both counts.
NestingScope::NestingScope() {
  auto& m = Online();
  ++m.nesting;
  if (m.nesting > m.nesting_mark) m.nesting_mark = m.nesting;
}

NestingScope::~NestingScope() {
  auto& m = Online();
  // The guard keeps the count at 0 when a connect has reset it while a scope was still alive.
  if (m.nesting > 0) --m.nesting;
}

std::uint8_t PrepareSlot0(std::uint8_t set) {
  // The connect's result is ignored. A failed connect only shows up in the later exchange.
  if (!Online().connected) ConnectInverter(set);
  if (set > model::LastDataSetIndex()) return kSoftwareError;
  LinkSettingsRecord s;
  if (ReadLinkSettingsRecord(set, &s) != kOk) return kSoftwareError;
  UssSlotAt(0).address = s.inverter_address;
  return kOk;
}

std::uint8_t LogInSlot0() { return UssCommand(kUssLogIn, 0); }

// Unlike LogInSlot0, this skips the log-in when slot 0 is already marked as logged in.
std::uint8_t LogInSlot0WhenNeeded() { return UssSlotAt(0).logged_in ? kOk : UssCommand(kUssLogIn, 0); }

// Service 4 reads one element and 5 writes one. The request goes through CallService with the set,
// not straight through UssCommand.
std::uint8_t ElementRequest(std::uint8_t service, std::uint16_t record, std::uint16_t element, std::uint8_t set) {
  UssSlot& slot = UssSlotAt(0);
  slot.service = service;
  slot.parameter = record;
  slot.index = element;
  return CallService(kUssExchange, 0, set);
}

bool ReadVersionLetter(std::uint8_t set, std::uint8_t* letter) { return ReadByte(4, 0, set, letter); }

bool ReadByte(std::uint16_t record, std::uint16_t element, std::uint8_t set, std::uint8_t* value) {
  return model::ReadElement(record, element, value, model::kModeRaw9, set) == 0;
}

bool WriteByte(std::uint16_t record, std::uint16_t element, std::uint8_t set, std::uint8_t value) {
  return model::WriteElement(record, element, &value, model::kModeRaw9, set) == 0;
}

// Progress is always stored, but the hook only hears of a value more than 2 above the last one it
// got. For example, after 10 the hook ignores 11 and 12 and gets 13.
void DeliverProgress(std::uint8_t progress) {
  auto& m = Online();
  m.progress = progress;
  if (m.hook && progress > m.last_progress + 2) {
    m.last_progress = progress;
    m.hook(progress);
  }
}

}  // namespace detail

using detail::Online;

// The driver settings and slot 0's address are applied before any open connection is closed. If
// the open then fails, the module can be left disconnected.
std::uint8_t ConnectInverter(std::uint8_t set) {
  if (set > model::LastDataSetIndex()) return kSoftwareError;
  LinkSettingsRecord s;
  if (ReadLinkSettingsRecord(set, &s) != kOk) return kSoftwareError;
  SetUssDriverSettings(s.port_index, s.baud_index, s.login_tries, s.unused_word, s.pause_ms, s.reply_wait,
                       s.highest_address, s.unused_byte);
  UssSlotAt(0).address = s.inverter_address;
  auto& m = Online();
  if (m.connected) DisconnectInverter(set);
  const std::uint8_t code = UssCommand(kUssOpen, 0);
  if (code != kOk) return code;
  // A fresh line: no slave counts as logged in from an earlier connection.
  for (std::uint8_t n = 0; n < kUssSlots; ++n) UssSlotAt(n).logged_in = 0;
  m.connected = 1;
  m.nesting = 0;
  m.nesting_mark = 0;
  StopWatchInit();
  return kOk;
}

std::uint8_t DisconnectInverter(std::uint8_t set) {
  LinkSettingsRecord s;
  // The address is refreshed even when there is no connection to close.
  if (ReadLinkSettingsRecord(set, &s) == kOk) UssSlotAt(0).address = s.inverter_address;
  auto& m = Online();
  if (!m.connected) return kOk;
  const std::uint8_t code = UssCommand(kUssClose, 0);
  // A failed close leaves the module marked as connected.
  if (code == kOk) m.connected = 0;
  return code;
}

std::uint8_t InverterConnected() { return Online().connected; }
std::uint16_t OnlineNesting() { return Online().nesting; }
std::uint16_t OnlineNestingMark() { return Online().nesting_mark; }

}  // namespace ilink
