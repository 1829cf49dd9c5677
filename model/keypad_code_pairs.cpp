// KeypadCodePairs from the rows of keypad_code_pairs.def.
#include "model/keypad_code_pairs.h"

#include <iterator>

namespace model {
namespace {

constexpr KeypadCodePair kPairs[] = {
#define CODE_PAIR(code, keypad, page) {code, keypad, page},
#include "model/data/keypad_code_pairs.def"
#undef CODE_PAIR
};

}  // namespace

std::span<const KeypadCodePair> KeypadCodePairs() { return kPairs; }

}  // namespace model
