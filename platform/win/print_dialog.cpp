// The print dialog and the printer setup as the layer's own modal dialogs.
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/gdi/print_dialog.h"
#include "platform/gdi/printing.h"
#include "platform/sys/file_name.h"
#include "platform/sys/global_memory.h"
#include "platform/win/common_dialogs.h"
#include "platform/win/controls.h"
#include "platform/win/detail/dialog_data.h"
#include "platform/win/detail/window_table.h"
#include "platform/win/dialog.h"
#include "platform/win/input.h"
#include "platform/win/layer_texts.h"
#include "platform/win/message_box.h"
#include "platform/win/message_loop.h"
#include "platform/win/owner_chain.h"
#include "platform/win/window.h"

namespace platform::gdi {
// When this holds a callable, PrintDlgA asks it instead of showing a dialog. A false answer makes
// PrintDlgA return FALSE before any handle is written, and a true one writes the choice StartFrom
// made.
const std::function<bool(const PRINTDLGA&)>& PrintDialogAnswer();  // print_dialog.cpp
}  // namespace platform::gdi

using platform::win::LayerItems;
using platform::win::LayerText;

namespace {

// PrintDlgA clears this at each call and sets it only when the structure or the printer DC is
// missing. CommDlgExtendedError returns it, so a cancelled dialog reports zero.
DWORD g_last_error = 0;
constexpr DWORD kErrNoPrinterDc = 0x1007;   // PDERR_CREATEICFAILURE: no printer DC could be made
constexpr DWORD kErrNoStructure = 0xFFFF;   // a dialog without its structure

// There is one of these per dialog run. PrintDlgA fills it from the structure, the dialog
// procedure updates printer, output and copies, and WriteHandles copies them back into pd. A setup
// dialog works on a copy of it.
struct PrintDialogState {
  PRINTDLGA* pd = nullptr;
  platform::win::PrintDialogRequest request;
  std::string printer;
  std::string output;
  int copies = 1;
};

// The zeroed buffer gives an empty string when nothing is written into it, and the text read is at
// most 1024 bytes long including its terminator.
std::string Text(HWND dialog, int id) {
  char buffer[1024] = {};
  GetDlgItemText(dialog, id, buffer, sizeof buffer);
  return buffer;
}

// The printer a dialog starts with: the one the kept handles name, else the default printer.
void StartFrom(const PRINTDLGA& pd, PrintDialogState& s) {
  // The default printer is the fallback. A DEVNAMES block that reads wins, including its output
  // path even when that is empty, and the DEVMODE's device name is used only when there is no
  // readable DEVNAMES.
  const platform::gdi::PrinterSettings def = platform::gdi::DefaultPrinter();
  s.printer = def.name;
  s.output = def.output_path;
  platform::gdi::DevNamesTexts names;
  if (platform::gdi::ReadDevNames(pd.hDevNames, &names)) {
    if (!names.device.empty()) s.printer = names.device;
    s.output = names.output;
  } else if (pd.hDevMode && GlobalSize(pd.hDevMode) >= sizeof(DEVMODEA)) {
    if (const auto* mode = static_cast<const DEVMODEA*>(GlobalLock(pd.hDevMode))) {
      const std::string name(mode->dmDeviceName, strnlen(mode->dmDeviceName, CCHDEVICENAME));
      if (!name.empty()) s.printer = name;
      GlobalUnlock(pd.hDevMode);
    }
  }
  // FillPrinters selects the combo entry equal to s.printer, so the printer must be one of the
  // printers listed for this run.
  if (std::find(s.request.printers.begin(), s.request.printers.end(), s.printer) == s.request.printers.end())
    s.printer = platform::gdi::kPdfPrinterName;  // a printer that has gone away since
  // An nCopies below 1 becomes 1. A DEVMODE that sets DM_COPIES with a positive count overrides
  // it: nCopies 0 with dmCopies 3 gives 3.
  s.copies = std::max<int>(1, pd.nCopies);
  if (pd.hDevMode && GlobalSize(pd.hDevMode) >= sizeof(DEVMODEA)) {
    if (const auto* mode = static_cast<const DEVMODEA*>(GlobalLock(pd.hDevMode))) {
      if ((mode->dmFields & DM_COPIES) && mode->dmCopies > 0) s.copies = mode->dmCopies;
      GlobalUnlock(pd.hDevMode);
    }
  }
}

// A handle already large enough is kept as it is. A smaller one is freed and replaced by a zeroed
// moveable block, and the result of GlobalAlloc is returned even when it is null.
HGLOBAL Reuse(HGLOBAL block, SIZE_T size) {
  if (block && GlobalSize(block) >= size) return block;
  if (block) GlobalFree(block);
  return GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
}

// The choice goes back in the structure's handles (made or reused), as the program keeps them.
void WriteHandles(PrintDialogState& s) {
  PRINTDLGA& pd = *s.pd;
  pd.hDevMode = Reuse(pd.hDevMode, sizeof(DEVMODEA));
  if (auto* mode = static_cast<DEVMODEA*>(GlobalLock(pd.hDevMode))) {
    // The whole DEVMODE is rewritten: only its size, device name and copies are set, so any other
    // field the program had in the block is cleared.
    std::memset(mode, 0, sizeof *mode);
    // At most CCHDEVICENAME - 1 characters are copied; the memset has zeroed the last byte, so the
    // name stays terminated.
    std::strncpy(mode->dmDeviceName, s.printer.c_str(), CCHDEVICENAME - 1);
    mode->dmSize = sizeof(DEVMODEA);
    mode->dmFields = DM_COPIES;
    mode->dmCopies = static_cast<short>(s.copies);
    GlobalUnlock(pd.hDevMode);
  }
  // The DEVNAMES marks the chosen printer as the default only when its name equals the current
  // default printer's.
  const bool is_default = s.printer == platform::gdi::DefaultPrinter().name;
  pd.hDevNames =
      platform::gdi::WriteDevNames(pd.hDevNames, {platform::gdi::kDevNamesDriver, s.printer, s.output, is_default});
}

// Rebuilds the combo from request.printers and selects the entry equal to s.printer, or the first
// entry when none matches. It runs at WM_INITDIALOG and again after a setup dialog returns OK.
void FillPrinters(HWND dialog, const PrintDialogState& s) {
  SendDlgItemMessage(dialog, kPrintPrinterCombo, CB_RESETCONTENT, 0, 0);
  int selected = 0;
  for (std::size_t i = 0; i < s.request.printers.size(); ++i) {
    SendDlgItemMessage(dialog, kPrintPrinterCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s.request.printers[i].c_str()));
    if (s.request.printers[i] == s.printer) selected = static_cast<int>(i);
  }
  SendDlgItemMessage(dialog, kPrintPrinterCombo, CB_SETCURSEL, static_cast<WPARAM>(selected), 0);
  SetDlgItemText(dialog, kPrintOutputEdit, s.output.c_str());
  // Only the PDF printer writes where the user says; a CUPS printer prints.
  EnableWindow(GetDlgItem(dialog, kPrintOutputEdit), s.printer == platform::gdi::kPdfPrinterName ? TRUE : FALSE);
}

