// Dialog creation from templates, modal loops, EndDialog and the default dialog procedure.
#include <algorithm>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/sys_colors.h"
#include "platform/win/controls.h"
#include "platform/win/detail/dialog_data.h"
#include "platform/win/detail/queue.h"
#include "platform/win/detail/window_table.h"
#include "platform/win/dialog.h"
#include "platform/win/dialog_font.h"
#include "platform/win/idle.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "platform/win/metrics.h"
#include "platform/win/owner_chain.h"
#include "platform/win/window.h"

using platform::win::detail::DialogData;
using platform::win::detail::Lookup;
using platform::win::detail::Window;

namespace platform::win::detail {

void DialogSetFocus(HWND control) {
  if (!IsWindow(control)) return;
  // Only a control that answers WM_GETDLGCODE with DLGC_HASSETSEL gets EM_SETSEL 0..-1, which
  // selects its whole text.
  const bool selects = (SendMessage(control, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) != 0;
  if (selects) SendMessage(control, EM_SETSEL, 0, -1);
  SetFocus(control);
  // The control left may have rewritten this one's text as it lost the focus: the new text is selected too.
  if (selects && IsWindow(control) && GetFocus() == control) SendMessage(control, EM_SETSEL, 0, -1);
}

// A control qualifies only if it still exists, lies inside the dialog without being the dialog
// itself, and passes IsReallyEnabled and IsReallyVisible.
bool Focusable(HWND dialog, HWND control) {
  return IsWindow(control) && IsDescendant(dialog, control) && control != dialog && IsReallyEnabled(control) &&
         IsReallyVisible(control);
}

// Puts the focus back on the dialog's remembered control, else on its first tab stop.
void RestoreFocus(HWND dialog) {
  Window* w = Lookup(dialog);
  if (!w || !w->dialog) return;
  // The control that had the focus when the dialog was left; with none (WM_INITDIALOG returned FALSE and set
  // no focus) the dialog itself takes it, and Tab goes on from there to the first tab stop.
  HWND target = w->dialog->saved_focus;
  HWND focus = GetFocus();
  if (Focusable(dialog, target)) {
    SetFocus(target);
  } else if (!focus || !IsDescendant(dialog, focus)) {
    SetFocus(dialog);
  }
}

HWND CreateDialogCore(HINSTANCE instance, const DialogTemplate* t, HWND parent, DLGPROC proc, LPARAM init,
                      bool modal, DialogKind kind, void* request) {
  if (!t) return nullptr;
  // A font is created only when the template has DS_SETFONT and a face; otherwise font stays null
  // and BaseUnitsOf supplies the default units.
  HFONT font = (t->style & DS_SETFONT) && t->font_face ? platform::win::CreateDialogFont(t->font_face, t->font_points)
                                                       : nullptr;
  DialogBaseUnits units = platform::win::BaseUnitsOf(font);
  // Dialog units become pixels at a quarter of the base width across and an eighth of the base
  // height down, truncated. With base units 8x16, 100 units across is 200 pixels and 50 down is
  // 100.
  auto px_x = [&](int v) { return v * units.x / 4; };
  auto px_y = [&](int v) { return v * units.y / 8; };
  // WS_VISIBLE is dropped so the dialog stays hidden while its controls are created and
  // WM_INITDIALOG runs; RunModal or the end of this function shows it.
  DWORD style = t->style & ~static_cast<DWORD>(WS_VISIBLE);
  // A modal dialog is always top-level, even when its template says child.
  if (modal) style &= ~static_cast<DWORD>(WS_CHILD);
  DWORD ex = t->ex_style | ((style & DS_MODALFRAME) ? WS_EX_DLGMODALFRAME : 0) | WS_EX_CONTROLPARENT;
  RECT r{0, 0, px_x(t->cx), px_y(t->cy)};
  // The template size is the client area. AdjustWindowRectEx grows r to the window size, and its
  // negative left and top move the origin so that the client area lands at the template position.
  AdjustWindowRectEx(&r, style, FALSE, ex);
  int x = px_x(t->x) + r.left;
  int y = px_y(t->y) + r.top;
  // A top-level dialog's position is relative to its parent's client origin, unless DS_ABSALIGN
  // makes it a screen position.
  if (!(style & WS_CHILD) && parent && !(style & DS_ABSALIGN)) {
    POINT o{0, 0};
    ClientToScreen(parent, &o);
    x += o.x;
    y += o.y;
  }
  // DS_CENTER overrides the position and centres the whole window on the screen.
  if ((style & DS_CENTER) && !(style & WS_CHILD)) {
    x = (GetSystemMetrics(SM_CXSCREEN) - RectWidth(r)) / 2;
    y = (GetSystemMetrics(SM_CYSCREEN) - RectHeight(r)) / 2;
  }
  const char* cls = t->class_name ? t->class_name : kDialogClassName;
  HWND dlg = CreateWindowEx(ex, cls, t->caption ? t->caption : "", style, x, y, RectWidth(r), RectHeight(r), parent,
                            nullptr, instance, nullptr);
  if (!dlg) return nullptr;
  Window* w = Lookup(dlg);
  // The extra bytes are grown to at least DLGWINDOWEXTRA so that the DWLP_ slots written here and
  // in DefDlgProc have room.
  if (w->extra.size() < static_cast<std::size_t>(DLGWINDOWEXTRA)) w->extra.resize(DLGWINDOWEXTRA, 0);
  w->dialog = std::make_unique<DialogData>();
  w->dialog->modal = modal;
  w->dialog->font = font;
  w->dialog->base_x = units.x;
  w->dialog->base_y = units.y;
  w->dialog->kind = kind;
  w->dialog->instance = instance;
  w->dialog->request = request;
  w->font = font;
  // The procedure is stored before any control is created and before WM_INITDIALOG, which
  // DefDlgProc passes on to it.
  SetWindowLongPtr(dlg, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(proc));
  for (const DialogItemTemplate& item : t->items) {
    // Controls are always children, and they are visible unless the item is marked hidden.
    DWORD item_style = item.style | WS_CHILD | (item.hidden ? 0 : static_cast<DWORD>(WS_VISIBLE));
    HWND ctl = CreateWindowEx(item.ex_style, item.class_name, item.text ? item.text : "", item_style, px_x(item.x),
                              px_y(item.y), px_x(item.cx), px_y(item.cy), dlg,
                              reinterpret_cast<HMENU>(static_cast<std::intptr_t>(item.id)), instance, nullptr);
    // If creating a control destroyed the dialog, creation gives up and returns null.
    if (!IsWindow(dlg)) return nullptr;
    // A control that fails to be created destroys the dialog and returns null, unless
    // DS_NOFAILCREATE makes it skip just that item.
    if (!ctl) {
      if (!(t->style & DS_NOFAILCREATE)) {
        DestroyWindow(dlg);
        return nullptr;
      }
      continue;
    }
    if (font) SendMessage(ctl, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    w = Lookup(dlg);
    // The first BS_DEFPUSHBUTTON button in item order sets def_id; later ones don't replace it.
    if (w->dialog->def_id == 0 && platform::win::detail::IsClass(ctl, "Button") &&
        (item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
      w->dialog->def_id = item.id;
  }
  HWND first = GetNextDlgTabItem(dlg, nullptr, FALSE);
  // WM_INITDIALOG receives the first tab stop as wparam; a nonzero return asks for the focus to go
  // there.
  LRESULT focus = SendMessage(dlg, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), init);
  if (!IsWindow(dlg)) return nullptr;
  if (focus) {
    // If the procedure destroyed that control, the first tab stop is looked up again.
    if (!IsWindow(first)) first = GetNextDlgTabItem(dlg, nullptr, FALSE);
    // A modeless dialog that opens behind a waiting modal one keeps its first field for its activation: the
    // focus would take the activation from the modal dialog.
    Window* d = Lookup(dlg);
    if (first && !modal && d && d->dialog && platform::win::ShownBehindModal(dlg)) d->dialog->saved_focus = first;
    else if (first) DialogSetFocus(first);
  }
  w = Lookup(dlg);
  // A modeless dialog is shown only when its template had WS_VISIBLE and EndDialog wasn't already
  // called during WM_INITDIALOG.
  if (!modal && (t->style & WS_VISIBLE) && w && !w->dialog->ended) ShowWindow(dlg, SW_SHOW);
  return dlg;
}

DialogData* DialogOf(HWND hwnd) {
  Window* w = Lookup(hwnd);
  return w ? w->dialog.get() : nullptr;
}

// Runs the modal loop until EndDialog marks the dialog ended or the dialog is gone. It then
// re-enables the owners, destroys the dialog and returns the stored result.
INT_PTR RunModal(HWND dlg, HWND owner) {
  // The owner and the windows that own it in turn wait for the answer: a box over an owned window blocks the
  // main window too, so that nothing closes the window whose question is still open.
  std::vector<HWND> disabled;
  for (HWND w = owner; w; w = GetWindow(w, GW_OWNER)) {
    // Only owners that are enabled now are disabled and remembered, so one that was already
    // disabled isn't re-enabled afterwards.
    if (!IsWindowEnabled(w)) continue;
    EnableWindow(w, FALSE);
    disabled.push_back(w);
  }
  Window* w = Lookup(dlg);
  // The dialog is shown only if it wasn't already ended during WM_INITDIALOG.
  if (w && !w->dialog->ended) ShowWindow(dlg, SW_SHOW);
  bool no_idle = (GetWindowLong(dlg, GWL_STYLE) & DS_NOIDLEMSG) != 0;
  bool ok = RunModalLoop(
      dlg, LoopKind::kModalDialog,
      [dlg] {
        Window* d = Lookup(dlg);
        return !d || !d->dialog || d->dialog->ended;
      },
      [dlg, owner, no_idle] {
        // While the loop idles, the living owner gets WM_ENTERIDLE with MSGF_DIALOGBOX and the
        // dialog's handle, unless the dialog has DS_NOIDLEMSG.
        if (owner && IsWindow(owner) && !no_idle) SendMessage(owner, WM_ENTERIDLE, MSGF_DIALOGBOX, FromHwnd(dlg));
      });
  w = Lookup(dlg);
  // A loop that fails gives -1, but an ended dialog returns its EndDialog value either way.
  INT_PTR result = (ok && w && w->dialog) ? w->dialog->result : -1;
  if (w && w->dialog && w->dialog->ended) result = w->dialog->result;
  // The owners come back before the dialog goes, so that activation (and focus) return to the owner.
  for (auto it = disabled.rbegin(); it != disabled.rend(); ++it) {
    // Owners are re-enabled from the top of the chain down, skipping any that have been destroyed
    // meanwhile.
    if (IsWindow(*it)) EnableWindow(*it, TRUE);
  }
  if (IsWindow(dlg)) DestroyWindow(dlg);
  return result;
}

}  // namespace platform::win::detail

using platform::win::detail::CreateDialogCore;
using platform::win::detail::DialogKind;

INT_PTR DialogBoxIndirectParam(HINSTANCE instance, const DialogTemplate* dialog, HWND parent, DLGPROC proc,
                               LPARAM init) {
  // An invalid parent returns 0, while a missing template or failed creation returns -1. The
  // dialog is owned by Root(parent), not by parent itself.
  if (parent && !IsWindow(parent)) return 0;
  if (!dialog) return -1;
  HWND owner = parent ? platform::win::detail::Root(parent) : nullptr;
  HWND dlg = CreateDialogCore(instance, dialog, owner, proc, init, true, DialogKind::kPlain, nullptr);
  if (!dlg) return -1;
  return platform::win::detail::RunModal(dlg, owner);
}

INT_PTR DialogBoxParam(HINSTANCE instance, LPCSTR template_name, HWND parent, DLGPROC proc, LPARAM init) {
  if (parent && !IsWindow(parent)) return 0;
  const DialogTemplate* t = platform::win::FindDialogTemplate(instance, template_name);
  if (!t) return -1;
  HWND owner = parent ? platform::win::detail::Root(parent) : nullptr;
  HWND dlg = CreateDialogCore(instance, t, owner, proc, init, true, DialogKind::kPlain, nullptr);
  if (!dlg) return -1;
  if (Window* w = Lookup(dlg)) {
    // The template is recorded for DescribeModal: an integer resource name as template_id, a
    // string as template_name.
    if (IS_INTRESOURCE(template_name))
      w->dialog->template_id = reinterpret_cast<std::uintptr_t>(template_name);
    else if (template_name)
      w->dialog->template_name = template_name;
  }
  return platform::win::detail::RunModal(dlg, owner);
}

HWND CreateDialogIndirectParam(HINSTANCE instance, const DialogTemplate* dialog, HWND parent, DLGPROC proc,
                               LPARAM init) {
  if (parent && !IsWindow(parent)) return nullptr;
  if (!dialog) return nullptr;
  bool child = (dialog->style & WS_CHILD) != 0;
  // A child dialog keeps parent as its parent; any other is owned by Root(parent), or by nothing.
  HWND host = child ? parent : (parent ? platform::win::detail::Root(parent) : nullptr);
  return CreateDialogCore(instance, dialog, host, proc, init, false, DialogKind::kPlain, nullptr);
}

// The parent isn't checked here; CreateDialogIndirectParam rejects an invalid one.
HWND CreateDialogParam(HINSTANCE instance, LPCSTR template_name, HWND parent, DLGPROC proc, LPARAM init) {
  const DialogTemplate* t = platform::win::FindDialogTemplate(instance, template_name);
  if (!t) return nullptr;
  HWND dlg = CreateDialogIndirectParam(instance, t, parent, proc, init);
  if (Window* w = Lookup(dlg)) {
    if (IS_INTRESOURCE(template_name))
      w->dialog->template_id = reinterpret_cast<std::uintptr_t>(template_name);
    else if (template_name)
      w->dialog->template_name = template_name;
  }
  return dlg;
}

// Only marks the dialog ended and stores the result. A modal dialog stays shown until RunModal's
// loop sees the flag and destroys it; a modeless one is just hidden.
BOOL EndDialog(HWND dialog, INT_PTR result) {
  Window* w = Lookup(dialog);
  if (!w || !w->dialog) return FALSE;
  w->dialog->ended = true;
  w->dialog->result = result;
  if (!w->dialog->modal) ShowWindow(dialog, SW_HIDE);
  return TRUE;
}

// Messages whose procedure return value is itself the answer (the WM_CTLCOLOR* brushes and
// WM_INITDIALOG's focus flag) rather than DWLP_MSGRESULT.
static bool ReturnsDirectly(UINT message) {
  switch (message) {
    case WM_CTLCOLORMSGBOX:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSCROLLBAR:
    case WM_CTLCOLORSTATIC:
    case WM_INITDIALOG:
      return true;
    default:
      return false;
  }
}

// Moves the default look. The old default loses BS_DEFPUSHBUTTON if it reports DLGC_DEFPUSHBUTTON
// and differs from id, and the new one gains it if it reports DLGC_UNDEFPUSHBUTTON. def_id changes
// even when no such button exists.
static void SetDefault(HWND dialog, int id) {
  Window* w = Lookup(dialog);
  if (!w || !w->dialog) return;
  int old = w->dialog->def_id;
  w->dialog->def_id = id;
  HWND old_button = GetDlgItem(dialog, old);
  if (old_button && old != id && (SendMessage(old_button, WM_GETDLGCODE, 0, 0) & DLGC_DEFPUSHBUTTON))
    SendMessage(old_button, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
  HWND new_button = GetDlgItem(dialog, id);
  if (new_button && (SendMessage(new_button, WM_GETDLGCODE, 0, 0) & DLGC_UNDEFPUSHBUTTON))
    SendMessage(new_button, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
}

LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  Window* w = Lookup(dialog);
  if (!w) return 0;
  // A modal dialog that has ended still shows until its loop returns, which a box running its own loop over it (a
  // message of a timer's work) holds off: it takes no further click, key or menu command (a button, Enter, Escape,
  // the close box), so that its end is never handled twice. The focus notifications of its closing still come.
  if (message == WM_COMMAND && HIWORD(wparam) == BN_CLICKED && w->dialog && w->dialog->modal && w->dialog->ended) {
    return 0;
  }
  auto proc = reinterpret_cast<DLGPROC>(GetWindowLongPtr(dialog, DWLP_DLGPROC));
  // DWLP_MSGRESULT is cleared before each call, so a procedure that handles a message without
  // setting it yields 0.
  if (w->extra.size() >= static_cast<std::size_t>(DLGWINDOWEXTRA)) SetWindowLongPtr(dialog, DWLP_MSGRESULT, 0);
  INT_PTR handled = proc ? proc(dialog, message, wparam, lparam) : FALSE;
  if (!IsWindow(dialog)) return handled;
  // For these messages a nonzero return is the result; WM_INITDIALOG always returns the
  // procedure's value. Other handled messages return DWLP_MSGRESULT.
  if (ReturnsDirectly(message)) {
    if (handled || message == WM_INITDIALOG) return handled;
  } else if (handled) {
    return GetWindowLongPtr(dialog, DWLP_MSGRESULT);
  }
  w = Lookup(dialog);
  DialogData* d = w->dialog.get();
  switch (message) {
    case WM_CLOSE: {
      // Closing acts as a Cancel click: it is posted with the IDCANCEL button's handle, or null
      // when there is none. A disabled Cancel button blocks closing.
      HWND cancel = GetDlgItem(dialog, IDCANCEL);
      if (cancel && !IsWindowEnabled(cancel)) return 0;
      PostMessage(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), platform::win::detail::FromHwnd(cancel));
      return 0;
    }
    case WM_ACTIVATE:
      if (!d) break;
      // On deactivation the focused control inside the dialog is saved; on activation RestoreFocus
      // puts the focus back on it.
      if (LOWORD(wparam) == WA_INACTIVE) {
        HWND focus = GetFocus();
        if (focus && platform::win::detail::IsDescendant(dialog, focus) && focus != dialog) d->saved_focus = focus;
      } else {
        platform::win::detail::RestoreFocus(dialog);
      }
      return 0;
    case WM_SETFOCUS:
      if (d) platform::win::detail::RestoreFocus(dialog);
      return 0;
    case WM_KILLFOCUS: return 0;
    case WM_NEXTDLGCTL: {
      HWND target;
      // A nonzero low word of lparam means wparam is the control to focus. Otherwise a nonzero
      // wparam moves to the previous tab stop from the current focus, and zero moves to the next.
      if (LOWORD(lparam)) {
        target = reinterpret_cast<HWND>(wparam);
      } else {
        target = GetNextDlgTabItem(dialog, GetFocus(), wparam != 0);
      }
      if (target) platform::win::detail::DialogSetFocus(target);
      return 0;
    }
    case DM_GETDEFID:
      // The id is in the low word and DC_HASDEFID in the high word, so id 1 gives MAKELONG(1,
      // DC_HASDEFID); with no default id the answer is 0.
      if (d && d->def_id) return MAKELONG(static_cast<WORD>(d->def_id), DC_HASDEFID);
      return 0;
    // Always reports TRUE, even when neither button changes.
    case DM_SETDEFID: SetDefault(dialog, static_cast<int>(wparam)); return TRUE;
    case WM_GETDLGCODE: return 0;
    case WM_ERASEBKGND: {
      // The dialog's own colour when its procedure answers WM_CTLCOLORDLG, the face colour otherwise.
      HDC dc = reinterpret_cast<HDC>(wparam);
      if (!dc) return 1;
      // Sends WM_CTLCOLORDLG to itself so the procedure's brush comes back through the
      // direct-return path; a null answer means unanswered.
      auto brush = reinterpret_cast<HBRUSH>(SendMessage(dialog, WM_CTLCOLORDLG, wparam, platform::win::detail::FromHwnd(dialog)));
      if (!brush) brush = GetSysColorBrush(COLOR_BTNFACE);
      RECT box{};
      // Only the clip box is filled; an empty clip region paints nothing but still reports the
      // background erased.
      if (GetClipBox(dc, &box) != NULLREGION) FillRect(dc, &box, brush);
      return 1;
    }
    case WM_SHOWWINDOW:
      if (wparam && d && !GetFocus()) {
        // A dialog shown with nothing focused takes the focus where it left it.
      }
      break;
    default: break;
  }
  return DefWindowProc(dialog, message, wparam, lparam);
}

// Converts dialog units in place with the dialog's base units, or with the headless defaults for a
// window that isn't a dialog. With base 8x16, {4,8,40,24} becomes {8,16,80,48}.
BOOL MapDialogRect(HWND dialog, RECT* rect) {
  Window* w = Lookup(dialog);
  if (!w || !rect) return FALSE;
  int bx = w->dialog ? w->dialog->base_x : platform::win::kHeadlessBaseUnits.x;
  int by = w->dialog ? w->dialog->base_y : platform::win::kHeadlessBaseUnits.y;
  rect->left = rect->left * bx / 4;
  rect->right = rect->right * bx / 4;
  rect->top = rect->top * by / 8;
  rect->bottom = rect->bottom * by / 8;
  return TRUE;
}

LONG GetDialogBaseUnits() {
  // Packs the default units without a font: x in the low word, y in the high word.
  auto u = platform::win::BaseUnitsOf(nullptr);
  return MAKELONG(static_cast<WORD>(u.x), static_cast<WORD>(u.y));
}

// Reports a dialog's kind, template, request and ended flag; a window without dialog data gives a
// default ModalInfo.
platform::win::ModalInfo platform::win::DescribeModal(HWND window) {
  ModalInfo info;
  DialogData* d = platform::win::detail::DialogOf(window);
  if (!d) return info;
  switch (d->kind) {
    case DialogKind::kPlain: info.kind = ModalKind::kDialog; break;
    case DialogKind::kMessageBox: info.kind = ModalKind::kMessageBox; break;
    case DialogKind::kFileOpen: info.kind = ModalKind::kFileOpen; break;
    case DialogKind::kFileSave: info.kind = ModalKind::kFileSave; break;
    case DialogKind::kColor: info.kind = ModalKind::kColor; break;
    case DialogKind::kPrint: info.kind = ModalKind::kPrint; break;
  }
  info.template_id = d->template_id;
  info.template_name = d->template_name;
  info.request = d->request;
  info.ended = d->ended;
  return info;
}
