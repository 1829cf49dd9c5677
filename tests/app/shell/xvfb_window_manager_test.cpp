// The real vqpt32 on a virtual X server with and without a window manager. Under openbox the main window, a page
// and a message box each wear the manager's one caption (their X windows begin with the menu bar or the client
// area); the page and the box are transient dialogs of the main window without minimize and maximize boxes, and
// the main window's menu opens from its top rows. Without a window manager a drag on the layer's own caption
// moves the main window and a drag on its sizing corner sizes it. Screenshots are left in the test folder.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/app/xvfb_vqpt_fixture.h"

namespace {

using namespace xvfb_test;

constexpr std::uint32_t kCaptionNavy = 0x000080;  // the layer's active caption
constexpr std::uint32_t kMenuGrey = 0xC0C0C0;

class XvfbWindowManagerTest : public VqptXvfbTest {
 protected:
  // Rows of the layer's caption among the top rows of a window: rows mostly in its colour (a selected text or
  // the caret is navy too, but never half a row).
  int CaptionRows(Window w, int rows) {
    const auto shot = Screenshot(user_, w);
    int caption_rows = 0;
    for (int y = 0; y < rows && y < shot->height(); ++y) {
      int n = 0;
      for (int x = 0; x < shot->width(); ++x) n += shot->Pixel(x, y) == kCaptionNavy;
      caption_rows += 2 * n > shot->width();
    }
    return caption_rows;
  }
  // The share of the first row in the menu bar's grey, in per cent.
  int MenuGreyInFirstRow(Window w) {
    const auto shot = Screenshot(user_, w);
    int n = 0;
    for (int x = 0; x < shot->width(); ++x) n += shot->Pixel(x, 1) == kMenuGrey;
    return shot->width() > 0 ? 100 * n / shot->width() : 0;
  }
  // A transient dialog of `owner` that asks for no minimize and no maximize box.
  void ExpectOwnedDialog(Window w, Window owner, const std::string& what) {
    EXPECT_EQ(xtest::TransientFor(user_, w), owner) << what;
    EXPECT_EQ(xtest::AtomNames(user_, w, "_NET_WM_WINDOW_TYPE"),
              std::vector<std::string>{"_NET_WM_WINDOW_TYPE_DIALOG"})
        << what;
    const long decorations = xtest::MotifDecorations(user_, w);
    EXPECT_NE(decorations & xtest::kMotifDecorTitle, 0) << what;
    EXPECT_EQ(decorations & (xtest::kMotifDecorMinimize | xtest::kMotifDecorMaximize), 0) << what;
  }
};

TEST_F(XvfbWindowManagerTest, UnderAWindowManagerEachWindowWearsOneCaptionAndOwnedOnesAreTransientDialogs) {
  xtest::WindowManager wm(server_.display());
  if (!wm.started()) GTEST_SKIP() << "no openbox";
  Program program(kVqptBinary, server_.display());
  const Window main = WaitForMainWindow(program);
  ASSERT_NE(main, 0u);
  SavePng(DefaultRootWindow(user_), "vqpt32_xvfb_wm_main.png");
  // The manager framed it (the frame is larger by its caption); the X window begins with the menu bar.
  const Window frame = xtest::FrameOf(user_, main);
  ASSERT_NE(frame, main);
  EXPECT_GT(xtest::ScreenRectOf(user_, frame).height, xtest::ScreenRectOf(user_, main).height + 10);
  EXPECT_EQ(CaptionRows(main, 2 * GetSystemMetrics(SM_CYCAPTION)), 0);
  EXPECT_GT(MenuGreyInFirstRow(main), 80);
  EXPECT_EQ(xtest::TransientFor(user_, main), 0u);
  EXPECT_EQ(xtest::AtomNames(user_, main, "_NET_WM_WINDOW_TYPE"), std::vector<std::string>{"_NET_WM_WINDOW_TYPE_NORMAL"});
  const long decorations = xtest::MotifDecorations(user_, main);
  EXPECT_EQ(decorations & (xtest::kMotifDecorTitle | xtest::kMotifDecorMinimize | xtest::kMotifDecorMaximize),
            xtest::kMotifDecorTitle | xtest::kMotifDecorMinimize | xtest::kMotifDecorMaximize);

  // "File" from the top rows of the X window: its drop-down opens below the bar.
  ASSERT_TRUE(X({"mousemove", "--window", std::to_string(main), "12", std::to_string(GetSystemMetrics(SM_CYMENU) / 2)}));
  ASSERT_TRUE(X({"click", "1"}));
  const Window drop = WaitForDropDown();
  ASSERT_NE(drop, 0u) << "the menu bar did not open";
  const XRectangle bar = xtest::ScreenRectOf(user_, main);
  const XRectangle list = xtest::ScreenRectOf(user_, drop);
  EXPECT_NEAR(list.y, bar.y + GetSystemMetrics(SM_CYMENU), 2);
  EXPECT_NEAR(list.x, bar.x, 4);
  SavePng(DefaultRootWindow(user_), "vqpt32_xvfb_wm_menu.png");
  ASSERT_TRUE(X({"key", "Escape"}));
  ASSERT_TRUE(WaitForNoDropDown());

  // A parameter page: a transient dialog of the main window, modal, one caption.
  PickProjectingItem(main, 5);
  const Window page = WaitForPainted("K.. Comments");
  ASSERT_NE(page, 0u) << "the comments page did not open";
  SavePng(DefaultRootWindow(user_), "vqpt32_xvfb_wm_page.png");
  ExpectOwnedDialog(page, main, "page");
  EXPECT_EQ(xtest::AtomNames(user_, page, "_NET_WM_STATE"), std::vector<std::string>{"_NET_WM_STATE_MODAL"});
  EXPECT_EQ(CaptionRows(page, 2 * GetSystemMetrics(SM_CYCAPTION)), 0);
  EXPECT_NE(xtest::FrameOf(user_, page), page);
  // A click on the disabled main window leaves the page above it.
  ASSERT_TRUE(X({"mousemove", "--window", std::to_string(main), "40", std::to_string(bar.height - 40)}));
  ASSERT_TRUE(X({"click", "1"}));
  EXPECT_TRUE(WaitFor([&] { return xtest::StackingPlace(user_, page) > xtest::StackingPlace(user_, main); }));
  ASSERT_TRUE(X({"key", "Escape"}));
  ASSERT_TRUE(WaitForWindowGone("K.. Comments")) << "the page stayed open";

  // A message box (F1: there is no help): a transient dialog of the main window as well.
  ASSERT_TRUE(X({"windowfocus", "--sync", std::to_string(main)}));
  ASSERT_TRUE(X({"key", "F1"}));
  const Window box = WaitForPainted("Fault");
  ASSERT_NE(box, 0u) << "F1 showed nothing";
  SavePng(DefaultRootWindow(user_), "vqpt32_xvfb_wm_box.png");
  ExpectOwnedDialog(box, main, "message box");
  EXPECT_EQ(CaptionRows(box, 2 * GetSystemMetrics(SM_CYCAPTION)), 0);
  ASSERT_TRUE(X({"key", "Return"}));
  ASSERT_TRUE(WaitForWindowGone("Fault"));

  CloseAsWindowManager(user_, main);
  EXPECT_EQ(program.WaitExit(kWaitMs), std::optional<int>(0));
}

TEST_F(XvfbWindowManagerTest, WithoutAWindowManagerACaptionDragMovesTheWindowAndACornerDragSizesIt) {
  Program program(kVqptBinary, server_.display());
  const Window main = WaitForMainWindow(program);
  ASSERT_NE(main, 0u);
  const XRectangle before = xtest::ScreenRectOf(user_, main);
  const int frame = GetSystemMetrics(SM_CXFRAME);
  const std::string id = std::to_string(main);
  // The caption, 120 pixels from the left: pressed, dragged by (-40, +30) in two steps, let go.
  ASSERT_TRUE(X({"mousemove", "--window", id, "120", std::to_string(frame + GetSystemMetrics(SM_CYCAPTION) / 2)}));
  // The program takes the press, the moves and the release in the order sent.
  ASSERT_TRUE(X({"mousedown", "1"}));
  ASSERT_TRUE(X({"mousemove_relative", "--", "-20", "15"}));
  ASSERT_TRUE(X({"mousemove_relative", "--", "-20", "15"}));
  ASSERT_TRUE(X({"mouseup", "1"}));
  XRectangle moved{};
  EXPECT_TRUE(WaitFor([&] {
    moved = xtest::ScreenRectOf(user_, main);
    return moved.x == before.x - 40 && moved.y == before.y + 30;
  })) << moved.x << "," << moved.y << " from " << before.x << "," << before.y;
  EXPECT_EQ(moved.width, before.width);
  EXPECT_EQ(moved.height, before.height);
  SavePng(DefaultRootWindow(user_), "vqpt32_xvfb_caption_drag.png");

  // The bottom right corner of the sizing frame: dragged by (-60, -50).
  ASSERT_TRUE(X({"mousemove", "--window", id, std::to_string(moved.width - 2), std::to_string(moved.height - 2)}));
  ASSERT_TRUE(X({"mousedown", "1"}));
  ASSERT_TRUE(X({"mousemove_relative", "--", "-60", "-50"}));
  ASSERT_TRUE(X({"mouseup", "1"}));
  XRectangle sized{};
  EXPECT_TRUE(WaitFor([&] {
    sized = xtest::ScreenRectOf(user_, main);
    return sized.width == moved.width - 60 && sized.height == moved.height - 50;
  })) << sized.width << "x" << sized.height << " from " << moved.width << "x" << moved.height;
  EXPECT_EQ(sized.x, moved.x);
  EXPECT_EQ(sized.y, moved.y);
  ASSERT_TRUE(WaitFor([&] { return xtest::Painted(user_, main); }));
  SavePng(DefaultRootWindow(user_), "vqpt32_xvfb_corner_drag.png");
  CloseAsWindowManager(user_, main);
  EXPECT_EQ(program.WaitExit(kWaitMs), std::optional<int>(0));
}

}  // namespace
