/*
 * Is the public entry to project files: each access clears the fault line, checks the set, the
 * path, its length, its extension and the mode, and only then hands over to the write, read or
 * open half, or drops the open file for a close. The remaining functions only read the session
 * state that those halves leave behind, meaning the fault line and its kind and the open file with
 * its kind, layout and directory. The versions without a profile argument work on
 * ModelProjectFiles().
 */
#include "model/project_file.h"

#include <cstring>
#include <string>
#include <string_view>

#include "model/data_set.h"
#include "model/project_file_internal.h"
#include "model/project_line_codec.h"

namespace model {
namespace {

using namespace project_file_internal;

// Only the last three characters count, upper-cased first, so "a.zpr" and "b.Cfg" both pass; a
// path shorter than three characters fails.
bool HasKnownExtension(std::string_view path) {
  if (path.size() < 3) return false;
  char ext[4] = {path[path.size() - 3], path[path.size() - 2], path[path.size() - 1], '\0'};
  UpperCaseN(ext, 3);
  return std::strcmp(ext, "ZPR") == 0 || std::strcmp(ext, "CFG") == 0;
}

}  // namespace

std::uint8_t ProjectFileAccess(std::uint8_t mode, std::uint8_t set, const char* path) {
  return ProjectFileAccess(ModelProjectFiles(), mode, set, path);
}

std::uint8_t ProjectFileAccess(ProjectFileProfile& profile, std::uint8_t mode, std::uint8_t set, const char* path) {
  profile.session().fault_line = 0;
  profile.session().fault = LineFault::kNoValue;
  if (!profile.HasSet(set)) return kFileInternalError;
  if (!path) return kFileInternalError;
  const std::string file_path(path);
  if (file_path.size() >= kProjectPathLimit) return kFileInternalError;
  if (!HasKnownExtension(file_path)) return kFileWrongExtension;
  if (mode > kProjectClose) return kFileInternalError;

  switch (mode) {
    case kProjectCheckOnly:
      return kFileDone;
    case kProjectWriteConfiguration:
    case kProjectWriteProject:
    case kProjectWriteReverseDoc:
      return WriteProjectFile(profile, mode, set, file_path);
    case kProjectReadConfiguration:
    case kProjectReadProject:
    case kProjectReadReverseDoc:
      return ReadProjectFile(profile, mode, set, file_path);
    case kProjectOpen:
      return OpenProjectFile(profile, set, file_path);
    // Only mode 8 reaches here, because modes above it were refused above.
    default:  // kProjectClose
      profile.session().open_file.reset();
      return kFileDone;
  }
}

std::uint32_t ProjectFileFaultLine() { return ProjectFileFaultLine(ModelProjectFiles()); }
std::uint32_t ProjectFileFaultLine(ProjectFileProfile& profile) { return profile.session().fault_line; }

std::string ProjectFileFaultLineText() {
  const Session& session = ModelProjectFiles().session();
  const std::string line = std::to_string(session.fault_line);
  if (session.fault_line == 0) return {};
  switch (session.fault) {
    case LineFault::kCutOffInLine: return "the file is cut off in line " + line;
    case LineFault::kCutOffAfterLine: return "the file is cut off after line " + line;
    case LineFault::kNoValue: break;
  }
  return "line " + line + " holds no value of its element";
}

std::uint8_t IsProjectFileOpen() { return ModelProjectFiles().session().open_file ? 1 : 0; }

std::uint16_t OpenProjectFileKind() { return OpenProjectFileKind(ModelProjectFiles()); }
std::uint16_t OpenProjectFileKind(ProjectFileProfile& profile) {
  const auto& open_file = profile.session().open_file;
  // The kind is the 16-bit value at byte 0 of the record 302 image; an image shorter than two
  // bytes counts as no kind, 0.
  return open_file && open_file->kind.size() >= 2 ? LoadU16(open_file->kind, 0) : 0;
}

std::uint8_t OpenProjectFileLayoutLetter() {
  const auto& open_file = ModelProjectFiles().session().open_file;
  return open_file && !open_file->layout.empty() ? open_file->layout[0] : 0;
}

std::uint8_t FindRecordRange(std::uint16_t record, std::uint16_t* first_line, std::uint16_t* line_count) {
  const auto& open_file = ModelProjectFiles().session().open_file;
  // Null output pointers are refused with the same 2 as a missing file, before the directory is
  // searched.
  if (!open_file || !first_line || !line_count) return 2;
  return FindRange(*open_file, record, first_line, line_count);
}

}  // namespace model
