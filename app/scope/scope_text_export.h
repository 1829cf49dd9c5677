// Writing the active file's scope recording as text into a chosen file, under the wait cursor; a file that cannot
// be written is named with the reason in the file fault box.
#pragma once

#include <string>

#include "platform/win/win.h"

namespace app {

// True when the file was written.
bool ExportScopeRecording(HWND owner, const std::string& path);

}  // namespace app
