/*
 * Builds the byte image of the unit's layout 'P' from a data set: a head of kImageHeadSize bytes,
 * a directory of four-byte entries, then the records' bytes back to back. UnitImageOfDataSet does
 * the work on any data set. SampleUnitImage first fills scratch set 1 with a fresh project
 * switched to a family, and UnitImageOfProjectFile first loads a project file into that same set.
 * Record sizes come from the project layout except where kUnitSizes gives the unit's own, and the
 * same sizes decide UnitImageLength.
 */
#include "sim/handheld/unit_image.h"

#include <algorithm>
#include <array>

#include "model/action_support.h"
#include "model/after_write_actions.h"
#include "model/data_set.h"
#include "model/element_access.h"
#include "model/project_file.h"
#include "model/record_layout.h"

namespace sim::tasto {

namespace {

// The records of the unit's layout 'P', in image order (the directory, record 3, first).
constexpr std::array<std::uint16_t, 30> kImageRecords = {3,  4,  17, 304, 15, 11,  42,  43,  40, 41,
                                                         38, 39, 53, 54,  48, 49,  34,  35,  55, 56,
                                                         57, 58, 512, 514, 522, 59, 60, 46, 47, 458};
constexpr std::uint16_t kDirectoryRecord = 3;
constexpr std::uint16_t kLayoutRecord = 4;
constexpr std::uint16_t kIdentityRecord = 304;
constexpr std::uint16_t kIdentityFamily = 0;
constexpr std::uint16_t kIdentityLetter = 5;
constexpr std::uint8_t kCurrentFirmware = 'E';  // P01 of the samples: the unit stores it in its layout 'P'
// The scratch data set the images are built in.
constexpr std::uint8_t kScratchSet = 1;

// Records whose size in the unit's layout is not the project's: the identity, and for family 1 the older
// sizes it keeps.
struct UnitSize {
  std::uint16_t record;
  std::uint16_t size;
  bool family1_only;
};
constexpr UnitSize kUnitSizes[] = {{304, 48, false}, {42, 30, true}, {43, 30, true}, {56, 2, true}, {514, 186, true}};

// Looks the record up in kUnitSizes first: 304 is 48 bytes for every family, while 42, 43, 56 and
// 514 take their listed size only for family 1, and anything else keeps the project's size.
// Example: record 42 is 30 bytes for family 1 but model::RecordSize(42) for family 2.
std::uint16_t SizeInUnit(std::uint16_t record, std::uint8_t family) {
  for (const UnitSize& u : kUnitSizes) {
    if (u.record == record && (!u.family1_only || family == 1)) return u.size;
  }
  return model::RecordSize(record);
}

// Stores v low byte first at at and at+1, so 304 becomes 0x30, 0x01; the caller must leave room
// for both bytes.
void Put16(std::vector<std::uint8_t>& out, std::size_t at, std::uint16_t v) {
  out[at] = static_cast<std::uint8_t>(v);
  out[at + 1] = static_cast<std::uint8_t>(v >> 8);
}

// The directory has one entry per image record plus a closing entry, four bytes each: 31 entries,
// so it ends 124 bytes after the head.
std::size_t DirectoryEnd() { return kImageHeadSize + 4 * (kImageRecords.size() + 1); }

}  // namespace

// The directory end plus each record's unit size; record 3 adds nothing because the directory
// itself is its data.
std::size_t UnitImageLength(std::uint8_t family) {
  std::size_t end = DirectoryEnd();
  for (const std::uint16_t r : kImageRecords) {
    if (r != kDirectoryRecord) end += SizeInUnit(r, family);
  }
  return end;
}

std::optional<std::vector<std::uint8_t>> UnitImageOfDataSet(std::uint8_t set, std::uint16_t size) {
  std::uint8_t family = 1;
  // The family starts at 1, but a failed read aborts here; the family selects the unit sizes
  // below.
  if (model::ReadElement(kIdentityRecord, kIdentityFamily, &family, model::kModeRaw, set) != 0) return std::nullopt;
  const std::uint8_t letter = kUnitLayoutLetter;
  // Stamps the unit's layout letter into record 4 of the data set itself, before the size check,
  // so the set keeps the letter even when the image is refused.
  if (model::WriteElement(kLayoutRecord, 0, &letter, model::kModeRaw, set) != 0) return std::nullopt;
  // An image longer than the unit's memory yields nothing; a shorter one is padded with zeros up
  // to size.
  if (UnitImageLength(family) > size) return std::nullopt;
  std::vector<std::uint8_t> image(size, 0);
  image[0] = 2;
  image[1] = 238;
  image[2] = 1;
  image[3] = static_cast<std::uint8_t>(size >> 8);
  // at walks the directory entries, and offset walks the data area that starts right after the
  // directory.
  std::size_t at = kImageHeadSize, offset = DirectoryEnd();
  for (const std::uint16_t r : kImageRecords) {
    Put16(image, at, r);
    // The directory's own entry points back at the head's end, where the directory begins.
    if (r == kDirectoryRecord) {
      Put16(image, at + 2, static_cast<std::uint16_t>(kImageHeadSize));
    } else {
      const std::uint16_t n = SizeInUnit(r, family);
      // The buffer holds the larger of the project and unit sizes, so ReadRecord can fill the
      // whole project record and the copy of n bytes stays inside; where the unit size is larger,
      // the extra bytes stay zero.
      std::vector<std::uint8_t> bytes(std::max<std::size_t>(model::RecordSize(r), n), 0);
      if (model::ReadRecord(r, bytes.data(), model::kModeRaw, set) != 0) return std::nullopt;
      Put16(image, at + 2, static_cast<std::uint16_t>(offset));
      std::copy_n(bytes.begin(), n, image.begin() + static_cast<std::ptrdiff_t>(offset));
      offset += n;
    }
    at += 4;
  }
  // A closing entry with record 0 gives the offset where the data ends, which is the image length.
  Put16(image, at, 0);
  Put16(image, at + 2, static_cast<std::uint16_t>(offset));
  // The image is marked complete only after every record has been copied.
  image[8] = kImageComplete;
  return image;
}

std::optional<std::vector<std::uint8_t>> SampleUnitImage(std::uint8_t family, std::uint16_t size) {
  // A fresh project switched to the family as the target page does it: the family's own device type, motor,
  // settings and speeds, with the current firmware (P01 'E', which the unit keeps in its layout 'P').
  if (model::InitDataSet(kScratchSet) != 0) return std::nullopt;
  // The family is written through the change handler so that dependent records follow as they do
  // on a family switch; any failure aborts.
  if (model::WriteAndChain(kIdentityRecord, kIdentityFamily, kScratchSet, family, &model::OnDeviceFamilyChanged) !=
      0) {
    return std::nullopt;
  }
  std::uint8_t letter = 0;
  // A sample whose firmware letter is not the current one is refused rather than built.
  if (model::ReadElement(kIdentityRecord, kIdentityLetter, &letter, model::kModeRaw, kScratchSet) != 0 ||
      letter != kCurrentFirmware) {
    return std::nullopt;
  }
  return UnitImageOfDataSet(kScratchSet, size);
}

std::optional<std::vector<std::uint8_t>> UnitImageOfProjectFile(const std::string& path, std::uint16_t size,
                                                                std::string* error) {
  const auto fail = [&](const std::string& why) -> std::optional<std::vector<std::uint8_t>> {
    model::ProjectFileAccess(model::kProjectClose, kScratchSet, path.c_str());
    if (error) *error = why;
    return std::nullopt;
  };
  if (model::InitDataSet(kScratchSet) != 0) return fail("no data set to read it into");
  const std::uint8_t opened = model::ProjectFileAccess(model::kProjectOpen, kScratchSet, path.c_str());
  // Files of a newer or older layout are accepted along with an exact match; any other status
  // closes the file and reports the status number.
  if (opened != model::kFileDone && opened != model::kFileNewerLayout && opened != model::kFileOlderLayout) {
    return fail("not a readable ZPR file (status " + std::to_string(opened) + ")");
  }
  if (model::OpenProjectFileKind() != model::kFileKindProject) return fail("not a project file");
  const std::uint8_t read = model::ProjectFileAccess(model::kProjectReadProject, kScratchSet, path.c_str());
  if (read != model::kFileDone) return fail("its records cannot be read (status " + std::to_string(read) + ")");
  std::uint8_t family = 1;
  // The read's status is ignored here: family stays 1 on failure and is only used for the byte
  // count in the message below.
  model::ReadElement(kIdentityRecord, kIdentityFamily, &family, model::kModeRaw, kScratchSet);
  auto image = UnitImageOfDataSet(kScratchSet, size);
  if (!image) {
    return fail("its data set needs " + std::to_string(UnitImageLength(family)) + " bytes, the unit holds " +
                std::to_string(size));
  }
  return image;
}

}  // namespace sim::tasto
