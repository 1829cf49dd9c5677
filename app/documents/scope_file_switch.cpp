// The scope control window after a file switch or open.
#include "app/documents/scope_file_switch.h"

#include "app/common/shell_state.h"
#include "app/documents/file_titles.h"
#include "model/check_support.h"
#include "model/message_show.h"

namespace app {
namespace {

using model::kInformationGroup;
constexpr std::int32_t kMsgNoRecording = 17;

// One copy shared by every function here; SetScopeLibraryCalls replaces it whole, and each hook is
// checked for null before it is called.
ScopeLibraryCalls& Calls() {
  static ScopeLibraryCalls calls;
  return calls;
}

}  // namespace

void SetScopeLibraryCalls(const ScopeLibraryCalls& calls) { Calls() = calls; }

bool ScopeControlOpen() { return IsWindow(ModelessWindow(Modeless::kScopeControl)) != 0; }

// A stale handle is only cleared. When close_window is set, that hook alone closes the window and
// the stored handle is left as it is; otherwise unload runs first, then the window is destroyed
// and its handle cleared.
void CloseScopeControl() {
  HWND& window = ModelessWindow(Modeless::kScopeControl);
  if (!IsWindow(window)) {
    window = nullptr;
    return;
  }
  if (Calls().close_window != nullptr) {
    Calls().close_window();
    return;
  }
  if (Calls().unload != nullptr) Calls().unload();
  DestroyWindow(window);
  window = nullptr;
}

// Does nothing while the window is closed; otherwise it shows the active file's recording, or
// reports that there is none and closes the window.
void ScopeFollowsActiveFile() {
  if (!ScopeControlOpen()) return;
  if (model::HasScopeData(GetActiveFile()) == 1) {
    if (Calls().show_recording != nullptr) Calls().show_recording();
    return;
  }
  model::ShowMessage(model::kShowModal, kInformationGroup, kMsgNoRecording);
  CloseScopeControl();
}

}  // namespace app
