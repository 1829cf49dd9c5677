/*
 * Turns each argument after the program's own name into program text, keeping the first argument
 * that did not convert exactly, unchanged.
 */
#include "platform/sys/command_line.h"

#include "platform/sys/file_name.h"

namespace platform::sys {

ProgramArguments ProgramArgumentsOf(int argc, const char* const* argv) {
  ProgramArguments out;
  for (int i = 1; i < argc; ++i) {
    ProgramName name = ProgramNameOf(argv[i]);
    if (!name.exact && out.refused.empty()) out.refused = argv[i];
    out.texts.push_back(std::move(name.text));
  }
  return out;
}

}  // namespace platform::sys
