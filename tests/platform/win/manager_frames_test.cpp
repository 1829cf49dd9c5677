// Frames drawn by a window manager: a top-level window with a caption is its client area with its menu bar (the
// window rectangle is what the X window shows), its hit tests and painting know no caption or frame of the
// layer's, and windows are placed and maximized with the manager's frame kept on the screen. Without a window
// manager nothing changes.
#include <gtest/gtest.h>

#include "platform/gdi/surface.h"
#include "platform/gdi/sys_colors.h"
#include "platform/testing/driver.h"
#include "platform/win/manager_frames.h"
#include "platform/win/menu.h"
#include "platform/win/message_loop.h"
#include "platform/win/metrics.h"
#include "platform/win/screen_fit.h"
#include "platform/win/window.h"
#include "platform/win/window_surfaces.h"

namespace {

namespace drv = platform::testing;

LRESULT PlainProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProc(h, m, w, l); }

constexpr RECT kExtents{2, 24, 3, 4};  // left, top (caption), right, bottom

class ManagerFramesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(drv::RegisterTestWindowClass("TestManagerFrames", PlainProc));
    platform::win::SetFramesByWindowManager(true);
    platform::win::SetManagerFrameExtents(kExtents);
  }
  void TearDown() override { platform::win::SetFramesByWindowManager(false); }
  HWND Top(DWORD style, bool menu) {
    HMENU bar = nullptr;
    if (menu) {
      bar = CreateMenu();
      AppendMenu(bar, MF_STRING, 1, "&File");
    }
    return CreateWindowEx(0, "TestManagerFrames", "t", style | WS_VISIBLE, 100, 80, 400, 300, nullptr, bar, nullptr,
                          nullptr);
  }
  drv::Session session_;
};

// The layer's non-client area of each kind of window, with and without a window manager.
struct InsetCase {
  const char* name;
  DWORD style;
  bool menu;
  bool by_manager;
  RECT insets;  // left, top, right, bottom
};

TEST_F(ManagerFramesTest, OnlyTheMenuBarIsLeftOfACaptionedWindowsFrame) {
  const int menu = GetSystemMetrics(SM_CYMENU), caption = GetSystemMetrics(SM_CYCAPTION);
  const int frame = GetSystemMetrics(SM_CXFRAME), dlg = GetSystemMetrics(SM_CXDLGFRAME);
  const InsetCase cases[] = {
      {"main window", WS_OVERLAPPEDWINDOW, true, true, RECT{0, menu, 0, 0}},
      {"dialog", WS_POPUP | WS_CAPTION | WS_SYSMENU, false, true, RECT{0, 0, 0, 0}},
      {"bordered pop-up keeps its border", WS_POPUP | WS_BORDER, false, true, RECT{1, 1, 1, 1}},
      {"main window, no manager", WS_OVERLAPPEDWINDOW, true, false, RECT{frame, frame + caption + menu, frame, frame}},
      {"dialog, no manager", WS_POPUP | WS_CAPTION | WS_SYSMENU, false, false,
       RECT{dlg, dlg + caption, dlg, dlg}},
  };
  for (const InsetCase& c : cases) {
    platform::win::SetFramesByWindowManager(c.by_manager);
    HWND w = Top(c.style, c.menu);
    RECT window{}, client{};
    GetWindowRect(w, &window);
    GetClientRect(w, &client);
    POINT origin{0, 0};
    ClientToScreen(w, &origin);
    const RECT insets{origin.x - window.left, origin.y - window.top, window.right - origin.x - client.right,
                      window.bottom - origin.y - client.bottom};
    EXPECT_TRUE(EqualRect(&insets, &c.insets)) << c.name << ": " << insets.left << "," << insets.top << ","
                                               << insets.right << "," << insets.bottom;
    RECT adjusted{0, 0, 100, 100};
    AdjustWindowRect(&adjusted, c.style, c.menu);
    EXPECT_EQ(adjusted.top, -c.insets.top) << c.name;
    EXPECT_EQ(adjusted.left, -c.insets.left) << c.name;
    DestroyWindow(w);
  }
}

TEST_F(ManagerFramesTest, TheTopRowsAreTheMenuBarAndNothingIsCaptionOrSizingFrame) {
  HWND w = Top(WS_OVERLAPPEDWINDOW, true);
  drv::PumpUntilIdle();
  RECT window{};
  GetWindowRect(w, &window);
  const int menu = GetSystemMetrics(SM_CYMENU);
  auto hit = [&](int x, int y) {
    return SendMessage(w, WM_NCHITTEST, 0, MAKEPOINTLPARAM(window.left + x, window.top + y));
  };
  EXPECT_EQ(hit(0, 0), HTMENU);
  EXPECT_EQ(hit(200, menu / 2), HTMENU);
  EXPECT_EQ(hit(0, menu), HTCLIENT);
  EXPECT_EQ(hit(399, 299), HTCLIENT);
  // The surface's top rows show the menu bar in the menu's colour, no caption; its corner no frame edge.
  auto surface = platform::win::FindTopLevelSurface(w);
  ASSERT_TRUE(surface);
  const COLORREF bar = GetSysColor(COLOR_MENU);
  const std::uint32_t bar_rgb = (GetRValue(bar) << 16) | (GetGValue(bar) << 8) | GetBValue(bar);
  const COLORREF navy = GetSysColor(COLOR_ACTIVECAPTION);
  const std::uint32_t navy_rgb = (GetRValue(navy) << 16) | (GetGValue(navy) << 8) | GetBValue(navy);
  int caption_pixels = 0;
  for (int y = 0; y < menu; ++y)
    for (int x = 0; x < surface->width(); ++x) caption_pixels += (surface->Pixel(x, y) & 0xFFFFFF) == navy_rgb;
  EXPECT_EQ(caption_pixels, 0);
  EXPECT_EQ(surface->Pixel(0, 0) & 0xFFFFFF, bar_rgb);
  EXPECT_EQ(surface->Pixel(surface->width() - 1, 1) & 0xFFFFFF, bar_rgb);
}

TEST_F(ManagerFramesTest, PlacingAndMaximizingKeepTheManagersFrameOnTheScreen) {
  const RECT area = platform::win::WorkArea();
  const RECT placed = platform::win::MoveIntoWorkArea(RECT{-50, -50, 250, 150});
  EXPECT_EQ(placed.left, area.left + kExtents.left);
  EXPECT_EQ(placed.top, area.top + kExtents.top);
  const RECT low = platform::win::MoveIntoWorkArea(RECT{area.right - 100, area.bottom - 100, area.right + 200, area.bottom + 100});
  EXPECT_EQ(low.right, area.right - kExtents.right);
  EXPECT_EQ(low.bottom, area.bottom - kExtents.bottom);
  HWND w = Top(WS_OVERLAPPEDWINDOW, true);
  ShowWindow(w, SW_SHOWMAXIMIZED);
  RECT window{};
  GetWindowRect(w, &window);
  const RECT expected{area.left + kExtents.left, area.top + kExtents.top, area.right - kExtents.right,
                      area.bottom - kExtents.bottom};
  EXPECT_TRUE(EqualRect(&window, &expected)) << window.left << "," << window.top << "," << window.right << ","
                                             << window.bottom;
}

}  // namespace
