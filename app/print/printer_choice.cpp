// The printer chosen in the printer setup, kept in the settings file beside the other print settings (section
// "printer selection"), so that the next start prints to it again.
#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "app/print/print_job.h"
#include "app/print/print_job_state.h"
#include "model/settings_ini.h"
#include "platform/gdi/print_dialog.h"
#include "platform/sys/global_memory.h"
#include "platform/sys/private_profile.h"

namespace app {
namespace {

using job::Job;

constexpr char kPrinterSection[] = "printer selection";
constexpr char kPrinterKey[] = "selected printer";
constexpr std::size_t kSettingsPathLimit = 4097;

// The settings file the start read; empty when none was named.
std::string SettingsPath() {
  std::array<char, kSettingsPathLimit> path{};
  if (model::GetSettingsIniPath(path.data(), static_cast<std::uint32_t>(path.size())) != 0) return {};
  return path.data();
}

// The device mode that names the printer, as the setup leaves it.
HGLOBAL DevModeFor(HGLOBAL reuse, const std::string& name) {
  if (reuse) GlobalFree(reuse);
  HGLOBAL mode = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DEVMODE));
  if (auto* m = static_cast<DEVMODE*>(GlobalLock(mode))) {
    std::strncpy(m->dmDeviceName, name.c_str(), CCHDEVICENAME - 1);
    m->dmSize = sizeof(DEVMODE);
    m->dmFields = DM_COPIES;
    m->dmCopies = 1;
    GlobalUnlock(mode);
  }
  return mode;
}

}  // namespace

void SavePrinterChoice() {
  const std::string file = SettingsPath();
  platform::gdi::DevNamesTexts kept;
  if (file.empty() || !platform::gdi::ReadDevNames(Job().dev_names, &kept) || kept.device.empty()) return;
  WritePrivateProfileStringA(kPrinterSection, kPrinterKey, kept.device.c_str(), file.c_str());
}

void RestorePrinterChoice() {
  const std::string file = SettingsPath();
  if (file.empty()) return;
  std::array<char, CCHDEVICENAME> name{};
  GetPrivateProfileStringA(kPrinterSection, kPrinterKey, "", name.data(), static_cast<DWORD>(name.size()),
                           file.c_str());
  const std::string printer = name.data();
  if (printer.empty()) return;
  // A printer that has gone away since is not taken: the default printer stays. The PDF printer is always there.
  if (printer != platform::gdi::kPdfPrinterName) {
    const std::vector<std::string> printers = platform::gdi::AvailablePrinters();
    if (std::find(printers.begin(), printers.end(), printer) == printers.end()) return;
  }
  auto& j = Job();
  const bool is_default = printer == platform::gdi::DefaultPrinter().name;
  j.dev_names = platform::gdi::WriteDevNames(j.dev_names, {platform::gdi::kDevNamesDriver, printer, "", is_default});
  j.dev_mode = DevModeFor(j.dev_mode, printer);
}

}  // namespace app
