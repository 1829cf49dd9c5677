// The guided motor actions (phase test, autotuning): the progress dialog that runs the remote action's states on
// timer 1005 and on Next, shows each state's text of message group 14, and aborts the action on Cancel.
#include <array>
#include <functional>
#include <string>

#include "app/binding/dialog_binding.h"
#include "app/common/app_instance.h"
#include "app/common/dialog_placement.h"
#include "app/common/help_context.h"
#include "app/common/shell_state.h"
#include "app/documents/file_titles.h"
#include "app/online/link_dialogs.h"
#include "app/online/operation_input_texts.h"
#include "app/templates/link_templates.h"
#include "link/online_services.h"
#include "model/derived_elements.h"
#include "model/element_access.h"
#include "model/message_show.h"
#include "model/message_text.h"
#include "model/parameter_codes.h"
#include "platform/sys/clock.h"

namespace app {
namespace {

using model::kMotorActionGroup;
constexpr std::int32_t kMsgSwitchOffEnable = 14;
using model::kDeviceConflictGroup;
constexpr std::int32_t kMsgInputNotResetTryAgain = 25;
constexpr std::int32_t kMsgInputStillNotReset = 26;
constexpr std::uint8_t kActionFailed = 1;
constexpr std::uint8_t kSerialInput = 1;
// The states whose step gives the kept operation input back once the enable is off (state 14's step), and the
// first state after action 1 took the input.
constexpr std::uint8_t kRestoreInputStep = 14;
constexpr std::uint16_t kFirstStateWithInputTaken = 4;
constexpr std::uint16_t kLastStateTheAbortRestores = 14;
// The enable input (record 36 element 9): read while a message waits, a valid telegram for the drive's monitoring.
constexpr std::uint16_t kEnableRecord = 36;
constexpr std::uint16_t kEnableElement = 9;
constexpr std::uint16_t kHelpContext = 51;
constexpr std::uint16_t kDefaultInterval = 2000;
constexpr std::uint16_t kLastState = 17;
constexpr byte kPhaseTestList = 64;
constexpr byte kAutotuningList = 63;
// The inverter's progress and result of a guided action (record 33 elements 69 and 66), read while it runs.
constexpr std::uint16_t kProgressRecord = 33;
constexpr std::uint16_t kProgressStepElement = 69;
constexpr std::uint16_t kProgressResultElement = 66;
constexpr std::uint16_t kFirstRunningState = 9;  // "Action is running now."
constexpr int kActionStepField = kActionStateText + 1;
constexpr int kActionResultField = kActionStateText + 2;

// A state that waits for Next, and where Next leads.
struct NextRow {
  std::uint16_t state;
  std::uint16_t next;
};
constexpr std::array<NextRow, 7> kNextRows = {{{0, 1}, {2, 1}, {3, 1}, {8, 5}, {10, 9}, {12, 11}, {15, 14}}};

// A state that follows the remote action's result: done, busy, interrupted and any other result.
struct ResultRow {
  std::uint16_t state;
  std::uint16_t done;
  std::uint16_t busy;
  std::uint16_t interrupted;
  std::uint16_t other;
};
constexpr std::uint16_t kStay = 0xFFFE;
constexpr std::array<ResultRow, 8> kResultRows = {{
    {1, 4, 3, 2, 2},
    {4, 5, kStay, kStay, kStay},
    {5, 6, 5, 8, 8},
    {7, 9, 8, 8, 8},
    {9, 11, 9, 17, 10},
    {11, 13, 12, 12, 12},
    {13, 16, 14, 14, 14},
    {14, 16, 14, 15, 15},
}};

struct ProgressState {
  std::uint8_t action = kPhaseTest;
  std::uint16_t state = 0;
  std::uint32_t start_tick = 0;  // when state 5 was entered
  UINT interval = kDefaultInterval;
  bool stepping = false;
  bool holding = false;  // a message waits: the timer only keeps the drive's telegram monitoring satisfied
};

ProgressState& State() {
  static ProgressState s;
  return s;
}

byte ListOf(std::uint8_t action) { return action == kPhaseTest ? kPhaseTestList : kAutotuningList; }

UINT ReadInterval() {
  std::uint16_t ms = 0;
  if (model::ReadElement(305, 160, &ms, model::kModeRaw, 0) != 0) return kDefaultInterval;
  return ms;
}

// From the running action on, "step" and "result" show the inverter's progress and result as the steps read them.
void ShowProgress(HWND dialog, std::uint8_t set) {
  std::uint8_t step = 0;
  std::uint8_t result = 0;
  if (model::ReadElement(kProgressRecord, kProgressStepElement, &step, model::kModeRaw, set) != 0 ||
      model::ReadElement(kProgressRecord, kProgressResultElement, &result, model::kModeRaw, set) != 0)
    return;
  SetDlgItemText(dialog, kActionStepField, std::to_string(step).c_str());
  SetDlgItemText(dialog, kActionResultField, std::to_string(result).c_str());
}

void Display(HWND dialog) {
  const ProgressState& s = State();
  FillDialogFromParameters(dialog, kActionStateText, kActionBoundEnd, ListOf(s.action), GetActiveFile(), 0);
  if (s.state >= kFirstRunningState && s.state <= kLastState) ShowProgress(dialog, GetActiveFile());
  // The instruction is the text of the state, not a value the list lets the user change: drawn as plain text.
  EnableWindow(GetDlgItem(dialog, kActionStateText), TRUE);
  if (s.state > kLastState) return;
  std::string text = model::BuildMessageText(kMotorActionGroup, s.state);
  if (text.empty()) text = "error";
  SetDlgItemText(dialog, kActionStateText, text.c_str());
}

// Runs a message while the timer goes on with a telegram each interval: with the operation input on serial the
// drive's telegram monitoring would trip it while the user reads. The timer runs its steps again afterwards.
template <typename Show>
auto HoldingTheLink(HWND dialog, Show show) {
  ProgressState& s = State();
  s.holding = true;
  SetTimer(dialog, kActionTimer, s.interval, nullptr);
  const auto answer = show();
  s.holding = false;
  SetTimer(dialog, kActionTimer, s.interval, nullptr);
  return answer;
}

void HoldTick() { ilink::ReadParameterOnline(GetActiveFile(), kEnableRecord, kEnableElement); }

void Step(HWND dialog, bool next_pressed) {
  ProgressState& s = State();
  if (s.stepping) return;
  s.stepping = true;
  const std::uint8_t set = GetActiveFile();
  if (s.state == kStateSucceeded) {
    model::RebuildDerivedElements(set);
  } else if (ActionStateRunsRemote(s.state)) {
    const std::uint8_t result = ilink::RunRemoteAction(s.action, static_cast<std::uint8_t>(s.state), set);
    const std::uint16_t before = s.state;
    s.state = NextActionState({s.state, next_pressed, GetTickCount() - s.start_tick}, result);
    if (before == 4 && s.state == 5) s.start_tick = GetTickCount();
    if (before == 1 && s.state == 4 && ilink::RemoteActionKeptInput() == kSerialInput) {
      // Serial already (an earlier end left it so): the action's end keeps it; the user is told now.
      HoldingTheLink(dialog, [] { return model::ShowMessageText(model::kShowModal, kDeviceConflictGroup, kInputFoundSerialText); });
    }
  }
  s.stepping = false;
  if (IsWindow(dialog)) Display(dialog);
}

void OnInit(HWND dialog) {
  ProgressState& s = State();
  s.state = 0;
  s.holding = false;
  s.stepping = false;
  PlaceDialog(dialog, kPlaceCentred, kPlaceCentred);
  s.interval = ReadInterval();
  std::array<char, 64> name{};
  if (model::FindDescriptorByCode(name.data(), static_cast<std::uint8_t>(name.size()),
                                  s.action == kPhaseTest ? "B40" : "B41") == 0) {
    std::string caption = "Action: ";
    caption += name.data();
    SetWindowText(dialog, caption.c_str());
  }
  Display(dialog);
  if (SetTimer(dialog, kActionTimer, s.interval, nullptr) == 0) {
    model::MessageBoxByNumber(dialog, model::kShowFault, model::kZprToolGroup, 12);
  }
}

// Cancel: the action is ended, then "Please switch off enable at the inverter!" (14.14). The operation input goes
// back as action 1 found it: by the abort, or, where the abort could not (the enable still on, or a state whose
// abort gives nothing back), once the enable is off, asking again (2.25) while it stays on; a No leaves it serial
// with 2.26, a lost link says so. Every message waits with the drive's telegrams going on.
void OnCancel(HWND dialog) {
  ProgressState& s = State();
  KillTimer(dialog, kActionTimer);
  const std::uint8_t set = GetActiveFile();
  const std::uint16_t state = s.state;
  std::uint8_t result = ilink::RunRemoteAction(kAbortAction, static_cast<std::uint8_t>(state), set);
  const bool taken = state >= kFirstStateWithInputTaken && state != kStateSucceeded && state <= kStateInterrupted;
  const bool given_back = !taken || (state <= kLastStateTheAbortRestores && result == kActionDone);
  HoldingTheLink(dialog, [&] {
    return model::MessageBoxByNumber(dialog, model::kShowFault, kMotorActionGroup, kMsgSwitchOffEnable);
  });
  if (!given_back && result != kActionFailed) {
    result = ilink::RunRemoteAction(s.action, kRestoreInputStep, set);
    while (result == kActionBusy) {
      const bool again = HoldingTheLink(dialog, [] {
        return model::ShowMessage(model::kShowQuestion, kDeviceConflictGroup, kMsgInputNotResetTryAgain) ==
               model::kQuestionYes;
      });
      if (!again) {
        model::ShowMessage(model::kShowModal, kDeviceConflictGroup, kMsgInputStillNotReset);
        break;
      }
      result = ilink::RunRemoteAction(s.action, kRestoreInputStep, set);
    }
  }
  if (!given_back && result == kActionFailed) {
    model::ShowMessageText(model::kShowFault, kDeviceConflictGroup, kLinkLostInputSerialText);
  }
  KillTimer(dialog, kActionTimer);
  EndDialog(dialog, IDCANCEL);
}

INT_PTR CALLBACK ProgressProc(HWND dialog, UINT message, WPARAM wparam, LPARAM /*lparam*/) {
  switch (message) {
    case WM_INITDIALOG: OnInit(dialog); return TRUE;
    case WM_ACTIVATE:
      if (LOWORD(wparam) != WA_INACTIVE) SetDefaultHelpContext(kHelpContext, kActionStateText, kActionBoundEnd);
      return FALSE;
    case WM_TIMER:
      if (wparam != kActionTimer) return FALSE;
      KillTimer(dialog, kActionTimer);
      if (State().holding) {
        HoldTick();
        SetTimer(dialog, kActionTimer, State().interval, nullptr);
        return TRUE;
      }
      PostHelpIfF1Held();
      Step(dialog, false);
      if (IsWindow(dialog)) SetTimer(dialog, kActionTimer, State().interval, nullptr);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wparam)) {
        case kActionNextButton:
          if (State().state == kStateSucceeded || State().state == kStateInterrupted) {
            KillTimer(dialog, kActionTimer);
            EndDialog(dialog, IDOK);
          } else {
            Step(dialog, true);
          }
          return TRUE;
        case IDCANCEL: OnCancel(dialog); return TRUE;
        default: return TRUE;
      }
    default: return FALSE;
  }
}

}  // namespace

bool ActionStateRunsRemote(std::uint16_t state) { return state < kStateSucceeded; }

std::uint16_t NextActionState(const ActionStep& step, std::uint8_t result) {
  if (step.state > kLastState) return kStateInvalid;
  for (const NextRow& row : kNextRows) {
    if (row.state == step.state) return step.next_pressed ? row.next : step.state;
  }
  if (step.state == 6) return step.ms_since_start > kEnablePauseMs ? 7 : 6;
  for (const ResultRow& row : kResultRows) {
    if (row.state != step.state) continue;
    const std::uint16_t to = result == kActionDone          ? row.done
                             : result == kActionBusy        ? row.busy
                             : result == kActionInterrupted ? row.interrupted
                                                            : row.other;
    return to == kStay ? step.state : to;
  }
  return step.state;  // 16 and 17 wait for Next
}

std::uint16_t ActionProgressState() { return State().state; }

void OpenActionProgressDialog(HWND owner, std::uint8_t action) {
  State().action = action == kPhaseTest ? kPhaseTest : kAutotuning;
  DialogBoxParam(AppInstance(), MAKEINTRESOURCE(kActionProgressTemplate), owner, ProgressProc, 0);
}

}  // namespace app
