/*
 * Draws the stock icons with GDI, each within 32 x 32 from a given origin. DrawStockIcon makes one
 * IconPainter for the call and picks the drawing by number. When the call returns, the painter's
 * destructor restores the DC and deletes every pen, brush and font it made. The shape functions
 * work in icon coordinates, which the painter shifts by the origin; DrawApplication alone draws
 * with the dc and origin passed beside the painter.
 */
#include "platform/gdi/stock_icons.h"

#include <cstring>
#include <initializer_list>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/sys_colors.h"

namespace platform::gdi {

namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kStopRed = RGB(204, 0, 0);
constexpr COLORREF kStopOutline = RGB(112, 0, 0);
constexpr COLORREF kSignBlue = RGB(0, 64, 192);
constexpr COLORREF kSignBlueOutline = RGB(0, 32, 112);
constexpr COLORREF kBubbleOutline = RGB(72, 72, 96);
constexpr COLORREF kWarningYellow = RGB(255, 204, 0);
constexpr COLORREF kWarningOutline = RGB(136, 96, 0);
constexpr COLORREF kWarningMark = RGB(40, 32, 0);
constexpr COLORREF kApplicationFrame = RGB(0, 0, 0);
constexpr int kCrossPenWidth = 4;
constexpr int kQuestionFontHeight = -22;

// Shapes in the icon's own 32 x 32 coordinates, drawn with a pen and a brush of their colours.
class IconPainter {
 public:
  // SaveDC comes before any selection, so the destructor's RestoreDC puts back the caller's pen,
  // brush, font, text colour and background mode.
  IconPainter(HDC dc, int x, int y) : dc_(dc), x_(x), y_(y), save_(SaveDC(dc)) {}
  ~IconPainter() {
    // Restoring first deselects the painter's objects, which GDI must not delete while they are
    // still selected.
    RestoreDC(dc_, save_);
    for (HGDIOBJ object : made_) DeleteObject(object);
  }
  IconPainter(const IconPainter&) = delete;
  IconPainter& operator=(const IconPainter&) = delete;

  // Each call makes a new pen and brush; the replaced ones stay in made_ until destruction.
  void Use(COLORREF pen, COLORREF brush, int pen_width = 1) {
    SelectObject(dc_, Made(CreatePen(PS_SOLID, pen_width, pen)));
    SelectObject(dc_, Made(CreateSolidBrush(brush)));
  }
  void Disc(int left, int top, int right, int bottom) { Ellipse(dc_, x_ + left, y_ + top, x_ + right, y_ + bottom); }
  // FillRect ignores the selected pen and brush, so this brush is never selected and is deleted at
  // once; as with every GDI rectangle, right and bottom are excluded.
  void Block(int left, int top, int right, int bottom, COLORREF colour) {
    const RECT r{x_ + left, y_ + top, x_ + right, y_ + bottom};
    HBRUSH brush = CreateSolidBrush(colour);
    FillRect(dc_, &r, brush);
    DeleteObject(brush);
  }
  void Shape(std::initializer_list<POINT> points) {
    std::vector<POINT> shifted;
    for (const POINT& p : points) shifted.push_back(POINT{x_ + p.x, y_ + p.y});
    Polygon(dc_, shifted.data(), static_cast<int>(shifted.size()));
  }
  void Line(int x0, int y0, int x1, int y1) {
    MoveToEx(dc_, x_ + x0, y_ + y0, nullptr);
    LineTo(dc_, x_ + x1, y_ + y1);
  }
  // A negative font_height asks for that character height; DT_VCENTER works only together with
  // DT_SINGLELINE, and DT_NOPREFIX keeps an ampersand from becoming an underline.
  void Sign(const char* text, COLORREF colour, int font_height, RECT box) {
    LOGFONTA lf{};
    lf.lfHeight = font_height;
    lf.lfWeight = FW_BOLD;
    std::strcpy(lf.lfFaceName, "DejaVu Sans");
    SelectObject(dc_, Made(CreateFontIndirect(&lf)));
    SetBkMode(dc_, TRANSPARENT);
    SetTextColor(dc_, colour);
    box = RECT{box.left + x_, box.top + y_, box.right + x_, box.bottom + y_};
    DrawText(dc_, text, static_cast<int>(std::strlen(text)), &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }

 private:
  template <typename Handle>
  Handle Made(Handle object) {
    made_.push_back(ToGdiObject(object));
    return object;
  }
  HDC dc_;
  int x_, y_;
  int save_;
  std::vector<HGDIOBJ> made_;
};

void DrawStop(IconPainter& p) {
  p.Use(kStopOutline, kStopRed);
  p.Disc(1, 1, 31, 31);
  // A 4-pixel white pen: the lines from (10,10) to (22,22) and from (22,10) to (10,22) cross at
  // 16, the centre of the disc.
  p.Use(kWhite, kWhite, kCrossPenWidth);
  p.Line(10, 10, 22, 22);
  p.Line(22, 10, 10, 22);
}

void DrawQuestion(IconPainter& p) {
  // The bubble, then its tail over the bubble's edge, then the tail's two outer edges.
  p.Use(kBubbleOutline, kWhite);
  p.Disc(1, 1, 31, 25);
  p.Use(kWhite, kWhite);
  p.Shape({{8, 20}, {14, 23}, {6, 30}});
  p.Use(kBubbleOutline, kWhite);
  p.Line(6, 30, 15, 24);
  p.Line(6, 30, 8, 22);
  p.Sign("?", kSignBlue, kQuestionFontHeight, RECT{0, 1, 32, 25});
}

void DrawExclamation(IconPainter& p) {
  p.Use(kWarningOutline, kWarningYellow);
  p.Shape({{16, 1}, {31, 29}, {1, 29}});
  // The bar covers columns 14 to 17 and rows 9 to 20, the dot rows 23 to 26, both inside the
  // triangle.
  p.Block(14, 9, 18, 21, kWarningMark);
  p.Block(14, 23, 18, 27, kWarningMark);
}

void DrawInformation(IconPainter& p) {
  p.Use(kSignBlueOutline, kSignBlue);
  p.Disc(1, 1, 31, 31);
  p.Block(14, 6, 18, 10, kWhite);
  p.Block(14, 12, 18, 25, kWhite);
  p.Block(12, 12, 14, 14, kWhite);
  p.Block(12, 23, 20, 25, kWhite);
}

void DrawApplication(IconPainter& p, HDC dc, int x, int y) {
  p.Use(kApplicationFrame, kWhite);
  // Rectangle draws the frame at columns 2 and 29 and rows 4 and 27; the fills below start one
  // pixel in and end before the frame, so it stays visible.
  Rectangle(dc, x + 2, y + 4, x + 30, y + 28);
  RECT bar{x + 3, y + 5, x + 29, y + 10};
  FillRect(dc, &bar, GetSysColorBrush(COLOR_ACTIVECAPTION));
  RECT body{x + 3, y + 10, x + 29, y + 27};
  FillRect(dc, &body, GetSysColorBrush(COLOR_WINDOW));
}

}  // namespace

void DrawStockIcon(HDC dc, int x, int y, std::uintptr_t number) {
  IconPainter p(dc, x, y);
  switch (number) {
    case kStockIconHand: DrawStop(p); break;
    case kStockIconQuestion: DrawQuestion(p); break;
    case kStockIconExclamation: DrawExclamation(p); break;
    case kStockIconAsterisk: DrawInformation(p); break;
    // kStockIconApplication has no case of its own: it and every unknown number reach the default.
    default: DrawApplication(p, dc, x, y); break;
  }
}

}  // namespace platform::gdi
