// An end from outside: a caught signal or a lost display runs the program's handler and then gives up what the
// kernel would keep after the process (a terminal's exclusive mode), before the process ends.
#include "platform/win/termination.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <cstring>
#include <vector>

#include "platform/comm/pseudo_terminal.h"
#include "platform/comm/termios_port.h"
#include "platform/testing/driver.h"
#include "platform/win/message_loop.h"
#include "tests/support/ordinary_user_open.h"

namespace {

using platform::comm::PseudoTerminal;
using platform::comm::TermiosPort;
using test_support::OpenErrorAsOrdinaryUser;

class TerminationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(pty_.ok()) << std::strerror(pty_.error());
    platform::win::SetTerminationEnder([this](int cause) { ended_.push_back(cause); });
    platform::win::SetTerminationHandler([this](int cause) {
      // The handler still has the port to itself: it stops the drive through it.
      held_in_handler_.push_back(OpenErrorAsOrdinaryUser(pty_.slave_path()));
      handled_.push_back(cause);
    });
    platform::win::CatchTerminationSignals();
  }
  void TearDown() override {
    platform::win::SetTerminationHandler(nullptr);
    platform::win::SetTerminationEnder(nullptr);
    signal(SIGTERM, SIG_DFL);
    signal(SIGINT, SIG_DFL);
    signal(SIGHUP, SIG_DFL);
  }
  platform::testing::Session session_;
  PseudoTerminal pty_;
  std::vector<int> ended_, handled_, held_in_handler_;
};

TEST_F(TerminationTest, EachCaughtEndReleasesThePortAfterTheHandler) {
  for (int cause : {SIGTERM, SIGINT, SIGHUP, platform::win::kDisplayLost}) {
    auto opened = TermiosPort::Open(pty_.slave_path());
    ASSERT_NE(opened.port, nullptr) << cause;
    ASSERT_EQ(OpenErrorAsOrdinaryUser(pty_.slave_path()), EBUSY) << cause;
    handled_.clear();
    held_in_handler_.clear();
    if (cause == platform::win::kDisplayLost) {
      platform::win::RunTerminationNow(cause);
    } else {
      raise(cause);
      MSG m;
      PeekMessage(&m, nullptr, 0, 0, PM_NOREMOVE);
    }
    EXPECT_EQ(handled_, std::vector<int>{cause});
    EXPECT_EQ(held_in_handler_, std::vector<int>{EBUSY}) << cause;
    EXPECT_EQ(OpenErrorAsOrdinaryUser(pty_.slave_path()), 0) << cause << ": the port stays locked";
  }
  EXPECT_EQ(ended_, (std::vector<int>{SIGTERM, SIGINT, SIGHUP}));
}

}  // namespace
