// Why the last save or write of a project file could not write: the file it could not write (the project file or
// its backup copy) and the reason, so that the saver can name both.
#pragma once

#include <string>
#include <system_error>

namespace model {

struct ProjectWriteFault {
  std::string path;  // empty: the last save wrote its files, or failed for another reason
  std::error_code error;
};

ProjectWriteFault LastProjectWriteFault();
void KeepProjectWriteFault(ProjectWriteFault fault);

}  // namespace model
