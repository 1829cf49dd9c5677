// The data a simulated inverter holds as it leaves the factory, read as an engineer reads it: the motor of its
// type with a nominal speed that fits power and torque, n-Max not below it, and each family's speeds in that
// family's own scale (family 2: rpm).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "sim/inverter_device.h"

namespace sim {
namespace {

constexpr double kPi = 3.14159265358979323846;

double Signed(InverterDevice& d, std::uint16_t record, std::uint16_t element) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(d.ReadNumber(record, element)));
}

// Family 2 keeps speeds in rpm: n-nominal near P / (2 pi M0), C01 at least that, the other speeds far below
// the family-1 speed words (4096 = 1500 rpm) that a family-2 drive would show as 4096 rpm.
TEST(InverterFactoryData, Family2SpeedsAreRpmThatFitTheMotor) {
  for (std::uint8_t type = 90; type <= 97; ++type) {
    SCOPED_TRACE(::testing::Message() << "type " << int{type});
    InverterDevice d(0, DeviceIdentity{.family = 2, .device_type = type});
    const double n_nominal = Signed(d, 42, 8);
    const double power_w = Signed(d, 42, 6) * 10.0;
    const double torque_nm = Signed(d, 42, 60) / 100.0;
    ASSERT_GT(torque_nm, 0.0);
    const double from_power = power_w / (2.0 * kPi * torque_nm) * 60.0;
    EXPECT_GE(n_nominal / from_power, 0.8) << n_nominal << " rpm";
    EXPECT_LE(n_nominal / from_power, 1.6) << n_nominal << " rpm";
    for (const std::uint16_t machine : {38, 39}) {
      const double n_max = Signed(d, machine, 2);
      EXPECT_GE(n_max, n_nominal) << "C01 of record " << machine;
      EXPECT_LE(n_max, 6000.0) << "C01 of record " << machine;
      for (const std::uint16_t element : {16, 18, 20}) EXPECT_LT(Signed(d, machine, element), n_max) << element;
    }
    EXPECT_LT(Signed(d, 53, 30), 1000.0) << "D26 in rpm";
  }
}

// Family 1's 230 V types hold their own mains voltage and low-voltage limit.
TEST(InverterFactoryData, MainsOfA230VType) {
  InverterDevice low(0, DeviceIdentity{.family = 1, .device_type = 51});
  EXPECT_EQ(Signed(low, 55, 2), 3253) << "A36: 230 V (0.1 V peak)";
  EXPECT_EQ(Signed(low, 55, 0), 1200) << "A35";
  InverterDevice high(0, DeviceIdentity{.family = 1, .device_type = 55});
  EXPECT_EQ(Signed(high, 55, 2), 5657) << "A36: 400 V";
  EXPECT_EQ(Signed(high, 55, 0), 3500) << "A35";
}

}  // namespace
}  // namespace sim
