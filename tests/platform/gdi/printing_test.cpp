// Printer DCs: the escape flow and the document calls on the recording, PDF and text back ends.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/gdi/print_dialog.h"
#include "platform/sys/atomic_file.h"
#include "platform/win/dialog.h"
#include "platform/win/message_loop.h"
#include "tests/support/fake_lp.h"

namespace {

namespace fs = std::filesystem;
using platform::gdi::PrintBackendKind;
using platform::gdi::PrinterSettings;

// Each test gets its own empty directory, named by process id and test name, and
// TakePrintRecording is emptied before the test. TearDown deletes dc_ if it is still set, so a
// test that deletes its DC itself must reset dc_ to null.
class PrintingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) / ("zpr_print_" + std::to_string(getpid()) + "_" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    platform::gdi::TakePrintRecording();
  }
  void TearDown() override {
    if (dc_) DeleteDC(dc_);
    fs::remove_all(dir_);
  }
  // output_path is set only when a file name is given, and the DC is kept in dc_ for TearDown.
  HDC Printer(PrintBackendKind kind, const std::string& file = "") {
    PrinterSettings s;
    s.kind = kind;
    if (!file.empty()) s.output_path = (dir_ / file).string();
    dc_ = platform::gdi::CreatePrinterDC(s);
    return dc_;
  }
  // Selects a 49-pixel, fixed-pitch, normal-weight font, which the recording shows as h=49 w=400
  // fixed. The caller deletes it.
  static HFONT PrintFont(HDC dc) {
    LOGFONTA lf{};
    lf.lfHeight = 49;
    lf.lfWeight = FW_NORMAL;
    lf.lfPitchAndFamily = FIXED_PITCH | FF_MODERN;
    std::strcpy(lf.lfFaceName, "System");
    HFONT f = CreateFontIndirect(&lf);
    SelectObject(dc, f);
    return f;
  }
  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path dir_;
  HDC dc_ = nullptr;
};

TEST_F(PrintingTest, PrinterReportsAnA4PageAt300Dpi) {
  HDC dc = Printer(PrintBackendKind::kRecording);
  // A4 at 300 dpi: 210 mm / 25.4 x 300 = 2480 and 297 mm gives 3508.
  EXPECT_EQ(GetDeviceCaps(dc, HORZRES), 2480);
  EXPECT_EQ(GetDeviceCaps(dc, VERTRES), 3508);
  EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSX), 300);
  EXPECT_EQ(GetDeviceCaps(dc, TECHNOLOGY), DT_RASPRINTER);
  const int code = NEWFRAME;
  // QUERYESCSUPPORT returns 1 for an escape code that is supported, here NEWFRAME.
  EXPECT_EQ(Escape(dc, QUERYESCSUPPORT, sizeof(code), reinterpret_cast<LPCSTR>(&code), nullptr), 1);
}

TEST_F(PrintingTest, EscapeFlowEmitsEveryFrameButDropsAnUndrawnLastOne) {
  HDC dc = Printer(PrintBackendKind::kRecording);
  ASSERT_GT(Escape(dc, STARTDOC, 8, "ZPR-Tool", nullptr), 0);
  HFONT f = PrintFont(dc);
  TextOut(dc, 160, 60, "row 0", 5);
  EXPECT_GT(Escape(dc, NEWFRAME, 0, nullptr, nullptr), 0);
  // The frame took the DC's font: measuring now gives the default font, not the 49-pixel one.
  SIZE ext;
  GetTextExtentPoint32(dc, "x", 1, &ext);
  EXPECT_NE(ext.cy, 49);
  DeleteObject(f);
  EXPECT_GT(Escape(dc, NEWFRAME, 0, nullptr, nullptr), 0);  // an empty page is still emitted
  f = PrintFont(dc);
  const POINT frame[] = {{150, 50}, {150, 3483}};
  Polyline(dc, frame, 2);
  EXPECT_GT(Escape(dc, NEWFRAME, 0, nullptr, nullptr), 0);
  EXPECT_GT(Escape(dc, ENDDOC, 0, nullptr, nullptr), 0);  // the page opened last is dropped
  DeleteObject(f);
  // Three pages were framed, so PAGE 1..3. The fourth page, opened after the last NEWFRAME, never
  // appears.
  const std::vector<std::string> expected = {
      "STARTDOC ZPR-Tool", "PAGE 1", "TEXT 160,60 'row 0' h=49 w=400 fixed", "ENDPAGE 1", "PAGE 2", "ENDPAGE 2",
      "PAGE 3", "POLYLINE 150,50 150,3483", "ENDPAGE 3", "ENDDOC"};
  EXPECT_EQ(platform::gdi::TakePrintRecording(), expected);
}

