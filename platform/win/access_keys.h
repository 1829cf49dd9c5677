// Access keys: the character a control's text marks with '&', and which control a key goes to when several
// controls share it. The dialog manager and the form layer both follow this one rule: a key that one control
// owns acts on it (a button is pressed); a key that several share moves the focus among them in turn, from the
// one after the focus on, and presses nothing.
#pragma once

#include <string_view>
#include <vector>

namespace platform::win {

// The access key of a text, the character drawn underlined ("&Open" gives 'o', "Save && exit" none), folded to
// lower case; 0 for none.
int MnemonicOf(std::string_view text);
// A typed character folded as MnemonicOf folds (Windows-1252 letters included).
int FoldMnemonic(int ch);

// Where an access key goes among controls in tab order: `matches` tells which of them carry the key, `focus`
// is the index of the focused one (-1 for none of them).
struct MnemonicTarget {
  int index = -1;   // the first carrier after the focus, round the list; -1 when none carries the key
  int sharing = 0;  // how many carry it: only a key of one control acts on it
  bool Sole() const { return sharing == 1; }
};
MnemonicTarget NextMnemonicTarget(const std::vector<bool>& matches, int focus);

}  // namespace platform::win
