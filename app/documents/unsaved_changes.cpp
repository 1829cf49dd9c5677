// Asking before unsaved changes are overwritten.
#include "app/documents/unsaved_changes.h"

#include "app/documents/file_titles.h"
#include "model/element_access.h"
#include "model/message_show.h"

namespace app {
namespace {

using model::kWarningGroup;
constexpr std::int32_t kMsgOverwriteData = 8;
constexpr std::uint8_t kAnsweredYes = 3;

}  // namespace

// True without asking when the active file's change list reports empty (a non-zero result);
// otherwise only a Yes, answer 3, to warning 8 allows replacing the data.
bool MayReplaceActiveData() {
  if (model::ChangeList0Empty(GetActiveFile()) != 0) return true;
  return model::ShowMessage(model::kShowQuestion, kWarningGroup, kMsgOverwriteData) == kAnsweredYes;
}

}  // namespace app