// Takes the printer and the output path from the fields; false (with a message) when the PDF printer has an
// output path whose folder does not exist.
bool TakeChoice(HWND dialog, PrintDialogState& s) {
  // A selection out of range, such as no selection or an empty list, keeps the previous printer.
  const int sel = static_cast<int>(SendDlgItemMessage(dialog, kPrintPrinterCombo, CB_GETCURSEL, 0, 0));
  if (sel >= 0 && sel < static_cast<int>(s.request.printers.size())) s.printer = s.request.printers[static_cast<std::size_t>(sel)];
  s.output = Text(dialog, kPrintOutputEdit);
  while (!s.output.empty() && s.output.back() == ' ') s.output.pop_back();
  // Only a non-empty output path of the PDF printer is checked. The folder is the path up to and
  // including its last slash, or "." when there is none: "/tmp/a.pdf" checks "/tmp/" and "a.pdf"
  // checks ".". It is converted by FileSystemName before access tests it for writing.
  if (s.printer == platform::gdi::kPdfPrinterName && !s.output.empty()) {
    const std::size_t slash = s.output.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "." : s.output.substr(0, slash + 1);
    if (access(platform::sys::FileSystemName(folder).c_str(), W_OK) != 0) {
      std::string msg = s.output;
      msg += LayerText("\nThe folder of the output file does not exist or cannot be written.");
      MessageBox(dialog, msg.c_str(), LayerText(s.request.setup ? "Print Setup" : "Print"), MB_OK | MB_ICONEXCLAMATION);
      return false;
    }
  }
  return true;
}

INT_PTR RunSetup(HWND owner, PrintDialogState& outer);

