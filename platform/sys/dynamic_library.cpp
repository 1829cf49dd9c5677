/*
 * Provides the Windows module calls on top of dlopen. Each loaded library is a Module in one
 * shared State, reached through a made-up handle value and holding its load count, path and loaded
 * address ranges. LoadLibraryA turns the name into a path, reuses a module already open for the
 * same file or opens a new one, and records its segments; GetProcAddress and FreeLibrary look the
 * handle up in the same map. ModuleOfAddress maps addresses back to handles through the segments.
 * Every access to State holds its recursive mutex, and a failure sets the Windows last error.
 */
#include "platform/sys/dynamic_library.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

#include <dlfcn.h>
#include <link.h>
#include <limits.h>
#include <stdlib.h>
#include <unistd.h>

#include "platform/sys/file_name.h"
#include "platform/sys/module_path.h"
#include "platform/sys/user_name.h"

namespace platform::sys {
namespace {

// The executable's handle is never stored in modules, so the functions that accept it test for it
// before searching the map.
constexpr std::uintptr_t kProcessModule = 0x400000;
// Library modules: a serial number in the upper bits, never reused.
constexpr std::uintptr_t kLibraryModuleBase = 0x10000000;
// The first library gets 0x10000000 + (1 << 16) = 0x10010000, the second 0x10020000.
constexpr unsigned kLibraryModuleShift = 16;

struct Segment {
  std::uintptr_t begin;
  std::uintptr_t end;
};

struct Module {
  std::string path;       // as given to dlopen
  std::string file_name;  // its last component: matched while its constructors run
  void* dl = nullptr;     // null while dlopen runs
  // LoadLibraryA calls less FreeLibrary calls; the entry is erased when this drops to 0.
  int count = 0;
  std::vector<Segment> segments;
};

struct State {
  std::recursive_mutex mutex;  // a library's constructors may load or ask again while LoadLibraryA holds it
  std::map<std::uintptr_t, Module> modules;
  std::uintptr_t next_serial = 1;
  // Keyed by id, which only grows, so iteration runs in the order of registration.
  std::map<int, std::pair<UnloadPhase, ModuleUnloadListener>> listeners;
  int next_listener = 1;
};

State& S() {
  static State state;
  return state;
}

// Each thread's reason for its last failed load or lookup; a successful LoadLibraryA or
// GetProcAddress clears it.
thread_local std::string t_last_error;

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string BaseName(std::string_view path) {
  const auto slash = path.rfind('/');
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

// "X.dll", "X.DLL", "X" -> "X.so"; "X.so" stays; other extensions stay as they are.
std::string SharedObjectName(std::string_view name) {
  const std::string base = BaseName(name);
  const auto dot = base.rfind('.');
  std::string out(name);
  if (dot == std::string::npos) return out + ".so";
  // The extension is sought in the last component but replaced in the full name: "lib/Foo.DLL" has
  // four characters replaced from offset 7, giving "lib/Foo.so"; a dot only in a folder name, as
  // in "v1.2/foo", still gets ".so" appended.
  if (Lower(std::string_view(base).substr(dot)) == ".dll") out.replace(out.size() - (base.size() - dot), 4, ".so");
  return out;
}

std::string Canonical(const std::string& path) {
  char buf[PATH_MAX];
  // realpath resolves links and relative parts; when it fails, as for a missing file, the path is
  // kept and dlopen reports the error.
  return realpath(path.c_str(), buf) ? std::string(buf) : path;
}

struct SegmentSearch {
  std::uintptr_t base;
  std::vector<Segment>* out;
};

int CollectSegments(dl_phdr_info* info, std::size_t, void* data) {
  auto* search = static_cast<SegmentSearch*>(data);
  // Objects are matched by load base, the value link_map's l_addr holds; returning 1 ends the walk
  // at the match.
  if (info->dlpi_addr != search->base) return 0;
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const auto& ph = info->dlpi_phdr[i];
    if (ph.p_type != PT_LOAD) continue;
    search->out->push_back({info->dlpi_addr + ph.p_vaddr, info->dlpi_addr + ph.p_vaddr + ph.p_memsz});
  }
  return 1;
}

std::vector<Segment> SegmentsOf(void* dl) {
  std::vector<Segment> out;
  link_map* map = nullptr;
  // An empty result leaves the module no address range, so neither ModuleOfAddress nor
  // AddressInModule ever matches it.
  if (dlinfo(dl, RTLD_DI_LINKMAP, &map) != 0 || !map) return out;
  SegmentSearch search{map->l_addr, &out};
  dl_iterate_phdr(CollectSegments, &search);
  return out;
}

std::string LinkMapName(void* dl) {
  link_map* map = nullptr;
  if (dlinfo(dl, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name) return {};
  return map->l_name;
}

Module* Find(State& s, HMODULE module) {
  auto it = s.modules.find(reinterpret_cast<std::uintptr_t>(module));
  return it == s.modules.end() ? nullptr : &it->second;
}

HMODULE Handle(std::uintptr_t key) { return reinterpret_cast<HMODULE>(key); }

void Fail(DWORD code, std::string reason) {
  SetLastError(code);
  t_last_error = std::move(reason);
}

void RunUnloadListeners(State& s, UnloadPhase phase, HMODULE module) {
  std::vector<ModuleUnloadListener> listeners;
  // Matching listeners are copied first, so one that adds or removes a listener, which the
  // recursive mutex allows on this thread, does not disturb the iteration.
  for (auto& [id, entry] : s.listeners)
    if (entry.first == phase) listeners.push_back(entry.second);
  for (auto& l : listeners) l(module);
}

}  // namespace

HMODULE ProcessModule() { return Handle(kProcessModule); }

bool IsModule(HMODULE module) {
  if (module == ProcessModule()) return true;
  State& s = S();
  std::lock_guard lock(s.mutex);
  return Find(s, module) != nullptr;
}

std::string LibraryPathFor(std::string_view name) {
  const std::string so = SharedObjectName(name);
  if (so.find('/') != std::string::npos) return so;
  return FileBesideExecutable(so);
}

HMODULE ModuleOfAddress(const void* address) {
  Dl_info info{};
  if (!address || dladdr(address, &info) == 0 || !info.dli_fname) return ProcessModule();
  const std::string file = BaseName(info.dli_fname);
  const auto where = reinterpret_cast<std::uintptr_t>(address);
  State& s = S();
  std::lock_guard lock(s.mutex);
  for (const auto& [key, m] : s.modules) {
    if (m.dl) {
      for (const Segment& seg : m.segments)
        if (where >= seg.begin && where < seg.end) return Handle(key);
    } else if (m.file_name == file) {
      return Handle(key);  // its constructors run inside dlopen
    }
  }
  return ProcessModule();
}

std::string ModulePath(HMODULE module) {
  if (module == ProcessModule()) return ExecutablePath();
  State& s = S();
  std::lock_guard lock(s.mutex);
  const Module* m = Find(s, module);
  // The stored path is the file system's name, turned back into program text; an unknown handle
  // gives an empty string.
  return m ? ProgramNameOf(m->path).text : std::string();
}

bool AddressInModule(HMODULE module, const void* address) {
  const auto where = reinterpret_cast<std::uintptr_t>(address);
  State& s = S();
  std::lock_guard lock(s.mutex);
  const Module* m = Find(s, module);
  if (!m) return false;
  return std::any_of(m->segments.begin(), m->segments.end(),
                     [&](const Segment& seg) { return where >= seg.begin && where < seg.end; });
}

std::string LastLoadError() { return t_last_error; }

int AddModuleUnloadListener(UnloadPhase phase, ModuleUnloadListener listener) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  const int id = s.next_listener++;
  s.listeners.emplace(id, std::make_pair(phase, std::move(listener)));
  return id;
}

void RemoveModuleUnloadListener(int id) {
  State& s = S();
  std::lock_guard lock(s.mutex);
  s.listeners.erase(id);
}

}  // namespace platform::sys

