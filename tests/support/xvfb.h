// What every test on a virtual X server needs: the server itself (Xvfb, ended with the test), child processes (the
// program under test, xdotool) with their own environment and exit code, waiting with a bound, and the X side's view
// of the windows (names, screenshots, the window manager's close). Header only: each test binary includes it.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "platform/gdi/surface.h"
#include "tests/support/wait_until.h"

extern char** environ;

namespace xtest {

inline constexpr const char* kXvfb = "/usr/bin/Xvfb";
inline constexpr const char* kXdotool = "/usr/bin/xdotool";

// True when both the server and the input tool are installed; tests skip otherwise.
inline bool XvfbAndXdotoolInstalled() { return access(kXvfb, X_OK) == 0 && access(kXdotool, X_OK) == 0; }

// Waits up to `ms` for the condition (see WaitUntil).
inline bool WaitFor(const std::function<bool()>& done, int ms = kWaitMs) {
  return WaitUntil(done, std::chrono::milliseconds(ms));
}

// A child process: the program with the arguments, and this process's environment in which each "NAME=value" of
// `settings` replaces the variable of that name. The object owns the child: it kills and reaps it when it is still
// running at the end.
class ChildProcess {
 public:
  ChildProcess(const std::string& program, std::vector<std::string> arguments,
               const std::vector<std::string>& settings = {}) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      const std::string v = *e;
      bool replaced = false;
      for (const std::string& s : settings) replaced = replaced || v.rfind(s.substr(0, s.find('=') + 1), 0) == 0;
      if (!replaced) env.push_back(v);
    }
    env.insert(env.end(), settings.begin(), settings.end());
    std::vector<char*> envp;
    for (std::string& v : env) envp.push_back(v.data());
    envp.push_back(nullptr);
    std::string name = program;
    std::vector<char*> argv{name.data()};
    for (std::string& a : arguments) argv.push_back(a.data());
    argv.push_back(nullptr);
    if (posix_spawn(&pid_, program.c_str(), nullptr, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
  }
  ~ChildProcess() {
    if (pid_ > 0) {
      kill(pid_, SIGKILL);
      int status;
      waitpid(pid_, &status, 0);
    }
  }
  ChildProcess(ChildProcess&& other) noexcept : pid_(std::exchange(other.pid_, -1)), code_(other.code_) {}
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;
  ChildProcess& operator=(ChildProcess&&) = delete;

  bool started() const { return pid_ > 0 || code_.has_value(); }
  pid_t pid() const { return pid_; }
  // The exit code (128 + the signal when a signal ended it) once the child has ended; nothing while it runs.
  std::optional<int> Poll() { return Reap(WNOHANG); }
  // The exit code once the child has ended within `ms`; nothing while it runs.
  std::optional<int> WaitExit(int ms) {
    std::optional<int> code;
    WaitFor([&] { return (code = Poll()).has_value(); }, ms);
    return code;
  }
  // Waits for the end without a bound.
  std::optional<int> Wait() { return Reap(0); }
  // Sends the signal to the running child.
  bool Signal(int signal) { return pid_ > 0 && kill(pid_, signal) == 0; }

 private:
  std::optional<int> Reap(int options) {
    int status = 0;
    if (pid_ > 0 && waitpid(pid_, &status, options) == pid_) {
      pid_ = -1;
      code_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    }
    return code_;
  }

  pid_t pid_ = -1;
  std::optional<int> code_;
};

// A virtual X server for one test: it tells its display number through a pipe once it is ready and is ended with
// the test. display() is empty where Xvfb is not installed or does not start.
class VirtualServer {
 public:
  // Xvfb chooses a free display and writes its number; two servers starting at once may both go for one number,
  // and the one that loses gives up without a number, so a start is tried a few times.
  explicit VirtualServer(const std::string& screen = "800x600x24") {
    if (access(kXvfb, X_OK) != 0) return;
    for (int attempt = 0; attempt < 3 && display_.empty(); ++attempt) Start(screen);
  }
  ~VirtualServer() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      int status;
      waitpid(pid_, &status, 0);
    }
  }
  VirtualServer(const VirtualServer&) = delete;
  VirtualServer& operator=(const VirtualServer&) = delete;
  const std::string& display() const { return display_; }

 private:
  void Start(const std::string& screen) {
    int fds[2];
    if (pipe(fds) != 0) return;
    const std::string fd = std::to_string(fds[1]);
    const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp", nullptr};
    if (posix_spawn(&pid_, kXvfb, nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) pid_ = -1;
    close(fds[1]);
    std::string number;
    char c;
    while (pid_ > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty()) {
      display_ = ":" + number;
    } else if (pid_ > 0) {
      int status;
      waitpid(pid_, &status, 0);
      pid_ = -1;
    }
  }

  pid_t pid_ = -1;
  std::string display_;
};

