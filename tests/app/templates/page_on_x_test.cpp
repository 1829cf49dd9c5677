// A generated page on a real X display (a virtual X server): the motor page bound to the data set, an entry
// typed into one of its edits with real keystrokes and committed when the focus leaves it, as a page commits.
// The page as the server shows it is written as build/test-output/page_on_x.png. Skipped without Xvfb or xdotool.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "app/binding/binding_support.h"
#include "app/binding/dialog_binding.h"
#include "app/templates/page_templates.h"
#include "model/data_set.h"
#include "model/element_access.h"
#include "model/menu_list_table.h"
#include "platform/backend/capture.h"
#include "platform/backend/x11_display.h"
#include "platform/testing/driver.h"
#include "tests/support/xvfb_in_process.h"

namespace {

namespace drv = platform::testing;
using xtest::kXdotool;
using xtest::Xdotool;
using xtest::in_process::PumpUntil;
using xtest::in_process::ShownOnServer;

const app::PageDefinition* g_page = nullptr;

// The page frame in short: an edit's text is committed when it loses the focus, a click or a selection at once.
INT_PTR CALLBACK MiniPageProc(HWND dialog, UINT message, WPARAM wparam, LPARAM) {
  if (message != WM_COMMAND) return FALSE;
  const int id = LOWORD(wparam);
  const int code = HIWORD(wparam);
  if (code == EN_SETFOCUS) SendDlgItemMessage(dialog, id, EM_SETSEL, 0, -1);
  if (code == EN_KILLFOCUS || code == BN_CLICKED || code == CBN_SELCHANGE) {
    app::StoreDialogToParameters(dialog, g_page->first, g_page->last, id, g_page->list, 0, 0);
    app::FillDialogFromParameters(dialog, g_page->first, g_page->last, g_page->list, 0, 0);
  }
  return TRUE;
}

// Waits until the page is on the server with the control shown, then clicks the control's centre with a real
// click; true once the control has the focus.
bool ClickWhenShown(const std::string& display, HWND page, HWND control) {
  if (!PumpUntil([&] { return IsWindowVisible(control) != FALSE; }) || !ShownOnServer(display, page)) return false;
  RECT box{};
  GetWindowRect(control, &box);
  const std::string x = std::to_string((box.left + box.right) / 2);
  const std::string y = std::to_string((box.top + box.bottom) / 2);
  return Xdotool(display, {"mousemove", "--sync", x, y, "click", "1"}) &&
         PumpUntil([&] { return GetFocus() == control; });
}

// A page on its own virtual X server, with the layer's X display started on it and a fresh data set.
class PageOnX : public ::testing::Test {
 protected:
  void SetUp() override {
    if (server.display().empty() || access(kXdotool, X_OK) != 0) GTEST_SKIP() << "no Xvfb or xdotool";
    setenv("DISPLAY", server.display().c_str(), 1);
    session.emplace();
    std::string error;
    ASSERT_TRUE(platform::backend::StartX11Display(&error)) << error;
    started = true;
    model::SetMenuListTableForTest({});
    model::InitDataSet(0);
  }
  void TearDown() override {
    if (started) platform::backend::StopX11Display();
  }

