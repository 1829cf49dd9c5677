// A20, the braking-resistor type, as the inverter page offers it: for every target each selectable value has a
// text of its own, a text that names resistance and rating states what choosing it loads into A21 and A22, and
// what it loads lies inside the device's own limits of A21 and A22.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "model/confirm_hook.h"
#include "model/data_set.h"
#include "model/descriptor.h"
#include "model/element_access.h"
#include "tests/model/model_test_support.h"
#include "tests/model/target_switch.h"

namespace model {
namespace {

// Record 55 holds A20 at element 16, A21 at element 10 and A22 at element 12.
constexpr std::uint16_t kInverterRecord = 55;
constexpr std::uint16_t kA20 = 16, kA21 = 10, kA22 = 12;

// ClearConfirmHook runs after the base SetUp, so no hook left by another test is active during the
// A20 writes.
class BrakeResistorSelectionTest : public testing::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    ClearConfirmHook();
  }
};

// Reads an inverter element raw as int16 from set 0. A failed read is flagged and gives 0.
double Raw(std::uint16_t element) {
  std::int16_t value = 0;
  EXPECT_EQ(ReadElement(kInverterRecord, element, &value, kModeRaw, 0), 0);
  return value;
}

// Gives the raw lower or upper limit of an inverter element, and flags a non-zero status.
double Limit(std::uint16_t element, bool upper) {
  std::int16_t value = 0;
  const std::uint8_t status = upper ? GetElementUpperLimit(kInverterRecord, element, &value, kModeRaw, 0)
                                    : GetElementLowerLimit(kInverterRecord, element, &value, kModeRaw, 0);
  EXPECT_EQ(status, 0);
  return value;
}

// Failures go into a sorted set and are reported together at the end, so one run lists every bad
// value of every target.
TEST_F(BrakeResistorSelectionTest, EverySelectableValueHasATextThatStatesWhatItLoads) {
  const ParameterDescriptor* a20 = FindDescriptor(kInverterRecord, kA20);
  ASSERT_NE(a20, nullptr);
  std::set<std::string> failures;
  for (const testing::Target& target : testing::AllTargets()) {
    ASSERT_EQ(testing::SwitchTarget(target, 0), "") << testing::Where(target);
    std::uint8_t lower = 0, upper = 0;
    ASSERT_EQ(GetElementLowerLimit(kInverterRecord, kA20, &lower, kModeRaw, 0), 0);
    ASSERT_EQ(GetElementUpperLimit(kInverterRecord, kA20, &upper, kModeRaw, 0), 0);
    const double r_min = Limit(kA21, false), r_max = Limit(kA21, true), p_max = Limit(kA22, true);
    std::map<std::string, int> value_of_text;  // two values of one device that read alike cannot be told apart
    for (int value = lower; value <= upper; ++value) {
      std::ostringstream where;
      where << testing::Where(target) << " A20 " << value << ": ";
      int count = 0;
      while (a20->texts[count + 1] != nullptr && a20->texts[count + 1][0] != '\0') ++count;
      const std::string text = value < count ? a20->texts[value + 1] : "";
      const std::string prefix = std::to_string(value) + ":";
      // A text must start with "<value>:", have more after the colon, and not be just "-". Texts
      // beyond the list are empty and fail here.
      if (text.rfind(prefix, 0) != 0 || text.size() <= prefix.size() || text.substr(prefix.size()) == "-") {
        failures.insert(where.str() + "no text of its own (\"" + text + "\")");
        continue;
      }
      const auto [alike, fresh] = value_of_text.emplace(text.substr(prefix.size()), value);
      if (!fresh) failures.insert(where.str() + "reads as " + std::to_string(alike->second) + " does: " + text);
      const double entry = value;
      // A refused write leaves nothing to check, so the value is skipped.
      if (WriteElement(kInverterRecord, kA20, &entry, kModeConverted, 0) != 0) {
        failures.insert(where.str() + "refused");
        continue;
      }
      const double r = Raw(kA21), p = Raw(kA22);
      // Raw A21 is tenths of an ohm and raw A22 hundredths of a kW, as the message prints. A22 is
      // bounded below by 0, not by its lower limit.
      if (r < r_min || r > r_max || p < 0 || p > p_max) {
        std::ostringstream line;
        line << where.str() << "loads " << r / 10 << " ohm " << p / 100 << " kW outside " << r_min / 10 << ".."
             << r_max / 10 << " ohm, 0.." << p_max / 100 << " kW";
        failures.insert(line.str());
      }
      double ohm = 0.0, kw = 0.0;
      // Only texts that parse as "<ohm> ohm <kW>kW" are compared. For example, 68 ohm must load a
      // raw A21 within 0.5 of 680.
      if (std::sscanf(text.c_str() + prefix.size(), "%lf ohm %lfkW", &ohm, &kw) == 2 &&
          (std::abs(ohm * 10 - r) > 0.5 || std::abs(kw * 100 - p) > 0.5)) {
        std::ostringstream line;
        line << where.str() << "\"" << text << "\" loads " << r / 10 << " ohm " << p / 100 << " kW";
        failures.insert(line.str());
      }
    }
  }
  std::string all;
  for (const std::string& f : failures) all += f + "\n";
  // Comparing with "" prints the whole failure list in one message.
  EXPECT_EQ(all, "");
}

}  // namespace
}  // namespace model
