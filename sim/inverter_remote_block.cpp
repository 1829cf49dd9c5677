// The remote-control exchange of the newest firmware (service 8): the 12-byte block the master sends drives the
// drive as a control telegram does, and the 12 bytes back tell its state. Every number of both blocks goes least
// significant byte first.
//
// The block taken: control word (its low byte carries the control flags of services 1..3: 0x10 enable, 0x04 BE1,
// 0x08 BE2, 0x02 BE3, 0x01 set while BE4 is off, 0x20 BE5), reference value (signed, the actual speed's raw
// scale), position reference (32 bits), process block number, reserve.
// The block given: status word (the status bits E100), device state, actual value (the actual speed, raw),
// actual position (I80), the process block number taken, one reserve byte.
#include <algorithm>

#include "sim/inverter_device.h"

namespace sim {
namespace {

constexpr std::uint16_t kStateRecord = 33;
constexpr std::uint16_t kStatusBitsElement = 84;    // E100's low 16 bits
constexpr std::uint16_t kActualSpeedElement = 0;
constexpr std::uint16_t kActualPositionElement = 86;  // I80
constexpr std::uint16_t kControlRecord = 52;
constexpr std::uint16_t kControlWordElement = 60;   // E45
constexpr std::size_t kControlWordAt = 0;
constexpr std::size_t kReferenceAt = 2;
constexpr std::size_t kProcessBlockAt = 8;
constexpr std::size_t kBlockBytes = 12;
constexpr std::uint8_t kReserveByte = 0;

std::uint16_t LowFirstWord(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

void PushLowFirst(std::vector<std::uint8_t>& v, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) v.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

}  // namespace

std::vector<std::uint8_t> InverterDevice::ServeRemoteBlock(const std::uint8_t* block) {
  std::copy_n(block, kBlockBytes, remote_block_.begin());
  const std::uint16_t control = LowFirstWord(block + kControlWordAt);
  const std::uint16_t reference = LowFirstWord(block + kReferenceAt);
  // As a control telegram: the reference in the control word's place, the flags from the control word.
  TakeControl(reference, static_cast<std::uint8_t>(control & 0xFF));
  WriteNumber(kControlRecord, kControlWordElement, control);
  std::vector<std::uint8_t> reply = {kStatusOk};
  PushLowFirst(reply, ReadNumber(kStateRecord, kStatusBitsElement), 2);
  reply.push_back(device_state_);
  PushLowFirst(reply, ReadNumber(kStateRecord, kActualSpeedElement), 2);
  PushLowFirst(reply, ReadNumber(kStateRecord, kActualPositionElement), 4);
  PushLowFirst(reply, LowFirstWord(block + kProcessBlockAt), 2);
  reply.push_back(kReserveByte);
  return reply;
}

}  // namespace sim
