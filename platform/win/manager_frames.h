// Frames drawn by a window manager. Where one runs (the X11 display says so), a top-level window with a caption
// is shown as its client area with its menu bar: the manager draws the frame and the caption around it, and the
// layer leaves both out of the window's non-client area, its hit tests and its painting. The window rectangle is
// then the shown X window; the manager's frame lies around it (its extents, as the manager tells them, keep a
// placed window's caption on the screen). Without a window manager the layer draws frame and caption itself.
#pragma once

#include "platform/sys/wintypes.h"

namespace platform::win {

void SetFramesByWindowManager(bool on);
bool FramesByWindowManager();
// Whether a window of this style wears the manager's frame instead of the layer's: a top-level window with a
// caption while a window manager runs.
bool ManagerFramesStyle(DWORD style);
// The thickness of the manager's frame on each side (left, top = caption and border, right, bottom); all zero
// without a window manager.
void SetManagerFrameExtents(const RECT& extents);
RECT ManagerFrameExtents();

}  // namespace platform::win
