// The real vqpt32 on a virtual X server prints: File > Print by a real click and its mnemonic opens the print
// dialog, a group is switched off by the space bar, "&Setup" by its mnemonic shows the printer setup, whose
// choice then names the printer in the dialog; Enter prints the project to the PDF printer. Screenshots of the
// dialog are left in the test folder. A PDF that cannot be written is named in one box and the older one stays.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "tests/app/xvfb_vqpt_fixture.h"
#include "tests/support/fake_lp.h"

namespace {

using namespace xvfb_test;
namespace fs = std::filesystem;

class XvfbPrintTest : public VqptXvfbTest {
 protected:
  void SetUp() override {
    VqptXvfbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    binary_ = CopyProgramToFolder();
  }
  void TearDown() override {
    VqptXvfbTest::TearDown();
    unsetenv("ZPR_PRINT_OUTPUT");
  }

  // The names in the test's folder.
  std::set<std::string> Entries() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder_.path())) names.insert(entry.path().filename().string());
    return names;
  }

  std::string binary_;
};

TEST_F(XvfbPrintTest, ThePrintDialogChoosesAndPrintsToThePdfPrinter) {
  const fs::path pdf = folder_.path() / "documentation.pdf";
  setenv("ZPR_PRINT_OUTPUT", pdf.c_str(), 1);
  Program program(binary_, server_.display());
  const Window main = WaitForMainWindow(program);
  ASSERT_NE(main, 0u);
  const Window dialog = OpenPrintDialog(main);
  ASSERT_NE(dialog, 0u) << "no print dialog";
  SavePng(dialog, "vqpt32_xvfb_print_dialog.png");
  // The first group has the focus: the space bar switches "P.. Target of project" off.
  ASSERT_TRUE(X({"key", "space"}));
  ASSERT_TRUE(X({"key", "alt+s"}));
  const Window setup = WaitForPainted("Print Setup");
  ASSERT_NE(setup, 0u) << "no printer setup";
  SavePng(setup, "vqpt32_xvfb_printer_setup.png");
  ASSERT_TRUE(X({"key", "Return"}));
  ASSERT_TRUE(WaitForWindowGone("Print Setup"));
  SavePng(dialog, "vqpt32_xvfb_print_dialog_after_setup.png");
  ASSERT_TRUE(X({"key", "Return"}));
  EXPECT_TRUE(WaitFor([&] { return fs::exists(pdf); })) << "no PDF printed";
  CloseAsWindowManager(user_, main);
  EXPECT_EQ(program.WaitExit(kWaitMs), std::optional<int>(0));
  EXPECT_FALSE(fs::exists(folder_.path() / "documentation.pdf.tmp"));
  EXPECT_GT(fs::file_size(pdf), 1000u);
}

// Printed over an older PDF where the file cannot be written (the program runs under a file size limit far below
// the PDF's, with SIGXFSZ ignored, as a full disk refuses the write): after Yes to the overwrite question one box
// names the file and the reason, no other box shows, and the older PDF stays as it was.
TEST_F(XvfbPrintTest, APdfThatCannotBeWrittenIsNamedAndTheOldOneStays) {
  const fs::path pdf = folder_.path() / "documentation.pdf";
  std::ofstream(pdf, std::ios::binary) << "the older printout";
  setenv("ZPR_PRINT_OUTPUT", pdf.c_str(), 1);
  MappedWindows mapped(server_.display());
  ASSERT_TRUE(mapped.ok());
  // 16 blocks of 512 bytes: the settings and logos are only read, the PDF is far larger.
  Program program("/bin/sh", server_.display(), "", {"-c", "trap '' XFSZ; ulimit -f 16; exec \"$0\"", binary_});
  const Window main = WaitForMainWindow(program);
  ASSERT_NE(main, 0u);
  const std::size_t before = mapped.size();
  const std::set<std::string> entries = Entries();
  const Window dialog = OpenPrintDialog(main);
  ASSERT_NE(dialog, 0u) << "no print dialog";
  ASSERT_TRUE(X({"key", "Return"}));
  const std::string kQuestion = "Warning file operation:";
  const Window question = WaitForPainted(kQuestion);
  ASSERT_NE(question, 0u) << "no question before the PDF is overwritten";
  ASSERT_TRUE(X({"windowfocus", "--sync", std::to_string(question)}));
  ASSERT_TRUE(X({"key", "y"}));
  const std::string kFault = "Fault file operation:";
  const Window box = WaitForPainted(kFault);
  ASSERT_NE(box, 0u) << "no message that the PDF cannot be written";
  SavePng(box, "vqpt32_xvfb_print_not_written.png");
  ASSERT_TRUE(X({"windowfocus", "--sync", std::to_string(box)}));
  ASSERT_TRUE(X({"key", "Return"}));
  ASSERT_TRUE(WaitForWindowGone(kFault));
  ASSERT_TRUE(FocusWindow(main));
  ASSERT_TRUE(HandledSoFar("alt+f"));
  // Besides the print dialogs (the job's own is answered by its hook at once): the question, the job's abort
  // dialog and the one fault box.
  std::vector<std::string> names = mapped.NamesAfter(before);
  std::erase(names, "Print");
  EXPECT_EQ(names, (std::vector<std::string>{kQuestion, "ZPR-Tool", kFault}));
  EXPECT_EQ(ShownWindows(user_).size(), 1u);
  std::ifstream in(pdf, std::ios::binary);
  const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(kept, "the older printout");
  EXPECT_EQ(Entries(), entries) << "a file left behind";
  CloseAsWindowManager(user_, main);
  EXPECT_EQ(program.WaitExit(kWaitMs), std::optional<int>(0));
}

