// The up-down control: a position in a range, stepped by clicks on its halves; with UDS_SETBUDDYINT the buddy
// window shows the position. A step asks the parent first (UDN_DELTAPOS; non-zero refuses), then reports
// WM_VSCROLL (WM_HSCROLL with UDS_HORZ) SB_THUMBPOSITION and SB_ENDSCROLL.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/win/common_control_paint.h"
#include "platform/win/common_controls.h"
#include "platform/win/controls.h"
#include "platform/win/detail/control_procs.h"
#include "platform/win/detail/window_table.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "platform/win/window.h"

namespace platform::win::detail {
namespace {

// Per-control state kept in the ControlData slot that DataOf returns. The position always stays
// between the smaller and the larger of low and high, whichever of the two is larger.
struct UpDownData : ControlData {
  // With the default 0 to 100 range, an up click on a control at 0 moves it to 1.
  int low = 0;
  int high = 100;
  int pos = 0;
  // The buddy is the window that shows the position as text. It is set on creation under
  // UDS_AUTOBUDDY, or later by UDM_SETBUDDY.
  HWND buddy = nullptr;
  // Either 10 or 16, because UDM_SETBASE refuses any other value. It chooses both how ShowInBuddy
  // formats the number and how ReadBuddy parses it.
  int base = 10;
  int pressed = 0;  // the half held down by the mouse: 1 up, 2 down
};

DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }

void ShowInBuddy(HWND hwnd, const UpDownData& d) {
  // Nothing happens without UDS_SETBUDDYINT or when the buddy is no longer a window, so a
  // destroyed buddy is skipped.
  if (!(Style(hwnd) & UDS_SETBUDDYINT) || !IsWindow(d.buddy)) return;
  char text[16];
  // Base 16 shows 26 as "0x1A", and base 10 shows "26".
  std::snprintf(text, sizeof text, d.base == 16 ? "0x%X" : "%d", d.pos);
  SetWindowText(d.buddy, text);
}

// The position as the buddy shows it (the user may have typed there); false when its text is no number.
bool ReadBuddy(HWND hwnd, UpDownData& d) {
  // Without a numeric buddy there is nothing to read, so the stored position stands and the read
  // counts as good.
  if (!(Style(hwnd) & UDS_SETBUDDYINT) || !IsWindow(d.buddy)) return true;
  char text[32];
  GetWindowText(d.buddy, text, sizeof text);
  std::string s(text);
  // Thousands separators are dropped, so "1,234" reads as 1234.
  s.erase(std::remove(s.begin(), s.end(), ','), s.end());
  char* end = nullptr;
  // In base 16, strtol also accepts the "0x" prefix that ShowInBuddy writes, so the control reads
  // back its own text.
  long v = std::strtol(s.c_str(), &end, d.base);
  // Empty text or trailing junk such as "12a" fails and leaves pos as it was.
  if (s.empty() || (end && *end != '\0')) return false;
  // A number outside the range is pulled to the nearer end: with 0..100, "250" becomes 100.
  d.pos = std::clamp(static_cast<int>(v), std::min(d.low, d.high), std::max(d.low, d.high));
  return true;
}

// Moves the position one step up (delta 1) or down (delta -1) after the parent agrees, then
// updates the buddy and tells the parent.
void Step(HWND hwnd, int delta) {
  UpDownData* d = DataOf<UpDownData>(hwnd);
  if (!d) return;
  // Text typed into the buddy becomes the starting point. When the text is no number, the last
  // stored position is used.
  ReadBuddy(hwnd, *d);
  if (d->high < d->low) delta = -delta;  // a reversed range steps the other way
  NMUPDOWN nm{};
  nm.iPos = d->pos;
  nm.iDelta = delta;
  // The parent may also rewrite nm.iDelta, and the step below uses the rewritten value.
  if (NotifyParentNm(hwnd, UDN_DELTAPOS, &nm.hdr)) return;
  // The notification may have destroyed the control, so its data is looked up again.
  d = DataOf<UpDownData>(hwnd);
  if (!d) return;
  int lo = std::min(d->low, d->high);
  int hi = std::max(d->low, d->high);
  int next = d->pos + nm.iDelta;
  // With UDS_WRAP, stepping past either end jumps to the other. With range 0..10 at 10 and delta
  // 1, next is 11 and becomes 0; without wrap it stays at 10 and the step below ends silently.
  if (next > hi) next = (Style(hwnd) & UDS_WRAP) ? lo : hi;
  if (next < lo) next = (Style(hwnd) & UDS_WRAP) ? hi : lo;
  if (next == d->pos) return;
  d->pos = next;
  ShowInBuddy(hwnd, *d);
  Window* w = Lookup(hwnd);
  if (!w || !w->parent) return;
  UINT message = (Style(hwnd) & UDS_HORZ) ? WM_HSCROLL : WM_VSCROLL;
  HWND parent = w->parent;
  // The position travels as a 16-bit word in HIWORD(wparam), so 32-bit positions outside that
  // range arrive truncated.
  SendMessage(parent, message, MAKEWPARAM(SB_THUMBPOSITION, static_cast<WORD>(next)), FromHwnd(hwnd));
  // The first scroll message may destroy the control, so SB_ENDSCROLL is sent only while it still
  // exists.
  if (IsWindow(hwnd)) SendMessage(parent, message, MAKEWPARAM(SB_ENDSCROLL, static_cast<WORD>(next)), FromHwnd(hwnd));
}

// The buddy is stored even when it is not a window. With UDS_ALIGNRIGHT or UDS_ALIGNLEFT, the
// control is then moved against the buddy's side.
void AttachBuddy(HWND hwnd, UpDownData& d, HWND buddy) {
  d.buddy = buddy;
  if (!IsWindow(buddy)) return;
  DWORD style = Style(hwnd);
  if (style & (UDS_ALIGNRIGHT | UDS_ALIGNLEFT)) {
    Window* b = Lookup(buddy);
    Window* w = Lookup(hwnd);
    // Both rects are in the same parent's client coordinates only when the two windows share a
    // parent, so placement is skipped otherwise.
    if (b && w && b->parent == w->parent) {
      // A control created with zero width takes 16 pixels.
      int width = RectWidth(w->rect) > 0 ? RectWidth(w->rect) : 16;
      RECT br = b->rect;
      // Right alignment starts at the buddy's right edge. Left alignment ends at its left edge: a
      // buddy at left 50 and a width of 16 give x = 34.
      int x = (style & UDS_ALIGNRIGHT) ? br.right : br.left - width;
      SetWindowPos(hwnd, nullptr, x, br.top, width, RectHeight(br), SWP_NOZORDER | SWP_NOACTIVATE);
    }
  }
  ShowInBuddy(hwnd, d);
}

}  // namespace

