/*
 * Loads and saves the settings rows of data set 0 to and from an INI file whose path
 * MakeSettingsIniPath keeps in g_settings_path, and both entry points recompute that path first.
 * Each list of kSettingsListNumbers is walked through ListRows: a heading row names the INI
 * section for the rows after it, and each row's name is its key. FormOf picks how a row is stored
 * from its kind and element type: numbers as text with their unit, selections as the text of the
 * chosen entry, strings as they are. Loading reads each key with the element's default as fallback
 * and puts the default back when the range check rejects the value. Saving sets the current values
 * into the parsed existing file, skips the read-only list, stops before writing on any element
 * read failure, and writes the file atomically.
 */
#include "model/settings_ini.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/descriptor.h"
#include "model/element_access.h"
#include "model/element_type.h"
#include "model/function_tables.h"
#include "model/menu_list_table.h"
#include "model/project_line_codec.h"
#include "model/record_layout.h"
#include "platform/sys/atomic_file.h"
#include "platform/sys/ini_document.h"
#include "platform/sys/module_path.h"
#include "platform/sys/private_profile.h"

namespace model {
namespace {

constexpr std::uint8_t kSettingsSet = 0;
constexpr std::uint8_t kKindNumber = 1;
constexpr std::uint8_t kKindHeading = 6;
constexpr std::uint8_t kKindString = 7;
// Text values are read into an 80-character buffer plus terminator, so a longer INI value arrives
// cut to 80 characters.
constexpr std::size_t kEntryLength = 80;
constexpr std::size_t kMaxRows = kMenuListBufferEntries;

// Empty while no executable path is known; GetSettingsIniPath fails until MakeSettingsIniPath has
// set it.
std::optional<std::string> g_settings_path;

// One settings row as the list hands it out: the record override applied.
struct SettingsRow {
  std::uint16_t record;
  std::uint16_t element;
  std::uint8_t kind;
  // texts[0] is the name and INI key; texts[1] is the unit of a number row or the first selection
  // text; selection texts end at a null or empty entry.
  const char* const* texts;
};

std::vector<SettingsRow> ListRows(std::uint8_t list) {
  std::vector<SettingsRow> rows;
  const auto table = MenuListTable();
  // An out-of-range, unused or rowless list yields no rows; rows end at the first record 0 or
  // after kMaxRows, and a nonzero override_record replaces the record of every row.
  if (list >= table.size() || !table[list].used || !table[list].rows) return rows;
  const MenuListSlot& slot = table[list];
  rows.reserve(kMaxRows);
  for (std::size_t i = 0; i < kMaxRows && slot.rows[i].record != 0; ++i) {
    const ParameterDescriptor& d = slot.rows[i];
    rows.push_back({slot.override_record != 0 ? slot.override_record : d.record, d.element, d.kind, d.texts});
  }
  return rows;
}

const char* Name(const SettingsRow& row) { return row.texts && row.texts[0] ? row.texts[0] : ""; }

const char* UnitText(const SettingsRow& row) {
  return row.texts && row.texts[0] && row.texts[0][0] != '\0' && row.texts[1] ? row.texts[1] : "";
}

std::optional<std::string> SelectionText(const SettingsRow& row, std::uint32_t value) {
  if (!row.texts || !row.texts[0] || row.texts[0][0] == '\0') return std::nullopt;
  // Selection value n is texts[n + 1]: with texts {"Rate", "0:1200", "1:9600", ""}, value 1 gives
  // "1:9600" and value 2 gives nullopt.
  for (std::size_t i = 1; row.texts[i] && row.texts[i][0] != '\0'; ++i) {
    if (i - 1 == value) return std::string(row.texts[i]);
  }
  return std::nullopt;
}

// The text after a selection text's "n:" prefix; empty for a text without one.
std::string_view AfterNumber(std::string_view text) {
  std::size_t digits = 0;
  while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
  // "3:9600 baud" gives "9600 baud"; "9600" (no colon) and ":9600" (no digits) give an empty view,
  // so such texts never match by suffix.
  return digits > 0 && digits < text.size() && text[digits] == ':' ? text.substr(digits + 1) : std::string_view();
}

// The value of the selection text equal to text; else of the first whose text after its "n:" prefix equals
// text's (a file written when the list numbered its texts otherwise, "3:9600 baud", still names the same choice).
// Selection texts follow the name in value order, ended by an empty text.
std::optional<std::uint32_t> SelectionValue(const SettingsRow& row, std::string_view text) {
  if (!row.texts || !row.texts[0] || row.texts[0][0] == '\0') return std::nullopt;
  const std::string_view after = AfterNumber(text);
  std::optional<std::uint32_t> renumbered;
  for (std::size_t i = 1; row.texts[i] && row.texts[i][0] != '\0'; ++i) {
    const std::string_view t = row.texts[i];
    // An exact match returns at once even after a suffix match was noted; with texts "0:1200" and
    // "1:9600", the file text "3:9600" matches none exactly and yields 1 by its suffix.
    if (t == text) return static_cast<std::uint32_t>(i - 1);
    if (!renumbered && !after.empty() && AfterNumber(t) == after) renumbered = static_cast<std::uint32_t>(i - 1);
  }
  return renumbered;
}

enum class Form { kNone, kNumber16, kNumber32, kSelection, kString };

Form FormOf(const SettingsRow& row, std::uint8_t type) {
  const std::uint16_t size = ElementTypeSizeOf(type);
  // A 1- or 2-byte integer of kind 1 is Number16, a 4-byte one Number32; kinds 2 to 4 are
  // selections only for integers of at most 2 bytes; anything else, headings included, is not
  // stored.
  if (row.kind == kKindNumber && IsIntegerType(type)) return size == 4 ? Form::kNumber32 : Form::kNumber16;
  if (row.kind >= 2 && row.kind <= 4 && IsIntegerType(type) && size <= 2) return Form::kSelection;
  if (row.kind == kKindString && IsStringType(type)) return Form::kString;
  return Form::kNone;
}

std::uint32_t LoadUnsigned(const std::uint8_t* bytes, std::size_t size) {
  std::uint32_t v = 0;
  // Little-endian: bytes {0x34, 0x12} give 0x1234, and narrow values are zero-extended.
  for (std::size_t i = size; i-- > 0;) v = (v << 8) | bytes[i];
  return v;
}

void StoreLow(std::uint8_t* bytes, std::size_t size, std::uint32_t v) {
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

// The element's own range check on a stored value (none when its layout row names none).
bool RangeAccepts(std::uint16_t record, std::uint16_t element, std::uint8_t type, std::uint8_t* value) {
  const std::uint16_t row = FindLayoutEntry(record, element);
  // An element with no layout row or a range index past its table is rejected, so LoadRow writes
  // the default; a row with a and b both 0, or a null function, accepts any value.
  if (row == kNoRow) return false;
  const LayoutEntry& entry = RecordLayoutTable()[row];
  if (entry.a == 0 && entry.b == 0) return true;
  if (entry.a >= kRangeFunctionCount || entry.b >= kRangePairCount) return false;
  const RangeFunction check = RangeTable()[entry.a];
  return !check || check(value, RangePairTable()[entry.b], type, kSettingsSet, 0) == 0;
}

std::string NumberText(std::int32_t value, const SettingsRow& row) {
  return FormatSigned32(value) + " " + UnitText(row);
}

std::string ProfileString(const std::string& path, const char* section, const char* key, const std::string& def) {
  char buf[kEntryLength + 1];
  GetPrivateProfileStringA(section, key, def.c_str(), buf, sizeof buf, path.c_str());
  return buf;
}

// Loads a text row; false when an element access fails.
bool LoadStringRow(const std::string& path, const std::string& section, const SettingsRow& row, std::size_t size) {
  // One byte more than the element, so the default string is terminated even when it fills the
  // element.
  std::vector<std::uint8_t> value(size + 1, 0);  // the default, terminated
  if (ReadDefaultElement(row.record, row.element, value.data(), kModeRaw, kSettingsSet) != 0) return false;
  const std::string text = ProfileString(path, section.c_str(), Name(row), reinterpret_cast<const char*>(value.data()));
  std::fill(value.begin(), value.end(), 0);
  // At most size - 1 bytes are copied onto the cleared buffer, so the element's last byte stays 0;
  // a 20-character text in a 16-byte element keeps its first 15.
  std::memcpy(value.data(), text.data(), std::min(text.size(), size - 1));
  return WriteElement(row.record, row.element, value.data(), kModeRaw, kSettingsSet) == 0;
}

// Loads one row; false when an element access fails.
bool LoadRow(const std::string& path, const std::string& section, const SettingsRow& row) {
  const std::uint8_t type = GetElementType(row.record, row.element);
  const Form form = FormOf(row, type);
  if (form == Form::kNone) return true;
  const std::size_t size = ElementTypeSizeOf(type);
  if (form == Form::kString) return LoadStringRow(path, section, row, size);
  // Numbers and selections are integers, four bytes at most.
  std::array<std::uint8_t, 4> def{};
  if (size > def.size()) return true;
  if (ReadDefaultElement(row.record, row.element, def.data(), kModeRaw, kSettingsSet) != 0) return false;
  std::array<std::uint8_t, 4> value = def;
  const char* key = Name(row);

  switch (form) {
    case Form::kNumber16: {
      const std::uint32_t d = LoadUnsigned(def.data(), size);
      const auto n = static_cast<std::int32_t>(
          GetPrivateProfileIntA(section.c_str(), key, static_cast<INT>(d), path.c_str()));
      // A value the element cannot hold (signed or as its bit pattern) is not cut to fit: the default stays.
      const bool fits = size == 1 ? n >= -128 && n <= 255 : n >= -32768 && n <= 65535;
      // StoreLow keeps the low bytes: -1 in a 2-byte element becomes 0xFFFF, the same bits as
      // 65535.
      if (fits) StoreLow(value.data(), size, static_cast<std::uint32_t>(n));
      break;
    }
    case Form::kNumber32: {
      const auto d = static_cast<std::int32_t>(LoadUnsigned(def.data(), 4));
      // The fallback is the default written as text with its unit, the same form SaveForm writes;
      // text that does not parse leaves the default in value.
      const std::string text = ProfileString(path, section.c_str(), key, NumberText(d, row));
      std::int32_t n;
      if (ParseSigned32(text, &n)) StoreLow(value.data(), 4, static_cast<std::uint32_t>(n));
      break;
    }
    case Form::kSelection: {
      std::array<std::uint8_t, 4> current{};
      if (ReadElement(row.record, row.element, current.data(), kModeRaw, kSettingsSet) != 0) return false;
      const std::string text =
          ProfileString(path, section.c_str(), key, SelectionText(row, LoadUnsigned(def.data(), size)).value_or(""));
      const auto match = SelectionValue(row, text);
      if (!match) return true;  // no equal text: the element keeps its value
      StoreLow(value.data(), size, *match);
      break;
    }
    case Form::kString:
    case Form::kNone:
      return true;
  }
  // A value the range rejects is replaced by the default, not by the element's previous value.
  if (!RangeAccepts(row.record, row.element, type, value.data())) value = def;
  return WriteElement(row.record, row.element, value.data(), kModeRaw, kSettingsSet) == 0;
}

// The INI value of one row, or nullopt when the row is not stored.
std::optional<std::string> SaveForm(const SettingsRow& row, bool* failed) {
  // failed is set only when reading the element fails; a row with no stored form returns nullopt
  // without failing.
  const std::uint8_t type = GetElementType(row.record, row.element);
  const Form form = FormOf(row, type);
  if (form == Form::kNone) return std::nullopt;
  const std::size_t size = ElementTypeSizeOf(type);
  std::vector<std::uint8_t> value(size + 1, 0);
  if (ReadElement(row.record, row.element, value.data(), kModeRaw, kSettingsSet) != 0) {
    *failed = true;
    return std::nullopt;
  }
  switch (form) {
    case Form::kNumber16:
    case Form::kNumber32:
      // Values are zero-extended: a 2-byte 0xFFFF is saved as 65535, which the load accepts back
      // as the same bits.
      return NumberText(static_cast<std::int32_t>(LoadUnsigned(value.data(), size)), row);
    case Form::kSelection:
      // A value with no selection text yields nullopt, so the key is not set and the parsed
      // document keeps what it held for it.
      return SelectionText(row, LoadUnsigned(value.data(), size));
    case Form::kString:
      return std::string(reinterpret_cast<const char*>(value.data()));
    case Form::kNone:
      break;
  }
  return std::nullopt;
}

}  // namespace

std::uint8_t MakeSettingsIniPath(HINSTANCE) {
  // The path is recomputed on every load and save, and cleared when no executable path is found.
  if (platform::sys::ExecutablePath().empty()) {
    g_settings_path.reset();
    return kSettingsNoPath;
  }
  g_settings_path = platform::sys::SettingsFilePath("ini");
  return kSettingsDone;
}

std::uint8_t GetSettingsIniPath(char* out, std::uint32_t size) {
  // Fails with 1 when no path is set, out is null or size is 0; otherwise copies at most size - 1
  // characters and terminates, so size 5 gets the first 4.
  if (!g_settings_path || !out || size == 0) return 1;
  const std::size_t n = std::min<std::size_t>(g_settings_path->size(), size - 1);
  std::memcpy(out, g_settings_path->data(), n);
  out[n] = '\0';
  return 0;
}

std::uint8_t LoadSettingsIni(HINSTANCE module) {
  if (MakeSettingsIniPath(module) != kSettingsDone) return kSettingsNoPath;
  const std::string path = *g_settings_path;
  const platform::sys::ProfileReadOnce read_once;  // one read of the file for all its rows
  for (const std::uint8_t list : kSettingsListNumbers) {
    std::string section;
    for (const SettingsRow& row : ListRows(list)) {
      // A heading row, by kind or by element, only sets the section name; rows before the first
      // heading have no section and are skipped.
      if (row.kind == kKindHeading || row.element == kHeadingElement) {
        section = Name(row);
        continue;
      }
      if (section.empty()) continue;
      // The first failing row stops the load; rows already loaded keep their new values.
      if (!LoadRow(path, section, row)) return kSettingsFault;
    }
  }
  return kSettingsDone;
}

std::uint8_t SaveSettingsIni(HINSTANCE module, std::error_code* file_error) {
  if (file_error) file_error->clear();
  if (MakeSettingsIniPath(module) != kSettingsDone) return kSettingsNoPath;
  const std::string path = *g_settings_path;
  std::error_code error;
  const auto text = platform::sys::ReadWholeFile(path, &error);
  // A missing file is not a fault and starts an empty document; any other read error is handed
  // back through file_error.
  if (!text && error != std::errc::no_such_file_or_directory) {
    if (file_error) *file_error = error;
    return kSettingsFault;
  }
  auto doc = text ? platform::sys::IniDocument::Parse(*text) : platform::sys::IniDocument{};
  for (const std::uint8_t list : kSettingsListNumbers) {
    if (list == kReadOnlySettingsList) continue;
    std::string section;
    for (const SettingsRow& row : ListRows(list)) {
      if (row.kind == kKindHeading || row.element == kHeadingElement) {
        section = Name(row);
        continue;
      }
      bool failed = false;
      const auto value = SaveForm(row, &failed);
      // A read failure returns before anything is written, so the file stays as it was.
      if (failed) return kSettingsFault;
      if (value && !section.empty()) doc.Set(section, Name(row), *value);
    }
  }
  // The whole document goes out in one atomic write; its error, if any, reaches file_error.
  error = platform::sys::WriteFileAtomically(path, doc.Serialize());
  if (error && file_error) *file_error = error;
  return error ? kSettingsFault : kSettingsDone;
}

}  // namespace model
