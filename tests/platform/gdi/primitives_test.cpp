// Pixel rules of lines and shapes on a memory DC.
#include <gtest/gtest.h>

#include "canvas_fixture.h"
#include "platform/gdi/gdi.h"

namespace {

using platform::gdi::testing::Canvas;
using Rows = std::vector<std::string>;

TEST(Lines, LineToLeavesOutItsEndPointAndMovesThePosition) {
  Canvas c(6, 4);
  MoveToEx(c.dc(), 0, 1, nullptr);
  LineTo(c.dc(), 4, 1);
  LineTo(c.dc(), 4, 3);
  // The second segment starts on the first one's left-out end point; its own end stays out.
  EXPECT_EQ(c.Picture(), (Rows{"......", "#####.", "....#.", "......"}));
  POINT p;
  GetCurrentPositionEx(c.dc(), &p);
  // The current position ends at the last end point (4,3), though that pixel is not drawn.
  EXPECT_EQ(p.x, 4);
  EXPECT_EQ(p.y, 3);
}

TEST(Lines, PolylineDrawsEverySegmentButTheLastPoint) {
  Canvas c(5, 5);
  const POINT pts[] = {{0, 0}, {4, 4}, {4, 0}};
  Polyline(c.dc(), pts, 3);
  // Segment (0,0)-(4,4) draws (0,0)..(3,3). Segment (4,4)-(4,0) then draws x 4 from y 4 up to y 1,
  // and (4,0) stays white.
  EXPECT_EQ(c.Picture(), (Rows{"#....", ".#..#", "..#.#", "...##", "....#"}));
}

TEST(Lines, StyledPensRepeatTheirPatternAndOpaqueGapsTakeTheBackground) {
  struct Case {
    int style;
    int on;
    int off;
  };
  // Each case is on-pixels then off-pixels: dash 18/6 and dot 3/3. The expected row marks x as
  // drawn when x % (on + off) < on, two full periods over 48 pixels.
  for (const Case& k : {Case{PS_DASH, 18, 6}, Case{PS_DOT, 3, 3}}) {
    Canvas c(48, 2);
    HPEN pen = CreatePen(k.style, 1, RGB(0, 0, 0));
    HGDIOBJ old = SelectObject(c.dc(), pen);
    // Row 0 is drawn with transparent gaps, which stay white. Row 1 is drawn opaque, so its gaps
    // take the red background.
    SetBkMode(c.dc(), TRANSPARENT);
    MoveToEx(c.dc(), 0, 0, nullptr);
    LineTo(c.dc(), 48, 0);
    SetBkMode(c.dc(), OPAQUE);
    SetBkColor(c.dc(), RGB(255, 0, 0));
    MoveToEx(c.dc(), 0, 1, nullptr);
    LineTo(c.dc(), 48, 1);
    std::string transparent, opaque;
    for (int x = 0; x < 48; ++x) {
      const bool on = x % (k.on + k.off) < k.on;
      transparent += on ? '#' : '.';
      opaque += on ? '#' : 'r';
    }
    EXPECT_EQ(c.Picture(), (Rows{transparent, opaque})) << "style " << k.style;
    SelectObject(c.dc(), old);
    DeleteObject(pen);
  }
}

TEST(Lines, NullPenDrawsNothingAndWidePensAreThicker) {
  Canvas c(10, 10);
  SelectObject(c.dc(), GetStockObject(NULL_PEN));
  MoveToEx(c.dc(), 0, 0, nullptr);
  LineTo(c.dc(), 9, 9);
  EXPECT_EQ(c.Count(RGB(0, 0, 0)), 0);
  HPEN wide = CreatePen(PS_SOLID, 3, RGB(0, 0, 0));
  SelectObject(c.dc(), wide);
  MoveToEx(c.dc(), 2, 5, nullptr);
  LineTo(c.dc(), 8, 5);
  // A 3-pixel pen centred on the pixels 2..7 of the line.
  EXPECT_EQ(c.Picture(0, 3, 10, 8), (Rows{"..........", ".########.", ".########.", ".########.", ".........."}));
  SelectObject(c.dc(), GetStockObject(BLACK_PEN));
  DeleteObject(wide);
}

TEST(Shapes, RectangleCoversLeftToRightMinusOneWithOutlineAndFill) {
  Canvas c(7, 6);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  SelectObject(c.dc(), red);
  Rectangle(c.dc(), 1, 1, 6, 5);
  // Rectangle(1,1,6,5) covers x 1..5 and y 1..4: a black pen outline around a 3 x 2 red fill.
  EXPECT_EQ(c.Picture(), (Rows{".......", ".#####.", ".#rrr#.", ".#rrr#.", ".#####.", "......."}));
  // With the null pen the filled area is one pixel smaller at the right and the bottom.
  c.Clear(RGB(255, 255, 255));
  SelectObject(c.dc(), GetStockObject(NULL_PEN));
  Rectangle(c.dc(), 1, 1, 6, 5);
  // Without a pen the fill is x 1..4, y 1..3.
  EXPECT_EQ(c.Picture(), (Rows{".......", ".rrrr..", ".rrrr..", ".rrrr..", ".......", "......."}));
  // The stock brush is selected before red is deleted, so the deleted brush is never left in the
  // DC.
  SelectObject(c.dc(), GetStockObject(WHITE_BRUSH));
  DeleteObject(red);
}

TEST(Shapes, FillRectExcludesRightAndBottomAndIgnoresThePen) {
  Canvas c(5, 4);
  HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
  const RECT r{1, 1, 4, 3};
  EXPECT_NE(FillRect(c.dc(), &r, blue), 0);
  // {1,1,4,3} fills x 1..3 and y 1..2, which is 6 pixels.
  EXPECT_EQ(c.Picture(), (Rows{".....", ".bbb.", ".bbb.", "....."}));
  const RECT empty{3, 3, 1, 1};
  FillRect(c.dc(), &empty, blue);
  // A rectangle whose right and bottom lie before its left and top fills nothing, so the count
  // stays 6.
  EXPECT_EQ(c.Count(RGB(0, 0, 255)), 6);
  DeleteObject(blue);
}

TEST(Shapes, PolygonFillsTheInsideAndOutlinesThroughEveryCorner) {
  Canvas c(7, 7);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  SelectObject(c.dc(), red);
  const POINT square[] = {{1, 1}, {5, 1}, {5, 5}, {1, 5}};
  Polygon(c.dc(), square, 4);
  // The outline covers x = 1..5 (one more than Rectangle), the fill lies inside it.
  EXPECT_EQ(c.Picture(), (Rows{".......", ".#####.", ".#rrr#.", ".#rrr#.", ".#rrr#.", ".#####.", "......."}));
  SelectObject(c.dc(), GetStockObject(WHITE_BRUSH));
  DeleteObject(red);
}

TEST(Shapes, AlternateAndWindingFillDifferForASelfOverlappingStar) {
  // The five points form a pentagram. Its centre is wound twice, so even-odd (the default
  // ALTERNATE) leaves it empty and WINDING fills it.
  const POINT star[] = {{10, 0}, {16, 19}, {0, 7}, {20, 7}, {4, 19}};
  Canvas c(21, 21);
  SelectObject(c.dc(), GetStockObject(NULL_PEN));
  SelectObject(c.dc(), GetStockObject(BLACK_BRUSH));
  Polygon(c.dc(), star, 5);
  EXPECT_EQ(GetPixel(c.dc(), 10, 10), RGB(255, 255, 255));  // the centre is outside for even-odd
  SetPolyFillMode(c.dc(), WINDING);
  Polygon(c.dc(), star, 5);
  EXPECT_EQ(GetPixel(c.dc(), 10, 10), RGB(0, 0, 0));
}

TEST(Shapes, EllipseStaysInsideItsBoxAndTouchesEverySide) {
  Canvas c(12, 10);
  // Box 1..11 by 1..9 covers pixels x 1..10 and y 1..8, one inside the canvas on every side.
  Ellipse(c.dc(), 1, 1, 11, 9);
  const Rows p = c.Picture();
  EXPECT_EQ(p[0], "............");
  EXPECT_EQ(p[9], "............");
  for (const auto& row : p) {
    EXPECT_EQ(row[0], '.');
    EXPECT_EQ(row[11], '.');
  }
  EXPECT_NE(p[1].find('#'), std::string::npos);
  EXPECT_NE(p[8].find('#'), std::string::npos);
  EXPECT_EQ(p[4][1], '#');
  EXPECT_EQ(p[4][10], '#');
  EXPECT_EQ(p[4][5], '.');  // filled with the white brush
  // Symmetric about both axes.
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 12; ++x) {
      // 9 - y and 11 - x map the box's pixel range onto itself, so these compare mirror pixels.
      EXPECT_EQ(p[y][x], p[9 - y][x]);
      EXPECT_EQ(p[y][x], p[y][11 - x]);
    }
}

