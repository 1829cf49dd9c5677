// Plain control looks.
#include <gtest/gtest.h>

#include "platform/gdi/call_log.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/sys_colors.h"
#include "platform/win/control_looks.h"
#include "tests/platform/gdi/canvas_fixture.h"

namespace {

using platform::gdi::testing::Canvas;

// Counts the pixels of exactly that colour in the half-open area [x0,x1) by [y0,y1), read back
// from the canvas DC one pixel at a time.
int CountIn(const Canvas& c, COLORREF colour, int x0, int y0, int x1, int y1) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += GetPixel(c.dc(), x, y) == colour;
  return n;
}

TEST(ControlPaint, ButtonTextIsCentredAndGreyWhenDisabled) {
  Canvas c(80, 24);
  // The two calls differ only in the last member of the look; with it true the text is black, with
  // it false no black remains and grey text fills the centre.
  platform::win::PaintPushButton(c.dc(), RECT{0, 0, 80, 24}, {"OK", nullptr, false, false, false, true});
  EXPECT_GT(CountIn(c, RGB(0, 0, 0), 30, 5, 50, 19), 10);
  // No black in the left part shows the text is centred, not drawn from the left edge.
  EXPECT_EQ(CountIn(c, RGB(0, 0, 0), 3, 3, 25, 21), 0);
  platform::win::PaintPushButton(c.dc(), RECT{0, 0, 80, 24}, {"OK", nullptr, false, false, false, false});
  EXPECT_EQ(CountIn(c, RGB(0, 0, 0), 3, 3, 77, 21), 0);
  EXPECT_GT(CountIn(c, GetSysColor(COLOR_GRAYTEXT), 30, 5, 50, 19), 10);
}

// A push-like check box that is on stays latched in, with a face of its own, unlike one only pressed.
TEST(ControlPaint, PushLikeCheckBoxThatIsOnShowsItsOnState) {
  const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
  struct Case {
    bool pushed, checked;
    bool light_face;
  };
  // Off, only pressed, and on: only the checked case is expected to give the light face.
  for (const Case& k : {Case{false, false, false}, Case{true, false, false}, Case{false, true, true}}) {
    Canvas c(80, 24);
    platform::win::ButtonLook look;
    look.text = "Cycl. Read";
    look.pushed = k.pushed;
    look.checked = k.checked;
    platform::win::PaintPushButton(c.dc(), RECT{0, 0, 80, 24}, look);
    // The face left of the text, inside the edge.
    EXPECT_EQ(CountIn(c, light, 3, 3, 10, 21) > 20, k.light_face) << k.pushed << k.checked;
  }
}

// A check box without a text shows the focus round its box.
TEST(ControlPaint, CheckBoxWithoutTextShowsItsFocus) {
  // Both canvases get the same look except for focused, so every pixel that differs belongs to the
  // focus mark.
  Canvas plain(18, 16), focused(18, 16);
  platform::win::CheckLook look;
  for (const bool radio : {false, true}) {
    SCOPED_TRACE(radio);
    look.radio = radio;
    look.focused = false;
    platform::win::PaintCheckButton(plain.dc(), RECT{0, 0, 18, 16}, look);
    look.focused = true;
    platform::win::PaintCheckButton(focused.dc(), RECT{0, 0, 18, 16}, look);
    int differ = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 18; ++x) differ += GetPixel(plain.dc(), x, y) != GetPixel(focused.dc(), x, y);
    // More than 12 differing pixels is taken as a focus mark that can be seen, for the check box
    // and the radio button alike.
    EXPECT_GT(differ, 12);
  }
}

