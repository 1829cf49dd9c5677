// Speed converters: speeds from pole pairs and a speed factor, motor and actual speeds, the remote-control
// speed.
#include "model/converter_support.h"
#include "model/device_identity.h"
#include "model/round_value.h"
#include "model/speed_records.h"
#include "model/value_converters.h"

namespace model {
namespace {

// The two factors are inverses, since 30000 / 4096 = 7.32421875, so a displayed value entered back
// gives the same stored number before rounding.
constexpr double kDisplayFactor = 7.32421875;
constexpr double kStoreFactor = 4096.0 / 30000.0;  // 0.13653333...
constexpr double kNoPolePairsShown = kSpeedNotComputable;

// rpm = stored x 7.32421875 / p / q and back; a stored result of 32768 is kept at 32767.
std::uint8_t SpeedByPolePairs(double in, double* out, std::uint8_t decimals, std::uint8_t direction, std::int64_t p,
                              std::int64_t q) {
  // For example, stored 4096 with p = 2 and q = 1 shows 4096 x 7.32421875 / 2 = 15000. Entering
  // 15000 gives 1 x 2 x 0.136533 x 15000 = 4096. With p or q at 0, the display shows
  // kSpeedNotComputable instead of dividing by zero.
  if (ToDisplay(direction)) {
    *out = (p == 0 || q == 0) ? kNoPolePairsShown
                              : RoundByDecimals(in * kDisplayFactor / static_cast<double>(p) / static_cast<double>(q),
                                                decimals);
    return 0;
  }
  if (p == 0 || q == 0) return kConverterNotServed;  // any entry would store 0
  double v = RoundValue(static_cast<double>(q) * static_cast<double>(p) * kStoreFactor * in);
  // Only a rounded result in the open range 32767..32769, that is exactly 32768, is clipped.
  // Larger results are stored as computed.
  if (v > 32767.0 && v < 32769.0) v = 32767.0;
  *out = v;
  return 0;
}

// The pole pairs p (and, for the tool's own drive records, the speed factor q) that the speeds of a record use.
std::uint8_t ReadPolePairs(std::uint16_t record, std::uint8_t set, std::int64_t* p, std::int64_t* q) {
  // Own drive records read p, and q when asked, from themselves. Any other record takes p from the
  // second set's motor record for a second-set speed record, else from the first set's, with the
  // fixed motor speed factor as q.
  if (IsOwnDriveRecord(record)) {
    if (ReadGoverning(record, kOwnPolePairsElement, set, p) != 0) return kConverterNotServed;
    // q may be null: ConvSpeed passes null and uses the fixed motor factor, so an own drive
    // record's speed factor is never read on that path.
    if (q && ReadGoverning(record, kOwnSpeedFactorElement, set, q) != 0) return kConverterNotServed;
    return 0;
  }
  const std::uint16_t motor_record = IsSecondSetSpeedRecord(record) ? kMotorRecordSet2 : kMotorRecordSet1;
  if (ReadGoverning(motor_record, kMotorPolePairsElement, set, p) != 0) return kConverterNotServed;
  if (q) *q = kMotorSpeedFactor;
  return 0;
}

}  // namespace

std::uint8_t ConvSpeedFromPolePairs(const double* in, double* out, double, std::uint8_t, std::uint8_t decimals,
                                    std::uint8_t direction, std::uint8_t set, std::uint16_t record) {
  std::int64_t p = 0;
  std::int64_t q = 0;
  if (ReadPolePairs(record, set, &p, &q) != 0) return kConverterNotServed;
  return SpeedByPolePairs(*in, out, decimals, direction, p, q);
}

std::uint8_t ConvSpeed(const double* in, double* out, double parameter, std::uint8_t type, std::uint8_t decimals,
                       std::uint8_t direction, std::uint8_t set, std::uint16_t record) {
  // Family 2 does not use pole pairs; the value goes to the physical converter with the
  // descriptor's parameter.
  if (GetDeviceFamily(set) == 2) return ConvPhysical(in, out, parameter, type, decimals, direction, set, record);
  std::int64_t p = 0;
  if (ReadPolePairs(record, set, &p, nullptr) != 0) return kConverterNotServed;
  return SpeedByPolePairs(*in, out, decimals, direction, p, kMotorSpeedFactor);
}

std::uint8_t ConvActualSpeed(const double* in, double* out, double, std::uint8_t type, std::uint8_t decimals,
                             std::uint8_t direction, std::uint8_t set, std::uint16_t record) {
  if (!IsActualValueRecord(record)) return kConverterNotServed;
  // For family 2 the full scale is fixed at 8192, whatever the descriptor's parameter is.
  if (GetDeviceFamily(set) == 2) return ConvPhysical(in, out, 8192.0, type, decimals, direction, set, record);
  std::int64_t p = 0;  // the pole pairs the inverter reports
  // Actual speeds take the pole pairs from the record the inverter reports into, not from a
  // parameter set's motor record.
  if (ReadGoverning(kReportedPolePairsRecord, kReportedPolePairsElement, set, &p) != 0) return kConverterNotServed;
  return SpeedByPolePairs(*in, out, decimals, direction, p, kMotorSpeedFactor);
}

std::uint8_t ConvRemoteControlSpeed(const double* in, double* out, double parameter, std::uint8_t type,
                                    std::uint8_t decimals, std::uint8_t direction, std::uint8_t set,
                                    std::uint16_t record) {
  if (record != kRemoteControlRecord) return kConverterNotServed;
  if (GetDeviceFamily(set) == 2) {
    std::int64_t active = 0;
    // The status is ignored: a failed read leaves active at 0, which picks the first set's
    // run-mode record.
    ReadGoverning(kStatusRecord, kActiveSetElement, set, &active);
    std::int64_t run_mode = 1;  // "C60 run mode"; an unreadable one counts as not 0
    ReadGoverning(active == kSecondSetActive ? kRunModeRecordSet2 : kRunModeRecordSet1, kRunModeElement, set,
                  &run_mode);
    // Only family 2 with run mode 0 scales by 400. Every other case goes to ConvActualSpeed, which
    // serves it only if the remote-control record also passes its actual-value record test.
    if (run_mode == 0) return ConvPhysical(in, out, 400.0, type, decimals, direction, set, record);
  }
  return ConvActualSpeed(in, out, parameter, type, decimals, direction, set, record);
}

}  // namespace model
