// Writing a configuration, project or reverse documentation: header, directory and records, CR LF line ends,
// the whole file replacing the old one in one step.
#include <string>

#include "model/element_type.h"
#include "model/project_file_internal.h"
#include "model/project_line_codec.h"
#include "model/project_write_fault.h"
#include "platform/sys/atomic_file.h"

namespace model::project_file_internal {
namespace {

// Appends one line per element, in the profile's element order, each ended by kLineEnd and counted
// in *line_count. An element that lies outside the image or will not encode stops with an internal
// error, and the lines already appended stay in out.
std::uint8_t AppendRecordLines(const ProjectFileProfile& profile, std::uint16_t record, const std::vector<std::uint8_t>& image, std::string& out,
                               std::size_t* line_count) {
  for (const auto& e : profile.RecordElements(record)) {
    const std::size_t size = ElementTypeSizeOf(e.type);
    if (e.element + size > image.size()) return kFileInternalError;
    if (EncodeElementLine(e.type, std::span(image).subspan(e.element, size), out) != kLineDone) {
      return kFileInternalError;
    }
    out += kLineEnd;
    ++*line_count;
  }
  return kFileDone;
}

std::string FormatDirectoryLine(const DirectoryEntry& e) {
  auto pad = [](std::string s) { return s.size() < 4 ? std::string(4 - s.size(), ' ') + s : s; };
  return pad(FormatUnsigned32(e.record)) + " " + pad(FormatUnsigned32(e.first_line));
}

// The layout is computed before any line is written, because the header's last-line field and the
// directory record must hold their final values when they are encoded. The list must start with
// the header and the directory; the lines counted while writing must then match that layout.
std::uint8_t BuildFile(ProjectFileProfile& profile, std::uint8_t mode, std::uint8_t set, std::string& out) {
  const auto list = profile.RecordList(mode);
  if (list.size() < 2 || list[0] != kHeaderRecord || list[1] != kDirectoryRecord) return kFileInternalError;
  if (!profile.WriteHeader(set)) return kFileInternalError;

  // The directory takes one line for each list entry: its own entry, one for each record after the
  // first two, and the end marker.
  std::vector<DirectoryEntry> entries{{kDirectoryRecord, kFirstDirectoryLine}};
  std::uint32_t line = kFirstDirectoryLine + static_cast<std::uint32_t>(list.size());
  for (std::size_t i = 2; i < list.size(); ++i) {
    const auto lines = static_cast<std::uint16_t>(profile.RecordElements(list[i]).size());
    if (lines == 0) return kFileInternalError;
    entries.push_back({list[i], static_cast<std::uint16_t>(line)});
    line += lines;
  }
  // First lines must fit 16 bits, and the entries together with the end marker must fit the
  // directory.
  if (line > 0xFFFF || entries.size() + 1 > kDirectoryEntries) return kFileInternalError;
  // Record 0 ends the directory; its first line is one past the last line, which gives FindRange
  // the length of the last record.
  entries.push_back({0, static_cast<std::uint16_t>(line)});

  // Four bytes per entry, record then first line, both little-endian; unused entries stay zero.
  std::vector<std::uint8_t> directory(profile.RecordSize(kDirectoryRecord), 0);
  if (directory.size() < kDirectoryEntries * 4) return kFileInternalError;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    StoreU16(directory, 4 * i, entries[i].record);
    StoreU16(directory, 4 * i + 2, entries[i].first_line);
  }
  if (!profile.WriteRecord(kDirectoryRecord, directory, set)) return kFileInternalError;
  // The header is read back after it was written so that the patched last line goes out in its
  // lines below.
  const std::uint16_t last_line = static_cast<std::uint16_t>(line - 1);
  auto header = profile.ReadRecord(kHeaderRecord, set);
  if (!header || header->size() < kHeaderLastLine + 2u) return kFileInternalError;
  StoreU16(*header, kHeaderLastLine, last_line);
  if (!profile.WriteRecord(kHeaderRecord, *header, set)) return kFileInternalError;

  std::size_t written = 0;
  if (AppendRecordLines(profile, kHeaderRecord, *header, out, &written) != kFileDone) return kFileInternalError;
  // The header must end on the line just before the directory.
  if (written != kFirstDirectoryLine - 1) return kFileInternalError;
  for (const auto& e : entries) {
    out += FormatDirectoryLine(e);
    out += kLineEnd;
    ++written;
  }
  for (std::size_t i = 2; i < list.size(); ++i) {
    const auto image = profile.ReadRecord(list[i], set);
    if (!image || AppendRecordLines(profile, list[i], *image, out, &written) != kFileDone) return kFileInternalError;
  }
  // The total written must equal the last line stored in the header and the directory.
  return written == last_line ? kFileDone : kFileInternalError;
}

}  // namespace

// Only the path of the open file is accepted, or any path when none is open. The set is saved
// first because BuildFile rewrites its header and directory records, and any failure restores it.
std::uint8_t WriteProjectFile(ProjectFileProfile& profile, std::uint8_t mode, std::uint8_t set,
                              const std::string& path) {
  KeepProjectWriteFault({});  // a fault names this write's file, never an earlier one
  auto& open_file = profile.session().open_file;
  if (open_file && open_file->path != path) return kFileInternalError;
  if (!profile.HasSet(set)) return kFileInternalError;
  const auto before = profile.SaveSet(set);

  std::string content;
  content.reserve(64 * 1024);
  std::uint8_t status = BuildFile(profile, mode, set, content);
  if (status == kFileDone) {
    platform::sys::AtomicWriteStage stage{};
    if (const std::error_code error = platform::sys::WriteFileAtomically(path, content, &stage)) {
      // A failure at the create stage reports kFileCannotOpen and one at any later stage
      // kFileCannotClose; the path and error stay available through LastProjectWriteFault.
      status = stage == platform::sys::AtomicWriteStage::kCreate ? kFileCannotOpen : kFileCannotClose;
      KeepProjectWriteFault({path, error});
    }
  }
  if (status != kFileDone) {
    profile.RestoreSet(set, before);
    return status;
  }
  open_file.reset();  // the file read before has just been replaced
  return kFileDone;
}

}  // namespace model::project_file_internal
