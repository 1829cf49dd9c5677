// The descriptor dictionary held against the inverter's keypad menu and against itself: a code the keypad knows
// names the keypad's parameter on every page, through the reviewed pairs of keypad_code_pairs.def; the elements
// whose code other parts of the program rely on keep it; every element shown with a number has one scaling,
// whichever list FindDescriptor happens to find first and whatever a list calls it; one code names one parameter;
// what a drive reports reads as a text that names it.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "model/descriptor.h"
#include "model/keypad_code_pairs.h"
#include "model/menu_catalogue.h"
#include "model/menu_list_table.h"
#include "model/parameter_codes.h"
#include "model/value_converters.h"

namespace model {
namespace {

// The code a descriptor name begins with ("C31" of "C31 n-control.Kp"), or empty when it begins with none.
std::string_view CodeOf(std::string_view name) {
  std::size_t digits = 0;
  while (1 + digits < name.size() && std::isdigit(static_cast<unsigned char>(name[1 + digits]))) ++digits;
  const bool code = !name.empty() && name[0] >= 'A' && name[0] <= 'Z' && (digits == 2 || digits == 3) &&
                    name.size() > 1 + digits && name[1 + digits] == ' ';
  return code ? name.substr(0, 1 + digits) : std::string_view();
}

// The keypad's text of each code, without the code and the padding.
std::map<std::string, std::string> KeypadTexts() {
  std::map<std::string, std::string> texts;
  for (const MenuCatalogEntry& entry : MenuCatalogue()) {
    const std::string_view text(entry.text.data());
    const std::string_view code = CodeOf(text);
    if (code.empty()) continue;
    std::string rest(text.substr(code.size() + 1));
    while (!rest.empty() && rest.back() == ' ') rest.pop_back();
    texts.emplace(code, rest);
  }
  return texts;
}

// Calls f(list, row) for every row of every list that holds its own rows.
template <typename F>
void ForEachRow(F f) {
  const auto table = OwnMenuListTable();
  for (std::size_t list = 0; list < table.size(); ++list) {
    const MenuListSlot& slot = table[list];
    if (!slot.used || slot.override_record != 0) continue;
    for (std::size_t i = 0; slot.rows[i].record != 0; ++i) f(list, slot.rows[i]);
  }
}

TEST(ParameterDictionary, ThePairsQuoteTheKeypadAndEachPairIsShown) {
  const auto keypad = KeypadTexts();
  std::set<std::pair<std::string, std::string>> shown;
  ForEachRow([&](std::size_t, const ParameterDescriptor& row) {
    const std::string_view name(row.texts[0]);
    const std::string_view code = CodeOf(name);
    if (!code.empty()) shown.emplace(code, name.substr(code.size() + 1));
  });
  std::set<std::pair<std::string, std::string>> pairs;
  for (const KeypadCodePair& pair : KeypadCodePairs()) {
    SCOPED_TRACE(pair.code);
    const auto it = keypad.find(pair.code);
    ASSERT_NE(it, keypad.end()) << "the keypad has no such code";
    EXPECT_EQ(it->second, pair.keypad);
    EXPECT_TRUE(pairs.emplace(pair.code, pair.page).second) << "listed twice: " << pair.page;
    EXPECT_TRUE(shown.count({pair.code, pair.page})) << "no page shows " << pair.page;
  }
}

TEST(ParameterDictionary, EveryCodeTheKeypadKnowsNamesTheKeypadsParameter) {
  const auto keypad = KeypadTexts();
  std::set<std::pair<std::string, std::string>> pairs;
  std::map<std::string, std::string> code_of_page_name;
  for (const KeypadCodePair& pair : KeypadCodePairs()) {
    pairs.emplace(pair.code, pair.page);
    code_of_page_name.emplace(pair.page, pair.code);
  }
  std::map<std::pair<std::uint16_t, std::uint16_t>, std::set<std::string>> codes_of_element;
  ForEachRow([&](std::size_t list, const ParameterDescriptor& row) {
    const std::string_view name(row.texts[0]);
    const std::string_view code = CodeOf(name);
    if (code.empty() || row.element == kHeadingElement) return;
    const std::string page(name.substr(code.size() + 1));
    if (keypad.count(std::string(code))) {
      EXPECT_TRUE(pairs.count({std::string(code), page}))
          << "list " << list << ": " << name << " is not the keypad's " << code << " " << keypad.at(std::string(code));
      codes_of_element[{row.record, row.element}].emplace(code);
      return;
    }
    // A code of the program's own may not carry a parameter that the keypad shows in the same group under its
    // code. The fields of the process blocks (J, L) repeat their names block by block.
    if (code[0] == 'J' || code[0] == 'L') return;
    const auto other = code_of_page_name.find(page);
    EXPECT_FALSE(other != code_of_page_name.end() && other->second[0] == code[0])
        << "list " << list << ": " << name << " is the keypad's " << other->second;
  });
  for (const auto& [element, codes] : codes_of_element) {
    EXPECT_EQ(codes.size(), 1u) << element.first << "/" << element.second << " is shown under " << *codes.begin()
                                << " and " << *codes.rbegin();
  }
}

// Elements whose code the program's actions, checks, converters and upgrades name: they keep that code.
TEST(ParameterDictionary, ElementsTheProgramNamesByCodeKeepTheirCode) {
  struct Named {
    const char* code;
    std::uint16_t record;
    std::uint16_t element;
  };
  const Named named[] = {
      {"A10", 55, 9},   {"A12", 55, 4},   {"A20", 55, 16},  {"A30", 55, 6},   {"A31", 55, 7},   {"A32", 55, 17},
      {"A36", 55, 2},   {"B00", 42, 29},  {"B02", 42, 30},  {"B20", 40, 6},   {"B24", 40, 11},  {"B25", 40, 14},
      {"B26", 40, 15},  {"B31", 40, 9},   {"C20", 38, 30},  {"C30", 38, 0},   {"C34", 42, 70},  {"C40", 38, 16},
      {"C49", 38, 60},  {"C60", 38, 56},  {"D00", 48, 0},   {"D01", 48, 2},   {"D90", 53, 24},  {"D93", 52, 88},
      {"D99", 53, 29},  {"E56", 40, 10},  {"E84", 33, 61},  {"F00", 34, 26},  {"F19", 34, 18},  {"F20", 34, 24},
      {"F25", 34, 62},  {"F33", 34, 21},  {"F34", 34, 22},  {"F35", 34, 23},  {"F38", 34, 29},  {"F40", 34, 25},
      {"F41", 34, 2},   {"F45", 59, 4},   {"F49", 34, 64},  {"F80", 34, 37},  {"G00", 46, 8},   {"G04", 46, 6},
      {"G05", 46, 48},  {"G10", 46, 23},  {"G20", 46, 9},   {"G27", 46, 40},  {"G32", 46, 54},  {"G33", 46, 56},
      {"H20", 34, 63},  {"H21", 59, 5},   {"H23", 34, 66},  {"H40", 59, 9},   {"I00", 512, 66}, {"I02", 512, 86},
      {"I05", 512, 75}, {"I07", 512, 52}, {"I08", 512, 56}, {"I10", 512, 0},  {"I30", 512, 69},
  };
  for (const Named& n : named) {
    const ParameterDescriptor* row = FindDescriptor(n.record, n.element);
    ASSERT_NE(row, nullptr) << n.code;
    EXPECT_EQ(CodeOf(row->texts[0]), n.code) << n.record << "/" << n.element << " is " << row->texts[0];
  }
}

// Selection values whose meaning the checks and actions rely on are named so on every page.
TEST(ParameterDictionary, SelectionTextsNameTheValuesTheProgramReliesOn) {
  struct Meaning {
    const char* code;
    int value;
    const char* text;
  };
  const Meaning meanings[] = {{"F00", 1, "1:brake"}, {"B20", 0, "0:V/f-control"}, {"B20", 2, "2:vect.feedback"},
                              {"B20", 3, "3:servo"},  {"F25", 6, "6:position offset"}, {"I05", 0, "0:user text"}};
  for (const Meaning& m : meanings) {
    std::size_t rows = 0;
    ForEachRow([&](std::size_t list, const ParameterDescriptor& row) {
      if (row.element == kHeadingElement || CodeOf(row.texts[0]) != m.code) return;
      if (row.kind != 2 && row.kind != 3 && row.kind != 4) return;
      ++rows;
      EXPECT_STREQ(row.texts[m.value + 1], m.text) << "list " << list << " " << row.texts[0];
    });
    EXPECT_GT(rows, 0u) << m.code;
  }
}

// The process-data selections name the element a position carries: a name with a keypad code is the pages' name
// of the element, or, for an element no page shows, a name that spells the keypad's text out (a checked list).
TEST(ParameterDictionary, ProcessDataSelectionsNameTheirElementsAsThePagesDo) {
  const auto keypad = KeypadTexts();
  const std::map<std::string, std::string> unpaged = {{"E27", "BA15...BA1 & relay 1"},
                                                      {"E28", "analog-output2-level"},
                                                      {"G19", "act.winding diameter"}};
  const auto check = [&](std::uint8_t converter, std::size_t position, std::uint32_t code) {
    SCOPED_TRACE(testing::Message() << "converter " << int{converter} << " position " << position);
    std::string_view name = ProcessCodeName(converter, static_cast<double>(position));
    if (name.substr(0, 3) == "P2 ") name.remove_prefix(3);
    const std::string key(CodeOf(name));
    if (!keypad.count(key)) {
      // E91 is the second motor-speed word (33/0) beside E08's (33/2); the keypad lists only E08.
      if (key.empty() || key == "E91") return;
      for (const KeypadCodePair& pair : KeypadCodePairs()) {
        EXPECT_FALSE(pair.code[0] == key[0] && name.substr(key.size() + 1) == pair.page)
            << name << " is the keypad's " << pair.code;
      }
      return;
    }
    const ParameterDescriptor* row = FindDescriptor(static_cast<std::uint16_t>(code >> 16),
                                                    static_cast<std::uint16_t>(code & 0xFFFF));
    if (row != nullptr) {
      EXPECT_EQ(name, row->texts[0]);
    } else {
      ASSERT_TRUE(unpaged.count(key)) << name;
      EXPECT_EQ(name.substr(key.size() + 1), unpaged.at(key)) << "the keypad's " << key << " " << keypad.at(key);
    }
  };
  for (std::size_t p = 0; p < kProcessOutputCodeCount; ++p) check(kConverterProcessOutput, p, ProcessOutputCodes()[p]);
  for (std::size_t p = 0; p < kProcessInputCodeCount; ++p) check(kConverterProcessInput, p, ProcessInputCodes()[p]);
}

// The rows that show an element, in parameter set 1 or 2.
std::vector<const ParameterDescriptor*> RowsShowing(std::uint16_t record, std::uint16_t element) {
  std::vector<const ParameterDescriptor*> rows;
  const std::uint16_t partner = OtherParameterSetRecord(record, element, 1);
  ForEachRow([&](std::size_t, const ParameterDescriptor& row) {
    if (row.element == element && (row.record == record || row.record == partner)) rows.push_back(&row);
  });
  return rows;
}

int TextCount(const ParameterDescriptor& row) {
  int n = 0;
  while (row.texts[n + 1] != nullptr && row.texts[n + 1][0] != '\0') ++n;
  return n;
}

// What a drive reports in its state records reads as a text that names it wherever it is shown: the device
// states the program's own checks count as enabled (3, 4, 7) and those the simulated drive reports (2 ready,
// 4 running, 6 fault, 7 stopping), every fault code, the positioning states.
TEST(ParameterDictionary, ReportedValuesHaveTextsThatNameThem) {
  struct Reported {
    std::uint16_t record;
    std::uint16_t element;
    int value;
    const char* text;
  };
  const Reported reported[] = {
      {33, 58, 0, "0:no fault"},     {33, 58, 44, "44:fault 44"},  {33, 58, 52, "52:fault 52"},
      {33, 58, 255, "255:fault 255"}, {33, 60, 0, "0:no warning"},  {33, 60, 9, "9:warning 9"},
      {33, 67, 2, "2:ready"},        {33, 67, 3, "3:enabled"},     {33, 67, 4, "4:running"},
      {33, 67, 6, "6:fault"},        {33, 67, 7, "7:stopping"},    {33, 98, 1, "1:in position"},
      {33, 99, 1, "1:referenced"},   {36, 10, 1, "1:active"},      {36, 20, 1, "1:on"},
      {52, 81, 1, "1:active"},
  };
  for (const Reported& r : reported) {
    const auto rows = RowsShowing(r.record, r.element);
    EXPECT_FALSE(rows.empty()) << r.record << "/" << r.element;
    for (const ParameterDescriptor* row : rows) {
      if (row->kind != 2 && row->kind != 3 && row->kind != 4) continue;
      ASSERT_LT(r.value, TextCount(*row)) << row->texts[0] << " has no text for " << r.value;
      EXPECT_STREQ(row->texts[r.value + 1], r.text) << row->texts[0];
    }
  }
}

// Texts that only hold a place ("1:mode 1", "2:busy") name nothing a drive reports.
TEST(ParameterDictionary, WhatADriveReportsCarriesNoStandInText) {
  const std::set<std::string> stand_ins = {"1:mode 1", "2:mode 2", "3:mode 3", "2:busy"};
  const std::set<std::size_t> reported_lists = {4, 5, 25, 80};
  ForEachRow([&](std::size_t list, const ParameterDescriptor& row) {
    if (!reported_lists.count(list) || row.element == kHeadingElement) return;
    for (int i = 1; row.texts[i] != nullptr && row.texts[i][0] != '\0'; ++i) {
      EXPECT_FALSE(stand_ins.count(row.texts[i])) << "list " << list << ": " << row.texts[0] << " " << row.texts[i];
    }
  });
}

// I52 holds the copy of C60 that the drive takes over: it reads as C60 does.
TEST(ParameterDictionary, RunModeCopyReadsAsRunMode) {
  const auto run_mode = RowsShowing(38, 56);
  const auto copy = RowsShowing(512, 67);
  ASSERT_FALSE(run_mode.empty());
  ASSERT_FALSE(copy.empty());
  for (const ParameterDescriptor* row : copy) {
    ASSERT_EQ(TextCount(*row), TextCount(*run_mode.front())) << row->texts[0];
    for (int i = 1; i <= TextCount(*row); ++i) EXPECT_STREQ(row->texts[i], run_mode.front()->texts[i]);
  }
}

// Parameters the keypad names stand under the keypad's code on every page, and the page's words let a reader
// tell them apart; an element the keypad does not show keeps a code of the program's own.
TEST(ParameterDictionary, KeypadParametersStandUnderTheKeypadsCode) {
  struct Shown {
    std::uint16_t record;
    std::uint16_t element;
    const char* name;
  };
  const Shown shown[] = {
      {33, 40, "E07 n-post ramp"},     {33, 50, "E22 I2t device"},     {33, 52, "E23 I2t motor"},
      {52, 80, "E18 BA 2"},            {52, 81, "E17 relay 1"},        {52, 48, "E61 additional RV"},
      {52, 44, "E62 torque limit"},    {36, 0, "E10 AE1-level"},       {36, 2, "E11 AE2-level"},
      {52, 100, "E72 AE2-scaled"},     {56, 1, "U00 level low voltage"},
      {46, 10, "G21 speed master (gear numerator)"}, {46, 14, "G22 speed slave (gear denominator)"},
      {33, 20, "E155 AE1-level actual"}, {33, 22, "E156 AE2-level actual"}, {36, 6, "E157 AE2-scaled input"},
      {36, 20, "E159 relay state 1"}, {36, 21, "E158 relay state 2"}, {56, 0, "U01 reaction to low voltage"},
      {52, 84, "E119 reference value"},
  };
  for (const Shown& s : shown) {
    const auto rows = RowsShowing(s.record, s.element);
    EXPECT_FALSE(rows.empty()) << s.name;
    for (const ParameterDescriptor* row : rows) {
      if (CodeOf(row->texts[0]).empty()) continue;  // a spacer line of a monitor
      EXPECT_STREQ(row->texts[0], s.name);
    }
  }
}

// The codes whose one reading the pages split over several elements (hours, minutes, seconds; the words of a
// bit field) and the fields of the process blocks, which repeat their codes block by block.
bool SplitsOverElements(std::string_view code, const ParameterDescriptor& row) {
  static const std::set<std::string_view> split = {"E30", "E31", "E39", "E100", "E101", "B40", "B41", "T23"};
  return row.kind == 14 || split.count(code) != 0 || code[0] == 'J' || code[0] == 'L';
}

// The record whose element a copy holds: the ten fault-memory entries, the motor database's working record and
// the identity a reverse documentation keeps are copies of one parameter each.
std::uint16_t CopiedRecord(std::uint16_t record, std::uint16_t element) {
  if (record >= 307 && record <= 316) return 307;
  if (record == 348) return 42;
  if (record == 5) return 304;
  return OtherParameterSetRecord(record, element, 0);
}

// One code names one parameter: one element (in parameter set 1 and its twin in set 2) under one name.
TEST(ParameterDictionary, NoCodeNamesTwoParameters) {
  std::map<std::string, std::set<std::pair<std::uint16_t, std::uint16_t>>> elements_of_code;
  std::map<std::string, std::set<std::string>> names_of_code;
  ForEachRow([&](std::size_t, const ParameterDescriptor& row) {
    const std::string_view code = CodeOf(row.texts[0]);
    if (code.empty() || row.element == kHeadingElement || SplitsOverElements(code, row)) return;
    elements_of_code[std::string(code)].emplace(CopiedRecord(row.record, row.element), row.element);
    names_of_code[std::string(code)].emplace(row.texts[0]);
  });
  for (const auto& [code, elements] : elements_of_code) {
    EXPECT_EQ(elements.size(), 1u) << code << " names " << elements.begin()->first << "/" << elements.begin()->second
                                   << " and " << elements.rbegin()->first << "/" << elements.rbegin()->second;
  }
  for (const auto& [code, names] : names_of_code) {
    EXPECT_EQ(names.size(), 1u) << code << " reads \"" << *names.begin() << "\" and \"" << *names.rbegin() << "\"";
  }
}

// A count of time shows a number in its unit, never a selection.
TEST(ParameterDictionary, TimeCountsShowANumber) {
  const std::map<std::string, std::string> units = {{" hours", "h"}, {" minutes", "min"}, {" seconds", "s"}};
  std::size_t counts = 0;
  ForEachRow([&](std::size_t list, const ParameterDescriptor& row) {
    const std::string name = row.texts[0];
    for (const auto& [word, unit] : units) {
      if (name.size() < word.size() || name.compare(name.size() - word.size(), word.size(), word) != 0) continue;
      ++counts;
      EXPECT_EQ(row.kind, 1) << "list " << list << ": " << name;
      EXPECT_STREQ(row.texts[1], unit.c_str()) << "list " << list << ": " << name;
    }
  });
  EXPECT_GE(counts, 9u);
}

bool ShowsANumber(const ParameterDescriptor& row) {
  return row.kind == 0 || row.kind == 1 || row.kind == 10 || row.kind == 13;
}

// What turns a stored value into the text shown: converter, its parameter, the decimals and the unit.
using Scaling = std::tuple<int, double, int, std::string>;

Scaling ScalingOf(const ParameterDescriptor& row) {
  const char* unit = row.texts[1] != nullptr ? row.texts[1] : "";
  return {row.converter, row.parameter, row.selector, unit};
}

TEST(ParameterDictionary, EveryParameterHasOneScalingInEveryList) {
  struct Seen {
    Scaling scaling;
    std::size_t list;
  };
  std::map<std::pair<std::uint16_t, std::uint16_t>, Seen> first;
  const auto table = OwnMenuListTable();
  for (std::size_t list = 0; list < table.size(); ++list) {
    const MenuListSlot& slot = table[list];
    if (!slot.used || slot.override_record != 0) continue;
    for (std::size_t i = 0; slot.rows[i].record != 0; ++i) {
      const ParameterDescriptor& row = slot.rows[i];
      // A spacer line shows nothing; the CAN transmission types are two bytes of one packed element.
      if (row.element == kHeadingElement || !ShowsANumber(row) || row.kind == 0) continue;
      if (row.converter == kConverterCanReceiveType || row.converter == kConverterCanTransmitType) continue;
      const auto key = std::make_pair(row.record, row.element);
      const auto [it, fresh] = first.try_emplace(key, Seen{ScalingOf(row), list});
      if (fresh) continue;
      const auto& [converter, parameter, decimals, unit] = it->second.scaling;
      EXPECT_EQ(it->second.scaling, ScalingOf(row))
          << row.texts[0] << " (" << row.record << "/" << row.element << ") in list " << list << " scales as "
          << int{row.converter} << " " << row.parameter << " " << int{row.selector} << " '"
          << (row.texts[1] ? row.texts[1] : "") << "', in list " << it->second.list << " as " << converter << " "
          << parameter << " " << decimals << " '" << unit << "'";
    }
  }
}

}  // namespace
}  // namespace model
