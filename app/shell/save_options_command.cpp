// Menu 2113 "Save options": the settings of data set 0 into the INI file.
#include "app/common/settings_file_save.h"
#include "app/shell/main_commands.h"

namespace app {

void CommandSaveOptions(HWND main, UINT /*id*/) { SaveSettingsFile(main); }

}  // namespace app
