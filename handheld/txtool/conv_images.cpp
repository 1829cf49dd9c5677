/*
 * Keeps two project images, 0 and 1, in TX-Tool's layout, in function-static storage that persists
 * between calls, and copies elements in and out of them unchanged. ConvFindElement maps a record
 * and element to a storage offset and a type. Element access copies one value by that type. Record
 * access loops over the record's elements and uses each element number as the byte offset within
 * the caller's buffer. ConvInitImage fills an image from per-record defaults. The file-kind
 * change, which edits several records, first takes a snapshot with ConvSaveImage and rolls back
 * with ConvRestoreImage if any step fails.
 */
#include "handheld/txtool/conv_images.h"

#include <array>
#include <cstring>

#include "handheld/txtool/conv_layout.h"
#include "model/data_set.h"
#include "model/device_identity.h"
#include "model/motor_rows.h"
#include "model/element_type.h"

namespace txtool {
namespace {

// Each change list has 50 slots. In this file the lists and their counts are only reset by
// ConvInitImage and carried through save and restore.
constexpr std::uint16_t kChangeListCapacity = 50;

struct ConvImage {
  std::vector<std::uint8_t> storage = std::vector<std::uint8_t>(ConvStorageSize(), 0);
  std::array<std::uint32_t, kChangeListCapacity> change_list0{};
  std::array<std::uint32_t, kChangeListCapacity> change_list1{};
  std::uint16_t change_count0 = 0;
  std::uint16_t change_count1 = 0;
};

// Any image number of 2 or more gives null, and every entry point turns that into kConvNoImage.
ConvImage* Image(std::uint8_t image) {
  static std::array<ConvImage, kConvImages> images;
  return image < kConvImages ? &images[image] : nullptr;
}

bool RawMode(std::uint8_t mode) { return mode == kConvModeRaw || mode == kConvModeRaw9; }

// Copies an element's stored form: texts up to their terminator and always terminated.
void CopyElement(const std::uint8_t* from, std::uint8_t* to, std::uint8_t type) {
  model::CopyValueByType(from, to, type);
}

constexpr std::uint16_t kMotorRecord1 = 42;
constexpr std::uint16_t kMotorRecord2 = 43;
constexpr std::uint8_t kCurrentFirmware = 'E';  // the letter whose half of the motor tables is current
constexpr std::uint16_t kHeaderRecord = 300;
constexpr std::uint16_t kHeaderProgramName = 2;
constexpr std::uint16_t kHeaderVersionText = 19;
constexpr std::uint16_t kHeaderOkText = 41;
constexpr const char* kHeaderOk = "OK!";

constexpr std::uint16_t kFileKindRecord = 302;
constexpr std::uint16_t kFileKindName = 2;
constexpr std::uint16_t kIdentityRecord = 5;
constexpr std::uint16_t kTargetIdentityRecord = 304;
constexpr std::uint16_t kIdentityFamily = 0;
constexpr std::uint16_t kIdentityBoard = 3;
constexpr std::uint16_t kCommentRecord = 317;
constexpr std::uint16_t kProjectInfoRecord = 15;
constexpr std::uint16_t kProjectInfoComment = 4;

}  // namespace

// Only non-text elements are copied from the default image, so texts stay zero, which means empty.
// Elements that have no default image, or that lie beyond the model's record size, also stay zero.
std::vector<std::uint8_t> ConvDefaultRecord(std::uint16_t record) {
  std::vector<std::uint8_t> out(ConvRecordSize(record), 0);
  // The motor records have no default image: they default to the default motor of the fallback device type, as
  // a project does, so that what a unit's shorter motor record lacks is a motor's data and not zeros.
  const bool motor = record == kMotorRecord1 || record == kMotorRecord2;
  const std::uint8_t* image =
      motor ? model::BuiltInMotorRow(model::MotorRowForDefaults(
                  model::DefaultMotorOfDeviceType(model::kFallbackInverterType), kCurrentFirmware))
            : model::RecordDefaultImage(record);
  if (!image) return out;
  const std::uint16_t model_size = model::RecordSize(record);
  for (const auto& e : ConvRecordElements(record)) {
    const std::uint16_t size = model::ElementTypeSizeOf(e.type);
    // The bound keeps the copy inside the model's record. For example, with a model record of 20
    // bytes, a 4-byte element at 18 is left at zero.
    if (model::IsStringType(e.type) || e.element + size > model_size) continue;
    std::memcpy(out.data() + e.element, image + e.element, size);
  }
  return out;
}

std::uint8_t ConvInitImage(std::uint8_t image) {
  ConvImage* target = Image(image);
  if (!target) return kConvNoImage;
  *target = ConvImage{};
  std::uint16_t record = 0;
  // Only the first layout row of each record triggers a copy. The whole default record is placed
  // at that row's storage offset, so the rows of a record must be adjacent, with the first at the
  // record's start.
  for (const ConvLayoutRow& row : ConvLayoutTable()) {
    if (row.record == record) continue;
    record = row.record;
    const auto defaults = ConvDefaultRecord(record);
    std::memcpy(target->storage.data() + row.storage, defaults.data(), defaults.size());
  }
  return kConvDone;
}

std::uint8_t ConvReadElement(std::uint16_t record, std::uint16_t element, void* out, std::uint8_t mode,
                             std::uint8_t image) {
  ConvImage* source = Image(image);
  if (!source) return kConvNoImage;
  // The checks run in a fixed order: image, then mode, then element. The first one that fails
  // decides the status.
  if (!RawMode(mode)) return kConvBadMode;
  const ConvLayoutRow* row = ConvFindElement(record, element);
  if (!row) return kConvNoElement;
  CopyElement(source->storage.data() + row->storage, static_cast<std::uint8_t*>(out), row->type);
  return kConvDone;
}

std::uint8_t ConvWriteElement(std::uint16_t record, std::uint16_t element, const void* in, std::uint8_t mode,
                              std::uint8_t image) {
  ConvImage* target = Image(image);
  if (!target) return kConvNoImage;
  if (!RawMode(mode)) return kConvBadMode;
  const ConvLayoutRow* row = ConvFindElement(record, element);
  if (!row) return kConvNoElement;
  CopyElement(static_cast<const std::uint8_t*>(in), target->storage.data() + row->storage, row->type);
  return kConvDone;
}

std::uint8_t ConvReadRecord(std::uint16_t record, void* out, std::uint8_t mode, std::uint8_t image) {
  if (!Image(image)) return kConvNoImage;
  if (!RawMode(mode)) return kConvBadMode;
  const auto elements = ConvRecordElements(record);
  if (elements.empty()) return kConvNoElement;
  for (const auto& e : elements) {
    // Each element is read to out + its element number, so out must hold the record's full size.
    // The status of each single read is not checked.
    ConvReadElement(record, e.element, static_cast<std::uint8_t*>(out) + e.element, mode, image);
  }
  return kConvDone;
}

std::uint8_t ConvWriteRecord(std::uint16_t record, const void* in, std::uint8_t mode, std::uint8_t image) {
  if (!Image(image)) return kConvNoImage;
  if (!RawMode(mode)) return kConvBadMode;
  const auto elements = ConvRecordElements(record);
  if (elements.empty()) return kConvNoElement;
  for (const auto& e : elements) {
    // The same placement holds in reverse: in must provide the record's full size, because each
    // element is read from its element number.
    ConvWriteElement(record, e.element, static_cast<const std::uint8_t*>(in) + e.element, mode, image);
  }
  return kConvDone;
}

std::vector<std::uint8_t> ConvSaveImage(std::uint8_t image) {
  const ConvImage* source = Image(image);
  if (!source) return {};
  // The saved form is the storage, then list 0 (200 bytes), list 1 (200 bytes), then count 0 and
  // count 1 in two bytes each. That makes 404 bytes after the storage.
  std::vector<std::uint8_t> saved = source->storage;
  const auto append = [&saved](const void* p, std::size_t n) {
    const auto* b = static_cast<const std::uint8_t*>(p);
    saved.insert(saved.end(), b, b + n);
  };
  append(source->change_list0.data(), sizeof(source->change_list0));
  append(source->change_list1.data(), sizeof(source->change_list1));
  append(&source->change_count0, sizeof(source->change_count0));
  append(&source->change_count1, sizeof(source->change_count1));
  return saved;
}

void ConvRestoreImage(std::uint8_t image, const std::vector<std::uint8_t>& saved) {
  ConvImage* target = Image(image);
  // The 404 bytes after the storage must match ConvSaveImage's layout. A vector of any other size
  // is ignored, and the image stays as it was.
  const std::size_t lists = sizeof(target->change_list0) + sizeof(target->change_list1) + 4;
  if (!target || saved.size() != target->storage.size() + lists) return;
  const std::uint8_t* p = saved.data();
  std::memcpy(target->storage.data(), p, target->storage.size());
  p += target->storage.size();
  std::memcpy(target->change_list0.data(), p, sizeof(target->change_list0));
  p += sizeof(target->change_list0);
  std::memcpy(target->change_list1.data(), p, sizeof(target->change_list1));
  p += sizeof(target->change_list1);
  std::memcpy(&target->change_count0, p, 2);
  std::memcpy(&target->change_count1, p + 2, 2);
}

std::uint16_t ConvGetFileKind(std::uint8_t image) {
  std::uint16_t kind = 0;
  // An invalid image, or a file-kind element that cannot be found, gives 0 instead of an error
  // code.
  if (ConvReadElement(kFileKindRecord, 0, &kind, kConvModeRaw, image) != kConvDone) return 0;
  return kind;
}

namespace {

// Reverse documentation turned into a project: the identity's option board corrected by family, record 5 into
// 304, the first comment text into the project's comment.
bool ReverseDocumentationToProject(std::uint8_t image) {
  std::vector<std::uint8_t> ident(ConvRecordSize(kIdentityRecord), 0);
  // Records 5 and 304 must be the same size and longer than the board index 3, because the one
  // buffer is read from 5 and written to 304.
  if (ident.size() <= kIdentityBoard || ident.size() != ConvRecordSize(kTargetIdentityRecord)) return false;
  if (ConvReadRecord(kIdentityRecord, ident.data(), kConvModeRaw, image) != kConvDone) return false;
  std::uint8_t& board = ident[kIdentityBoard];
  // In family 2 the board is raised to at least 10, so 4 becomes 10. In any other family a board
  // above 7 is reset to 0, so 9 becomes 0 while 5 stays 5.
  if (ident[kIdentityFamily] == 2) {
    if (board < 10) board = 10;
  } else if (board > 7) {
    board = 0;
  }
  if (ConvWriteRecord(kTargetIdentityRecord, ident.data(), kConvModeRaw, image) != kConvDone) return false;
  // The comment text is read in full into this buffer and then written into the project
  // information record.
  std::array<std::uint8_t, 1024> comment{};
  return ConvReadElement(kCommentRecord, 0, comment.data(), kConvModeRaw, image) == kConvDone &&
         ConvWriteElement(kProjectInfoRecord, kProjectInfoComment, comment.data(), kConvModeRaw, image) == kConvDone;
}

}  // namespace

std::uint16_t ConvSetFileKind(std::uint16_t kind, std::uint8_t image) {
  // Kinds other than the two handled here return at once, with the image untouched.
  if (kind != model::kFileKindProject && kind != model::kFileKindReverseDoc) return kind;
  if (!Image(image)) return 0;
  // The snapshot is taken before any record changes, so that a failure in any later step can
  // restore the whole image.
  const auto saved = ConvSaveImage(image);
  bool done = true;
  // The record conversion runs only when a reverse-documentation image becomes a project. Any
  // other change only rewrites the kind and its name.
  if (kind == model::kFileKindProject && ConvGetFileKind(image) == model::kFileKindReverseDoc) {
    done = ReverseDocumentationToProject(image);
  }
  const char* name = kind == model::kFileKindProject ? "Projekt._ZPR" : "Rueckdoku_ZPR";
  if (done) {
    // The kind number is written to element 0 and the matching name text to element 2. The name is
    // written only if the kind was stored.
    done = ConvWriteElement(kFileKindRecord, 0, &kind, kConvModeRaw, image) == kConvDone &&
           ConvWriteElement(kFileKindRecord, kFileKindName, name, kConvModeRaw, image) == kConvDone;
  }
  if (!done) {
    ConvRestoreImage(image, saved);
    return 0;
  }
  return kind;
}

std::uint8_t ConvWriteHeader(std::uint8_t image) {
  if (!Image(image)) return kConvNoImage;
  const auto header = ConvDefaultRecord(kHeaderRecord);
  if (header.empty()) return kConvNoElement;
  // The default header has its texts empty, because ConvDefaultRecord skips string elements. The
  // three texts below then fill it.
  if (const std::uint8_t s = ConvWriteRecord(kHeaderRecord, header.data(), kConvModeRaw, image); s != kConvDone) return s;
  if (ConvWriteElement(kHeaderRecord, kHeaderProgramName, kConvProgramName, kConvModeRaw, image) != kConvDone ||
      ConvWriteElement(kHeaderRecord, kHeaderVersionText, kConvVersionText, kConvModeRaw, image) != kConvDone ||
      ConvWriteElement(kHeaderRecord, kHeaderOkText, kHeaderOk, kConvModeRaw, image) != kConvDone) {
    return kConvNoElement;
  }
  return kConvDone;
}

std::uint8_t ConvStampLayoutVersion(std::uint8_t image) {
  const std::uint8_t version[2] = {kConvLayoutLetter, kConvLayoutByte};
  // The record write takes each element of record 4 from version at its element number. Element 0
  // gets 'P' and element 1 gets 22, and the record must not reach past these two bytes.
  return ConvWriteRecord(4, version, kConvModeRaw, image);
}

}  // namespace txtool