// The printer setup takes the PDF file, then the print dialog's setup a CUPS printer (a stand-in lp and lpstat on
// PATH): the PDF beside the project, a file of the user's, is neither asked about nor written, the job goes to
// the printer's queue and lp's answer stays off the program's output. The next start names the kept printer in
// the print dialog (screenshot vqpt32_xvfb_print_dialog_queue.png).
TEST_F(XvfbPrintTest, ACupsPrinterChosenAfterThePdfPrintsToItsQueueAndIsNamedNextTime) {
  test_support::FakeLp lp(folder_.path() / "cups");
  lp.ServeQueue("Office");
  lp.PrependToPath();
  const fs::path project = folder_.path() / "plant.ZPR";
  WriteProject(project);
  const fs::path pdf = folder_.path() / "plant.pdf";
  std::ofstream(pdf) << "kept by the user";
  const fs::path output = folder_.path() / "stdout.txt";
  const auto start = [&] {
    return std::make_unique<Program>("/bin/sh", server_.display(), "",
                                     std::vector<std::string>{"-c", "exec \"$0\" \"$1\" > \"$2\"", binary_,
                                                              project.string(), output.string()});
  };
  {
    auto program = start();
    const Window main = WaitForMainWindow(*program, "ZPR-Tool - File 1: PLANT.ZPR");
    ASSERT_NE(main, 0u);
    const Window dialog = OpenPrintDialog(main);
    ASSERT_NE(dialog, 0u) << "no print dialog";
    // The setup once with the PDF file ...
    ASSERT_TRUE(X({"key", "alt+s"}));
    ASSERT_NE(WaitForWindow("Print Setup"), 0u) << "no printer setup";
    ASSERT_TRUE(X({"key", "Return"}));
    ASSERT_TRUE(WaitForWindowGone("Print Setup"));
    // ... and again with the CUPS printer, the second entry of the list.
    ASSERT_TRUE(X({"key", "alt+s"}));
    const Window setup = WaitForWindow("Print Setup");
    ASSERT_NE(setup, 0u) << "no printer setup";
    ASSERT_TRUE(X({"key", "alt+p"}));
    ASSERT_TRUE(X({"key", "Down"}));
    SavePng(setup, "vqpt32_xvfb_printer_setup_queue.png");
    ASSERT_TRUE(X({"key", "Return"}));
    ASSERT_TRUE(WaitForWindowGone("Print Setup"));
    SavePng(dialog, "vqpt32_xvfb_print_dialog_after_queue_setup.png");
    ASSERT_TRUE(X({"key", "Return"}));
    EXPECT_TRUE(WaitFor([&] { return lp.Jobs().size() == 1; }, 15000)) << "no job for the queue";
    ASSERT_TRUE(WaitForWindowGone("Print"));
    EXPECT_EQ(FindWindowNamed(user_, "Warning file operation:"), 0u) << "no question about the user's PDF";
    CloseAsWindowManager(user_, main);
    EXPECT_EQ(program->WaitExit(10000), std::optional<int>(0));
  }
  const auto jobs = lp.Jobs();
  ASSERT_EQ(jobs.size(), 1u);
  EXPECT_EQ(jobs[0].args, (std::vector<std::string>{"-d", "Office", "-t", "plant.ZPR"}));
  EXPECT_EQ(jobs[0].document.rfind("%PDF-", 0), 0u);
  std::ifstream kept(pdf);
  std::string line;
  std::getline(kept, line);
  EXPECT_EQ(line, "kept by the user");
  std::ifstream printed(output);
  const std::string said((std::istreambuf_iterator<char>(printed)), std::istreambuf_iterator<char>());
  EXPECT_EQ(said.find("request id"), std::string::npos) << said;

  auto program = start();
  const Window main = WaitForMainWindow(*program, "ZPR-Tool - File 1: PLANT.ZPR");
  ASSERT_NE(main, 0u);
  const Window dialog = OpenPrintDialog(main);
  ASSERT_NE(dialog, 0u) << "no print dialog";
  SavePng(dialog, "vqpt32_xvfb_print_dialog_queue.png");
  ASSERT_TRUE(X({"key", "Escape"}));
  ASSERT_TRUE(WaitForWindowGone("Print"));
  CloseAsWindowManager(user_, main);
  EXPECT_EQ(program->WaitExit(10000), std::optional<int>(0));
}

}  // namespace