TEST_F(PrintingTest, TabbedTextBecomesRunsAtTheTabStops) {
  HDC dc = Printer(PrintBackendKind::kRecording);
  Escape(dc, STARTDOC, 8, "ZPR-Tool", nullptr);
  HFONT f = PrintFont(dc);
  TEXTMETRICA tm{};
  GetTextMetrics(dc, &tm);
  // No tab positions are given, so the stops fall every 8 average character widths from the origin
  // 160. A lands at 160 + 8w and B at 160 + 16w.
  TabbedTextOut(dc, 160, 60, "\tA\tB", 4, 0, nullptr, 160);
  Escape(dc, ENDDOC, 0, nullptr, nullptr);
  DeleteObject(f);
  const auto lines = platform::gdi::TakePrintRecording();
  // The six lines are STARTDOC, PAGE 1, the two runs, ENDPAGE 1 and ENDDOC.
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[2], "TEXT " + std::to_string(160 + 8 * tm.tmAveCharWidth) + ",60 'A' h=49 w=400 fixed");
  EXPECT_EQ(lines[3], "TEXT " + std::to_string(160 + 16 * tm.tmAveCharWidth) + ",60 'B' h=49 w=400 fixed");
}

// AbortProc receives no context of its own, so its switch and call count are globals, reset at the
// start of the test.
BOOL g_abort_now = FALSE;
int g_abort_calls = 0;
BOOL AbortProc(HDC, int) {
  ++g_abort_calls;
  return g_abort_now ? FALSE : TRUE;
}

TEST_F(PrintingTest, AnAbortedPdfJobLeavesNoFile) {
  HDC dc = Printer(PrintBackendKind::kPdf, "job.pdf");
  g_abort_now = FALSE;
  g_abort_calls = 0;
  SetAbortProc(dc, AbortProc);
  ASSERT_GT(Escape(dc, STARTDOC, 8, "ZPR-Tool", nullptr), 0);
  TextOut(dc, 100, 100, "page 1", 6);
  EXPECT_GT(Escape(dc, NEWFRAME, 0, nullptr, nullptr), 0);
  // The abort procedure was called once, during the first NEWFRAME.
  EXPECT_EQ(g_abort_calls, 1);
  g_abort_now = TRUE;  // the user cancels
  TextOut(dc, 100, 100, "page 2", 6);
  // Once the procedure returns FALSE, NEWFRAME reports SP_APPABORT, and ending the document
  // afterwards fails.
  EXPECT_EQ(Escape(dc, NEWFRAME, 0, nullptr, nullptr), SP_APPABORT);
  EXPECT_LT(Escape(dc, ENDDOC, 0, nullptr, nullptr), 0);
  EXPECT_TRUE(fs::is_empty(dir_));
}

