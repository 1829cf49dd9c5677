// The positioning pages' shared pieces: the device variant query, the posi record lists and bounds, the code
// labels renumbered per record, the unit written into unit labels, the motor-speed note and the copy dialog's
// typed block numbers.
#include <cstring>

#include "app/documents/device_variant.h"
#include "app/pages/copy_process_block.h"
#include "app/pages/posi_records.h"
#include "app/templates/page_templates.h"
#include "tests/app/pages_fixture.h"

namespace pages_test {
namespace {

// Answers FALSE to every message, so the dialog built from the page template keeps its default
// handling and the tests see only what the app functions write.
INT_PTR CALLBACK PlainProc(HWND, UINT, WPARAM, LPARAM) { return FALSE; }

TEST_F(PagesTest, DeviceVariantIsFamilyThreeWithPositioningOptionTwo) {
  struct Case {
    std::uint16_t kind;
    std::uint8_t family;
    std::uint8_t option;
    std::uint8_t other_record_option;
    std::uint8_t expected;
  };
  // The expected result is 1 only for family 3 with option 2 in the record that the kind selects
  // (record 5 for kind 18, record 304 otherwise). The other record is given option 2 in the
  // failing cases, so a read of the wrong record would turn a 0 into a 1: {17, 3, 1, 2, 0} puts
  // option 1 in record 304 and option 2 in record 5.
  const Case cases[] = {
      {17, 3, 2, 0, 1}, {17, 3, 1, 2, 0}, {17, 3, 0, 2, 0}, {17, 1, 2, 2, 0}, {17, 2, 2, 2, 0},
      {18, 3, 2, 0, 1}, {18, 3, 0, 2, 0}, {18, 1, 2, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " family " << int{c.family} << " option "
                                    << int{c.option});
    model::InitDataSet(0);
    PutRaw<std::uint16_t>(302, 0, c.kind);
    const std::uint16_t identity = c.kind == 18 ? 5 : 304;
    const std::uint16_t other = c.kind == 18 ? 304 : 5;
    PutRaw<std::uint8_t>(identity, 0, c.family);
    // Both records share the family, so only the option byte at offset 9 separates the cases.
    PutRaw<std::uint8_t>(other, 0, c.family);
    PutRaw<std::uint8_t>(identity, 9, c.option);
    PutRaw<std::uint8_t>(other, 9, c.other_record_option);
    EXPECT_EQ(app::CheckDeviceVariant(0), c.expected);
  }
  EXPECT_EQ(app::CheckDeviceVariant(7), 0) << "no such data set";
}

TEST_F(PagesTest, PosiRecordListsAndTheRecordsADeviceOffers) {
  // The table has 32 entries in two runs: indices 0 to 7 hold 72 to 79, and indices 8 to 31 hold
  // 94 to 117 (94 + 23 = 117).
  const auto lists = app::PosiRecordLists();
  EXPECT_EQ(lists[0], 72);
  EXPECT_EQ(lists[7], 79);
  EXPECT_EQ(lists[8], 94);
  EXPECT_EQ(lists[31], 117);
  // Indices outside 0 to 31 give 0 instead of reading past the table.
  for (int index : {-1, 32, 1000}) EXPECT_EQ(app::PosiRecordList(index), 0) << index;
  EXPECT_EQ(app::PosiRecordList(31), 117);
  // The maximum is the highest index into the table above: families 1 and 3 reach index 7, and
  // family 2 reaches index 31.
  for (const auto& [family, maximum] : {std::pair{1, 7}, std::pair{2, 31}, std::pair{3, 7}}) {
    PutRaw<std::uint8_t>(304, 0, static_cast<std::uint8_t>(family));
    EXPECT_EQ(app::PosiRecordMaximum(0), maximum) << family;
  }
}

class PosiLabelsTest : public PagesTest {
 protected:
  void SetUp() override {
    PagesTest::SetUp();
    // The page is created without an owner from template 47, and TearDown destroys it after each
    // test.
    page_ = CreateDialogIndirectParam(nullptr, app::PageTemplate(47), nullptr, PlainProc, 0);
    ASSERT_NE(page_, nullptr);
  }
  void TearDown() override {
    DestroyWindow(page_);
    PagesTest::TearDown();
  }
  std::string Text(int id) const { return drv::ItemText(page_, id); }
  HWND page_ = nullptr;
};

TEST_F(PosiLabelsTest, CodeLabelsFollowTheRecordShown) {
  struct Case {
    int n;
    const char* j10;
    const char* j18;
    const char* l10;
    const char* l11;
  };
  // The record number n replaces the middle digit of J10, J18 and L10. L11 becomes L followed by
  // 10 + n, so n = 32 gives L42.
  const Case cases[] = {{1, "J10 ", "J18 ", "L10 ", "L11 "},
                        {2, "J20 ", "J28 ", "L20 ", "L12 "},
                        {9, "J90 ", "J98 ", "L90 ", "L19 "},
                        {10, "J100", "J108", "L100", "L20 "},
                        {32, "J320", "J328", "L320", "L42 "}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.n);
    app::RenumberCodeLabels(page_, c.n);
    EXPECT_EQ(Text(571).substr(0, 4), c.j10);
    EXPECT_EQ(Text(579).substr(0, 4), c.j18);
    EXPECT_EQ(Text(581).substr(0, 4), c.l10);
    EXPECT_EQ(Text(580).substr(0, 4), c.l11);
    // One blank between the code and the name, for a code of three characters and of four.
    std::string code = c.j10;
    // Trailing blanks are cut from the code, so "J10 " checks "J10 position" and "J100" checks
    // "J100 position".
    code.erase(code.find_last_not_of(' ') + 1);
    EXPECT_EQ(Text(571).substr(0, code.size() + 9), code + " position") << Text(571);
  }
  EXPECT_NE(Text(571).find("position"), std::string::npos) << "the text after the code stays";
}

TEST_F(PosiLabelsTest, UnitTextsFillTheFirstFourCharactersAndShortLabelsArePadded) {
  struct Case {
    const char* before;
    const char* unit;
    const char* after;
  };
  // The first four characters are replaced by the unit, either padded with blanks ("mm" becomes
  // "mm  ") or cut to four ("degree" becomes "degr"). Anything after the fourth character is kept,
  // labels shorter than four are padded, and an empty unit leaves four blanks.
  const Case cases[] = {{"unit/s", "mm", "mm  /s"},       {"unit/s", "degree", "degr/s"},
                        {"u", "inc", "inc "},            {"", "mm", "mm  "},
                        {"unit/s\xB2", "", "    /s\xB2"}};
  for (const Case& c : cases) {
    SetDlgItemText(page_, 584, c.before);
    app::SetFieldText4(page_, 584, c.unit);
    EXPECT_EQ(Text(584), c.after) << c.before << " with " << c.unit;
  }
  // The id matches no item on the page, and the call must not fail.
  app::SetFieldText4(page_, 9999, "mm");  // no such label: nothing happens
}

TEST_F(PosiLabelsTest, MotorSpeedNoteWhenTheRecordsSpeedExceedsC01) {
  double maximum = 1500.0;
  // Element 38, index 2, holds the C01 limit of 1500 that the record speeds are compared with.
  ASSERT_EQ(model::WriteElement(38, 2, &maximum, model::kModeConverted, 0), 0);
  double fast = 1600.0;
  double slow = 1400.0;
  // A record's speed sits at index 68 + 4 × record, so record 3 uses index 80 (1600, above the
  // limit) and record 0 uses index 68 (1400, below it).
  ASSERT_EQ(model::WriteElement(320, 68 + 4 * 3, &fast, model::kModeConverted, 0), 0);
  ASSERT_EQ(model::WriteElement(320, 68, &slow, model::kModeConverted, 0), 0);
  app::ShowMotorSpeedNote(page_, 3, 0);
  EXPECT_EQ(Text(app::kMotorSpeedNoteId), "n-Motor too high! See C01.");
  app::ShowMotorSpeedNote(page_, 0, 0);
  EXPECT_EQ(Text(app::kMotorSpeedNoteId), "");
  app::ShowMotorSpeedNote(page_, 3, 0);
  // The note shown for record 3 must be cleared by a call for record 40.
  app::ShowMotorSpeedNote(page_, 40, 0);
  EXPECT_EQ(Text(app::kMotorSpeedNoteId), "") << "an index beyond the records reads nothing";
}

TEST(CopyBlockNumbers, OnlyANumberOfABlockOfTheDeviceIsTaken) {
  struct Case {
    const char* text;
    int maximum;
    int index;
  };
  // The typed number is 1-based and the result is 0-based. Numbers from 1 to maximum + 1 are
  // accepted, and surrounding blanks are allowed. Trailing characters, zero, negative numbers,
  // empty text and numbers too large to hold all give -1.
  const Case cases[] = {{"1", 7, 0},   {"8", 7, 7},    {" 3 ", 7, 2},  {"9", 7, -1},  {"0", 7, -1},
                        {"-1", 7, -1}, {"", 7, -1},    {"abc", 7, -1}, {"2x", 7, -1}, {"32", 31, 31},
                        {"33", 31, -1}, {"99999999999999999999", 31, -1}};
  for (const Case& c : cases) EXPECT_EQ(app::ParseBlockNumber(c.text, c.maximum), c.index) << "\"" << c.text << "\"";
  EXPECT_EQ(app::ParseBlockNumber(nullptr, 7), -1);
}

}  // namespace
}  // namespace pages_test