TEST(Shapes, PieFillsOnlyItsSweepAndArcDrawsOnlyTheOutline) {
  Canvas c(21, 21);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  SelectObject(c.dc(), red);
  // Counter-clockwise from the positive x axis to the negative y axis (up): the top right quarter.
  Pie(c.dc(), 0, 0, 21, 21, 20, 10, 10, 0);
  EXPECT_EQ(GetPixel(c.dc(), 14, 6), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(c.dc(), 6, 6), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(c.dc(), 14, 14), RGB(255, 255, 255));
  c.Clear(RGB(255, 255, 255));
  Arc(c.dc(), 0, 0, 21, 21, 20, 10, 10, 0);
  EXPECT_EQ(c.Count(RGB(255, 0, 0)), 0);
  // (20,9) lies on the arc just above the start point; (0,10) is on the unswept left side and
  // stays white.
  EXPECT_EQ(GetPixel(c.dc(), 20, 9), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(c.dc(), 0, 10), RGB(255, 255, 255));
  SelectObject(c.dc(), GetStockObject(WHITE_BRUSH));
  DeleteObject(red);
}

TEST(Shapes, RoundRectCutsItsCorners) {
  Canvas c(12, 12);
  // The 6 x 6 corner ellipses cut away the corner (0,0), while the edge midpoints lie on the
  // outline.
  RoundRect(c.dc(), 0, 0, 12, 12, 6, 6);
  EXPECT_EQ(GetPixel(c.dc(), 0, 0), RGB(255, 255, 255));
  EXPECT_EQ(GetPixel(c.dc(), 0, 6), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(c.dc(), 6, 0), RGB(0, 0, 0));
  EXPECT_EQ(GetPixel(c.dc(), 11, 6), RGB(0, 0, 0));
}

