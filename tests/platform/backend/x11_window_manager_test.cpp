// The X11 display under a window manager (openbox on a virtual X server): the layer sees that the manager draws
// frames and captions and learns how thick its frame is; a captioned window's X window is its client area with its
// menu bar, and the window rectangle the layer gives stays where the X window is when the layer moves it and when
// the manager moves or sizes it. Skipped without Xvfb or openbox.
#include <gtest/gtest.h>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <cstdlib>
#include <string>

#include "platform/backend/x11_display.h"
#include "platform/testing/driver.h"
#include "platform/win/manager_frames.h"
#include "platform/win/menu.h"
#include "platform/win/metrics.h"
#include "platform/win/window.h"
#include "tests/support/xvfb_in_process.h"

namespace {

namespace drv = platform::testing;
using xtest::in_process::PumpUntil;

LRESULT PlainProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProc(h, m, w, l); }

class X11WindowManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (server_.display().empty()) GTEST_SKIP() << "no Xvfb";
    wm_.emplace(server_.display());
    if (!wm_->started()) GTEST_SKIP() << "no openbox";
    user_ = XOpenDisplay(server_.display().c_str());
    ASSERT_NE(user_, nullptr);
    setenv("DISPLAY", server_.display().c_str(), 1);
    std::string error;
    ASSERT_TRUE(platform::backend::StartX11Display(&error)) << error;
    started_ = true;
    ASSERT_TRUE(drv::RegisterTestWindowClass("TestX11Managed", PlainProc));
  }
  void TearDown() override {
    if (started_) platform::backend::StopX11Display();
    if (user_) XCloseDisplay(user_);
  }
  // The window rectangle the layer gives and where its X window lies, the same.
  bool RectMatchesX(HWND w) {
    RECT layer{};
    GetWindowRect(w, &layer);
    const XRectangle x = xtest::ScreenRectOf(user_, platform::backend::X11WindowOf(w));
    return layer.left == x.x && layer.top == x.y && layer.right - layer.left == x.width &&
           layer.bottom - layer.top == x.height;
  }
  // The X window's frame, once the manager has put one around it.
  Window FramedBy(HWND w) {
    const Window x = platform::backend::X11WindowOf(w);
    Window frame = x;
    PumpUntil([&] { return (frame = xtest::FrameOf(user_, x)) != x; });
    return frame;
  }

  xtest::VirtualServer server_{"1024x768x24"};
  std::optional<xtest::WindowManager> wm_;
  Display* user_ = nullptr;
  bool started_ = false;
  drv::Session session_;
};

TEST_F(X11WindowManagerTest, TheWindowRectangleStaysWhereTheXWindowIsWhoeverMovesIt) {
  EXPECT_TRUE(platform::win::FramesByWindowManager());
  HMENU bar = CreateMenu();
  AppendMenu(bar, MF_STRING, 1, "&File");
  HWND w = CreateWindowEx(0, "TestX11Managed", "managed", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 200, 150, 400, 300,
                          nullptr, bar, nullptr, nullptr);
  const Window frame = FramedBy(w);
  ASSERT_NE(frame, platform::backend::X11WindowOf(w));
  // The manager's frame, as it told it (asked for at the start, or read from the window's frame).
  RECT extents{};
  EXPECT_TRUE(PumpUntil([&] {
    extents = platform::win::ManagerFrameExtents();
    return extents.top > extents.bottom;
  }));
  EXPECT_TRUE(PumpUntil([&] { return RectMatchesX(w); }));
  RECT window{}, client{};
  GetWindowRect(w, &window);
  GetClientRect(w, &client);
  EXPECT_EQ(window.left, 200);
  EXPECT_EQ(window.top, 150);
  EXPECT_EQ(client.right, 400);
  EXPECT_EQ(client.bottom, 300 - GetSystemMetrics(SM_CYMENU));
  // The frame lies around the X window as the manager told.
  const XRectangle outer = xtest::ScreenRectOf(user_, frame);
  EXPECT_EQ(outer.y, 150 - extents.top);
  EXPECT_EQ(outer.x, 200 - extents.left);

  // The layer moves it: the X window follows to the same place.
  SetWindowPos(w, nullptr, 300, 220, 420, 320, SWP_NOZORDER | SWP_NOACTIVATE);
  EXPECT_TRUE(PumpUntil([&] {
    const XRectangle x = xtest::ScreenRectOf(user_, platform::backend::X11WindowOf(w));
    return x.x == 300 && x.y == 220 && x.width == 420;
  }));
  EXPECT_TRUE(RectMatchesX(w));

  // The manager moves and sizes it (as a user dragging its caption or frame would): the layer follows.
  XEvent ev{};
  ev.xclient.type = ClientMessage;
  ev.xclient.window = platform::backend::X11WindowOf(w);
  ev.xclient.message_type = XInternAtom(user_, "_NET_MOVERESIZE_WINDOW", False);
  ev.xclient.format = 32;
  constexpr long kStaticGravityByUser = 10 | (1 << 8) | (1 << 9) | (1 << 10) | (1 << 11) | (2L << 12);
  ev.xclient.data.l[0] = kStaticGravityByUser;
  ev.xclient.data.l[1] = 120;
  ev.xclient.data.l[2] = 100;
  ev.xclient.data.l[3] = 500;
  ev.xclient.data.l[4] = 350;
  XSendEvent(user_, DefaultRootWindow(user_), False, SubstructureRedirectMask | SubstructureNotifyMask, &ev);
  XFlush(user_);
  EXPECT_TRUE(PumpUntil([&] {
    GetWindowRect(w, &window);
    return window.left == 120 && window.top == 100 && window.right - window.left == 500;
  })) << window.left << "," << window.top << " " << window.right - window.left;
  EXPECT_TRUE(RectMatchesX(w));
  GetClientRect(w, &client);
  EXPECT_EQ(client.bottom, 350 - GetSystemMetrics(SM_CYMENU));
  DestroyWindow(w);
}

}  // namespace
