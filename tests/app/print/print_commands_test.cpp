// The printout of the active file by the groups of the print dialog: which sections each group prints for a
// project and for a reverse documentation, exported to the text file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/documents/file_slots.h"
#include "app/documents/file_titles.h"
#include "app/print/print_commands.h"
#include "app/print/print_content.h"
#include "model/data_set.h"
#include "model/element_access.h"
#include "model/message_presenter.h"
#include "platform/sys/atomic_file.h"
#include "tests/app/message_sink.h"

namespace {

namespace fs = std::filesystem;

// The group switches in record 305 that SetUp turns off, so each case prints with only the one
// group it sets to 1.
constexpr std::uint16_t kGroupElements[] = {44, 45, 46, 47, 48, 49, 50, 52, 152};

using app_test::MessageSink;

// One parameterised case; an empty expected skips the check for a heading that must be present,
// and only the not_expected check runs.
struct GroupCase {
  const char* what;
  std::uint16_t kind;         // file kind of the active data set
  std::uint16_t element;      // the one group chosen
  const char* expected;       // a heading the printout holds
  const char* not_expected;   // one it must not hold
};

// Each test exports the active data set 1 into ZPRPRINT.TXT inside a fresh temporary folder, with
// every message box text caught in messages_ rather than shown.
class PrintCommandsTest : public ::testing::TestWithParam<GroupCase> {
 protected:
  void SetUp() override {
    model::InitDataSet(0);
    model::InitDataSet(1);
    app::ResetFileSlots();
    // Data set 1 is the active one, so the case's file kind is written with data-set argument 1.
    app::SetActiveFile(1);
    model::SetMessagePresenter(&messages_);
    // mkdtemp fills in the XXXXXX and creates the folder, so Printed reads only this test's export
    // and TearDown can remove it whole.
    char pattern[] = "/tmp/print-commands-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    app::SetPrintTextPath((dir_ / "ZPRPRINT.TXT").string());
    SetByte(305, 10, 1);
    for (std::uint16_t element : kGroupElements) SetByte(305, element, 0);
  }
  void TearDown() override {
    app::SetPrintTextPath({});
    app::SetActiveFile(0);
    model::SetMessagePresenter(nullptr);
    fs::remove_all(dir_);
  }
  static void SetByte(std::uint16_t record, std::uint16_t element, std::uint8_t value) {
    ASSERT_EQ(model::WriteElement(record, element, &value, model::kModeRaw, 0), 0);
  }
  // Read in binary so "\r\n" pairs reach the checks unchanged; the last case looks for "\r\n \r\n"
  // verbatim.
  std::string Printed() const {
    std::ifstream in(dir_ / "ZPRPRINT.TXT", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  fs::path dir_;
  MessageSink messages_;
};

TEST_P(PrintCommandsTest, EachGroupPrintsItsSectionsForTheFileKindsItServes) {
  const GroupCase& c = GetParam();
  ASSERT_EQ(model::WriteElement(302, 0, &c.kind, model::kModeRaw, 1), 0);
  SetByte(305, c.element, 1);
  ASSERT_EQ(app::PrintOrExportProject(nullptr), app::kPrintOk);
  EXPECT_TRUE(messages_.texts.empty());
  const std::string text = Printed();
  // The page-1 header must open the file at offset 0, whichever group is printed.
  EXPECT_EQ(text.find("Parameter documentation\tZPR-Tool V 4.6 \t  page: 1"), 0u) << text.substr(0, 200);
  // For example, "P on a reverse documentation" has expected "", so it only proves "P.. " is
  // absent.
  if (*c.expected) {
    EXPECT_NE(text.find(c.expected), std::string::npos) << c.what << "\n" << text;
  }
  EXPECT_EQ(text.find(c.not_expected), std::string::npos) << c.what << "\n" << text;
}

// The descriptions contain spaces, which are not allowed in test names, so each case is named by
// its index instead: Case0 to Case8.
INSTANTIATE_TEST_SUITE_P(
    Groups, PrintCommandsTest,
    ::testing::Values(
        GroupCase{"P on a project", app::kKindProject, 44, "P.. ", "parameter set 1"},
        GroupCase{"P on a reverse documentation", app::kKindReverseDoc, 44, "", "P.. "},
        GroupCase{"E on a reverse documentation", app::kKindReverseDoc, 45, "Service-Info: FA", "P.. "},
        GroupCase{"E on a project", app::kKindProject, 45, "", "Service-Info"},
        GroupCase{"parameter set 1", app::kKindProject, 47, "parameter set 1 and basic set: ", "parameter set 2"},
        GroupCase{"parameter set 2", app::kKindProject, 48, "parameter set 2: ", "parameter set 1"},
        GroupCase{"S and Z on a project", app::kKindProject, 49, "", "Z.. "},
        GroupCase{"menu skip", app::kKindProject, 50, "M.. menu skip part 4: ", "parameter set"},
        GroupCase{"scope recording prints nothing", app::kKindProject, 52, "", "\r\n \r\n"}),
    [](const ::testing::TestParamInfo<GroupCase>& info) { return "Case" + std::to_string(info.index); });

// An export whose file cannot be written says so in one box that names the file and the reason: a folder that is
// not there, and a full disk, which leaves the old export as it was.
TEST_F(PrintCommandsTest, AnExportThatCannotBeWrittenNamesTheFile) {
  // Group 47 on gives the export some content to write.
  SetByte(305, 47, 1);
  const std::string missing = (dir_ / "missing" / "ZPRPRINT.TXT").string();
  app::SetPrintTextPath(missing);
  // A folder that does not exist fails at open: exactly one box names the path and the system's
  // reason, and nothing is created in dir_.
  EXPECT_EQ(app::PrintOrExportProject(nullptr), app::kPrintFailed);
  EXPECT_EQ(messages_.texts, (std::vector<std::string>{"Can not open the file.\nDirectory and file-name correct?\n"
                                                       "Disk inserted, disk drive closed?\n'" +
                                                       missing + "'\nNo such file or directory"}));
  EXPECT_TRUE(fs::is_empty(dir_));

  messages_.texts.clear();
  const fs::path file = dir_ / "ZPRPRINT.TXT";
  app::SetPrintTextPath(file.string());
  std::ofstream(file, std::ios::binary) << "the old export";
  // The fault is injected at the write stage of the atomic file write, so the box says "close" and
  // carries the no-space reason.
  platform::sys::SetAtomicWriteFaultForTest(platform::sys::AtomicWriteStage::kWrite);
  EXPECT_EQ(app::PrintOrExportProject(nullptr), app::kPrintFailed);
  platform::sys::SetAtomicWriteFaultForTest(std::nullopt);
  EXPECT_EQ(messages_.texts, (std::vector<std::string>{"Can not close the file.\nCheck disk, or harddisk.\n'" +
                                                       file.string() + "'\nNo space left on device"}));
  EXPECT_EQ(Printed(), "the old export");
  // One entry means the old export is untouched and no temporary file is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);

  // A later export that succeeds says nothing.
  messages_.texts.clear();
  // With the fault cleared, the same path is written over silently with the group-47 printout.
  EXPECT_EQ(app::PrintOrExportProject(nullptr), app::kPrintOk);
  EXPECT_TRUE(messages_.texts.empty());
  EXPECT_NE(Printed().find("parameter set 1 and basic set"), std::string::npos);
}

}  // namespace
