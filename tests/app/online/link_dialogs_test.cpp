// The dialogs around the link against the simulated inverter and box: the address dialog's limits and where the
// address goes, the node search, the option dialogs (storing, Cancel, the port test, the Quellox re-format only
// after a clean head check), the start of actions with each outcome and refusal, and the guided phase test.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <fstream>
#include <sstream>

#include "app/binding/dialog_binding.h"
#include "app/online/link_dialogs.h"
#include "app/templates/link_templates.h"
#include "platform/sys/clock.h"
#include "tests/app/transfer_fixture.h"

namespace shell_test {
namespace {

bool Contains(const std::vector<std::string>& texts, const std::string& part) {
  for (const std::string& text : texts) {
    if (text.find(part) != std::string::npos) return true;
  }
  return false;
}

class LinkDialogTest : public TransferTest {};

// ---- inverter address ----

TEST_F(LinkDialogTest, TheAddressIsCheckedAndGoesToTheSettingsTheLinkReads) {
  struct Case {
    const char* typed;
    int stored;  // -1: refused
    const char* message;
  };
  const Case cases[] = {
      {"31", 31, ""}, {"0", 0, ""}, {" 7 ", 7, ""}, {"32", -1, "Value is too big. \ninverter address"},
      {"-1", -1, "Value is too small. \ninverter address"}, {"abc", -1, "Wrong value (definition gap).\ninverter address"},
      {"", -1, "Wrong value"}, {"5x", -1, "Wrong value"},
  };
  for (const Case& c : cases) {
    std::string shown;
    Run({[&] {
      ConnectInverter();
      PutRaw<std::uint8_t>(305, 42, 4, 0);
      PutRaw<std::uint8_t>(305, 42, 4, 1);
      app::SetActiveFile(1);  // File 2 active: the link still reads data set 0
      int round = 0;
      drv::OnDialogIdle(app::kAddressTemplate, [&](HWND d) {
        if (round++ == 0) {
          SetDlgItemText(d, app::kAddressField, c.typed);
          drv::ClickItem(d, IDOK);
        } else {
          shown = drv::ItemText(d, app::kAddressField);
          EndDialog(d, IDCANCEL);
        }
      });
      dialogs_.clear();
      EXPECT_FALSE(app::OpenInverterAddressDialog(Main()));
      app::SetActiveFile(0);
    }});
    const int expected = c.stored < 0 ? 4 : c.stored;
    EXPECT_EQ(GetRaw(305, 42, 0), expected) << c.typed;
    EXPECT_EQ(GetRaw(305, 42, 1), expected) << c.typed;
    if (c.stored < 0) {
      EXPECT_TRUE(Contains(dialogs_, c.message)) << c.typed << ": " << LastMessage();
      EXPECT_EQ(shown, "4") << c.typed;
    } else {
      EXPECT_TRUE(dialogs_.empty()) << c.typed << ": " << LastMessage();
    }
  }
}

TEST_F(LinkDialogTest, ChangeAddressThenReadReadsTheInverterAtTheNewAddress) {
  bus_ = std::make_shared<sim::InverterBus>(std::vector<std::uint8_t>{5});
  Run({
      [&] {
        ConnectInverter();
        PutRaw<std::uint8_t>(305, 13, 10, 0);
        bus_->Device(5)->WriteNumber(38, 2, 1234);
        drv::OnDialogIdle(app::kAddressTemplate, [](HWND d) {
          SetDlgItemText(d, app::kAddressField, "5");
          drv::ClickItem(d, app::kAddressStartButton);
        });
        EXPECT_FALSE(drv::MenuState(Main(), 2020).grayed);
        EXPECT_TRUE(drv::PickMenu(Main(), 2020));
      },
      [&] {
        EXPECT_EQ(GetRaw(305, 42, 0), 5);
        EXPECT_EQ(model::GetFileTypeCode(0), model::kFileKindReverseDoc);
        EXPECT_EQ(GetRaw<std::uint16_t>(38, 2), 1234);
      },
  });
  EXPECT_EQ(steps_run_, 2u);
  EXPECT_TRUE(dialogs_.empty()) << LastMessage();
}

// "OK and send / read now &starting" and "&Search nodes" share S: Alt+S moves the focus between them and presses
// neither (no search, no send or read); Alt+O, the sole "&OK", ends the dialog without the start.
TEST_F(LinkDialogTest, AltSOfTheAddressDialogMovesTheFocusAndStartsNothing) {
  std::vector<int> focus;
  bool searched = false;
  bool stayed = false;
  Run({[&] {
    drv::OnDialogIdle(app::kNodeSearchTemplate, [&](HWND d) {
      searched = true;
      EndDialog(d, IDOK);
    });
    // One key a round: the dialog's own loop takes it before the next round.
    int round = 0;
    drv::OnDialogIdle(app::kAddressTemplate, [&](HWND d) {
      if (round > 0) focus.push_back(GetDlgCtrlID(GetFocus()));
      if (++round <= 3) {
        drv::PressAltKey('S');
      } else if (round == 4) {
        drv::PressAltKey('O');
      } else {
        stayed = true;  // Alt+O did not end it
        EndDialog(d, IDCANCEL);
      }
    });
    dialogs_.clear();
    EXPECT_FALSE(app::OpenInverterAddressDialog(Main()));
    EXPECT_FALSE(searched);
    EXPECT_FALSE(stayed);
  }});
  EXPECT_EQ(focus, (std::vector<int>{app::kAddressStartButton, app::kAddressSearchButton, app::kAddressStartButton}));
  EXPECT_TRUE(dialogs_.empty()) << LastMessage();
}

// ---- node search ----

// The search covers 0 to the highest address (address 0 alone for 0), waits one slave's reply time for each address
// as it announces, and shows a fault only when no inverter answered.
TEST_F(LinkDialogTest, TheNodeSearchFindsTheSimulatorsAddressesAndTakesTheFirst) {
  bus_ = std::make_shared<sim::InverterBus>(std::vector<std::uint8_t>{3, 7});
  struct Case {
    std::uint8_t highest;
    const char* announced;  // (reply wait 0.2 s + pause 10 ms) per address
    double seconds;
    int address;  // both sets afterwards
    bool found3;
    bool found7;
    bool whole_bus;
  };
  const Case cases[] = {
      {10, "2.3 sec", 2.31, 3, true, true, false},
      {2, "0.6 sec", 0.63, 9, false, false, false},
      {0, "0.2 sec", 0.21, 9, false, false, false},
      {40, "6.5 sec", 6.51, 3, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int{c.highest});
    std::string intro;
    std::string report;
    DWORD took = 0;
    dialogs_.clear();
    Run({[&] {
      ConnectInverter();
      PutRaw<std::uint8_t>(305, 13, c.highest, 0);
      PutRaw<std::uint8_t>(305, 42, 9, 0);
      PutRaw<std::uint8_t>(305, 42, 9, 1);
      drv::OnDialogIdle(app::kNodeSearchTemplate, [&](HWND d) {
        intro = drv::ItemText(d, app::kNodeSearchText);
        report = drv::ItemText(d, app::kNodeSearchReport);
        EndDialog(d, IDOK);
      });
      const DWORD start = GetTickCount();
      app::OpenNodeSearchDialog(Main());
      took = GetTickCount() - start;
    }});
    EXPECT_NE(intro.find(std::string("Maximum waiting time is: ") + c.announced), std::string::npos) << intro;
    EXPECT_LE(took, c.seconds * 1000 + 100) << "announced " << c.announced;
    EXPECT_GE(took, c.seconds * 1000 * 0.8) << "announced " << c.announced;
    EXPECT_EQ(report.find("3: Found!") != std::string::npos, c.found3) << report;
    EXPECT_EQ(report.find("7: Found!") != std::string::npos, c.found7) << report;
    EXPECT_EQ(report.find("30: ") != std::string::npos, c.whole_bus) << report;
    EXPECT_EQ(GetRaw(305, 42, 0), c.address);
    EXPECT_EQ(GetRaw(305, 42, 1), c.address);
    EXPECT_EQ(ilink::InverterConnected(), 0);
    if (c.found3) {
      EXPECT_TRUE(dialogs_.empty()) << LastMessage();
    } else {
      ASSERT_EQ(dialogs_.size(), 1u);
      EXPECT_EQ(dialogs_[0].rfind("Inverter does not answer!", 0), 0u) << dialogs_[0];
    }
  }
}

// The dialog paints before the search and takes its Cancel (Escape, the close box) while it runs: the search stops
// at the next address, without a fault, and the dialog stays open with what it found; the next Close ends it.
TEST_F(LinkDialogTest, TheNodeSearchIsPaintedAndCancelStopsItShowingWhatItFound) {
  bus_ = std::make_shared<sim::InverterBus>(std::vector<std::uint8_t>{3});
  bool painted = false;
  std::size_t telegrams = 0;
  std::string report;
  Run({[&] {
    ConnectInverter();
    PutRaw<std::uint8_t>(305, 13, 30, 0);
    AfterTelegrams(6, [&] {
      HWND dialog = drv::FindDialog(app::kNodeSearchTemplate);
      RECT pending{};
      painted = IsWindow(dialog) && !GetUpdateRect(dialog, &pending, FALSE);
      PostMessage(dialog, WM_COMMAND, IDCANCEL, 0);
    });
    drv::OnDialogIdle(app::kNodeSearchTemplate, [&](HWND d) {
      report = drv::ItemText(d, app::kNodeSearchReport);
      telegrams = bus_->telegrams();
      drv::ClickItem(d, IDOK);
    });
    app::OpenNodeSearchDialog(Main());
  }});
  EXPECT_TRUE(painted);
  EXPECT_LT(telegrams, 12u);
  EXPECT_NE(report.find("3: Found!"), std::string::npos) << report;
  EXPECT_EQ(report.find("29: "), std::string::npos) << report;
  EXPECT_TRUE(dialogs_.empty()) << LastMessage();
  EXPECT_EQ(GetRaw(305, 42, 0), 3);  // found before the Cancel
  EXPECT_EQ(ilink::InverterConnected(), 0);
}

// Cancel pressed while the last address is asked stops nothing (address 0 alone is searched), and Cancel pressed
// again while the search stops asks for the end: either ends the dialog once the search is back, as a Close after
// it would, instead of being lost in the running search. What was found stays the link's address.
TEST_F(LinkDialogTest, ACancelThatStopsNothingOrASecondOneEndsTheNodeSearch) {
  struct Case {
    const char* what;
    std::vector<std::uint8_t> inverters;
    std::uint8_t highest;
    std::size_t after;  // telegrams of the search before the Cancels are posted, all at once
    int cancels;
    int address;        // both sets afterwards
    bool stops_early;   // the search ends long before the highest address
  };
  const Case cases[] = {
      {"address 0 alone, one Cancel", {0}, 0, 0, 1, 0, false},
      {"the bus, Cancel twice", {3}, 30, 6, 2, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    bus_ = std::make_shared<sim::InverterBus>(c.inverters);
    bool stayed = false;
    std::string report;
    dialogs_.clear();
    Run({[&] {
      ConnectInverter();
      PutRaw<std::uint8_t>(305, 13, c.highest, 0);
      PutRaw<std::uint8_t>(305, 42, 9, 0);
      PutRaw<std::uint8_t>(305, 42, 9, 1);
      const std::size_t before = bus_->telegrams();
      ilink::SetDelayObserver([&, posted = false](double) mutable {
        const HWND dialog = drv::FindDialog(app::kNodeSearchTemplate);
        if (posted || !dialog || bus_->telegrams() < before + c.after) return;
        posted = true;
        for (int i = 0; i < c.cancels; ++i) PostMessage(dialog, WM_COMMAND, IDCANCEL, 0);
      });
      drv::OnDialogIdle(app::kNodeSearchTemplate, [&](HWND d) {
        stayed = true;
        report = drv::ItemText(d, app::kNodeSearchReport);
        drv::ClickItem(d, IDOK);
      });
      app::OpenNodeSearchDialog(Main());
      ilink::SetDelayObserver(nullptr);
    }});
    EXPECT_FALSE(stayed) << report;
    EXPECT_EQ(GetRaw(305, 42, 0), c.address);
    EXPECT_EQ(GetRaw(305, 42, 1), c.address);
    if (c.stops_early) {
      EXPECT_LT(bus_->telegrams(), 12u) << "the search did not stop";
    }
    EXPECT_TRUE(dialogs_.empty()) << LastMessage();
    EXPECT_EQ(ilink::InverterConnected(), 0);
  }
}

// ---- options ----

TEST_F(LinkDialogTest, InterfaceOptionsStoreTheFieldsAndSaveOptionsWritesTheIniFile) {
  Run({[&] {
    ConnectInverter();
    PutRaw<std::uint8_t>(305, 13, 3, 0);
    int round = 0;
    drv::OnDialogIdle(app::kInterfaceOptionsTemplate, [&](HWND d) {
      if (round++ == 0) {
        SetDlgItemText(d, 1048, "12");
        return;
      }
      drv::ClickItem(d, app::kSaveOptionsButton);
    });
    EXPECT_EQ(app::OpenInterfaceOptionsDialog(Main()), IDOK);
  }});
  EXPECT_EQ(GetRaw(305, 13, 0), 12);
  std::ifstream ini(folder_.path() / "vqpt32.ini");
  std::stringstream text;
  text << ini.rdbuf();
  EXPECT_FALSE(text.str().empty());
}

TEST_F(LinkDialogTest, APortThatCannotBeOpenedIsPutBack) {
  setenv("COM4", "/nonexistent/port", 1);
  INT_PTR result = 0;
  Run({[&] {
    ConnectInverter();
    drv::OnDialogIdle(app::kInterfaceOptionsTemplate, [&](HWND d) {
      SendDlgItemMessage(d, 1045, CB_SETCURSEL, 3, 0);  // COM4
      drv::ClickItem(d, IDOK);
    });
    result = app::OpenInterfaceOptionsDialog(Main());
  }});
  unsetenv("COM4");
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(GetRaw(305, 0, 0), 0);
  EXPECT_FALSE(dialogs_.empty());
}

TEST_F(LinkDialogTest, CancelOfTheRemoteOptionsPutsTheValuesBack) {
  std::uint16_t typed = 0;
  Run({[&] {
    PutRaw<std::uint16_t>(305, 58, 30, 0);
    int round = 0;
    drv::OnDialogIdle(app::kRemoteOptionsTemplate, [&](HWND d) {
      if (round++ == 0) {
        EXPECT_EQ(drv::ItemText(d, 1050), "30");
        SetDlgItemText(d, 1050, "45");
        SendMessage(d, WM_COMMAND, MAKEWPARAM(1050, EN_KILLFOCUS), 0);  // the edit loses the focus: stored
        return;
      }
      typed = GetRaw<std::uint16_t>(305, 58, 0);
      drv::ClickItem(d, IDCANCEL);
    });
    EXPECT_EQ(app::OpenRemoteOptionsDialog(Main()), IDCANCEL);
  }});
  EXPECT_EQ(typed, 45) << ::testing::PrintToString(dialogs_);
  EXPECT_EQ(GetRaw<std::uint16_t>(305, 58, 0), 30);
  EXPECT_EQ(app::CountUsedBackupSlots(), 0u);
}

// The Quellox and remote-control options closed by Escape, their Cancel button or their close box with a value
// typed into the focused field: nothing of it is kept (data set 0 as before, so Save options cannot write it), and
// a number beyond its range is not checked (no message).
TEST_F(LinkDialogTest, EveryCancelOfTheOptionsDropsTheTypedValueUnchecked) {
  const struct {
    const char* way;
    std::function<void(HWND)> cancel;
  } ways[] = {
      {"escape", [](HWND) { drv::PressKey(VK_ESCAPE); }},
      {"button", [](HWND d) { drv::ClickItem(d, IDCANCEL); }},
      {"close box", [](HWND d) { SendMessage(d, WM_SYSCOMMAND, SC_CLOSE, 0); }},
  };
  const struct {
    int dialog;
    int field;
    const char* typed;
    INT_PTR (*open)(HWND);
  } fields[] = {
      {app::kQuelloxOptionsTemplate, app::kQuelloxFirst, "444", app::OpenQuelloxOptionsDialog},
      {app::kQuelloxOptionsTemplate, app::kQuelloxFirst, "99999999", app::OpenQuelloxOptionsDialog},
      {app::kRemoteOptionsTemplate, app::kRemoteOptionsFirst, "BBB.TXT", app::OpenRemoteOptionsDialog},
      {app::kRemoteOptionsTemplate, 1050, "99999999", app::OpenRemoteOptionsDialog},
  };
  for (const auto& f : fields) {
    for (const auto& w : ways) {
      SCOPED_TRACE(std::string(f.typed) + " " + w.way);
      std::vector<std::uint8_t> before;
      INT_PTR result = 0;
      dialogs_.clear();
      Run({[&] {
        before = SetImage(0);
        drv::OnDialogIdle(f.dialog, [&](HWND d) {
          SetFocus(GetDlgItem(d, f.field));
          SetDlgItemText(d, f.field, f.typed);  // typed: the field keeps the focus
          w.cancel(d);
        });
        result = f.open(Main());
      }});
      EXPECT_EQ(result, IDCANCEL);
      EXPECT_TRUE(SetImage(0) == before) << "data set 0 changed";
      EXPECT_TRUE(dialogs_.empty()) << dialogs_[0];
      EXPECT_EQ(app::CountUsedBackupSlots(), 0u);
    }
  }
}

// Escape, Cancel or the close box of the address dialog with an address typed: the link keeps its address.
TEST_F(LinkDialogTest, EveryCancelOfTheAddressDialogKeepsTheAddress) {
  for (int way = 0; way < 3; ++way) {
    SCOPED_TRACE(way);
    INT_PTR ended = 0;
    Run({[&] {
      PutRaw<std::uint8_t>(305, 42, 2, 0);
      PutRaw<std::uint8_t>(305, 42, 2, 1);
      drv::OnDialogIdle(app::kAddressTemplate, [&](HWND d) {
        SetFocus(GetDlgItem(d, app::kAddressField));
        SetDlgItemText(d, app::kAddressField, "5");
        if (way == 0) drv::PressKey(VK_ESCAPE);
        if (way == 1) drv::ClickItem(d, IDCANCEL);
        if (way == 2) SendMessage(d, WM_SYSCOMMAND, SC_CLOSE, 0);
      });
      ended = app::OpenInverterAddressDialog(Main()) ? 1 : 2;
    }});
    EXPECT_EQ(ended, 2);
    EXPECT_EQ(GetRaw(305, 42, 0), 2);
    EXPECT_EQ(GetRaw(305, 42, 1), 2);
    EXPECT_TRUE(dialogs_.empty()) << LastMessage();
  }
}

TEST_F(LinkDialogTest, TheQuelloxIsReformattedOnlyAfterACleanHeadCheck) {
  std::vector<std::uint8_t> before;
  std::uint8_t first_format = 0;
  std::uint8_t second_format = 0;
  Run({[&] {
    ConnectBox();
    int round = 0;
    drv::OnDialogIdle(app::kQuelloxOptionsTemplate, [&](HWND d) {
      ++round;
      drv::ClickItem(d, app::kQuelloxFormatButton);
    });
    ASSERT_EQ(app::OpenQuelloxOptionsDialog(Main()), IDOK);
    first_format = box_->memory()[0];
    EXPECT_TRUE(Contains(dialogs_, "re-formated from V4.0"));
    // Already in the old format: the check refuses, the box keeps its bytes.
    dialogs_.clear();
    auto memory = box_->memory();
    before.assign(memory.begin(), memory.end());
    ASSERT_EQ(app::OpenQuelloxOptionsDialog(Main()), IDOK);
    auto after = box_->memory();
    second_format = after[0];
    EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin()));
    EXPECT_FALSE(Contains(dialogs_, "re-formated from V4.0"));
    EXPECT_FALSE(dialogs_.empty());
    // No box on the line: nothing is formatted.
    dialogs_.clear();
    platform::comm::InstallPort("COM1", nullptr);
    ASSERT_EQ(app::OpenQuelloxOptionsDialog(Main()), IDOK);
    EXPECT_FALSE(Contains(dialogs_, "re-formated from V4.0"));
  }});
  EXPECT_NE(first_format, 2);
  EXPECT_EQ(second_format, first_format);
}

// ---- start action ----

TEST_F(LinkDialogTest, EachActionShowsItsOutcomeAndItsRefusal) {
  struct Case {
    int button;
    std::uint16_t action;  // element of record 13
    const char* done;
  };
  const Case cases[] = {
      {app::kSaveValuesButton, 0, nullptr},
      {app::kQuitFaultButton, 9, nullptr},
      {app::kLoadDefaultsButton, 4, nullptr},
      {app::kResetMemoButton, 14, "Action 'reset memo.' errorfree executed!"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> shown;
    Run({[&] {
      ConnectInverter();
      int round = 0;
      drv::OnDialogIdle(app::kStartActionTemplate, [&](HWND d) {
        if (round == 1) shown.push_back(LastMessage());
        if (round == 2) {
          shown.push_back(LastMessage());
          EndDialog(d, IDCANCEL);
          return;
        }
        device().RefuseAction(c.action, round == 1);
        ++round;
        drv::ClickItem(d, c.button);
      });
      dialogs_.clear();
      app::OpenStartActionDialog(Main());
    }});
    ASSERT_EQ(shown.size(), 2u) << c.button;
    EXPECT_NE(shown[0], shown[1]) << c.button;
    if (c.done != nullptr) {
      EXPECT_NE(shown[0].find(c.done), std::string::npos) << shown[0];
    }
    EXPECT_EQ(ilink::InverterConnected(), 0);
  }
}

TEST_F(LinkDialogTest, ResetSMemoryAndAutotuningGreyedForFamily2) {
  bool autotuning_enabled = true;
  Run({[&] {
    ConnectInverter();
    device().WriteNumber(5, 0, 2);
    device().WriteNumber(33, 139, 7);
    drv::OnDialogIdle(app::kStartActionTemplate, [&](HWND d) {
      autotuning_enabled = drv::Enabled(d, app::kAutotuningButton);
      if (dialogs_.empty()) {
        drv::ClickItem(d, app::kResetSMemoryButton);
        return;
      }
      drv::ClickItem(d, app::kAutotuningButton);  // greyed: nothing starts
      EndDialog(d, IDCANCEL);
    });
    app::OpenStartActionDialog(Main());
    EXPECT_EQ(drv::FindDialog(app::kActionProgressTemplate), nullptr);
  }});
  EXPECT_FALSE(autotuning_enabled);
  EXPECT_TRUE(Contains(dialogs_, "Action 'reset s-memory' errorfree executed!"));
  EXPECT_EQ(device().ReadNumber(33, 139), 0u);
}

// ---- guided actions ----

TEST(ActionStates, EachStateFollowsItsResultOrNext) {
  struct Case {
    std::uint16_t state;
    bool next;
    std::uint32_t ms;
    std::uint8_t result;
    std::uint16_t to;
  };
  const Case cases[] = {
      {0, false, 0, 0, 0},   {0, true, 0, 1, 1},    {1, false, 0, 0, 4},   {1, false, 0, 2, 3},
      {1, false, 0, 1, 2},   {1, false, 0, 3, 2},   {2, true, 0, 0, 1},    {3, true, 0, 0, 1},
      {3, false, 0, 0, 3},   {4, false, 0, 0, 5},   {4, false, 0, 2, 4},   {5, false, 0, 0, 6},
      {5, false, 0, 2, 5},   {5, false, 0, 1, 8},   {6, false, 3000, 0, 6}, {6, false, 3001, 1, 7},
      {7, false, 0, 0, 9},   {7, false, 0, 2, 8},   {8, true, 0, 0, 5},    {9, false, 0, 0, 11},
      {9, true, 0, 2, 9},    {9, false, 0, 3, 17},  {9, false, 0, 1, 10},  {10, true, 0, 0, 9},
      {11, false, 0, 0, 13}, {11, false, 0, 2, 12}, {12, true, 0, 0, 11},  {13, false, 0, 0, 16},
      {13, false, 0, 1, 14}, {14, false, 0, 0, 16}, {14, false, 0, 2, 14}, {14, false, 0, 1, 15},
      {15, true, 0, 0, 14},  {16, false, 0, 0, 16}, {17, false, 0, 0, 17}, {18, false, 0, 0, 65535},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(app::NextActionState({c.state, c.next, c.ms}, c.result), c.to)
        << "state " << c.state << " next " << c.next << " result " << int{c.result};
  }
}

class ActionProgressTest : public LinkDialogTest {
 protected:
  // Runs the phase test from the start dialog; the script acts on each state (it reads no window, so that a
  // round that does nothing lets the timer run). The states seen, in order.
  std::vector<std::uint16_t> RunPhaseTest(std::function<void(HWND, std::uint16_t)> act) {
    std::vector<std::uint16_t> seen;
    Run({[&] {
      ConnectInverter();
      PutRaw<std::uint16_t>(305, 160, 1000);
      device().WriteNumber(55, 6, 0);
      device().WriteNumber(33, 69, 253);
      device().SetActionBehaviour(17, 60000, 0);
      drv::OnDialogIdle(app::kStartActionTemplate, [](HWND d) { drv::ClickItem(d, app::kPhaseTestButton); });
      drv::OnDialogIdle(app::kActionProgressTemplate, [&](HWND d) {
        const std::uint16_t state = app::ActionProgressState();
        if (seen.empty() || seen.back() != state) seen.push_back(state);
        if (seen.size() > 40) EndDialog(d, IDCANCEL);
        act(d, state);
      });
      app::OpenStartActionDialog(Main());
    }});
    return seen;
  }
};

TEST_F(ActionProgressTest, ThePhaseTestRunsThroughItsStatesToSuccess) {
  std::string caption;
  std::string last_text;
  const auto seen = RunPhaseTest([&](HWND d, std::uint16_t state) {
    if (state == 0) {
      caption = drv::Text(d);
      drv::ClickItem(d, app::kActionNextButton);
    }
    if (state == 4 && !device().ReadNumber(36, 9)) device().set_enable(true);
    if (state == 14 && device().ReadNumber(36, 9)) device().set_enable(false);
    if (state == app::kStateSucceeded) {
      last_text = drv::ItemText(d, app::kActionStateText);
      drv::ClickItem(d, app::kActionNextButton);
    }
  });
  const std::vector<std::uint16_t> expected = {0, 1, 4, 5, 6, 7, 9, 11, 13, 14, 16};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(caption, "Action: B40 phase test");
  EXPECT_EQ(last_text.rfind("Action was ended successfully", 0), 0u) << last_text;
  EXPECT_EQ(device().operation_input(), 0);  // given back
  EXPECT_TRUE(boxes_.empty());
  EXPECT_EQ(ilink::InverterConnected(), 0);
}

// The instruction is plain text (not greyed), and from the running action on "step" and "result" show the
// inverter's progress and result.
TEST_F(ActionProgressTest, TheInstructionIsPlainTextAndStepAndResultFollowTheAction) {
  bool instruction_enabled = false;
  std::string step_before, step, result;
  const auto seen = RunPhaseTest([&](HWND d, std::uint16_t state) {
    if (state == 0) {
      instruction_enabled = IsWindowEnabled(GetDlgItem(d, app::kActionStateText)) != FALSE;
      step_before = drv::ItemText(d, app::kActionStateText + 1);
      device().WriteNumber(33, 66, 7);
      drv::ClickItem(d, app::kActionNextButton);
    }
    if (state == 4 && !device().ReadNumber(36, 9)) device().set_enable(true);
    if (state == 14 && device().ReadNumber(36, 9)) device().set_enable(false);
    if (state == app::kStateSucceeded) {
      step = drv::ItemText(d, app::kActionStateText + 1);
      result = drv::ItemText(d, app::kActionStateText + 2);
      drv::ClickItem(d, app::kActionNextButton);
    }
  });
  ASSERT_EQ(seen.back(), app::kStateSucceeded);
  EXPECT_TRUE(instruction_enabled);
  EXPECT_EQ(step, "253");  // done
  EXPECT_EQ(result, "7");
  EXPECT_NE(step_before, "253");
}

TEST_F(ActionProgressTest, EnableOnAtThePreparationIsRefusedAndCancelAbortsWith1414) {
  std::string text;
  const auto seen = RunPhaseTest([&](HWND d, std::uint16_t state) {
    if (state == 0) {
      device().set_enable(true);  // the operation input cannot change: the action is refused
      drv::ClickItem(d, app::kActionNextButton);
    }
    if (state == 3) {
      text = drv::ItemText(d, app::kActionStateText);
      drv::ClickItem(d, IDCANCEL);
    }
  });
  const std::vector<std::uint16_t> expected = {0, 1, 3};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(text.rfind("Please switch off enable at the inverter and click", 0), 0u) << text;
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_NE(boxes_[0].find("Please switch off enable at the inverter!"), std::string::npos);
  EXPECT_EQ(device().operation_input(), 0);
}

// Cancel while the phase test runs with the enable on: the operation input cannot go back at once, so the drive
// stays on serial; while "Please switch off enable at the inverter!" waits (longer than the drive's telegram
// monitoring), telegrams go on, so the drive does not trip, and once the enable is off and the box answered the
// input goes back to the terminals.
TEST_F(ActionProgressTest, CancelWhileTheActionRunsGivesTheInputBackOnceTheEnableIsOffWithoutATrip) {
  constexpr std::uint32_t kMonitoringMs = 5000;
  std::int64_t device_ms = 0;
  bool tripped_while_asked = false;
  std::size_t telegrams_while_asked = 0;
  drv::OnMessageBox([&](const drv::MessageBoxRecord& box) {
    boxes_.push_back(box.text);
    const std::size_t before = bus_->telegrams();
    for (int step = 0; step < 24; ++step) {  // the user reads for 12 s
      drv::Advance(500);
      device_ms += 500;
      device().Advance(device_ms * 1'000'000);
      if (device().tripped()) tripped_while_asked = true;
    }
    telegrams_while_asked = bus_->telegrams() - before;
    device().set_enable(false);
    return IDOK;
  });
  const auto seen = RunPhaseTest([&](HWND d, std::uint16_t state) {
    if (state == 0) {
      device().SetTelegramTimeout(kMonitoringMs);
      device().Advance(0);
      drv::ClickItem(d, app::kActionNextButton);
    }
    if (state == 4 && !device().ReadNumber(36, 9)) device().set_enable(true);
    if (state == 9) {
      EXPECT_EQ(device().operation_input(), 1);
      drv::ClickItem(d, IDCANCEL);
    }
  });
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), 9);
  ASSERT_EQ(boxes_.size(), 1u);
  EXPECT_NE(boxes_[0].find("Please switch off enable at the inverter!"), std::string::npos);
  EXPECT_FALSE(tripped_while_asked) << "fault " << device().ReadNumber(33, 58);
  EXPECT_GE(telegrams_while_asked, 10u);
  EXPECT_EQ(device().operation_input(), 0) << "the input went back";
  EXPECT_TRUE(dialogs_.empty()) << LastMessage();
}

// An operation input already on serial when the action takes it is said at once (the action's end keeps it so).
TEST_F(ActionProgressTest, AnInputFoundSerialIsSaid) {
  const auto seen = RunPhaseTest([&](HWND d, std::uint16_t state) {
    if (state == 0) {
      device().WriteNumber(55, 6, 1);
      drv::ClickItem(d, app::kActionNextButton);
    }
    if (state == 4) drv::ClickItem(d, IDCANCEL);
  });
  EXPECT_EQ(seen, (std::vector<std::uint16_t>{0, 1, 4}));
  ASSERT_EQ(dialogs_.size(), 1u);
  EXPECT_EQ(dialogs_[0].rfind("The operation input (A30) is already set to 'serial X3'.", 0), 0u) << dialogs_[0];
  EXPECT_EQ(device().operation_input(), 1);
}

}  // namespace
}  // namespace shell_test
