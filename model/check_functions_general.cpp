// Availability checks that ask only the version, family, file kind or one plain setting: versions, fault
// reactions, braking resistor, link settings.
#include "model/check_functions.h"
#include "model/check_rules.h"
#include "model/data_set.h"
#include "model/record_numbers.h"

namespace model {

using namespace check_rules;

namespace {

// Record 55 holds both the braking-resistor choice A20 (element 16) and the auto-reset setting A32
// (element 17). Each check below that reads it first answers kNotServed for any other record.
constexpr std::uint16_t kBrakeRecord = 55;

// Checks 16-20: records 57/58 only; 0 when the reaction at `reaction` is 2 (it has a time or level), else 7.
std::uint8_t ReactionWithTime(std::uint16_t record, std::uint16_t reaction, std::uint8_t set) {
  // The record gate comes first, so a check bound to another record is refused rather than reading
  // a byte of that record. The reaction byte is read from the asked record itself, so records 57
  // and 58 each answer by their own setting.
  if (!IsRecord(record, {57, 58})) return kNotServed;
  return ByteIsOneOf(record, reaction, set, {2}, kNotApplicable);
}

// Only the file kind decides here; the data set's version letter and family play no part.
bool IsReverseDocumentation(std::uint8_t set) { return GetFileTypeCode(set) == kFileKindReverseDoc; }

}  // namespace

std::uint8_t CheckAlwaysAvailable(std::uint16_t, std::uint16_t, std::uint8_t) { return kAvailable; }

std::uint8_t CheckUserDefinedBrakeResistor(std::uint16_t record, std::uint16_t element, std::uint8_t set) {
  // Only elements 10, 12 and 14 are gated. They are available when A20 holds 1 or 21: A20 = 21
  // gives kAvailable, while A20 = 5 gives kNotApplicable.
  if (record != kBrakeRecord || !IsOneOf<std::uint16_t>(element, {10, 12, 14})) return kNotServed;
  return ByteIsOneOf(kBrakeRecord, 16, set, {1, 21}, kNotApplicable);  // A20
}

std::uint8_t CheckLinkSettingsByFileKind(std::uint16_t record, std::uint16_t element, std::uint8_t set) {
  if (record != kLinkSettingsRecord) return kNotServed;
  const bool reverse_doc = IsReverseDocumentation(set);
  switch (element) {
    // Element 44 and elements 45/49 exclude each other by file kind. A reverse-documentation file
    // hides 44 and shows 45 and 49; any other file does the opposite.
    case 44:
      return reverse_doc ? kNotApplicable : kAvailable;
    case 45:
    case 49:
      return reverse_doc ? kAvailable : kNotApplicable;
    case 52: {
      // Element 52 needs scope data first, and only then does the print-to-file flag count. A
      // failed read of that flag returns the read's status instead of an availability.
      if (HasScopeData(set) != 1) return kNotApplicable;
      std::uint8_t print_to_file = 0;  // a link setting of data set 0, whatever set is asked
      if (const std::uint8_t status = ReadCheckByte(kLinkSettingsRecord, 10, 0, &print_to_file)) return status;
      return print_to_file == 0 ? kAvailable : kNotApplicable;
    }
    default:
      return kNotServed;
  }
}

std::uint8_t CheckLowVoltageReaction(std::uint16_t record, std::uint16_t, std::uint8_t set) {
  // U00 is element 0 of record 56, so a check bound to any other record is not served.
  if (record != 56) return kNotServed;
  return ByteIsOneOf(56, 0, set, {2}, kNotApplicable);  // U00
}

// The five U reactions differ only in the element of record 57/58 that holds their reaction: 0, 2,
// 21, 40 or 59.
std::uint8_t CheckReactionU10(std::uint16_t record, std::uint16_t, std::uint8_t set) {
  return ReactionWithTime(record, 0, set);
}
std::uint8_t CheckReactionU20(std::uint16_t record, std::uint16_t, std::uint8_t set) {
  return ReactionWithTime(record, 2, set);
}
std::uint8_t CheckReactionU30(std::uint16_t record, std::uint16_t, std::uint8_t set) {
  return ReactionWithTime(record, 21, set);
}
std::uint8_t CheckReactionU40(std::uint16_t record, std::uint16_t, std::uint8_t set) {
  return ReactionWithTime(record, 40, set);
}
std::uint8_t CheckReactionU50(std::uint16_t record, std::uint16_t, std::uint8_t set) {
  return ReactionWithTime(record, 59, set);
}

std::uint8_t CheckNotReverseDocumentation(std::uint16_t, std::uint16_t, std::uint8_t set) {
  return IsReverseDocumentation(set) ? kNotApplicable : kAvailable;
}

std::uint8_t CheckReverseDocumentationOnly(std::uint16_t, std::uint16_t, std::uint8_t set) {
  return IsReverseDocumentation(set) ? kAvailable : kNotApplicable;
}

std::uint8_t CheckAutoReset(std::uint16_t record, std::uint16_t, std::uint8_t set) {
  if (record != kBrakeRecord) return kNotServed;
  return ByteIsOneOf(kBrakeRecord, 17, set, {1}, kNotApplicable);  // A32
}

std::uint8_t CheckVersionAtLeast65(std::uint16_t, std::uint16_t, std::uint8_t set) {
  return VersionAtLeast(kLetterA, set);
}
std::uint8_t CheckVersionAtLeast66(std::uint16_t, std::uint16_t, std::uint8_t set) {
  return VersionAtLeast(kLetterB, set);
}
std::uint8_t CheckVersionAtLeast67(std::uint16_t, std::uint16_t, std::uint8_t set) {
  return VersionAtLeast(kLetterC, set);
}
std::uint8_t CheckVersionAtLeast68(std::uint16_t, std::uint16_t, std::uint8_t set) {
  return VersionAtLeast(kLetterD, set);
}
std::uint8_t CheckVersionAtLeast69(std::uint16_t, std::uint16_t, std::uint8_t set) {
  return VersionAtLeast(kLetterE, set);
}

std::uint8_t CheckLowVoltageMode(std::uint16_t, std::uint16_t, std::uint8_t set) {
  // Below letter D the mode is never applicable, whatever U02 holds. From D on it follows U02
  // (element 2 of record 56) being 2. There is no record gate, so any record gets an answer.
  if (Letter(set) < kLetterD) return kNotApplicable;
  return ByteIsOneOf(56, 2, set, {2}, kNotApplicable);  // U02
}

std::uint8_t CheckSoftwareVersionA(std::uint16_t, std::uint16_t, std::uint8_t set) {
  // A mismatch here reports kNotInVersion instead of kNotApplicable. The letter always comes from
  // element 5 of record 304 in the data set, whatever record was asked.
  return ByteIsOneOf(304, 5, set, {kLetterA}, kNotInVersion);  // P01 of the project target
}

std::uint8_t CheckNotFamily2(std::uint16_t, std::uint16_t, std::uint8_t set) {
  return Family(set) == 2 ? kNotApplicable : kAvailable;
}

std::uint8_t CheckFamily2Only(std::uint16_t, std::uint16_t, std::uint8_t set) {
  return Family(set) == 2 ? kAvailable : kNotApplicable;
}

std::uint8_t CheckNotVersionD(std::uint16_t, std::uint16_t, std::uint8_t set) {
  // Only the exact letter D is excluded; letters before and after it are available.
  return Letter(set) == kLetterD ? kNotInVersion : kAvailable;
}

std::uint8_t CheckFamily2From69(std::uint16_t, std::uint16_t, std::uint8_t set) {
  // Both conditions must hold: letter E or later, and family 2.
  if (Letter(set) < kLetterE) return kNotApplicable;
  return Family(set) == 2 ? kAvailable : kNotApplicable;
}

std::uint8_t CheckNotFamily3(std::uint16_t, std::uint16_t, std::uint8_t set) {
  return Family(set) == 3 ? kNotApplicable : kAvailable;
}

std::uint8_t CheckPositioningEncoder(std::uint16_t, std::uint16_t, std::uint8_t set) {
  // Available only for families other than 3 from letter D on; earlier letters are not applicable
  // in every family.
  return Family(set) != 3 && Letter(set) >= kLetterD ? kAvailable : kNotApplicable;
}

std::uint8_t CheckFamily3Only(std::uint16_t, std::uint16_t, std::uint8_t set) {
  return Family(set) == 3 ? kAvailable : kNotApplicable;
}

std::uint8_t CheckNotFamily2From69(std::uint16_t, std::uint16_t, std::uint8_t set) {
  // Requires letter E or later and a family other than 2, so any letter before E is not applicable
  // whatever the family.
  return Family(set) != 2 && Letter(set) >= kLetterE ? kAvailable : kNotApplicable;
}

}  // namespace model
