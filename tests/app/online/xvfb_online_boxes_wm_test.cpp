// The real vqpt32 under openbox and metacity, driven by real input: the boxes and windows that the online windows
// open stand above the window they speak for and take the activation.
// - File > Read Quellox with no box at the port: the fault stands above the transfer dialog, also after a click on
//   the main window, and OK ends the transfer.
// - The fieldbus monitor's "details...": E100 and E101 open above the monitor; "details..." of an open one brings
//   it to the front.
// - A timed value log that ends while the protocol dialog is open: its message stands above the dialog, also after
//   a click on the dialog, and gives the activation back to it.
// The stacking is read from _NET_CLIENT_LIST_STACKING, the active window from _NET_ACTIVE_WINDOW; screenshots of
// the screen are left in the test folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "tests/app/xvfb_sim_fixture.h"
#include "tests/support/net_wm_state.h"

namespace {

using namespace xvfb_test;

const std::string kTransferCaption = "ZPR-Tool";
const std::string kBoxFaultCaption = "Fault Quellox:";
const std::string kFieldbusCaption = "Fieldbus monitor";
const std::string kStatusBitsCaption = "E100 Statusbits";
const std::string kControlBitsCaption = "E101 Steuerbits";
const std::string kProtocolCaption = "Protocol monitor values";

class XvfbOnlineBoxesUnderWindowManager : public VqptSimUnderManagerTest {
 protected:
  XvfbOnlineBoxesUnderWindowManager() : VqptSimUnderManagerTest(false) {}
  Window Active() { return xtest::NetActiveWindow(user_); }
  // The screenshot of the whole screen as `name`_<manager>.png in the test folder.
  void ShootScreen(const std::string& name) {
    SavePng(DefaultRootWindow(user_), name + "_" + std::filesystem::path(GetParam()).filename().string() + ".png");
  }
  // `upper` stands above `lower` and is the active window, within 5 s.
  bool OpenAbove(Window upper, Window lower) {
    return WaitFor([&] { return Active() == upper && xtest::StackedAbove(user_, upper, lower); }, 5000);
  }
  // The push buttons of a dialog, left to right and top to bottom, as their centres in the window: a raised
  // button is the only control whose black bottom edge has its grey shadow just above it.
  std::vector<XPoint> PushButtons(Window w) {
    const auto shot = Screenshot(user_, w);
    constexpr std::uint32_t kBlack = 0x000000, kShadow = 0x808080, kHighlight = 0xFFFFFF;
    constexpr int kMinimumWidth = 30;
    std::vector<XPoint> centres;
    for (int y = 1; y < shot->height(); ++y) {
      for (int x = 0; x < shot->width();) {
        int end = x;
        while (end < shot->width() && shot->Pixel(end, y) == kBlack && shot->Pixel(end, y - 1) != kBlack) ++end;
        if (end - x < kMinimumWidth) {
          x = end + 1;
          continue;
        }
        const int middle = (x + end) / 2;
        int top = y - 1;
        if (shot->Pixel(middle, top) == kShadow) {
          while (top > 0 && shot->Pixel(middle, top) != kHighlight) --top;
          centres.push_back(XPoint{static_cast<short>(middle), static_cast<short>((top + y) / 2)});
        }
        x = end;
      }
    }
    return centres;
  }
  // A real click on the point of the window.
  bool ClickAtPoint(Window w, XPoint p) {
    return X({"mousemove", "--window", std::to_string(w), std::to_string(p.x), std::to_string(p.y)}) &&
           X({"click", "1"});
  }
  // A real click near a corner of `w` that `box` leaves free; false when the box covers every corner.
  bool ClickBeside(Window w, Window box) {
    const XRectangle r = xtest::ScreenRectOf(user_, w);
    const XRectangle b = xtest::ScreenRectOf(user_, box);
    constexpr int kInset = 6;
    for (const int x : {r.x + kInset, r.x + r.width - kInset}) {
      for (const int y : {r.y + r.height - kInset, r.y + kInset}) {
        if (x >= b.x && x < b.x + b.width && y >= b.y && y < b.y + b.height) continue;
        return X({"mousemove", std::to_string(x), std::to_string(y)}) && X({"click", "1"});
      }
    }
    return false;
  }
};

TEST_P(XvfbOnlineBoxesUnderWindowManager, TheQuelloxFaultStandsAboveTheTransferDialogAndOkEndsIt) {
  Program program(binary_, server_.display());  // COM1 is a bare terminal: no box answers there
  const Window main = WaitForMainWindow(program);
  ASSERT_NE(main, 0u);
  ASSERT_TRUE(WaitFor([&] { return Active() == main; }));
  const Window fault = PickUntilShown(
      [&] {
        X({"key", "alt+f"});
        WaitForDropDown();  // a miss is tried again
        X({"key", "r"});
      },
      kBoxFaultCaption, 2);
  ASSERT_NE(fault, 0u) << "no fault box";
  const Window dialog = FindWindowNamed(user_, kTransferCaption);
  ASSERT_NE(dialog, 0u) << "the transfer dialog is not there behind its fault";
  EXPECT_TRUE(InFrontOf(fault, dialog)) << "the fault opened beneath the transfer dialog";
  // The box hides the small dialog whole: the click goes to the main window, which waits for both.
  ASSERT_TRUE(ClickBeside(main, fault));
  EXPECT_TRUE(InFrontOf(fault, dialog)) << "a click on the main window buried the fault";
  ShootScreen("vqpt32_xvfb_quellox_fault");
  EXPECT_TRUE(InFrontOf(fault, dialog)) << "the fault did not stay in front after the click";
  ASSERT_TRUE(X({"key", "Return"}));
  EXPECT_TRUE(WaitForWindowGone(kBoxFaultCaption));
  EXPECT_TRUE(WaitForWindowGone(kTransferCaption)) << "the transfer dialog stands on after its fault";
  EXPECT_TRUE(WaitFor([&] { return Active() == main; })) << "the main window did not get the activation back";
  CloseAsWindowManager(user_, main);
  EXPECT_EQ(program.WaitExit(10000), std::optional<int>(0));
}

class XvfbFieldbusDetailsUnderWindowManager : public XvfbOnlineBoxesUnderWindowManager {
 protected:
  void SetUp() override {
    XvfbOnlineBoxesUnderWindowManager::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    sim::DeviceIdentity identity;
    identity.device_type = 43;
    ServeInverter(std::make_shared<sim::InverterBus>(std::vector<std::uint8_t>{0}, identity));
  }
};

TEST_P(XvfbFieldbusDetailsUnderWindowManager, TheBitWindowsOpenAboveTheMonitorAndDetailsRaisesAnOpenOne) {
  Program program(binary_, server_.display(), com1_);
  const Window main = WaitForMainWindow(program);
  ASSERT_NE(main, 0u);
  ASSERT_TRUE(WaitFor([&] { return Active() == main; }));
  const Window monitor = PickUntilShown(
      [&] {
        X({"key", "alt+r"});
        WaitForDropDown();  // a miss is tried again
        X({"key", "f"});
      },
      kFieldbusCaption, 2);
  ASSERT_NE(monitor, 0u) << "no fieldbus monitor";
  ASSERT_TRUE(WaitFor([&] { return Active() == monitor; }));
  // Its buttons: E100's "details...", E101's "details..." beside it, OK below.
  std::vector<XPoint> buttons;
  ASSERT_TRUE(WaitFor([&] { return (buttons = PushButtons(monitor)).size() == 3; })) << buttons.size() << " buttons";
  const XPoint status_details = buttons[0], control_details = buttons[1];
  ASSERT_LT(status_details.x, control_details.x);
  ASSERT_TRUE(ClickAtPoint(monitor, status_details));
  const Window status = WaitForWindow(kStatusBitsCaption);
  ASSERT_NE(status, 0u) << "no status bits window";
  EXPECT_TRUE(OpenAbove(status, monitor)) << "E100 opened beneath the fieldbus monitor";
  ASSERT_TRUE(ClickBeside(monitor, status));
  ASSERT_TRUE(OpenAbove(monitor, status)) << "a click on the monitor did not bring it forward";
  ASSERT_TRUE(ClickAtPoint(monitor, control_details));
  const Window control = WaitForWindow(kControlBitsCaption);
  ASSERT_NE(control, 0u) << "no control bits window";
  EXPECT_TRUE(OpenAbove(control, monitor)) << "E101 opened beneath the fieldbus monitor";
  ShootScreen("vqpt32_xvfb_fieldbus_details");
  // "details..." of the open E100, from the monitor in front of it: E100 comes to the front with the activation.
  ASSERT_TRUE(ClickBeside(monitor, control));
  ASSERT_TRUE(OpenAbove(monitor, status));
  ASSERT_TRUE(ClickAtPoint(monitor, status_details));
  EXPECT_TRUE(OpenAbove(status, monitor)) << "\"details...\" did not raise the open E100";
  EXPECT_EQ(FindWindowNamed(user_, kStatusBitsCaption), status) << "a second E100";
  ShootScreen("vqpt32_xvfb_fieldbus_details_raised");
  CloseAsWindowManager(user_, main);
  EXPECT_EQ(program.WaitExit(10000), std::optional<int>(0));
}

// A timed value log of three entries, one a second, beside the project in the test folder: with the poll every
// two seconds it stops some six seconds after its start.
class XvfbProtocolUnderWindowManager : public XvfbFieldbusDetailsUnderWindowManager {
 protected:
  static constexpr char kLogName[] = "LOG.TXT";

