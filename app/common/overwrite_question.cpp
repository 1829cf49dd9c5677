/*
 * Asks before an output file replaces an existing one: a path that is not there passes at once,
 * one that is there passes only on a Yes.
 */
#include "app/common/overwrite_question.h"

#include "model/message_groups.h"
#include "model/message_show.h"
#include "platform/sys/file_system.h"

namespace app {
namespace {

using model::kFileWarningGroup;

}  // namespace

bool MayOverwriteOutput(const std::string& path) {
  if (!platform::sys::PathExists(path)) return true;
  const std::string question = "File exists already!\n'" + path + "'\nOverwrite file?";
  // Any answer other than kQuestionYes refuses the overwrite and keeps the existing file.
  return model::ShowMessageText(model::kShowQuestion, kFileWarningGroup, question) == model::kQuestionYes;
}

}  // namespace app
