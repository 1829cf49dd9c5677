// Window classes, creation and destruction.
#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/sys/user_name.h"

#include "platform/win/detail/dialog_data.h"
#include "platform/win/detail/queue.h"
#include "platform/win/detail/window_table.h"
#include "platform/win/dialog_font.h"
#include "platform/win/idle.h"
#include "platform/win/input.h"
#include "platform/win/menu.h"
#include "platform/win/message_loop.h"
#include "platform/win/metrics.h"
#include "platform/win/threads.h"
#include "platform/win/window.h"

using platform::win::detail::CallProc;
using platform::win::detail::Lookup;
using platform::win::detail::Window;
using platform::win::detail::WindowClassInfo;

// Builds the class record shared by RegisterClass and RegisterClassEx. A missing name or
// procedure, or a name given as an integer resource, yields 0.
static ATOM RegisterFrom(UINT style, WNDPROC proc, int cls_extra, int wnd_extra, HINSTANCE instance, HICON icon,
                         HICON small_icon, HCURSOR cursor, HBRUSH background, LPCSTR menu, LPCSTR name) {
  if (!name || !proc) return 0;
  auto cls = std::make_shared<WindowClassInfo>();
  if (IS_INTRESOURCE(name)) return 0;
  cls->name = name;
  cls->style = style;
  cls->proc = proc;
  // Negative extra-byte counts become 0, and the class bytes start zeroed.
  cls->cls_extra = std::max(0, cls_extra);
  cls->wnd_extra = std::max(0, wnd_extra);
  cls->class_extra.assign(static_cast<std::size_t>(cls->cls_extra), 0);
  cls->instance = instance;
  cls->icon = icon;
  cls->small_icon = small_icon;
  cls->cursor = cursor;
  cls->background = background;
  if (menu) {
    // An integer menu resource is kept as an id. A string is kept as a name, and CreateWindowEx
    // loads either one.
    if (IS_INTRESOURCE(menu))
      cls->menu_id = reinterpret_cast<std::uintptr_t>(menu);
    else
      cls->menu_name = menu;
  }
  platform::win::detail::EnsureSystemClasses();
  // The built-in system classes are made sure to exist before this class is added. The returned
  // ATOM comes from AddClass.
  return platform::win::detail::AddClass(std::move(cls));
}

ATOM RegisterClass(const WNDCLASS* wc) {
  if (!wc) return 0;
  // WNDCLASS has no small icon, so it is left null.
  return RegisterFrom(wc->style, wc->lpfnWndProc, wc->cbClsExtra, wc->cbWndExtra, wc->hInstance, wc->hIcon, nullptr,
                      wc->hCursor, wc->hbrBackground, wc->lpszMenuName, wc->lpszClassName);
}

ATOM RegisterClassEx(const WNDCLASSEX* wc) {
  if (!wc) return 0;
  return RegisterFrom(wc->style, wc->lpfnWndProc, wc->cbClsExtra, wc->cbWndExtra, wc->hInstance, wc->hIcon,
                      wc->hIconSm, wc->hCursor, wc->hbrBackground, wc->lpszMenuName, wc->lpszClassName);
}

// Classes are found by name only; the instance is ignored.
BOOL UnregisterClass(LPCSTR class_name, HINSTANCE) {
  return platform::win::detail::RemoveClass(class_name) ? TRUE : FALSE;
}

BOOL GetClassInfo(HINSTANCE, LPCSTR class_name, WNDCLASS* out) {
  auto cls = platform::win::detail::FindClass(class_name);
  // Only a menu held as an id is reported; a class menu given by name comes back as null.
  // lpszClassName points at the caller's own string.
  if (!cls || !out) return FALSE;
  *out = WNDCLASS{cls->style, cls->proc, cls->cls_extra, cls->wnd_extra, cls->instance, cls->icon, cls->cursor,
                  cls->background, cls->menu_id ? MAKEINTRESOURCE(cls->menu_id) : nullptr, class_name};
  return TRUE;
}

int GetClassName(HWND hwnd, LPSTR buffer, int size) {
  Window* w = Lookup(hwnd);
  if (!w || !buffer || size <= 0) return 0;
  const std::string& name = w->cls->name;
  // Truncates to fit the terminator. With size 4 and name "Button", the buffer holds "But" and 3
  // is returned.
  int n = std::min<int>(size - 1, static_cast<int>(name.size()));
  std::copy_n(name.data(), n, buffer);
  buffer[n] = '\0';
  return n;
}

