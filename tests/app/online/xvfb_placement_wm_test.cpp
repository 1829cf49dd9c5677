// The real vqpt32 under window managers (openbox, metacity) against the real inverter-sim program: the remote
// control and the short user list, placed just below the main window's menu bar, keep the bar free: their frame
// (as the manager tells it, _NET_FRAME_EXTENTS) begins at or below the bar's lower edge, so the main window's menus
// stay reachable by a click while they are open. A screenshot of the screen is left in the test folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "tests/app/xvfb_sim_fixture.h"

namespace {

using namespace xvfb_test;

const std::string kListCaption = "Userdefined short parameterlist";

class XvfbPlacementUnderWindowManager : public VqptSimUnderManagerTest {
 protected:
  // The top of the window's frame on the screen: the window's top less the frame the manager put above it.
  int FrameTop(Window w) {
    const std::vector<long> extents = xtest::PropertyValues(user_, w, "_NET_FRAME_EXTENTS");
    return xtest::ScreenRectOf(user_, w).y - (extents.size() == 4 ? static_cast<int>(extents[2]) : 0);
  }
  // The lower edge of the main window's menu bar: under a manager the X window begins with the bar.
  int MenuBarBottom(Window main) { return xtest::ScreenRectOf(user_, main).y + GetSystemMetrics(SM_CYMENU); }
};

TEST_P(XvfbPlacementUnderWindowManager, WindowsPlacedBelowTheMenuLeaveTheMenuBarFree) {
  Program program(binary_, server_.display(), com1_);
  const Window main = WaitForMainWindow(program);
  ASSERT_NE(main, 0u);
  const Window remote = OpenRemoteControl();
  ASSERT_NE(remote, 0u) << sim_->Log();
  // The manager places the window as it takes it in; the wait ends once it stands below the menu bar.
  EXPECT_TRUE(WaitFor([&] { return FrameTop(remote) >= MenuBarBottom(main); }))
      << "the remote control covers the menu bar: " << FrameTop(remote) << " < " << MenuBarBottom(main);
  SavePng(DefaultRootWindow(user_), std::string("vqpt32_xvfb_remote_placed_") +
                                        std::filesystem::path(GetParam()).filename().string() + ".png");
  // The short user list, from the main window's Remote menu: eight rows below its first.
  const Window list = PickUntilShown(
      [&] {
        X({"windowfocus", "--sync", std::to_string(main)});
        if (!OpenMenuByKeys("alt+r")) return;
        for (int i = 0; i < 8; ++i) X({"key", "Down"});
        X({"key", "Return"});
      },
      kListCaption, 2);
  ASSERT_NE(list, 0u) << "the short list did not open";
  EXPECT_TRUE(WaitFor([&] { return FrameTop(list) >= MenuBarBottom(main); }))
      << "the user list covers the menu bar: " << FrameTop(list) << " < " << MenuBarBottom(main);
  SavePng(DefaultRootWindow(user_), std::string("vqpt32_xvfb_list_placed_") +
                                        std::filesystem::path(GetParam()).filename().string() + ".png");
}

INSTANTIATE_TEST_SUITE_P(Managers, XvfbPlacementUnderWindowManager, ::testing::Values(xtest::kOpenbox, xtest::kMetacity),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::filesystem::path(info.param).filename().string();
                         });

}  // namespace
