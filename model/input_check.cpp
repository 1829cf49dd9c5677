// CheckParameterSet: the report writer, the range stage over the menu lists and the two stages run in turn.
#include "model/input_check.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <string_view>

#include "model/data_set.h"
#include "model/descriptor.h"
#include "model/device_identity.h"
#include "model/element_access.h"
#include "model/element_type.h"
#include "model/function_tables.h"
#include "model/input_check_report.h"
#include "model/menu_list_table.h"
#include "model/record_layout.h"
#include "model/speed_records.h"

namespace model {
namespace input_check {
namespace {

// A list applies to device family 2, or, with family 0, to every other family; CheckRanges picks
// lists by this field.
struct CheckList {
  std::uint8_t family;  // 2, or 0 for every other family
  std::uint8_t list;
};

constexpr CheckList kCheckLists[] = {
#define CHECK_LIST(family, list) {family, list},
#include "model/data/input_check_lists.def"
#undef CHECK_LIST
};
// Guards the number of lists taken from the .def file.
static_assert(std::size(kCheckLists) == 62 + 40);

constexpr std::uint16_t kProjectTargetRecord = 304;

// Statuses 4 to 7 name the fault. Any other non-zero status still adds the element's name, with no
// suffix.
std::string_view RangeSuffix(std::uint8_t status) {
  switch (status) {
    case 4: return ": value too great";
    case 5: return ": value too small";
    case 6: return ": wrong value";
    case 7: return ": collision with other values";
    default: return {};
  }
}

constexpr std::uint8_t kStatusWrongValue = 6;

// Whether a selection row's value is one of its texts: a value without a text ("n:-" or beyond the last text)
// is no choice the page offers, even where the element's range lets it pass.
bool HasValueText(const MenuListEntry& entry, std::uint8_t set) {
  double value = 0.0;
  if (ReadElement(entry.record, entry.element, &value, kModeConverted, set) != 0) return true;
  const long n = std::lround(value);
  if (n < 0 || n >= ValueTextCount(entry)) return false;
  const std::string_view text = entry.texts[n + 1];
  const std::size_t colon = text.find(':');
  return colon == std::string_view::npos || text.substr(colon + 1) != "-";
}

// Skipped with 0: headings, record 304 outside a project file, kinds other than 1 to 4, and rows
// with no range (a and b both 0). A missing row or address gives 3, and a table index beyond its
// table gives 12.
std::uint8_t CheckEntry(const MenuListEntry& entry, std::uint8_t set, bool project, Report& report) {
  if (entry.element == kHeadingElement) return 0;
  if (entry.record == kProjectTargetRecord && !project) return 0;
  if (entry.kind < 1 || entry.kind > 4) return 0;
  const std::uint16_t index = FindLayoutEntry(entry.record, entry.element);
  if (index == kNoRow) return 3;
  const std::uint8_t* storage = ElementAddress(entry.record, entry.element, set);
  if (!storage) return 3;
  const LayoutEntry& row = RecordLayoutTable()[index];
  if (row.a == 0 && row.b == 0) return 0;
  if (row.a >= kRangeFunctionCount || row.b >= kRangePairCount) return 12;
  // Only numbers have ranges; a text or block element shown in such a list has nothing to check.
  if (!IsNumberType(row.type)) return 0;
  const RangePair* pair = RangePairTable()[row.b];
  if (!pair) return 12;
  // The range function checks an aligned copy with which 0, so the check never changes the stored
  // value.
  alignas(8) std::array<std::uint8_t, 8> value{};
  std::memcpy(value.data(), storage, ElementTypeSize(row.type));
  std::uint8_t status = RangeTable()[row.a](value.data(), pair, row.type, set, 0);
  // Only kinds 2 to 4 must also have a text for their value; kind 1 is checked by its range alone.
  if (status == 0 && entry.kind != 1 && !HasValueText(entry, set)) status = kStatusWrongValue;
  if (status == 0) return 0;
  const char* name = entry.texts && entry.texts[0] ? entry.texts[0] : "";
  // A found error returns the report's status: 0 keeps checking, while 3 (report full or line cut)
  // ends the range stage.
  return report.Add(IsSecondSetRecord(entry.record) ? kPrefixSet2 : kPrefixSet1, name, RangeSuffix(status));
}

}  // namespace

// Lines are written one after another, each with its terminator. Prefix, text and suffix are cut
// to the room left, and the count rises even for a cut line. It returns 3 when the line was cut or
// the buffer is now full. With size 20 and offset 0, a 25-character line keeps 19 characters,
// moves offset to 20 and returns 3.
std::uint8_t Report::Add(std::string_view prefix, std::string_view text, std::string_view suffix) {
  if (!buffer_ || offset_ >= size_) return 3;
  char* out = buffer_ + offset_;
  std::size_t room = static_cast<std::size_t>(size_ - offset_ - 1);  // characters before the terminator
  std::size_t written = 0;
  for (const std::string_view part : {prefix, text, suffix}) {
    const std::size_t n = std::min(part.size(), room - written);
    if (n != 0) std::memcpy(out + written, part.data(), n);
    written += n;
  }
  out[written] = '\0';
  ++*count_;
  offset_ = static_cast<std::uint16_t>(offset_ + written + 1);
  const bool cut = written < prefix.size() + text.size() + suffix.size();
  return cut || offset_ >= size_ ? 3 : 0;
}

// Only lists of the matching family are loaded, and each entry buffer ends at the first record 0.
// The first non-zero status, from loading or from an entry, ends the stage.
std::uint8_t CheckRanges(std::uint8_t set, Report& report) {
  const std::uint8_t family = GetDeviceFamily(set) == 2 ? 2 : 0;
  const bool project = GetFileTypeCode(set) == kFileKindProject;
  std::array<MenuListEntry, kMenuListBufferEntries> entries{};
  for (const CheckList& list : kCheckLists) {
    if (list.family != family) continue;
    if (LoadMenuList(list.list, entries.data(), set) != 0) return 3;
    for (const MenuListEntry& entry : entries) {
      if (entry.record == 0) break;
      const std::uint8_t status = CheckEntry(entry, set, project, report);
      if (status != 0) return status;
    }
  }
  return 0;
}

}  // namespace input_check

// errorCount is zeroed before any check. The rule stage runs only when the range stage ended with
// 0.
std::uint8_t CheckParameterSet(std::uint8_t set, std::uint16_t* errorCount, char* report, std::uint16_t reportSize) {
  if (set > LastDataSetIndex() || !DataSetSlot(set)) return 1;
  if (!errorCount) return 3;
  *errorCount = 0;
  input_check::Report lines(report, reportSize, errorCount);
  const std::uint8_t ranges = input_check::CheckRanges(set, lines);
  if (ranges != 0) return ranges;
  return input_check::CheckRules(set, lines);
}

}  // namespace model
