// The two user parameter list windows (templates 62 and 63).
#include "app/online/user_lists.h"

#include <array>

#include "app/binding/dialog_binding.h"
#include "app/common/app_instance.h"
#include "app/common/dialog_placement.h"
#include "app/common/help_context.h"
#include "app/common/link_fault.h"
#include "app/common/shell_state.h"
#include "app/common/wait_cursor.h"
#include "app/documents/active_file_kind.h"
#include "app/documents/file_slots.h"
#include "app/documents/file_titles.h"
#include "app/online/monitor_windows.h"
#include "app/online/remote_control.h"
#include "app/templates/user_list_templates.h"
#include "link/link_status.h"
#include "link/online_services.h"
#include "model/message_show.h"

namespace app {
namespace {

constexpr std::uint8_t kTransferIdentity = 7;

// The fixed description of one list window. long_list is at once its index into kKinds and
// States(), the list number passed to the link calls, and the creation parameter that ListProc
// turns back into this kind.
struct ListKind {
  std::uint8_t long_list;
  int template_number;
  int first;
  int rows;
  byte table;
  UINT_PTR timer;
  double factor;
  int place_y;
  Modeless slot;
};
// Index 0 is the short list and 1 the long one. The order must match each entry's long_list, since
// WM_INITDIALOG indexes this array with it.
constexpr std::array<ListKind, 2> kKinds = {{
    {0, kShortListTemplate, kShortListFirst, kShortListRows, 120, kShortListTimer, kShortListFactor, kPlaceBelowMenu,
     Modeless::kShortUserList},
    {1, kLongListTemplate, kLongListFirst, kLongListRows, 121, kLongListTimer, kLongListFactor, kPlaceBottomRight,
     Modeless::kLongUserList},
}};

// The mutable state of one window, reset by OnInit. storing blocks re-entry, since StoreControl's
// SetFocus can send EN_KILLFOCUS, which calls StoreControl again. last_focus is the last row field
// that took focus, or 0.
struct ListState {
  UserListView view;
  bool storing = false;
  int last_focus = 0;
};

std::array<ListState, 2>& States() {
  static std::array<ListState, 2> states;
  return states;
}

// Any window other than the long list's slot is treated as the short list.
const ListKind& KindOf(HWND window) {
  return ModelessWindow(Modeless::kLongUserList) == window ? kKinds[1] : kKinds[0];
}
ListState& StateOf(const ListKind& kind) { return States()[kind.long_list]; }
// Each row has five controls, and the result is one past the last row id: with first 100 and 10
// rows, the ids are 100..149 and Last is 150.
int Last(const ListKind& kind) { return kind.first + 5 * kind.rows; }

void Refill(HWND window, const ListKind& kind) {
  FillUserListDialog(window, kind.first, Last(kind), kind.table, GetActiveFile(), 0);
}

void SetCyclic(HWND window, const ListKind& kind, bool on) {
  StateOf(kind).view.cyclic = on;
  CheckDlgButton(window, kUserListCyclic, on ? BST_CHECKED : BST_UNCHECKED);
}

// One read of the list; false after a fault (shown).
bool ReadList(HWND window, const ListKind& kind) {
  BeginWaitCursor();
  const std::uint8_t code = ilink::ReadUserListOnline(kind.long_list, GetActiveFile());
  EndWaitCursor();
  ShowLinkFault(code);
  Refill(window, kind);
  return code == ilink::kOk;
}

void Read(HWND window, const ListKind& kind) {
  // The link is connected before each read. If that fails, the fault is shown and the window keeps
  // its contents.
  if (const std::uint8_t code = ilink::ConnectInverter(0); code != ilink::kOk) {
    ShowLinkFault(code);
    return;
  }
  ReadList(window, kind);
}

bool StoreControl(HWND window, const ListKind& kind, int id) {
  ListState& s = StateOf(kind);
  // A nested call reports success, so that only the outer call decides the outcome.
  if (s.storing) return true;
  s.storing = true;
  const bool stored =
      StoreUserListDialog(window, kind.first, Last(kind), id, kind.table, GetActiveFile(), 0) == kBindingOk;
  s.storing = false;
  // On failure the rejected field gets the focus back. On success, a field whose offset from first
  // is a multiple of five, the row's code field, refills the list: with first 100, id 105 refills
  // and 106 does not.
  if (!stored && id != 0 && IsWindow(window)) SetFocus(GetDlgItem(window, id));
  // A new code shows another parameter's name and value.
  if (stored && id != 0 && (id - kind.first) % 5 == 0 && IsWindow(window)) Refill(window, kind);
  return stored;
}

void Send(HWND window, const ListKind& kind) {
  // Cyclic reading stops first, so that no timer read follows the write.
  SetCyclic(window, kind, false);
  // Pending entries are stored first. A refused entry stops the send before the link is connected.
  if (!StoreControl(window, kind, 0)) return;
  if (const std::uint8_t code = ilink::ConnectInverter(0); code != ilink::kOk) {
    ShowLinkFault(code);
    return;
  }
  BeginWaitCursor();
  const std::uint8_t code = ilink::WriteUserListOnline(kind.long_list, GetActiveFile());
  EndWaitCursor();
  ShowLinkFault(code);
  Refill(window, kind);
}

// F2: the focused row's parameter written online (into a project only).
void SendFocusedRow(HWND window, const ListKind& kind) {
  const int id = StateOf(kind).last_focus;
  // Nothing is sent while no row field has had focus (last_focus 0) or the id lies outside the
  // rows.
  if (id < kind.first || id >= Last(kind)) return;
  const std::uint8_t file = EnsureActiveFileKind(window, kKindProject, kAskModifyValue);
  // The active file must already be a project or be converted to one. Any other answer ends the
  // send.
  if (file != kKindAlready && file != kKindConverted) return;
  if (!StoreControl(window, kind, id)) return;
  SendUserListParameterOnline(window, kind.first, Last(kind), id, kind.table, GetActiveFile());
  Refill(window, kind);
}

// Nothing else online: the link is closed.
bool OtherOnlineWindowOpen(const ListKind& kind) {
  if (CountOpenMonitors() != 0) return true;
  for (Modeless other : {Modeless::kRemoteControl, Modeless::kRemoteControl2, Modeless::kScopeControl,
                         kKinds[1 - kind.long_list].slot}) {
    if (IsWindow(ModelessWindow(other))) return true;
  }
  return false;
}

void Close(HWND window, const ListKind& kind) {
  SetCyclic(window, kind, false);
  // The focused field's entry is stored before the dialog buffers are released.
  StoreControl(window, kind, StateOf(kind).last_focus);
  ReleaseDialogBuffers(window);
  // The slot is cleared so that Open creates a fresh window next time.
  ModelessWindow(kind.slot) = nullptr;
  KillTimer(window, kind.timer);
  DestroyWindow(window);
  // The link is closed only when no monitor, remote control, scope control or other list window is
  // open.
  if (!OtherOnlineWindowOpen(kind)) ShowLinkFault(ilink::DisconnectInverter(0));
}

// Return in a row: the entry of the field it was pressed in is taken (a code shows its parameter), the window stays.
void TakeEntry(HWND window, const ListKind& kind) {
  HWND focus = GetFocus();
  if (focus == nullptr || !IsChild(window, focus)) return;
  const int id = GetDlgCtrlID(focus);
  if (id < kind.first || id >= Last(kind) || !StoreControl(window, kind, id) || !IsWindow(window)) return;
  // The field's whole text is selected again only if the store left the focus there and the
  // control takes a selection.
  if (GetFocus() == focus && (SendMessage(focus, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL) != 0) {
    SendMessage(focus, EM_SETSEL, 0, -1);
  }
}

void OnInit(HWND window, const ListKind& kind) {
  ListState& s = StateOf(kind);
  ModelessWindow(kind.slot) = window;
  // Return triggers kUserListTakeEntry, not IDOK, so the window stays open.
  SendMessage(window, DM_SETDEFID, kUserListTakeEntry, 0);
  PlaceDialog(window, kPlaceBelowMenu, kind.place_y);
  s = ListState{};
  const std::uint8_t set = GetActiveFile();
  // The list is cleared before the read, so a failed read shows an empty list.
  ilink::ClearUserList(kind.long_list, set);
  s.view.cycle_ms = CycleTime(kind.factor);
  BeginWaitCursor();
  std::uint8_t code = ilink::TransferParameterSet(kTransferIdentity, set);
  // The list is read only after the parameter-set transfer succeeded, and one fault is shown for
  // whichever step failed.
  if (code == ilink::kOk) code = ilink::ReadUserListOnline(kind.long_list, set);
  EndWaitCursor();
  ShowLinkFault(code);
  FillUserListDialog(window, kind.first, Last(kind), kind.table, set, 1);
  // If no timer can be set, the window stays open without polling and an error message is shown.
  if (SetTimer(window, kind.timer, s.view.cycle_ms, nullptr) == 0) {
    model::MessageBoxByNumber(window, model::kShowFault, model::kZprToolGroup, 12);
  }
}

void OnTimer(HWND window, const ListKind& kind) {
  // The timer is re-armed only at the end of the tick, so the period counts from the end of its
  // work, and it is not re-armed once the window is gone.
  KillTimer(window, kind.timer);
  PostHelpIfF1Held();
  // A negative GetKeyState means F2 is held. It is polled only while this window is active.
  if (GetKeyState(VK_F2) < 0 && GetActiveWindow() == window) SendFocusedRow(window, kind);
  // A failed cyclic read stops the cyclic reading: the fault is shown once.
  if (IsWindow(window) && StateOf(kind).view.cyclic && !ReadList(window, kind)) SetCyclic(window, kind, false);
  if (IsWindow(window)) SetTimer(window, kind.timer, StateOf(kind).view.cycle_ms, nullptr);
}

void OnCommand(HWND window, const ListKind& kind, int id, UINT code) {
  ListState& s = StateOf(kind);
  switch (id) {
    case IDOK:
    case IDCANCEL: Close(window, kind); return;
    case kUserListRead:
      SetCyclic(window, kind, false);
      Read(window, kind);
      return;
    case kUserListSend: Send(window, kind); return;
    case kUserListTakeEntry: TakeEntry(window, kind); return;
    // The box toggles cyclic reading. Switching it on reads at once, and the timer keeps reading
    // after that.
    case kUserListCyclic:
      if (s.view.cyclic) {
        SetCyclic(window, kind, false);
      } else {
        SetCyclic(window, kind, true);
        Read(window, kind);
      }
      return;
    default: break;
  }
  // Other ids outside the row range are ignored.
  if (id < kind.first || id >= Last(kind)) return;
  SetHelpContextFromCommand(static_cast<std::uint16_t>(kind.template_number), kind.first, Last(kind) - 1, id, code);
  // A field that gets focus is remembered for F2 and Close, and an edit field has its text
  // selected. A click, a selection change or a lost focus stores the field's entry.
  if (code == EN_SETFOCUS || code == CBN_SETFOCUS) {
    s.last_focus = id;
    if (code == EN_SETFOCUS) SendDlgItemMessage(window, id, EM_SETSEL, 0, -1);
  } else if (code == BN_CLICKED || code == CBN_SELCHANGE || code == EN_KILLFOCUS) {
    StoreControl(window, kind, id);
  }
}

INT_PTR CALLBACK ListProc(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    // lparam is the long_list that Open passed, so it selects kKinds[0] or kKinds[1].
    case WM_INITDIALOG: OnInit(window, kKinds[static_cast<std::size_t>(lparam)]); return TRUE;
    case WM_ACTIVATE: {
      const ListKind& kind = KindOf(window);
      if (LOWORD(wparam) != WA_INACTIVE) {
        SetDefaultHelpContext(static_cast<std::uint16_t>(kind.template_number), kind.first, Last(kind) - 1);
      }
      return FALSE;
    }
    case WM_TIMER:
      // Timer ids other than this list's own do nothing.
      if (wparam == KindOf(window).timer) OnTimer(window, KindOf(window));
      return TRUE;
    case WM_COMMAND: OnCommand(window, KindOf(window), LOWORD(wparam), HIWORD(wparam)); return TRUE;
    default:
      if (message == WM_PAGE_REFRESH) {
        SendFocusedRow(window, KindOf(window));
        return TRUE;
      }
      return FALSE;
  }
}

void Open(HWND main, const ListKind& kind) {
  // Each list has at most one window, and opening it again raises the existing one.
  if (IsWindow(ModelessWindow(kind.slot))) {
    RaiseWindow(ModelessWindow(kind.slot));
    return;
  }
  // The link is connected before the window is created. On failure the fault is shown and no
  // window is created.
  if (const std::uint8_t code = ilink::ConnectInverter(0); code != ilink::kOk) {
    ShowLinkFault(code);
    return;
  }
  HWND window = CreateDialogParam(AppInstance(), MAKEINTRESOURCE(kind.template_number), main, ListProc,
                                  static_cast<LPARAM>(kind.long_list));
  if (window != nullptr) ShowWindow(window, SW_SHOW);
}

}  // namespace

void OpenUserShortParamList(HWND main) { Open(main, kKinds[0]); }
void OpenUserLongParamList(HWND main) { Open(main, kKinds[1]); }

void CommandUserList(HWND main, UINT id) {
  // Any other id is ignored.
  if (id == 2099) OpenUserShortParamList(main);
  if (id == 2100) OpenUserLongParamList(main);
}

// A copy of the view is returned, and false selects the short list.
UserListView UserListState(bool long_list) { return States()[long_list ? 1 : 0].view; }

}  // namespace app
