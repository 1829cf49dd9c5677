// What the transfer modes share: their faults and questions, and the steps that finish a read set.
#include "app/documents/file_titles.h"
#include "app/online/transfer_dialog.h"
#include "app/online/transfer_steps.h"
#include "link/link_status.h"
#include "model/data_set.h"
#include "model/derived_elements.h"
#include "model/element_access.h"
#include "model/layout_upgrade.h"
#include "model/message_presenter.h"
#include "model/message_show.h"
#include "model/message_text.h"
#include "model/project_file.h"

namespace app::transfer {
namespace {

constexpr std::int32_t kMsgInterrupted = 24;
using model::kInformationGroup;
constexpr std::uint8_t kConversionFailed = 3;  // 11.3: the data could not be compiled
constexpr std::size_t kCommentBytes = 512;

}  // namespace

// A link fault group's kCancelled is the user's Cancel and goes to ReportCancelled instead of a
// fault text. Any other code is shown, and a code of 0 becomes kOutcomeRefused so that the caller
// never reads a shown fault as success: Report(group, 0) shows fault 0 and returns 0xFF.
std::uint8_t Report(std::int8_t group, std::uint8_t code) {
  if (group == kLinkFaultGroup && code == ilink::kCancelled) return ReportCancelled();
  model::ShowMessage(model::kShowFault, group, code);
  return code == kOutcomeDone ? kOutcomeRefused : code;
}

bool Ask(std::int8_t group, std::uint8_t number) {
  return model::ShowMessage(model::kShowQuestion, group, number) == model::kQuestionYes;
}

std::uint8_t ReportCancelled() {
  const std::uint8_t mode = RunningMode();
  // Only WriteBox and SendInverter get the box saying that nothing was written. Every other mode
  // shows the interruption message of the device conflict group, and both paths return
  // kOutcomeCancelled.
  if (mode != kTransferWriteBox && mode != kTransferSendInverter) {
    model::ShowMessage(model::kShowFault, kDeviceConflictGroup, kMsgInterrupted);
    return kOutcomeCancelled;
  }
  const bool box = mode == kTransferWriteBox;
  model::ActiveMessagePresenter().ShowMessageBox(
      model::MessageOwner(),
      box ? "Writing was cancelled before anything was written:\nthe Quellox holds its former data."
          : "Sending was cancelled before anything was written:\nthe inverter holds its former data.",
      model::BuildMessageTitle(kInformationGroup, false), model::MessageBoxKind::kInformation);
  return kOutcomeCancelled;
}

void CopyCommentElement(std::uint16_t from, std::uint16_t to, bool default_value, std::uint8_t write_mode,
                        std::uint8_t set) {
  char text[kCommentBytes] = {};
  const std::uint8_t read = default_value ? model::ReadDefaultElement(15, from, text, model::kModeRaw, set)
                                          : model::ReadElement(15, from, text, model::kModeRaw, set);
  // The target element is written only when the read returned 0. After a failed read it keeps its
  // value.
  if (read == 0) model::WriteElement(317, to, text, write_mode, set);
}

std::uint8_t TakeFileKind(std::uint16_t kind, std::uint8_t set) {
  // No conversion is tried when the set is already of that kind. A conversion counts as done only
  // when it returns the kind itself, and any other result is shown as conversion fault 3.
  if (model::GetFileTypeCode(set) != kind && model::ConvertToProjectType(kind, set) != kind) {
    return Report(kConversionFaultGroup, kConversionFailed);
  }
  UpdateFileTitles();
  return kOutcomeDone;
}

// The derived elements are rebuilt only after the layout upgrade succeeded. The first nonzero code
// is shown through Report and returned as the outcome.
std::uint8_t UpgradeReadSet(std::uint8_t set, bool rebuild) {
  if (const std::uint8_t code = model::UpgradeDataSetLayout(set, model::kCurrentLayoutLetter); code != 0) {
    return Report(kConversionFaultGroup, code);
  }
  if (rebuild) {
    if (const std::uint8_t code = model::RebuildDerivedElements(set); code != 0) {
      return Report(kConversionFaultGroup, code);
    }
  }
  return kOutcomeDone;
}

}  // namespace app::transfer
