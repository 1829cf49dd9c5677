/*
 * Picks where output files go: the folder of the active file's saved path, else the current
 * folder, else ".". Bare names are joined to that folder, and default names take the active file's
 * stem.
 */
#include "app/print/output_paths.h"

#include <filesystem>

#include "app/documents/file_slots.h"
#include "app/documents/file_titles.h"
#include "platform/sys/file_system.h"

namespace app {

std::string OutputFolder() {
  const FileSlot& slot = Slot(GetActiveFile());
  if (!slot.path.empty()) return std::filesystem::path(WholePath(slot.path)).parent_path().string();
  const std::string here = platform::sys::CurrentFolder();
  return here.empty() ? std::string(".") : here;
}

std::string OutputPath(const std::string& name) {
  // A name containing '/' counts as a path already, so it goes through WholePath and ignores the
  // output folder.
  if (name.find('/') != std::string::npos) return WholePath(name);
  return (std::filesystem::path(OutputFolder()) / name).string();
}

std::string OutputNamedAfterActiveFile(const std::string& extension) {
  const FileSlot& slot = Slot(GetActiveFile());
  // A file never saved has no path, so its slot name gives the stem.
  const std::string name = slot.path.empty() ? slot.name : FileNamePart(slot.path);
  const std::string stem = std::filesystem::path(name).stem().string();
  // An empty stem, as for an unnamed file, falls back to "ZPR-Tool".
  return OutputPath((stem.empty() ? std::string("ZPR-Tool") : stem) + "." + extension);
}

}  // namespace app
