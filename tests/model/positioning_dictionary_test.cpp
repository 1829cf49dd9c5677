// The positioning rows in their physical meaning: the way per revolution as two whole numbers above 0, the
// position switches' positions, methods and memories of one kind each, accelerations a drive could run with.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "model/data_set.h"
#include "model/descriptor.h"
#include "model/element_access.h"
#include "model/menu_list_table.h"
#include "model/unit_texts.h"
#include "tests/model/model_test_support.h"
#include "tests/model/target_switch.h"

namespace model {
namespace {

constexpr std::uint16_t kMachine = 512;
constexpr std::uint16_t kNumerator = 52;    // I07
constexpr std::uint16_t kDenominator = 56;  // I08

// Every own row of every list whose name satisfies `wanted`.
template <typename Wanted>
std::vector<const ParameterDescriptor*> Rows(Wanted wanted) {
  std::vector<const ParameterDescriptor*> rows;
  for (const MenuListSlot& slot : OwnMenuListTable()) {
    if (!slot.used || slot.override_record != 0) continue;
    for (std::size_t i = 0; slot.rows[i].record != 0; ++i) {
      if (slot.rows[i].element != kHeadingElement && wanted(std::string_view(slot.rows[i].texts[0]))) {
        rows.push_back(&slot.rows[i]);
      }
    }
  }
  return rows;
}

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

using PositioningDictionary = testing::ModelTest;

// I07 and I08 are whole numbers above 0 shown as they are stored, in every family and firmware.
TEST_F(PositioningDictionary, TheWayPerRevolutionIsTwoWholeNumbersAboveZero) {
  const auto rows = Rows([](std::string_view name) { return name.substr(0, 4) == "I07 " || name.substr(0, 4) == "I08 "; });
  ASSERT_FALSE(rows.empty());
  for (const ParameterDescriptor* row : rows) {
    EXPECT_EQ(row->converter, 0) << row->texts[0];
    EXPECT_EQ(row->parameter, 0.0) << row->texts[0];
    EXPECT_EQ(row->selector, 0) << row->texts[0] << " shows decimals";
  }
  for (const testing::Target& target : {testing::Target{1, 55, 'A'}, testing::Target{1, 55, 'E'},
                                        testing::Target{2, 90, 'E'}, testing::Target{3, 74, 'E'}}) {
    SCOPED_TRACE(testing::Where(target));
    ASSERT_EQ(testing::SwitchTarget(target, 0), "");
    for (const std::uint16_t element : {kNumerator, kDenominator}) {
      double value = 0.0, lower = 0.0;
      ASSERT_EQ(ReadElement(kMachine, element, &value, kModeReadConverted, 0), 0);
      ASSERT_EQ(GetElementLowerLimit(kMachine, element, &lower, kModeConverted, 0), 0);
      EXPECT_GE(value, 1.0) << element;
      EXPECT_EQ(lower, 1.0) << element;
    }
    // A numerator typed in is stored as typed and leaves the denominator as it was.
    const double typed = 100.0;
    ASSERT_EQ(WriteElement(kMachine, kNumerator, &typed, kModeConverted, 0), 0);
    std::int32_t stored = 0;
    double denominator = 0.0;
    ASSERT_EQ(ReadElement(kMachine, kNumerator, &stored, kModeRaw, 0), 0);
    ASSERT_EQ(ReadElement(kMachine, kDenominator, &denominator, kModeReadConverted, 0), 0);
    EXPECT_EQ(stored, 100);
    EXPECT_EQ(denominator, 1.0);
    const double zero = 0.0;
    EXPECT_NE(WriteElement(kMachine, kDenominator, &zero, kModeConverted, 0), 0) << "a zero denominator";
  }
}

// On the position-switch page every switch has a position in the positioning unit (one converter for all), a
// method chosen from the same texts, two memories shown as numbers and a third as a check box.
TEST_F(PositioningDictionary, EachPositionSwitchHasItsPositionMethodAndMemoriesOfOneKind) {
  const auto positions = Rows([](std::string_view n) { return n[0] == 'N' && EndsWith(n, "-position"); });
  const auto methods = Rows([](std::string_view n) { return n[0] == 'N' && EndsWith(n, "-method"); });
  const auto numbers = Rows([](std::string_view n) {
    return n[0] == 'N' && (EndsWith(n, "-memory1") || EndsWith(n, "-memory2"));
  });
  const auto checks = Rows([](std::string_view n) { return n[0] == 'N' && EndsWith(n, "-memory3"); });
  EXPECT_EQ(positions.size(), 4u);
  EXPECT_EQ(methods.size(), 4u);
  EXPECT_EQ(numbers.size(), 8u);
  EXPECT_EQ(checks.size(), 4u);
  for (const ParameterDescriptor* row : positions) {
    EXPECT_EQ(row->kind, 1) << row->texts[0];
    EXPECT_EQ(row->converter, positions.front()->converter) << row->texts[0];
    EXPECT_STREQ(row->texts[1], kUnitPosition) << row->texts[0];
  }
  const auto texts = [](const ParameterDescriptor& row) {
    std::vector<std::string> all;
    for (int i = 1; row.texts[i] != nullptr && row.texts[i][0] != '\0'; ++i) all.emplace_back(row.texts[i]);
    return all;
  };
  for (const ParameterDescriptor* row : methods) {
    EXPECT_EQ(row->kind, 4) << row->texts[0];
    EXPECT_EQ(texts(*row), std::vector<std::string>({"0:inactive", "1:greater", "2:less", "3:window"}))
        << row->texts[0];
  }
  for (const ParameterDescriptor* row : numbers) EXPECT_EQ(row->kind, 1) << row->texts[0];
  for (const ParameterDescriptor* row : checks) EXPECT_EQ(row->kind, 2) << row->texts[0];
}

// Every acceleration and deceleration of a new project, in every family, is one a drive can run with.
TEST_F(PositioningDictionary, AccelerationsOfANewProjectAreAboveZero) {
  const auto rows = Rows([](std::string_view) { return true; });
  for (const testing::Target& target : {testing::Target{1, 55, 'E'}, testing::Target{2, 90, 'E'},
                                        testing::Target{3, 74, 'E'}}) {
    SCOPED_TRACE(testing::Where(target));
    ASSERT_EQ(testing::SwitchTarget(target, 0), "");
    std::size_t checked = 0;
    for (const ParameterDescriptor* row : rows) {
      if (row->kind != 1 || row->texts[1] == nullptr || std::string_view(row->texts[1]) != kUnitPositionPerS2) continue;
      ++checked;
      double value = 0.0;
      ASSERT_EQ(ReadElement(row->record, row->element, &value, kModeReadConverted, 0), 0) << row->texts[0];
      EXPECT_GT(value, 0.0) << row->texts[0] << " (" << row->record << "/" << row->element << ")";
    }
    EXPECT_GE(checked, 65u);
  }
}

}  // namespace
}  // namespace model
