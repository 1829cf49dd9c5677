// The printout of a fresh project and of drives read from the simulated inverter while ready, running and
// tripped: every value the drive reports prints as a text that names it, and no code stands for two names.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>

#include "app/print/print_content.h"
#include "model/action_support.h"
#include "model/after_write_actions.h"
#include "model/data_set.h"
#include "tests/app/transfer_fixture.h"

namespace shell_test {
namespace {

// The codes whose one reading prints over several rows (hours, minutes, seconds; a step and a result; the two
// scope trigger settings) and the process blocks' fields, which repeat their codes block by block.
bool SplitsOverRows(const std::string& code) {
  static const std::set<std::string> split = {"E30", "E31", "E39", "B40", "B41", "T23"};
  return split.count(code) != 0 || code[0] == 'J' || code[0] == 'L';
}

class PrintReadDriveTest : public TransferTest {
 protected:
  void SetUp() override {
    TransferTest::SetUp();
    char pattern[] = "/tmp/print-read-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    dir_ = pattern;
    app::SetPrintTextPath((dir_ / "ZPRPRINT.TXT").string());
  }
  void TearDown() override {
    if (app::PrintBufferOpen()) app::DiscardPrintBuffer();
    app::SetPrintTextPath({});
    std::filesystem::remove_all(dir_);
    TransferTest::TearDown();
  }
  // Every section of the printout of data set 0, as the text file holds it.
  std::string PrintAll() {
    PutRaw<std::uint8_t>(305, 10, 1);
    EXPECT_EQ(app::OpenPrintBuffer(0), app::kPrintOk);
    for (std::uint8_t section :
         {app::kSectionHeader, app::kSectionProjectTarget, app::kSectionDisplayValues, app::kSectionServiceInfo,
          app::kSectionParameterSet1, app::kSectionParameterSet2, app::kSectionFaultMemory,
          app::kSectionFaultCounter, app::kSectionPositioning}) {
      EXPECT_EQ(app::PrintSection(section, 0), app::kPrintOk) << int{section};
    }
    EXPECT_EQ(app::ClosePrintBuffer(), app::kPrintOk);
    std::ifstream in(dir_ / "ZPRPRINT.TXT", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  // What the printout says wrongly: "wrong selection" rows and codes printed under two names.
  static std::string Faults(const std::string& text) {
    std::string faults;
    for (std::size_t at = text.find("wrong selection"); at != std::string::npos;
         at = text.find("wrong selection", at + 1)) {
      const std::size_t line = text.rfind('\n', at) + 1;
      faults += text.substr(line, text.find('\r', at) - line) + "\n";
    }
    std::map<std::string, std::set<std::string>> names;
    for (std::size_t at = 0; at < text.size(); ++at) {
      // A row: a code at the start of a line or of its right-hand column (40), a blank, the name up to ": ".
      const std::size_t line = text.rfind('\n', at == 0 ? 0 : at - 1);
      const std::size_t column = line == std::string::npos ? at : at - line - 1;
      if (column != 0 && column != 40) continue;
      std::size_t digits = 0;
      while (at + 1 + digits < text.size() && std::isdigit(static_cast<unsigned char>(text[at + 1 + digits]))) ++digits;
      if (!std::isupper(static_cast<unsigned char>(text[at])) || digits < 2 || digits > 3) continue;
      const std::size_t name_at = at + 1 + digits;
      const std::size_t end = text.find_first_of(":\r\n", name_at);
      if (end == std::string::npos || text[name_at] != ' ' || text.compare(end, 2, ": ") != 0) continue;
      const std::string code = text.substr(at, 1 + digits);
      if (!SplitsOverRows(code)) names[code].insert(text.substr(name_at + 1, end - name_at - 1));
    }
    for (const auto& [code, shown] : names) {
      if (shown.size() > 1) faults += code + " prints as \"" + *shown.begin() + "\" and \"" + *shown.rbegin() + "\"\n";
    }
    return faults;
  }
  // Reads the inverter into the active file and prints it.
  std::string ReadAndPrint() {
    std::string text;
    Run({[&] {
      EXPECT_EQ(app::RunTransferDialog(app::kTransferReadInverter), app::kTransferSucceeded) << LastMessage();
      text = PrintAll();
    }});
    return text;
  }
  std::filesystem::path dir_;
};

TEST_F(PrintReadDriveTest, AFreshProjectPrintsEveryValueByItsTextAndEveryCodeUnderOneName) {
  std::string text;
  Run({[&] { text = PrintAll(); }});
  EXPECT_EQ(Faults(text), "");
  EXPECT_NE(text.find("I52 run mode copy: 1:speed"), std::string::npos) << text;
  // The F pages part 2 and 3 both show F45 and F46: each prints once per parameter set.
  const std::size_t set1 = text.find("parameter set 1 and basic set");
  const std::size_t set2 = text.find("parameter set 2");
  ASSERT_NE(set2, std::string::npos);
  for (const char* row : {"F45 analog-output2-function: ", "F46 analog-output2-offset: "}) {
    for (const auto& [from, to] : {std::pair{set1, set2}, std::pair{set2, text.size()}}) {
      const std::string part = text.substr(from, to - from);
      const std::size_t first = part.find(row);
      EXPECT_NE(first, std::string::npos) << row;
      EXPECT_EQ(part.find(row, first + 1), std::string::npos) << row << " printed twice in\n" << part;
    }
  }
}

TEST_F(PrintReadDriveTest, AReadyDrivePrintsItsStateByName) {
  Run({[&] { ConnectInverter(); }});
  device().FillFaultMemory(10);
  const std::string text = ReadAndPrint();
  EXPECT_EQ(Faults(text), "");
  EXPECT_NE(text.find("E179 device state: 2:ready"), std::string::npos) << text;
  EXPECT_NE(text.find("E173 fault code: 0:no fault"), std::string::npos) << text;
  EXPECT_NE(text.find("E39 mains-on minutes: "), std::string::npos) << text;
  EXPECT_EQ(text.find("E39 mains-on minutes: 0:inactive"), std::string::npos) << text;
}

TEST_F(PrintReadDriveTest, FreshProjectsOfTheOtherFamiliesPrintEveryValueByItsText) {
  for (const std::uint8_t family : {2, 3}) {
    SCOPED_TRACE(testing::Message() << "family " << int{family});
    std::string text;
    Run({[&] {
      ASSERT_EQ(model::InitDataSet(0), 0);
      ASSERT_EQ(model::WriteAndChain(304, 0, 0, family, &model::OnDeviceFamilyChanged), 0);
      text = PrintAll();
    }});
    EXPECT_EQ(Faults(text), "");
  }
}

TEST_F(PrintReadDriveTest, ARunningDrivePrintsItsStateByName) {
  Run({[&] { ConnectInverter(); }});
  device().set_enable(true);
  ASSERT_EQ(device().device_state(), 4);
  const std::string text = ReadAndPrint();
  EXPECT_EQ(Faults(text), "");
  EXPECT_NE(text.find("E179 device state: 4:running"), std::string::npos) << text;
}

TEST_F(PrintReadDriveTest, ATrippedDrivePrintsItsStateAndFaultByName) {
  Run({[&] { ConnectInverter(); }});
  device().Trip(52);
  const std::string text = ReadAndPrint();
  EXPECT_EQ(Faults(text), "");
  EXPECT_NE(text.find("E179 device state: 6:fault"), std::string::npos) << text;
  EXPECT_NE(text.find("E173 fault code: 52:fault 52"), std::string::npos) << text;
}

}  // namespace
}  // namespace shell_test
