// Backup copies of project files, and the save that makes one before it writes.
#include <string>

#include "model/element_access.h"
#include "model/project_file.h"
#include "model/project_write_fault.h"
#include "platform/sys/atomic_file.h"
#include "platform/sys/file_system.h"

namespace model {
namespace {

// Only modes 1, 3 and 5 pass, so SaveProjectFile turns any read, open or close mode into 3 before
// a backup is made.
bool IsWriteMode(std::uint8_t mode) {
  return mode == kProjectWriteConfiguration || mode == kProjectWriteProject || mode == kProjectWriteReverseDoc;
}

}  // namespace

// The search for the dot starts one character into the file name, so a leading dot is never taken:
// "proj.tar.ZPR" gives "proj.BAK", ".x" gives ".x.BAK", and a path ending in '/' gets ".BAK"
// appended.
std::string BackupCopyPath(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  const std::size_t name = slash == std::string::npos ? 0 : slash + 1;
  const std::size_t dot = path.find('.', name + 1);
  if (dot == std::string::npos || name >= path.size()) return path + ".BAK";
  return path.substr(0, dot + 1) + "BAK";
}

// The whole source is read before the backup is written; whichever file fails is kept as the fault
// with its error code, and both failures give 1.
std::uint8_t MakeBackupCopy(const char* path) {
  if (!path) return kFileCannotOpen;
  std::error_code error;
  const auto content = platform::sys::ReadWholeFile(path, &error);
  if (!content) {
    KeepProjectWriteFault({path, error});
    return kFileCannotOpen;
  }
  const std::string backup = BackupCopyPath(path);
  // A nonzero error_code converts to true.
  if ((error = platform::sys::WriteFileAtomically(backup, *content))) {
    KeepProjectWriteFault({backup, error});
    return kFileCannotOpen;
  }
  return kFileDone;
}

std::uint8_t SaveProjectFile(std::uint8_t mode, std::uint8_t set, const char* path, bool backup) {
  // Clears the kept fault, so afterwards it can only name a file of this save.
  KeepProjectWriteFault({});
  // Mode 0 runs the set, path and extension checks first, so a refused path never gets a backup
  // written.
  if (const std::uint8_t s = ProjectFileAccess(kProjectCheckOnly, set, path); s != kFileDone) return s;
  if (!IsWriteMode(mode)) return kFileInternalError;
  // A file that does not exist yet gets no copy, and that is not a failure.
  if (backup && platform::sys::PathExists(path) && MakeBackupCopy(path) != kFileDone) return kFileCannotOpen;
  const std::uint8_t status = ProjectFileAccess(mode, set, path);
  if (status == kFileDone) ClearChangeList0(set);  // unsaved changes end only with a successful write
  return status;
}

}  // namespace model
