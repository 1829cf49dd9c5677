// The menu loop as a user works it: the bar by a click, by Alt+letter, by F10 and by Alt alone; pop-ups, cascades,
// greyed items; the context menu; timers that run on while a menu is open; the non-client hit test; letters no item
// has (WM_MENUCHAR); pop-ups closing (WM_UNINITMENUPOPUP); the delay before a cascade opens under the pointer; the
// window menu by Alt+Space and by its box in the caption.
#include <gtest/gtest.h>

#include <vector>

#include "platform/sys/clock.h"
#include "platform/testing/driver.h"
#include "platform/testing/message_log.h"
#include "platform/win/cursor.h"
#include "platform/win/double_click.h"
#include "platform/win/input.h"
#include "platform/win/input_injection.h"
#include "platform/win/menu.h"
#include "platform/win/menu_paint.h"
#include "platform/win/message_box.h"
#include "platform/win/message_loop.h"
#include "platform/win/move_size.h"
#include "platform/win/timers.h"
#include "platform/win/window.h"
#include "platform/win/window_surfaces.h"

namespace {

namespace drv = platform::testing;
using platform::testing::MessageLog;

// The menu bar loaded as resource 7. The first field nests each entry: 0 is a bar title, 1 an item
// of the title above it, 2 an item of the cascade above it. File's positions are Open 0, Recent 1,
// the separator 2, the greyed Save 3 and Exit 4; Help's are Contents 0, Index 1 and Info 2. The
// tests below pick items by these positions and by these ids.
constexpr MenuTemplateItem kMenu[] = {
    {0, MF_POPUP, 0, "&File"},
    {1, MF_STRING, 2000, "&Open"},
    {1, MF_POPUP, 0, "&Recent"},
    {2, MF_STRING, 2015, "&1 a.zpr"},
    {2, MF_STRING, 2016, "&2 b.zpr"},
    {1, MF_SEPARATOR, 0, nullptr},
    {1, MF_STRING | MF_GRAYED, 2002, "&Save"},
    {1, MF_STRING, 2003, "E&xit"},
    {0, MF_POPUP | MF_RIGHTJUSTIFY, 0, "&Help"},
    {1, MF_STRING, 2131, "&Contents\tF1"},
    {1, MF_STRING, 2132, "&Index"},
    {1, MF_STRING, 2133, "&Info ..."},
};

// The pop-up menu Proc tracks on WM_CONTEXTMENU. While it is null, WM_CONTEXTMENU goes on to
// DefWindowProc. A test that sets it owns it, and TearDown destroys it.
HMENU g_context = nullptr;
// The id TrackPopupMenu returned for the context menu, or 0 when nothing was picked.
UINT g_context_pick = 0;
// The screen point taken from WM_CONTEXTMENU's lParam; TrackPopupMenu places the menu there.
POINT g_context_at{};
// Counts each WM_TIMER that reaches Proc, so a test can see that timers were dispatched while a
// menu loop ran.
int g_timer_ticks = 0;
// What Proc returns for WM_MENUCHAR, as given: the high word is the action (MNC_IGNORE, MNC_CLOSE,
// MNC_EXECUTE, MNC_SELECT) and the low word an item position.
LRESULT g_menu_char_answer = 0;

// The window procedure of every TestMenuLoopMain window. It is a plain function and cannot capture
// a test's state, so it talks to the tests through the globals above.
LRESULT Proc(HWND h, UINT m, WPARAM w, LPARAM l) {
  // Counting does not consume the message: WM_TIMER still falls through to DefWindowProc.
  if (m == WM_TIMER) ++g_timer_ticks;
  // Answered here and never passed to DefWindowProc, so the MenuCharTest case alone decides what
  // the menu does with an unknown letter.
  if (m == WM_MENUCHAR) return g_menu_char_answer;
  if (m == WM_CONTEXTMENU && g_context) {
    g_context_at = POINT{GET_X_LPARAM(l), GET_Y_LPARAM(l)};
    // With TPM_RETURNCMD the pick comes back as the return value, and the test reads it from
    // g_context_pick. TPM_RIGHTBUTTON lets a right click pick the item.
    g_context_pick = static_cast<UINT>(
        TrackPopupMenu(g_context, TPM_RIGHTBUTTON | TPM_RETURNCMD, g_context_at.x, g_context_at.y, 0, h, nullptr));
    return 0;
  }
  return DefWindowProc(h, m, w, l);
}

// Each test gets a new visible main window with the kMenu bar. Parametrised suites derive from
// this fixture to reuse the window and the input helpers.
class MenuLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Static, so the template is registered once per process although SetUp runs for every test.
    // The window class is registered again on each run, and that call must succeed each time.
    static bool registered = false;
    if (!registered) {
      platform::win::RegisterMenuTemplate(nullptr, MAKEINTRESOURCE(7), kMenu);
      registered = true;
    }
    ASSERT_TRUE(drv::RegisterTestWindowClass("TestMenuLoopMain", Proc));
    // The main window sits at (20,30) and measures 400 by 300 outside. LoadMenu builds its bar
    // from resource 7.
    main_ = CreateWindowEx(0, "TestMenuLoopMain", "m", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 30, 400, 300, nullptr,
                           LoadMenu(nullptr, MAKEINTRESOURCE(7)), nullptr, nullptr);
    // The globals outlive each test, so they are reset here; otherwise a pick or an answer could
    // leak from one test into the next.
    g_context = nullptr;
    g_context_pick = 0;
    g_timer_ticks = 0;
    g_menu_char_answer = 0;
    // Pumping here finishes the window's start-up messages before a test creates its MessageLog,
    // so the logs start clean.
    drv::PumpUntilIdle();
  }
  void TearDown() override {
    if (g_context) DestroyMenu(g_context);
    g_context = nullptr;
  }

  // The middle of bar item i in the client coordinates of the main window (a negative y: above the client area).
  POINT BarItem(int i) {
    // The rectangles are offset from the window's top-left corner, so adding the window origin
    // gives screen coordinates. For example, a title spanning x 5..45 in a window at left 20 has
    // its middle at screen x 45, which ScreenToClient then converts.
    const RECT r = platform::win::MenuBarItemRects(main_)[static_cast<std::size_t>(i)];
    RECT window{};
    GetWindowRect(main_, &window);
    POINT p{window.left + (r.left + r.right) / 2, window.top + (r.top + r.bottom) / 2};
    ScreenToClient(main_, &p);
    return p;
  }
  // Clicks item i of the innermost open pop-up menu.
  static void ClickPopupItem(int i, bool right = false) {
    // back() is the innermost pop-up. The cascade test uses front(), the first level, instead.
    HWND popup = platform::win::OpenMenuWindows().back();
    // The item rectangles are taken in the pop-up window's own coordinates, which is why the mouse
    // is injected into the pop-up and not into the main window.
    const auto layout = platform::win::LayoutPopupMenu(platform::win::MenuOfWindow(popup, nullptr));
    const RECT r = layout.items[static_cast<std::size_t>(i)];
    const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
    // The right button is needed for the context menu, which TrackPopupMenu opens with
    // TPM_RIGHTBUTTON.
    platform::win::InjectMouse(popup, right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN, x, y);
    platform::win::InjectMouse(popup, right ? WM_RBUTTONUP : WM_LBUTTONUP, x, y);
  }
  static void Key(int vk) {
    platform::win::InjectKey(WM_KEYDOWN, vk);
    platform::win::InjectKey(WM_KEYUP, vk);
  }
  // The keys arrive in the order a real keyboard gives them while Alt is held. Alt goes down as a
  // plain WM_KEYDOWN, the letter comes as WM_SYSKEYDOWN and WM_SYSKEYUP, and releasing Alt comes
  // as WM_SYSKEYUP.
  static void AltKey(int vk) {
    platform::win::InjectKey(WM_KEYDOWN, VK_MENU);
    platform::win::InjectKey(WM_SYSKEYDOWN, vk);
    platform::win::InjectKey(WM_SYSKEYUP, vk);
    platform::win::InjectKey(WM_SYSKEYUP, VK_MENU);
  }

  drv::Session session_;
  HWND main_ = nullptr;
};

