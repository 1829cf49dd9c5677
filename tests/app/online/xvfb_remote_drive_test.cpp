// The real vqpt32 drives the real simulated inverter by remote control with real X input. Enabled, the drive's
// speed rises in the drive monitor; Stop and close stops it, asks to switch off the enable at the terminals
// (meanwhile the cycle sends the stop, so that the drive's telegram monitoring does not trip it) and switches the
// input back. The X display lost during the remote control: the drive is stopped and standard error says why the
// program ended. Ended by SIGTERM while the drive runs, the program stops
// it before it ends. Killed while the drive runs, the program's telegrams stop and the drive trips with the
// communication fault and stops within its monitoring time, the remote control having kept it satisfied until then. Every window shown is counted; screenshots are left in the test folder.
#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/app/xvfb_sim_fixture.h"

namespace {

using namespace xvfb_test;

constexpr int kMonitoringMs = 5000;  // the simulator's default
constexpr int kRemoteCycleMs = 3464;  // the remote control's cycle at the default polling interval
constexpr std::uint32_t kSpeedBar = 0xFF0000;  // the drive monitor's n-motor bar

class XvfbRemoteDriveTest : public VqptSimTest {
 protected:
  void SetUp() override {
    VqptSimTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    StartSimulator({});
  }
};

// The speed value of the simulator's state line, polled until `done` holds for it.
bool WaitForSpeed(sim_process::InverterSim& sim, const std::function<bool(long)>& done) {
  return xtest::WaitUntil([&] { return done(sim.StateValue("speed")); }, xtest::kWaitLimit,
                          [] { std::this_thread::sleep_for(std::chrono::milliseconds(250)); });
}

TEST_F(XvfbRemoteDriveTest, EnabledTheSpeedRisesInTheDriveMonitorAndStopAndCloseStopsTheDrive) {
  MappedWindows watched(server_.display());
  ASSERT_TRUE(watched.ok());
  Program program(kVqptBinary, server_.display(), com1_);
  const Window main = WaitForMainWindow(program);
  ASSERT_NE(main, 0u);
  const Window remote = OpenRemoteControl();
  ASSERT_NE(remote, 0u) << sim_->Log();
  const std::size_t opened = watched.size();

  // The drive monitor beside it, from the main window's Remote menu; the speed bar stands at 0.
  const Window monitor = PickRemoteItem(main, "d", kDriveMonitorCaption);
  ASSERT_NE(monitor, 0u) << "no drive monitor";
  const int standing = CountPixels(monitor, kSpeedBar);
  SavePng(monitor, "vqpt32_xvfb_remote_drive_monitor_standing.png");

  // Enabled with 1200 rpm: the drive follows its acceleration ramp (D00), and the bar grows with it.
  Activate(remote);
  ASSERT_TRUE(EnableByRemoteControl("1200")) << sim_->Log();
  ASSERT_TRUE(WaitForSpeed(*sim_, [](long speed) { return speed > 1000; })) << sim_->Log();
  ASSERT_TRUE(WaitFor([&] { return CountPixels(monitor, kSpeedBar) > standing + 200; }))
      << standing << " " << CountPixels(monitor, kSpeedBar);
  const int rising = CountPixels(monitor, kSpeedBar);
  const long reference = sim_->StateValue("reference");
  ASSERT_GT(reference, 1000) << sim_->Log();
  ASSERT_TRUE(WaitForSpeed(*sim_, [&](long speed) { return speed >= reference; })) << sim_->Log();
  ASSERT_TRUE(WaitFor([&] { return CountPixels(monitor, kSpeedBar) > rising + 200; }))
      << rising << " " << CountPixels(monitor, kSpeedBar);
  SavePng(DefaultRootWindow(user_), "vqpt32_xvfb_remote_drive_running.png");
  ASSERT_EQ(sim_->Count(" enabled"), 1u) << sim_->Log();

  // Stop and close: the drive is disabled and stops; the input cannot go back while the enable is on at the
  // terminals (2.25). While the question waits, only the stop is sent: nothing enables the drive again.
  Activate(remote);
  X({"key", "alt+s"});
  ASSERT_TRUE(sim_->WaitForLine("disabled", kWaitMs)) << sim_->Log();
  ASSERT_NE(WaitForPainted(kConflictCaption), 0u) << "no 2.25";
  ASSERT_TRUE(sim_->WaitForLine(" stopped", kWaitMs)) << sim_->Log();
  Pause(2 * kRemoteCycleMs);  // the elapsed time is what is checked: two cycles of the remote control
  EXPECT_EQ(sim_->Count(" enabled"), 1u) << "enabled again while the question waited\n" << sim_->Log();
  SavePng(DefaultRootWindow(user_), "vqpt32_xvfb_remote_drive_try_again.png");
  ASSERT_TRUE(sim_->Command("hw-enable off"));
  ASSERT_TRUE(sim_->WaitForLine("hardware enable off", kWaitMs));
  ASSERT_TRUE(Answer(kConflictCaption));  // Yes: try again
  ASSERT_TRUE(Answer(kInformationCaption));  // 7.15
  EXPECT_TRUE(sim_->WaitForLine("operation input 0", kWaitMs)) << sim_->Log();
  EXPECT_TRUE(WaitForWindowGone(kRemoteCaption));
  EXPECT_TRUE(WaitForWindowGone(kDriveMonitorCaption)) << "the monitor closes with the remote control";
  ASSERT_TRUE(FocusWindow(main));
  ASSERT_TRUE(HandledSoFar("alt+f"));
  EXPECT_EQ(watched.NamesAfter(opened),
            (std::vector<std::string>{kDriveMonitorCaption, kConflictCaption, kInformationCaption}));
  EXPECT_EQ(sim_->StateValue("state"), 2) << sim_->Log();
  EXPECT_EQ(sim_->StateValue("speed"), 0);
  EXPECT_EQ(sim_->Count("tripped"), 0u) << sim_->Log();

  CloseAsWindowManager(user_, main);
  EXPECT_EQ(program.WaitExit(kWaitMs), std::optional<int>(0));
}

// Without a monitor (whose poll would keep the link alive), the question 2.25 stays open longer than the drive's
// telegram monitoring time: the cycle's stop telegrams keep the drive stopped and under control, no fault 52 trips
// it, and Yes once the enable is off switches the input back.
TEST_F(XvfbRemoteDriveTest, WhileTryAgainWaitsTheStopKeepsTheMonitoringSatisfied) {
  MappedWindows watched(server_.display());
  ASSERT_TRUE(watched.ok());
  Program program(kVqptBinary, server_.display(), com1_);
  const Window main = WaitForMainWindow(program);
  ASSERT_NE(main, 0u);
  const Window remote = OpenRemoteControl();
  ASSERT_NE(remote, 0u) << sim_->Log();
  ASSERT_TRUE(EnableByRemoteControl("400")) << sim_->Log();
  const std::size_t opened = watched.size();
  X({"key", "alt+s"});
  ASSERT_TRUE(sim_->WaitForLine("disabled", kWaitMs)) << sim_->Log();
  ASSERT_NE(WaitForPainted(kConflictCaption), 0u) << "no 2.25";
  Pause(kMonitoringMs + kRemoteCycleMs);  // the elapsed time is what is checked: past the telegram monitoring
  EXPECT_EQ(sim_->Count("tripped"), 0u) << "the monitoring tripped the drive while the question waited\n" << sim_->Log();
  EXPECT_EQ(sim_->Count(" enabled"), 1u) << sim_->Log();
  ASSERT_TRUE(sim_->Command("hw-enable off"));
  ASSERT_TRUE(sim_->WaitForLine("hardware enable off", kWaitMs));
  ASSERT_TRUE(Answer(kConflictCaption));     // Yes: try again
  ASSERT_TRUE(Answer(kInformationCaption));  // 7.15
  EXPECT_TRUE(sim_->WaitForLine("operation input 0", kWaitMs)) << sim_->Log();
  EXPECT_TRUE(WaitForWindowGone(kRemoteCaption));
  ASSERT_TRUE(FocusWindow(main));
  ASSERT_TRUE(HandledSoFar("alt+f"));
  EXPECT_EQ(watched.NamesAfter(opened), (std::vector<std::string>{kConflictCaption, kInformationCaption}));
  EXPECT_EQ(sim_->Count("tripped"), 0u) << sim_->Log();
  EXPECT_EQ(sim_->StateValue("state"), 2) << sim_->Log();
  CloseAsWindowManager(user_, main);
  EXPECT_EQ(program.WaitExit(kWaitMs), std::optional<int>(0));
}

// The X display's connection is lost while the drive runs (the server ends the program's connection): the
// program stops the drive, ends with exit code 1 and says on standard error what happened.
TEST_F(XvfbRemoteDriveTest, TheDisplayLostStopsTheDriveAndStandardErrorSaysSo) {
  const std::filesystem::path errors = folder_.path() / "vqpt32.stderr";
  const std::string binary = xtest::CopyProgramWithItsFiles(ZPR_BIN_DIR, "vqpt32", folder_.path() / "bin").string();
  xtest::ChildProcess program("/bin/sh", {"-c", "exec \"$0\" 2>\"$1\"", binary, errors.string()},
                              {"DISPLAY=" + server_.display(), "COM1=" + com1_});
  ASSERT_TRUE(program.started());
  const Window main = WaitForPainted(kFreshTitle);
  ASSERT_NE(main, 0u);
  ASSERT_NE(OpenRemoteControl(), 0u) << sim_->Log();
  ASSERT_TRUE(EnableByRemoteControl("400")) << sim_->Log();
  XKillClient(user_, main);
  XSync(user_, False);
  EXPECT_EQ(program.WaitExit(kWaitMs), std::optional<int>(1));
  EXPECT_TRUE(sim_->WaitForLine("disabled", kWaitMs)) << sim_->Log();
  std::ifstream in(errors);
  const std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(said.find("vqpt32: the connection to the X display " + server_.display() + " was lost"), std::string::npos)
      << "standard error: '" << said << "'";
}

// SIGTERM while the drive runs: the program sends the stop of Stop and close (control word 0) before it ends by the
// signal, showing nothing on the way; the drive is disabled at once and runs down. The operation input stays serial:
// the drive refuses the switch back while the enable is on at its terminals, so its telegram monitoring later trips
// it, as it would on a real drive.
TEST_F(XvfbRemoteDriveTest, SigtermWhileTheDriveRunsStopsItBeforeTheEnd) {
  MappedWindows watched(server_.display());
  ASSERT_TRUE(watched.ok());
  Program program(kVqptBinary, server_.display(), com1_);
  ASSERT_NE(WaitForMainWindow(program), 0u);
  const Window remote = OpenRemoteControl();
  ASSERT_NE(remote, 0u) << sim_->Log();
  ASSERT_TRUE(EnableByRemoteControl("400")) << sim_->Log();
  ASSERT_EQ(sim_->Count("disabled"), 0u) << sim_->Log();
  SavePng(remote, "vqpt32_xvfb_remote_control_enabled.png");
  const std::size_t before = watched.size();
  ASSERT_TRUE(program.Signal(SIGTERM));
  const auto signalled = std::chrono::steady_clock::now();
  ASSERT_TRUE(sim_->WaitForLine("disabled", kWaitMs)) << sim_->Log();
  const auto stopped = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - signalled);
  EXPECT_LE(stopped.count(), 1500) << "the stop is bounded to about a second";
  EXPECT_EQ(program.WaitExit(kWaitMs), std::optional<int>(128 + SIGTERM));
  EXPECT_TRUE(watched.NamesAfter(before).empty()) << "a window showed on the way out";
  EXPECT_TRUE(sim_->WaitForLine(" stopped", kWaitMs)) << sim_->Log();
  EXPECT_EQ(sim_->Count("tripped"), 0u) << "stopped by the program, not by the monitoring\n" << sim_->Log();
  EXPECT_EQ(sim_->StateValue("state"), 2) << sim_->Log();
}

