// The real vqpt32 under a window manager (openbox) against the real inverter-sim program: the scope control window
// opened from the Remote menu after the message that there is no recording is the active window, and it polls at
// once: its state reads from the inverter and Start is offered, so the start key pressed in it, with no click
// elsewhere and back, starts the simulator's recorder. Every window taken in is counted; screenshots of the
// control window and of the screen are left in the test folder.
#include <gtest/gtest.h>

#include "app/templates/scope_templates.h"
#include "tests/app/xvfb_wm_sim_fixture.h"

namespace {

using namespace xvfb_test;

const std::string kControlCaption = "T.. ZPR-Scope-control";

class XvfbScopeUnderWindowManager : public VqptWindowManagerSimTest {
 protected:
  void SetUp() override {
    VqptWindowManagerSimTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    StartSimulator({});
  }
};

TEST_F(XvfbScopeUnderWindowManager, TheControlWindowPollsAsSoonAsItIsTheActiveWindow) {
  ManagedWindows taken(server_.display());
  ASSERT_TRUE(taken.ok());
  Program program(kVqptBinary, server_.display(), com1_);
  const Window main = WaitForMainWindow(program);
  ASSERT_NE(main, 0u);
  ASSERT_TRUE(WaitFor([&] { return ActiveWindow() == main; })) << "the manager did not activate the main window";
  const std::size_t before = taken.size();

  // Remote > ZPR-Scope... (the last row): a fresh project holds no recording (7.17), then the control window.
  ASSERT_NE(PickRemoteRow(10, kInformationCaption), 0u);
  ASSERT_TRUE(Answer(kInformationCaption));
  const Window control = WaitForPainted(kControlCaption);
  ASSERT_NE(control, 0u) << "no scope control window";
  ASSERT_TRUE(WaitFor([&] { return ActiveWindow() == control; })) << "the control window is not the active one";

  // The first poll reads the state ("inactive") and offers Start (greyed before, it takes no key): its key, pressed
  // in the active control window, starts the recorder.
  ASSERT_TRUE(WaitFor([&] {
    return ButtonShownEnabled(control, app::ScopeControlTemplate(), app::kScopeStartStopButton);
  })) << "Start was not offered\n" << sim_->Log();
  ASSERT_TRUE(Shoot(control, "vqpt32_xvfb_scope_wm_control")) << "the control window went";
  ASSERT_EQ(ActiveWindow(), control);
  ASSERT_EQ(sim_->Count("recorder armed"), 0u) << sim_->Log();
  const auto offered = Screenshot(user_, control);
  X({"key", "alt+t"});
  EXPECT_TRUE(sim_->WaitForLine("recorder armed", kWaitMs)) << "Start did not start the recorder\n" << sim_->Log();
  EXPECT_EQ(sim_->Count("recorder armed"), 1u) << sim_->Log();
  // The window shows the new state once its next poll has read it.
  EXPECT_TRUE(WaitForChangeFrom(control, *offered)) << "the control window did not show the start";
  EXPECT_TRUE(Shoot(control, "vqpt32_xvfb_scope_wm_started")) << "the control window went";
  EXPECT_EQ(taken.NamesAfter(before), (std::vector<std::string>{kInformationCaption, kControlCaption}));

  // Escape closes the control window, the manager's close the program: nothing asked, exit code 0.
  X({"key", "Escape"});
  EXPECT_TRUE(WaitForWindowGone(kControlCaption));
  CloseAsWindowManager(user_, main);
  EXPECT_EQ(program.WaitExit(kWaitMs), std::optional<int>(0));
  EXPECT_EQ(taken.NamesAfter(before), (std::vector<std::string>{kInformationCaption, kControlCaption}));
}

}  // namespace
