// The groups of the message catalogue, named after their titles (model/data/message_titles.def): the group is
// the first number of every message shown, its title the caption.
#pragma once

#include <cstdint>

namespace model {

inline constexpr std::int8_t kLinkFaultGroup = 1;         // "Fault serial communication"
inline constexpr std::int8_t kDeviceConflictGroup = 2;    // "Conflict with connected device"
inline constexpr std::int8_t kQuelloxFaultGroup = 3;      // "Fault Quellox:"
inline constexpr std::int8_t kQuelloxWarningGroup = 4;    // "Warning Quellox:"
inline constexpr std::int8_t kFileFaultGroup = 5;         // "Fault file operation:"
inline constexpr std::int8_t kFileWarningGroup = 6;       // "Warning file operation:"
inline constexpr std::int8_t kInformationGroup = 7;       // "Information:"
inline constexpr std::int8_t kWarningGroup = 8;           // "Warning:"
inline constexpr std::int8_t kFaultGroup = 9;             // "Fault"
inline constexpr std::int8_t kActionGroup = 10;           // "Action:"
inline constexpr std::int8_t kConversionFaultGroup = 11;  // "Fault data conversion:"
inline constexpr std::int8_t kInputErrorGroup = 12;       // "Input error"
inline constexpr std::int8_t kZprToolGroup = 13;          // "ZPR-Tool"
inline constexpr std::int8_t kMotorActionGroup = 14;      // "ZPR-Tool motor action"

}  // namespace model
