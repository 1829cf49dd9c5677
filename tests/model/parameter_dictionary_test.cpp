// The descriptor dictionary held against the inverter's keypad menu and against itself: a code the keypad knows
// names the keypad's parameter on every page, through the reviewed pairs of keypad_code_pairs.def; the elements
// whose code other parts of the program rely on keep it; every parameter shown with a number has one scaling,
// whichever list FindDescriptor happens to find first.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "model/descriptor.h"
#include "model/keypad_code_pairs.h"
#include "model/menu_catalogue.h"
#include "model/menu_list_table.h"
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
  std::map<std::tuple<std::uint16_t, std::uint16_t, std::string>, Seen> first;
  const auto table = OwnMenuListTable();
  for (std::size_t list = 0; list < table.size(); ++list) {
    const MenuListSlot& slot = table[list];
    if (!slot.used || slot.override_record != 0) continue;
    for (std::size_t i = 0; slot.rows[i].record != 0; ++i) {
      const ParameterDescriptor& row = slot.rows[i];
      if (row.element == kHeadingElement || !ShowsANumber(row)) continue;
      const auto key = std::make_tuple(row.record, row.element, std::string(row.texts[0]));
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
