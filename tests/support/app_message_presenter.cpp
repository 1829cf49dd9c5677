// Linked into every test binary of the window program: the catalogue's messages show on the window layer, as
// the program installs them at its start.
#include "app/common/message_dialog.h"

namespace {

[[maybe_unused]] const bool kInstalled = [] {
  app::InstallWindowMessagePresenter();
  return true;
}();

}  // namespace
