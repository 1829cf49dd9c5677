/*
 * Wraps Win32 windows in TControl objects: each window carries a property pointing at its control,
 * and VclControlProc finds the control through it and calls the virtual WndProc. VclControlProc is
 * both the class procedure and the procedure that CreateHandle installs on subclassed windows.
 * Controls form a parent/child tree whose windows are created lazily: until a parent window
 * exists, bounds, caption and state live in fields, and CreateHandle builds the window from them
 * and then each child's window. WndProc turns mouse and key messages into MouseDown, MouseUp,
 * KeyDown and Click calls, passes Tab, Return, Escape and Alt keys to the parent form, and answers
 * child notifications and color requests for the children.
 */
#include "platform/vcl/control.h"

#include <algorithm>
#include <atomic>

#include "platform/gdi/gdi.h"
#include "platform/vcl/application.h"
#include "platform/vcl/form.h"
#include "platform/vcl/menus.h"
#include "platform/win/cursor.h"
#include "platform/win/dialog.h"
#include "platform/win/message_loop.h"
#include "platform/win/input.h"
#include "platform/win/window.h"

namespace {

// Window property holding the TControl pointer: set by CreateHandle, read by FromHandle, removed
// by DestroyHandle before the window goes.
constexpr const char* kControlProp = "ZprVclControl";
// Keeps the procedure a subclassed window had before VclControlProc replaced it, so messages
// arriving once the control property is gone still reach it.
constexpr const char* kOriginalProcProp = "ZprVclOriginalProc";
// Child window IDs are handed out from 1000 upward; top-level windows get none, as that parameter
// is then a menu handle.
std::atomic<int> g_next_id{1000};
// The character of a Tab, Return or Escape the form used: its WM_CHAR is not passed on to the control.
thread_local WPARAM t_dialog_char = 0;

// A nonzero result also tells that the key is one of the three dialog keys.
WPARAM DialogCharOf(WORD key) {
  switch (key) {
    case VK_TAB: return '\t';
    case VK_RETURN: return '\r';
    case VK_ESCAPE: return 0x1B;
    default: return 0;
  }
}

// Whether the control's own window takes the key itself (a multi-line edit with Return, a control that wants
// Tab).
bool ControlWantsKey(HWND hwnd, WORD key) {
  // The MSG lets the control judge this particular key; DLGC_WANTMESSAGE claims any key,
  // DLGC_WANTTAB only Tab.
  MSG m{hwnd, WM_KEYDOWN, key, 0, 0, {0, 0}};
  const LRESULT code = SendMessage(hwnd, WM_GETDLGCODE, key, reinterpret_cast<LPARAM>(&m));
  if (code & DLGC_WANTMESSAGE) return true;
  return key == VK_TAB && (code & DLGC_WANTTAB);
}

TMouseButton ButtonOf(UINT message) {
  switch (message) {
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: return mbRight;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP: return mbMiddle;
    default: return mbLeft;
  }
}

// Alt is not among a mouse message's key flags, so it is read from the keyboard state.
TShiftState MouseShiftState(WPARAM flags) {
  unsigned s = 0;
  if (flags & MK_SHIFT) s |= ssShift;
  if (flags & MK_CONTROL) s |= ssCtrl;
  if (flags & MK_LBUTTON) s |= ssLeft;
  if (flags & MK_RBUTTON) s |= ssRight;
  if (flags & MK_MBUTTON) s |= ssMiddle;
  if (GetKeyState(VK_MENU) < 0) s |= ssAlt;
  return s;
}

}  // namespace

// A class already registered is skipped, so calling this before each creation costs one lookup; no
// background brush is given, leaving erasing to the window procedure.
void EnsureVclWindowClasses() {
  HINSTANCE instance = GetModuleHandle(nullptr);
  WNDCLASS probe;
  for (const char* name : {"ZprVclControl", "ZprVclForm"}) {
    if (GetClassInfo(instance, name, &probe)) continue;
    WNDCLASS wc{CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, VclControlProc, 0, 0, instance, nullptr,
                LoadCursor(nullptr, IDC_ARROW), nullptr, nullptr, name};
    RegisterClass(&wc);
  }
}

TShiftState KeyboardShiftState() {
  unsigned s = 0;
  if (GetKeyState(VK_SHIFT) < 0) s |= ssShift;
  if (GetKeyState(VK_CONTROL) < 0) s |= ssCtrl;
  if (GetKeyState(VK_MENU) < 0) s |= ssAlt;
  if (GetKeyState(VK_LBUTTON) < 0) s |= ssLeft;
  if (GetKeyState(VK_RBUTTON) < 0) s |= ssRight;
  return s;
}

