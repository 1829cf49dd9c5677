// The output file fault of the last printout or export and its message.
#include "app/common/output_fault.h"

#include "model/message_groups.h"
#include "model/message_show.h"
#include "model/message_text.h"

namespace app {
namespace {

using model::kFileFaultGroup;
constexpr std::int32_t kMsgCannotOpen = 1;
constexpr std::int32_t kMsgCannotClose = 2;
constexpr std::int32_t kMsgPrinterDeviceError = 7;

OutputFault& Fault() {
  static OutputFault fault;
  return fault;
}

}  // namespace

OutputFault LastOutputFault() { return Fault(); }
void SetOutputFault(OutputFault fault) { Fault() = std::move(fault); }

void ShowOutputFault(HWND owner, const OutputFault& fault) {
  const std::int8_t group = fault.printer ? model::kFaultGroup : kFileFaultGroup;
  const std::int32_t number = fault.printer ? kMsgPrinterDeviceError : fault.at_create ? kMsgCannotOpen : kMsgCannotClose;
  std::string text = model::BuildMessageText(group, number);
  // Appended piece by piece: g++ 12 at -O3 reports a false -Wrestrict overlap inside std::string for a literal
  // put in front of a string (GCC bug 105329).
  text += "\n'";
  text += fault.path;
  text += '\'';
  if (fault.error) {
    text += '\n';
    text += fault.error.message();
  }
  if (!fault.reply.empty()) {
    text += '\n';
    text += fault.reply;
  }
  model::MessageBoxText(owner, model::kShowFault, group, text);
}

}  // namespace app
