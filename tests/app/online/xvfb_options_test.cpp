// The real vqpt32 on a virtual X server opens the remote-control options from the Options menu by real keys,
// types a protocol file name into the first field and leaves with "&save options": the value is in the settings
// file beside the program. A screenshot of the dialog is left in the test folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/app/xvfb_vqpt_fixture.h"

namespace {

using namespace xvfb_test;
namespace fs = std::filesystem;

constexpr const char* kDialog = "Options remote control";

class XvfbOptionsTest : public VqptXvfbTest {
 protected:
  void SetUp() override {
    VqptXvfbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    binary_ = CopyProgramToFolder();
  }

  std::string binary_;
};

TEST_F(XvfbOptionsTest, AValueTypedByRealKeysIsSavedIntoTheSettingsFile) {
  Program program(binary_, server_.display());
  ASSERT_TRUE(program.started());
  const Window main = WaitForPainted(kFreshTitle);
  ASSERT_NE(main, 0u);
  ASSERT_TRUE(OpenMenuByKeys("alt+o"));
  ASSERT_TRUE(X({"key", "r"}));  // "&Remote control..."
  const Window dialog = WaitForPainted(kDialog);
  ASSERT_NE(dialog, 0u) << "the options dialog did not open";
  // The first field has the focus with its text selected: typing replaces it.
  const auto before = Screenshot(user_, dialog);
  ASSERT_TRUE(X({"type", "--delay", "30", "REMOTE.TXT"}));
  ASSERT_TRUE(WaitForChangeFrom(dialog, *before));
  SavePng(dialog, "vqpt32_xvfb_remote_options.png");
  ASSERT_TRUE(X({"key", "alt+s"}));  // "&save options"
  EXPECT_TRUE(WaitForWindowGone(kDialog)) << "save options did not close the dialog";
  std::string ini;
  WaitFor([&] {
    std::ifstream file(folder_.path() / "vqpt32.ini");
    std::stringstream text;
    text << file.rdbuf();
    ini = text.str();
    return ini.find("REMOTE.TXT") != std::string::npos;
  });
  EXPECT_NE(ini.find("REMOTE.TXT"), std::string::npos) << ini;
}

// A file name typed into the focused field by real keys, then Escape: nothing of it is kept, so "&save options" in
// the next opening writes the settings file without it.
TEST_F(XvfbOptionsTest, EscapeKeepsNothingOfTheTypedValue) {
  Program program(binary_, server_.display());
  ASSERT_TRUE(program.started());
  const Window main = WaitForPainted(kFreshTitle);
  ASSERT_NE(main, 0u);
  const auto open = [&] {
    EXPECT_TRUE(OpenMenuByKeys("alt+o"));
    EXPECT_TRUE(X({"key", "r"}));  // "&Remote control..."
    return WaitForPainted(kDialog);
  };
  Window dialog = open();
  ASSERT_NE(dialog, 0u) << "the options dialog did not open";
  ASSERT_TRUE(X({"type", "--delay", "30", "BBB.TXT"}));
  xtest::SettledPicture(user_, dialog);  // the typed name drawn
  SavePng(dialog, "vqpt32_xvfb_remote_options_typed.png");
  ASSERT_TRUE(X({"key", "Escape"}));
  ASSERT_TRUE(WaitForWindowGone(kDialog)) << "Escape did not close the dialog";
  dialog = open();
  ASSERT_NE(dialog, 0u) << "the options dialog did not open again";
  SavePng(dialog, "vqpt32_xvfb_remote_options_again.png");
  const fs::path ini_path = folder_.path() / "vqpt32.ini";
  std::error_code none;
  const auto written_before = fs::last_write_time(ini_path, none);
  ASSERT_TRUE(X({"key", "alt+s"}));  // "&save options"
  EXPECT_TRUE(WaitForWindowGone(kDialog));
  ASSERT_TRUE(WaitFor([&] {
    std::error_code e;
    return fs::exists(ini_path, e) && fs::last_write_time(ini_path, e) != written_before;
  })) << "the settings were not written";
  std::ifstream file(ini_path);
  std::stringstream text;
  text << file.rdbuf();
  EXPECT_EQ(text.str().find("BBB.TXT"), std::string::npos) << text.str();
  CloseAsWindowManager(user_, main);
  EXPECT_EQ(program.WaitExit(10000), std::optional<int>(0));
}

}  // namespace
