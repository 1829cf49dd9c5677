// Owned windows under real window managers (openbox, metacity, icewm) on a virtual X server. A message box asked
// for with the main window while the user works in an owned window is transient for the owned window, stands
// above it and is the active window; a real click on the waiting owned window leaves the box in front and active;
// once answered, the owned window is active again. A page minimized on its own comes back when its main window is
// activated. Screenshots of the screen are left in the test folder. Skipped without Xvfb, xdotool or the manager.
#include <gtest/gtest.h>

#include <X11/Xlib.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/backend/x11_display.h"
#include "platform/testing/driver.h"
#include "platform/win/controls.h"
#include "platform/win/dialog.h"
#include "platform/win/input.h"
#include "platform/win/message_box.h"
#include "platform/win/window.h"
#include "tests/support/net_wm_state.h"
#include "tests/support/xvfb.h"
#include "tests/support/xvfb_in_process.h"

namespace {

namespace drv = platform::testing;
using xtest::in_process::PumpUntil;

constexpr DialogItemTemplate kItems[] = {
    {101, WC_EDIT, "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 10, 10, 80, 12},
};
constexpr DialogTemplate kOwned{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 0, 0, 200, 120, "Owned window",
                                kItems};

INT_PTR CALLBACK PlainDialog(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG ? TRUE : FALSE; }

class X11OwnedBoxTest : public ::testing::TestWithParam<const char*> {
 protected:
  void SetUp() override {
    if (server_.display().empty() || !xtest::XvfbAndXdotoolInstalled()) GTEST_SKIP() << "no Xvfb or xdotool";
    wm_.emplace(server_.display(), GetParam());
    if (!wm_->started()) GTEST_SKIP() << "no " << GetParam();
    user_ = XOpenDisplay(server_.display().c_str());
    ASSERT_NE(user_, nullptr);
    XSetErrorHandler(xtest::IgnoreXError);
    setenv("DISPLAY", server_.display().c_str(), 1);
    std::string error;
    ASSERT_TRUE(platform::backend::StartX11Display(&error)) << error;
    started_ = true;
    ASSERT_TRUE(drv::RegisterTestWindowClass("TestOwnedBoxMain", drv::BlankWindowProc));
  }
  void TearDown() override {
    if (started_) platform::backend::StopX11Display();
    if (user_) XCloseDisplay(user_);
  }
  Window X(HWND w) { return platform::backend::X11WindowOf(w); }
  // The box stands above `owner`, is transient for it and is the manager's active window.
  bool InFrontOf(HWND box, HWND owner) {
    return PumpUntil([&] {
      return xtest::NetActiveWindow(user_) == X(box) && xtest::StackedAbove(user_, X(box), X(owner)) &&
             xtest::TransientFor(user_, X(box)) == X(owner);
    });
  }

  xtest::VirtualServer server_{"1024x768x24"};
  std::optional<xtest::WindowManager> wm_;
  Display* user_ = nullptr;
  bool started_ = false;
  drv::Session session_;
};

TEST_P(X11OwnedBoxTest, ABoxOfAnOwnedWindowStaysInFrontOfItAndGivesTheActivationBack) {
  HWND main = CreateWindowEx(0, "TestOwnedBoxMain", "Main window", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 600,
                             450, nullptr, nullptr, nullptr, nullptr);
  HWND owned = CreateDialogIndirectParam(nullptr, &kOwned, main, PlainDialog, 0);
  ASSERT_NE(owned, nullptr);
  SetWindowPos(owned, nullptr, 120, 120, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
  ShowWindow(owned, SW_SHOW);
  ASSERT_TRUE(PumpUntil([&] { return xtest::NetActiveWindow(user_) == X(owned); })) << "the owned window is not active";

  bool in_front = false, in_front_after_click = false;
  HWND box = nullptr;
  drv::OnMessageBox([&](const drv::MessageBoxRecord&) {
    box = GetActiveWindow();
    in_front = InFrontOf(box, owned);
    // A real click on the waiting owned window.
    const XRectangle r = xtest::ScreenRectOf(user_, X(owned));
    xtest::in_process::Xdotool({"mousemove", std::to_string(r.x + 20), std::to_string(r.y + r.height - 10)});
    xtest::in_process::Xdotool({"click", "1"});
    in_front_after_click = InFrontOf(box, owned);
    xtest::Screenshot(user_, DefaultRootWindow(user_))
        ->WritePng((std::filesystem::path(::testing::TempDir()) /
                    (std::string("x11_owned_box_") + std::filesystem::path(GetParam()).filename().string() + ".png"))
                       .string());
    return IDOK;
  });
  MessageBox(main, "A question of the owned window", "Information:", MB_OK);
  ASSERT_NE(box, nullptr);
  EXPECT_NE(box, owned);
  EXPECT_TRUE(in_front) << "the box opened behind the owned window or without the activation";
  EXPECT_TRUE(in_front_after_click) << "a click on the owned window buried its box";
  EXPECT_TRUE(PumpUntil([&] { return xtest::NetActiveWindow(user_) == X(owned); }))
      << "the activation did not come back to the owned window";
  EXPECT_EQ(GetActiveWindow(), owned);
}

// A page (an owned window, its main window disabled under it) minimized by openbox's minimize box takes its main
// window along; activating the main window (as Alt+Tab does) brings both back, the page in front, active and no
// longer minimized in the layer.
TEST_P(X11OwnedBoxTest, AMinimizedPageComesBackWithItsMainWindow) {
  // Only openbox offers a minimize box on a dialog whatever it asks; the others minimize none.
  if (std::string(GetParam()) != xtest::kOpenbox) GTEST_SKIP() << GetParam() << " minimizes no dialog";
  HWND main = CreateWindowEx(0, "TestOwnedBoxMain", "Main window", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 600,
                             450, nullptr, nullptr, nullptr, nullptr);
  HWND page = CreateDialogIndirectParam(nullptr, &kOwned, main, PlainDialog, 0);
  ASSERT_NE(page, nullptr);
  EnableWindow(main, FALSE);
  ShowWindow(page, SW_SHOW);
  ASSERT_TRUE(PumpUntil([&] { return xtest::NetActiveWindow(user_) == X(page); })) << "the page is not active";
  ASSERT_TRUE(xtest::in_process::Xdotool({"windowminimize", std::to_string(X(page))}));
  ASSERT_TRUE(PumpUntil([&] { return IsIconic(page) != FALSE; })) << "the page was not minimized";
  // The manager minimizes the page's whole family: the main window goes with it.
  EXPECT_TRUE(PumpUntil([&] { return IsIconic(main) != FALSE; }));
  // The user brings the main window back (as a task list or Alt+Tab does).
  ASSERT_TRUE(xtest::in_process::Xdotool({"windowactivate", std::to_string(X(main))}));
  EXPECT_TRUE(PumpUntil([&] {
    XWindowAttributes a{};
    return !IsIconic(page) && XGetWindowAttributes(user_, X(page), &a) && a.map_state == IsViewable &&
           xtest::NetActiveWindow(user_) == X(page);
  })) << "the page did not come back with its main window";
  xtest::Screenshot(user_, DefaultRootWindow(user_))
      ->WritePng((std::filesystem::path(::testing::TempDir()) /
                  (std::string("x11_page_back_") + std::filesystem::path(GetParam()).filename().string() + ".png"))
                     .string());
  EnableWindow(main, TRUE);
}

INSTANTIATE_TEST_SUITE_P(Managers, X11OwnedBoxTest,
                         ::testing::Values(xtest::kOpenbox, xtest::kMetacity, xtest::kIcewm),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::filesystem::path(info.param).filename().string();
                         });

}  // namespace