namespace {

// Cascade counter for top-level windows placed by default. It cycles through 8 offsets 26 pixels
// apart: slot 0 gives (40,40), slot 7 gives (222,222), and slot 8 gives (40,40) again.
int g_default_slot = 0;
// Per-thread hook, run on each new window before its first message. It is set and replaced through
// SetCreationHook.
thread_local platform::win::CreationHookSlot t_creation_hook;

// Only x is tested for CW_USEDEFAULT; when it matches, y is replaced as well.
void DefaultGeometry(bool child, int& x, int& y, int& cx, int& cy) {
  if (x == CW_USEDEFAULT) {
    if (child) {
      x = y = 0;
    } else {
      // Only top-level windows advance the counter; children placed by default go to (0,0).
      int step = 26 * (g_default_slot++ % 8);
      x = 40 + step;
      y = 40 + step;
    }
  }
  if (cx == CW_USEDEFAULT) {
    if (child) {
      cx = cy = 0;
    } else {
      // A top-level window sized by default takes two thirds of the screen in each direction. A
      // child sized by default is empty.
      cx = GetSystemMetrics(SM_CXSCREEN) * 2 / 3;
      cy = GetSystemMetrics(SM_CYSCREEN) * 2 / 3;
    }
  }
  // Negative sizes become 0, so the rect built by CreateWindowEx is never inverted.
  cx = std::max(cx, 0);
  cy = std::max(cy, 0);
}

// Takes the window out of the list that holds it: its parent's children for a child, or the
// top-level list otherwise.
void Unlink(Window& w) {
  if ((w.style & WS_CHILD) && w.parent) {
    if (Window* p = Lookup(w.parent)) {
      auto& c = p->children;
      c.erase(std::remove(c.begin(), c.end(), w.handle), c.end());
    }
  } else {
    platform::win::detail::RemoveTopLevel(w.handle);
  }
}

// Sends WM_DESTROY from the top down, so a parent hears it before its children. Each child is
// marked as destroying first, so a DestroyWindow call made from a handler returns FALSE.
void SendDestroy(HWND hwnd) {
  CallProc(hwnd, WM_DESTROY, 0, 0);
  Window* w = Lookup(hwnd);
  if (!w) return;
  // The list is copied because handlers may add or remove children while it is walked.
  std::vector<HWND> children = w->children;
  for (HWND c : children) {
    if (Window* cw = Lookup(c)) {
      cw->destroying = true;
      SendDestroy(c);
    }
  }
}

// Frees windows from the bottom up: children finish first, and then the window's timers and table
// entries go before its WM_NCDESTROY. After each call out, the window is looked up again.
void FinalDestroy(HWND hwnd) {
  Window* w = Lookup(hwnd);
  if (!w) return;
  std::vector<HWND> children = w->children;
  for (HWND c : children) FinalDestroy(c);
  platform::win::detail::KillWindowTimers(hwnd);
  platform::win::detail::ForgetWindow(hwnd);
  CallProc(hwnd, WM_NCDESTROY, 0, 0);
  w = Lookup(hwnd);
  if (!w) return;
  // The dialog's own font goes with it (after its controls, which used it).
  if (w->dialog && w->dialog->font) {
    HFONT font = w->dialog->font;
    w->dialog->font = nullptr;
    platform::win::DestroyDialogFont(font);
    w = Lookup(hwnd);
    if (!w) return;
  }
  // Only top-level windows hold a menu, because a child's menu argument was stored as its id.
  if (!(w->style & WS_CHILD) && w->menu) {
    HMENU menu = w->menu;
    w->menu = nullptr;
    DestroyMenu(menu);
  }
  Unlink(*w);
  // The table entry goes last, so the handle stays valid through every message above.
  platform::win::detail::Release(hwnd);
}

}  // namespace

