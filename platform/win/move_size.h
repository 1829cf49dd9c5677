// The window menu's Move and Size (SC_MOVE, SC_SIZE): the window follows the arrow keys or the pointer until
// Enter or a click keeps the place, Esc puts it back. Move: the arrows shift it by kMoveSizeStep pixels. Size: the
// first arrow picks the edge (Left: left edge, ...), the next ones move that edge, within the sizes
// WM_GETMINMAXINFO gives. The pointer rides on the caption or the picked edge. The window hears
// WM_ENTERSIZEMOVE first and WM_EXITSIZEMOVE last.
//
// A press on the layer's own caption or sizing frame drags instead: the window (or the edges under the press)
// follows the pointer until the button is let go; Esc puts it back.
#pragma once

#include "platform/sys/wintypes.h"

namespace platform::win {

inline constexpr int kMoveSizeStep = 8;

// Which edges a press on the sizing frame drags: the low bits of SC_SIZE, in the order of the hit codes from
// HTLEFT to HTBOTTOMRIGHT.
enum SizeDrag : int {
  kSizeDragLeft = 1,
  kSizeDragRight,
  kSizeDragTop,
  kSizeDragTopLeft,
  kSizeDragTopRight,
  kSizeDragBottom,
  kSizeDragBottomLeft,
  kSizeDragBottomRight,
};

// Runs the modal move or size tracking of hwnd (a top-level window); true when the window kept a new place.
bool TrackMoveSize(HWND hwnd, bool size);
// Drags hwnd with the pointer from the screen point `from` while the left button is held: size_drag 0 moves it,
// a SizeDrag sizes it at those edges. True when the window kept a new place.
bool DragMoveSize(HWND hwnd, int size_drag, POINT from);
// Ends the tracking that runs now as Esc would; false when none runs (EndMenu calls it).
bool EndMoveSize();

}  // namespace platform::win
