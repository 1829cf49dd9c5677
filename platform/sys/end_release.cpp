/*
 * Keeps a table of up to eight release functions that a signal handler can run, and installs that
 * handler for SIGTERM, SIGINT and SIGHUP. Slots fill from the front, so RunEndReleases can stop at
 * the first empty one. The handler runs the table, puts back the default action and raises the
 * signal again, so the process still ends by that signal.
 */
#include "platform/sys/end_release.h"

#include <signal.h>

#include <array>
#include <atomic>

namespace platform::sys {
namespace {

constexpr std::size_t kMaxEndReleases = 8;
constexpr int kEndSignals[] = {SIGTERM, SIGINT, SIGHUP};

std::array<std::atomic<EndRelease>, kMaxEndReleases> g_releases{};
static_assert(std::atomic<EndRelease>::is_always_lock_free, "a signal handler reads the table");

extern "C" void ReleaseAndEnd(int signal) {
  RunEndReleases();
  struct sigaction plain {};
  plain.sa_handler = SIG_DFL;
  sigemptyset(&plain.sa_mask);
  sigaction(signal, &plain, nullptr);
  raise(signal);  // delivered when this handler returns: the signal is blocked while it runs
}

}  // namespace

bool AddEndRelease(EndRelease release) {
  for (auto& slot : g_releases) {
    EndRelease expected = nullptr;
    if (slot.load() == release) return true;
    // expected comes back holding another function when the slot was already taken, or this same
    // one when another thread stored it between the load and here; either way a function is never
    // kept twice.
    if (slot.compare_exchange_strong(expected, release) || expected == release) return true;
  }
  return false;
}

void RunEndReleases() {
  for (auto& slot : g_releases) {
    const EndRelease release = slot.load();
    if (release == nullptr) return;
    release();
  }
}

void ReleaseOnEndSignals() {
  struct sigaction release {};
  release.sa_handler = ReleaseAndEnd;
  sigemptyset(&release.sa_mask);
  // All three end signals are blocked while the handler runs, so a second one cannot interrupt the
  // releases partway.
  for (int signal : kEndSignals) sigaddset(&release.sa_mask, signal);
  for (int signal : kEndSignals) sigaction(signal, &release, nullptr);
}

}  // namespace platform::sys
