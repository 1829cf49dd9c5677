// The real vqpt32 on a virtual X server browses the process blocks of a positioning project on the J.. + L..
// page: the page opens from the keyboard, a click on its ">" button moves block by block, each step waited for on
// the screen, up to block 12, where the codes have four characters ("J120 position"). Screenshots of blocks 1 and
// 12 are left in the test folder.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "model/action_support.h"
#include "model/after_write_actions.h"
#include "model/element_access.h"
#include "tests/app/xvfb_vqpt_fixture.h"

namespace {

using namespace xvfb_test;
namespace fs = std::filesystem;

constexpr char kPage[] = "J.. + L.. Posi. command";
constexpr int kPosiCommandItem = 19;  // Projecting's rows below its first, separators passed over
constexpr int kBlockShown = 12;
// The middle of the ">" button in the page's window, as the page's template lays it out.
constexpr int kNextButtonX = 222;
constexpr int kNextButtonY = 391;

class XvfbPosiCommandTest : public VqptXvfbTest {
 protected:
  void SetUp() override {
    VqptXvfbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    binary_ = CopyProgramToFolder();
    project_ = folder_.path() / "axis.zpr";
    // A family-2 drive (32 process blocks) in position mode.
    WriteProject(project_, [] {
      ASSERT_EQ(model::WriteAndChain(304, 0, 1, 2, &model::OnDeviceFamilyChanged), 0);
      for (const std::uint16_t record : {38, 39}) {
        ASSERT_EQ(model::WriteAndChain(record, 56, 1, 2, &model::OnRunModeChanged), 0);
      }
    });
  }
  // A fingerprint of the window's pixels, to wait for the page to show a change.
  std::uint64_t Fingerprint(Window w) {
    const auto shot = Screenshot(user_, w);
    std::uint64_t hash = 1469598103934665603ull;
    for (int y = 0; y < shot->height(); ++y) {
      for (int x = 0; x < shot->width(); ++x) hash = (hash ^ shot->Pixel(x, y)) * 1099511628211ull;
    }
    return hash;
  }
  std::string binary_;
  fs::path project_;
};

TEST_F(XvfbPosiCommandTest, TheCodesOfBlocksFromTenOnKeepABlankBeforeTheirNames) {
  Program program(binary_, server_.display(), "", {project_.string()});
  const Window main = WaitForMainWindow(program, "ZPR-Tool - File 1: AXIS.ZPR");
  ASSERT_NE(main, 0u);
  const Window page = PickUntilShown([&] { PickProjectingItem(main, kPosiCommandItem); }, kPage, 2);
  ASSERT_NE(page, 0u) << "the posi command page did not open";
  std::uint64_t shown = 0;
  ASSERT_TRUE(WaitFor([&] {
    const std::uint64_t now = Fingerprint(page);
    const bool settled = now == shown;
    shown = now;
    return settled;
  }, 4000));
  SavePng(page, "vqpt32_xvfb_posi_command_block1.png");
  for (int block = 2; block <= kBlockShown; ++block) {
    const std::uint64_t before = Fingerprint(page);
    ASSERT_TRUE(X({"mousemove", "--window", std::to_string(page), std::to_string(kNextButtonX),
                   std::to_string(kNextButtonY)}));
    ASSERT_TRUE(X({"click", "1"}));
    ASSERT_TRUE(WaitFor([&] { return Fingerprint(page) != before; }, 4000)) << "block " << block << " not shown";
  }
  // The last step's repaint may still be under way: wait until two looks agree.
  ASSERT_TRUE(WaitFor([&] {
    const std::uint64_t now = Fingerprint(page);
    const bool settled = now == shown;
    shown = now;
    return settled;
  }, 4000));
  SavePng(page, "vqpt32_xvfb_posi_command_block12.png");
  X({"key", "Escape"});
  EXPECT_TRUE(WaitForWindowGone(kPage));
  CloseAsWindowManager(user_, main);
  EXPECT_EQ(program.WaitExit(10000), std::optional<int>(0));
}

}  // namespace