TEST_F(PrintingTest, AbortDocAndADeletedDcLeaveNoFile) {
  HDC dc = Printer(PrintBackendKind::kText, "job.txt");
  DOCINFOA info{sizeof(DOCINFOA), "ZPR-Tool", nullptr, nullptr, 0};
  ASSERT_GT(StartDoc(dc, &info), 0);
  StartPage(dc);
  TextOut(dc, 0, 0, "x", 1);
  // AbortDoc drops the started text job; a second job whose DC is deleted before EndDoc must leave
  // nothing either.
  EXPECT_GT(AbortDoc(dc), 0);
  EXPECT_TRUE(fs::is_empty(dir_));
  ASSERT_GT(StartDoc(dc, &info), 0);
  TextOut(dc, 0, 0, "x", 1);
  DeleteDC(dc);
  // The DC was deleted here, so dc_ is cleared to keep TearDown from deleting it again.
  dc_ = nullptr;
  EXPECT_TRUE(fs::is_empty(dir_));
}

TEST_F(PrintingTest, AMissingDirectoryFailsTheStart) {
  PrinterSettings s;
  // The parent directories do not exist, so STARTDOC fails with SP_ERROR before any file is made.
  s.output_path = (dir_ / "no" / "such" / "dir.pdf").string();
  dc_ = platform::gdi::CreatePrinterDC(s);
  EXPECT_EQ(Escape(dc_, STARTDOC, 8, "ZPR-Tool", nullptr), SP_ERROR);
  EXPECT_TRUE(fs::is_empty(dir_));
}

// A full disk while the PDF is written: ENDDOC fails, the old file stays whole (no truncated PDF, no temporary
// file) and the fault names the file and the reason. A folder that is not there fails at the start, named too.
TEST_F(PrintingTest, APdfThatCannotBeWrittenLeavesTheOldFileAndIsNamed) {
  const fs::path pdf = dir_ / "old.pdf";
  std::ofstream(pdf, std::ios::binary) << "the old printout";
  // Each case makes the atomic write fail with the given error at the given stage, set after
  // STARTDOC and cleared right after ENDDOC.
  const struct {
    std::errc error;
    platform::sys::AtomicWriteStage stage;
  } cases[] = {{std::errc::no_space_on_device, platform::sys::AtomicWriteStage::kWrite},
               {std::errc::no_space_on_device, platform::sys::AtomicWriteStage::kSync},
               {std::errc::file_too_large, platform::sys::AtomicWriteStage::kWrite}};
  for (const auto& c : cases) {
    HDC dc = Printer(PrintBackendKind::kPdf, "old.pdf");
    ASSERT_GT(Escape(dc, STARTDOC, 8, "ZPR-Tool", nullptr), 0);
    TextOut(dc, 160, 60, "new", 3);
    platform::sys::SetAtomicWriteFaultForTest(c.stage, c.error);
    EXPECT_LT(Escape(dc, ENDDOC, 0, nullptr, nullptr), 0);
    platform::sys::SetAtomicWriteFaultForTest(std::nullopt);
    EXPECT_EQ(Read(pdf), "the old printout");
    // Only old.pdf remains in the directory.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
    const platform::gdi::PrintOutputFault fault = platform::gdi::LastPrintOutputFault();
    EXPECT_EQ(fault.path, pdf.string());
    EXPECT_EQ(fault.error, std::make_error_code(c.error));
    // at_begin is false because the fault came at the document's end.
    EXPECT_FALSE(fault.at_begin);
    DeleteDC(dc);
    dc_ = nullptr;
  }
  // The next document starts with no fault; one that is written leaves none.
  HDC dc = Printer(PrintBackendKind::kPdf, "old.pdf");
  ASSERT_GT(Escape(dc, STARTDOC, 8, "ZPR-Tool", nullptr), 0);
  // STARTDOC clears the previous document's fault.
  EXPECT_TRUE(platform::gdi::LastPrintOutputFault().path.empty());
  TextOut(dc, 160, 60, "new", 3);
  ASSERT_GT(Escape(dc, ENDDOC, 0, nullptr, nullptr), 0);
  EXPECT_EQ(Read(pdf).rfind("%PDF-", 0), 0u);
  EXPECT_TRUE(platform::gdi::LastPrintOutputFault().path.empty());
  DeleteDC(dc);

  PrinterSettings missing;
  missing.output_path = (dir_ / "no" / "dir.pdf").string();
  dc_ = platform::gdi::CreatePrinterDC(missing);
  // A missing folder fails at STARTDOC, and the fault is marked at_begin with the path named.
  EXPECT_EQ(Escape(dc_, STARTDOC, 8, "ZPR-Tool", nullptr), SP_ERROR);
  EXPECT_EQ(platform::gdi::LastPrintOutputFault().path, missing.output_path);
  EXPECT_TRUE(platform::gdi::LastPrintOutputFault().at_begin);
}

