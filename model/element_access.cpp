// ReadElement and WriteElement in the access modes, record reads and writes, the previous-value buffer.
#include "model/element_access.h"

#include <array>
#include <cmath>
#include <cstring>

#include "model/data_set.h"
#include "model/descriptor.h"
#include "model/element_attributes.h"
#include "model/element_type.h"
#include "model/entry_conversion.h"
#include "model/function_tables.h"
#include "model/record_layout.h"
#include "model/record_numbers.h"
#include "model/stored_value.h"
#include "model/type_limits.h"

namespace model {
namespace {

// Holds the stored bytes that the last converted write of an integer element replaced,
// zero-padded. Actions read it through PreviousElementValueBuffer. Only this file's functions can
// change it.
std::array<std::uint8_t, 4> g_previous_value{};

bool IsConvertedMode(std::uint8_t mode) { return mode == kModeConverted || mode == kModeReadConverted; }
bool IsRawMode(std::uint8_t mode) { return mode == kModeRaw || mode == kModeRaw9; }

// Whether the new stored form differs from the old: float comparison for floats, bytes for the rest.
bool StoredFormDiffers(const std::uint8_t* old_form, const std::uint8_t* new_form, std::uint8_t type) {
  // Floats are compared by value, so stored forms with different bytes but an equal value (0.0 and
  // -0.0) count as unchanged and are not logged.
  if (IsFloatType(type)) return LoadStoredAsDouble(old_form, type) != LoadStoredAsDouble(new_form, type);
  return std::memcmp(old_form, new_form, ElementTypeSize(type)) != 0;
}

bool TextDiffers(const std::uint8_t* stored, const void* in, std::uint8_t type) {
  const std::uint16_t size = ElementTypeSize(type);
  // Compares at most size - 1 characters, because the element's last byte is its terminator.
  // Characters after a terminator in either string are not compared.
  return std::strncmp(reinterpret_cast<const char*>(stored), static_cast<const char*>(in), size - 1u) != 0;
}

void LogChange(std::uint16_t record, std::uint16_t element, std::uint8_t set) {
  // The record goes in the low 16 bits and the element in the high 16: record 42, element 6 gives
  // 42 + 6 × 65536 = 393258.
  const std::uint32_t entry = record | (static_cast<std::uint32_t>(element) << 16);
  ChangeListPush(set, kWriteChangeList, &entry);  // a full list is not reported
}

// Byte elements without a numeric form (blocks, 8 raw bytes): passed as their stored bytes in every mode.
bool IsByteBlockType(std::uint8_t type) { return type == kTypeBlock240 || type == kTypeRaw8; }

// A converted write. In mode 5 the check table may refuse it. Texts and blocks are copied as
// passed. Numbers are converted from their displayed form, stored, and followed by the row's
// action, whose status is returned. For numbers, the check, the conversion and the action index
// are all settled before storage changes.
std::uint8_t WriteConverted(std::uint16_t record, std::uint16_t element, const LayoutEntry& row,
                            std::uint8_t* storage, const void* in, std::uint8_t mode, std::uint8_t set) {
  if (mode == kModeConverted) {
    if (row.check >= kCheckCount) return kAccessTableIndex;
    if (CheckTable()[row.check](record, element, set) != 0) return kAccessRefusedByCheck;
  }
  const ParameterDescriptor* descriptor = FindDescriptor(record, element);
  if (!descriptor) return kAccessAbsent;

  // Texts and byte blocks bypass both conversion and the action table: they are logged when their
  // content differs and copied as passed.
  if (IsStringType(row.type) || IsByteBlockType(row.type)) {
    const bool differs = IsStringType(row.type)
                             ? TextDiffers(storage, in, row.type)
                             : std::memcmp(storage, in, ElementTypeSize(row.type)) != 0;
    if (differs) LogChange(record, element, set);
    return CopyValueByType(in, storage, row.type) == 0 ? kAccessDone : kAccessTableIndex;
  }
  if (!IsNumberType(row.type)) return kAccessTableIndex;

  // A number arrives as a double holding the displayed value. ConvertEntry turns it into the
  // element's stored form in an 8-byte buffer, or returns a refusal status that is passed back as
  // it stands.
  double entered = 0.0;
  std::memcpy(&entered, in, sizeof entered);
  std::array<std::uint8_t, 8> stored{};
  const std::uint8_t refused = ConvertEntry(record, row, *descriptor, entered, set, &stored);
  if (refused != 0) return refused;
  if (row.action >= kActionCount) return kAccessTableIndex;  // checked before anything changes

  // A change of the link settings is never logged.
  if (StoredFormDiffers(storage, stored.data(), row.type) && record != kLinkSettingsRecord) {
    LogChange(record, element, set);
  }
  // Only integer elements refresh the previous-value buffer, and only once the write is certain. A
  // float or text write leaves the last integer write's value in place.
  if (IsIntegerType(row.type)) {
    g_previous_value.fill(0);
    std::memcpy(g_previous_value.data(), storage, ElementTypeSize(row.type));
  }
  std::memcpy(storage, stored.data(), ElementTypeSize(row.type));
  // The action runs after the new value is in storage, so it sees the new value; its status
  // becomes the write's status.
  return ActionTable()[row.action](record, element, set);
}

}  // namespace

const std::uint8_t* PreviousElementValueBuffer() { return g_previous_value.data(); }

void ClearPreviousElementValue() { g_previous_value.fill(0); }

// Copies at most 4 bytes: a size of 8 keeps the first 4, and a size of 2 leaves bytes 2 and 3
// zero.
void SetPreviousElementValue(const void* value, std::size_t size) {
  g_previous_value.fill(0);
  std::memcpy(g_previous_value.data(), value, size < g_previous_value.size() ? size : g_previous_value.size());
}

// Raw modes 8 and 9 copy the stored bytes of any type. Converted modes 5 and 7 copy non-number
// types as stored, and write numbers to out as a double of the displayed value. That value uses
// the decimals GetElementAttributes picks for the descriptor's selector. Any other mode returns 2.
std::uint8_t ReadElement(std::uint16_t record, std::uint16_t element, void* out, std::uint8_t mode,
                         std::uint8_t set) {
  if (set > LastDataSetIndex()) return kAccessBadSet;
  const std::uint16_t index = FindLayoutEntry(record, element);
  if (index == kNoRow) return kAccessAbsent;
  const std::uint8_t* storage = ElementAddress(record, element, set);
  if (!storage) return kAccessAbsent;
  const LayoutEntry& row = RecordLayoutTable()[index];

  if (IsRawMode(mode)) return CopyValueByType(storage, out, row.type) == 0 ? kAccessDone : kAccessTableIndex;
  if (!IsConvertedMode(mode)) return kAccessModeNotServed;

  // A converted read needs a descriptor even for a text, so a text that no menu list describes
  // reads as absent in modes 5 and 7 but not in raw modes.
  const ParameterDescriptor* descriptor = FindDescriptor(record, element);
  if (!descriptor) return kAccessAbsent;
  if (!IsNumberType(row.type)) return CopyValueByType(storage, out, row.type) == 0 ? kAccessDone : kAccessTableIndex;

  if (descriptor->converter >= kConverterCount) return kAccessTableIndex;
  const double stored = LoadStoredAsDouble(storage, row.type);
  double shown = 0.0;
  const std::uint8_t decimals = GetElementAttributes(record, descriptor->selector, set);
  const ConverterFunction convert = ConverterTable()[descriptor->converter];
  const std::uint8_t status =
      convert(&stored, &shown, descriptor->parameter, row.type, decimals, kConvertToDisplay, set, record);
  std::memcpy(out, &shown, sizeof shown);
  return status;
}

// Raw modes store the bytes with no check, conversion, change log or action, and return
// CopyValueByType's status unchanged. Mode 7 is read-only and is refused here with 2.
std::uint8_t WriteElement(std::uint16_t record, std::uint16_t element, const void* in, std::uint8_t mode,
                          std::uint8_t set) {
  if (set > LastDataSetIndex()) return kAccessBadSet;
  const std::uint16_t index = FindLayoutEntry(record, element);
  if (index == kNoRow) return kAccessAbsent;
  std::uint8_t* storage = ElementAddress(record, element, set);
  if (!storage) return kAccessAbsent;
  const LayoutEntry& row = RecordLayoutTable()[index];

  if (IsRawMode(mode)) return CopyValueByType(in, storage, row.type);
  if (mode != kModeConverted && mode != kModeWriteUnchecked) return kAccessModeNotServed;
  return WriteConverted(record, element, row, storage, in, mode, set);
}

namespace {

// Walks a record's layout rows in order, with element as the byte offset within the record. Each
// row advances it by its type's size, so rows of sizes 1, 4 and 2 sit at offsets 0, 1 and 5. Only
// raw modes are served.
template <typename Copy>
std::uint8_t ForEachElementOfRecord(std::uint16_t record, std::uint8_t mode, std::uint8_t set, Copy copy) {
  if (!IsRawMode(mode)) return kAccessModeNotServed;
  if (set > LastDataSetIndex()) return kAccessBadSet;
  const std::uint16_t first = FirstRowOfRecord(record);
  if (first == kNoRow) return kAccessAbsent;
  const auto table = RecordLayoutTable();
  const std::uint16_t rows = LayoutElementCount(record, mode);
  std::uint16_t element = 0;
  for (std::uint16_t row = first; row < first + rows; ++row) {
    std::uint8_t* storage = ElementAddress(record, element, set);
    // A failed address midway returns 3 after the earlier elements have already been copied.
    if (!storage) return kAccessAbsent;
    copy(storage, element, table[row].type);
    element = static_cast<std::uint16_t>(element + ElementTypeSize(table[row].type));
  }
  return kAccessDone;
}

}  // namespace

// Lays the record out in out at its elements' offsets, so out must hold the record's full size.
// The copy statuses of single elements are not returned.
std::uint8_t ReadRecord(std::uint16_t record, void* out, std::uint8_t mode, std::uint8_t set) {
  auto* bytes = static_cast<std::uint8_t*>(out);
  return ForEachElementOfRecord(record, mode, set, [bytes](std::uint8_t* storage, std::uint16_t element,
                                                           std::uint8_t type) {
    CopyValueByType(storage, bytes + element, type);
  });
}

// The reverse of ReadRecord: in is read at each element's offset and stored without conversion,
// logging or actions.
std::uint8_t WriteRecord(std::uint16_t record, const void* in, std::uint8_t mode, std::uint8_t set) {
  const auto* bytes = static_cast<const std::uint8_t*>(in);
  return ForEachElementOfRecord(record, mode, set, [bytes](std::uint8_t* storage, std::uint16_t element,
                                                           std::uint8_t type) {
    CopyValueByType(bytes + element, storage, type);
  });
}

}  // namespace model
