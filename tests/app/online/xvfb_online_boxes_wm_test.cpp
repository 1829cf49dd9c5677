// The real vqpt32 under openbox, driven by real input: the boxes and windows that the online windows open stand
// above the window they speak for and take the activation. File > Read Quellox with no box at the port: the
// fault box stands above the transfer dialog, also after a click on the main window, and OK ends the transfer.
// The stacking is read from _NET_CLIENT_LIST_STACKING, the active window from _NET_ACTIVE_WINDOW; screenshots
// are left in the test folder.
#include <gtest/gtest.h>

#include <optional>

#include "tests/app/xvfb_wm_sim_fixture.h"
#include "tests/support/net_wm_state.h"

namespace {

using namespace xvfb_test;

const std::string kTransferCaption = "ZPR-Tool";
const std::string kBoxFaultCaption = "Fault Quellox:";

class XvfbOnlineBoxesUnderOpenbox : public VqptWindowManagerSimTest {
 protected:
  void SetUp() override {
    VqptWindowManagerSimTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    binary_ = CopyProgramToFolder();
  }
  Window Active() { return xtest::NetActiveWindow(user_); }
  // `upper` stands above `lower`, is transient for it and is the active window, within 5 s.
  bool InFrontOf(Window upper, Window lower) {
    return WaitFor([&] {
      return Active() == upper && xtest::StackedAbove(user_, upper, lower) && xtest::TransientFor(user_, upper) == lower;
    }, 5000);
  }
  // A real click near a corner of `w` that `box` leaves free; false when the box covers every corner.
  bool ClickBeside(Window w, Window box) {
    const XRectangle r = xtest::ScreenRectOf(user_, w);
    const XRectangle b = xtest::ScreenRectOf(user_, box);
    constexpr int kInset = 6;
    for (const int x : {r.x + kInset, r.x + r.width - kInset}) {
      for (const int y : {r.y + r.height - kInset, r.y + kInset}) {
        if (x >= b.x && x < b.x + b.width && y >= b.y && y < b.y + b.height) continue;
        return X({"mousemove", std::to_string(x), std::to_string(y)}) && X({"click", "1"});
      }
    }
    return false;
  }

  std::string binary_;
};

TEST_F(XvfbOnlineBoxesUnderOpenbox, TheQuelloxFaultStandsAboveTheTransferDialogAndOkEndsIt) {
  Program program(binary_, server_.display());  // COM1 is a bare terminal: no box answers there
  const Window main = WaitForMainWindow(program);
  ASSERT_NE(main, 0u);
  ASSERT_TRUE(WaitFor([&] { return Active() == main; }));
  const Window fault = PickUntilShown(
      [&] {
        X({"key", "alt+f"});
        ASSERT_NE(WaitForDropDown(), 0u);
        X({"key", "r"});
      },
      kBoxFaultCaption, 2);
  ASSERT_NE(fault, 0u) << "no fault box";
  const Window dialog = FindWindowNamed(user_, kTransferCaption);
  ASSERT_NE(dialog, 0u) << "the transfer dialog is not there behind its fault";
  EXPECT_TRUE(InFrontOf(fault, dialog)) << "the fault opened beneath the transfer dialog";
  // The box hides the small dialog whole: the click goes to the main window, which waits for both.
  ASSERT_TRUE(ClickBeside(main, fault));
  EXPECT_TRUE(InFrontOf(fault, dialog)) << "a click on the main window buried the fault";
  SavePng(DefaultRootWindow(user_), "vqpt32_xvfb_quellox_fault_wm.png");
  EXPECT_TRUE(InFrontOf(fault, dialog)) << "the fault did not stay in front after the click";
  ASSERT_TRUE(X({"key", "Return"}));
  EXPECT_TRUE(WaitForWindowGone(kBoxFaultCaption));
  EXPECT_TRUE(WaitForWindowGone(kTransferCaption)) << "the transfer dialog stands on after its fault";
  EXPECT_TRUE(WaitFor([&] { return Active() == main; })) << "the main window did not get the activation back";
  CloseAsWindowManager(user_, main);
  EXPECT_EQ(program.WaitExit(10000), std::optional<int>(0));
}

}  // namespace
