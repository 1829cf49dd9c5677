// Which window a dialog, message box or owned window speaks for, and which window a modal one blocks: the
// owner chain of top-level windows (GW_OWNER, up to a window without owner) and the running modal loops.
#pragma once

#include "platform/sys/wintypes.h"

namespace platform::win {

// Whether `owner` is `window` or lies on its owner chain.
bool IsOwnedBy(HWND window, HWND owner);

// The window a message box or common dialog asked for with `owner` belongs to: the top-level window of `owner`,
// unless the user works in a window that the owner owns (the active window, or the innermost modal window
// running over a disabled owner) - then that one, so that the box stands above the window it speaks for and
// blocks it. Null for a null owner. (Dialogs from templates keep the owner their caller names.)
HWND SpeakingWindow(HWND owner);

// The innermost running modal window that is visible, enabled and owned (over any length of chain) by `top`:
// the window that takes the input while `top` is disabled under it; null when none is.
HWND ModalWindowOver(HWND top);

// Whether a top-level window shown now would go in front of a modal window that the user must answer: the
// active window runs a modal loop and `window`, not a modal dialog itself, is not owned by it. Such a window is
// shown without the activation and stays behind the modal one.
bool ShownBehindModal(HWND window);

}  // namespace platform::win
