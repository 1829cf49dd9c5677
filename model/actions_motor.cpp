// After-write actions of the motor records: motor type, derived motor values, motor data taken over, ramps.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "model/action_support.h"
#include "model/after_write_actions.h"
#include "model/device_identity.h"
#include "model/element_access.h"
#include "model/raw_number.h"
#include "model/record_layout.h"
#include "model/round_value.h"
#include "model/saturating_cast.h"
#include "model/version_letter.h"

namespace model {
namespace {

using namespace motor;

// Record 43 selects the second-set elements in the derived record and the second accel records.
bool IsMotorRecord(std::uint16_t record) { return record == 42 || record == 43; }
bool IsSecondSet(std::uint16_t record) { return record == 43; }

// Motor codes 1..29 are standard rows and 60..69 are table motors. MotorImageOf maps 30..59 to 0
// and codes above 69 to 60.
constexpr std::uint8_t kFirstServo = 60;
constexpr std::uint8_t kLastServo = 69;
constexpr std::uint8_t kLastStandardMotor = 29;
// Record 320 receives the computed values: current ratio, torque, match flag, acceleration time
// and minimum ramp.
constexpr std::uint16_t kDerivedRecord = 320;

// The built-in row of a device's default motor d: d itself for the family-2 motors 60..69, else row d of
// the table half.
std::uint8_t DefaultMotorRow(std::uint8_t d, bool second_table) {
  return d >= kFirstServo ? d : StandardMotorRow(d, second_table);
}

std::uint8_t CopyRow(std::uint8_t row, std::uint8_t* image) {
  const std::uint8_t* source = BuiltInMotorRow(row);
  // A missing built-in row gives status 3 and leaves the image untouched. Otherwise kMotorRowSize
  // bytes are copied.
  if (!source) return 3;
  std::memcpy(image, source, kMotorRowSize);
  return 0;
}

// INFI/INM: nominal current of the device over the motor's nominal current (I-nominal in 0.01 A).
double CurrentRatio(double device_current, std::int32_t i_nominal) {
  // An I-nominal of 0 divides by 1e-6 instead of zero, which gives a very large ratio. Example:
  // device current 10 and I-nominal 500 (5 A) give 2.
  const double divisor = i_nominal == 0 ? 1e-6 : i_nominal * 0.01;
  return device_current / divisor;
}

// Controller gains count as unchanged when they differ by at most 8 raw units.
bool Within8(std::int32_t a, std::int32_t b) { return std::abs(a - b) <= 8; }

}  // namespace

namespace {

// The image motor type m loads on a device whose default motor is d.
std::uint8_t MotorImageOf(std::int64_t m, std::uint8_t d, bool second_table, MotorImage& image) {
  if (m >= 30 && m <= 59) m = 0;
  if (m > kLastServo) m = kFirstServo;
  std::uint8_t status = 0;
  // Code 0 loads the default motor's row but keeps type byte 0. Code 60 loads the default motor's
  // table record stamped 60, and codes 61..69 keep the type byte of the loaded record.
  if (m == 0) {
    status = CopyRow(DefaultMotorRow(d, second_table), image.data());
    image[kMotorType] = 0;
  } else if (m <= kLastStandardMotor) {
    status = CopyRow(StandardMotorRow(static_cast<std::uint8_t>(m), second_table), image.data());
    image[kMotorType] = static_cast<std::uint8_t>(m);
  } else if (m == kFirstServo) {
    status = LoadMotorTableRecord(d, image.data());
    image[kMotorType] = kFirstServo;
  } else {
    status = LoadMotorTableRecord(static_cast<std::uint8_t>(m), image.data());
  }
  return status;
}

// The default motor of the data set's device type (B00 of the type row).
std::uint8_t DefaultMotorOfTarget(std::uint8_t set, std::uint8_t* d) {
  std::int64_t device_type = 0;
  // A failed read of the device type is passed back as status, and d stays unset.
  const std::uint8_t type_read = ReadInt(304, 1, set, &device_type);
  if (type_read != 0) return type_read;
  *d = InverterTypeRowOf(device_type).default_motor;
  return 0;
}

}  // namespace

// The type code is read, the whole image is rebuilt for the type and written raw, and then the
// derived values are recomputed with element 4.
std::uint8_t OnMotorTypeChanged(std::uint16_t record, std::uint16_t, std::uint8_t set) {
  if (!IsMotorRecord(record)) return 3;
  std::int64_t m = 0;
  const std::uint8_t read = ReadInt(record, kMotorType, set, &m);
  if (read != 0) return read;
  std::uint8_t d = 0;
  if (const std::uint8_t status = DefaultMotorOfTarget(set, &d); status != 0) return status;
  MotorImage image{};
  if (const std::uint8_t status = MotorImageOf(m, d, UsesSecondMotorTable(set), image); status != 0) return status;
  const std::uint8_t written = WriteRecord(record, image.data(), kModeRaw, set);
  if (written != 0) return written;
  return RecalcMotorDerivedValues(record, 4, set);
}

std::uint8_t LoadTargetMotorIntoDatabaseRecord(std::uint8_t set) {
  constexpr std::uint16_t kDatabaseRecord = 348;
  std::uint8_t d = 0;
  if (const std::uint8_t status = DefaultMotorOfTarget(set, &d); status != 0) return status;
  MotorImage image{};
  // Passing d as both the motor code and the default loads the default motor's own image into
  // record 348.
  if (const std::uint8_t status = MotorImageOf(d, d, UsesSecondMotorTable(set), image); status != 0) return status;
  return WriteRecord(kDatabaseRecord, image.data(), kModeRaw, set);
}

std::uint8_t RecalcMotorDerivedValues(std::uint16_t record, std::uint16_t element, std::uint8_t set) {
  if (!IsMotorRecord(record)) return 3;
  const bool second = IsSecondSet(record);
  const std::uint16_t ratio_element = second ? 26 : 18;
  const std::uint16_t torque_element = second ? 42 : 34;
  const std::uint16_t flag_element = second ? 59 : 58;
  const std::uint16_t accel_record = second ? 39 : 38;

  MotorImage image{};
  const std::uint8_t read = ReadRecord(record, image.data(), kModeRaw, set);
  if (read != 0) return read;
  const double device_current = static_cast<double>(GetDeviceNominalCurrent(set));
  const std::uint8_t m = image[kMotorType];
  std::uint8_t flag = 1;

  if (GetDeviceFamily(set) == 2) {
    ScaleMotorTableRecord(image.data(), m);
    // Element 65535 keeps the scaled image from being written back to the record.
    if (element != 65535) WriteRecord(record, image.data(), kModeRaw, set);
    WriteNumberRaw(33, 124, set, ImageI16(image.data(), kM0));
    WriteNumberRaw(kDerivedRecord, ratio_element, set, CurrentRatio(device_current, ImageI16(image.data(), kINominal)));
    RecalcAccelTimes(accel_record, 0, set);
    // Codes above 69 are compared against row 60. Flag 0 needs a code above 60 and both current
    // gains within 8 of that row.
    const std::uint8_t* row = BuiltInMotorRow(m > kLastServo ? kFirstServo : m);
    if (m > kFirstServo && row && Within8(ImageU16(image.data(), kKpIq), ImageU16(row, kKpIq)) &&
        Within8(ImageU16(image.data(), kKiIq), ImageU16(row, kKiIq))) {
      flag = 0;
    }
  } else {
    const std::uint8_t ratio = WriteNumberRaw(kDerivedRecord, ratio_element, set,
                                              CurrentRatio(device_current, ImageI16(image.data(), kINominal)));
    if (ratio != 0) return ratio;
    const std::int32_t n = ImageI16(image.data(), kNNominal);
    // Torque is P-nominal times poles over n-nominal times 130.38, and an n-nominal of 0 gives
    // 999999. Example: 150, 4 poles, 1500 give 52.152.
    const double torque = n == 0 ? 999999.0
                                 : static_cast<double>(ImageI16(image.data(), kPNominal)) * image[kPoles] / n * 130.38;
    WriteNumberRaw(kDerivedRecord, torque_element, set, torque);
    RecalcAccelTimes(accel_record, 0, set);
    // Codes 1..59 clear the flag only when R1 matches the built-in row exactly and both gains lie
    // within 8. Codes 30..59 use row m directly.
    if (m >= 1 && m <= 59) {
      const std::uint8_t row_index = m <= kLastStandardMotor ? StandardMotorRow(m, UsesSecondMotorTable(set)) : m;
      const std::uint8_t* row = BuiltInMotorRow(row_index);
      if (row && ImageU16(image.data(), kR1) == ImageU16(row, kR1) &&
          Within8(ImageU16(image.data(), kKpIq), ImageU16(row, kKpIq)) &&
          Within8(ImageU16(image.data(), kKiIq), ImageU16(row, kKiIq))) {
        flag = 0;
      }
    }
  }
  // The flag is written last, and its status is the action's result.
  return WriteNumberRaw(kDerivedRecord, flag_element, set, flag);
}

std::uint8_t OnMotorDataTransferred(std::uint16_t record, std::uint16_t, std::uint8_t set) {
  if (!IsMotorRecord(record)) return 3;
  // Only family 1 rewrites the record. Every family then recomputes the derived values.
  if (GetDeviceFamily(set) == 1) {
    const bool late = GetVersionLetter(set) >= 'E';
    const std::uint8_t limit = late ? 29 : 28;
    MotorImage image{};
    const std::uint8_t read = ReadRecord(record, image.data(), kModeRaw, set);
    if (read != 0) return read;
    auto row_of = [late](std::uint8_t k) { return BuiltInMotorRow(StandardMotorRow(k, late)); };

    const double target = static_cast<double>(ImageI16(image.data(), kPNominal)) * image[kPoles] / 2.0;
    std::uint8_t k = 1;
    // The loop finds the first row whose truncated P-nominal times 1.2 reaches P times poles / 2,
    // or stops at limit. Example: P 110 with 4 poles gives target 220, and a row of 185 (222)
    // stops it.
    for (; k < limit; ++k) {
      const std::uint8_t* row = row_of(k);
      if (row && std::trunc(ImageI16(row, kPNominal) * 1.2) >= target) break;
    }
    // V-nominal per f-nominal as the drive's 16-bit value; an f-nominal of 0 gives no ratio (divisor 1, row k).
    const std::int32_t f_nominal = ImageI16(image.data(), kFNominal);
    std::int32_t divisor = 1;
    if (f_nominal != 0) {
      // The quotient saturates to int32, and its low 16 bits are read as signed.
      const auto ratio = static_cast<std::int16_t>(static_cast<std::uint16_t>(
          SaturatingToInt32(static_cast<double>(ImageI16(image.data(), kVNominal)) * 16384.0 / f_nominal)));
      // Below 18001, the next row is taken when it has the same P-nominal. Otherwise X1S and R1
      // are divided by 3.
      if (ratio < 18001) {
        const std::uint8_t* here = row_of(k);
        const std::uint8_t* next = k < kLastStandardMotor ? row_of(static_cast<std::uint8_t>(k + 1)) : nullptr;
        if (here && next && ImageI16(here, kPNominal) == ImageI16(next, kPNominal)) {
          ++k;
        } else {
          divisor = 3;
        }
      }
    }
    const std::uint8_t* row = row_of(k);
    if (!row) return 3;
    std::uint8_t* out = image.data();
    PutImageWord(out, kX1S, ImageI16(row, kX1S) / divisor);
    PutImageWord(out, kB61, ImageI16(row, kB61));
    out[kTb] = row[kTb];
    // B63 is always set to 25, whatever the row holds.
    out[kB63] = 25;
    PutImageWord(out, kKpId, ImageI16(row, kKpId));
    PutImageWord(out, kKiId, ImageI16(row, kKiId));
    // Firmware before 'E' also takes R1 and the iq controller gains from the row.
    if (!late) {
      PutImageWord(out, kR1, ImageU16(row, kR1) / divisor);
      PutImageWord(out, kKpIq, ImageU16(row, kKpIq));
      PutImageWord(out, kKiIq, ImageU16(row, kKiIq));
    }
    const std::uint8_t written = WriteRecord(record, out, kModeRaw, set);
    if (written != 0) return written;
  }
  return RecalcMotorDerivedValues(record, 4, set);
}

std::uint8_t RecalcAccelTimes(std::uint16_t record, std::uint16_t, std::uint8_t set) {
  // Only records 38..41 are accepted. 39 and 41 use motor 43 and the second-set elements.
  if (record < 38 || record > 41) return 3;
  const bool second = record == 39 || record == 41;
  const std::uint16_t motor = second ? 43 : 42;
  std::int64_t tb = 0, c30 = 0, b20 = 0, n = 0;
  double ratio = 0.0;
  struct Source {
    std::uint16_t record;
    std::uint16_t element;
    std::int64_t* out;
  };
  const std::uint16_t machine = second ? 39 : 38;
  const std::uint16_t control = second ? 41 : 40;
  for (const Source& source : {Source{motor, 24, &tb}, Source{machine, 0, &c30}, Source{control, 6, &b20},
                               Source{motor, 8, &n}}) {
    const std::uint8_t status = ReadInt(source.record, source.element, set, source.out);
    if (status != 0) return status;
  }
  const std::uint8_t ratio_read = ReadRawNumber(kDerivedRecord, second ? 26 : 18, set, &ratio);
  if (ratio_read != 0) return ratio_read;
  // A zero ratio becomes 1e-6 so that the divisions below stay finite.
  if (ratio == 0.0) ratio = 1e-6;

  double ta = 0.0;  // family 2 derives no acceleration time
  double minimum = 0.0;
  if (GetDeviceFamily(set) == 2) {
    // Family 2 stores ta as 0 and derives only the minimum, from tb/ratio times n times
    // 0.000333333.
    minimum = std::trunc(RoundValue(static_cast<double>(tb) / ratio * static_cast<double>(n) * 0.000333333));
  } else {
    // b20 picks 10, 15 or 20. (c30 + 10) / 10 is integer division, so c30 0..9 gives 1. Example:
    // tb 100, b20 1, c30 0, ratio 2 give 37.5 before rounding.
    const double c = b20 == 2 ? 10.0 : (b20 == 1 ? 15.0 : 20.0);
    ta = RoundValue(static_cast<double>(tb) * c * 0.1 * static_cast<double>((c30 + 10) / 10) / (2.0 * ratio));
    minimum = std::trunc(RoundValue(ta * 0.03));
    std::array<std::uint8_t, 8> limit{};
    if (GetElementLowerLimit(48, 0, limit.data(), kModeRaw, set) == 0) {
      // The minimum is raised to ten times the lower limit of 48/0 when that limit can be read.
      const double floor = 10.0 * static_cast<double>(LoadInteger(limit.data(), GetElementType(48, 0)));
      if (minimum < floor) minimum = floor;
    }
  }
  // ta goes to element 50 or 52 and the minimum to 54 or 56. The minimum write's status is
  // returned.
  WriteNumberRaw(kDerivedRecord, second ? 52 : 50, set, ta);
  return WriteNumberRaw(kDerivedRecord, second ? 56 : 54, set, minimum);
}

}  // namespace model
