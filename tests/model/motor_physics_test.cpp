// The built-in motors and device types held against physics, as an engineer would check a nameplate: copper
// loss and slip of the asynchronous motors, speed against power and torque of the servo motors, default
// motors that fit their device, and speed limits above the motor's nominal speed for every target.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "model/after_write_actions.h"
#include "model/confirm_hook.h"
#include "model/data_set.h"
#include "model/descriptor.h"
#include "model/device_identity.h"
#include "model/element_access.h"
#include "model/motor_rows.h"
#include "tests/model/model_test_support.h"
#include "tests/model/target_switch.h"

namespace model {
namespace {

constexpr double kPi = 3.14159265358979323846;

// The fields of a motor row (a motor record image), in the units the record stores.
struct Motor {
  explicit Motor(std::uint8_t row) : image(BuiltInMotorRow(row)) {}
  explicit Motor(const std::uint8_t* motor_image) : image(motor_image) {}
  double Word(std::size_t offset) const { return static_cast<std::int16_t>(image[offset] | image[offset + 1] << 8); }
  double frequency_hz() const { return Word(0) * 50.0 / 4096.0; }
  double current_a() const { return Word(4) / 100.0; }
  double power_w() const { return Word(6) * 10.0; }
  double speed_word() const { return Word(8); }
  double r1_ohm() const { return Word(10) / 100.0; }
  double pole_pairs() const { return image[26]; }
  double standstill_nm() const { return Word(60) / 100.0; }
  const std::uint8_t* image;
};

constexpr std::uint8_t kAsyncRows[][2] = {{1, 29}, {31, 59}};
constexpr std::uint8_t kFirstServoRow = 60, kLastServoRow = 69;

TEST(MotorPhysics, AsynchronousMotorsHaveAPlausibleCopperLossAndSlip) {
  for (const auto& span : kAsyncRows) {
    for (std::uint8_t r = span[0]; r <= span[1]; ++r) {
      const Motor m(r);
      ASSERT_NE(m.image, nullptr);
      const double loss = 3.0 * m.current_a() * m.current_a() * m.r1_ohm();
      EXPECT_GT(m.r1_ohm(), 0.0) << "row " << int{r};
      EXPECT_LE(loss, 0.10 * m.power_w()) << "row " << int{r} << ": " << m.r1_ohm() << " ohm at " << m.current_a()
                                          << " A for " << m.power_w() << " W";
      // The speed word: 4096 is the synchronous speed at 50 Hz and 2 pole pairs.
      const double synchronous = 4096.0 * (m.frequency_hz() / 50.0) * (2.0 / m.pole_pairs());
      EXPECT_GE(m.speed_word(), 0.85 * synchronous) << "row " << int{r};
      EXPECT_LE(m.speed_word(), synchronous) << "row " << int{r};
    }
  }
}

// A servo motor as it is loaded (rescaled for its EMC constant): n-nominal near P / (2 pi M0), not above its
// synchronous speed, and a round figure.
TEST(MotorPhysics, ServoMotorsHaveTheSpeedOfTheirPowerAndTorque) {
  for (std::uint8_t r = kFirstServoRow; r <= kLastServoRow; ++r) {
    std::array<std::uint8_t, kMotorRowSize> loaded{};
    ASSERT_EQ(LoadMotorTableRecord(r, loaded.data()), 0) << int{r};
    const Motor m(loaded.data());
    const double from_power = m.power_w() / (2.0 * kPi * m.standstill_nm()) * 60.0;
    const double ratio = m.speed_word() / from_power;  // rows 60..69 hold the speed in rpm
    EXPECT_GE(ratio, 0.8) << "row " << int{r} << ": " << m.speed_word() << " rpm, " << from_power;
    EXPECT_LE(ratio, 1.6) << "row " << int{r} << ": " << m.speed_word() << " rpm, " << from_power;
    EXPECT_LE(m.speed_word(), m.frequency_hz() * 60.0 / m.pole_pairs() + 0.5) << "row " << int{r};
    // A nameplate gives the nominal speed as a round figure (row 60 is the user-defined type's template).
    if (r != kFirstServoRow) {
      EXPECT_EQ(static_cast<int>(m.speed_word()) % 100, 0) << "row " << int{r} << ": " << m.speed_word() << " rpm";
    }
  }
}

// A type's default motor draws no more current than the type delivers, and within one mains voltage and
// family a bigger type never gets a smaller motor.
TEST(MotorPhysics, DefaultMotorsFitTheirTypeAndGrowWithIt) {
  struct Seen {
    double type_current;
    double motor_current;
    int type;
  };
  std::map<std::pair<int, int>, std::vector<Seen>> series;  // (family group, mains) -> types
  for (std::uint8_t type = 0; type < kInverterTypeCount; ++type) {
    const InverterTypeRow& device = InverterTypeTable()[type];
    const Motor m(MotorRowForDefaults(DefaultMotorOfDeviceType(type), 'E'));
    ASSERT_NE(m.image, nullptr) << int{type};
    EXPECT_LE(m.current_a(), device.nominal_current + 1e-6) << "type " << int{type};
    series[{type >= 90 ? 2 : 1, device.mains_voltage}].push_back({device.nominal_current, m.current_a(), type});
  }
  for (auto& [key, types] : series) {
    std::sort(types.begin(), types.end(), [](const Seen& a, const Seen& b) { return a.type_current < b.type_current; });
    for (std::size_t i = 1; i < types.size(); ++i) {
      if (types[i].type_current > types[i - 1].type_current) {
        EXPECT_GE(types[i].motor_current, types[i - 1].motor_current)
            << "type " << types[i].type << " gets a smaller motor than type " << types[i - 1].type;
      }
    }
  }
}

class TargetSpeedsTest : public testing::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    ClearConfirmHook();
  }
};