TEST(ControlPaint, EditShowsTextSelectionAndCaret) {
  Canvas c(120, 22);
  platform::win::EditLook look;
  look.text = "abcdef";
  look.selection_start = 2;
  look.selection_end = 4;
  look.caret = 4;
  look.focused = true;
  platform::win::PaintEditField(c.dc(), RECT{0, 0, 120, 22}, look);
  // 3 is the left inset of the text in the field; x2 and x4 are where characters 2 and 4 start,
  // the edges of the selection.
  const int x2 = 3 + platform::win::EditTextWidth(nullptr, look.text, 2);
  const int x4 = 3 + platform::win::EditTextWidth(nullptr, look.text, 4);
  EXPECT_GT(CountIn(c, GetSysColor(COLOR_HIGHLIGHT), x2, 2, x4, 20), 10);
  // Two pixels past x4 are skipped, so the caret drawn at position 4 is left out of the count.
  EXPECT_EQ(CountIn(c, GetSysColor(COLOR_HIGHLIGHT), x4 + 2, 2, 118, 20), 0);
  EXPECT_EQ(platform::win::EditPositionAt(nullptr, look.text, 0, x4), 4);
  // An x past the end of the text gives the text's length, 6.
  EXPECT_EQ(platform::win::EditPositionAt(nullptr, look.text, 0, 500), 6);
}

TEST(ControlPaint, ListHighlightsTheSelectedRow) {
  Canvas c(80, 60);
  const std::vector<std::string> rows = {"COM1", "COM2", "COM3"};
  platform::win::ListLook look;
  look.rows = &rows;
  look.selected = 1;
  platform::win::PaintListRows(c.dc(), RECT{0, 0, 80, 60}, look);
  // Rows start 2 pixels below the top, so row 1 runs from 2 + h to 2 + 2h; the test samples the
  // middle of rows 1 and 0.
  const int h = platform::win::ListItemHeight(nullptr);
  EXPECT_EQ(GetPixel(c.dc(), 70, 2 + h + h / 2), GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(GetPixel(c.dc(), 70, 2 + h / 2), GetSysColor(COLOR_WINDOW));
}

TEST(ControlPaint, EditTabsMoveTheTextToTheNextStopOfEightAverageWidths) {
  LOGFONTA lf{};
  GetObject(GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
  // Tab stops lie every eight average character widths: with an average width of 6, stops fall at
  // 48, 96 and so on.
  const int step = 8 * platform::gdi::MeasureFontMetrics(lf).tmAveCharWidth;
  const int a = platform::win::EditTextWidth(nullptr, "ab", 2);
  ASSERT_LT(a, step);
  // "ab" is narrower than one step, so the tab moves "c" to the first stop and the width up to it
  // equals step.
  EXPECT_EQ(platform::win::EditTextWidth(nullptr, "ab\tc", 3), step);
  EXPECT_EQ(platform::win::EditTextWidth(nullptr, "ab\t\tc", 4), 2 * step);
  // All four characters end at the stop plus the width of "c".
  EXPECT_EQ(platform::win::EditTextWidth(nullptr, "ab\tc", 4), step + platform::win::EditTextWidth(nullptr, "c", 1));
  // The pieces between tabs are drawn at their stops; the tabs themselves are not drawn.
  Canvas c(200, 40);
  platform::win::EditLook look;
  look.text = "ab\tc\r\n\td";
  look.multiline = true;
  look.border = false;
  // Only calls made between StartCallLog and TakeCallLog are collected; TextOut calls are picked
  // by their prefix.
  platform::gdi::StartCallLog();
  platform::win::PaintEditField(c.dc(), RECT{0, 0, 200, 40}, look);
  std::vector<std::string> texts;
  for (const std::string& call : platform::gdi::TakeCallLog()) {
    if (call.rfind("TextOut", 0) == 0) texts.push_back(call);
  }
  platform::gdi::StopCallLog();
  // The line after "\r\n" starts one font height lower, at y = 1 + h; its tab moves "d" to the
  // first stop.
  const int h = platform::gdi::MeasureFontMetrics(lf).tmHeight;
  EXPECT_EQ(texts, (std::vector<std::string>{
                       "TextOut mem 1,1 'ab'",
                       "TextOut mem " + std::to_string(1 + step) + ",1 'c'",
                       "TextOut mem " + std::to_string(1 + step) + "," + std::to_string(1 + h) + " 'd'",
                   }));
}

}  // namespace