// The state pointer arrives in WM_INITDIALOG's lparam and is kept in DWLP_USER; any message before
// that finds s null and is left unhandled. When its flag enables it, the program's hook sees every
// later message first, and a non-zero answer ends the handling. At WM_INITDIALOG the hook is
// called after the fields are filled and gets the PRINTDLGA in place of the state.
INT_PTR CALLBACK PrintDialogProc(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  auto* s = reinterpret_cast<PrintDialogState*>(GetWindowLongPtr(dialog, DWLP_USER));
  if (message == WM_INITDIALOG) {
    s = reinterpret_cast<PrintDialogState*>(lparam);
    SetWindowLongPtr(dialog, DWLP_USER, lparam);
    FillPrinters(dialog, *s);
    SetDlgItemInt(dialog, kPrintCopiesEdit, static_cast<UINT>(s->copies), FALSE);
    const PRINTDLGA& pd = *s->pd;
    const DWORD hook_flag = s->request.setup ? PD_ENABLESETUPHOOK : PD_ENABLEPRINTHOOK;
    const auto hook = s->request.setup ? pd.lpfnSetupHook : pd.lpfnPrintHook;
    if ((pd.Flags & hook_flag) && hook) hook(dialog, WM_INITDIALOG, wparam, reinterpret_cast<LPARAM>(s->pd));
    return TRUE;
  }
  if (!s) return FALSE;
  const DWORD hook_flag = s->request.setup ? PD_ENABLESETUPHOOK : PD_ENABLEPRINTHOOK;
  const auto hook = s->request.setup ? s->pd->lpfnSetupHook : s->pd->lpfnPrintHook;
  if ((s->pd->Flags & hook_flag) && hook && hook(dialog, message, wparam, lparam)) return TRUE;
  if (message != WM_COMMAND) return FALSE;
  const int id = LOWORD(wparam);
  const int code = HIWORD(wparam);
  // OK closes the dialog only after TakeChoice accepts the output path and, in the print dialog,
  // the copies field parses to a number from 1 to 999. Otherwise returning TRUE keeps the dialog
  // open with the message shown.
  if (id == IDOK) {
    if (!TakeChoice(dialog, *s)) return TRUE;
    if (!s->request.setup) {
      BOOL ok = FALSE;
      const UINT copies = GetDlgItemInt(dialog, kPrintCopiesEdit, &ok, FALSE);
      if (!ok || copies < 1 || copies > 999) {
        MessageBox(dialog, LayerText("The number of copies must be between 1 and 999."), LayerText("Print"),
                   MB_OK | MB_ICONEXCLAMATION);
        SetFocus(GetDlgItem(dialog, kPrintCopiesEdit));
        return TRUE;
      }
      s->copies = static_cast<int>(copies);
    }
    EndDialog(dialog, IDOK);
  } else if (id == IDCANCEL) {
    EndDialog(dialog, IDCANCEL);
  } else if (id == kPrintSetupButton && !s->request.setup) {
    // The setup keeps its choice even when the print dialog is then cancelled.
    if (RunSetup(dialog, *s) == IDOK) FillPrinters(dialog, *s);
  } else if (id == kPrintPrinterCombo && code == CBN_SELCHANGE) {
    // Only the output field's enabled state follows the combo here; s.printer changes only when
    // TakeChoice runs at OK.
    const int sel = static_cast<int>(SendDlgItemMessage(dialog, kPrintPrinterCombo, CB_GETCURSEL, 0, 0));
    if (sel >= 0 && sel < static_cast<int>(s->request.printers.size())) {
      const bool pdf = s->request.printers[static_cast<std::size_t>(sel)] == platform::gdi::kPdfPrinterName;
      EnableWindow(GetDlgItem(dialog, kPrintOutputEdit), pdf ? TRUE : FALSE);
    }
  }
  // Every WM_COMMAND counts as handled, including ids not matched above.
  return TRUE;
}