TEST(Shapes, FloodFillStopsAtTheBorderColourAndSurfaceModeFillsOneColour) {
  Canvas c(9, 9);
  SelectObject(c.dc(), GetStockObject(NULL_BRUSH));
  // With the null brush only the outline is drawn, x 1..7 and y 1..7. It encloses 5 x 5 = 25 white
  // pixels for the flood fill.
  Rectangle(c.dc(), 1, 1, 8, 8);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  SelectObject(c.dc(), red);
  EXPECT_TRUE(FloodFill(c.dc(), 4, 4, RGB(0, 0, 0)));
  EXPECT_EQ(c.Count(RGB(255, 0, 0)), 25);
  EXPECT_EQ(GetPixel(c.dc(), 0, 0), RGB(255, 255, 255));
  HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
  SelectObject(c.dc(), blue);
  EXPECT_TRUE(ExtFloodFill(c.dc(), 0, 0, RGB(255, 255, 255), FLOODFILLSURFACE));
  // Surface mode replaces the white connected to (0,0): 81 pixels less 25 red and the 24-pixel
  // outline leaves the 32-pixel outer ring.
  EXPECT_EQ(c.Count(RGB(0, 0, 255)), 81 - 25 - 24);
  // Starting on the border colour fills nothing.
  EXPECT_FALSE(FloodFill(c.dc(), 1, 1, RGB(0, 0, 0)));
  SelectObject(c.dc(), GetStockObject(WHITE_BRUSH));
  DeleteObject(red);
  DeleteObject(blue);
}