// The points are set from the window rectangle and the client origin, so they hold wherever the
// window lies. The HTMENU point is 5 pixels above the client area, in the bar. The HTNOWHERE point
// lies 5 pixels outside the right edge. The streamed coordinates name the case that fails.
TEST_F(MenuLoopTest, HitTestTellsCaptionMenuBarClientAndFrame) {
  RECT w{};
  GetWindowRect(main_, &w);
  POINT client{0, 0};
  ClientToScreen(main_, &client);
  struct Case {
    POINT p;
    LRESULT hit;
  };
  const Case cases[] = {
      {{w.left + 50, w.top + 4 + 5}, HTCAPTION},
      {{w.left + 50, client.y - 5}, HTMENU},
      {{w.left + 4 + 8, w.top + 4 + 8}, HTSYSMENU},
      {{client.x + 10, client.y + 10}, HTCLIENT},
      {{w.left + 1, w.top + 100}, HTLEFT},  // the sizing frame
      {{w.right - 2, w.bottom - 2}, HTBOTTOMRIGHT},
      {{w.right + 5, w.top + 100}, HTNOWHERE},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SendMessage(main_, WM_NCHITTEST, 0, MAKEPOINTLPARAM(c.p.x, c.p.y)), c.hit) << c.p.x << "," << c.p.y;
}

// OnMenuIdle's handler runs when the loop goes idle with File open (the WM_ENTERIDLE in the log)
// and clicks Open from there. The expected order is: enter, init, the File title selected, File's
// pop-up initialised, idle, Open selected, the closing select, exit, and last the WM_COMMAND.
TEST_F(MenuLoopTest, ClickOnTheBarOpensThePopUpAndAClickOnAnItemPicksIt) {
  MessageLog log(main_, {WM_ENTERMENULOOP, WM_INITMENU, WM_INITMENUPOPUP, WM_MENUSELECT, WM_ENTERIDLE, WM_EXITMENULOOP,
                         WM_COMMAND});
  std::vector<HWND> shown;
  HMENU file = GetSubMenu(GetMenu(main_), 0);
  drv::OnMenuIdle([&](HWND) {
    shown = platform::win::OpenMenuWindows();
    EXPECT_EQ(platform::win::MenuBarHotItem(main_), 0);
    ClickPopupItem(0);
  });
  const POINT bar = BarItem(0);
  drv::ClickAt(main_, bar.x, bar.y);
  drv::PumpUntilIdle();
  ASSERT_EQ(shown.size(), 1u);
  // The handle was captured while the menu was open. Its failing IsWindow shows that the pop-up
  // window is destroyed when the loop ends.
  EXPECT_FALSE(IsWindow(shown[0]));  // the pop-up window is gone with the menu
  EXPECT_EQ(platform::win::MenuBarHotItem(main_), -1);
  EXPECT_EQ(GetActiveWindow(), main_);  // the pop-up never took the activation
  const std::vector<UINT> expected{WM_ENTERMENULOOP, WM_INITMENU,   WM_MENUSELECT,   WM_INITMENUPOPUP, WM_ENTERIDLE,
                                   WM_MENUSELECT,    WM_MENUSELECT, WM_EXITMENULOOP, WM_COMMAND};
  ASSERT_EQ(log.Messages(), expected) << log.Describe();
  const auto& e = log.Entries();
  // For a title that opens a pop-up, the low word of WM_MENUSELECT is the position (0 for File),
  // not an id.
  EXPECT_EQ(e[2].wparam, MAKEWPARAM(0, MF_POPUP | MF_HILITE | MF_MOUSESELECT));
  EXPECT_EQ(e[3].wparam, reinterpret_cast<WPARAM>(file));
  EXPECT_EQ(e[4].wparam, static_cast<WPARAM>(MSGF_MENU));
  EXPECT_EQ(e[4].lparam, reinterpret_cast<LPARAM>(shown[0]));
  EXPECT_EQ(e[5].wparam, MAKEWPARAM(2000, MF_HILITE | MF_MOUSESELECT));
  EXPECT_EQ(e[5].lparam, reinterpret_cast<LPARAM>(file));
  // A high word of 0xFFFF with a null menu is the notice that the menu closed.
  EXPECT_EQ(e[6].wparam, MAKEWPARAM(0, 0xFFFF));
  EXPECT_EQ(e[6].lparam, 0);
  // The high word 0 marks a command that came from a menu rather than from an accelerator.
  EXPECT_EQ(e[8].wparam, MAKEWPARAM(2000, 0));
}

// With a pop-up open, a click on another title opens that title's pop-up; a click on the open title closes it.
TEST_F(MenuLoopTest, ClickOnAnotherTitleOpensItsPopUp) {
  // The first idle sees File open, and the injected press opens Help. The second idle sees Help,
  // and the press on its own open title ends the loop. So exactly two menus are recorded, and the
  // log holds no command and one exit.
  MessageLog log(main_, {WM_COMMAND, WM_EXITMENULOOP});
  HMENU bar = GetMenu(main_);
  std::vector<HMENU> opened;
  drv::OnMenuIdle([&](HWND) {
    const auto windows = platform::win::OpenMenuWindows();
    opened.push_back(windows.empty() ? nullptr : platform::win::MenuOfWindow(windows.back(), nullptr));
    // The pointer moves onto Help and presses there: the first time opens Help (whether the move or the
    // press opens it), the second press on the open title closes it.
    const POINT p = BarItem(1);
    platform::win::InjectMouse(main_, WM_MOUSEMOVE, p.x, p.y);
    platform::win::InjectMouse(main_, WM_LBUTTONDOWN, p.x, p.y);
    platform::win::InjectMouse(main_, WM_LBUTTONUP, p.x, p.y);
  });
  const POINT file = BarItem(0);
  drv::ClickAt(main_, file.x, file.y);
  drv::PumpUntilIdle();
  const std::vector<HMENU> expected{GetSubMenu(bar, 0), GetSubMenu(bar, 1)};
  EXPECT_EQ(opened, expected);
  EXPECT_EQ(log.Count(WM_COMMAND), 0) << log.Describe();
  EXPECT_EQ(log.Count(WM_EXITMENULOOP), 1);
}

