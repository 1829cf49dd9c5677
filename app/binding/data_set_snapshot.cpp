// DataSetSnapshot.
#include "app/binding/data_set_snapshot.h"

namespace app {

// A set with no slot keeps no image, and Restore then reports false.
DataSetSnapshot::DataSetSnapshot(std::uint8_t set) : set_(set) {
  if (const model::ProjectDataSet* now = model::DataSetSlot(set); now != nullptr) {
    image_ = std::make_unique<model::ProjectDataSet>(*now);
  }
}

bool DataSetSnapshot::Restore() const {
  model::ProjectDataSet* now = image_ != nullptr ? model::DataSetSlot(set_) : nullptr;
  if (now == nullptr) return false;
  *now = *image_;
  return true;
}

}  // namespace app
