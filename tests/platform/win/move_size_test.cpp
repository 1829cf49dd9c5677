// Dragging a window by the layer's own frame (no window manager): a press on the caption moves the window with
// the pointer, one on a sizing edge or corner sizes it at that edge, until the button is let go; Esc puts the
// window back; a frame that does not size (a dialog's) does not drag.
#include <gtest/gtest.h>

#include <vector>

#include "platform/testing/driver.h"
#include "platform/testing/message_log.h"
#include "platform/win/cursor.h"
#include "platform/win/input.h"
#include "platform/win/input_injection.h"
#include "platform/win/menu.h"
#include "platform/win/metrics.h"
#include "platform/win/window.h"

namespace {

namespace drv = platform::testing;

LRESULT PlainProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProc(h, m, w, l); }

constexpr RECT kStart{100, 80, 500, 380};

struct DragCase {
  const char* name;
  DWORD style;
  POINT press;  // window coordinates
  POINT by;     // how far the pointer moves
  bool escape;  // Esc before the button goes up
  RECT change;  // of the window rectangle's left, top, right, bottom
};

class MoveSizeDragTest : public ::testing::TestWithParam<DragCase> {
 protected:
  void SetUp() override { ASSERT_TRUE(drv::RegisterTestWindowClass("TestMoveSizeDrag", PlainProc)); }
  drv::Session session_;
};

TEST_P(MoveSizeDragTest, TheWindowFollowsThePointerUntilTheButtonGoesUp) {
  const DragCase& c = GetParam();
  HWND w = CreateWindowEx(0, "TestMoveSizeDrag", "t", c.style | WS_VISIBLE, kStart.left, kStart.top,
                          kStart.right - kStart.left, kStart.bottom - kStart.top, nullptr, nullptr, nullptr, nullptr);
  drv::PumpUntilIdle();
  platform::testing::MessageLog log(w, {WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE});
  // Client coordinates of a window point, before the window moves.
  auto client = [&](POINT window_point) {
    POINT p{kStart.left + window_point.x, kStart.top + window_point.y};
    ScreenToClient(w, &p);
    return p;
  };
  const POINT down = client(c.press);
  const POINT half = client(POINT{c.press.x + c.by.x / 2, c.press.y + c.by.y / 2});
  const POINT end = client(POINT{c.press.x + c.by.x, c.press.y + c.by.y});
  bool sent = false;
  drv::OnMenuIdle([&](HWND) {
    if (sent) {
      EndMenu();
      return;
    }
    sent = true;
    platform::win::InjectMouse(w, WM_MOUSEMOVE, half.x, half.y);
    platform::win::InjectMouse(w, WM_MOUSEMOVE, end.x, end.y);
    if (c.escape) {
      platform::win::InjectKey(WM_KEYDOWN, VK_ESCAPE);
      platform::win::InjectKey(WM_KEYUP, VK_ESCAPE);
    }
    platform::win::InjectMouse(w, WM_LBUTTONUP, end.x, end.y);
  });
  platform::win::InjectMouse(w, WM_LBUTTONDOWN, down.x, down.y);
  drv::PumpUntilIdle();
  RECT after{};
  GetWindowRect(w, &after);
  const RECT change{after.left - kStart.left, after.top - kStart.top, after.right - kStart.right,
                    after.bottom - kStart.bottom};
  EXPECT_TRUE(EqualRect(&change, &c.change)) << change.left << "," << change.top << "," << change.right << ","
                                             << change.bottom;
  const bool tracked = log.Count(WM_ENTERSIZEMOVE) == 1 && log.Count(WM_EXITSIZEMOVE) == 1;
  EXPECT_EQ(tracked, sent) << log.Describe();
  EXPECT_EQ(GetCapture(), nullptr);
}

constexpr DWORD kMain = WS_OVERLAPPEDWINDOW;
constexpr DWORD kDialog = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr int kCaptionY = 4 + 19 / 2;  // the frame, then the middle of the caption

INSTANTIATE_TEST_SUITE_P(
    Drags, MoveSizeDragTest,
    ::testing::Values(DragCase{"CaptionMoves", kMain, {200, kCaptionY}, {-60, 45}, false, {-60, 45, -60, 45}},
                      DragCase{"DialogCaptionMoves", kDialog, {200, kCaptionY}, {30, 20}, false, {30, 20, 30, 20}},
                      DragCase{"EscapePutsItBack", kMain, {200, kCaptionY}, {30, 20}, true, {0, 0, 0, 0}},
                      DragCase{"LeftEdgeSizes", kMain, {1, 150}, {-40, 10}, false, {-40, 0, 0, 0}},
                      DragCase{"BottomRightCornerSizes", kMain, {398, 298}, {50, 30}, false, {0, 0, 50, 30}},
                      DragCase{"TopEdgeStopsAtTheSmallestSize", kMain, {200, 1}, {0, 400}, false, {0, 300 - 27, 0, 0}},
                      DragCase{"DialogFrameDoesNotSize", kDialog, {1, 150}, {-40, 10}, false, {0, 0, 0, 0}}),
    [](const ::testing::TestParamInfo<DragCase>& info) { return std::string(info.param.name); });

// The pointer over the sizing frame shows which way a drag there sizes the window; over the caption the arrow.
TEST(MoveSizeCursorTest, TheSizingFrameShowsTheWayItSizes) {
  drv::Session session;
  ASSERT_TRUE(drv::RegisterTestWindowClass("TestMoveSizeCursor", PlainProc));
  HWND w = CreateWindowEx(0, "TestMoveSizeCursor", "t", kMain | WS_VISIBLE, kStart.left, kStart.top,
                          kStart.right - kStart.left, kStart.bottom - kStart.top, nullptr, nullptr, nullptr, nullptr);
  drv::PumpUntilIdle();
  const struct {
    POINT at;  // window coordinates
    LPCSTR shape;
  } cases[] = {{{1, 150}, IDC_SIZEWE},    {{398, 150}, IDC_SIZEWE},   {{200, 1}, IDC_SIZENS},
               {{1, 1}, IDC_SIZENWSE},    {{398, 298}, IDC_SIZENWSE}, {{398, 1}, IDC_SIZENESW},
               {{200, kCaptionY}, IDC_ARROW}, {{1, 150}, IDC_SIZEWE}};
  for (const auto& c : cases) {
    POINT p{kStart.left + c.at.x, kStart.top + c.at.y};
    ScreenToClient(w, &p);
    platform::win::InjectMouse(w, WM_MOUSEMOVE, p.x, p.y);
    drv::PumpUntilIdle();
    EXPECT_EQ(GetCursor(), LoadCursor(nullptr, c.shape)) << c.at.x << "," << c.at.y;
  }
}

}  // namespace
