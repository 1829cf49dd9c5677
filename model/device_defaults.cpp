// Defaults that follow the project target.
#include "model/device_defaults.h"

#include "model/device_identity.h"
#include "model/element_access.h"
#include "model/element_type.h"
#include "model/record_layout.h"
#include "model/stored_value.h"
#include "model/version_letter.h"

namespace model {
namespace {

struct FamilyDefaultRow {
  std::uint16_t record;
  std::uint16_t element;
  std::uint8_t family;
  std::int64_t value;
};
// Each row of family_defaults.def is keyed by record, element and family. FamilyDefault scans the
// rows in order and returns the first match, so a later duplicate of a key is never used.
constexpr FamilyDefaultRow kFamilyDefaults[] = {
#define FAMILY_DEFAULT(record, element, family, value) {record, element, family, value},
#include "model/data/family_defaults.def"
#undef FAMILY_DEFAULT
};

constexpr std::uint16_t kInverterRecord = 55;
constexpr std::uint16_t kLowVoltageLimit = 0;  // A35
constexpr std::uint16_t kMainsVoltage = 2;     // A36
constexpr std::uint16_t kIdentity = 304;
constexpr std::uint16_t kVersionLetter = 5;    // P01
constexpr int kMainsDefaultValue = 8;          // device value 8: A36's default
// The row's mains_voltage is divided by 10 before this compare; a result of 250 or less counts as
// the low class.
constexpr std::uint16_t kLowMainsBelow = 251;  // V: a mains voltage below this is the low class
constexpr std::int64_t kCurrentLetter = 'E';

}  // namespace

std::optional<std::int64_t> FamilyDefault(std::uint16_t record, std::uint16_t element, std::uint8_t family) {
  for (const FamilyDefaultRow& row : kFamilyDefaults) {
    if (row.record == record && row.element == element && row.family == family) return row.value;
  }
  return std::nullopt;
}

// Family tests come before the letter, so families 2 and 3 ignore it. In family 1 with low mains,
// letter 'E' gives 1200, 'B' gives 1500 and 'C' or 'D' gives 1200; with other mains they give
// 3500, 2500 and 2200.
std::int64_t LowVoltageLimitDefault(std::uint8_t family, std::uint8_t letter, bool low_mains) {
  if (family == 2) return 3500;
  if (family == 3) return low_mains ? 1200 : 3500;
  if (letter >= 'E') return low_mains ? 1200 : 3500;
  if (letter < 'C') return low_mains ? 1500 : 2500;
  return low_mains ? 1200 : 2200;
}

std::optional<std::int64_t> DeviceDefault(std::uint16_t record, std::uint16_t element, std::uint8_t family,
                                          std::uint8_t device_type, std::uint8_t letter) {
  if (record == kInverterRecord && (element == kMainsVoltage || element == kLowVoltageLimit)) {
    const InverterTypeRow& row =
        InverterTypeTable()[device_type < kInverterTypeCount ? device_type : kFallbackInverterType];
    // DeviceValue counts from 1, so this is the eighth of the row's nine device values.
    if (element == kMainsVoltage) return DeviceValue(row, kMainsDefaultValue);
    return LowVoltageLimitDefault(family, letter, row.mains_voltage / 10 < kLowMainsBelow);
  }
  return FamilyDefault(record, element, family);
}

void ApplyDeviceDefaults(std::uint16_t record, std::uint8_t family, std::uint8_t device_type, std::uint8_t letter,
                         std::span<std::uint8_t> image) {
  const std::uint16_t first = FirstRowOfRecord(record);
  if (first == kNoRow) return;
  // The loop walks consecutive layout rows while they still belong to `record`, so it relies on
  // each record's rows being contiguous.
  for (std::uint16_t index = first; RecordLayoutTable()[index].record == record; ++index) {
    const LayoutEntry& entry = RecordLayoutTable()[index];
    const std::uint16_t element = ElementIndexInRecord(record, index);
    const std::optional<std::int64_t> value = DeviceDefault(record, element, family, device_type, letter);
    // The element number also serves as the byte offset into the image. Elements that are not
    // numbers, or whose bytes would run past the image's end, are skipped and keep their bytes.
    if (!value || !IsNumberType(entry.type) || element + ElementTypeSize(entry.type) > image.size()) continue;
    StoreDoubleAs(image.data() + element, entry.type, static_cast<double>(*value));
  }
}

std::optional<std::int64_t> TargetDefault(std::uint16_t record, std::uint16_t element, std::uint8_t set) {
  if (record == kIdentity && element == kVersionLetter) {
    // The current firmware, or the latest the device type allows.
    std::uint8_t upper = 0;
    // A readable upper limit below 'E' is returned as it is: an upper limit of 'C' yields 'C'. A
    // failed read, or a limit of 'E' or above, yields 'E'.
    if (GetElementUpperLimit(kIdentity, kVersionLetter, &upper, kModeRaw, set) == 0 && upper < kCurrentLetter) {
      return upper;
    }
    return kCurrentLetter;
  }
  std::uint8_t type = kFallbackInverterType;
  // An unreadable device type uses the fallback type. The value read is not range-checked here,
  // but DeviceDefault clamps it before indexing the table.
  if (ReadElement(kIdentity, 1, &type, kModeRaw, set) != 0) type = kFallbackInverterType;
  return DeviceDefault(record, element, GetDeviceFamily(set), type, GetVersionLetter(set));
}

}  // namespace model