LRESULT CALLBACK VclControlProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  TControl* control = TControl::FromHandle(hwnd);
  // No control is attached while CreateWindowEx runs (the property is set after it returns) or
  // after DestroyHandle removed it; a subclassed window then falls back to its saved procedure.
  if (!control) {
    auto original = reinterpret_cast<WNDPROC>(GetProp(hwnd, kOriginalProcProp));
    return original ? CallWindowProc(original, hwnd, message, wparam, lparam)
                    : DefWindowProc(hwnd, message, wparam, lparam);
  }
  // An exception from a handler is reported through Application instead of propagating into the
  // system's dispatch; the message is answered with 0.
  try {
    return control->WndProc(message, wparam, lparam);
  } catch (const std::exception& e) {
    Application->HandleException(e);
    return 0;
  }
}

TControl::TControl(TComponent* owner) : TComponent(owner) {}

TControl::~TControl() {
  // Children are not deleted: their windows go with this one, so only the links are cleared.
  for (TControl* child : children_) {
    child->parent_ = nullptr;
    child->handle_ = nullptr;  // goes with this window
  }
  // Unlinks itself so the parent's loops never reach a destroyed control.
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  DestroyHandle();
  if (brush_) DeleteObject(brush_);
}

// One brush is cached per control and recreated only when the background color changes, e.g. from
// red to blue the red brush is deleted and a blue one made. The control owns it and deletes it in
// the destructor, so the WM_CTLCOLOR answers hand it out without freeing it.
HBRUSH TControl::BackgroundBrush() {
  const TColor color = BackgroundColor();
  if (brush_ && brush_color_ != color) {
    DeleteObject(brush_);
    brush_ = nullptr;
  }
  if (!brush_) {
    brush_ = CreateSolidBrush(ColorToRGB(color));
    brush_color_ = color;
  }
  return brush_;
}

TControl* TControl::FromHandle(HWND hwnd) {
  // Any window without the property, a foreign one included, gives nullptr.
  if (!hwnd || !IsWindow(hwnd)) return nullptr;
  return static_cast<TControl*>(GetProp(hwnd, kControlProp));
}

// The result is the root of the parent chain if that is a TForm, else nullptr; a form returns
// itself.
TForm* TControl::ParentForm() const {
  const TControl* c = this;
  while (c->parent_) c = c->parent_;
  return const_cast<TForm*>(dynamic_cast<const TForm*>(c));
}

void TControl::SetParent(TControl* parent) {
  // Setting the same parent again does nothing, so the control is never listed twice.
  if (parent == parent_) return;
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  }
  parent_ = parent;
  // The fields stay, so a later parent recreates the window.
  if (!parent_) {
    DestroyHandle();
    return;
  }
  parent_->children_.push_back(this);
  if (!parent_->handle_) return;  // made with the parent's window
  // An existing window moves under the new parent's window; otherwise one is created now that a
  // parent window exists.
  if (handle_) {
    ::SetParent(handle_, parent_->handle_);
  } else {
    parent_handle_ = parent_->handle_;
    CreateHandle();
  }
}

// Not subclassed: VclControlProc is the class procedure and WndProc does its own painting, capture
// and click detection.
TControl::WindowParams TControl::CreateParams() const { return {"ZprVclControl", WS_CHILD | WS_CLIPSIBLINGS, 0, false}; }

void TControl::CreateHandle() {
  if (handle_) return;
  EnsureVclWindowClasses();
  const WindowParams params = CreateParams();
  DWORD style = params.style;
  // A parent window forces WS_CHILD; a top-level window is never created visible here, its showing
  // left to SetVisible.
  if (parent_handle_) style |= WS_CHILD;
  if (!enabled_) style |= WS_DISABLED;
  const bool top_level = !(style & WS_CHILD);
  if (visible_ && !top_level) style |= WS_VISIBLE;
  HMENU id = top_level ? nullptr : reinterpret_cast<HMENU>(static_cast<std::intptr_t>(g_next_id++));
  HWND hwnd = CreateWindowEx(params.ex_style, params.class_name, caption_.c_str(), style, left_, top_, width_, height_,
                             parent_handle_, id, GetModuleHandle(nullptr), nullptr);
  if (!hwnd) throw EInvalidOperation("Error creating window of control " + Name());
  // The class's procedure is saved twice: in default_proc_ for DefaultHandler and as a property
  // for VclControlProc once the control is detached.
  if (params.subclass) {
    auto original = reinterpret_cast<WNDPROC>(GetWindowLongPtr(hwnd, GWLP_WNDPROC));
    SetProp(hwnd, kOriginalProcProp, reinterpret_cast<HANDLE>(original));
    default_proc_ = original;
    SetWindowLongPtr(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&VclControlProc));
  } else {
    default_proc_ = DefWindowProc;
  }
  SetProp(hwnd, kControlProp, this);
  handle_ = hwnd;
  // HandleCreated runs before the children's windows exist; they are then created under this
  // window in list order.
  HandleCreated();
  for (TControl* child : children_) {
    child->parent_handle_ = handle_;
    child->CreateHandle();
  }
}

