/*
 * Tests of the scope library as a loaded shared object. `ExportedSymbols` reads the whole ELF file
 * into memory, finds the dynamic symbol section and collects the defined global names, so the
 * export set can be compared with `kTrendExportNames`. The `ScopeHostTest` fixture supplies
 * `scope_` and a host window `host_`. On that fixture the tests drive the window exports before,
 * during and after an open window, check its placement and child layout, and exercise closing,
 * colour storage, wait-cursor nesting and unload/reload. The last test checks the glyph bitmaps in
 * the module's resources.
 */
#include <elf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "platform/afx/handle_map.h"
#include "platform/gdi/gdi.h"
#include "platform/win/bitmap_resources.h"
#include "platform/win/win.h"
#include "tests/scope/scope_host.h"

namespace {

using scope_test::ScopeHostTest;

// The names of the defined global symbols in the dynamic symbol table of an ELF file.
std::set<std::string> ExportedSymbols(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  // A file that cannot be opened gives an empty vector, and the size check below then returns an
  // empty set.
  std::vector<char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::set<std::string> names;
  // A file shorter than the ELF header gives an empty set rather than a read past the buffer.
  if (file.size() < sizeof(Elf64_Ehdr)) return names;
  const auto* eh = reinterpret_cast<const Elf64_Ehdr*>(file.data());
  // The whole section header table must lie inside the file. `std::size_t{...}` widens the count
  // so the product is not computed in the 16-bit field type.
  if (eh->e_shoff + std::size_t{eh->e_shnum} * sizeof(Elf64_Shdr) > file.size()) return names;
  const auto* sections = reinterpret_cast<const Elf64_Shdr*>(file.data() + eh->e_shoff);
  for (int i = 0; i < eh->e_shnum; ++i) {
    if (sections[i].sh_type != SHT_DYNSYM) continue;
    // For a `SHT_DYNSYM` section, `sh_link` is the index of the string table that holds its symbol
    // names.
    const Elf64_Shdr& strings = sections[sections[i].sh_link];
    const auto* symbols = reinterpret_cast<const Elf64_Sym*>(file.data() + sections[i].sh_offset);
    // The entry count comes from the section size: 96 bytes of 24-byte `Elf64_Sym` entries give 4
    // symbols.
    for (std::size_t k = 0; k < sections[i].sh_size / sizeof(Elf64_Sym); ++k) {
      const Elf64_Sym& s = symbols[k];
      const int bind = ELF64_ST_BIND(s.st_info);
      // Undefined symbols are imports and are skipped, as are local bindings. Only global, weak
      // and GNU-unique definitions count as exported.
      if (s.st_shndx == SHN_UNDEF || (bind != STB_GLOBAL && bind != STB_WEAK && bind != STB_GNU_UNIQUE)) continue;
      // `st_name` is a byte offset into the string table, and the name runs to its terminating
      // NUL.
      names.insert(file.data() + strings.sh_offset + s.st_name);
    }
  }
  return names;
}

TEST(ScopeLibraryFile, ShowsExactlyTheTrendFunctions) {
  const std::set<std::string> exported = ExportedSymbols(ZPR_BIN_DIR "/ZprScope2.so");
  const std::set<std::string> expected(std::begin(kTrendExportNames), std::end(kTrendExportNames));
  // Set equality fails both on an extra export and on a missing one.
  EXPECT_EQ(exported, expected);
}

TEST_F(ScopeHostTest, WindowExportsFollowTheWindowsState) {
  // Nothing needs the window before it is open, and nothing happens.
  EXPECT_EQ(scope_.GetWindowHandle(), nullptr);
  // Before any open, the getters answer 0, FALSE or null, and the setters below are accepted
  // without a window.
  EXPECT_EQ(scope_.ActivateWindow(), 0);
  EXPECT_EQ(scope_.CloseWindow(), FALSE);
  EXPECT_EQ(scope_.GetXRaster(), 0);
  EXPECT_EQ(scope_.GetYRaster(), 0);
  scope_.SetTitle("unseen");
  scope_.SetWindowPos(1, 2, 300, 200);
  scope_.SetIDCWait();

  HWND window = scope_.OpenWindow(host_);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(scope_.OpenWindow(host_), window) << "a second open gives the same window";
  EXPECT_EQ(scope_.GetWindowHandle(), window);
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_EQ(GetWindow(window, GW_OWNER), host_);
  // The grid raster is reported only while the window exists: 10 horizontal and 8 vertical
  // divisions.
  EXPECT_EQ(scope_.GetXRaster(), 10);
  EXPECT_EQ(scope_.GetYRaster(), 8);
  EXPECT_EQ(scope_.ActivateWindow(), 1);
  scope_.SetTitle("Trend \xB5s");
  EXPECT_EQ(platform::testing::Text(window), "Trend \xB5s");
  // A null title clears the caption rather than failing.
  scope_.SetTitle(nullptr);
  EXPECT_EQ(platform::testing::Text(window), "");
  scope_.SetWindowPos(10, 20, 500, 300);
  RECT r;
  GetWindowRect(window, &r);
  EXPECT_EQ(r.left, 10);
  EXPECT_EQ(r.top, 20);
  // `SetWindowPos` takes a width and height, so 10 + 500 gives right 510 and 20 + 300 gives bottom
  // 320.
  EXPECT_EQ(r.right, 510);
  EXPECT_EQ(r.bottom, 320);

  EXPECT_NE(scope_.CloseWindow(), FALSE);
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(scope_.GetWindowHandle(), nullptr);
  EXPECT_EQ(scope_.CloseWindow(), FALSE);
  // The handle of the destroyed window, passed as the parent, makes the open fail.
  EXPECT_EQ(scope_.OpenWindow(reinterpret_cast<HWND>(window)), nullptr) << "a stale parent handle";
  HWND again = scope_.OpenWindow(host_);
  ASSERT_NE(again, nullptr);
  EXPECT_NE(again, window);
}

TEST_F(ScopeHostTest, WindowLiesOverTheCallersWindowWithTheDisplayAboveTheStatusLine) {
  MoveWindow(host_, 0, 0, 900, 500, TRUE);
  HWND window = scope_.OpenWindow(host_);
  ASSERT_NE(window, nullptr);
  RECT r;
  GetWindowRect(window, &r);
  // With the host at 900 x 500, the window is inset by 100 on every side: 100..800 by 100..400.
  EXPECT_EQ(r.left, 100);
  EXPECT_EQ(r.top, 100);
  EXPECT_EQ(r.right, 800);
  EXPECT_EQ(r.bottom, 400);

  MoveWindow(window, 0, 0, 640, 480, TRUE);
  RECT client, display, status, panel;
  GetClientRect(window, &client);
  GetWindowRect(scope_test::Display(window), &display);
  GetWindowRect(GetDlgItem(window, 2006), &status);
  HWND panel_window = scope_test::Panel(window);
  ASSERT_NE(panel_window, nullptr) << "the control panel";
  GetWindowRect(panel_window, &panel);
  // The display takes the client width left over by the panel, and the panel sits flush against
  // the client's right edge.
  EXPECT_EQ(RectWidth(display), RectWidth(client) - RectWidth(panel));
  EXPECT_EQ(display.right, panel.left);
  POINT client_right{client.right, 0};
  ClientToScreen(window, &client_right);
  EXPECT_EQ(panel.right, client_right.x);
  // The status line is 20 pixels high, directly under the display.
  EXPECT_EQ(RectHeight(display), RectHeight(client) - 20);
  EXPECT_EQ(RectHeight(status), 20);
  EXPECT_EQ(status.top, display.bottom);
}

TEST_F(ScopeHostTest, TheWindowsOwnCloseLeavesNoHandle) {
  HWND window = scope_.OpenWindow(host_);
  ASSERT_NE(window, nullptr);
  // The window is closed through its own system menu rather than the export. After pumping, the
  // stored handle is cleared, so `CloseWindow` has nothing left to close.
  SendMessage(window, WM_SYSCOMMAND, SC_CLOSE, 0);
  platform::testing::PumpUntilIdle();
  EXPECT_FALSE(IsWindow(window));
  EXPECT_EQ(scope_.GetWindowHandle(), nullptr);
  EXPECT_EQ(scope_.CloseWindow(), FALSE);
  EXPECT_TRUE(IsWindow(host_));
}

// WM_NULL reaches every window of the library without a handler of its own: nothing happens.
TEST_F(ScopeHostTest, NullMessageToEveryWindowDoesNothing) {
  HWND window = scope_.OpenWindow(host_);
  ASSERT_NE(window, nullptr);
  for (HWND w : {window, scope_test::Display(window), scope_test::Panel(window)}) {
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(SendMessage(w, WM_NULL, 0, 0), 0);
  }
  platform::testing::PumpUntilIdle();
  EXPECT_TRUE(IsWindowVisible(window));
}

TEST_F(ScopeHostTest, EnterAndEscapeLeaveTheWindowOpen) {
  HWND window = scope_.OpenWindow(host_);
  ASSERT_NE(window, nullptr);
  SetFocus(scope_test::Display(window));
  platform::testing::PressKey(VK_ESCAPE);
  platform::testing::PressKey(VK_RETURN);
  EXPECT_TRUE(IsWindowVisible(window));
  EXPECT_EQ(scope_.GetWindowHandle(), window);
}

TEST_F(ScopeHostTest, ColoursHaveTheirDefaultsAndSurviveTheWindow) {
  struct Case {
    short which;
    COLORREF colour;
  };
  // Indices with no colour slot (-1, 19, 99, 104, 200) read as 0.
  const Case kDefaults[] = {
      {0, 0x00FF00}, {5, 0x0000FF}, {13, 0xF0CAA6}, {14, 0x00FF00}, {18, 0xFF00FF}, {100, 0x000000},
      {101, 0x606060}, {102, 0x0000FF}, {103, 0xFFFFFF}, {-1, 0},   {19, 0},        {99, 0},
      {104, 0},       {200, 0},
  };
  for (const Case& c : kDefaults) EXPECT_EQ(scope_.GetScopeColor(c.which), c.colour) << c.which;

  scope_.SetScopeColor(3, 0x123456);
  scope_.SetScopeColor(101, 0x202020);
  scope_.SetScopeColor(104, 0x777777);
  // Writes to indices without a slot are dropped, which is why 104 still reads 0 afterwards.
  scope_.SetScopeColor(-5, 0x777777);
  HWND window = scope_.OpenWindow(host_);
  ASSERT_NE(window, nullptr);
  // Colours are kept outside the window, so values set before the open survive its close.
  scope_.CloseWindow();
  EXPECT_EQ(scope_.GetScopeColor(3), 0x123456u);
  EXPECT_EQ(scope_.GetScopeColor(101), 0x202020u);
  EXPECT_EQ(scope_.GetScopeColor(104), 0u);
}

TEST_F(ScopeHostTest, WaitCursorNestsWhileTheWindowIsOpen) {
  HWND window = scope_.OpenWindow(host_);
  ASSERT_NE(window, nullptr);
  SetCursor(LoadCursor(nullptr, IDC_ARROW));
  scope_.SetIDCWait();
  scope_.SetIDCWait();
  EXPECT_EQ(platform::win::StockCursorId(GetCursor()), kIdcWait);
  scope_.ResetIDCWait();
  // The wait cursor is counted: two sets need two resets before the arrow returns.
  EXPECT_EQ(platform::win::StockCursorId(GetCursor()), kIdcWait);
  scope_.ResetIDCWait();
  EXPECT_EQ(platform::win::StockCursorId(GetCursor()), kIdcArrow);
}

// Loaded, opened, fed and unloaded with the window open; loaded again it starts afresh.
TEST_F(ScopeHostTest, UnloadWithAnOpenWindowAndLoadAgain) {
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // Each round sees the default again, so the 0x010203 written in round 0 does not outlive
    // `Unload` and `Load`.
    EXPECT_EQ(scope_.GetScopeColor(7), 0x800000u);
    scope_.SetScopeColor(7, 0x010203);
    HWND window = scope_.OpenWindow(host_);
    ASSERT_NE(window, nullptr);
    scope_.Feed(0, 1, "speed", "rpm", std::vector<double>(100, 5.0));
    scope_.SetTimeBase(1000);
    EXPECT_EQ(scope_.ActivateWindow(), 1);
    platform::testing::PumpUntilIdle();
    ASSERT_TRUE(scope_.Unload());
    EXPECT_FALSE(IsWindow(window));
    // Unloading with the window open must leave no window bound in the afx handle map.
    EXPECT_EQ(afx::BoundWindowCount(), 0u);
    EXPECT_TRUE(IsWindow(host_));
    ASSERT_TRUE(scope_.Load()) << platform::sys::LastLoadError();
  }
}

