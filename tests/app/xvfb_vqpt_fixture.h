// The common frame of the tests that drive the real vqpt32 on a virtual X server: skipped where Xvfb or xdotool is
// missing, the test's own display connection (X errors of windows that go while being looked at ignored), and on
// demand the program copied into a folder of the test's or a simulated inverter served on a pseudo-terminal.
#pragma once

#include <gtest/gtest.h>

#include <poll.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "model/data_set.h"
#include "model/project_file.h"
#include "platform/win/win.h"
#include "sim/inverter_bus.h"
#include "sim/inverter_transport.h"
#include "tests/app/service_fixture.h"
#include "tests/app/xvfb_program.h"

namespace xvfb_test {

inline const std::string kVqptBinary = std::string(ZPR_BIN_DIR) + "/vqpt32";
inline const std::string kFreshTitle = "ZPR-Tool - File 1: NONAME1.ZPR";  // the title of a fresh start
using xtest::kWaitMs;
using xtest::WaitForPaintedWindow;  // how long a step waits at most for the state it relies on
inline const std::string kInformationCaption = "Information:";  // the caption of the program's information boxes

// The names of the viewable top-level windows at this moment.
inline std::vector<std::string> ShownWindows(Display* d) {
  XSync(d, False);
  Window root, parent, *children = nullptr;
  unsigned count = 0;
  std::vector<std::string> names;
  if (!XQueryTree(d, DefaultRootWindow(d), &root, &parent, &children, &count)) return names;
  for (unsigned i = 0; i < count; ++i) {
    XWindowAttributes a;
    char* title = nullptr;
    if (XGetWindowAttributes(d, children[i], &a) && a.map_state == IsViewable && XFetchName(d, children[i], &title) &&
        title) {
      names.emplace_back(title);
      XFree(title);
    }
  }
  if (children) XFree(children);
  return names;
}

// A project file written from a fresh data set 1 that `edit` may change first; the data set is fresh again
// afterwards, so that only the program under test holds the project's values.
inline void WriteProject(const std::filesystem::path& file, const std::function<void()>& edit = {}) {
  model::InitDataSet(1);
  if (edit) edit();
  ASSERT_EQ(model::ProjectFileAccess(model::kProjectWriteProject, 1, file.c_str()), model::kFileDone);
  model::InitDataSet(1);
}

// The project file read into a fresh data set 1, as the program saved it.
inline void ReadProjectBack(const std::filesystem::path& file) {
  model::InitDataSet(1);
  ASSERT_EQ(model::ProjectFileAccess(model::kProjectOpen, 1, file.c_str()), model::kFileDone);
  ASSERT_EQ(model::ProjectFileAccess(model::kProjectReadProject, 1, file.c_str()), model::kFileDone);
  model::ProjectFileAccess(model::kProjectClose, 1, file.c_str());
}

// Every top-level window that is mapped on the display, by its name, in the order they appear (menus, lists and
// tool tips, which carry no name, are left out), with or without a window manager. A message box's name is its
// caption, the title of its message group, so a test counts the boxes the program showed exactly. Watched on a
// connection and thread of its own; what it tells holds every window mapped before the call.
class MappedWindows {
 public:
  explicit MappedWindows(const std::string& display) : display_(display), d_(XOpenDisplay(display.c_str())) {
    if (d_ == nullptr) return;
    XSelectInput(d_, DefaultRootWindow(d_), SubstructureNotifyMask);
    XSync(d_, False);
    thread_ = std::thread([this] { Watch(); });
  }
  ~MappedWindows() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (d_) XCloseDisplay(d_);
  }
  MappedWindows(const MappedWindows&) = delete;
  MappedWindows& operator=(const MappedWindows&) = delete;

