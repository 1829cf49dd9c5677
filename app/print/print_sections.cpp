// The sections of the printed documentation: which menu lists each prints, and the line layout of their rows
// (two short rows side by side, the right one at column 40, at most 73 characters).
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <set>
#include <span>
#include <utility>
#include <vector>

#include "app/binding/binding_support.h"
#include "app/documents/device_variant.h"
#include "app/documents/file_slots.h"
#include "app/print/print_content.h"
#include "app/print/print_rows.h"
#include "app/print/print_state.h"
#include "model/data_set.h"
#include "model/device_identity.h"
#include "model/element_access.h"
#include "model/menu_list_table.h"
#include "model/unit_texts.h"

namespace app {
namespace {

using binding::ListRows;
using Lists = std::span<const std::uint8_t>;
using binding::MenuListEntry;

// Each section prints the rows of these menu lists in the order given. A parameter that appears in
// more than one list of the same section is printed only once, by DropRowsPrintedBefore.
constexpr std::uint8_t kListsProjectTarget[] = {11};
constexpr std::uint8_t kListsDisplayValues[] = {25, 28};
constexpr std::uint8_t kListsComments[] = {12};
// The second-set tables pair with these first-set tables by device family. The `printed` set lives
// only for one PrintLists call, so a parameter shown in parameter set 1 can still print again in
// parameter set 2.
constexpr std::uint8_t kListsSet1Family2[] = {13, 14, 131, 84, 86, 133, 21, 23, 88, 90, 118, 65, 92, 29};
constexpr std::uint8_t kListsSet1Family3Posi[] = {13, 14, 15, 17, 143, 21, 23, 141, 137, 29};
constexpr std::uint8_t kListsSet1Family3[] = {13, 14, 15, 17, 143, 21, 23, 139, 135, 29};
constexpr std::uint8_t kListsSet1Other[] = {13, 14, 15, 17, 19, 21, 23, 26, 70, 127, 65, 124, 29};
constexpr std::uint8_t kListsSet2Family2[] = {85, 87, 134, 22, 24, 89, 91, 119, 66, 92, 30};
constexpr std::uint8_t kListsSet2Family3Posi[] = {16, 18, 144, 22, 24, 142, 138, 30};
constexpr std::uint8_t kListsSet2Family3[] = {16, 18, 144, 22, 24, 140, 136, 30};
constexpr std::uint8_t kListsSet2Other[] = {16, 18, 20, 22, 24, 27, 71, 128, 66, 125, 30};
constexpr std::uint8_t kListsFaultMemory[] = {44, 45, 46, 47, 48, 49, 50, 51, 52, 53};
constexpr std::uint8_t kListsFaultCounter[] = {33};
constexpr std::uint8_t kListsList9[] = {9};
constexpr std::uint8_t kListsList10[] = {10};
// Every positioning table starts with the same ten lists. Layout 'D' adds lists 94..117, and a
// layout above 'D' adds list 126 (family 2 gets both additions).
constexpr std::uint8_t kListsPosiBelowD[] = {68, 69, 72, 73, 74, 75, 76, 77, 78, 79};
constexpr std::uint8_t kListsPosiD[] = {68,  69,  72,  73,  74,  75,  76,  77,  78,  79,  94,  95,  96,  97,  98,  99,
                                        100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115,
                                        116, 117};
constexpr std::uint8_t kListsPosiAboveDFamily2[] = {
    68,  69,  72,  73,  74,  75,  76,  77,  78,  79,  94,  95,  96,  97,  98,  99,  100, 101,
    102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112, 113, 114, 115, 116, 117, 126};
constexpr std::uint8_t kListsPosiAboveD[] = {68, 69, 72, 73, 74, 75, 76, 77, 78, 79, 126};

constexpr std::uint8_t kFamilyRpm = 2;
constexpr std::uint8_t kFamilyPositioning = 3;
constexpr std::uint8_t kLayoutLetterD = 'D';

// Family 2 takes the family-2 tables. Family 3 takes the Posi tables when CheckDeviceVariant
// reports a variant and the plain family-3 tables otherwise. Any other family takes the Other
// tables, and `second` picks set 2 over set 1.
std::span<const std::uint8_t> ParameterSetLists(bool second, std::uint8_t set) {
  const std::uint8_t family = model::GetDeviceFamily(set);
  if (family == kFamilyRpm) return second ? Lists(kListsSet2Family2) : Lists(kListsSet1Family2);
  if (family == kFamilyPositioning) {
    if (CheckDeviceVariant(set) != 0)
      return second ? Lists(kListsSet2Family3Posi) : Lists(kListsSet1Family3Posi);
    return second ? Lists(kListsSet2Family3) : Lists(kListsSet1Family3);
  }
  return second ? Lists(kListsSet2Other) : Lists(kListsSet1Other);
}

std::span<const std::uint8_t> PositioningLists(std::uint8_t set) {
  // The layout letter is the low byte of record 4, element 0 of the set. Its fallback value 0
  // sorts below 'D' and so gets the shortest table.
  const std::uint8_t letter = static_cast<std::uint8_t>(print::RawOr(4, 0, set, 0) & 0xFF);
  if (letter < kLayoutLetterD) return kListsPosiBelowD;
  if (letter == kLayoutLetterD) return kListsPosiD;
  return model::GetDeviceFamily(set) == kFamilyRpm ? Lists(kListsPosiAboveDFamily2) : Lists(kListsPosiAboveD);
}

// Sections 11 and 12 print lists 9 and 10. An unknown section gets an empty span, so PrintLists
// sends nothing and reports kPrintOk.
std::span<const std::uint8_t> SectionLists(std::uint8_t section, std::uint8_t set) {
  switch (section) {
    case kSectionProjectTarget: return kListsProjectTarget;
    case kSectionDisplayValues: return kListsDisplayValues;
    case kSectionComments: return kListsComments;
    case kSectionParameterSet1: return ParameterSetLists(false, set);
    case kSectionParameterSet2: return ParameterSetLists(true, set);
    case kSectionFaultMemory: return kListsFaultMemory;
    case kSectionFaultCounter: return kListsFaultCounter;
    case 11: return kListsList9;
    case 12: return kListsList10;
    case kSectionPositioning: return PositioningLists(set);
    default: return {};
  }
}

}  // namespace

namespace print {

// Consumes the row at `at` and advances `at` past every row it used, so the caller's loop always
// moves on. A kind 0 row already carries kLineEnd, and an empty text comes back empty without one.
std::string PrintRowPair(const ListRows& rows, std::size_t& at, std::uint8_t set, bool only_differing) {
  const MenuListEntry& first = rows[at++];
  std::string line = PrintRowText(first, set, only_differing);
  if (first.kind == 6) return line + kLineEnd;
  if (first.kind == 0 || line.empty()) return line;
  // A heading or an empty-line row starts a line of its own; a row that prints nothing is passed over.
  while (at < rows.count && rows[at].kind != 0 && rows[at].kind != 6) {
    const std::string second = PrintRowText(rows[at], set, only_differing);
    if (second.empty()) {
      ++at;
      continue;
    }
    // A left text that fills its column keeps one blank before the right one.
    line.append(line.size() < kPrintRightColumn ? kPrintRightColumn - line.size() : 1, ' ');
    // For example, a 15-character left row is padded with 25 blanks to column 40. A 30-character
    // right row then gives 70 characters, within 73, and is joined. A 40-character right row would
    // give 80, so it stays unconsumed and opens the next call's line.
    if (line.size() + second.size() <= kPrintLineWidth) {
      line += second;
      ++at;
    } else {
      // The padding added above is removed again so the left row ends without trailing blanks. The
      // left row is never blank, because empty texts returned earlier.
      line.resize(line.find_last_not_of(' ') + 1);
    }
    break;
  }
  return line + kLineEnd;
}

}  // namespace print

namespace {

// Leaves out the rows whose parameter an earlier list of the section printed already (two pages of a family can
// show one parameter); marks the others as printed. A bit row is a part of its element and stays.
void DropRowsPrintedBefore(ListRows& rows, std::set<std::pair<std::uint16_t, std::uint16_t>>& printed) {
  // Values seen in this list are collected apart and merged only after the loop. As a result, two
  // rows of one list naming the same parameter both stay, and only later lists drop them. The kept
  // rows are compacted in place, keeping their order.
  std::set<std::pair<std::uint16_t, std::uint16_t>> this_list;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < rows.count; ++i) {
    const MenuListEntry& row = rows.entries[i];
    // Only numeric, selection and kind 7 rows count as values. Headings, empty lines and the other
    // kinds always stay.
    const bool value = binding::IsNumericKind(row.kind) || binding::IsSelectionKind(row.kind) || row.kind == 7;
    if (value && printed.count({row.record, row.element})) continue;
    if (value) this_list.emplace(row.record, row.element);
    rows.entries[kept++] = row;
  }
  rows.count = kept;
  printed.merge(this_list);
}

// Fault memory rows go through PrintFaultRow and are never deduplicated. After each sent line, a
// full page (line_count at kPrintLinesPerPage) forces a page break. Any failing load, send or
// break stops the whole section with kPrintFailed.
std::uint8_t PrintLists(std::uint8_t section, std::uint8_t set) {
  auto& s = print::State();
  std::set<std::pair<std::uint16_t, std::uint16_t>> printed;
  for (const std::uint8_t list : SectionLists(section, set)) {
    ListRows rows;
    if (!binding::LoadRows(list, set, rows)) return kPrintFailed;
    if (section != kSectionFaultMemory) DropRowsPrintedBefore(rows, printed);
    std::size_t at = 0;
    while (at < rows.count) {
      const std::string line =
          section == kSectionFaultMemory ? print::PrintFaultRow(rows, at, set)
                                          : print::PrintRowPair(rows, at, set, s.only_differing);
      if (print::Send(line) != kPrintOk) return kPrintFailed;
      if (s.line_count >= kPrintLinesPerPage && PrintPageBreak(false, set) != kPrintOk) return kPrintFailed;
    }
  }
  return kPrintOk;
}

}  // namespace

