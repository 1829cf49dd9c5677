// The simulated drive's positioning values (E09 rotor position, I80 actual position, I88 speed follow the turning
// motor), the positioning commands it takes or refuses, and the version text it serves.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "sim/inverter_bus.h"
#include "tests/sim/sim_frames.h"

namespace {

using sim_test::Bytes;
using sim_test::Frame;
using sim_test::One;

constexpr std::int64_t kSecond = 1'000'000'000;

// A drive turning on its terminals at `raw` speed.
void RunOnTerminals(sim::InverterDevice& d, std::int16_t raw) {
  d.WriteNumber(55, 6, 0);
  d.WriteNumber(52, 112, 1);
  d.SetHardwareEnable(true);
  d.SetTerminalReference(raw);
}

TEST(InverterPositioning, ThePositionsFollowTheTurningMotor) {
  sim::InverterBus bus({0});
  sim::InverterDevice& d = *bus.Device(0);
  d.WriteNumber(512, 52, 100);  // I07/I08: 100 user units a revolution
  d.WriteNumber(512, 56, 1);
  d.WriteNumber(33, 68, 2);     // two pole pairs: 4096 raw = 50 Hz = 25 revolutions a second
  RunOnTerminals(d, 4096);
  std::int64_t t = 0;
  d.Advance(t);
  for (int i = 0; i < 20; ++i) d.Advance(t += kSecond / 2);  // up the ramp, then at speed
  const auto rotor = [&] { return static_cast<std::int32_t>(d.ReadNumber(33, 144)); };
  const auto position = [&] { return static_cast<std::int32_t>(d.ReadNumber(33, 86)); };
  EXPECT_EQ(static_cast<std::int32_t>(d.ReadNumber(33, 108)), static_cast<std::int32_t>(d.ReadNumber(33, 0)))
      << "I88 is the actual speed";
  const std::int32_t rotor_before = rotor(), position_before = position();
  ASSERT_GT(position_before, 0);
  d.Advance(t += kSecond);
  // One second at 25 revolutions: 2500 user units, and the rotor position by as many revolutions.
  EXPECT_NEAR(position() - position_before, 2500, 30);
  const double increments_per_revolution = static_cast<double>(rotor_before) / position_before * 100;
  EXPECT_NEAR((rotor() - rotor_before) / increments_per_revolution, 25.0, 0.3);
  // At rest the positions stay.
  d.SetHardwareEnable(false);
  for (int i = 0; i < 40; ++i) d.Advance(t += kSecond / 2);
  ASSERT_EQ(d.drive().speed, 0);
  const std::int32_t at_rest = position();
  d.Advance(t += kSecond);
  EXPECT_EQ(position(), at_rest);
  EXPECT_EQ(d.ReadNumber(33, 108), 0u);
}

// J00 posi.start (action 21) and the other positioning commands: refused (25) without the positioning option or
// without a positioning run mode; with both, ended by the result "no enable" (21) while the enable is off, and
// carried out (0) with it.
TEST(InverterPositioning, APositioningCommandNeedsTheOptionThePositionModeAndTheEnable) {
  const struct {
    const char* what;
    std::uint8_t option;
    std::uint8_t run_mode;
    bool enable;
    std::uint8_t status;  // of the start
    std::uint8_t result;  // 33.66 once the action has ended
  } cases[] = {
      {"no positioning option", 0, 2, true, 25, 0},
      {"speed mode", 1, 1, true, 25, 0},
      {"no enable", 1, 2, false, 0, 21},
      {"enabled in position mode", 1, 2, true, 0, 0},
      {"external position mode", 1, 3, true, 0, 0},
  };
  for (std::uint8_t action : {21, 22, 23, 24}) {
    for (const auto& c : cases) {
      sim::InverterBus bus({0});
      sim::InverterDevice& d = *bus.Device(0);
      d.WriteNumber(5, 9, c.option);
      d.WriteNumber(38, 56, c.run_mode);
      d.WriteNumber(33, 66, 99);
      RunOnTerminals(d, 0);
      d.SetHardwareEnable(c.enable);
      d.Advance(0);
      const Bytes start = One(bus.Feed(Frame(0x00, {0x05, 0x00, 13, 0x00, action, 1})));
      ASSERT_GE(start.size(), 4u);
      EXPECT_EQ(start[3], c.status) << c.what << ", action " << int(action);
      if (c.status != 0) {
        EXPECT_EQ(d.ReadNumber(13, action), 0u) << c.what;
        continue;
      }
      for (int poll = 0; poll < 5 && d.ReadNumber(13, action) != 0; ++poll) bus.Feed(Frame(0x00, {0x04, 0x00, 13, 0x00, action}));
      EXPECT_EQ(d.ReadNumber(13, action), 0u) << c.what << ": ended";
      EXPECT_EQ(d.ReadNumber(33, 66), c.result) << c.what << ", action " << int(action);
    }
  }
}

// The version text E251 (record 5 element 12) names the firmware, so a read drive shows its version.
TEST(InverterPositioning, TheDriveServesItsVersionText) {
  sim::DeviceIdentity identity;
  identity.version = 'Q';
  identity.version_byte = 22;
  sim::InverterDevice d(0, identity);
  const Bytes reply = d.Serve(Bytes{0x04, 0x00, 5, 0x00, 12});
  ASSERT_GT(reply.size(), 2u);
  EXPECT_EQ(reply[0], 0);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(reply.data() + 1)), "V 4.5 Q22");
}

}  // namespace
