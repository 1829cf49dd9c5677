// Window DCs on the surfaces of top-level windows, and what a capture of a window shows.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/backend/capture.h"
#include "platform/gdi/gdi.h"
#include "platform/testing/driver.h"
#include "platform/win/message_loop.h"
#include "platform/win/window.h"
#include "platform/win/window_surfaces.h"

namespace {

// Shared by PaintProc and the tests; SetUp resets both because they outlive each test.
COLORREF g_paint_colour = RGB(255, 0, 0);
int g_paints = 0;

// On each WM_PAINT it counts the paint and fills the whole client rectangle with g_paint_colour.
// WM_ERASEBKGND is claimed as done, so only this fill reaches the surface.
LRESULT PaintProc(HWND h, UINT m, WPARAM w, LPARAM l) {
  if (m == WM_PAINT) {
    ++g_paints;
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(h, &ps);
    RECT r;
    GetClientRect(h, &r);
    HBRUSH b = CreateSolidBrush(g_paint_colour);
    FillRect(dc, &r, b);
    DeleteObject(b);
    EndPaint(h, &ps);
    return 0;
  }
  if (m == WM_ERASEBKGND) return 1;
  return DefWindowProc(h, m, w, l);
}

class WindowDcTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(platform::testing::RegisterTestWindowClass("GdiPaintTest", PaintProc));
    g_paint_colour = RGB(255, 0, 0);
    g_paints = 0;
  }
  // The default WS_POPUP style has no frame, so the client area covers the whole 200x120 window at
  // (40, 30).
  HWND Top(DWORD style = WS_POPUP | WS_VISIBLE) {
    return CreateWindowEx(0, "GdiPaintTest", "top", style, 40, 30, 200, 120, nullptr, nullptr, nullptr, nullptr);
  }
  HWND Child(HWND parent, int x, int y, int w, int h) {
    return CreateWindowEx(0, "GdiPaintTest", "child", WS_CHILD | WS_VISIBLE, x, y, w, h, parent, nullptr, nullptr,
                          nullptr);
  }
  platform::testing::Session session_;
};

// The child's client origin is (10, 20) in top's client area, so its pixel (0, 0) is top's (10,
// 20). The green line at child y = 5 lands on top's y = 25 and stays visible only for x 10 to 59,
// because the child is 50 wide.
TEST_F(WindowDcTest, AChildDrawsOnItsTopLevelSurfaceAtItsClientOrigin) {
  HWND top = Top();
  HWND child = Child(top, 10, 20, 50, 30);
  platform::testing::PumpUntilIdle();
  HDC dc = GetDC(child);
  ASSERT_NE(dc, nullptr);
  SetPixel(dc, 0, 0, RGB(0, 0, 255));
  HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 255, 0));
  SelectObject(dc, pen);
  MoveToEx(dc, 0, 5, nullptr);
  LineTo(dc, 150, 5);  // runs out of the child's client area
  // The stock pen goes back into the DC before the created pen is deleted, so the DC never holds a
  // deleted object.
  SelectObject(dc, GetStockObject(BLACK_PEN));
  DeleteObject(pen);
  ReleaseDC(child, dc);
  EXPECT_EQ(platform::backend::WindowPixel(top, 10, 20), RGB(0, 0, 255));
  EXPECT_EQ(platform::backend::WindowPixel(child, 0, 0), RGB(0, 0, 255));
  EXPECT_EQ(platform::backend::WindowPixel(top, 59, 25), RGB(0, 255, 0));
  EXPECT_NE(platform::backend::WindowPixel(top, 60, 25), RGB(0, 255, 0));  // clipped at the child's right edge
  DestroyWindow(top);
}

TEST_F(WindowDcTest, AncestorsClipTheirChildren) {
  HWND top = Top();
  // At (150, 100), only 50x20 of this 100x100 child lies inside the parent's 200x120 client area.
  // The clip box is therefore right 50 and bottom 20 in the child's coordinates.
  HWND inner = Child(top, 150, 100, 100, 100);  // reaches past the parent's client area
  platform::testing::PumpUntilIdle();
  HDC dc = GetDC(inner);
  RECT box;
  GetClipBox(dc, &box);
  EXPECT_EQ(box.right, 50);
  EXPECT_EQ(box.bottom, 20);
  ReleaseDC(inner, dc);
  DestroyWindow(top);
}

