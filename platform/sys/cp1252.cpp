/*
 * Converts between Windows-1252 bytes and Unicode or UTF-8, and upper-cases Windows-1252 text.
 * Only bytes 0x80 to 0x9F need the table; every other byte is the code point of its own number.
 * UTF-8 is decoded one character at a time and each is mapped through UnicodeToCp1252.
 */
#include "platform/sys/cp1252.h"

#include <array>

namespace platform::sys {
namespace {

// 0x80..0x9F; 0 marks the five unassigned bytes, which map to themselves.
constexpr std::array<char32_t, 32> kHigh = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

constexpr char kSmallYDiaeresis = '\xFF';
constexpr char kCapitalYDiaeresis = '\x9F';
constexpr unsigned char kFirstSmallAccented = 0xE0;  // a grave; the small letters run to 0xFE
constexpr unsigned char kLastSmallAccented = 0xFE;
constexpr char kMultiplication = '\xF7';  // in the middle of the small letters
constexpr int kCaseDistance = 'a' - 'A';

// The small letters, and 0xE0 to 0xFE except the multiplication sign, sit 0x20 above their
// capitals (0xE0 gives 0xC0); the remaining pairs lie elsewhere and are listed.
char UpperOf(char c) {
  const auto u = static_cast<unsigned char>(c);
  if ((c >= 'a' && c <= 'z') || (u >= kFirstSmallAccented && u <= kLastSmallAccented && c != kMultiplication))
    return static_cast<char>(u - kCaseDistance);
  switch (c) {
    case '\x9A': return '\x8A';  // s caron
    case '\x9C': return '\x8C';  // oe
    case '\x9E': return '\x8E';  // z caron
    case kSmallYDiaeresis: return kCapitalYDiaeresis;
    default: return c;
  }
}

}  // namespace

char32_t Cp1252ToUnicode(unsigned char c) {
  if (c >= 0x80 && c < 0xA0) {
    const char32_t u = kHigh[c - 0x80];
    return u != 0 ? u : c;
  }
  return c;
}

int UnicodeToCp1252(char32_t u) {
  if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return static_cast<int>(u);
  // The five bytes that Windows-1252 leaves unassigned stand for the control code of their own number both ways.
  if (u < 0xA0 && kHigh[u - 0x80] == 0) return static_cast<int>(u);
  // Any other code point is looked up among the table's 32 entries; one that is not there has no
  // byte and gives -1.
  for (std::size_t i = 0; i < kHigh.size(); ++i)
    if (kHigh[i] == u && u != 0) return static_cast<int>(0x80 + i);
  return -1;
}

std::string Cp1252ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char ch : text) {
    const char32_t u = Cp1252ToUnicode(static_cast<unsigned char>(ch));
    // Every table value is below 0x10000, so three bytes are the longest sequence needed here.
    if (u < 0x80) {
      out += static_cast<char>(u);
    } else if (u < 0x800) {
      out += static_cast<char>(0xC0 | (u >> 6));
      out += static_cast<char>(0x80 | (u & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (u >> 12));
      out += static_cast<char>(0x80 | ((u >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (u & 0x3F));
    }
  }
  return out;
}

std::string Utf8ToCp1252(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // The lead byte gives the length: 0xC3 begins two bytes, 0xE2 three, 0xF0 four; a continuation
    // byte, or 0xF8 and above, gives 0, a broken sequence.
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 0;
    char32_t u = length == 1 ? lead : length == 2 ? (lead & 0x1F) : length == 3 ? (lead & 0x0F) : (lead & 0x07);
    bool ok = length > 0 && i + static_cast<std::size_t>(length) <= utf8.size();
    for (int k = 1; ok && k < length; ++k) {
      const auto next = static_cast<unsigned char>(utf8[i + static_cast<std::size_t>(k)]);
      ok = (next & 0xC0) == 0x80;
      u = (u << 6) | (next & 0x3F);
    }
    // A bad lead, or a missing or wrong continuation byte, yields one '?' and skips only the lead,
    // so the bytes after it are decoded afresh; "\xC3" at the end gives "?".
    if (!ok) {
      out += '?';
      ++i;
      continue;
    }
    // For "\xC3\xA9", u starts at 0x03 and becomes (0x03 << 6) | 0x29 = 0xE9, the byte written; a
    // four-byte character lies above every table value and becomes '?'.
    const int byte = UnicodeToCp1252(u);
    out += byte < 0 ? '?' : static_cast<char>(byte);
    i += static_cast<std::size_t>(length);
  }
  return out;
}

std::string Cp1252ToUpper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = UpperOf(c);
  return out;
}

}  // namespace platform::sys