inline constexpr const char* kOpenbox = "/usr/bin/openbox";

// True when the display's root names a window manager (_NET_SUPPORTING_WM_CHECK).
inline bool WindowManagerRuns(const std::string& display) {
  Display* d = XOpenDisplay(display.c_str());
  if (d == nullptr) return false;
  Atom check = XInternAtom(d, "_NET_SUPPORTING_WM_CHECK", False);
  Atom type;
  int format;
  unsigned long count, after;
  unsigned char* data = nullptr;
  const bool runs = XGetWindowProperty(d, DefaultRootWindow(d), check, 0, 1, False, AnyPropertyType, &type, &format,
                                       &count, &after, &data) == Success &&
                    data != nullptr && count == 1;
  if (data) XFree(data);
  XCloseDisplay(d);
  return runs;
}

inline constexpr const char* kMetacity = "/usr/bin/metacity";
inline constexpr const char* kIcewm = "/usr/bin/icewm";

// A window manager (openbox, as on a common lightweight desktop, or another one named) on the display for one
// test, ended with it. started() is false where the manager is not installed or did not take the display within
// 10 s. A server still busy with its start on a loaded machine can turn a manager away: a start is tried a few
// times.
class WindowManager {
 public:
  explicit WindowManager(const std::string& display, const char* program = kOpenbox) {
    if (display.empty() || access(program, X_OK) != 0) return;
    const std::string name = std::filesystem::path(program).filename().string();
    std::vector<std::string> args;
    if (name == "openbox" || name == "metacity") args.push_back("--sm-disable");
    if (name == "metacity") args.push_back("--compositor=none");
    for (int attempt = 0; attempt < 3 && !started_; ++attempt) {
      process_.reset();
      process_.emplace(program, args, std::vector<std::string>{"DISPLAY=" + display});
      started_ = process_->started() && WaitFor([&] {
        return WindowManagerRuns(display) || process_->Poll().has_value();
      }) && WindowManagerRuns(display);
    }
  }
  bool started() const { return started_; }

 private:
  std::optional<ChildProcess> process_;
  bool started_ = false;
};

// Runs xdotool against the display (real X input through the XTEST extension) and waits for it; true when it
// succeeded. For a program in another process: this process handles no X input meanwhile.
inline bool Xdotool(const std::string& display, std::vector<std::string> args) {
  ChildProcess xdotool(kXdotool, std::move(args), {"DISPLAY=" + display});
  return xdotool.started() && xdotool.Wait() == std::optional<int>(0);
}

// The umlaut keys on a free key code of the server's keyboard: xdotool then types them with that key, instead
// of changing the keyboard map around each key press, which a busy program may read after it was changed back.
// Called before the program starts; false when the keyboard has no free key code.
inline bool MapUmlautKeys(Display* d) {
  int first = 0, last = 0, per_code = 0;
  XDisplayKeycodes(d, &first, &last);
  KeySym* map = XGetKeyboardMapping(d, static_cast<KeyCode>(first), last - first + 1, &per_code);
  if (!map) return false;
  const KeySym umlauts[][2] = {{XK_udiaeresis, XK_Udiaeresis}, {XK_adiaeresis, XK_Adiaeresis},
                               {XK_odiaeresis, XK_Odiaeresis}};
  std::size_t mapped = 0;
  for (int code = last; code >= first && mapped < std::size(umlauts); --code) {
    bool empty = true;
    for (int i = 0; i < per_code; ++i) empty = empty && map[(code - first) * per_code + i] == NoSymbol;
    if (!empty) continue;
    KeySym pair[2] = {umlauts[mapped][0], umlauts[mapped][1]};
    XChangeKeyboardMapping(d, code, 2, pair, 1);
    ++mapped;
  }
  XFree(map);
  XSync(d, False);
  return mapped == std::size(umlauts);
}

