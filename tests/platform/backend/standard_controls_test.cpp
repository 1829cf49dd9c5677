// The built-in controls painted from their state, and window frames.
#include <gtest/gtest.h>

#include "platform/backend/capture.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/sys_colors.h"
#include "platform/testing/driver.h"
#include "platform/win/controls.h"
#include "platform/win/message_loop.h"
#include "platform/win/metrics.h"
#include "platform/win/standard_controls.h"
#include "platform/win/window.h"

namespace {

// Every message goes to DefWindowProc, so the host window adds no drawing of its own and the tests
// see only what the control painter draws.
LRESULT Plain(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProc(h, m, w, l); }

// Each test gets a fresh Session and a visible 300x200 overlapping top-level window in top_, which
// every control is created under.
class StandardControlsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(platform::testing::RegisterTestWindowClass("GdiControlsHost", Plain));
    top_ = CreateWindowEx(0, "GdiControlsHost", "Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 200, nullptr,
                          nullptr, nullptr, nullptr);
  }
  void TearDown() override { DestroyWindow(top_); }
  // The given style is ORed onto WS_CHILD | WS_VISIBLE, and x, y are relative to top_'s client
  // area.
  HWND Control(const char* cls, const char* text, DWORD style, int x, int y, int w, int h) {
    return CreateWindowEx(0, cls, text, WS_CHILD | WS_VISIBLE | style, x, y, w, h, top_, nullptr, nullptr, nullptr);
  }
  // Paints directly through PaintStandardControl on the control's own DC instead of waiting for
  // WM_PAINT, and fails the test if the function does not recognise the class.
  static void Paint(HWND control) {
    HDC dc = GetDC(control);
    ASSERT_TRUE(platform::win::PaintStandardControl(control, dc));
    ReleaseDC(control, dc);
  }
  // Counts the client-area pixels exactly equal to c, read back through WindowPixel one by one; a
  // 120x16 check box means 1920 reads.
  static int Count(HWND hwnd, COLORREF c) {
    RECT r;
    GetClientRect(hwnd, &r);
    int n = 0;
    for (int y = 0; y < r.bottom; ++y)
      for (int x = 0; x < r.right; ++x) n += platform::backend::WindowPixel(hwnd, x, y) == c;
    return n;
  }
  platform::testing::Session session_;
  HWND top_ = nullptr;
};

TEST_F(StandardControlsTest, ACheckedBoxShowsItsTickAndAClearOneDoesNot) {
  HWND box = Control("BUTTON", "Frame", BS_AUTOCHECKBOX, 10, 10, 120, 16);
  platform::testing::PumpUntilIdle();
  Paint(box);
  // Baseline of black pixels while the box is clear; after the check the count must grow by more
  // than 5.
  const int text_only = Count(box, RGB(0, 0, 0));
  SendMessage(box, BM_SETCHECK, BST_CHECKED, 0);
  Paint(box);
  EXPECT_GT(Count(box, RGB(0, 0, 0)), text_only + 5);
}

TEST_F(StandardControlsTest, AnEditShowsItsTextAndADisabledOneGreysIt) {
  HWND edit = Control("EDIT", "50 Hz", WS_BORDER, 10, 40, 120, 22);
  platform::testing::PumpUntilIdle();
  Paint(edit);
  // The greyed state must turn every window-text pixel to grey text: none of the first colour is
  // left, and more than 10 of the second appear.
  EXPECT_GT(Count(edit, GetSysColor(COLOR_WINDOWTEXT)), 10);
  EnableWindow(edit, FALSE);
  Paint(edit);
  EXPECT_EQ(Count(edit, GetSysColor(COLOR_WINDOWTEXT)), 0);
  EXPECT_GT(Count(edit, GetSysColor(COLOR_GRAYTEXT)), 10);
}

TEST_F(StandardControlsTest, AListHighlightsItsSelection) {
  HWND list = Control("LISTBOX", "", 0, 150, 10, 100, 80);
  SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("COM1"));
  SendMessage(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>("COM2"));
  // Selects index 1, the second string; its highlight bar must cover more than 50 pixels of the
  // 100x80 list.
  SendMessage(list, LB_SETCURSEL, 1, 0);
  platform::testing::PumpUntilIdle();
  Paint(list);
  EXPECT_GT(Count(list, GetSysColor(COLOR_HIGHLIGHT)), 50);
}

TEST_F(StandardControlsTest, UnknownClassesAreLeftAlone) {
  // A child of the host's own class, which the painter has to decline by returning false.
  HWND own = Control("GdiControlsHost", "", 0, 0, 0, 10, 10);
  HDC dc = GetDC(own);
  EXPECT_FALSE(platform::win::PaintStandardControl(own, dc));
  ReleaseDC(own, dc);
}

TEST_F(StandardControlsTest, AShownWindowGetsItsCaptionBar) {
  platform::testing::PumpUntilIdle();
  auto frame = platform::backend::CaptureWindow(top_, true);
  ASSERT_NE(frame, nullptr);
  POINT o{0, 0};
  ClientToScreen(top_, &o);
  RECT w;
  GetWindowRect(top_, &w);
  // The left frame's width is the client origin's screen x minus the window's left edge. With a
  // frame 300 wide and a border of 4, the sample falls at (294, 6), inside the caption bar and
  // clear of the frame.
  const int border = o.x - w.left;
  const COLORREF caption = platform::gdi::ToColorRef(frame->Pixel(frame->width() - border - 2, border + 2));
  EXPECT_EQ(caption, GetSysColor(COLOR_ACTIVECAPTION));
}

}  // namespace