// A CUPS printer gets the PDF on lp's standard input with the printer and the job's title (without a title set, the
// document's name); no file is written, not even the PDF printer's output file that the settings still carry, and
// lp's reply stays off the program's output.
TEST_F(PrintingTest, TheCupsJobGoesThroughLpsInputAndWritesNoFile) {
  // The fake lp in dir_/bin is put first on PATH, so it receives the jobs and records their
  // arguments and standard input.
  test_support::FakeLp lp(dir_ / "bin");
  lp.PrependToPath();
  const fs::path kept_pdf = dir_ / "plant.pdf";
  std::ofstream(kept_pdf) << "kept by the user";
  // The first job has its title set; the second falls back to the document name given to STARTDOC.
  for (const std::string title : {"PLANT.ZPR", ""}) {
    PrinterSettings s = platform::gdi::SettingsForPrinter("Office", kept_pdf.string());
    dc_ = platform::gdi::CreatePrinterDC(s);
    if (!title.empty()) {
      EXPECT_TRUE(platform::gdi::SetPrintJobTitle(dc_, title));
    }
    ASSERT_GT(Escape(dc_, STARTDOC, 8, "ZPR-Tool", nullptr), 0);
    TextOut(dc_, 160, 60, "x", 1);
    ::testing::internal::CaptureStdout();
    ASSERT_GT(Escape(dc_, ENDDOC, 0, nullptr, nullptr), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    DeleteDC(dc_);
    dc_ = nullptr;
  }
  const auto jobs = lp.Jobs();
  ASSERT_EQ(jobs.size(), 2u);
  EXPECT_EQ(jobs[0].args, (std::vector<std::string>{"-d", "Office", "-t", "PLANT.ZPR"}));
  EXPECT_EQ(jobs[1].args, (std::vector<std::string>{"-d", "Office", "-t", "ZPR-Tool"}));
  for (const auto& job : jobs) EXPECT_EQ(job.document.rfind("%PDF-", 0), 0u);
  EXPECT_EQ(Read(kept_pdf), "kept by the user");
  // The two entries are bin and plant.pdf.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);  // bin and the user's file
}

// A queue that refuses the job, or no CUPS client at all, fails the document's end with the printer named and
// the client's complaint kept.
TEST_F(PrintingTest, ARefusedCupsJobIsAFaultNamingThePrinter) {
  test_support::FakeLp lp(dir_ / "bin");
  lp.PrependToPath();
  // The fake now refuses jobs, and the test expects its message to reappear in fault.reply.
  lp.Refuse();
  dc_ = platform::gdi::CreatePrinterDC(platform::gdi::SettingsForPrinter("Office", ""));
  ASSERT_GT(Escape(dc_, STARTDOC, 8, "ZPR-Tool", nullptr), 0);
  TextOut(dc_, 160, 60, "x", 1);
  EXPECT_EQ(Escape(dc_, ENDDOC, 0, nullptr, nullptr), SP_ERROR);
  const auto fault = platform::gdi::LastPrintOutputFault();
  EXPECT_EQ(fault.path, "Office");
  EXPECT_TRUE(fault.printer);
  EXPECT_EQ(fault.error, std::errc::io_error);
  EXPECT_EQ(fault.reply, "The printer or class does not exist.");
  DeleteDC(dc_);
  dc_ = nullptr;

  setenv("PATH", (dir_ / "nothing").c_str(), 1);  // the fake restores PATH at its end
  dc_ = platform::gdi::CreatePrinterDC(platform::gdi::SettingsForPrinter("Office", ""));
  ASSERT_GT(Escape(dc_, STARTDOC, 8, "ZPR-Tool", nullptr), 0);
  EXPECT_EQ(Escape(dc_, ENDDOC, 0, nullptr, nullptr), SP_ERROR);
  // With no lp on PATH, the fault carries no_such_file_or_directory instead of io_error.
  EXPECT_EQ(platform::gdi::LastPrintOutputFault().error, std::errc::no_such_file_or_directory);
}

TEST_F(PrintingTest, APdfOfTwoPagesRenders) {
  HDC dc = Printer(PrintBackendKind::kPdf, "two.pdf");
  ASSERT_GT(Escape(dc, STARTDOC, 8, "ZPR-Tool", nullptr), 0);
  for (int page = 1; page <= 2; ++page) {
    HFONT f = PrintFont(dc);
    const POINT frame[] = {{150, 50}, {150, 3483}, {2410, 3483}, {2410, 50}, {150, 50}};
    Polyline(dc, frame, 5);
    const std::string header = "\tZPR-Tool V 4.6 \t  page: " + std::to_string(page);
    TabbedTextOut(dc, 160, 60, header.c_str(), static_cast<int>(header.size()), 0, nullptr, 160);
    // The count 11 is the byte length; each \x escape is one byte.
    TextOut(dc, 160, 200, "F\xFCr 50 Hz \xB5s", 11);
    Escape(dc, NEWFRAME, 0, nullptr, nullptr);
    DeleteObject(f);
  }
  ASSERT_GT(Escape(dc, ENDDOC, 0, nullptr, nullptr), 0);
  const fs::path pdf = dir_ / "two.pdf";
  ASSERT_TRUE(fs::exists(pdf));
  // No .tmp file is left beside the finished PDF.
  EXPECT_FALSE(fs::exists(dir_ / "two.pdf.tmp"));
  const std::string data = Read(pdf);
  EXPECT_EQ(data.rfind("%PDF-", 0), 0u);
  // Each external check runs only when its tool is installed. pdfinfo must report 2 pages, and
  // either file name from pdftoppm is accepted.
  if (std::system("command -v pdfinfo >/dev/null 2>&1") == 0) {
    const std::string cmd = "pdfinfo '" + pdf.string() + "' | grep -q '^Pages: *2$'";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
  }
  if (std::system("command -v pdftoppm >/dev/null 2>&1") == 0) {
    const std::string cmd = "pdftoppm -r 30 -png '" + pdf.string() + "' '" + (dir_ / "page").string() + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_TRUE(fs::exists(dir_ / "page-1.png") || fs::exists(dir_ / "page-01.png"));
  }
}

TEST_F(PrintingTest, TextBackEndWritesRowsAndFormFeeds) {
  HDC dc = Printer(PrintBackendKind::kText, "out.txt");
  DOCINFOA info{sizeof(DOCINFOA), "ZPR-Tool", nullptr, nullptr, 0};
  ASSERT_GT(StartDoc(dc, &info), 0);
  StartPage(dc);
  HFONT f = PrintFont(dc);
  TEXTMETRICA tm{};
  GetTextMetrics(dc, &tm);
  TextOut(dc, 160, 60, "first", 5);
  // "right" starts 6 character widths after "first", one column past its 5 characters, so it joins
  // the same row after one space.
  TextOut(dc, 160 + 6 * tm.tmAveCharWidth, 60, "right", 5);
  // Two line heights down leaves one empty row, and EndPage puts a form feed before page 2.
  TextOut(dc, 160, 60 + 2 * tm.tmHeight, "third", 5);
  EndPage(dc);
  DeleteObject(f);
  StartPage(dc);
  f = PrintFont(dc);
  TextOut(dc, 160, 60, "page 2", 6);
  EndPage(dc);
  DeleteObject(f);
  ASSERT_GT(EndDoc(dc), 0);
  EXPECT_EQ(Read(dir_ / "out.txt"), "first right\n\nthird\n\fpage 2\n");
}

}  // namespace

