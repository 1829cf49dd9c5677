/*
 * Wraps std::filesystem queries and fopen so that callers pass and get Windows-1252 program names.
 * Names going out pass through FileSystemName and names coming back pass through ProgramNameOf.
 * Failures come back through std::error_code rather than exceptions, and become false, nullopt, an
 * empty string or an empty list.
 */
#include "platform/sys/file_system.h"

#include <filesystem>

#include "platform/sys/file_name.h"

namespace platform::sys {

namespace fs = std::filesystem;

bool PathExists(const std::string& name) {
  std::error_code error;
  return fs::exists(FileSystemName(name), error);
}

bool IsFolder(const std::string& name) {
  std::error_code error;
  return fs::is_directory(FileSystemName(name), error);
}

std::optional<std::uintmax_t> SizeOfFile(const std::string& name) {
  std::error_code error;
  const std::uintmax_t size = fs::file_size(FileSystemName(name), error);
  if (error) return std::nullopt;
  return size;
}

std::string CurrentFolder() {
  std::error_code error;
  const fs::path here = fs::current_path(error);
  if (error) return {};
  ProgramName name = ProgramNameOf(here.native());
  return name.exact ? name.text : std::string();
}

std::string AbsoluteName(const std::string& name) {
  fs::path path(name);
  if (path.is_relative()) {
    const std::string here = CurrentFolder();
    if (here.empty()) return name;
    path = fs::path(here) / path;
  }
  return path.lexically_normal().string();
}

std::string TemporaryFolder() {
  std::error_code error;
  const fs::path folder = fs::temp_directory_path(error);
  return error ? std::string("/tmp") : ProgramNameOf(folder.native()).text;
}

std::vector<FolderEntry> ListFolder(const std::string& folder, std::error_code& error) {
  std::vector<FolderEntry> out;
  error.clear();
  fs::directory_iterator it(FileSystemName(folder), error);
  for (fs::directory_iterator end; !error && it != end; it.increment(error)) {
    std::error_code kind_error;
    ProgramName name = ProgramNameOf(it->path().filename().native());
    FolderEntry entry;
    entry.name = std::move(name.text);
    entry.exact = name.exact;
    entry.folder = it->is_directory(kind_error);
    entry.regular_file = !entry.folder && it->is_regular_file(kind_error);
    out.push_back(std::move(entry));
  }
  // An error partway through the listing drops the entries already read, so the caller gets either
  // the whole folder or nothing, with the reason in error.
  if (error) out.clear();
  return out;
}

std::FILE* OpenFile(const std::string& name, const char* mode) {
  return std::fopen(FileSystemName(name).c_str(), mode);
}

}  // namespace platform::sys
