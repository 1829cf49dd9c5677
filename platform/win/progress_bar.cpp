// The progress bar: a range and a position.
#include <algorithm>

#include "platform/win/common_control_paint.h"
#include "platform/win/common_controls.h"
#include "platform/win/detail/control_procs.h"
#include "platform/win/detail/window_table.h"
#include "platform/win/window.h"

namespace platform::win::detail {
namespace {

// The range starts at 0 to 100 with a step of 10. Low may exceed high, because Set clamps between
// the smaller and the larger end.
struct ProgressData : ControlData {
  int low = 0;
  int high = 100;
  int pos = 0;
  int step = 10;
};

// Clamps pos into the range whichever way round it is, repaints only when the value changes, and
// returns the previous position, which the position messages pass back. With the range 100 to 0, a
// pos of 150 gives 100.
int Set(HWND hwnd, ProgressData& d, int pos) {
  int old = d.pos;
  d.pos = std::clamp(pos, std::min(d.low, d.high), std::max(d.low, d.high));
  if (old != d.pos) InvalidateRect(hwnd, nullptr, FALSE);
  return old;
}

}  // namespace

LRESULT ProgressProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  ProgressData* d = DataOf<ProgressData>(hwnd);
  if (!d) return 0;
  switch (message) {
    case PBM_SETRANGE: {
      LRESULT old = MAKELONG(static_cast<WORD>(d->low), static_cast<WORD>(d->high));
      // The halves are read as signed 16-bit values, and the current position is then clamped into
      // the new range.
      d->low = static_cast<SHORT>(LOWORD(static_cast<std::uintptr_t>(lparam)));
      d->high = static_cast<SHORT>(HIWORD(static_cast<std::uintptr_t>(lparam)));
      Set(hwnd, *d, d->pos);
      return old;
    }
    case PBM_SETRANGE32: {
      LRESULT old = MAKELONG(static_cast<WORD>(d->low), static_cast<WORD>(d->high));
      d->low = static_cast<int>(wparam);
      d->high = static_cast<int>(lparam);
      Set(hwnd, *d, d->pos);
      return old;
    }
    case PBM_GETRANGE: {
      auto* r = reinterpret_cast<PBRANGE*>(lparam);
      if (r) *r = PBRANGE{d->low, d->high};
      // A non-zero wparam asks for the low end, zero for the high end.
      return wparam ? d->low : d->high;
    }
    case PBM_SETPOS: return Set(hwnd, *d, static_cast<int>(wparam));
    case PBM_DELTAPOS: return Set(hwnd, *d, d->pos + static_cast<int>(wparam));
    case PBM_SETSTEP: {
      int old = d->step;
      d->step = static_cast<int>(wparam);
      return old;
    }
    case PBM_STEPIT: {
      int old = d->pos;
      // With the range 0 to 100, pos 95 and step 10, next is 105 and becomes 5.
      int next = d->pos + d->step;
      if (next > d->high) next = d->low + (next - d->high);  // the bar wraps round as the original does
      Set(hwnd, *d, next);
      return old;
    }
    case PBM_GETPOS: return d->pos;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      if (dc) {
        RECT c{};
        GetClientRect(hwnd, &c);
        const DWORD style = static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE));
        platform::win::PaintProgressBar(dc, c, d->low, d->high, d->pos, (style & PBS_SMOOTH) != 0,
                                        (style & PBS_VERTICAL) != 0);
      }
      EndPaint(hwnd, &ps);
      return 0;
    }
    // Answering 1 reports the background as erased, so BeginPaint sets no fErase before the bar is
    // painted.
    case WM_ERASEBKGND: return 1;
    default: return DefWindowProc(hwnd, message, wparam, lparam);
  }
}

}  // namespace platform::win::detail
