/*
 * Finds where the running program lives: readlink on /proc/self/exe, unless a test override set
 * under a mutex replaces it. The folder, settings-file and beside-the-executable paths are all
 * derived from that one path. GetModuleFileNameA copies either a module's path or this path into a
 * caller buffer, cut to fit.
 */
#include "platform/sys/module_path.h"

#include "platform/sys/dynamic_library.h"
#include "platform/sys/file_name.h"

#include <cstring>
#include <mutex>

#include <limits.h>
#include <unistd.h>

namespace platform::sys {
namespace {
// Guards g_override, which tests set from one thread while others may read it.
std::mutex g_mutex;
std::optional<std::string> g_override;
}  // namespace

void SetExecutablePathOverride(std::optional<std::string> path) {
  std::lock_guard lock(g_mutex);
  g_override = std::move(path);
}

std::string ExecutablePath() {
  {
    std::lock_guard lock(g_mutex);
    if (g_override) return *g_override;
  }
  // readlink writes no terminator, so n alone gives the length.
  char buf[PATH_MAX + 1];
  const ssize_t n = readlink("/proc/self/exe", buf, PATH_MAX);
  if (n <= 0) return {};
  // A path Windows-1252 cannot hold would name another file: the program then has no path of its own.
  ProgramName name = ProgramNameOf(std::string_view(buf, static_cast<std::size_t>(n)));
  return name.exact ? name.text : std::string();
}

std::string ExecutableDirectory() {
  const std::string path = ExecutablePath();
  const auto slash = path.rfind('/');
  // Covers the empty path of a failed read, which yields ".".
  if (slash == std::string::npos) return ".";
  // "/vq" has its slash at 0, so the folder is "/".
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string ReplaceExtension(std::string_view path, std::string_view ext) {
  const auto slash = path.rfind('/');
  const auto dot = path.rfind('.');
  std::string stem(path);
  // A dot counts only when it lies inside the last component and is not that component's first
  // character: "/opt/x.d/vq" + "ini" keeps the directory's dot and gives "/opt/x.d/vq.ini".
  if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash + 1)) {
    stem = std::string(path.substr(0, dot));
  }
  stem += '.';
  stem += ext;
  return stem;
}

std::string SettingsFilePath(std::string_view ext) { return ReplaceExtension(ExecutablePath(), ext); }

std::string FileBesideExecutable(std::string_view name) {
  std::string dir = ExecutableDirectory();
  // "/" already ends in a slash; "." becomes "./name".
  if (dir.empty() || dir.back() != '/') dir += '/';
  dir += name;
  return dir;
}

}  // namespace platform::sys

DWORD GetModuleFileNameA(HMODULE module, char* buffer, DWORD size) {
  if (!buffer || size == 0) return 0;
  const std::string path = module ? platform::sys::ModulePath(module) : platform::sys::ExecutablePath();
  if (path.empty()) return 0;
  // Cuts to size - 1 characters: size 5 and "/usr/bin/a" copy "/usr" and return 4.
  const std::size_t n = path.size() < size - 1 ? path.size() : size - 1;
  std::memcpy(buffer, path.data(), n);
  buffer[n] = '\0';
  return static_cast<DWORD>(n);
}
