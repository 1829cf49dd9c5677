// The message box's icon: MB_ICONHAND, MB_ICONQUESTION, MB_ICONEXCLAMATION and MB_ICONASTERISK each draw their
// stock icon at the top left (a red disc with a white cross, a white bubble with a blue question mark, a yellow
// triangle with a dark exclamation mark, a blue disc with a white "i"), with no black in it; the text stands right
// of it and the buttons below it. A box without an icon has none and no room for one.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "platform/backend/capture.h"
#include "platform/testing/driver.h"
#include "platform/win/controls.h"
#include "platform/win/dialog.h"
#include "platform/win/message_box.h"
#include "platform/win/window.h"

namespace {

namespace drv = platform::testing;

constexpr int kTextId = 0xFFFF;
constexpr int kIconId = 0xFFFE;
constexpr std::uint32_t kWhite = 0xFFFFFF;
constexpr std::uint32_t kBlack = 0x000000;
constexpr std::uint32_t kStopRed = 0xCC0000;
constexpr std::uint32_t kSignBlue = 0x0040C0;
constexpr std::uint32_t kWarningYellow = 0xFFCC00;
constexpr std::uint32_t kWarningMark = 0x282000;

struct Shown {
  bool has_icon = false;
  RECT box{}, icon{}, text{}, button{};
  std::map<std::uint32_t, int> colours;  // of the icon's pixels
};

// The box as shown is written to build/test-output/message_boxes/NAME.png, to be looked at.
Shown ShowBox(UINT type, const std::string& name = "") {
  Shown s;
  drv::OnAnyDialogIdle([&](HWND box) {
    if (!name.empty()) {
      const std::filesystem::path out = std::filesystem::path(ZPR_BIN_DIR).parent_path() / "test-output" / "message_boxes";
      std::filesystem::create_directories(out);
      platform::backend::SaveWindowPng(box, (out / (name + ".png")).string(), true);
    }
    HWND icon = GetDlgItem(box, kIconId);
    HWND text = GetDlgItem(box, kTextId);
    GetWindowRect(box, &s.box);
    GetWindowRect(text, &s.text);
    GetWindowRect(GetWindow(text, GW_HWNDNEXT), &s.button);
    s.has_icon = icon != nullptr;
    if (icon) {
      GetWindowRect(icon, &s.icon);
      const auto shot = platform::backend::CaptureWindow(icon);
      if (shot)
        for (int y = 0; y < shot->height(); ++y)
          for (int x = 0; x < shot->width(); ++x) ++s.colours[shot->Pixel(x, y)];
    }
    EndDialog(box, IDOK);
  });
  MessageBox(nullptr, "Datensatz \xFC" "berschreiben ?", "Box", type);
  return s;
}

TEST(MessageBoxIconTest, EachIconTypeDrawsItsSignBesideTheTextAndAboveTheButtons) {
  const struct {
    const char* name;
    UINT type;
    std::uint32_t body;  // the sign's own colour, much of the icon
    std::uint32_t mark;  // what is drawn on it
  } cases[] = {
      {"stop", MB_OK | MB_ICONSTOP, kStopRed, kWhite},
      {"question", MB_YESNO | MB_ICONQUESTION, kWhite, kSignBlue},
      {"exclamation", MB_OK | MB_ICONEXCLAMATION, kWarningYellow, kWarningMark},
      {"information", MB_OK | MB_ICONINFORMATION, kSignBlue, kWhite},
  };
  constexpr int kBodyPixels = 250;  // of 32 x 32
  constexpr int kMarkPixels = 25;
  drv::Session session;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Shown s = ShowBox(c.type, c.name);
    ASSERT_TRUE(s.has_icon);
    EXPECT_GE(s.icon.right - s.icon.left, 32);
    EXPECT_GE(s.icon.bottom - s.icon.top, 32);
    EXPECT_GE(s.colours.at(c.body), kBodyPixels);
    EXPECT_GE(s.colours.count(c.mark) ? s.colours.at(c.mark) : 0, kMarkPixels);
    EXPECT_EQ(s.colours.count(kBlack), 0u) << "black is the ink of text and frames";
    EXPECT_LE(s.icon.right, s.text.left);
    EXPECT_LE(s.icon.bottom, s.button.top);
  }
  const Shown plain = ShowBox(MB_OK);
  EXPECT_FALSE(plain.has_icon);
  const Shown stop = ShowBox(MB_OK | MB_ICONSTOP);
  EXPECT_GT(stop.text.left - stop.box.left, plain.text.left - plain.box.left + 32) << "no room left for an icon";
}

}  // namespace
