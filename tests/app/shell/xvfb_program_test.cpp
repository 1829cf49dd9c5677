// The real vqpt32 on a virtual X server: its window appears with its title and logo, a menu opened with a real
// click, a command picked there, the window manager's close; the exit code is 0 each time. Screenshots are
// left in the test folder. Skipped where Xvfb or xdotool is not installed.
#include <gtest/gtest.h>

#include "tests/app/xvfb_vqpt_fixture.h"

namespace {

using namespace xvfb_test;

using XvfbProgramTest = VqptXvfbTest;

TEST_F(XvfbProgramTest, WindowAppearsWithTitleAndLogoAndTheWindowManagersCloseEndsIt) {
  MappedWindows mapped(server_.display());
  Program program(kVqptBinary, server_.display());
  const Window main = WaitForMainWindow(program);
  ASSERT_NE(main, 0u) << "no window named " << kFreshTitle;
  // The logo of the fresh build (its dark blue band) lies in the middle of the window.
  int logo = 0;
  EXPECT_TRUE(WaitFor([&] { return (logo = CountPixels(main, 0x143C8C)) > 5000; })) << logo;
  SavePng(main, "vqpt32_xvfb_main.png");
  // A real click on an empty spot of the client area, away from the logo: the logo stays whole and no window
  // opens for it.
  const std::size_t windows = mapped.size();
  XWindowAttributes a{};
  XGetWindowAttributes(user_, main, &a);
  ASSERT_TRUE(X({"mousemove", "--window", std::to_string(main), "30", std::to_string(a.height - 30)}));
  ASSERT_TRUE(X({"click", "1"}));
  ASSERT_TRUE(HandledSoFar("alt+f"));
  EXPECT_TRUE(WaitFor([&] { return CountPixels(main, 0x143C8C) == logo; })) << CountPixels(main, 0x143C8C);
  EXPECT_EQ(mapped.NamesAfter(windows), std::vector<std::string>{});
  SavePng(main, "vqpt32_xvfb_main_after_click.png");
  CloseAsWindowManager(user_, main);
  EXPECT_EQ(program.WaitExit(kWaitMs), std::optional<int>(0));
}

TEST_F(XvfbProgramTest, MenuOpenedByARealClickAndACommandPicked) {
  Program program(kVqptBinary, server_.display());
  const Window main = WaitForMainWindow(program);
  ASSERT_NE(main, 0u);
  ASSERT_TRUE(ClickFileMenu(main));
  ASSERT_NE(WaitForDropDown(), 0u) << "the File menu did not open";
  SavePng(DefaultRootWindow(user_), "vqpt32_xvfb_menu.png");
  // "E&xit" by its mnemonic in the open pop-up.
  ASSERT_TRUE(X({"key", "x"}));
  EXPECT_EQ(program.WaitExit(kWaitMs), std::optional<int>(0));
}

}  // namespace