TEST_F(MenuLoopTest, TimersRunWhileTheMenuIsOpen) {
  // Timer 1001 fires every 100 ms. The idle handler leaves the menu open until three ticks have
  // reached Proc. The checks right after ClickAt expect the loop to have ended by then, with no
  // deadlock reported by the driver.
  SetTimer(main_, 1001, 100, nullptr);
  drv::OnMenuIdle([](HWND) {
    if (g_timer_ticks >= 3) EndMenu();  // else nothing: time passes with the menu open
  });
  const POINT bar = BarItem(0);
  drv::ClickAt(main_, bar.x, bar.y);
  EXPECT_GE(g_timer_ticks, 3);
  EXPECT_TRUE(platform::win::OpenMenuWindows().empty());
  EXPECT_EQ(drv::DeadlockCount(), 0);
}

TEST_F(MenuLoopTest, GreyedItemsAreNotPickedAndAClickOutsideClosesTheMenu) {
  // Round 0 clicks position 3, the greyed Save. That leaves the menu open, so a second idle comes.
  // Round 1 presses in the client area, which ends the loop. With no third idle, round ends at 2.
  MessageLog log(main_, {WM_COMMAND, WM_EXITMENULOOP});
  int round = 0;
  drv::OnMenuIdle([&](HWND) {
    if (round++ == 0) {
      ClickPopupItem(3);  // "Save", greyed: the menu stays open
      return;
    }
    EXPECT_EQ(platform::win::OpenMenuWindows().size(), 1u);
    POINT p{350, 250};  // the client area, far from the menu
    platform::win::InjectMouse(main_, WM_LBUTTONDOWN, p.x, p.y);
  });
  const POINT bar = BarItem(0);
  drv::ClickAt(main_, bar.x, bar.y);
  drv::PumpUntilIdle();
  EXPECT_EQ(round, 2);
  EXPECT_EQ(log.Count(WM_COMMAND), 0) << log.Describe();
  EXPECT_EQ(log.Count(WM_EXITMENULOOP), 1);
}

// Keyboard paths through the menu, each ending in the command it picks (0: none).
struct KeyCase {
  const char* name;
  std::vector<int> start;  // VK_F10 alone, or 'F' / 'H' / Space with Alt; VK_MENU: Alt pressed and let go alone
  std::vector<int> keys;   // keys inside the menu
  UINT command;
  WPARAM system_command = 0;  // a window-menu pick (WM_SYSCOMMAND) instead
};

class MenuKeyTest : public MenuLoopTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(MenuKeyTest, KeyboardWalksTheMenu) {
  // The first idle sends every key of the case. An idle after that means the keys left the menu
  // open, so EndMenu closes it; those cases expect no command.
  const KeyCase& c = GetParam();
  MessageLog log(main_, {WM_COMMAND, WM_SYSCOMMAND, WM_ENTERMENULOOP, WM_EXITMENULOOP});
  bool sent = false;
  drv::OnMenuIdle([&](HWND) {
    if (sent) {
      EndMenu();  // the keys are spent and the menu is still open
      return;
    }
    sent = true;
    for (int vk : c.keys) Key(vk);
  });
  // F10 and a lone Alt are sent as plain key presses. Any other start key goes with Alt held.
  for (int vk : c.start) {
    if (vk == VK_F10) Key(VK_F10);
    else if (vk == VK_MENU) Key(VK_MENU);
    else AltKey(vk);
  }
  drv::PumpUntilIdle();
  // Exactly one enter and one exit, even when the keys cross from the bar into the window menu:
  // that crossing stays inside one loop.
  EXPECT_EQ(log.Count(WM_ENTERMENULOOP), 1) << log.Describe();
  EXPECT_EQ(log.Count(WM_EXITMENULOOP), 1);
  const auto commands = log.Commands();
  if (c.command) {
    ASSERT_EQ(commands.size(), 1u) << log.Describe();
    EXPECT_EQ(commands[0].id, static_cast<int>(c.command));
  } else {
    EXPECT_TRUE(commands.empty()) << log.Describe();
  }
  std::vector<WPARAM> picks;
  // Opening the menu by keyboard logs a WM_SYSCOMMAND with SC_KEYMENU, which is dropped here;
  // 0xFFF0 masks the low bits of the command. Only picks from the window menu are kept.
  for (const auto& e : log.Entries())
    if (e.message == WM_SYSCOMMAND && (e.wparam & 0xFFF0) != SC_KEYMENU) picks.push_back(e.wparam);
  EXPECT_EQ(picks, c.system_command ? std::vector<WPARAM>{c.system_command} : std::vector<WPARAM>{}) << log.Describe();
}

