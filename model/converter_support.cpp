/*
 * Helpers shared by the value converters: the full scale each number type stands for, and raw
 * reads of governing elements that leave the output untouched on failure. They also choose the
 * motor record and parameter set from the active-set element, and check that a truncated converter
 * entry fits one byte of a packed word.
 */
#include "model/converter_support.h"

#include <cmath>

#include "model/element_type.h"
#include "model/range_support.h"
#include "model/raw_number.h"
#include "model/speed_records.h"
#include "model/value_converters.h"

namespace model {

bool TypeFullScale(std::uint8_t type, double* full_scale) {
  switch (type) {
    // The unused and the plain unsigned byte types share the 255 scale. The two float scales sit
    // near the largest finite values of their formats.
    case kTypeU8Unused: case kTypeU8: *full_scale = 255.0; return true;
    case kTypeI8: *full_scale = 127.0; return true;
    case kTypeU16: *full_scale = 65535.0; return true;
    case kTypeI16: *full_scale = 32767.0; return true;
    case kTypeU32: *full_scale = 4294967295.0; return true;
    case kTypeI32: *full_scale = 2147483647.0; return true;
    case kTypeF32: *full_scale = 3.4e38; return true;
    case kTypeF64: *full_scale = 1.7e308; return true;
    default: return false;
  }
}

std::uint8_t ReadGoverning(std::uint16_t record, std::uint16_t element, std::uint8_t set, std::int64_t* out) {
  std::int64_t value = 0;
  const std::uint8_t status = ReadRawInteger(record, element, set, &value);
  if (status == 0) *out = value;
  return status;
}

std::uint16_t ActiveMotorRecord(std::uint8_t set) {
  std::int64_t active = 0;
  // The read's status is ignored here. If the read fails, active stays 0, which selects the first
  // set's motor record.
  ReadGoverning(kStatusRecord, kActiveSetElement, set, &active);
  return active == kSecondSetActive ? kMotorRecordSet2 : kMotorRecordSet1;
}

std::uint8_t ReadActiveParameterSet(std::uint8_t set, std::uint8_t* parameter_set) {
  std::int64_t active = 0;
  // Unlike ActiveMotorRecord, a failed read is reported, and parameter_set keeps whatever the
  // caller put there.
  if (ReadGoverning(kStatusRecord, kActiveSetElement, set, &active) != 0) return kConverterNotServed;
  *parameter_set = active == kSecondSetActive ? 1 : 0;
  return 0;
}

std::uint8_t EntryByte(double in, std::uint32_t* byte) {
  if (std::isnan(in)) return kRangeWrongValue;
  // Truncation toward zero comes before the range tests. So 255.9 becomes 255 and passes, and -0.5
  // truncates to -0.0, which is not below 0.0 and passes as 0. An input of 256.0 returns
  // kRangeTooGreat.
  const double whole = std::trunc(in);
  if (whole > 255.0) return kRangeTooGreat;
  if (whole < 0.0) return kRangeTooSmall;
  *byte = static_cast<std::uint32_t>(whole);
  return 0;
}

}  // namespace model
