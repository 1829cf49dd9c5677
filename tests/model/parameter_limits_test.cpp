// Defaults and limits as an engineer reads them: for every family, device type and firmware letter a fresh
// project's every shown number lies inside the limits the tool gives it; settings that have no sign by nature
// allow no negative value; cos phi stays at or below 1; frequencies show their round values.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "model/confirm_hook.h"
#include "model/data_set.h"
#include "model/descriptor.h"
#include "model/device_identity.h"
#include "model/element_access.h"
#include "model/element_type.h"
#include "model/menu_list_table.h"
#include "model/record_layout.h"
#include "model/stored_value.h"
#include "tests/model/model_test_support.h"
#include "tests/model/target_switch.h"

namespace model {
namespace {

using testing::AllTargets;
using testing::SwitchTarget;
using testing::Target;
using testing::Where;

constexpr std::uint16_t kMotorDatabaseBuffer = 348;

double Stored(const std::uint8_t* bytes, std::uint8_t type) { return LoadStoredAsDouble(bytes, type); }

class ParameterLimitsTest : public testing::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    ClearConfirmHook();
  }
};

// Every number element a menu list shows: its default for the target and the value a fresh project holds lie
// between the raw limits its range row gives. Record 348, the motor-database buffer, keeps the motor of the
// data set's first target until the database is used, so only its default is judged.
TEST_F(ParameterLimitsTest, EveryDefaultLiesInsideItsOwnLimitsForEveryFamilyTypeAndLetter) {
  const auto table = RecordLayoutTable();
  std::set<std::string> failures;
  for (const Target& target : AllTargets()) {
    ASSERT_EQ(SwitchTarget(target, 0), "") << Where(target);
    ASSERT_EQ(GetDeviceFamily(0), target.family);
    for (std::uint16_t row = 0; table[row].record != 0; ++row) {
      const LayoutEntry& entry = table[row];
      if (!IsNumberType(entry.type)) continue;
      const std::uint16_t element = ElementIndexInRecord(entry.record, row);
      const ParameterDescriptor* descriptor = FindDescriptor(entry.record, element);
      if (descriptor == nullptr) continue;
      std::array<std::uint8_t, 8> lower{}, upper{};
      if (GetElementLowerLimit(entry.record, element, lower.data(), kModeRaw, 0) != 0) continue;
      if (GetElementUpperLimit(entry.record, element, upper.data(), kModeRaw, 0) != 0) continue;
      const double lo = Stored(lower.data(), entry.type), hi = Stored(upper.data(), entry.type);
      const auto judge = [&](const char* what, std::uint8_t status, const std::array<std::uint8_t, 8>& bytes) {
        const double v = Stored(bytes.data(), entry.type);
        if (status != 0 || (v >= lo && v <= hi)) return;
        std::ostringstream line;
        line << descriptor->texts[0] << " (" << entry.record << ", " << element << ") " << what << " " << v
             << " outside " << lo << ".." << hi << " on " << Where(target);
        failures.insert(line.str());
      };
      std::array<std::uint8_t, 8> fallback{}, value{};
      judge("default", ReadDefaultElement(entry.record, element, fallback.data(), kModeRaw, 0), fallback);
      if (entry.record != kMotorDatabaseBuffer) {
        judge("value", ReadElement(entry.record, element, value.data(), kModeRaw, 0), value);
      }
    }
  }
  std::string all;
  for (const std::string& f : failures) all += f + "\n";
  EXPECT_EQ(all, "");
}

bool HasNoSign(const ParameterDescriptor& row) {
  static const std::set<std::string> kUnits = {"s", "ms", "min", "h", "Ohm", "mH", "A"};
  if (row.kind != 1 || row.flag == 0 || row.texts == nullptr || row.texts[0] == nullptr) return false;
  const std::string name = row.texts[0];
  if (name.find("offset") != std::string::npos || row.texts[1] == nullptr) return false;
  if (name.find("M0(") != std::string::npos) return true;  // the standstill torque of a nameplate
  return kUnits.count(row.texts[1]) != 0;
}

// Times, resistances, inductances, currents and the standstill torque entered as settings: no negative lower
// limit in any family.
TEST_F(ParameterLimitsTest, SettingsWithoutASignByNatureAllowNoNegativeValue) {
  std::set<std::string> failures;
  std::array<MenuListEntry, kMenuListBufferEntries> rows{};
  for (const Target& target : {Target{1, 55, 'E'}, Target{2, 92, 'E'}, Target{3, 72, 'E'}, Target{1, 39, 'A'}}) {
    ASSERT_EQ(SwitchTarget(target, 0), "") << Where(target);
    for (std::uint8_t list = 0; list <= LastMenuListIndex(); ++list) {
      ASSERT_EQ(LoadMenuList(list, rows.data(), 0), 0);
      for (std::size_t i = 0; rows[i].record != 0; ++i) {
        const ParameterDescriptor* row = FindDescriptor(rows[i].record, rows[i].element);
        if (row == nullptr || !HasNoSign(*row)) continue;
        double lower = 0.0;
        if (GetElementLowerLimit(rows[i].record, rows[i].element, &lower, kModeConverted, 0) != 0) continue;
        if (lower < 0.0) {
          std::ostringstream line;
          line << row->texts[0] << " (" << rows[i].record << ", " << rows[i].element << ") from " << lower << " "
               << row->texts[1];
          failures.insert(line.str());
        }
      }
    }
  }
  std::string all;
  for (const std::string& f : failures) all += f + "\n";
  EXPECT_EQ(all, "");
}

TEST_F(ParameterLimitsTest, CosPhiReachesAtMostOne) {
  for (const std::uint16_t record : {42, 43, 348}) {
    double upper = 0.0;
    ASSERT_EQ(GetElementUpperLimit(record, 27, &upper, kModeConverted, 0), 0) << record;
    EXPECT_LE(upper, 1.0) << record;
    EXPECT_GT(upper, 0.9) << record;
  }
}

// 4096 is 50 Hz: twice and four times that, and the f-nominal limit, show their round values.
TEST_F(ParameterLimitsTest, FrequenciesShowTheirRoundValues) {
  const std::pair<double, double> cases[] = {{4096, 50.0}, {8192, 100.0}, {16384, 200.0}, {27034, 330.0}};
  for (const auto& [raw, hz] : cases) {
    double shown = raw;
    ASSERT_EQ(ConvertElementValue(&shown, 1, 42, 0, 0, 0), 0);
    EXPECT_DOUBLE_EQ(shown, hz) << raw;
    double stored = hz;
    ASSERT_EQ(ConvertElementValue(&stored, 0, 42, 0, 0, 0), 0);
    EXPECT_DOUBLE_EQ(stored, raw) << hz;
  }
  double upper = 0.0;
  ASSERT_EQ(GetElementUpperLimit(42, 0, &upper, kModeConverted, 0), 0);
  EXPECT_DOUBLE_EQ(upper, 330.0);
}

}  // namespace
}  // namespace model
