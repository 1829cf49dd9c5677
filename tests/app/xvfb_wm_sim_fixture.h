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

// The program windows that a window manager takes in, by name, in order: each mapped top-level window is put into
// a frame of the manager's (a reparent away from the root), so a message box shown is counted once. Watched on a
// connection and thread of its own.
class ManagedWindows {
 public:
  explicit ManagedWindows(const std::string& display) : d_(XOpenDisplay(display.c_str())) {
    if (d_ == nullptr) return;
    XSelectInput(d_, DefaultRootWindow(d_), SubstructureNotifyMask);
    XSync(d_, False);
    thread_ = std::thread([this] { Watch(); });
  }
  ~ManagedWindows() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (d_) XCloseDisplay(d_);
  }
  ManagedWindows(const ManagedWindows&) = delete;
  ManagedWindows& operator=(const ManagedWindows&) = delete;

  bool ok() const { return d_ != nullptr; }
  std::vector<std::string> Names() const {
    std::lock_guard lock(mutex_);
    return names_;
  }
  std::size_t size() const { return Names().size(); }
  // The names taken in since the first `from` ones.
  std::vector<std::string> NamesAfter(std::size_t from) const {
    const std::vector<std::string> all = Names();
    return from < all.size() ? std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(from), all.end())
                             : std::vector<std::string>{};
  }

 private:
  void Watch() {
    while (!stop_) {
      pollfd fd{ConnectionNumber(d_), POLLIN, 0};
      poll(&fd, 1, 20);
      while (XPending(d_) > 0) {
        XEvent ev;
        XNextEvent(d_, &ev);
        if (ev.type != ReparentNotify || ev.xreparent.parent == DefaultRootWindow(d_) || ev.xreparent.override_redirect)
          continue;
        char* name = nullptr;
        if (XFetchName(d_, ev.xreparent.window, &name) && name) {
          std::lock_guard lock(mutex_);
          names_.emplace_back(name);
        }
        if (name) XFree(name);
      }
    }
  }

  Display* d_;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  mutable std::mutex mutex_;
  std::vector<std::string> names_;
};

class VqptWindowManagerSimTest : public VqptSimTest {
 protected:
  // A derived SetUp calls this first and returns when IsSkipped() or HasFatalFailure().
  void SetUp() override {
    VqptSimTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    if (access(xtest::kOpenbox, X_OK) != 0) GTEST_SKIP() << "no openbox";
    // Started once the test's own connection is up: a server still busy with its start on a loaded machine can
    // turn a first connection away.
    for (int attempt = 0; attempt < 3 && !(manager_ && manager_->started()); ++attempt) {
      manager_.reset();
      manager_.emplace(server_.display());
    }
    ASSERT_TRUE(manager_->started()) << "openbox did not take the display";
  }

  // The client window that the manager names active (_NET_ACTIVE_WINDOW); 0 when none.
  Window ActiveWindow() {
    const Atom active = XInternAtom(user_, "_NET_ACTIVE_WINDOW", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    Window w = 0;
    if (XGetWindowProperty(user_, DefaultRootWindow(user_), active, 0, 1, False, XA_WINDOW, &type, &format, &count,
                           &after, &data) == Success &&
        data != nullptr && count == 1) {
      w = *reinterpret_cast<Window*>(data);
    }
    if (data) XFree(data);
    return w;
  }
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
    return PickUntilShown(
        [&] {
          X({"key", "alt+r"});
          Pause(400);
          for (int i = 0; i < steps; ++i) X({"key", "Down"});
          X({"key", "Return"});
        },
        appears, 2);
  }

  std::optional<xtest::WindowManager> manager_;
};

}  // namespace xvfb_test
