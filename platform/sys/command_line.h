// The command line as program text: each argument comes from the shell as UTF-8 and is converted like every name
// the file system hands over (ProgramNameOf), so that a file named there is written and read under its own name.
#pragma once

#include <string>
#include <vector>

namespace platform::sys {

struct ProgramArguments {
  std::vector<std::string> texts;  // Windows-1252, without the program's own name
  // The first argument (as the shell gave it) that Windows-1252 cannot hold; empty when all could be converted.
  std::string refused;
};

ProgramArguments ProgramArgumentsOf(int argc, const char* const* argv);

}  // namespace platform::sys
