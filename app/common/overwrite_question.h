// The question before an output file (a printout, an export) replaces a file that is there already.
#pragma once

#include <string>

namespace app {

// True when path is not there, or the user answers Yes to "File exists already!\n'<path>'\nOverwrite file?".
bool MayOverwriteOutput(const std::string& path);

}  // namespace app