// The label glyphs come with the library: 5 x 7 pixels in cells of 6, in the two colours a label replaces.
TEST_F(ScopeHostTest, LabelGlyphBitmapsHoldDigitsAndCapitals) {
  struct Case {
    int id, cells;
    int cell;                // the glyph looked at: '0' in the digits, 'M' in the capitals
    const char* top_row;     // its first row
  };
  // The capitals bitmap holds 27 cells and the cell of 'M' is 77 - 64 = 13, so its top row starts
  // at x = 78.
  const Case kCases[] = {{161, 10, 0, ".###."}, {162, 27, 'M' - 64, "#...#"}};
  HDC memory = CreateCompatibleDC(nullptr);
  for (const Case& c : kCases) {
    HBITMAP bitmap = LoadBitmap(scope_.module, MAKEINTRESOURCE(c.id));
    ASSERT_NE(bitmap, nullptr) << c.id;
    BITMAP info{};
    GetObject(bitmap, sizeof info, &info);
    EXPECT_EQ(info.bmWidth, c.cells * 6) << c.id;
    EXPECT_EQ(info.bmHeight, 7) << c.id;
    HGDIOBJ old = SelectObject(memory, bitmap);
    for (int x = 0; x < 6; ++x) {
      // The sixth column of each 6-pixel cell is spacing and always has the background colour.
      const bool on = x < 5 && c.top_row[x] == '#';
      // Lit glyph pixels are 0xFFF8C0 and the rest are 0x30405C.
      EXPECT_EQ(GetPixel(memory, c.cell * 6 + x, 0), on ? 0xFFF8C0u : 0x30405Cu) << c.id << " column " << x;
    }
    SelectObject(memory, old);
    DeleteObject(bitmap);
  }
  DeleteDC(memory);
}

}  // namespace
