// The layer's own stock icons, drawn with GDI in 32 x 32: the application (a small window), the stop sign (a red
// disc with a white cross), the question (a speech bubble with a blue question mark), the exclamation (a yellow
// triangle with a dark exclamation mark) and the information (a blue disc with a white "i"). The signs' outlines
// are dark shades of their colours, never black: in a message box black is the ink of its text and frames.
#pragma once

#include <cstdint>

#include "platform/sys/wintypes.h"

namespace platform::gdi {

// The stock icons by their resource number (LoadIcon(nullptr, IDI_...)).
inline constexpr std::uintptr_t kStockIconApplication = 32512;
inline constexpr std::uintptr_t kStockIconHand = 32513;
inline constexpr std::uintptr_t kStockIconQuestion = 32514;
inline constexpr std::uintptr_t kStockIconExclamation = 32515;
inline constexpr std::uintptr_t kStockIconAsterisk = 32516;
inline constexpr int kStockIconSize = 32;

// Draws the stock icon of that number with its top left at (x, y); any other number draws the application's.
void DrawStockIcon(HDC dc, int x, int y, std::uintptr_t number);

}  // namespace platform::gdi
