// The real vqpt32 against the real inverter-sim: ended by a caught signal while it holds the port, in the service
// mode and in the window program, it gives the port up, so that an ordinary user's next open of the terminal
// succeeds (the exclusive mode would otherwise outlive the process while the simulator keeps its side open).
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <filesystem>

// Before the X headers, whose Status macro would clash with the port's.
#include "tests/support/ordinary_user_open.h"
#include "tests/app/xvfb_sim_fixture.h"

namespace {

using namespace xvfb_test;
using test_support::OpenErrorAsOrdinaryUser;

// Whether the process holds `path` open (one of its descriptors leads there), within `ms`.
bool HoldsOpen(pid_t pid, const std::string& path, int ms) {
  const std::filesystem::path fds = "/proc/" + std::to_string(pid) + "/fd";
  return WaitFor(
      [&] {
        std::error_code error;
        for (const auto& fd : std::filesystem::directory_iterator(fds, error)) {
          std::error_code link_error;
          if (std::filesystem::read_symlink(fd.path(), link_error) == path) return true;
        }
        return false;
      },
      ms);
}

class XvfbPortReleaseTest : public VqptSimTest {
 protected:
  // Slow answers: a read of the inverter takes long enough to be ended in its middle.
  void SetUp() override {
    VqptSimTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    StartSimulator({"--first-byte-delay-ms", "40"});
  }
};

TEST_F(XvfbPortReleaseTest, TheServiceModeEndedByASignalGivesThePortUp) {
  const std::string binary = xtest::CopyProgramWithItsFiles(ZPR_BIN_DIR, "vqpt32", folder_.path() / "bin").string();
  for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
    const std::string file = (folder_.path() / ("read" + std::to_string(signal) + ".zpr")).string();
    xtest::ChildProcess job(binary, {"/wnd=hide", "/serv=read", "/com=1", "/file=" + file},
                            {"COM1=" + com1_, "DISPLAY="});
    ASSERT_TRUE(job.started());
    ASSERT_TRUE(HoldsOpen(job.pid(), com1_, 10000)) << signal;
    ASSERT_EQ(OpenErrorAsOrdinaryUser(com1_), EBUSY) << signal << ": the job holds the port";
    ASSERT_TRUE(job.Signal(signal));
    EXPECT_EQ(job.WaitExit(kWaitMs), std::optional<int>(128 + signal));
    EXPECT_EQ(OpenErrorAsOrdinaryUser(com1_), 0) << signal << ": the port stayed locked";
  }
}

TEST_F(XvfbPortReleaseTest, TheWindowProgramEndedByASignalGivesThePortUp) {
  Program program(kVqptBinary, server_.display(), com1_);
  const Window main = WaitForMainWindow(program);
  ASSERT_NE(main, 0u);
  // The drive monitor keeps the link open while it polls.
  ASSERT_NE(PickRemoteItem(main, "d", kDriveMonitorCaption), 0u) << "no drive monitor";
  ASSERT_TRUE(HoldsOpen(program.pid(), com1_, 10000));
  ASSERT_EQ(OpenErrorAsOrdinaryUser(com1_), EBUSY);
  ASSERT_TRUE(program.Signal(SIGTERM));
  EXPECT_EQ(program.WaitExit(kWaitMs), std::optional<int>(128 + SIGTERM));
  EXPECT_EQ(OpenErrorAsOrdinaryUser(com1_), 0) << "the port stayed locked";
}

}  // namespace
