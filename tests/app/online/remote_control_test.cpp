// The remote-control window against the simulated inverter in virtual time: the opening with its operation-input
// questions, enable and reference sent by the control word (at once and on timer 1003), the positioning commands
// with their outcome and refusal, Stop and close with the input switched back, and the stop on every way the
// window goes (its button, the program's end, a link fault of the cyclic send).
#include <gtest/gtest.h>
#include <signal.h>

#include "app/binding/dialog_binding.h"
#include "app/common/shell_state.h"
#include "app/online/remote_control.h"
#include "app/templates/remote_templates.h"
#include "model/input_check.h"
#include "platform/comm/port.h"
#include "platform/sys/clock.h"
#include "platform/win/termination.h"
#include "tests/app/transfer_fixture.h"

namespace shell_test {
namespace {

constexpr int kStopAndClose = IDCANCEL;
constexpr std::uint8_t kEnableFlag = 0x10;  // the enable byte's bit of the control flags
constexpr std::uint8_t kStopFlags = 0x3F;   // the flags of the stop telegram ("?")

bool Contains(const std::vector<std::string>& texts, const std::string& part) {
  for (const std::string& text : texts) {
    if (text.find(part) != std::string::npos) return true;
  }
  return false;
}

class RemoteControlTest : public TransferTest {
 protected:
  // The inverter with the operation input on the terminals (0) and the first remote-control form.
  void Prepare(std::uint16_t interval = 1000) {
    ConnectInverter();
    PutRaw<std::uint16_t>(305, 160, interval);
    PutRaw<std::uint8_t>(305, 157, 0);
    device().WriteNumber(55, 6, 0);
    device().set_enable(false);
  }
  // No test of this window expects a message box (the catalogue's internal errors come as boxes).
  void TearDown() override {
    EXPECT_TRUE(boxes_.empty()) << boxes_.size() << " message boxes, the first: " << (boxes_.empty() ? "" : boxes_[0]);
    TransferTest::TearDown();
  }
  HWND Window() { return app::ModelessWindow(app::Modeless::kRemoteControl); }
  void Open() { PostMessage(Main(), WM_COMMAND, 2095, 0); }
};

constexpr const char* kInputRestoredText = "The drive at the ZPR is stopped and the parameter\noperation input (A30) is being modified,\nlike before the remote controlling.";

TEST_F(RemoteControlTest, EnableAndReferenceAreSentAndStopAndCloseStopsTheDriveAndSwitchesTheInputBack) {
  std::size_t telegrams = 0;
  Run({
      [&] { Prepare(); Open(); },
      [&] {
        ASSERT_TRUE(IsWindow(Window()));
        // Not serial: 2.5 and 2.19 asked (yes), the input switched to serial.
        EXPECT_TRUE(Contains(dialogs_, "is not set to 'serial X3'"));
        EXPECT_TRUE(Contains(dialogs_, "can stop the running process"));
        EXPECT_EQ(device().operation_input(), 1);
        EXPECT_EQ(app::RemoteControlState().cycle_ms, 1732);
        EXPECT_TRUE(drv::MenuState(Main(), 2007).grayed);
        EXPECT_EQ(drv::ItemText(Window(), app::kRemoteReferenceLabel), "n-ref");
        EXPECT_FALSE(drv::Enabled(Window(), app::kRemoteProcessBlock));
        drv::Click(GetDlgItem(Window(), app::kRemoteReference));
        SetDlgItemText(Window(), app::kRemoteReference, "1500");
      },
      [&] { drv::Click(GetDlgItem(Window(), app::kRemoteEnable)); },
      [&] {
        EXPECT_EQ(device().control_word(), 4096);  // 1500 rpm at the 2 pole pairs the inverter reports
        EXPECT_EQ(device().control_flags() & kEnableFlag, kEnableFlag);
        EXPECT_FALSE(drv::Enabled(Window(), app::kRemoteProcessBlock));  // still greyed after the refill
        telegrams = bus_->telegrams();
        drv::Advance(1732);
        EXPECT_GT(bus_->telegrams(), telegrams);  // sent again on the timer
        EXPECT_TRUE(app::RemoteControlState().timer_on);
        dialogs_.clear();
        drv::ClickItem(Window(), kStopAndClose);
      },
      [&] {
        EXPECT_EQ(Window(), nullptr);
        EXPECT_EQ(device().control_word(), 0);
        EXPECT_EQ(device().device_state(), 2);
        EXPECT_EQ(device().operation_input(), 0);
        EXPECT_EQ(dialogs_, std::vector<std::string>{kInputRestoredText});  // 7.15 and nothing else
        EXPECT_EQ(ilink::InverterConnected(), 0);
        EXPECT_FALSE(drv::MenuState(Main(), 2007).grayed);
        telegrams = bus_->telegrams();
        drv::Advance(5000);
        EXPECT_EQ(bus_->telegrams(), telegrams);  // nothing is sent any more
      },
  });
  EXPECT_EQ(steps_run_, 5u);
  EXPECT_EQ(drv::DeadlockCount(), 0);
}

// F1 held at a tick of the cycle: the help's box comes after the tick, and the cycle goes on sending while it is
// open (a box inside the tick, before its timer was armed again, held the telegrams back until the drive's telegram
// monitoring tripped it). One box, however many ticks see F1 held.
TEST_F(RemoteControlTest, TheHelpBoxOfAHeldF1KeepsTheCycleSending) {
  constexpr char kNoHelp[] = "Help-system can not be initialized.";
  std::size_t sent_under_box = 0;
  drv::OnDialogIdle(2, [&](HWND d) {
    dialogs_.push_back(drv::ItemText(d, 100));
    if (dialogs_.back() == kNoHelp) {
      const std::size_t before = bus_->telegrams();
      drv::Advance(2 * 1732);
      sent_under_box = bus_->telegrams() - before;
    }
    EndDialog(d, 1);
  });
  Run({
      [&] { Prepare(); Open(); },
      [&] {
        ASSERT_TRUE(IsWindow(Window()));
        dialogs_.clear();
        drv::HoldKey(VK_F1);
        drv::Advance(2 * 1732);
        drv::ReleaseKey(VK_F1);
      },
      [&] {
        EXPECT_EQ(dialogs_, std::vector<std::string>{kNoHelp});
        EXPECT_GT(sent_under_box, 0u) << "the cycle stood still under the help's box";
        dialogs_.clear();
        drv::ClickItem(Window(), kStopAndClose);
      },
      [&] { EXPECT_EQ(dialogs_, std::vector<std::string>{kInputRestoredText}); },
  });
  EXPECT_EQ(steps_run_, 4u);
}

// Closed with a user list open (a window that keeps binding buffers of its own): the close shows 7.15 alone and
// leaves the list's buffers alone.
TEST_F(RemoteControlTest, StopAndCloseWithAUserListOpenShowsOnlyTheInputMessage) {
  std::size_t buffers = 0;
  Run({
      [&] { Prepare(); PostMessage(Main(), WM_COMMAND, 2099, 0); },
      [&] {
        buffers = app::CountUsedBackupSlots();
        Open();
      },
      [&] {
        ASSERT_TRUE(IsWindow(Window()));
        dialogs_.clear();
        drv::ClickItem(Window(), kStopAndClose);
      },
      [&] {
        EXPECT_EQ(Window(), nullptr);
        EXPECT_EQ(dialogs_, std::vector<std::string>{kInputRestoredText});
        EXPECT_EQ(app::CountUsedBackupSlots(), buffers);
      },
  });
  EXPECT_EQ(steps_run_, 4u);
}

// The identity the opening reads goes into the project's target: the project still passes its own input check
// (what Exit > Yes runs before saving), the software version kept within its device type's range.
TEST_F(RemoteControlTest, TheProjectPassesItsInputCheckAfterTheRemoteControl) {
  auto findings = [] {
    std::uint16_t count = 0;
    std::vector<char> report(model::kInputCheckReportSize);
    EXPECT_EQ(model::CheckParameterSet(0, &count, report.data(), static_cast<std::uint16_t>(report.size())), 0);
    return count == 0 ? std::string() : std::string(report.data());
  };
  Run({
      [&] {
        Prepare();
        EXPECT_EQ(findings(), "");
        Open();
      },
      [&] {
        ASSERT_TRUE(IsWindow(Window()));
        EXPECT_EQ(GetRaw(304, 1), device().identity().device_type);  // the target is the inverter now
        EXPECT_EQ(findings(), "");
        drv::ClickItem(Window(), kStopAndClose);
      },
      [&] { EXPECT_EQ(findings(), ""); },
  });
  EXPECT_EQ(steps_run_, 3u);
}

TEST_F(RemoteControlTest, OpeningAgainRaisesTheOpenWindowAndANoToTheInputQuestionOpensNothing) {
  Run({
      [&] { Prepare(); Open(); },
      [&] {
        const HWND first = Window();
        ASSERT_TRUE(IsWindow(first));
        const std::size_t asked = dialogs_.size();
        Open();
        PostMessage(Main(), WM_NULL, 0, 0);
        EXPECT_EQ(Window(), first);
        EXPECT_EQ(dialogs_.size(), asked);
        drv::ClickItem(first, kStopAndClose);
      },
      [&] {
        ASSERT_EQ(Window(), nullptr);
        device().WriteNumber(55, 6, 0);
        answers_ = {kNo};  // 2.5: the input stays as it is
        Open();
      },
      [&] {
        EXPECT_EQ(Window(), nullptr);
        EXPECT_EQ(device().operation_input(), 0);
        EXPECT_EQ(ilink::InverterConnected(), 0);  // the refusal gives the link back
        EXPECT_FALSE(drv::MenuState(Main(), 2007).grayed);
      },
  });
  EXPECT_EQ(steps_run_, 4u);
}

TEST_F(RemoteControlTest, EnableStillOnAtTheInverterAsksTryAgainAndNoClosesWith226) {
  Run({
      [&] { Prepare(); Open(); },
      [&] {
        ASSERT_TRUE(IsWindow(Window()));
        device().set_enable(true);
        dialogs_.clear();
        answers_ = {kYes, kNo};  // 2.25 twice
        drv::ClickItem(Window(), kStopAndClose);
      },
      [&] {
        EXPECT_EQ(Window(), nullptr);
        ASSERT_EQ(dialogs_.size(), 3u);
        EXPECT_NE(dialogs_[0].find("Try again?"), std::string::npos);
        EXPECT_NE(dialogs_[1].find("Try again?"), std::string::npos);
        EXPECT_NE(dialogs_[2].find("still not reset"), std::string::npos);
        EXPECT_EQ(device().operation_input(), 1);  // left serial: the user was told to reset it
        EXPECT_EQ(device().control_word(), 0);
        EXPECT_EQ(ilink::InverterConnected(), 0);
      },
  });
  EXPECT_EQ(steps_run_, 3u);
}

// Stop and close with the enable still on at the terminals: while 2.25 waits for the user, the cycle sends the stop
// (control word 0, the stop flags) and nothing else, however long the question stays open, so the drive stays
// stopped and its telegram monitoring (5 s) does not trip it; once it is answered the window is gone and nothing is
// sent any more. The device's clock follows the virtual one while the question is open.
class RemoteControlStopTest : public RemoteControlTest {
 protected:
  static constexpr std::uint32_t kMonitoringMs = 5000;
  static constexpr int kQuestionCycles = 4;  // the question stays open longer than the monitoring time
  void StopWhileEnableStaysOn(const std::function<void()>& press) {
    std::size_t at_question = 0, at_answer = 0, after = 0;
    bool asked = false, other_than_stop = false;
    Run({
        [&] {
          Prepare();
          device().SetTelegramTimeout(kMonitoringMs);
          device().Advance(0);
          Open();
        },
        [&] {
          ASSERT_TRUE(IsWindow(Window()));
          drv::Click(GetDlgItem(Window(), app::kRemoteReference));
          SetDlgItemText(Window(), app::kRemoteReference, "1500");
        },
        [&] { drv::Click(GetDlgItem(Window(), app::kRemoteEnable)); },
        [&] {
          ASSERT_EQ(device().control_flags() & kEnableFlag, kEnableFlag);
          device().set_enable(true);
          for (int id : {2, 3, 4}) {
            drv::OnDialogIdle(id, [&](HWND d) {
              dialogs_.push_back(drv::ItemText(d, 100));
              if (!asked) {
                // The user reads the question for four cycles of the window's timer.
                asked = true;
                at_question = bus_->telegrams();
                constexpr std::int64_t kStepMs = 433;
                for (std::int64_t t = kStepMs; t <= kQuestionCycles * 1732; t += kStepMs) {
                  drv::Advance(kStepMs);
                  device().Advance(t * 1'000'000);
                  if (device().control_word() != 0 || device().control_flags() != kStopFlags) other_than_stop = true;
                }
                at_answer = bus_->telegrams();
              }
              EndDialog(d, kNo);
            });
          }
          dialogs_.clear();
          press();
        },
        [&] {
          ASSERT_FALSE(dialogs_.empty());
          EXPECT_NE(dialogs_[0].find("Try again?"), std::string::npos);
          EXPECT_GE(at_answer - at_question, static_cast<std::size_t>(kQuestionCycles - 1))
              << "the stop was not sent while the question waited";
          EXPECT_FALSE(other_than_stop) << "the cycle sent the window's values";
          EXPECT_FALSE(device().tripped()) << "fault " << device().ReadNumber(33, 58) << " while the question waited";
          EXPECT_EQ(Window(), nullptr);
          EXPECT_EQ(device().control_word(), 0);
          EXPECT_EQ(device().control_flags(), kStopFlags) << "the last telegram is the stop";
          EXPECT_EQ(device().device_state(), 2);
          after = bus_->telegrams();
          drv::Advance(3 * 1732);
          EXPECT_EQ(bus_->telegrams(), after) << "sent after the window went";
        },
    });
    EXPECT_EQ(steps_run_, 5u);
  }
};

TEST_F(RemoteControlStopTest, TheStopIsSentOnTheCycleWhileTryAgainWaits) {
  StopWhileEnableStaysOn([&] { drv::ClickItem(Window(), kStopAndClose); });
}

TEST_F(RemoteControlTest, ALinkFaultStopsTheCyclicSendAndTheWindowSaysTheStopWasNotSent) {
  Run({
      [&] { Prepare(); Open(); },
      [&] { drv::Click(GetDlgItem(Window(), app::kRemoteEnable)); },
      [&] {
        ASSERT_TRUE(IsWindow(Window()));
        bus_->SetPersistentFault({sim::FaultKind::kDrop, 0});
        drv::Advance(1732);
      },
      [&] {
        ASSERT_TRUE(IsWindow(Window()));
        EXPECT_FALSE(app::RemoteControlState().timer_on);
        EXPECT_TRUE(app::RemoteControlState().stop_failed);
        EXPECT_NE(drv::ItemText(Window(), app::kRemoteStatus).find("may still be enabled"), std::string::npos);
        // What the drive was last sent (enable), not what the unsent stop would have made of it.
        EXPECT_TRUE(drv::Checked(Window(), app::kRemoteEnable));
        EXPECT_NE(drv::ItemText(Window(), app::kRemoteStatus).find("not confirmed"), std::string::npos);
        EXPECT_TRUE(Contains(dialogs_, "Inverter does not answer!"));
        // The link comes back: Stop and close sends the stop.
        bus_->SetPersistentFault({});
        drv::ClickItem(Window(), kStopAndClose);
      },
      [&] {
        EXPECT_EQ(Window(), nullptr);
        EXPECT_EQ(device().control_word(), 0);
        EXPECT_EQ(device().device_state(), 2);
        EXPECT_EQ(device().operation_input(), 0);
      },
  });
  EXPECT_EQ(steps_run_, 5u);
}

// The line is gone: after the cyclic send failed, Stop and close shows the link fault of its stop and closes; it
// does not go on to switch the input back, whose failure would blame the enable (2.23), and says that the input
// stays serial for the lost link.
TEST_F(RemoteControlTest, StopAndCloseAfterALostLinkShowsTheLinkFaultNotTheEnableMessage) {
  std::string cyclic_fault;
  Run({
      [&] { Prepare(); Open(); },
      [&] { drv::Click(GetDlgItem(Window(), app::kRemoteEnable)); },
      [&] {
        ASSERT_TRUE(IsWindow(Window()));
        bus_->SetPersistentFault({sim::FaultKind::kDrop, 0});
        dialogs_.clear();
        drv::Advance(1732);
      },
      [&] {
        ASSERT_TRUE(app::RemoteControlState().stop_failed);
        ASSERT_EQ(dialogs_.size(), 1u);
        cyclic_fault = dialogs_[0];
        dialogs_.clear();
        drv::ClickItem(Window(), kStopAndClose);
      },
      [&] {
        EXPECT_EQ(Window(), nullptr);
        ASSERT_EQ(dialogs_.size(), 2u);
        EXPECT_EQ(dialogs_[0], cyclic_fault);
        EXPECT_EQ(dialogs_[1].rfind("The link to the inverter is interrupted: the operation input (A30)\nstays 'serial X3'.", 0), 0u) << dialogs_[1];
        EXPECT_FALSE(Contains(dialogs_, "inverter-Enable"));
      },
  });
  EXPECT_EQ(steps_run_, 5u);
}

// The line pulled while the drive runs under remote control (the port reports an I/O fault, writes fail): every
// message names the link, the inverter that does not answer, none the PC's interface (1.42, 1.44, 1.33).
TEST_F(RemoteControlTest, APulledLineIsNamedAsTheLinksFaultUpToTheClose) {
  Run({
      [&] { Prepare(); Open(); },
      [&] { drv::Click(GetDlgItem(Window(), app::kRemoteEnable)); },
      [&] {
        ASSERT_TRUE(IsWindow(Window()));
        fake_->SetPersistentErrors(platform::comm::kErrIo);
        fake_->FailWrites(true);
        dialogs_.clear();
        drv::Advance(1732);
      },
      [&] { drv::ClickItem(Window(), kStopAndClose); },
      [&] {
        EXPECT_EQ(Window(), nullptr);
        ASSERT_FALSE(dialogs_.empty());
        EXPECT_TRUE(Contains(dialogs_, "Inverter does not answer!")) << ::testing::PrintToString(dialogs_);
        EXPECT_TRUE(Contains(dialogs_, "The link to the inverter is interrupted")) << ::testing::PrintToString(dialogs_);
        for (const char* other : {"Interface error", "Not all bytes", "Initialization error", "inverter-Enable"}) {
          EXPECT_FALSE(Contains(dialogs_, other)) << other << " in " << ::testing::PrintToString(dialogs_);
        }
      },
  });
  EXPECT_EQ(steps_run_, 5u);
}

// The line goes right after the stop went out: the input cannot be switched back, and the message is the link's
// fault, not 2.23 (which says the enable is on).
TEST_F(RemoteControlTest, ALinkLostBeforeTheSwitchBackShowsTheLinkFaultNotTheEnableMessage) {
  Run({
      [&] { Prepare(); Open(); },
      [&] {
        ASSERT_TRUE(IsWindow(Window()));
        dialogs_.clear();
        AfterTelegrams(bus_->telegrams() + 2, [&] { bus_->SetPersistentFault({sim::FaultKind::kDrop, 0}); });
        drv::ClickItem(Window(), kStopAndClose);
      },
      [&] {
        EXPECT_EQ(Window(), nullptr);
        EXPECT_EQ(device().control_word(), 0);
        EXPECT_EQ(device().operation_input(), 1);
        ASSERT_FALSE(dialogs_.empty());
        EXPECT_FALSE(Contains(dialogs_, "inverter-Enable")) << dialogs_[0];
        EXPECT_TRUE(Contains(dialogs_, "Inverter does not answer!")) << dialogs_[0];
      },
  });
  EXPECT_EQ(steps_run_, 3u);
}

// A drive left on serial by an earlier end (a killed program, a pulled line): the opening says that the input is
// serial already, and Stop and close offers the terminals instead of keeping serial without a word. Yes sets them
// (once the enable is off), No leaves the input serial, as the question said.
TEST_F(RemoteControlTest, AnInputFoundSerialIsSaidAtTheOpeningAndTheTerminalsAreOfferedAtTheEnd) {
  for (const int answer : {kYes, kNo}) {
    SCOPED_TRACE(answer == kYes ? "yes" : "no");
    Run({
        [&] {
          Prepare();
          device().WriteNumber(55, 6, 1);
          dialogs_.clear();
          Open();
        },
        [&] {
          ASSERT_TRUE(IsWindow(Window()));
          ASSERT_EQ(dialogs_.size(), 1u);
          EXPECT_EQ(dialogs_[0].rfind("The operation input (A30) is already set to 'serial X3'.", 0), 0u) << dialogs_[0];
          device().set_enable(true);
          dialogs_.clear();
          answers_ = {answer, kYes};  // the terminals; then 2.25 (enable still on): switched off, try again
          for (int id : {2, 3, 4}) {
            drv::OnDialogIdle(id, [&](HWND d) {
              dialogs_.push_back(drv::ItemText(d, 100));
              if (dialogs_.size() == 2) device().set_enable(false);
              const int given = answers_.empty() ? kNo : answers_.front();
              if (!answers_.empty()) answers_.pop_front();
              EndDialog(d, given);
            });
          }
          drv::ClickItem(Window(), kStopAndClose);
        },
        [&] {
          EXPECT_EQ(Window(), nullptr);
          ASSERT_FALSE(dialogs_.empty());
          EXPECT_NE(dialogs_[0].find("Should the operation input be set to '0:terminals' now?"), std::string::npos)
              << dialogs_[0];
          if (answer == kYes) {
            ASSERT_EQ(dialogs_.size(), 3u) << ::testing::PrintToString(dialogs_);
            EXPECT_NE(dialogs_[1].find("Try again?"), std::string::npos);
            EXPECT_EQ(dialogs_[2], "The drive at the ZPR is stopped and the parameter\noperation input (A30) is set to '0:terminals'.");
            EXPECT_EQ(device().operation_input(), 0);
          } else {
            EXPECT_EQ(dialogs_.size(), 1u) << ::testing::PrintToString(dialogs_);
            EXPECT_EQ(device().operation_input(), 1);
          }
          EXPECT_EQ(device().control_word(), 0);
          EXPECT_EQ(ilink::InverterConnected(), 0);
        },
    });
    EXPECT_EQ(steps_run_, 3u);
  }
}

TEST_F(RemoteControlTest, AStopThatCannotBeSentKeepsTheWindowOpenUntilStopAndCloseIsPressedAgain) {
  Run({
      [&] { Prepare(); Open(); },
      [&] {
        ASSERT_TRUE(IsWindow(Window()));
        bus_->SetPersistentFault({sim::FaultKind::kDrop, 0});
        SendMessage(Window(), WM_COMMAND, kStopAndClose, 0);
        ASSERT_TRUE(IsWindow(Window()));
        EXPECT_TRUE(app::RemoteControlState().stop_failed);
        EXPECT_NE(drv::ItemText(Window(), app::kRemoteStatus).find("could not be sent"), std::string::npos);
        EXPECT_NE(drv::ItemText(Window(), app::kRemoteStatus).find("not confirmed"), std::string::npos);
        SendMessage(Window(), WM_COMMAND, kStopAndClose, 0);
        EXPECT_EQ(Window(), nullptr);
      },
  });
  EXPECT_EQ(steps_run_, 2u);
}

TEST_F(RemoteControlTest, TheProgramsEndStopsTheDriveFirst) {
  Run({
      [&] { Prepare(); Open(); },
      [&] { drv::Click(GetDlgItem(Window(), app::kRemoteEnable)); },
      [&] {
        ASSERT_EQ(device().control_flags() & kEnableFlag, kEnableFlag);
        PostMessage(Main(), WM_CLOSE, 0, 0);
      },
  });
  EXPECT_EQ(device().control_word(), 0);
  EXPECT_EQ(device().device_state(), 2);
  EXPECT_EQ(device().operation_input(), 0);
  // A cyclic send that comes after the end's stop takes the cleared values: it cannot enable the drive again.
  ASSERT_EQ(ilink::SendControlWord(1, app::GetActiveFile()), ilink::kOk);
  EXPECT_EQ(device().control_flags() & kEnableFlag, 0);
}

// Ended from outside (SIGTERM, SIGINT, SIGHUP) with the drive enabled: the stop of Stop and close goes out in the
// program's normal flow before the end, with no question or message; without a remote control nothing is sent.
TEST_F(RemoteControlTest, ASignalStopsTheDriveAndSwitchesTheInputBackBeforeTheEnd) {
  std::vector<int> ended;
  platform::win::SetTerminationEnder([&](int cause) { ended.push_back(cause); });
  std::vector<std::function<void()>> steps = {[&] { Prepare(); }};
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    steps.push_back([&] { Open(); });
    steps.push_back([&] { drv::Click(GetDlgItem(Window(), app::kRemoteEnable)); });
    steps.push_back([&, signal] {
      ASSERT_EQ(device().control_flags() & kEnableFlag, kEnableFlag) << signal;
      ASSERT_EQ(device().operation_input(), 1) << signal;
      dialogs_.clear();
      ended.clear();
      raise(signal);
    });
    steps.push_back([&, signal] {
      EXPECT_EQ(ended, std::vector<int>{signal});
      EXPECT_EQ(device().control_word(), 0) << signal;
      EXPECT_EQ(device().device_state(), 2) << signal;
      EXPECT_EQ(device().operation_input(), 0) << signal;
      EXPECT_TRUE(dialogs_.empty()) << signal << ": " << LastMessage();
      // A cyclic send that comes after the stop takes the cleared values: it cannot enable the drive again.
      ASSERT_EQ(ilink::SendControlWord(1, app::GetActiveFile()), ilink::kOk) << signal;
      EXPECT_EQ(device().control_flags() & kEnableFlag, 0) << signal;
      // The test goes on where the program would have ended: the window closed as usual.
      drv::ClickItem(Window(), kStopAndClose);
    });
  }
  std::size_t telegrams = 0;
  steps.push_back([&] {
    ASSERT_EQ(Window(), nullptr);
    ended.clear();
    telegrams = bus_->telegrams();
    raise(SIGTERM);
  });
  steps.push_back([&] {
    // No remote control: the end sends nothing.
    EXPECT_EQ(ended, std::vector<int>{SIGTERM});
    EXPECT_EQ(bus_->telegrams(), telegrams);
  });
  Run(steps);
  EXPECT_EQ(steps_run_, steps.size());
  platform::win::SetTerminationEnder(nullptr);
}

// The positioning commands with positioning mode 2: each outcome and a refusal by the inverter.
TEST_F(RemoteControlTest, PositioningCommandsShowTheirOutcomeAndTheirRefusal) {
  struct Case {
    int button;
    std::uint16_t action;
    const char* done;
  };
  const Case cases[] = {
      {app::kRemotePosiStart, 21, "Posi.start action errorfree executed."},
      {app::kRemotePosiStep, 22, "Posi.step action errorfree executed."},
      {app::kRemoteTeachIn, 23, "Teach-in action errorfree executed"},
      {app::kRemoteReferencing, 24, "Reference has been started."},
  };
  auto check = [&](int box) {
    CheckDlgButton(Window(), box, BST_CHECKED);
    SendMessage(Window(), WM_COMMAND, MAKEWPARAM(box, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(Window(), box)));
  };
  std::vector<std::function<void()>> steps = {
      [&] {
        Prepare();
        device().WriteNumber(5, 9, 1);  // the positioning option
        device().WriteNumber(38, 56, 2);
        PutRaw<std::uint8_t>(38, 56, 2);
        Open();
      },
      // Without the enable the drive does not start a command.
      [&] {
        ASSERT_TRUE(IsWindow(Window()));
        dialogs_.clear();
        drv::ClickItem(Window(), app::kRemotePosiStart);
      },
      [&] {
        EXPECT_TRUE(Contains(dialogs_, "enable-signal is not high")) << LastMessage();
        device().set_enable(true);
        check(app::kRemoteEnable);
        check(app::kRemoteFirstInput);  // BE 1, enable right
      },
  };
  for (const Case& c : cases) {
    steps.push_back([&, c] {
      ASSERT_TRUE(IsWindow(Window()));
      EXPECT_TRUE(drv::Enabled(Window(), c.button));
      EXPECT_FALSE(drv::Enabled(Window(), app::kRemoteReference));
      dialogs_.clear();
      device().RefuseAction(c.action, false);
      drv::ClickItem(Window(), c.button);
    });
    steps.push_back([&, c] {
      EXPECT_TRUE(Contains(dialogs_, c.done)) << c.button << ": " << LastMessage();
      dialogs_.clear();
      device().RefuseAction(c.action, true);
      drv::ClickItem(Window(), c.button);
    });
    steps.push_back([&, c] { EXPECT_TRUE(Contains(dialogs_, "could not be started")) << c.button << ": " << LastMessage(); });
  }
  steps.push_back([&] {
    device().set_enable(false);
    drv::ClickItem(Window(), kStopAndClose);
  });
  Run(steps);
  EXPECT_EQ(steps_run_, steps.size());
  EXPECT_EQ(device().control_word(), 0);
}

TEST_F(RemoteControlTest, CycleTimesFollowTheWaitingTimeAndStayWithin16Bits) {
  struct Case {
    std::uint16_t waiting;
    double factor;
    std::uint16_t cycle;
  };
  const Case cases[] = {{2000, 1.73205, 3464}, {1000, 1.123, 1123}, {1000, 1.414, 1414}, {60000, 1.73205, 65535},
                        {50000, 1.414, 65535}, {0, 1.73205, 3464}};
  Run({[&] {
    for (const Case& c : cases) {
      PutRaw<std::uint16_t>(305, 160, c.waiting);
      EXPECT_EQ(app::CycleTime(c.factor), c.cycle) << c.waiting << " x " << c.factor;
    }
  }});
}

// The second form drives the simulated drive under serial control end to end: a control word with the enable
// and a reference typed and sent with OK start it, the cyclic exchange shows it running up (status bits, state,
// actual value, actual position), and the enable taken back stops it.
TEST_F(RemoteControlTest, TheSecondFormDrivesTheDriveUnderSerialControl) {
  constexpr std::size_t kControlRow = 0, kReferenceRow = 1, kStatusRow = 5, kStateRow = 6, kActualRow = 7,
                        kPositionRow = 8;
  auto id = [](std::size_t row) { return app::kRemote2First + 2 * static_cast<int>(row) + 1; };
  auto value = [&](HWND window, std::size_t row) { return drv::ItemText(window, id(row)); };
  std::int64_t now_ns = 0;
  auto run_for = [&](int ms) {  // the drive's time and the program's go on together
    for (int step = 0; step < ms; step += 250) {
      drv::Advance(250);
      device().Advance(now_ns += 250'000'000);
    }
  };
  HWND window = nullptr;
  Run({
      [&] {
        Prepare();
        PutRaw<std::uint8_t>(305, 157, 1);
        device().WriteNumber(55, 6, 1);  // the operation input on the serial interface
        device().WriteNumber(52, 112, 1);
        device().set_enable(true);
        device().Advance(now_ns);
        Open();
      },
      [&] {
        window = app::ModelessWindow(app::Modeless::kRemoteControl2);
        ASSERT_TRUE(IsWindow(window));
        if (IsDlgButtonChecked(window, app::kRemote2HexFlag) == BST_CHECKED) {
          CheckDlgButton(window, app::kRemote2HexFlag, BST_UNCHECKED);
          SendMessage(window, WM_COMMAND, MAKEWPARAM(app::kRemote2HexFlag, BN_CLICKED), 0);
        }
        EXPECT_EQ(device().device_state(), sim::kStateReady);
        // Enable (0x10), BE1 enable right (0x04), BE4 off (0x01): 21; reference 1638 (600 rpm at 2 pole pairs).
        SetDlgItemText(window, id(kControlRow), "21");
        SetDlgItemText(window, id(kReferenceRow), "1638");
        SendMessage(window, WM_COMMAND, IDOK, 0);
        EXPECT_EQ(device().device_state(), sim::kStateRunning);
        run_for(6000);
        const std::uint32_t speed = device().ReadNumber(33, 0);
        EXPECT_NEAR(static_cast<double>(speed), 1638, 30);
        EXPECT_EQ(value(window, kActualRow), std::to_string(speed));
        EXPECT_EQ(value(window, kStateRow), std::to_string(sim::kStateRunning));
        const unsigned long bits = std::stoul(value(window, kStatusRow));
        EXPECT_EQ(bits, device().ReadNumber(33, 104) & 0xFFFF);
        EXPECT_EQ(bits & 0x3u, 0x3u) << "ready and enabled";
        EXPECT_GT(std::stol(value(window, kPositionRow)), 0) << "the position follows the turning motor";
        // The enable taken back: the drive runs down and stops.
        SetDlgItemText(window, id(kControlRow), "5");
        SendMessage(window, WM_COMMAND, IDOK, 0);
        run_for(6000);
        EXPECT_EQ(device().ReadNumber(33, 0), 0u);
        EXPECT_EQ(value(window, kActualRow), "0");
        EXPECT_EQ(value(window, kStateRow), std::to_string(sim::kStateReady));
        SetDlgItemText(window, id(kReferenceRow), "0");
        SendMessage(window, WM_COMMAND, IDCANCEL, 0);
        EXPECT_FALSE(IsWindow(window));
      },
  });
  EXPECT_EQ(steps_run_, 2u);
}

}  // namespace
}  // namespace shell_test

