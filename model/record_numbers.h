// Records that several layers name: the link, the converters and the windows mean the same record by each.
#pragma once

#include <cstdint>

namespace model {

// The remote-control record: control word, references and the 12-byte exchange block, the reply block, the
// memory address and value of the memory services.
inline constexpr std::uint16_t kRemoteControlRecord = 306;

}  // namespace model