// A program of the build copied into a folder of its own (its settings file lands beside it), with the platform
// library linked beside it; the copy's path.
inline std::filesystem::path CopyProgram(const std::filesystem::path& bin_dir, const std::string& name,
                                         const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  fs::create_directories(folder);
  fs::copy_file(bin_dir / name, folder / name, fs::copy_options::overwrite_existing);
  std::error_code exists;
  fs::create_symlink(bin_dir / "libplatform.so", folder / "libplatform.so", exists);
  return folder / name;
}

// A program of the build copied into a folder of its own together with what it finds beside itself in bin_dir:
// the files it reads and may write (settings, motor tables, logos) copied, the shared libraries linked. It runs
// as from bin_dir, but whatever it writes beside itself stays in folder. The copy's path.
inline std::filesystem::path CopyProgramWithItsFiles(const std::filesystem::path& bin_dir, const std::string& name,
                                                     const std::filesystem::path& folder) {
  namespace fs = std::filesystem;
  const fs::path program = CopyProgram(bin_dir, name, folder);
  for (const fs::directory_entry& entry : fs::directory_iterator(bin_dir)) {
    const fs::path target = folder / entry.path().filename();
    std::error_code ignored;
    if (entry.path().extension() == ".so") {
      fs::create_symlink(entry.path(), target, ignored);
    } else if (entry.is_regular_file() &&
               (entry.status().permissions() & fs::perms::owner_exec) == fs::perms::none) {
      fs::copy_file(entry.path(), target, fs::copy_options::skip_existing, ignored);
    }
  }
  return program;
}

// X errors of windows that went away while a test looked at them (a dialog closing between the query of the
// tree and the read of a name) are no failure: the default handler would end the test process.
inline int IgnoreXError(Display*, XErrorEvent*) { return 0; }

// The mapped top-level window with this name and a width in [min_width, max_width]; 0 when none. Under a window
// manager the program's window sits inside the manager's frame, a few levels below the root.
inline Window FindWindowNamed(Display* d, const std::string& name, int min_width = 0, int max_width = INT_MAX) {
  XSync(d, False);
  auto* previous = XSetErrorHandler(IgnoreXError);
  struct Restore {
    Display* d;
    int (*previous)(Display*, XErrorEvent*);
    ~Restore() {
      XSync(d, False);
      XSetErrorHandler(previous);
    }
  } restore{d, previous};
  std::function<Window(Window, int)> search = [&](Window parent_window, int depth) -> Window {
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, parent_window, &root, &parent, &children, &count)) return 0;
    Window found = 0;
    for (unsigned i = 0; i < count && found == 0; ++i) {
      char* title = nullptr;
      XWindowAttributes a;
      const bool named = XFetchName(d, children[i], &title) && title;
      if (named && name == title && XGetWindowAttributes(d, children[i], &a) && a.map_state == IsViewable &&
          a.width >= min_width && a.width <= max_width) {
        found = children[i];
      } else if (depth > 0) {
        // Some managers (icewm) name their frames too: the program's window lies inside.
        found = search(children[i], depth - 1);
      }
      if (title) XFree(title);
    }
    if (children) XFree(children);
    return found;
  };
  return search(DefaultRootWindow(d), 3);
}

