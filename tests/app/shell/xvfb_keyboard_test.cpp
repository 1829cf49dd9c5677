// The keyboard on the real vqpt32 under a window manager (openbox), with real key input: a dialog opens with the
// focus in its first field and Tab into a field selects its text, a digit of the File menu picks its one item, a
// letter two items share moves between them and Return picks, a click on another title while a menu is open
// opens that menu. Screenshots of each step are written to the test folder. Skipped without Xvfb, xdotool or
// openbox.
#include <fstream>
#include <optional>
#include <string>

#include "model/data_set.h"
#include "model/project_file.h"
#include "tests/app/xvfb_vqpt_fixture.h"

namespace xvfb_test {
namespace {

class KeyboardTest : public VqptXvfbTest {
 protected:
  void SetUp() override {
    VqptXvfbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    if (getenv("NO_WM")) return;
    if (access(xtest::kOpenbox, X_OK) != 0) GTEST_SKIP() << "no openbox";
    manager_.emplace(server_.display());
    ASSERT_TRUE(manager_->started()) << "openbox did not take the display";
  }
  // The program in the test's folder, with `ini` as its settings file; its main window, or 0.
  Window Start(const std::string& ini = {}) {
    const std::string binary = CopyProgramToFolder();
    if (!ini.empty()) std::ofstream(folder_.path() / "vqpt32.ini") << ini;
    program_.emplace(binary, server_.display());
    const Window main = WaitForMainWindow(*program_);
    if (main != 0) X({"windowfocus", "--sync", std::to_string(main)});
    return main;
  }
  void Close(Window main) {
    CloseAsWindowManager(user_, main);
    // A dialog that stored its fields leaves the file modified: the question before the end is answered No.
    if (const Window box = WaitForWindow("ZPR-Tool", 1500); box != 0 && box != main) X({"key", "n"});
    const auto code = program_->WaitExit(10000);
    EXPECT_EQ(code, std::optional<int>(0));
    if (code != std::optional<int>(0)) {
      for (const std::string& name : ShownWindows(user_)) ADD_FAILURE() << "still shown: " << name;
      SavePng(DefaultRootWindow(user_), "keyboard_not_closed.png");
      program_->Signal(SIGKILL);
    }
  }

  // A click on a title of the menu bar, `x` pixels into the main window.
  bool ClickTitle(Window main, int x) {
    const int y = manager_ ? GetSystemMetrics(SM_CYMENU) / 2
                           : GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYMENU) / 2;
    return X({"mousemove", "--window", std::to_string(main), std::to_string(x), std::to_string(y)}) &&
           X({"click", "1"});
  }
  // Tab after typed letters: once the protocol dialog's second field shows its text selected, the program has
  // handled the letters before it (a letter that closed the dialog leaves the Tab nothing to select).
  bool LettersHandled(Window protocol) {
    return X({"key", "Tab"}) && WaitFor([&] { return CountPixelsIn(protocol, kProtocolSecondField, kSelection) > 0; });
  }
  static constexpr RECT kProtocolSecondField{200, 33, 328, 51};  // "K05 R-filename"'s field, as drawn
  static constexpr int kRemoteTitleX = 273;
  static constexpr int kOptionsTitleX = 328;
  static constexpr std::uint32_t kSelection = 0x000080;  // a selected text's background

