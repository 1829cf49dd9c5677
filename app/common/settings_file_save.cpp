/*
 * Saves the settings INI file and tells a failure on the owner window. Returns true only when the
 * save reports kSettingsDone; otherwise it shows the catalogue's INI write message, with the file
 * and the system error added when both are known.
 */
#include "app/common/settings_file_save.h"

#include <array>
#include <string>
#include <system_error>

#include "app/common/app_instance.h"
#include "app/common/shell_messages.h"
#include "model/message_groups.h"
#include "model/message_show.h"
#include "model/message_text.h"
#include "model/settings_ini.h"

namespace app {
namespace {

using model::kZprToolGroup;

}  // namespace

bool SaveSettingsFile(HWND owner) {
  std::error_code error;
  if (model::SaveSettingsIni(AppInstance(), &error) == model::kSettingsDone) return true;
  std::array<char, 4096> path{};
  // The detailed message needs both an error code and the path, and a nonzero return from
  // GetSettingsIniPath counts as no path. Lacking either one falls back to the bare catalogue
  // message.
  if (!error || model::GetSettingsIniPath(path.data(), path.size()) != 0) {
    model::MessageBoxByNumber(owner, model::kShowFault, kZprToolGroup, kMsgIniWriteError);
    return false;
  }
  model::MessageBoxText(owner, model::kShowFault, kZprToolGroup,
                        model::BuildMessageText(kZprToolGroup, kMsgIniWriteError) + "\n'" + path.data() + "'\n" +
                            error.message());
  return false;
}

}  // namespace app
