// Which window a box belongs to: a message box or modal dialog asked for with the main window belongs to the window
// the user works in (an owned window that is active, or the modal dialog running over the disabled main window),
// blocks it and the windows owning it while it waits, and gives the activation and the focus back to it. A
// window that opens while a modal dialog waits for its answer stays behind it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/testing/driver.h"
#include "platform/win/controls.h"
#include "platform/win/dialog.h"
#include "platform/win/input.h"
#include "platform/win/message_box.h"
#include "platform/win/window.h"

namespace {

namespace drv = platform::testing;

constexpr int kEdit = 101;
constexpr DialogItemTemplate kItems[] = {
    {kEdit, WC_EDIT, "", ES_AUTOHSCROLL | WS_BORDER | WS_TABSTOP, 10, 10, 80, 12},
    {IDOK, WC_BUTTON, "OK", BS_DEFPUSHBUTTON | WS_TABSTOP, 100, 10, 40, 14},
};
constexpr DialogTemplate kDialog{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 10, 10, 150, 40, "Owned",
                                 kItems};

INT_PTR CALLBACK PlainDialog(HWND, UINT message, WPARAM, LPARAM) { return message == WM_INITDIALOG ? TRUE : FALSE; }

// What a box saw of its windows while it waited.
struct Waiting {
  HWND box = nullptr;
  HWND owner = nullptr;
  bool main_enabled = true;
  bool asker_enabled = true;
};

class OwnerChainTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(drv::RegisterTestWindowClass("OwnerChainMain", drv::BlankWindowProc));
    main_ = CreateWindowEx(0, "OwnerChainMain", "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                           nullptr, nullptr, nullptr);
    ASSERT_NE(main_, nullptr);
  }
  // A message box asked for with the main window; what it saw while it waited, `asker` being the window that
  // asked.
  Waiting AskBox(HWND asker) {
    Waiting seen;
    drv::OnMessageBox([&](const drv::MessageBoxRecord&) {
      seen.box = GetActiveWindow();
      seen.owner = GetWindow(seen.box, GW_OWNER);
      seen.main_enabled = IsWindowEnabled(main_) != FALSE;
      seen.asker_enabled = IsWindowEnabled(asker) != FALSE;
      return IDOK;
    });
    MessageBox(main_, "text", "caption", MB_OK);
    return seen;
  }

  drv::Session session_;
  HWND main_ = nullptr;
};

TEST_F(OwnerChainTest, ABoxAskedForTheMainWindowBelongsToTheActiveOwnedWindowAndBlocksBoth) {
  HWND owned = CreateDialogIndirectParam(nullptr, &kDialog, main_, PlainDialog, 0);
  ASSERT_NE(owned, nullptr);
  ShowWindow(owned, SW_SHOW);
  SetFocus(GetDlgItem(owned, kEdit));
  ASSERT_EQ(GetActiveWindow(), owned);

  const Waiting seen = AskBox(owned);
  EXPECT_EQ(seen.owner, owned);
  EXPECT_FALSE(seen.asker_enabled);
  EXPECT_FALSE(seen.main_enabled) << "the main window could close the window whose question is open";
  // Both come back, and the activation and the focus return to the window that asked.
  EXPECT_TRUE(IsWindowEnabled(owned));
  EXPECT_TRUE(IsWindowEnabled(main_));
  EXPECT_EQ(GetActiveWindow(), owned);
  EXPECT_EQ(GetFocus(), GetDlgItem(owned, kEdit));
}

TEST_F(OwnerChainTest, ABoxAskedForTheMainWindowUnderAModalDialogBelongsToTheDialog) {
  Waiting seen;
  HWND dialog = nullptr;
  HWND focus_after = nullptr;
  HWND edit = nullptr;
  drv::OnAnyDialogIdle([&](HWND d) {
    if (dialog) return;
    dialog = d;
    edit = GetDlgItem(d, kEdit);
    SetFocus(edit);
    seen = AskBox(d);
    focus_after = GetFocus();
    EndDialog(d, IDOK);
  });
  DialogBoxIndirectParam(nullptr, &kDialog, main_, PlainDialog, 0);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(seen.owner, dialog);
  EXPECT_FALSE(seen.asker_enabled) << "the dialog took input while its box waited";
  EXPECT_FALSE(seen.main_enabled);
  EXPECT_EQ(focus_after, edit) << "the focus did not come back to the dialog's field";
  EXPECT_TRUE(IsWindowEnabled(main_));
  EXPECT_EQ(GetActiveWindow(), main_);
}

// The window a box speaks for goes while the box waits (a result window closed by a message posted before the
// box opened): the box passes to that window's owner and is answered as usual.
TEST_F(OwnerChainTest, ABoxWhoseOwnerGoesPassesToTheOwnersOwner) {
  HWND owned = CreateDialogIndirectParam(nullptr, &kDialog, main_, PlainDialog, 0);
  ASSERT_NE(owned, nullptr);
  ShowWindow(owned, SW_SHOW);
  HWND box = nullptr;
  HWND owner_after = nullptr;
  drv::OnMessageBox([&](const drv::MessageBoxRecord&) {
    box = GetActiveWindow();
    DestroyWindow(owned);
    owner_after = IsWindow(box) ? GetWindow(box, GW_OWNER) : nullptr;
    return IDYES;
  });
  EXPECT_EQ(MessageBox(main_, "Continue?", "caption", MB_YESNO), IDYES);
  EXPECT_EQ(owner_after, main_) << "the box went with the window it spoke for";
  EXPECT_TRUE(IsWindowEnabled(main_));
  EXPECT_EQ(GetActiveWindow(), main_);
}

TEST_F(OwnerChainTest, TheOwnerIsTheMainWindowWhenTheUserWorksThere) {
  HWND owned = CreateDialogIndirectParam(nullptr, &kDialog, main_, PlainDialog, 0);
  ASSERT_NE(owned, nullptr);
  ShowWindow(owned, SW_SHOWNA);
  SetActiveWindow(main_);
  const Waiting seen = AskBox(main_);
  EXPECT_EQ(seen.owner, main_);
  EXPECT_TRUE(IsWindowEnabled(owned)) << "an owned window the box does not speak for stays usable";
}

TEST_F(OwnerChainTest, AWindowShownWhileAModalDialogWaitsStaysBehindIt) {
  HWND dialog = nullptr;
  HWND shown = nullptr;
  HWND active_after = nullptr;
  HWND focus_after = nullptr;
  HWND edit = nullptr;
  drv::OnAnyDialogIdle([&](HWND d) {
    if (dialog) return;
    dialog = d;
    edit = GetDlgItem(d, kEdit);
    SetFocus(edit);
    shown = CreateDialogIndirectParam(nullptr, &kDialog, main_, PlainDialog, 0);
    ShowWindow(shown, SW_SHOW);
    active_after = GetActiveWindow();
    focus_after = GetFocus();
    EndDialog(d, IDOK);
  });
  DialogBoxIndirectParam(nullptr, &kDialog, main_, PlainDialog, 0);
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(IsWindowVisible(shown));
  EXPECT_EQ(active_after, dialog) << "the new window took the activation from the waiting dialog";
  EXPECT_EQ(focus_after, edit);
}

}  // namespace
