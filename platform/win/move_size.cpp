/*
 * Tracks the move or size of a top-level window, either from the keyboard (TrackMoveSize) or while
 * the left button is held (DragMoveSize). Each entry fills a Tracking with the start rectangle,
 * the WM_GETMINMAXINFO limits and a grip point, and Run publishes it in g_tracking. Run then
 * passes each message of a modal loop to Intercept. Intercept sends pointer moves to OnPointer and
 * arrows to OnArrow, and both end in Place, which clamps the size and moves the window. The loop
 * stops once ended is set or the window is gone, and keep decides whether the window stays or
 * returns to start.
 */
#include "platform/win/move_size.h"

#include <algorithm>

#include "platform/win/cursor.h"
#include "platform/win/detail/queue.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "platform/win/messages.h"
#include "platform/win/metrics.h"
#include "platform/win/rect.h"
#include "platform/win/window.h"

namespace platform::win {
namespace {

enum class Edge { kNone, kLeft, kTop, kRight, kBottom };

// The edges a pointer drag moves.
enum EdgeBits : unsigned { kLeftBit = 1, kTopBit = 2, kRightBit = 4, kBottomBit = 8 };

struct Tracking {
  HWND hwnd = nullptr;
  bool size = false;
  Edge edge = Edge::kNone;
  RECT start{};    // the window where it was
  RECT now{};      // and where it is
  // For a keyboard move this is the caption middle, and for a drag it is the press point; drags
  // measure the pointer's travel from it.
  POINT grip{};    // the pointer at the start (move)
  MINMAXINFO limits{};
  // Stops the loop; unless keep is also set, Run moves the window back to start.
  bool ended = false;
  bool keep = false;
  bool drag = false;     // follows the pointer while the button is held
  unsigned edges = 0;    // EdgeBits a sizing drag moves
};

unsigned EdgesOfDrag(int size_drag) {
  switch (size_drag) {
    case kSizeDragLeft: return kLeftBit;
    case kSizeDragRight: return kRightBit;
    case kSizeDragTop: return kTopBit;
    case kSizeDragTopLeft: return kTopBit | kLeftBit;
    case kSizeDragTopRight: return kTopBit | kRightBit;
    case kSizeDragBottom: return kBottomBit;
    case kSizeDragBottomLeft: return kBottomBit | kLeftBit;
    case kSizeDragBottomRight: return kBottomBit | kRightBit;
    default: return 0;
  }
}

// The edges that move: the one an arrow picked, or those under the press of a drag.
unsigned MovingEdges(const Tracking& t) {
  if (t.drag) return t.edges;
  switch (t.edge) {
    case Edge::kLeft: return kLeftBit;
    case Edge::kTop: return kTopBit;
    case Edge::kRight: return kRightBit;
    case Edge::kBottom: return kBottomBit;
    default: return 0;
  }
}

// Points at the Tracking on Run's stack only while its loop runs, so Usable refuses a second
// tracking and EndMoveSize can reach the running one.
Tracking* g_tracking = nullptr;

// The defaults are filled in before WM_GETMINMAXINFO, so a handler that leaves a field alone keeps
// the system value.
MINMAXINFO Limits(HWND hwnd) {
  MINMAXINFO mmi{};
  mmi.ptMaxSize = POINT{GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  mmi.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
  mmi.ptMaxTrackSize = POINT{0x7FFF, 0x7FFF};
  SendMessage(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
  return mmi;
}

// Where the pointer rides: the caption's middle while moving, the middle of the picked edge while sizing.
POINT RidingPoint(const Tracking& t) {
  const RECT& r = t.now;
  const POINT middle{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  // The grip shifted by how far the window has moved: a grip at (400, 110) with the window moved
  // 16 right rides at (416, 110).
  if (!t.size) return POINT{t.grip.x + r.left - t.start.left, t.grip.y + r.top - t.start.top};
  switch (t.edge) {
    case Edge::kLeft: return POINT{r.left, middle.y};
    // Right and bottom are exclusive, so the last pixel inside is one less; OnPointer adds the 1
    // back.
    case Edge::kRight: return POINT{r.right - 1, middle.y};
    case Edge::kTop: return POINT{middle.x, r.top};
    case Edge::kBottom: return POINT{middle.x, r.bottom - 1};
    default: return middle;
  }
}

void ShowCursorFor(const Tracking& t) {
  LPCSTR shape = IDC_SIZEALL;
  const unsigned edges = MovingEdges(t);
  // Later checks win: a single edge gets the west-east or north-south arrows, a corner gets a
  // diagonal, and no edge keeps the four-way arrows.
  if (edges & (kLeftBit | kRightBit)) shape = IDC_SIZEWE;
  if (edges & (kTopBit | kBottomBit)) shape = IDC_SIZENS;
  if (edges == (kTopBit | kLeftBit) || edges == (kBottomBit | kRightBit)) shape = IDC_SIZENWSE;
  if (edges == (kTopBit | kRightBit) || edges == (kBottomBit | kLeftBit)) shape = IDC_SIZENESW;
  SetCursor(LoadCursor(nullptr, shape));
}

void Place(Tracking& t, RECT r) {
  if (t.size) {
    // The maximum is raised to the minimum so that std::clamp never gets a low bound above its
    // high bound.
    const int min_w = t.limits.ptMinTrackSize.x, max_w = std::max<int>(min_w, t.limits.ptMaxTrackSize.x);
    const int min_h = t.limits.ptMinTrackSize.y, max_h = std::max<int>(min_h, t.limits.ptMaxTrackSize.y);
    const int w = std::clamp<int>(r.right - r.left, min_w, max_w), h = std::clamp<int>(r.bottom - r.top, min_h, max_h);
    const unsigned edges = MovingEdges(t);
    // The moving edge gives way to the clamp and the opposite edge stays: with a minimum width of
    // 100 and right at 500, a left edge dragged to width 60 ends at 400.
    if (edges & kLeftBit) r.left = r.right - w;
    else r.right = r.left + w;
    if (edges & kTopBit) r.top = r.bottom - h;
    else r.bottom = r.top + h;
  }
  // An unchanged rectangle costs no SetWindowPos on repeated pointer moves.
  if (EqualRect(&r, &t.now)) return;
  t.now = r;
  SetWindowPos(t.hwnd, nullptr, r.left, r.top, r.right - r.left, r.bottom - r.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

// The edge an arrow picks, and the sign it moves that edge with.
void OnArrow(Tracking& t, int vk) {
  // In sizing, the first arrow only picks the edge, and later arrows move that edge by dx for a
  // side or dy for top and bottom, so Up on the left edge changes nothing.
  const int dx = vk == VK_LEFT ? -kMoveSizeStep : vk == VK_RIGHT ? kMoveSizeStep : 0;
  const int dy = vk == VK_UP ? -kMoveSizeStep : vk == VK_DOWN ? kMoveSizeStep : 0;
  RECT r = t.now;
  if (!t.size) {
    OffsetRect(&r, dx, dy);
  } else if (t.edge == Edge::kNone) {
    t.edge = vk == VK_LEFT ? Edge::kLeft : vk == VK_RIGHT ? Edge::kRight : vk == VK_UP ? Edge::kTop : Edge::kBottom;
    ShowCursorFor(t);
  } else if (t.edge == Edge::kLeft || t.edge == Edge::kRight) {
    (t.edge == Edge::kLeft ? r.left : r.right) += dx;
  } else {
    (t.edge == Edge::kTop ? r.top : r.bottom) += dy;
  }
  // Runs even when an arrow only picked the edge, then moves the pointer to its riding point so
  // that pointer and window stay together.
  Place(t, r);
  const POINT p = RidingPoint(t);
  SetCursorPos(p.x, p.y);
}

void OnPointer(Tracking& t, POINT p) {
  RECT r = t.now;
  if (t.drag && t.size) {
    // The dragged edges keep their distance to the pointer from the press.
    r = t.start;
    // A press at (500, 300) on the bottom-right corner with the pointer now at (530, 290) moves
    // right by 30 and bottom by -10 from start.
    const int dx = p.x - t.grip.x, dy = p.y - t.grip.y;
    if (t.edges & kLeftBit) r.left += dx;
    if (t.edges & kRightBit) r.right += dx;
    if (t.edges & kTopBit) r.top += dy;
    if (t.edges & kBottomBit) r.bottom += dy;
  } else if (!t.size) {
    // Starting from start each time keeps the grip at the same place on the window.
    r = t.start;
    OffsetRect(&r, p.x - t.grip.x, p.y - t.grip.y);
  } else {
    switch (t.edge) {
      // A keyboard-sized edge jumps to the pointer itself; before an arrow picks an edge, pointer
      // moves change nothing.
      case Edge::kLeft: r.left = p.x; break;
      case Edge::kRight: r.right = p.x + 1; break;
      case Edge::kTop: r.top = p.y; break;
      case Edge::kBottom: r.bottom = p.y + 1; break;
      default: return;  // no edge picked yet
    }
  }
  Place(t, r);
}

bool Intercept(Tracking& t, MSG& m) {
  const UINT msg = m.message;
  // Every mouse message, client or non-client, returns true here; other messages reach the key
  // checks below.
  const bool mouse = (msg >= WM_MOUSEFIRST && msg <= WM_MOUSELAST) || (msg >= WM_NCMOUSEMOVE && msg <= WM_NCMBUTTONDBLCLK);
  if (mouse) {
    if (t.drag && msg == WM_MOUSEMOVE && !(m.wParam & MK_LBUTTON)) {
      // The button went up where the tracking did not see it: the drag ends there.
      t.keep = true;
      t.ended = true;
    } else if (msg == WM_MOUSEMOVE || msg == WM_NCMOUSEMOVE) {
      OnPointer(t, m.pt);
    } else if (t.drag) {
      // The drag ends where the button is let go.
      if (msg == WM_LBUTTONUP || msg == WM_NCLBUTTONUP) {
        OnPointer(t, m.pt);
        t.keep = true;
        t.ended = true;
      }
    } else if (msg == WM_LBUTTONDOWN || msg == WM_NCLBUTTONDOWN || msg == WM_RBUTTONDOWN || msg == WM_NCRBUTTONDOWN) {
      t.keep = true;
      t.ended = true;
    }
    return true;
  }
  if (msg < WM_KEYFIRST || msg > WM_KEYLAST) return false;
  // Key-up and character messages return true but change nothing.
  if (msg != WM_KEYDOWN && msg != WM_SYSKEYDOWN) return true;
  if (t.drag) {
    // During a drag only Esc counts, and it ends without keep, so Run moves the window back.
    if (m.wParam == static_cast<WPARAM>(VK_ESCAPE)) t.ended = true;
    return true;
  }
  switch (static_cast<int>(m.wParam)) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN: OnArrow(t, static_cast<int>(m.wParam)); break;
    case VK_RETURN:
      t.keep = true;
      t.ended = true;
      break;
    case VK_ESCAPE: t.ended = true; break;
    default: break;
  }
  return true;
}

bool Usable(HWND hwnd) {
  return !g_tracking && IsWindow(hwnd) && !(GetWindowLong(hwnd, GWL_STYLE) & WS_CHILD) && !IsZoomed(hwnd) &&
         !IsIconic(hwnd);
}

// The modal tracking of a prepared Tracking; puts the window back unless it was kept.
bool Run(Tracking& t) {
  const HWND hwnd = t.hwnd;
  // The handler may destroy the window, hence the check right after.
  SendMessage(hwnd, WM_ENTERSIZEMOVE, 0, 0);
  if (!IsWindow(hwnd)) return false;
  HCURSOR before = GetCursor();
  if (t.size || !t.drag) ShowCursorFor(t);  // a caption dragged with the pointer keeps its arrow
  if (t.drag) {
    // Capture keeps the pointer messages coming while the pointer leaves the window.
    SetCapture(hwnd);
  } else {
    const POINT p = RidingPoint(t);
    SetCursorPos(p.x, p.y);
  }
  g_tracking = &t;
  detail::RunModalLoop(
      hwnd, LoopKind::kMenu, [&t] { return t.ended || !IsWindow(t.hwnd); }, [] {},
      [&t](MSG& m) { return Intercept(t, m); });
  g_tracking = nullptr;
  // Capture is released only if this window still holds it.
  if (t.drag && GetCapture() == hwnd) ReleaseCapture();
  SetCursor(before);
  if (!IsWindow(hwnd)) return false;
  // Run returns true only for a kept rectangle that differs from start, so Enter with no change
  // returns false.
  if (!t.keep && !EqualRect(&t.now, &t.start)) {
    t.now = t.start;
    SetWindowPos(hwnd, nullptr, t.start.left, t.start.top, t.start.right - t.start.left, t.start.bottom - t.start.top,
                 SWP_NOZORDER | SWP_NOACTIVATE);
  }
  SendMessage(hwnd, WM_EXITSIZEMOVE, 0, 0);
  return t.keep && !EqualRect(&t.now, &t.start);
}

}  // namespace

bool TrackMoveSize(HWND hwnd, bool size) {
  if (!Usable(hwnd)) return false;
  Tracking t;
  t.hwnd = hwnd;
  t.size = size;
  GetWindowRect(hwnd, &t.start);
  t.now = t.start;
  t.limits = Limits(hwnd);
  POINT client{0, 0};
  ClientToScreen(hwnd, &client);
  // The middle of the caption (just above the client area when there is none).
  t.grip = POINT{(t.start.left + t.start.right) / 2, std::max<int>(t.start.top, (t.start.top + client.y) / 2)};
  return Run(t);
}

bool DragMoveSize(HWND hwnd, int size_drag, POINT from) {
  if (!Usable(hwnd)) return false;
  Tracking t;
  t.hwnd = hwnd;
  t.drag = true;
  t.size = size_drag != 0;
  t.edges = EdgesOfDrag(size_drag);
  // A nonzero size_drag outside SizeDrag gives no edges and is refused before any message is sent.
  if (t.size && t.edges == 0) return false;
  GetWindowRect(hwnd, &t.start);
  t.now = t.start;
  t.limits = Limits(hwnd);
  t.grip = from;
  return Run(t);
}

// Sets ended without keep, so once the loop stops, Run moves the window back just as Esc would.
bool EndMoveSize() {
  if (!g_tracking) return false;
  g_tracking->ended = true;
  return true;
}

}  // namespace platform::win