// The values of a window's property of 32-bit items (atoms, windows, cardinals); empty when it has none.
inline std::vector<long> PropertyValues(Display* d, Window w, const char* property) {
  Atom type;
  int format;
  unsigned long count = 0, after;
  unsigned char* data = nullptr;
  std::vector<long> values;
  if (XGetWindowProperty(d, w, XInternAtom(d, property, False), 0, 64, False, AnyPropertyType, &type, &format, &count,
                         &after, &data) == Success &&
      data != nullptr && format == 32) {
    const auto* v = reinterpret_cast<const long*>(data);
    values.assign(v, v + count);
  }
  if (data) XFree(data);
  return values;
}

// The names of the atoms a window's property holds (_NET_WM_WINDOW_TYPE, _NET_WM_STATE).
inline std::vector<std::string> AtomNames(Display* d, Window w, const char* property) {
  std::vector<std::string> names;
  for (long atom : PropertyValues(d, w, property)) {
    char* name = XGetAtomName(d, static_cast<Atom>(atom));
    names.emplace_back(name ? name : "");
    if (name) XFree(name);
  }
  return names;
}

// The window a window is transient for (WM_TRANSIENT_FOR); 0 when none.
inline Window TransientFor(Display* d, Window w) {
  Window owner = 0;
  return XGetTransientForHint(d, w, &owner) ? owner : 0;
}

// _MOTIF_WM_HINTS: what the window asks the window manager to draw around it.
inline constexpr long kMotifDecorTitle = 8;
inline constexpr long kMotifDecorMinimize = 32;
inline constexpr long kMotifDecorMaximize = 64;
inline long MotifDecorations(Display* d, Window w) {
  const std::vector<long> hints = PropertyValues(d, w, "_MOTIF_WM_HINTS");
  return hints.size() >= 3 ? hints[2] : -1;
}

// The top-level window that holds w: under a window manager its frame, else w itself.
inline Window FrameOf(Display* d, Window w) {
  for (;;) {
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(d, w, &root, &parent, &children, &count)) return w;
    if (children) XFree(children);
    if (parent == root || parent == 0) return w;
    w = parent;
  }
}

// Where the window lies on the screen (root coordinates, its size).
inline XRectangle ScreenRectOf(Display* d, Window w) {
  XWindowAttributes a{};
  XGetWindowAttributes(d, w, &a);
  int x = 0, y = 0;
  Window child;
  XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &x, &y, &child);
  return XRectangle{static_cast<short>(x), static_cast<short>(y), static_cast<unsigned short>(a.width),
                    static_cast<unsigned short>(a.height)};
}

// The stacking place of a top-level window (its frame) among the root's children: higher is nearer the user.
inline int StackingPlace(Display* d, Window w) {
  const Window frame = FrameOf(d, w);
  Window root, parent, *children = nullptr;
  unsigned count = 0;
  int place = -1;
  if (XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) {
    for (unsigned i = 0; i < count; ++i)
      if (children[i] == frame) place = static_cast<int>(i);
  }
  if (children) XFree(children);
  return place;
}

// What the window shows on the server.
inline std::unique_ptr<platform::gdi::Surface> Screenshot(Display* d, Window w) {
  XWindowAttributes a{};
  // A window gone meanwhile gives an empty picture, not an X error that ends the test.
  XSync(d, False);
  auto* previous = XSetErrorHandler(IgnoreXError);
  const bool there = w != 0 && XGetWindowAttributes(d, w, &a) && a.width > 0 && a.height > 0;
  XSync(d, False);
  XSetErrorHandler(previous);
  if (!there) return std::make_unique<platform::gdi::Surface>(1, 1);
  auto copy = std::make_unique<platform::gdi::Surface>(a.width, a.height);
  XImage* shot = XGetImage(d, w, 0, 0, static_cast<unsigned>(a.width), static_cast<unsigned>(a.height), AllPlanes,
                           ZPixmap);
  if (shot == nullptr) return copy;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) copy->Row(y)[x] = static_cast<std::uint32_t>(XGetPixel(shot, x, y)) & 0xFFFFFF;
  }
  XDestroyImage(shot);
  return copy;
}

// The colour an X window of the layer shows before its program has painted it.
inline constexpr std::uint32_t kUnpaintedBackground = 0xC0C0C0;