// Worked paths. CascadeByRightArrow goes Down from Open to Recent, Right opens the cascade at "1
// a.zpr", Down moves to "2 b.zpr", and Return gives 2016. DownSkipsTheSeparator goes Open, Recent,
// the greyed Save, Exit, giving 2003. AltAloneThenEnter uses its first Return to open File and its
// second to pick Open. From File, Left reaches the window menu and a second Left reaches Help. 'N'
// is Minimize's mnemonic there.
INSTANTIATE_TEST_SUITE_P(
    Paths, MenuKeyTest,
    ::testing::Values(KeyCase{"AltFEnterPicksTheFirstItem", {'F'}, {VK_RETURN}, 2000},
                      KeyCase{"MnemonicInThePopUp", {'F'}, {'X'}, 2003},
                      KeyCase{"CascadeByRightArrow", {'F'}, {VK_DOWN, VK_RIGHT, VK_DOWN, VK_RETURN}, 2016},
                      KeyCase{"DownSkipsTheSeparator", {'F'}, {VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN}, 2003},
                      KeyCase{"GreyedItemIsNotPicked", {'F'}, {'S', VK_RETURN}, 0},
                      KeyCase{"F10ThenRightAndDownToHelp", {VK_F10}, {VK_RIGHT, VK_DOWN, VK_RETURN}, 2131},
                      KeyCase{"AltAloneThenEnter", {VK_MENU}, {VK_RETURN, VK_RETURN}, 2000},
                      KeyCase{"LeftPassesTheWindowMenuToTheLastTitle", {'F'}, {VK_LEFT, VK_LEFT, VK_RETURN}, 2131},
                      KeyCase{"LeftFromTheFirstTitleToTheWindowMenu", {'F'}, {VK_LEFT, 'N'}, 0, SC_MINIMIZE},
                      KeyCase{"RightFromTheLastTitleToTheWindowMenu", {'H'}, {VK_RIGHT, 'N'}, 0, SC_MINIMIZE},
                      KeyCase{"AcrossAndBack", {'F'}, {VK_LEFT, VK_RIGHT, VK_RETURN}, 2000},
                      KeyCase{"RightFromTheWindowMenuToTheFirstTitle", {VK_SPACE}, {VK_RIGHT, VK_RETURN}, 2000},
                      KeyCase{"LeftFromTheWindowMenuToTheLastTitle", {VK_SPACE}, {VK_LEFT, VK_RETURN}, 2131},
                      KeyCase{"EscapeInTheCrossedWindowMenuCloses", {'F'}, {VK_LEFT, VK_ESCAPE}, 0},
                      KeyCase{"EscapeTwiceCloses", {'F'}, {VK_ESCAPE, VK_ESCAPE}, 0},
                      KeyCase{"AltClosesTheMenu", {'H'}, {VK_MENU}, 0},
                      // A letter that several items share only moves the highlight among them; Return picks.
                      KeyCase{"SharedLetterHighlightsWithoutPicking", {'H'}, {'I'}, 0},
                      KeyCase{"SharedLetterThenReturnPicksTheFirst", {'H'}, {'I', VK_RETURN}, 2132},
                      KeyCase{"SharedLetterTwiceMovesToTheNext", {'H'}, {'I', 'I', VK_RETURN}, 2133},
                      KeyCase{"SharedLetterWrapsAround", {'H'}, {'I', 'I', 'I', VK_RETURN}, 2132}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

// Moving along the bar with a drop-down open: a greyed title opens none, and the next title's opens again.
TEST_F(MenuLoopTest, RightAcrossAGreyedTitleKeepsTheDropDownsOpen) {
  // A bar of its own with a greyed middle title. Since the menu is built here, the expected
  // handles are known exactly.
  HMENU bar = CreateMenu();
  HMENU file = CreatePopupMenu(), reverse = CreatePopupMenu(), help = CreatePopupMenu();
  AppendMenu(file, MF_STRING, 3000, "&Open");
  AppendMenu(reverse, MF_STRING, 3100, "&Read");
  AppendMenu(help, MF_STRING, 3200, "&Contents");
  AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
  AppendMenu(bar, MF_POPUP | MF_GRAYED, reinterpret_cast<UINT_PTR>(reverse), "&Reverse documentation");
  AppendMenu(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(help), "&Help");
  HMENU old = GetMenu(main_);
  SetMenu(main_, bar);
  std::vector<HMENU> open_after;
  int round = 0;
  // Each idle records the innermost open menu. Right moves from File onto the greyed title
  // (nothing opens), Right again reaches Help (its drop-down opens), and Left returns to the
  // greyed title (nothing again). The fourth idle ends the loop, which gives {file, null, help,
  // null}.
  drv::OnMenuIdle([&](HWND) {
    const auto windows = platform::win::OpenMenuWindows();
    open_after.push_back(windows.empty() ? nullptr : platform::win::MenuOfWindow(windows.back(), nullptr));
    if (++round <= 2) Key(VK_RIGHT);
    else if (round == 3) Key(VK_LEFT);
    else EndMenu();
  });
  AltKey('F');
  drv::PumpUntilIdle();
  EXPECT_EQ(open_after, (std::vector<HMENU>{file, nullptr, help, nullptr}));
  // The old bar is put back before DestroyMenu, so the window never keeps a destroyed menu.
  // DestroyMenu also destroys the three pop-ups.
  SetMenu(main_, old);
  DestroyMenu(bar);
}

// The window menu opened right after Maximize shows the maximized window's items.
TEST_F(MenuLoopTest, TheWindowMenuFollowsTheStateWhenItOpens) {
  std::vector<std::pair<bool, bool>> greyed;  // Minimize, Maximize
  // The first two loops open the window menu straight away with Alt+Space, once in the normal
  // state and once maximized, and record whether Minimize and Maximize are greyed.
  drv::OnMenuIdle([&](HWND) {
    HMENU menu = GetSystemMenu(main_, FALSE);
    greyed.emplace_back((GetMenuState(menu, SC_MINIMIZE, MF_BYCOMMAND) & MF_GRAYED) != 0,
                        (GetMenuState(menu, SC_MAXIMIZE, MF_BYCOMMAND) & MF_GRAYED) != 0);
    EndMenu();
  });
  AltKey(VK_SPACE);
  drv::PumpUntilIdle();
  SendMessage(main_, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
  AltKey(VK_SPACE);
  drv::PumpUntilIdle();
  SendMessage(main_, WM_SYSCOMMAND, SC_RESTORE, 0);
  // This time the loop starts on File while the window is restored. The handler installed next,
  // before the pump that runs the loop, maximizes the window inside the loop and only then crosses
  // to the window menu. The third record shows the window menu is brought up to date on crossing
  // too.
  AltKey('F');
  bool crossed = false;
  drv::OnMenuIdle([&](HWND) {
    if (!crossed) {
      crossed = true;
      SendMessage(main_, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
      Key(VK_LEFT);  // from the first title over to the window menu
      return;
    }
    HMENU menu = GetSystemMenu(main_, FALSE);
    greyed.emplace_back((GetMenuState(menu, SC_MINIMIZE, MF_BYCOMMAND) & MF_GRAYED) != 0,
                        (GetMenuState(menu, SC_MAXIMIZE, MF_BYCOMMAND) & MF_GRAYED) != 0);
    EndMenu();
  });
  drv::PumpUntilIdle();
  EXPECT_EQ(greyed, (std::vector<std::pair<bool, bool>>{{false, false}, {false, true}, {false, true}}));
}

TEST_F(MenuLoopTest, RightClickOpensTheContextMenuAtThePointer) {
  // The test owns this menu through g_context, and TearDown destroys it.
  g_context = CreatePopupMenu();
  AppendMenu(g_context, MF_STRING, 2800, "&Copy");
  AppendMenu(g_context, MF_STRING, 2801, "&Paste");
  MessageLog log(main_, {WM_CONTEXTMENU, WM_ENTERMENULOOP, WM_INITMENUPOPUP, WM_EXITMENULOOP});
  RECT placed{};
  drv::OnMenuIdle([&](HWND) {
    GetWindowRect(platform::win::OpenMenuWindows().back(), &placed);
    ClickPopupItem(1, true);
  });
  // The right click is at client (40,50). The pop-up's top-left must land on that point in screen
  // coordinates, and the right-button click on position 1 picks Paste, 2801.
  platform::win::InjectMouse(main_, WM_RBUTTONDOWN, 40, 50);
  platform::win::InjectMouse(main_, WM_RBUTTONUP, 40, 50);
  drv::PumpUntilIdle();
  POINT expect{40, 50};
  ClientToScreen(main_, &expect);
  EXPECT_EQ(g_context_at.x, expect.x);
  EXPECT_EQ(g_context_at.y, expect.y);
  EXPECT_EQ(placed.left, expect.x);
  EXPECT_EQ(placed.top, expect.y);
  EXPECT_EQ(g_context_pick, 2801u);
  const std::vector<UINT> expected{WM_CONTEXTMENU, WM_ENTERMENULOOP, WM_INITMENUPOPUP, WM_EXITMENULOOP};
  EXPECT_EQ(log.Messages(), expected) << log.Describe();
  // The wParam of WM_EXITMENULOOP is TRUE for a loop run by TrackPopupMenu, and FALSE for a bar's
  // loop.
  EXPECT_EQ(log.Entries()[3].wparam, static_cast<WPARAM>(TRUE));  // a pop-up menu's loop
}

TEST_F(MenuLoopTest, OpenMenuIsPaintedWithItsTitleAndItemHighlighted) {
  drv::OnMenuIdle([&](HWND) {
    HWND popup = platform::win::OpenMenuWindows().back();
    // Both the bar and the pop-up are read from their own top-level surfaces. The title rectangle
    // is in the main window's coordinates, and the item rectangle is in the pop-up's.
    auto bar_surface = platform::win::FindTopLevelSurface(main_);
    auto popup_surface = platform::win::FindTopLevelSurface(popup);
    ASSERT_TRUE(bar_surface && popup_surface);
    const RECT title = platform::win::MenuBarItemRects(main_)[0];
    const RECT item = platform::win::LayoutPopupMenu(GetSubMenu(GetMenu(main_), 0)).items[0];
    const std::uint32_t highlight = 0x000080;  // the classic selection blue
    EXPECT_EQ(bar_surface->Pixel(title.left + 1, title.top + 1), highlight);
    EXPECT_EQ(popup_surface->Pixel(item.left + 1, item.top + 1), highlight);
    EndMenu();
  });
  // Only the key-downs are sent: the menu opens on Alt+F's key-down, and the handler closes it
  // after checking the pixels.
  platform::win::InjectKey(WM_KEYDOWN, VK_MENU);
  platform::win::InjectKey(WM_SYSKEYDOWN, 'F');
  drv::PumpUntilIdle();
}

}  // namespace

namespace {

// A letter that no item has: the owner's WM_MENUCHAR answer decides what happens.
struct MenuCharCase {
  // Each case gives the owner's WM_MENUCHAR answer and its expected outcome.
  const char* name;
  int start;               // Alt+start opens the menu ('Q': no bar title has it)
  std::vector<int> keys;   // keys inside the menu
  LRESULT answer;
  UINT command;            // 0: none
  int beeps;
  bool open_after_keys;    // the menu is still open after the keys
};

class MenuCharTest : public MenuLoopTest, public ::testing::WithParamInterface<MenuCharCase> {};

TEST_P(MenuCharTest, OwnersAnswerDecides) {
  // Proc returns this answer for the one WM_MENUCHAR the letter raises.
  const MenuCharCase& c = GetParam();
  g_menu_char_answer = c.answer;
  MessageLog log(main_, {WM_MENUCHAR, WM_COMMAND});
  // Only the beeps made during this test are counted, by taking the difference from this starting
  // value.
  const int beeps = platform::win::BeepCount();
  int round = 0;
  bool open_after_keys = false;
  drv::OnMenuIdle([&](HWND) {
    // The keys go in at the first idle. A second idle means the menu survived them; it is recorded
    // and closed.
    if (round++ == 0) {
      for (int vk : c.keys) Key(vk);
      return;
    }
    open_after_keys = true;
    EndMenu();
  });
  AltKey(c.start);
  drv::PumpUntilIdle();
  EXPECT_EQ(platform::win::BeepCount() - beeps, c.beeps);
  EXPECT_EQ(open_after_keys, c.open_after_keys);
  ASSERT_EQ(log.Count(WM_MENUCHAR), 1) << log.Describe();
  const auto& asked = log.Entries()[0];
  // Alt+Q matches no title, so the question concerns the bar itself, with flags 0. 'Q' inside File
  // concerns File's pop-up, with MF_POPUP. Either way the character asked about is the lowercase
  // 'q'.
  const bool on_bar = c.start == 'Q';
  EXPECT_EQ(asked.wparam, MAKEWPARAM('q', on_bar ? 0 : MF_POPUP));
  EXPECT_EQ(asked.lparam, reinterpret_cast<LPARAM>(on_bar ? GetMenu(main_) : GetSubMenu(GetMenu(main_), 0)));
  const auto commands = log.Commands();
  if (c.command) {
    ASSERT_EQ(commands.size(), 1u) << log.Describe();
    EXPECT_EQ(commands[0].id, static_cast<int>(c.command));
  } else {
    EXPECT_TRUE(commands.empty()) << log.Describe();
  }
}

// The low word of each answer is a position in File or on the bar. Position 4 is Exit (2003), and
// position 2 is the separator, which beeps and keeps the menu open, as position 40 past the end
// does. MNC_SELECT only highlights, so Return is needed to pick. On the bar, position 1 opens
// Help, and Return then picks Contents (2131). An ignored bar letter beeps once and opens no menu
// at all.
INSTANTIATE_TEST_SUITE_P(
    Answers, MenuCharTest,
    ::testing::Values(MenuCharCase{"IgnoreBeepsAndTheMenuStays", 'F', {'Q'}, MAKELRESULT(0, MNC_IGNORE), 0, 1, true},
                      MenuCharCase{"CloseEndsTheMenu", 'F', {'Q'}, MAKELRESULT(0, MNC_CLOSE), 0, 0, false},
                      MenuCharCase{"ExecutePicksTheItem", 'F', {'Q'}, MAKELRESULT(4, MNC_EXECUTE), 2003, 0, false},
                      MenuCharCase{"SelectOnlyHighlights", 'F', {'Q', VK_RETURN}, MAKELRESULT(4, MNC_SELECT), 2003, 0, false},
                      MenuCharCase{"ExecuteOfASeparatorBeeps", 'F', {'Q'}, MAKELRESULT(2, MNC_EXECUTE), 0, 1, true},
                      MenuCharCase{"ItemPastTheEndBeeps", 'F', {'Q'}, MAKELRESULT(40, MNC_EXECUTE), 0, 1, true},
                      MenuCharCase{"BarLetterOpensTheTitleAnswered", 'Q', {VK_RETURN}, MAKELRESULT(1, MNC_EXECUTE), 2131, 0,
                                   false},
                      MenuCharCase{"BarLetterIgnoredOpensNothing", 'Q', {}, MAKELRESULT(0, MNC_IGNORE), 0, 1, false}),
    [](const ::testing::TestParamInfo<MenuCharCase>& info) { return std::string(info.param.name); });

TEST_F(MenuLoopTest, EachClosingPopUpIsUninitialisedInnermostFirst) {
  // Down moves from Open to Recent, Right opens the cascade, and Return picks "1 a.zpr". Two
  // pop-ups are initialised and both are uninitialised, Recent before File, ahead of the exit and
  // the command.
  MessageLog log(main_, {WM_INITMENUPOPUP, WM_UNINITMENUPOPUP, WM_EXITMENULOOP, WM_COMMAND});
  drv::OnMenuIdle([&](HWND) {
    for (int vk : {VK_DOWN, VK_RIGHT, VK_RETURN}) Key(vk);  // File, Recent, "1 a.zpr"
  });
  AltKey('F');
  drv::PumpUntilIdle();
  HMENU file = GetSubMenu(GetMenu(main_), 0);
  HMENU recent = GetSubMenu(file, 1);
  const std::vector<UINT> expected{WM_INITMENUPOPUP, WM_INITMENUPOPUP, WM_UNINITMENUPOPUP,
                                   WM_UNINITMENUPOPUP, WM_EXITMENULOOP,  WM_COMMAND};
  ASSERT_EQ(log.Messages(), expected) << log.Describe();
  EXPECT_EQ(log.Entries()[2].wparam, reinterpret_cast<WPARAM>(recent));
  EXPECT_EQ(log.Entries()[3].wparam, reinterpret_cast<WPARAM>(file));
}

TEST_F(MenuLoopTest, CascadeOpensAfterThePointerRestsOnItsItem) {
  // The timer keeps the idle handler being called while the menu waits for the cascade delay.
  SetTimer(main_, 1001, 100, nullptr);  // time goes on while the menu waits
  auto levels = [] { return platform::win::OpenMenuWindows().size(); };
  auto hover = [](int i) {
    // The pointer is always moved over the first-level pop-up (File), even when the cascade is
    // open.
    HWND popup = platform::win::OpenMenuWindows().front();
    const RECT r = platform::win::LayoutPopupMenu(platform::win::MenuOfWindow(popup, nullptr)).items[static_cast<std::size_t>(i)];
    platform::win::InjectMouse(popup, WM_MOUSEMOVE, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  };
  // The phases run in order, one step per idle. Hover over Recent and start the clock. Wait until
  // the cascade opens. Leave, come back and leave again within the delay. Wait twice the delay to
  // confirm that nothing opened. Click Recent. Check that it opened at once.
  enum { kHoverRecent, kWaitForCascade, kAwayAndBack, kWaitWithout, kClick, kDone } phase = kHoverRecent;
  DWORD since = 0;
  DWORD opened_after = 0;
  std::size_t open_while_waiting = 0, open_after_moving_away = 0, open_after_click = 0;
  drv::OnMenuIdle([&](HWND) {
    switch (phase) {
      case kHoverRecent:
        hover(1);
        since = GetTickCount();
        phase = kWaitForCascade;
        return;
      case kWaitForCascade:
        // Any level above the first, seen before the delay is up, counts as a cascade that opened
        // too early.
        if (GetTickCount() - since < platform::win::kCascadeDelayMs) open_while_waiting = std::max(open_while_waiting, levels() - 1);
        if (levels() < 2) return;
        opened_after = GetTickCount() - since;
        hover(0);  // away: the cascade closes at once
        hover(1);  // and back on it, then away again before the time is up
        hover(0);
        since = GetTickCount();
        phase = kWaitWithout;
        return;
      case kWaitWithout:
        // Waiting twice the delay shows that leaving the item cancels the pending open, not merely
        // postpones it.
        if (GetTickCount() - since < 2 * platform::win::kCascadeDelayMs) return;
        open_after_moving_away = levels() - 1;
        ClickPopupItem(1);  // a click opens it at once
        phase = kClick;
        return;
      case kClick:
        open_after_click = levels() - 1;
        phase = kDone;
        EndMenu();
        return;
      default: EndMenu();
    }
  });
  const POINT bar = BarItem(0);
  drv::ClickAt(main_, bar.x, bar.y);
  drv::PumpUntilIdle();
  EXPECT_EQ(phase, kDone);
  EXPECT_EQ(open_while_waiting, 0u);
  EXPECT_GE(opened_after, platform::win::kCascadeDelayMs);
  // The cascade must open no earlier than the delay and at most 100 ms after it.
  EXPECT_LT(opened_after, platform::win::kCascadeDelayMs + 100);
  EXPECT_EQ(open_after_moving_away, 0u);
  EXPECT_EQ(open_after_click, 1u);
}

// The items of a window menu by style and state: id and greyed.
struct SystemMenuCase {
  const char* name;
  DWORD style;
  int show;  // SW_SHOWNORMAL, SW_MAXIMIZE, SW_MINIMIZE
  std::vector<std::pair<UINT, bool>> items;
};

class SystemMenuItemsTest : public MenuLoopTest, public ::testing::WithParamInterface<SystemMenuCase> {};

TEST_P(SystemMenuItemsTest, FollowStyleAndState) {
  const SystemMenuCase& c = GetParam();
  // A window of its own for each style, created with the main class.
  HWND w = CreateWindowEx(0, "TestMenuLoopMain", "s", c.style, 10, 10, 200, 150, nullptr, nullptr, nullptr, nullptr);
  ShowWindow(w, c.show);
  // This is called before reading, so the greyed flags follow the state ShowWindow just set.
  platform::win::UpdateSystemMenuState(w);
  HMENU menu = GetSystemMenu(w, FALSE);
  if (c.items.empty()) {
    EXPECT_EQ(menu, nullptr);
    return;
  }
  ASSERT_NE(menu, nullptr);
  std::vector<std::pair<UINT, bool>> items;
  for (int i = 0; i < GetMenuItemCount(menu); ++i) {
    const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
    items.emplace_back(GetMenuItemID(menu, i), (state & MF_GRAYED) != 0);
  }
  EXPECT_EQ(items, c.items);
}

constexpr UINT kSep = 0;
// Normal: only Restore is greyed. Maximized: Restore is enabled, while Move, Size and Maximize are
// greyed. A WS_SYSMENU popup with a caption gets Move, a separator and Close. Without WS_SYSMENU,
// GetSystemMenu returns null.
INSTANTIATE_TEST_SUITE_P(
    Styles, SystemMenuItemsTest,
    ::testing::Values(
        SystemMenuCase{"MainWindow",
                       WS_OVERLAPPEDWINDOW,
                       SW_SHOWNORMAL,
                       {{SC_RESTORE, true}, {SC_MOVE, false}, {SC_SIZE, false}, {SC_MINIMIZE, false}, {SC_MAXIMIZE, false},
                        {kSep, false}, {SC_CLOSE, false}}},
        SystemMenuCase{"MaximizedMainWindow",
                       WS_OVERLAPPEDWINDOW,
                       SW_MAXIMIZE,
                       {{SC_RESTORE, false}, {SC_MOVE, true}, {SC_SIZE, true}, {SC_MINIMIZE, false}, {SC_MAXIMIZE, true},
                        {kSep, false}, {SC_CLOSE, false}}},
        SystemMenuCase{"Dialog", WS_POPUP | WS_CAPTION | WS_SYSMENU, SW_SHOWNORMAL, {{SC_MOVE, false}, {kSep, false}, {SC_CLOSE, false}}},
        SystemMenuCase{"NoWindowMenu", WS_POPUP | WS_CAPTION, SW_SHOWNORMAL, {}}),
    [](const ::testing::TestParamInfo<SystemMenuCase>& info) { return std::string(info.param.name); });

TEST_F(MenuLoopTest, AltSpaceOpensTheWindowMenuAndItsPickIsASysCommand) {
  HMENU system = GetSystemMenu(main_, FALSE);
  char close[32] = {};
  GetMenuString(system, static_cast<UINT>(SC_CLOSE), close, sizeof(close), MF_BYCOMMAND);
  EXPECT_STREQ(close, "&Close\tAlt+F4");
  // Log order: SC_KEYMENU, init, popup init, Restore highlighted first (greyed), Minimize
  // highlighted by 'N', uninit, the closing select, then SC_MINIMIZE. No WM_COMMAND appears.
  MessageLog log(main_, {WM_INITMENU, WM_INITMENUPOPUP, WM_MENUSELECT, WM_UNINITMENUPOPUP, WM_SYSCOMMAND, WM_COMMAND});
  RECT placed{};
  drv::OnMenuIdle([&](HWND) {
    GetWindowRect(platform::win::OpenMenuWindows().back(), &placed);
    Key('N');  // Mi&nimize
  });
  AltKey(VK_SPACE);
  drv::PumpUntilIdle();
  EXPECT_TRUE(IsIconic(main_));
  const std::vector<UINT> expected{WM_SYSCOMMAND, WM_INITMENU,        WM_INITMENUPOPUP, WM_MENUSELECT,
                                   WM_MENUSELECT, WM_UNINITMENUPOPUP, WM_MENUSELECT,    WM_SYSCOMMAND};
  ASSERT_EQ(log.Messages(), expected) << log.Describe();
  const auto& e = log.Entries();
  EXPECT_EQ(e[0].wparam, SC_KEYMENU);
  // The lParam of SC_KEYMENU is the key that opened the menu, here the space.
  EXPECT_EQ(e[0].lparam, ' ');
  EXPECT_EQ(e[1].wparam, reinterpret_cast<WPARAM>(system));
  EXPECT_EQ(HIWORD(e[2].lparam), TRUE);  // the window menu
  EXPECT_EQ(e[3].wparam, MAKEWPARAM(SC_RESTORE, MF_GRAYED | MF_HILITE | MF_SYSMENU));
  EXPECT_EQ(e[4].wparam, MAKEWPARAM(SC_MINIMIZE, MF_HILITE | MF_SYSMENU));
  // The window menu's uninit carries MF_SYSMENU in the high word.
  EXPECT_EQ(e[5].lparam, MAKELPARAM(0, MF_SYSMENU));
  EXPECT_EQ(e[7].wparam, SC_MINIMIZE);
  // An lParam of 0 marks a pick made by keyboard; a mouse pick carries the point instead.
  EXPECT_EQ(e[7].lparam, 0);
  // Under the window-menu box of the caption.
  RECT w{};
  GetWindowRect(main_, &w);
  const RECT box = platform::win::SystemMenuBoxRect(main_);
  // SystemMenuBoxRect is relative to the window, so the pop-up opens at the box's left edge, just
  // below the box.
  EXPECT_EQ(placed.left, w.left + box.left);
  EXPECT_EQ(placed.top, w.top + box.bottom);
}

// A second press on the window-menu box within the double-click time closes the window; later it only closes
// the menu. A double click given as such (headless input) closes it too.
TEST_F(MenuLoopTest, DoubleClickOnTheWindowMenuBoxClosesTheWindow) {
  struct Case {
    int after_ms;
    UINT second;
    bool closes;
  };
  // Each case gets a new window, since two of the three close it. ClickAt makes the first press,
  // which opens the window menu. At the first idle the virtual clock moves on after_ms (in
  // nanoseconds, hence the factor of 1'000'000), and the second press follows.
  for (const Case c : {Case{100, WM_LBUTTONDOWN, true}, Case{static_cast<int>(GetDoubleClickTime()) + 100, WM_LBUTTONDOWN, false},
                       Case{0, WM_LBUTTONDBLCLK, true}}) {
    HWND win = CreateWindowEx(0, "TestMenuLoopMain", "d", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 20, 30, 400, 300, nullptr,
                              nullptr, nullptr, nullptr);
    MessageLog log(win, {WM_SYSCOMMAND, WM_CLOSE});
    RECT w{};
    GetWindowRect(win, &w);
    const RECT box = platform::win::SystemMenuBoxRect(win);
    POINT p{w.left + (box.left + box.right) / 2, w.top + (box.top + box.bottom) / 2};
    ScreenToClient(win, &p);
    bool pressed = false;
    drv::OnMenuIdle([&](HWND) {
      // An idle after the second press means the menu outlived it, so EndMenu ends the loop.
      if (pressed) {
        EndMenu();
        return;
      }
      pressed = true;
      platform::sys::AdvanceVirtualClock(static_cast<std::int64_t>(c.after_ms) * 1'000'000);
      platform::win::InjectMouse(win, c.second, p.x, p.y);
      platform::win::InjectMouse(win, WM_LBUTTONUP, p.x, p.y);
    });
    drv::ClickAt(win, p.x, p.y);
    drv::PumpUntilIdle();
    // Clearing the handler drops its references to this iteration's locals before they go out of
    // scope.
    drv::OnMenuIdle(nullptr);
    EXPECT_EQ(!IsWindow(win), c.closes) << c.after_ms;
    EXPECT_TRUE(platform::win::OpenMenuWindows().empty());
    EXPECT_EQ(log.Count(WM_CLOSE), c.closes ? 1 : 0) << log.Describe();
    bool sc_close = false;
    // Closing must go through SC_CLOSE and then WM_CLOSE, which DefWindowProc answers by
    // destroying the window.
    for (const auto& e : log.Entries()) sc_close = sc_close || (e.message == WM_SYSCOMMAND && e.wparam == SC_CLOSE);
    EXPECT_EQ(sc_close, c.closes) << log.Describe();
    if (IsWindow(win)) DestroyWindow(win);
  }
}

TEST_F(MenuLoopTest, ClickOnTheWindowMenuBoxThenCloseClosesTheWindow) {
  MessageLog log(main_, {WM_SYSCOMMAND, WM_CLOSE});
  drv::OnMenuIdle([&](HWND) {
    HMENU menu = platform::win::MenuOfWindow(platform::win::OpenMenuWindows().back(), nullptr);
    // Close is the last item of the window menu.
    ClickPopupItem(GetMenuItemCount(menu) - 1);  // Close
  });
  RECT w{};
  GetWindowRect(main_, &w);
  const RECT box = platform::win::SystemMenuBoxRect(main_);
  POINT p{w.left + (box.left + box.right) / 2, w.top + (box.top + box.bottom) / 2};
  ScreenToClient(main_, &p);
  drv::ClickAt(main_, p.x, p.y);
  drv::PumpUntilIdle();
  EXPECT_FALSE(IsWindow(main_));
  ASSERT_EQ(log.Count(WM_SYSCOMMAND), 2) << log.Describe();  // the click on the box, then Close
  // The first WM_SYSCOMMAND is the click on the box, SC_MOUSEMENU combined with HTSYSMENU. The
  // second is the Close pick.
  EXPECT_EQ(log.Entries()[0].wparam, SC_MOUSEMENU | static_cast<WPARAM>(HTSYSMENU));
  EXPECT_EQ(log.Entries()[1].wparam, SC_CLOSE);
  EXPECT_NE(log.Entries()[1].lparam, 0);  // picked by mouse: the point
  EXPECT_EQ(log.Count(WM_CLOSE), 1);
}

}  // namespace

namespace {

// The window menu's Move and Size by keys, and by the pointer: where the window ends up.
struct MoveSizeCase {
  // A move or size command, its keys, and the expected change of each window edge.
  const char* name;
  WPARAM command;
  std::vector<int> keys;
  RECT change;  // of the window rectangle's left, top, right, bottom
};

class MoveSizeTest : public MenuLoopTest, public ::testing::WithParamInterface<MoveSizeCase> {};

TEST_P(MoveSizeTest, WindowFollowsTheKeys) {
  const MoveSizeCase& c = GetParam();
  RECT before{};
  GetWindowRect(main_, &before);
  MessageLog log(main_, {WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE});
  bool sent = false;
  // The handler also runs while the move or size loop tracks. The first call sends the keys; a
  // later call means tracking still runs, so EndMenu stops it.
  drv::OnMenuIdle([&](HWND) {
    if (sent) {
      EndMenu();  // the keys are spent and it still tracks
      return;
    }
    sent = true;
    for (int vk : c.keys) Key(vk);
  });
  // Posted rather than sent, so the command runs from PumpUntilIdle while the handler is in place.
  PostMessage(main_, WM_SYSCOMMAND, c.command, 0);
  drv::PumpUntilIdle();
  RECT after{};
  GetWindowRect(main_, &after);
  const RECT change{after.left - before.left, after.top - before.top, after.right - before.right, after.bottom - before.bottom};
  EXPECT_TRUE(EqualRect(&change, &c.change)) << change.left << "," << change.top << "," << change.right << "," << change.bottom;
  // Exactly one enter and one exit of the move/size loop, whether it ends by Return, by Escape or
  // by EndMenu.
  const std::vector<UINT> expected{WM_ENTERSIZEMOVE, WM_EXITSIZEMOVE};
  EXPECT_EQ(log.Messages(), expected);
}

constexpr int kStep = platform::win::kMoveSizeStep;
// MoveByArrows: Right, Right, Down move every edge by (2k, k). For SC_SIZE, the first arrow
// chooses an edge and each later one moves it by one step. So three Rights grow the right edge by
// 2k, Left then Right moves the left edge in by k, and Up, Up moves the top out by k.
// UnfinishedTrackingIsUndone has no Return, so EndMenu ends tracking and the window goes back.
INSTANTIATE_TEST_SUITE_P(
    Keys, MoveSizeTest,
    ::testing::Values(MoveSizeCase{"MoveByArrows", SC_MOVE, {VK_RIGHT, VK_RIGHT, VK_DOWN, VK_RETURN}, {2 * kStep, kStep, 2 * kStep, kStep}},
                      MoveSizeCase{"EscapePutsItBack", SC_MOVE, {VK_RIGHT, VK_DOWN, VK_ESCAPE}, {0, 0, 0, 0}},
                      MoveSizeCase{"SizeRightEdge", SC_SIZE, {VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RETURN}, {0, 0, 2 * kStep, 0}},
                      MoveSizeCase{"SizeLeftEdgeInward", SC_SIZE, {VK_LEFT, VK_RIGHT, VK_RETURN}, {kStep, 0, 0, 0}},
                      MoveSizeCase{"SizeTopEdgeOutward", SC_SIZE, {VK_UP, VK_UP, VK_RETURN}, {0, -kStep, 0, 0}},
                      MoveSizeCase{"SizeStopsAtTheSmallestSize",
                                   SC_SIZE,
                                   [] {
                                     std::vector<int> keys{VK_DOWN};  // the bottom edge, then up far past the least
                                     keys.insert(keys.end(), 60, VK_UP);
                                     keys.push_back(VK_RETURN);
                                     return keys;
                                   }(),
                                   {0, 0, 0, 27 - 300}},  // SM_CYMINTRACK high, from 300
                      MoveSizeCase{"UnfinishedTrackingIsUndone", SC_MOVE, {VK_LEFT}, {0, 0, 0, 0}}),
    [](const ::testing::TestParamInfo<MoveSizeCase>& info) { return std::string(info.param.name); });

TEST_F(MenuLoopTest, MoveFollowsThePointerUntilAClick) {
  // SC_MOVE puts the pointer on the caption. Moving it by (30,20) and pressing drops the window
  // there, with its width kept.
  drv::OnMenuIdle([&](HWND) {
    POINT grip{};
    GetCursorPos(&grip);  // the pointer rides on the caption
    POINT to{grip.x + 30, grip.y + 20};
    ScreenToClient(main_, &to);
    platform::win::InjectMouse(main_, WM_MOUSEMOVE, to.x, to.y);
    platform::win::InjectMouse(main_, WM_LBUTTONDOWN, to.x, to.y);
  });
  RECT before{};
  GetWindowRect(main_, &before);
  PostMessage(main_, WM_SYSCOMMAND, SC_MOVE, 0);
  drv::PumpUntilIdle();
  RECT after{};
  GetWindowRect(main_, &after);
  EXPECT_EQ(after.left - before.left, 30);
  EXPECT_EQ(after.top - before.top, 20);
  EXPECT_EQ(after.right - after.left, before.right - before.left);
}

}  // namespace
