#include "platform/sys/file_name.h"

#include "platform/sys/cp1252.h"

namespace platform::sys {

std::string FileSystemName(std::string_view program_name) { return Cp1252ToUtf8(program_name); }

ProgramName ProgramNameOf(std::string_view file_system_name) {
  ProgramName name;
  name.text = Utf8ToCp1252(file_system_name);
  // Only a name that converts back to the very same bytes is the name shown: this also refuses UTF-8 that is
  // not in its shortest form and names written in another single-byte code.
  name.exact = FileSystemName(name.text) == file_system_name;
  return name;
}

std::string StoredName(std::string_view stored) {
  ProgramName name = ProgramNameOf(stored);
  return name.exact ? name.text : std::string(stored);
}

}  // namespace platform::sys
