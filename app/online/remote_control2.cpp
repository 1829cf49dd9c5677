// The second remote-control window (template 77): the values of record 306 that the remote-control exchange
// (service 8) sends and gets back, exchanged on timer 1003 at the unscaled cycle time.
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/binding/binding_support.h"
#include "app/common/app_instance.h"
#include "app/common/dialog_placement.h"
#include "app/common/help_context.h"
#include "app/common/link_fault.h"
#include "app/common/shell_state.h"
#include "app/documents/file_titles.h"
#include "app/online/monitor_windows.h"
#include "app/online/remote_control.h"
#include "app/online/remote_control_parts.h"
#include "app/templates/remote_templates.h"
#include "link/link_status.h"
#include "link/online_services.h"
#include "model/element_access.h"
#include "model/message_show.h"
#include "model/record_numbers.h"

namespace app {
namespace {

using model::kRemoteControlRecord;
using model::kRemoteReplyElement;
using model::kRemoteSendElement;

using model::kInputErrorGroup;
// Message number in the input error group. It is shown with the row's text when a typed value is
// not a number or lies outside the row's range.
constexpr std::int32_t kMsgWrongValue = 6;
// Set as the default help context each time the window becomes active.
constexpr std::uint16_t kHelpContext = 77;

// A row of the window: its text, its bytes in record 306 (least significant first) and whether it is sent.
struct ExchangeRow {
  // Label written into the row's text control, and also passed to the wrong-value message.
  const char* text;
  // Byte position of the row's lowest byte in record 306. The row's bytes follow it in ascending
  // order.
  std::uint16_t offset;
  // Byte count (1, 2 or 4). The value's bit width, and so its range, is eight times this.
  std::uint8_t size;
  // Only used in decimal mode, where the top bit makes the value negative. In hex mode every row
  // is shown and entered unsigned.
  bool is_signed;
  // Sent rows are written by StoreRows. The other rows are only refreshed from each exchange's
  // reply.
  bool sent;
};
// The sent rows fill bytes 8 to 19 and the returned rows fill bytes 20 to 28, with no gaps between
// rows.
constexpr std::array<ExchangeRow, kRemote2Rows> kRows = {{
    {"E45 control word", 8, 2, false, true},
    {"reference value", 10, 2, true, true},
    {"position reference", 12, 4, true, true},
    {"process block number", 16, 2, false, true},
    {"reserve", 18, 2, false, true},
    {"status word", 20, 2, false, false},
    {"device state", 22, 1, false, false},
    {"actual value", 23, 2, true, false},
    {"actual position", 25, 4, true, false},
}};

// cycle_ms is kept so that OnTimer can restart the timer with the same period that OnInit chose.
struct Remote2State {
  bool hex = false;
  UINT cycle_ms = 0;
};

// A function-local static, so the hex choice outlives the window and is restored when it is opened
// again.
Remote2State& State() {
  static Remote2State s;
  return s;
}

HWND& Window() { return ModelessWindow(Modeless::kRemoteControl2); }

// Each row owns two consecutive control ids, its label first and then its value. Row 0 uses
// kRemote2First and kRemote2First+1; row 8 uses kRemote2First+16 and +17.
int TextId(std::size_t row) { return kRemote2First + 2 * static_cast<int>(row); }
int ValueId(std::size_t row) { return TextId(row) + 1; }

std::uint8_t Byte(std::uint16_t offset) {
  std::uint8_t value = 0;
  model::ReadElement(kRemoteControlRecord, offset, &value, model::kModeRaw9, GetActiveFile());
  return value;
}

void PutByte(std::uint16_t offset, std::uint8_t value) {
  model::WriteElement(kRemoteControlRecord, offset, &value, model::kModeRaw9, GetActiveFile());
}

// Assembles the row's bytes least significant first. For offset 10 with bytes 0x34 and 0xFF, raw
// is 0xFF34: hex shows "FF34" and signed decimal shows -204.
std::string ValueText(const ExchangeRow& row, bool hex) {
  std::uint32_t raw = 0;
  for (std::uint8_t i = 0; i < row.size; ++i) raw |= std::uint32_t{Byte(static_cast<std::uint16_t>(row.offset + i))} << (8 * i);
  std::array<char, 16> text{};
  if (hex) {
    std::snprintf(text.data(), text.size(), "%X", static_cast<unsigned>(raw));
  } else if (row.is_signed) {
    const int bits = 8 * row.size;
    // Widths below 32 bits are sign-extended by hand, so 0xFF34 becomes 65332 - 65536 = -204. A
    // 4-byte value goes through int32_t instead, because 1L << 32 would not fit in every long.
    const long value = bits < 32 && (raw >> (bits - 1)) != 0 ? static_cast<long>(raw) - (1L << bits)
                                                             : static_cast<long>(static_cast<std::int32_t>(raw));
    std::snprintf(text.data(), text.size(), "%ld", value);
  } else {
    std::snprintf(text.data(), text.size(), "%lu", static_cast<unsigned long>(raw));
  }
  return text.data();
}

void ShowRows(HWND window, bool sent_rows) {
  for (std::size_t i = 0; i < kRows.size(); ++i) {
    if (kRows[i].sent != sent_rows) continue;
    SetDlgItemText(window, TextId(i), kRows[i].text);
    SetDlgItemText(window, ValueId(i), ValueText(kRows[i], State().hex).c_str());
  }
}

// The typed values into record 306; false (focus on the row) for a text that is not a number of the row.
bool StoreRows(HWND window) {
  for (std::size_t i = 0; i < kRows.size(); ++i) {
    const ExchangeRow& row = kRows[i];
    if (!row.sent) continue;
    const std::string text = binding::ItemText(window, ValueId(i));
    char* end = nullptr;
    errno = 0;
    // Hex mode parses in base 16 against the unsigned range 0..2^bits-1 even for signed rows. A
    // 2-byte signed row accepts -32768..32767 in decimal but 0..FFFF in hex.
    const long long value = std::strtoll(text.c_str(), &end, State().hex ? 16 : 10);
    const long long bits = 8LL * row.size;
    const long long low = row.is_signed && !State().hex ? -(1LL << (bits - 1)) : 0;
    const long long high = row.is_signed && !State().hex ? (1LL << (bits - 1)) - 1 : (1LL << bits) - 1;
    while (end != nullptr && *end == ' ') ++end;
    // Empty text is tested on its own because strtoll returns 0 for it with end pointing at the
    // terminator, which the other tests would accept.
    if (text.empty() || errno != 0 || end == nullptr || *end != '\0' || value < low || value > high) {
      model::ShowMessage(model::kShowFault, kInputErrorGroup, kMsgWrongValue, row.text);
      SetFocus(GetDlgItem(window, ValueId(i)));
      return false;
    }
    // Truncating to 32 bits keeps the two's-complement bytes: -204 becomes 0xFFFFFF34, and the
    // row's two bytes 0x34 and 0xFF are stored. Rows before a rejected one are already in the
    // record.
    const auto raw = static_cast<std::uint32_t>(value);
    for (std::uint8_t b = 0; b < row.size; ++b) {
      PutByte(static_cast<std::uint16_t>(row.offset + b), static_cast<std::uint8_t>(raw >> (8 * b)));
    }
  }
  return true;
}

// Refreshes only the returned rows, so values typed into sent rows stay on screen. A false result
// is what keeps OnTimer from restarting the timer.
bool Exchange(HWND window) {
  const std::uint8_t code = ilink::ReadRemoteControlRecord(GetActiveFile());
  if (code != ilink::kOk) {
    ShowLinkFault(code);
    return false;
  }
  ShowRows(window, false);
  return true;
}

// The window handle is registered first, because CloseSecondRemoteControl and
// StopSecondRemoteControlAtEnd find the window only through it.
void OnInit(HWND window) {
  Remote2State& s = State();
  Window() = window;
  CheckDlgButton(window, kRemote2HexFlag, s.hex ? BST_CHECKED : BST_UNCHECKED);
  ShowRows(window, true);
  ShowRows(window, false);
  PlaceDialog(window, kPlaceBelowMenu, kPlaceBelowMenu);
  s.cycle_ms = CycleTime(1.0);
  // If SetTimer fails, the window still opens without a cyclic exchange; only OK exchanges then.
  if (SetTimer(window, kRemoteTimer, s.cycle_ms, nullptr) == 0) {
    model::MessageBoxByNumber(window, model::kShowFault, model::kZprToolGroup, 12);
  }
}

// The timer stays off during the exchange. After a failed exchange nothing restarts it for the
// life of the window.
void OnTimer(HWND window) {
  KillTimer(window, kRemoteTimer);
  PostHelpIfF1Held();
  if (Exchange(window)) SetTimer(window, kRemoteTimer, State().cycle_ms, nullptr);
}

INT_PTR CALLBACK Remote2Proc(HWND window, UINT message, WPARAM wparam, LPARAM /*lparam*/) {
  switch (message) {
    case WM_INITDIALOG: OnInit(window); return TRUE;
    case WM_ACTIVATE:
      if (LOWORD(wparam) != WA_INACTIVE) SetDefaultHelpContext(kHelpContext, kRemote2First, kRemote2HexFlag + 1);
      return FALSE;
    case WM_TIMER:
      if (wparam == kRemoteTimer) OnTimer(window);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case IDOK:
          // A rejected value leaves focus on its row and skips the exchange.
          if (StoreRows(window)) Exchange(window);
          return TRUE;
        case IDCANCEL: CloseSecondRemoteControl(); return TRUE;
        case kRemote2HexFlag:
          // The rows are parsed in the old base before the flag changes. Only if every row is
          // valid is the new base taken and all rows redrawn: decimal -204 then reappears as FF34.
          if (HIWORD(wparam) == BN_CLICKED && StoreRows(window)) {
            State().hex = IsDlgButtonChecked(window, kRemote2HexFlag) == BST_CHECKED;
            ShowRows(window, true);
            ShowRows(window, false);
          } else {
            // A rejected or non-click notification puts the check box back to the stored state,
            // undoing the user's click.
            CheckDlgButton(window, kRemote2HexFlag, State().hex ? BST_CHECKED : BST_UNCHECKED);
          }
          return TRUE;
        default:
          // Selects the whole text of a value field when it gains focus, so typing replaces it.
          if (HIWORD(wparam) == EN_SETFOCUS) SendDlgItemMessage(window, LOWORD(wparam), EM_SETSEL, 0, -1);
          return TRUE;
      }
    default: return FALSE;
  }
}

}  // namespace

