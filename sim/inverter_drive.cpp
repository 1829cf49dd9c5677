// The simulated inverter in time: its inputs decoded into the drive's command, the drive model, the device state
// and status bits, the recorder, the guided motor actions, the telegram monitoring and the time counters.
#include <algorithm>
#include <array>
#include <cmath>

#include "model/device_identity.h"
#include "sim/drive_scales.h"
#include "sim/inverter_device.h"

namespace sim {
namespace {

// Nanoseconds per millisecond: Advance divides the elapsed clock time by this to get the number of
// whole 1 ms simulation steps.
constexpr std::int64_t kMillisecond = 1'000'000;
// Example: a 25 s gap moves stepped_ns_ to 10 s before now, and only 10000 steps run.
constexpr std::int64_t kLongestCatchUpMs = 10'000;  // a longer pause is skipped, not replayed
constexpr std::uint16_t kActionRecord = 13;
constexpr std::uint16_t kStateRecord = 33;
constexpr std::uint16_t kActiveSetElement = 61;  // 1: the second parameter set
constexpr std::uint16_t kInputRecord = 36;
constexpr std::uint16_t kControlRecord = 52;
constexpr std::uint16_t kCounterRecord = 32;
constexpr std::uint16_t kScopeSettingsRecord = 454;
constexpr std::uint16_t kScopeSampleRecord = 453;
constexpr std::uint16_t kStartScope = 10;
constexpr std::uint16_t kStopScope = 11;
constexpr std::uint16_t kFaultAcknowledge = 9;
constexpr std::uint16_t kAutotuning = 13;
constexpr std::uint16_t kPhaseTest = 17;
constexpr double kAutotuningSeconds = 5.0;
constexpr double kPhaseTestSeconds = 3.0;
// The progress in element 69 stops at kGuidedProgressTop, so this value can only mean finished.
constexpr std::uint8_t kGuidedDone = 253;        // element 69 of record 33: the guided action has finished
constexpr std::uint8_t kGuidedProgressTop = 252;
constexpr std::uint8_t kInterruptedResult = 1;
constexpr std::uint8_t kNoChannelResult = 24;
// A raw speed with absolute value below this sets kBitStandstill.
constexpr std::int32_t kStandstill = 50;          // raw speed
// The drive counts as at its reference when running with |speed - reference| below this.
constexpr std::int32_t kSpeedWindow = 100;        // raw speed: n = reference
constexpr double kQuickStopFactor = 5.0;          // quick stop ramp: the deceleration five times as fast

// Status bits (E100, record 33 element 104).
enum StatusBit : std::uint32_t {
  kBitReady = 1u << 0,
  kBitEnabled = 1u << 1,
  kBitFault = 1u << 2,
  kBitAtReference = 1u << 4,
  kBitStandstill = 1u << 5,
  kBitAccelerating = 1u << 6,
  kBitDecelerating = 1u << 7,
  kBitSerial = 1u << 8,
  kBitEnableInput = 1u << 9,
  kBitQuickStop = 1u << 10,
  kBitLeft = 1u << 11,
  kBitRecorder = 1u << 12,
};

// Raw speed per second from a ramp time in tenths of a second per 150 Hz; 0 (no ramp) for a time of 0 or less.
double RampRate(std::uint32_t stored) {
  // The stored value is read as signed 16 bits, so 0xFFFF becomes -1 and gives no ramp.
  const auto tenths = static_cast<std::int16_t>(stored);
  if (tenths <= 0) return 0;
  // The rate is inversely proportional to the stored time: doubling the tenths halves the raw
  // speed gained per second.
  return kRampSpanHz * kSpeedRawPerHz / (tenths * kRampTimeUnitS);
}

}  // namespace

// Events go to the callback only when one is set, and carry the device address.
void InverterDevice::Emit(const std::string& event) {
  if (events_) events_(address_, event);
}

bool InverterDevice::hardware_enable() { return ReadNumber(kInputRecord, 9) == 1; }

void InverterDevice::SetHardwareEnable(bool on) {
  // An unchanged input emits nothing and does not recompute the drive.
  if (hardware_enable() == on) return;
  WriteNumber(kInputRecord, 9, on ? 1 : 0);
  Emit(on ? "hardware enable on" : "hardware enable off");
  UpdateDrive();
}

// Gathers a snapshot of every input DecodeControl needs, so the command depends only on this
// snapshot.
ControlSources InverterDevice::Sources() {
  ControlSources s;
  s.operation_input = operation_input();
  s.hw_enable = hardware_enable();
  s.control_seen = control_seen_;
  s.control_word = control_word_;
  s.control_flags = control_flags_;
  s.terminal_reference = terminal_reference_;
  // Without a clock the master enable acts through its own count of state reads.
  s.master_enable = !live_ || ReadNumber(kControlRecord, 112) != 0;
  // The binary input setup comes from record 34, or 35 in the second set: function at elements
  // 19+i, inversion at 32+i.
  const std::uint16_t set = ActiveSetRecord(34);
  for (std::size_t i = 0; i < kBinaryInputs; ++i) {
    s.setup.function[i] = static_cast<std::uint8_t>(ReadNumber(set, static_cast<std::uint16_t>(19 + i)));
    s.setup.inverted[i] = ReadNumber(set, static_cast<std::uint16_t>(32 + i)) == 1;
  }
  return s;
}

// Central recompute, called after every input change, trip, acknowledge and stop-to-rest: it
// decodes the command, handles fault edges, chooses the mode and device state, and republishes the
// outputs.
void InverterDevice::UpdateDrive() {
  const DriveCommand c = DecodeControl(Sources());
  command_ = c;
  // Acknowledges only on the rising edge, so a reset held on does not clear a later trip at once.
  if (c.fault_reset && !last_fault_reset_) AcknowledgeFault();
  last_fault_reset_ = c.fault_reset;
  if (c.external_fault && !tripped_) Trip(kFaultExternal);
  // A guided motor action holds the motor: it needs the enable, not a direction.
  const bool enable = guided_.empty() ? c.enable : c.enable_request;
  // After a fault the enable must come anew: withdrawn at the terminals, or in a control telegram sent since.
  if (!enable && (!IsSerial(operation_input()) || control_seen_)) need_enable_edge_ = false;
  const bool run = enable && !tripped_ && !need_enable_edge_;
  if (tripped_) {
    mode_ = DriveMode::kOff;
  } else if (run) {
    mode_ = DriveMode::kRun;
  } else if (!drive_.AtRest() && mode_ != DriveMode::kOff) {
    mode_ = c.quick_stop || mode_ == DriveMode::kQuickStop ? DriveMode::kQuickStop : DriveMode::kStop;
  } else {
    mode_ = DriveMode::kOff;
  }
  // kStop and kQuickStop both map to the stopping state.
  const std::uint8_t state = tripped_                       ? kStateFault
                             : mode_ == DriveMode::kRun     ? kStateRunning
                             : mode_ == DriveMode::kOff     ? kStateReady
                                                            : kStateStopping;
  // The state is written only on a change.
  if (state != device_state_) set_device_state(state);
  if (mode_ == DriveMode::kRun && !reported_running_) Emit("enabled");
  if (mode_ != DriveMode::kRun && reported_running_) Emit("disabled");
  // Keeps the enabled/disabled events to one per transition.
  reported_running_ = mode_ == DriveMode::kRun;
  WriteOutputs();
}

// Only the first fault counts. Later trips are ignored until AcknowledgeFault clears tripped_.
void InverterDevice::Trip(std::uint8_t code) {
  if (tripped_) return;
  tripped_ = true;
  need_enable_edge_ = true;
  control_seen_ = false;  // the control telegrams before the fault no longer count
  watch_.Stop();
  const DriveValues& v = drive_.values();
  // The fault entry records the raw speed, current and DC link at the moment of the trip.
  StoreFaultEntry(code, RunSeconds(), static_cast<std::int16_t>(I16(v.speed)),
                  static_cast<std::int16_t>(I16(v.current * kNominalRaw)), static_cast<std::int16_t>(I16(v.dc_link * kVoltRaw)));
  CountFault(code);
  // Element 58 holds the fault code and element 64 the event level. AcknowledgeFault resets both
  // to 0.
  WriteNumber(kStateRecord, 58, code);
  WriteNumber(kStateRecord, 64, 3);  // event level: fault
  Emit("tripped code " + std::to_string(code));
  UpdateDrive();
}

// Returns false when nothing is tripped. need_enable_edge_ stays set, so the drive does not
// restart until the enable comes anew.
bool InverterDevice::AcknowledgeFault() {
  if (!tripped_) return false;
  tripped_ = false;
  WriteNumber(kStateRecord, 58, 0);
  WriteNumber(kStateRecord, 64, 0);
  Emit("fault acknowledged");
  UpdateDrive();
  return true;
}

// The monitoring starts with the first valid telegram under serial control.
void InverterDevice::NoteTelegram() {
  // Watch only arms the timeout under serial control without a fault. Seen records the time of
  // every telegram.
  if (IsSerial(operation_input()) && !tripped_) watch_.Watch(now_ns_);
  watch_.Seen(now_ns_);
}

void InverterDevice::StartAction(std::uint16_t n) {
  // Scripted behaviours take over all actions, including positioning and guided ones.
  const bool scripted = general_behaviour_set_ || action_behaviours_.count(n) != 0;
  if (!scripted && StartPositioning(n)) return;
  bool refused_start = false;
  if (n == kStartScope) {
    std::array<std::uint8_t, kRecorderSettingsBytes> settings{};
    ReadStored(kScopeSettingsRecord, 0, settings);
    // A refused recorder start is remembered; its result is overridden after the polled start.
    refused_start = !recorder_.Start(settings);
    WriteNumber(kStateRecord, 59, static_cast<std::uint8_t>(recorder_.state()));
    Emit(std::string("recorder ") + RecorderStateName(recorder_.state()));
  } else if (n == kStopScope) {
    const RecorderState before = recorder_.state();
    recorder_.Stop();
    WriteNumber(kStateRecord, 59, static_cast<std::uint8_t>(recorder_.state()));
    if (recorder_.state() != before) Emit(std::string("recorder ") + RecorderStateName(recorder_.state()));
  } else if (n == kFaultAcknowledge) {
    AcknowledgeFault();
  } else if ((n == kAutotuning || n == kPhaseTest) && !scripted) {
    // Elapsed 0 and not done: a repeated request restarts the action from the beginning.
    guided_[n] = Guided{n == kPhaseTest ? kPhaseTestSeconds : kAutotuningSeconds, 0.0, false};
    WriteNumber(kStateRecord, 69, 0);
    WriteNumber(kStateRecord, 66, 0);
    Emit("action " + std::to_string(n) + " requested");
    return;  // it runs while the drive is enabled, not by polls
  }
  StartPolledAction(n);
  // Written after StartPolledAction so that it replaces the result that call set.
  if (refused_start && !scripted) action_results_[n] = kNoChannelResult;
}

// Each guided action moves from requested (elapsed 0) to running while the mode is kRun, then to
// done. It is erased when the enable goes away, either as interrupted or as ended.
void InverterDevice::StepGuidedActions(double dt) {
  for (auto it = guided_.begin(); it != guided_.end();) {
    const std::string name = "action " + std::to_string(it->first);
    Guided& g = it->second;
    const bool running = mode_ == DriveMode::kRun;
    if (!g.done && running) {
      // Elapsed is 0 only before the first running step, so "running" is emitted once.
      if (g.elapsed_s == 0) Emit(name + " running");
      g.elapsed_s += dt;
      WriteNumber(kStateRecord, 69,
                  static_cast<std::uint32_t>(std::min<double>(kGuidedProgressTop, g.elapsed_s / g.duration_s * kGuidedProgressTop)));
      if (g.elapsed_s >= g.duration_s) {
        g.done = true;
        WriteNumber(kStateRecord, 69, kGuidedDone);
        WriteNumber(kStateRecord, 66, 0);
        Emit(name + " done");
      }
    } else if (!g.done && g.elapsed_s > 0) {
      // The enable went away while it ran.
      WriteNumber(kActionRecord, it->first, 0);
      WriteNumber(kStateRecord, 66, kInterruptedResult);
      WriteNumber(kStateRecord, 69, 0);
      Emit(name + " interrupted");
      it = guided_.erase(it);
      continue;
    } else if (g.done && !running) {
      WriteNumber(kActionRecord, it->first, 0);
      Emit(name + " ended");
      it = guided_.erase(it);
      continue;
    }
    ++it;
  }
}

std::uint16_t InverterDevice::ActiveSetRecord(std::uint16_t first_set_record) {
  // Element 61 equal to 1 selects the second set, whose record number is one higher: 48 becomes
  // 49.
  const bool second = ReadNumber(kStateRecord, kActiveSetElement) == 1;
  return second ? static_cast<std::uint16_t>(first_set_record + 1) : first_set_record;
}

DriveSettings InverterDevice::ReadDriveSettings() {
  DriveSettings s;
  const std::uint16_t ramps = ActiveSetRecord(48);  // D00 accel, D01 decel
  s.accel_per_s = RampRate(ReadNumber(ramps, 0));
  s.decel_per_s = RampRate(ReadNumber(ramps, 2));
  // Example: a decel of 100 raw/s gives a quick stop of 500 raw/s.
  s.quick_per_s = s.decel_per_s * kQuickStopFactor;
  // C01 n-Max
  s.max_speed = std::max<std::int32_t>(0, static_cast<std::int16_t>(ReadNumber(ActiveSetRecord(38), 2)));
  // A set mains_ overrides the type table, whose mains voltage is in tenths of a volt.
  s.mains_volts = mains_ > 0 ? mains_ : model::InverterTypeRowOf(ReadNumber(5, 1)).mains_voltage / 10.0;
  s.load = load_;
  return s;
}

void InverterDevice::Advance(std::int64_t now_ns) {
  now_ns_ = now_ns;
  // The first call only starts the clock: it runs no steps and lets outputs publish from now on.
  if (!live_) {
    live_ = true;
    stepped_ns_ = now_ns;
    UpdateDrive();
    return;
  }
  // Partial milliseconds carry over because stepped_ns_ advances by whole steps. Example: 2.7 ms
  // gives 2 steps, and the 0.7 ms counts next call.
  std::int64_t steps = (now_ns - stepped_ns_) / kMillisecond;
  if (steps <= 0) return;
  if (steps > kLongestCatchUpMs) {
    stepped_ns_ = now_ns - kLongestCatchUpMs * kMillisecond;
    steps = kLongestCatchUpMs;
  }
  // Parameters are read once per Advance, so a change takes effect at the next call, not
  // mid-batch.
  settings_ = ReadDriveSettings();
  for (std::int64_t i = 0; i < steps; ++i) {
    stepped_ns_ += kMillisecond;
    StepMillisecond();
  }
}

void InverterDevice::StepMillisecond() {
  constexpr double dt = 0.001;
  ++run_ms_;
  if (!IsSerial(operation_input()) || tripped_) watch_.Stop();
  // Expiry is checked at the simulated step time, so a catch-up batch can trip part way through.
  if (watch_.Expired(stepped_ns_)) Trip(kFaultCommunication);
  StepGuidedActions(dt);
  const std::int32_t target = guided_.empty() ? command_.reference : 0;  // a guided action holds the motor
  drive_.Step(dt, settings_, mode_, command_.ramp_hold, target);
  StepPositions(dt);
  if (mode_ == DriveMode::kRun) ++enable_ms_;
  // Once a stop reaches rest, UpdateDrive turns the mode to kOff.
  if ((mode_ == DriveMode::kStop || mode_ == DriveMode::kQuickStop) && drive_.AtRest()) UpdateDrive();
  if (drive_.AtRest() && !reported_rest_) Emit("stopped");
  reported_rest_ = drive_.AtRest();
  // When Tick returns true, the recorder state is republished. A ready recorder also copies its
  // ring to record 453, with the ring start in element 42.
  if (recorder_.Tick([this](std::uint16_t r, std::uint16_t e, std::span<std::uint8_t> out) { return ReadStored(r, e, out); })) {
    if (recorder_.state() == RecorderState::kReady) {
      WriteStored(kScopeSampleRecord, 0, recorder_.ring());
      WriteNumber(kStateRecord, 42, recorder_.ring_start());
    }
    WriteNumber(kStateRecord, 59, static_cast<std::uint8_t>(recorder_.state()));
    Emit(std::string("recorder ") + RecorderStateName(recorder_.state()));
  }
  WriteOutputs();
}

void InverterDevice::WriteOutputs() {
  if (!live_) return;  // a device without a clock keeps the values it was given
  const DriveValues& v = drive_.values();
  const std::uint32_t speed = I16(v.speed);
  WriteNumber(kStateRecord, 0, speed);
  WriteNumber(kStateRecord, 2, speed);
  WriteNumber(kStateRecord, 18, speed);  // reference behind the ramp
  WriteNumber(kStateRecord, 40, speed);
  WriteNumber(kStateRecord, 32, I16(v.reference));
  // Element 16 holds the absolute speed; the other speed elements keep the sign.
  WriteNumber(kStateRecord, 16, I16(std::abs(v.speed)));
  WriteNumber(kStateRecord, 14, I16(v.current * kNominalRaw));
  WriteNumber(kStateRecord, 6, I16(v.torque * kNominalRaw));
  WriteNumber(kStateRecord, 4, I16(v.torque * kTorqueRawPerUnit));
  WriteNumber(kStateRecord, 12, I16(v.power * kNominalRaw));
  WriteNumber(kStateRecord, 8, I16(v.dc_link * kVoltRaw));
  WriteNumber(kStateRecord, 10, I16(v.motor_volts * kVoltRaw));
  WriteNumber(kStateRecord, 50, I16(v.heat * 100 * kPercentRaw));
  WriteNumber(kStateRecord, 52, I16(v.heat * 100 * kPercentRaw));
  // Elements 34 and 36 rise linearly with heat: from 30 to 50 and from 25 to 55 as heat goes from
  // 0 to 1.
  WriteNumber(kStateRecord, 34, I16(30 + 20 * v.heat));
  WriteNumber(kStateRecord, 36, I16(25 + 30 * v.heat));
  // The status word is the low 16 bits of the raw actual speed.
  status_word_ = static_cast<std::uint16_t>(speed);
  WritePositioningValues();
  WriteProcessData();

  const bool serial = IsSerial(operation_input());
  const bool hw = hardware_enable();
  std::uint32_t bits = 0;
  if (!tripped_) bits |= kBitReady;
  if (mode_ != DriveMode::kOff) bits |= kBitEnabled;
  if (tripped_) bits |= kBitFault;
  // Example: a reference of 1000 with speed 950 sets the bit; speed 880 does not.
  if (mode_ == DriveMode::kRun && std::abs(v.speed - v.reference) < kSpeedWindow) bits |= kBitAtReference;
  if (std::abs(v.speed) < kStandstill) bits |= kBitStandstill;
  // The signs are compared, so speed -500 with acceleration -10 counts as accelerating: the
  // magnitude grows.
  if (v.acceleration * v.speed > 0) bits |= kBitAccelerating;
  if (v.acceleration * v.speed < 0) bits |= kBitDecelerating;
  if (serial) bits |= kBitSerial;
  if (hw) bits |= kBitEnableInput;
  if (command_.quick_stop) bits |= kBitQuickStop;
  if (v.speed < 0) bits |= kBitLeft;
  // The recorder bit is set while it is running, not while inactive or ready.
  if (recorder_.state() != RecorderState::kInactive && recorder_.state() != RecorderState::kReady) bits |= kBitRecorder;
  WriteNumber(kStateRecord, 104, bits);
  // The low 16 bits are copied to element 84, which the remote block reply reads.
  WriteNumber(kStateRecord, 84, bits & 0xFFFF);
  // The active set is written only when an input selects it; otherwise the stored selection stays.
  if (command_.set_by_input) WriteNumber(kStateRecord, kActiveSetElement, command_.second_set ? 1 : 0);
  // Bit 0 holds the enable terminal and bits 1 and up hold the binary inputs.
  WriteNumber(kInputRecord, 16, (hw ? 1u : 0u) | std::uint32_t{command_.inputs} << 1);
  for (std::uint16_t i = 0; i < kBinaryInputs; ++i) {
    WriteNumber(kInputRecord, static_cast<std::uint16_t>(10 + i), (command_.inputs >> i) & 1);
  }
  // Bit 0 holds the enable, bits 1 and up the inputs, and 0x40 the quick stop.
  WriteNumber(kControlRecord, 40,
              (command_.enable ? 1u : 0u) | std::uint32_t{command_.inputs} << 1 | (command_.quick_stop ? 0x40u : 0u));

  // Operating times: run time and mains-on time since the counters' base, enable time, energy in Wh.
  const std::uint32_t run = RunSeconds();
  const std::uint32_t enabled = enable_base_s_ + static_cast<std::uint32_t>(enable_ms_ / 1000);
  for (const auto& [element, seconds] : std::array<std::pair<std::uint16_t, std::uint32_t>, 3>{
           {{0, run}, {4, run}, {12, enabled}}}) {
    // Each counter uses three elements: hours (clamped to 65535) at e, minutes at e+2, seconds at
    // e+3. Example: 3725 s gives 1, 2 and 5.
    WriteNumber(kCounterRecord, element, std::min<std::uint32_t>(seconds / 3600, 65535));
    WriteNumber(kCounterRecord, static_cast<std::uint16_t>(element + 2), seconds / 60 % 60);
    WriteNumber(kCounterRecord, static_cast<std::uint16_t>(element + 3), seconds % 60);
  }
}

}  // namespace sim
