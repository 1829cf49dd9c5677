// The real vqpt32 on a virtual X server with a timed value log (2 s, 3 entries) and the drive monitor on the
// simulated inverter: Protocol > Start a new protocol, the protocol dialog opened again at once; the log ends
// while the dialog is open and says so. Its OK and the dialog's OK end both without an internal error.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>

#include "model/data_set.h"
#include "model/element_access.h"
#include "model/settings_ini.h"
#include "platform/sys/module_path.h"
#include "tests/app/xvfb_vqpt_fixture.h"

namespace {

using namespace xvfb_test;

const std::string kDriveMonitor = "Drive monitor";
const std::string kProtocol = "Protocol monitor values";
const std::string kStopped = "Information:";

class XvfbValueLogTest : public VqptXvfbTest {
 protected:
  void SetUp() override {
    VqptXvfbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    binary_ = CopyProgramToFolder();
    ServeInverter(std::make_shared<sim::InverterBus>(std::vector<std::uint8_t>{0}));
    // The settings file beside the copied program: a timed log of 3 entries every 2 s into a text file, polled
    // every 500 ms.
    model::InitDataSet(0);
    const auto put = [](std::uint16_t element, auto value) {
      ASSERT_EQ(model::WriteElement(305, element, &value, model::kModeRaw, 0), 0);
    };
    put(56, std::uint8_t{1});
    put(57, std::uint8_t{1});
    put(58, std::uint16_t{2});
    put(60, std::uint16_t{3});
    put(160, std::uint16_t{500});
    std::array<char, 81> name{};
    (folder_.path() / "LOG.TXT").string().copy(name.data(), name.size() - 1);
    ASSERT_EQ(model::WriteElement(305, 62, name.data(), model::kModeRaw, 0), 0);
    platform::sys::SetExecutablePathOverride(binary_);
    ASSERT_EQ(model::MakeSettingsIniPath(nullptr), 0);
    ASSERT_EQ(model::SaveSettingsIni(nullptr), 0);
    platform::sys::SetExecutablePathOverride(std::nullopt);
    model::InitDataSet(0);
  }
  // A click on the main window's menu bar opens its File menu, the arrows move on to Remote, the key picks the item
  // (by a click, so that the main window takes the keys while a monitor is the active window).
  Window PickRemote(Window main, const std::string& key, const std::string& appears) {
    return PickUntilShown(
        [&] {
          // The menu takes the keys once it shows; the program handles them in order after that.
          if (!ClickFileMenu(main) || WaitForDropDown() == 0) return;
          for (int i = 0; i < 3; ++i) X({"key", "Right"});
          X({"key", key});
        },
        appears, 0);
  }

  // A real click on the protocol dialog's OK button (at its place in the dialog as drawn).
  bool ClickOk(Window dialog) {
    return X({"mousemove", "--window", std::to_string(dialog), "50", "196"}) && X({"click", "1"});
  }

  std::string binary_;
};

TEST_F(XvfbValueLogTest, ALogEndingWhileTheProtocolDialogIsOpenGivesNoInternalError) {
  MappedWindows mapped(server_.display());
  ASSERT_TRUE(mapped.ok());
  Program program(binary_, server_.display(), com1_);
  const Window main = WaitForMainWindow(program);
  ASSERT_NE(main, 0u);
  ASSERT_NE(PickRemote(main, "d", kDriveMonitor), 0u) << "no drive monitor";
  const Window first = PickRemote(main, "o", kProtocol);
  ASSERT_NE(first, 0u) << "no protocol dialog";
  ASSERT_TRUE(X({"windowfocus", "--sync", std::to_string(first)}));
  ASSERT_TRUE(X({"key", "alt+s"}));  // "&Start a new protocol"
  ASSERT_TRUE(WaitForWindowGone(kProtocol));
  const std::size_t before = mapped.size();
  const Window again = PickRemote(main, "o", kProtocol);
  ASSERT_NE(again, 0u) << "no protocol dialog the second time";
  const Window stopped = WaitForPainted(kStopped, 20000);
  ASSERT_NE(stopped, 0u) << "the log did not end";
  SavePng(stopped, "vqpt32_xvfb_value_log_stopped.png");
  // The protocol dialog's OK clicked while the message is up (twice, as nothing seems to happen): the dialog
  // waits for its message and takes no command. Then the message's OK, and the dialog's once more (the program
  // handles the clicks before the focus change and the key that follow them).
  ASSERT_TRUE(ClickOk(again));
  ASSERT_TRUE(ClickOk(again));
  ASSERT_TRUE(X({"windowfocus", "--sync", std::to_string(stopped)}));
  ASSERT_TRUE(X({"key", "Return"}));
  ASSERT_TRUE(WaitForWindowGone(kStopped));
  // The message stood for the protocol dialog and blocked its clicks: the dialog is still open, and its OK ends it.
  ASSERT_EQ(WaitForWindow(kProtocol), again);
  ASSERT_TRUE(ClickOk(again));
  ASSERT_TRUE(WaitForWindowGone(kProtocol));
  // A File menu opened by a click after the OK shows once the program has handled everything before it.
  ASSERT_TRUE(ClickFileMenu(main));
  ASSERT_NE(WaitForDropDown(), 0u);
  ASSERT_TRUE(X({"key", "Escape"}));
  ASSERT_TRUE(WaitForNoDropDown());
  std::vector<std::string> names = mapped.NamesAfter(before);
  EXPECT_EQ(names, (std::vector<std::string>{kProtocol, kStopped})) << "no other box";
  EXPECT_EQ(ShownWindows(user_), (std::vector<std::string>{kFreshTitle}));
  CloseAsWindowManager(user_, main);
  EXPECT_EQ(program.WaitExit(10000), std::optional<int>(0));
}

}  // namespace
