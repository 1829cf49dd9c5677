/*
 * Simulates one inverter answering bus requests. Serve decodes a service byte and dispatches to
 * single-element reads and writes with or without a control word (1..5), block transfers over a
 * record (6, 7), the remote-control block (8) and raw memory access (10, 11). Records are created
 * lazily by Record from the layout's default image, the device defaults and, for records 42 and
 * 43, a motor row; they are kept least significant byte first, and StoredToLine and LineToStored
 * turn them around for the line. Each write goes through RefusesWrite, then WriteStored, then
 * AfterWrite, and each read calls BeforeRead first, which is where actions and the master-enable
 * countdown advance.
 */
#include "sim/inverter_device.h"

#include <algorithm>
#include <array>

#include "model/after_write_actions.h"
#include "model/data_set.h"
#include "model/device_defaults.h"
#include "model/motor_rows.h"
#include "model/record_layout.h"
#include "model/record_versions.h"

namespace sim {
namespace {

constexpr std::uint16_t kMaxPiece = 244;  // a piece stays below this
constexpr std::uint16_t kActionRecord = 13;
constexpr std::uint16_t kStateRecord = 33;
constexpr std::uint16_t kActionResultElement = 66;
constexpr std::uint16_t kDeviceStateElement = 67;
constexpr std::uint16_t kOldResultRecord = 12;  // firmware below '@' reports action results here
constexpr std::uint16_t kOldResultElement = 51;
constexpr std::uint16_t kMasterEnableRecord = 52;
constexpr std::uint16_t kMasterEnableElement = 112;
constexpr std::uint16_t kOperationRecord = 55;   // element 6: operation input
constexpr std::uint16_t kEnableRecord = 36;      // element 9: enable input
constexpr std::uint16_t kMotorRecord1 = 42;
constexpr std::uint16_t kMotorRecord2 = 43;
constexpr std::uint16_t kIdentityRecord = 5;
constexpr std::uint16_t kVersionTextElement = 12;  // E251, 17 bytes
constexpr std::uint8_t kFirmwareLetter = 'E';  // P01 of the default image: the current firmware
constexpr std::uint8_t kFirstServoRow = 60;  // built-in rows from 60 on: family 2's servo motors
constexpr std::size_t kRemoteBlockBytes = 12;  // the remote-control block of service 8

// Reads a line word high byte first: 0x01, 0x30 gives 304.
std::uint16_t Word(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] << 8 | p[1]); }

// Appends w high byte first, the order Word reads back.
void PushWord(std::vector<std::uint8_t>& v, std::uint16_t w) {
  v.push_back(static_cast<std::uint8_t>(w >> 8));
  v.push_back(static_cast<std::uint8_t>(w));
}

// Byte order on the line: 16- and 32-bit numbers high byte first, all else as stored.
std::size_t SwapWidth(std::uint8_t type) {
  // Types 4 and 5 are turned as two bytes, types 6, 7 and 11 as four; every other type returns 0
  // and travels byte for byte.
  switch (type) {
    case 4: case 5: return 2;
    case 6: case 7: case 11: return 4;
    default: return 0;
  }
}

// Only these element types can be read or written over the line; CheckElement answers 19 for any
// other, and a block transfer that meets one answers 19 as a whole.
bool Travels(std::uint8_t type) {
  switch (type) {
    case 2: case 3: case 4: case 5: case 6: case 7: case 8: case 9: case 10: case 11: case 14: case 16: return true;
    default: return false;
  }
}

// For a swapped type the width decides how many bytes go out, reversed: stored 0x34, 0x12 of type
// 4 goes out as 0x12, 0x34.
void StoredToLine(const std::uint8_t* stored, std::uint16_t size, std::uint8_t type, std::vector<std::uint8_t>& out) {
  const std::size_t w = SwapWidth(type);
  if (w == 0) {
    out.insert(out.end(), stored, stored + size);
  } else {
    for (std::size_t i = 0; i < w; ++i) out.push_back(stored[w - 1 - i]);
  }
}

