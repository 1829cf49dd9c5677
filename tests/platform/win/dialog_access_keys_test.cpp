// Access keys in dialogs, laid out as the inverter address dialog is: "&OK", "OK and send / read now &starting"
// and "&Search nodes" (two buttons share S). A key that one control owns acts on it (a button is pressed, a check
// box is focused and clicked, a label focuses the field after it); a key that several share moves the focus among
// them in turn and presses nothing. Only usable controls count, and neither a field's contents nor a text drawn
// without prefixes carries a key.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/testing/driver.h"
#include "platform/win/controls.h"
#include "platform/win/dialog.h"
#include "platform/win/input.h"
#include "platform/win/window.h"

namespace {

namespace drv = platform::testing;

constexpr int kNameLabel = 200;
constexpr int kField = 201;
constexpr int kRemote = 202;
constexpr int kPlainText = 203;
constexpr int kStartButton = 4;
constexpr int kSearchButton = 3;

// The label comes right before the field, so its key focuses the field; the start and search
// buttons share S; SS_NOPREFIX makes '&' in the plain text an ordinary character.
constexpr DialogItemTemplate kItems[] = {
    {kNameLabel, WC_STATIC, "&new inverter address", SS_LEFT, 8, 10, 84, 10},
    {kField, WC_EDIT, "", ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 96, 8, 32, 12},
    {IDOK, WC_BUTTON, "&OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 8, 30, 40, 14},
    {kStartButton, WC_BUTTON, "OK and send / read now &starting", BS_PUSHBUTTON | WS_TABSTOP, 52, 30, 130, 14},
    {kSearchButton, WC_BUTTON, "&Search nodes", BS_PUSHBUTTON | WS_TABSTOP, 186, 30, 60, 14},
    {kRemote, WC_BUTTON, "&Remote", BS_AUTOCHECKBOX | WS_TABSTOP, 8, 50, 60, 10},
    {kPlainText, WC_STATIC, "&Xtra & more", SS_LEFT | SS_NOPREFIX, 80, 50, 80, 10},
};
constexpr DialogTemplate kDialog{WS_POPUP | WS_CAPTION | DS_MODALFRAME | WS_VISIBLE, 10, 10, 254, 70,
                                 "Change inverter address", kItems};

// Collects the id of each BN_CLICKED; cleared in SetUp and again before each case's keys.
std::vector<int> g_clicked;

// Returns TRUE for WM_INITDIALOG and for every WM_COMMAND, and FALSE for all other messages.
INT_PTR CALLBACK AddressLike(HWND, UINT message, WPARAM wparam, LPARAM) {
  if (message == WM_INITDIALOG) return TRUE;
  if (message == WM_COMMAND && HIWORD(wparam) == BN_CLICKED) g_clicked.push_back(LOWORD(wparam));
  return message == WM_COMMAND;
}

class DialogAccessKeysTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_clicked.clear();
    // A modeless dialog made from the template; it is registered with the driver so that pressed
    // keys go through its dialog key handling.
    dialog_ = CreateDialogIndirectParam(nullptr, &kDialog, nullptr, AddressLike, 0);
    ASSERT_TRUE(dialog_);
    drv::AddModelessDialog(dialog_);
    drv::PumpUntilIdle();
  }
  void TearDown() override { drv::RemoveModelessDialog(dialog_); }
  // The control id of the window that has the focus.
  int Focus() const { return GetDlgCtrlID(GetFocus()); }
  drv::Session session_;
  HWND dialog_ = nullptr;
};

struct Key {
  int vk;
  // Alt is held by default; false sends the plain letter.
  bool alt = true;
};

struct KeyCase {
  const char* name;
  std::function<void(HWND)> setup;
  int focus_before;
  std::vector<Key> keys;
  std::vector<int> focus_after;  // after each key
  std::vector<int> clicked;
};

TEST_F(DialogAccessKeysTest, ASharedKeyMovesTheFocusAndASoleKeyActs) {
  const auto none = [](HWND) {};
  const KeyCase cases[] = {
      {"Alt+S goes round the two S buttons and presses neither", none, kField, {{'S'}, {'S'}, {'S'}},
       {kStartButton, kSearchButton, kStartButton}, {}},
      {"Alt+S from the second S button goes on to the first", none, kSearchButton, {{'S'}}, {kStartButton}, {}},
      {"Alt+O presses OK without moving the focus", none, kField, {{'O'}}, {kField}, {IDOK}},
      {"Alt+R focuses and clicks the check box", none, kField, {{'R'}}, {kRemote}, {kRemote}},
      {"Alt+N: the label focuses the field after it", none, kSearchButton, {{'N'}}, {kField}, {}},
      {"a text drawn without prefixes has no key", none, kField, {{'X'}}, {kField}, {}},
      {"a field's contents carry no key", [](HWND d) { SetDlgItemText(d, kField, "&Zone"); }, kSearchButton,
       {{'Z'}}, {kSearchButton}, {}},
      {"the letter alone on a button follows the same rule", none, IDOK, {{'S', false}, {'S', false}},
       {kStartButton, kSearchButton}, {}},
      {"with one S button greyed the other owns the key and is pressed",
       [](HWND d) { EnableWindow(GetDlgItem(d, kStartButton), FALSE); }, kField, {{'S'}}, {kField}, {kSearchButton}},
      {"with one S button hidden the other owns the key and is pressed",
       [](HWND d) { ShowWindow(GetDlgItem(d, kSearchButton), SW_HIDE); }, kField, {{'S'}}, {kField}, {kStartButton}},
  };
  // Each case first undoes what a setup may have changed: the field's text, both S buttons enabled
  // and shown, and the check box cleared.
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    SetDlgItemText(dialog_, kField, "");
    for (int id : {kStartButton, kSearchButton}) {
      EnableWindow(GetDlgItem(dialog_, id), TRUE);
      ShowWindow(GetDlgItem(dialog_, id), SW_SHOW);
    }
    CheckDlgButton(dialog_, kRemote, BST_UNCHECKED);
    c.setup(dialog_);
    SetFocus(GetDlgItem(dialog_, c.focus_before));
    // Pumping lets the focus change settle before g_clicked is cleared, so only clicks caused by
    // the keys are counted.
    drv::PumpUntilIdle();
    g_clicked.clear();
    // Saved to prove afterwards that no key was typed into the field.
    const std::string field = drv::ItemText(dialog_, kField);
    std::vector<int> focus;
    for (const Key& k : c.keys) {
      // Alt keys go through PressAltKey; plain keys reach the focused control.
      if (k.alt) drv::PressAltKey(k.vk);
      else drv::PressKey(k.vk);
      focus.push_back(Focus());
    }
    EXPECT_EQ(focus, c.focus_after);
    EXPECT_EQ(g_clicked, c.clicked);
    EXPECT_EQ(drv::ItemText(dialog_, kField), field) << "a key was typed into the field";
  }
  // No key closed the dialog.
  EXPECT_TRUE(IsWindow(dialog_));
}

}  // namespace
