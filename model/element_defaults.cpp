// Factory defaults and range limits of single elements.
#include <cstring>
#include <optional>

#include "model/data_set.h"
#include "model/descriptor.h"
#include "model/device_defaults.h"
#include "model/element_access.h"
#include "model/element_attributes.h"
#include "model/element_type.h"
#include "model/entry_conversion.h"
#include "model/function_tables.h"
#include "model/motor_rows.h"
#include "model/record_layout.h"
#include "model/stored_value.h"

namespace model {
namespace {

constexpr std::uint8_t kFallbackDeviceType = 55;
constexpr std::uint16_t kMotorDatabaseBuffer = 348;  // the type row used for unknown device types
// With version letter 'E', default motors below 60 take their row from a second table that starts
// 30 rows further on.
constexpr std::uint8_t kSecondMotorTableLetter = 'E';
constexpr std::uint8_t kSecondMotorTableStart = 30;

// The built-in motor row that holds the defaults of records 42 and 43 for the data set's target device; null
// when there is none. Every index taken from the data set is bounded.
const std::uint8_t* DefaultMotorRow(std::uint8_t set) {
  // A device type that cannot be read, or is 98 or above, falls back to 55, so an unreadable
  // identity still yields a motor row.
  std::uint8_t device_type = kFallbackDeviceType;
  if (ReadElement(304, 1, &device_type, kModeRaw, set) != 0 || device_type >= 98) device_type = kFallbackDeviceType;
  std::uint8_t letter = 0;
  // The version letter is read only when element 5 of record 304 is a single byte. Otherwise it
  // counts as 0 and never selects the second table.
  if (GetElementType(304, 5) != kTypeU8 || ReadElement(304, 5, &letter, kModeRaw, set) != 0) letter = 0;
  const std::uint8_t row = MotorRowForDefaults(DefaultMotorOfDeviceType(device_type), letter);
  return row < kBuiltInMotorRows ? BuiltInMotorRow(row) : nullptr;
}

// The stored form of a number element's default (zeros when the record has none).
void StoredDefault(std::uint16_t record, std::uint16_t element, std::uint8_t type, std::uint8_t set,
                   std::uint8_t* out) {
  // Zeroed first, so an element with neither a default source nor a target default reads as zero.
  const std::uint16_t size = ElementTypeSize(type);
  std::memset(out, 0, size);
  const std::uint8_t* source = nullptr;
  // The motor records of both parameter sets and the motor-database buffer hold the default motor.
  if (record == 42 || record == 43 || record == kMotorDatabaseBuffer) {
    source = DefaultMotorRow(set);
    // Elements index the motor row by byte offset. An element whose bytes would reach past
    // kMotorRowSize gets no source and stays zero.
    if (source && element + size > kMotorRowSize) source = nullptr;
    if (source) source += element;
  } else if (const std::uint8_t* image = RecordDefaultImage(record)) {
    source = image + element;
  }
  if (source) std::memcpy(out, source, size);
  // A target default overrides the image or motor row for number elements, written in the
  // element's stored form. Texts and blocks keep the copied bytes.
  if (const std::optional<std::int64_t> target = TargetDefault(record, element, set); target && IsNumberType(type)) {
    StoreDoubleAs(out, type, static_cast<double>(*target));
  }
}

// Widens a stored form and runs it through the element's converter, stored to displayed.
std::uint8_t ConvertStoredForDisplay(std::uint16_t record, const ParameterDescriptor& descriptor,
                                     const std::uint8_t* stored, std::uint8_t type, std::uint8_t set, double* out) {
  if (descriptor.converter >= kConverterCount) return kAccessTableIndex;
  const double value = LoadStoredAsDouble(stored, type);
  double shown = 0.0;
  const std::uint8_t decimals = GetElementAttributes(record, descriptor.selector, set);
  // Direction 1 converts from stored to displayed form, as ReadElement does in converted modes.
  const std::uint8_t status =
      ConverterTable()[descriptor.converter](&value, &shown, descriptor.parameter, type, decimals, 1, set, record);
  *out = shown;
  return status;
}

// Returns a limit computed by the row's range function (which 1 upper, 2 lower). Mode 5 gives a
// displayed double adjusted by EnterableLimit, and mode 8 the stored bytes. Other modes leave out
// untouched and return 0. A refusal by the range function reads as 3.
std::uint8_t GetElementLimit(std::uint16_t record, std::uint16_t element, void* out, std::uint8_t mode,
                             std::uint8_t set, std::uint8_t which) {
  if (set > LastDataSetIndex()) return kAccessBadSet;
  const std::uint16_t index = FindLayoutEntry(record, element);
  if (index == kNoRow) return kAccessAbsent;
  const ParameterDescriptor* descriptor = FindDescriptor(record, element);
  if (!descriptor) return kAccessAbsent;
  const LayoutEntry& row = RecordLayoutTable()[index];
  if (!IsNumberType(row.type)) return kAccessAbsent;  // texts and blocks have no limits
  // Both indexes are checked before either table is indexed.
  if (row.a >= kRangeFunctionCount || row.b >= kRangePairCount) return kAccessTableIndex;
  std::uint8_t limit[8] = {};
  if (RangeTable()[row.a](limit, RangePairTable()[row.b], row.type, set, which) != 0) return kAccessAbsent;
  if (mode == kModeConverted) {
    double shown = 0.0;
    const std::uint8_t status = ConvertStoredForDisplay(record, *descriptor, limit, row.type, set, &shown);
    if (status != 0) return status;  // a refused conversion gives no limit rather than an undefined one
    // Rounded for display a limit may fall just outside the range; it is shown as the nearest value inside.
    shown = EnterableLimit(record, row, *descriptor, shown,
                           GetElementAttributes(record, descriptor->selector, set), which, set);
    std::memcpy(out, &shown, sizeof shown);
  } else if (mode == kModeRaw) {
    std::memcpy(out, limit, ElementTypeSize(row.type));
  }
  return kAccessDone;
}

}  // namespace

// Default motor 12 with letter 'E' gives row 42. Motors 60 and above keep their number whatever
// the letter. A result beyond the built-in rows gives 255, which DefaultMotorRow turns into no
// row.
std::uint8_t MotorRowForDefaults(std::uint8_t default_motor, std::uint8_t version_letter) {
  unsigned row = default_motor;
  if (default_motor < 60 && version_letter == kSecondMotorTableLetter) row += kSecondMotorTableStart;
  return row < kBuiltInMotorRows ? static_cast<std::uint8_t>(row) : 255;
}

// Text defaults come from DefaultString by the row's b index; a computed-text function chosen by a
// may then overwrite them. Number defaults are built by StoredDefault and, in modes 5 and 7,
// converted for display. Blocks are given as their stored bytes.
std::uint8_t ReadDefaultElement(std::uint16_t record, std::uint16_t element, void* out, std::uint8_t mode,
                                std::uint8_t set) {
  if (mode != kModeConverted && mode != kModeReadConverted && mode != kModeRaw) return kAccessModeNotServed;
  if (set > LastDataSetIndex()) return kAccessBadSet;
  const std::uint16_t index = FindLayoutEntry(record, element);
  if (index == kNoRow) return kAccessAbsent;
  const LayoutEntry& row = RecordLayoutTable()[index];

  // Texts are served in every accepted mode, raw included, and need no descriptor.
  if (IsStringType(row.type)) {
    const char* text = DefaultString(row.b);
    if (!text) return kAccessTableIndex;
    CopyValueByType(text, out, row.type);
    if (row.a < kComputedTextCount) {
      return ComputedTextTable()[row.a](static_cast<char*>(out), ElementTypeSize(row.type), set);
    }
    return kAccessDone;
  }
  if (ElementTypeSize(row.type) == 0) return kAccessTableIndex;

  // 240 bytes covers the 240-byte block element as well as every number's stored form.
  std::uint8_t stored[240] = {};
  StoredDefault(record, element, row.type, set, stored);
  if (mode == kModeRaw || !IsNumberType(row.type)) {
    // Blocks in modes 5 and 7 still need a descriptor, as converted reads do.
    if (mode != kModeRaw && !FindDescriptor(record, element)) return kAccessAbsent;
    std::memcpy(out, stored, ElementTypeSize(row.type));
    return kAccessDone;
  }
  const ParameterDescriptor* descriptor = FindDescriptor(record, element);
  if (!descriptor) return kAccessAbsent;
  double shown = 0.0;
  const std::uint8_t status = ConvertStoredForDisplay(record, *descriptor, stored, row.type, set, &shown);
  std::memcpy(out, &shown, sizeof shown);
  return status;
}

std::uint8_t GetElementUpperLimit(std::uint16_t record, std::uint16_t element, void* out, std::uint8_t mode,
                                  std::uint8_t set) {
  return GetElementLimit(record, element, out, mode, set, 1);
}

std::uint8_t GetElementLowerLimit(std::uint16_t record, std::uint16_t element, void* out, std::uint8_t mode,
                                  std::uint8_t set) {
  return GetElementLimit(record, element, out, mode, set, 2);
}

std::uint8_t ConvertElementValue(double* value, std::uint8_t direction, std::uint16_t record, std::uint16_t element,
                                 std::uint8_t set, std::uint8_t raw_attributes) {
  if (set > LastDataSetIndex()) return kAccessBadSet;
  const std::uint16_t index = FindLayoutEntry(record, element);
  if (index == kNoRow) return kAccessAbsent;
  const LayoutEntry& row = RecordLayoutTable()[index];
  if (!IsNumberType(row.type)) return kAccessAbsent;
  const ParameterDescriptor* descriptor = FindDescriptor(record, element);
  if (!descriptor) return kAccessAbsent;
  if (descriptor->converter >= kConverterCount) return kAccessTableIndex;
  // A non-zero raw_attributes passes 255 as decimals in place of the selector's value.
  const std::uint8_t decimals = raw_attributes != 0 ? 255 : GetElementAttributes(record, descriptor->selector, set);
  double result = 0.0;
  // Any converter status maps to 3, and value keeps its input when the converter refuses.
  if (ConverterTable()[descriptor->converter](value, &result, descriptor->parameter, row.type, decimals, direction,
                                              set, record) != 0) {
    return kAccessAbsent;
  }
  *value = result;
  return kAccessDone;
}

// Every failure reads as 1, not available: a bad set, an unknown element, or a check index beyond
// the table.
std::uint8_t IsElementAvailable(std::uint16_t record, std::uint16_t element, std::uint8_t set) {
  if (set > LastDataSetIndex()) return kAccessNotAvailable;
  const std::uint16_t index = FindLayoutEntry(record, element);
  if (index == kNoRow) return kAccessNotAvailable;
  const std::uint8_t check = RecordLayoutTable()[index].check;
  if (check >= kCheckCount) return kAccessNotAvailable;
  return CheckTable()[check](record, element, set) == 0 ? kAccessDone : kAccessNotAvailable;
}

}  // namespace model
