// What a data set held when a page opened: its storage and change lists. The page's Cancel (its button, Escape
// or the close box) puts all of it back, so that the file is as it was, values and "modified" mark alike, also
// when the page's own backup could not restore a value (a list that changed meanwhile) or a dialog opened from
// the page wrote more than the page shows.
#pragma once

#include <cstdint>
#include <memory>

#include "model/data_set.h"

namespace app {

class DataSetSnapshot {
 public:
  DataSetSnapshot() = default;
  // Keeps the set as it is now; a set without a slot keeps nothing.
  explicit DataSetSnapshot(std::uint8_t set);
  // The set as it was kept; false when nothing was kept.
  bool Restore() const;

 private:
  std::uint8_t set_ = 0;
  std::unique_ptr<model::ProjectDataSet> image_;
};

}  // namespace app
