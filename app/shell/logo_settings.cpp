// The logo settings of section "Bitmaps" and the painting of the logo into the main window.
#include <array>

#include "app/documents/file_titles.h"
#include "app/shell/logo_bitmap.h"
#include "app/shell/main_window.h"
#include "model/device_identity.h"
#include "model/settings_ini.h"
#include "platform/sys/file_name.h"
#include "platform/sys/module_path.h"
#include "platform/sys/private_profile.h"

namespace app {
namespace {

// Family codes that LogoFileForFamily maps to the Klx and Qwm files; any other code falls to the
// Zpr file.
constexpr std::uint8_t kFamilyKlx = 3;
constexpr std::uint8_t kFamilyQwm = 2;
// Buffer size in characters for the INI path and for each name read from it, the terminating null
// included.
constexpr DWORD kNameCapacity = 1025;

// Filled by LoadLogoBitmapSettings and read by LogoSettings, LogoFileForFamily and MainOnPaint; a
// failed load leaves it at the default-constructed settings.
LogoBitmapSettings g_settings;

// Reads one name under key in section "Bitmaps", with kDefaultLogoName when the key is absent; a
// name starting with '/' is kept as it is, any other is joined to the executable's directory, so
// "logo.bmp" becomes that directory + "/logo.bmp".
std::string ReadName(const char* key, const char* ini) {
  std::array<char, kNameCapacity> value{};
  GetPrivateProfileStringA("Bitmaps", key, kDefaultLogoName, value.data(), kNameCapacity, ini);
  const std::string name = platform::sys::StoredName(value.data());
  if (!name.empty() && name.front() == '/') return name;
  std::string path = platform::sys::ExecutableDirectory();
  path += '/';
  path += name;
  return path;
}

}  // namespace

int LoadLogoBitmapSettings() {
  // Reset first, so that a failed INI lookup leaves no names from an earlier load.
  g_settings = LogoBitmapSettings{};
  std::array<char, kNameCapacity> ini{};
  // Both calls must report kSettingsDone; otherwise 1 is returned and the settings stay reset.
  if (model::MakeSettingsIniPath(nullptr) != model::kSettingsDone ||
      model::GetSettingsIniPath(ini.data(), kNameCapacity) != model::kSettingsDone) {
    return 1;
  }
  // Mode 0, which is also the value when the key is absent, turns logo painting off in
  // MainOnPaint.
  g_settings.mode = static_cast<int>(GetPrivateProfileIntA("Bitmaps", "Mode", 0, ini.data()));
  g_settings.zpr = ReadName("BitmapZpr", ini.data());
  g_settings.klx = ReadName("BitmapKlx", ini.data());
  g_settings.qwm = ReadName("BitmapQwm", ini.data());
  return 0;
}

const LogoBitmapSettings& LogoSettings() { return g_settings; }

const std::string& LogoFileForFamily(std::uint8_t family) {
  if (family == kFamilyKlx) return g_settings.klx;
  if (family == kFamilyQwm) return g_settings.qwm;
  return g_settings.zpr;
}

void MainOnPaint(HWND main) {
  RECT client{};
  // The update region is validated even when nothing is painted, so Windows does not keep sending
  // WM_PAINT for it.
  if (g_settings.mode == 0 || !GetClientRect(main, &client)) {
    ValidateRect(main, nullptr);
    return;
  }
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(main, &ps);
  // The bitmap is loaded on each paint from the file of the active file's device family, and freed
  // again after EndPaint.
  BitmapReset();
  if (BitmapLoadFile(LogoFileForFamily(model::GetDeviceFamily(GetActiveFile())).c_str()) == 0) {
    // Painted only when loading returns 0; a failed load still ends the paint normally.
    BitmapPaint(dc, client.left, client.top, client.right, client.bottom, 1);
  }
  EndPaint(main, &ps);
  BitmapFree();
}

}  // namespace app
