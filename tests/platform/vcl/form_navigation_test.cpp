// Keyboard navigation on forms: Tab and Shift+Tab through the tab stops in the order the controls were put on
// the form (round the end, past hidden and disabled ones and unchecked radio buttons), the first tab stop focused on showing, Return on
// the focused or else the Default button, Escape on the Cancel button (or closing a modal form as cancelled),
// Alt+letter on the control of that access key (a shared key moves the focus), and keys a control takes itself.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/testing/driver.h"
#include "platform/testing/vcl_driver.h"
#include "platform/win/win.h"
#include "tests/platform/vcl/demo_form.h"

namespace vcltest {
namespace {

namespace drv = platform::testing;

class FormNavigationTest : public VclTest {
 protected:
  void SetUp() override {
    form = Application->CreateForm<TDemoForm>();
    form->Show();
  }
  std::string FocusName() const {
    for (TControl* c : {static_cast<TControl*>(form->Radio_Com1_), static_cast<TControl*>(form->Radio_Com2_),
                        static_cast<TControl*>(form->Check_Deaktivieren), static_cast<TControl*>(form->But_Ok),
                        static_cast<TControl*>(form->But_Abbrechen), static_cast<TControl*>(form->Edit_Namen),
                        static_cast<TControl*>(form->List_Datensatz_)})
      if (c->Focused()) return c->Name();
    return GetFocus() == form->Handle() ? "form" : "?";
  }
  TDemoForm* form = nullptr;
};

// A radio button is a tab stop while it is checked: none is, so the check box comes first.
TEST_F(FormNavigationTest, ShowingFocusesTheFirstTabStop) { EXPECT_EQ(FocusName(), "Check_Deaktivieren"); }

TEST_F(FormNavigationTest, TabAndShiftTabGoThroughTheTabStopsInOrderRoundTheForm) {
  form->Radio_Com2_->SetChecked(true);
  form->Check_Deaktivieren->SetEnabled(false);  // it had the focus: now none has it
  const struct {
    bool shift;
    const char* expected;
  } steps[] = {
      {false, "Radio_Com2_"},     {false, "But_Ok"},      {false, "But_Abbrechen"},   {false, "Edit_Namen"},
      {false, "List_Datensatz_"}, {false, "Radio_Com2_"}, {true, "List_Datensatz_"}, {true, "Edit_Namen"},
      {true, "But_Abbrechen"},
  };
  for (const auto& step : steps) {
    drv::PressKey(VK_TAB, step.shift);
    EXPECT_EQ(FocusName(), step.expected) << (step.shift ? "Shift+Tab" : "Tab");
  }
  // A hidden control is passed too.
  form->Edit_Namen->Hide();
  drv::PressKey(VK_TAB);
  EXPECT_EQ(FocusName(), "List_Datensatz_");
}

TEST_F(FormNavigationTest, TabIntoAnEditSelectsItsTextAndTheTabIsNotTyped) {
  form->Edit_Namen->SetText("Pumpe");
  form->But_Abbrechen->SetFocus();
  drv::PressKey(VK_TAB);
  ASSERT_EQ(FocusName(), "Edit_Namen");
  DWORD start = 0, end = 0;
  SendMessage(form->Edit_Namen->Handle(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  EXPECT_EQ(start, 0u);
  EXPECT_EQ(end, 5u);
  EXPECT_EQ(form->Edit_Namen->Text(), "Pumpe");
}

struct ButtonKeyCase {
  const char* name;
  const char* focus;  // the control focused before the key
  int vk;
  bool default_ok;    // But_Ok is the Default button
  bool cancel;        // But_Abbrechen is the Cancel button
  EventLog expected;
};

TEST_F(FormNavigationTest, ReturnClicksTheFocusedOrTheDefaultButtonAndEscapeTheCancelButton) {
  form->But_Abbrechen->OnClick = form->Logger("But_Abbrechen.Click");
  const ButtonKeyCase cases[] = {
      {"Return in the edit", "Edit_Namen", VK_RETURN, true, true, {"But_Ok.Click"}},
      {"Return on a check box", "Check_Deaktivieren", VK_RETURN, true, true, {"But_Ok.Click"}},
      {"Return on the other button", "But_Abbrechen", VK_RETURN, true, true, {"But_Abbrechen.Click"}},
      {"Return without a default", "Edit_Namen", VK_RETURN, false, true, {}},
      {"Escape", "Edit_Namen", VK_ESCAPE, true, true, {"But_Abbrechen.Click"}},
      {"Escape without a cancel button", "Edit_Namen", VK_ESCAPE, true, false, {}},
  };
  for (const ButtonKeyCase& c : cases) {
    form->But_Ok->SetDefault(c.default_ok);
    form->But_Abbrechen->SetCancel(c.cancel);
    drv::FindControl(*form, c.focus)->SetFocus();
    form->log.clear();
    drv::PressKey(c.vk);
    EventLog clicks;
    for (const std::string& line : form->log)
      if (line.find(".Click") != std::string::npos) clicks.push_back(line);
    EXPECT_EQ(clicks, c.expected) << c.name;
    EXPECT_EQ(form->Edit_Namen->Text(), "") << c.name;
  }
}

TEST_F(FormNavigationTest, TheDefaultButtonIsDrawnAsDefaultAndADisabledOneIsNotClicked) {
  form->But_Ok->SetDefault(true);
  EXPECT_EQ(GetWindowLong(form->But_Ok->Handle(), GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
  form->But_Ok->SetEnabled(false);
  form->Edit_Namen->SetFocus();
  form->log.clear();
  drv::PressKey(VK_RETURN);
  EXPECT_EQ(form->log, EventLog{});
}

TEST_F(FormNavigationTest, ReturnOnTheDefaultButtonEndsAModalRunWithItsResult) {
  form->Hide();
  form->But_Ok->SetDefault(true);
  form->But_Ok->SetModalResult(mrOk);
  drv::OnAnyDialogIdle([&](HWND modal) {
    ASSERT_EQ(modal, form->Handle());
    drv::Type(form->Edit_Namen->Handle(), "Pumpe");
    drv::PressKey(VK_RETURN);
  });
  EXPECT_EQ(form->ShowModal(), mrOk);
  EXPECT_EQ(form->Edit_Namen->Text(), "Pumpe");
}

// The focus goes back to the control that had it when a modal form opened from the form closes (by Escape, by
// Return or by a click), and a form given the focus from outside hands it on to that control; the modal form
// itself starts each showing at its first tab stop.
TEST_F(FormNavigationTest, TheFocusReturnsToItsControlWhenAModalFormCloses) {
  auto* modal = Application->CreateForm<TDemoForm>();
  modal->SetName("Modal");
  modal->But_Abbrechen->SetCancel(true);
  modal->But_Ok->SetDefault(true);
  modal->But_Ok->SetModalResult(mrOk);
  const struct {
    const char* how;
    std::function<void()> close;
  } closes[] = {{"Escape", [] { drv::PressKey(VK_ESCAPE); }},
                {"Return", [] { drv::PressKey(VK_RETURN); }},
                {"click", [&] { drv::ClickControl(*modal, "But_Abbrechen"); }}};
  for (const auto& c : closes) {
    form->List_Datensatz_->SetFocus();
    ASSERT_EQ(FocusName(), "List_Datensatz_");
    int idles = 0;
    bool first_tab_stop = false;  // each showing of the modal form starts there, whatever had the focus last time
    drv::OnAnyDialogIdle([&](HWND) {
      if (++idles > 1) modal->SetModalResult(mrAbort);  // the key left it open
      if (idles == 1) {
        first_tab_stop = modal->Check_Deaktivieren->Focused();
        c.close();
      }
    });
    modal->ShowModal();
    EXPECT_EQ(idles, 1) << c.how;
    EXPECT_TRUE(first_tab_stop) << c.how;
    EXPECT_EQ(FocusName(), "List_Datensatz_") << "after " << c.how;
  }
  // Given the focus from outside (a window manager focusing the top-level window), the form passes it on.
  SetFocus(nullptr);
  SetFocus(form->Handle());
  EXPECT_EQ(FocusName(), "List_Datensatz_");
}

}  // namespace
}  // namespace vcltest

namespace vcltest {
namespace {

struct AccessKeyCase {
  const char* name;
  std::function<void(TDemoForm&)> setup;
  const char* focus;  // the control focused before the keys
  std::vector<int> keys;  // each pressed with Alt
  std::vector<std::string> focus_after;  // after each key
  EventLog clicks;
};

// Alt+letter on a form: the sole button of the letter is clicked (the focus stays), the sole radio button is
// checked and focused; a letter shared by several controls moves the focus among them in turn and clicks none.
TEST_F(FormNavigationTest, AltLetterPressesTheSoleOwnerAndAShareMovesTheFocus) {
  form->But_Abbrechen->OnClick = form->Logger("But_Abbrechen.Click");
  const auto none = [](TDemoForm&) {};
  const auto share_o = [](TDemoForm& f) { f.Check_Deaktivieren->SetCaption("&Optionen"); };
  const AccessKeyCase cases[] = {
      {"Alt+O clicks Ok", none, "Edit_Namen", {'O'}, {"Edit_Namen"}, {"But_Ok.Click"}},
      {"Alt+A clicks Abbrechen", none, "Check_Deaktivieren", {'A'}, {"Check_Deaktivieren"}, {"But_Abbrechen.Click"}},
      {"Alt+2 checks and focuses COM 2", none, "Edit_Namen", {'2'}, {"Radio_Com2_"}, {"Radio_Com2_.Click 2"}},
      {"a shared O goes round its two controls", share_o, "Edit_Namen", {'O', 'O', 'O'},
       {"Check_Deaktivieren", "But_Ok", "Check_Deaktivieren"}, {}},
      {"a shared O with the button greyed toggles the check box", [](TDemoForm& f) {
         f.Check_Deaktivieren->SetCaption("&Optionen");
         f.But_Ok->SetEnabled(false);
       },
       "Edit_Namen", {'O'}, {"Check_Deaktivieren"}, {"Check_Deaktivieren.Click"}},
      {"a hidden button owns no key", [](TDemoForm& f) { f.But_Ok->Hide(); }, "Edit_Namen", {'O'}, {"Edit_Namen"}, {}},
  };
  for (const AccessKeyCase& c : cases) {
    SCOPED_TRACE(c.name);
    form->Check_Deaktivieren->SetCaption("deaktivieren");
    form->But_Ok->SetEnabled(true);
    form->But_Ok->Show();
    c.setup(*form);
    drv::FindControl(*form, c.focus)->SetFocus();
    form->log.clear();
    std::vector<std::string> focus;
    for (int vk : c.keys) {
      drv::PressAltKey(vk);
      focus.push_back(FocusName());
    }
    EventLog clicks;
    for (const std::string& line : form->log)
      if (line.find(".Click") != std::string::npos) clicks.push_back(line);
    EXPECT_EQ(focus, c.focus_after);
    EXPECT_EQ(clicks, c.clicks);
    EXPECT_EQ(form->Edit_Namen->Text(), "");
  }
}

// A letter no control owns is the menu bar's: Alt+D opens "&Datei".
TEST_F(FormNavigationTest, AltLetterOfNoControlOpensTheMenu) {
  form->Edit_Namen->SetFocus();
  int menus = 0;
  drv::OnMenuIdle([&](HWND) {
    ++menus;
    EndMenu();
  });
  form->log.clear();
  drv::PressAltKey('D');
  EXPECT_EQ(menus, 1);
  EXPECT_EQ(form->log, EventLog{});
}

// Escape closes a modal form without a Cancel button as cancelled, through its close handlers; a form that is
// not modal stays.
TEST_F(FormNavigationTest, EscapeClosesAModalFormWithoutCancelButtonAsCancelled) {
  form->Hide();
  form->But_Abbrechen->SetModalResult(mrNone);
  ASSERT_FALSE(form->But_Abbrechen->Cancel());
  int idles = 0;
  drv::OnAnyDialogIdle([&](HWND modal) {
    ASSERT_EQ(modal, form->Handle());
    if (++idles > 1) {
      form->SetModalResult(mrAbort);  // Escape left it open
      return;
    }
    form->Edit_Namen->SetFocus();
    drv::PressKey(VK_ESCAPE);
  });
  form->log.clear();
  EXPECT_EQ(form->ShowModal(), mrCancel);
  EXPECT_EQ(form->log, (EventLog{"Form.Show", "Form.CloseQuery", "Form.Close", "Form.Hide"}));
  // Kept open by its close query, it stays until the next Escape finds it willing.
  form->may_close = false;
  idles = 0;
  drv::OnAnyDialogIdle([&](HWND) {
    ++idles;
    if (idles == 1) drv::PressKey(VK_ESCAPE);
    if (idles == 2) {
      EXPECT_TRUE(IsWindowVisible(form->Handle()));
      form->may_close = true;
      drv::PressKey(VK_ESCAPE);
    }
    if (idles > 2) form->SetModalResult(mrAbort);
  });
  form->log.clear();
  EXPECT_EQ(form->ShowModal(), mrCancel);
  EXPECT_EQ(form->log, (EventLog{"Form.Show", "Form.CloseQuery", "Form.CloseQuery", "Form.Close", "Form.Hide"}));
}

}  // namespace
}  // namespace vcltest
