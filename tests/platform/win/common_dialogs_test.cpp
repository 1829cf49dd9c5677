/*
 * These tests drive the file, print and colour common dialogs and the help log with no screen,
 * through the testing driver. Each test either queues answers (a file name, a message box button,
 * a printer choice, a colour or a cancel) or installs an idle callback that inspects and operates
 * the open dialog. It then makes the API call and checks the return value, the filled buffer and
 * what the driver recorded. The fixture gives every test a fresh temporary folder holding one
 * project file and one text file, and builds OPENFILENAME records that start in that folder.
 * Queued answers are used in the order the dialogs ask for them, so the order of the Answer calls
 * is part of each test.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

#include "platform/gdi/gdi.h"
#include "platform/sys/global_memory.h"
#include "platform/testing/driver.h"
#include "platform/win/common_dialogs.h"
#include "platform/win/controls.h"
#include "platform/win/dialog.h"
#include "platform/win/help.h"
#include "platform/win/input.h"
#include "platform/win/message_box.h"
#include "platform/win/message_loop.h"
#include "platform/win/window.h"

namespace {

namespace drv = platform::testing;
namespace fs = std::filesystem;

// Each description and pattern ends in its own NUL, and the literal's closing NUL ends the list;
// the first test expects the dialog to record this filter with '|' in place of each inner
// separator.
constexpr char kFilter[] = "Project files\0*.zpr;*.cfg\0All files\0*.*\0";

class CommonDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time apart; the folder is made
    // again for every test and removed in TearDown, so files one test adds never show up in
    // another.
    dir_ = fs::temp_directory_path() / ("win_dialogs_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    // The upper-case name matches "*.zpr" only if matching ignores case; "b.txt" matches neither
    // pattern of the first filter entry, so it is listed only once a test changes the pattern.
    std::ofstream(dir_ / "A.ZPR") << "x";
    std::ofstream(dir_ / "b.txt") << "x";
    // Ofn stores a pointer into this string as lpstrInitialDir, so it must stay alive and
    // unchanged while the dialogs run.
    dir_text_ = dir_.string();
  }
  void TearDown() override { fs::remove_all(dir_); }
  // Filter index 1 selects the first pair ("Project files"), and lpstrDefExt "zpr" is appended to
  // names typed without an extension; buffer and size go straight into lpstrFile and nMaxFile, so
  // callers pass sizeof of a char array as the byte count.
  OPENFILENAME Ofn(char* buffer, DWORD size, DWORD flags) {
    OPENFILENAME ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.lpstrFilter = kFilter;
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = buffer;
    ofn.nMaxFile = size;
    ofn.lpstrInitialDir = dir_text_.c_str();
    ofn.lpstrDefExt = "zpr";
    ofn.Flags = flags;
    return ofn;
  }
  // As the first member it is constructed before dir_ and dir_text_ and destroyed after them.
  drv::Session session_;
  fs::path dir_;
  std::string dir_text_;
};

TEST_F(CommonDialogsTest, OpenListsMatchingFilesWithoutRegardToCaseAndReturnsTheFullPath) {
  std::vector<std::string> listed;
  // The callback gets the record of the dialog that was opened and returns the name to choose; it
  // runs while the dialog is modal, so ActiveModal() finds the dialog's window and its list can be
  // read.
  drv::OnFileDialog([&](const drv::FileDialogRecord& r) -> std::optional<std::string> {
    EXPECT_FALSE(r.save);
    EXPECT_EQ(r.filter, "Project files|*.zpr;*.cfg|All files|*.*");
    EXPECT_EQ(r.initial_dir, dir_text_);
    HWND dialog = drv::ActiveModal();
    // The list is read back through the ordinary list box messages, one LB_GETTEXT per row.
    int n = static_cast<int>(SendDlgItemMessage(dialog, kFileList, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      char name[64];
      SendDlgItemMessage(dialog, kFileList, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(name));
      listed.push_back(name);
    }
    return "A.ZPR";
  });
  char file[MAX_PATH] = "";
  OPENFILENAME ofn = Ofn(file, sizeof file, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY);
  ASSERT_TRUE(GetOpenFileName(&ofn));
  // "[..]" for the parent always comes first; "b.txt" is filtered out, which leaves the
  // case-folded match "A.ZPR".
  EXPECT_EQ(listed, (std::vector<std::string>{"[..]", "A.ZPR"}));
  EXPECT_EQ(std::string(file), (dir_ / "A.ZPR").string());
  // nFileOffset and nFileExtension are indexes into the returned buffer: for ".../A.ZPR" the first
  // points at 'A', the second just past the dot, and the extension keeps its case on disk.
  EXPECT_EQ(std::string(file + ofn.nFileOffset), "A.ZPR");
  EXPECT_EQ(std::string(file + ofn.nFileExtension), "ZPR");
}

TEST_F(CommonDialogsTest, MissingFileIsRefusedWithAMessageAndCancelGivesFalse) {
  // The queue is used in order: "nothere" fails the must-exist check, the box it raises is
  // answered OK, and the dialog shown again is cancelled.
  drv::AnswerFileDialog("nothere");
  drv::AnswerMessageBox(IDOK);
  drv::AnswerFileDialog(std::nullopt);
  char file[MAX_PATH] = "";
  OPENFILENAME ofn = Ofn(file, sizeof file, OFN_FILEMUSTEXIST);
  EXPECT_FALSE(GetOpenFileName(&ofn));
  // A plain cancel leaves the error code at 0, which tells it apart from a buffer failure
  // (FNERR_BUFFERTOOSMALL further below).
  EXPECT_EQ(platform::win::CommonDialogError(), 0u);
  ASSERT_EQ(drv::MessageBoxes().size(), 1u);
  EXPECT_NE(drv::MessageBoxes()[0].text.find("nothere.zpr"), std::string::npos);  // the default extension is added
  // Two records: the refused attempt and the cancelled one.
  EXPECT_EQ(drv::FileDialogs().size(), 2u);
}

// Collects the file list's rows in order, reading each into a 256-byte buffer.
std::vector<std::string> ListRows(HWND dialog) {
  std::vector<std::string> rows;
  const int n = static_cast<int>(SendDlgItemMessage(dialog, kFileList, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    char name[256];
    SendDlgItemMessage(dialog, kFileList, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(name));
    rows.push_back(name);
  }
  return rows;
}

TEST_F(CommonDialogsTest, FoldersAreGoneIntoByTypedPathsUpHomeAndDoubleClick) {
  fs::create_directories(dir_ / "Sub");
  fs::create_directories(dir_ / "Gone");
  std::ofstream(dir_ / "Sub" / "c.ZPR") << "x";
  std::ofstream(dir_ / "Sub" / "d.Cfg") << "x";
  std::ofstream(dir_ / "Sub" / "e.txt") << "x";
  // "~" is resolved through HOME, so its value is saved before this test points it at the Sub
  // folder.
  const char* old_home = std::getenv("HOME");
  const std::string saved_home = old_home ? old_home : "";
  // The final 1 makes setenv replace any existing value; case 4 checks that "~" leads to Sub.
  setenv("HOME", (dir_ / "Sub").c_str(), 1);
  auto type_and_ok = [](HWND d, const char* text) {
    SetDlgItemText(d, kFileNameEdit, text);
    drv::ClickItem(d, IDOK);
  };
  auto folder = [](HWND d) { return drv::ItemText(d, kFileDirStatic); };
  // Each idle call handles one case and does one action that changes the folder, the pattern or
  // raises a box; the next idle call checks the result. Case 7 chooses a file and closes the
  // dialog, so step ends at 8 and the default cancel is never reached.
  int step = 0;
  // Queued before the dialog opens because the unreadable folder is only met in case 5.
  drv::AnswerMessageBox(IDOK);  // the folder that cannot be read
  drv::OnAnyDialogIdle([&](HWND d) {
    switch (step++) {
      case 0:
        // Folders are shown in brackets, sorted, before the files and after "[..]".
        EXPECT_EQ(ListRows(d), (std::vector<std::string>{"[..]", "[Gone]", "[Sub]", "A.ZPR"}));
        type_and_ok(d, "Sub");  // relative
        break;
      case 1:
        EXPECT_EQ(folder(d), (dir_ / "Sub").string());
        // "d.Cfg" matches "*.cfg" with case ignored, "e.txt" matches no pattern, and the name
        // field is emptied by the change of folder.
        EXPECT_EQ(ListRows(d), (std::vector<std::string>{"[..]", "c.ZPR", "d.Cfg"}));
        EXPECT_EQ(drv::ItemText(d, kFileNameEdit), "");
        type_and_ok(d, "*.TXT");  // a pattern, case ignored
        break;
      case 2:
        EXPECT_EQ(ListRows(d), (std::vector<std::string>{"[..]", "e.txt"}));
        // The up button goes to the parent folder.
        drv::ClickItem(d, kFileUpButton);
        break;
      case 3:
        EXPECT_EQ(folder(d), dir_.string());
        type_and_ok(d, "~");
        break;
      case 4:
        EXPECT_EQ(folder(d), (dir_ / "Sub").string());
        // The ".." and "." steps are resolved, so the folder shown is dir_ itself.
        type_and_ok(d, (dir_ / "Sub" / ".." / ".").c_str());  // absolute, with steps
        break;
      case 5: {
        EXPECT_EQ(folder(d), dir_.string());
        // The folder goes away after it was listed: a message says so and the dialog stays where it is.
        fs::remove_all(dir_ / "Gone");
        // With "*.TXT" in force the rows are "[..]", "[Gone]", "[Sub]", "b.txt", so row 1 is
        // "[Gone]"; the double click is sent as the WM_COMMAND the list itself would send, with
        // the list's handle in lParam.
        SendDlgItemMessage(d, kFileList, LB_SETCURSEL, 1, 0);
        SendMessage(d, WM_COMMAND, MAKEWPARAM(kFileList, LBN_DBLCLK), reinterpret_cast<LPARAM>(GetDlgItem(d, kFileList)));
        break;
      }
      case 6:
        EXPECT_EQ(folder(d), dir_.string());
        EXPECT_EQ(ListRows(d), (std::vector<std::string>{"[..]", "[Sub]", "b.txt"}));  // the typed pattern holds
        // "[Gone]" has left the list, so row 1 is now "[Sub]".
        SendDlgItemMessage(d, kFileList, LB_SETCURSEL, 1, 0);
        SendMessage(d, WM_COMMAND, MAKEWPARAM(kFileList, LBN_DBLCLK), reinterpret_cast<LPARAM>(GetDlgItem(d, kFileList)));
        break;
      case 7:
        type_and_ok(d, "c");  // the default extension, then the file of that name without regard to case
        break;
      default: drv::ClickItem(d, IDCANCEL); break;
    }
  });
  char file[MAX_PATH] = "";
  OPENFILENAME ofn = Ofn(file, sizeof file, OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST);
  const BOOL ok = GetOpenFileName(&ofn);
  // HOME is put back before any ASSERT can leave the test early.
  if (old_home) setenv("HOME", saved_home.c_str(), 1);
  ASSERT_TRUE(ok);
  // 8 shows that the name typed in case 7 closed the dialog.
  EXPECT_EQ(step, 8);
  EXPECT_EQ(std::string(file), (dir_ / "Sub" / "c.ZPR").string());
  // The only box is the one for the folder that had gone; the pattern, "~" and the typed paths
  // raised none.
  ASSERT_EQ(drv::MessageBoxes().size(), 1u);
  EXPECT_NE(drv::MessageBoxes()[0].text.find("The folder cannot be read"), std::string::npos) << drv::MessageBoxes()[0].text;
}

// In Save As, a folder marked in the list is gone into by Return ("[..]" too) and a double click on a folder
// keeps the typed name; a name typed after the mark is saved, in the folder the dialog shows.
TEST_F(CommonDialogsTest, SaveGoesIntoAMarkedFolderByReturnAndKeepsTheTypedName) {
  fs::create_directories(dir_ / "Sub");
  auto folder = [](HWND d) { return drv::ItemText(d, kFileDirStatic); };
  auto name = [](HWND d) { return drv::ItemText(d, kFileNameEdit); };
  // Marks a row and then sends the list's notification to the dialog as WM_COMMAND with the list's
  // id, the code and its handle, as a real list box would.
  auto notify = [](HWND d, int row, WORD code) {
    SendDlgItemMessage(d, kFileList, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
    SendMessage(d, WM_COMMAND, MAKEWPARAM(kFileList, code), reinterpret_cast<LPARAM>(GetDlgItem(d, kFileList)));
  };
  int step = 0;
  drv::OnAnyDialogIdle([&](HWND d) {
    switch (step++) {
      case 0:
        ASSERT_EQ(ListRows(d), (std::vector<std::string>{"[..]", "[Sub]", "A.ZPR"}));
        notify(d, 1, LBN_SELCHANGE);  // "[Sub]" marked
        drv::PressKey(VK_RETURN);
        break;
      case 1:
        EXPECT_EQ(folder(d), (dir_ / "Sub").string());
        EXPECT_EQ(name(d), "NONAME1.ZPR");
        notify(d, 0, LBN_SELCHANGE);  // "[..]"
        drv::PressKey(VK_RETURN);
        break;
      case 2:
        EXPECT_EQ(folder(d), dir_.string());
        EXPECT_EQ(name(d), "NONAME1.ZPR");
        // A double click on "[Sub]" goes into it and still leaves the name alone.
        notify(d, 1, LBN_DBLCLK);
        break;
      case 3:
        EXPECT_EQ(folder(d), (dir_ / "Sub").string());
        EXPECT_EQ(name(d), "NONAME1.ZPR");
        notify(d, 0, LBN_SELCHANGE);
        // With the focus on the name field, Return takes the typed name rather than the row marked
        // just before.
        SetFocus(GetDlgItem(d, kFileNameEdit));
        SetDlgItemText(d, kFileNameEdit, "plant.zpr");  // typed after the mark
        drv::PressKey(VK_RETURN);
        break;
      default: drv::ClickItem(d, IDCANCEL); break;
    }
  });
  // The buffer's first content is the proposed name the dialog shows in its name field.
  char file[MAX_PATH] = "NONAME1.ZPR";
  OPENFILENAME ofn = Ofn(file, sizeof file, OFN_OVERWRITEPROMPT);
  ASSERT_TRUE(GetSaveFileName(&ofn));
  // 4 means the Return in case 3 saved and closed the dialog.
  EXPECT_EQ(step, 4);
  // The name is saved in the folder the dialog shows, not in the parent that "[..]" marks.
  EXPECT_EQ(std::string(file), (dir_ / "Sub" / "plant.zpr").string());
}

// Names on disk are UTF-8, the dialog's text is Windows-1252: a folder with an umlaut is listed, shown and gone
// into as what it is, typed paths with umlauts are found, and a name Windows-1252 cannot hold is listed with a
// stand-in and refused with a message when chosen (by a double click, by Return or typed).
TEST_F(CommonDialogsTest, UmlautNamesAreListedAndFoundAndNamesWithStandInsAreRefused) {
  const std::string south = "Anlage S\xFC" "d";
  fs::create_directories(dir_ / "Anlage S\xC3\xBC" "d");
  fs::create_directories(dir_ / "\xD0\x96");
  std::ofstream(dir_ / "Anlage S\xC3\xBC" "d" / "PR\xC3\x9C" "FSTAND.ZPR") << "x";
  std::ofstream(dir_ / "\xD0\x96.zpr") << "x";
  auto folder = [](HWND d) { return drv::ItemText(d, kFileDirStatic); };
  auto notify = [](HWND d, int row, WORD code) {
    SendDlgItemMessage(d, kFileList, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
    SendMessage(d, WM_COMMAND, MAKEWPARAM(kFileList, code), reinterpret_cast<LPARAM>(GetDlgItem(d, kFileList)));
  };
  auto type_and_ok = [](HWND d, const std::string& text) {
    SetDlgItemText(d, kFileNameEdit, text.c_str());
    drv::ClickItem(d, IDOK);
  };
  // One answer for each of the three refusals in cases 0, 1 and 2.
  drv::AnswerMessageBox(IDOK);
  drv::AnswerMessageBox(IDOK);
  drv::AnswerMessageBox(IDOK);
  int step = 0;
  drv::OnAnyDialogIdle([&](HWND d) {
    switch (step++) {
      case 0:
        EXPECT_EQ(ListRows(d), (std::vector<std::string>{"[..]", "[?]", "[" + south + "]", "?.zpr", "A.ZPR"}));
        notify(d, 1, LBN_DBLCLK);  // "[?]": refused
        break;
      case 1:
        // A refusal leaves the dialog in the folder it was showing.
        EXPECT_EQ(folder(d), dir_text_);
        notify(d, 3, LBN_DBLCLK);  // "?.zpr": refused, though it looks like a pattern
        break;
      case 2:
        type_and_ok(d, "?.zpr");  // typed: refused, not taken as a pattern
        break;
      case 3:
        EXPECT_EQ(folder(d), dir_text_);
        // By this point each of the three ways of choosing such a name has raised one box.
        EXPECT_EQ(drv::MessageBoxes().size(), 3u);
        type_and_ok(d, dir_text_ + "/" + south);  // typed, absolute
        break;
      case 4:
        EXPECT_EQ(folder(d), dir_text_ + "/" + south);
        // The file name is shown in the dialog's character set, though it is stored in UTF-8.
        EXPECT_EQ(ListRows(d), (std::vector<std::string>{"[..]", "PR\xDC" "FSTAND.ZPR"}));
        type_and_ok(d, "pr\xDC" "fstand");  // the default extension, then the file without regard to case
        break;
      default: drv::ClickItem(d, IDCANCEL); break;
    }
  });
  char file[MAX_PATH] = "";
  OPENFILENAME ofn = Ofn(file, sizeof file, OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST);
  ASSERT_TRUE(GetOpenFileName(&ofn));
  EXPECT_EQ(step, 5);
  // The returned path uses the dialog's character set, not the UTF-8 bytes on disk.
  EXPECT_EQ(std::string(file), dir_text_ + "/" + south + "/PR\xDC" "FSTAND.ZPR");
  ASSERT_EQ(drv::MessageBoxes().size(), 3u);
  for (const auto& box : drv::MessageBoxes())
    EXPECT_NE(box.text.find("The name holds characters that cannot be shown here"), std::string::npos) << box.text;
}

// Locks the DEVMODE block to read its device name and unlocks it at once; a null handle or a
// failed lock gives "".
std::string DeviceOf(const PRINTDLGA& pd) {
  const auto* mode = static_cast<const DEVMODEA*>(GlobalLock(pd.hDevMode));
  std::string name = mode ? mode->dmDeviceName : "";
  GlobalUnlock(pd.hDevMode);
  return name;
}

// The program's printer setup: its hook opens the setup at once and cancels the print dialog behind it.
UINT_PTR SetupOnlyHook(HWND dialog, UINT message, WPARAM, LPARAM) {
  // SendMessage runs the setup to its end inside WM_INITDIALOG; the cancel is posted, so the
  // dialog's own loop handles it only after the setup has returned.
  if (message == WM_INITDIALOG) {
    SendMessage(dialog, WM_COMMAND, kPrintSetupButton, 0);
    PostMessage(dialog, WM_COMMAND, IDCANCEL, 0);
  }
  return 0;
}

// The program's print job: its hook says OK at once, the job goes to the kept printer.
UINT_PTR PrintAtOnceHook(HWND dialog, UINT message, WPARAM, LPARAM) {
  // Posting lets the dialog finish its start-up before the OK is handled.
  if (message == WM_INITDIALOG) PostMessage(dialog, WM_COMMAND, IDOK, 0);
  return 0;
}

TEST_F(CommonDialogsTest, PrinterSetupChoosesACupsPrinterOrAPdfFileAndThePrintJobFollows) {
  // A fixed lister makes the printer list repeatable; "PDF file" is always put before the CUPS
  // printers.
  platform::gdi::SetCupsPrinterLister([] { return std::vector<std::string>{"Office", "Lab"}; });
  EXPECT_EQ(platform::gdi::AvailablePrinters(), (std::vector<std::string>{"PDF file", "Office", "Lab"}));
  PRINTDLGA kept{};
  kept.lStructSize = 66;
  kept.Flags = 0x14100C;
  kept.lpfnPrintHook = SetupOnlyHook;
  // The answer picks "Lab" with no output path and a copy count of 0.
  drv::AnswerPrintDialog(drv::PrintAnswer{"Lab", "", 0});
  EXPECT_FALSE(PrintDlg(&kept));  // the print dialog itself was cancelled ...
  EXPECT_EQ(DeviceOf(kept), "Lab");  // ... the setup's choice is kept
  // A CUPS printer's settings send the job to lp with the printer's name as destination.
  const auto lab = platform::gdi::SettingsForPrinter("Lab", "");
  EXPECT_TRUE(lab.send_to_lp);
  EXPECT_EQ(lab.lp_destination, "Lab");

  // The PDF file with an output path: a folder that does not exist is refused with a message first.
  const std::string out = (dir_ / "job.pdf").string();
  // The dialog asks again after a refused path, so three answers are queued: the bad path, the
  // box's OK and the good path.
  drv::AnswerPrintDialog(drv::PrintAnswer{"PDF file", "/no/such/folder/job.pdf", 0});
  drv::AnswerMessageBox(IDOK);
  drv::AnswerPrintDialog(drv::PrintAnswer{"PDF file", out, 0});
  EXPECT_FALSE(PrintDlg(&kept));
  EXPECT_EQ(DeviceOf(kept), "PDF file");
  ASSERT_EQ(drv::MessageBoxes().size(), 1u);
  EXPECT_NE(drv::MessageBoxes()[0].text.find("does not exist"), std::string::npos);

  // The job starts as a copy of kept, so it carries the same DEVMODE and DEVNAMES handles and the
  // PDF output path that the setup chose.
  PRINTDLGA job = kept;
  job.Flags = 0x14110C;
  job.lpfnPrintHook = PrintAtOnceHook;
  ASSERT_TRUE(PrintDlg(&job));
  ASSERT_NE(job.hDC, nullptr);
  // Size, document name, then no output file, no data type and no flags.
  DOCINFOA doc{sizeof(DOCINFOA), "ZPR-Tool", nullptr, nullptr, 0};
  ASSERT_GT(StartDoc(job.hDC, &doc), 0);
  TextOut(job.hDC, 100, 100, "page", 4);
  ASSERT_GT(EndDoc(job.hDC), 0);
  DeleteDC(job.hDC);
  EXPECT_TRUE(fs::exists(out));  // the choice reached the job's back end
  // job was copied from kept and began with the same handles, so they are freed once, through
  // kept.
  GlobalFree(kept.hDevMode);
  GlobalFree(kept.hDevNames);
  // The lister is reset so later tests see the default.
  platform::gdi::SetCupsPrinterLister(nullptr);
}

TEST_F(CommonDialogsTest, WithoutCupsThePdfFileIsTheDefaultAndCopiesAreAsked) {
  platform::gdi::SetCupsPrinterLister([] { return std::vector<std::string>{}; });
  EXPECT_EQ(platform::gdi::AvailablePrinters(), (std::vector<std::string>{"PDF file"}));
  PRINTDLGA pd{};
  pd.lStructSize = 66;
  // PD_RETURNDEFAULT gives the default printer without showing a dialog; with no CUPS printers
  // that is "PDF file".
  pd.Flags = PD_RETURNDEFAULT;
  ASSERT_TRUE(PrintDlg(&pd));
  EXPECT_EQ(DeviceOf(pd), "PDF file");
  pd.Flags = 0;
  drv::AnswerPrintDialog(drv::PrintAnswer{"PDF file", "", 3});
  ASSERT_TRUE(PrintDlg(&pd));
  EXPECT_EQ(pd.nCopies, 3);
  drv::AnswerPrintDialog(std::nullopt);
  EXPECT_FALSE(PrintDlg(&pd));
  EXPECT_EQ(CommDlgExtendedError(), 0u);  // a cancel
  GlobalFree(pd.hDevMode);
  GlobalFree(pd.hDevNames);
  platform::gdi::SetCupsPrinterLister(nullptr);
}

TEST_F(CommonDialogsTest, SaveAsksBeforeReplacingAndReportsASmallBuffer) {
  // A.ZPR exists, so OFN_OVERWRITEPROMPT raises a box, and IDYES confirms the replace.
  drv::AnswerFileDialog("A.ZPR");
  drv::AnswerMessageBox(IDYES);
  char file[MAX_PATH] = "proposed.zpr";
  OPENFILENAME ofn = Ofn(file, sizeof file, OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST);
  ASSERT_TRUE(GetSaveFileName(&ofn));
  EXPECT_EQ(drv::FileDialogs()[0].proposed, "proposed.zpr");
  EXPECT_EQ(drv::MessageBoxes().size(), 1u);
  // Four bytes cannot hold the full path of "new.zpr", so the call fails with FNERR_BUFFERTOOSMALL
  // and writes nothing into the buffer.
  char tiny[4] = "";
  drv::AnswerFileDialog("new.zpr");
  OPENFILENAME small = Ofn(tiny, sizeof tiny, 0);
  EXPECT_FALSE(GetSaveFileName(&small));
  EXPECT_EQ(platform::win::CommonDialogError(), FNERR_BUFFERTOOSMALL);
  EXPECT_STREQ(tiny, "");  // nothing half-written
}

TEST_F(CommonDialogsTest, ColourDialogStartsAtTheGivenColour) {
  COLORREF custom[16] = {};
  // CC_RGBINIT makes the given colour the starting one; custom points to the 16 custom colours the
  // structure expects.
  CHOOSECOLOR cc{sizeof(CHOOSECOLOR), nullptr, nullptr, 0x00336699, custom, CC_RGBINIT, 0, nullptr, nullptr};
  COLORREF seen = 0;
  drv::OnAnyDialogIdle([&](HWND d) {
    // The three edits are put back together in COLORREF order, red in the low byte: for 0x00336699
    // that is red 0x99, green 0x66, blue 0x33.
    seen = GetDlgItemInt(d, kColorRedEdit, nullptr, FALSE) | (GetDlgItemInt(d, kColorGreenEdit, nullptr, FALSE) << 8) |
           (GetDlgItemInt(d, kColorBlueEdit, nullptr, FALSE) << 16);
    // The callback removes itself, so it reads the edits only on the first idle.
    drv::OnAnyDialogIdle(nullptr);
  });
  drv::AnswerColorDialog(0x00FF0000);
  EXPECT_TRUE(ChooseColor(&cc));
  EXPECT_EQ(cc.rgbResult, 0x00FF0000u);
  drv::AnswerColorDialog(std::nullopt);
  EXPECT_FALSE(ChooseColor(&cc));
}

TEST(WinHelpLog, RecordsEveryRequest) {
  drv::Session session;
  EXPECT_TRUE(WinHelp(nullptr, "VQPT.HLP", HELP_CONTEXT, 2131));
  // For HELP_KEY the data argument carries a pointer to the key text, which the log keeps as a
  // string.
  EXPECT_TRUE(WinHelp(nullptr, "VQPT.HLP", HELP_KEY, reinterpret_cast<UINT_PTR>("E80")));
  WinHelp(nullptr, "VQPT.HLP", HELP_QUIT, 0);
  // Every call is logged, HELP_QUIT included, each with its file, data, key and command.
  const auto& log = platform::win::HelpRequests();
  ASSERT_EQ(log.size(), 3u);
  EXPECT_EQ(log[0].file, "VQPT.HLP");
  EXPECT_EQ(log[0].data, 2131u);
  EXPECT_EQ(log[1].key, "E80");
  EXPECT_EQ(log[2].command, HELP_QUIT);
}

}  // namespace
