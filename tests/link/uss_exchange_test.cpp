/*
 * Tests one USS exchange of the master against a fake serial port. The UssOnFake fixture queues
 * replies (Answer), silences (Silence) or custom responders, and records what was written and
 * which delays were asked for. Each test fills a slot, runs it with UssCommand(4, slot) and checks
 * the result code, the slot's error fields and the bytes sent or stored. Commands 1 and 2 open and
 * close the link, and 5 broadcasts. The timing tests depend on the fixture's clock, so the
 * delivery delays in nanoseconds are measured against the driver's windows.
 */
#include <gtest/gtest.h>

#include <array>

#include "link/link_status.h"
#include "tests/link/uss_fixture.h"

namespace {

using ilink_test::Bytes;
using ilink_test::Frame;
using ilink_test::UssOnFake;
namespace pc = platform::comm;

// A service-4 read of a two-byte element at address 0.
class UssReadReply : public UssOnFake {
 protected:
  // Slot 0 is logged in with a two-byte read of parameter 36, index 2. The scratch is filled with
  // 0xCC so that a test can tell whether a refused reply wrote anything.
  void SetUp() override {
    UssOnFake::SetUp();
    ilink::UssSlot& s = LoggedInSlot();
    s.service = 4;
    s.parameter = 36;
    s.index = 2;
    s.data_length = 2;
    scratch_.fill(0xCC);
    s.reply_data = std::span<std::uint8_t>(scratch_);
  }
  // The reply buffer that reply_data points at. It is bigger than the two bytes read, so an
  // over-long element cannot pass unseen.
  std::array<std::uint8_t, 8> scratch_{};
};

TEST_F(UssReadReply, ByteVectorsAndTheirMutationsGiveTheResultCodes) {
  // LGE 5 is the 3 net bytes plus 2. The BCC is the XOR of all earlier bytes: 02^05^00^00^12^34 =
  // 0x21.
  const Bytes good = Frame(0x00, {0x00, 0x12, 0x34});
  ASSERT_EQ(good, (Bytes{0x02, 0x05, 0x00, 0x00, 0x12, 0x34, 0x21}));
  // Copies the good frame and applies one mutation to the copy, so each case differs from a valid
  // reply in a single way.
  auto with = [&](auto change) {
    Bytes b = good;
    change(b);
    return b;
  };
  const struct {
    const char* what;
    Bytes reply;
    std::uint8_t code;
  } cases[] = {
      {"good", good, ilink::kOk},
      {"wrong STX", with([](Bytes& b) { b[0] = 0x03; }), ilink::kNoStx},
      {"byte cut", with([](Bytes& b) { b.pop_back(); }), ilink::kReplyIncomplete},
      {"only STX", Bytes{0x02}, ilink::kReplyIncomplete},
      {"byte added", with([](Bytes& b) { b.push_back(0x00); }), ilink::kTooManyBytes},
      {"bad BCC", with([](Bytes& b) { b.back() ^= 0x01; }), ilink::kBadBcc},
      {"wrong address", Frame(0x01, {0x00, 0x12, 0x34}), ilink::kWrongSlave},
      {"status 5", Frame(0x00, {0x05}), ilink::kEcho},
      {"echo of the request", Frame(0x00, {0x04, 0x00, 0x24, 0x00, 0x02}), ilink::kEcho},
      {"status 25", Frame(0x00, {25}), 25},
      {"status 18", Frame(0x00, {18}), 18},
      {"status above the inverter's range", Frame(0x00, {36}), ilink::kInverterReserve},
      {"element cut short", Frame(0x00, {0x00, 0x12}), ilink::kSoftwareError},
      {"element too long", Frame(0x00, {0x00, 0x12, 0x34, 0x56}), ilink::kSoftwareError},
  };
  // Each case starts from a fresh scratch and a logged-in slot, so a failure that ends the log-in
  // cannot turn the later cases into kNotLoggedIn.
  for (const auto& c : cases) {
    scratch_.fill(0xCC);
    ilink::UssSlotAt(0).logged_in = 1;
    Answer(c.reply);
    EXPECT_EQ(ilink::UssCommand(4, 0), c.code) << c.what;
    if (c.code == ilink::kOk) {
      EXPECT_EQ(scratch_[0], 0x12);
      EXPECT_EQ(scratch_[1], 0x34);
    } else {
      EXPECT_EQ(scratch_[0], 0xCC) << c.what << ": a refused reply stores nothing";
      EXPECT_EQ(ilink::UssSlotAt(0).last_error, c.code) << c.what;
    }
  }
}

// last_error is preset to 9 so that the shift into previous_error is visible.
TEST_F(UssReadReply, NoReplyIsTwelveAndEndsTheLogIn) {
  ilink::UssSlotAt(0).last_error = 9;
  Silence();
  EXPECT_EQ(ilink::UssCommand(4, 0), ilink::kNoReply);
  const ilink::UssSlot& s = ilink::UssSlotAt(0);
  EXPECT_EQ(s.logged_in, 0);
  EXPECT_EQ(s.last_error, ilink::kNoReply);
  EXPECT_EQ(s.previous_error, 9);
  // Silence is followed by exactly one 500 ms pause. The next exchange is refused outright because
  // the log-in has ended.
  EXPECT_EQ(CountDelays(500), 1);
  EXPECT_EQ(ilink::UssCommand(4, 0), ilink::kNotLoggedIn);
}

TEST_F(UssReadReply, RequestsRetryAsOftenAsTheTriesAllow) {
  // The third argument allows 3 tries. Two silences and then an answer need all three writes, and
  // the slot counts them.
  ilink::SetUssDriverSettings(0, 1, 3, 555, 10, 20000, 0, 0);
  Silence();
  Silence();
  Answer(Frame(0x00, {0x00, 0xAB, 0xCD}));
  EXPECT_EQ(ilink::UssCommand(4, 0), ilink::kOk);
  EXPECT_EQ(fake_->writes().size(), 3u);
  EXPECT_EQ(ilink::UssSlotAt(0).tries, 3);
  EXPECT_EQ(scratch_[1], 0xCD);
}

// At the default settings the highest address is 0, so the window is (0 + 1) x 200 ms = 200 ms. A
// reply at 150 ms is read, and one at 260 ms is not.
TEST_F(UssReadReply, FirstByteWindowIsHighestAddressPlusOneTimesTheReplyWait) {
  Answer(Frame(0x00, {0x00, 1, 2}), 150'000'000);
  EXPECT_EQ(ilink::UssCommand(4, 0), ilink::kOk);
  Answer(Frame(0x00, {0x00, 1, 2}), 260'000'000);
  EXPECT_EQ(ilink::UssCommand(4, 0), ilink::kNoReply);
  // The link is closed before new settings are applied, then reopened. LoggedInSlot marks slot 0
  // logged in again before the next read.
  ilink::UssCommand(2, 0);
  ilink::SetUssDriverSettings(0, 1, 1, 555, 10, 20000, 1, 0);  // highest address 1: 0.4 s
  ASSERT_EQ(ilink::UssCommand(1, 0), ilink::kOk);
  LoggedInSlot();
  Answer(Frame(0x00, {0x00, 1, 2}), 260'000'000);
  EXPECT_EQ(ilink::UssCommand(4, 0), ilink::kOk);
}

// The first byte is looked for every 5 ms while the count of polls stays within the window (200 ms at the
// default settings) and once more: a byte of the last slot (200-205 ms) is read, one of the slot after is not.
TEST_F(UssReadReply, TheLastPollOfTheFirstByteWindowStillCounts) {
  // 203 ms lies in the last 5 ms poll slot, while 207 ms lies past it.
  Answer(Frame(0x00, {0x00, 1, 2}), 203'000'000);
  EXPECT_EQ(ilink::UssCommand(4, 0), ilink::kOk);
  // The slot is marked logged in again before the second read.
  ilink::UssSlotAt(0).logged_in = 1;
  Answer(Frame(0x00, {0x00, 1, 2}), 207'000'000);
  EXPECT_EQ(ilink::UssCommand(4, 0), ilink::kNoReply);
}

TEST_F(UssReadReply, LineErrorWhileWaitingEndsWithItsCode) {
  // The parity error arrives 20 ms after the request, inside the first-byte window, so it ends the
  // wait with its own code rather than a time-out.
  fake_->SetResponder([](pc::FakePort& p, std::span<const std::uint8_t>) { p.InjectErrors(pc::kErrRxParity, 20'000'000); });
  EXPECT_EQ(ilink::UssCommand(4, 0), ilink::kParityError);
  EXPECT_EQ(ilink::UssSlotAt(0).last_error, ilink::kParityError);
}

TEST_F(UssReadReply, ReplyRestMustFollowWithinItsAllowance) {
  // STX and LGE at once, the rest far too late: 9.
  const Bytes r = Frame(0x00, {0x00, 1, 2});
  // The responder runs for every request, so each later exchange also gets a prompt header and a
  // late rest until it is removed.
  fake_->SetResponder([&](pc::FakePort& p, std::span<const std::uint8_t>) {
    p.Deliver(std::span(r.data(), 2));
    p.Deliver(std::span(r.data() + 2, r.size() - 2), 80'000'000);
  });
  EXPECT_EQ(ilink::UssCommand(4, 0), ilink::kReplyIncomplete);
  // The late rest of one reply is no start of the next: every late reply is a time-out, and a prompt one after
  // them is read.
  ilink::UssSlotAt(0).logged_in = 1;
  EXPECT_EQ(ilink::UssCommand(4, 0), ilink::kReplyIncomplete);
  fake_->SetResponder(nullptr);
  Answer(r);
  ilink::UssSlotAt(0).logged_in = 1;
  EXPECT_EQ(ilink::UssCommand(4, 0), ilink::kOk);
  EXPECT_EQ(scratch_[1], 2);
}

TEST_F(UssOnFake, LowestBaudRateAllowsTheFullCappedTimeForALongRest) {
  ilink::UssCommand(2, 0);
  // Baud index 0 opens at 4800 baud, which the port settings confirm.
  ilink::SetUssDriverSettings(0, 0, 1, 555, 10, 20000, 0, 0);
  ASSERT_EQ(ilink::UssCommand(1, 0), ilink::kOk);
  EXPECT_EQ(fake_->settings().baud, 4800u);
  std::array<std::uint8_t, 256> buf{};
  ilink::UssSlot& s = LoggedInSlot();
  s.service = 6;
  s.parameter = 33;
  s.index = 0;
  s.record_size = 240;
  s.reply_data = std::span<std::uint8_t>(buf);
  // 198 net bytes give LGE 200. The first net byte is the status 0, and the other 197 land in buf.
  Bytes net(198, 0x5A);
  net[0] = 0x00;
  const Bytes r = Frame(0x00, net);  // LGE 200: 200 x 344 steps would pass 65535
  ASSERT_EQ(r[1], 200);
  fake_->SetResponder([&](pc::FakePort& p, std::span<const std::uint8_t>) {
    p.Deliver(std::span(r.data(), 2));
    p.Deliver(std::span(r.data() + 2, r.size() - 2), 400'000'000);  // nominal 65535 steps: ~655 ms
  });
  EXPECT_EQ(ilink::UssCommand(4, 0), ilink::kOk);
  EXPECT_EQ(s.received, 197);
}

TEST_F(UssOnFake, SendFaultsGiveTheirCodes) {
  ilink::UssSlot& s = LoggedInSlot();
  s.service = 3;
  // A pending frame error is found before sending. A non-empty transmit queue makes the port busy.
  // Four accepted bytes or a failing write leave the request incomplete.
  fake_->InjectErrors(pc::kErrFrame);
  EXPECT_EQ(ilink::UssCommand(4, 0), ilink::kLineErrorBeforeSend);
  // Slot 0 is marked logged in again after the first refused exchange.
  LoggedInSlot();
  fake_->SetOutQueue(3);
  EXPECT_EQ(ilink::UssCommand(4, 0), ilink::kTransmitBusy);
  fake_->SetOutQueue(0);
  fake_->LimitWrites(4);
  EXPECT_EQ(ilink::UssCommand(4, 0), ilink::kSendIncomplete);
  fake_->LimitWrites(1000);
  fake_->FailWrites(true);
  EXPECT_EQ(ilink::UssCommand(4, 0), ilink::kSendIncomplete);
  fake_->FailWrites(false);
  // The transmit queue never drains: 44 after 2000 ms.
  fake_->SetResponder([](pc::FakePort& p, std::span<const std::uint8_t>) { p.SetOutQueue(8); });
  const DWORD t0 = GetTickCount();
  EXPECT_EQ(ilink::UssCommand(4, 0), ilink::kSendIncomplete);
  EXPECT_GE(GetTickCount() - t0, 2000u);
}

// The write is service 5 with 244 data bytes. LGE 251 counts address, service, 2 parameter bytes,
// 2 index bytes, 244 data bytes and the BCC; STX and LGE make the 253 bytes sent. The parameter
// and index go high byte first.
TEST_F(UssOnFake, RequestLengthsFollowTheServiceAndTooMuchDataSendsNothing) {
  std::array<std::uint8_t, 245> data{};
  ilink::UssSlot& s = LoggedInSlot();
  s.service = 5;
  s.parameter = 0x0135;
  s.index = 0x0102;
  s.request_data = std::span<std::uint8_t>(data);
  s.data_length = 244;
  Answer(Frame(0x00, {0x00}));
  EXPECT_EQ(ilink::UssCommand(4, 0), ilink::kOk);
  ASSERT_EQ(fake_->writes().size(), 1u);
  const Bytes sent = fake_->writes()[0];
  EXPECT_EQ(sent.size(), 253u);
  EXPECT_EQ(sent[1], 251);
  EXPECT_EQ(Bytes(sent.begin(), sent.begin() + 8), (Bytes{0x02, 251, 0x00, 0x05, 0x01, 0x35, 0x01, 0x02}));
  // One byte more than 244 is refused before anything is written.
  s.data_length = 245;
  EXPECT_EQ(ilink::UssCommand(4, 0), ilink::kTooMuchData);
  EXPECT_EQ(fake_->writes().size(), 1u);

  const struct {
    std::uint8_t service;
    std::uint16_t length;
    std::uint8_t lge;
  } lengths[] = {{1, 2, 10}, {2, 2, 12}, {3, 0, 6}, {4, 4, 7}, {5, 4, 11}, {6, 0, 7}, {8, 12, 15}, {10, 4, 12},
                 {11, 8, 12}};
  // BuildUssRequest only assembles the request, so the LGE of each service can be checked without
  // an exchange. Service 5 with 4 bytes gives 11, which is data plus 7, matching 244 giving 251.
  for (const auto& l : lengths) {
    s.service = l.service;
    s.data_length = l.length;
    s.request_data = std::span<std::uint8_t>(data);
    ASSERT_EQ(ilink::BuildUssRequest(s), ilink::kOk) << int(l.service);
    EXPECT_EQ(ilink::UssLastRequest()[1], l.lge) << int(l.service);
  }
  // Service numbers outside the accepted set build nothing.
  for (std::uint8_t refused : {0, 9, 12, 255}) {
    s.service = refused;
    EXPECT_EQ(ilink::BuildUssRequest(s), ilink::kSoftwareError) << int(refused);
  }
}

TEST_F(UssOnFake, MemoryRequestsCarryTheirMarkersAndTheValuesLowestByte) {
  std::array<std::uint8_t, 8> data = {0x00, 0x01, 0x23, 0x45, 0xAA, 0xBB, 0xCC, 0xDD};
  // The slot's address is 3, which appears as the third byte of each request.
  ilink::UssSlot& s = LoggedInSlot(0, 3);
  s.request_data = std::span<std::uint8_t>(data);
  s.service = 10;
  ASSERT_EQ(ilink::BuildUssRequest(s), ilink::kOk);
  auto t = ilink::UssLastRequest();
  // Service 10 carries the marker 0x30 and the four address bytes. Service 11 carries 0x00, the
  // same address and only the last of the four value bytes, 0xDD.
  EXPECT_EQ(Bytes(t.begin(), t.begin() + 13),
            (Bytes{0x02, 12, 0x03, 10, 0x30, 0x00, 0x01, 0x23, 0x45, 0, 0, 0, 0}));
  s.service = 11;
  ASSERT_EQ(ilink::BuildUssRequest(s), ilink::kOk);
  t = ilink::UssLastRequest();
  EXPECT_EQ(Bytes(t.begin(), t.begin() + 13),
            (Bytes{0x02, 12, 0x03, 11, 0x00, 0x00, 0x01, 0x23, 0x45, 0xDD, 0, 0, 0}));
}

TEST_F(UssOnFake, ExchangeStatesAndThePauseAfterEveryCall) {
  EXPECT_EQ(ilink::UssLinkState(), ilink::kLinkOpen);
  // Opening a link that is already open is refused, and the link stays open.
  EXPECT_EQ(ilink::UssCommand(1, 0), ilink::kSoftwareError);
  EXPECT_EQ(ilink::UssLinkState(), ilink::kLinkOpen);
  delays_.clear();
  ilink::UssSlot& s = LoggedInSlot();
  s.service = 3;
  // Service 3 is answered with status 0, then a status word and a flag byte.
  Answer(Frame(0x00, {0x00, 0x12, 0x34, 0x07}));
  EXPECT_EQ(ilink::UssCommand(4, 0), ilink::kOk);
  EXPECT_EQ(s.status_word, 0x1234);
  EXPECT_EQ(s.status_flags, 0x07);
  ASSERT_FALSE(delays_.empty());
  EXPECT_EQ(delays_.front(), 2.0);  // reply-time base 229 / 100 at 9600 baud
  EXPECT_EQ(delays_.back(), 10.0);  // the pause after the exchange
  EXPECT_EQ(ilink::UssCommand(2, 0), ilink::kOk);
  // A second close is refused. Once the link is closed, the exchange reports kLinkNotOpen and the
  // state is closed. An unknown command is refused.
  EXPECT_EQ(ilink::UssCommand(2, 0), ilink::kSoftwareError);
  EXPECT_EQ(ilink::RunUssExchange(3), ilink::kLinkNotOpen);
  EXPECT_EQ(ilink::UssLinkState(), ilink::kLinkClosed);
  EXPECT_EQ(ilink::UssCommand(6, 0), ilink::kSoftwareError);
}

TEST_F(UssOnFake, StaleBytesAreDiscardedBeforeSending) {
  // 600 STX bytes wait in the receive buffer. They are discarded before sending, so they cannot
  // pass for the reply's start.
  const Bytes stale(600, 0x02);
  fake_->Deliver(stale);
  ilink::UssSlot& s = LoggedInSlot();
  s.service = 3;
  Answer(Frame(0x00, {0x00, 0, 0, 0}));
  EXPECT_EQ(ilink::UssCommand(4, 0), ilink::kOk);
}

// A broadcast goes to address 0x20 and returns kOk without reading a reply. A read (service 4)
// cannot be broadcast.
TEST_F(UssOnFake, BroadcastSendsToAddressTwentyHexAndWaitsForNothing) {
  ilink::UssSlot& s = LoggedInSlot(0, 4);
  std::uint8_t one = 1;
  s.service = 5;
  s.parameter = 13;
  s.index = 8;
  s.data_length = 1;
  s.request_data = std::span<std::uint8_t>(&one, 1);
  EXPECT_EQ(ilink::UssCommand(5, 0), ilink::kOk);
  ASSERT_EQ(fake_->writes().size(), 1u);
  EXPECT_EQ(fake_->writes()[0][2], 0x20);
  s.service = 4;
  EXPECT_EQ(ilink::UssCommand(5, 0), ilink::kSoftwareError);
}

// Slot 2 has no address at first. Once it has one it is still not logged in, and each refusal is
// recorded with the earlier code shifted into previous_error.
TEST_F(UssOnFake, SlotsWithoutAddressOrLogInAreRefusedAndRecorded) {
  ilink::UssSlot& s = ilink::UssSlotAt(2);
  s.service = 4;
  EXPECT_EQ(ilink::UssCommand(4, 2), ilink::kNoAddress);
  EXPECT_EQ(s.last_error, ilink::kNoAddress);
  s.address = 2;
  EXPECT_EQ(ilink::UssCommand(4, 2), ilink::kNotLoggedIn);
  EXPECT_EQ(s.last_error, ilink::kNotLoggedIn);
  EXPECT_EQ(s.previous_error, ilink::kNoAddress);
  // Slot 31 is refused for commands 4 and 3. No refusal in this test writes to the port.
  EXPECT_EQ(ilink::UssCommand(4, 31), ilink::kSoftwareError);
  EXPECT_EQ(ilink::UssCommand(3, 31), ilink::kSoftwareError);
  EXPECT_TRUE(fake_->writes().empty());
}

}  // namespace
