// The shell's small services on the headless layer's fixed metrics: dialog placement by code, the help-context
// rules and the wait cursor.
#include <gtest/gtest.h>

#include "app/common/dialog_placement.h"
#include "app/common/help_context.h"
#include "app/common/shell_state.h"
#include "app/common/wait_cursor.h"
#include "platform/testing/driver.h"
#include "platform/win/manager_frames.h"
#include "platform/win/win.h"

namespace {

namespace drv = platform::testing;

// Window procedure that hands every message to DefWindowProc, so the windows placed here have only
// default behaviour.
LRESULT CALLBACK PlainProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProc(h, m, w, l); }

// One placement: the codes or offsets x and y given to PlaceDialog, and the screen position
// expected for the window's top-left corner.
struct PlaceCase {
  int x;
  int y;
  int left;
  int top;
};

// The main window is registered in the shell state at 100,50 with size 400 x 300, and the window
// to place is 120 x 80; TearDown resets the shell state so no later test sees this main window.
class PlaceDialogTest : public ::testing::TestWithParam<PlaceCase> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(drv::RegisterTestWindowClass("ShellPlain", PlainProc));
    app::ResetShellState();
    app::Shell().main = CreateWindow("ShellPlain", "main", WS_OVERLAPPEDWINDOW, 100, 50, 400, 300, nullptr, nullptr,
                                     nullptr, nullptr);
    dialog_ = CreateWindow("ShellPlain", "dialog", WS_POPUP, 0, 0, 120, 80, nullptr, nullptr, nullptr, nullptr);
  }
  void TearDown() override { app::ResetShellState(); }
  // A member, so it is built before SetUp creates the windows.
  drv::Session session_;
  HWND dialog_ = nullptr;
};

TEST_P(PlaceDialogTest, PutsTheWindowRelativeToTheMainWindow) {
  const PlaceCase& c = GetParam();
  app::PlaceDialog(dialog_, c.x, c.y);
  RECT r{};
  GetWindowRect(dialog_, &r);
  EXPECT_EQ(r.left, c.left);
  EXPECT_EQ(r.top, c.top);
  // Placement only moves the window; its 120 x 80 size stays.
  EXPECT_EQ(r.right - r.left, 120);  // never sized
  EXPECT_EQ(r.bottom - r.top, 80);
}

// Main window 100,50 - 500,350; the window 120 x 80.
const int kFrameX = GetSystemMetrics(SM_CXFRAME);
const int kFrameY = GetSystemMetrics(SM_CYFRAME);
// How far below the main window's top a window placed below the menu starts: the menu, caption and
// frame heights added.
const int kBelowMenu = GetSystemMetrics(SM_CYMENU) + GetSystemMetrics(SM_CYCAPTION) + kFrameY;

// Worked rows: -2 centres, so x = 100 + (400 - 120) / 2 = 240; 10,20 are offsets from the main
// window's corner, giving 110,70; 2000,2000 is pulled back so the window ends at the 1280 x 1024
// screen edge, 1160,944.
INSTANTIATE_TEST_SUITE_P(Codes, PlaceDialogTest,
                         ::testing::Values(PlaceCase{-1, -1, 100 + kFrameX, 50 + kBelowMenu},
                                           PlaceCase{-2, -2, 100 + (400 - 120) / 2, 50 + (300 - 80) / 2},
                                           PlaceCase{-3, -3, 500 - 120 - kFrameX, 350 - 80 - kFrameY},
                                           PlaceCase{10, 20, 110, 70}, PlaceCase{-2, -1, 240, 50 + kBelowMenu},
                                           PlaceCase{-150, -60, 0, 0},  // a negative result becomes 0
                                           PlaceCase{2000, 2000, 1280 - 120, 1024 - 80}));  // kept on the screen

struct LargeCase {
  const char* name;
  SIZE size;
  DWORD style;
  RECT expected;
};

// Windows larger than the main window (100,50 - 500,350) on the headless 1280 x 1024 screen.
TEST_F(PlaceDialogTest, AWindowLargerThanTheMainWindowLiesOnTheScreen) {
  // 600 x 700 is taller than the main window, so it is centred on the screen: (1280 - 600) / 2 =
  // 340 and (1024 - 700) / 2 = 162. A 1400-wide window starts at 0 and keeps its width unless it
  // has a sizing frame, which is cut to 1280.
  const LargeCase cases[] = {
      {"wider than the main window", {1063, 200}, WS_POPUP, {(1280 - 1063) / 2, 100, (1280 + 1063) / 2, 300}},
      {"taller too", {600, 700}, WS_POPUP, {340, 162, 940, 862}},
      {"wider than the screen", {1400, 200}, WS_POPUP, {0, 100, 1400, 300}},
      {"sizable, wider than the screen", {1400, 200}, WS_POPUP | WS_THICKFRAME, {0, 100, 1280, 300}},
  };
  for (const LargeCase& c : cases) {
    HWND w = CreateWindow("ShellPlain", "large", c.style, 0, 0, c.size.cx, c.size.cy, nullptr, nullptr, nullptr, nullptr);
    app::PlaceDialog(w, app::kPlaceCentred, app::kPlaceCentred);
    RECT r{};
    GetWindowRect(w, &r);
    EXPECT_EQ(r.left, c.expected.left) << c.name;
    EXPECT_EQ(r.top, c.expected.top) << c.name;
    EXPECT_EQ(r.right, c.expected.right) << c.name;
    EXPECT_EQ(r.bottom, c.expected.bottom) << c.name;
    // Each case's window is destroyed before the next one is created.
    DestroyWindow(w);
  }
}

