// The user parameter lists against the simulated inverter in virtual time: a code names a parameter, Read and
// Send move its value, cyclic reading on timers 1006 and 1007 at their own cycle times (and off after a fault,
// shown once), F2 polled by the list's own timer, and Close keeping the link while another online window uses it.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "app/common/shell_state.h"
#include "app/online/remote_control.h"
#include "app/online/user_lists.h"
#include "app/templates/user_list_templates.h"
#include "model/menu_list_table.h"
#include "platform/gdi/gdi.h"
#include "platform/win/input_injection.h"
#include "tests/app/transfer_fixture.h"

namespace shell_test {
namespace {

constexpr int kCode = app::kShortListFirst;  // first row: code, name, value, selection, unit
constexpr int kName = kCode + 1;
constexpr int kValue = kCode + 2;
constexpr int kUnit = kCode + 4;
constexpr int kRow = 5;  // ids a row

// Keys typed into the control that has the focus, for the program's own loop to take.
void TypeKeys(const char* text) {
  for (const char* c = text; *c != '\0'; ++c) platform::win::InjectChar(static_cast<BYTE>(*c));
}

std::string StoredCode(std::uint16_t element) {
  std::array<char, 16> code{};
  EXPECT_EQ(model::ReadElement(347, element, code.data(), model::kModeRaw, 0), 0);
  return code.data();
}

// The width the text takes in the control's font, and the control's own.
int TextWidth(HWND control, const std::string& text) {
  HDC dc = GetDC(control);
  HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessage(control, WM_GETFONT, 0, 0)));
  SIZE size{};
  GetTextExtentPoint32(dc, text.c_str(), static_cast<int>(text.size()), &size);
  SelectObject(dc, old);
  ReleaseDC(control, dc);
  return size.cx;
}
int ClientWidth(HWND window) {
  RECT r{};
  GetClientRect(window, &r);
  return r.right - r.left;
}

class UserListTest : public TransferTest {
 protected:
  void Prepare() {
    ConnectInverter();
    PutRaw<std::uint16_t>(305, 160, 1000);
    device().WriteNumber(38, 2, 1500);
  }
  HWND Short() { return app::ModelessWindow(app::Modeless::kShortUserList); }
  HWND Long() { return app::ModelessWindow(app::Modeless::kLongUserList); }
  // The code typed and stored as the edit loses the focus.
  void EnterCode(HWND list, int id, const char* code) {
    SetDlgItemText(list, id, code);
    SendMessage(list, WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS), 0);
  }
};

TEST_F(UserListTest, ACodeNamesAParameterThatReadAndSendMove) {
  std::string read_value;
  HWND opened = nullptr;
  Run({
      [&] { Prepare(); PostMessage(Main(), WM_COMMAND, 2099, 0); },
      [&] {
        ASSERT_TRUE(IsWindow(Short()));
        EXPECT_EQ(drv::Text(Short()), "Userdefined short parameterlist");
        EXPECT_EQ(app::UserListState(false).cycle_ms, 1123);
        EnterCode(Short(), kCode, "C01");
        EXPECT_EQ(drv::ItemText(Short(), kName).rfind("C01 n-Max", 0), 0u);
        SendMessage(Short(), WM_COMMAND, app::kUserListRead, 0);
        EXPECT_EQ(GetRaw<std::uint16_t>(38, 2), 1500);
        read_value = drv::ItemText(Short(), kValue);
        // A new value sent: the inverter has it.
        device().WriteNumber(38, 2, 1);
        SetDlgItemText(Short(), kValue, read_value.c_str());
        SendMessage(Short(), WM_COMMAND, app::kUserListSend, 0);
        EXPECT_EQ(device().ReadNumber(38, 2), 1500u);
        // Opening again raises the open list.
        opened = Short();
        PostMessage(Main(), WM_COMMAND, 2099, 0);
      },
      [&] {
        EXPECT_EQ(Short(), opened);
        SendMessage(Short(), WM_COMMAND, IDOK, 0);
        EXPECT_EQ(Short(), nullptr);
        EXPECT_EQ(ilink::InverterConnected(), 0);
      },
  });
  EXPECT_EQ(steps_run_, 3u);
  EXPECT_FALSE(read_value.empty());
  EXPECT_TRUE(dialogs_.empty()) << LastMessage();
}

