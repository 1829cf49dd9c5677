/*
 * Lays out and paints three things: the menu bar in a window's non-client area, the window-menu
 * box of its caption, and the body of pop-up menu windows. Bar geometry is relative to the window
 * rectangle's top-left corner and comes from where the client area sits inside it. Pop-up geometry
 * is relative to the pop-up window. Painting recomputes the same layouts that the menu loop
 * offsets to the screen and hit-tests, so what is drawn and what is clicked agree.
 */
#include "platform/win/menu_paint.h"

#include <algorithm>
#include <string>

#include "platform/gdi/gdi.h"
#include "platform/gdi/mnemonic.h"
#include "platform/gdi/sys_colors.h"
#include "platform/win/control_looks.h"
#include "platform/win/manager_frames.h"
#include "platform/win/menu.h"
#include "platform/win/metrics.h"
#include "platform/win/window.h"

namespace platform::win {
namespace {

constexpr int kBarPadding = 6;      // left and right of a bar item's text
constexpr int kPopupFrame = 3;      // raised edge and one pixel of face
constexpr int kCheckColumn = 18;    // room for the check mark left of the text
constexpr int kArrowColumn = 18;    // room for a cascade's arrow right of the text
constexpr int kAccelGap = 24;       // between the text and its accelerator text
constexpr int kSeparatorHeight = 9;
// This is the smallest outer width; without both frames it leaves an inner width of at least 74.
constexpr int kMinPopupWidth = 80;

// Measuring uses this copy of the stock GUI font, while painting selects the stock object itself,
// so measured widths and drawn text agree.
LOGFONTA MenuFont() {
  LOGFONTA lf{};
  GetObject(GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
  return lf;
}

// An item's text splits at a tab into the label and the accelerator text shown at the right.
void SplitAtTab(const std::string& s, std::string* label, std::string* accel) {
  // Without a tab, substr(0, npos) keeps the whole text as the label and the accelerator stays
  // empty; only the first tab splits.
  const std::size_t tab = s.find('\t');
  *label = s.substr(0, tab);
  *accel = tab == std::string::npos ? std::string() : s.substr(tab + 1);
}

int TextWidth(const LOGFONTA& font, const std::string& s) {
  return static_cast<int>(gdi::MeasureText(font, s.c_str(), static_cast<int>(s.size())).cx);
}

int ItemHeight(const LOGFONTA& font) {
  const TEXTMETRICA tm = gdi::MeasureFontMetrics(font);
  // The height is at least the system menu height; a taller font adds 6 pixels of margin, so a
  // 16-pixel font gives 22 when that exceeds SM_CYMENU.
  return std::max<int>(GetSystemMetrics(SM_CYMENU), static_cast<int>(tm.tmHeight) + 6);
}

// Draws a label with its mnemonic underlined, vertically centred in r.
void DrawLabel(HDC dc, const LOGFONTA& font, const std::string& raw, const RECT& r, COLORREF colour) {
  const gdi::MnemonicText l = gdi::StripMnemonic(raw);
  SetTextColor(dc, colour);
  RECT t = r;
  DrawText(dc, l.text.c_str(), static_cast<int>(l.text.size()), &t, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  if (l.mnemonic == std::string::npos) return;
  const TEXTMETRICA tm = gdi::MeasureFontMetrics(font);
  const int x0 = r.left + TextWidth(font, l.text.substr(0, l.mnemonic));
  const int x1 = x0 + TextWidth(font, l.text.substr(l.mnemonic, 1));
  // This puts the underline just under the baseline of the vertically centred text: for r 0..20,
  // tmHeight 13 and tmDescent 3, (0+20+13)/2 - 3 + 1 = 14.
  const int y = (r.top + r.bottom + static_cast<int>(tm.tmHeight)) / 2 - static_cast<int>(tm.tmDescent) + 1;
  HPEN pen = CreatePen(PS_SOLID, 1, colour);
  HGDIOBJ old = SelectObject(dc, pen);
  MoveToEx(dc, x0, y, nullptr);
  LineTo(dc, x1, y);
  SelectObject(dc, old);
  DeleteObject(pen);
}

void DrawCheck(HDC dc, const RECT& cell, bool radio, COLORREF colour) {
  const int cx = (cell.left + cell.right) / 2, cy = (cell.top + cell.bottom) / 2;
  HPEN pen = CreatePen(PS_SOLID, 1, colour);
  HBRUSH brush = CreateSolidBrush(colour);
  HGDIOBJ old_pen = SelectObject(dc, pen);
  HGDIOBJ old_brush = SelectObject(dc, brush);
  if (radio) {
    Ellipse(dc, cx - 3, cy - 3, cx + 3, cy + 3);
  } else {
    // A tick of three strokes.
    for (int d = 0; d < 3; ++d) {
      // The three passes shift the two-segment tick down one pixel each, which makes the strokes
      // three pixels thick.
      MoveToEx(dc, cx - 4, cy - 1 + d, nullptr);
      LineTo(dc, cx - 1, cy + 2 + d);
      LineTo(dc, cx + 4, cy - 3 + d);
    }
  }
  SelectObject(dc, old_brush);
  SelectObject(dc, old_pen);
  DeleteObject(brush);
  DeleteObject(pen);
}

void DrawArrow(HDC dc, const RECT& cell, COLORREF colour) {
  const int cx = (cell.left + cell.right) / 2, cy = (cell.top + cell.bottom) / 2;
  // This is a filled triangle pointing right, 4 pixels wide and 8 high, centred in the arrow
  // column.
  const POINT p[3] = {{cx - 2, cy - 4}, {cx + 2, cy}, {cx - 2, cy + 4}};
  HPEN pen = CreatePen(PS_SOLID, 1, colour);
  HBRUSH brush = CreateSolidBrush(colour);
  HGDIOBJ old_pen = SelectObject(dc, pen);
  HGDIOBJ old_brush = SelectObject(dc, brush);
  Polygon(dc, p, 3);
  SelectObject(dc, old_brush);
  SelectObject(dc, old_pen);
  DeleteObject(brush);
  DeleteObject(pen);
}

}  // namespace

RECT MenuBarRect(HWND hwnd) {
  if (!GetMenu(hwnd)) return RECT{0, 0, 0, 0};
  RECT window{};
  GetWindowRect(hwnd, &window);
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  // The left border is the client origin's offset from the window's left edge. The bar is
  // SM_CYMENU high and ends where the client area starts; its right end assumes an equal right
  // border. For a window at (100, 50), 400 wide, with client origin (104, 90) and SM_CYMENU 19,
  // the bar is {4, 21, 396, 40}.
  const int left = origin.x - window.left;
  const int bottom = origin.y - window.top;
  const int width = window.right - window.left;
  return RECT{left, bottom - GetSystemMetrics(SM_CYMENU), std::max(left, width - left), bottom};
}

std::vector<RECT> MenuBarItemRects(HWND hwnd) {
  std::vector<RECT> out;
  HMENU menu = GetMenu(hwnd);
  if (!menu) return out;
  const RECT bar = MenuBarRect(hwnd);
  const LOGFONTA font = MenuFont();
  const int count = GetMenuItemCount(menu);
  std::vector<int> widths;
  // This is the index of the first MF_RIGHTJUSTIFY title; it and every title after it are packed
  // against the bar's right end, and a value of count means there is none.
  int right_from = count;
  for (int i = 0; i < count; ++i) {
    const auto info = platform::win::DescribeMenuItem(menu, static_cast<UINT>(i), MF_BYPOSITION);
    widths.push_back(TextWidth(font, gdi::StripMnemonic(info.text).text) + 2 * kBarPadding);
    if ((info.flags & MF_RIGHTJUSTIFY) && right_from == count) right_from = i;
  }
  int x = bar.left;
  for (int i = 0; i < right_from; ++i) {
    out.push_back(RECT{x, bar.top, x + widths[static_cast<std::size_t>(i)], bar.bottom});
    x += widths[static_cast<std::size_t>(i)];
  }
  int tail = 0;
  for (int i = right_from; i < count; ++i) tail += widths[static_cast<std::size_t>(i)];
  // The right-justified group never starts left of the last left-placed title. With a bar of
  // 4..396 and widths 40, 50, 60 where the third is justified, the titles are 4..44 and 44..94,
  // then x = max(94, 336) gives 336..396.
  x = std::max<int>(x, bar.right - tail);
  for (int i = right_from; i < count; ++i) {
    out.push_back(RECT{x, bar.top, x + widths[static_cast<std::size_t>(i)], bar.bottom});
    x += widths[static_cast<std::size_t>(i)];
  }
  return out;
}

void PaintMenuBar(HDC dc, HWND hwnd, int hot) {
  HMENU menu = GetMenu(hwnd);
  if (!menu) return;
  const RECT bar = MenuBarRect(hwnd);
  FillRect(dc, &bar, GetSysColorBrush(COLOR_MENU));
  const LOGFONTA font = MenuFont();
  HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(dc, TRANSPARENT);
  const std::vector<RECT> items = MenuBarItemRects(hwnd);
  for (std::size_t i = 0; i < items.size(); ++i) {
    const auto info = platform::win::DescribeMenuItem(menu, static_cast<UINT>(i), MF_BYPOSITION);
    const bool grey = (info.flags & (MF_GRAYED | MF_DISABLED)) != 0;
    // hot indexes the bar's titles, so -1 lights none; a greyed title keeps grey text even when
    // lit.
    const bool lit = static_cast<int>(i) == hot;
    if (lit) FillRect(dc, &items[i], GetSysColorBrush(COLOR_HIGHLIGHT));
    RECT t = items[i];
    t.left += kBarPadding;
    const int colour = grey ? COLOR_GRAYTEXT : lit ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT;
    DrawLabel(dc, font, info.text, t, GetSysColor(colour));
  }
  SelectObject(dc, old);
}

RECT SystemMenuBoxRect(HWND hwnd) {
  const auto style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
  // There is no box for child windows, for windows without a window menu or a full caption, or
  // while the window manager draws the frame and caption.
  if ((style & WS_CHILD) || !(style & WS_SYSMENU) || (style & WS_CAPTION) != WS_CAPTION ||
      platform::win::ManagerFramesStyle(style))
    return RECT{0, 0, 0, 0};
  RECT window{};
  GetWindowRect(hwnd, &window);
  POINT origin{0, 0};
  ClientToScreen(hwnd, &origin);
  // The square sits one pixel inside the frame and uses the left border width for both offsets. A
  // border of 4 and SM_CYCAPTION 18 give {5, 5, 20, 20}.
  const int border = origin.x - window.left;
  const int side = GetSystemMetrics(SM_CYCAPTION) - 3;
  return RECT{border + 1, border + 1, border + 1 + side, border + 1 + side};
}

void PaintSystemMenuBox(HDC dc, const RECT& box) {
  if (IsRectEmpty(&box)) return;
  FillRect(dc, &box, GetSysColorBrush(COLOR_BTNFACE));
  PaintEdge(dc, box, false);
  const int cy = (box.top + box.bottom) / 2;
  // The mark is a bar two pixels high, inset 4 on each side and vertically centred, with a
  // one-pixel shadow under it shifted one pixel right.
  const RECT bar{box.left + 4, cy - 1, box.right - 4, cy + 1};
  const RECT shadow{bar.left + 1, bar.bottom, bar.right + 1, bar.bottom + 1};
  FillRect(dc, &shadow, GetSysColorBrush(COLOR_BTNSHADOW));
  FillRect(dc, &bar, GetSysColorBrush(COLOR_WINDOWTEXT));
}

PopupMenuLayout LayoutPopupMenu(HMENU menu) {
  PopupMenuLayout out;
  const int count = GetMenuItemCount(menu);
  // A negative count ends with an empty layout: no items and zero size.
  if (count < 0) return out;
  const LOGFONTA font = MenuFont();
  const int height = ItemHeight(font);
  int label_width = 0, accel_width = 0;
  for (int i = 0; i < count; ++i) {
    const auto info = platform::win::DescribeMenuItem(menu, static_cast<UINT>(i), MF_BYPOSITION);
    if (info.flags & MF_SEPARATOR) continue;
    std::string label, accel;
    SplitAtTab(info.text, &label, &accel);
    label_width = std::max(label_width, TextWidth(font, gdi::StripMnemonic(label).text));
    if (!accel.empty()) accel_width = std::max(accel_width, TextWidth(font, accel));
  }
  // One inner width fits every row: the check column, the widest label, the gap plus the widest
  // accelerator when any item has one, and the arrow column. A label of 60 and an accelerator of
  // 30 give 150, so the outer width is 156.
  const int inner = std::max(kMinPopupWidth - 2 * kPopupFrame,
                             kCheckColumn + label_width + (accel_width ? kAccelGap + accel_width : 0) + kArrowColumn);
  int y = kPopupFrame;
  for (int i = 0; i < count; ++i) {
    const auto info = platform::win::DescribeMenuItem(menu, static_cast<UINT>(i), MF_BYPOSITION);
    // Separators take kSeparatorHeight and still get a rectangle, so the rectangle indices stay in
    // line with the item positions.
    const int h = (info.flags & MF_SEPARATOR) ? kSeparatorHeight : height;
    out.items.push_back(RECT{kPopupFrame, y, kPopupFrame + inner, y + h});
    y += h;
  }
  // Rows stack downward from the top frame. With ItemHeight 19, an item, a separator and an item
  // lie at 3..22, 22..31 and 31..50, and the height is 53.
  out.size = SIZE{inner + 2 * kPopupFrame, y + kPopupFrame};
  return out;
}

void PaintPopupMenu(HDC dc, HMENU menu, int selected) {
  const PopupMenuLayout layout = LayoutPopupMenu(menu);
  const RECT all{0, 0, layout.size.cx, layout.size.cy};
  FillRect(dc, &all, GetSysColorBrush(COLOR_MENU));
  PaintEdge(dc, all, false);
  const LOGFONTA font = MenuFont();
  HGDIOBJ old = SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(dc, TRANSPARENT);
  for (std::size_t i = 0; i < layout.items.size(); ++i) {
    const RECT& r = layout.items[i];
    const auto info = platform::win::DescribeMenuItem(menu, static_cast<UINT>(i), MF_BYPOSITION);
    if (info.flags & MF_SEPARATOR) {
      const int y = (r.top + r.bottom) / 2 - 1;
      const RECT dark{r.left + 1, y, r.right - 1, y + 1};
      // This draws an etched line: a shadow-coloured pixel row above a highlight-coloured one at
      // the row's middle, inset one pixel on each side.
      const RECT light{r.left + 1, y + 1, r.right - 1, y + 2};
      FillRect(dc, &dark, GetSysColorBrush(COLOR_BTNSHADOW));
      FillRect(dc, &light, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
      continue;
    }
    const bool grey = (info.flags & (MF_GRAYED | MF_DISABLED)) != 0;
    const bool lit = static_cast<int>(i) == selected;
    if (lit) FillRect(dc, &r, GetSysColorBrush(COLOR_HIGHLIGHT));
    // Greyed wins over lit, so a highlighted greyed item shows grey text on the highlight fill.
    const COLORREF colour = GetSysColor(grey ? COLOR_GRAYTEXT : lit ? COLOR_HIGHLIGHTTEXT : COLOR_MENUTEXT);
    if (info.flags & MF_CHECKED)
      DrawCheck(dc, RECT{r.left, r.top, r.left + kCheckColumn, r.bottom}, (info.flags & MFT_RADIOCHECK) != 0, colour);
    std::string label, accel;
    SplitAtTab(info.text, &label, &accel);
    DrawLabel(dc, font, label, RECT{r.left + kCheckColumn, r.top, r.right - kArrowColumn, r.bottom}, colour);
    if (!accel.empty()) {
      RECT a{r.left, r.top, r.right - kArrowColumn, r.bottom};
      SetTextColor(dc, colour);
      DrawText(dc, accel.c_str(), static_cast<int>(accel.size()), &a, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    if (info.flags & MF_POPUP) DrawArrow(dc, RECT{r.right - kArrowColumn, r.top, r.right, r.bottom}, colour);
  }
  SelectObject(dc, old);
}

}  // namespace platform::win
