#include "platform/win/owner_chain.h"

#include <algorithm>
#include <vector>

#include "platform/win/detail/dialog_data.h"
#include "platform/win/detail/window_table.h"
#include "platform/win/idle.h"
#include "platform/win/input.h"
#include "platform/win/popup.h"
#include "platform/win/window.h"

namespace platform::win {
namespace {

// A top-level window that can take the input: visible, enabled, not a pop-up.
bool TakesInput(HWND window) {
  return IsWindow(window) && IsWindowVisible(window) && IsWindowEnabled(window) && !IsPopupWindow(window) &&
         !(GetWindowLong(window, GWL_STYLE) & WS_CHILD);
}

}  // namespace

bool IsOwnedBy(HWND window, HWND owner) {
  if (!owner) return false;
  // A chain longer than the windows there are would be a loop: stop there.
  for (int hops = 0; window && hops < 1024; ++hops) {
    if (window == owner) return true;
    window = GetWindow(window, GW_OWNER);
  }
  return false;
}

HWND ModalWindowOver(HWND top) {
  const std::vector<HWND> modal = ModalWindows();
  for (auto it = modal.rbegin(); it != modal.rend(); ++it) {
    if (*it != top && TakesInput(*it) && IsOwnedBy(*it, top)) return *it;
  }
  return nullptr;
}

HWND SpeakingWindow(HWND owner) {
  if (!owner || !IsWindow(owner)) return owner;
  const HWND top = detail::Root(owner);
  const HWND active = GetActiveWindow();
  if (active != top && TakesInput(active) && IsOwnedBy(active, top)) return active;
  if (!IsWindowEnabled(top)) {
    if (const HWND modal = ModalWindowOver(top)) return modal;
  }
  return top;
}

bool ShownBehindModal(HWND window) {
  const HWND active = GetActiveWindow();
  if (!active || active == window || IsOwnedBy(window, active)) return false;
  // A modal dialog about to run its loop takes the input, wherever it is owned.
  const detail::Window* w = detail::Lookup(window);
  if (w && w->dialog && w->dialog->modal) return false;
  const std::vector<HWND> modal = ModalWindows();
  return std::find(modal.begin(), modal.end(), active) != modal.end() && !IsPopupWindow(window);
}

}  // namespace platform::win