void TControl::DestroyHandle() {
  if (!handle_) return;
  HWND hwnd = handle_;
  // Cleared first, so a re-entrant DestroyHandle returns at once.
  handle_ = nullptr;
  for (TControl* child : children_) child->handle_ = nullptr;
  if (IsWindow(hwnd)) {
    // With the property gone, the messages of destruction take VclControlProc's fallback path
    // instead of reaching this control.
    RemoveProp(hwnd, kControlProp);
    DestroyWindow(hwnd);
  }
}

// Without a window there is nothing to pass to, and 0 is returned.
LRESULT TControl::DefaultHandler(UINT message, WPARAM wparam, LPARAM lparam) {
  if (!handle_) return 0;
  return CallWindowProc(default_proc_ ? default_proc_ : DefWindowProc, handle_, message, wparam, lparam);
}

void TControl::Paint(HDC dc) {
  RECT r;
  GetClientRect(handle_, &r);
  HBRUSH brush = CreateSolidBrush(ColorToRGB(color_));
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

void TControl::CommandNotify(WORD) {}

void TControl::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseDown) OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseUp) OnMouseUp(this, button, shift, x, y);
}

// True means the key is consumed and the caller must stop: a handler set key to 0 or destroyed the
// window. The form previews first when KeyPreview is on, unless this control is the form; hwnd is
// taken first, as the object may be gone after a handler.
bool TControl::KeyDown(WORD& key, TShiftState shift) {
  HWND hwnd = handle_;
  TForm* form = ParentForm();
  if (form && form != this && form->KeyPreview()) {
    form->PreviewKeyDown(key, shift);
    if (!IsWindow(hwnd) || key == 0) return true;
  }
  if (OnKeyDown) {
    OnKeyDown(this, key, shift);
    if (!IsWindow(hwnd) || key == 0) return true;
  }
  return false;
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}

