#include "platform/win/access_keys.h"

#include "platform/gdi/mnemonic.h"

namespace platform::win {

namespace {

// Windows-1252 capitals with a small letter 0x20 above them: A-Z and the accented capitals but the sign x.
constexpr int kCapitalAccentedFirst = 0xC0;
constexpr int kCapitalAccentedLast = 0xDE;
constexpr int kMultiplicationSign = 0xD7;
constexpr int kCaseDistance = 0x20;

}  // namespace

int FoldMnemonic(int ch) {
  ch &= 0xFF;
  if ((ch >= 'A' && ch <= 'Z') ||
      (ch >= kCapitalAccentedFirst && ch <= kCapitalAccentedLast && ch != kMultiplicationSign))
    return ch + kCaseDistance;
  return ch;
}

int MnemonicOf(std::string_view text) {
  // The character that is drawn underlined.
  const platform::gdi::MnemonicText shown = platform::gdi::StripMnemonic(text);
  if (shown.mnemonic == std::string::npos) return 0;
  return FoldMnemonic(static_cast<unsigned char>(shown.text[shown.mnemonic]));
}

MnemonicTarget NextMnemonicTarget(const std::vector<bool>& matches, int focus) {
  MnemonicTarget target;
  const int n = static_cast<int>(matches.size());
  for (int i = 0; i < n; ++i)
    if (matches[static_cast<std::size_t>(i)]) ++target.sharing;
  const int start = focus >= 0 && focus < n ? focus : -1;
  for (int step = 1; step <= n && target.index < 0; ++step) {
    const int i = ((start + step) % n + n) % n;
    if (matches[static_cast<std::size_t>(i)]) target.index = i;
  }
  return target;
}

}  // namespace platform::win
