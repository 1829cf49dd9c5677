// The status bar: parts with texts, placed along the bottom of its parent and following the parent's WM_SIZE.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win/common_control_paint.h"
#include "platform/win/common_controls.h"
#include "platform/win/detail/control_procs.h"
#include "platform/win/detail/window_table.h"
#include "platform/win/dialog_font.h"
#include "platform/win/message_loop.h"
#include "platform/win/window.h"

namespace platform::win::detail {
namespace {

// right is the part's right edge in client pixels; -1 stretches the part to the client's right
// edge (see SB_GETRECT). kind keeps the high byte of SB_SETTEXT's wparam, the drawing flags.
struct Part {
  int right = -1;
  std::string text;
  WPARAM kind = 0;
};

// parts starts with one part and SB_SETPARTS never makes fewer than one, so parts[0] always
// exists; WM_GETTEXT and WM_SETTEXT rely on this. simple is the single part shown while is_simple
// is set.
struct StatusData : ControlData {
  std::vector<Part> parts{Part{}};
  Part simple;
  bool is_simple = false;
  int min_height = 0;
};

// The height is the font's base-unit height plus 7, or min_height if that is larger: base height
// 13 gives 20, and with min_height 24 it gives 24.
int BarHeight(HWND hwnd, const StatusData& d) {
  HFONT font = reinterpret_cast<HFONT>(SendMessage(hwnd, WM_GETFONT, 0, 0));
  return std::max(d.min_height, platform::win::BaseUnitsOf(font).y + 7);
}

// Spans the parent's full client width and docks at the top or bottom. Nothing happens without a
// parent or with CCS_NORESIZE. Only the CCS_TOP value under the CCS_BOTTOM mask docks at the top;
// any other value, including none, docks at the bottom.
void Place(HWND hwnd) {
  StatusData* d = DataOf<StatusData>(hwnd);
  Window* w = Lookup(hwnd);
  if (!d || !w || !w->parent) return;
  if (GetWindowLong(hwnd, GWL_STYLE) & CCS_NORESIZE) return;
  RECT pc{};
  GetClientRect(w->parent, &pc);
  int h = BarHeight(hwnd, *d);
  bool top = (GetWindowLong(hwnd, GWL_STYLE) & CCS_BOTTOM) == CCS_TOP;
  SetWindowPos(hwnd, nullptr, 0, top ? 0 : pc.bottom - h, pc.right, h, SWP_NOZORDER | SWP_NOACTIVATE);
}

Part* PartOf(StatusData& d, int index) {
  // In simple mode every index, valid or not, reaches the simple part. Otherwise SB_SIMPLEID alone
  // reaches it, and an out-of-range index gives null.
  if (index == SB_SIMPLEID || d.is_simple) return &d.simple;
  if (index < 0 || index >= static_cast<int>(d.parts.size())) return nullptr;
  return &d.parts[static_cast<std::size_t>(index)];
}

}  // namespace

LRESULT StatusBarProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  StatusData* d = DataOf<StatusData>(hwnd);
  if (!d) return 0;
  switch (message) {
    case WM_CREATE: {
      Window* w = Lookup(hwnd);
      // The text given at creation becomes part 0's text.
      d->parts[0].text = w->text;
      Place(hwnd);
      return 0;
    }
    case WM_SIZE:
      // The parent relays its own WM_SIZE here; the bar's own size change must not start over.
      if (!lparam || (GetWindowLong(hwnd, GWL_STYLE) & CCS_NORESIZE)) return 0;
      {
        RECT r{};
        GetClientRect(hwnd, &r);
        Window* w = Lookup(hwnd);
        RECT pc{};
        if (w && w->parent) GetClientRect(w->parent, &pc);
        // If lparam matches the bar's own client size and the bar already spans the parent's
        // width, this is the bar's own WM_SIZE from Place's SetWindowPos, and re-placing would
        // only repeat. For example, a bar 640×20 under a parent 640 wide stops here; after the
        // parent grows to 800, Place runs.
        if (LOWORD(static_cast<std::uintptr_t>(lparam)) == r.right && HIWORD(static_cast<std::uintptr_t>(lparam)) == r.bottom &&
            r.right == pc.right)
          return 0;
      }
      Place(hwnd);
      return 0;
    case SB_SETTEXT: {
      // The low byte is the part index and the high byte holds the type flags: 2 | SBT_POPOUT sets
      // part 2 with kind SBT_POPOUT.
      int index = static_cast<int>(wparam & 0xFF);
      Part* p = PartOf(*d, index);
      if (!p) return FALSE;
      const char* text = reinterpret_cast<const char*>(lparam);
      p->kind = wparam & 0xFF00;
      // An owner-draw part keeps no text, because its lparam is not read as a string.
      p->text = (p->kind & SBT_OWNERDRAW) || !text ? "" : text;
      // Part 0 is mirrored into the window's own text so the window layer sees it. This is skipped
      // in simple mode, because p is then the simple part.
      if (index == 0 && !d->is_simple) Lookup(hwnd)->text = p->text;
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case SB_GETTEXT:
    case SB_GETTEXTLENGTH: {
      Part* p = PartOf(*d, static_cast<int>(wparam));
      if (!p) return 0;
      if (message == SB_GETTEXT && lparam) std::memcpy(reinterpret_cast<char*>(lparam), p->text.c_str(), p->text.size() + 1);
      // The low word is the text length and the high word is the kind flags.
      return MAKELONG(static_cast<WORD>(p->text.size()), static_cast<WORD>(p->kind));
    }
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH: {
      const std::string& t = d->parts[0].text;
      if (message == WM_GETTEXTLENGTH) return static_cast<LRESULT>(t.size());
      char* buffer = reinterpret_cast<char*>(lparam);
      if (!buffer || !wparam) return 0;
      // The text is cut to wparam - 1 characters plus the terminator: wparam 4 with "Ready" gives
      // "Rea" and returns 3.
      std::size_t n = std::min<std::size_t>(wparam - 1, t.size());
      std::memcpy(buffer, t.data(), n);
      buffer[n] = '\0';
      return static_cast<LRESULT>(n);
    }
    case WM_SETTEXT: {
      const char* text = reinterpret_cast<const char*>(lparam);
      d->parts[0].text = text && !IS_INTRESOURCE(text) ? text : "";
      Lookup(hwnd)->text = d->parts[0].text;
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case SB_SETPARTS: {
      // The count is clamped to 1..255, and lparam must hold that many right edges. Parts that
      // stay keep their text; added parts start with empty text.
      int n = std::clamp(static_cast<int>(wparam), 1, 255);
      const int* rights = reinterpret_cast<const int*>(lparam);
      if (!rights) return FALSE;
      d->parts.resize(static_cast<std::size_t>(n));
      for (int i = 0; i < n; ++i) d->parts[static_cast<std::size_t>(i)].right = rights[i];
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case SB_GETPARTS: {
      int* out = reinterpret_cast<int*>(lparam);
      int n = static_cast<int>(d->parts.size());
      // At most wparam edges are copied, but the total part count is always returned.
      for (int i = 0; out && i < n && i < static_cast<int>(wparam); ++i) out[i] = d->parts[static_cast<std::size_t>(i)].right;
      return n;
    }
    case SB_GETBORDERS: {
      int* out = reinterpret_cast<int*>(lparam);
      if (out) {
        out[0] = 0;
        out[1] = 2;
        out[2] = 2;
      }
      return TRUE;
    }
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      if (dc) {
        platform::win::StatusLook look;
        // In simple mode a single part with right -1 fills the whole bar.
        for (const Part& p : d->is_simple ? std::vector<Part>{d->simple} : d->parts)
          look.parts.push_back({p.text, d->is_simple ? -1 : p.right, (p.kind & SBT_NOBORDERS) != 0, (p.kind & SBT_POPOUT) != 0});
        look.font = reinterpret_cast<HFONT>(SendMessage(hwnd, WM_GETFONT, 0, 0));
        look.size_grip = (GetWindowLong(hwnd, GWL_STYLE) & SBARS_SIZEGRIP) != 0;
        RECT c{};
        GetClientRect(hwnd, &c);
        platform::win::PaintStatusBar(dc, c, look);
      }
      EndPaint(hwnd, &ps);
      return 0;
    }
    case WM_ERASEBKGND: return 1;  // the paint fills everything
    case SB_SETMINHEIGHT: d->min_height = static_cast<int>(wparam); return 0;
    case SB_SIMPLE: d->is_simple = wparam != 0; InvalidateRect(hwnd, nullptr, TRUE); return 0;
    case SB_ISSIMPLE: return d->is_simple ? TRUE : FALSE;
    case SB_GETRECT: {
      RECT* r = reinterpret_cast<RECT*>(lparam);
      int index = static_cast<int>(wparam);
      if (!r || index < 0 || index >= static_cast<int>(d->parts.size())) return FALSE;
      RECT c{};
      GetClientRect(hwnd, &c);
      // A part starts at the previous part's right edge. A right edge of -1 ends the part at the
      // client's right edge.
      int left = index == 0 ? 0 : d->parts[static_cast<std::size_t>(index - 1)].right;
      int right = d->parts[static_cast<std::size_t>(index)].right;
      *r = RECT{left, 0, right < 0 ? c.right : right, c.bottom};
      return TRUE;
    }
    default: return DefWindowProc(hwnd, message, wparam, lparam);
  }
}

}  // namespace platform::win::detail

HWND CreateStatusWindow(LONG style, LPCSTR text, HWND parent, UINT id) {
  // WS_CHILD is always added. The zero size is fine because WM_CREATE calls Place, and the
  // instance is taken from the parent.
  return CreateWindowEx(0, STATUSCLASSNAME, text, static_cast<DWORD>(style) | WS_CHILD, 0, 0, 0, 0, parent,
                        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)),
                        reinterpret_cast<HINSTANCE>(GetWindowLongPtr(parent, GWLP_HINSTANCE)), nullptr);
}

// Both do nothing; the second always reports success.
void InitCommonControls() {}
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX*) { return TRUE; }