  bool ok() const { return d_ != nullptr; }
  std::vector<std::string> Names() const {
    CatchUp();
    return Recorded();
  }
  // The names mapped since the first `from` ones.
  std::vector<std::string> NamesAfter(std::size_t from) const {
    const std::vector<std::string> all = Names();
    return from < all.size() ? std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(from), all.end())
                             : std::vector<std::string>{};
  }
  std::size_t size() const { return Names().size(); }
  // True once `count` windows named `name` have been mapped, within `ms`.
  bool WaitForCount(const std::string& name, std::size_t count, int ms = kWaitMs) const {
    return WaitFor([&] {
      const auto names = Recorded();
      return static_cast<std::size_t>(std::count(names.begin(), names.end(), name)) >= count;
    }, ms);
  }

 private:
  std::vector<std::string> Recorded() const {
    std::lock_guard lock(mutex_);
    return names_;
  }
  // Returns once the watching thread has taken in every window mapped so far: a window of its own, mapped now,
  // reaches it after them (the server reports the maps in the order it made them).
  void CatchUp() const {
    Display* other = XOpenDisplay(display_.c_str());
    if (other == nullptr) return;
    XSetWindowAttributes a{};
    a.override_redirect = True;
    const Window marker = XCreateWindow(other, DefaultRootWindow(other), -10, -10, 1, 1, 0, CopyFromParent, InputOnly,
                                        CopyFromParent, CWOverrideRedirect, &a);
    XMapWindow(other, marker);
    XSync(other, False);
    WaitFor([&] { return marker_seen_ == marker; });
    XDestroyWindow(other, marker);
    XCloseDisplay(other);
  }
  void Watch() {
    while (!stop_) {
      pollfd fd{ConnectionNumber(d_), POLLIN, 0};
      poll(&fd, 1, 20);
      while (XPending(d_) > 0) {
        XEvent ev;
        XNextEvent(d_, &ev);
        if (ev.type == MapNotify && ev.xmap.override_redirect) marker_seen_ = ev.xmap.window;
        // Without a window manager a program's window is mapped on the root; under one it is put into the
        // manager's frame (a reparent away from the root) and the frame is mapped. Either counts the window once.
        Window shown = 0;
        if (ev.type == MapNotify && !ev.xmap.override_redirect) shown = ev.xmap.window;
        if (ev.type == ReparentNotify && !ev.xreparent.override_redirect &&
            ev.xreparent.parent != DefaultRootWindow(d_)) {
          shown = ev.xreparent.window;
        }
        if (shown == 0) continue;
        char* name = nullptr;
        if (XFetchName(d_, shown, &name) && name) {
          std::lock_guard lock(mutex_);
          names_.emplace_back(name);
        }
        if (name) XFree(name);
      }
    }
  }

  std::string display_;
  Display* d_;
  std::thread thread_;
  std::atomic<bool> stop_{false};
  std::atomic<Window> marker_seen_{0};
  mutable std::mutex mutex_;
  std::vector<std::string> names_;
};

class VqptXvfbTest : public ::testing::Test {
 protected:
  VqptXvfbTest() = default;
  // On a screen of its own size ("1600x1200x24").
  explicit VqptXvfbTest(const std::string& screen) : server_(screen) {}

  // A derived SetUp calls this first and returns when IsSkipped() or HasFatalFailure().
  void SetUp() override {
    if (!xtest::XvfbAndXdotoolInstalled()) GTEST_SKIP() << "no Xvfb or xdotool";
    ASSERT_FALSE(server_.display().empty());
    user_ = XOpenDisplay(server_.display().c_str());
    ASSERT_NE(user_, nullptr);
    // The windows are looked at while the program opens and closes them: a window gone between the listing and the
    // look is no error of the test (Xlib's default handler would end the process).
    XSetErrorHandler(IgnoreXError);
  }
  void TearDown() override {
    if (inverter_) inverter_->Stop();
    if (user_) XCloseDisplay(user_);
  }

  // The program beside its shared library in the test's folder (its settings file is written there); its path.
  std::string CopyProgramToFolder() {
    return xtest::CopyProgram(ZPR_BIN_DIR, "vqpt32", folder_.path()).string();
  }
  // `bus` served on a pseudo-terminal whose device becomes com1_.
  void ServeInverter(std::shared_ptr<sim::InverterBus> bus) {
    bus_ = std::move(bus);
    auto line = std::make_unique<sim::PtyLine>();
    ASSERT_TRUE(line->ok());
    com1_ = line->slave_path();
    inverter_ = std::make_unique<sim::InverterServer>(bus_, std::move(line));
    inverter_->Start();
  }

