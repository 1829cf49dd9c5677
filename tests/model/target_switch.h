// The project target of a data set switched as the target page does it, over every device type each family
// offers and the firmware letters the type allows.
#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "model/after_write_actions.h"
#include "model/action_support.h"
#include "model/data_set.h"
#include "model/element_access.h"

namespace model::testing {

struct Target {
  std::uint8_t family;
  std::uint8_t type;
  std::uint8_t letter;
};

// Every device type each family offers, with the lowest and the highest firmware letter the type allows.
inline std::vector<Target> AllTargets() {
  std::vector<Target> targets;
  const auto add = [&](std::uint8_t family, int first, int last) {
    for (int type = first; type <= last; ++type) {
      if (family == 1 && (type == 42 || type == 44 || type == 54)) continue;  // not offered
      std::uint8_t low = '@', high = 'A';
      if (type >= 96) low = high = 'E';
      else if (type >= 90) low = 'D', high = 'E';
      else if (type >= 70) low = high = 'E';
      else if (type >= 51) low = 'B', high = 'E';
      for (const std::uint8_t letter : {low, high}) {
        targets.push_back({family, static_cast<std::uint8_t>(type), letter});
        if (low == high) break;
      }
    }
  };
  add(1, 39, 64);
  add(2, 90, 97);
  add(3, 70, 77);
  return targets;
}

// The project target as the target page sets it (on a fresh data set, or on the set as it is), each entry with
// its after-write action: family, type, the
// letter, the type again (firmware before 'B' knows no types beyond 62; entering the type again brings its own
// letter back).
inline std::string SwitchTarget(const Target& t, std::uint8_t set, bool fresh = true) {
  if (fresh && InitDataSet(set) != 0) return "init failed";
  if (WriteAndChain(304, 0, set, t.family, &OnDeviceFamilyChanged) != 0) return "family refused";
  if (WriteAndChain(304, 1, set, t.type, &OnDeviceIdentChanged) != 0) return "type refused";
  if (WriteAndChain(304, 5, set, t.letter, &OnVersionChanged) != 0) return "letter refused";
  if (WriteAndChain(304, 1, set, t.type, &OnDeviceIdentChanged) != 0) return "type refused after the letter";
  return "";
}

inline std::string Where(const Target& t) {
  std::ostringstream s;
  s << "family " << int{t.family} << " type " << int{t.type} << " letter " << static_cast<char>(t.letter);
  return s.str();
}

}  // namespace model::testing
