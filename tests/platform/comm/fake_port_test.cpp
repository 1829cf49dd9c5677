/*
 * Tests for FakePort, a serial port whose incoming bytes are timed by the virtual clock. Bytes
 * handed to Deliver become readable only once the clock reaches their time, and they never
 * overtake earlier ones. A responder or a queue of scripted replies answers each Write, and error
 * flags, status failures and modem lines are set from the test. SetUp starts the virtual clock at
 * 1000 and TearDown returns to the real clock, so no test waits in real time.
 */
#include "platform/comm/fake_port.h"

#include <gtest/gtest.h>

#include "platform/sys/clock.h"

namespace {

using platform::comm::FakePort;

class FakePortTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::sys::UseVirtualClock(1000); }
  void TearDown() override { platform::sys::UseRealClock(); }
  FakePort port_;
};

TEST_F(FakePortTest, DeliveredBytesBecomeReadableAtTheirTime) {
  const std::uint8_t reply[] = {1, 2, 3};
  port_.Deliver(reply, 5'000'000);
  std::uint8_t buf[8];
  // The clock has not moved, so the 5'000'000 delay has not passed; Read returns 0 at once instead
  // of blocking.
  EXPECT_EQ(port_.Read(buf, sizeof buf), 0);
  platform::sys::AdvanceVirtualClock(5'000'000);
  // A read takes at most the count asked for and leaves the rest: 2 of the 3 bytes now, then only
  // the byte 3 on the next read.
  EXPECT_EQ(port_.Read(buf, 2), 2);
  EXPECT_EQ(port_.Read(buf, sizeof buf), 1);
  EXPECT_EQ(buf[0], 3);
}

// A later chunk with a shorter delay waits behind the one before it: bytes never overtake.
TEST_F(FakePortTest, BytesComeOutInTheOrderDelivered) {
  const std::uint8_t slow[] = {1, 2};
  const std::uint8_t fast[] = {3};
  port_.Deliver(slow, 5'000'000);
  port_.Deliver(fast);
  std::uint8_t buf[8];
  EXPECT_EQ(port_.Read(buf, sizeof buf), 0);
  // A wait of 2 does not reach the slow chunk, and the immediate chunk queued behind it is held
  // back too.
  EXPECT_FALSE(port_.WaitReadable(2));
  platform::sys::AdvanceVirtualClock(5'000'000);
  ASSERT_EQ(port_.Read(buf, sizeof buf), 3);
  EXPECT_EQ(buf[0], 1);
  EXPECT_EQ(buf[2], 3);
}

TEST_F(FakePortTest, WaitReadableMovesVirtualTimeToTheNextByteWithinTheWait) {
  const std::uint8_t b[] = {7};
  port_.Deliver(b, 50'000'000);
  // Waiting 10 falls short of the byte's delay; waiting 100 covers it, so the clock is moved on to
  // the byte and the wait succeeds.
  EXPECT_FALSE(port_.WaitReadable(10));
  EXPECT_TRUE(port_.WaitReadable(100));
}

TEST_F(FakePortTest, ResponderSeesWhatWasAcceptedAndShortWritesCut) {
  std::vector<std::uint8_t> seen;
  port_.SetResponder([&](FakePort& p, std::span<const std::uint8_t> w) {
    seen.assign(w.begin(), w.end());
    const std::uint8_t answer[] = {0xAA};
    p.Deliver(answer);
  });
  // Only 2 of the 4 bytes are accepted. The responder sees just {1, 2}, and its undelayed 0xAA
  // answer can be read at once.
  port_.LimitWrites(2);
  const std::uint8_t out[] = {1, 2, 3, 4};
  EXPECT_EQ(port_.Write(out, 4, 1000), 2);
  EXPECT_EQ(seen, (std::vector<std::uint8_t>{1, 2}));
  std::uint8_t buf[2];
  EXPECT_EQ(port_.Read(buf, 2), 1);
  port_.FailWrites(true);
  EXPECT_EQ(port_.Write(out, 4, 1000), -1);
}

TEST_F(FakePortTest, ScriptedRepliesAnswerWritesInTurn) {
  // Replies are used one per Write, in queue order. The first comes 2'000'000 after its write, so
  // a Read right after it gets 0 but WaitReadable(5) reaches it. The empty reply answers the
  // second write with nothing, and the third comes at once.
  port_.QueueReply({0x10}, 2'000'000);
  port_.QueueReply({});
  port_.QueueReply({0x30});
  const std::uint8_t out[] = {1};
  std::uint8_t buf[4];
  port_.Write(out, 1, 0);
  EXPECT_EQ(port_.Read(buf, 4), 0);
  EXPECT_TRUE(port_.WaitReadable(5));
  EXPECT_EQ(port_.Read(buf, 4), 1);
  port_.Write(out, 1, 0);
  EXPECT_FALSE(port_.WaitReadable(5));
  port_.Write(out, 1, 0);
  EXPECT_EQ(port_.Read(buf, 4), 1);
  EXPECT_EQ(buf[0], 0x30);
  EXPECT_EQ(port_.queued_replies(), 0u);
}

TEST_F(FakePortTest, InjectedErrorsAreReportedOnceAndPersistentOnesAlways) {
  // Injected flags are reported by one Status call only: first kErrFrame|kErrTxFull, then only the
  // persistent kErrTxFull.
  port_.InjectErrors(platform::comm::kErrFrame);
  port_.SetPersistentErrors(platform::comm::kErrTxFull);
  platform::comm::QueueStatus s;
  ASSERT_TRUE(port_.Status(&s));
  EXPECT_EQ(s.errors, platform::comm::kErrFrame | platform::comm::kErrTxFull);
  ASSERT_TRUE(port_.Status(&s));
  EXPECT_EQ(s.errors, platform::comm::kErrTxFull);
  port_.FailStatus(true);
  EXPECT_FALSE(port_.Status(&s));
}

TEST_F(FakePortTest, OutputLinesReachTheDeviceAndInputLinesTheProgram) {
  int changes = 0;
  // The hook runs on each output-line change (twice here). It raises ring while RTS is set, so the
  // program reads the device's answer through GetModemStatus.
  port_.SetLineHook([&](FakePort& p) {
    ++changes;
    p.SetModemInput(platform::comm::kModemRing, p.rts());
  });
  port_.SetOutputLine(platform::comm::OutputLine::kRts, true);
  std::uint32_t ms = 0;
  ASSERT_TRUE(port_.GetModemStatus(&ms));
  EXPECT_EQ(ms, platform::comm::kModemRing);
  port_.SetOutputLine(platform::comm::OutputLine::kDtr, true);
  EXPECT_TRUE(port_.dtr());
  EXPECT_EQ(changes, 2);
}

}  // namespace