  xtest::VirtualServer server{"1024x768x24"};
  std::optional<drv::Session> session;
  bool started = false;
};

TEST_F(PageOnX, AnEntryTypedIntoAGeneratedPageIsCommittedWhenTheFocusLeaves) {

  g_page = app::FindPageDefinition(16);
  ASSERT_NE(g_page, nullptr);
  HWND page = CreateDialogIndirectParam(nullptr, app::PageTemplate(16), nullptr, MiniPageProc, 0);
  ASSERT_NE(page, nullptr);
  drv::AddModelessDialog(page);
  ASSERT_EQ(app::FillDialogFromParameters(page, g_page->first, g_page->last, g_page->list, 0, 1), 0);
  ShowWindow(page, SW_SHOW);

  // The first editable number of the page.
  app::binding::ListRows rows;
  ASSERT_TRUE(app::binding::LoadRows(g_page->list, 0, rows));
  int id = g_page->first;
  const model::MenuListEntry* target = nullptr;
  for (std::size_t i = 0; i < rows.count && target == nullptr; ++i) {
    if (rows[i].kind == 1 && app::binding::RowEnabled(rows[i], 0)) {
      target = &rows[i];
    } else {
      id += app::binding::IdsOfRow(rows[i]);
    }
  }
  ASSERT_NE(target, nullptr);
  HWND edit = GetDlgItem(page, id);
  ASSERT_TRUE(ClickWhenShown(server.display(), page, edit)) << "the click gave the edit no focus";
  ASSERT_TRUE(Xdotool(server.display(), {"key", "ctrl+a", "BackSpace"}));
  ASSERT_TRUE(Xdotool(server.display(), {"type", "--delay", "20", "1234"}));
  ASSERT_TRUE(PumpUntil([&] { return drv::ItemText(page, id) == "1234"; })) << drv::ItemText(page, id);
  ASSERT_TRUE(Xdotool(server.display(), {"key", "Tab"}));
  double value = 0.0;
  EXPECT_TRUE(PumpUntil([&] {
    model::ReadElement(target->record, target->element, &value, model::kModeConverted, 0);
    return value == 1234.0;
  })) << target->texts[0] << " holds " << value;

  const auto png = std::filesystem::path(ZPR_BIN_DIR).parent_path() / "test-output" / "page_on_x.png";
  std::filesystem::create_directories(png.parent_path());
  EXPECT_TRUE(platform::backend::SaveWindowPng(page, png.string(), true));
  app::ReleaseDialogBuffers(page);
  drv::RemoveModelessDialog(page);
  DestroyWindow(page);
}

// The machine page of family 1 on X: the run mode C60 is a selection of the modes the family allows, and
// position picked with real keystrokes is committed. The page is written as page_c60_on_x.png.
TEST_F(PageOnX, Family1PicksThePositioningRunModeFromTheMachinePage) {

  constexpr int kMachinePage1 = 17;
  g_page = app::FindPageDefinition(kMachinePage1);
  ASSERT_NE(g_page, nullptr);
  HWND page = CreateDialogIndirectParam(nullptr, app::PageTemplate(kMachinePage1), nullptr, MiniPageProc, 0);
  ASSERT_NE(page, nullptr);
  drv::AddModelessDialog(page);
  ASSERT_EQ(app::FillDialogFromParameters(page, g_page->first, g_page->last, g_page->list, 0, 1), 0);
  ShowWindow(page, SW_SHOW);

  app::binding::ListRows rows;
  ASSERT_TRUE(app::binding::LoadRows(g_page->list, 0, rows));
  int id = g_page->first;
  for (std::size_t i = 0; i < rows.count && !(rows[i].record == 38 && rows[i].element == 56); ++i) {
    id += app::binding::IdsOfRow(rows[i]);
  }
  HWND combo = GetDlgItem(page, id);
  ASSERT_NE(combo, nullptr);
  ASSERT_EQ(SendMessage(combo, CB_GETCOUNT, 0, 0), 2) << "family 1: speed and position";
  ASSERT_TRUE(ClickWhenShown(server.display(), page, combo)) << "the click gave the combo box no focus";
  ASSERT_TRUE(Xdotool(server.display(), {"key", "Down", "Return"}));
  std::uint8_t mode = 0;
  EXPECT_TRUE(PumpUntil([&] {
    model::ReadElement(38, 56, &mode, model::kModeRaw, 0);
    return mode == 2;
  })) << "C60 holds " << int{mode};
  char shown[64] = {};
  GetWindowText(combo, shown, sizeof shown);
  EXPECT_STREQ(shown, "2:position");

  const auto png = std::filesystem::path(ZPR_BIN_DIR).parent_path() / "test-output" / "page_c60_on_x.png";
  std::filesystem::create_directories(png.parent_path());
  EXPECT_TRUE(platform::backend::SaveWindowPng(page, png.string(), true));
  app::ReleaseDialogBuffers(page);
  drv::RemoveModelessDialog(page);
  DestroyWindow(page);
}

}  // namespace
