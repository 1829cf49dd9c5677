// The print dialog (template 8): the groups and options of menu list 2 in the settings data set through the
// dialog binding, the printer field and the printer setup; as "Export" it names the text file instead.
#include <cstdio>
#include <string>

#include "app/binding/dialog_binding.h"
#include "app/common/app_instance.h"
#include "app/common/dialog_placement.h"
#include "app/common/help_context.h"
#include "app/common/output_fault.h"
#include "app/common/overwrite_question.h"
#include "app/common/shell_state.h"
#include "app/print/print_content.h"
#include "app/print/print_job.h"
#include "app/print/print_state.h"
#include "app/templates/print_templates.h"
#include "model/message_show.h"
#include "platform/gdi/gdi.h"
#include "platform/sys/atomic_file.h"
#include "platform/sys/file_system.h"

namespace app {
namespace {

constexpr byte kSelectionList = 2;
constexpr byte kSettingsSet = 0;
constexpr int kBoundEnd = kPrintPrinterField;  // the check boxes 104..114
constexpr std::size_t kPrinterNameLimit = 51;
constexpr int kFieldInset = 8;  // the edit's margins left and right of its text, with a pixel to spare

using model::kFileWarningGroup;

bool g_storing = false;  // a store runs (no store inside another)

bool ExportsText() { return (print::RawOr(305, 10, kSettingsSet, 0) & 0xFF) == 1; }

// The PDF printer's file: one that cannot be written (a read-only folder) is refused with the file and the reason
// before any question; one that is there already is overwritten after Yes, No keeps it. A refusal keeps the
// dialog open (for another file by the setup, or Cancel).
bool MayWriteOutput(HWND dialog) {
  if (ExportsText()) return true;
  const std::string output = ProposePrintOutput();
  if (output.empty()) return true;
  if (const std::error_code error = platform::sys::CheckReplaceableFile(output)) {
    ShowOutputFault(dialog, {output, error, true, {}});
    return false;
  }
  return MayOverwriteOutput(output);
}

// The printer field: the PDF printer's file, else the chosen printer's name; "nicht verfügbar" while none was
// chosen.
std::string PrinterFieldText() {
  const std::string output = PrintOutputText();
  if (!output.empty()) return output;
  return PrinterChosen() ? GetPrinterName(kPrinterNameLimit) : std::string(kNoPrinterText);
}

bool Bound(int id) { return id >= kPrintFirstBound && id < kBoundEnd; }

bool Store(HWND dialog, int id) {
  if (g_storing) return true;
  g_storing = true;
  const bool stored =
      StoreDialogToParameters(dialog, kPrintFirstBound, kBoundEnd, id, kSelectionList, kSettingsSet, 0) == kBindingOk;
  g_storing = false;
  return stored;
}

// The printer field shows its text whole: broken into lines that fit the field, after a path separator or a
// blank where there is one, else inside a name.
void ShowPrinterField(HWND dialog, const std::string& text) {
  HWND field = GetDlgItem(dialog, kPrintPrinterField);
  RECT box{};
  GetClientRect(field, &box);
  const int width = box.right - box.left - kFieldInset;
  HDC dc = GetDC(field);
  HGDIOBJ old_font = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessage(field, WM_GETFONT, 0, 0)));
  auto fits = [&](const std::string& line) {
    SIZE size{};
    GetTextExtentPoint32A(dc, line.c_str(), static_cast<int>(line.size()), &size);
    return size.cx <= width;
  };
  std::string shown;
  std::string rest = text;
  while (!rest.empty() && width > 0) {
    std::size_t take = rest.size();
    while (take > 1 && !fits(rest.substr(0, take))) --take;
    if (take < rest.size()) {
      const std::size_t cut = rest.find_last_of("/\\ ", take - 1);
      if (cut != std::string::npos && cut > 0) take = cut + 1;
    }
    if (!shown.empty()) shown += "\r\n";
    shown += rest.substr(0, take);
    rest.erase(0, take);
  }
  if (width <= 0) shown = text;
  SelectObject(dc, old_font);
  ReleaseDC(field, dc);
  SetDlgItemText(dialog, kPrintPrinterField, shown.c_str());
}

void OnInit(HWND dialog) {
  PlaceDialog(dialog, kPlaceCentred, kPlaceCentred);
  FillDialogFromParameters(dialog, kPrintFirstBound, kBoundEnd, kSelectionList, kSettingsSet, 1);
  const bool export_text = ExportsText();
  if (export_text) {
    SetWindowText(dialog, "Export");
    char field[1200];
    std::snprintf(field, sizeof field, "%s '%s'", "Text file ", GetPrintTextPath().c_str());
    ShowPrinterField(dialog, field);
  } else {
    SetWindowText(dialog, "Print");
    ShowPrinterField(dialog, PrinterFieldText());
  }
  EnableWindow(GetDlgItem(dialog, kPrintSetup), export_text ? FALSE : TRUE);
}

INT_PTR CALLBACK PrintDialogProc(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      g_storing = false;
      OnInit(dialog);
      return TRUE;
    case WM_ACTIVATE:
      if (LOWORD(wparam) != WA_INACTIVE) SetDefaultHelpContext(kPrintTemplate, kPrintFirstBound, kPrintPrinterField);
      return FALSE;
    case WM_COMMAND: {
      const int id = LOWORD(wparam);
      const UINT code = HIWORD(wparam);
      if (id == IDOK) {
        // All at once; a refused value keeps the dialog open (the binding puts the focus on it).
        if (!Store(dialog, 0) || !MayWriteOutput(dialog)) return TRUE;
        ReleaseDialogBuffers(dialog);
        EndDialog(dialog, 1);
      } else if (id == IDCANCEL) {
        g_storing = true;
        StoreDialogToParameters(dialog, kPrintFirstBound, kBoundEnd, 0, kSelectionList, kSettingsSet, 1);
        g_storing = false;
        ReleaseDialogBuffers(dialog);
        EndDialog(dialog, 2);
      } else if (id == kPrintSetup && code == BN_CLICKED) {
        PrinterSetup();
        ShowPrinterField(dialog, PrinterFieldText());
      } else if (Bound(id) && code == BN_CLICKED) {
        if (!Store(dialog, id)) SetFocus(GetDlgItem(dialog, id));
      } else {
        SetHelpContextFromCommand(kPrintTemplate, kPrintFirstBound, kPrintPrinterField, id, code);
      }
      return TRUE;
    }
    default: return FALSE;
  }
}

}  // namespace

int OpenPrintDialog() {
  const INT_PTR result =
      DialogBoxParam(AppInstance(), MAKEINTRESOURCE(kPrintTemplate), MainWindow(), PrintDialogProc, 0);
  return result == 1 ? 1 : 2;
}

}  // namespace app