double Shown(std::uint16_t record, std::uint16_t element) {
  double value = 0.0;
  EXPECT_EQ(ReadElement(record, element, &value, kModeReadConverted, 0), 0) << record << ", " << element;
  return value;
}

// For every target: n-Max (C01) of both parameter sets not below the motor's n-nominal (B13), family 2's speeds
// in its rpm scale rather than family 1's speed words.
TEST_F(TargetSpeedsTest, NMaxIsNotBelowNNominalForEveryTarget) {
  std::set<std::string> failures;
  for (const testing::Target& target : testing::AllTargets()) {
    ASSERT_EQ(testing::SwitchTarget(target, 0), "") << testing::Where(target);
    for (const auto& [machine, motor] : {std::pair{38, 42}, std::pair{39, 43}}) {
      const double n_max = Shown(static_cast<std::uint16_t>(machine), 2);
      const double n_nominal = Shown(static_cast<std::uint16_t>(motor), 8);
      if (n_max < n_nominal || n_nominal <= 0.0) {
        std::ostringstream line;
        line << testing::Where(target) << " record " << machine << ": C01 " << n_max << " rpm, B13 " << n_nominal;
        failures.insert(line.str());
      }
    }
  }
  std::string all;
  for (const std::string& f : failures) all += f + "\n";
  EXPECT_EQ(all, "");
}

// For every target: the motor database's working record (348) holds a motor of the device type, the one its
// parameter set 1 got, and each of its values lies within the limits the motor pages give it.
TEST_F(TargetSpeedsTest, TheMotorDatabaseRecordFollowsTheDeviceType) {
  constexpr std::uint16_t kBuffer = 348;
  std::set<std::string> failures;
  for (const testing::Target& target : testing::AllTargets()) {
    // Every target reached from another one: from the first family's first type on.
    ASSERT_EQ(testing::SwitchTarget({1, 39, 'A'}, 0), "");
    ASSERT_EQ(testing::SwitchTarget(target, 0, false), "") << testing::Where(target);
    for (const std::uint16_t element : {2, 4, 6, 8, 26}) {  // B14, B12, B11, B13, B10
      double value = 0.0, lower = 0.0, upper = 0.0, motor = 0.0;
      ASSERT_EQ(ReadElement(kBuffer, element, &value, kModeReadConverted, 0), 0);
      ASSERT_EQ(ReadElement(42, element, &motor, kModeReadConverted, 0), 0);
      ASSERT_EQ(GetElementLowerLimit(kBuffer, element, &lower, kModeConverted, 0), 0);
      ASSERT_EQ(GetElementUpperLimit(kBuffer, element, &upper, kModeConverted, 0), 0);
      if (value < lower || value > upper || value != motor) {
        std::ostringstream line;
        line << testing::Where(target) << " 348/" << element << " " << value << " outside " << lower << ".." << upper
             << " or not set 1's " << motor;
        failures.insert(line.str());
      }
    }
  }
  std::string all;
  for (const std::string& f : failures) all += f + "\n";
  EXPECT_EQ(all, "");
}

// The motor types B00 offers families 1 and 3 name each standard motor by its own power and voltage.
TEST(MotorPhysics, MotorTypeTextsStateTheirMotorsPowerAndVoltage) {
  const ParameterDescriptor* b00 = FindDescriptor(42, 29);
  ASSERT_NE(b00, nullptr);
  for (std::uint8_t r = 1; r <= 29; ++r) {
    const Motor m(r);
    const std::string text = b00->texts[r + 1];
    double kw = 0.0, volt = 0.0;
    int number = 0;
    ASSERT_EQ(std::sscanf(text.c_str(), "%d:%lfkW %lfV", &number, &kw, &volt), 3) << text;
    EXPECT_EQ(number, r) << text;
    EXPECT_NEAR(kw * 1000.0, m.power_w(), 0.5) << text;
    EXPECT_NEAR(volt, m.Word(2) / 10.0 / std::sqrt(2.0), 1.0) << text;
  }
}

}  // namespace
}  // namespace model
