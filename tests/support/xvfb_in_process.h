// For tests whose windows live in the test process on a virtual X server (DISPLAY set to it, the layer's X11
// display started): pumping the X display and the window layer while waiting, and xdotool run while the windows
// keep handling their input, as a user's desktop would.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/backend/x11_display.h"
#include "platform/testing/driver.h"
#include "tests/support/xvfb.h"

namespace xtest::in_process {

// One turn of the program's loop: the X display's events read and the window layer's messages handled.
inline void PumpOnce() {
  platform::backend::PumpX11Display();
  platform::testing::PumpUntilIdle();
}

// Pumps the X display and the window layer until done() holds, for at most `limit` (see WaitUntil).
template <class Done>
bool PumpUntil(Done&& done, std::chrono::milliseconds limit = kWaitLimit) {
  return WaitUntil([&] {
    PumpOnce();
    return done();
  }, limit, [] { std::this_thread::sleep_for(std::chrono::milliseconds(2)); });
}

// The former form, bounded by turns of the loop rather than time, kept for its callers.
template <class Done>
bool PumpUntil(Done&& done, int turns) {
  for (int i = 0; i < turns; ++i) {
    PumpOnce();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

// True when the server shows the window (mapped and viewable), as another client sees it: input sent through
// the server from then on reaches it.
inline bool Viewable(Display* d, Window w) {
  XWindowAttributes a{};
  return w != 0 && XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable;
}

// Pumps until the server shows the window of the top-level window, as another client on the display sees it.
inline bool ShownOnServer(const std::string& display, HWND top_level) {
  Display* other = XOpenDisplay(display.c_str());
  if (!other) return false;
  const bool shown = PumpUntil([&] { return Viewable(other, platform::backend::X11WindowOf(top_level)); });
  XCloseDisplay(other);
  return shown;
}

// Runs xdotool on this process's DISPLAY, pumping until it has ended and a little after (what it sent last);
// true when it succeeded.
inline bool Xdotool(std::vector<std::string> args) {
  ChildProcess xdotool(kXdotool, std::move(args));
  std::optional<int> code;
  const bool exited = xdotool.started() && PumpUntil([&] { return (code = xdotool.Poll()).has_value(); });
  for (int i = 0; i < 10; ++i) PumpOnce();
  return exited && code == std::optional<int>(0);
}

}  // namespace xtest::in_process
