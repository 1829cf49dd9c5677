// Names of files and folders where they cross into the file system. The programs hold every name as
// Windows-1252 text, like all their text; the file system's names are UTF-8. Every call that hands a name to the
// system converts it with FileSystemName, and every name the system hands back (folder listings, the current
// folder, the program's path, command-line arguments) comes in through ProgramNameOf.
#pragma once

#include <string>
#include <string_view>

namespace platform::sys {

// Stands for a character of a name on disk that Windows-1252 cannot hold (or a byte that is no UTF-8).
inline constexpr char kNameStandIn = '?';

// A program name (Windows-1252) as the file system's name (UTF-8).
std::string FileSystemName(std::string_view program_name);

struct ProgramName {
  std::string text;    // Windows-1252, with kNameStandIn where a character had no byte
  bool exact = true;   // FileSystemName(text) names the same file again
};

// A name from the file system as program text. When it is not exact the name must not be used to open, write
// or go into anything: the stand-in would name another file.
ProgramName ProgramNameOf(std::string_view file_system_name);

// A name read back from a settings file, which holds program text. Older builds wrote the names the file dialog
// listed as UTF-8: a stored name that is UTF-8 with characters above 127, all of which Windows-1252 holds, is
// taken as such; any other is program text already.
std::string StoredName(std::string_view stored);

}  // namespace platform::sys
