#include "platform/backend/x11_display.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <set>
#include <vector>

#include "platform/backend/x11_cursor_image.h"
#include "platform/backend/x11_keys.h"
#include "platform/backend/x11_selection.h"
#include "platform/gdi/cp1252.h"
#include "platform/win/cursor.h"
#include "platform/win/dialog.h"
#include "platform/win/dialog_fonts.h"
#include "platform/win/double_click.h"
#include "platform/win/input.h"
#include "platform/win/input_injection.h"
#include "platform/win/manager_frames.h"
#include "platform/win/menu.h"
#include "platform/win/message_loop.h"
#include "platform/win/messages.h"
#include "platform/win/metrics.h"
#include "platform/win/owner_chain.h"
#include "platform/win/popup.h"
#include "platform/win/termination.h"
#include "platform/win/window.h"
#include "platform/win/window_surfaces.h"

namespace platform::backend {
namespace {

struct X11State {
  Display* display = nullptr;
  Atom wm_delete = 0;
  Atom wm_protocols = 0;
  Atom net_wm_name = 0;
  Atom utf8_string = 0;
  Atom window_type = 0;
  Atom type_dialog = 0;
  Atom type_normal = 0;
  Atom motif_hints = 0;
  Atom wm_state = 0;
  Atom state_modal = 0;
  Atom frame_extents = 0;
  Atom active_window = 0;
  Atom user_time = 0;
  Time last_time = CurrentTime;  // the server time of the last input: activation asks carry it
  bool managed = false;  // a window manager runs: it draws frames and captions
  std::map<unsigned, Cursor> font_cursors;  // X cursor shape -> cursor
  std::map<HCURSOR, Cursor> own_cursors;    // cursors with a picture of their own
  Cursor blank = 0;
  Cursor current = 0;                       // the pointer shape over every window of the program
  bool clipped = false;
  RECT clip{};
  bool placing = false;
  bool following_state = false;  // the layer follows an iconify or map the window manager made: no request back
  Window menu_grab = 0;          // the open menu window that holds the pointer grab
  int hook_id = -1;
  int wake_pipe[2] = {-1, -1};
  std::map<HWND, Window> windows;
  std::map<Window, HWND> owners;
  // The window manager's activation follows the layer's: the window last asked for, the window that has the
  // keyboard now, and whether a window shown behind a modal one asks for the modal one to come to the front.
  HWND asked_active = nullptr;
  Window x_focus = 0;
  bool restack = false;
  bool window_went = false;  // a window of ours was hidden or destroyed since the last activation asked for
  std::set<HWND> shown_behind;  // shown behind a modal window and not clicked since: no focus of its own
};

X11State& X() {
  static X11State s;
  return s;
}

RECT ScreenRect(HWND top) {
  RECT r{};
  GetWindowRect(top, &r);
  return r;
}

// Where the client area of a top-level window begins on the screen.
POINT ClientOrigin(HWND top) {
  POINT o{0, 0};
  ClientToScreen(top, &o);
  return o;
}

// The screen point of a pointer event: the server's root coordinates, which stay right while a window moves
// under the pointer; an event another client sent carries only the window's coordinates.
POINT ScreenPoint(HWND top, Bool sent, int x, int y, int x_root, int y_root) {
  if (!sent) return POINT{x_root, y_root};
  const RECT r = ScreenRect(top);
  return POINT{r.left + x, r.top + y};
}

void SetTitle(HWND top, Window w) {
  char text[512] = {};
  GetWindowText(top, text, sizeof(text));
  const std::string utf8 = gdi::Cp1252ToUtf8(text);
  X11State& s = X();
  XChangeProperty(s.display, w, s.net_wm_name, s.utf8_string, 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(utf8.data()), static_cast<int>(utf8.size()));
  XStoreName(s.display, w, text);
}

// Copies a rectangle of the top-level surface (window coordinates) to its X window.
void Push(HWND top, RECT r) {
  X11State& s = X();
  auto it = s.windows.find(top);
  auto surface = win::FindTopLevelSurface(top);
  if (it == s.windows.end() || !surface) return;
  if (r.left < 0) r.left = 0;
  if (r.top < 0) r.top = 0;
  if (r.right > surface->width()) r.right = surface->width();
  if (r.bottom > surface->height()) r.bottom = surface->height();
  if (r.right <= r.left || r.bottom <= r.top) return;
  surface->EndCairo();
  const int screen = DefaultScreen(s.display);
  XImage* image = XCreateImage(s.display, DefaultVisual(s.display, screen), 24, ZPixmap, 0,
                               reinterpret_cast<char*>(surface->Row(0)), static_cast<unsigned>(surface->width()),
                               static_cast<unsigned>(surface->height()), 32, surface->stride());
  if (!image) return;
  XPutImage(s.display, it->second, DefaultGC(s.display, screen), image, r.left, r.top, r.left, r.top,
            static_cast<unsigned>(r.right - r.left), static_cast<unsigned>(r.bottom - r.top));
  image->data = nullptr;  // the surface owns the pixels
  XDestroyImage(image);
  XFlush(s.display);
}

// The X cursor that shows a cursor handle: the stock shapes as X font cursors, a cursor with a picture (a
// program's resource, CreateCursor) made from it, others as the arrow, null as none.
Cursor XCursorOf(HCURSOR cursor) {
  X11State& s = X();
  if (!cursor) {
    if (!s.blank) {
      static const char empty[1] = {0};
      Pixmap p = XCreateBitmapFromData(s.display, DefaultRootWindow(s.display), empty, 1, 1);
      XColor black{};
      s.blank = XCreatePixmapCursor(s.display, p, p, &black, &black, 0, 0);
      XFreePixmap(s.display, p);
    }
    return s.blank;
  }
  if (!platform::win::StockCursorId(cursor)) {
    if (auto it = s.own_cursors.find(cursor); it != s.own_cursors.end()) return it->second;
    if (auto image = platform::win::CursorImageOf(cursor)) {
      if (const Cursor made = MakeXCursor(s.display, *image)) return s.own_cursors[cursor] = made;
    }
  }
  unsigned shape = XC_left_ptr;
  switch (platform::win::StockCursorId(cursor)) {
#define X11_CURSOR(stock, x_shape) \
  case stock: shape = x_shape; break;
#include "platform/backend/x11_cursors.def"
#undef X11_CURSOR
    default: break;
  }
  auto it = s.font_cursors.find(shape);
  if (it != s.font_cursors.end()) return it->second;
  return s.font_cursors[shape] = XCreateFontCursor(s.display, shape);
}

void ApplyCursor(HCURSOR cursor) {
  X11State& s = X();
  if (!s.display) return;
  s.current = XCursorOf(cursor);
  for (auto& [top, w] : s.windows) XDefineCursor(s.display, w, s.current);
  XFlush(s.display);
}

void WarpPointer(int x, int y) {
  X11State& s = X();
  if (!s.display) return;
  XWarpPointer(s.display, None, DefaultRootWindow(s.display), 0, 0, 0, 0, x, y);
  XFlush(s.display);
}

// ClipCursor: X has no confinement to a rectangle, so a pointer that leaves it is put back at its edge (during a
// drag the button's implicit grab brings every motion here).
void SetClip(const RECT* rect) {
  X11State& s = X();
  s.clipped = rect != nullptr;
  if (rect) s.clip = *rect;
}

bool KeepInClip(int& x, int& y) {
  X11State& s = X();
  if (!s.clipped || s.clip.right <= s.clip.left || s.clip.bottom <= s.clip.top) return false;
  const int cx = std::clamp<int>(x, s.clip.left, s.clip.right - 1);
  const int cy = std::clamp<int>(y, s.clip.top, s.clip.bottom - 1);
  if (cx == x && cy == y) return false;
  x = cx;
  y = cy;
  WarpPointer(x, y);
  return true;
}

// Sizes the window manager may give: the window's WM_GETMINMAXINFO limits when it has a sizing frame, else
// its own size only.
void SetSizeHints(HWND top, Window win) {
  X11State& s = X();
  const RECT r = ScreenRect(top);
  XSizeHints hints{};
  // The window goes where the layer puts it, its frame around it (static gravity): the window rectangle the
  // programs see is where the X window is.
  hints.flags = PPosition | PSize | USPosition | USSize | PMinSize | PMaxSize | PWinGravity;
  hints.win_gravity = StaticGravity;
  hints.x = r.left;
  hints.y = r.top;
  hints.width = std::max<int>(1, r.right - r.left);
  hints.height = std::max<int>(1, r.bottom - r.top);
  if (GetWindowLong(top, GWL_STYLE) & WS_THICKFRAME) {
    MINMAXINFO mmi{};
    mmi.ptMaxSize = POINT{GetSystemMetrics(SM_CXMAXIMIZED), GetSystemMetrics(SM_CYMAXIMIZED)};
    mmi.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    mmi.ptMaxTrackSize = POINT{0x7FFF, 0x7FFF};
    SendMessage(top, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    hints.min_width = std::max<int>(1, mmi.ptMinTrackSize.x);
    hints.min_height = std::max<int>(1, mmi.ptMinTrackSize.y);
    hints.max_width = std::max<int>(hints.min_width, mmi.ptMaxTrackSize.x);
    hints.max_height = std::max<int>(hints.min_height, mmi.ptMaxTrackSize.y);
  } else {
    hints.min_width = hints.max_width = hints.width;
    hints.min_height = hints.max_height = hints.height;
  }
  XSetWMNormalHints(s.display, win, &hints);
}

Window MakeWindow(HWND top);

bool IsDialogClass(HWND top) {
  char cls[64] = {};
  GetClassName(top, cls, sizeof(cls));
  return std::string(cls) == kDialogClassName;
}

// An owned window (dialogs, message boxes, forms shown modally) is a transient dialog of its owner, which the
// window manager keeps above the owner; one shown while its owner is disabled is modal. A window without owner
// is a normal one, unless it is of the dialog class.
void SetOwnerHints(HWND top, Window win) {
  X11State& s = X();
  HWND owner = GetWindow(top, GW_OWNER);
  Window owner_window = owner && !platform::win::IsPopupWindow(owner) ? MakeWindow(owner) : 0;
  if (owner_window) XSetTransientForHint(s.display, win, owner_window);
  else XDeleteProperty(s.display, win, XA_WM_TRANSIENT_FOR);
  Atom type = owner_window || IsDialogClass(top) ? s.type_dialog : s.type_normal;
  XChangeProperty(s.display, win, s.window_type, XA_ATOM, 32, PropModeReplace, reinterpret_cast<unsigned char*>(&type), 1);
  if (owner_window && !IsWindowEnabled(owner)) {
    XChangeProperty(s.display, win, s.wm_state, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<unsigned char*>(&s.state_modal), 1);
  } else {
    XDeleteProperty(s.display, win, s.wm_state);
  }
}

// What the window manager draws around the window, and what it lets the user do, from the window's style
// (_MOTIF_WM_HINTS): a caption with the window menu and close box, minimize and maximize boxes, a sizing
// frame. Dialogs, message boxes and every owned window get neither minimize nor maximize; a window without
// caption gets no decoration.
struct MotifHints {
  unsigned long flags, functions, decorations;
  long input_mode;
  unsigned long status;
};
enum MotifBits : unsigned long {
  kMotifFunctions = 1,
  kMotifDecorations = 2,
  kFuncResize = 2,
  kFuncMove = 4,
  kFuncMinimize = 8,
  kFuncMaximize = 16,
  kFuncClose = 32,
  kDecorBorder = 2,
  kDecorResize = 4,
  kDecorTitle = 8,
  kDecorMenu = 16,
  kDecorMinimize = 32,
  kDecorMaximize = 64,
};

MotifHints MotifHintsOf(HWND top) {
  const auto style = static_cast<DWORD>(GetWindowLong(top, GWL_STYLE));
  const bool dialog = GetWindow(top, GW_OWNER) != nullptr || IsDialogClass(top);
  MotifHints h{kMotifFunctions | kMotifDecorations, 0, 0, 0, 0};
  if ((style & WS_CAPTION) != WS_CAPTION) return h;
  h.functions = kFuncMove;
  h.decorations = kDecorBorder | kDecorTitle;
  if (style & WS_SYSMENU) {
    h.functions |= kFuncClose;
    h.decorations |= kDecorMenu;
  }
  if ((style & WS_MINIMIZEBOX) && !dialog) {
    h.functions |= kFuncMinimize;
    h.decorations |= kDecorMinimize;
  }
  if ((style & WS_MAXIMIZEBOX) && !dialog) {
    h.functions |= kFuncMaximize;
    h.decorations |= kDecorMaximize;
  }
  if (style & WS_THICKFRAME) {
    h.functions |= kFuncResize;
    h.decorations |= kDecorResize;
  }
  return h;
}

void SetDecorationHints(HWND top, Window win) {
  X11State& s = X();
  MotifHints h = MotifHintsOf(top);
  long data[5] = {static_cast<long>(h.flags), static_cast<long>(h.functions), static_cast<long>(h.decorations),
                  h.input_mode, static_cast<long>(h.status)};
  XChangeProperty(s.display, win, s.motif_hints, s.motif_hints, 32, PropModeReplace,
                  reinterpret_cast<unsigned char*>(data), 5);
}

// The frame the window manager put around a window (_NET_FRAME_EXTENTS: left, right, top, bottom); false while
// it has told none.
bool ReadFrameExtents(Window win, RECT* extents) {
  X11State& s = X();
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  bool found = false;
  if (XGetWindowProperty(s.display, win, s.frame_extents, 0, 4, False, XA_CARDINAL, &type, &format, &count, &after,
                         &data) == Success &&
      data && format == 32 && count == 4) {
    const auto* v = reinterpret_cast<const long*>(data);
    *extents = RECT{static_cast<LONG>(v[0]), static_cast<LONG>(v[2]), static_cast<LONG>(v[1]), static_cast<LONG>(v[3])};
    found = true;
  }
  if (data) XFree(data);
  return found;
}

// The visible, enabled window that a disabled window's owned windows lead to (a modal dialog, or the box it
// opened in turn); null when there is none.
HWND EnabledOwnedWindow(HWND top) {
  struct Search {
    HWND owner;
    HWND found;
  } search{top, nullptr};
  EnumWindows(
      [](HWND w, LPARAM p) -> BOOL {
        auto* q = reinterpret_cast<Search*>(p);
        if (GetWindow(w, GW_OWNER) != q->owner || !IsWindowVisible(w) || platform::win::IsPopupWindow(w)) return TRUE;
        q->found = w;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&search));
  if (!search.found) return nullptr;
  if (IsWindowEnabled(search.found)) return search.found;
  return EnabledOwnedWindow(search.found);
}

// Asks for the window to be the active one: the window manager raises and focuses it (a request of the
// application, with the time of the last input); without a manager it is raised and takes the keyboard.
void AskActivation(Window win) {
  X11State& s = X();
  if (s.managed) {
    XEvent ev{};
    ev.xclient.type = ClientMessage;
    ev.xclient.window = win;
    ev.xclient.message_type = s.active_window;
    ev.xclient.format = 32;
    ev.xclient.data.l[0] = 1;  // asked by an application
    ev.xclient.data.l[1] = static_cast<long>(s.last_time);
    ev.xclient.data.l[2] = static_cast<long>(s.x_focus);
    XSendEvent(s.display, DefaultRootWindow(s.display), False, SubstructureRedirectMask | SubstructureNotifyMask, &ev);
  } else {
    XWindowAttributes a{};
    XRaiseWindow(s.display, win);
    if (XGetWindowAttributes(s.display, win, &a) && a.map_state == IsViewable)
      XSetInputFocus(s.display, win, RevertToParent, CurrentTime);
  }
  XFlush(s.display);
}

// A click or the keyboard went to a window disabled under a modal window: that window comes to the front and
// takes the activation, as the owner cannot.
void BringModalToFront(HWND top) {
  X11State& s = X();
  HWND modal = platform::win::ModalWindowOver(top);
  if (!modal) modal = EnabledOwnedWindow(top);
  auto it = s.windows.find(modal);
  if (!modal || it == s.windows.end()) return;
  if (GetForegroundWindow() != modal) SetForegroundWindow(modal);
  s.asked_active = modal;
  AskActivation(it->second);
}

// The window manager's active window follows the layer's: when the layer activated another window (a box
// closed and its owner takes the input back, a dialog opened), or a window shown behind a modal one must not
// stay in front of it, the manager is asked to activate the layer's active window (without a manager that one
// is raised above the window shown behind it).
void FollowActivation() {
  X11State& s = X();
  const HWND active = GetActiveWindow();
  if (active == s.asked_active && !s.restack) return;
  const bool restack = s.restack;
  s.asked_active = active;
  s.restack = false;
  s.window_went = false;
  if (!active || !IsWindowVisible(active) || IsIconic(active) || platform::win::IsPopupWindow(active)) return;
  auto it = s.windows.find(active);
  if (it == s.windows.end() || (it->second == s.x_focus && !restack)) return;
  if (s.managed) {
    AskActivation(it->second);
  } else if (restack) {
    // Without a manager the keyboard follows the pointer or the window clicked: the modal window is only
    // raised back above the window that opened behind it.
    XRaiseWindow(s.display, it->second);
    XFlush(s.display);
  }
}

// While a menu is open the pointer is grabbed (events on the program's own windows still go to them), so that a
// click anywhere else reaches the menu loop and closes the menu, as the menu's capture does on the original.
void FollowMenuGrab(HWND going = nullptr) {
  X11State& s = X();
  Window want = 0;
  for (HWND menu : platform::win::OpenMenuWindows()) {
    if (menu == going || !IsWindowVisible(menu)) continue;
    if (auto it = s.windows.find(menu); it != s.windows.end()) want = it->second;
  }
  if (want == s.menu_grab) return;
  if (want) {
    if (XGrabPointer(s.display, want, True, ButtonPressMask | ButtonReleaseMask | PointerMotionMask, GrabModeAsync,
                     GrabModeAsync, None, None, CurrentTime) != GrabSuccess)
      want = 0;
  } else {
    XUngrabPointer(s.display, CurrentTime);
  }
  s.menu_grab = want;
}

Window MakeWindow(HWND top) {
  X11State& s = X();
  auto it = s.windows.find(top);
  if (it != s.windows.end()) return it->second;
  const RECT r = ScreenRect(top);
  const int screen = DefaultScreen(s.display);
  const unsigned w = static_cast<unsigned>(r.right - r.left > 0 ? r.right - r.left : 1);
  const unsigned h = static_cast<unsigned>(r.bottom - r.top > 0 ? r.bottom - r.top : 1);
  // A pop-up (combo list, tool tip, menu) is left alone by the window manager: no frame, no focus, on top.
  const bool popup = platform::win::IsPopupWindow(top);
  XSetWindowAttributes attributes{};
  attributes.background_pixel = 0xC0C0C0;
  attributes.border_pixel = BlackPixel(s.display, screen);
  attributes.override_redirect = popup ? True : False;
  attributes.save_under = popup ? True : False;
  Window win = XCreateWindow(s.display, RootWindow(s.display, screen), r.left, r.top, w, h, 0, CopyFromParent,
                             InputOutput, CopyFromParent, CWBackPixel | CWBorderPixel | CWOverrideRedirect | CWSaveUnder,
                             &attributes);
  XSelectInput(s.display, win,
               ExposureMask | KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                   PointerMotionMask | StructureNotifyMask | FocusChangeMask | PropertyChangeMask);
  if (s.current) XDefineCursor(s.display, win, s.current);
  s.windows[top] = win;
  s.owners[win] = top;
  if (popup) return win;
  XSetWMProtocols(s.display, win, &s.wm_delete, 1);
  SetSizeHints(top, win);
  SetDecorationHints(top, win);
  SetOwnerHints(top, win);
  SetTitle(top, win);
  return win;
}

void OnWindowEvent(platform::win::WindowEvent e, HWND top, const RECT& rect) {
  X11State& s = X();
  if (!s.display) return;
  using platform::win::WindowEvent;
  switch (e) {
    case WindowEvent::kShown: {
      if (s.following_state) break;
      Window w = MakeWindow(top);
      bool behind = false;
      if (!platform::win::IsPopupWindow(top)) {
        // The owner and the style may have changed since the window was last shown.
        SetDecorationHints(top, w);
        SetOwnerHints(top, w);
        // A window that opens while a modal one waits for its answer takes no focus on the way (a user time
        // of 0), and the modal window is brought back in front of it.
        behind = platform::win::ShownBehindModal(top);
        if (behind) {
          const long never = 0;
          XChangeProperty(s.display, w, s.user_time, XA_CARDINAL, 32, PropModeReplace,
                          reinterpret_cast<const unsigned char*>(&never), 1);
          s.shown_behind.insert(top);
          s.restack = true;
        } else {
          XDeleteProperty(s.display, w, s.user_time);
          s.shown_behind.erase(top);
        }
      }
      if (behind) XMapWindow(s.display, w);
      else XMapRaised(s.display, w);
      Push(top, RECT{0, 0, rect.right - rect.left, rect.bottom - rect.top});
      FollowMenuGrab();
      break;
    }
    case WindowEvent::kMinimized:
      if (auto it = s.windows.find(top); it != s.windows.end() && !s.following_state)
        XIconifyWindow(s.display, it->second, DefaultScreen(s.display));
      break;
    case WindowEvent::kHidden:
      if (auto it = s.windows.find(top); it != s.windows.end()) {
        XUnmapWindow(s.display, it->second);
        if (!platform::win::IsPopupWindow(top)) s.window_went = true;
      }
      FollowMenuGrab(top);
      break;
    case WindowEvent::kMoved:
      if (auto it = s.windows.find(top); it != s.windows.end() && !s.placing) {
        SetSizeHints(top, it->second);
        XMoveResizeWindow(s.display, it->second, rect.left, rect.top,
                          static_cast<unsigned>(rect.right - rect.left > 0 ? rect.right - rect.left : 1),
                          static_cast<unsigned>(rect.bottom - rect.top > 0 ? rect.bottom - rect.top : 1));
      }
      break;
    case WindowEvent::kTextChanged:
      if (auto it = s.windows.find(top); it != s.windows.end()) SetTitle(top, it->second);
      break;
    case WindowEvent::kDestroyed:
      if (auto it = s.windows.find(top); it != s.windows.end()) {
        if (it->second == s.menu_grab) {
          XUngrabPointer(s.display, CurrentTime);
          s.menu_grab = 0;
        }
        s.owners.erase(it->second);
        if (s.x_focus == it->second) s.x_focus = 0;
        if (!platform::win::IsPopupWindow(top)) s.window_went = true;
        XDestroyWindow(s.display, it->second);
        s.windows.erase(it);
      }
      s.shown_behind.erase(top);
      if (s.asked_active == top) s.asked_active = nullptr;
      FollowMenuGrab(top);
      break;
    default:
      break;
  }
  XFlush(s.display);
}

// The window manager's work area of the first desktop (_NET_WORKAREA), which maximized windows fill; the whole
// screen without a window manager.
void ReadWorkArea() {
  X11State& s = X();
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  RECT area{0, 0, 0, 0};
  if (XGetWindowProperty(s.display, DefaultRootWindow(s.display), XInternAtom(s.display, "_NET_WORKAREA", False), 0, 4,
                         False, XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
      data && format == 32 && count >= 4) {
    const auto* v = reinterpret_cast<const long*>(data);
    area = RECT{static_cast<LONG>(v[0]), static_cast<LONG>(v[1]), static_cast<LONG>(v[0] + v[2]),
                static_cast<LONG>(v[1] + v[3])};
  }
  if (data) XFree(data);
  platform::win::SetWorkArea(area);
}

// Whether a window manager runs (_NET_SUPPORTING_WM_CHECK on the root names its window, which names itself):
// then it draws the frames and captions, and the frame it gives a captioned window is asked for at once
// (_NET_REQUEST_FRAME_EXTENTS on a window never shown), so that the first window is placed with it.
bool WindowManagerRuns() {
  X11State& s = X();
  const Atom check = XInternAtom(s.display, "_NET_SUPPORTING_WM_CHECK", False);
  auto read_check = [&](Window w) -> Window {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Window named = 0;
    if (XGetWindowProperty(s.display, w, check, 0, 1, False, XA_WINDOW, &type, &format, &count, &after, &data) ==
            Success &&
        data && format == 32 && count == 1)
      named = static_cast<Window>(*reinterpret_cast<const long*>(data));
    if (data) XFree(data);
    return named;
  };
  auto* previous = XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });  // a stale check window
  const Window wm = read_check(DefaultRootWindow(s.display));
  const bool runs = wm != 0 && read_check(wm) == wm;
  XSync(s.display, False);
  XSetErrorHandler(previous);
  return runs;
}

void FollowWindowManager() {
  X11State& s = X();
  s.managed = WindowManagerRuns();
  platform::win::SetFramesByWindowManager(s.managed);
  if (!s.managed) return;
  XSetWindowAttributes attributes{};
  Window probe = XCreateWindow(s.display, DefaultRootWindow(s.display), 0, 0, 100, 100, 0, CopyFromParent,
                               InputOutput, CopyFromParent, 0, &attributes);
  XSelectInput(s.display, probe, PropertyChangeMask);
  const long decorated[5] = {static_cast<long>(kMotifDecorations), 0, static_cast<long>(kDecorBorder | kDecorTitle), 0, 0};
  XChangeProperty(s.display, probe, s.motif_hints, s.motif_hints, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(decorated), 5);
  XEvent ask{};
  ask.xclient.type = ClientMessage;
  ask.xclient.window = probe;
  ask.xclient.message_type = XInternAtom(s.display, "_NET_REQUEST_FRAME_EXTENTS", False);
  ask.xclient.format = 32;
  XSendEvent(s.display, DefaultRootWindow(s.display), False, SubstructureRedirectMask | SubstructureNotifyMask, &ask);
  XFlush(s.display);
  constexpr int kExtentsWaitMs = 500;  // a manager that does not answer: the frames of shown windows tell later
  constexpr int kExtentsPollMs = 10;
  RECT extents{};
  for (int waited = 0; waited < kExtentsWaitMs; waited += kExtentsPollMs) {
    if (ReadFrameExtents(probe, &extents)) break;
    pollfd fd{ConnectionNumber(s.display), POLLIN, 0};
    poll(&fd, 1, kExtentsPollMs);
    XEvent ev;
    while (XCheckWindowEvent(s.display, probe, PropertyChangeMask, &ev)) {
    }
  }
  platform::win::SetManagerFrameExtents(extents);
  XDestroyWindow(s.display, probe);
  XFlush(s.display);
}

WPARAM KeyFlags(unsigned state) {
  WPARAM f = 0;
  if (state & Button1Mask) f |= MK_LBUTTON;
  if (state & Button3Mask) f |= MK_RBUTTON;
  if (state & Button2Mask) f |= MK_MBUTTON;
  if (state & ShiftMask) f |= MK_SHIFT;
  if (state & ControlMask) f |= MK_CONTROL;
  return f;
}

void HandleEvent(XEvent& ev) {
  X11State& s = X();
  if (HandleX11SelectionEvent(ev)) return;
  auto owner = s.owners.find(ev.xany.window);
  if (owner == s.owners.end()) return;
  HWND top = owner->second;
  switch (ev.type) {
    case Expose:
      Push(top, RECT{ev.xexpose.x, ev.xexpose.y, ev.xexpose.x + ev.xexpose.width, ev.xexpose.y + ev.xexpose.height});
      break;
    case ButtonPress:
    case ButtonRelease: {
      const bool down = ev.type == ButtonPress;
      UINT msg = 0;
      switch (ev.xbutton.button) {
        case Button1: msg = down ? WM_LBUTTONDOWN : WM_LBUTTONUP; break;
        case Button2: msg = down ? WM_MBUTTONDOWN : WM_MBUTTONUP; break;
        case Button3: msg = down ? WM_RBUTTONDOWN : WM_RBUTTONUP; break;
        default: return;
      }
      if (down) {
        s.last_time = ev.xbutton.time;
        s.shown_behind.erase(top);  // the user chose the window
      }
      // A press on a window disabled under a modal one brings that one to the front.
      if (down && !IsWindowEnabled(top)) BringModalToFront(top);
      const POINT at = ScreenPoint(top, ev.xbutton.send_event, ev.xbutton.x, ev.xbutton.y, ev.xbutton.x_root,
                                   ev.xbutton.y_root);
      const POINT client = ClientOrigin(top);
      platform::win::SetCursorScreenPos(at.x, at.y);
      platform::win::InjectMouse(top, msg, at.x - client.x, at.y - client.y, KeyFlags(ev.xbutton.state));
      break;
    }
    case MotionNotify: {
      POINT at = ScreenPoint(top, ev.xmotion.send_event, ev.xmotion.x, ev.xmotion.y, ev.xmotion.x_root, ev.xmotion.y_root);
      KeepInClip(at.x, at.y);
      const POINT client = ClientOrigin(top);
      platform::win::SetCursorScreenPos(at.x, at.y);
      platform::win::InjectMouse(top, WM_MOUSEMOVE, at.x - client.x, at.y - client.y, KeyFlags(ev.xmotion.state));
      break;
    }
    case KeyPress:
    case KeyRelease: {
      char buf[16];
      KeySym sym = 0;
      XLookupString(&ev.xkey, buf, sizeof(buf), &sym, nullptr);
      const int vk = VirtualKeyOfKeysym(sym);
      const bool alt = (ev.xkey.state & Mod1Mask) != 0;
      s.last_time = ev.xkey.time;
      if (vk != 0) {
        const UINT msg = ev.type == KeyPress ? (alt ? WM_SYSKEYDOWN : WM_KEYDOWN) : (alt ? WM_SYSKEYUP : WM_KEYUP);
        platform::win::InjectKey(msg, vk);
      } else if (ev.type == KeyPress) {
        // A key the window layer cannot turn into a character itself: give the character.
        const int ch = CharOfKeysym(sym);
        if (ch > 0) platform::win::InjectChar(static_cast<BYTE>(ch));
      }
      break;
    }
    case ConfigureNotify: {
      // The user moved or resized the window, or the window manager placed it: the window layer follows (and
      // repaints), so that pop-ups open where the window really is. The place and size are asked of the server
      // (an event may be older than the layer's last move, and under a window manager the X window sits in its
      // frame, so the event's position is not on the screen).
      const RECT r = ScreenRect(top);
      XWindowAttributes now{};
      int x = r.left, y = r.top;
      Window child = 0;
      if (!XGetWindowAttributes(s.display, ev.xconfigure.window, &now) ||
          !XTranslateCoordinates(s.display, ev.xconfigure.window, DefaultRootWindow(s.display), 0, 0, &x, &y, &child))
        break;
      const int w = now.width, h = now.height;
      if (x != r.left || y != r.top || w != r.right - r.left || h != r.bottom - r.top) {
        s.placing = true;
        SetWindowPos(top, nullptr, x, y, w, h, SWP_NOZORDER | SWP_NOACTIVATE);
        s.placing = false;
        // The layer may keep to sizes of its own (the window's tracking sizes): the X window takes them.
        const RECT kept = ScreenRect(top);
        if (kept.right - kept.left != w || kept.bottom - kept.top != h)
          XResizeWindow(s.display, ev.xconfigure.window, static_cast<unsigned>(std::max<LONG>(1, kept.right - kept.left)),
                        static_cast<unsigned>(std::max<LONG>(1, kept.bottom - kept.top)));
      }
      break;
    }
    case PropertyNotify:
      s.last_time = ev.xproperty.time;
      // The window manager tells the frame it put around a window: placing keeps such frames on the screen.
      if (ev.xproperty.atom == s.frame_extents && s.managed) {
        RECT extents{};
        if (ReadFrameExtents(ev.xproperty.window, &extents) && extents.top > 0) platform::win::SetManagerFrameExtents(extents);
      }
      break;
    case UnmapNotify:
      // The window manager iconified a window the layer still shows (its own hiding clears WS_VISIBLE first).
      if (IsWindowVisible(top) && !IsIconic(top) && !platform::win::IsPopupWindow(top)) {
        s.following_state = true;
        ShowWindow(top, SW_SHOWMINNOACTIVE);
        s.following_state = false;
      }
      break;
    case MapNotify:
      // The window manager brought an iconified window back: Restore.
      if (IsWindowVisible(top) && IsIconic(top)) {
        s.following_state = true;
        ShowWindow(top, SW_RESTORE);
        s.following_state = false;
      }
      break;
    case FocusIn:
      if (ev.xfocus.mode == NotifyGrab || ev.xfocus.mode == NotifyUngrab) break;
      // Under a manager a focus that follows the pointer for a moment (none given) is no choice of the user's.
      if (s.managed && ev.xfocus.detail == NotifyPointer) break;
      s.x_focus = ev.xfocus.window;
      if (!IsWindowEnabled(top)) BringModalToFront(top);
      else if (s.shown_behind.count(top) && platform::win::ShownBehindModal(top)) s.restack = true;  // not chosen
      else if (GetForegroundWindow() != top) SetForegroundWindow(top);
      break;
    case FocusOut: {
      // The keyboard went to a window of another program: this one turns inactive (WM_ACTIVATE WA_INACTIVE,
      // the focus window hears WM_KILLFOCUS). A move to another window of ours is that window's FocusIn.
      if (ev.xfocus.mode == NotifyGrab || ev.xfocus.mode == NotifyUngrab || ev.xfocus.detail == NotifyInferior ||
          ev.xfocus.detail == NotifyPointer)
        break;
      Window focus = 0;
      int revert = 0;
      XGetInputFocus(s.display, &focus, &revert);
      if (s.managed && s.window_went &&
          (focus == None || focus == PointerRoot || focus == DefaultRootWindow(s.display))) {
        // A window of ours went and the manager left the keyboard to nobody: the layer's active window (the
        // owner the box or dialog gave the activation back to) takes it.
        s.x_focus = 0;
        s.restack = true;
        break;
      }
      if (focus == PointerRoot) {
        // Without a window manager the keyboard follows the pointer: moving onto one of our own windows (a
        // combo list, a menu) keeps the program active.
        Window root = 0, child = 0;
        int rx = 0, ry = 0, wx = 0, wy = 0;
        unsigned mask = 0;
        if (XQueryPointer(s.display, DefaultRootWindow(s.display), &root, &child, &rx, &ry, &wx, &wy, &mask)) focus = child;
      }
      if (s.owners.count(focus) == 0) {
        s.x_focus = 0;
        if (GetActiveWindow() == top) {
          SetActiveWindow(nullptr);
          s.asked_active = nullptr;
        }
      }
      break;
    }
    case ClientMessage:
      // The window manager's close button is the window menu's Close: WM_SYSCOMMAND SC_CLOSE, which
      // DefWindowProc turns into WM_CLOSE. A window disabled under a modal dialog does not close.
      if (ev.xclient.message_type == s.wm_protocols && static_cast<Atom>(ev.xclient.data.l[0]) == s.wm_delete &&
          IsWindowEnabled(top))
        PostMessage(top, WM_SYSCOMMAND, SC_CLOSE, 0);
      break;
    default:
      break;
  }
}

int Drain() {
  X11State& s = X();
  int handled = 0;
  while (s.display && XPending(s.display) > 0) {
    XEvent ev;
    XNextEvent(s.display, &ev);
    HandleEvent(ev);
    ++handled;
  }
  return handled;
}

bool Wait(long long timeout_ns) {
  X11State& s = X();
  if (!s.display) return false;
  XFlush(s.display);
  // Events Xlib has already read (while a surface was pushed, say) wait in its queue, not on the socket: poll
  // would not see them, so the input they gave is taken now.
  if (Drain() > 0) return true;
  FollowActivation();
  XFlush(s.display);
  pollfd fds[2] = {{ConnectionNumber(s.display), POLLIN, 0}, {s.wake_pipe[0], POLLIN, 0}};
  const int ms = timeout_ns < 0 ? -1 : static_cast<int>((timeout_ns + 999999) / 1000000);
  if (poll(fds, 2, ms) > 0 && (fds[1].revents & POLLIN)) {
    char drain[64];
    while (read(s.wake_pipe[0], drain, sizeof(drain)) == static_cast<ssize_t>(sizeof(drain))) {
    }
  }
  Drain();
  return true;
}

// Xlib ends the process with exit code 1 when this returns; the program's last words run first, and standard
// error says why it ends.
int DisplayLost(Display* display) {
  const char* name = display != nullptr ? DisplayString(display) : nullptr;
  std::fprintf(stderr, "%s: the connection to the X display %s was lost; the program ends.\n",
               program_invocation_short_name, name != nullptr && *name != '\0' ? name : "(unknown)");
  std::fflush(stderr);
  platform::win::RunTerminationNow(platform::win::kDisplayLost);
  return 0;
}

}  // namespace

bool StartX11Display(std::string* error) {
  X11State& s = X();
  if (s.display) return true;
  const char* name = std::getenv("DISPLAY");
  if (!name || !*name) {
    if (error) *error = "no X display: DISPLAY is not set (the program needs a screen to show its windows)";
    return false;
  }
  s.display = XOpenDisplay(nullptr);
  if (!s.display) {
    if (error) *error = std::string("cannot open the X display \"") + name + "\"";
    return false;
  }
  const int screen = DefaultScreen(s.display);
  if (DefaultDepth(s.display, screen) < 24) {
    XCloseDisplay(s.display);
    s.display = nullptr;
    if (error) *error = "the X display needs a 24-bit colour visual";
    return false;
  }
  s.wm_delete = XInternAtom(s.display, "WM_DELETE_WINDOW", False);
  s.wm_protocols = XInternAtom(s.display, "WM_PROTOCOLS", False);
  s.net_wm_name = XInternAtom(s.display, "_NET_WM_NAME", False);
  s.utf8_string = XInternAtom(s.display, "UTF8_STRING", False);
  s.window_type = XInternAtom(s.display, "_NET_WM_WINDOW_TYPE", False);
  s.type_dialog = XInternAtom(s.display, "_NET_WM_WINDOW_TYPE_DIALOG", False);
  s.type_normal = XInternAtom(s.display, "_NET_WM_WINDOW_TYPE_NORMAL", False);
  s.motif_hints = XInternAtom(s.display, "_MOTIF_WM_HINTS", False);
  s.wm_state = XInternAtom(s.display, "_NET_WM_STATE", False);
  s.state_modal = XInternAtom(s.display, "_NET_WM_STATE_MODAL", False);
  s.frame_extents = XInternAtom(s.display, "_NET_FRAME_EXTENTS", False);
  s.active_window = XInternAtom(s.display, "_NET_ACTIVE_WINDOW", False);
  s.user_time = XInternAtom(s.display, "_NET_WM_USER_TIME", False);
  StartX11Selections(s.display);
  platform::win::SetDoubleClickDetection(true);
  if (pipe(s.wake_pipe) == 0) {
    for (int fd : s.wake_pipe) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    platform::win::SetTerminationWakeFd(s.wake_pipe[1]);
  }
  // A lost connection (the server ended or killed the client): the program's last words, then Xlib ends it.
  XSetIOErrorHandler(DisplayLost);
  // On a real screen dialogs are laid out with the fonts they are drawn in.
  win::UseDrawingFontsForDialogs();
  platform::win::SetScreenSize(DisplayWidth(s.display, screen), DisplayHeight(s.display, screen));
  ReadWorkArea();
  FollowWindowManager();
  s.hook_id = platform::win::AddWindowEventHook(OnWindowEvent);
  win::SetSurfaceChangedHook([](HWND top, const RECT& r) { Push(top, r); });
  platform::win::SetEventWaiter(Wait);
  platform::win::SetCursorBackend(platform::win::CursorBackend{ApplyCursor, WarpPointer, SetClip});
  platform::win::SetWakeHook([] {
    const char b = 1;
    if (X().wake_pipe[1] >= 0) (void)!write(X().wake_pipe[1], &b, 1);
  });
  // Windows shown before the display started appear now.
  EnumWindows(
      [](HWND top, LPARAM) -> BOOL {
        if (IsWindowVisible(top)) OnWindowEvent(platform::win::WindowEvent::kShown, top, ScreenRect(top));
        return TRUE;
      },
      0);
  return true;
}

void StopX11Display() {
  X11State& s = X();
  if (!s.display) return;
  platform::win::SetEventWaiter(nullptr);
  platform::win::SetWakeHook(nullptr);
  platform::win::SetWorkArea(RECT{0, 0, 0, 0});
  platform::win::SetFramesByWindowManager(false);
  s.managed = false;
  platform::win::SetCursorBackend({});
  win::SetSurfaceChangedHook(nullptr);
  platform::win::RemoveWindowEventHook(s.hook_id);
  for (auto& [top, w] : s.windows) XDestroyWindow(s.display, w);
  s.windows.clear();
  s.owners.clear();
  s.shown_behind.clear();
  s.asked_active = nullptr;
  s.x_focus = 0;
  s.restack = false;
  s.window_went = false;
  s.menu_grab = 0;
  for (auto& [shape, c] : s.font_cursors) XFreeCursor(s.display, c);
  s.font_cursors.clear();
  for (auto& [handle, c] : s.own_cursors) XFreeCursor(s.display, c);
  s.own_cursors.clear();
  if (s.blank) XFreeCursor(s.display, s.blank);
  s.blank = s.current = 0;
  s.clipped = false;
  StopX11Selections();
  platform::win::SetDoubleClickDetection(false);
  XCloseDisplay(s.display);
  s.display = nullptr;
  platform::win::SetTerminationWakeFd(-1);
  for (int& fd : s.wake_pipe) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
}

bool X11DisplayActive() { return X().display != nullptr; }

unsigned long X11WindowOf(HWND top_level) {
  auto it = X().windows.find(top_level);
  return it == X().windows.end() ? 0 : it->second;
}

void PumpX11Display() {
  if (!X().display) return;
  XSync(X().display, False);
  Drain();
  FollowActivation();
}

}  // namespace platform::backend
