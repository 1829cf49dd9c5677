// Painting of the scope display: background, grid, traces (clipped to the plot), trigger line, margins.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "scope/scope_ctrl.h"
#include "scope/scope_resources.h"

namespace scope {

// Paints through an off-screen bitmap the size of the client area and copies it to the window with
// one BitBlt, so the window never shows a half-drawn frame. A client area with no width or height
// returns before any DC or bitmap is created.
void CScopeCtrl::OnPaint() {
  afx::CPaintDC dc(this);
  RECT client;
  GetClientRect(&client);
  if (client.right <= 0 || client.bottom <= 0) return;
  afx::CDC memory;
  memory.CreateCompatibleDC(&dc);
  afx::CBitmap bitmap;
  bitmap.CreateCompatibleBitmap(&dc, client.right, client.bottom);
  // The bitmap that was selected before is kept so it can be put back before the memory DC goes
  // away, leaving the bitmap free to be deleted.
  HGDIOBJ old_bitmap = memory.SelectObject(bitmap);
  if (dragged_marker_ != 0) {
    // A marker drag repaints at every mouse move: what does not move is drawn once and copied.
    const PlotLayout layout = Layout();
    // A second DC is needed because the cached picture and the frame bitmap must each be selected
    // into their own DC for the BitBlt between them.
    afx::CDC still;
    still.CreateCompatibleDC(&dc);
    const SIZE size{client.right, client.bottom};
    // The cached still picture is rebuilt only when it is missing or the client size has changed.
    // Otherwise every mouse move during the drag reuses it. drag_picture_traces_ keeps DrawStill's
    // result, which says whether any trace was drawn.
    if (!drag_picture_ || drag_picture_size_.cx != size.cx || drag_picture_size_.cy != size.cy) {
      drag_picture_ = std::make_unique<afx::CBitmap>();
      drag_picture_->CreateCompatibleBitmap(&dc, size.cx, size.cy);
      HGDIOBJ old = still.SelectObject(*drag_picture_);
      drag_picture_traces_ = DrawStill(still, client, layout);
      // A bitmap can be selected into only one DC at a time, so it is deselected here to be
      // selected again below.
      still.SelectObject(old);
      drag_picture_size_ = size;
    }
    HGDIOBJ old = still.SelectObject(*drag_picture_);
    memory.BitBlt(0, 0, size.cx, size.cy, &still, 0, 0, SRCCOPY);
    still.SelectObject(old);
    // Markers, the drag line and marker labels are drawn fresh over the copied picture, as in
    // Draw, and only when the still part held a trace.
    if (drag_picture_traces_) DrawMoving(memory, client, layout);
  } else {
    Draw(memory, client);
  }
  // The whole finished frame reaches the screen in this single copy.
  dc.BitBlt(0, 0, client.right, client.bottom, &memory, 0, 0, SRCCOPY);
  memory.SelectObject(old_bitmap);
}

void CScopeCtrl::Draw(afx::CDC& dc, const RECT& client) {
  // The plot layout depends on the client rectangle and on whether markers are shown, with
  // AnyShown queried once for true and once for false. Markers are drawn only when DrawStill drew
  // at least one trace.
  const PlotLayout layout = LayOutPlot(client, markers_.AnyShown(true), markers_.AnyShown(false));
  if (DrawStill(dc, client, layout)) DrawMoving(dc, client, layout);
}

bool CScopeCtrl::DrawStill(afx::CDC& dc, const RECT& client, const PlotLayout& layout) {
  // The background is filled before the validity check, so an invalid layout still leaves a
  // cleared window.
  dc.FillSolidRect(client, background_);
  dc.SetBkColor(background_);
  if (!layout.valid) return false;
  DrawGrid(dc, layout);
  // The clip to the plot is undone by RestoreDC, so the margin indicators drawn afterwards can sit
  // outside the plot.
  const int saved = dc.SaveDC();
  dc.IntersectClipRect(layout.plot);
  const bool drawn = DrawTraces(dc, layout);
  if (drawn) {
    afx::CPen pen(PS_SOLID, 1, trigger_);
    HGDIOBJ old = dc.SelectObject(pen);
    // The trigger's vertical line is placed at plot.left plus the trigger position converted to
    // pixels. Being inside the clip, it is cut at the plot's edges when that position lies outside
    // the plot.
    const int x = layout.plot.left + layout.XPixels(axis_.trigger_position);
    dc.MoveTo(x, layout.plot.top);
    dc.LineTo(x, layout.plot.bottom);
    dc.SelectObject(old);
  }
  dc.RestoreDC(saved);
  if (drawn) DrawMargins(dc, layout);
  // True only when at least one visible trace with points was drawn. Both Draw and OnPaint use it
  // to decide whether markers are drawn.
  return drawn;
}

void CScopeCtrl::DrawMoving(afx::CDC& dc, const RECT& client, const PlotLayout& layout) {
  // Markers and the drag line are clipped to the plot. The labels come after RestoreDC so they may
  // extend beyond it.
  const int saved = dc.SaveDC();
  dc.IntersectClipRect(layout.plot);
  DrawMarkers(dc, layout);
  // The drag line follows drag_x_ only while the mouse is captured; a negative drag_x_ hides it.
  if (capturing_ && drag_x_ >= 0) {
    afx::CPen pen(PS_SOLID, 1, marker_);
    HGDIOBJ old = dc.SelectObject(pen);
    dc.MoveTo(drag_x_, layout.plot.top);
    dc.LineTo(drag_x_, layout.plot.bottom);
    dc.SelectObject(old);
  }
  dc.RestoreDC(saved);
  DrawMarkerLabels(dc, client, layout);
}

void CScopeCtrl::DrawGrid(afx::CDC& dc, const PlotLayout& layout) const {
  afx::CPen pen(PS_SOLID, 1, grid_);
  HGDIOBJ old_pen = dc.SelectObject(pen);
  // NULL_BRUSH makes Rectangle draw only the outline, leaving the background inside the plot
  // untouched.
  HGDIOBJ old_brush = dc.SelectStockObject(NULL_BRUSH);
  const RECT& p = layout.plot;
  dc.Rectangle(p);
  const int centre_x = p.left + layout.width() / 2;
  const int centre_y = p.top + layout.height() / 2;
  // Division lines lie at whole multiples of y_step below the top, and ticks on the centre column
  // lie half a step above each line. With y_step 40, the lines fall at top+40, top+80 and so on,
  // and the ticks at top+20, top+60 and so on. Each tick spans centre-3 to centre+3, since LineTo
  // leaves out its end pixel.
  for (int i = 1; i <= kYDivisions; ++i) {
    const int y = p.top + i * layout.y_step;
    dc.MoveTo(p.left, y);
    dc.LineTo(p.right, y);
    const int tick = y - layout.y_step / 2;
    dc.MoveTo(centre_x - 3, tick);
    dc.LineTo(centre_x + 4, tick);
  }
  // The same pattern runs along x: vertical lines every x_step, with ticks half a step to the left
  // of each line on the centre row.
  for (int i = 1; i <= kXDivisions; ++i) {
    const int x = p.left + i * layout.x_step;
    dc.MoveTo(x, p.top);
    dc.LineTo(x, p.bottom);
    const int tick = x - layout.x_step / 2;
    dc.MoveTo(tick, centre_y - 3);
    dc.LineTo(tick, centre_y + 4);
  }
  dc.SelectObject(old_brush);
  dc.SelectObject(old_pen);
}

bool CScopeCtrl::DrawTraces(afx::CDC& dc, const PlotLayout& layout) {
  bool drawn = false;
  for (Trace& t : traces_) {
    if (!t.has_data) continue;
    // Points are computed for every trace with data before the visibility check, so a hidden
    // trace's points are still refreshed.
    t.ComputePoints(layout, axis_);
    if (!t.visible || t.points.empty()) continue;
    // With the viewport origin at the plot's left edge and the trace's zero line, DrawTrace works
    // in coordinates relative to that line. The origin is restored straight after, so the labels
    // below are drawn in client coordinates.
    const POINT origin = dc.SetViewportOrg(layout.plot.left, t.ZeroLineY(layout));
    DrawTrace(dc, layout, t);
    dc.SetViewportOrg(origin.x, origin.y);
    if (t.has_bits && !t.analogue && !t.ground_line) {
      // Each lane's label "B<n>" at the trace's left end, above the lane's high level.
      const int divisor = std::max<int>(1, t.bit_group.lane_divisor);
      int lane = 0;
      // Only set mask bits get a lane, so lanes are packed with no gaps. The bit < 32 bound keeps
      // the 1u << bit shift defined. Worked example: y_step 40, divisor 2 and lane 1 give y = zero
      // - 20 - 10 = zero - 30. The label then goes kGlyphHeight + 1 pixels higher still.
      for (int bit = 0; bit < t.bit_group.bits && bit < 32; ++bit) {
        if (!(t.bit_group.mask & (1u << bit))) continue;
        const int y = t.ZeroLineY(layout) - (layout.y_step * lane) / divisor - layout.y_step / (2 * divisor);
        std::string label = "B";
        label += std::to_string(bit);
        DrawLabel(dc, layout.plot.left + t.points.front().x + 2, y - kGlyphHeight - 1, label, t.colour);
        ++lane;
      }
    }
    drawn = true;
  }
  return drawn;
}

void CScopeCtrl::DrawTrace(afx::CDC& dc, const PlotLayout& layout, const Trace& t) const {
  afx::CPen pen(PS_SOLID, 1, t.colour);
  HGDIOBJ old = dc.SelectObject(pen);
  const std::vector<POINT>& points = t.points;
  // A ground line is drawn at y 0, which is the trace's zero line under the viewport origin set by
  // DrawTraces. It spans from the first point's x to the last point's x. The callers guarantee
  // that points is not empty.
  if (t.ground_line) {
    dc.MoveTo(points.front().x, 0);
    dc.LineTo(points.back().x, 0);
  } else if (t.analogue) {
    // points[i] matches samples[first_visible + i]. For points at x 0, 10 and 20 with heights a, b
    // and c, the path is (0,a), (10,a), (10,b), (20,b), (20,c).
    if (stair_steps) {
      // Each step holds its sample's value (an end cut at the grid's edge holds the value of its sample too).
      auto held = [&](std::size_t i) { return t.YOf(t.samples[t.first_visible + i], layout); };
      dc.MoveTo(points.front().x, held(0));
      for (std::size_t i = 1; i < points.size(); ++i) {
        dc.LineTo(points[i].x, held(i - 1));
        dc.LineTo(points[i].x, held(i));
      }
    } else {
      dc.Polyline(points.data(), static_cast<int>(points.size()));
    }
  } else if (t.has_bits) {
    DrawBitLanes(dc, layout, t);
  }
  dc.SelectObject(old);
}

// Each bit of the mask as a stair-step line in its own lane above the zero line.
void CScopeCtrl::DrawBitLanes(afx::CDC& dc, const PlotLayout& layout, const Trace& t) const {
  // high is negative, meaning upward from the zero line. With y_step 40 and divisor 2, a set bit
  // rises 10 pixels and lanes start at offsets 0, -20, -40 and so on. The divisor is forced to at
  // least 1.
  const int divisor = std::max<int>(1, t.bit_group.lane_divisor);
  const int high = -(layout.y_step / (2 * divisor));
  int lane = 0;
  std::vector<POINT> steps;
  for (int bit = 0; bit < t.bit_group.bits && bit < 32; ++bit) {
    if (!(t.bit_group.mask & (1u << bit))) continue;
    const int offset = -(layout.y_step * lane) / divisor;
    steps.clear();
    for (std::size_t k = 0; k < t.points.size(); ++k) {
      const double v = t.samples[t.first_visible + k];
      // The sample goes through int64 to uint64, so a negative value yields its two's-complement
      // bits. A value outside about ±9.2e18, or NaN (where both comparisons are false), counts as
      // 0.
      const auto raw = (v > -9.2e18 && v < 9.2e18) ? static_cast<std::uint64_t>(static_cast<std::int64_t>(v)) : 0u;
      const int y = offset + (((raw >> bit) & 1u) ? high : 0);
      // Before each new point, a point at the new x but at the previous level is added, so a
      // change of level draws as a vertical edge rather than a slope.
      if (!steps.empty()) steps.push_back(POINT{t.points[k].x, steps.back().y});
      steps.push_back(POINT{t.points[k].x, y});
    }
    dc.Polyline(steps.data(), static_cast<int>(steps.size()));
    ++lane;
  }
}

void CScopeCtrl::DrawMargins(afx::CDC& dc, const PlotLayout& layout) const {
  const RECT& p = layout.plot;
  // Each trace with data takes a 4-pixel column in the left margin at x = 2 + 4n. Hidden traces
  // count too, so columns stay fixed. With plot.left 20, the columns are at 2, 6, 10 and 14; the
  // next, at 18, would fail the check and stops the loop.
  int n = 0;
  for (const Trace& t : traces_) {
    if (!t.has_data) continue;
    const int x = 2 + 4 * n++;
    if (x + 4 >= p.left) break;  // the margin holds as many indicators as fit
    afx::CPen pen(PS_SOLID, 1, t.colour);
    afx::CBrush brush(t.colour);
    HGDIOBJ old_pen = dc.SelectObject(pen);
    HGDIOBJ old_brush = dc.SelectObject(brush);
    const int y = t.ZeroLineY(layout);
    // A zero line above the plot is shown by an up arrow at the top, and one below by a down arrow
    // at the bottom. Otherwise a short line runs from the column to the plot's edge at the zero
    // line's height.
    if (y < p.top) {
      const POINT arrow[3] = {{x, p.top + 4}, {x + 2, p.top}, {x + 4, p.top + 4}};
      dc.Polygon(arrow, 3);
    } else if (y >= p.bottom) {
      const POINT arrow[3] = {{x, p.bottom - 5}, {x + 2, p.bottom - 1}, {x + 4, p.bottom - 5}};
      dc.Polygon(arrow, 3);
    } else {
      dc.MoveTo(x, y);
      dc.LineTo(p.left, y);
    }
    dc.SelectObject(old_brush);
    dc.SelectObject(old_pen);
  }
  // The trigger below the plot: a T under its position, or a triangle at the end it lies beyond.
  afx::CPen pen(PS_SOLID, 1, trigger_);
  afx::CBrush brush(trigger_);
  HGDIOBJ old_pen = dc.SelectObject(pen);
  HGDIOBJ old_brush = dc.SelectObject(brush);
  const int x = p.left + layout.XPixels(axis_.trigger_position);
  const int top = p.bottom + 2;
  // A trigger before the plot gets a triangle pointing left at the left edge, and one at or past
  // the right edge gets a triangle pointing right. Otherwise a T is drawn 2 pixels below the plot:
  // a 7-pixel bar with a 9-pixel stem.
  if (x < p.left) {
    const POINT arrow[3] = {{p.left, top + 4}, {p.left + 6, top}, {p.left + 6, top + 8}};
    dc.Polygon(arrow, 3);
  } else if (x >= p.right) {
    const POINT arrow[3] = {{p.right - 1, top + 4}, {p.right - 7, top}, {p.right - 7, top + 8}};
    dc.Polygon(arrow, 3);
  } else {
    dc.MoveTo(x - 3, top);
    dc.LineTo(x + 4, top);
    dc.MoveTo(x, top);
    dc.LineTo(x, top + 9);
  }
  dc.SelectObject(old_brush);
  dc.SelectObject(old_pen);
}

const afx::CBitmap* CScopeCtrl::Glyphs(UINT id, COLORREF colour) const {
  // The key packs the resource id above bit 48, the background above bit 24 and the text colour
  // below, so each combination of colours gets its own bitmap. A failed load caches nothing and
  // returns null, so the next call tries again.
  const std::uint64_t key = (static_cast<std::uint64_t>(id) << 48) | (static_cast<std::uint64_t>(background_) << 24) |
                            colour;
  auto found = glyphs_.find(key);
  if (found != glyphs_.end()) return found->second.get();
  auto bitmap = std::make_unique<afx::CBitmap>();
  const afx::ColorMap map[2] = {{kGlyphColour, colour}, {kGlyphBackground, background_}};
  if (!bitmap->LoadMappedBitmap(id, map, 2)) return nullptr;
  return glyphs_.emplace(key, std::move(bitmap)).first->second.get();
}

// Both glyph strips are fetched from the cache once per label.
void CScopeCtrl::DrawLabel(afx::CDC& dc, int x, int y, std::string_view text, COLORREF colour) const {
  const afx::CBitmap* digits = Glyphs(kDigitGlyphs, colour);
  const afx::CBitmap* capitals = Glyphs(kCapitalGlyphs, colour);
  afx::CDC source;
  source.CreateCompatibleDC(&dc);
  HGDIOBJ old = nullptr;
  // x advances by kGlyphAdvance for every character, including ones with no glyph, which leave a
  // blank cell. Digits map to cells 0–9 of the digit strip, and character codes 64–90 map to cells
  // 0–26 of the capital strip. The source x is the cell times kGlyphAdvance.
  for (char c : text) {
    const afx::CBitmap* bitmap = nullptr;
    int cell = 0;
    if (c >= '0' && c <= '9') {
      bitmap = digits;
      cell = c - '0';
    } else if (c >= 64 && c <= 90) {
      bitmap = capitals;
      cell = c - 64;
    }
    if (bitmap) {
      HGDIOBJ previous = source.SelectObject(*bitmap);
      // Only the first selection's previous object is kept, so the DC's original bitmap is
      // restored at the end, not a glyph strip.
      if (!old) old = previous;
      dc.BitBlt(x, y, kGlyphWidth, kGlyphHeight, &source, cell * kGlyphAdvance, 0, SRCCOPY);
    }
    x += kGlyphAdvance;
  }
  if (old) source.SelectObject(old);
}

}  // namespace scope
