// Waiting for the state a test's next step relies on (a window shown or focused, a selection owned, a control
// painted, a file written): the condition is looked at again and again, with something done between the looks
// (a short rest, or a turn of the program's own loop), up to a limit far above what a loaded machine takes, so
// that only a state that never comes ends the wait. Header only, shared by every test folder.
#pragma once

#include <chrono>
#include <thread>

namespace xtest {

// How long a test waits at most for a state it relies on.
inline constexpr std::chrono::milliseconds kWaitLimit{30000};
inline constexpr int kWaitMs = static_cast<int>(kWaitLimit.count());  // the same for interfaces in milliseconds

// Between two looks at a state another process brings about: a short rest.
inline void Rest() { std::this_thread::sleep_for(std::chrono::milliseconds(10)); }

// Looks at done() until it holds, doing between() before each look, for at most `limit`; true when it held.
template <class Done, class Between = void (*)()>
bool WaitUntil(Done&& done, std::chrono::milliseconds limit = kWaitLimit, Between&& between = &Rest) {
  const auto end = std::chrono::steady_clock::now() + limit;
  for (;;) {
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= end) return false;
    between();
  }
}

}  // namespace xtest