  std::optional<xtest::WindowManager> manager_;
  std::optional<Program> program_;
};

// Remote > Protocol: typed letters go into the first field; "c", Cancel's letter, does not close the dialog.
TEST_F(KeyboardTest, TheProtocolDialogTakesTypedLettersInItsFirstField) {
  const Window main = Start();
  ASSERT_NE(main, 0u);
  const Window protocol = PickUntilShown(
      [&] {
        if (!OpenMenuByKeys("alt+r")) return;
        X({"key", "o"});
      },
      "Protocol monitor values", 2);
  ASSERT_NE(protocol, 0u);
  ASSERT_TRUE(X({"type", "--delay", "50", "abc"}));
  ASSERT_TRUE(LettersHandled(protocol));
  EXPECT_NE(FindWindowNamed(user_, "Protocol monitor values"), 0u) << "a typed letter closed the dialog";
  SavePng(protocol, "keyboard_protocol_typed.png");
  ASSERT_TRUE(X({"key", "Escape"}));
  EXPECT_TRUE(WaitForWindowGone("Protocol monitor values"));
  Close(main);
}

// Remote > Protocol picked by the mouse: typed letters go into the first field as well.
TEST_F(KeyboardTest, TheProtocolDialogOpenedByTheMouseTakesTypedLetters) {
  const Window main = Start();
  ASSERT_NE(main, 0u);
  ASSERT_TRUE(ClickTitle(main, kRemoteTitleX));
  const Window drop = WaitForDropDown();
  ASSERT_NE(drop, 0u);
  ASSERT_TRUE(X({"mousemove", "--window", std::to_string(drop), "50", "106"}));
  ASSERT_TRUE(X({"click", "1"}));
  const Window protocol = WaitForPainted("Protocol monitor values");
  ASSERT_NE(protocol, 0u);
  ASSERT_TRUE(X({"type", "--delay", "50", "abc"}));
  ASSERT_TRUE(LettersHandled(protocol));
  EXPECT_NE(FindWindowNamed(user_, "Protocol monitor values"), 0u) << "a typed letter closed the dialog";
  SavePng(protocol, "keyboard_protocol_by_mouse.png");
  ASSERT_TRUE(X({"key", "Escape"}));
  EXPECT_TRUE(WaitForWindowGone("Protocol monitor values"));
  Close(main);
}

// Alt+F, 3: the first recent file (numbered after "File &1" and "File &2") opens at once.
TEST_F(KeyboardTest, TheFirstRecentFileOpensByItsDigit) {
  const auto project = folder_.path() / "recent.zpr";
  WriteProject(project);
  const Window main = Start("[lastfiles]\nfile1=" + project.string() + "\n");
  ASSERT_NE(main, 0u);
  ASSERT_TRUE(X({"key", "alt+f"}));
  ASSERT_NE(WaitForDropDown(), 0u);
  SavePng(DefaultRootWindow(user_), "keyboard_file_menu.png");
  ASSERT_TRUE(X({"key", "3"}));
  EXPECT_NE(WaitForWindow("ZPR-Tool - File 1: RECENT.ZPR"), 0u) << "the recent file did not open";
  Close(WaitForWindow("ZPR-Tool - File 1: RECENT.ZPR"));
}

// Remote, "s": "&Start action" and "Userdefined &short parameterlist" share the letter; it moves between them and
// Return picks the highlighted one.
TEST_F(KeyboardTest, ALetterTwoItemsShareMovesBetweenThemAndReturnPicks) {
  const Window main = Start();
  ASSERT_NE(main, 0u);
  ASSERT_TRUE(X({"key", "alt+r"}));
  const Window drop = WaitForDropDown();
  ASSERT_NE(drop, 0u);
  // Each "s" moves the highlight: wait until the drop-down shows the move before the next key and the picture.
  for (int i = 0; i < 2; ++i) {
    const auto before = Screenshot(user_, drop);
    ASSERT_TRUE(X({"key", "s"}));
    ASSERT_TRUE(WaitForChangeFrom(drop, *before)) << "the highlight did not move";
  }
  SavePng(DefaultRootWindow(user_), "keyboard_shared_letter.png");
  EXPECT_EQ(FindWindowNamed(user_, "Start action in ZPR"), 0u) << "the letter picked an item";
  // The highlight is on the short list (the screenshot shows it and its hint in the status line); Return picks
  // it, and with no inverter on the line its read says so.
  ASSERT_TRUE(X({"key", "Return"}));
  EXPECT_NE(WaitForWindow("Fault serial communication"), 0u);
  ASSERT_TRUE(X({"key", "Return"}));
  EXPECT_TRUE(WaitForWindowGone("Fault serial communication"));
  Close(main);
}

// Remote > Protocol: Tab into the next field selects its text, so that a typed letter replaces it.
TEST_F(KeyboardTest, TabIntoAFieldSelectsItsText) {
  const Window main = Start();
  ASSERT_NE(main, 0u);
  const Window protocol = PickUntilShown(
      [&] {
        if (!OpenMenuByKeys("alt+r")) return;
        X({"key", "o"});
      },
      "Protocol monitor values", 2);
  ASSERT_NE(protocol, 0u);
  const int selected = CountPixels(protocol, kSelection);
  ASSERT_TRUE(X({"key", "Tab"}));
  EXPECT_TRUE(WaitFor([&] { return CountPixels(protocol, kSelection) > selected; })) << "no text selected";
  SavePng(protocol, "keyboard_tab_selects.png");
  ASSERT_TRUE(X({"key", "Escape"}));
  EXPECT_TRUE(WaitForWindowGone("Protocol monitor values"));
  Close(main);
}

// With the Remote menu open, a click on the title "Options" opens the Options menu.
TEST_F(KeyboardTest, AClickOnAnotherTitleOpensItsMenu) {
  const Window main = Start();
  ASSERT_NE(main, 0u);
  ASSERT_TRUE(ClickTitle(main, kRemoteTitleX));
  const Window remote = WaitForDropDown();
  ASSERT_NE(remote, 0u);
  XWindowAttributes first{};
  XGetWindowAttributes(user_, remote, &first);
  ASSERT_TRUE(ClickTitle(main, kOptionsTitleX));
  // The Options menu: a drop-down further right than the Remote menu.
  Window options = 0;
  EXPECT_TRUE(WaitFor([&] {
    options = WaitForDropDown(200);
    XWindowAttributes a{};
    return options != 0 && XGetWindowAttributes(user_, options, &a) && a.x > first.x;
  }, 5000));
  SavePng(DefaultRootWindow(user_), "keyboard_other_title.png");
  X({"key", "Escape"});
  X({"key", "Escape"});
  Close(main);
}

}  // namespace
}  // namespace xvfb_test