using platform::sys::S;

HMODULE LoadLibraryA(LPCSTR name) {
  if (!name || !*name) {
    platform::sys::Fail(ERROR_INVALID_PARAMETER, "no library name");
    return nullptr;
  }
  // Module paths are the file system's names; the name asked for is program text.
  const std::string system_name = platform::sys::FileSystemName(name);
  const std::string beside = platform::sys::FileSystemName(platform::sys::LibraryPathFor(name));
  const bool has_path = std::string_view(name).find('/') != std::string_view::npos;
  // A file beside the executable, or a name with a path, is loaded by its canonical path;
  // otherwise the bare .so name goes to dlopen, which searches its own library path: "foo.dll"
  // with no foo.so beside becomes "foo.so".
  std::string path = access(beside.c_str(), F_OK) == 0 || has_path ? platform::sys::Canonical(beside)
                                                                     : platform::sys::SharedObjectName(system_name);
  auto& s = S();
  std::lock_guard lock(s.mutex);
  // Loaded already (by this or another name of the same file): the same module, one count more.
  for (auto& [key, m] : s.modules) {
    // A bare name also matches a module loaded by full path through its last component. The extra
    // dlopen raises the library's own count so that every FreeLibrary can call dlclose once; if it
    // fails, the search goes on and may end in a fresh load.
    if (m.dl && (m.path == path || platform::sys::BaseName(m.path) == path)) {
      void* again = dlopen(m.path.c_str(), RTLD_NOW | RTLD_LOCAL);
      if (again) {
        ++m.count;
        platform::sys::t_last_error.clear();
        return platform::sys::Handle(key);
      }
    }
  }
  // The entry exists before dlopen, with dl null, so constructors running inside dlopen are
  // attributed to it by ModuleOfAddress; std::map keeps m valid while they add other modules.
  const std::uintptr_t key = platform::sys::kLibraryModuleBase + (s.next_serial++ << platform::sys::kLibraryModuleShift);
  platform::sys::Module& m = s.modules[key];
  m.path = path;
  m.file_name = platform::sys::BaseName(path);
  dlerror();
  void* dl = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!dl) {
    const char* why = dlerror();
    s.modules.erase(key);
    std::string reason = "cannot load ";
    reason += name;
    reason += ": ";
    reason += why ? why : "unknown reason";
    platform::sys::Fail(ERROR_MOD_NOT_FOUND, std::move(reason));
    return nullptr;
  }
  // The same file may have been opened under another name before: keep one module for it.
  for (auto& [other_key, other] : s.modules) {
    if (other_key != key && other.dl == dl) {
      ++other.count;
      s.modules.erase(key);
      platform::sys::t_last_error.clear();
      return platform::sys::Handle(other_key);
    }
  }
  m.dl = dl;
  m.count = 1;
  // When the dynamic linker records a name for the object, it replaces the requested path, so
  // later loads naming that file match this module.
  if (const std::string real = platform::sys::LinkMapName(dl); !real.empty()) m.path = real;
  m.segments = platform::sys::SegmentsOf(dl);
  platform::sys::t_last_error.clear();
  return platform::sys::Handle(key);
}