// The inverse of StoredToLine: line bytes reversed into stored order, or copied as they are for
// unswapped types.
void LineToStored(const std::uint8_t* line, std::uint16_t size, std::uint8_t type, std::uint8_t* stored) {
  const std::size_t w = SwapWidth(type);
  if (w == 0) {
    std::copy_n(line, size, stored);
  } else {
    for (std::size_t i = 0; i < w; ++i) stored[i] = line[w - 1 - i];
  }
}

std::vector<std::uint8_t> Status(std::uint8_t status) { return {status}; }

}  // namespace

InverterDevice::InverterDevice(std::uint8_t address, DeviceIdentity identity)
    : address_(address), identity_(identity) {
  // The identity goes into records 5 and 4 through WriteNumber, which creates those record images
  // on first use, so later reads return these values instead of the layout defaults.
  WriteNumber(5, 0, identity_.family);
  WriteNumber(5, 1, identity_.device_type);
  WriteNumber(5, 3, identity_.option_board);
  WriteNumber(4, 0, static_cast<std::uint8_t>(identity_.version));
  WriteNumber(4, 1, identity_.version_byte);
  WriteNumber(5, 9, identity_.positioning);
  const std::string version_text = VersionText();
  // The version text is written with its terminating zero byte; WriteStored leaves the record
  // unchanged if the text would run past the record's end.
  WriteStored(kIdentityRecord, kVersionTextElement,
              std::span(reinterpret_cast<const std::uint8_t*>(version_text.c_str()), version_text.size() + 1));
  SetSeed(1);
  // The recorder starts inactive in 33.59 and the device ready in 33.67, so the first bus reads of
  // those elements agree with the device's own fields.
  WriteNumber(kStateRecord, 59, static_cast<std::uint8_t>(RecorderState::kInactive));
  set_device_state(kStateReady);
}

// "V 4.5 Q22": the firmware release of the current layout, then its version letter and number.
std::string InverterDevice::VersionText() const {
  return "V 4.5 " + std::string(1, identity_.version) + std::to_string(identity_.version_byte);
}

std::uint16_t InverterDevice::ServedBytes(std::uint16_t record) const {
  // A byte count set by SetServedBytes overrides the layout's count for this firmware's family and
  // version.
  if (const auto it = served_bytes_.find(record); it != served_bytes_.end()) return it->second;
  return model::RecordElementCountForFamily(record, static_cast<std::uint8_t>(identity_.version), identity_.family);
}

bool InverterDevice::Serves(std::uint16_t record) const {
  // A record with an override is served even where the layout has no such record for this family
  // and version.
  if (served_bytes_.count(record) != 0) return true;
  return model::RecordExistsForFamily(record, static_cast<std::uint8_t>(identity_.version), identity_.family) != 0;
}

void InverterDevice::SetActionBehaviour(std::uint16_t n, std::uint16_t polls, std::uint8_t result) {
  // Replaces any earlier behaviour for action n; StartPolledAction prefers it over the general
  // one.
  action_behaviours_[n] = ActionBehaviour{polls, result};
}

// False is stored as well as true: an entry of false makes RefusesWrite accept the start even
// where positioning would refuse it.
void InverterDevice::RefuseAction(std::uint16_t n, bool refuse) { refused_actions_[n] = refuse; }

std::uint8_t InverterDevice::operation_input() {
  return static_cast<std::uint8_t>(ReadNumber(kOperationRecord, 6));
}

