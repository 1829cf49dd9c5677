// C60, the run mode, as the machine page offers it in every family that has it: the values 0 torque, 1 speed,
// 2 position, 3 external position; every value the family allows has its text (so family 1 can choose the
// positioning mode that opens the posi pages); a fresh project runs in speed mode. P01 of a QWM project names
// a QWM firmware.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

#include "model/confirm_hook.h"
#include "model/descriptor.h"
#include "model/element_access.h"
#include "model/menu_list_table.h"
#include "tests/model/model_test_support.h"
#include "tests/model/target_switch.h"

namespace model {
namespace {

constexpr std::uint16_t kMachineRecord = 38;
constexpr std::uint16_t kRunMode = 56;
constexpr std::uint8_t kMachinePage1 = 17;         // families 1 and 3
constexpr std::uint8_t kMachinePage1Family2 = 86;  // family 2

class RunModeTextsTest : public testing::ModelTest {
 protected:
  void SetUp() override {
    ModelTest::SetUp();
    ClearConfirmHook();
  }
};

std::string TextOf(const MenuListEntry& row, long value) {
  for (std::size_t i = 1; row.texts[i] != nullptr && row.texts[i][0] != '\0'; ++i) {
    const std::string text = row.texts[i];
    if (text.rfind(std::to_string(value) + ":", 0) == 0) return text;
  }
  return "";
}

TEST_F(RunModeTextsTest, EveryFamilyOffersItsRunModesWithTheirMeaning) {
  struct Case {
    testing::Target target;
    std::uint8_t list;
    std::uint8_t variant;  // element 9 of record 304: family 3's positioning variant
    long lowest, highest;
  };
  const Case cases[] = {
      {{1, 55, 'E'}, kMachinePage1, 0, 1, 2},
      {{1, 61, 'B'}, kMachinePage1, 0, 1, 2},
      {{2, 92, 'E'}, kMachinePage1Family2, 0, 0, 3},
      {{3, 72, 'E'}, kMachinePage1, 2, 1, 2},
      {{3, 72, 'E'}, kMachinePage1, 0, 1, 1},
  };
  const std::array<std::string, 4> meaning = {"0:torque", "1:speed", "2:position", "3:external position"};
  for (const Case& c : cases) {
    const std::string where = testing::Where(c.target) + " variant " + std::to_string(c.variant);
    ASSERT_EQ(testing::SwitchTarget(c.target, 0), "") << where;
    ASSERT_EQ(WriteElement(304, 9, &c.variant, kModeRaw, 0), 0);
    std::array<MenuListEntry, kMenuListBufferEntries> rows{};
    ASSERT_EQ(LoadMenuList(c.list, rows.data(), 0), 0);
    const MenuListEntry* c60 = nullptr;
    for (std::size_t i = 0; rows[i].record != 0; ++i) {
      if (rows[i].record == kMachineRecord && rows[i].element == kRunMode) c60 = &rows[i];
    }
    ASSERT_NE(c60, nullptr) << where;
    EXPECT_EQ(c60->kind, 4) << where << ": a selection offers every allowed value";
    for (long value = 0; value < 4; ++value) EXPECT_EQ(TextOf(*c60, value), meaning[value]) << where;
    std::uint8_t lower = 0, upper = 0;
    ASSERT_EQ(GetElementLowerLimit(kMachineRecord, kRunMode, &lower, kModeRaw, 0), 0);
    ASSERT_EQ(GetElementUpperLimit(kMachineRecord, kRunMode, &upper, kModeRaw, 0), 0);
    EXPECT_EQ(lower, c.lowest) << where;
    EXPECT_EQ(upper, c.highest) << where;
    std::uint8_t mode = 0;
    ASSERT_EQ(ReadElement(kMachineRecord, kRunMode, &mode, kModeRaw, 0), 0);
    EXPECT_EQ(TextOf(*c60, mode), "1:speed") << where << ": a new project runs in speed mode";
    if (c.highest >= 2) {
      const double position = 2.0;
      EXPECT_EQ(WriteElement(kMachineRecord, kRunMode, &position, kModeConverted, 0), 0) << where;
    }
  }
}

TEST_F(RunModeTextsTest, P01OfAQwmProjectNamesAQwmFirmware) {
  for (const std::uint8_t letter : {'D', 'E'}) {
    ASSERT_EQ(testing::SwitchTarget({2, 92, letter}, 0), "");
    std::array<MenuListEntry, kMenuListBufferEntries> rows{};
    ASSERT_EQ(LoadMenuList(11, rows.data(), 0), 0);  // P.. target of project
    for (std::size_t i = 0; rows[i].record != 0; ++i) {
      if (rows[i].record != 304 || rows[i].element != 5) continue;
      double shown = 0.0;
      ASSERT_EQ(ReadElement(304, 5, &shown, kModeReadConverted, 0), 0);
      const std::string text = TextOf(rows[i], static_cast<long>(shown));
      EXPECT_NE(text.find("QWM"), std::string::npos) << letter << ": " << text;
    }
  }
}

}  // namespace
}  // namespace model