  void SetUp() override {
    XvfbFieldbusDetailsUnderWindowManager::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    std::ofstream ini(folder_.path() / "vqpt32.ini");
    ini << "[options/remote]\nFb-proto-file name=" << kLogName << "\nFb-auto-protocol=1:timed\nFb-auto-proto-time=1\nFb-auto-proto-number=3\n";
    ASSERT_TRUE(ini.good());
    project_ = folder_.path() / "plant.zpr";
    WriteProject(project_);
  }
  // Remote > Protocol from the main window; the dialog, or 0.
  Window OpenProtocol(Window main) {
    return PickUntilShown(
        [&] {
          X({"windowactivate", "--sync", std::to_string(main)});
          X({"key", "alt+r"});
          WaitForDropDown();  // a miss is tried again
          X({"key", "o"});
        },
        kProtocolCaption, 2);
  }

  std::filesystem::path project_;
};

TEST_P(XvfbProtocolUnderWindowManager, TheLogsEndStandsAboveTheProtocolDialogAlsoAfterAClickOnIt) {
  Program program(binary_, server_.display(), com1_, {project_.string()});
  const Window main = WaitForMainWindow(program, "ZPR-Tool - File 1: PLANT.ZPR");
  ASSERT_NE(main, 0u);
  ASSERT_TRUE(WaitFor([&] { return Active() == main; }));
  const Window monitor = PickUntilShown(
      [&] {
        X({"key", "alt+r"});
        WaitForDropDown();  // a miss is tried again
        X({"key", "d"});
      },
      kDriveMonitorCaption, 2);
  ASSERT_NE(monitor, 0u) << "no drive monitor";
  // "Start a new protocol": the next poll starts the log.
  ASSERT_NE(OpenProtocol(main), 0u) << "no protocol dialog";
  ASSERT_TRUE(X({"key", "alt+s"}));
  ASSERT_TRUE(WaitForWindowGone(kProtocolCaption));
  const std::filesystem::path log = folder_.path() / kLogName;
  ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(log); })) << "the log did not start";
  // The dialog again, while the log runs on to its end.
  const Window dialog = OpenProtocol(main);
  ASSERT_NE(dialog, 0u) << "no protocol dialog";
  const Window stopped = WaitForWindow(kInformationCaption, 20000);
  ASSERT_NE(stopped, 0u) << "the log did not stop";
  EXPECT_TRUE(InFrontOf(stopped, dialog)) << "the log's end opened beneath the protocol dialog";
  ASSERT_TRUE(ClickBeside(dialog, stopped)) << "the box covers the whole dialog";
  EXPECT_TRUE(InFrontOf(stopped, dialog)) << "a click on the protocol dialog buried the box";
  ShootScreen("vqpt32_xvfb_protocol_stopped");
  EXPECT_TRUE(InFrontOf(stopped, dialog)) << "the box did not stay in front after the click";
  EXPECT_EQ(FindWindowNamed(user_, kDriveMonitorCaption), 0u) << "the log's end left its monitor open";
  ASSERT_TRUE(X({"key", "Return"}));
  ASSERT_TRUE(WaitForWindowGone(kInformationCaption));
  EXPECT_TRUE(WaitFor([&] { return Active() == dialog; })) << "the protocol dialog did not get the activation back";
  ASSERT_TRUE(X({"key", "Escape"}));
  ASSERT_TRUE(WaitForWindowGone(kProtocolCaption));
  EXPECT_TRUE(WaitFor([&] { return Active() == main; }));
  CloseAsWindowManager(user_, main);
  EXPECT_EQ(program.WaitExit(10000), std::optional<int>(0));
}

std::string ManagerName(const ::testing::TestParamInfo<const char*>& info) {
  return std::filesystem::path(info.param).filename().string();
}
const auto kManagers = ::testing::Values(xtest::kOpenbox, xtest::kMetacity);
INSTANTIATE_TEST_SUITE_P(Managers, XvfbOnlineBoxesUnderWindowManager, kManagers, ManagerName);
INSTANTIATE_TEST_SUITE_P(Managers, XvfbFieldbusDetailsUnderWindowManager, kManagers, ManagerName);
INSTANTIATE_TEST_SUITE_P(Managers, XvfbProtocolUnderWindowManager, kManagers, ManagerName);

}  // namespace