namespace print {

// Returns "name: value unit", or an empty string when the row prints nothing.
std::string PrintRowText(const MenuListEntry& row, std::uint8_t set, bool only_differing) {
  const char* name = binding::TextEntry(row, 0);
  std::string line;
  if (row.kind == 0) return kLineEnd;
  if (row.kind == 6) return std::string(name) + ": ";
  if (row.kind == 7) {
    binding::StringBuffer text{};
    // A string that cannot be read still prints its name with an empty value. The final character
    // is forced to a terminator so the text stays bounded.
    if (binding::ReadString(row.record, row.element, set, text) != 0) text[0] = '\0';
    text.back() = '\0';
    if (only_differing) {
      binding::StringBuffer fallback{};
      if (model::ReadDefaultElement(row.record, row.element, fallback.data(), model::kModeRaw, set) == 0) {
        fallback.back() = '\0';
        if (std::strcmp(fallback.data(), text.data()) == 0) return {};
      }
    }
    return std::string(name) + ": " + text.data();
  }
  const bool selection = binding::IsSelectionKind(row.kind);
  const bool number = binding::IsNumericKind(row.kind);
  // Kind 5 prints only "name: ". It reads no value and is never filtered out by only_differing.
  if (!selection && !number && row.kind != 5) return {};
  double value = 0.0;
  if (row.kind != 5) {
    // A numeric or selection value that cannot be read leaves the whole row out.
    if (binding::ReadValue(row.record, row.element, &value, set) != 0) return {};
    double fallback = 0.0;
    if (only_differing &&
        model::ReadDefaultElement(row.record, row.element, &fallback, model::kModeConverted, set) == 0 &&
        fallback == value)
      return {};
  }
  line = name;
  line += ": ";
  if (row.kind == 5) return line;
  if (selection) {
    const long n = std::lround(value);
    // The highest valid choice is 1 for kind 2, 3 for kind 3, and the last value text otherwise.
    // Text entry n+1 is used because entry 0 is the name. For example, with kind 2 a value of 1.4
    // rounds to 1 and prints entry 2, while a value of 2 prints "wrong selection:2".
    const long last = row.kind == 2 ? 1 : row.kind == 3 ? 3 : binding::ValueTextCount(row) - 1;
    if (n >= 0 && n <= last && n < binding::ValueTextCount(row)) {
      line += binding::TextEntry(row, static_cast<int>(n) + 1);
    } else {
      char wrong[48];
      std::snprintf(wrong, sizeof wrong, "%s:%d", "wrong selection", static_cast<int>(n));
      line += wrong;
    }
    return line;
  }
  line += binding::FormatEntry(value, row.kind, row.attributes);
  line += ' ';
  line += binding::UnitText(row, value, set);
  return line;
}

}  // namespace print

