/*
 * Paints the classic look of push buttons, check and radio boxes, group boxes, static text, single
 * and multiline edit fields, list boxes, combo fields and scroll bars, together with the raised or
 * sunken edge and the dotted focus mark that other painters reuse. Each painter takes a rectangle
 * and a look record, and fills the background either with the parent's brush or with a system
 * colour. Text is drawn under a TextState, which selects the font, colour and transparent mode and
 * puts the old ones back at the end of its scope. Edit painting, caret placement and
 * EditPositionAt all measure text through EditTextWidth, so tabs land in the same place for each
 * of them.
 */
#include "platform/win/control_looks.h"

#include <algorithm>

#include "platform/gdi/gdi.h"
#include "platform/gdi/sys_colors.h"
#include "platform/gdi/tab_stops.h"
#include "platform/win/images.h"
#include "platform/win/rect.h"
#include "platform/win/scroll_geometry.h"

namespace platform::win {
namespace {

HFONT FontOr(HFONT font) { return font ? font : reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)); }

void Fill(HDC dc, const RECT& r, int colour_index) { FillRect(dc, &r, GetSysColorBrush(colour_index)); }

// HLine and VLine fill a run one pixel thick that ends just before x1 or y1.
void HLine(HDC dc, int x0, int x1, int y, int colour_index) {
  const RECT r{x0, y, x1, y + 1};
  Fill(dc, r, colour_index);
}
void VLine(HDC dc, int x, int y0, int y1, int colour_index) {
  const RECT r{x, y0, x + 1, y1};
  Fill(dc, r, colour_index);
}

// Selects font, colours and transparent mode for the duration of a paint step.
class TextState {
 public:
  // Each setter returns the previous value, and the destructor puts those values back.
  TextState(HDC dc, HFONT font, COLORREF colour) : dc_(dc) {
    old_font_ = SelectObject(dc, FontOr(font));
    old_colour_ = SetTextColor(dc, colour);
    old_mode_ = SetBkMode(dc, TRANSPARENT);
  }
  // Restoring in the destructor means an early return inside a painter still leaves the caller's
  // font, colour and mode as they were.
  ~TextState() {
    SelectObject(dc_, old_font_);
    SetTextColor(dc_, old_colour_);
    SetBkMode(dc_, old_mode_);
  }
  // Copying is deleted so that the old state is restored only once.
  TextState(const TextState&) = delete;
  TextState& operator=(const TextState&) = delete;

 private:
  HDC dc_;
  HGDIOBJ old_font_;
  COLORREF old_colour_;
  int old_mode_;
};

// The font is selected only long enough to read its metrics, and the old object goes back before
// returning.
int TextHeight(HDC dc, HFONT font) {
  HGDIOBJ old = SelectObject(dc, FontOr(font));
  TEXTMETRICA tm{};
  GetTextMetrics(dc, &tm);
  SelectObject(dc, old);
  return tm.tmHeight;
}

COLORREF TextColour(bool enabled) { return GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT); }

// The background: the parent's brush, or a system colour.
void FillBack(HDC dc, const RECT& r, const ControlColours& c, int colour_index) {
  // A non-null brush from the parent takes priority over the system colour.
  FillRect(dc, &r, c.background ? c.background : GetSysColorBrush(colour_index));
}
// The text colour: the parent's, or a system colour; grey when disabled.
COLORREF TextOf(const ControlColours& c, bool enabled, int colour_index) {
  // A disabled control is always grey, even when the parent set a colour; CLR_INVALID means the
  // parent gave no text colour.
  if (!enabled) return GetSysColor(COLOR_GRAYTEXT);
  return c.text != CLR_INVALID ? c.text : GetSysColor(colour_index);
}

}  // namespace