// Under a window manager the main window's rectangle is its menu bar and client area, and the manager's frame
// goes around the placed window: placed below the menu, that frame leaves the menu bar free.
TEST_F(PlaceDialogTest, BelowTheMenuUnderAWindowManagerTheFrameLeavesTheMenuBarFree) {
  // Turns on manager-drawn frames with extents 5, 36, 5, 5 and turns them off again in its
  // destructor, also when an assertion leaves the test early.
  struct Frames {
    Frames() {
      platform::win::SetFramesByWindowManager(true);
      platform::win::SetManagerFrameExtents(RECT{5, 36, 5, 5});
    }
    ~Frames() {
      platform::win::SetFramesByWindowManager(false);
      platform::win::SetManagerFrameExtents(RECT{0, 0, 0, 0});
    }
  } frames;
  HMENU bar = CreateMenu();
  AppendMenu(bar, MF_STRING, 1, "&File");
  HWND main = CreateWindow("ShellPlain", "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 50, 600, 400, nullptr, bar,
                           nullptr, nullptr);
  app::Shell().main = main;
  HWND w = CreateWindow("ShellPlain", "list", WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 200, 100, nullptr, nullptr,
                        nullptr, nullptr);
  app::PlaceDialog(w, app::kPlaceBelowMenu, app::kPlaceBelowMenu);
  POINT client{0, 0};
  ClientToScreen(main, &client);
  ASSERT_GT(client.y, 50) << "the main window has its menu bar";
  RECT r{};
  GetWindowRect(w, &r);
  // The placed rectangle minus its 36-pixel top extent starts at the client area's top, just under
  // the menu bar.
  EXPECT_EQ(r.top - 36, client.y) << "the frame's top edge lies on the menu bar's lower edge";
  EXPECT_EQ(r.left - 5, 100);
}

// The returned value is the context before the call; 705 lies in 700..720 and is kept, while 2003
// lies outside and is replaced by the default 31.
TEST(HelpContext, DefaultKeepsAContextInsideTheRangeAndReplacesOneOutside) {
  app::SetHelpContext(705);
  EXPECT_EQ(app::SetDefaultHelpContext(31, 700, 720), 705);
  EXPECT_EQ(app::GetHelpContext(), 705);
  app::SetHelpContext(2003);
  EXPECT_EQ(app::SetDefaultHelpContext(31, 700, 720), 2003);
  EXPECT_EQ(app::GetHelpContext(), 31);
  app::SetDefaultHelpContext(1, -1, -1);
  EXPECT_EQ(app::GetHelpContext(), 1);
}

TEST(HelpContext, CommandsSetItOnlyForTheFourNotificationCodes) {
  struct Row {
    std::uint16_t code;
    int control;
    std::uint16_t expected;
  };
  // Rows run in order: codes 512, 1 and 768 leave the context from the row before (713), and
  // control 900, outside 700..720, falls back to 31.
  const Row rows[] = {{0, 710, 710}, {3, 711, 711}, {4, 712, 712}, {256, 713, 713},
                      {512, 714, 713}, {1, 715, 713}, {768, 716, 713}, {0, 900, 31}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.control);
    app::SetHelpContextFromCommand(31, 700, 720, r.control, r.code);
    EXPECT_EQ(app::GetHelpContext(), r.expected);
  }
}

// A second Begin does not stack, so the first End already brings back the arrow and the second End
// changes nothing.
TEST(WaitCursor, DoesNotNestAndTheFirstEndRestores) {
  drv::Session session;
  HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
  SetCursor(arrow);
  app::BeginWaitCursor();
  app::BeginWaitCursor();
  EXPECT_EQ(platform::win::StockCursorId(GetCursor()), kIdcWait);
  app::EndWaitCursor();
  EXPECT_EQ(GetCursor(), arrow);
  app::EndWaitCursor();
  EXPECT_EQ(GetCursor(), arrow);
}

}  // namespace
