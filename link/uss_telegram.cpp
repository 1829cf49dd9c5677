/*
 * Computes a telegram's block check over the bytes that its length byte covers, and maps baud
 * indices to rows of a table built from the included row list.
 */
#include "link/uss_telegram.h"

#include "platform/sys/telegram_check.h"

namespace ilink {
namespace {

constexpr std::array<UssBaudStep, kUssBaudSteps> kBaudTable = {{
#define USS_BAUD_ROW(index, baud, allowance, base) {baud, allowance, base},
#include "link/data/uss_baud.def"
#undef USS_BAUD_ROW
}};

}  // namespace

std::uint8_t ComputeBcc(std::span<const std::uint8_t> t) {
  if (t.size() < 2) return 0;
  const std::size_t lge = t[1];
  // Example: with t[1] = 4 the span needs at least 6 bytes and the first 5 are checked. A shorter
  // span or one without a length byte gives 0.
  if (lge + 2 > t.size()) return 0;
  return TelegramBcc(t.first(lge + 1));
}

const UssBaudStep& UssBaudStepOf(std::uint8_t index) { return kBaudTable[index < kUssBaudSteps ? index : 0]; }

}  // namespace ilink
