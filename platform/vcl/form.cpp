/*
 * Top-level forms built on TControl: each creates its window at construction and stays in a
 * registry for its whole life. Closing runs CloseQuery, then OnClose, and ends by hiding,
 * minimizing, terminating the application or posting a message that has the owner destroy the form
 * once the current handler returns. ShowModal disables the other forms and runs a modal loop whose
 * completion check runs the close handlers once a result is set. Tab, Return, Escape and
 * Alt+letter arrive from the controls through DialogKey and DialogChar; focus is saved on
 * deactivation and restored on activation.
 */
#include "platform/vcl/form.h"

#include <algorithm>
#include <exception>

#include "platform/gdi/gdi.h"
#include "platform/vcl/application.h"
#include "platform/vcl/buttons.h"
#include "platform/vcl/menus.h"
#include "platform/win/detail/queue.h"
#include "platform/win/input.h"
#include "platform/win/menu.h"
#include "platform/win/metrics.h"
#include "platform/win/screen_fit.h"
#include "platform/win/window.h"
#include "platform/win/message_loop.h"
#include "platform/win/controls.h"
#include "platform/win/access_keys.h"

namespace {

// Posted to a form by Release: destroys it once the handler that asked has returned.
constexpr UINT kReleaseMessage = WM_USER + 0x7F01;

// Every live form in construction order: the constructor adds, the destructor removes, ShowModal
// walks it.
std::vector<TForm*>& Registry() {
  static std::vector<TForm*> forms;
  return forms;
}

struct Styles {
  DWORD style;
  DWORD ex_style;
};
// WS_CLIPCHILDREN keeps the form's painting off its controls; bsSizeable and any unknown value
// give a sizeable window.
Styles StylesOf(TFormBorderStyle border) {
  switch (border) {
    case bsNone: return {WS_POPUP | WS_CLIPCHILDREN, 0};
    case bsSingle: return {WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN, 0};
    case bsDialog: return {WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN, WS_EX_DLGMODALFRAME};
    case bsSizeable:
    default: return {WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0};
  }
}

// The controls on a form in tab order: as they were put on it, each container's controls after it.
void CollectControls(const TControl& parent, std::vector<TControl*>& out) {
  // A panel P holding A and B, put on before button C, gives P, A, B, C.
  for (TControl* c : parent.Controls()) {
    out.push_back(c);
    CollectControls(*c, out);
  }
}

// IsWindowVisible is false also under a hidden ancestor, so a control on a hidden panel is never
// usable.
bool Usable(const TControl& c) {
  return c.HandleAllocated() && IsWindowVisible(c.Handle()) && IsWindowEnabled(c.Handle());
}

bool IsTabStop(const TControl& c) {
  return Usable(c) && (static_cast<DWORD>(GetWindowLong(c.Handle(), GWL_STYLE)) & WS_TABSTOP);
}

// Focus by the keyboard: an edit's whole text is selected, as a user tabbing into it expects.
void FocusByKeyboard(TControl& c) {
  c.SetFocus();
  char class_name[32] = {};
  if (c.HandleAllocated() && GetClassName(c.Handle(), class_name, sizeof class_name) &&
      std::string_view(class_name) == WC_EDIT)
    SendMessage(c.Handle(), EM_SETSEL, 0, -1);
}

}  // namespace

const std::vector<TForm*>& AllForms() { return Registry(); }

// A form starts hidden at (100,100), 400 by 300; its window is made at once as a top-level one,
// and it enters the registry only if that succeeded.
TForm::TForm(TComponent* owner) : TControl(owner) {
  visible_ = false;
  left_ = 100;
  top_ = 100;
  width_ = 400;
  height_ = 300;
  CreateHandle();
  Registry().push_back(this);
}

// Leaves the registry first so nothing walking it meets a form being destroyed; the window itself
// goes in TControl's destructor, after the owned components.
TForm::~TForm() {
  auto& forms = Registry();
  forms.erase(std::remove(forms.begin(), forms.end(), this), forms.end());
  if (OnDestroy) OnDestroy(this);
  SetMenu(nullptr);
  DestroyComponents();
}

