#include "platform/sys/telegram_check.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <span>

namespace {

TEST(TelegramCheckTest, XorsEveryByteAndAWholeTelegramChecksToZero) {
  // A handheld unit's short "done" reply: STX, LEN 3, ADR, status, BCC.
  constexpr std::array<std::uint8_t, 5> reply = {0x02, 0x03, 0x00, 0x00, 0x01};
  static_assert(TelegramBcc(std::span(reply).first(4)) == 0x01);
  EXPECT_EQ(TelegramBcc(reply), 0);
  EXPECT_EQ(TelegramBcc({}), 0);
  constexpr std::array<std::uint8_t, 3> bits = {0xF0, 0x0F, 0x5A};
  EXPECT_EQ(TelegramBcc(bits), 0xA5);
}

}  // namespace
