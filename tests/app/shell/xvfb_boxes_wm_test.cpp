// The real vqpt32 under a window manager (openbox) on a virtual X server, driven by real keys and clicks: a box that
// a page asks stands above the page, transient for it and active, and stays so when the user clicks the waiting
// page; once answered the page is active again. After File > Copy and its "Data are copied!" the program keeps
// the activation, so that Alt+F opens the File menu at once. The input-check window that Print opens for a wrong
// value stays behind the question "Wrong values in file. Continue?" and the print dialog after it, and leaves
// them the focus. The stacking is read from
// _NET_CLIENT_LIST_STACKING and the active window from _NET_ACTIVE_WINDOW; screenshots of the screen are left
// in the test folder.
#include <gtest/gtest.h>

#include <filesystem>

#include "model/data_set.h"
#include "model/project_file.h"
#include "tests/app/xvfb_wm_sim_fixture.h"
#include "tests/model/identity_fixture.h"
#include "tests/support/net_wm_state.h"

namespace {

using namespace xvfb_test;

const std::string kJumpTargets = "Menu jumptargets";
const std::string kInputError = "Input error";
const std::string kCopyCaption = "Copy file content";
const std::string kCopiedCaption = "ZPR-Tool";
const std::string kQuestionCaption = "ZPR-Tool";
const std::string kInputCheck = "Result of input-check";

class XvfbBoxesUnderWindowManager : public VqptWindowManagerSimTest {
 protected:
  void SetUp() override {
    VqptWindowManagerSimTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    binary_ = CopyProgramToFolder();
  }
  void ShootScreen(const std::string& name) { SavePng(DefaultRootWindow(user_), name); }

