// RecordDefaultTable: the records that start from a default image, and the images built from the default values.
#include <algorithm>
#include <array>
#include <vector>

#include "model/data_set.h"
#include "model/element_type.h"
#include "model/stored_value.h"

namespace model {
namespace {

constexpr RecordDefaultRow kRecordDefaultRows[] = {
#define RECORD_DEFAULT(record, image_record) {record, image_record},
#include "model/data/record_defaults.def"
#undef RECORD_DEFAULT
};
static_assert(std::size(kRecordDefaultRows) == 39);

struct DefaultValueRow {
  std::uint16_t record;
  std::uint16_t element;
  double value;
};

constexpr DefaultValueRow kDefaultValues[] = {
#define DEFAULT_VALUE(record, element, value) {record, element, static_cast<double>(value)},
#include "model/data/default_values.def"
#undef DEFAULT_VALUE
    {0, 0, 0.0},  // end row
};

struct DefaultImage {
  std::uint16_t record;
  std::vector<std::uint8_t> bytes;
};

// One image per record that owns one (the first record of its row group), every element at its element number.
const std::vector<DefaultImage>& Images() {
  static const std::vector<DefaultImage> images = [] {
    std::vector<DefaultImage> built;
    for (const RecordDefaultRow& row : kRecordDefaultRows) {
      if (row.image_record == 0 || row.image_record != row.record) continue;
      built.push_back({row.record, std::vector<std::uint8_t>(RecordSize(row.record), 0)});
    }
    for (const DefaultValueRow& value : kDefaultValues) {
      if (value.record == 0) break;
      for (DefaultImage& image : built) {
        if (image.record != value.record) continue;
        const std::uint8_t type = GetElementType(value.record, value.element);
        if (!IsNumberType(type) || value.element + ElementTypeSizeOf(type) > image.bytes.size()) break;
        StoreDoubleAs(image.bytes.data() + value.element, type, value.value);
        break;
      }
    }
    return built;
  }();
  return images;
}

}  // namespace

std::span<const RecordDefaultRow> RecordDefaultTable() { return kRecordDefaultRows; }

const std::uint8_t* RecordDefaultImage(std::uint16_t record) {
  // Each record's image, found once: element reads ask for it on every default.
  static const std::vector<const std::uint8_t*> by_record = [] {
    std::uint16_t highest = 0;
    for (const RecordDefaultRow& row : kRecordDefaultRows) highest = std::max(highest, row.record);
    std::vector<const std::uint8_t*> images(highest + std::size_t{1}, nullptr);
    // From the last row back, so that a record's first row is the one that holds.
    for (auto row = std::rbegin(kRecordDefaultRows); row != std::rend(kRecordDefaultRows); ++row) {
      const auto image = std::find_if(Images().begin(), Images().end(),
                                      [&](const DefaultImage& i) { return i.record == row->image_record; });
      const bool has = row->image_record != 0 && image != Images().end() && !image->bytes.empty();
      images[row->record] = has ? image->bytes.data() : nullptr;
    }
    images[0] = nullptr;
    return images;
  }();
  return record < by_record.size() ? by_record[record] : nullptr;
}

}  // namespace model