std::vector<std::uint8_t>* InverterDevice::Record(std::uint16_t record) {
  // Each record is built once and then cached in records_; map nodes do not move, so the returned
  // pointer stays valid while other records are added.
  if (auto it = records_.find(record); it != records_.end()) return &it->second;
  const std::uint16_t size = model::RecordSize(record);
  // A record the layout does not know has size 0 and yields nullptr, which callers treat as an
  // unknown parameter or a failed access.
  if (size == 0) return nullptr;
  std::vector<std::uint8_t> image(size, 0);
  if (const std::uint8_t* defaults = model::RecordDefaultImage(record)) std::copy_n(defaults, size, image.begin());
  // Device defaults for family, device type and the current firmware letter are applied over the
  // layout defaults, so they win where both set a byte.
  model::ApplyDeviceDefaults(record, identity_.family, identity_.device_type, kFirmwareLetter, image);
  if (record == kMotorRecord1 || record == kMotorRecord2) {
    // The motor records hold the device type's default motor, as a drive leaves the factory: a servo motor as
    // it is loaded, rescaled for its EMC constant.
    const std::uint8_t row = model::MotorRowForDefaults(model::DefaultMotorOfDeviceType(identity_.device_type), 'E');
    std::array<std::uint8_t, model::kMotorRowSize> motor{};
    // Rows from 60 on are loaded from the motor table; a lower row, or a failed load, falls back
    // to the built-in row, and without either the record keeps its defaults. Only the first
    // min(size, row size) bytes are replaced.
    if (row >= kFirstServoRow && model::LoadMotorTableRecord(row, motor.data()) == 0) {
      std::copy_n(motor.begin(), std::min<std::size_t>(size, model::kMotorRowSize), image.begin());
    } else if (const std::uint8_t* built_in = model::BuiltInMotorRow(row)) {
      std::copy_n(built_in, std::min<std::size_t>(size, model::kMotorRowSize), image.begin());
    }
  }
  return &records_.emplace(record, std::move(image)).first->second;
}

bool InverterDevice::ReadStored(std::uint16_t record, std::uint16_t element, std::span<std::uint8_t> out) {
  auto* r = Record(record);
  // element is a byte offset; a request that would run past the record's end, or a record that
  // cannot be built, fails without copying anything.
  if (!r || element + out.size() > r->size()) return false;
  std::copy_n(r->begin() + element, out.size(), out.begin());
  return true;
}

bool InverterDevice::WriteStored(std::uint16_t record, std::uint16_t element, std::span<const std::uint8_t> in) {
  auto* r = Record(record);
  if (!r || element + in.size() > r->size()) return false;
  std::copy(in.begin(), in.end(), r->begin() + element);
  return true;
}

std::uint32_t InverterDevice::ReadNumber(std::uint16_t record, std::uint16_t element) {
  const std::uint8_t type = model::GetElementType(record, element);
  // At most four bytes are taken even for a wider type, assembled least significant first: stored
  // 0x10, 0x27 of a two-byte type reads 10000. An unknown type or a failed read gives 0.
  const std::uint16_t size = std::min<std::uint16_t>(model::ElementTypeSize(type), 4);
  std::uint8_t b[4] = {};
  if (type == 255 || !ReadStored(record, element, std::span(b, size))) return 0;
  return std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 | std::uint32_t{b[2]} << 16 | std::uint32_t{b[3]} << 24;
}

