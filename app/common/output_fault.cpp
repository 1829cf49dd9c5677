// The output file fault of the last printout or export and its message.
#include "app/common/output_fault.h"

#include "model/message_show.h"
#include "model/message_text.h"

namespace app {
namespace {

constexpr std::int8_t kFileGroup = 5;
constexpr std::int32_t kMsgCannotOpen = 1;
constexpr std::int32_t kMsgCannotClose = 2;

OutputFault& Fault() {
  static OutputFault fault;
  return fault;
}

}  // namespace

OutputFault LastOutputFault() { return Fault(); }
void SetOutputFault(OutputFault fault) { Fault() = std::move(fault); }

void ShowOutputFault(HWND owner, const OutputFault& fault) {
  std::string text = model::BuildMessageText(kFileGroup, fault.at_create ? kMsgCannotOpen : kMsgCannotClose);
  text += "\n'" + fault.path + "'";
  if (fault.error) text += "\n" + fault.error.message();
  if (!fault.reply.empty()) text += "\n" + fault.reply;
  model::MessageBoxText(owner, model::kShowFault, kFileGroup, text);
}

}  // namespace app
