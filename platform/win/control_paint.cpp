// WM_PAINT of the built-in controls: standard_controls.cpp paints them from the state they report.
#include "platform/win/detail/control_procs.h"
#include "platform/win/standard_controls.h"
#include "platform/win/window.h"

namespace platform::win::detail {

LRESULT PaintControl(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (dc) platform::win::PaintStandardControl(hwnd, dc);
  EndPaint(hwnd, &ps);
  return 0;
}

}  // namespace platform::win::detail