// Draws a two-pixel edge and returns the face inside it. A rectangle under 4 pixels in either
// direction gets no edge and comes back whole.
RECT PaintEdge(HDC dc, const RECT& r, bool sunken) {
  if (r.right - r.left < 4 || r.bottom - r.top < 4) return r;
  // For a sunken edge the light and dark colours swap, so shadow falls on the top and left.
  const int outer_light = sunken ? COLOR_BTNSHADOW : COLOR_BTNHIGHLIGHT;
  const int outer_dark = sunken ? COLOR_BTNHIGHLIGHT : COLOR_3DDKSHADOW;
  const int inner_light = sunken ? COLOR_3DDKSHADOW : COLOR_3DLIGHT;
  const int inner_dark = sunken ? COLOR_3DLIGHT : COLOR_BTNSHADOW;
  // The top and left lines stop one pixel short, so the bottom and right lines own the corners
  // they share.
  HLine(dc, r.left, r.right - 1, r.top, outer_light);
  VLine(dc, r.left, r.top, r.bottom - 1, outer_light);
  HLine(dc, r.left, r.right, r.bottom - 1, outer_dark);
  VLine(dc, r.right - 1, r.top, r.bottom, outer_dark);
  HLine(dc, r.left + 1, r.right - 2, r.top + 1, inner_light);
  VLine(dc, r.left + 1, r.top + 1, r.bottom - 2, inner_light);
  HLine(dc, r.left + 1, r.right - 1, r.bottom - 2, inner_dark);
  VLine(dc, r.right - 2, r.top + 1, r.bottom - 1, inner_dark);
  return RECT{r.left + 2, r.top + 2, r.right - 2, r.bottom - 2};
}

void PaintFocusRect(HDC dc, const RECT& r) {
  const int old = SetROP2(dc, R2_NOT);
  // A dot goes on every other pixel. The sides start two below the top and stop before the bottom
  // row, which already has its dots.
  for (int x = r.left; x < r.right; x += 2) {
    SetPixelV(dc, x, r.top, 0);
    SetPixelV(dc, x, r.bottom - 1, 0);
  }
  for (int y = r.top + 2; y < r.bottom - 1; y += 2) {
    SetPixelV(dc, r.left, y, 0);
    SetPixelV(dc, r.right - 1, y, 0);
  }
  SetROP2(dc, old);
}

