/*
 * Draws the plain look of several common controls from look records that each control passes in: a
 * status bar with parts and a size grip, a progress bar, the two halves of an up-down control, a
 * report-style list view and a tree view. The list and tree views share WithScrollColumn, which
 * paints a vertical scroll bar at the right edge through PaintScrollBar and narrows the row area.
 * ScrollColumnHit maps a click in that column to a scroll step. Frames and focus marks come from
 * PaintEdge and PaintFocusRect. The painters that select a font wrap their work in SaveDC and
 * RestoreDC, so the caller's font and background mode come back afterwards.
 */
#include "platform/win/common_control_paint.h"

#include <algorithm>

#include "platform/gdi/gdi.h"
#include "platform/gdi/sys_colors.h"
#include "platform/win/control_looks.h"
#include "platform/win/metrics.h"
#include "platform/win/rect.h"

namespace platform::win {
namespace {

// A null font falls back to the stock GUI font, so a look whose font was never set still draws
// text.
HFONT FontOr(HFONT font) { return font ? font : reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }
void Fill(HDC dc, const RECT& r, int colour_index) { FillRect(dc, &r, GetSysColorBrush(colour_index)); }

// Text in a cell, clipped to it, with a margin.
void CellText(HDC dc, const std::string& text, RECT r, UINT format, COLORREF colour) {
  SetTextColor(dc, colour);
  // Three pixels come off each side; a cell 6 pixels wide or less has no room left, and nothing is
  // drawn.
  InflateRect(&r, -3, 0);
  if (r.right <= r.left) return;
  // DT_NOPREFIX keeps an ampersand literal, and DT_END_ELLIPSIS shortens text that is too long for
  // the cell.
  DrawText(dc, text.c_str(), static_cast<int>(text.size()), &r, format | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

// A scroll column at the right of rect; returns the rectangle left for the rows.
RECT WithScrollColumn(HDC dc, const RECT& rect, bool bar, int rows, int shown, int top) {
  if (!bar) return rect;
  const int w = GetSystemMetrics(SM_CXVSCROLL);
  const RECT column{rect.right - w, rect.top, rect.right, rect.bottom};
  // The range is 0..rows-1 with a page of shown rows and the thumb at top; with no rows the
  // maximum is held at 0 rather than -1.
  PaintScrollBar(dc, column, true, 0, std::max(0, rows - 1), shown, top, true);
  // Rows are then laid out in the space that is left, so their text never runs under the bar.
  return RECT{rect.left, rect.top, rect.right - w, rect.bottom};
}

}  // namespace

// Parts are laid out from left to right, each starting where the previous one ended; a part's
// right edge counts from rect.left.
void PaintStatusBar(HDC dc, const RECT& rect, const StatusLook& look) {
  Fill(dc, rect, COLOR_BTNFACE);
  const int save = SaveDC(dc);
  SelectObject(dc, FontOr(look.font));
  SetBkMode(dc, TRANSPARENT);
  int left = rect.left;
  // The grip is a square as tall as the bar, at most 14 pixels, and it is reserved at the right
  // even for a part that reaches the end.
  const int grip = look.size_grip ? std::min<int>(rect.bottom - rect.top, 14) : 0;
  for (std::size_t i = 0; i < look.parts.size(); ++i) {
    const StatusPartLook& p = look.parts[i];
    int right = p.right < 0 ? rect.right - grip : rect.left + p.right;
    // Example: in a bar 100 wide at x 0 with a 14-pixel grip, a part asking for right 200 stops at
    // 86.
    right = std::min<int>(right, rect.right - grip);
    // A part that ends at or before the previous edge is skipped, and left stays where it was.
    if (right <= left) continue;
    RECT cell{left, rect.top + 2, right - 2, rect.bottom};
    if (!p.no_border) {
      // A shallow sunken frame (raised for pop-out parts).
      const int dark = p.pop_out ? COLOR_BTNHIGHLIGHT : COLOR_BTNSHADOW;
      const int light = p.pop_out ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT;
      Fill(dc, RECT{cell.left, cell.top, cell.right, cell.top + 1}, dark);
      Fill(dc, RECT{cell.left, cell.top, cell.left + 1, cell.bottom}, dark);
      Fill(dc, RECT{cell.left, cell.bottom - 1, cell.right, cell.bottom}, light);
      Fill(dc, RECT{cell.right - 1, cell.top, cell.right, cell.bottom}, light);
    }
    RECT inner{cell.left + 1, cell.top + 1, cell.right - 1, cell.bottom - 1};
    // Tabs: left | centre | right.
    std::string parts[3];
    int k = 0;
    // Only the first two tabs split the text; later tabs stay in the right-hand piece. Example:
    // "a\tb\tc\td" gives "a", "b" and "c\td".
    for (char c : p.text) {
      if (c == '\t' && k < 2) ++k;
      else parts[k] += c;
    }
    static constexpr UINT kFormats[3] = {DT_LEFT, DT_CENTER, DT_RIGHT};
    // All three pieces share the inner rectangle, so long pieces can overlap.
    for (int j = 0; j < 3; ++j)
      if (!parts[j].empty()) CellText(dc, parts[j], inner, kFormats[j], GetSysColor(COLOR_BTNTEXT));
    left = right;
  }
  if (grip > 0) {
    // Three diagonal grooves in the corner.
    for (int d = 3; d < grip; d += 4) {
      for (int t = 0; t < d; ++t) {
        SetPixelV(dc, rect.right - 1 - t, rect.bottom - d + t, GetSysColor(COLOR_BTNSHADOW));
        SetPixelV(dc, rect.right - 1 - t, rect.bottom - d + t + 1, GetSysColor(COLOR_BTNHIGHLIGHT));
      }
    }
  }
  RestoreDC(dc, save);
}

void PaintProgressBar(HDC dc, const RECT& rect, int low, int high, int pos, bool smooth, bool vertical) {
  const RECT inner = PaintEdge(dc, rect, true);
  Fill(dc, inner, COLOR_BTNFACE);
  const int span = high - low;
  if (span == 0) return;
  const int length = vertical ? inner.bottom - inner.top : inner.right - inner.left;
  // The product is taken in long long so that a long bar times a large offset cannot overflow int.
  // Example: length 200, low 0, high 50 and pos 20 give 200*20/50 = 80 pixels. A pos outside the
  // range is clamped to its ends. A reversed range also works, because a negative offset divided
  // by a negative span is positive.
  const int filled = static_cast<int>(static_cast<long long>(length) * std::clamp(pos - low, std::min(0, span), std::max(0, span)) / span);
  if (filled <= 0) return;
  if (smooth) {
    // A vertical bar grows upward from the bottom.
    const RECT bar = vertical ? RECT{inner.left, inner.bottom - filled, inner.right, inner.bottom}
                              : RECT{inner.left, inner.top, inner.left + filled, inner.bottom};
    Fill(dc, bar, COLOR_HIGHLIGHT);
    return;
  }
  // Blocks with gaps, as wide as two thirds of the bar's height.
  const int thickness = vertical ? inner.right - inner.left : inner.bottom - inner.top;
  // Example: a bar 15 pixels thick gets blocks 10 long with 2-pixel gaps; the floor of 2 keeps
  // blocks visible on a thin bar.
  const int block = std::max(2, thickness * 2 / 3);
  for (int at = 0; at < filled; at += block + 2) {
    // The last block is cut short so that the blocks never pass the filled length.
    const int len = std::min(block, filled - at);
    const RECT b = vertical ? RECT{inner.left + 1, inner.bottom - at - len, inner.right - 1, inner.bottom - at}
                            : RECT{inner.left + at, inner.top + 1, inner.left + at + len, inner.bottom - 1};
    Fill(dc, b, COLOR_HIGHLIGHT);
  }
}

void PaintUpDown(HDC dc, const RECT& rect, bool horizontal, int pressed, bool enabled) {
  // halves[0] is the up half, or the right half when horizontal, and matches pressed == 1;
  // halves[1] matches pressed == 2.
  const RECT halves[2] = {
      horizontal ? RECT{(rect.left + rect.right) / 2, rect.top, rect.right, rect.bottom}
                 : RECT{rect.left, rect.top, rect.right, (rect.top + rect.bottom) / 2},
      horizontal ? RECT{rect.left, rect.top, (rect.left + rect.right) / 2, rect.bottom}
                 : RECT{rect.left, (rect.top + rect.bottom) / 2, rect.right, rect.bottom},
  };
  for (int i = 0; i < 2; ++i) {
    const RECT& h = halves[i];
    Fill(dc, h, COLOR_BTNFACE);
    const bool down = pressed == i + 1;
    RECT face = h;
    // A pressed half gets a flat shadow frame and keeps its full face; a released half gets a
    // raised edge that makes its face 2 pixels smaller on each side.
    if (down) FrameRect(dc, &h, GetSysColorBrush(COLOR_BTNSHADOW));
    else face = PaintEdge(dc, h, false);
    // A small triangle pointing away from the middle.
    const int cx = (face.left + face.right) / 2 + (down ? 1 : 0);
    const int cy = (face.top + face.bottom) / 2 + (down ? 1 : 0);
    const int colour = enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT;
    // Three strokes of lengths 5, 3 and 1 make the triangle, in reverse order in the second half.
    for (int k = 0; k < 3; ++k) {
      if (horizontal) {
        const int x = i == 0 ? cx - 1 + k : cx + 1 - k;
        Fill(dc, RECT{x, cy - 2 + k, x + 1, cy + 3 - k}, colour);
      } else {
        const int y = i == 0 ? cy - 1 + k : cy + 1 - k;
        Fill(dc, RECT{cx - 2 + k, y, cx + 3 - k, y + 1}, colour);
      }
    }
  }
}

void PaintListView(HDC dc, const RECT& rect, const ListViewLook& look) {
  Fill(dc, rect, look.enabled ? COLOR_WINDOW : COLOR_BTNFACE);
  const int h = std::max(1, look.row_height);
  // This is the number of rows that fit under the header, at least 1. Example: height 200, header
  // 20 and rows 16 give 11.
  const int shown = std::max(1, static_cast<int>((rect.bottom - rect.top - look.header_height) / h));
  const RECT body_rect{rect.left, rect.top + look.header_height, rect.right, rect.bottom};
  const RECT area = WithScrollColumn(dc, body_rect, look.scroll_bar, static_cast<int>(look.rows.size()), shown, look.top);
  const int save = SaveDC(dc);
  SelectObject(dc, FontOr(look.font));
  SetBkMode(dc, TRANSPARENT);
  // Header buttons.
  if (look.header_height > 0) {
    int x = rect.left;
    for (const ListViewColumnLook& c : look.columns) {
      const RECT cell{x, rect.top, x + c.width, rect.top + look.header_height};
      Fill(dc, cell, COLOR_BTNFACE);
      const RECT inner = PaintEdge(dc, cell, false);
      // Format 1 right-aligns and 2 centres, as LVCFMT_RIGHT and LVCFMT_CENTER do; any other value
      // aligns left.
      const UINT format = c.format == 1 ? DT_RIGHT : c.format == 2 ? DT_CENTER : DT_LEFT;
      CellText(dc, c.text, inner, format, GetSysColor(COLOR_BTNTEXT));
      x += c.width;
    }
    // An empty header button fills the width past the last column.
    if (x < rect.right) {
      const RECT rest{x, rect.top, rect.right, rect.top + look.header_height};
      Fill(dc, rest, COLOR_BTNFACE);
      PaintEdge(dc, rest, false);
    }
  }
  // Clipping keeps rows, and columns wider than the control, off the header and the scroll bar.
  IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
  // An unfocused list shows its selection only when show_selection_always is set, and then in
  // button-face colour instead of the highlight.
  const bool show_selection = look.focused || look.show_selection_always;
  int y = area.top;
  for (int i = std::max(0, look.top); i < static_cast<int>(look.rows.size()) && y < area.bottom; ++i, y += h) {
    const ListViewRowLook& row = look.rows[static_cast<std::size_t>(i)];
    int x = area.left;
    for (std::size_t c = 0; c < look.columns.size(); ++c) {
      const ListViewColumnLook& col = look.columns[c];
      RECT cell{x, y, x + col.width, y + h};
      const bool highlight = row.selected && show_selection && look.enabled && (c == 0 || look.full_row_select);
      if (highlight) {
        RECT mark = cell;
        // Without full-row select, only the first column is marked, and only as wide as its text
        // plus 6, never wider than the cell.
        if (c == 0 && !look.full_row_select) {
          // Only the item's text is marked.
          RECT measure{0, 0, 0, 0};
          // A row with fewer texts than columns gets an empty string measured in their place.
          const std::string& t = c < row.texts.size() ? row.texts[c] : std::string();
          DrawText(dc, t.c_str(), static_cast<int>(t.size()), &measure, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
          mark.right = std::min<int>(cell.right, cell.left + measure.right + 6);
        }
        Fill(dc, mark, look.focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE);
      }
      const UINT format = col.format == 1 ? DT_RIGHT : col.format == 2 ? DT_CENTER : DT_LEFT;
      const COLORREF colour = !look.enabled ? GetSysColor(COLOR_GRAYTEXT)
                              : highlight && look.focused ? GetSysColor(COLOR_HIGHLIGHTTEXT)
                                                          : GetSysColor(COLOR_WINDOWTEXT);
      if (c < row.texts.size()) CellText(dc, row.texts[c], cell, format, colour);
      // Grid lines are each cell's own right and bottom pixel, drawn over the cell.
      if (look.grid_lines) {
        Fill(dc, RECT{cell.right - 1, y, cell.right, y + h}, COLOR_BTNFACE);
        Fill(dc, RECT{cell.left, y + h - 1, cell.right, y + h}, COLOR_BTNFACE);
      }
      x += col.width;
    }
    if (row.focused && look.focused) {
      // The focus mark spans all the columns with full-row select; otherwise it covers only the
      // first column, and it has no width when there are no columns.
      RECT f{area.left, y, look.full_row_select ? x : area.left + (look.columns.empty() ? 0 : look.columns[0].width), y + h};
      PaintFocusRect(dc, f);
    }
  }
  RestoreDC(dc, save);
}

void PaintTreeView(HDC dc, const RECT& rect, const TreeViewLook& look) {
  Fill(dc, rect, look.enabled ? COLOR_WINDOW : COLOR_BTNFACE);
  const int h = std::max(1, look.row_height);
  const int shown = std::max(1, static_cast<int>((rect.bottom - rect.top) / h));
  const RECT area = WithScrollColumn(dc, rect, look.scroll_bar, static_cast<int>(look.rows.size()), shown, look.top);
  const int save = SaveDC(dc);
  IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
  SelectObject(dc, FontOr(look.font));
  SetBkMode(dc, TRANSPARENT);
  // Roots get a column of their own only when lines or buttons would be drawn in it; otherwise
  // depth 0 starts at the left edge.
  const bool root_column = look.lines_at_root && (look.buttons || look.lines);
  const bool show_selection = look.focused || look.show_selection_always;
  int y = area.top;
  for (int i = std::max(0, look.top); i < static_cast<int>(look.rows.size()) && y < area.bottom; ++i, y += h) {
    const TreeRowLook& row = look.rows[static_cast<std::size_t>(i)];
    const int level = row.depth + (root_column ? 1 : 0);
    // Example: depth 1 with a root column and indent 16 puts the text at area.left + 34.
    const int text_left = area.left + 2 + level * look.indent;
    const int mid_y = y + h / 2;
    if (look.lines && level > 0) {
      // A dotted elbow from the parent's column to the text.
      const int x0 = text_left - look.indent / 2;
      for (int x = x0; x < text_left - 2; x += 2) SetPixelV(dc, x, mid_y, GetSysColor(COLOR_BTNSHADOW));
      for (int yy = y; yy < mid_y; yy += 2) SetPixelV(dc, x0, yy, GetSysColor(COLOR_BTNSHADOW));
    }
    if (look.buttons && row.has_children && level > 0) {
      // A boxed plus or minus.
      const int bx = text_left - look.indent / 2;
      // The 9-pixel box is centred on the elbow's column; the minus bar is always drawn, and a
      // vertical bar turns it into a plus while the row is collapsed.
      const RECT box{bx - 4, mid_y - 4, bx + 5, mid_y + 5};
      Fill(dc, box, COLOR_WINDOW);
      FrameRect(dc, &box, GetSysColorBrush(COLOR_BTNSHADOW));
      Fill(dc, RECT{bx - 2, mid_y, bx + 3, mid_y + 1}, COLOR_WINDOWTEXT);
      if (!row.expanded) Fill(dc, RECT{bx, mid_y - 2, bx + 1, mid_y + 3}, COLOR_WINDOWTEXT);
    }
    RECT measure{0, 0, 0, 0};
    DrawText(dc, row.text.c_str(), static_cast<int>(row.text.size()), &measure, DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX);
    // DT_CALCRECT only measures, so the label, and with it the selection mark, is as wide as the
    // text plus 4.
    const RECT label{text_left, y, text_left + measure.right + 4, y + h};
    const bool highlight = row.selected && show_selection && look.enabled;
    if (highlight) Fill(dc, label, look.focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE);
    SetTextColor(dc, GetSysColor(!look.enabled ? COLOR_GRAYTEXT : highlight && look.focused ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    RECT t{label.left + 2, y, label.right, y + h};
    DrawText(dc, row.text.c_str(), static_cast<int>(row.text.size()), &t, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    // The focus mark follows the selected row; rows here carry no separate focus flag.
    if (row.selected && look.focused) PaintFocusRect(dc, label);
  }
  RestoreDC(dc, save);
}

// Rebuilds the column's geometry with y taken from its top: an arrow cell at each end, a thumb
// sized by shown/rows, and a thumb position set by top within 0..rows-shown.
int ScrollColumnHit(int height, int y, int rows, int shown, int top) {
  // In a short column the arrows shrink to half the height each, so they do not overlap.
  const int arrow = std::min(GetSystemMetrics(SM_CYVSCROLL), height / 2);
  if (y < arrow) return -1;
  if (y >= height - arrow) return 1;
  const int track = height - 2 * arrow;
  const int range = std::max(1, rows);
  // The thumb is at least 8 pixels and at most the track. Example: track 100, 40 rows and 10 shown
  // give a thumb of 25.
  const int thumb = std::clamp(track * std::max(1, shown) / range, 8, std::max(8, track));
  const int span = std::max(1, rows - shown);
  // Continuing the example: span 30, top 15 and arrow 16 give 16 + 75*15/30 = 53.
  const int thumb_top = arrow + (track - thumb) * std::clamp(top, 0, span) / span;
  if (y < thumb_top) return -2;
  if (y >= thumb_top + thumb) return 2;
  // A click on the thumb itself also returns 0.
  return 0;
}

}  // namespace platform::win