// Positions are in dialog units, and RunDialog passes the texts through LayerItems. The setup
// layout below drops the copies row and the Setup button, and its template is 46 units tall
// instead of 64.
constexpr DialogItemTemplate kPrintItems[] = {
    {IDC_STATIC, WC_STATIC, "&Printer:", SS_LEFT, 7, 9, 50, 8},
    {kPrintPrinterCombo, WC_COMBOBOX, "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 60, 7, 140, 80},
    {IDC_STATIC, WC_STATIC, "&Output file:", SS_LEFT, 7, 27, 50, 8},
    {kPrintOutputEdit, WC_EDIT, "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 60, 25, 140, 12},
    {IDC_STATIC, WC_STATIC, "&Copies:", SS_LEFT, 7, 45, 50, 8},
    {kPrintCopiesEdit, WC_EDIT, "", ES_NUMBER | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 60, 43, 30, 12},
    {IDOK, WC_BUTTON, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 208, 7, 50, 14},
    {IDCANCEL, WC_BUTTON, "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 208, 25, 50, 14},
    {kPrintSetupButton, WC_BUTTON, "&Setup...", BS_PUSHBUTTON | WS_TABSTOP, 208, 43, 50, 14},
};

constexpr DialogItemTemplate kSetupItems[] = {
    {IDC_STATIC, WC_STATIC, "&Printer:", SS_LEFT, 7, 9, 50, 8},
    {kPrintPrinterCombo, WC_COMBOBOX, "", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP, 60, 7, 140, 80},
    {IDC_STATIC, WC_STATIC, "&Output file:", SS_LEFT, 7, 27, 50, 8},
    {kPrintOutputEdit, WC_EDIT, "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 60, 25, 140, 12},
    {IDOK, WC_BUTTON, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 208, 7, 50, 14},
    {IDCANCEL, WC_BUTTON, "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 208, 25, 50, 14},
};

// Picks the template by request.setup and runs it modally under SpeakingWindow(owner). It returns
// -1 when the dialog window cannot be made, otherwise RunModal's result, which the procedure sets
// to IDOK or IDCANCEL through EndDialog.
INT_PTR RunDialog(HWND owner, PrintDialogState& s) {
  static constexpr DialogTemplate kPrint{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 20, 20, 265, 64, "Print", kPrintItems};
  static constexpr DialogTemplate kSetup{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 20, 20, 265, 46, "Print Setup",
                                         kSetupItems};
  const DialogTemplate& shape = s.request.setup ? kSetup : kPrint;
  const std::vector<DialogItemTemplate> items = LayerItems(shape.items);
  DialogTemplate dialog = shape;
  dialog.caption = LayerText(shape.caption);
  dialog.items = items;
  HWND root = platform::win::SpeakingWindow(owner);
  HWND box = platform::win::detail::CreateDialogCore(GetModuleHandle(nullptr), &dialog, root,
                                                     PrintDialogProc, reinterpret_cast<LPARAM>(&s), true,
                                                     platform::win::detail::DialogKind::kPrint, &s.request);
  if (!box) return -1;
  return platform::win::detail::RunModal(box, root);
}

// The setup runs on a copy with setup set, so a cancelled setup leaves outer unchanged. On OK only
// the printer and output move back; copies stay the outer dialog's, and the choice is written into
// pd's handles at once.
INT_PTR RunSetup(HWND owner, PrintDialogState& outer) {
  PrintDialogState setup = outer;
  setup.request.setup = true;
  const INT_PTR r = RunDialog(owner, setup);
  if (r == IDOK) {
    outer.printer = setup.printer;
    outer.output = setup.output;
    WriteHandles(outer);
  }
  return r;
}

}  // namespace

// Lists the available printers, fills the state from pd, then takes the choice from one of three
// sources: the installed answer callable, the dialog, or, with PD_RETURNDEFAULT, the default
// printer without any window. A cancel returns FALSE with the last error zero. On success the
// handles and nCopies are written, and a DC is made when PD_RETURNDC or PD_RETURNIC is set, for
// the print dialog only.
BOOL PrintDlgA(PRINTDLGA* pd) {
  g_last_error = 0;
  if (!pd) {
    g_last_error = kErrNoStructure;
    return FALSE;
  }
  PrintDialogState s;
  s.pd = pd;
  s.request.owner = pd->hwndOwner;
  s.request.setup = (pd->Flags & PD_PRINTSETUP) != 0;
  s.request.printers = platform::gdi::AvailablePrinters();
  StartFrom(*pd, s);
  const auto& answer = platform::gdi::PrintDialogAnswer();
  if (answer) {
    if (!answer(*pd)) return FALSE;
  } else if (!(pd->Flags & PD_RETURNDEFAULT)) {
    if (RunDialog(pd->hwndOwner, s) != IDOK) return FALSE;
  } else {
    // The default printer replaces whatever StartFrom found, while copies keep the value StartFrom
    // read.
    s.printer = platform::gdi::DefaultPrinter().name;
    s.output = platform::gdi::DefaultPrinter().output_path;
  }
  WriteHandles(s);
  pd->nCopies = static_cast<WORD>(s.copies);
  if (!s.request.setup && (pd->Flags & (PD_RETURNDC | PD_RETURNIC))) {
    pd->hDC = platform::gdi::CreatePrinterDC(platform::gdi::SettingsForPrinter(s.printer, s.output));
    if (!pd->hDC) {
      // The handles and nCopies are already written when this FALSE is returned.
      g_last_error = kErrNoPrinterDc;
      return FALSE;
    }
  }
  return TRUE;
}

// Holds the code from the latest PrintDlgA call.
DWORD CommDlgExtendedError() { return g_last_error; }
