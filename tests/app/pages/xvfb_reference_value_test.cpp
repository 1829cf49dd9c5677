// The real vqpt32 on a virtual X server shows the reference-value characteristic of a new project: D.. Reference
// value part 1 picked from the keyboard draws the line from 0 % / 0 rpm to 100 % / n-Max, which a project whose
// four points are all 0 does not. Screenshots of both pages are left in the test folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "model/element_access.h"
#include "tests/app/xvfb_vqpt_fixture.h"

namespace {

using namespace xvfb_test;
namespace fs = std::filesystem;

constexpr char kPage[] = "D.. Reference value part 1 (Parameter set 1)";
constexpr int kReferenceValuePart1Item = 11;  // Projecting's rows below its first, separators passed over

class XvfbReferenceValueTest : public VqptXvfbTest {
 protected:
  void SetUp() override {
    VqptXvfbTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    binary_ = CopyProgramToFolder();
  }
  // The black pixels of the D page of a project written with `edit`; its screenshot is saved as `png`.
  int BlackPixelsOfThePage(const std::string& name, const std::function<void()>& edit, const std::string& png) {
    const fs::path project = folder_.path() / (name + ".zpr");
    WriteProject(project, edit);
    Program program(binary_, server_.display(), "", {project.string()});
    std::string title = name;
    for (char& c : title) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    const Window main = WaitForMainWindow(program, "ZPR-Tool - File 1: " + title + ".ZPR");
    EXPECT_NE(main, 0u);
    if (main == 0) return -1;
    const Window page = PickUntilShown([&] { PickProjectingItem(main, kReferenceValuePart1Item); }, kPage, 2);
    EXPECT_NE(page, 0u) << "the reference-value page did not open";
    if (page == 0) return -1;
    xtest::SettledPicture(user_, page);  // the plot is drawn after the page's first paint
    SavePng(page, png);
    const int black = CountPixels(page, 0x000000);
    X({"key", "Escape"});
    EXPECT_TRUE(WaitForWindowGone(kPage));
    CloseAsWindowManager(user_, main);
    EXPECT_EQ(program.WaitExit(10000), std::optional<int>(0));
    return black;
  }
  std::string binary_;
};

TEST_F(XvfbReferenceValueTest, ANewProjectsCharacteristicIsDrawnOnThePage) {
  const int fresh = BlackPixelsOfThePage("fresh", {}, "vqpt32_xvfb_reference_value_new.png");
  const int flat = BlackPixelsOfThePage(
      "flat",
      [] {
        for (const std::uint16_t element : {16, 18, 20, 22}) {
          const std::int16_t zero = 0;
          ASSERT_EQ(model::WriteElement(53, element, &zero, model::kModeRaw, 1), 0);
        }
      },
      "vqpt32_xvfb_reference_value_flat.png");
  ASSERT_GT(fresh, 0);
  ASSERT_GT(flat, 0);
  // The line crosses the plot from corner to corner: far more than a few pixels of the axes it leaves.
  EXPECT_GT(fresh - flat, 100) << "new project " << fresh << ", all points 0 " << flat;
}

}  // namespace
