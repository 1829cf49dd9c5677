#include "link/stop_watch.h"

#include <gtest/gtest.h>

#include "platform/sys/clock.h"

namespace {

class StopWatchTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::sys::UseVirtualClock(1000); }
  void TearDown() override {
    ilink::SetDelayPump(nullptr);
    ilink::SetDelayWarmUp(nullptr);
    platform::sys::SetPerformanceCounterAvailable(true);
    platform::sys::UseRealClock();
  }
};

TEST_F(StopWatchTest, ElapsedIsMinusOneAfterStartAndMillisecondsAfterwards) {
  ilink::StopWatchInit();
  EXPECT_EQ(ilink::StopWatchElapsedMs(), 0.0);
  ilink::StopWatchStart();
  EXPECT_EQ(ilink::StopWatchElapsedMs(), -1.0);
  platform::sys::AdvanceVirtualClock(12'000'000);
  ilink::StopWatchElapsed();
  EXPECT_NEAR(ilink::StopWatchElapsedMs(), 12.0, 0.01);
}

TEST_F(StopWatchTest, WithoutCounterTheWatchCountsWholeSeconds) {
  platform::sys::SetPerformanceCounterAvailable(false);
  ilink::StopWatchInit();
  ilink::StopWatchStart();
  platform::sys::AdvanceVirtualClock(2'500'000'000);
  ilink::StopWatchElapsed();
  const double ms = ilink::StopWatchElapsedMs();
  EXPECT_TRUE(ms == 2000.0 || ms == 3000.0) << ms;
}

TEST_F(StopWatchTest, DelayOfZeroMakesOneRoundAndLongerDelaysPumpUntilDue) {
  int rounds = 0;
  ilink::SetDelayPump([&] { ++rounds; });
  ilink::DelayMs(0, true);
  EXPECT_EQ(rounds, 1);
  rounds = 0;
  ilink::DelayMs(0, false);
  EXPECT_EQ(rounds, 0);
  const std::int64_t t0 = platform::sys::MonotonicNanos();
  ilink::DelayMs(3, true);
  EXPECT_GE(platform::sys::MonotonicNanos() - t0, 3'000'000);
  EXPECT_GT(rounds, 1);
  const std::int64_t t1 = platform::sys::MonotonicNanos();
  ilink::DelayMs(40, false);
  const std::int64_t waited = platform::sys::MonotonicNanos() - t1;
  EXPECT_GE(waited, 40'000'000);
  EXPECT_LT(waited, 41'000'000);
}

// The accounting sums what the waits asked for and what they took; it starts afresh when switched on and counts
// nothing while off.
TEST_F(StopWatchTest, AccountingSumsAskedAndSpentTime) {
  ilink::DelayMs(5, false);
  ilink::SetDelayAccounting(true);
  for (const double ms : {0.0, 0.2, 2.0, 5.0, 12.5}) ilink::DelayMs(ms, false);
  const ilink::DelayAccount a = ilink::DelayAccounting();
  ilink::SetDelayAccounting(false);
  ilink::DelayMs(5, false);
  EXPECT_EQ(a.waits, 5);
  EXPECT_DOUBLE_EQ(a.asked_ms, 19.7);
  EXPECT_GE(a.spent_ms, a.asked_ms);
  EXPECT_LT(a.spent_ms, a.asked_ms + 0.1) << "each wait ends at its deadline, a few counter steps late at most";
  EXPECT_EQ(ilink::DelayAccounting().waits, 5) << "nothing counted while off";
}

// The warm-up runs once in each wait that sleeps before its final spin: not in one too short to sleep, not in a
// pumping one (which never sleeps), not on the virtual clock, and always before the wait returns. (On the real
// clock a loaded machine may wake the sleep past the deadline, so the call's time is held against the wait's
// own span, not the deadline.)
TEST_F(StopWatchTest, WarmUpRunsOnceInEachWaitThatSleeps) {
  platform::sys::UseRealClock();
  int calls = 0;
  std::int64_t called_at = 0;
  ilink::SetDelayWarmUp([&] {
    ++calls;
    called_at = platform::sys::MonotonicNanos();
  });
  struct Case {
    double ms;
    bool pump;
    int calls;
  };
  for (const Case c : {Case{2.0, false, 1}, Case{40.0, false, 1}, Case{0.2, false, 0}, Case{0.0, false, 0},
                       Case{2.0, true, 0}}) {
    calls = 0;
    ilink::SetDelayPump([] {});
    const std::int64_t t0 = platform::sys::MonotonicNanos();
    ilink::DelayMs(c.ms, c.pump);
    const std::int64_t t1 = platform::sys::MonotonicNanos();
    EXPECT_EQ(calls, c.calls) << c.ms << " ms, pump " << c.pump;
    EXPECT_GE(t1 - t0, static_cast<std::int64_t>(c.ms * 1e6));
    if (calls > 0) {
      EXPECT_GT(called_at, t0) << "inside the wait";
      EXPECT_LT(called_at, t1) << "inside the wait";
    }
  }
  platform::sys::UseVirtualClock(1000);
  calls = 0;
  ilink::DelayMs(2, false);
  EXPECT_EQ(calls, 0) << "virtual clock";
  platform::sys::UseRealClock();
  ilink::SetDelayWarmUp(nullptr);
  ilink::DelayMs(2, false);
  EXPECT_EQ(calls, 0);
}

TEST_F(StopWatchTest, DelayFallsBackToTheTickCount) {
  platform::sys::SetPerformanceCounterAvailable(false);
  const DWORD t0 = GetTickCount();
  ilink::DelayMs(2, false);
  EXPECT_GE(GetTickCount() - t0, 2u);
}

}  // namespace