bool InverterDevice::WriteNumber(std::uint16_t record, std::uint16_t element, std::uint32_t value) {
  const std::uint8_t type = model::GetElementType(record, element);
  const std::uint16_t size = std::min<std::uint16_t>(model::ElementTypeSize(type), 4);
  // Only the low size bytes of value are stored, so 300 written into a one-byte element stores 44.
  const std::uint8_t b[4] = {static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
                             static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
  // Fails for an unknown or zero-sized type as well as for an access outside the record.
  return type != 255 && size > 0 && WriteStored(record, element, std::span(b, size));
}

void InverterDevice::SetElementError(std::uint16_t record, std::uint16_t element, std::uint8_t status) {
  // Status 0 removes the scripted error; any other byte is answered for this element before every
  // other check.
  if (status == 0) {
    element_errors_.erase({record, element});
  } else {
    element_errors_[{record, element}] = status;
  }
}

void InverterDevice::SetServedBytes(std::uint16_t record, std::uint16_t bytes) { served_bytes_[record] = bytes; }

void InverterDevice::SetActionBehaviour(std::uint16_t polls, std::uint8_t result) {
  general_behaviour_set_ = true;
  action_polls_ = polls;
  action_result_ = result;
}

std::uint32_t InverterDevice::memory(std::uint32_t address) const {
  const auto it = memory_.find(address);
  // An address never written reads 0.
  return it == memory_.end() ? 0 : it->second;
}

std::uint8_t InverterDevice::CheckElement(std::uint16_t record, std::uint16_t element, std::uint16_t* size,
                                          std::uint8_t* type) {
  // The checks run in this order: a scripted error answers its own status, then 19 for an unknown
  // type, or a record that cannot be built or is not served, or an element running past the served
  // bytes, or a type that does not travel, or a size of 0 or above 244. Example: a four-byte
  // element at 10 with 12 served bytes ends at 14 and answers 19.
  if (const auto it = element_errors_.find({record, element}); it != element_errors_.end()) return it->second;
  *type = model::GetElementType(record, element);
  if (*type == 255 || !Record(record) || !Serves(record)) return kStatusUnknownParameter;
  *size = model::ElementTypeSize(*type);
  if (element + *size > ServedBytes(record)) return kStatusUnknownParameter;  // beyond this firmware's record
  if (!Travels(*type) || *size == 0 || *size >= kMaxPiece + 1) return kStatusUnknownParameter;
  return kStatusOk;
}

void InverterDevice::set_device_state(std::uint8_t state) {
  device_state_ = state;
  // Mirrored into 33.67 so a bus read of the state sees the same value as device_state().
  WriteNumber(kStateRecord, kDeviceStateElement, state);
}

void InverterDevice::TakeControl(std::uint16_t word, std::uint8_t flags) {
  // Keeps the last control word and flags and mirrors the word into 52.60 before the drive
  // recomputes.
  control_word_ = word;
  control_flags_ = flags;
  control_seen_ = true;
  WriteNumber(kMasterEnableRecord, 60, word);  // E45 control word
  UpdateDrive();
}

// The operation input may not change while the enable input is on.
// An action that this state refuses does not start.
bool InverterDevice::RefusesWrite(std::uint16_t record, std::uint16_t element, const std::uint8_t* stored) {
  if (record == kOperationRecord && element == 6) return ReadNumber(kEnableRecord, 9) == 1;
  // Only an action start, a 1 written into record 13, is checked: a RefuseAction entry decides
  // first, then any scripted behaviour lets the action start, and only otherwise does positioning
  // decide.
  if (record == kActionRecord && stored[0] == 1) {
    const auto it = refused_actions_.find(element);
    if (it != refused_actions_.end()) return it->second;
    const bool scripted = general_behaviour_set_ || action_behaviours_.count(element) != 0;
    return !scripted && RefusesPositioning(element);
  }
  return false;
}

void InverterDevice::AfterWrite(std::uint16_t record, std::uint16_t element) {
  // Writing 1 into an element of record 13 hands that element to StartAction.
  if (record == kActionRecord && ReadNumber(record, element) == 1) StartAction(element);
  // Only a change of the operation input counts; writing the same value again keeps the current
  // control source.
  if (record == kOperationRecord && element == 6 && operation_input() != last_operation_input_) {
    last_operation_input_ = operation_input();
    control_seen_ = false;  // a new control source: its first control telegram counts from now
    Emit("operation input " + std::to_string(last_operation_input_));
    UpdateDrive();
  }
  // While the device is live, the drive model handles master enable and the read countdown below
  // is skipped.
  if (record == kMasterEnableRecord && element == kMasterEnableElement && live_) {
    Emit(ReadNumber(record, element) == 0 ? "master enable off" : "master enable on");
    UpdateDrive();
    return;
  }
  // Otherwise, writing 0 while enabled starts a countdown of state reads; with
  // master_enable_reads_ at 0 the device drops to ready at once and the countdown rests at -1.
  if (record == kMasterEnableRecord && element == kMasterEnableElement && ReadNumber(record, element) == 0 &&
      Enabled()) {
    master_enable_countdown_ = master_enable_reads_;
    if (master_enable_countdown_ == 0) {
      master_enable_countdown_ = -1;
      set_device_state(2);
    }
  }
}

void InverterDevice::StartPolledAction(std::uint16_t n) {
  // The general polls and result are the fallback; a per-action behaviour replaces both.
  ActionBehaviour b{action_polls_, action_result_};
  if (const auto it = action_behaviours_.find(n); it != action_behaviours_.end()) b = it->second;
  running_actions_[n] = b.polls;
  action_results_[n] = b.result;
}

bool InverterDevice::Enabled() const { return device_state_ == 3 || device_state_ == 4 || device_state_ == 7; }

void InverterDevice::BeforeRead(std::uint16_t record, std::uint16_t element) {
  // Each read of 33.67 counts down, and the read that reaches 0 sets ready before the value is
  // read: with 3 reads, the third read already answers 2.
  if (record == kStateRecord && element == kDeviceStateElement && master_enable_countdown_ > 0) {
    if (--master_enable_countdown_ == 0) {
      master_enable_countdown_ = -1;
      set_device_state(2);
    }
  }
  if (record != kActionRecord) return;
  const auto it = running_actions_.find(element);
  if (it == running_actions_.end()) return;
  // An action with polls left only counts down: with polls 2, the first two reads still see 1 and
  // the third clears 13.n to 0 before it is read.
  if (it->second > 0) {
    --it->second;
    return;
  }
  running_actions_.erase(it);
  WriteNumber(kActionRecord, element, 0);
  const std::uint8_t result = action_results_[element];
  // Firmware below '@' keeps the result outside the records, in old_result_, which service 4
  // answers for 12.51; later firmware stores it in 33.66.
  if (identity_.version < '@') {
    old_result_ = result;
  } else {
    WriteNumber(kStateRecord, kActionResultElement, result);
  }
}

std::vector<std::uint8_t> InverterDevice::Serve(std::span<const std::uint8_t> q) {
  // An empty request answers 18; otherwise p and n describe the payload after the service byte.
  if (q.empty()) return Status(kStatusUnknownService);
  const std::uint8_t service = q[0];
  const std::uint8_t* p = q.data() + 1;
  const std::size_t n = q.size() - 1;
  std::vector<std::uint8_t> reply;
  switch (service) {
    case 1:
    case 2: {
      if (n < 7) return Status(kStatusUnknownService);
      // Services 1 and 2 carry a control word at p and its flags at p[2], then record and element
      // as high-byte-first words.
      const std::uint16_t record = Word(p + 3);
      const std::uint16_t element = Word(p + 5);
      std::uint16_t size = 0;
      std::uint8_t type = 0;
      if (const std::uint8_t s = CheckElement(record, element, &size, &type); s != kStatusOk) return Status(s);
      if (service == 2) {
        // A write must carry exactly the element's bytes; more or fewer answer 18.
        if (n != 7u + size) return Status(kStatusUnknownService);
        std::vector<std::uint8_t> stored(size);
        LineToStored(p + 7, size, type, stored.data());
        // A refused write answers 25 before anything is stored and before the control word is
        // taken.
        if (RefusesWrite(record, element, stored.data())) return Status(kStatusNotInThisState);
        WriteStored(record, element, stored);
        AfterWrite(record, element);
      }
      // The control word is taken after any write, so AfterWrite still sees the previous control
      // word.
      TakeControl(Word(p), p[2]);
      reply = {kStatusOk};
      // The reply is the status, the status word high byte first, the device state and, for
      // service 1, the element's data.
      PushWord(reply, status_word_);
      reply.push_back(device_state_);
      if (service == 1) {
        BeforeRead(record, element);
        std::vector<std::uint8_t> stored(size);
        ReadStored(record, element, stored);
        StoredToLine(stored.data(), size, type, reply);
      }
      return reply;
    }
    case 3:
      // Service 3 carries only the control word and its flags, exactly three bytes.
      if (n != 3) return Status(kStatusUnknownService);
      TakeControl(Word(p), p[2]);
      reply = {kStatusOk};
      PushWord(reply, status_word_);
      reply.push_back(device_state_);
      return reply;
    case 4:
    case 5: {
      if (n < 4) return Status(kStatusUnknownService);
      const std::uint16_t record = Word(p);
      const std::uint16_t element = Word(p + 2);
      // On firmware below '@', a read of 12.51 answers old_result_ without any layout check.
      if (service == 4 && record == kOldResultRecord && element == kOldResultElement && identity_.version < '@') {
        return {kStatusOk, old_result_};
      }
      std::uint16_t size = 0;
      std::uint8_t type = 0;
      if (const std::uint8_t s = CheckElement(record, element, &size, &type); s != kStatusOk) return Status(s);
      if (service == 5) {
        if (n != 4u + size) return Status(kStatusUnknownService);
        std::vector<std::uint8_t> stored(size);
        LineToStored(p + 4, size, type, stored.data());
        if (RefusesWrite(record, element, stored.data())) return Status(kStatusNotInThisState);
        WriteStored(record, element, stored);
        AfterWrite(record, element);
        // Service 5 replies with the status byte only.
        return Status(kStatusOk);
      }
      BeforeRead(record, element);
      reply = {kStatusOk};
      std::vector<std::uint8_t> stored(size);
      ReadStored(record, element, stored);
      StoredToLine(stored.data(), size, type, reply);
      return reply;
    }
    case 6:
    case 7: {
      if (n < 4) return Status(kStatusUnknownService);
      const std::uint16_t record = Word(p);
      std::uint16_t element = Word(p + 2);
      const auto* image = Record(record);
      // Services 6 and 7 repeat CheckElement's checks for the first element only, and that element
      // need only start inside the served bytes, bounded also by the record's own size.
      if (!image || model::GetElementType(record, element) == 255) return Status(kStatusUnknownParameter);
      if (const auto it = element_errors_.find({record, element}); it != element_errors_.end()) {
        return Status(it->second);
      }
      if (!Serves(record)) return Status(kStatusUnknownParameter);
      const std::size_t served = std::min<std::size_t>(ServedBytes(record), image->size());
      if (element >= served) return Status(kStatusUnknownParameter);  // beyond what this firmware has
      const std::uint8_t* in = p + 4;
      std::size_t in_left = n - 4;
      reply = {kStatusOk};
      std::size_t piece = 0;
      // Elements are taken one after another until the next would bring the piece to 244 bytes or
      // beyond, has an unknown or zero-sized type, or runs past the served bytes: with four-byte
      // elements that is 60 elements, 240 bytes.
      while (element < served) {
        const std::uint8_t type = model::GetElementType(record, element);
        const std::uint16_t size = model::ElementTypeSize(type);
        if (type == 255 || size == 0 || piece + size >= kMaxPiece || element + size > served) break;
        if (!Travels(type)) return Status(kStatusUnknownParameter);
        std::vector<std::uint8_t> stored(size);
        if (service == 6) {
          BeforeRead(record, element);
          ReadStored(record, element, stored);
          StoredToLine(stored.data(), size, type, reply);
        } else {
          // A write stops at the first element the remaining input cannot fill; the reply of
          // service 7 is the status byte alone.
          if (in_left < size) break;
          LineToStored(in, size, type, stored.data());
          WriteStored(record, element, stored);
          AfterWrite(record, element);
          in += size;
          in_left -= size;
        }
        piece += size;
        element = static_cast<std::uint16_t>(element + size);
      }
      return reply;
    }
    case 8:
      // Service 8 takes exactly a twelve-byte block and exists only on firmware 'Q' and later.
      if (n != kRemoteBlockBytes || identity_.version < 'Q') return Status(kStatusUnknownService);
      return ServeRemoteBlock(p);
    case 10:
    case 11: {
      // Services 10 and 11 take exactly nine bytes, but only service 10 checks the first one; the
      // address follows high byte first.
      if (n != 9 || (service == 10 && p[0] != 0x30)) return Status(kStatusUnknownService);
      const std::uint32_t address = std::uint32_t{p[1]} << 24 | std::uint32_t{p[2]} << 16 |
                                    std::uint32_t{p[3]} << 8 | p[4];
      // Service 11 replaces only the low byte: 0x12345678 written with 0xAB becomes 0x123456AB.
      if (service == 11) memory_[address] = (memory(address) & ~0xFFu) | p[5];
      const std::uint32_t value = memory(address);
      // Both services answer with the value high byte first between fixed bytes.
      reply = {kStatusOk, 0x30, 0x00, 0x00, static_cast<std::uint8_t>(value >> 24),
               static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
               static_cast<std::uint8_t>(value), 0x00};
      return reply;
    }
    default:
      return Status(kStatusUnknownService);
  }
}

}  // namespace sim
