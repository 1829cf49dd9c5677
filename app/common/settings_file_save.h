// Saving the program's settings into its INI file on the user's command, with the message when it cannot be done.
#pragma once

#include "platform/win/win.h"

namespace app {

// Writes the settings file; false after a failure, told on owner ("Writing error at INI-file!", and the file and
// the reason when the file could not be read or written).
bool SaveSettingsFile(HWND owner);

}  // namespace app
