// The real vqpt32 under window managers (openbox, metacity, icewm) against the real inverter-sim program: the questions and the
// message that Stop and close of the remote control asks stand above the remote-control window, transient for it
// and active, so that real keys answer them; a click on the waiting remote-control window leaves the question in
// front. The stacking is read from _NET_CLIENT_LIST_STACKING, the active window from _NET_ACTIVE_WINDOW; a
// screenshot of the screen is left in the test folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "tests/app/xvfb_sim_fixture.h"
#include "tests/support/net_wm_state.h"

namespace {

using namespace xvfb_test;

class XvfbRemoteBoxesUnderWindowManager : public VqptSimUnderManagerTest {
 protected:
  Window ActiveWindow() { return xtest::NetActiveWindow(user_); }
  std::string Named(const std::string& name) {
    return name + "_" + std::filesystem::path(GetParam()).filename().string() + ".png";
  }
};

TEST_P(XvfbRemoteBoxesUnderWindowManager, StopAndClosesQuestionsStandAboveTheRemoteControlWindow) {
  Program program(binary_, server_.display(), com1_);
  const Window main = WaitForMainWindow(program);
  ASSERT_NE(main, 0u);
  ASSERT_TRUE(WaitFor([&] { return ActiveWindow() == main; }));
  const Window remote = OpenRemoteControl();
  ASSERT_NE(remote, 0u) << sim_->Log();
  ASSERT_TRUE(WaitFor([&] { return ActiveWindow() == remote; })) << "the remote control is not active";
  ASSERT_TRUE(sim_->Command("hw-enable on"));
  ASSERT_TRUE(sim_->WaitForLine("hardware enable on", 3000));
  // Stop and close reads the enable as it switches the input back: it is still on at the terminals, so the input
  // cannot go back yet (2.25, try again?).
  ASSERT_TRUE(X({"key", "alt+s"}));
  const Window conflict = WaitForPainted(kConflictCaption);
  ASSERT_NE(conflict, 0u) << "no question";
  EXPECT_TRUE(InFrontOf(conflict, remote)) << "the question opened beneath the remote-control window";
  // A real click on the waiting remote-control window.
  const XRectangle r = xtest::ScreenRectOf(user_, remote);
  X({"mousemove", std::to_string(r.x + 6), std::to_string(r.y + r.height - 6)});
  X({"click", "1"});
  ASSERT_TRUE(xtest::ManagerCaughtUp(user_)) << "the window manager did not answer";
  EXPECT_TRUE(InFrontOf(conflict, remote)) << "a click on the remote-control window buried its question";
  SavePng(DefaultRootWindow(user_), Named("vqpt32_xvfb_remote_question"));
  ASSERT_TRUE(sim_->Command("hw-enable off"));
  ASSERT_TRUE(sim_->WaitForLine("hardware enable off", 3000));
  ASSERT_TRUE(Answer(kConflictCaption));  // Yes: try again
  const Window info = WaitForWindow(kInformationCaption);
  ASSERT_NE(info, 0u) << "no 7.15";
  EXPECT_TRUE(InFrontOf(info, remote)) << "\"Information:\" opened beneath the remote-control window";
  SavePng(DefaultRootWindow(user_), Named("vqpt32_xvfb_remote_information"));
  ASSERT_TRUE(Answer(kInformationCaption));
  EXPECT_TRUE(sim_->WaitForLine("operation input 0", 5000)) << sim_->Log();
  EXPECT_TRUE(WaitForWindowGone(kRemoteCaption));
  EXPECT_TRUE(WaitFor([&] { return ActiveWindow() == main; })) << "the main window did not get the activation back";
  CloseAsWindowManager(user_, main);
  EXPECT_EQ(program.WaitExit(10000), std::optional<int>(0));
}

INSTANTIATE_TEST_SUITE_P(Managers, XvfbRemoteBoxesUnderWindowManager,
                         ::testing::Values(xtest::kOpenbox, xtest::kMetacity, xtest::kIcewm),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::filesystem::path(info.param).filename().string();
                         });

}  // namespace
