// CallService: element values between a data set (stored least significant byte first) and the telegram
// (most significant byte first), one element or a record piece by piece.
#include <algorithm>
#include <array>

#include "link/link_status.h"
#include "link/uss_state.h"
#include "model/data_set.h"
#include "model/element_access.h"
#include "model/element_type.h"
#include "model/record_numbers.h"
#include "model/record_layout.h"

namespace ilink {
namespace {

using detail::Uss;

using model::kRemoteControlRecord;
using model::kRemoteMemoryAddressElement;
using model::kRemoteMemoryValueElement;
// Count of one-byte elements copied from the send part of the remote-control record into the
// request, and of reply bytes written back to its reply part; the slot's data_length is set to it.
constexpr std::size_t kBlock = 12;               // bytes each way of the remote-control exchange
// Both memory elements must have exactly this size or the service fails; a write sends address
// then value (8 bytes), a read takes 4 bytes back.
constexpr std::uint16_t kMemoryWord = 4;         // bytes of a memory address or value

// How a type travels: 0 as stored, 2 two bytes swapped, 4 four bytes reversed, -1 not at all.
int WireOrder(std::uint8_t type) {
  // Byte and text types go in storage order; a type not listed here makes SwapElementBytes return
  // kSoftwareError.
  switch (type) {
    case model::kTypeU8: case model::kTypeI8: case model::kTypeText8: case model::kTypeText16:
    case model::kTypeText80: case model::kTypeBlock240: case model::kTypeRaw8: return 0;
    case model::kTypeU16: case model::kTypeI16: return 2;
    case model::kTypeU32: case model::kTypeI32: case model::kTypeF32: return 4;
    default: return -1;
  }
}

// For order 2 or 4 it reverses exactly `order` bytes and ignores size, so size counts only for a
// plain copy; a U16 stored 0x34 0x12 goes out as 0x12 0x34.
void Convert(const std::uint8_t* from, std::uint8_t* to, std::uint16_t size, int order) {
  if (order == 0) {
    std::copy_n(from, size, to);
  } else {
    std::reverse_copy(from, from + order, to);
  }
}

// The elements of a record from a byte offset on: offset and type of each, in layout order.
struct ElementRef {
  std::uint16_t offset;
  std::uint8_t type;
  std::uint16_t size;
};

// A record's rows follow each other in the layout table from FirstRowOfRecord on, and each offset
// is the sum of the sizes before it. Visiting starts only at an element whose offset equals index
// exactly, so an index inside an element visits nothing and gives false. The result is true once
// visiting started, also when visit ends the walk early. Example: sizes 2, 4, 1 give offsets 0, 2,
// 6; index 2 visits the 4-byte and the 1-byte element.
template <typename Visit>
bool WalkRecordFrom(std::uint16_t record, std::uint16_t index, Visit&& visit) {
  const std::uint16_t first = model::FirstRowOfRecord(record);
  if (first == model::kNoRow) return false;
  const auto table = model::RecordLayoutTable();
  std::uint32_t offset = 0;
  bool started = false;
  for (std::size_t row = first; row < table.size() && table[row].record == record; ++row) {
    const std::uint8_t type = table[row].type;
    const std::uint16_t size = model::ElementTypeSize(type);
    if (offset == index) started = true;
    if (started && !visit(ElementRef{static_cast<std::uint16_t>(offset), type, size})) return true;
    offset += size;
  }
  return started;
}

}  // namespace

// Sums the element sizes from slot.index on while the total stays below kMaxNetData, and stores
// the sum as piece_length. It is 0 when index starts no element or the first element alone reaches
// the limit.
std::uint16_t MeasureRecordReply(UssSlot& slot) {
  std::uint16_t sum = 0;
  WalkRecordFrom(slot.parameter, slot.index, [&](const ElementRef& e) {
    if (sum + e.size >= kMaxNetData) return false;
    sum = static_cast<std::uint16_t>(sum + e.size);
    return true;
  });
  slot.piece_length = sum;
  return sum;
}

// Moves the elements from index on between the data set and the slot's request_data (to telegram)
// or reply_data (to data set), both packed from byte 0. One-element mode moves only the first
// element; piece mode goes on until the telegram limit, the bytes that arrived or the record end.
// bytes_done gets the bytes moved, also on failure.
std::uint8_t SwapElementBytes(std::uint8_t direction, std::uint8_t mode, std::uint16_t parameter,
                              std::uint16_t index, std::uint8_t set, UssSlot& slot, std::uint16_t* bytes_done) {
  std::uint8_t code = kOk;
  std::size_t pos = 0;
  std::array<std::uint8_t, kTelegramBufferSize> value{};
  const bool one = mode == kSwapOneElement;
  // Telegram to data set: the bytes that arrived for this call.
  std::size_t available = 0;
  if (direction == kToDataSet) {
    // A piece may store only what was both measured and received: piece_length 20 with 14 received
    // lets 14 bytes be stored.
    available = one ? slot.data_length : std::min<std::size_t>(slot.piece_length, slot.received);
    available = std::min(available, slot.reply_data.size());
  }
  const bool found = WalkRecordFrom(parameter, index, [&](const ElementRef& e) {
    const int order = WireOrder(e.type);
    if (order < 0 || e.size == 0 || e.size > value.size()) {
      code = kSoftwareError;
      return false;
    }
    if (direction == kToTelegram) {
      // Same limit as MeasureRecordReply, so an outgoing piece and a measured reply end at the
      // same element; the piece stops without error.
      if (!one && pos + e.size >= kMaxNetData) return false;
      // A string copies up to its terminator: the bytes behind it go out as zeros, not as what an
      // earlier element left in the buffer.
      std::fill_n(value.begin(), e.size, std::uint8_t{0});
      if (pos + e.size > slot.request_data.size() ||
          model::ReadElement(parameter, e.offset, value.data(), model::kModeRaw9, set) != 0) {
        code = kSoftwareError;
        return false;
      }
      Convert(value.data(), slot.request_data.data() + pos, e.size, order);
    } else {
      // In piece mode an element that did not fully arrive ends the piece and keeps its old value;
      // one element must arrive whole.
      if (pos + e.size > available) {
        if (one) code = kSoftwareError;
        return false;
      }
      Convert(slot.reply_data.data() + pos, value.data(), e.size, order);
      if (model::WriteElement(parameter, e.offset, value.data(), model::kModeRaw9, set) != 0) {
        code = kSoftwareError;
        return false;
      }
    }
    pos += e.size;
    // In one-element mode false ends the walk after the first element, which still counts as
    // found.
    return !one;
  });
  if (!found) code = kSoftwareError;
  // Only a sent piece sets piece_length here; for a received piece MeasureRecordReply set it
  // before the exchange.
  if (direction == kToTelegram && !one && code == kOk) slot.piece_length = static_cast<std::uint16_t>(pos);
  if (bytes_done) *bytes_done = static_cast<std::uint16_t>(pos);
  return code;
}

namespace {

// An absent type or a zero size is kSoftwareError; an element larger than one telegram's data is
// kTooMuchData.
std::uint8_t ElementSizeFor(const UssSlot& slot, std::uint16_t* size) {
  const std::uint8_t type = model::GetElementType(slot.parameter, slot.index);
  *size = type == model::kAbsentElementType ? 0 : model::ElementTypeSize(type);
  if (*size == 0) return kSoftwareError;
  if (*size > kMaxNetData) return kTooMuchData;
  return kOk;
}

// Whole record, piece by piece.
std::uint8_t TransferRecord(std::uint8_t command, std::uint8_t n, std::uint8_t set, bool write) {
  UssSlot& slot = UssSlotAt(n);
  auto scratch = UssScratch();
  slot.record_size = model::RecordSize(slot.parameter);
  if (slot.record_size == 0) return kSoftwareError;
  slot.index = 0;
  slot.record_received = 0;
  // slot.index walks through the record by the bytes each piece moved, one telegram per round.
  while (slot.index < slot.record_size) {
    std::uint16_t done = 0;
    if (write) {
      // Each piece is built in the shared scratch buffer and overwrites the one before.
      slot.request_data = scratch;
      if (SwapElementBytes(kToTelegram, kSwapPiece, slot.parameter, slot.index, set, slot) != kOk) {
        return kSoftwareError;
      }
      // Zero means the next element alone reaches the telegram limit, so index would never
      // advance.
      if (slot.piece_length == 0) return kSoftwareError;
      if (const std::uint8_t code = UssCommand(command, n); code != kOk) return code;
      done = slot.piece_length;
    } else {
      // Measured before the exchange so that SwapElementBytes can cap the store by both
      // piece_length and received.
      if (MeasureRecordReply(slot) == 0) return kSoftwareError;
      slot.reply_data = scratch;
      slot.received = 0;
      if (const std::uint8_t code = UssCommand(command, n); code != kOk) return code;
      if (SwapElementBytes(kToDataSet, kSwapPiece, slot.parameter, slot.index, set, slot, &done) != kOk) {
        return kSoftwareError;
      }
      // A short last piece is where an older firmware's record ends: the rest keeps its values. A short
      // piece in the middle goes on from what arrived, so that no element is skipped.
      if (std::uint32_t{slot.index} + slot.piece_length >= slot.record_size) {
        slot.record_received = static_cast<std::uint16_t>(std::min<std::uint32_t>(
            std::uint32_t{slot.index} + done, slot.record_size));
        return kOk;
      }
      // A middle piece that stored nothing would repeat the same index forever.
      if (done == 0) return kSoftwareError;
    }
    slot.index = static_cast<std::uint16_t>(slot.index + done);
  }
  slot.record_received = slot.record_size;
  return kOk;
}

// Raw copies of n one-byte elements of the remote-control record.
bool ReadBytes(std::uint16_t offset, std::uint8_t* out, std::size_t n, std::uint8_t set) {
  for (std::size_t i = 0; i < n; ++i) {
    const auto element = static_cast<std::uint16_t>(offset + i);
    if (model::ReadElement(kRemoteControlRecord, element, out + i, model::kModeRaw9, set) != 0) return false;
  }
  return true;
}

// A failure leaves the bytes before it already written to the data set.
bool WriteBytes(std::uint16_t offset, const std::uint8_t* in, std::size_t n, std::uint8_t set) {
  for (std::size_t i = 0; i < n; ++i) {
    const auto element = static_cast<std::uint16_t>(offset + i);
    if (model::WriteElement(kRemoteControlRecord, element, in + i, model::kModeRaw9, set) != 0) return false;
  }
  return true;
}

}  // namespace

std::uint8_t CallService(std::uint8_t command, std::uint8_t n, std::uint8_t set) {
  if (set > model::LastDataSetIndex()) return kSoftwareError;
  if (command != kUssExchange && command != kUssBroadcast) return UssCommand(command, n);
  // Checked here because UssSlotAt would turn an out-of-range n into slot 0.
  if (n >= kUssSlots) return kSoftwareError;
  UssSlot& slot = UssSlotAt(n);
  auto scratch = UssScratch();
  // Each case points the request and the reply at the one scratch buffer, so data from an earlier
  // call there is overwritten.
  switch (slot.service) {
    case kUssServiceControlRead:
    case kUssServiceRead: {
      std::uint16_t size = 0;
      if (const std::uint8_t code = ElementSizeFor(slot, &size); code != kOk) return code;
      // The reply store in SwapElementBytes accepts exactly this many bytes.
      slot.data_length = size;
      slot.reply_data = scratch;
      if (const std::uint8_t code = UssCommand(command, n); code != kOk) return code;
      return SwapElementBytes(kToDataSet, kSwapOneElement, slot.parameter, slot.index, set, slot);
    }
    case kUssServiceControlWrite:
    case kUssServiceWrite: {
      std::uint16_t size = 0;
      if (const std::uint8_t code = ElementSizeFor(slot, &size); code != kOk) return code;
      slot.data_length = size;
      slot.request_data = scratch;
      if (SwapElementBytes(kToTelegram, kSwapOneElement, slot.parameter, slot.index, set, slot) != kOk) {
        return kSoftwareError;
      }
      return UssCommand(command, n);
    }
    case kUssServiceControlOnly:
      return UssCommand(command, n);
    case kUssServiceReadPiece:
      return TransferRecord(command, n, set, false);
    case kUssServiceWritePiece:
      return TransferRecord(command, n, set, true);
    case kUssServiceRemoteExchange: {
      std::array<std::uint8_t, kBlock> out{};
      if (!ReadBytes(model::kRemoteSendElement, out.data(), kBlock, set)) return kSoftwareError;
      // Request and reply share scratch, so the reply's first 12 bytes overwrite the request and
      // are written to the reply elements.
      std::copy(out.begin(), out.end(), scratch.begin());
      slot.request_data = scratch;
      slot.reply_data = scratch;
      slot.data_length = kBlock;
      if (const std::uint8_t code = UssCommand(command, n); code != kOk) return code;
      return WriteBytes(model::kRemoteReplyElement, scratch.data(), kBlock, set) ? kOk : kSoftwareError;
    }
    case kUssServiceMemoryRead:
    case kUssServiceMemoryWrite: {
      // The memory address (and for a write the value) go out high byte first.
      UssSlot element = slot;
      element.request_data = scratch;
      element.parameter = kRemoteControlRecord;
      element.index = kRemoteMemoryAddressElement;
      std::uint16_t size = 0;
      if (ElementSizeFor(element, &size) != kOk || size != kMemoryWord ||
          SwapElementBytes(kToTelegram, kSwapOneElement, kRemoteControlRecord, kRemoteMemoryAddressElement, set,
                           element) != kOk) {
        return kSoftwareError;
      }
      if (slot.service == kUssServiceMemoryWrite) {
        // The value goes into bytes 4 to 7, behind the address.
        element.request_data = scratch.subspan(kMemoryWord);
        element.index = kRemoteMemoryValueElement;
        if (ElementSizeFor(element, &size) != kOk || size != kMemoryWord ||
            SwapElementBytes(kToTelegram, kSwapOneElement, kRemoteControlRecord, kRemoteMemoryValueElement, set,
                             element) != kOk) {
          return kSoftwareError;
        }
      }
      slot.request_data = scratch;
      slot.reply_data = scratch;
      slot.data_length = slot.service == kUssServiceMemoryRead ? kMemoryWord : 2 * kMemoryWord;
      if (const std::uint8_t code = UssCommand(command, n); code != kOk) return code;
      if (slot.service == kUssServiceMemoryWrite) return kOk;
      // A copy with data_length 4, so only the first 4 reply bytes are reversed into the memory
      // value element.
      UssSlot back = slot;
      back.data_length = kMemoryWord;
      return SwapElementBytes(kToDataSet, kSwapOneElement, kRemoteControlRecord, kRemoteMemoryValueElement, set,
                              back);
    }
    default:
      return kSoftwareError;
  }
}

}  // namespace ilink
