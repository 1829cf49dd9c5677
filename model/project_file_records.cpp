// Record images and the directory look-up of the open file.
#include <algorithm>

#include "model/data_set.h"
#include "model/element_access.h"
#include "model/element_type.h"
#include "model/project_file_internal.h"
#include "model/project_line_codec.h"
#include "model/record_layout.h"

namespace model::project_file_internal {

// Reads a little-endian 16-bit value from the two bytes at `at`, so the caller must keep at + 1
// inside the image; e.g. bytes 0x34, 0x12 give 0x1234.
std::uint16_t LoadU16(const std::vector<std::uint8_t>& image, std::size_t at) {
  return static_cast<std::uint16_t>(image[at] | (image[at + 1] << 8));
}

// The inverse of LoadU16, low byte first, so a StoreU16 followed by a LoadU16 at the same offset
// gives back v.
void StoreU16(std::vector<std::uint8_t>& image, std::size_t at, std::uint16_t v) {
  image[at] = static_cast<std::uint8_t>(v);
  image[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// The view ends at the first NUL, after size bytes, or at the image end, whichever comes first; an
// offset at or past the end gives an empty view.
std::string_view TextAt(const std::vector<std::uint8_t>& image, std::size_t at, std::size_t size) {
  if (at >= image.size()) return {};
  const char* p = reinterpret_cast<const char*>(image.data() + at);
  const std::size_t limit = std::min(size, image.size() - at);
  return {p, static_cast<std::size_t>(std::find(p, p + limit, '\0') - p)};
}

// Returns 0 with *first and *count set, 1 when no entry names the record, 2 for record 0, and
// kFileInvalidData when the next entry starts earlier. A record's count is the gap to the next
// entry's first line, e.g. starts 10 and 25 give 15, so the final entry only closes the range
// before it and is never matched. A comment record also matches an entry that holds the old
// comment record number.
std::uint8_t FindRange(const OpenFile& file, std::uint16_t record, std::uint16_t* first, std::uint16_t* count) {
  if (record == 0) return 2;
  for (std::size_t i = 0; i + 1 < file.entries.size(); ++i) {
    const DirectoryEntry& e = file.entries[i];
    if (e.record != record && !(record == kCommentRecord && e.record == kOldCommentRecord)) continue;
    const std::uint16_t next = file.entries[i + 1].first_line;
    if (next < e.first_line) return kFileInvalidData;
    *first = e.first_line;
    *count = static_cast<std::uint16_t>(next - e.first_line);
    return 0;
  }
  return 1;
}

std::uint8_t ReadRecordLines(ProjectFileProfile& profile, const OpenFile& file, std::uint16_t record,
                             std::vector<std::uint8_t>& image, std::uint8_t layout_letter, bool* absent) {
  *absent = false;
  std::uint16_t first = 0;
  std::uint16_t count = 0;
  const std::uint8_t found = FindRange(file, record, &first, &count);
  if (found == 1) {
    *absent = true;
    return kFileDone;
  }
  // Record 0 becomes an internal error; any other code passes through unchanged.
  if (found != 0) return found == 2 ? kFileInternalError : found;
  const auto elements = profile.RecordElements(record);
  std::size_t n = std::min<std::size_t>(count, elements.size());
  // When the profile asks for it, the two old motor records with a layout letter below
  // kShortMotorLayoutBelow are cut to kShortMotorLines lines.
  if (profile.CutsOldMotorRecords() && (record == kOldMotorRecord1 || record == kOldMotorRecord2) &&
      layout_letter < kShortMotorLayoutBelow && count > kShortMotorLines) {
    n = std::min<std::size_t>(n, kShortMotorLines);
  }
  if (n == 0) return kFileDone;
  // Line numbers are 1-based, so a start of 0 or beyond the lines read is invalid data.
  if (first == 0 || first > file.last_line || first > file.lines.size()) return kFileInvalidData;
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t line = first + i;  // 1-based
    if (line > file.lines.size()) {
      // The range runs past the lines that were read; the cut-off is noted before failing.
      NoteCutOff(profile, file);
      return kFileInternalError;
    }
    const ElementSlot& e = elements[i];
    const std::size_t size = ElementTypeSizeOf(e.type);
    if (e.element + size > image.size()) return kFileInternalError;
    const std::uint8_t s =
        DecodeElementLine(e.type, file.lines[line - 1], std::span(image).subspan(e.element, size));
    if (s != kLineDone) {
      // The 1-based number of the line that would not decode is kept in the session.
      profile.session().fault_line = static_cast<std::uint32_t>(line);
      return kFileInternalError;
    }
  }
  return kFileDone;
}

}  // namespace model::project_file_internal