void PaintPushButton(HDC dc, const RECT& rect, const ButtonLook& look) {
  RECT r = rect;
  // A default or focused button gets a one-pixel frame, and everything else is drawn one pixel
  // inside it.
  if (look.default_button || look.focused) {
    FrameRect(dc, &r, GetSysColorBrush(COLOR_WINDOWFRAME));
    InflateRect(&r, -1, -1);
  }
  Fill(dc, r, COLOR_BTNFACE);
  RECT inner{};
  // A pushed button gets a flat shadow frame instead of a raised edge, and its face is one pixel
  // in.
  if (look.pushed) {
    FrameRect(dc, &r, GetSysColorBrush(COLOR_BTNSHADOW));
    inner = RECT{r.left + 1, r.top + 1, r.right - 1, r.bottom - 1};
  } else if (look.checked) {
    // Latched in: a sunken edge round a face checkered with the highlight colour.
    inner = PaintEdge(dc, r, true);
    const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
    for (int y = inner.top; y < inner.bottom; ++y)
      for (int x = inner.left + ((y - inner.top) & 1); x < inner.right; x += 2) SetPixelV(dc, x, y, light);
  } else {
    inner = PaintEdge(dc, r, false);
  }
  RECT text = inner;
  // Content moves one pixel down and to the right while the face is pressed in.
  if (look.pushed || look.checked) OffsetRect(&text, 1, 1);
  if (look.bitmap || look.icon) {
    // The picture centred, clipped to the face.
    const SIZE size = look.bitmap ? BitmapSize(look.bitmap) : SIZE{32, 32};
    const int x = (text.left + text.right - size.cx) / 2, y = (text.top + text.bottom - size.cy) / 2;
    const int save = SaveDC(dc);
    // Clipping to the face, which is not shifted, keeps a large picture inside the edge.
    IntersectClipRect(dc, inner.left, inner.top, inner.right, inner.bottom);
    if (look.bitmap) DrawBitmapAt(dc, x, y, look.bitmap, !look.enabled);
    else DrawIcon(dc, x, y, look.icon);
    RestoreDC(dc, save);
  } else {
    TextState ts(dc, look.font, TextColour(look.enabled));
    std::string copy(look.text);
    DrawText(dc, copy.c_str(), static_cast<int>(copy.size()), &text, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  // The focus mark sits two pixels inside the face.
  if (look.focused) {
    RECT f = inner;
    InflateRect(&f, -2, -2);
    PaintFocusRect(dc, f);
  }
}

// Draws a 13-pixel box or circle, centred vertically, on the left, or on the right when text_left
// is set, and puts the label in the remaining space with a 4-pixel gap.
void PaintCheckButton(HDC dc, const RECT& rect, const CheckLook& look) {
  FillBack(dc, rect, look.colours, COLOR_BTNFACE);
  constexpr int kBox = 13;
  const int top = rect.top + (rect.bottom - rect.top - kBox) / 2;
  const int left = look.text_left ? rect.right - kBox : rect.left;
  const RECT box{left, top, left + kBox, top + kBox};
  if (look.radio) {
    // The new pen displaces the DC's pen and is deleted once the old one is selected back.
    HGDIOBJ old_pen = SelectObject(dc, CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW)));
    HGDIOBJ old_brush = SelectObject(dc, GetSysColorBrush(look.enabled ? COLOR_WINDOW : COLOR_BTNFACE));
    Ellipse(dc, box.left, box.top, box.right, box.bottom);
    // State 1 adds a filled dot 5 pixels across.
    if (look.state == 1) {
      SelectObject(dc, GetSysColorBrush(COLOR_WINDOWTEXT));
      // Selecting the second pen returns the first one created above, which is deleted at once.
      DeleteObject(SelectObject(dc, CreatePen(PS_SOLID, 1, GetSysColor(COLOR_WINDOWTEXT))));
      Ellipse(dc, box.left + 4, box.top + 4, box.right - 4, box.bottom - 4);
    }
    DeleteObject(SelectObject(dc, old_pen));
    SelectObject(dc, old_brush);
  } else {
    const RECT inside = PaintEdge(dc, box, true);
    // State 2 gives the box a button-face interior, the same as a disabled box, and the tick is
    // still drawn.
    Fill(dc, inside, look.enabled && look.state != 2 ? COLOR_WINDOW : COLOR_BTNFACE);
    if (look.state != 0) {
      // A tick of three strokes.
      HGDIOBJ old_pen = SelectObject(dc, CreatePen(PS_SOLID, 1, GetSysColor(look.enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT)));
      // Three copies of a two-segment stroke, each one pixel lower, make a tick three pixels
      // thick.
      for (int d = 0; d < 3; ++d) {
        MoveToEx(dc, inside.left + 1, inside.top + 3 + d, nullptr);
        LineTo(dc, inside.left + 3, inside.top + 5 + d);
        LineTo(dc, inside.left + 8, inside.top + d);
      }
      DeleteObject(SelectObject(dc, old_pen));
    }
  }
  RECT text = rect;
  if (look.text_left) text.right = box.left - 4;
  else text.left = box.right + 4;
  TextState ts(dc, look.font, TextOf(look.colours, look.enabled, COLOR_BTNTEXT));
  std::string copy(look.text);
  DrawText(dc, copy.c_str(), static_cast<int>(copy.size()), &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  // The focus mark wraps the measured text one pixel out on each side and is centred vertically,
  // the same way as the text.
  if (look.focused && !look.text.empty()) {
    RECT measure = text;
    DrawText(dc, copy.c_str(), static_cast<int>(copy.size()), &measure, DT_LEFT | DT_SINGLELINE | DT_CALCRECT);
    const int h = measure.bottom - measure.top;
    RECT f{text.left - 1, text.top + (text.bottom - text.top - h) / 2 - 1, measure.right + 1, 0};
    f.bottom = f.top + h + 2;
    PaintFocusRect(dc, f);
  } else if (look.focused) {
    // Without a text the mark goes round the box, as far as the control reaches.
    RECT around = box;
    InflateRect(&around, 2, 2);
    RECT f{};
    // When the enlarged box lies wholly outside the control, no mark is drawn.
    if (IntersectRect(&f, &around, &rect)) PaintFocusRect(dc, f);
  }
}

void PaintGroupBox(HDC dc, const RECT& rect, std::string_view text, HFONT font, bool enabled,
                   const ControlColours& colours) {
  const int h = TextHeight(dc, font);
  // The frame starts half a text height down, so its top line runs through the caption.
  const RECT frame{rect.left, rect.top + h / 2, rect.right, rect.bottom};
  // An etched frame: shadow line with a highlight line inside.
  RECT outer{frame.left, frame.top, frame.right - 1, frame.bottom - 1};
  FrameRect(dc, &outer, GetSysColorBrush(COLOR_BTNSHADOW));
  RECT inner{frame.left + 1, frame.top + 1, frame.right, frame.bottom};
  FrameRect(dc, &inner, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
  // These lines redraw the shadow frame's right and bottom sides where the highlight frame's top
  // and left lines crossed them.
  VLine(dc, frame.right - 2, frame.top + 1, frame.bottom - 1, COLOR_BTNSHADOW);
  HLine(dc, frame.left + 1, frame.right - 1, frame.bottom - 2, COLOR_BTNSHADOW);
  if (text.empty()) return;
  std::string copy(text);
  TextState ts(dc, font, TextOf(colours, enabled, COLOR_BTNTEXT));
  RECT t{rect.left + 8, rect.top, rect.right - 8, rect.top + h};
  RECT measure = t;
  DrawText(dc, copy.c_str(), static_cast<int>(copy.size()), &measure, DT_LEFT | DT_SINGLELINE | DT_CALCRECT);
  // The gap is the measured text plus 2 on each side, capped 6 pixels short of the right, and
  // hides the frame line behind the caption.
  const RECT gap{t.left - 2, t.top, std::min(measure.right + 2, rect.right - 6), t.bottom};
  FillBack(dc, gap, colours, COLOR_BTNFACE);
  DrawText(dc, copy.c_str(), static_cast<int>(copy.size()), &t, DT_LEFT | DT_SINGLELINE);
}

void PaintStaticText(HDC dc, const RECT& rect, std::string_view text, HFONT font, UINT format, bool enabled,
                     const ControlColours& colours) {
  // format goes to DrawText unchanged, so alignment, wrapping and prefix handling are up to the
  // caller.
  FillBack(dc, rect, colours, COLOR_BTNFACE);
  TextState ts(dc, font, TextOf(colours, enabled, COLOR_WINDOWTEXT));
  std::string copy(text);
  RECT r = rect;
  DrawText(dc, copy.c_str(), static_cast<int>(copy.size()), &r, format);
}

// Width in pixels of the first n characters, with n clamped to the text, using font or, when that
// is null or unreadable, the stock GUI font. Text without tabs is measured in one call. Otherwise
// each piece between tabs is measured, and each tab moves x to the stop that NextTabStop picks
// from tab_stops and the average character width.
int EditTextWidth(HFONT font, std::string_view text, int n, std::span<const int> tab_stops) {
  LOGFONTA lf{};
  if (!font || GetObject(font, sizeof(lf), &lf) == 0) GetObject(GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
  n = std::clamp(n, 0, static_cast<int>(text.size()));
  const std::string_view shown = text.substr(0, static_cast<std::size_t>(n));
  if (shown.find('\t') == std::string_view::npos) return gdi::MeasureText(lf, shown.data(), n).cx;
  const int average = gdi::MeasureFontMetrics(lf).tmAveCharWidth;
  int x = 0;
  std::size_t start = 0;
  for (;;) {
    const std::size_t tab = shown.find('\t', start);
    const std::string_view piece = shown.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start);
    x += gdi::MeasureText(lf, piece.data(), static_cast<int>(piece.size())).cx;
    if (tab == std::string_view::npos) return x;
    x = gdi::NextTabStop(x, 0, static_cast<int>(tab_stops.size()), tab_stops.data(), average);
    start = tab + 1;
  }
}

namespace {

// Characters first..last of an edit's line drawn at their places, the line starting at x0: tabs are not drawn,
// the text after one starts at its stop.
void DrawEditText(HDC dc, HFONT font, int x0, int y, std::string_view line, int first, int last,
                  std::span<const int> stops) {
  // Each run between tabs is placed at the width of everything before it, so tabs match
  // EditTextWidth; start = end + 1 steps over the tab.
  int start = first;
  while (start < last) {
    const std::size_t tab = line.find('\t', static_cast<std::size_t>(start));
    const int end = tab == std::string_view::npos ? last : std::min(last, static_cast<int>(tab));
    if (end > start) TextOut(dc, x0 + EditTextWidth(font, line, start, stops), y, line.data() + start, end - start);
    start = end + 1;
  }
}

}  // namespace

// Returns the character boundary nearest to x in a single-line field that is scrolled by scroll
// characters. Every boundary from scroll to the end is tried. Example: boundaries at x 3, 10 and
// 17 with x = 12 give the second one.
int EditPositionAt(HFONT font, std::string_view text, int scroll, int x) {
  scroll = std::clamp(scroll, 0, static_cast<int>(text.size()));
  // The 2 pixels are the edge and the 1 is the text margin; the origin moves left by the width
  // that is scrolled off.
  const int origin = 2 + 1 - EditTextWidth(font, text, scroll);  // border and margin
  int best = scroll;
  int best_distance = 1 << 30;
  for (int i = scroll; i <= static_cast<int>(text.size()); ++i) {
    const int d = std::abs(origin + EditTextWidth(font, text, i) - x);
    // A strict comparison keeps the earlier boundary when two are equally near.
    if (d < best_distance) {
      best = i;
      best_distance = d;
    }
  }
  return best;
}

void PaintEditField(HDC dc, const RECT& rect, const EditLook& look) {
  RECT inner = look.border ? PaintEdge(dc, rect, true) : rect;
  // A read-only or disabled field uses the button face.
  const int background = look.enabled && !look.read_only ? COLOR_WINDOW : COLOR_BTNFACE;
  FillBack(dc, inner, look.colours, background);
  const int save = SaveDC(dc);
  IntersectClipRect(dc, inner.left, inner.top, inner.right, inner.bottom);
  HGDIOBJ old_font = SelectObject(dc, FontOr(look.font));
  TEXTMETRICA tm{};
  GetTextMetrics(dc, &tm);
  SetBkMode(dc, TRANSPARENT);
  const int lo = std::min(look.selection_start, look.selection_end);
  const int hi = std::max(look.selection_start, look.selection_end);
  // Lines with their offsets in the text.
  struct Line {
    int start;
    std::string_view text;
  };
  std::vector<Line> lines;
  // Each line keeps its offset into the whole text, so that selection and caret offsets can be
  // mapped to it. A trailing carriage return is dropped from the line but still counts in the
  // offsets.
  if (look.multiline) {
    std::size_t pos = 0;
    for (;;) {
      const std::size_t end = look.text.find('\n', pos);
      std::string_view l = look.text.substr(pos, end == std::string_view::npos ? std::string_view::npos : end - pos);
      if (!l.empty() && l.back() == '\r') l.remove_suffix(1);
      // Text that ends in a newline gives a last, empty line.
      lines.push_back({static_cast<int>(pos), l});
      if (end == std::string_view::npos) break;
      pos = end + 1;
    }
  } else {
    lines.push_back({0, look.text});
  }
  // In a multiline field scroll counts lines; in a single-line field it counts characters scrolled
  // off to the left.
  const int first = look.multiline ? std::clamp(look.scroll, 0, static_cast<int>(lines.size()) - 1) : 0;
  // A single line is centred vertically; multiline text starts one pixel down.
  int y = inner.top + (look.multiline ? 1 : std::max(0, static_cast<int>((inner.bottom - inner.top - tm.tmHeight) / 2)));
  for (int i = first; i < static_cast<int>(lines.size()) && y < inner.bottom; ++i, y += tm.tmHeight) {
    const Line& l = lines[static_cast<std::size_t>(i)];
    const int scroll = look.multiline ? 0 : std::clamp(look.scroll, 0, static_cast<int>(l.text.size()));
    const int x0 = inner.left + 1 - EditTextWidth(look.font, l.text, scroll, look.tab_stops);
    SetTextColor(dc, TextOf(look.colours, look.enabled, COLOR_WINDOWTEXT));
    // The whole line is drawn in the normal colour first; the selected part is then filled and
    // drawn again on top.
    DrawEditText(dc, look.font, x0, y, l.text, 0, static_cast<int>(l.text.size()), look.tab_stops);
    // The selected part drawn over in the highlight colours.
    const int s0 = std::clamp(lo - l.start, 0, static_cast<int>(l.text.size()));
    const int s1 = std::clamp(hi - l.start, 0, static_cast<int>(l.text.size()));
    // The selection shows only while the field has focus.
    if (s1 > s0 && look.focused) {
      const RECT sel{x0 + EditTextWidth(look.font, l.text, s0, look.tab_stops), y,
                     x0 + EditTextWidth(look.font, l.text, s1, look.tab_stops), y + tm.tmHeight};
      Fill(dc, sel, COLOR_HIGHLIGHT);
      SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
      DrawEditText(dc, look.font, x0, y, l.text, s0, s1, look.tab_stops);
    }
    if (look.focused && look.caret >= l.start && look.caret <= l.start + static_cast<int>(l.text.size())) {
      const int cx = x0 + EditTextWidth(look.font, l.text, look.caret - l.start, look.tab_stops);
      // The caret is a bar one pixel wide and one text line tall.
      const RECT caret{cx, y, cx + 1, y + tm.tmHeight};
      Fill(dc, caret, COLOR_WINDOWTEXT);
    }
  }
  SelectObject(dc, old_font);
  RestoreDC(dc, save);
}

// Row height for list boxes: the font's full text height, using the stock GUI font when font is
// null or unreadable.
int ListItemHeight(HFONT font) {
  LOGFONTA lf{};
  if (!font || GetObject(font, sizeof(lf), &lf) == 0) GetObject(GetStockObject(DEFAULT_GUI_FONT), sizeof(lf), &lf);
  return gdi::MeasureFontMetrics(lf).tmHeight;
}

void PaintListRows(HDC dc, const RECT& rect, const ListLook& look) {
  RECT inner = look.border ? PaintEdge(dc, rect, true) : rect;
  FillBack(dc, inner, look.colours, look.enabled ? COLOR_WINDOW : COLOR_BTNFACE);
  // With no rows vector, only the frame and background are painted.
  if (!look.rows) return;
  const int save = SaveDC(dc);
  IntersectClipRect(dc, inner.left, inner.top, inner.right, inner.bottom);
  HGDIOBJ old_font = SelectObject(dc, FontOr(look.font));
  SetBkMode(dc, TRANSPARENT);
  // An item_height of 0 or less falls back to the font's height.
  const int h = look.item_height > 0 ? look.item_height : ListItemHeight(look.font);
  int y = inner.top;
  for (int i = std::max(0, look.top); i < static_cast<int>(look.rows->size()) && y < inner.bottom; ++i, y += h) {
    const RECT row{inner.left, y, inner.right, y + h};
    // A row counts as selected when it is the single selection or is marked in chosen; indexes
    // past the end of chosen count as unselected.
    const bool selected = i == look.selected ||
                          (look.chosen != nullptr && i >= 0 && static_cast<std::size_t>(i) < look.chosen->size() &&
                           (*look.chosen)[static_cast<std::size_t>(i)]);
    if (selected) Fill(dc, row, COLOR_HIGHLIGHT);
    // A disabled selected row keeps its highlight fill but takes the grey text colour.
    SetTextColor(dc, selected && look.enabled ? GetSysColor(COLOR_HIGHLIGHTTEXT) : TextOf(look.colours, look.enabled, COLOR_WINDOWTEXT));
    const std::string& text = (*look.rows)[static_cast<std::size_t>(i)];
    TextOut(dc, row.left + 2, y, text.c_str(), static_cast<int>(text.size()));
    // The focus mark spans the whole row.
    if (look.focused && i == look.focus_row) PaintFocusRect(dc, row);
  }
  SelectObject(dc, old_font);
  RestoreDC(dc, save);
}

void PaintComboField(HDC dc, const RECT& rect, std::string_view text, HFONT font, bool focused, bool enabled,
                     bool dropped) {
  RECT inner = PaintEdge(dc, rect, true);
  // The button is 16 pixels wide, or the whole width when the field is narrower.
  const int button = std::min(16, static_cast<int>(inner.right - inner.left));
  RECT field{inner.left, inner.top, inner.right - button, inner.bottom};
  Fill(dc, field, enabled ? COLOR_WINDOW : COLOR_BTNFACE);
  {
    const int save = SaveDC(dc);
    IntersectClipRect(dc, field.left, field.top, field.right, field.bottom);
    RECT t{field.left + 2, field.top, field.right - 1, field.bottom};
    // A focused field is filled with the highlight, inset by one pixel, and its text is drawn in
    // the highlight-text colour.
    if (focused) {
      Fill(dc, RECT{field.left + 1, field.top + 1, field.right - 1, field.bottom - 1}, COLOR_HIGHLIGHT);
    }
    TextState ts(dc, font, GetSysColor(!enabled ? COLOR_GRAYTEXT : focused ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    std::string copy(text);
    DrawText(dc, copy.c_str(), static_cast<int>(copy.size()), &t, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    RestoreDC(dc, save);
  }
  RECT arrow_box{inner.right - button, inner.top, inner.right, inner.bottom};
  Fill(dc, arrow_box, COLOR_BTNFACE);
  // A dropped button is flat with a shadow frame, and its arrow moves one pixel down and to the
  // right.
  RECT face = dropped ? arrow_box : PaintEdge(dc, arrow_box, false);
  if (dropped) FrameRect(dc, &arrow_box, GetSysColorBrush(COLOR_BTNSHADOW));
  // A small downward triangle in the middle of the button.
  const int cx = (face.left + face.right) / 2 + (dropped ? 1 : 0);
  const int cy = (face.top + face.bottom) / 2 - 1 + (dropped ? 1 : 0);
  // Four rows of widths 7, 5, 3 and 1 make a downward triangle.
  for (int i = 0; i < 4; ++i) HLine(dc, cx - 3 + i, cx + 4 - i, cy + i, enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
}

void PaintScrollBar(HDC dc, const RECT& rect, bool vertical, int minimum, int maximum, int page, int position,
                    bool enabled) {
  Fill(dc, rect, COLOR_SCROLLBAR);
  const int length = vertical ? rect.bottom - rect.top : rect.right - rect.left;
  const int thickness = vertical ? rect.right - rect.left : rect.bottom - rect.top;
  // Arrow size and the thumb's size and place come from LayOutScrollBar; this function only draws
  // at the places it returns.
  const platform::win::ScrollBarLayout l = platform::win::LayOutScrollBar(length, thickness, minimum, maximum, page, position, enabled);
  const int arrow = l.arrow;
  RECT a1 = vertical ? RECT{rect.left, rect.top, rect.right, rect.top + arrow}
                     : RECT{rect.left, rect.top, rect.left + arrow, rect.bottom};
  RECT a2 = vertical ? RECT{rect.left, rect.bottom - arrow, rect.right, rect.bottom}
                     : RECT{rect.right - arrow, rect.top, rect.right, rect.bottom};
  const int glyph = enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT;
  for (RECT* a : {&a1, &a2}) {
    Fill(dc, *a, COLOR_BTNFACE);
    const RECT face = PaintEdge(dc, *a, false);
    // A small triangle pointing away from the bar's middle: up/down or left/right.
    const int cx = (face.left + face.right) / 2, cy = (face.top + face.bottom) / 2;
    const bool first = a == &a1;
    for (int i = 0; i < 4; ++i) {
      // The first vertical arrow grows 1, 3, 5, 7 downward, so it points up; the second runs 7 to
      // 1 and points down. The horizontal pair do the same in columns, pointing left and right.
      if (vertical && first) HLine(dc, cx - i, cx + i + 1, cy - 2 + i, glyph);
      else if (vertical) HLine(dc, cx - 3 + i, cx + 4 - i, cy - 1 + i, glyph);
      else if (first) VLine(dc, cx - 2 + i, cy - i, cy + i + 1, glyph);
      else VLine(dc, cx - 1 + i, cy - 3 + i, cy + 4 - i, glyph);
    }
  }
  // When the layout gives no thumb, only the track and arrows are shown.
  if (!l.has_thumb) return;
  const int thumb = l.thumb, offset = l.thumb_offset;
  // thumb_offset is measured from the end of the first arrow.
  RECT t = vertical ? RECT{rect.left, rect.top + arrow + offset, rect.right, rect.top + arrow + offset + thumb}
                    : RECT{rect.left + arrow + offset, rect.top, rect.left + arrow + offset + thumb, rect.bottom};
  Fill(dc, t, COLOR_BTNFACE);
  PaintEdge(dc, t, false);
}

}  // namespace platform::win