void OpenSecondRemoteControl(HWND main) {
  const std::uint8_t set = GetActiveFile();
  if (const std::uint8_t code = ilink::ConnectInverter(0); code != ilink::kOk) {
    ShowLinkFault(code);
    return;
  }
  std::uint8_t code = ilink::TransferParameterSet(4, set);
  if (code != ilink::kOk) {
    CloseAllMonitors();
    ShowLinkFault(code);
    return;
  }
  code = ilink::CheckInverterIdentity(4, set);
  // Identity codes 0 and 5 both let the window open; any other code is shown from the device
  // conflict group.
  if (code != 0 && code != 5) {
    CloseAllMonitors();
    model::ShowMessage(model::kShowFault, model::kDeviceConflictGroup, code);
    return;
  }
  // The menu is disabled before the window exists and is re-enabled only in
  // CloseSecondRemoteControl.
  DisableQuelloxMenu();
  HWND window = CreateDialogParam(AppInstance(), MAKEINTRESOURCE(kRemote2Template), main, Remote2Proc, 0);
  if (window != nullptr) ShowWindow(window, SW_SHOW);
}

// Used at program end: clears the sent bytes and exchanges once. It disconnects only if that
// exchange succeeded, shows no fault and leaves the window undestroyed.
void StopSecondRemoteControlAtEnd() {
  HWND window = Window();
  if (!IsWindow(window)) return;
  KillTimer(window, kRemoteTimer);
  for (std::uint16_t offset = kRemoteSendElement; offset < kRemoteReplyElement; ++offset) PutByte(offset, 0);
  if (ilink::ReadRemoteControlRecord(GetActiveFile()) == ilink::kOk) ilink::DisconnectInverter(0);
}

void CloseSecondRemoteControl() {
  HWND window = Window();
  if (!IsWindow(window)) {
    Window() = nullptr;
    return;
  }
  KillTimer(window, kRemoteTimer);
  // The stop: what is sent to the inverter cleared and exchanged once.
  for (std::uint16_t offset = kRemoteSendElement; offset < kRemoteReplyElement; ++offset) PutByte(offset, 0);
  ShowLinkFault(ilink::ReadRemoteControlRecord(GetActiveFile()));
  CloseAllMonitors();
  // The handle is cleared before DestroyWindow and before the menu test, so this window no longer
  // counts as open.
  Window() = nullptr;
  DestroyWindow(window);
  // The menu comes back only when no monitor and neither remote-control window remains.
  if (CountOpenMonitors() == 0 && !IsWindow(ModelessWindow(Modeless::kRemoteControl))) EnableQuelloxMenu();
  ShowLinkFault(ilink::DisconnectInverter(0));
}

}  // namespace app
