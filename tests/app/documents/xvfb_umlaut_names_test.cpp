// The real vqpt32 on a virtual X server with a folder whose name has an umlaut: Save as types the folder and the
// name into the file dialog, the file lands on disk under its UTF-8 name, the title shows the name with its
// umlaut, the settings file keeps the path in the program's Windows-1252, and a second run finds the file again
// through File > Open by the typed path. Screenshots are left in the test folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/app/xvfb_vqpt_fixture.h"

namespace {

using namespace xvfb_test;
namespace fs = std::filesystem;

// "Anlage S\xFC" "d" and "Pr\xFC" "fstand" in the program's text; on disk and at the keyboard they are UTF-8.
constexpr char kFolderUtf8[] = "Anlage S\xC3\xBC" "d";
constexpr char kFolderText[] = "Anlage S\xFC" "d";
constexpr char kNameUtf8[] = "Pr\xC3\xBC" "fstand";
constexpr char kNameText[] = "Pr\xFC" "fstand";
// Save as keeps the name as typed; Open shows it in upper case, the umlaut included.
const std::string kSavedTitle = "ZPR-Tool - File 1: Pr\xFC" "fstand.ZPR";
const std::string kOpenedTitle = "ZPR-Tool - File 1: PR\xDC" "FSTAND.ZPR";

class XvfbUmlautNamesTest : public VqptXvfbTest {
 protected:
  void SetUp() override {
    VqptXvfbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    ASSERT_TRUE(xtest::MapUmlautKeys(user_));
    binary_ = CopyProgramToFolder();
    ASSERT_TRUE(fs::create_directory(folder_.path() / kFolderUtf8));
  }
  // The file dialog named `title` from the File menu's item of mnemonic `key`, with the focus in its name field.
  Window FileDialog(Window main, const std::string& key, const std::string& title) {
    return PickFileMenuItem(main, {key}, title);
  }

  std::string binary_;
};

TEST_F(XvfbUmlautNamesTest, SaveAsIntoAnUmlautFolderWritesTheUtf8NameAndOpenFindsItAgain) {
  {
    Program program(binary_, server_.display());
    const Window main = WaitForMainWindow(program);
    ASSERT_NE(main, 0u);
    const Window dialog = FileDialog(main, "a", "Save file as");
    ASSERT_NE(dialog, 0u) << "no Save as dialog";
    // The folder typed with its umlaut: Return goes into it (it was refused as a path that does not exist).
    ASSERT_TRUE(X({"type", "--delay", "5", (folder_.path() / kFolderUtf8).string()}));
    const auto typed = Screenshot(user_, dialog);
    ASSERT_TRUE(X({"key", "Return"}));
    ASSERT_TRUE(WaitForChangeFrom(dialog, *typed)) << "Return did not go into the folder";
    SavePng(dialog, "vqpt32_xvfb_umlaut_folder.png");
    ASSERT_TRUE(X({"type", "--delay", "5", kNameUtf8}));
    ASSERT_TRUE(X({"key", "Return"}));
    const Window saved = WaitForPainted(kSavedTitle);
    ASSERT_NE(saved, 0u) << "the title does not name the saved file with its umlaut: "
                         << ::testing::PrintToString(ShownWindows(user_));
    SavePng(saved, "vqpt32_xvfb_umlaut_title.png");
    CloseAsWindowManager(user_, saved);
    EXPECT_EQ(program.WaitExit(kWaitMs), std::optional<int>(0));
  }
  // On disk: the UTF-8 name, and nothing under the Windows-1252 bytes.
  const fs::path on_disk = folder_.path() / kFolderUtf8 / (std::string(kNameUtf8) + ".ZPR");
  EXPECT_TRUE(fs::is_regular_file(on_disk)) << on_disk;
  std::size_t entries = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder_.path() / kFolderUtf8)) ++entries;
  EXPECT_EQ(entries, 1u);
  // The settings file holds the path as the program's text, Windows-1252, and only so.
  const std::string text_path = folder_.path().string() + "/" + kFolderText + "/" + kNameText + ".ZPR";
  const std::string ini = service_test::ReadWhole(folder_.path() / "vqpt32.ini");
  EXPECT_NE(ini.find("file1=" + text_path), std::string::npos) << ini;
  EXPECT_EQ(ini.find(kFolderUtf8), std::string::npos) << ini;

  // A second run finds it by File > Open and the typed path with its umlauts.
  Program program(binary_, server_.display());
  const Window main = WaitForMainWindow(program);
  ASSERT_NE(main, 0u);
  const Window dialog = FileDialog(main, "o", "Open file");
  ASSERT_NE(dialog, 0u) << "no Open dialog";
  ASSERT_TRUE(X({"type", "--delay", "5", on_disk.string()}));
  ASSERT_TRUE(X({"key", "Return"}));
  const Window opened = WaitForPainted(kOpenedTitle);
  ASSERT_NE(opened, 0u) << "the file saved before is not found again: " << ::testing::PrintToString(ShownWindows(user_));
  SavePng(opened, "vqpt32_xvfb_umlaut_opened.png");
  CloseAsWindowManager(user_, opened);
  EXPECT_EQ(program.WaitExit(kWaitMs), std::optional<int>(0));
}

}  // namespace
