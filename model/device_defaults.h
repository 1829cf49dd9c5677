// Defaults that follow the project target: the device family's own settings and speeds, the device type's
// mains voltage and low-voltage limit, and the firmware letter the type allows.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace model {

// The family's default of (record, element) where it differs from the record's default image.
std::optional<std::int64_t> FamilyDefault(std::uint16_t record, std::uint16_t element, std::uint8_t family);

// The default of (record, element) for a device of this family, type and firmware letter where it differs from
// the record's default image: the family's settings and speeds, A35 and A36 of the type's mains; none else.
std::optional<std::int64_t> DeviceDefault(std::uint16_t record, std::uint16_t element, std::uint8_t family,
                                          std::uint8_t device_type, std::uint8_t letter);

// Writes those defaults of `record` into an image of the record in its stored form (a device's records as it
// leaves the factory).
void ApplyDeviceDefaults(std::uint16_t record, std::uint8_t family, std::uint8_t device_type, std::uint8_t letter,
                         std::span<std::uint8_t> image);

// A35, the low-voltage limit (0.1 V peak), for a family, firmware letter and mains class.
std::int64_t LowVoltageLimitDefault(std::uint8_t family, std::uint8_t letter, bool low_mains);

// The default of (record, element) for the target of data set `set`, where it depends on the target: the
// family's defaults, A35 and A36 of the device type, the firmware letter; none where the image holds it.
std::optional<std::int64_t> TargetDefault(std::uint16_t record, std::uint16_t element, std::uint8_t set);

}  // namespace model
