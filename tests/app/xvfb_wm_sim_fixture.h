// Tests of the real vqpt32 against the real inverter-sim program under a window manager (openbox) on the virtual X
// server: the manager takes the display before the program starts, and the program's top-level windows are
// counted by name as the manager takes them into its frames. The active window is the one the manager names.
#pragma once

#include <X11/Xatom.h>
#include <poll.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/xvfb_sim_fixture.h"

namespace xvfb_test {

// The program windows that the window manager takes in, by name, in order.
using ManagedWindows = MappedWindows;

class VqptWindowManagerSimTest : public VqptSimTest {
 protected:
  // A derived SetUp calls this first and returns when IsSkipped() or HasFatalFailure().
  void SetUp() override {
    VqptSimTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    if (access(xtest::kOpenbox, X_OK) != 0) GTEST_SKIP() << "no openbox";
    // Started once the test's own connection is up.
    manager_.emplace(server_.display());
    ASSERT_TRUE(manager_->started()) << "openbox did not take the display";
  }

  // The client window that the manager names active (_NET_ACTIVE_WINDOW); 0 when none.
  Window ActiveWindow() { return xtest::NetActiveWindow(user_); }
  // The window, and the whole screen with the manager's frames, as PNG files in the test folder (`name`.png and
  // `name`_screen.png); false when the window is gone.
  bool Shoot(Window w, const std::string& name) {
    XWindowAttributes a{};
    if (XGetWindowAttributes(user_, w, &a) == 0) return false;
    SavePng(w, name + ".png");
    SavePng(DefaultRootWindow(user_), name + "_screen.png");
    return true;
  }
  // Opens the Remote menu by keys on the active main window and picks the item `steps` rows below its first (the
  // arrows pass over separators); the window named `appears`, 0 when it never showed.
  Window PickRemoteRow(int steps, const std::string& appears) {
    return PickAndWait(
        [&] {
          if (!OpenMenuByKeys("alt+r")) return;
          for (int i = 0; i < steps; ++i) X({"key", "Down"});
          X({"key", "Return"});
        },
        appears);
  }

  std::optional<xtest::WindowManager> manager_;
};

}  // namespace xvfb_test