TEST_F(WindowDcTest, PaintingFollowsInvalidation) {
  HWND top = Top();
  // The first pump delivers the initial WM_PAINT in red. The invalidation below passes FALSE for
  // erase, and the next pump repaints the client area in blue.
  platform::testing::PumpUntilIdle();
  EXPECT_GT(g_paints, 0);
  EXPECT_EQ(platform::backend::WindowPixel(top, 100, 60), RGB(255, 0, 0));
  g_paint_colour = RGB(0, 0, 255);
  InvalidateRect(top, nullptr, FALSE);
  platform::testing::PumpUntilIdle();
  EXPECT_EQ(platform::backend::WindowPixel(top, 100, 60), RGB(0, 0, 255));
  DestroyWindow(top);
}

TEST_F(WindowDcTest, TheSurfaceFollowsTheWindowsSizeAndGoesWithIt) {
  HWND top = Top();
  platform::testing::PumpUntilIdle();
  ASSERT_NE(platform::win::FindTopLevelSurface(top), nullptr);
  // After the move to 300x50, the capture has to follow the new size. The red bottom-right pixel
  // (299, 49) shows the repaint covered the grown area.
  MoveWindow(top, 40, 30, 300, 50, TRUE);
  platform::testing::PumpUntilIdle();
  auto shot = platform::backend::CaptureWindow(top);
  ASSERT_NE(shot, nullptr);
  EXPECT_EQ(shot->width(), 300);
  EXPECT_EQ(shot->height(), 50);
  EXPECT_EQ(platform::backend::WindowPixel(top, 299, 49), RGB(255, 0, 0));
  // The PNG goes into gtest's temp folder and is removed once its existence is checked.
  const auto png = std::filesystem::path(::testing::TempDir()) / "gdi_window_capture.png";
  EXPECT_TRUE(platform::backend::SaveWindowPng(top, png.string()));
  EXPECT_TRUE(std::filesystem::exists(png));
  std::filesystem::remove(png);
  DestroyWindow(top);
  // Destroying the window drops its surface, and GetDC on the dead handle returns null.
  EXPECT_EQ(platform::win::FindTopLevelSurface(top), nullptr);
  EXPECT_EQ(GetDC(top), nullptr);
}

TEST_F(WindowDcTest, AWholeWindowDcStartsAtTheFrame) {
  HWND top = Top(WS_OVERLAPPEDWINDOW | WS_VISIBLE);
  platform::testing::PumpUntilIdle();
  // A window DC's origin is the window's top-left corner including the frame, so (0, 0) here is
  // the frame's first pixel in the capture.
  HDC whole = GetWindowDC(top);
  SetPixel(whole, 0, 0, RGB(0, 255, 0));
  ReleaseDC(top, whole);
  auto frame = platform::backend::CaptureWindow(top, true);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->Pixel(0, 0), 0x00FF00u);
  RECT client;
  GetClientRect(top, &client);
  RECT window;
  GetWindowRect(top, &window);
  EXPECT_EQ(frame->width(), window.right - window.left);
  // The capture also covers the frame, so its height exceeds the client height.
  EXPECT_GT(frame->height(), client.bottom);  // the caption lies outside the client area
  DestroyWindow(top);
}

}  // namespace

namespace {

// A DC of no window reports 96 dots per inch, measures text, and SetPixel returns the exact colour
// it set.
TEST(ScreenDc, GetDcOfNoWindowMeasuresAndDrawsOnTheScreen) {
  HDC screen = GetDC(nullptr);
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSY), 96);
  SIZE ext;
  EXPECT_TRUE(GetTextExtentPoint32(screen, "Hz", 2, &ext));
  EXPECT_GT(ext.cx, 0);
  EXPECT_EQ(SetPixel(screen, 5, 5, RGB(1, 2, 3)), RGB(1, 2, 3));
  ReleaseDC(nullptr, screen);
}

}  // namespace
