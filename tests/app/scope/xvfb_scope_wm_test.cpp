// The real vqpt32 under a window manager (openbox) against the real inverter-sim program: the scope control window
// opened from the Remote menu after the message that there is no recording is the active window, and it polls at
// once: its state reads from the inverter and Start is offered, so the start key pressed in it, with no click
// elsewhere and back, starts the simulator's recorder. Every window taken in is counted; screenshots of the
// control window and of the screen are left in the test folder. After Read the trend window that shows the
// recording is the active one, and Export's file dialog stands above the control window, transient for it and
// active.
#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

#include "app/templates/scope_templates.h"
#include "tests/app/xvfb_wm_sim_fixture.h"
#include "tests/support/net_wm_state.h"

namespace {

using namespace xvfb_test;

const std::string kControlCaption = "T.. ZPR-Scope-control";
const std::string kDisplayCaption = "ZPR-Scope display";
const std::string kSaveCaption = "Save file as";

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

TEST_F(XvfbScopeUnderWindowManager, AfterReadTheTrendWindowIsActiveAndExportsFileDialogIsAboveTheControl) {
  // The program in a folder of its own (the export's file dialog lists it), with the trend library beside it.
  const std::string binary = CopyProgramToFolder();
  std::error_code linked;
  std::filesystem::create_symlink(std::filesystem::path(ZPR_BIN_DIR) / "ZprScope2.so", folder_.path() / "ZprScope2.so",
                                  linked);
  Program program(binary, server_.display(), com1_);
  const Window main = WaitForMainWindow(program);
  ASSERT_NE(main, 0u);
  ASSERT_TRUE(WaitFor([&] { return ActiveWindow() == main; }));
  ASSERT_NE(PickRemoteRow(10, kInformationCaption), 0u);
  ASSERT_TRUE(Answer(kInformationCaption));
  const Window control = WaitForWindow(kControlCaption);
  ASSERT_NE(control, 0u) << "no scope control window";
  ASSERT_TRUE(WaitFor([&] { return ActiveWindow() == control; }));
  // Start once the poll offers it, then Read once the poll has read "ready" and offers it.
  ASSERT_TRUE(WaitFor([&] { return ButtonShownEnabled(control, app::ScopeControlTemplate(), app::kScopeStartStopButton); }))
      << "Start was not offered\n" << sim_->Log();
  X({"key", "alt+t"});
  ASSERT_TRUE(sim_->WaitForLine("recorder ready", kWaitMs)) << sim_->Log();
  ASSERT_TRUE(WaitFor([&] { return ButtonShownEnabled(control, app::ScopeControlTemplate(), app::kScopeReadButton); }))
      << "Read was not offered\n" << sim_->Log();
  X({"key", "alt+r"});
  const Window display = WaitForPainted(kDisplayCaption);
  ASSERT_NE(display, 0u) << "no trend window\n" << sim_->Log();
  EXPECT_TRUE(WaitFor([&] { return ActiveWindow() == display; }, 5000))
      << "after Read the trend window is not the active one";
  SavePng(DefaultRootWindow(user_), "vqpt32_xvfb_scope_read_wm.png");
  // Export from the control window: the file dialog above it.
  Activate(control);
  ASSERT_TRUE(WaitFor([&] { return ActiveWindow() == control; }));
  X({"key", "alt+x"});
  const Window save = WaitForPainted(kSaveCaption);
  ASSERT_NE(save, 0u) << "no file dialog";
  EXPECT_TRUE(WaitFor([&] {
    return ActiveWindow() == save && xtest::StackedAbove(user_, save, control) && xtest::TransientFor(user_, save) == control;
  }, 5000)) << "the file dialog opened beneath the control window";
  SavePng(DefaultRootWindow(user_), "vqpt32_xvfb_scope_export_wm.png");
  X({"key", "Escape"});
  EXPECT_TRUE(WaitForWindowGone(kSaveCaption));
  EXPECT_TRUE(WaitFor([&] { return ActiveWindow() == control; })) << "the activation did not come back to the control";
}

}  // namespace