HWND CreateWindowEx(DWORD ex_style, LPCSTR class_name, LPCSTR window_name, DWORD style, int x, int y, int width,
                    int height, HWND parent, HMENU menu_or_id, HINSTANCE instance, LPVOID param) {
  // Window creation is limited to the window thread; calls from any other thread fail with
  // ERROR_ACCESS_DENIED.
  platform::win::detail::BindUiThread();
  if (!platform::win::IsWindowThread()) {
    // The window table belongs to the window thread (threads.h): a worker asks that thread to create windows.
    std::fprintf(stderr, "window layer: CreateWindowEx(\"%s\") on a thread that is not the window thread\n",
                 class_name && !IS_INTRESOURCE(class_name) ? class_name : "#");
    SetLastError(ERROR_ACCESS_DENIED);
    return nullptr;
  }
  auto cls = platform::win::detail::FindClass(class_name);
  if (!cls) return nullptr;
  bool child = (style & WS_CHILD) != 0;
  // A child needs an existing parent. A top-level window may have no parent at all, but a parent
  // it names must exist.
  if (child && !Lookup(parent)) return nullptr;
  if (!child && parent && !Lookup(parent)) return nullptr;
  DefaultGeometry(child, x, y, width, height);

  Window* w = platform::win::detail::Allocate();
  if (!w) return nullptr;
  HWND hwnd = w->handle;
  w->cls = cls;
  w->proc = cls->proc;
  bool visible = (style & WS_VISIBLE) != 0;
  // The window stays hidden through the creation messages. WS_VISIBLE is applied at the end, once
  // creation has succeeded.
  w->style = style & ~static_cast<DWORD>(WS_VISIBLE);
  // Overlapped top-level windows always get WS_CLIPSIBLINGS; popups and children keep their style
  // as given.
  if (!child && !(style & WS_POPUP)) w->style |= WS_CLIPSIBLINGS;
  w->ex_style = ex_style;
  w->instance = instance;
  // Window text given as an integer resource becomes empty.
  w->text = window_name && !IS_INTRESOURCE(window_name) ? window_name : "";
  w->rect = RECT{x, y, x + width, y + height};
  w->extra.assign(static_cast<std::size_t>(cls->wnd_extra), 0);
  if (child) {
    w->parent = parent;
    w->id = reinterpret_cast<UINT_PTR>(menu_or_id);
    // Appended at the end of the parent's child list. DeepChildAt tests the front of that list
    // first, so a new child lies below its older siblings.
    Lookup(parent)->children.push_back(hwnd);
  } else {
    // The owner is always a top-level window: the root of whatever parent was passed.
    w->owner = parent ? platform::win::detail::Root(parent) : nullptr;
    platform::win::detail::AddTopLevel(hwnd);
    // An explicit menu wins. Otherwise the class menu id is loaded, then the class menu name, each
    // from the class instance when one is set.
    HMENU menu = menu_or_id;
    if (!menu && cls->menu_id) menu = LoadMenu(cls->instance ? cls->instance : instance, MAKEINTRESOURCE(cls->menu_id));
    if (!menu && !cls->menu_name.empty()) menu = LoadMenu(cls->instance ? cls->instance : instance, cls->menu_name.c_str());
    w->menu = menu;
  }

  // The hook may destroy the window, and creation then fails.
  if (t_creation_hook.hook) {
    t_creation_hook.hook(hwnd, t_creation_hook.context);
    if (!Lookup(hwnd)) return nullptr;
  }

  // Braced in the order of the CREATESTRUCT fields: lpCreateParams first, then instance, menu,
  // parent, cy, cx, y, x, style, name, class and ex_style.
  CREATESTRUCT cs{param, instance, menu_or_id, parent, height, width, y, x, static_cast<LONG>(style),
                  window_name, class_name, ex_style};
  // Top-level windows are asked for their size limits before WM_NCCREATE. The answer is not used
  // here.
  if (!child) {
    MINMAXINFO mmi{};
    mmi.ptMaxSize = POINT{GetSystemMetrics(SM_CXMAXIMIZED), GetSystemMetrics(SM_CYMAXIMIZED)};
    mmi.ptMaxTrackSize = mmi.ptMaxSize;
    mmi.ptMinTrackSize = POINT{GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    CallProc(hwnd, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
  }
  // A zero from WM_NCCREATE, or -1 from WM_CREATE below, destroys the half-made window and fails
  // creation.
  if (!CallProc(hwnd, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&cs))) {
    if (Lookup(hwnd)) DestroyWindow(hwnd);
    return nullptr;
  }
  if (!Lookup(hwnd)) return nullptr;
  if (CallProc(hwnd, WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs)) == -1) {
    if (Lookup(hwnd)) DestroyWindow(hwnd);
    return nullptr;
  }
  if (!Lookup(hwnd)) return nullptr;
  // WM_SIZE reports the client size, after the procedure's WM_CREATE has run.
  RECT client{};
  GetClientRect(hwnd, &client);
  CallProc(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(static_cast<WORD>(client.right), static_cast<WORD>(client.bottom)));
  // WM_MOVE reports the client origin: in the parent's client coordinates for a child, and in
  // screen coordinates for a top-level window.
  POINT origin{0, 0};
  if (child) {
    ClientToScreen(hwnd, &origin);
    ScreenToClient(parent, &origin);
  } else {
    ClientToScreen(hwnd, &origin);
  }
  CallProc(hwnd, WM_MOVE, 0, MAKEPOINTLPARAM(origin.x, origin.y));
  if (!Lookup(hwnd)) return nullptr;
  platform::win::detail::NotifyCreated(hwnd);
  // A child becomes visible directly, without WM_SHOWWINDOW. A top-level window goes through
  // ShowWindow, maximized when WS_MAXIMIZE was given.
  if (visible) {
    if (child) {
      Lookup(hwnd)->style |= WS_VISIBLE;
      InvalidateRect(hwnd, nullptr, TRUE);
    } else {
      ShowWindow(hwnd, (style & WS_MAXIMIZE) ? SW_SHOWMAXIMIZED : SW_SHOW);
    }
  }
  // Handlers run during showing may have destroyed the window.
  return Lookup(hwnd) ? hwnd : nullptr;
}

