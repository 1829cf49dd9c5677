// The simulated drive's positioning values and commands, and the additional process data it derives from its
// parameters.
//
// The motor shaft's turns are integrated from the actual speed: E09 rotor position counts them in motor-encoder
// increments, I80 actual position in user units (way per revolution I07/I08), I88 speed is the actual speed.
// A positioning command (J00 posi.start, J01 posi.step, J04 teach-in, J05 start reference: actions 21..24) needs
// the positioning option (E59) and a positioning run mode (C60 2 or 3): without them its start is refused as not
// possible in this state (25); without the enable it ends with the result "enable-signal is not high".
#include <algorithm>
#include <cmath>
#include <string>

#include "sim/drive_scales.h"
#include "sim/inverter_device.h"

namespace sim {
namespace {

constexpr std::uint16_t kIdentityRecord = 5;
constexpr std::uint16_t kPositioningOptionElement = 9;  // E59
constexpr std::uint16_t kStateRecord = 33;
constexpr std::uint16_t kPolePairsElement = 68;         // E180
constexpr std::uint16_t kActualPositionElement = 86;    // I80
constexpr std::uint16_t kPositionSpeedElement = 108;    // I88
constexpr std::uint16_t kRotorPositionElement = 144;    // E09
constexpr std::uint16_t kRunModeElement = 56;           // C60 of record 38 / 39
constexpr std::uint16_t kMotorEncoderElement = 15;      // B26 of record 40 / 41
constexpr std::uint16_t kIncrementsElement = 30;        // F36 BE4/5-increments of record 34 / 35
constexpr std::uint16_t kPositioningRecord = 512;
constexpr std::uint16_t kWayNumeratorElement = 52;      // I07
constexpr std::uint16_t kWayDenominatorElement = 56;    // I08
constexpr std::uint16_t kControlRecord = 52;
constexpr std::uint16_t kTorqueLimitElement = 44;       // E102, 0.1 %
constexpr std::uint16_t kPowerLimitElement = 46;        // E103, 0.01 kW
constexpr std::uint16_t kSpeedLimitElement = 82;        // E126 n-Max, raw speed
constexpr std::uint16_t kReferenceElement = 84;         // E119, raw speed
constexpr std::uint16_t kMaxTorqueElement = 2;          // C03 M-Max 1 of record 40 / 41, 8192 = nominal
constexpr std::uint16_t kMaxSpeedElement = 2;           // C01 n-Max of record 38 / 39
constexpr std::uint16_t kNominalPowerElement = 6;       // B11 P-nominal of record 42 / 43, 0.01 kW
constexpr std::uint16_t kFirstPositioningAction = 21;
constexpr std::uint16_t kLastPositioningAction = 24;
constexpr std::uint8_t kRunModePosition = 2;
constexpr std::uint8_t kRunModeExternalPosition = 3;
constexpr std::uint8_t kResultEnableMissing = 21;  // read by the master as "enable-signal is not high"
constexpr std::uint8_t kResultDone = 0;
constexpr std::uint16_t kResultPolls = 1;
constexpr double kNominalTorqueRaw = 8192.0;
constexpr std::int64_t kFamily2Increments = 16384;
constexpr std::int64_t kFixedIncrements = 4096;

bool IsPositioningAction(std::uint16_t n) { return n >= kFirstPositioningAction && n <= kLastPositioningAction; }

}  // namespace

bool InverterDevice::RefusesPositioning(std::uint16_t n) {
  if (!IsPositioningAction(n)) return false;
  const auto run_mode = static_cast<std::uint8_t>(ReadNumber(ActiveSetRecord(38), kRunModeElement));
  const bool option = ReadNumber(kIdentityRecord, kPositioningOptionElement) != 0;
  return !option || (run_mode != kRunModePosition && run_mode != kRunModeExternalPosition);
}

// Starts a positioning command the device takes; false for any other action.
bool InverterDevice::StartPositioning(std::uint16_t n) {
  if (!IsPositioningAction(n)) return false;
  running_actions_[n] = kResultPolls;
  action_results_[n] = command_.enable_request ? kResultDone : kResultEnableMissing;
  Emit("action " + std::to_string(n) + (command_.enable_request ? " done" : " refused: no enable"));
  return true;
}

void InverterDevice::StepPositions(double dt) {
  const double pole_pairs = std::max<std::uint32_t>(ReadNumber(kStateRecord, kPolePairsElement), 1);
  rotor_revolutions_ += drive_.values().speed / kSpeedRawPerHz / pole_pairs * dt;
}

void InverterDevice::WritePositioningValues() {
  std::int64_t increments = kFixedIncrements;
  if (identity_.family == 2) {
    increments = kFamily2Increments;
  } else if (ReadNumber(ActiveSetRecord(40), kMotorEncoderElement) == 0) {
    const std::int64_t per_input = ReadNumber(ActiveSetRecord(34), kIncrementsElement);
    if (per_input > 0) increments = per_input * 4;
  }
  WriteNumber(kStateRecord, kRotorPositionElement, I32(rotor_revolutions_ * static_cast<double>(increments)));
  const auto numerator = static_cast<std::int32_t>(ReadNumber(kPositioningRecord, kWayNumeratorElement));
  const auto denominator = static_cast<std::int32_t>(ReadNumber(kPositioningRecord, kWayDenominatorElement));
  const double way_per_revolution = denominator != 0 ? static_cast<double>(numerator) / denominator : 1.0;
  WriteNumber(kStateRecord, kActualPositionElement, I32(rotor_revolutions_ * way_per_revolution));
  WriteNumber(kStateRecord, kPositionSpeedElement, I32(drive_.values().speed));
}

// E102 torque limit and E103 power limit from M-Max and the motor's nominal power, E126 n-Max from C01, E119 the
// reference, each of the active parameter set.
void InverterDevice::WriteProcessData() {
  const double torque_share =
      static_cast<std::int16_t>(ReadNumber(ActiveSetRecord(40), kMaxTorqueElement)) / kNominalTorqueRaw;
  const double nominal_power = static_cast<std::int16_t>(ReadNumber(ActiveSetRecord(42), kNominalPowerElement));
  WriteNumber(kControlRecord, kTorqueLimitElement, I16(torque_share * kTorqueRawPerUnit));
  WriteNumber(kControlRecord, kPowerLimitElement, I16(torque_share * nominal_power));
  WriteNumber(kControlRecord, kSpeedLimitElement, ReadNumber(ActiveSetRecord(38), kMaxSpeedElement));
  WriteNumber(kControlRecord, kReferenceElement, I16(drive_.values().reference));
}

}  // namespace sim
