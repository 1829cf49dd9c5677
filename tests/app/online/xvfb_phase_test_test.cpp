// The guided phase test of the real vqpt32 against the real simulated inverter, by real X input: Remote > Start
// action > B40 phase test; Next after the warning; the program switches the operation input to serial and asks
// for the enable at the inverter, which the simulator's hardware enable input gives; the action runs in the drive
// to its end; the program asks for the enable off again, gives the operation input back and reports the end.
// A screenshot of the last step is left in the test folder.
#include <gtest/gtest.h>

#include "tests/app/xvfb_sim_fixture.h"

namespace {

using namespace xvfb_test;

const std::string kStartAction = "Start action in ZPR";
const std::string kPhaseTest = "Action: B40 phase test";

class XvfbPhaseTest : public VqptSimTest {
 protected:
  void SetUp() override {
    VqptSimTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    StartSimulator({"--type", "43"});
  }
};

TEST_F(XvfbPhaseTest, RunsToItsEndWithTheEnableGivenAndTakenAtTheSimulator) {
  Program program(kVqptBinary, server_.display(), com1_);
  ASSERT_TRUE(program.started());
  const Window main = WaitForPainted(kFreshTitle);
  ASSERT_NE(main, 0u);
  const Window start = PickAndWait(
      [&] {
        // "s" is shared with "Userdefined &short ...": it highlights "&Start action", Return picks it.
        if (OpenMenuByKeys("alt+r")) {
          X({"key", "s"});
          X({"key", "Return"});
        }
      },
      kStartAction);
  ASSERT_NE(start, 0u);
  X({"key", "alt+p"});  // "B40 &phase test"
  const Window progress = WaitForPainted(kPhaseTest);
  ASSERT_NE(progress, 0u);
  X({"key", "alt+n"});  // Next after the warning
  // The program switches the input to serial and waits for the enable at the inverter.
  ASSERT_TRUE(sim_->WaitForLine("operation input 1", kWaitMs)) << sim_->Log();
  SavePng(progress, "vqpt32_xvfb_phase_test_enable.png");
  ASSERT_TRUE(sim_->Command("hw-enable on"));
  ASSERT_TRUE(sim_->WaitForLine("action 17 requested", kWaitMs)) << sim_->Log();
  ASSERT_TRUE(sim_->WaitForLine("action 17 running", kWaitMs)) << sim_->Log();
  ASSERT_TRUE(sim_->WaitForLine("action 17 done", kWaitMs)) << sim_->Log();
  ASSERT_TRUE(sim_->WaitForLine("action 17 ended", kWaitMs)) << sim_->Log();
  // Now it asks for the enable off; then it gives the input back.
  ASSERT_TRUE(sim_->Command("hw-enable off"));
  ASSERT_TRUE(sim_->WaitForLine("operation input 0", kWaitMs)) << sim_->Log();
  SavePng(progress, "vqpt32_xvfb_phase_test_end.png");
  EXPECT_EQ(sim_->Count("interrupted"), 0u) << sim_->Log();
  EXPECT_EQ(sim_->Count("tripped"), 0u) << sim_->Log();
  X({"key", "alt+n"});  // Next closes the ended action
  EXPECT_TRUE(WaitForWindowGone(kPhaseTest));
  EXPECT_EQ(FindWindowNamed(user_, kConflictCaption), 0u);

  CloseAsWindowManager(user_, main);
  EXPECT_EQ(program.WaitExit(kWaitMs), std::optional<int>(0));
}

// Cancel (Escape) while the action runs with the enable on: the box that asks for the enable off stays open longer
// than the drive's telegram monitoring (5 s) without a trip, and once the enable is off and the box answered the
// operation input goes back to the terminals.
TEST_F(XvfbPhaseTest, CancelWhileItRunsGivesTheInputBackWithoutATrip) {
  Program program(kVqptBinary, server_.display(), com1_);
  ASSERT_TRUE(program.started());
  const Window main = WaitForPainted(kFreshTitle);
  ASSERT_NE(main, 0u);
  const Window start = PickUntilShown(
      [&] {
        if (!OpenMenuByKeys("alt+r")) return;
        X({"key", "s"});  // shared with "Userdefined &short ...": highlights "&Start action", Return picks it
        X({"key", "Return"});
      },
      kStartAction, 2);
  ASSERT_NE(start, 0u);
  X({"key", "alt+p"});  // "B40 &phase test"
  const Window progress = WaitForWindow(kPhaseTest);
  ASSERT_NE(progress, 0u);
  X({"key", "alt+n"});  // Next after the warning
  ASSERT_TRUE(sim_->WaitForLine("operation input 1", 10000)) << sim_->Log();
  ASSERT_TRUE(sim_->Command("hw-enable on"));
  ASSERT_TRUE(sim_->WaitForLine("action 17 running", 15000)) << sim_->Log();
  X({"key", "Escape"});  // Cancel
  const Window box = WaitForPainted("ZPR-Tool motor action");
  ASSERT_NE(box, 0u) << "no box after the Cancel";
  // The user reads: the elapsed time is what is checked, longer than the drive's telegram monitoring.
  Pause(7000);
  SavePng(DefaultRootWindow(user_), "vqpt32_xvfb_phase_test_cancel.png");
  EXPECT_EQ(sim_->Count("tripped"), 0u) << sim_->Log();
  EXPECT_EQ(sim_->Count("operation input 0"), 0u) << "given back with the enable on?\n" << sim_->Log();
  ASSERT_TRUE(sim_->Command("hw-enable off"));
  ASSERT_TRUE(sim_->WaitForLine("hardware enable off", 5000)) << sim_->Log();
  X({"key", "Return"});  // OK
  ASSERT_TRUE(sim_->WaitForLine("operation input 0", 15000)) << sim_->Log();
  EXPECT_TRUE(WaitForWindowGone(kPhaseTest));
  EXPECT_TRUE(WaitForWindowGone("ZPR-Tool motor action"));
  EXPECT_EQ(sim_->Count("tripped"), 0u) << sim_->Log();

  CloseAsWindowManager(user_, main);
  EXPECT_EQ(program.WaitExit(15000), std::optional<int>(0));
}

}  // namespace
