// Tests of the real vqpt32 on a virtual X server against the real inverter-sim program: the simulator started with
// the test's options on a pseudo-terminal that becomes COM1, switched by its command lines (the hardware enable
// at the terminals) and watched through the state lines it prints. Message boxes are answered one by one, each
// awaited by its caption and gone before the next step.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/app/xvfb_vqpt_fixture.h"
#include "tests/support/inverter_sim_process.h"
#include "tests/support/net_wm_state.h"

namespace xvfb_test {

inline const std::string kConflictCaption = "Conflict with connected device";
inline const std::string kRemoteCaption = "Remote control";
inline const std::string kDriveMonitorCaption = "Drive monitor";

class VqptSimTest : public VqptXvfbTest {
 protected:
  // Starts the simulator; a derived SetUp calls it after VqptXvfbTest::SetUp.
  void StartSimulator(std::vector<std::string> options) {
    sim_ = std::make_unique<sim_process::InverterSim>(ZPR_BIN_DIR, std::move(options),
                                                      folder_.path() / "inverter-sim.log");
    ASSERT_FALSE(sim_->path().empty()) << "the simulator named no terminal";
    com1_ = sim_->path();
  }
  // The message box with the caption shows painted, Return answers it (its first button) and it goes (another box
  // of the same caption may follow at once).
  bool Answer(const std::string& caption, int ms = kWaitMs) {
    const Window box = WaitForPainted(caption, ms);
    if (box == 0) return false;
    X({"key", "Return"});
    return WaitFor([&] { return FindWindowNamed(user_, caption) != box; });
  }
  // The keyboard given to the window makes it the program's active window: the program hears of it before the
  // keys that follow.
  void Activate(Window w) { ASSERT_TRUE(FocusWindow(w)); }
  // Remote > Remote control on a drive whose operation input is not serial: the questions 2.5 (not serial) and
  // 2.19 (switch it?) answered Yes; the window once the input is serial.
  Window OpenRemoteControl() {
    if (!OpenMenuByKeys("alt+r")) return 0;
    X({"key", "r"});
    if (!Answer(kConflictCaption) || !Answer(kConflictCaption)) return 0;
    const Window w = WaitForPainted(kRemoteCaption);
    if (w != 0 && !sim_->WaitForLine("operation input 1", kWaitMs)) return 0;
    return w;
  }
  // Remote > the item of `key` on the main window (focused first: keys in the remote-control window would go to
  // it, and Escape there is its Stop and close); the window or box named `appears`, 0 when it never showed.
  Window PickRemoteItem(Window main, const std::string& key, const std::string& appears) {
    return PickAndWait(
        [&] {
          if (FocusWindow(main) && OpenMenuByKeys("alt+r")) X({"key", key});
        },
        appears);
  }
  // Enable at the terminals, then the reference typed (the focus starts on it) and the check boxes "enable" and
  // "BE 1" (whose function is enable right) set, each sent by the window; true once the simulator reports the
  // drive enabled. The window sends without taking input meanwhile, so each key is handled after the send before.
  bool EnableByRemoteControl(const std::string& reference) {
    if (!sim_->Command("hw-enable on") || !sim_->WaitForLine("hardware enable on", kWaitMs)) return false;
    X({"type", reference});
    X({"key", "Tab"});
    X({"key", "space"});
    X({"key", "Tab"});
    X({"key", "space"});
    return sim_->WaitForLine(" enabled", kWaitMs);
  }

  std::unique_ptr<sim_process::InverterSim> sim_;
  // Under a window manager: `box` stands above `owner` in the manager's stacking, is transient for it and is the
  // active window the manager names, within 5 s.
  bool InFrontOf(Window box, Window owner) {
    return WaitFor([&] {
      return xtest::NetActiveWindow(user_) == box && xtest::StackedAbove(user_, box, owner) &&
             xtest::TransientFor(user_, box) == owner;
    }, 5000);
  }
};

// A test under the window manager its parameter names (xtest::kOpenbox, kMetacity, kIcewm), skipped where that
// manager is not installed: the manager takes the display before the program starts, the program runs from a copy
// in the test's folder, and the simulator runs unless the test class says otherwise.
class VqptSimUnderManagerTest : public VqptSimTest, public ::testing::WithParamInterface<const char*> {
 protected:
  explicit VqptSimUnderManagerTest(bool with_simulator = true) : with_simulator_(with_simulator) {}
  void SetUp() override {
    VqptSimTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    manager_.emplace(server_.display(), GetParam());
    if (!manager_->started()) GTEST_SKIP() << "no " << GetParam();
    if (with_simulator_) StartSimulator({});
    binary_ = CopyProgramToFolder();
  }

 protected:
  std::optional<xtest::WindowManager> manager_;
  std::string binary_;  // the program's copy

 private:
  bool with_simulator_;
};

}  // namespace xvfb_test
