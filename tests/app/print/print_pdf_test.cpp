// The documentation of a whole project printed to the PDF printer: the file pdftotext reads back holds the
// header and the sections' headings on numbered pages, and pdftoppm renders its pages (kept as PNG files under
// build/test-output/print for a look).
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/documents/file_slots.h"
#include "app/documents/file_titles.h"
#include "app/print/print_commands.h"
#include "app/print/print_content.h"
#include "app/print/print_job.h"
#include "app/shell/application_start.h"
#include "app/shell/main_resources.h"
#include "model/data_set.h"
#include "model/element_access.h"
#include "platform/gdi/print_dialog.h"
#include "platform/gdi/printing.h"
#include "model/message_presenter.h"
#include "platform/sys/atomic_file.h"
#include "platform/testing/driver.h"
#include "tests/app/message_sink.h"
#include "tests/support/fake_lp.h"

namespace {

namespace fs = std::filesystem;
namespace gdi = platform::gdi;

std::string Shell(const std::string& command) {
  std::string out;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
    pclose(pipe);
  }
  return out;
}

TEST(PrintPdf, AFullProjectPrintsToAPdfThatReadsBackAndRenders) {
  if (access("/usr/bin/pdftotext", X_OK) != 0 || access("/usr/bin/pdftoppm", X_OK) != 0)
    GTEST_SKIP() << "poppler-utils are not installed";
  platform::testing::Session session;
  app::KeepInstance(GetModuleHandle(nullptr));
  app::RegisterMainResources(GetModuleHandle(nullptr));
  model::InitDataSet(0);
  app::ResetFileSlots();
  app::SetActiveFile(0);
  const fs::path out = fs::path(ZPR_BIN_DIR).parent_path() / "test-output" / "print";
  fs::remove_all(out);
  fs::create_directories(out);
  gdi::PrinterSettings pdf;
  pdf.output_path = (out / "project.pdf").string();
  gdi::SetDefaultPrinter(pdf);
  gdi::SetPrintDialogAnswer([](const PRINTDLG&) { return true; });
  std::uint8_t value = 0;
  ASSERT_EQ(model::WriteElement(305, 10, &value, model::kModeRaw, 0), 0);  // to the printer
  value = 1;
  for (std::uint16_t group : {44, 46, 47, 48, 50, 152})
    ASSERT_EQ(model::WriteElement(305, group, &value, model::kModeRaw, 0), 0);

  EXPECT_EQ(app::PrintOrExportProject(nullptr), app::kPrintOk);
  gdi::SetPrintDialogAnswer(nullptr);
  gdi::SetDefaultPrinter(gdi::PrinterSettings{});
  app::FreePrinterSettings();
  ASSERT_TRUE(fs::exists(out / "project.pdf"));
  EXPECT_FALSE(fs::exists(out / "project.pdf.tmp"));

  const std::string text = Shell("pdftotext -layout '" + (out / "project.pdf").string() + "' -");
  for (const char* heading : {"Parameter documentation", "ZPR-Tool V 4.6", "page: 1", "page: 2", "proj-file:",
                              "parameter set 1 and basic set:", "parameter set 2:", "M.. menu skip part 1:",
                              "M.. menu skip part 4:", "Here are only the menues shown, which are not skipped."})
    EXPECT_NE(text.find(heading), std::string::npos) << heading;
  EXPECT_EQ(text.find("Service-Info"), std::string::npos);  // display values are printed for reverse docs only

  const std::string info = Shell("pdfinfo '" + (out / "project.pdf").string() + "' 2>/dev/null");
  const std::size_t pages_at = info.find("Pages:");
  ASSERT_NE(pages_at, std::string::npos);
  const int pages = std::atoi(info.c_str() + pages_at + 6);
  EXPECT_GE(pages, 5);
  // Every page renders (the pictures stay in the output folder).
  Shell("pdftoppm -r 40 -png '" + (out / "project.pdf").string() + "' '" + (out / "page").string() + "'");
  int rendered = 0;
  for (const auto& entry : fs::directory_iterator(out)) rendered += entry.path().extension() == ".png" ? 1 : 0;
  EXPECT_EQ(rendered, pages);
}

