// The rule of access keys: the character a text marks (the one drawn underlined), and where a key goes among the
// controls that carry it: the sole carrier is acted on, a shared key moves round its carriers from the focus on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win/access_keys.h"

namespace {

using platform::win::MnemonicOf;
using platform::win::NextMnemonicTarget;

TEST(AccessKeysTest, TheMarkedCharacterFoldedToLowerCase) {
  const struct {
    const char* text;
    int expected;
  } cases[] = {
      {"&Ok", 'o'},
      {"OK and send / read now &starting", 's'},
      {"&Search nodes", 's'},
      {"COM &1", '1'},
      {"&Schlie\xDF" "en", 's'},
      {"\xC4&\xDC" "bersicht", 0xFC},  // a Windows-1252 capital folds as A-Z do
      {"Save && exit", 0},
      {"&&&Go", 'g'},
      {"Ende &", 0},
      {"no key", 0},
      {"", 0},
      {"&A and &B", 'a'},  // the first mark counts
  };
  for (const auto& c : cases) EXPECT_EQ(MnemonicOf(c.text), c.expected) << c.text;
}

TEST(AccessKeysTest, ASoleCarrierIsTheTargetAndASharedKeyGoesRoundFromTheFocus) {
  const struct {
    const char* name;
    std::vector<bool> matches;
    int focus;
    int index;
    int sharing;
  } cases[] = {
      {"none carries it", {false, false, false}, 0, -1, 0},
      {"one, focus elsewhere", {false, true, false}, 0, 1, 1},
      {"one, focus on it", {false, true, false}, 1, 1, 1},
      {"one, no focus", {false, true, false}, -1, 1, 1},
      {"two, from the field before them", {false, false, true, true}, 0, 2, 2},
      {"two, from the first of them", {false, false, true, true}, 2, 3, 2},
      {"two, from the last of them round the end", {false, false, true, true}, 3, 2, 2},
      {"two, no focus", {true, false, true}, -1, 0, 2},
      {"three, after the focus", {true, true, false, true}, 1, 3, 3},
      {"empty list", {}, -1, -1, 0},
  };
  for (const auto& c : cases) {
    const auto target = NextMnemonicTarget(c.matches, c.focus);
    EXPECT_EQ(target.index, c.index) << c.name;
    EXPECT_EQ(target.sharing, c.sharing) << c.name;
    EXPECT_EQ(target.Sole(), c.sharing == 1) << c.name;
  }
}

}  // namespace