LRESULT UpDownProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  UpDownData* d = DataOf<UpDownData>(hwnd);
  if (!d) return 0;
  switch (message) {
    case WM_CREATE:
      // The auto buddy is the window just before this one in the parent's child order.
      if (Style(hwnd) & UDS_AUTOBUDDY) AttachBuddy(hwnd, *d, GetWindow(hwnd, GW_HWNDPREV));
      return 0;
    case UDM_SETRANGE:
      // UDM_SETRANGE packs the high end in LOWORD and the low end in HIWORD, each as a signed
      // 16-bit value. The current position is re-clamped to the new range.
      d->high = static_cast<SHORT>(LOWORD(static_cast<std::uintptr_t>(lparam)));
      d->low = static_cast<SHORT>(HIWORD(static_cast<std::uintptr_t>(lparam)));
      d->pos = std::clamp(d->pos, std::min(d->low, d->high), std::max(d->low, d->high));
      return 0;
    // Packs the range in the same layout that UDM_SETRANGE reads.
    case UDM_GETRANGE: return MAKELONG(static_cast<WORD>(d->high), static_cast<WORD>(d->low));
    case UDM_SETRANGE32:
      d->low = static_cast<int>(wparam);
      d->high = static_cast<int>(lparam);
      d->pos = std::clamp(d->pos, std::min(d->low, d->high), std::max(d->low, d->high));
      return 0;
    case UDM_GETRANGE32:
      // Null out-pointers are skipped, so a caller can ask for just one end.
      if (wparam) *reinterpret_cast<int*>(wparam) = d->low;
      if (lparam) *reinterpret_cast<int*>(lparam) = d->high;
      return 0;
    case UDM_SETPOS:
    case UDM_SETPOS32: {
      int old = d->pos;
      // UDM_SETPOS takes a signed 16-bit LOWORD, while UDM_SETPOS32 takes the full lparam. Both
      // clamp to the range and return the old position.
      int want = message == UDM_SETPOS ? static_cast<SHORT>(LOWORD(static_cast<std::uintptr_t>(lparam))) : static_cast<int>(lparam);
      d->pos = std::clamp(want, std::min(d->low, d->high), std::max(d->low, d->high));
      ShowInBuddy(hwnd, *d);
      return old;
    }
    case UDM_GETPOS: {
      bool ok = ReadBuddy(hwnd, *d);
      // HIWORD is 0 when the buddy text was a number and 1 when it was not. LOWORD is the
      // position, truncated to 16 bits.
      return MAKELONG(static_cast<WORD>(d->pos), ok ? 0 : 1);
    }
    case UDM_GETPOS32: {
      bool ok = ReadBuddy(hwnd, *d);
      // The flag pointed to by lparam is set to TRUE on failure, matching the HIWORD convention of
      // UDM_GETPOS.
      if (lparam) *reinterpret_cast<BOOL*>(lparam) = ok ? FALSE : TRUE;
      return d->pos;
    }
    case UDM_SETBUDDY: {
      HWND old = d->buddy;
      AttachBuddy(hwnd, *d, reinterpret_cast<HWND>(wparam));
      // Returns the previous buddy.
      return FromHwnd(old);
    }
    case UDM_GETBUDDY: return FromHwnd(d->buddy);
    case UDM_SETBASE: {
      int old = d->base;
      // Any base other than 10 or 16 is ignored, but the old base is still returned.
      if (wparam == 10 || wparam == 16) d->base = static_cast<int>(wparam);
      return old;
    }
    case UDM_GETBASE: return d->base;
    case UDM_SETACCEL: return TRUE;
    case UDM_GETACCEL: return 0;
    case WM_LBUTTONDOWN: {
      RECT c{};
      GetClientRect(hwnd, &c);
      bool horizontal = (Style(hwnd) & UDS_HORZ) != 0;
      // A horizontal control increases on its right half and a vertical one on its top half. In a
      // client 20 pixels tall, y = 9 is above 10, so it steps up.
      bool increase = horizontal ? GET_X_LPARAM(lparam) >= c.right / 2 : GET_Y_LPARAM(lparam) < c.bottom / 2;
      d->pressed = increase ? 1 : 2;
      // Capture keeps the button-up event here even when it lands outside, so the pressed half is
      // always cleared.
      SetCapture(hwnd);
      InvalidateRect(hwnd, nullptr, FALSE);
      Step(hwnd, increase ? 1 : -1);
      return 0;
    }
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
      // Capture is released only on a real button-up. On WM_CAPTURECHANGED it has already gone
      // elsewhere.
      if (d->pressed) {
        d->pressed = 0;
        InvalidateRect(hwnd, nullptr, FALSE);
        if (message == WM_LBUTTONUP && GetCapture() == hwnd) ReleaseCapture();
      }
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd, &ps);
      if (dc) {
        RECT c{};
        GetClientRect(hwnd, &c);
        platform::win::PaintUpDown(dc, c, (Style(hwnd) & UDS_HORZ) != 0, d->pressed, IsWindowEnabled(hwnd) != FALSE);
      }
      EndPaint(hwnd, &ps);
      return 0;
    }
    // Claims the background as erased, so no background fill runs ahead of WM_PAINT.
    case WM_ERASEBKGND: return 1;
    case WM_KEYDOWN:
      // Up and Right step up; Down and Left step down.
      if (wparam == VK_UP || wparam == VK_RIGHT) Step(hwnd, 1);
      else if (wparam == VK_DOWN || wparam == VK_LEFT) Step(hwnd, -1);
      return 0;
    default: return DefWindowProc(hwnd, message, wparam, lparam);
  }
}

}  // namespace platform::win::detail

HWND CreateUpDownControl(DWORD style, int x, int y, int cx, int cy, HWND parent, int id, HINSTANCE instance,
                         HWND buddy, int upper, int lower, int pos) {
  HWND hwnd = CreateWindowEx(0, UPDOWN_CLASS, "", style, x, y, cx, cy, parent,
                             reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)), instance, nullptr);
  if (!hwnd) return nullptr;
  // MAKELPARAM(upper, lower) puts upper in LOWORD, which UDM_SETRANGE stores as high. Setting the
  // range before the position lets the position be clamped to it.
  SendMessage(hwnd, UDM_SETRANGE, 0, MAKELPARAM(static_cast<WORD>(upper), static_cast<WORD>(lower)));
  // The buddy is attached before the position is set, so UDM_SETPOS writes the starting value into
  // the buddy.
  if (buddy) SendMessage(hwnd, UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy), 0);
  SendMessage(hwnd, UDM_SETPOS, 0, MAKELPARAM(static_cast<WORD>(pos), 0));
  return hwnd;
}