TEST(Pixels, SetPixelAndGetPixelFollowViewportAndClip) {
  Canvas c(10, 10);
  SetViewportOrgEx(c.dc(), 3, 2, nullptr);
  // The viewport origin (3,2) maps logical (1,1) to device (4,3). SetPixel returns the colour it
  // set.
  EXPECT_EQ(SetPixel(c.dc(), 1, 1, RGB(0, 0, 255)), RGB(0, 0, 255));
  EXPECT_EQ(GetPixel(c.dc(), 1, 1), RGB(0, 0, 255));
  SetViewportOrgEx(c.dc(), 0, 0, nullptr);
  EXPECT_EQ(GetPixel(c.dc(), 4, 3), RGB(0, 0, 255));
  // x 10 lies past the 10-pixel-wide surface.
  EXPECT_EQ(GetPixel(c.dc(), 10, 0), CLR_INVALID);
  IntersectClipRect(c.dc(), 0, 0, 5, 5);
  // (6,6) is outside the 0..5 clip, so SetPixel and GetPixel both give CLR_INVALID.
  EXPECT_EQ(SetPixel(c.dc(), 6, 6, RGB(0, 0, 0)), CLR_INVALID);
  EXPECT_EQ(GetPixel(c.dc(), 6, 6), CLR_INVALID);
  RECT box;
  EXPECT_EQ(GetClipBox(c.dc(), &box), SIMPLEREGION);
  EXPECT_EQ(box.right, 5);
  SelectClipRgn(c.dc(), nullptr);
  // With the clip removed the pixel can be read, and it is still white because the clipped
  // SetPixel never drew it.
  EXPECT_EQ(GetPixel(c.dc(), 6, 6), RGB(255, 255, 255));
}

TEST(Clipping, ShapesAreCutAtTheClipRectangle) {
  Canvas c(8, 4);
  HRGN clip = CreateRectRgn(2, 0, 5, 4);
  SelectClipRgn(c.dc(), clip);
  DeleteObject(clip);
  MoveToEx(c.dc(), 0, 1, nullptr);
  LineTo(c.dc(), 8, 1);
  SelectClipRgn(c.dc(), nullptr);
  // The clip x 2..5 leaves the pixels 2..4 of the line.
  EXPECT_EQ(c.Picture(0, 1, 8, 2), (Rows{"..###..."}));
}

TEST(Modes, XorPenDrawnTwiceRestoresThePicture) {
  Canvas c(6, 3);
  SetROP2(c.dc(), R2_XORPEN);
  HPEN white = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
  SelectObject(c.dc(), white);
  MoveToEx(c.dc(), 0, 1, nullptr);
  LineTo(c.dc(), 6, 1);
  // White XOR white gives black; the second pass XORs it back to white.
  EXPECT_EQ(c.Picture(0, 1, 6, 2), (Rows{"######"}));
  MoveToEx(c.dc(), 0, 1, nullptr);
  LineTo(c.dc(), 6, 1);
  EXPECT_EQ(c.Picture(0, 1, 6, 2), (Rows{"......"}));
  SelectObject(c.dc(), GetStockObject(BLACK_PEN));
  DeleteObject(white);
}

TEST(State, SaveDcAndRestoreDcPutBackColoursAndOrigin) {
  Canvas c(4, 4);
  SetTextColor(c.dc(), RGB(1, 2, 3));
  const int level = SaveDC(c.dc());
  SetTextColor(c.dc(), RGB(9, 9, 9));
  SetViewportOrgEx(c.dc(), 5, 5, nullptr);
  EXPECT_TRUE(RestoreDC(c.dc(), level));
  EXPECT_EQ(GetTextColor(c.dc()), RGB(1, 2, 3));
  POINT o;
  GetViewportOrgEx(c.dc(), &o);
  EXPECT_EQ(o.x, 0);
  // The only saved level was used up by the first RestoreDC, so restoring one more level fails.
  EXPECT_FALSE(RestoreDC(c.dc(), -1));
}

}  // namespace