// Codes typed as a user types them, through the program's own loop: Tab leaves a code field and takes its code (the
// row shows the parameter's name, value and unit) and the next code lands in the next row; Return takes the code
// of the field it is pressed in and leaves the window open; Escape closes it. A ramp's unit text fits its field.
TEST_F(UserListTest, TypedCodesAreTakenOnTabAndReturn) {
  Run({
      [&] { Prepare(); PostMessage(Main(), WM_COMMAND, 2099, 0); },
      [&] {
        ASSERT_TRUE(IsWindow(Short()));
        ASSERT_EQ(GetFocus(), GetDlgItem(Short(), kCode));
        TypeKeys("E08");
        drv::PressKey(VK_TAB);
        TypeKeys("D00");
        drv::PressKey(VK_TAB);
      },
      [&] {
        EXPECT_EQ(drv::ItemText(Short(), kCode), "E08");
        EXPECT_EQ(drv::ItemText(Short(), kName).rfind("E08 ", 0), 0u) << drv::ItemText(Short(), kName);
        EXPECT_EQ(drv::ItemText(Short(), kCode + kRow), "D00");
        EXPECT_EQ(drv::ItemText(Short(), kName + kRow).rfind("D00 ref. value accel", 0), 0u);
        EXPECT_EQ(drv::ItemText(Short(), kUnit + kRow), model::kRampUnitHz);
        HWND unit = GetDlgItem(Short(), kUnit + kRow);
        EXPECT_LE(TextWidth(unit, model::kRampUnitHz), ClientWidth(unit));
        EXPECT_EQ(GetFocus(), GetDlgItem(Short(), kCode + 2 * kRow));
        TypeKeys("C01");
        drv::PressKey(VK_RETURN);
      },
      [&] {
        ASSERT_TRUE(IsWindow(Short())) << "Return closed the list";
        EXPECT_EQ(drv::ItemText(Short(), kName + 2 * kRow).rfind("C01 n-Max", 0), 0u);
        EXPECT_EQ(GetFocus(), GetDlgItem(Short(), kCode + 2 * kRow));
        EXPECT_EQ(StoredCode(0), "E08");
        EXPECT_EQ(StoredCode(9), "D00");
        EXPECT_EQ(StoredCode(18), "C01");
        drv::PressKey(VK_ESCAPE);
      },
      [&] { EXPECT_EQ(Short(), nullptr); },
  });
  EXPECT_EQ(steps_run_, 5u);
  EXPECT_TRUE(dialogs_.empty()) << LastMessage();
}

// Every unit text a parameter of the menu lists can show fits the unit field of a list row, and the field lies
// inside the window.
TEST_F(UserListTest, EveryUnitTextFitsTheRowsUnitField) {
  Run({
      [&] { Prepare(); PostMessage(Main(), WM_COMMAND, 2099, 0); },
      [&] {
        ASSERT_TRUE(IsWindow(Short()));
        HWND unit = GetDlgItem(Short(), kUnit);
        std::string widest;
        int widest_px = 0;
        for (const model::MenuListSlot& slot : model::MenuListTable()) {
          for (const model::ParameterDescriptor* row = slot.rows; row->record != 0; ++row) {
            if ((row->kind != 1 && row->kind != 9) || row->texts == nullptr || row->texts[0][0] == '\0') continue;
            const int px = TextWidth(unit, row->texts[1]);
            if (px > widest_px) {
              widest_px = px;
              widest = row->texts[1];
            }
          }
        }
        for (const char* text : {model::kRampUnitHz, model::kRampUnitRpm}) {
          EXPECT_LE(TextWidth(unit, text), ClientWidth(unit)) << text;
        }
        EXPECT_LE(widest_px, ClientWidth(unit)) << widest;
        RECT field{};
        GetWindowRect(unit, &field);
        MapWindowPoints(nullptr, Short(), reinterpret_cast<POINT*>(&field), 2);
        EXPECT_LE(field.right, ClientWidth(Short()));
        SendMessage(Short(), WM_COMMAND, IDOK, 0);
      },
  });
  EXPECT_EQ(steps_run_, 2u);
}

