/*
 * These tests open a modal dialog from a template registered under kTemplate and owned by a
 * visible main window, and drive it from driver idle callbacks that type, click, press keys and
 * end it. TestDialog records each WM_COMMAND as a Command in the global g, together with the focus
 * at OK and the button states seen at a click, and ends with 7 on OK and 8 on Cancel. Tail cuts
 * that log at the first match so a test checks only the order of the notifications that follow an
 * action. SetUp resets g, so fields such as init_return and fill must be set after SetUp and
 * before Run. Other tests cover template makers, nested dialogs, ended dialogs, child pages,
 * message boxes and GetDlgItemInt parsing.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/testing/driver.h"
#include "platform/testing/message_log.h"
#include "platform/win/controls.h"
#include "platform/win/dialog.h"
#include "platform/win/input.h"
#include "platform/win/input_injection.h"
#include "platform/win/message_box.h"
#include "platform/win/message_loop.h"
#include "platform/win/window.h"

namespace {

using platform::testing::Command;
namespace drv = platform::testing;

constexpr int kEdit = 101;
constexpr int kCheck = 102;
// The three radio ids are consecutive because CheckRadioButton checks one id of the range
// kRadioA..kRadioC and clears the others.
constexpr int kRadioA = 110;
constexpr int kRadioB = 111;
constexpr int kRadioC = 112;
constexpr int kCombo = 120;

// WS_GROUP on A starts the radio group and WS_GROUP on the combo ends it; tab order follows the
// template order.
constexpr DialogItemTemplate kItems[] = {
    {kEdit, WC_EDIT, "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 10, 10, 80, 12},
    {kCheck, WC_BUTTON, "Check", BS_AUTOCHECKBOX | WS_TABSTOP, 10, 30, 80, 10},
    {kRadioA, WC_BUTTON, "A", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, 10, 45, 40, 10},
    {kRadioB, WC_BUTTON, "B", BS_AUTORADIOBUTTON, 10, 55, 40, 10},
    {kRadioC, WC_BUTTON, "C", BS_AUTORADIOBUTTON, 10, 65, 40, 10},
    {kCombo, WC_COMBOBOX, "", CBS_DROPDOWNLIST | WS_GROUP | WS_TABSTOP, 10, 80, 80, 60},
    {IDOK, WC_BUTTON, "OK", BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP, 100, 10, 40, 14},
    {IDCANCEL, WC_BUTTON, "Cancel", BS_PUSHBUTTON | WS_TABSTOP, 100, 30, 40, 14},
};
constexpr DialogTemplate kDialog{WS_POPUP | WS_CAPTION | DS_MODALFRAME, 10, 10, 160, 150, "Test", kItems};
constexpr int kTemplate = 50;

// Everything one dialog run shows to the test; SetUp assigns a fresh Seen.
struct Seen {
  std::vector<Command> commands;
  int focus_at_ok = -1;
  std::vector<UINT> radio_at_click;
  // 99 is not a button state, so it marks that no click on the check box was seen.
  UINT check_at_click = 99;
  int init_return = TRUE;
  bool fill = false;
  int user_messages = 0;  // WM_USER: the print job's page message in the programs
};
// The shared record; the test's idle callbacks read the same values the dialog procedure writes
// into it.
Seen g;
bool g_box_on_ok = false;  // the next OK opens a box after ending the dialog

INT_PTR CALLBACK TestDialog(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
  if (message == WM_USER) ++g.user_messages;
  switch (message) {
    case WM_INITDIALOG:
      // A starts checked, so A is the group's tab stop.
      CheckRadioButton(dialog, kRadioA, kRadioC, kRadioA);
      SendDlgItemMessage(dialog, kCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("zero"));
      SendDlgItemMessage(dialog, kCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("one"));
      SendDlgItemMessage(dialog, kCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("two"));
      // With fill the procedure sets text, selection and check itself, so the test can see which
      // program calls raise notifications.
      if (g.fill) {
        SetDlgItemText(dialog, kEdit, "fill");
        SendDlgItemMessage(dialog, kCombo, CB_SETCURSEL, 1, 0);
        CheckDlgButton(dialog, kCheck, BST_CHECKED);
      }
      // TRUE lets the dialog focus its first tab stop; FALSE leaves the focus alone.
      return g.init_return;
    case WM_COMMAND: {
      Command c{LOWORD(wparam), HIWORD(wparam)};
      g.commands.push_back(c);
      if (c.id == kRadioB && c.code == BN_CLICKED) {
        // The states are read inside the BN_CLICKED handler, so they show whether the auto button
        // changed its state before it notified.
        for (int id : {kRadioA, kRadioB, kRadioC}) g.radio_at_click.push_back(IsDlgButtonChecked(dialog, id));
      }
      if (c.id == kCheck && c.code == BN_CLICKED) g.check_at_click = IsDlgButtonChecked(dialog, kCheck);
      if (c.id == IDOK) {
        g.focus_at_ok = GetDlgCtrlID(GetFocus());
        // EndDialog only marks the dialog as ended; the code after it still runs, and with
        // g_box_on_ok a box opens while the dialog still shows.
        EndDialog(dialog, 7);
        if (g_box_on_ok) {
          g_box_on_ok = false;
          MessageBox(GetWindow(dialog, GW_OWNER), "stopped", "Information", MB_OK);
        }
      }
      if (c.id == IDCANCEL) EndDialog(dialog, 8);
      // Every command is reported as handled.
      return TRUE;
    }
    default: return FALSE;
  }
}

LRESULT MainProc(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProc(h, m, w, l); }

class DialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g = Seen{};
    // The template is registered by its integer name for the null module in every SetUp.
    platform::win::RegisterDialogTemplate(nullptr, MAKEINTRESOURCE(kTemplate), &kDialog);
    ASSERT_TRUE(platform::testing::RegisterTestWindowClass("TestMain", MainProc));
    main_ = CreateWindowEx(0, "TestMain", "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, nullptr, nullptr,
                           nullptr, nullptr);
    drv::PumpUntilIdle();
  }
  // Returns what EndDialog was given, or -1 when the dialog could not run.
  INT_PTR Run() { return DialogBoxParam(nullptr, MAKEINTRESOURCE(kTemplate), main_, TestDialog, 0); }
  // The commands from the first entry that matches `from` on.
  std::vector<Command> Tail(Command from) {
    // With no match the iterator is end() and the result is empty.
    auto it = std::find(g.commands.begin(), g.commands.end(), from);
    return std::vector<Command>(it, g.commands.end());
  }
  drv::Session session_;
  HWND main_ = nullptr;
};

// A template registered by its maker is made on the first look-up only, once, also for a look-up through another
// module; the dialog opens from it as from a registered table; a null maker removes the name.
TEST_F(DialogTest, TemplateMakerRunsOnTheFirstLookUpOnly) {
  constexpr int kMade = 51;
  // A non-null module handle, so the look-up through nullptr is a look-up through another module.
  HINSTANCE module = reinterpret_cast<HINSTANCE>(static_cast<std::uintptr_t>(0x5100));
  int made = 0;
  platform::win::RegisterDialogTemplateMaker(module, MAKEINTRESOURCE(kMade), [&made] {
    ++made;
    return &kDialog;
  });
  EXPECT_EQ(made, 0);
  // The look-up through the null module finds the maker registered for module and runs it.
  EXPECT_EQ(platform::win::FindDialogTemplate(nullptr, MAKEINTRESOURCE(kMade)), &kDialog);  // another module
  EXPECT_EQ(platform::win::FindDialogTemplate(module, MAKEINTRESOURCE(kMade)), &kDialog);
  // Two look-ups, one run of the maker.
  EXPECT_EQ(made, 1);
  drv::OnDialogIdle(kMade, [](HWND dialog) { EndDialog(dialog, 9); });
  // The dialog made through the maker runs and ends with 9, and opening it does not run the maker
  // again.
  EXPECT_EQ(DialogBoxParam(module, MAKEINTRESOURCE(kMade), main_, TestDialog, 0), 9);
  EXPECT_EQ(made, 1);
  platform::win::RegisterDialogTemplateMaker(module, MAKEINTRESOURCE(kMade), nullptr);
  // After the null maker the name finds nothing.
  EXPECT_EQ(platform::win::FindDialogTemplate(module, MAKEINTRESOURCE(kMade)), nullptr);
}

TEST_F(DialogTest, InitDialogTrueFocusesTheFirstTabStop) {
  int focus = 0;
  drv::OnDialogIdle(kTemplate, [&](HWND d) {
    focus = GetDlgCtrlID(GetFocus());
    EndDialog(d, 1);
  });
  EXPECT_EQ(Run(), 1);
  ASSERT_FALSE(g.commands.empty());
  // kEdit is the first tab stop, so its EN_SETFOCUS is the first command of all.
  EXPECT_EQ(g.commands.front(), (Command{kEdit, EN_SETFOCUS}));
  EXPECT_EQ(focus, kEdit);
}

TEST_F(DialogTest, InitDialogFalseLeavesTheFocusAlone) {
  g.init_return = FALSE;
  drv::OnDialogIdle(kTemplate, [](HWND d) { EndDialog(d, 1); });
  Run();
  EXPECT_EQ(std::count(g.commands.begin(), g.commands.end(), Command{kEdit, EN_SETFOCUS}), 0);
}

// Tail starts at the first EN_CHANGE; the edit's kill focus reaches the procedure before
// BN_CLICKED, so the focus is already on OK when the procedure handles the click.
TEST_F(DialogTest, ClickOnOkAfterTypingGivesKillFocusBeforeClicked) {
  drv::OnDialogIdle(kTemplate, [](HWND d) {
    drv::Type(GetDlgItem(d, kEdit), "12");
    drv::ClickItem(d, IDOK);
  });
  EXPECT_EQ(Run(), 7);
  std::vector<Command> expected{{kEdit, EN_CHANGE}, {kEdit, EN_UPDATE}, {kEdit, EN_CHANGE}, {kEdit, EN_KILLFOCUS},
                                {IDOK, BN_CLICKED}};
  EXPECT_EQ(Tail({kEdit, EN_CHANGE}), expected);
  EXPECT_EQ(g.focus_at_ok, IDOK);
}

// Refuses "bad" when the edit loses the focus: it logs the kill focus itself because this branch
// does not call TestDialog, shows a box and puts the focus back. The static guard stops re-entry
// while the box and SetFocus raise further kill focus notifications. text has room for 7
// characters.
INT_PTR CALLBACK RefusingPage(HWND dialog, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == WM_COMMAND && LOWORD(wparam) == kEdit && HIWORD(wparam) == EN_KILLFOCUS) {
    static bool guard = false;
    char text[8];
    GetDlgItemText(dialog, kEdit, text, sizeof text);
    if (!guard && std::string(text) == "bad") {
      guard = true;
      g.commands.push_back({kEdit, EN_KILLFOCUS});
      MessageBox(dialog, "Range of values", "Input", MB_OK | MB_ICONEXCLAMATION);
      SetFocus(GetDlgItem(dialog, kEdit));
      guard = false;
      return TRUE;
    }
  }
  return TestDialog(dialog, message, wparam, lparam);
}

// The field is cleared before EndDialog, so the kill focus as the page closes is not refused a
// second time.
TEST_F(DialogTest, RefusedEntryKeepsTheFocusAndTheClickOnOkDoesNotHappen) {
  int focus_after = 0;
  drv::OnDialogIdle(kTemplate, [&](HWND d) {
    drv::Type(GetDlgItem(d, kEdit), "bad");
    drv::ClickItem(d, IDOK);
    focus_after = GetDlgCtrlID(GetFocus());
    SetDlgItemText(d, kEdit, "");
    EndDialog(d, 3);
  });
  // Answers the refusal box.
  drv::AnswerMessageBox(IDOK);
  EXPECT_EQ(DialogBoxParam(nullptr, MAKEINTRESOURCE(kTemplate), main_, RefusingPage, 0), 3);
  EXPECT_EQ(drv::MessageBoxes().size(), 1u);
  EXPECT_EQ(focus_after, kEdit);
  // The refusal kept the focus in the edit, so the click on OK never reached the procedure.
  EXPECT_EQ(std::count(g.commands.begin(), g.commands.end(), Command{IDOK, BN_CLICKED}), 0);
  // The edit lost the focus to the box and got it back.
  std::vector<Command> expected{{kEdit, EN_KILLFOCUS}, {kEdit, EN_SETFOCUS}, {kEdit, EN_UPDATE}, {kEdit, EN_CHANGE},
                                {kEdit, EN_KILLFOCUS}};  // the last one as the page closes
  EXPECT_EQ(Tail({kEdit, EN_KILLFOCUS}), expected);
  // 0 means every modal loop was answered.
  EXPECT_EQ(drv::DeadlockCount(), 0);
}

TEST_F(DialogTest, EnterGivesIdokWithoutAFocusChange) {
  drv::OnDialogIdle(kTemplate, [](HWND d) {
    drv::Type(GetDlgItem(d, kEdit), "5");
    drv::PressKey(VK_RETURN);
  });
  EXPECT_EQ(Run(), 7);
  // The edit loses the focus only when the closing dialog hands activation back to its owner.
  std::vector<Command> expected{{kEdit, EN_UPDATE}, {kEdit, EN_CHANGE}, {IDOK, BN_CLICKED}, {kEdit, EN_KILLFOCUS}};
  // Return leaves the focus in the edit, so BN_CLICKED comes before EN_KILLFOCUS and focus_at_ok
  // is kEdit.
  EXPECT_EQ(Tail({kEdit, EN_UPDATE}), expected);
  EXPECT_EQ(g.focus_at_ok, kEdit);
}

TEST_F(DialogTest, EnterSendsNoProgramMessageAndFollowsTheDefaultTheProgramSets) {
  // DM_GETDEFID has the number WM_USER, which the print job uses for its own page message: Enter must not send it.
  drv::OnDialogIdle(kTemplate, [](HWND d) {
    SetFocus(GetDlgItem(d, kEdit));
    // With Cancel as the default button Return ends the dialog with 8.
    SendMessage(d, DM_SETDEFID, IDCANCEL, 0);
    EXPECT_EQ(SendMessage(d, DM_GETDEFID, 0, 0), MAKELONG(IDCANCEL, DC_HASDEFID));
    // Reset after DM_SETDEFID and DM_GETDEFID, so only messages raised by Return are counted.
    g.user_messages = 0;
    drv::PressKey(VK_RETURN);
  });
  EXPECT_EQ(Run(), 8);
  EXPECT_EQ(g.user_messages, 0);
}

TEST_F(DialogTest, AltMnemonicsClickAndFocus) {
  drv::OnDialogIdle(kTemplate, [](HWND d) {
    SetDlgItemText(d, kCheck, "&Remote");
    drv::PressKey('R');  // a plain letter in the edit is text, not a mnemonic
    EXPECT_FALSE(drv::Checked(d, kCheck));
    // With VK_MENU held the injected WM_SYSKEYDOWN/UP pair is taken as Alt+R; the key is released
    // after pumping so later input is plain.
    platform::win::SetKeyHeld(VK_MENU, true);
    platform::win::InjectKey(WM_SYSKEYDOWN, 'R');
    platform::win::InjectKey(WM_SYSKEYUP, 'R');
    drv::PumpUntilIdle();
    platform::win::SetKeyHeld(VK_MENU, false);
    EXPECT_TRUE(drv::Checked(d, kCheck));
    EXPECT_EQ(GetDlgCtrlID(GetFocus()), kCheck);
    EndDialog(d, 1);
  });
  Run();
}

TEST_F(DialogTest, EscapeGivesIdcancel) {
  drv::OnDialogIdle(kTemplate, [](HWND) { drv::PressKey(VK_ESCAPE); });
  EXPECT_EQ(Run(), 8);
  // Escape gives IDCANCEL, and the edit's kill focus follows only as the dialog closes.
  EXPECT_EQ(Tail({IDCANCEL, BN_CLICKED}), (std::vector<Command>{{IDCANCEL, BN_CLICKED}, {kEdit, EN_KILLFOCUS}}));
}

TEST_F(DialogTest, AutoButtonsSetTheirStateBeforeClicked) {
  drv::OnDialogIdle(kTemplate, [](HWND d) {
    drv::ClickItem(d, kRadioB);
    drv::ClickItem(d, kCheck);
    EndDialog(d, 1);
  });
  Run();
  // Read inside B's click: B is already checked and A already cleared.
  EXPECT_EQ(g.radio_at_click, (std::vector<UINT>{BST_UNCHECKED, BST_CHECKED, BST_UNCHECKED}));
  EXPECT_EQ(g.check_at_click, static_cast<UINT>(BST_CHECKED));
}

TEST_F(DialogTest, ProgramSetTextNotifiesChangeButSetCurSelAndSetCheckDoNot) {
  g.fill = true;
  int selected = -1;
  drv::OnDialogIdle(kTemplate, [&](HWND d) {
    EXPECT_EQ(drv::ItemText(d, kCombo), "one");
    drv::SelectItem(GetDlgItem(d, kCombo), 2);
    selected = static_cast<int>(SendDlgItemMessage(d, kCombo, CB_GETCURSEL, 0, 0));
    EndDialog(d, 1);
  });
  Run();
  // The program's SetDlgItemText gives EN_UPDATE and EN_CHANGE, the first commands of the run.
  EXPECT_EQ(g.commands.front(), (Command{kEdit, EN_UPDATE}));
  EXPECT_EQ(g.commands[1], (Command{kEdit, EN_CHANGE}));
  EXPECT_EQ(std::count(g.commands.begin(), g.commands.end(), Command{kCheck, BN_CLICKED}), 0);
  // CB_SETCURSEL in WM_INITDIALOG gave none; the only CBN_SELCHANGE comes from the driver's
  // SelectItem.
  EXPECT_EQ(std::count(g.commands.begin(), g.commands.end(), Command{kCombo, CBN_SELCHANGE}), 1);
  EXPECT_EQ(selected, 2);
}

// Starting on kEdit, six Tabs visit the tab stops in template order and wrap back to kEdit; one
// more with true as the second argument goes back to IDCANCEL. The radio group is entered at A,
// its checked button.
TEST_F(DialogTest, TabWalksTheTabStopsAndArrowsTheGroup) {
  std::vector<int> order;
  drv::OnDialogIdle(kTemplate, [&](HWND d) {
    for (int i = 0; i < 6; ++i) {
      drv::PressKey(VK_TAB);
      order.push_back(GetDlgCtrlID(GetFocus()));
    }
    drv::PressKey(VK_TAB, true);
    order.push_back(GetDlgCtrlID(GetFocus()));
    EndDialog(d, 1);
  });
  Run();
  // The checked radio button is the group's tab stop.
  EXPECT_EQ(order, (std::vector<int>{kCheck, kRadioA, kCombo, IDOK, IDCANCEL, kEdit, IDCANCEL}));
}

int g_inner_result = 0;
INT_PTR CALLBACK InnerDialog(HWND d, UINT m, WPARAM w, LPARAM) {
  if (m == WM_INITDIALOG) return TRUE;
  // Ends the inner dialog with 5; the Return that the test presses picks the default OK button.
  if (m == WM_COMMAND && LOWORD(w) == IDOK) EndDialog(d, 5);
  return FALSE;
}
constexpr DialogItemTemplate kInnerItems[] = {{IDOK, WC_BUTTON, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 5, 5, 40, 14}};
constexpr DialogTemplate kInner{WS_POPUP | WS_CAPTION, 0, 0, 60, 30, "Inner", kInnerItems};

INT_PTR CALLBACK OuterDialog(HWND d, UINT m, WPARAM w, LPARAM) {
  if (m == WM_INITDIALOG) return TRUE;
  if (m == WM_COMMAND && LOWORD(w) == 900) {
    // The inner dialog runs its own modal loop inside the outer procedure; the outer ends with 9
    // only after the inner returned.
    g_inner_result = static_cast<int>(DialogBoxIndirectParam(nullptr, &kInner, d, InnerDialog, 0));
    EndDialog(d, 9);
  }
  return FALSE;
}
constexpr DialogTemplate kOuter{WS_POPUP | WS_CAPTION, 0, 0, 80, 40, "Outer", {}};

TEST_F(DialogTest, NestedModalDialogsDisableOnlyTheirOwnerAndReturnInOrder) {
  // Logs WM_ENTERIDLE sent to the main window while the dialogs wait for input.
  platform::testing::MessageLog idle(main_, {WM_ENTERIDLE});
  std::vector<bool> enabled;  // main, outer while the inner runs
  HWND outer = nullptr;
  // Told apart by title: the outer posts command 900 to open the inner; the inner records enabled
  // states and presses Return.
  drv::OnAnyDialogIdle([&](HWND d) {
    char title[16];
    GetWindowText(d, title, sizeof title);
    if (std::string(title) == "Outer") {
      outer = d;
      PostMessage(d, WM_COMMAND, 900, 0);
    } else {
      enabled = {IsWindowEnabled(main_) != 0, IsWindowEnabled(outer) != 0, IsWindowEnabled(d) != 0};
      drv::PressKey(VK_RETURN);
    }
  });
  EXPECT_EQ(DialogBoxIndirectParam(nullptr, &kOuter, main_, OuterDialog, 0), 9);
  EXPECT_EQ(g_inner_result, 5);
  // The main window and the outer dialog are disabled while the inner runs; the inner itself is
  // enabled.
  EXPECT_EQ(enabled, (std::vector<bool>{false, false, true}));
  EXPECT_TRUE(IsWindowEnabled(main_));
  ASSERT_GE(idle.Count(WM_ENTERIDLE), 1);
  // The first idle message comes from the outer dialog's loop, with MSGF_DIALOGBOX and the outer
  // dialog's handle.
  EXPECT_EQ(idle.Entries()[0].wparam, static_cast<WPARAM>(MSGF_DIALOGBOX));
  EXPECT_EQ(reinterpret_cast<HWND>(idle.Entries()[0].lparam), outer);
  EXPECT_EQ(GetActiveWindow(), main_);
  EXPECT_EQ(drv::DeadlockCount(), 0);
}

TEST_F(DialogTest, ActivationAndFocusReturnToTheOwnerWhenTheDialogEnds) {
  EXPECT_EQ(GetActiveWindow(), main_);
  drv::OnDialogIdle(kTemplate, [](HWND d) { EndDialog(d, 1); });
  Run();
  EXPECT_EQ(GetActiveWindow(), main_);
  EXPECT_EQ(GetFocus(), main_);
}

// A dialog ended by its OK still shows while a box of its owner opened meanwhile runs its own loop; a click on its
// OK or its close box then reaches its procedure no more.
TEST_F(DialogTest, AnEndedDialogTakesNoFurtherCommand) {
  HWND dialog = nullptr;
  int answered = 0;
  drv::OnDialogIdle(kTemplate, [&](HWND d) {
    dialog = d;
    // OK ends the dialog with 7 and, as g_box_on_ok is set, opens a box from the procedure.
    drv::ClickItem(d, IDOK);
  });
  drv::OnMessageBox([&](const drv::MessageBoxRecord&) {
    // The first call does the work below; any later call answers at once.
    if (answered++) return IDOK;
    EXPECT_TRUE(IsWindowVisible(dialog));
    // What a click on OK sends (a headless click does not reach a window under a box).
    SendMessage(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
    // WM_CLOSE would normally reach the procedure as IDCANCEL; the counts below show neither it
    // nor the second OK arrived.
    SendMessage(dialog, WM_CLOSE, 0, 0);
    drv::PumpUntilIdle();
    return IDOK;
  });
  g_box_on_ok = true;
  EXPECT_EQ(Run(), 7);
  EXPECT_EQ(std::count(g.commands.begin(), g.commands.end(), Command{IDOK, BN_CLICKED}), 1);
  EXPECT_EQ(std::count(g.commands.begin(), g.commands.end(), Command{IDCANCEL, BN_CLICKED}), 0);
  EXPECT_EQ(drv::MessageBoxes().size(), 1u);
}

TEST_F(DialogTest, BadOwnerGivesZeroAndMissingTemplateMinusOne) {
  // Made and destroyed at once, so the owner handle no longer names a window.
  HWND gone = CreateWindowEx(0, "TestMain", "x", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  DestroyWindow(gone);
  EXPECT_EQ(DialogBoxParam(nullptr, MAKEINTRESOURCE(kTemplate), gone, TestDialog, 0), 0);
  // 4711 is registered nowhere, so the template is missing.
  EXPECT_EQ(DialogBoxParam(nullptr, MAKEINTRESOURCE(4711), main_, TestDialog, 0), -1);
}

TEST_F(DialogTest, UnansweredModalDialogIsADeadlockNotAHang) {
  // No idle callback ends the dialog; the driver reports a deadlock, the call returns -1 and the
  // owner is enabled again.
  EXPECT_EQ(Run(), -1);
  EXPECT_EQ(drv::DeadlockCount(), 1);
  EXPECT_TRUE(IsWindowEnabled(main_));
}

TEST_F(DialogTest, MessageBoxTakesTheScriptedAnswer) {
  drv::AnswerMessageBox(IDNO);
  EXPECT_EQ(MessageBox(main_, "Save before exit?", "ZPR-Tool", MB_YESNOCANCEL | MB_ICONQUESTION), IDNO);
  ASSERT_EQ(drv::MessageBoxes().size(), 1u);
  EXPECT_EQ(drv::MessageBoxes()[0].text, "Save before exit?");
  EXPECT_EQ(drv::MessageBoxes()[0].type, MB_YESNOCANCEL | MB_ICONQUESTION);
}

// TRUE only for WM_INITDIALOG, so focus goes to the first tab stop and nothing else is handled.
INT_PTR CALLBACK Quiet(HWND, UINT m, WPARAM, LPARAM) { return m == WM_INITDIALOG; }

TEST_F(DialogTest, ChildPageLendsItsControlsToTheFramesTabOrder) {
  static constexpr DialogItemTemplate kFrameItems[] = {
      {IDOK, WC_BUTTON, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 5, 60, 40, 14},
  };
  static constexpr DialogTemplate kFrame{WS_POPUP | WS_CAPTION | WS_VISIBLE, 0, 0, 120, 80, "Frame", kFrameItems};
  static constexpr DialogItemTemplate kPageItems[] = {
      {201, WC_EDIT, "", WS_BORDER | WS_TABSTOP, 5, 5, 40, 12},
      {202, WC_EDIT, "", WS_BORDER | WS_TABSTOP, 5, 20, 40, 12},
  };
  // DS_CONTROL makes the child page's edits part of the frame's tab order.
  static constexpr DialogTemplate kChild{WS_CHILD | WS_VISIBLE | DS_CONTROL, 0, 0, 100, 50, "", kPageItems};
  HWND frame = CreateDialogIndirectParam(nullptr, &kFrame, main_, Quiet, 0);
  HWND page = CreateDialogIndirectParam(nullptr, &kChild, frame, Quiet, 0);
  ASSERT_TRUE(page);
  EXPECT_EQ(GetParent(page), frame);
  // Registered as modeless so Tab is handled as a dialog key.
  drv::AddModelessDialog(frame);
  SetFocus(GetDlgItem(frame, IDOK));
  std::vector<int> order;
  for (int i = 0; i < 3; ++i) {
    drv::PressKey(VK_TAB);
    order.push_back(GetDlgCtrlID(GetFocus()));
  }
  // From OK, Tab goes through the page's two edits and back to OK.
  EXPECT_EQ(order, (std::vector<int>{201, 202, IDOK}));
}

TEST(DialogItemInt, ParsesLikeTheOriginal) {
  drv::Session session;
  struct Case {
    const char* text;
    BOOL is_signed;
    UINT value;
    BOOL ok;
  };
  // Spaces around the number are accepted; '-' is allowed only when signed; trailing text and
  // empty text fail; 4294967295 is the largest unsigned value and one more overflows; 2147483648
  // overflows the signed range.
  const Case cases[] = {
      {"42", FALSE, 42, TRUE},   {"  42 ", FALSE, 42, TRUE}, {"-7", TRUE, static_cast<UINT>(-7), TRUE},
      {"-7", FALSE, 0, FALSE},   {"4x", FALSE, 0, FALSE},     {"", FALSE, 0, FALSE},
      {"4294967295", FALSE, 4294967295u, TRUE}, {"4294967296", FALSE, 0, FALSE}, {"2147483648", TRUE, 0, FALSE},
  };
  static constexpr DialogItemTemplate kOne[] = {{1, WC_EDIT, "", WS_TABSTOP, 0, 0, 40, 12}};
  static constexpr DialogTemplate kT{WS_POPUP, 0, 0, 50, 20, "", kOne};
  // A dialog with no procedure; only its edit is used.
  HWND d = CreateDialogIndirectParam(nullptr, &kT, nullptr, nullptr, 0);
  ASSERT_TRUE(d);
  for (const Case& c : cases) {
    SetDlgItemText(d, 1, c.text);
    // 2 is neither TRUE nor FALSE, so the check proves GetDlgItemInt wrote the flag.
    BOOL ok = 2;
    EXPECT_EQ(GetDlgItemInt(d, 1, &ok, c.is_signed), c.value) << c.text;
    EXPECT_EQ(ok, c.ok) << c.text;
  }
}

}  // namespace
