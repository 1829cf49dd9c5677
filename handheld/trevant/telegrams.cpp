/*
 * Builds the fixed telegrams sent to the handheld and checks its replies. Each telegram begins
 * with the start byte and a length byte that counts every byte but the first two (0x08 for the
 * 10-byte telegrams). WithBcc ends each one with a check byte computed over the bytes before it.
 * ReplyIntact applies the same length rule to a reply and runs the check over the whole reply.
 */
#include "handheld/trevant/telegrams.h"

#include <algorithm>
#include <string_view>

#include "platform/sys/telegram_check.h"

namespace trevant {

namespace {

constexpr std::size_t kTextCount = 7;
constexpr std::size_t kTextLength = 17;
constexpr std::string_view kTableText = "Fehler !   ";
constexpr std::uint32_t kBaudOfCode[] = {4800, 9600, 19200, 38400};

template <std::size_t N>
std::array<std::uint8_t, N> WithBcc(std::array<std::uint8_t, N> t) {
  // The check covers bytes 0 to N-2, and its result goes into the last byte. The template
  // therefore works for both the 10-byte telegrams and the text table.
  t[N - 1] = TelegramBcc(std::span(t).first(N - 1));
  return t;
}

}  // namespace

std::array<std::uint8_t, 10> KeyTelegram(std::uint8_t key) {
  return WithBcc<10>({0x02, 0x08, 0x00, 0x05, 0x00, 0x32, 0x00, 0x22, key, 0});
}

std::array<std::uint8_t, 10> SetBaudTelegram(std::uint8_t code) {
  return WithBcc<10>({0x02, 0x08, 0x00, 0x05, 0x00, 0x0E, 0x00, 0x08, code, 0});
}

std::array<std::uint8_t, kTextTableSize> TextTableTelegram() {
  std::array<std::uint8_t, kTextTableSize> t{};
  // The second byte is the length, kTextTableSize - 2, following the same rule as the 0x08 of the
  // 10-byte telegrams.
  const std::uint8_t head[] = {kStx, kTextTableSize - 2, 0x00, 0x07, 0x04, 0x04, 0x00, 0x00};
  std::copy(std::begin(head), std::end(head), t.begin());
  for (std::size_t n = 0; n < kTextCount; ++n) {
    // Slot n starts at 8 + 17n, so slot 6 starts at 110. The text is 11 characters long, so the
    // last 6 bytes of each 17-byte slot keep their zeros.
    std::copy(kTableText.begin(), kTableText.end(), t.begin() + std::size(head) + n * kTextLength);
  }
  return WithBcc(t);
}

int BaudCode(std::uint32_t baud) {
  const auto* at = std::find(std::begin(kBaudOfCode), std::end(kBaudOfCode), baud);
  // The code is the rate's index in kBaudOfCode: 19200 gives 2, and a rate not in the table gives
  // -1.
  return at == std::end(kBaudOfCode) ? -1 : static_cast<int>(at - std::begin(kBaudOfCode));
}

bool ReplyIntact(std::span<const std::uint8_t> reply) {
  // A reply passes only if it has at least kShortReply bytes, starts with the start byte, its
  // length byte plus 2 equals its size, and the check over all its bytes, check byte included,
  // comes out 0.
  if (reply.size() < kShortReply || reply[0] != kStx || reply[1] + 2u != reply.size()) return false;
  return TelegramBcc(reply) == 0;
}

}  // namespace trevant