TEST_F(UserListTest, CyclicReadingRunsAtEachListsCycleAndReadAndSendSwitchItOff) {
  Run({
      [&] {
        Prepare();
        PostMessage(Main(), WM_COMMAND, 2099, 0);
        PostMessage(Main(), WM_COMMAND, 2100, 0);
      },
      [&] {
        ASSERT_TRUE(IsWindow(Short()));
        ASSERT_TRUE(IsWindow(Long()));
        EXPECT_EQ(app::UserListState(true).cycle_ms, 1414);
        EnterCode(Short(), kCode, "C01");
        EnterCode(Long(), app::kLongListFirst, "C01");
        SendMessage(Short(), WM_COMMAND, app::kUserListCyclic, 0);
        SendMessage(Long(), WM_COMMAND, app::kUserListCyclic, 0);
        EXPECT_TRUE(app::UserListState(false).cyclic);
        EXPECT_TRUE(drv::Checked(Short(), app::kUserListCyclic));
        device().WriteNumber(38, 2, 900);
        drv::Advance(1123);
        EXPECT_EQ(GetRaw<std::uint16_t>(38, 2), 900);  // the short list read at its cycle
        const std::string long_before = drv::ItemText(Long(), app::kLongListFirst + 2);
        device().WriteNumber(38, 2, 700);
        PutRaw<std::uint16_t>(38, 2, 0);
        drv::Advance(1414 - 1123);
        EXPECT_EQ(GetRaw<std::uint16_t>(38, 2), 700);  // the long list at its own
        SendMessage(Short(), WM_COMMAND, app::kUserListRead, 0);
        SendMessage(Long(), WM_COMMAND, app::kUserListSend, 0);
        EXPECT_FALSE(app::UserListState(false).cyclic);
        EXPECT_FALSE(app::UserListState(true).cyclic);
        EXPECT_FALSE(drv::Checked(Short(), app::kUserListCyclic));
        // Closing one list keeps the link for the other.
        SendMessage(Short(), WM_COMMAND, IDOK, 0);
        EXPECT_EQ(ilink::InverterConnected(), 1);
        SendMessage(Long(), WM_COMMAND, IDOK, 0);
        EXPECT_EQ(ilink::InverterConnected(), 0);
      },
  });
  EXPECT_EQ(steps_run_, 2u);
}

TEST_F(UserListTest, ACyclicReadFaultIsShownOnceAndEndsTheCyclicReading) {
  Run({
      [&] { Prepare(); PostMessage(Main(), WM_COMMAND, 2099, 0); },
      [&] {
        EnterCode(Short(), kCode, "C01");
        SendMessage(Short(), WM_COMMAND, app::kUserListCyclic, 0);
        dialogs_.clear();
        bus_->SetPersistentFault({sim::FaultKind::kDrop, 0});
        drv::Advance(5 * 1123);
        EXPECT_EQ(dialogs_.size(), 1u);
        EXPECT_FALSE(app::UserListState(false).cyclic);
        bus_->SetPersistentFault({});
        SendMessage(Short(), WM_COMMAND, IDOK, 0);
      },
  });
  EXPECT_EQ(steps_run_, 2u);
}

TEST_F(UserListTest, F2HeldAtTheListsTimerSendsTheFocusedRow) {
  Run({
      [&] { Prepare(); PostMessage(Main(), WM_COMMAND, 2099, 0); },
      [&] {
        EnterCode(Short(), kCode, "C01");
        SendMessage(Short(), WM_COMMAND, app::kUserListRead, 0);
        const std::string shown = drv::ItemText(Short(), kValue);
        SetActiveWindow(Short());
        SetFocus(GetDlgItem(Short(), kValue));
        device().WriteNumber(38, 2, 1);
        SetDlgItemText(Short(), kValue, shown.c_str());
        drv::HoldKey(VK_F2);
        drv::Advance(1123);
        drv::ReleaseKey(VK_F2);
        EXPECT_EQ(device().ReadNumber(38, 2), 1500u);
        SendMessage(Short(), WM_COMMAND, IDOK, 0);
      },
  });
  EXPECT_EQ(steps_run_, 2u);
}

}  // namespace
}  // namespace shell_test