// True when the window is viewable and shows more than its background where it lies on the screen (the server
// reads no picture of a part off the screen): its program has painted it, so it has handled the window's first
// events and takes the next input in the window's own loop.
inline bool Painted(Display* d, Window w) {
  XSync(d, False);
  auto* previous = XSetErrorHandler(IgnoreXError);
  XWindowAttributes a{};
  XImage* shot = nullptr;
  int left = 0, top = 0, right = 0, bottom = 0;
  if (w != 0 && XGetWindowAttributes(d, w, &a) && a.map_state == IsViewable) {
    int x = 0, y = 0;
    Window child = 0;
    XTranslateCoordinates(d, w, DefaultRootWindow(d), 0, 0, &x, &y, &child);
    left = std::max(0, -x);
    top = std::max(0, -y);
    right = std::min(a.width, DisplayWidth(d, DefaultScreen(d)) - x);
    bottom = std::min(a.height, DisplayHeight(d, DefaultScreen(d)) - y);
    if (right > left && bottom > top)
      shot = XGetImage(d, w, left, top, static_cast<unsigned>(right - left), static_cast<unsigned>(bottom - top),
                       AllPlanes, ZPixmap);
  }
  XSync(d, False);
  XSetErrorHandler(previous);
  bool painted = false;
  for (int y = 0; shot != nullptr && y < bottom - top && !painted; ++y) {
    for (int x = 0; x < right - left && !painted; ++x)
      painted = (static_cast<std::uint32_t>(XGetPixel(shot, x, y)) & 0xFFFFFF) != kUnpaintedBackground;
  }
  if (shot) XDestroyImage(shot);
  return painted;
}

// The mapped top-level window with this name and a width in [min_width, max_width] once its program has painted
// it; 0 when that did not happen within `ms`.
inline Window WaitForPaintedWindow(Display* d, const std::string& name, int ms = kWaitMs, int min_width = 0,
                                   int max_width = INT_MAX) {
  Window w = 0;
  return WaitFor([&] { return (w = FindWindowNamed(d, name, min_width, max_width)) != 0 && Painted(d, w); }, ms) ? w
                                                                                                               : 0;
}

// The window that has the keyboard focus (0 when none, PointerRoot while the keyboard follows the pointer).
inline Window KeyboardFocus(Display* d) {
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(d, &focus, &revert);
  return focus;
}

// The pixels in which two pictures differ; -1 when their sizes differ.
inline int DifferingPixels(const platform::gdi::Surface& a, const platform::gdi::Surface& b) {
  if (a.width() != b.width() || a.height() != b.height()) return -1;
  int differ = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) differ += a.Pixel(x, y) != b.Pixel(x, y);
  return differ;
}

// Every pixel of a window's picture once it has settled: two pictures a moment apart are the same. For pictures
// that a program draws in several steps with nothing else to wait for.
inline std::vector<std::uint32_t> SettledPicture(Display* d, Window w) {
  std::vector<std::uint32_t> last;
  for (int round = 0; round < 50; ++round) {
    const auto shot = Screenshot(d, w);
    std::vector<std::uint32_t> now;
    for (int y = 0; shot && y < shot->height(); ++y)
      for (int x = 0; x < shot->width(); ++x) now.push_back(shot->Pixel(x, y));
    if (now == last) return now;
    last = std::move(now);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
  }
  return last;
}

// What a window manager does when the user closes the window: WM_DELETE_WINDOW.
inline void CloseAsWindowManager(Display* d, Window w) {
  XEvent ev{};
  ev.xclient.type = ClientMessage;
  ev.xclient.window = w;
  ev.xclient.message_type = XInternAtom(d, "WM_PROTOCOLS", False);
  ev.xclient.format = 32;
  ev.xclient.data.l[0] = static_cast<long>(XInternAtom(d, "WM_DELETE_WINDOW", False));
  ev.xclient.data.l[1] = CurrentTime;
  XSendEvent(d, w, False, NoEventMask, &ev);
  XFlush(d);
}

}  // namespace xtest
