/*
 * Tests the afx drawing wrappers against the GDI layer. A double-buffered paint is checked through
 * the GDI call log to prove that only one call reaches the window. Pen and brush objects are
 * checked to own their handles until detached, and a bitmap resource is loaded with its colours
 * replaced through a colour map. Before each test the fixture registers a plain window class;
 * after each test it stops the call log and expects no window object left bound, so every test
 * must destroy each window it creates.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "platform/afx/dc.h"
#include "platform/afx/gdi_objects.h"
#include "platform/afx/handle_map.h"
#include "platform/afx/wnd.h"
#include "platform/gdi/call_log.h"
#include "platform/gdi/gdi.h"
#include "platform/testing/driver.h"
#include "platform/win/bitmap_resources.h"
#include "platform/win/window.h"

namespace {

// A BMP file of 2 x 1 pixels at 24 bits: a glyph pixel (0xFFF8C0) and a background pixel (0x30405C).
std::vector<std::uint8_t> GlyphBmp() {
  // Fourteen bytes of file header, forty of info header and eight of pixel data, 62 in all: one
  // row of two 3-byte pixels is six bytes, padded to the four-byte row boundary.
  std::vector<std::uint8_t> f(14 + 40 + 8, 0);
  f[0] = 'B';
  f[1] = 'M';
  // The file size 62 goes to offset 2; the pixel offset 54 is 14 + 40, so the pixels start right
  // after both headers; hs is the info header's own size.
  const std::uint32_t size = static_cast<std::uint32_t>(f.size()), off = 54, hs = 40;
  std::memcpy(&f[2], &size, 4);
  std::memcpy(&f[10], &off, 4);
  std::memcpy(&f[14], &hs, 4);
  const std::int32_t w = 2, h = 1;
  std::memcpy(&f[18], &w, 4);
  std::memcpy(&f[22], &h, 4);
  // Offset 26 holds the plane count, which a BMP needs to be 1, and offset 28 holds the bits per
  // pixel; the zeroed rest leaves compression off.
  f[26] = 1;
  f[28] = 24;
  // Blue, green, red per pixel: 0xFFF8C0 is r C0 g F8 b FF; 0x30405C is r 5C g 40 b 30.
  const std::uint8_t pixels[] = {0xFF, 0xF8, 0xC0, 0x30, 0x40, 0x5C, 0, 0};
  // The last two bytes of pixels are the row padding, so the copy fills the vector exactly to its
  // end.
  std::memcpy(&f[54], pixels, sizeof(pixels));
  return f;
}

// Resource id the third test registers the glyph picture under; that test also expects kGlyphs + 1
// to load nothing.
constexpr UINT kGlyphs = 9161;

// Paints as the scope display does: the whole picture into a memory bitmap, then one copy to the window.
class BufferedView : public afx::CWnd {
 public:
  // Both colours are read inside OnPaint on every paint, so a test can change them before
  // invalidating.
  COLORREF background = RGB(0, 0, 0);
  COLORREF trace = RGB(0, 255, 0);

 protected:
  const afx::MessageMap* GetMessageMap() const override {
    static constexpr afx::MessageMapEntry kEntries[] = {afx::OnPaint<&BufferedView::OnPaint>()};
    static constexpr afx::MessageMap kMap{&afx::CWnd::kMessageMap, kEntries};
    return &kMap;
  }
  // Everything is drawn into a memory DC holding a bitmap of the client size, and only the final
  // BitBlt aims at the window; the first test relies on this single call.
  void OnPaint() {
    afx::CPaintDC dc(this);
    RECT client;
    GetClientRect(&client);
    afx::CDC memory;
    memory.CreateCompatibleDC(&dc);
    afx::CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dc, client.right, client.bottom);
    // The handle returned here is selected back at the end, so the bitmap wrapper is no longer
    // selected when it and the memory DC go out of scope.
    HGDIOBJ old_bitmap = memory.SelectObject(bitmap);
    memory.FillSolidRect(client, background);
    afx::CPen pen(PS_SOLID, 1, trace);
    HGDIOBJ old_pen = memory.SelectObject(pen);
    // The line at y 10 spans the full width, but the clip keeps only x 2 to 17; the test expects
    // pixel (1,10) to stay background and pixel (5,10) to be trace.
    memory.IntersectClipRect(RECT{2, 2, 18, 18});
    memory.MoveTo(0, 10);
    memory.LineTo(client.right, 10);
    // A null region drops the clip again before the old pen is put back and the copy is made.
    memory.SelectClipRgn(nullptr);
    memory.SelectObject(old_pen);
    dc.BitBlt(0, 0, client.right, client.bottom, &memory, 0, 0, SRCCOPY);
    memory.SelectObject(old_bitmap);
  }
};

class AfxDrawingTest : public ::testing::Test {
 protected:
  // An ASSERT that fails in SetUp stops the test before its body runs.
  void SetUp() override { ASSERT_TRUE(platform::testing::RegisterTestWindowClass("AfxDrawPlain", DefWindowProc)); }
  // The call log is stopped even after a failed test, so logging cannot run on into the next one.
  void TearDown() override {
    platform::gdi::StopCallLog();
    EXPECT_EQ(afx::BoundWindowCount(), 0u);
  }
  platform::testing::Session session_;
};

TEST_F(AfxDrawingTest, PaintThroughAMemoryBitmapReachesTheWindowInOneCopy) {
  BufferedView view;
  ASSERT_TRUE(view.CreateEx(0, "AfxDrawPlain", "view", WS_POPUP | WS_VISIBLE, RECT{0, 0, 20, 20}, nullptr, 0));
  platform::gdi::StartCallLog();
  // FALSE asks for no background erase, so the paint handler's own copy is the only drawing aimed
  // at the window.
  view.Invalidate(FALSE);
  platform::testing::PumpUntilIdle();
  std::vector<std::string> calls = platform::gdi::TakeCallLog();
  std::vector<std::string> to_window;
  // A log line that contains " window" counts as a call on the window; only its first word, the
  // call name, is kept, so the expected list is just "BitBlt".
  for (const std::string& line : calls)
    if (line.find(" window") != std::string::npos) to_window.push_back(line.substr(0, line.find(' ')));
  const std::vector<std::string> kOneCopy = {"BitBlt"};
  EXPECT_EQ(to_window, kOneCopy);
  afx::CClientDC dc(&view);
  EXPECT_EQ(GetPixel(dc, 1, 10), RGB(0, 0, 0));  // outside the clip
  EXPECT_EQ(GetPixel(dc, 5, 10), RGB(0, 255, 0));
  // Pixel (5,5) lies inside the clip but off the line at y 10, so it keeps the background.
  EXPECT_EQ(GetPixel(dc, 5, 5), RGB(0, 0, 0));
}

TEST_F(AfxDrawingTest, ObjectsOwnTheirHandlesUntilDetached) {
  HGDIOBJ detached;
  {
    afx::CPen pen(PS_DASH, 1, RGB(1, 2, 3));
    ASSERT_NE(pen.m_hObject, nullptr);
    LOGPEN lp{};
    EXPECT_EQ(pen.GetObject(sizeof lp, &lp), static_cast<int>(sizeof lp));
    EXPECT_EQ(lp.lopnStyle, static_cast<UINT>(PS_DASH));
    // Creating a second pen into a wrapper that already holds a handle is expected to fail rather
    // than replace it.
    EXPECT_FALSE(pen.CreatePen(PS_SOLID, 1, 0));  // holds one already
    afx::CBrush brush(RGB(4, 5, 6));
    detached = brush.Detach();
    EXPECT_EQ(brush.m_hObject, nullptr);
  }
  // The detached brush is still alive; the pen went with its object.
  LOGBRUSH lb{};
  // The full LOGBRUSH size coming back shows the handle outlived the brush wrapper that created
  // it.
  EXPECT_EQ(GetObjectA(detached, sizeof lb, &lb), static_cast<int>(sizeof lb));
  EXPECT_EQ(lb.lbColor, RGB(4, 5, 6));
  // Once detached, the handle belongs to the test, which deletes it itself.
  DeleteObject(detached);
}

TEST_F(AfxDrawingTest, MappedBitmapTurnsTheGlyphColoursIntoTheLabelColours) {
  static const std::vector<std::uint8_t> file = GlyphBmp();
  platform::win::RegisterBitmapResource(GetModuleHandle(nullptr), MAKEINTRESOURCE(kGlyphs), file.data(), file.size());
  // With the pixel bytes above, the glyph pixel 0xFFF8C0 should come out red and the background
  // pixel 0x30405C black.
  const afx::ColorMap kMap[] = {{0xFFF8C0, RGB(255, 0, 0)}, {0x30405C, RGB(0, 0, 0)}};
  afx::CBitmap glyphs;
  ASSERT_TRUE(glyphs.LoadMappedBitmap(kGlyphs, kMap, 2));
  BITMAP info{};
  ASSERT_TRUE(glyphs.GetBitmap(&info));
  EXPECT_EQ(info.bmWidth, 2);
  afx::CDC memory;
  ASSERT_TRUE(memory.CreateCompatibleDC(nullptr));
  // The bitmap is selected into a memory DC only so GetPixel can read it, then swapped back out
  // before both wrappers are destroyed.
  HGDIOBJ old = memory.SelectObject(glyphs);
  EXPECT_EQ(GetPixel(memory, 0, 0), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(memory, 1, 0), RGB(0, 0, 0));
  memory.SelectObject(old);
  afx::CBitmap missing;
  EXPECT_FALSE(missing.LoadMappedBitmap(kGlyphs + 1, kMap, 2));
  EXPECT_FALSE(missing.LoadBitmap(kGlyphs + 1));
}

}  // namespace