FARPROC GetProcAddress(HMODULE module, LPCSTR name) {
  // A value below 0x10000 is an ordinal rather than a string pointer in the Windows API, and
  // ordinals are refused.
  if (!name || (reinterpret_cast<std::uintptr_t>(name) >> 16) == 0) {
    platform::sys::Fail(ERROR_PROC_NOT_FOUND, "exports are found by name only");
    return nullptr;
  }
  void* dl = nullptr;
  {
    auto& s = S();
    std::lock_guard lock(s.mutex);
    if (module == platform::sys::ProcessModule()) {
      dl = RTLD_DEFAULT;
    } else if (const platform::sys::Module* m = platform::sys::Find(s, module); m && m->dl) {
      dl = m->dl;
    }
  }
  // The mutex covered only the lookup of dl; dlsym runs without it.
  if (!dl) {
    platform::sys::Fail(ERROR_INVALID_HANDLE, "GetProcAddress: the handle names no loaded module");
    return nullptr;
  }
  dlerror();
  void* sym = dlsym(dl, name);
  if (!sym) {
    const char* why = dlerror();
    std::string reason = "no export ";
    reason += name;
    reason += ": ";
    reason += why ? why : "null symbol";
    platform::sys::Fail(ERROR_PROC_NOT_FOUND, std::move(reason));
    return nullptr;
  }
  platform::sys::t_last_error.clear();
  return reinterpret_cast<FARPROC>(sym);
}

BOOL FreeLibrary(HMODULE module) {
  if (module == platform::sys::ProcessModule()) return TRUE;
  auto& s = S();
  std::unique_lock lock(s.mutex);
  platform::sys::Module* m = platform::sys::Find(s, module);
  if (!m || !m->dl) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  void* dl = m->dl;
  // Not the last release: dlclose balances this load's dlopen, and the module stays.
  if (--m->count > 0) {
    dlclose(dl);
    return TRUE;
  }
  // Both phases run with the lock held and before the entry is erased, so listeners still find the
  // handle in the map.
  platform::sys::RunUnloadListeners(s, platform::sys::UnloadPhase::kBeforeClose, module);
  dlclose(dl);  // the library's static destructors run here
  platform::sys::RunUnloadListeners(s, platform::sys::UnloadPhase::kAfterClose, module);
  s.modules.erase(reinterpret_cast<std::uintptr_t>(module));
  return TRUE;
}

HMODULE GetModuleHandle(LPCSTR name) {
  if (!name) return platform::sys::ProcessModule();
  // "Foo.DLL" and "dir/foo" both look for "foo.so", compared case-insensitively with each loaded
  // module's last component; the load count is not raised.
  const std::string wanted =
      platform::sys::Lower(platform::sys::BaseName(platform::sys::SharedObjectName(platform::sys::FileSystemName(name))));
  auto& s = S();
  std::lock_guard lock(s.mutex);
  for (const auto& [key, m] : s.modules)
    if (m.dl && platform::sys::Lower(m.file_name) == wanted) return platform::sys::Handle(key);
  // Only the last error is set; the per-thread reason text keeps its earlier value.
  SetLastError(ERROR_MOD_NOT_FOUND);
  return nullptr;
}