// Returns the previous slot so that a caller can put it back when done, which lets hooks nest.
platform::win::CreationHookSlot platform::win::SetCreationHook(CreationHookSlot slot) {
  CreationHookSlot old = t_creation_hook;
  t_creation_hook = slot;
  return old;
}

// A window stays a window until its WM_NCDESTROY has run, so its own WM_DESTROY handler can still use it.
BOOL IsWindow(HWND hwnd) { return Lookup(hwnd) ? TRUE : FALSE; }

BOOL DestroyWindow(HWND hwnd) {
  Window* w = Lookup(hwnd);
  // A window already being destroyed is refused, which stops recursion through owners and
  // handlers.
  if (!w || w->destroying) return FALSE;
  w->destroying = true;
  bool child = (w->style & WS_CHILD) != 0;
  // Owned windows go first. A modal dialog that waits for its answer passes to this window's owner instead:
  // its question is not lost, and its loop ends as the user answers.
  if (!child) {
    // The modal list is read once, before any owned window goes away.
    const std::vector<HWND> modal = platform::win::ModalWindows();
    const HWND next_owner = w->owner;
    for (HWND t : platform::win::detail::TopLevelWindows()) {
      Window* tw = Lookup(t);
      if (!tw || tw->owner != hwnd || tw->destroying) continue;
      // A modal dialog that still waits for its answer passes to this window's owner instead of
      // being destroyed. When there is no next owner, it is destroyed like any other owned window.
      if (next_owner && tw->dialog && tw->dialog->modal && std::find(modal.begin(), modal.end(), t) != modal.end()) {
        tw->owner = next_owner;
        continue;
      }
      DestroyWindow(t);
    }
  }
  // Destroying owned windows may already have destroyed this one.
  w = Lookup(hwnd);
  if (!w) return TRUE;
  // Hiding first hands activation (and with it the focus) to another window while this one still lives.
  if (w->style & WS_VISIBLE) {
    // A hidden child needs only its old area on the parent repainted. A top-level window goes
    // through ShowWindow so that activation moves on.
    if (child) {
      RECT r = w->rect;
      w->style &= ~static_cast<DWORD>(WS_VISIBLE);
      if (Lookup(w->parent)) InvalidateRect(w->parent, &r, TRUE);
    } else {
      ShowWindow(hwnd, SW_HIDE);
    }
  } else if (GetActiveWindow() == hwnd) {
    // A top-level window that is already hidden but still active is hidden again, only to pass its
    // activation on.
    ShowWindow(hwnd, SW_HIDE);
  }
  if (!Lookup(hwnd)) return TRUE;
  // Mouse capture held by this window or any of its descendants is released.
  if (GetCapture() && platform::win::detail::IsDescendant(hwnd, GetCapture())) ReleaseCapture();
  platform::win::detail::NotifyDestroyed(hwnd);
  // All WM_DESTROY messages go out first, and only then does teardown begin. Handlers can
  // therefore still reach child windows while WM_DESTROY runs.
  SendDestroy(hwnd);
  FinalDestroy(hwnd);
  return TRUE;
}

// A null procedure yields 0.
LRESULT CallWindowProc(WNDPROC proc, HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  if (!proc) return 0;
  return proc(hwnd, message, wparam, lparam);
}
