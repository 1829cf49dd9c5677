/*
 * Works out where top-level windows may lie and moves rectangles into that area one axis at a
 * time. PlacingArea shrinks the work area by the window manager's frame extents. MoveIntoWorkArea
 * clamps a rectangle into that area through IntoSpan. FitOverOwner and KeepOnScreen both end in
 * MoveIntoWorkArea, and KeepOnScreen then applies the result with SetWindowPos.
 */
#include "platform/win/screen_fit.h"

#include <algorithm>

#include "platform/win/manager_frames.h"
#include "platform/win/metrics.h"
#include "platform/win/rect.h"
#include "platform/win/window.h"

namespace platform::win {
namespace {

// One axis: the start of a span of `size` within [low, high).
int IntoSpan(int start, int size, int low, int high) {
  // For example, in the span 0 to 1000 a start of 900 with size 200 gives 800, and a size of 1200
  // gives 0.
  if (size >= high - low) return low;
  return std::clamp(start, low, high - size);
}

}  // namespace

RECT PlacingArea() {
  RECT area = WorkArea();
  const RECT frame = ManagerFrameExtents();
  area.left += frame.left;
  area.top += frame.top;
  area.right -= frame.right;
  area.bottom -= frame.bottom;
  return area;
}

RECT MoveIntoWorkArea(const RECT& r) {
  const RECT area = PlacingArea();
  const int w = r.right - r.left, h = r.bottom - r.top;
  const int x = IntoSpan(r.left, w, area.left, area.right);
  const int y = IntoSpan(r.top, h, area.top, area.bottom);
  return RECT{x, y, x + w, y + h};
}

RECT FitOverOwner(const RECT& owner, POINT wanted, SIZE size) {
  const RECT area = PlacingArea();
  int x = wanted.x, y = wanted.y;
  // Centring uses integer halves: an area from 0 to 1000 and a width of 300 give x = 350. The
  // clamp that follows still applies.
  if (size.cx > owner.right - owner.left) x = area.left + ((area.right - area.left) - size.cx) / 2;
  if (size.cy > owner.bottom - owner.top) y = area.top + ((area.bottom - area.top) - size.cy) / 2;
  return MoveIntoWorkArea(RECT{x, y, x + size.cx, y + size.cy});
}

void KeepOnScreen(HWND window) {
  RECT r{};
  // Child windows are left where they are, as are windows whose rectangle cannot be read.
  if (!GetWindowRect(window, &r) || (GetWindowLong(window, GWL_STYLE) & WS_CHILD)) return;
  const RECT area = PlacingArea();
  // Only a window with a sizing frame is shrunk to the area's size; any other window is only
  // moved, and a larger one then starts at the area's left or top edge.
  if (GetWindowLong(window, GWL_STYLE) & WS_THICKFRAME) {
    r.right = r.left + std::min(r.right - r.left, area.right - area.left);
    r.bottom = r.top + std::min(r.bottom - r.top, area.bottom - area.top);
  }
  const RECT placed = MoveIntoWorkArea(r);
  RECT now{};
  GetWindowRect(window, &now);
  // Comparing with the current rectangle avoids a SetWindowPos call, and the move and size
  // messages it sends, when nothing changes.
  if (EqualRect(&placed, &now)) return;
  SetWindowPos(window, nullptr, placed.left, placed.top, placed.right - placed.left, placed.bottom - placed.top,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

}  // namespace platform::win
