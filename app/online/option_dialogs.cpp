// The option dialogs of the link (templates 39, 40, 41): parameters of the settings records of data set 0,
// edited through the dialog binding; "&save options" also writes the INI file.
#include "app/binding/bound_fields.h"
#include "app/common/app_instance.h"
#include "app/common/dialog_placement.h"
#include "app/common/help_context.h"
#include "app/common/settings_file_save.h"
#include "app/common/wait_cursor.h"
#include "app/documents/file_titles.h"
#include "app/online/link_dialogs.h"
#include "app/templates/link_templates.h"
#include "link/link_status.h"
#include "link/online_services.h"
#include "link/parambox.h"
#include "link/parambox_codes.h"
#include "model/element_access.h"
#include "model/message_show.h"

namespace app {
namespace {

using model::kLinkFaultGroup;
using model::kQuelloxFaultGroup;
using model::kQuelloxWarningGroup;
using model::kWarningGroup;
constexpr std::int32_t kMsgReformatBox = 4;
constexpr std::uint8_t kMsgBoxReformatted = 23;
constexpr std::uint8_t kSettingsSet = 0;
constexpr std::uint8_t kOldBoxFormat = 1;
constexpr std::uint8_t kCheckForReformat = 2;

enum class OptionKind : std::uint8_t { kInterface, kRemote, kQuellox };

// All three dialogs share this one static state; RunOptions resets kind, help and fields before
// each modal run, and WM_INITDIALOG reads kept_port.
struct OptionState {
  OptionKind kind = OptionKind::kInterface;
  BoundFields fields;
  // The raw byte of element 0 of record 305 as the dialog found it, written back when a new port
  // cannot be connected.
  std::uint8_t kept_port = 0;
  std::uint16_t help = 0;  // the template number
};

OptionState& State() {
  static OptionState s;
  return s;
}

// A code of 0 means no fault, and nothing is shown.
void ShowFault(std::int8_t group, std::uint8_t code) {
  if (code != 0) model::ShowMessage(model::kShowFault, group, code);
}

// Interface: the port is tried; a port that cannot be opened is put back as it was.
void InterfaceOk(HWND dialog, int id) {
  OptionState& s = State();
  if (const std::uint8_t code = ilink::ConnectInverter(kSettingsSet); code != ilink::kOk) {
    ShowFault(kLinkFaultGroup, code);
    // The port fails: the port the dialog found is written back, the link is reconnected on it,
    // and the fields are refilled so that they show it again.
    model::WriteElement(305, 0, &s.kept_port, model::kModeRaw, kSettingsSet);
    ilink::ConnectInverter(kSettingsSet);
    s.fields.Fill(dialog, 0);
  }
  // The link is disconnected whether or not the new port worked; a fault here, or one from the box
  // below, keeps the dialog open after both faults are shown.
  bool failed = false;
  if (const std::uint8_t code = ilink::DisconnectInverter(kSettingsSet); code != ilink::kOk) {
    ShowFault(kLinkFaultGroup, code);
    failed = true;
  }
  // The box is opened only to read its timings and is closed whatever the result; its timings are
  // read only after it opened with kBoxOk.
  std::uint8_t code = ilink::OpenParameterBox(kSettingsSet);
  if (code == ilink::kBoxOk) code = ilink::GetParameterBoxTimings(kSettingsSet);
  ilink::CloseParameterBox();
  if (code != ilink::kBoxOk) {
    ShowFault(kQuelloxFaultGroup, code);
    failed = true;
  }
  if (failed) return;
  UpdateFileTitles();
  // Save options also writes the INI file, and a failed save keeps the dialog open with the values
  // already stored.
  if (id == kSaveOptionsButton && !SaveSettingsFile(dialog)) return;
  EndDialog(dialog, IDOK);
}

void QuelloxOk(HWND dialog, int id) {
  // The box must open and give its timings; on any fault it is closed before the fault shows, and
  // the dialog stays open for another try.
  std::uint8_t code = ilink::OpenParameterBox(kSettingsSet);
  if (code == ilink::kBoxOk) code = ilink::GetParameterBoxTimings(kSettingsSet);
  if (code != ilink::kBoxOk) {
    ilink::CloseParameterBox();
    ShowFault(kQuelloxFaultGroup, code);
    return;
  }
  ilink::CloseParameterBox();
  if (id == kSaveOptionsButton && !SaveSettingsFile(dialog)) return;
  ReleaseDialogBuffers(dialog);
  EndDialog(dialog, IDOK);
}

// Re-formats the box for the old versions, only after the box was read and its head checked without a fault:
// a box that cannot be read, or is already in the old format, keeps its data.
void ReformatBox(HWND dialog) {
  // Any answer but Yes returns at once, with no wait cursor and the dialog left open.
  if (model::ShowMessage(model::kShowQuestion, kWarningGroup, kMsgReformatBox) != model::kQuestionYes) return;
  BeginWaitCursor();
  std::uint8_t code = ilink::OpenParameterBox(kSettingsSet);
  if (code != ilink::kBoxOk) {
    ShowFault(kQuelloxFaultGroup, code);
  } else if (code = ilink::ReadParameterBox(kSettingsSet); code != ilink::kBoxOk && code != ilink::kBoxInvalidData) {
    ShowFault(kQuelloxFaultGroup, code);
  } else if (code = ilink::CheckParameterBoxHead(kCheckForReformat, nullptr, kSettingsSet); code != 0) {
    ShowFault(kQuelloxWarningGroup, code);
  } else if (code = ilink::SetParameterBoxFormat(kOldBoxFormat); code != ilink::kBoxOk) {
    ShowFault(kQuelloxFaultGroup, code);
  } else {
    model::ShowMessage(model::kShowFault, kQuelloxFaultGroup, kMsgBoxReformatted);
  }
  // Whichever step stopped the chain, the box is closed, the cursor restored and the dialog ended
  // with IDOK.
  ilink::CloseParameterBox();
  EndWaitCursor();
  ReleaseDialogBuffers(dialog);
  EndDialog(dialog, IDOK);
}

void OnOk(HWND dialog, int id) {
  OptionState& s = State();
  // A value the binding refuses leaves the dialog open, and neither the link nor the box is
  // touched.
  if (!s.fields.Store(dialog, 0)) return;
  switch (s.kind) {
    case OptionKind::kInterface: InterfaceOk(dialog, id); return;
    case OptionKind::kQuellox: QuelloxOk(dialog, id); return;
    case OptionKind::kRemote:
      // The remote options need no link or box check: they are only stored, and saved if asked.
      if (id == kSaveOptionsButton && !SaveSettingsFile(dialog)) return;
      ReleaseDialogBuffers(dialog);
      EndDialog(dialog, IDOK);
      return;
  }
}

void OnCancel(HWND dialog) {
  OptionState& s = State();
  // The focused field's typed text is not checked nor stored, also when its focus loss comes as the dialog goes.
  s.fields.ending = true;
  if (s.kind != OptionKind::kInterface) {
    // The values as the dialog found them, put back without a word.
    s.fields.storing = true;
    StoreDialogToParameters(dialog, s.fields.first, s.fields.last, 0, s.fields.list, kSettingsSet, 1);
    s.fields.storing = false;
    ReleaseDialogBuffers(dialog);
  }
  EndDialog(dialog, IDCANCEL);
}

INT_PTR CALLBACK OptionsProc(HWND dialog, UINT message, WPARAM wparam, LPARAM /*lparam*/) {
  OptionState& s = State();
  switch (message) {
    case WM_INITDIALOG:
      model::ReadElement(305, 0, &s.kept_port, model::kModeRaw, kSettingsSet);
      PlaceDialog(dialog, kPlaceCentred, kPlaceCentred);
      // Interface fields are filled with 0 and the others with 1; only the kinds filled with 1
      // have their buffers released and their values put back on Cancel.
      s.fields.Fill(dialog, s.kind == OptionKind::kInterface ? 0 : 1);
      return TRUE;
    case WM_ACTIVATE:
      if (LOWORD(wparam) != WA_INACTIVE) SetDefaultHelpContext(s.help, s.fields.first, s.fields.last);
      return FALSE;
    case WM_COMMAND: {
      const int id = LOWORD(wparam);
      const UINT code = HIWORD(wparam);
      // The bound fields see each command first, and only the commands they do not take reach the
      // buttons below.
      if (s.fields.OnCommand(dialog, id, code)) return TRUE;
      if (id == IDOK || id == kSaveOptionsButton) {
        OnOk(dialog, id);
      } else if (id == IDCANCEL) {
        OnCancel(dialog);
      } else if (id == kQuelloxFormatButton && s.kind == OptionKind::kQuellox) {
        ReformatBox(dialog);
      }
      return TRUE;
    }
    default: return FALSE;
  }
}

INT_PTR RunOptions(HWND owner, OptionKind kind, int number, int first, int last, byte list) {
  OptionState& s = State();
  s.kind = kind;
  // The template number also serves as the help context set on each activation.
  s.help = static_cast<std::uint16_t>(number);
  s.fields = BoundFields{first, last, list, kSettingsSet, false};
  // Returns IDOK or IDCANCEL from EndDialog, or -1 when the dialog cannot be created.
  return DialogBoxParam(AppInstance(), MAKEINTRESOURCE(number), owner, OptionsProc, 0);
}

}  // namespace

INT_PTR OpenInterfaceOptionsDialog(HWND owner) {
  return RunOptions(owner, OptionKind::kInterface, kInterfaceOptionsTemplate, kInterfaceFirst, kInterfaceLast, 56);
}

INT_PTR OpenRemoteOptionsDialog(HWND owner) {
  return RunOptions(owner, OptionKind::kRemote, kRemoteOptionsTemplate, kRemoteOptionsFirst, kRemoteOptionsLast, 55);
}

INT_PTR OpenQuelloxOptionsDialog(HWND owner) {
  return RunOptions(owner, OptionKind::kQuellox, kQuelloxOptionsTemplate, kQuelloxFirst, kQuelloxLast, 59);
}

void CommandOptionsDialog(HWND main, UINT id) {
  // Each menu id opens its own modal dialog; any other id opens nothing.
  if (id == 2110) OpenInterfaceOptionsDialog(main);
  if (id == 2111) OpenRemoteOptionsDialog(main);
  if (id == 2112) OpenQuelloxOptionsDialog(main);
}

}  // namespace app