namespace {

TEST_F(PrintingTest, PngBackEndWritesOneImagePerPage) {
  PrinterSettings s;
  s.kind = PrintBackendKind::kPng;
  // Files are named from output_path with the page number added, page-1.png, page-2.png.
  s.png_dpi = 50;
  s.output_path = (dir_ / "page.png").string();
  dc_ = platform::gdi::CreatePrinterDC(s);
  Escape(dc_, STARTDOC, 8, "ZPR-Tool", nullptr);
  const POINT rule[] = {{150, 300}, {2410, 300}};
  Polyline(dc_, rule, 2);
  Escape(dc_, NEWFRAME, 0, nullptr, nullptr);
  TextOut(dc_, 160, 60, "two", 3);
  Escape(dc_, NEWFRAME, 0, nullptr, nullptr);
  ASSERT_GT(Escape(dc_, ENDDOC, 0, nullptr, nullptr), 0);
  EXPECT_TRUE(fs::exists(dir_ / "page-1.png"));
  EXPECT_TRUE(fs::exists(dir_ / "page-2.png"));
  // The page opened by the second NEWFRAME is empty and dropped at ENDDOC, so no third image is
  // written.
  EXPECT_FALSE(fs::exists(dir_ / "page-3.png"));
}

}  // namespace

namespace {

TEST(PrintDialog, ReturnsAPrinterDcOnTheDefaultPrinterOrCancels) {
  PrinterSettings s;
  s.kind = PrintBackendKind::kRecording;
  platform::gdi::SetDefaultPrinter(s);
  PRINTDLGA pd{};
  pd.lStructSize = 66;
  pd.Flags = 0x14110C;  // return a DC, no page numbers, no selection, hook
  // The print job's hook answers OK at once: the job goes to the kept printer without a question.
  pd.lpfnPrintHook = [](HWND dialog, UINT message, WPARAM, LPARAM) -> UINT_PTR {
    if (message == WM_INITDIALOG) PostMessage(dialog, WM_COMMAND, IDOK, 0);
    return 0;
  };
  // The hook posts IDOK during WM_INITDIALOG, so PrintDlg returns a DC on the default printer set
  // above, a recording one with the 2480-pixel A4 width.
  ASSERT_TRUE(PrintDlg(&pd));
  ASSERT_NE(pd.hDC, nullptr);
  EXPECT_EQ(GetDeviceCaps(pd.hDC, HORZRES), 2480);
  EXPECT_GT(Escape(pd.hDC, STARTDOC, 8, "ZPR-Tool", nullptr), 0);
  EXPECT_GT(Escape(pd.hDC, ENDDOC, 0, nullptr, nullptr), 0);
  DeleteDC(pd.hDC);
  // The STARTDOC/ENDDOC lines are taken so they cannot carry over into later tests.
  platform::gdi::TakePrintRecording();

  // An answer returning false acts as the user cancelling.
  platform::gdi::SetPrintDialogAnswer([](const PRINTDLGA&) { return false; });
  PRINTDLGA cancelled{};
  cancelled.Flags = PD_RETURNDC;
  EXPECT_FALSE(PrintDlg(&cancelled));
  EXPECT_EQ(cancelled.hDC, nullptr);
  // A cancel leaves no DC and no extended error, which tells it apart from a failure.
  EXPECT_EQ(CommDlgExtendedError(), 0u);
  // The answer and default printer are reset so later tests see the defaults.
  platform::gdi::SetPrintDialogAnswer(nullptr);
  platform::gdi::SetDefaultPrinter(PrinterSettings{});
}

}  // namespace
