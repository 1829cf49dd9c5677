/*
 * Checks the link's service call against simulated inverters: each test fills slot 0 with a
 * service number, a record and an element, runs CallService, and compares local data set 0 with
 * what the simulated device stores or what the fake port wrote. The helpers walk the record layout
 * table to find an element of a given type or a long record whose elements all travel, and to
 * build a byte pattern for a record. The fixture attaches the simulator to the fake port and runs
 * UssCommand(3, 0) on address 0 before every test; the first test shows that this leaves the
 * device type in scratch byte 0.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "link/link_status.h"
#include "model/data_set.h"
#include "model/element_access.h"
#include "model/record_layout.h"
#include "sim/inverter_transport.h"
#include "tests/link/uss_fixture.h"

namespace {

using ilink_test::UssOnFake;

// Where an element sits: record 0 means none was found, and element is the element's byte offset
// inside its record.
struct ElementAt {
  std::uint16_t record = 0;
  std::uint16_t element = 0;
};

// The first element of a type in the layout (by default in records 1..60, the inverter's own).
ElementAt FindElement(std::uint8_t type, std::uint16_t lowest = 1, std::uint16_t highest = 60) {
  // The offset restarts at 0 whenever the row's record number changes, so it counts bytes from the
  // start of the current record's run of rows.
  std::uint16_t record = 0;
  std::uint16_t offset = 0;
  for (const auto& row : model::RecordLayoutTable()) {
    if (row.record != record) {
      record = row.record;
      offset = 0;
    }
    // Rows outside lowest..highest still advance the offset. For example, if a record's first two
    // rows are 2-byte types, its third row is found at offset 4.
    if (row.type == type && record >= lowest && record <= highest) return {record, offset};
    offset = static_cast<std::uint16_t>(offset + model::ElementTypeSize(row.type));
  }
  // No match: {0, 0}, which the tests reject with ASSERT_NE(record, 0).
  return {};
}

// True only if every row of the record has type 2 to 11, 14 or 16. A record with no rows also
// answers true, because the loop never runs.
bool AllTravel(std::uint16_t record) {
  const auto table = model::RecordLayoutTable();
  for (std::size_t row = model::FirstRowOfRecord(record); row < table.size() && table[row].record == record; ++row) {
    const std::uint8_t t = table[row].type;
    if (!(t >= 2 && t <= 11) && t != 14 && t != 16) return false;
  }
  return true;
}

// A record of several pieces whose elements all travel.
std::uint16_t FindLongRecord() {
  // The table is walked row by row, so a record may be tested once for each of its rows, and the
  // first record that passes is returned. A size above 244 makes the test expect at least two
  // requests, and records 0 and 453 are never chosen.
  for (const auto& row : model::RecordLayoutTable()) {
    const std::uint16_t size = model::RecordSize(row.record);
    if (row.record != 0 && row.record != 453 && size > 244 && size < 1000 && AllTravel(row.record)) return row.record;
  }
  return 0;
}

// Bytes for every element of a record, strings terminated inside their element.
std::vector<std::uint8_t> Pattern(std::uint16_t record, std::uint8_t seed) {
  // Elements are filled in layout order, and each element's offset is the sum of the sizes of the
  // rows before it.
  std::vector<std::uint8_t> bytes(model::RecordSize(record));
  const auto table = model::RecordLayoutTable();
  std::size_t offset = 0;
  for (std::size_t row = model::FirstRowOfRecord(record); row < table.size() && table[row].record == record; ++row) {
    const std::uint16_t size = model::ElementTypeSize(table[row].type);
    // Byte at position p is seed + 7p + 1 modulo 256: seed 3 gives 4, 11, 18, and seed 5 gives 6,
    // 13, 20. Two seeds therefore differ at every position.
    for (std::uint16_t i = 0; i < size; ++i) bytes[offset + i] = static_cast<std::uint8_t>(seed + 7 * (offset + i) + 1);
    // Types 8, 9 and 10 get a zero last byte, so the value that is stored stays terminated inside
    // its element and can come back unchanged.
    if (table[row].type == 8 || table[row].type == 9 || table[row].type == 10) bytes[offset + size - 1] = 0;
    offset += size;
  }
  return bytes;
}

// The stored bytes of a whole record in data set 0.
std::vector<std::uint8_t> DataSetRecord(std::uint16_t record) {
  std::vector<std::uint8_t> bytes(model::RecordSize(record));
  // The return value of ReadRecord is ignored. A failed read leaves zeros in the buffer.
  model::ReadRecord(record, bytes.data(), model::kModeRaw9, 0);
  return bytes;
}

class CallServiceOnSim : public UssOnFake {
 protected:
  // The base SetUp runs first so that fake_ exists before the simulator is attached. An ASSERT
  // failure here aborts the test before its body runs.
  void SetUp() override {
    UssOnFake::SetUp();
    sim::AttachInverters(*fake_, bus_);
    ilink::UssSlotAt(0).address = 0;
    ASSERT_EQ(ilink::UssCommand(3, 0), ilink::kOk);
  }
  // Only the service, parameter and index of slot 0 change; the address set in SetUp stays.
  std::uint8_t Call(std::uint8_t service, std::uint16_t record, std::uint16_t element, std::uint8_t set = 0) {
    ilink::UssSlot& s = ilink::UssSlotAt(0);
    s.service = service;
    s.parameter = record;
    s.index = element;
    return ilink::CallService(4, 0, set);
  }
  sim::InverterDevice& device() { return *bus_->Device(0); }
  // One simulated device, at address 0.
  std::shared_ptr<sim::InverterBus> bus_ = std::make_shared<sim::InverterBus>(std::vector<std::uint8_t>{0});
};

TEST_F(CallServiceOnSim, LogInReadsTheDeviceType) { EXPECT_EQ(ilink::UssScratch()[0], sim::DeviceIdentity{}.device_type); }

// Service 4 fetches the device's stored element into data set 0, and service 5 sends the data
// set's element to the device. The bytes start at 0x41 and are raised by 0x10 for the write, so
// the two directions can be told apart.
TEST_F(CallServiceOnSim, SingleElementsTravelInTheirByteOrderBothWays) {
  for (std::uint8_t type : {2, 4, 7, 9}) {
    const ElementAt e = FindElement(type);
    ASSERT_NE(e.record, 0) << "type " << int(type);
    const std::uint16_t size = model::ElementTypeSize(type);
    std::vector<std::uint8_t> value(size);
    for (std::uint16_t i = 0; i < size; ++i) value[i] = static_cast<std::uint8_t>(0x41 + i);
    if (type == 9) value[size - 1] = 0;
    ASSERT_TRUE(device().WriteStored(e.record, e.element, value));
    ASSERT_EQ(Call(4, e.record, e.element), ilink::kOk) << "type " << int(type);
    std::vector<std::uint8_t> got(size);
    ASSERT_EQ(model::ReadElement(e.record, e.element, got.data(), model::kModeRaw9, 0), 0);
    EXPECT_EQ(got, value) << "read, type " << int(type);

    for (auto& b : value) b = static_cast<std::uint8_t>(b + 0x10);
    if (type == 9) value[size - 1] = 0;
    ASSERT_EQ(model::WriteElement(e.record, e.element, value.data(), model::kModeRaw9, 0), 0);
    ASSERT_EQ(Call(5, e.record, e.element), ilink::kOk);
    std::vector<std::uint8_t> on_device(size);
    ASSERT_TRUE(device().ReadStored(e.record, e.element, on_device));
    EXPECT_EQ(on_device, value) << "write, type " << int(type);
  }
  // On the line a 16-bit value goes high byte first.
  const ElementAt w = FindElement(4);
  // The data set holds 0x1234 low byte first; the first request on the line carries it as 0x12 at
  // byte 8 and 0x34 at byte 9.
  const std::uint8_t v[2] = {0x34, 0x12};
  model::WriteElement(w.record, w.element, v, model::kModeRaw9, 0);
  fake_->ClearWrites();
  ASSERT_EQ(Call(5, w.record, w.element), ilink::kOk);
  const auto sent = fake_->writes().at(0);
  EXPECT_EQ(sent[8], 0x12);
  EXPECT_EQ(sent[9], 0x34);
}

// Service 6 reads the whole record through several requests, and service 7 writes it back after
// the device's copy has been zeroed.
TEST_F(CallServiceOnSim, WholeRecordsTravelPieceByPiece) {
  const std::uint16_t record = FindLongRecord();
  ASSERT_NE(record, 0);
  const std::uint16_t size = model::RecordSize(record);
  const std::vector<std::uint8_t> pattern = Pattern(record, 3);
  ASSERT_TRUE(device().WriteStored(record, 0, pattern));
  fake_->ClearWrites();
  ASSERT_EQ(Call(6, record, 0), ilink::kOk);
  EXPECT_GE(fake_->writes().size(), 2u);
  const std::vector<std::uint8_t> got = DataSetRecord(record);
  EXPECT_EQ(got, pattern);

  std::vector<std::uint8_t> zeros(size, 0);
  ASSERT_TRUE(device().WriteStored(record, 0, zeros));
  ASSERT_EQ(Call(7, record, 0), ilink::kOk);
  std::vector<std::uint8_t> on_device(size);
  ASSERT_TRUE(device().ReadStored(record, 0, on_device));
  // got already equals the pattern, so the device must end up with the pattern again.
  EXPECT_EQ(on_device, got);
}

TEST_F(CallServiceOnSim, AShortRecordFromAnOlderDeviceKeepsTheRestAndSkipsNothing) {
  const std::uint16_t record = FindLongRecord();
  ASSERT_NE(record, 0);
  const std::uint16_t size = model::RecordSize(record);
  // The data set is filled with 0xEE first, so bytes the device never sends can be recognised.
  // stored_before records what the set actually holds afterwards.
  std::vector<std::uint8_t> before(size, 0xEE);
  ASSERT_EQ(model::WriteRecord(record, before.data(), model::kModeRaw9, 0), 0);
  const std::vector<std::uint8_t> stored_before = DataSetRecord(record);
  ASSERT_TRUE(device().WriteStored(record, 0, Pattern(record, 5)));
  // The device serves about 100 bytes (whole elements): the first piece comes back short, the next one
  // is refused as unknown to this firmware.
  std::uint16_t served = 0;
  // Searches from offset 100 for the first offset at which GetElementType answers anything other
  // than 255, and takes that as the number of bytes the device serves.
  for (std::uint16_t e = 100; e < size && served == 0; ++e) {
    if (model::GetElementType(record, e) != 255) served = e;
  }
  device().SetServedBytes(record, served);
  // The call ends with 19, the refusal of the second piece, but the first piece's bytes are still
  // stored.
  EXPECT_EQ(Call(6, record, 0), 19);
  const std::vector<std::uint8_t> got = DataSetRecord(record);
  const std::vector<std::uint8_t> sent = Pattern(record, 5);
  EXPECT_TRUE(std::equal(got.begin(), got.begin() + served, sent.begin()));
  EXPECT_TRUE(std::equal(got.begin() + served, got.end(), stored_before.begin() + served));
  const auto requests = fake_->writes();
  ASSERT_GE(requests.size(), 2u);
  const auto& second = requests.back();
  // Bytes 6 and 7 of the last request hold its start offset high byte first.
  EXPECT_EQ((second[6] << 8) | second[7], served) << "the next piece starts where the reply ended";
}

// A device refusal (19) must leave the element's bytes untouched and record 19 as the slot's last
// error.
TEST_F(CallServiceOnSim, RefusalsLeaveTheDataSetAlone) {
  const ElementAt e = FindElement(4);
  const std::uint8_t mark[2] = {0xAB, 0xCD};
  ASSERT_EQ(model::WriteElement(e.record, e.element, mark, model::kModeRaw9, 0), 0);
  device().SetElementError(e.record, e.element, 19);
  EXPECT_EQ(Call(4, e.record, e.element), 19);
  std::uint8_t got[2] = {};
  model::ReadElement(e.record, e.element, got, model::kModeRaw9, 0);
  EXPECT_EQ(got[0], 0xAB);
  EXPECT_EQ(got[1], 0xCD);
  EXPECT_EQ(ilink::UssSlotAt(0).last_error, 19);

  // The remaining calls fail before anything is sent: an unknown record, data set 2, a type-15
  // element too large for a request, and service 9. The empty write list proves that none of them
  // reached the line.
  fake_->ClearWrites();
  EXPECT_EQ(Call(4, 999, 0), ilink::kSoftwareError);  // no such element
  EXPECT_EQ(Call(4, e.record, e.element, 2), ilink::kSoftwareError);  // no such data set
  // Type 15 is searched for across records 1 to 999, not just the inverter's own.
  const ElementAt big = FindElement(15, 1, 999);
  ASSERT_NE(big.record, 0);
  EXPECT_EQ(Call(4, big.record, big.element), ilink::kTooMuchData);
  EXPECT_EQ(Call(9, e.record, e.element), ilink::kSoftwareError);
  EXPECT_TRUE(fake_->writes().empty());
}

// The control word goes out unchanged. Without an enable flag, the flags come back as ready.
TEST_F(CallServiceOnSim, ControlWordExchangeFillsStatusWordAndFlags) {
  ilink::UssSlot& s = ilink::UssSlotAt(0);
  s.control_word = 0x047F;
  EXPECT_EQ(Call(3, 0, 0), ilink::kOk);
  EXPECT_EQ(device().control_word(), 0x047F);
  EXPECT_EQ(s.status_word, device().status_word());
  EXPECT_EQ(s.status_flags, sim::kStateReady) << "the control word is a reference: no enable flag, no enable";
}

TEST_F(CallServiceOnSim, MemoryServicesUseTheRemoteRecord) {
  // Skips unless record 306 holds 32-bit elements at offsets 32 and 36, which the memory services
  // use for address and value.
  if (model::GetElementType(306, 32) != 6 || model::GetElementType(306, 36) != 6) {
    GTEST_SKIP() << "record 306 does not yet hold 32-bit elements at 32 and 36";
  }
  const std::uint32_t address = 0x00012345;
  device().set_memory(address, 0xA1B2C3D4);
  ASSERT_EQ(model::WriteElement(306, 32, &address, model::kModeRaw9, 0), 0);
  // Service 10 reads the word at the address in 306.32 into 306.36.
  ASSERT_EQ(Call(10, 306, 0), ilink::kOk);
  std::uint32_t value = 0;
  model::ReadElement(306, 36, &value, model::kModeRaw9, 0);
  EXPECT_EQ(value, 0xA1B2C3D4u);
  value = 0x000000EE;
  model::WriteElement(306, 36, &value, model::kModeRaw9, 0);
  // Service 11 writes 306.36 to the device's memory. Only the lowest byte changes: 0xA1B2C3D4 with
  // 0xEE becomes 0xA1B2C3EE.
  ASSERT_EQ(Call(11, 306, 0), ilink::kOk);
  EXPECT_EQ(device().memory(address), 0xA1B2C3EEu);
}

TEST_F(CallServiceOnSim, RemoteControlExchangeSendsTwelveBytesAndStoresTheTwelveBack) {
  // Elements 306.8 to 306.19 hold the twelve bytes to send, 0xB0 to 0xBB.
  for (std::uint16_t i = 0; i < 12; ++i) {
    const std::uint8_t v = static_cast<std::uint8_t>(0xB0 + i);
    ASSERT_EQ(model::WriteElement(306, static_cast<std::uint16_t>(8 + i), &v, model::kModeRaw9, 0), 0);
  }
  fake_->ClearWrites();
  ASSERT_EQ(Call(8, 306, 0), ilink::kOk);
  const auto sent = fake_->writes().at(0);
  // 17 bytes, with the twelve data bytes at positions 4 to 15.
  ASSERT_EQ(sent.size(), 17u);
  EXPECT_EQ(sent[4], 0xB0);
  EXPECT_EQ(sent[15], 0xBB);
  std::uint8_t back[12] = {};
  // The reply's twelve bytes land in 306.20 to 306.31.
  for (std::uint16_t i = 0; i < 12; ++i) model::ReadElement(306, static_cast<std::uint16_t>(20 + i), back + i, model::kModeRaw9, 0);
  // The simulated device's block, least significant byte first: status word, device state, actual value, actual
  // position, the process block number taken back, a reserve byte.
  EXPECT_EQ(back[0] | (back[1] << 8), device().status_word());
  EXPECT_EQ(back[2], device().device_state());
  EXPECT_EQ(static_cast<std::uint32_t>(back[3] | (back[4] << 8)), device().ReadNumber(33, 0));
  EXPECT_EQ(static_cast<std::uint32_t>(back[5] | (back[6] << 8) | (back[7] << 16) | (back[8] << 24)),
            device().ReadNumber(33, 86));
  // 0xB8 and 0xB9, the bytes written at 306.16 and 306.17, come back in the reply, followed by a
  // zero reserve byte.
  EXPECT_EQ(std::vector<std::uint8_t>(back + 9, back + 12), (std::vector<std::uint8_t>{0xB8, 0xB9, 0x00}));
}

}  // namespace
