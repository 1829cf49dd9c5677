// Range functions whose limits come from the device: its family and its row of the InverterTypeTable.
#include <algorithm>
#include <cmath>

#include "model/device_identity.h"
#include "model/element_type.h"
#include "model/range_functions.h"
#include "model/range_support.h"
#include "model/raw_number.h"
#include "model/saturating_cast.h"
#include "model/version_letter.h"

namespace model {

namespace {

// Version letters compare by character code, so 'A' and 'B' both count as below kC, and 'E' is not
// below kE.
constexpr std::uint8_t kC = 'C';
constexpr std::uint8_t kD = 'D';
constexpr std::uint8_t kE = 'E';

// One limit of a device-bound range: a device value of the type's row, or a fixed number.
struct DeviceLimit {
  int device_value = 0;  // a DeviceValueIndex, or 0 for the fixed number
  std::int32_t fixed = 0;
};
// A limit reads from the device only when its index is nonzero, so FromDevice needs a nonzero
// DeviceValueIndex; an index of 0 would yield the fixed number 0 instead.
constexpr DeviceLimit FromDevice(DeviceValueIndex k) { return {k, 0}; }
constexpr DeviceLimit Fixed(std::int32_t value) { return {0, value}; }

struct DeviceRange {
  DeviceLimit lower;
  DeviceLimit upper;
  bool strict_read = false;  // a failed read of the device type is passed on (else the fallback type counts)
};

// Limits of the device type (rows 11, 12, 18, 19, 21 read it strictly through ReadDeviceType).
std::uint8_t DeviceValueRange(void* value, std::uint8_t type, std::uint8_t set, std::uint8_t which,
                              const DeviceRange& range) {
  // Only 16-bit signed elements get a device-bound range; any other type answers kRangeNotServed
  // before the device type is read.
  if (type != kTypeI16) return kRangeNotServed;
  std::uint8_t device_type = kFallbackInverterType;
  // With strict_read a failed ReadDeviceType status is returned as it is; otherwise
  // DeviceTypeOrFallback supplies a type, so a row is always found.
  if (range.strict_read) {
    const std::uint8_t status = ReadDeviceType(set, &device_type);
    if (status != 0) return status;
  } else {
    device_type = DeviceTypeOrFallback(set);
  }
  const InverterTypeRow& row = InverterTypeRowOf(device_type);
  // A nonzero device_value picks that value from the row, else the fixed number is used; for the
  // motor current the lower limit is 0 and the upper the row's kDeviceMotorCurrentMax.
  auto limit = [&](const DeviceLimit& l) -> std::int32_t {
    return l.device_value != 0 ? DeviceValue(row, l.device_value) : l.fixed;
  };
  return ApplyPair(value, type, which, limit(range.lower), limit(range.upper));
}

}  // namespace

std::uint8_t RangeDeviceType(void* value, const RangePair*, std::uint8_t type, std::uint8_t set,
                             std::uint8_t which) {
  if (type != kTypeU8) return kRangeNotServed;
  // The family of the target device decides which types it may be.
  std::int64_t family = 0;
  const std::uint8_t status = ReadRawInteger(kProjectIdentityRecord, kIdentityFamilyElement, set, &family);
  // A failed read of the family is returned unchanged before any pair is applied.
  if (status != 0) return status;
  // Family 1 gives 39..64, family 2 gives 90..97, and any other family, 0 included, gives 70..77.
  if (family == 1) {
    const std::uint8_t result = ApplyPair(value, type, which, 39, 64);
    // Only a check whose value already lies in 39..64 is tested for the gaps 42, 44 and 54, so 42
    // is rejected as a wrong value while 41 passes; other requests get the plain 39..64 pair.
    if (which == kRangeCheck && result == kRangeOk) {
      const std::int64_t v = LoadInteger(value, type);
      if (v == 42 || v == 44 || v == 54) return kRangeWrongValue;
    }
    return result;
  }
  if (family == 2) return ApplyPair(value, type, which, 90, 97);
  return ApplyPair(value, type, which, 70, 77);
}

std::uint8_t RangeFirmwareVersion(void* value, const RangePair*, std::uint8_t type, std::uint8_t set,
                                  std::uint8_t which) {
  if (type != kTypeU8) return kRangeNotServed;
  std::int64_t device_type = kFallbackInverterType;
  // A failed read of the device type does not fail the range: the fallback inverter type is used
  // instead.
  if (ReadRawInteger(kProjectIdentityRecord, kIdentityTypeElement, set, &device_type) != 0) {
    device_type = kFallbackInverterType;
  }
  // The tests run from the highest type down, so 96 and 97 get 'E'..'E' before the >= 90 test
  // could give 'D'..'E'; types outside every band, such as 40 or 80, get '@'..'A'.
  if (device_type >= 96) return ApplyPair(value, type, which, 'E', 'E');
  if (device_type >= 90) return ApplyPair(value, type, which, 'D', 'E');
  if (device_type >= 70 && device_type <= 77) return ApplyPair(value, type, which, 'E', 'E');
  if (device_type >= 51 && device_type <= 64) return ApplyPair(value, type, which, 'B', 'E');
  return ApplyPair(value, type, which, '@', 'A');
}

std::uint8_t RangeDevicePower(void* value, const RangePair*, std::uint8_t type, std::uint8_t set,
                              std::uint8_t which) {
  // Check requests are not served; a pair comes only for other requests, and only for U8, U16 and
  // I16.
  if (which == kRangeCheck) return kRangeNotServed;
  if (type != kTypeU8 && type != kTypeU16 && type != kTypeI16) return kRangeNotServed;
  const InverterTypeRow& row = InverterTypeRowOf(DeviceTypeOrFallback(set));
  // A row with mains_voltage 4000 and nominal_current 100 gives 4000 * 100 * 3.4641 * 0.0001 =
  // 138.564.
  const double power = static_cast<double>(row.mains_voltage) * static_cast<double>(row.nominal_current) * 3.4641 *
                       0.0001;
  if (type == kTypeI16) {
    // For I16 the pair is symmetric: 138.564 * 32767 / 1028 is about 4416.7 before
    // SaturatingToInt32, and its negation is the lower limit.
    const std::int32_t upper = SaturatingToInt32(power * 32767 / 1028);
    return ApplyPair(value, type, which, -upper, upper);
  }
  // Unsigned types start at 0: 138.564 * 65535 / 3570 is about 2543.7, which a U8 element cannot
  // hold, so the next line caps it at 255.
  std::int32_t upper = SaturatingToInt32(power * 65535 / 3570);
  if (type == kTypeU8 && upper > 255) upper = 255;
  return ApplyPair(value, type, which, 0, upper);
}

std::uint8_t RangeMirroredBySelection(void* value, const RangePair*, std::uint8_t type, std::uint8_t set,
                                      std::uint8_t which) {
  if (which == kRangeCheck || type != kTypeI16) return kRangeNotServed;
  // The selector and two of the four records are not in the layout; their failed reads are passed on.
  static constexpr std::uint16_t kRecords[] = {254, 251, 248, 245};
  constexpr std::uint16_t kBoundElement = 10;  // of each of the four records
  constexpr std::uint16_t kSelectorRecord = 12;
  constexpr std::uint16_t kSelectorElement = 30;
  std::int64_t selection = 0;
  std::uint8_t status = ReadRawInteger(kSelectorRecord, kSelectorElement, set, &selection);
  if (status != 0) return status;
  // A selection outside 0..3 is not served, which also keeps the kRecords index in bounds;
  // selection 2 reads element 10 of record 248.
  if (selection < 0 || selection >= static_cast<std::int64_t>(std::size(kRecords))) return kRangeNotServed;
  std::int64_t upper = 0;
  status = ReadRawInteger(kRecords[selection], kBoundElement, set, &upper);
  if (status != 0) return status;
  // The bound is clamped to 0..32767 so both -bound and bound fit an I16: 40000 becomes 32767, and
  // a negative stored value gives the pair 0..0.
  const auto bound = static_cast<std::int32_t>(std::clamp<std::int64_t>(upper, 0, 32767));
  return ApplyPair(value, type, which, -bound, bound);
}

std::uint8_t RangeLowVoltageLimit(void* value, const RangePair*, std::uint8_t type, std::uint8_t set,
                                  std::uint8_t which) {
  if (type != kTypeI16) return kRangeNotServed;
  // Family 2 gets 1500..5700 without reading the device type or the version letter.
  if (GetDeviceFamily(set) == 2) return ApplyPair(value, type, which, 1500, 5700);
  std::uint8_t device_type = 0;
  const std::uint8_t status = ReadDeviceType(set, &device_type);
  if (status != 0) return status;
  const std::uint8_t v = GetVersionLetter(set);
  if (v == 0) return kRangeNotServed;
  // The row's mains voltage splits the types at 2501: a row with 2500 is low class, one with 2501
  // high class.
  const bool low_class = InverterTypeRowOf(device_type).mains_voltage < 2501;
  if (low_class) {
    return v < kC ? ApplyPair(value, type, which, 1500, 2300) : ApplyPair(value, type, which, 1200, 3000);
  }
  // High class by letter: below C 2500..4000, C and D 2200..5700, E and later 1500..5700.
  if (v < kC) return ApplyPair(value, type, which, 2500, 4000);
  if (v <= kD) return ApplyPair(value, type, which, 2200, 5700);
  return ApplyPair(value, type, which, 1500, 5700);
}

std::uint8_t RangeMotorVoltage(void* value, const RangePair*, std::uint8_t type, std::uint8_t set,
                               std::uint8_t which) {
  // Strict read: a failed device-type read is returned, not replaced by the fallback type's row.
  return DeviceValueRange(value, type, set, which, {Fixed(0), FromDevice(kDeviceMotorVoltageMax), true});
}

std::uint8_t RangeMotorCurrent(void* value, const RangePair*, std::uint8_t type, std::uint8_t set,
                               std::uint8_t which) {
  // Not strict: a failed device-type read falls back to the fallback type's row.
  return DeviceValueRange(value, type, set, which, {Fixed(0), FromDevice(kDeviceMotorCurrentMax)});
}

std::uint8_t RangeMotorPower(void* value, const RangePair*, std::uint8_t type, std::uint8_t set,
                             std::uint8_t which) {
  return DeviceValueRange(value, type, set, which,
                          {FromDevice(kDeviceMotorPowerMin), FromDevice(kDeviceMotorPowerMax)});
}

std::uint8_t RangeBrakeResistance(void* value, const RangePair*, std::uint8_t type, std::uint8_t set,
                                  std::uint8_t which) {
  return DeviceValueRange(value, type, set, which, {FromDevice(kDeviceBrakeResistanceMin), Fixed(6000)});
}

std::uint8_t RangeBrakeRating(void* value, const RangePair*, std::uint8_t type, std::uint8_t set,
                              std::uint8_t which) {
  return DeviceValueRange(value, type, set, which, {Fixed(0), FromDevice(kDeviceBrakeRatingMax)});
}

std::uint8_t RangeBrakeType(void* value, const RangePair*, std::uint8_t type, std::uint8_t set,
                            std::uint8_t which) {
  if (type != kTypeU8) return kRangeNotServed;
  std::uint8_t device_type = 0;
  const std::uint8_t status = ReadDeviceType(set, &device_type);
  // The device-type read comes before the family test, so its failure is returned for family 2 as
  // well.
  if (status != 0) return status;
  std::int32_t lower = 0;
  if (GetDeviceFamily(set) == 2) {
    const std::uint8_t v = GetVersionLetter(set);
    if (v == 0) return kRangeNotServed;
    // Family 2 lowers the minimum from 20 to 19 from letter E on; other families start at 0 and
    // need no letter.
    lower = v < kE ? 20 : 19;
  }
  return ApplyPair(value, type, which, lower, InverterTypeRowOf(device_type).device_byte1);
}

std::uint8_t RangeMotorType(void* value, const RangePair*, std::uint8_t type, std::uint8_t set,
                            std::uint8_t which) {
  if (type != kTypeU8) return kRangeNotServed;
  std::uint8_t device_type = 0;
  const std::uint8_t status = ReadDeviceType(set, &device_type);
  if (status != 0) return status;
  // Types below 90 start at 0, types from 90 up at 60; the upper limit is the row's device_byte3
  // either way.
  return ApplyPair(value, type, which, device_type < 90 ? 0 : 60, InverterTypeRowOf(device_type).device_byte3);
}

std::uint8_t RangeMainsVoltage(void* value, const RangePair*, std::uint8_t type, std::uint8_t set,
                               std::uint8_t which) {
  return DeviceValueRange(value, type, set, which,
                          {FromDevice(kDeviceMainsVoltageMin), FromDevice(kDeviceMainsVoltageMax), true});
}

}  // namespace model
