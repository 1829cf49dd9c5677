// The copy dialogs and the copies they make.
#include "app/documents/copy_dialogs.h"

#include <array>
#include <string>

#include "app/common/app_instance.h"
#include "app/common/dialog_placement.h"
#include "app/common/help_context.h"
#include "app/common/shell_state.h"
#include "app/documents/file_slots.h"
#include "app/documents/file_titles.h"
#include "app/documents/result_reports.h"
#include "app/templates/copy_templates.h"
#include "model/element_access.h"
#include "model/message_show.h"

namespace app {
namespace {

using model::kZprToolGroup;
using model::kWarningGroup;
// Catalogue number of the warning-group question asked before copying onto a target data set whose
// change list 0 is not empty.
constexpr std::int32_t kMsgOverwriteData = 8;
// Menu command items of File 1 and File 2; CommandSelectFile takes the slot as the id minus 2011,
// so these map to slots 0 and 1.
constexpr UINT kFile1Item = 2011;
constexpr UINT kFile2Item = 2012;

// Reports a copy's outcome by its catalogue number in the tool group, in a box owned by the
// dialog.
void ShowResult(HWND owner, std::int32_t number) { model::MessageBoxByNumber(owner, 3, kZprToolGroup, number); }

// A file's menu text ("File &1 NAME"), at most kCopyButtonNameLimit characters.
std::string FileItemText(UINT item) {
  // One character more than the limit, zero-filled, so the text GetMenuString copies in is always
  // terminated.
  std::array<char, kCopyButtonNameLimit + 1> text{};
  if (Shell().menu == nullptr ||
      GetMenuString(Shell().menu, item, text.data(), static_cast<int>(text.size()), MF_BYCOMMAND) <= 0) {
    // Without a menu, or when the item has no text, the label shows only the arrow.
    return {};
  }
  return text.data();
}

std::string ArrowText(const std::string& from, const std::string& to) {
  std::string text = from;
  text += "   --->   ";
  text += to;
  return text;
}

// Every dialog message passes through here before the switch: activation sets the template's
// default help context, and each command sets it from the control id and notification code.
void HandleHelp(int template_id, UINT message, WPARAM wparam) {
  if (message == WM_ACTIVATE && LOWORD(wparam) != WA_INACTIVE) {
    SetDefaultHelpContext(static_cast<std::uint16_t>(template_id), kCopyForward, kCopyHelpLast);
  } else if (message == WM_COMMAND) {
    SetHelpContextFromCommand(static_cast<std::uint16_t>(template_id), kCopyForward, kCopyHelpLast, LOWORD(wparam),
                              HIWORD(wparam));
  }
}

INT_PTR CALLBACK CopyFileProc(HWND dialog, UINT message, WPARAM wparam, LPARAM /*lparam*/) {
  HandleHelp(kCopyFileTemplate, message, wparam);
  switch (message) {
    case WM_INITDIALOG: {
      PlaceDialog(dialog, kPlaceCentred, kPlaceCentred);
      const std::string file1 = FileItemText(kFile1Item);
      const std::string file2 = FileItemText(kFile2Item);
      // The forward button names the File 1 to File 2 copy and the backward button the reverse,
      // matching the source passed to CopyFileContent below.
      SetDlgItemText(dialog, kCopyForward, ArrowText(file1, file2).c_str());
      SetDlgItemText(dialog, kCopyBackward, ArrowText(file2, file1).c_str());
      return TRUE;
    }
    // Activation is handled only for help; FALSE leaves the default processing to the dialog
    // manager.
    case WM_ACTIVATE: return FALSE;
    case WM_COMMAND: {
      const int id = LOWORD(wparam);
      // Forward copies data set 0 into 1 and backward 1 into 0. A copy that fails has already
      // shown its message and still closes the dialog.
      if (id == kCopyForward || id == kCopyBackward) {
        // A No to the overwrite question leaves the dialog open.
        if (CopyFileContent(dialog, id == kCopyForward ? 0 : 1) != kFileCopyDeclined) EndDialog(dialog, id);
      } else if (id == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
      }
      return TRUE;
    }
    default: return FALSE;
  }
}

INT_PTR CALLBACK CopyParamSetProc(HWND dialog, UINT message, WPARAM wparam, LPARAM /*lparam*/) {
  HandleHelp(kCopyParamSetTemplate, message, wparam);
  switch (message) {
    case WM_INITDIALOG: PlaceDialog(dialog, kPlaceCentred, kPlaceCentred); return TRUE;
    case WM_ACTIVATE: return FALSE;
    case WM_COMMAND: {
      const int id = LOWORD(wparam);
      if (id == kCopyForward || id == kCopyBackward) {
        const bool copied = CopyParameterSet(id == kCopyForward);
        // The dialog closes after either outcome, not only after a successful copy.
        ShowResult(dialog, copied ? kMsgParamSetCopied : kMsgParamSetCopyFailed);
        EndDialog(dialog, id);
      } else if (id == IDCANCEL) {
        EndDialog(dialog, IDCANCEL);
      }
      return TRUE;
    }
    default: return FALSE;
  }
}

}  // namespace

// A source above 1 fails at once with no message. Otherwise the target is the other set, so a
// source of 1 copies into 0. A non-empty change list on the target needs a Yes first, and a failed
// data set copy shows its fault.
std::uint8_t CopyFileContent(HWND owner, std::uint8_t from) {
  if (from > 1) return kFileCopyFailed;
  const std::uint8_t to = from == 0 ? 1 : 0;
  if (model::ChangeList0Empty(to) == 0 &&
      model::ShowMessage(model::kShowQuestion, kWarningGroup, kMsgOverwriteData) != model::kQuestionYes) {
    return kFileCopyDeclined;
  }
  if (model::CopyDataSet(from, to) != 0) {
    ShowResult(owner, kMsgFileCopyFailed);
    return kFileCopyFailed;
  }
  // The target now holds the source's content under the source's name element: its slot follows that name and
  // forgets the old path, which belongs to a file whose content this is not. The copy is unsaved: modified, and
  // its Save as starts beside the source.
  FileSlot& slot = Slot(to);
  slot.name = ReadNameElement(to);
  slot.folder = SaveFolderOf(Slot(from));
  slot.path.clear();
  // The change list is cleared before the name element is pushed, so the target ends up marked
  // modified by that entry.
  model::ClearChangeList0(to);
  MarkDataSetModified(to);
  UpdateFileTitles();
  ShowResult(owner, kMsgFileCopied);
  return kFileCopied;
}

// Copies each pair within the active data set, the first onto the second when forward. A failing
// pair does not stop the later ones; the result is false when any failed and true for an empty
// pair list.
bool CopyParameterSet(bool forward) {
  const std::uint8_t set = GetActiveFile();
  bool copied = true;
  for (const auto& [set1, set2] : kParameterSetPairs) {
    if (model::CopyRecordAs(forward ? set1 : set2, forward ? set2 : set1, set) != 0) copied = false;
  }
  return copied;
}

INT_PTR OpenCopyFileDialog() {
  // Modal; returns the id passed to EndDialog, which is kCopyForward, kCopyBackward or IDCANCEL.
  return DialogBoxParam(AppInstance(), MAKEINTRESOURCE(kCopyFileTemplate), MainWindow(), CopyFileProc, 0);
}

INT_PTR OpenCopyParamSetDialog() {
  return DialogBoxParam(AppInstance(), MAKEINTRESOURCE(kCopyParamSetTemplate), MainWindow(), CopyParamSetProc, 0);
}

void CommandCopyFile(HWND /*main*/, UINT /*id*/) { OpenCopyFileDialog(); }

void CommandCopyParamSet(HWND /*main*/, UINT /*id*/) { OpenCopyParamSetDialog(); }

}  // namespace app
