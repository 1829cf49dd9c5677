// What the process must give up when a caught signal ends it (a device's exclusive hold, say), which the kernel
// would not undo when the process goes. The releases are plain functions that a signal handler may run: each
// must be async-signal-safe.
#pragma once

namespace platform::sys {

using EndRelease = void (*)();

// Adds a release (once: a function added again is kept once). False when the table is full.
bool AddEndRelease(EndRelease release);
// Runs every release added, in the order added. Async-signal-safe.
void RunEndReleases();
// For a program without a message loop: SIGTERM, SIGINT and SIGHUP run the releases, then end the process by the
// signal with its default action.
void ReleaseOnEndSignals();

}  // namespace platform::sys
