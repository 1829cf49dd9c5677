// The input-check question.
#include "app/documents/input_check_question.h"

#include "app/common/shell_messages.h"
#include "app/documents/input_check_window.h"
#include "model/message_show.h"

namespace app {
namespace {

using model::kZprToolGroup;

}  // namespace

// Returns true at once when RunInputCheck reports clean; otherwise only a Yes to the wrong-values
// question lets the caller go on.
bool InputCheckQuestion(HWND main, std::uint8_t set) {
  if (RunInputCheck(set) == kInputCheckClean) return true;
  return model::MessageBoxByNumber(main, 2, kZprToolGroup, kMsgWrongValuesContinue) == IDYES;
}

}  // namespace app