TControl::WindowParams TForm::CreateParams() const {
  Styles s = StylesOf(border_style_);
  return {"ZprVclForm", s.style, s.ex_style, false};
}

void TForm::DoCreate() {
  if (OnCreate) OnCreate(this);
}

void TForm::SetBorderStyle(TFormBorderStyle style) {
  border_style_ = style;
  if (!handle_) return;
  Styles s = StylesOf(style);
  // Visibility and disabled state survive; SWP_FRAMECHANGED makes the system recompute the frame
  // for the new styles.
  const DWORD keep = static_cast<DWORD>(GetWindowLong(handle_, GWL_STYLE)) & (WS_VISIBLE | WS_DISABLED);
  SetWindowLong(handle_, GWL_STYLE, static_cast<LONG>(s.style | keep));
  SetWindowLong(handle_, GWL_EXSTYLE, static_cast<LONG>(s.ex_style));
  SetWindowPos(handle_, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
}

void TForm::SetClientSize(int width, int height) {
  // If the frame adds 8 pixels at each side, a client width of 300 gives a window width of 316;
  // the position is kept.
  RECT r{0, 0, width, height};
  Styles s = StylesOf(border_style_);
  AdjustWindowRectEx(&r, s.style, menu_ ? TRUE : FALSE, s.ex_style);
  SetBounds(left_, top_, r.right - r.left, r.bottom - r.top);
}

int TForm::ClientWidth() const {
  RECT r{};
  if (handle_) GetClientRect(handle_, &r);
  return r.right - r.left;
}

int TForm::ClientHeight() const {
  RECT r{};
  if (handle_) GetClientRect(handle_, &r);
  return r.bottom - r.top;
}

void TForm::SetMenu(TMainMenu* menu) {
  TMainMenu* old = menu_;
  menu_ = menu;
  // The old menu is detached only when replaced or removed; setting the same menu just attaches it
  // again.
  if (old && old != menu) {
    if (handle_) ::SetMenu(handle_, nullptr);
    old->AttachTo(nullptr);
  }
  if (menu_) menu_->AttachTo(this);
}

void TForm::SetVisible(bool visible) {
  if (visible == visible_) return;
  HWND hwnd = handle_;
  visible_ = visible;
  if (visible) {
    // OnShow runs with Visible already true: a Show from inside it (or from a modal form it opens) is no
    // second showing.
    if (OnShow) OnShow(this);
    // OnShow may have hidden or destroyed the form.
    if (!IsWindow(hwnd) || !visible_) return;
    ShowWindow(hwnd, SW_SHOW);
    SetActiveWindow(hwnd);
    // Focus goes to the first tab stop only when it is not already on a control of this form.
    if (IsWindow(hwnd) && !IsChild(hwnd, GetFocus())) {
      std::vector<TControl*> controls;
      CollectControls(*this, controls);
      for (TControl* c : controls)
        if (IsTabStop(*c)) {
          FocusByKeyboard(*c);
          break;
        }
    }
  } else {
    if (OnHide) OnHide(this);
    if (!IsWindow(hwnd)) return;
    ShowWindow(hwnd, SW_HIDE);
    saved_focus_ = nullptr;  // a new showing starts at the first tab stop
  }
}

bool TForm::CloseQuery() {
  bool can_close = true;
  if (OnCloseQuery) OnCloseQuery(this, can_close);
  return can_close;
}

void TForm::SetModalResult(TModalResult result) {
  modal_result_ = result;
  // WM_NULL wakes the modal loop so its check sees the new result at once.
  if (modal_ && result != mrNone && handle_) PostMessage(handle_, WM_NULL, 0, 0);
}

void TForm::Close() {
  // The loop ended by mrCancel runs CloseQuery and OnClose itself, through CloseModal.
  if (modal_) {
    SetModalResult(mrCancel);
    return;
  }
  HWND hwnd = handle_;
  if (!CloseQuery() || !IsWindow(hwnd)) return;
  TCloseAction action = caHide;
  if (OnClose) OnClose(this, action);
  if (!IsWindow(hwnd) || action == caNone) return;
  // Closing the main form terminates the application whatever the action, unless caNone.
  if (Application->MainForm() == this) {
    Application->Terminate();
  } else if (action == caHide) {
    Hide();
  } else if (action == caMinimize) {
    ShowWindow(hwnd, SW_MINIMIZE);
  } else {
    Release();
  }
}

// Posted, so destruction happens after the current handler returns, by the owner; a form without
// one is not destroyed.
void TForm::Release() {
  if (handle_) PostMessage(handle_, kReleaseMessage, 0, 0);
}

// A refusal or caNone resets the result to mrNone so the modal loop keeps running; caFree posts
// the release while the loop still ends with the result.
void TForm::CloseModal() {
  HWND hwnd = handle_;
  if (!CloseQuery()) {
    if (IsWindow(hwnd)) modal_result_ = mrNone;
    return;
  }
  if (!IsWindow(hwnd)) return;
  TCloseAction action = caHide;
  if (OnClose) OnClose(this, action);
  if (!IsWindow(hwnd)) return;
  if (action == caNone) modal_result_ = mrNone;
  else if (action == caFree) Release();
}

int TForm::ShowModal() {
  if (visible_ || modal_ || !enabled_) throw EInvalidOperation("Cannot make a visible window modal");
  // A capture held by another window would keep mouse input away from the modal form.
  if (GetCapture()) ReleaseCapture();
  HWND hwnd = handle_;
  HWND previous_active = GetActiveWindow();
  PlaceOverOwner(previous_active);
  std::vector<HWND> disabled;
  // Only forms disabled here are enabled again afterwards, so one disabled before stays disabled.
  for (TForm* form : AllForms()) {
    if (form == this || !form->handle_ || !IsWindowEnabled(form->handle_)) continue;
    form->RememberFocus();  // disabling takes the focus away
    EnableWindow(form->handle_, FALSE);
    disabled.push_back(form->handle_);
  }
  modal_ = true;
  modal_result_ = mrNone;
  TModalResult result = mrNone;
  // True ends the loop. A destroyed form ends with mrCancel unless a result was taken; termination
  // forces mrCancel; a CloseModal exception is reported and resets the result so the form stays
  // open.
  auto done = [&] {
    if (!IsWindow(hwnd)) {
      if (result == mrNone) result = mrCancel;
      return true;
    }
    if (Application->Terminated()) {
      modal_result_ = mrCancel;
    } else if (modal_result_ != mrNone) {
      // The close handlers run inside the layer's loop: their exceptions are shown here, as a handler's are.
      try {
        CloseModal();
      } catch (const std::exception& e) {
        Application->HandleException(e);
        if (IsWindow(hwnd)) modal_result_ = mrNone;
      }
    }
    if (!IsWindow(hwnd)) return true;
    result = modal_result_;
    return result != mrNone;
  };
  try {
    Show();
    if (!platform::win::detail::RunModalLoop(hwnd, platform::win::LoopKind::kModalDialog, done, nullptr) &&
        result == mrNone)
      result = mrCancel;
  } catch (...) {
    // The same clean-up runs before the exception propagates.
    for (HWND h : disabled)
      if (IsWindow(h)) EnableWindow(h, TRUE);
    if (IsWindow(hwnd)) {
      modal_ = false;
      Hide();
      SetWindowLongPtr(hwnd, GWLP_HWNDPARENT, 0);
    }
    throw;
  }
  for (HWND h : disabled)
    if (IsWindow(h)) EnableWindow(h, TRUE);
  if (IsWindow(hwnd)) {
    modal_ = false;
    modal_result_ = result;
    Hide();
    // Owned only while it runs: the owner's end must not take the form's window with it.
    SetWindowLongPtr(hwnd, GWLP_HWNDPARENT, 0);
  }
  // The window active before is reactivated only if it still exists and is visible.
  if (previous_active && IsWindow(previous_active) && IsWindowVisible(previous_active)) SetActiveWindow(previous_active);
  return result;
}

void TForm::PlaceOverOwner(HWND active) {
  // A modal form belongs to the window it is opened from (the active one, else the main form): the window
  // manager keeps it above that window, and it opens centred on it, wholly on the screen.
  HWND owner = active && active != handle_ && IsWindow(active) ? active : nullptr;
  // With no usable active window the main form owns the form unless it is the form itself; with no
  // owner it is centred on the work area.
  if (!owner && Application && Application->MainForm() && Application->MainForm() != this)
    owner = Application->MainForm()->Handle();
  SetWindowLongPtr(handle_, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(owner));
  RECT own{};
  GetWindowRect(handle_, &own);
  const SIZE size{own.right - own.left, own.bottom - own.top};
  RECT over{};
  if (!owner || !GetWindowRect(owner, &over)) over = platform::win::WorkArea();
  // An owner at left 100, 800 wide, and a form 400 wide give left 100 + (800 - 400) / 2 = 300,
  // before FitOverOwner adjusts it.
  const POINT centred{over.left + ((over.right - over.left) - size.cx) / 2,
                      over.top + ((over.bottom - over.top) - size.cy) / 2};
  const RECT placed = platform::win::FitOverOwner(over, centred, size);
  SetBounds(placed.left, placed.top, size.cx, size.cy);
}

void TForm::PreviewKeyDown(WORD& key, TShiftState shift) {
  if (OnKeyDown) OnKeyDown(this, key, shift);
}

void TForm::SelectNext(bool backwards) {
  std::vector<TControl*> controls;
  CollectControls(*this, controls);
  std::vector<TControl*> stops;
  for (TControl* c : controls)
    if (IsTabStop(*c)) stops.push_back(c);
  if (stops.empty()) return;
  const HWND focus = GetFocus();
  int at = -1;
  // The current stop is the first whose window has or contains the focus.
  for (std::size_t i = 0; i < stops.size() && at < 0; ++i)
    if (stops[i]->Handle() == focus || IsChild(stops[i]->Handle(), focus)) at = static_cast<int>(i);
  const int n = static_cast<int>(stops.size());
  // With four stops, backwards from 0 gives (0 + 3) % 4 = 3 and forwards from 3 gives 0; with no
  // current stop, forwards takes the first, backwards the last.
  const int next = at < 0 ? (backwards ? n - 1 : 0) : (at + (backwards ? n - 1 : 1)) % n;
  FocusByKeyboard(*stops[static_cast<std::size_t>(next)]);
}

bool TForm::DialogKey(WORD key, TShiftState shift) {
  if (key == VK_TAB) {
    if (shift.Contains(ssCtrl) || shift.Contains(ssAlt)) return false;
    SelectNext(shift.Contains(ssShift));
    return true;
  }
  if (key != VK_RETURN && key != VK_ESCAPE) return false;
  if (shift.Contains(ssCtrl) || shift.Contains(ssAlt)) return false;
  std::vector<TControl*> controls;
  CollectControls(*this, controls);
  TButton* target = nullptr;
  // Return prefers the focused usable button; otherwise the first usable Default button, or for
  // Escape the first usable Cancel button.
  if (key == VK_RETURN) {
    for (TControl* c : controls)
      if (auto* b = dynamic_cast<TButton*>(c); b && Usable(*b) && b->Focused()) target = b;
  }
  for (TControl* c : controls) {
    if (target) break;
    auto* b = dynamic_cast<TButton*>(c);
    if (b && Usable(*b) && (key == VK_RETURN ? b->Default() : b->Cancel())) target = b;
  }
  if (!target) {
    // A modal form without a Cancel button is closed as cancelled, as its close box does.
    if (key != VK_ESCAPE || !modal_) return false;
    Close();
    return true;
  }
  target->Click();
  return true;
}

bool TForm::DialogChar(int ch) {
  const int want = platform::win::FoldMnemonic(ch);
  // Control characters and space are no mnemonics.
  if (want <= ' ') return false;
  std::vector<TControl*> controls;
  CollectControls(*this, controls);
  std::vector<bool> matches(controls.size(), false);
  int focus = -1;
  const HWND focused = GetFocus();
  for (std::size_t i = 0; i < controls.size(); ++i) {
    TControl* c = controls[i];
    const bool carrier = dynamic_cast<TButton*>(c) || dynamic_cast<TCheckBox*>(c) || dynamic_cast<TRadioButton*>(c);
    matches[i] = carrier && Usable(*c) && platform::win::MnemonicOf(c->Caption()) == want;
    if (focus < 0 && c->HandleAllocated() && (c->Handle() == focused || IsChild(c->Handle(), focused)))
      focus = static_cast<int>(i);
  }
  const platform::win::MnemonicTarget target = platform::win::NextMnemonicTarget(matches, focus);
  if (target.index < 0) return false;
  TControl* c = controls[static_cast<std::size_t>(target.index)];
  // Several matches only move the focus to the chosen one; a sole match acts: a button clicks, a
  // check box toggles, a radio button is checked.
  if (!target.Sole()) {
    FocusByKeyboard(*c);
  } else if (auto* button = dynamic_cast<TButton*>(c)) {
    button->Click();
  } else if (auto* check = dynamic_cast<TCheckBox*>(c)) {
    check->SetFocus();
    check->SetChecked(!check->Checked());
  } else if (auto* radio = dynamic_cast<TRadioButton*>(c)) {
    radio->SetFocus();
    radio->SetChecked(true);
  }
  return true;
}

void TForm::Paint(HDC dc) {
  RECT r;
  GetClientRect(handle_, &r);
  HBRUSH brush = CreateSolidBrush(ColorToRGB(color_));
  FillRect(dc, &r, brush);
  DeleteObject(brush);
}

void TForm::RememberFocus() {
  const HWND focus = GetFocus();
  // Saved only while the form is visible and the focus is on one of its controls.
  if (handle_ && IsWindowVisible(handle_) && focus && IsChild(handle_, focus)) saved_focus_ = focus;
}

void TForm::RestoreFocus() {
  const HWND saved = saved_focus_;
  if (!handle_ || !saved || !IsWindow(saved) || !IsChild(handle_, saved)) return;
  if (!IsWindowVisible(saved) || !IsWindowEnabled(saved)) return;
  const HWND focus = GetFocus();
  // Only when the form itself or no window holds the focus, so a focus set elsewhere is kept.
  if (focus == handle_ || !focus) ::SetFocus(saved);
}

LRESULT TForm::WndProc(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    // The close box and the system menu's Close run through Close, so CloseQuery and OnClose
    // decide.
    case WM_CLOSE: Close(); return 0;
    case WM_SYSCOMMAND:
      if ((wparam & 0xFFF0) == SC_CLOSE) {
        Close();
        return 0;
      }
      break;
    case WM_COMMAND:
      // The item is found by its command ID; the message is answered even when none matches.
      if (lparam == 0) {
        if (TMenuItem* item = TMenuItem::FromCommand(LOWORD(wparam))) item->Click();
        return 0;
      }
      break;
    case kReleaseMessage:
      if (Owner()) Owner()->DestroyComponent(this);
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wparam) == WA_INACTIVE) {
        RememberFocus();
        break;
      }
      // Default handling, which puts the focus on the form window, runs before RestoreFocus moves
      // it on to the saved control.
      TControl::WndProc(message, wparam, lparam);
      RestoreFocus();
      return 0;
    case WM_SETFOCUS: {
      // The form itself was given the focus from outside: it goes on to its control that had it.
      TControl::WndProc(message, wparam, lparam);
      const HWND from = reinterpret_cast<HWND>(wparam);
      // A focus coming from one of the form's own controls is left where it goes.
      if (!from || !IsChild(handle_, from)) RestoreFocus();
      return 0;
    }
    default: break;
  }
  return TControl::WndProc(message, wparam, lparam);
}