  // The started program's main window named `title`, once it shows and has had its first paint; 0 when the
  // program did not start or the window never showed.
  Window WaitForMainWindow(const Program& program, const std::string& title = kFreshTitle) {
    if (!program.started()) return 0;
    return WaitForPainted(title);
  }
  // File > Save by the menu's mnemonics, then the window manager's close; the program must end with 0. The close
  // comes after the keys in the program's input, so the save is done before it.
  void SaveByMenuAndClose(Program& program, Window main) {
    ASSERT_TRUE(X({"key", "alt+f"}));
    ASSERT_NE(WaitForDropDown(), 0u) << "the File menu did not open";
    ASSERT_TRUE(X({"key", "s"}));
    CloseAsWindowManager(user_, main);
    EXPECT_EQ(program.WaitExit(kWaitMs), std::optional<int>(0));
  }
  // File > Print by a real click on the menu bar and the item's letter; the print dialog, or 0.
  Window OpenPrintDialog(Window main) {
    if (!ClickFileMenu(main) || WaitForDropDown() == 0) return 0;
    // "&Print..." and "Printer setu&p..." share the letter: it highlights the first, Return picks it.
    if (!X({"key", "p"}) || !X({"key", "Return"})) return 0;
    return WaitForPainted("Print");
  }
  Window WaitForWindow(const std::string& name, int ms = kWaitMs) {
    Window w = 0;
    WaitFor([&] { return (w = FindWindowNamed(user_, name)) != 0; }, ms);
    return w;
  }
  // The window named `name` once it shows and its program has painted it (it then takes the next input in the
  // window's own loop); 0 when that did not happen within `ms`.
  Window WaitForPainted(const std::string& name, int ms = kWaitMs) { return WaitForPaintedWindow(user_, name, ms); }
  // True when no window named `name` is left within `ms`.
  bool WaitForWindowGone(const std::string& name, int ms = kWaitMs) {
    return WaitFor([&] { return FindWindowNamed(user_, name) == 0; }, ms);
  }
  void SavePng(Window w, const std::string& name) {
    Screenshot(user_, w)->WritePng((std::filesystem::path(::testing::TempDir()) / name).string());
  }
  // Pixels of one colour (0xRRGGBB) in the window.
  int CountPixels(Window w, std::uint32_t colour) { return CountPixelsIn(w, RECT{0, 0, INT_MAX, INT_MAX}, colour); }
  // xdotool on the test's display.
  bool X(std::vector<std::string> args) { return Xdotool(server_.display(), std::move(args)); }
  // A click at a point of a dialog given in the dialog units of its template (width x height units): the client
  // area lies inside the dialog frame and below the caption.
  void ClickAt(Window dialog, int width, int height, int dx, int dy) {
    const POINT at = DialogPoint(dialog, width, height, dx, dy);
    X({"mousemove", "--window", std::to_string(dialog), std::to_string(at.x), std::to_string(at.y)});
    X({"click", "1"});
  }
  // Where a point given in the dialog units of its template lies in the dialog's window, in pixels. The window
  // draws its frame and caption itself unless a window manager framed it.
  POINT DialogPoint(Window dialog, int width, int height, int dx, int dy) {
    XWindowAttributes a{};
    XGetWindowAttributes(user_, dialog, &a);
    const bool framed = xtest::FrameOf(user_, dialog) != dialog;
    const int frame = framed ? 0 : GetSystemMetrics(SM_CXDLGFRAME);
    const int top = framed ? 0 : frame + GetSystemMetrics(SM_CYCAPTION);
    const double sx = (a.width - 2.0 * frame) / width;
    const double sy = static_cast<double>(a.height - top - frame) / height;
    return POINT{frame + static_cast<int>(dx * sx), top + static_cast<int>(dy * sy)};
  }
  // Where the control `id` of the dialog made from `dialog_template` lies in the dialog's window, in pixels; empty
  // when the template has no such control.
  RECT ItemRect(Window dialog, const DialogTemplate& dialog_template, int id) {
    for (const DialogItemTemplate& item : dialog_template.items) {
      if (item.id != id) continue;
      const POINT from = DialogPoint(dialog, dialog_template.cx, dialog_template.cy, item.x, item.y);
      const POINT to = DialogPoint(dialog, dialog_template.cx, dialog_template.cy, item.x + item.cx, item.y + item.cy);
      return RECT{from.x, from.y, to.x, to.y};
    }
    return RECT{};
  }
  // True when the part of a window shows black text: more black pixels than a caret has.
  bool ShowsBlackText(Window w, const RECT& part) {
    constexpr int kLeastText = 20;  // pixels: more than a caret, less than the shortest label
    return CountPixelsIn(w, part, 0x000000) > kLeastText;
  }
  // True when the dialog shows the label of its button `id` in black: the button is enabled (a disabled one's
  // label is grey). Inside the button's 3-D edge, whose outer side is black.
  bool ButtonShownEnabled(Window dialog, const DialogTemplate& dialog_template, int id) {
    constexpr int kEdge = 4;
    const RECT r = ItemRect(dialog, dialog_template, id);
    return ShowsBlackText(dialog, RECT{r.left + kEdge, r.top + kEdge, r.right - kEdge, r.bottom - kEdge});
  }
  // True once the window shows something else than the picture `before` (within the limit of WaitFor).
  bool WaitForChangeFrom(Window w, const platform::gdi::Surface& before) {
    return WaitFor([&] { return xtest::DifferingPixels(*Screenshot(user_, w), before) != 0; });
  }
  // Pixels of one colour (0xRRGGBB) in a part of the window, given in pixels.
  int CountPixelsIn(Window w, const RECT& part, std::uint32_t colour) {
    const auto shot = Screenshot(user_, w);
    int n = 0;
    for (int y = std::max<int>(0, part.top); y < std::min<int>(shot->height(), part.bottom); ++y) {
      for (int x = std::max<int>(0, part.left); x < std::min<int>(shot->width(), part.right); ++x)
        n += shot->Pixel(x, y) == colour;
    }
    return n;
  }
  // A real click on the default button of a message box with one button: the button is found by its black frame,
  // the only black below the text (the box's own frame left out); false when none shows.
  bool ClickDefaultButton(Window box) {
    const auto shot = Screenshot(user_, box);
    const int margin = 2 * GetSystemMetrics(SM_CXDLGFRAME) + 2;
    int left = shot->width(), right = -1, top = shot->height(), bottom = -1;
    for (int y = shot->height() * 11 / 20; y < shot->height() - margin; ++y) {
      for (int x = margin; x < shot->width() - margin; ++x) {
        if (shot->Pixel(x, y) != 0x000000) continue;
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
    }
    if (right < 0) return false;
    return X({"mousemove", "--window", std::to_string(box), std::to_string((left + right) / 2),
              std::to_string((top + bottom) / 2)}) &&
           X({"click", "1"});
  }
  // A click on "File", the first item of the main window's menu bar, just below the caption.
  bool ClickFileMenu(Window main) {
    const int x = GetSystemMetrics(SM_CXFRAME) + 12;
    const int y = GetSystemMetrics(SM_CYFRAME) + GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYMENU) / 2;
    return X({"mousemove", "--window", std::to_string(main), std::to_string(x), std::to_string(y)}) &&
           X({"click", "1"});
  }
  // The lines of text of a message box: the bands of rows with black in them, less the last one, the button's
  // frame (the box's own frame left out). Tells texts of one caption apart, such as the group's fault texts.
  int TextLinesOf(Window box) {
    const auto shot = Screenshot(user_, box);
    const int margin = 2 * GetSystemMetrics(SM_CXDLGFRAME) + 2;
    const int top = margin + GetSystemMetrics(SM_CYCAPTION);
    int bands = 0;
    bool in_band = false;
    for (int y = top; y < shot->height() - margin; ++y) {
      bool ink = false;
      for (int x = margin; x < shot->width() - margin && !ink; ++x) ink = shot->Pixel(x, y) == 0x000000;
      if (ink && !in_band) ++bands;
      in_band = ink;
    }
    return bands - 1;
  }
  // The drop-down menus and lists shown, bottom to top: the mapped windows without a name that the window manager
  // leaves alone and that are higher than a menu row (tool tips are lower).
  std::vector<Window> DropDowns() {
    XSync(user_, False);
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    std::vector<Window> found;
    if (!XQueryTree(user_, DefaultRootWindow(user_), &root, &parent, &children, &count)) return found;
    for (unsigned i = 0; i < count; ++i) {
      XWindowAttributes a{};
      if (XGetWindowAttributes(user_, children[i], &a) && a.map_state == IsViewable && a.override_redirect &&
          a.height > GetSystemMetrics(SM_CYMENU))
        found.push_back(children[i]);
    }
    if (children) XFree(children);
    return found;
  }
  // The drop-down menu shown last, once one shows painted; 0 when none shows within `ms`.
  Window WaitForDropDown(int ms = kWaitMs) {
    Window found = 0;
    return WaitFor([&] {
      const std::vector<Window> shown = DropDowns();
      found = shown.empty() ? 0 : shown.back();
      return found != 0 && xtest::Painted(user_, found);
    }, ms) ? found : 0;
  }
  // True once no drop-down menu shows any more.
  bool WaitForNoDropDown() { return WaitFor([&] { return DropDowns().empty(); }); }
  // The program takes its input in the order sent: once a menu that `menu_keys` open after all else shows, the
  // program has handled everything sent before, and what it showed for that is mapped. The menu is closed again.
  // A test that checks that nothing happened waits for this instead of a while.
  bool HandledSoFar(const std::string& menu_keys) {
    return OpenMenuByKeys(menu_keys) && X({"key", "Escape"}) && WaitForNoDropDown();
  }
  // The key of a menu item that opens a pop-up, on the open menu; true once the pop-up's drop-down shows.
  bool OpenPopupByKey(const std::string& key) {
    const std::size_t open = DropDowns().size();
    return X({"key", key}) && WaitFor([&] {
      const std::vector<Window> shown = DropDowns();
      return shown.size() > open && xtest::Painted(user_, shown.back());
    });
  }
  // `pick` (menu keys or clicks) done once, then the window named `appears` once its program has painted it; 0
  // when it never showed. Each step of `pick` waits for what it opens, so one pick is enough.
  Window PickAndWait(const std::function<void()>& pick, const std::string& appears) {
    pick();
    return WaitForPainted(appears);
  }
  // The former name, kept for its callers: the Escape count it took is not needed any more.
  Window PickUntilShown(const std::function<void()>& pick, const std::string& appears, int /*escapes*/) {
    return PickAndWait(pick, appears);
  }
  // "File" on the main window's menu bar by a click, then the items of `keys` by their mnemonics (each but the last
  // opens a pop-up); the window named `appears` once painted, 0 when a step does not come.
  Window PickFileMenuItem(Window main, const std::vector<std::string>& keys, const std::string& appears) {
    return PickAndWait(
        [&] {
          if (!ClickFileMenu(main) || WaitForDropDown() == 0) return;
          for (std::size_t i = 0; i + 1 < keys.size(); ++i)
            if (!OpenPopupByKey(keys[i])) return;
          X({"key", keys.back()});
        },
        appears);
  }
  // Keys that open a menu (such as "alt+p") on the window that has the keyboard; true once the menu shows.
  bool OpenMenuByKeys(const std::string& keys) { return X({"key", keys}) && WaitForDropDown() != 0; }
  // The keyboard given to the window (xdotool waits until the server has moved it).
  bool FocusWindow(Window w) { return X({"windowfocus", "--sync", std::to_string(w)}); }
  // Opens the Projecting menu by keys on the main window and picks the item `steps` rows below its first (the
  // arrows pass over separators).
  void PickProjectingItem(Window main, int steps) {
    ASSERT_TRUE(FocusWindow(main));
    ASSERT_TRUE(OpenMenuByKeys("alt+p")) << "the Projecting menu did not open";
    for (int i = 0; i < steps; ++i) ASSERT_TRUE(X({"key", "Down"}));
    ASSERT_TRUE(X({"key", "Return"}));
  }
  static void Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

  VirtualServer server_;
  Display* user_ = nullptr;
  service_test::TempFolder folder_;
  std::shared_ptr<sim::InverterBus> bus_;
  std::unique_ptr<sim::InverterServer> inverter_;
  std::string com1_;
};

}  // namespace xvfb_test
