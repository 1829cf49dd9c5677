// Which record's pole pairs a speed uses: the records of the two parameter sets, their motor records, and the
// tool's own drive records with a pole-pair count and a speed factor of their own.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "model/record_numbers.h"

namespace model {

// The motor records of parameter sets 1 and 2; element 26 is "B10 poles", stored as pole pairs.
inline constexpr std::uint16_t kMotorRecordSet1 = 42;
inline constexpr std::uint16_t kMotorRecordSet2 = 43;
inline constexpr std::uint16_t kMotorPolePairsElement = 26;
// The speed factor that the speeds of every record but the tool's own drive records use.
inline constexpr std::int64_t kMotorSpeedFactor = 10;

// The tool's own drive records of parameter sets 1 and 2: their speeds use their own pole pairs (u8) and speed
// factor (u16).
inline constexpr std::uint16_t kOwnDriveRecordSet1 = 254;
inline constexpr std::uint16_t kOwnDriveRecordSet2 = 251;
inline constexpr std::uint16_t kOwnPolePairsElement = 65;
inline constexpr std::uint16_t kOwnSpeedFactorElement = 54;

// The records of actual values (the status record 33, the online values 52, the remote control 306): their speeds
// use the pole pairs that the inverter reports, element 68 of record 33.
inline constexpr std::array<std::uint16_t, 3> kActualValueRecords = {33, 52, kRemoteControlRecord};
inline constexpr std::uint16_t kReportedPolePairsRecord = 33;
inline constexpr std::uint16_t kReportedPolePairsElement = 68;

// "C60 run mode" of parameter sets 1 and 2 (element 56 of records 38 and 39): on a family 2 inverter a run mode of
// 0 shows the remote-control speed as a physical value.
inline constexpr std::uint16_t kRunModeRecordSet1 = 38;
inline constexpr std::uint16_t kRunModeRecordSet2 = 39;
inline constexpr std::uint16_t kRunModeElement = 56;

// The records of parameter set 2 whose speeds use the pole pairs of set 2's motor record.
inline constexpr std::array<std::uint16_t, 7> kSecondSetSpeedRecords = {35, 39, 41, 43, 47, 49, 54};
// Every record of parameter set 2: the speed records, 58 and 60 (which hold no speeds of the motor) and the
// tool's own drive record of set 2.
inline constexpr std::array<std::uint16_t, 10> kSecondSetRecords = {35, 39, 41, 43, 47, 49, 54, 58, 60,
                                                                     kOwnDriveRecordSet2};

inline bool IsSecondSetSpeedRecord(std::uint16_t record) {
  return std::find(kSecondSetSpeedRecords.begin(), kSecondSetSpeedRecords.end(), record) !=
         kSecondSetSpeedRecords.end();
}
inline bool IsSecondSetRecord(std::uint16_t record) {
  return std::find(kSecondSetRecords.begin(), kSecondSetRecords.end(), record) != kSecondSetRecords.end();
}
inline bool IsActualValueRecord(std::uint16_t record) {
  return std::find(kActualValueRecords.begin(), kActualValueRecords.end(), record) != kActualValueRecords.end();
}
inline bool IsOwnDriveRecord(std::uint16_t record) {
  return record == kOwnDriveRecordSet1 || record == kOwnDriveRecordSet2;
}

}  // namespace model
