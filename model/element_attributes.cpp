/*
 * Chooses the decimals byte that converters receive, by the descriptor's selector. The pole-pair
 * selector derives it from pole pairs. The position selector reads it from record 512, element 76.
 * The family selector gives 0 for family 2 and 1 otherwise. Any other selector is passed through
 * as the value itself.
 */
#include "model/element_attributes.h"

#include "model/device_identity.h"
#include "model/raw_number.h"
#include "model/speed_records.h"

namespace model {

namespace {

bool ReadInteger(std::uint16_t record, std::uint16_t element, std::uint8_t set, std::int64_t* out) {
  return ReadRawInteger(record, element, set, out) == 0;
}

std::uint8_t PolePairDecimals(std::uint16_t record, std::uint8_t set) {
  if (GetDeviceFamily(set) == 2) return 0;
  std::int64_t pole_pairs = 0;
  if (IsOwnDriveRecord(record)) {
    std::int64_t factor = 0;
    if (!ReadInteger(record, kOwnPolePairsElement, set, &pole_pairs) ||
        !ReadInteger(record, kOwnSpeedFactorElement, set, &factor)) {
      return 0;
    }
    // Own-drive records scale by pole pairs times speed factor: 4 × 300 = 1200 gives 2 decimals.
    const std::int64_t n = pole_pairs * factor;
    if (n >= 10000) return 3;
    if (n >= 1000) return 2;
    if (n >= 100) return 1;
    return 0;
  }
  std::uint16_t source_record = IsSecondSetSpeedRecord(record) ? kMotorRecordSet2 : kMotorRecordSet1;
  std::uint16_t source_element = kMotorPolePairsElement;
  if (IsActualValueRecord(record)) {
    source_record = kReportedPolePairsRecord;
    source_element = kReportedPolePairsElement;
  }
  // Any read failure gives 0 decimals.
  if (!ReadInteger(source_record, source_element, set, &pole_pairs)) return 0;
  return pole_pairs >= 3 ? 1 : 0;
}

}  // namespace

std::uint8_t GetElementAttributes(std::uint16_t record, std::uint8_t selector, std::uint8_t set) {
  switch (selector) {
    case kSelectorPolePairs:
      return PolePairDecimals(record, set);
    case kSelectorPositionDecimals: {
      std::int64_t decimals = 0;
      return ReadInteger(512, 76, set, &decimals) ? static_cast<std::uint8_t>(decimals) : 0;
    }
    case kSelectorByFamily:
      return GetDeviceFamily(set) == 2 ? 0 : 1;
    default:
      return selector;
  }
}

}  // namespace model
