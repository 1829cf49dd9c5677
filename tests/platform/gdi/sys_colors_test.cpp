// The system colours and their brushes.
#include <gtest/gtest.h>

#include <cstdint>

#include "canvas_fixture.h"
#include "platform/gdi/gdi.h"
#include "platform/gdi/sys_colors.h"

namespace {

using platform::gdi::testing::Canvas;

TEST(SystemColours, ClassicSchemeCanBeChangedAndBrushesFollow) {
  EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(192, 192, 192));
  // An index outside the system colour table reads as 0 rather than failing.
  EXPECT_EQ(GetSysColor(99), 0u);
  const INT index = COLOR_GRAYTEXT;
  const COLORREF old = GetSysColor(index);
  const COLORREF mine = RGB(10, 20, 30);
  // The index and colour arrays are read in pairs, and a count of 1 changes only GRAYTEXT.
  ASSERT_TRUE(SetSysColors(1, &index, &mine));
  EXPECT_EQ(GetSysColor(COLOR_GRAYTEXT), mine);
  Canvas c(2, 1);
  const RECT r{0, 0, 1, 1};
  FillRect(c.dc(), &r, GetSysColorBrush(COLOR_GRAYTEXT));
  const RECT s{1, 0, 2, 1};
  // A brush given as a colour index plus one paints with that system colour, so both pixels must
  // show the new colour.
  FillRect(c.dc(), &s, reinterpret_cast<HBRUSH>(static_cast<std::intptr_t>(COLOR_GRAYTEXT + 1)));
  EXPECT_EQ(GetPixel(c.dc(), 0, 0), mine);
  EXPECT_EQ(GetPixel(c.dc(), 1, 0), mine);
  EXPECT_TRUE(DeleteObject(GetSysColorBrush(COLOR_GRAYTEXT)));  // a no-op on a system brush
  // A non-zero object type after the delete shows the brush still exists.
  EXPECT_NE(GetObjectType(reinterpret_cast<HGDIOBJ>(GetSysColorBrush(COLOR_GRAYTEXT))), 0u);
  // Restores the old colour so later tests see the classic scheme.
  SetSysColors(1, &index, &old);
}

}  // namespace
