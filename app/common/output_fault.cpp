// The output file fault of the last printout or export and its message.
#include "app/common/output_fault.h"

#include "model/message_show.h"
#include "model/message_text.h"

namespace app {
namespace {

constexpr std::int8_t kFileGroup = 5;
constexpr std::int32_t kMsgCannotOpen = 1;
constexpr std::int32_t kMsgCannotClose = 2;
constexpr std::int8_t kDeviceGroup = 9;
constexpr std::int32_t kMsgPrinterDeviceError = 7;

OutputFault& Fault() {
  static OutputFault fault;
  return fault;
}

}  // namespace

OutputFault LastOutputFault() { return Fault(); }
void SetOutputFault(OutputFault fault) { Fault() = std::move(fault); }

void ShowOutputFault(HWND owner, const OutputFault& fault) {
  const std::int8_t group = fault.printer ? kDeviceGroup : kFileGroup;
  const std::int32_t number = fault.printer ? kMsgPrinterDeviceError : fault.at_create ? kMsgCannotOpen : kMsgCannotClose;
  std::string text = model::BuildMessageText(group, number);
  text += "\n'" + fault.path + "'";
  if (fault.error) text += "\n" + fault.error.message();
  if (!fault.reply.empty()) text += "\n" + fault.reply;
  model::MessageBoxText(owner, model::kShowFault, group, text);
}

}  // namespace app
