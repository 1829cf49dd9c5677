// The last pages of the chain on the headless layer, as a table over the pages: each opens with its caption,
// fills its first editable number from the data set, commits a typed value when the edit loses the focus,
// refuses a value beyond its range (message, stored value kept and shown again) and gives the opening values
// back on Cancel. Then what each page adds: the posi records browsed on J + L, the I page's template, hint and
// part 2, the P page's motor question and option-board note, the jump targets bound row by row, the developer
// fields that are no parameters, the unit texts of N, and the menu commands that open the pages.
#include <cmath>
#include <filesystem>
#include <cstdio>
#include <functional>

#include "app/binding/binding_support.h"
#include "app/documents/device_view.h"
#include "app/documents/file_slots.h"
#include "app/pages/copy_process_block.h"
#include "app/pages/late_pages.h"
#include "app/pages/menu_skip_pages.h"
#include "app/pages/parameter_page_frame.h"
#include "app/pages/parameter_pages.h"
#include "app/pages/posi_records.h"
#include "app/shell/main_commands.h"
#include "model/confirm_hook.h"
#include "model/element_access.h"
#include "model/unit_texts.h"
#include "platform/backend/capture.h"
#include "tests/app/pages_fixture.h"

namespace pages_test {
namespace {

// Found editable row: id stays 0 when the page has none, and callers check only the id. The limits
// are read in converted mode, so they are the values as the page shows them.
struct Editable {
  int id = 0;
  std::uint16_t record = 0;
  std::uint16_t element = 0;
  double lower = 0.0;
  double upper = 0.0;
  std::uint8_t kind = 0;
  std::uint8_t attributes = 0;  // the decimals the page shows the value with
};

// The page's first number edit that is enabled, with its element and range.
Editable FirstEditable(HWND dialog) {
  const app::PageState* page = app::PageStateOf(dialog);
  Editable found;
  // A dialog with no page state gives the empty result, and the page test then fails its "no
  // editable number" check.
  if (page == nullptr) return found;
  app::binding::ListRows rows;
  if (!app::binding::LoadRows(page->list, 0, rows)) return found;
  // Control ids are handed out row by row from the page's first id, so `id` always names the first
  // control of the current row.
  int id = page->first;
  for (std::size_t i = 0; i < rows.count; ++i) {
    const auto& row = rows[i];
    // A row is taken only if it is a number row (kind 1) with its flag set, its edit is enabled,
    // both limits can be read, and the span is at least 2. The limits are written into `found`
    // even for rows that are then skipped, so on a miss they may hold a skipped row's values.
    if (row.kind == 1 && row.flag != 0 && IsWindowEnabled(GetDlgItem(dialog, id)) &&
        model::GetElementLowerLimit(row.record, row.element, &found.lower, model::kModeConverted, 0) == 0 &&
        model::GetElementUpperLimit(row.record, row.element, &found.upper, model::kModeConverted, 0) == 0 &&
        found.upper - found.lower >= 2) {
      found.id = id;
      found.record = row.record;
      found.element = row.element;
      found.kind = row.kind;
      found.attributes = row.attributes;
      return found;
    }
    // Skipped rows still use up their ids, so the count moves on past every control of the row.
    id += app::binding::IdsOfRow(row);
  }
  return found;
}

// Types into an edit as the user does and leaves it (the edit loses the focus to OK).
void TypeAndLeave(HWND dialog, int id, const std::string& text) {
  // The focus is given and the events run before the text is set, so the edit holds the focus when
  // it is changed. Moving the focus to OK and pumping again lets the edit's loss of focus commit
  // or refuse the typed value before the caller reads anything back.
  SetFocus(GetDlgItem(dialog, id));
  drv::PumpUntilIdle();
  SetDlgItemText(dialog, id, text.c_str());
  SetFocus(GetDlgItem(dialog, IDOK));
  drv::PumpUntilIdle();
}

// Formats with no decimals, rounding, e.g. 1234.6 gives "1235"; used for the out-of-range entry,
// where no decimal part is needed.
std::string Number(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.0f", value);
  return text;
}

class LatePagesTest : public PagesTest {
 protected:
  void SetUp() override {
    PagesTest::SetUp();
    // Clears the file slots, so each test starts with none in use and the `CountUsedBackupSlots()
    // == 0` checks measure only that test.
    app::ResetFileSlots();
    // A family-1 device of version 'E' with positioning in use, so that every page shows its rows.
    PutRaw<std::uint8_t>(304, 5, 'E');
    // Element 56 of records 38 and 39 is set to 2, the value the machine page lists as
    // "2:position" for (38, 56).
    PutRaw<std::uint8_t>(38, 56, 2);
    PutRaw<std::uint8_t>(39, 56, 2);
  }
  // The script is registered for the dialog's template number before the page opens, so it runs
  // once the dialog is idle; the script must end the dialog for `open` to return.
  INT_PTR Run(int number, INT_PTR (*open)(), drv::DialogScript script) {
    drv::OnDialogIdle(number, std::move(script));
    return open();
  }
};

// One page under test: `number` is the template the script waits for and `caption` the window text
// it must show.
struct PageCase {
  const char* name;
  INT_PTR (*open)();
  int number;
  const char* caption;
};

// The table drives the shared open, fill, commit, refuse and cancel checks; a new page joins them
// by adding a row here.
const PageCase kPages[] = {
    {"I", app::OpenPosiMachineDialog, 46, "I.. Posi. machine"},
    {"I part 2", app::OpenPosiMachinePart2Dialog, 71, "I.. Posi. machine part 2"},
    {"J + L", app::OpenPosiCommandDialog, 47, "J.. + L.. Posi. command"},
    {"U", app::OpenProtectiveFunctionsDialog, 26, "U.. Protective functions (Parameter set 1)"},
    {"X", app::OpenDeveloperDialog, 44, "X.. Developer (Parameter set 1)"},
    {"current controller", app::OpenCurrentControllerDialog, 52, "current controller (parameterset 1)"},
    {"P", app::OpenProjectTargetDialog, 9, "P.. Target of project"},
    {"N", app::OpenPositionSwitchDialog, 67, "N.. Posi switch"},
};

TEST_F(LatePagesTest, EachPageOpensFillsCommitsRefusesAndCancels) {
  for (const PageCase& c : kPages) {
    SCOPED_TRACE(c.name);
    // The data set is cleared and the fixture set up again for each page, so values committed on
    // one page cannot change the opening value or limits seen on the next.
    model::InitDataSet(0);
    SetUp();
    messages_.texts.clear();
    Editable edit;
    double opening = 0.0;
    std::string caption;
    std::string filled;
    std::string after_refusal;
    std::string shown_committed;
    double committed = NAN;
    double after_refused = NAN;
    std::size_t refusal_messages = 0;
    const INT_PTR result = Run(c.number, c.open, [&](HWND d) {
      char text[128] = {};
      GetWindowText(d, text, sizeof text);
      caption = text;
      edit = FirstEditable(d);
      if (edit.id == 0) {
        drv::ClickItem(d, IDCANCEL);
        return;
      }
      opening = GetShown(edit.record, edit.element);
      filled = drv::ItemText(d, edit.id);
      // The limit typed as the page shows it (a user length with I06 decimal digits shows -163.84).
      const double wanted = opening != edit.lower ? edit.lower : edit.upper;
      // The limit goes through `FormatEntry` with the row's kind and decimals, so the typed text
      // is what the page itself would show for that value.
      TypeAndLeave(d, edit.id, app::binding::FormatEntry(wanted, edit.kind, edit.attributes));
      committed = GetShown(edit.record, edit.element);
      shown_committed = drv::ItemText(d, edit.id);
      const std::size_t before = messages_.texts.size();
      // One span plus 1000 past the upper limit is out of range for any span; e.g. limits 0 to 100
      // type "1200".
      TypeAndLeave(d, edit.id, Number(edit.upper + (edit.upper - edit.lower) + 1000));
      // Only the messages raised by this one entry are counted, so a message from the earlier
      // commit does not add to it.
      refusal_messages = messages_.texts.size() - before;
      after_refused = GetShown(edit.record, edit.element);
      after_refusal = drv::ItemText(d, edit.id);
      drv::ClickItem(d, IDCANCEL);
    });
    EXPECT_EQ(caption, c.caption);
    ASSERT_NE(edit.id, 0) << "no editable number";
    EXPECT_FALSE(filled.empty());
    // The same choice as inside the script, made again here because `wanted` there is local to the
    // lambda.
    const double wanted = opening != edit.lower ? edit.lower : edit.upper;
    // A relative tolerance of 1e-6 plus 1e-9 absolute, so a wanted value of 0 still needs an
    // almost exact match.
    EXPECT_NEAR(committed, wanted, std::fabs(wanted) * 1e-6 + 1e-9) << "committed on leaving the edit";
    EXPECT_EQ(refusal_messages, 1u) << "the refusal is shown once";
    EXPECT_EQ(after_refused, committed) << "a refused value is not stored";
    EXPECT_EQ(after_refusal, shown_committed) << "the stored value is shown again";
    EXPECT_EQ(result, IDCANCEL);
    // After Cancel the stored value must equal the opening one, and no backup slot may stay in
    // use.
    EXPECT_EQ(GetShown(edit.record, edit.element), opening) << "Cancel gives the opening value back";
    EXPECT_EQ(app::CountUsedBackupSlots(), 0u);
  }
}

TEST_F(LatePagesTest, ProductionDataIsShownOnly) {
  std::string caption;
  const INT_PTR result = Run(25, app::OpenProductionDataDialog, [&](HWND d) {
    char text[128] = {};
    GetWindowText(d, text, sizeof text);
    caption = text;
    drv::ClickItem(d, IDOK);
  });
  EXPECT_EQ(caption, "R.. Production data");
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(app::CountUsedBackupSlots(), 0u);
}

// The id of the row of (record, element) in the page's list; 0 when the list has none.
int IdOf(HWND dialog, std::uint16_t record, std::uint16_t element) {
  // The same id walk as `FirstEditable`; only a row that owns at least one control can match, and
  // rows without controls are passed over.
  const app::PageState* page = app::PageStateOf(dialog);
  app::binding::ListRows rows;
  if (page == nullptr || !app::binding::LoadRows(page->list, 0, rows)) return 0;
  int id = page->first;
  for (std::size_t i = 0; i < rows.count; ++i) {
    if (rows[i].record == record && rows[i].element == element && app::binding::IdsOfRow(rows[i]) > 0) return id;
    id += app::binding::IdsOfRow(rows[i]);
  }
  return 0;
}

// The combo box's entry that begins with `value:`.
int ComboIndex(HWND dialog, int id, const std::string& value) {
  // Entries are matched by the prefix `value:`, so "2" finds "2:position" but not an entry
  // starting "20:"; the result is -1 when none matches.
  const int n = static_cast<int>(SendDlgItemMessage(dialog, id, CB_GETCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    char text[128] = {};
    SendDlgItemMessage(dialog, id, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    if (std::string(text).rfind(value + ":", 0) == 0) return i;
  }
  return -1;
}

TEST_F(LatePagesTest, PosiCommandBrowsesTheRecordsTheDeviceOffers) {
  struct Case {
    std::uint8_t family;
    const char* last;
    std::uint8_t last_list;
  };
  // For each family: the last record number it offers and the page list shown for that record.
  for (const Case& c : {Case{1, "8", 79}, Case{2, "32", 117}}) {
    SCOPED_TRACE(int{c.family});
    PutRaw<std::uint8_t>(304, 0, c.family);
    std::string at_end, label_at_end, back;
    std::uint8_t list_at_end = 0;
    bool copy_opened = false;
    drv::OnDialogIdle(app::kCopyBlockTemplate, [&](HWND d) {
      copy_opened = true;
      drv::ClickItem(d, IDCANCEL);
    });
    Run(47, app::OpenPosiCommandDialog, [&](HWND d) {
      EXPECT_EQ(drv::ItemText(d, 570), "1");
      // 40 clicks on 568 is more than either family's record count, so the browsing must stop at
      // the last record rather than wrap.
      for (int i = 0; i < 40; ++i) drv::ClickItem(d, 568);
      at_end = drv::ItemText(d, 570);
      label_at_end = drv::ItemText(d, 571).substr(0, 4);
      list_at_end = app::PageStateOf(d)->list;
      // Control 6 opens the copy-block dialog; the script registered above records that it opened
      // and cancels it.
      drv::ClickItem(d, 6);
      for (int i = 0; i < 40; ++i) drv::ClickItem(d, 569);
      back = drv::ItemText(d, 570);
      drv::ClickItem(d, IDOK);
    });
    EXPECT_EQ(at_end, c.last);
    // Only four characters of the label are compared: family 1 gives "J80 " with a trailing space,
    // and family 2 gives "J320".
    EXPECT_EQ(label_at_end, std::string("J") + c.last + (c.family == 1 ? "0 " : "0"));
    EXPECT_EQ(list_at_end, c.last_list);
    EXPECT_EQ(back, "1");
    EXPECT_TRUE(copy_opened);
    EXPECT_EQ(app::CountUsedBackupSlots(), 0u);
  }
}

// Element 41 is tested as the row on the next record that matches element 19. The 5 typed on the
// first record is committed when the edit is left; Cancel gives back only the record shown at that
// moment, so the 6 is undone and the 5 stays.
TEST_F(LatePagesTest, CancelOnAnotherRecordKeepsWhatWasCommittedOnTheFirst) {
  PutRaw<std::uint8_t>(514, 19, 1);
  PutRaw<std::uint8_t>(514, 41, 1);
  Run(47, app::OpenPosiCommandDialog, [&](HWND d) {
    TypeAndLeave(d, IdOf(d, 514, 19), "5");
    drv::ClickItem(d, 568);
    TypeAndLeave(d, IdOf(d, 514, 41), "6");
    EXPECT_EQ(GetRaw<std::uint8_t>(514, 41), 6);
    drv::ClickItem(d, IDCANCEL);
  });
  EXPECT_EQ(GetRaw<std::uint8_t>(514, 19), 5) << "committed before the record was left";
  EXPECT_EQ(GetRaw<std::uint8_t>(514, 41), 1) << "the record shown at Cancel is given back";
  EXPECT_TRUE(messages_.texts.empty()) << messages_.Last();
}

TEST_F(LatePagesTest, PosiMachineLayoutHintAndPart2) {
  // Posi mode 3 opens template 74 instead of 46; the test only checks that its script ran.
  PutRaw<std::uint8_t>(38, 56, 3);
  bool own_layout = false;
  Run(74, app::OpenPosiMachineDialog, [&](HWND d) {
    own_layout = true;
    drv::ClickItem(d, IDCANCEL);
  });
  EXPECT_TRUE(own_layout) << "posi mode 3 has a layout of its own";

  PutRaw<std::uint8_t>(38, 56, 2);
  bool part2 = false;
  std::vector<int> covered;  // part 1's controls that part 2 lies over
  // Part 2's script compares its window with every visible child of part 1 (template 46) still on
  // screen; any overlap puts that control's id in `covered`.
  drv::OnDialogIdle(71, [&](HWND d) {
    part2 = true;
    RECT two{};
    GetWindowRect(d, &two);
    for (HWND c = GetWindow(drv::FindDialog(46), GW_CHILD); c != nullptr; c = GetWindow(c, GW_HWNDNEXT)) {
      RECT r{}, both{};
      GetWindowRect(c, &r);
      if (IsWindowVisible(c) && IntersectRect(&both, &r, &two)) covered.push_back(GetDlgCtrlID(c));
    }
    drv::ClickItem(d, IDOK);
  });
  Run(46, app::OpenPosiMachineDialog, [&](HWND d) {
    // (512, 76) is the row whose change brings the I06 decimal digits hint. The entry is switched
    // between 2 and 3, so it always differs from the current value.
    const int digits = IdOf(d, 512, 76);
    ASSERT_NE(digits, 0);
    const std::string now = drv::ItemText(d, digits);
    TypeAndLeave(d, digits, now == "2" ? "3" : "2");
    // Control 6 opens part 2, whose script above closes it with OK before part 1 is closed.
    drv::ClickItem(d, 6);
    drv::ClickItem(d, IDOK);
  });
  ASSERT_FALSE(messages_.texts.empty());
  EXPECT_EQ(messages_.texts.front(), "Hint: I06 decimal digits has been changed.\nPleas check all positionvalues!");
  EXPECT_EQ(messages_.texts.size(), 1u);
  EXPECT_TRUE(part2);
  EXPECT_EQ(covered, std::vector<int>{}) << "part 2 covers controls of part 1";
  EXPECT_EQ(app::CountUsedBackupSlots(), 0u);
}

// Family 1 chooses its run mode on the C page: speed or position (0 torque and 3 external position are
// family 2's); choosing position opens the posi pages and greys the reference-value pages.
TEST_F(LatePagesTest, Family1ChoosesThePositioningRunModeOnTheMachinePage) {
  // Run mode 1 (speed) in both parameter sets, so command 2047 for the posi machine page starts
  // out unavailable.
  PutRaw<std::uint8_t>(38, 56, 1);
  PutRaw<std::uint8_t>(39, 56, 1);
  constexpr unsigned kPosiMachinePage = 2047, kReferencePage1 = 2041;
  EXPECT_FALSE(app::DeviceAllowsCommand(app::ViewOfDataSet(0, 0), kPosiMachinePage));
  std::vector<std::string> offered;
  Run(17, app::OpenMachineDialog, [&](HWND d) {
    const int id = IdOf(d, 38, 56);
    ASSERT_NE(id, 0);
    const int n = static_cast<int>(SendDlgItemMessage(d, id, CB_GETCOUNT, 0, 0));
    for (int i = 0; i < n; ++i) {
      char text[128] = {};
      SendDlgItemMessage(d, id, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
      offered.emplace_back(text);
    }
    drv::SelectItem(GetDlgItem(d, id), ComboIndex(d, id, "2"));
    drv::ClickItem(d, IDOK);
  });
  EXPECT_EQ(offered, (std::vector<std::string>{"1:speed", "2:position"}));
  EXPECT_EQ(GetRaw<std::uint8_t>(38, 56), 2);
  EXPECT_TRUE(app::DeviceAllowsCommand(app::ViewOfDataSet(0, 0), kPosiMachinePage));
  EXPECT_FALSE(app::DeviceAllowsCommand(app::ViewOfDataSet(0, 0), kReferencePage1));
  EXPECT_TRUE(messages_.texts.empty()) << messages_.Last();
}

TEST_F(LatePagesTest, ProjectTargetAsksBeforeNewMotorsAndNotesABoardChange) {
  // Element 3 of record 304 holds the option-board choice that combo 120 sets. It starts at 10, so
  // choosing 0 changes it with no note, and choosing 1 gives exactly one note.
  PutRaw<std::uint8_t>(304, 3, 10);
  messages_.answer = 2;  // keep the motors
  std::vector<std::string> seen;
  Run(9, app::OpenProjectTargetDialog, [&](HWND d) {
    // The confirm hook is installed only while the page is open, and the last check requires it to
    // be gone afterwards.
    EXPECT_TRUE(model::IsConfirmHookInstalled());
    drv::SelectItem(GetDlgItem(d, 120), ComboIndex(d, 120, "0"));  // I/O to none: no note
    EXPECT_EQ(GetRaw<std::uint8_t>(304, 3), 0);
    EXPECT_TRUE(messages_.texts.empty());
    drv::SelectItem(GetDlgItem(d, 120), ComboIndex(d, 120, "1"));  // CAN
    EXPECT_EQ(GetRaw<std::uint8_t>(304, 3), 1);
    seen = messages_.texts;
    messages_.texts.clear();
    // Another nominal current: the actions would give both parameter sets new motors.
    drv::SelectItem(GetDlgItem(d, 118), GetRaw<std::uint8_t>(304, 1) == 0 ? 1 : 0);
    drv::ClickItem(d, IDOK);
  });
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].rfind("Optional board has been changed.", 0), 0u) << seen[0];
  ASSERT_FALSE(messages_.texts.empty());
  EXPECT_EQ(messages_.texts[0].rfind("The target of project has been modified", 0), 0u) << messages_.texts[0];
  EXPECT_FALSE(model::IsConfirmHookInstalled()) << "the question belongs to the page";
}

TEST_F(LatePagesTest, JumpTargetsAreBoundRowByRow) {
  // (450, 6) is the value written by the code edit 662; the name of the typed code shows in 665.
  const double before = GetShown(450, 6);
  std::string name;
  std::size_t refusals = 0;
  const INT_PTR result = Run(65, app::OpenMenuJumpTargetsDialog, [&](HWND d) {
    TypeAndLeave(d, 662, "A10");
    name = drv::ItemText(d, 665);
    EXPECT_NE(GetShown(450, 6), before);
    // "Z99" names no parameter; the message count so far must be exactly this one refusal, since
    // "A10" raised none.
    TypeAndLeave(d, 662, "Z99");
    refusals = messages_.texts.size();
    drv::ClickItem(d, IDCANCEL);
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(name.rfind("A10", 0), 0u) << name;
  EXPECT_EQ(refusals, 1u) << "a code that names no parameter is refused";
  // Cancel restores (450, 6) even though "A10" had changed it while the page was open.
  EXPECT_EQ(GetShown(450, 6), before);
  EXPECT_EQ(app::CountUsedBackupSlots(), 0u);
}

TEST_F(LatePagesTest, DeveloperFieldsAreNoParameters) {
  PutRaw<std::uint16_t>(302, 0, 18);  // a reverse documentation: a parameter's change would ask first
  // Element 5 of record 5 is set to 'E' as well as the version in record 304.
  PutRaw<std::uint8_t>(5, 5, 'E');
  Run(44, app::OpenDeveloperDialog, [&](HWND d) {
    EXPECT_EQ(drv::ItemText(d, 1079), " - ");
    TypeAndLeave(d, 1077, "1234");
    TypeAndLeave(d, 1078, "8");
    EXPECT_EQ(drv::ItemText(d, 1077), "1234");
    drv::ClickItem(d, IDCANCEL);
  });
  EXPECT_TRUE(messages_.texts.empty()) << messages_.Last();
  // The file type code stays 18 and no message came up, so typing into 1077 and 1078 touched no
  // parameter.
  EXPECT_EQ(model::GetFileTypeCode(0), 18);
}

TEST_F(LatePagesTest, PosiSwitchShowsThePositioningUnit) {
  std::string label;
  Run(67, app::OpenPositionSwitchDialog, [&](HWND d) {
    label = drv::ItemText(d, 697);
    drv::ClickItem(d, IDOK);
  });
  // The unit text is cut or padded with spaces to four characters, e.g. "mm" is compared as "mm
  // ", matching the label's first four.
  char unit[10] = {};
  model::GetPositionUnitText(unit, sizeof unit, 0);
  std::string four = std::string(unit).substr(0, 4);
  four.resize(4, ' ');
  EXPECT_EQ(label.substr(0, 4), four);
}

// The first group must be available and handled by `CommandLatePage`; the second group is handled
// by `CommandMenuSkip`.
TEST(LatePageCommands, EveryPageOfTheseGroupsHasItsCommand) {
  for (UINT id : {2034u, 2047u, 2048u, 2052u, 2053u, 2054u, 2056u, 2057u, 2076u, 2077u, 2081u, 2082u, 2083u, 2086u,
                  2088u, 2089u}) {
    EXPECT_TRUE(app::CommandAvailable(id)) << id;
    EXPECT_EQ(app::FindCommandHandler(id), &app::CommandLatePage) << id;
  }
  for (UINT id : {2049u, 2050u, 2051u, 2078u, 2079u, 2080u}) {
    EXPECT_EQ(app::FindCommandHandler(id), &app::CommandMenuSkip) << id;
  }
}

TEST_F(LatePagesTest, PagesAsTheyShowArePictured) {
  // Pictures go to test-output/late-pages beside the build folder; `create_directories` does
  // nothing if the folder already exists.
  const std::filesystem::path folder = std::filesystem::path(ZPR_BIN_DIR).parent_path() / "test-output" / "late-pages";
  std::filesystem::create_directories(folder);
  auto picture = [&](HWND d, const char* name) {
    drv::PumpUntilIdle();
    EXPECT_TRUE(platform::backend::SaveWindowPng(d, (folder / name).string(), true)) << name;
  };
  PutRaw<std::uint8_t>(304, 0, 2);  // family 2: 32 posi records
  Run(47, app::OpenPosiCommandDialog, [&](HWND d) {
    // Eleven forward clicks from record 1 show record 12, the record the file name gives.
    for (int i = 0; i < 11; ++i) drv::ClickItem(d, 568);
    picture(d, "posi-command-record-12.png");
    drv::ClickItem(d, IDCANCEL);
  });
  Run(65, app::OpenMenuJumpTargetsDialog, [&](HWND d) {
    TypeAndLeave(d, 657, "A10");
    picture(d, "menu-jump-targets.png");
    drv::ClickItem(d, IDCANCEL);
  });
}

}  // namespace
}  // namespace pages_test
