// vqpt32, the projecting tool.
#include <cstdio>

#include "app/scope/scope_library.h"
#include "app/service/command_line_service.h"
#include "app/shell/application_start.h"
#include "platform/sys/command_line.h"

int main(int argc, char** argv) {
  const platform::sys::ProgramArguments arguments = platform::sys::ProgramArgumentsOf(argc, argv);
  if (!arguments.refused.empty()) {
    // Its stand-ins would name another file than the one meant.
    std::fprintf(stderr, "vqpt32: %s: the name holds characters that cannot be used here.\n", arguments.refused.c_str());
    return static_cast<int>(app::kServiceCommandLineError);
  }
  app::InstallScopeLibraryBinding();
  return app::WinMain(GetModuleHandle(nullptr), nullptr, arguments.texts, SW_SHOWDEFAULT);
}
