// WinMain up to the command line.
#include "app/shell/application_start.h"

#include <cctype>
#include <cstdio>

#include "app/common/message_dialog.h"
#include "app/service/command_line_service.h"
#include "app/service/service_options.h"
#include "app/shell/main_resources.h"
#include "app/shell/main_window.h"
#include "platform/backend/x11_display.h"
#include "platform/gdi/cp1252.h"
#include "platform/sys/end_release.h"

namespace app {
namespace {

// Process-wide start record shared by WinMain and the accessors below. The result fields are
// filled only in service mode, and startup_project holds the project argument until it is taken.
struct StartState {
  bool from_command_line = false;
  std::uint32_t result_code = 0;
  std::string result_text;
  std::string startup_project;
};

StartState& Start() {
  static StartState s;
  return s;
}

}  // namespace

bool RanFromCommandLine() { return Start().from_command_line; }
std::uint32_t CommandLineResultCode() { return Start().result_code; }
const std::string& CommandLineResultText() { return Start().result_text; }

// The text goes to stdout converted from CP1252 to UTF-8 and is flushed first. The message box
// appears only when an X11 display can be started; otherwise stdout alone carries the result.
void ReportServiceResult(const std::string& text) {
  std::fputs(platform::gdi::Cp1252ToUtf8(text).c_str(), stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
  std::string error;
  if (platform::backend::StartX11Display(&error)) {
    MessageBox(nullptr, text.c_str(), kMainWindowCaption, MB_OK);
    platform::backend::StopX11Display();
  }
}

// Returns the first argument that ends in ".zpr" in any letter case and has at least one character
// before it: "A.ZPR" matches, while ".zpr" alone is skipped. Returns an empty string when nothing
// matches.
std::string ProjectArgument(std::span<const std::string> arguments) {
  for (const std::string& argument : arguments) {
    if (argument.size() < 5) continue;
    std::string tail = argument.substr(argument.size() - 4);
    for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (tail == ".zpr") return argument;
  }
  return {};
}

void SetStartupProject(const std::string& path) { Start().startup_project = path; }

std::string TakeStartupProject() {
  // The swap leaves the stored path empty, so a second call returns nothing.
  std::string path;
  path.swap(Start().startup_project);
  return path;
}

void KeepInstance(HINSTANCE instance) {
  SetAppInstance(instance);
  InstallWindowMessagePresenter();
  RegisterMainResources(instance);
  WNDCLASS known{};
  // The window class is registered only when it is not already known for this instance, so
  // repeated calls register it once.
  if (GetClassInfo(instance, kMainWindowClass, &known) == 0) RegisterMainWindowClass(instance);
}

int WinMain(HINSTANCE instance, HINSTANCE /*previous*/, std::span<const std::string> arguments,
            int show_command) {
  StartState& s = Start();
  // The record is reset so that values from an earlier call never carry over.
  s = StartState{};
  KeepInstance(instance);
  // Service mode never starts the display for the job itself, and the process exit code is the
  // job's result code.
  if (IsServiceCommandLine(arguments)) {
    s.from_command_line = true;
    // The job has no message loop to stop in: a caught end gives up the port's exclusive hold and ends at once.
    platform::sys::ReleaseOnEndSignals();
    s.result_code = RunCommandLineService(arguments, &s.result_text);
    if (!s.result_text.empty()) ReportServiceResult(s.result_text);
    return static_cast<int>(s.result_code);
  }
  s.startup_project = ProjectArgument(arguments);
  std::string error;
  // Without a display, only the usage line for the command line is printed before the program ends
  // with the start-failure code.
  if (!platform::backend::StartX11Display(&error)) {
    std::fprintf(stderr, "vqpt32: %s\n", error.c_str());
    std::fputs("vqpt32 without a display serves the command line only:\n"
               "  vqpt32 /wnd=hide /serv=read|send|send_save /file=PATH [/com=N] [/adr=N]\n",
               stderr);
    return kStartFailedExitCode;
  }
  const int code = RunWindowProgram(instance, show_command);
  platform::backend::StopX11Display();
  return code;
}

}  // namespace app
