// The real vqpt32 under a window manager (openbox) against the real inverter-sim program: the short user parameter
// list opened from the Remote menu by keys, three codes typed with real keys as a user types them (a code, Tab, a
// code, Tab, a code, Return), each taken into its own row; Return leaves the list open, Escape closes it, File >
// Save writes the codes into the project named on the command line. No message shows on the way; screenshots of
// the list and of the screen are left in the test folder. "Cycl. Read" switched on by its key shows latched in.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>

#include "model/element_access.h"
#include "tests/app/xvfb_wm_sim_fixture.h"

namespace {

using namespace xvfb_test;

const std::string kListCaption = "Userdefined short parameterlist";
constexpr int kShortListRow = 8;  // the Remote menu's row of the short list, below its first

class XvfbUserListUnderWindowManager : public VqptWindowManagerSimTest {
 protected:
  void SetUp() override {
    VqptWindowManagerSimTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    StartSimulator({});
    project_ = folder_.path() / "plant.zpr";
    WriteProject(project_);
  }

  std::filesystem::path project_;
};

TEST_F(XvfbUserListUnderWindowManager, CodesTypedWithTabAndReturnAreTakenEachIntoItsRow) {
  ManagedWindows taken(server_.display());
  ASSERT_TRUE(taken.ok());
  Program program(kVqptBinary, server_.display(), com1_, {project_.string()});
  const Window main = WaitForMainWindow(program, "ZPR-Tool - File 1: PLANT.ZPR");
  ASSERT_NE(main, 0u);
  ASSERT_TRUE(WaitFor([&] { return ActiveWindow() == main; })) << "the manager did not activate the main window";
  const std::size_t before = taken.size();

  const Window list = PickRemoteRow(kShortListRow, kListCaption);
  ASSERT_NE(list, 0u) << "the short list did not open";
  ASSERT_TRUE(WaitFor([&] { return ActiveWindow() == list && xtest::KeyboardFocus(user_) == list; }))
      << "the list is not the active window";
  // The focus starts in the first row's code field. Each code is taken once the list shows the key's effect.
  const std::array<std::pair<const char*, const char*>, 3> typed = {{{"E08", "Tab"}, {"D00", "Tab"}, {"C01", "Return"}}};
  for (const auto& [code, key] : typed) {
    ASSERT_TRUE(X({"type", "--delay", "20", code}));
    const auto before = Screenshot(user_, list);
    ASSERT_TRUE(X({"key", key}));
    ASSERT_TRUE(WaitForChangeFrom(list, *before)) << key << " after " << code << " changed nothing";
  }
  ASSERT_TRUE(Shoot(list, "vqpt32_xvfb_user_list_wm")) << "the list went";
  EXPECT_NE(FindWindowNamed(user_, kListCaption), 0u) << "Return closed the list";

  ASSERT_TRUE(X({"key", "Escape"}));
  ASSERT_TRUE(WaitForWindowGone(kListCaption));
  ASSERT_TRUE(WaitFor([&] { return ActiveWindow() == main; }));
  SaveByMenuAndClose(program, main);
  EXPECT_EQ(taken.NamesAfter(before), std::vector<std::string>{kListCaption});

  ReadProjectBack(project_);
  const std::array<std::pair<std::uint16_t, const char*>, 3> rows = {{{0, "E08"}, {9, "D00"}, {18, "C01"}}};
  for (const auto& [element, code] : rows) {
    std::array<char, 16> stored{};
    ASSERT_EQ(model::ReadElement(347, element, stored.data(), model::kModeRaw, 1), 0);
    EXPECT_STREQ(stored.data(), code) << "row at element " << element;
  }
}

// Alt+Y switches "C&ycl. Read" on: the push-like button shows latched in, its face checkered with the highlight
// colour (white); Alt+Y again switches it off.
TEST_F(XvfbUserListUnderWindowManager, CyclicReadShowsItsOnState) {
  Program program(kVqptBinary, server_.display(), com1_, {project_.string()});
  const Window main = WaitForMainWindow(program, "ZPR-Tool - File 1: PLANT.ZPR");
  ASSERT_NE(main, 0u);
  ASSERT_TRUE(WaitFor([&] { return ActiveWindow() == main; }));
  const Window list = PickRemoteRow(kShortListRow, kListCaption);
  ASSERT_NE(list, 0u) << "the short list did not open";
  ASSERT_TRUE(WaitFor([&] { return ActiveWindow() == list; }));
  xtest::SettledPicture(user_, list);  // the off-state counted once the list is drawn whole
  const int off = CountPixels(list, 0xFFFFFF);
  ASSERT_TRUE(X({"key", "alt+y"}));
  EXPECT_TRUE(WaitFor([&] { return CountPixels(list, 0xFFFFFF) > off + 300; }, 5000)) << "no on-state shown";
  ASSERT_TRUE(Shoot(list, "vqpt32_xvfb_user_list_cyclic_on"));
  ASSERT_TRUE(X({"key", "alt+y"}));
  EXPECT_TRUE(WaitFor([&] { return CountPixels(list, 0xFFFFFF) < off + 100; }, 5000)) << "the on-state stayed";
  ASSERT_TRUE(X({"key", "Escape"}));
  ASSERT_TRUE(WaitForWindowGone(kListCaption));
  CloseAsWindowManager(user_, main);
  EXPECT_EQ(program.WaitExit(10000), std::optional<int>(0));
}

}  // namespace
