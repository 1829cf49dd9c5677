// The program's texts about the drive's operation input (A30) that the message catalogue has none for: an input
// found on serial already, the terminals offered at the end, and an input left on serial by a lost link.
#pragma once

namespace app {

inline constexpr char kInputFoundSerialText[] =
    "The operation input (A30) is already set to 'serial X3'.\n"
    "The drive does not take its terminals while it stays so.";
inline constexpr char kOfferTerminalsText[] =
    "The operation input (A30) was already set to 'serial X3' and stays so:\n"
    "the drive does not take its terminals, and its telegram monitoring\n"
    "stops it once the telegrams stay away.\n"
    "Should the operation input be set to '0:terminals' now?";
inline constexpr char kTerminalsSetText[] =
    "The drive at the ZPR is stopped and the parameter\n"
    "operation input (A30) is set to '0:terminals'.";
inline constexpr char kLinkLostInputSerialText[] =
    "The link to the inverter is interrupted: the operation input (A30)\n"
    "stays 'serial X3'. Please set the parameter A30 operation input\n"
    "direct at the inverter back to the old setting.";

}  // namespace app
