// Records that several layers name: the link, the converters and the windows mean the same record by each.
#pragma once

#include <cstdint>

namespace model {

// The link settings: port, addresses, box timings, the remote control's waiting time, the scope's and the
// printout's options (the program reads them from data set 0).
inline constexpr std::uint16_t kLinkSettingsRecord = 305;

// The remote-control record: control word, references and the 12-byte exchange block, the reply block, the
// memory address and value of the memory services.
inline constexpr std::uint16_t kRemoteControlRecord = 306;
// Its elements are its bytes: the 12-byte block sent by the remote-control exchange, the 12 bytes that come back,
// and the 4-byte memory address and value.
inline constexpr std::uint16_t kRemoteSendElement = 8;
inline constexpr std::uint16_t kRemoteReplyElement = 20;
inline constexpr std::uint16_t kRemoteMemoryAddressElement = 32;
inline constexpr std::uint16_t kRemoteMemoryValueElement = 36;

}  // namespace model