namespace shell_test {
namespace {

// The second form (firmware 'Q' with element 157 set): record 306 exchanged on the timer, OK sends the typed values,
// Stop and close sends the block cleared, destroys the window and clears its handle.
TEST_F(RemoteControlTest, TheSecondFormExchangesRecord306AndItsCloseSendsTheClearedBlock) {
  auto reply_bytes = [] {
    std::vector<int> bytes;
    for (std::uint16_t offset = 23; offset < 32; ++offset) bytes.push_back(GetRaw(306, offset));
    return bytes;
  };
  HWND window = nullptr;
  Run({
      [&] {
        Prepare();
        PutRaw<std::uint8_t>(305, 157, 1);
        Open();
      },
      [&] {
        window = app::ModelessWindow(app::Modeless::kRemoteControl2);
        ASSERT_TRUE(IsWindow(window));
        EXPECT_EQ(Window(), nullptr);
        EXPECT_EQ(drv::ItemText(window, app::kRemote2First), "E45 control word");
        // Reference value -2, position 0x01020304 and process block 3: the simulated drive (at rest, on its
        // terminals) answers actual value 0, its actual position 0 and the process block taken.
        SetDlgItemText(window, app::kRemote2First + 3, "-2");
        SetDlgItemText(window, app::kRemote2First + 5, "16909060");
        SetDlgItemText(window, app::kRemote2First + 7, "3");
        SendMessage(window, WM_COMMAND, IDOK, 0);
        const std::vector<int> answered = {0, 0, 0, 0, 0, 0, 3, 0, 0};
        EXPECT_EQ(reply_bytes(), answered);
        // Hexadecimal display of the values.
        CheckDlgButton(window, app::kRemote2HexFlag, BST_CHECKED);
        SendMessage(window, WM_COMMAND, MAKEWPARAM(app::kRemote2HexFlag, BN_CLICKED), 0);
        EXPECT_EQ(drv::ItemText(window, app::kRemote2First + 5), "1020304");
        EXPECT_EQ(drv::ItemText(window, app::kRemote2First + 17), "0");  // the actual position
        SetDlgItemText(window, app::kRemote2First + 7, "0");
        const std::size_t telegrams = bus_->telegrams();
        drv::Advance(1000);
        EXPECT_GT(bus_->telegrams(), telegrams);  // exchanged on the timer at the unscaled cycle
        // A wrong number is refused and nothing is sent.
        SetDlgItemText(window, app::kRemote2First + 1, "xyz");
        dialogs_.clear();
        SendMessage(window, WM_COMMAND, IDOK, 0);
        EXPECT_FALSE(dialogs_.empty());
        SetDlgItemText(window, app::kRemote2First + 1, "0");
        SendMessage(window, WM_COMMAND, IDCANCEL, 0);
        EXPECT_FALSE(IsWindow(window));
        EXPECT_EQ(app::ModelessWindow(app::Modeless::kRemoteControl2), nullptr);
        EXPECT_EQ(reply_bytes(), std::vector<int>(9, 0));
        EXPECT_EQ(ilink::InverterConnected(), 0);
      },
  });
  EXPECT_EQ(steps_run_, 2u);
}


// The drive runs on its terminals: the second form's exchange shows its actual speed (raw) as "actual value", next
// to the live status word (the status bits) and device state, each row read least significant byte first.
TEST_F(RemoteControlTest, TheSecondFormShowsTheActualValueOfARunningDrive) {
  constexpr std::int16_t kReferenceRaw = 1638;  // 600 rpm at 2 pole pairs
  constexpr std::size_t kStatusRow = 5, kStateRow = 6, kActualRow = 7;
  auto value = [](HWND window, std::size_t row) { return drv::ItemText(window, app::kRemote2First + 2 * static_cast<int>(row) + 1); };
  HWND window = nullptr;
  Run({
      [&] {
        Prepare();
        PutRaw<std::uint8_t>(305, 157, 1);
        device().WriteNumber(52, 112, 1);
        device().SetTerminalReference(kReferenceRaw);
        device().set_enable(true);
        device().Advance(0);
        device().Advance(std::int64_t{20'000} * 1'000'000);  // well past the ramp
        Open();
      },
      [&] {
        window = app::ModelessWindow(app::Modeless::kRemoteControl2);
        ASSERT_TRUE(IsWindow(window));
        if (IsDlgButtonChecked(window, app::kRemote2HexFlag) == BST_CHECKED) {  // the flag outlives the window
          CheckDlgButton(window, app::kRemote2HexFlag, BST_UNCHECKED);
          SendMessage(window, WM_COMMAND, MAKEWPARAM(app::kRemote2HexFlag, BN_CLICKED), 0);
        }
        const std::size_t telegrams = bus_->telegrams();
        drv::Advance(1000);
        ASSERT_GT(bus_->telegrams(), telegrams);
        const std::string speed = std::to_string(device().ReadNumber(33, 0));
        ASSERT_NE(speed, "0") << "the drive does not run";
        EXPECT_EQ(value(window, kActualRow), speed);
        EXPECT_EQ(value(window, kStatusRow), std::to_string(device().ReadNumber(33, 104) & 0xFFFF));
        EXPECT_NE(value(window, kStatusRow), speed);
        EXPECT_EQ(value(window, kStateRow), std::to_string(device().device_state()));
        SendMessage(window, WM_COMMAND, IDCANCEL, 0);
      },
  });
  EXPECT_EQ(steps_run_, 2u);
}

}  // namespace
}  // namespace shell_test
