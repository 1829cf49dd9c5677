// The block check character of the serial telegrams: the XOR of every byte before it. The inverter link and
// both handheld tools frame their telegrams with it; a whole telegram, BCC included, XORs to 0.
#pragma once

#include <cstdint>
#include <span>

// XOR of all the bytes given (0 for none).
constexpr std::uint8_t TelegramBcc(std::span<const std::uint8_t> bytes) {
  std::uint8_t bcc = 0;
  for (const std::uint8_t b : bytes) bcc ^= b;
  return bcc;
}