TEST_F(XvfbRemoteDriveTest, KilledWhileTheDriveRunsTheDriveTripsAndStopsWithinTheMonitoringTime) {
  Program program(kVqptBinary, server_.display(), com1_);
  ASSERT_TRUE(program.started());
  ASSERT_NE(WaitForPainted(kFreshTitle), 0u);
  ASSERT_NE(OpenRemoteControl(), 0u) << sim_->Log();
  ASSERT_TRUE(EnableByRemoteControl("400")) << sim_->Log();
  // Two cycles of the remote control (3464 ms at the default polling interval) keep the drive running: the
  // elapsed time is what is checked.
  Pause(2 * 3464 + 500);
  ASSERT_EQ(sim_->Count("tripped"), 0u) << sim_->Log();
  ASSERT_TRUE(program.Signal(SIGKILL));
  const auto killed = std::chrono::steady_clock::now();
  EXPECT_TRUE(program.WaitExit(kWaitMs).has_value());
  ASSERT_TRUE(sim_->WaitForLine("tripped code 52", kMonitoringMs + 2000)) << sim_->Log();
  const auto after = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - killed);
  EXPECT_LE(after.count(), kMonitoringMs + 1000);
  EXPECT_TRUE(sim_->WaitForLine(" stopped", kWaitMs)) << sim_->Log();
  EXPECT_EQ(sim_->StateValue("state"), 6);
}

}  // namespace