  std::string binary_;
};

TEST_F(XvfbBoxesUnderWindowManager, APagesInputErrorStaysAboveThePageThroughAClickAndGivesTheFocusBack) {
  Program program(binary_, server_.display());
  const Window main = WaitForMainWindow(program);
  ASSERT_NE(main, 0u);
  ASSERT_TRUE(WaitFor([&] { return ActiveWindow() == main; }));
  // Projecting, up from its first item over the last three: Menu jumptargets.
  const Window page = PickUntilShown(
      [&] {
        if (!OpenMenuByKeys("alt+p")) return;
        for (int i = 0; i < 3; ++i) X({"key", "Up"});
        X({"key", "Return"});
      },
      kJumpTargets, 2);
  ASSERT_NE(page, 0u) << "the page did not open";
  ASSERT_TRUE(WaitFor([&] { return ActiveWindow() == page; })) << "the page is not active";
  // A code that does not exist, then Tab: the page's input error.
  ASSERT_TRUE(X({"type", "--delay", "30", "Q77"}));
  ASSERT_TRUE(X({"key", "Tab"}));
  const Window box = WaitForPainted(kInputError);
  ASSERT_NE(box, 0u) << "no input error";
  EXPECT_TRUE(InFrontOf(box, page)) << "the box opened beneath its page, or without the activation";
  // A real click on the waiting page, away from the box.
  const XRectangle r = xtest::ScreenRectOf(user_, page);
  X({"mousemove", std::to_string(r.x + 8), std::to_string(r.y + r.height - 8)});
  X({"click", "1"});
  ASSERT_TRUE(xtest::ManagerCaughtUp(user_)) << "the window manager did not answer";
  EXPECT_TRUE(InFrontOf(box, page)) << "a click on the page buried its box";
  ShootScreen("vqpt32_xvfb_page_box_wm.png");
  ASSERT_TRUE(X({"key", "Return"}));
  ASSERT_TRUE(WaitForWindowGone(kInputError));
  EXPECT_TRUE(WaitFor([&] { return ActiveWindow() == page; })) << "the activation did not come back to the page";
  ASSERT_TRUE(X({"key", "Escape"}));
  ASSERT_TRUE(WaitForWindowGone(kJumpTargets));
  EXPECT_TRUE(WaitFor([&] { return ActiveWindow() == main; }));
  CloseAsWindowManager(user_, main);
  program.WaitExit(10000);
}

TEST_F(XvfbBoxesUnderWindowManager, AfterDataAreCopiedTheMainWindowHasTheKeyboard) {
  Program program(binary_, server_.display());
  const Window main = WaitForMainWindow(program);
  ASSERT_NE(main, 0u);
  ASSERT_TRUE(WaitFor([&] { return ActiveWindow() == main; }));
  const Window copy = PickUntilShown(
      [&] {
        if (!OpenMenuByKeys("alt+f")) return;
        X({"key", "c"});
      },
      kCopyCaption, 2);
  ASSERT_NE(copy, 0u) << "the copy dialog did not open";
  ASSERT_TRUE(WaitFor([&] { return ActiveWindow() == copy; }));
  ASSERT_TRUE(X({"key", "alt+1"}));
  const Window copied = WaitForPainted(kCopiedCaption);
  ASSERT_NE(copied, 0u) << "no \"Data are copied!\"";
  EXPECT_TRUE(WaitFor([&] { return ActiveWindow() == copied; })) << "the box is not active";
  ASSERT_TRUE(X({"key", "Return"}));
  ASSERT_TRUE(WaitForWindowGone(kCopiedCaption));
  EXPECT_TRUE(WaitFor([&] { return ActiveWindow() == main; })) << "no window of the program is active";
  // The keyboard is the main window's: Alt+F opens the File menu.
  ASSERT_TRUE(X({"key", "alt+f"}));
  EXPECT_NE(WaitForDropDown(), 0u) << "Alt+F did not open the File menu";
  ShootScreen("vqpt32_xvfb_copied_wm.png");
  X({"key", "Escape"});
  CloseAsWindowManager(user_, main);
  program.WaitExit(10000);
}

TEST_F(XvfbBoxesUnderWindowManager, TheInputCheckStaysBehindTheQuestionItAsks) {
  // A project with B20 control mode of set 1 far beyond its range.
  const std::filesystem::path project = folder_.path() / "plant.zpr";
  model::InitDataSet(1);
  ASSERT_TRUE(identity_test::PutRaw(40, 6, 200, 1));
  ASSERT_EQ(model::ProjectFileAccess(model::kProjectWriteProject, 1, project.c_str()), model::kFileDone);
  model::InitDataSet(1);
  Program program(binary_, server_.display(), "", {project.string()});
  const Window main = WaitForMainWindow(program, "ZPR-Tool - File 1: PLANT.ZPR");
  ASSERT_NE(main, 0u);
  ASSERT_TRUE(WaitFor([&] { return ActiveWindow() == main; }));
  // File > Print: the input check, and the question.
  const Window check = PickUntilShown(
      [&] {
        if (!OpenMenuByKeys("alt+f")) return;
        X({"key", "p"});  // shared with "Printer setu&p...": highlights "&Print...", Return picks it
        X({"key", "Return"});
      },
      kInputCheck, 1);
  ASSERT_NE(check, 0u) << "no input-check window";
  const Window question = WaitForPainted(kQuestionCaption);
  ASSERT_NE(question, 0u) << "no question";
  EXPECT_TRUE(WaitFor([&] { return ActiveWindow() == question && xtest::StackedAbove(user_, question, check); }, 5000))
      << "the input-check window covers the question or took its focus";
  ASSERT_TRUE(xtest::Painted(user_, check));
  ShootScreen("vqpt32_xvfb_input_check_wm.png");
  EXPECT_EQ(ActiveWindow(), question);
  // Yes: the print dialog, above the input-check window and with the focus.
  ASSERT_TRUE(X({"key", "y"}));
  const Window print = WaitForPainted("Print");
  ASSERT_NE(print, 0u) << "no print dialog";
  EXPECT_TRUE(WaitFor([&] { return ActiveWindow() == print && xtest::StackedAbove(user_, print, check); }, 5000))
      << "the input-check window covers the print dialog or took its focus";
  ShootScreen("vqpt32_xvfb_input_check_print_wm.png");
  ASSERT_TRUE(X({"key", "Escape"}));  // Cancel: nothing is printed
  EXPECT_TRUE(WaitForWindowGone("Print"));
  CloseAsWindowManager(user_, main);
  program.WaitExit(10000);
}

}  // namespace
