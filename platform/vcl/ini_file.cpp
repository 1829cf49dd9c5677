/*
 * Reads settings by parsing the whole file again on every call, through the settings-document
 * parser, and writes them through WritePrivateProfileStringA, so a read sees the file as it stands
 * after the last write. Integer and boolean reads go through ReadInteger, and booleans are stored
 * as "1" or "0". A read that finds no value, or text it cannot parse, returns the caller's
 * default. A failed write throws EIniFileException naming the file.
 */
#include "platform/vcl/ini_file.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <optional>

#include "platform/sys/atomic_file.h"
#include "platform/sys/ini_document.h"
#include "platform/sys/private_profile.h"
#include "platform/vcl/types.h"

namespace {

// The file as a settings document; empty when it is no regular file within the layer's size limit (a link to a
// device, a FIFO or a huge file is never read: the settings then keep their defaults).
platform::sys::IniDocument Document(const std::string& file) {
  const std::optional<std::string> text = platform::sys::ReadWholeFile(file);
  return text ? platform::sys::IniDocument::Parse(*text) : platform::sys::IniDocument{};
}

// No document is cached: each lookup reads and parses the file once more.
std::optional<std::string> Lookup(const std::string& file, const std::string& section, const std::string& key) {
  return Document(file).Get(section, key);
}

}  // namespace

// Accepts an optional leading '-', then a '$' or '0x'/'0X' prefix for hexadecimal, else decimal;
// "-$1F" leaves digits "1F" in base 16, which is 31, and returns -31.
int TIniFile::ReadInteger(const std::string& section, const std::string& key, int def) const {
  const std::optional<std::string> value = Lookup(file_name_, section, key);
  if (!value || value->empty()) return def;
  std::string digits = *value;
  bool negative = false;
  if (digits[0] == '-') {
    negative = true;
    digits.erase(0, 1);
  }
  int base = 10;
  // The length checks keep a bare "$" or "0x" as digits, which strtoll cannot consume fully, so
  // they return def.
  if (digits.size() > 1 && digits[0] == '$') {
    base = 16;
    digits.erase(0, 1);
  } else if (digits.size() > 2 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
    base = 16;
    digits.erase(0, 2);
  }
  // strtoll would itself skip a leading space or take a second sign, so "--5", "-+5" and "$-1" are
  // turned away here and return def.
  if (digits.empty() || digits[0] == '+' || digits[0] == '-' || digits[0] == ' ') return def;
  char* end = nullptr;
  errno = 0;
  const long long number = std::strtoll(digits.c_str(), &end, base);
  // errno catches a value beyond long long; a non-NUL end catches trailing text such as "12abc".
  if (errno != 0 || *end != '\0') return def;
  const long long signed_number = negative ? -number : number;
  // The sign is applied before the range test, so "-2147483648" becomes INT_MIN and passes, while
  // "2147483648" returns def.
  if (signed_number < INT_MIN || signed_number > INT_MAX) return def;
  return static_cast<int>(signed_number);
}

void TIniFile::WriteInteger(const std::string& section, const std::string& key, int value) {
  WriteString(section, key, std::to_string(value));
}

std::string TIniFile::ReadString(const std::string& section, const std::string& key, const std::string& def) const {
  return Lookup(file_name_, section, key).value_or(def);
}

void TIniFile::WriteString(const std::string& section, const std::string& key, const std::string& value) {
  if (!WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), file_name_.c_str()))
    throw EIniFileException("Unable to write to " + file_name_);
}

bool TIniFile::ReadBool(const std::string& section, const std::string& key, bool def) const {
  // The default travels as 1 or 0, so an unparsable value gives it back unchanged; any other
  // non-zero integer, "2" or "-1", reads as true.
  return ReadInteger(section, key, def ? 1 : 0) != 0;
}

void TIniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
  WriteString(section, key, value ? "1" : "0");
}

// Parses the whole file just to test for the section; an unreadable file reports none.
bool TIniFile::SectionExists(const std::string& section) const { return Document(file_name_).HasSection(section); }

bool TIniFile::ValueExists(const std::string& section, const std::string& key) const {
  return Lookup(file_name_, section, key).has_value();
}
