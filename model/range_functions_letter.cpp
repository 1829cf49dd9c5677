// Range functions whose pair changes with the firmware version letter of the data set.
#include "model/device_identity.h"
#include "model/element_type.h"
#include "model/range_functions.h"
#include "model/range_support.h"

namespace model {

namespace {

// Letters compare by character code, so "below kB" covers '@' and 'A', and every later letter is
// not below it.
constexpr std::uint8_t kA = 'A';
constexpr std::uint8_t kB = 'B';
constexpr std::uint8_t kC = 'C';
constexpr std::uint8_t kD = 'D';
constexpr std::uint8_t kE = 'E';

// Largest int32, used as the upper limit of the way numerator.
constexpr std::int32_t kI32Max = 2147483647;

}  // namespace

std::uint8_t RangeRampTime(void* value, const RangePair*, std::uint8_t type, std::uint8_t set, std::uint8_t which) {
  // The rules run from the oldest letter up and the first that matches decides: before B the ramp
  // time starts at 1, from B on 0 is allowed; kTypeI16 names the type the element must have.
  return TypedPairByLetter(value, type, kTypeI16, set, which, {Below(kB, 1, 30000), Otherwise(0, 30000)});
}

std::uint8_t RangeQuickStop(void* value, const RangePair*, std::uint8_t type, std::uint8_t set, std::uint8_t which) {
  // Before A the only value is 0, letter A allows 0..1, and from B on 0..2.
  return TypedPairByLetter(value, type, kTypeU8, set, which, {Below(kA, 0, 0), Below(kB, 0, 1), Otherwise(0, 2)});
}

std::uint8_t RangeNominalFrequency(void* value, const RangePair*, std::uint8_t type, std::uint8_t set,
                                   std::uint8_t which) {
  // Before A the lower limit is 4096; from A it drops to 819, the upper staying 27034.
  return TypedPairByLetter(value, type, kTypeI16, set, which, {Below(kA, 4096, 27034), Otherwise(819, 27034)});
}

std::uint8_t RangeRelay2Function(void* value, const RangePair*, std::uint8_t type, std::uint8_t set,
                                 std::uint8_t which) {
  // '@' or 'A' gives 0..7, 'B' 0..12, 'C' 0..13, 'D' alone 1..13 through Equals, and 'E' and later
  // 0..32.
  return TypedPairByLetter(value, type, kTypeU8, set, which,
                           {Below(kB, 0, 7), Below(kC, 0, 12), Below(kD, 0, 13), Equals(kD, 1, 13), Otherwise(0, 32)});
}

std::uint8_t RangeAnalogInput2Function(void* value, const RangePair*, std::uint8_t type, std::uint8_t set,
                                       std::uint8_t which) {
  return TypedPairByLetter(value, type, kTypeU8, set, which,
                           {Below(kB, 0, 3), Below(kC, 0, 7), Below(kD, 0, 8), Below(kE, 0, 10), Otherwise(0, 14)});
}

std::uint8_t RangeOperationInput(void* value, const RangePair*, std::uint8_t type, std::uint8_t set,
                                 std::uint8_t which) {
  if (type != kTypeU8) return kRangeNotServed;
  // The type is checked first, then family 2 gets 0..4 whatever its letter; other families follow
  // the letter.
  if (GetDeviceFamily(set) == 2) return ApplyPair(value, type, which, 0, 4);
  return TypedPairByLetter(value, type, kTypeU8, set, which, {Below(kB, 0, 1), Otherwise(0, 2)});
}

namespace {

std::uint8_t BinaryInputFunction(void* value, std::uint8_t type, std::uint8_t set, std::uint8_t which,
                                 std::int32_t first_max) {
  // Shared by binary inputs 3 to 5, which differ only in first_max, the upper limit before letter
  // B (14 for inputs 3 and 4, 15 for input 5); 'B' and 'C' give 0..29, 'D' 0..31, later letters
  // 0..32.
  return TypedPairByLetter(value, type, kTypeU8, set, which,
                           {Below(kB, 0, first_max), Below(kD, 0, 29), Equals(kD, 0, 31), Otherwise(0, 32)});
}

}  // namespace

std::uint8_t RangeBinaryInput3Function(void* value, const RangePair*, std::uint8_t type, std::uint8_t set,
                                       std::uint8_t which) {
  return BinaryInputFunction(value, type, set, which, 14);
}

std::uint8_t RangeBinaryInput4Function(void* value, const RangePair*, std::uint8_t type, std::uint8_t set,
                                       std::uint8_t which) {
  return BinaryInputFunction(value, type, set, which, 14);
}

std::uint8_t RangeBinaryInput5Function(void* value, const RangePair*, std::uint8_t type, std::uint8_t set,
                                       std::uint8_t which) {
  return BinaryInputFunction(value, type, set, which, 15);
}

std::uint8_t RangeReferenceSource(void* value, const RangePair*, std::uint8_t type, std::uint8_t set,
                                  std::uint8_t which) {
  return TypedPairByLetter(value, type, kTypeU8, set, which, {Below(kB, 0, 1), Otherwise(0, 2)});
}

std::uint8_t RangeAnalogOutput1Function(void* value, const RangePair*, std::uint8_t type, std::uint8_t set,
                                        std::uint8_t which) {
  // Before C 0..4, C 0..5, D 0..8, and E and later 0..11.
  return TypedPairByLetter(value, type, kTypeU8, set, which,
                           {Below(kC, 0, 4), Below(kD, 0, 5), Below(kE, 0, 8), Otherwise(0, 11)});
}

std::uint8_t RangeBinaryOutputFunction(void* value, const RangePair*, std::uint8_t type, std::uint8_t set,
                                       std::uint8_t which) {
  // The minimum is 1 for every letter; the upper limit is 12 before C, 13 for C and D, and 32 from
  // E.
  return TypedPairByLetter(value, type, kTypeU8, set, which, {Below(kC, 1, 12), Below(kE, 1, 13), Otherwise(1, 32)});
}

std::uint8_t RangeWindingOperation(void* value, const RangePair*, std::uint8_t type, std::uint8_t set,
                                   std::uint8_t which) {
  return TypedPairByLetter(value, type, kTypeU8, set, which, {Below(kC, 0, 1), Otherwise(0, 2)});
}

std::uint8_t RangeElectronicGear(void* value, const RangePair*, std::uint8_t type, std::uint8_t set,
                                 std::uint8_t which) {
  // Before C 0..1, C and D 0..2, E and later 0..3.
  return TypedPairByLetter(value, type, kTypeU8, set, which, {Below(kC, 0, 1), Below(kE, 0, 2), Otherwise(0, 3)});
}

std::uint8_t RangeAnalogOutputOffset(void* value, const RangePair*, std::uint8_t type, std::uint8_t set,
                                     std::uint8_t which) {
  return TypedPairByLetter(value, type, kTypeI16, set, which, {Below(kD, -819, 819), Otherwise(-32768, 32768)});
}

// I07, the numerator of the way per revolution: a whole number above 0 for every firmware (a numerator of 0 or
// below gives no way per revolution to convert positions with).
std::uint8_t RangeWayNumerator(void* value, const RangePair*, std::uint8_t type, std::uint8_t set,
                               std::uint8_t which) {
  return TypedPairByLetter(value, type, kTypeI32, set, which, {Below(kD, 1, kI32Max), Otherwise(1, kI32Max)});
}

std::uint8_t RangePidLimit(void* value, const RangePair*, std::uint8_t type, std::uint8_t set, std::uint8_t which) {
  // PairByLetter is given no required type, unlike TypedPairByLetter; before E the limit cannot be
  // negative, from E the full signed 16-bit span is allowed.
  return PairByLetter(value, type, set, which, {Below(kE, 0, 32767), Otherwise(-32768, 32767)});
}

std::uint8_t RangeOscillationDamping(void* value, const RangePair*, std::uint8_t type, std::uint8_t set,
                                     std::uint8_t which) {
  return PairByLetter(value, type, set, which, {Below(kE, 0, 1), Otherwise(0, 100)});
}

std::uint8_t RangeMenuLevel(void* value, const RangePair*, std::uint8_t type, std::uint8_t set, std::uint8_t which) {
  return PairByLetter(value, type, set, which, {Below(kE, 0, 1), Otherwise(0, 2)});
}

std::uint8_t RangeHaltFlux(void* value, const RangePair*, std::uint8_t type, std::uint8_t set, std::uint8_t which) {
  return PairByLetter(value, type, set, which, {Below(kE, 0, 1), Otherwise(0, 4)});
}

std::uint8_t RangeAnalogInput1Function(void* value, const RangePair*, std::uint8_t type, std::uint8_t set,
                                       std::uint8_t which) {
  return TypedPairByLetter(value, type, kTypeU8, set, which, {Below(kE, 0, 10), Otherwise(0, 14)});
}

std::uint8_t RangeAnalogOutput2Function(void* value, const RangePair*, std::uint8_t type, std::uint8_t set,
                                        std::uint8_t which) {
  return TypedPairByLetter(value, type, kTypeU8, set, which, {Below(kE, 0, 8), Otherwise(0, 11)});
}

std::uint8_t RangeEmcConstant(void* value, const RangePair*, std::uint8_t type, std::uint8_t set,
                              std::uint8_t which) {
  // Before E the constant is at least 200, from E at least 50; the upper limit is 30000 for every
  // letter.
  return PairByLetter(value, type, set, which, {Below(kE, 200, 30000), Otherwise(50, 30000)});
}

std::uint8_t RangeReferenceMode(void* value, const RangePair*, std::uint8_t type, std::uint8_t set,
                                std::uint8_t which) {
  return PairByLetter(value, type, set, which, {Below(kE, 0, 3), Otherwise(0, 4)});
}

std::uint8_t RangeOperatingRangeMode(void* value, const RangePair*, std::uint8_t type, std::uint8_t,
                                     std::uint8_t which) {
  // The same 0..14 for every letter, device and type; the data set is not looked at.
  return ApplyPair(value, type, which, 0, 14);
}

}  // namespace model
