/*
 * Holds the window-manager frame switch and the reported frame extents as file-level state that
 * the other functions set and read.
 */
#include "platform/win/manager_frames.h"

#include "platform/win/window.h"

namespace platform::win {
namespace {

bool g_by_manager = false;
RECT g_extents{0, 0, 0, 0};

}  // namespace

void SetFramesByWindowManager(bool on) {
  g_by_manager = on;
  if (!on) g_extents = RECT{0, 0, 0, 0};
}

bool FramesByWindowManager() { return g_by_manager; }

bool ManagerFramesStyle(DWORD style) {
  return g_by_manager && !(style & WS_CHILD) && (style & WS_CAPTION) == WS_CAPTION;
}

void SetManagerFrameExtents(const RECT& extents) {
  // Extents sent while the switch is off are dropped, so the reading stays all zero.
  if (g_by_manager) g_extents = extents;
}

RECT ManagerFrameExtents() { return g_extents; }

}  // namespace platform::win
