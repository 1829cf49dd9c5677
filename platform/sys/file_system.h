// Questions to the file system and changes of it, by program names (Windows-1252): each call converts the name
// with FileSystemName, and names that come back are program text (ProgramNameOf).
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

namespace platform::sys {

bool PathExists(const std::string& name);
bool IsFolder(const std::string& name);
std::optional<std::uintmax_t> SizeOfFile(const std::string& name);
// The process's current folder; empty when it cannot be read or holds a character Windows-1252 has no byte for.
std::string CurrentFolder();
// name against the current folder when it is relative, without "." and ".." steps; a relative name stays as it
// is when the current folder is empty (above), so it still names its file.
std::string AbsoluteName(const std::string& name);
// The folder for temporary files.
std::string TemporaryFolder();

struct FolderEntry {
  std::string name;    // program text; kNameStandIn for each character Windows-1252 cannot hold
  bool exact = true;   // false: the name shown is not the name on disk, which cannot be used
  bool folder = false;
  bool regular_file = false;
};
// The entries of a folder (without "." and ".."), in the order the system gives them; the reason when it cannot
// be read.
std::vector<FolderEntry> ListFolder(const std::string& folder, std::error_code& error);

// fopen of a program name.
std::FILE* OpenFile(const std::string& name, const char* mode);

}  // namespace platform::sys
