/*
 * Provides the fixtures the model tests share. The fake check, action, converter and range
 * functions log every call into one FakeState and return answers that each test can set.
 * InstallFakeTables puts those fakes into every slot of the model's function tables.
 * InstallDescriptors builds a table whose only used list is slot 1, made from the given rows.
 * ModelTest::SetUp resets the tables, the fakes, the clock, the user name and both data sets
 * before each test, and TearDown clears the change lists and overrides.
 */
#include "tests/model/model_test_support.h"

#include <cstring>
#include <utility>

#include "platform/sys/local_time.h"
#include "platform/sys/user_name.h"

namespace model::testing {
namespace {

// Shared by every fake; replaced by a fresh FakeState in each SetUp.
FakeState g_fakes;

std::uint8_t FakeCheck(std::uint16_t record, std::uint16_t element, std::uint8_t set) {
  g_fakes.checks.push_back({record, element, set});
  return g_fakes.check_answer;
}

template <std::size_t I>
std::uint8_t FakeAction(std::uint16_t record, std::uint16_t element, std::uint8_t set) {
  g_fakes.actions.push_back({record, element, set});
  g_fakes.action_indices.push_back(static_cast<std::uint8_t>(I));
  return g_fakes.action_answer;
}

std::uint8_t FakeConverter(const double* in, double* out, double parameter, std::uint8_t type,
                           std::uint8_t decimals, std::uint8_t direction, std::uint8_t set, std::uint16_t record) {
  g_fakes.conversions.push_back({*in, parameter, type, decimals, direction, set, record});
  // Writes *out only when converter_writes is set: converter_result if one is given, else the
  // input times converter_factor.
  if (g_fakes.converter_writes) *out = g_fakes.converter_result ? *g_fakes.converter_result : *in * g_fakes.converter_factor;
  return g_fakes.converter_answer;
}

std::uint8_t FakeRange(void* value, const RangePair* pair, std::uint8_t type, std::uint8_t, std::uint8_t which) {
  const auto* bytes = static_cast<const std::uint8_t*>(value);
  // Copies 8 bytes from value, so every caller's value must point at 8 readable bytes.
  g_fakes.ranges.push_back({std::vector<std::uint8_t>(bytes, bytes + 8), pair, type, which});
  return g_fakes.range_answer;
}

// Expands to one FakeAction<I> per index from 0 to N-1, giving each table slot its own instance.
template <std::size_t... I>
ActionTableType Actions(std::index_sequence<I...>) {
  return {&FakeAction<I>...};
}

std::vector<std::vector<ParameterDescriptor>> g_lists;
std::array<MenuListSlot, kMenuListSlots> g_slots;
// A row with record 0: the terminator that the rows of every unused slot point at.
const ParameterDescriptor kEnd[] = {{0, 0, 0, 0, 0, 0, 0.0, nullptr}};
const char* const kNoTexts[] = {"X00 test", ""};

}  // namespace

FakeState& Fakes() { return g_fakes; }

void InstallFakeTables() {
  CheckTableType checks{};
  checks.fill(&FakeCheck);
  SetCheckTable(checks);
  SetActionTable(Actions(std::make_index_sequence<kActionCount>{}));
  ConverterTableType converters{};
  converters.fill(&FakeConverter);
  SetConverterTable(converters);
  RangeTableType ranges{};
  ranges.fill(&FakeRange);
  SetRangeTable(ranges);
}

// Stores the rows in g_lists, whose vector must stay alive while the table points into it. The
// next call's assign frees it.
void InstallDescriptors(const std::vector<DescriptorRow>& rows) {
  g_lists.assign(1, {});
  for (const DescriptorRow& s : rows) {
    g_lists[0].push_back({s.record, s.element, 1, s.selector, 0, s.converter, s.parameter, kNoTexts});
  }
  g_lists[0].push_back(kEnd[0]);
  // Every slot is first made unused with empty rows, so only slot 1 is visible.
  for (auto& slot : g_slots) slot = {kEnd, 0, false};
  g_slots[1] = {g_lists[0].data(), 0, true};
  SetMenuListTableForTest(g_slots);
}

// Returns the first layout row of the given type outside excluded_record, as record, element index
// and table row, or nullopt if none exists.
std::optional<ElementRef> FindElementOfType(std::uint8_t type, std::uint16_t excluded_record) {
  const auto table = RecordLayoutTable();
  for (std::uint16_t row = 0; table[row].record != 0; ++row) {
    if (table[row].type == type && table[row].record != excluded_record) {
      return ElementRef{table[row].record, ElementIndexInRecord(table[row].record, row), row};
    }
  }
  return std::nullopt;
}

std::optional<ElementRef> FindRangeCheckedElement() {
  const auto table = RecordLayoutTable();
  for (std::uint16_t row = 0; table[row].record != 0; ++row) {
    const LayoutEntry& e = table[row];
    // Picks a number element outside record 305 whose layout has a nonzero a or b.
    if (IsNumberType(e.type) && e.record != 305 && (e.a != 0 || e.b != 0)) {
      return ElementRef{e.record, ElementIndexInRecord(e.record, row), row};
    }
  }
  return std::nullopt;
}

void ModelTest::SetUp() {
  ResetFunctionTables();
  SetMenuListTableForTest({});
  g_fakes = FakeState{};
  // Fixes the clock and the user name so that anything the model stamps is the same in every run.
  platform::sys::SetLocalTimeOverride(SYSTEMTIME{2026, 3, 4, 5, 7, 8, 9, 0});
  platform::sys::SetUserNameOverride(platform::sys::UserNameOverride{"commissioner", 0});
  // Both data sets are initialised after the tables are reset, and each must succeed.
  ASSERT_EQ(InitDataSet(0), 0);
  ASSERT_EQ(InitDataSet(1), 0);
}

void ModelTest::TearDown() {
  // What the test's writes pushed stays out of the next test's change lists.
  for (const std::uint8_t set : {std::uint8_t{0}, std::uint8_t{1}}) {
    ClearChangeList0(set);
    ClearChangeList1(set);
  }
  // Done after clearing the change lists, so that the next test starts from the model's own
  // tables.
  ResetFunctionTables();
  SetMenuListTableForTest({});
  platform::sys::SetLocalTimeOverride(std::nullopt);
  platform::sys::SetUserNameOverride(std::nullopt);
}

}  // namespace model::testing