// Fails when no print buffer is open or the section number lies past kLastSection. Sections 4 and
// 5 always fail, and section 10 succeeds without printing anything.
std::uint8_t PrintSection(std::uint8_t section, std::uint8_t set) {
  auto& s = print::State();
  if (!s.open || section > kLastSection) return kPrintFailed;
  switch (section) {
    case kSectionHeader: return PrintPageHeader(set);
    case kSectionServiceInfo: return PrintServiceInfo(set);
    case kSectionMenuSkip:
      // Menu skip, fault memory and positioning each start on a fresh page, unless the current
      // page has no rows yet.
      if (s.line_count > 0 && PrintPageBreak(true, set) != kPrintOk) return kPrintFailed;
      return PrintMenuSkip(set);
    case 4: case 5: return kPrintFailed;
    case 10: return kPrintOk;
    default: break;
  }
  if (section == kSectionParameterSet1 || section == kSectionParameterSet2) {
    // Two blank lines come before the parameter set heading, which then stands on a line of its
    // own.
    std::string heading = "\n\r\n\r";
    heading += section == kSectionParameterSet1 ? "parameter set 1 and basic set" : "parameter set 2";
    heading += ": ";
    heading += print::kLineEnd;
    if (print::Send(heading) != kPrintOk) return kPrintFailed;
  }
  if ((section == kSectionFaultMemory || section == kSectionPositioning) && s.line_count > 0 &&
      PrintPageBreak(true, set) != kPrintOk)
    return kPrintFailed;
  return PrintLists(section, set);
}

}  // namespace app
