// The reviewed dictionary of the codes that the inverter's keypad menu and this program's pages share: for each
// code the keypad's short text and the name the pages give the same parameter.
#pragma once

#include <span>

namespace model {

struct KeypadCodePair {
  const char* code;    // "C31"
  const char* keypad;  // the keypad menu's text after the code: "n-control.Kp"
  const char* page;    // the descriptor's name after the code, which may spell the keypad text out
};

std::span<const KeypadCodePair> KeypadCodePairs();

}  // namespace model