// The print job on the headless layer, its messages recorded, output into a fresh folder.
class PrintJobFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    app::KeepInstance(GetModuleHandle(nullptr));
    app::RegisterMainResources(GetModuleHandle(nullptr));
    model::InitDataSet(0);
    app::ResetFileSlots();
    app::SetActiveFile(0);
    model::SetMessagePresenter(&messages_);
    char pattern[] = "/tmp/print-job-files-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    gdi::SetPrintDialogAnswer([](const PRINTDLG&) { return true; });
    std::uint8_t value = 0;
    ASSERT_EQ(model::WriteElement(305, 10, &value, model::kModeRaw, 0), 0);  // to the printer
    value = 1;
    ASSERT_EQ(model::WriteElement(305, 47, &value, model::kModeRaw, 0), 0);
  }
  void TearDown() override {
    gdi::SetPrintDialogAnswer(nullptr);
    gdi::SetDefaultPrinter(gdi::PrinterSettings{});
    app::FreePrinterSettings();
    model::SetMessagePresenter(nullptr);
    fs::remove_all(dir_);
  }
  static std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  platform::testing::Session session_;
  app_test::MessageSink messages_;
  fs::path dir_;
};

// A full disk while the PDF is written: the old PDF stays whole (no truncated file) and one box names the file and
// the reason; a PDF that can be written afterwards replaces it without a word.
TEST_F(PrintJobFiles, APdfThatCannotBeWrittenKeepsTheOldOneAndNamesTheFile) {
  const fs::path pdf = dir_ / "plant.pdf";
  gdi::PrinterSettings printer;
  printer.output_path = pdf.string();
  gdi::SetDefaultPrinter(printer);
  std::ofstream(pdf, std::ios::binary) << "the old printout";
  platform::sys::SetAtomicWriteFaultForTest(platform::sys::AtomicWriteStage::kWrite);
  EXPECT_EQ(app::PrintOrExportProject(nullptr), app::kPrintFailed);
  platform::sys::SetAtomicWriteFaultForTest(std::nullopt);
  EXPECT_EQ(messages_.texts, (std::vector<std::string>{"Can not close the file.\nCheck disk, or harddisk.\n'" +
                                                       pdf.string() + "'\nNo space left on device"}));
  EXPECT_EQ(Read(pdf), "the old printout");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
  EXPECT_FALSE(app::PrintJobRunning());

  messages_.texts.clear();
  EXPECT_EQ(app::PrintOrExportProject(nullptr), app::kPrintOk);
  EXPECT_TRUE(messages_.texts.empty());
  EXPECT_EQ(Read(pdf).rfind("%PDF-", 0), 0u);
}

// A CUPS printer's job is titled with the printed file's name (the unsaved file's name while it has no file) and
// writes no file; a queue that refuses it is named in the printer's fault box with the client's complaint.
TEST_F(PrintJobFiles, TheCupsJobCarriesTheProjectsNameAndARefusalIsTold) {
  test_support::FakeLp lp(dir_ / "bin");
  lp.PrependToPath();
  gdi::PrinterSettings printer;
  printer.name = "Office";
  printer.send_to_lp = true;
  printer.lp_destination = "Office";
  gdi::SetDefaultPrinter(printer);
  EXPECT_EQ(app::PrintOrExportProject(nullptr), app::kPrintOk);
  app::Slot(0).path = (dir_ / "plant.zpr").string();
  EXPECT_EQ(app::PrintOrExportProject(nullptr), app::kPrintOk);
  EXPECT_TRUE(messages_.texts.empty());
  const auto jobs = lp.Jobs();
  ASSERT_EQ(jobs.size(), 2u);
  EXPECT_EQ(jobs[0].args, (std::vector<std::string>{"-d", "Office", "-t", "NONAME1.ZPR"}));
  EXPECT_EQ(jobs[1].args, (std::vector<std::string>{"-d", "Office", "-t", "plant.zpr"}));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);  // only the fake's folder

  lp.Refuse();
  EXPECT_EQ(app::PrintOrExportProject(nullptr), app::kPrintFailed);
  EXPECT_EQ(messages_.texts,
            (std::vector<std::string>{"Device error at the printer!\nIs printer not on line or is no paper inserted?\n"
                                      "'Office'\nInput/output error\nThe printer or class does not exist."}));
}

// The printer dialog left with Cancel ends the printout without a word: no internal error.
TEST_F(PrintJobFiles, ACancelledPrinterDialogIsNoFault) {
  gdi::SetPrintDialogAnswer([](const PRINTDLG&) { return false; });
  EXPECT_EQ(app::PrintOrExportProject(nullptr), app::kPrintFailed);
  EXPECT_TRUE(messages_.texts.empty());
  EXPECT_FALSE(app::PrintJobRunning());
}

}  // namespace