LRESULT TControl::WndProc(UINT message, WPARAM wparam, LPARAM lparam) {
  HWND hwnd = handle_;
  // A plain control does its own capture, pressed look, painting and click detection; a subclassed
  // one keeps its default handling after the events.
  const bool plain = !CreateParams().subclass;
  switch (message) {
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN: {
      const TMouseButton button = ButtonOf(message);
      if (button == mbLeft) {
        pressed_ = true;
        if (plain) {
          // Capture keeps the button-up coming here if the pointer leaves before release.
          SetCapture(hwnd);
          if (ShowsPressed()) Invalidate();
        }
      }
      MouseDown(button, MouseShiftState(wparam), GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam));
      // MouseDown may destroy the window and the control, so nothing more is touched.
      if (!IsWindow(hwnd)) return 0;
      return plain ? 0 : DefaultHandler(message, wparam, lparam);
    }
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP: {
      const TMouseButton button = ButtonOf(message);
      const int x = GET_X_LPARAM(lparam), y = GET_Y_LPARAM(lparam);
      // Taken before pressed_ is cleared: a click needs the left press to have started here.
      const bool was_pressed = pressed_ && button == mbLeft;
      if (button == mbLeft) {
        pressed_ = false;
        if (plain && GetCapture() == hwnd) ReleaseCapture();
        if (plain && ShowsPressed()) Invalidate();
      }
      MouseUp(button, MouseShiftState(wparam), x, y);
      if (!IsWindow(hwnd)) return 0;
      LRESULT result = plain ? 0 : DefaultHandler(message, wparam, lparam);
      if (!IsWindow(hwnd)) return result;
      RECT r;
      GetClientRect(hwnd, &r);
      // A press at (5,5) dragged out and released at (-3,10) fails x >= r.left, so no Click.
      const bool inside = x >= r.left && x < r.right && y >= r.top && y < r.bottom;
      if (was_pressed && plain && ClickOnMouseUp() && inside && enabled_) Click();
      if (button == mbRight && popup_ && inside) {
        POINT p{x, y};
        ClientToScreen(hwnd, &p);
        popup_->PopupFor(this, p.x, p.y);
      }
      return result;
    }
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN: {
      WORD key = static_cast<WORD>(wparam);
      // Cleared on every key-down so a character left from an earlier key never swallows a later
      // WM_CHAR.
      t_dialog_char = 0;
      const TShiftState shift = KeyboardShiftState();
      if (KeyDown(key, shift)) return 0;
      // Set before the form acts, so the WM_CHAR translated from this key is dropped, and cleared
      // again when the form declines it.
      if (message == WM_KEYDOWN && DialogCharOf(key) && !ControlWantsKey(hwnd, key)) {
        if (TForm* form = ParentForm()) {
          t_dialog_char = DialogCharOf(key);
          if (form->DialogKey(key, shift)) return 0;
          t_dialog_char = 0;
        }
      }
      if (!IsWindow(hwnd)) return 0;
      // The key a KeyDown handler may have changed is what the default procedure gets.
      return DefaultHandler(message, key, lparam);
    }
    case WM_SYSCHAR:
      if (TForm* form = ParentForm(); form && form->DialogChar(static_cast<int>(wparam))) return 0;
      if (!IsWindow(hwnd)) return 0;
      break;
    case WM_CHAR:
      if (t_dialog_char && wparam == t_dialog_char) {
        t_dialog_char = 0;
        return 0;
      }
      break;
    case WM_COMMAND:
      // Child notifications carry the child's handle and go to its CommandNotify with the code;
      // menu and accelerator commands (lparam 0) fall through for a form.
      if (lparam) {
        if (TControl* child = FromHandle(reinterpret_cast<HWND>(lparam))) {
          child->CommandNotify(HIWORD(wparam));
          return 0;
        }
      }
      break;
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
      // The parent answers for its child with the child's colors; text color is set only when
      // enabled, so a disabled child keeps the system's.
      if (TControl* child = FromHandle(reinterpret_cast<HWND>(lparam))) {
        HDC dc = reinterpret_cast<HDC>(wparam);
        SetBkColor(dc, ColorToRGB(child->BackgroundColor()));
        if (child->enabled_) SetTextColor(dc, ColorToRGB(child->font_.Color));
        return reinterpret_cast<LRESULT>(child->BackgroundBrush());
      }
      break;
    case WM_PAINT:
      if (plain) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        // Only the update region is painted: a form that fills its client area would otherwise cover the
        // controls on it that are not repainted (a sibling hidden invalidates just the part it covered).
        if (dc) {
          IntersectClipRect(dc, ps.rcPaint.left, ps.rcPaint.top, ps.rcPaint.right, ps.rcPaint.bottom);
          Paint(dc);
        }
        EndPaint(hwnd, &ps);
        return 0;
      }
      break;
    case WM_ERASEBKGND:
      // Paint fills the whole area, so erasing is skipped and reported done.
      if (plain) return 1;
      break;
    default: break;
  }
  return DefaultHandler(message, wparam, lparam);
}

// Stored even without a window, for CreateHandle to use.
void TControl::SetBounds(int left, int top, int width, int height) {
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  if (handle_) MoveWindow(handle_, left, top, width, height, TRUE);
}

void TControl::SetCaption(const std::string& caption) {
  caption_ = caption;
  if (handle_) {
    SetWindowText(handle_, caption.c_str());
    Invalidate();
  }
}

void TControl::SetEnabled(bool enabled) {
  enabled_ = enabled;
  if (handle_) {
    EnableWindow(handle_, enabled ? TRUE : FALSE);
    Invalidate();
  }
}

void TControl::SetVisible(bool visible) {
  visible_ = visible;
  if (handle_) ShowWindow(handle_, visible ? SW_SHOW : SW_HIDE);
}

void TControl::SetColor(TColor color) {
  color_ = color;
  Invalidate();
}

void TControl::SetFontColor(TColor color) {
  font_.Color = color;
  Invalidate();
}

void TControl::SetFocus() {
  if (handle_) ::SetFocus(handle_);
}

bool TControl::Focused() const { return handle_ && GetFocus() == handle_; }

void TControl::Invalidate() {
  if (handle_) InvalidateRect(handle_, nullptr, TRUE);
}

// Paints at once through UpdateWindow instead of waiting for the message loop.
void TControl::Repaint() {
  Invalidate();
  if (handle_) UpdateWindow(handle_);
}
