/*
 * Implements the scope display's setup, colour storage, take-over of channel records, and the
 * scaling and moving operations shared by the mouse and the control panel. Each change to what is
 * shown ends in Redraw, directly or through Refresh. Redraw drops the picture kept for a marker
 * drag and invalidates the window without erasing, so the next paint draws from the traces, the
 * axis and the markers. Take-over clears every slot and fills only the slots its records name,
 * then updates the axis, the owner, the markers and the observer in that order.
 */
#include "scope/scope_ctrl.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/win/cursor.h"
#include "platform/win/dialog.h"
#include "platform/win/message_box.h"
#include "platform/win/window.h"
#include "platform/win/window_class.h"
#include "scope/core/lang_texts.h"
#include "scope/core/step_rule.h"
#include "scope/scope_resources.h"

namespace scope {

namespace {
constexpr COLORREF kDefaultTraceColours[14] = {
    0x00FF00, 0xFF0000, 0x00FFFF, 0xFFFF00, 0xFF00FF, 0x0000FF, 0x008000,
    0x800000, 0x008080, 0x808000, 0x800080, 0x000080, 0xC0DCC0, 0xF0CAA6,
};
}  // namespace

// Slots cycle through the 14 colours; for example, slot 15 gets entry 1.
COLORREF DefaultTraceColour(int slot) { return kDefaultTraceColours[static_cast<std::size_t>(slot % 14)]; }

const afx::MessageMapEntry CScopeCtrl::kEntries[] = {
    afx::OnCreate<&CScopeCtrl::OnCreate>(),
    afx::OnPaint<&CScopeCtrl::OnPaint>(),
    afx::OnRButtonUp<&CScopeCtrl::OnRButtonUp>(),
    afx::OnLButtonDown<&CScopeCtrl::OnLButtonDown>(),
    afx::OnLButtonUp<&CScopeCtrl::OnLButtonUp>(),
    afx::OnMouseMove<&CScopeCtrl::OnMouseMove>(),
    afx::OnKeyDown<&CScopeCtrl::OnKeyDown>(),
    afx::OnCommandRange<kCmdSelection, kCmdPan, &CScopeCtrl::OnModeCommand>(),
    afx::OnCommandRange<kCmdNewTimeMarker, kCmdDeleteMarker, &CScopeCtrl::OnMarkerCommand>(),
    afx::OnMessage<WM_GETDLGCODE, &CScopeCtrl::OnGetDlgCode>(),
    afx::OnMessage<WM_ERASEBKGND, &CScopeCtrl::OnEraseBkgnd>(),
};
const afx::MessageMap CScopeCtrl::kMessageMap{&afx::CWnd::kMessageMap, kEntries};

CScopeCtrl::CScopeCtrl() {
  for (int i = 0; i < kChannelCount; ++i) {
    // Each trace keeps its slot number, which MoveTrace, MoveTraceToGrid and HitTrace compare and
    // report.
    traces_[static_cast<std::size_t>(i)].index = i;
    traces_[static_cast<std::size_t>(i)].colour = DefaultTraceColour(i);
  }
}

CScopeCtrl::~CScopeCtrl() { DestroyWindow(); }

bool CScopeCtrl::RegisterWindowClass(HINSTANCE module) {
  WNDCLASS existing;
  // A class that is already registered counts as success, so several displays can share one
  // registration.
  if (GetClassInfo(module, kScopeCtrlClass, &existing)) return true;
  WNDCLASS wc{};
  wc.style = CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS;
  wc.lpfnWndProc = ::DefWindowProc;
  wc.hInstance = module;
  wc.hCursor = LoadCursor(nullptr, IDC_ARROW);
  // There is no background brush, since OnEraseBkgnd erases nothing.
  wc.hbrBackground = nullptr;
  wc.lpszClassName = kScopeCtrlClass;
  return RegisterClass(&wc) != 0;
}

BOOL CScopeCtrl::CreateDisplay(afx::CWnd* parent, UINT id, const RECT& rect) {
  return CreateEx(0, kScopeCtrlClass, nullptr, WS_CHILD | WS_VISIBLE | WS_TABSTOP, rect, parent, id);
}

int CScopeCtrl::OnCreate(CREATESTRUCT*) {
  // The control shows its cursor itself, by mode.
  SetClassLongPtr(m_hWnd, GCLP_HCURSOR, 0);
  return 0;
}

// The arrows come to the control, not to the scope window's keyboard navigation.
LRESULT CScopeCtrl::OnGetDlgCode(WPARAM, LPARAM) { return DLGC_WANTARROWS; }

// Nothing is erased: the paint covers every pixel.
LRESULT CScopeCtrl::OnEraseBkgnd(WPARAM, LPARAM) { return 1; }

bool CScopeCtrl::SetColour(int which, COLORREF colour) {
  // Any colour change drops the kept drag picture, because that picture holds the old colours.
  drag_picture_.reset();
  if (which >= 0 && which < kChannelCount) {
    trace(which).colour = colour;
  } else if (which == kColourBackground) {
    background_ = colour;
  } else if (which == kColourGrid) {
    grid_ = colour;
  } else if (which == kColourTrigger) {
    trigger_ = colour;
  } else if (which == kColourMarker) {
    marker_ = colour;
    markers_.SetColour(colour);
    // Only the marker colour redraws here; other selectors are stored and appear at the next
    // Redraw or Refresh.
    Redraw();
  } else {
    return false;
  }
  return true;
}

COLORREF CScopeCtrl::Colour(int which) const {
  if (which >= 0 && which < kChannelCount) return trace(which).colour;
  switch (which) {
    case kColourBackground: return background_;
    case kColourGrid: return grid_;
    case kColourTrigger: return trigger_;
    case kColourMarker: return marker_;
    default: return 0;
  }
}

void CScopeCtrl::TakeOver(const std::array<TrendChannel, kChannelCount>& channels, std::int32_t trigger_frame,
                          std::int32_t time_base) {
  afx::CWaitCursor wait;
  // Every slot is cleared first, so a slot with no record in this take-over shows nothing.
  for (Trace& t : traces_) t.Clear();
  std::uint32_t largest = 0;
  bool out_of_memory = false;
  for (const TrendChannel& c : channels) {
    // Records with an index outside the slots are skipped.
    if (c.index >= kChannelCount) continue;
    // A channel whose copy cannot be allocated stays empty; the others are shown.
    if (!trace(c.index).TakeOver(c, trigger_frame, time_base)) {
      out_of_memory = true;
      continue;
    }
    // Only channels that were taken count toward the axis length.
    largest = std::max(largest, c.count());
  }
  axis_.TakeOver(time_base, largest, trigger_frame);
  Notify(kMsgChannelsTaken, 0);
  Redraw();
  // Markers are placed only after the axis has taken the new length and trigger frame.
  for (auto& [number, m] : markers_.all()) m.PlaceUnset(axis_);
  if (observer_) observer_->RefreshAll();
  // The failure box comes last, after the owner, the display and the tree already show the
  // channels that were taken.
  if (out_of_memory && m_hWnd)
    ::MessageBox(::GetParent(m_hWnd), GetLangText(kRowAllocationFailed, kLibraryLanguage), nullptr,
                 MB_OK | MB_ICONSTOP);
}

void CScopeCtrl::Redraw() {
  drag_picture_.reset();
  // Passing FALSE skips erasing, because the paint covers every pixel.
  if (m_hWnd) Invalidate(FALSE);
}

PlotLayout CScopeCtrl::Layout() const {
  RECT client{};
  if (m_hWnd) GetClientRect(&client);
  return LayOutPlot(client, markers_.AnyShown(true), markers_.AnyShown(false));
}

bool CScopeCtrl::TimeScaleDown() {
  bool done = axis_.ZoomIn();
  if (done) Redraw();
  return done;
}

bool CScopeCtrl::TimeScaleUp() {
  bool done = axis_.ZoomOut();
  if (done) Redraw();
  return done;
}

void CScopeCtrl::MoveTime(int distance) {
  const PlotLayout layout = Layout();
  // A distance of 0 becomes one pixel in logical units, and never less than 1.
  if (distance == 0) distance = std::max(1, static_cast<int>(layout.XLogical(1)));
  axis_.trigger_position += distance;
  Redraw();
}

void CScopeCtrl::MoveTimeToGrid(bool right) {
  // Stepping one unit first means a position already on a grid line moves to the next line instead
  // of staying put.
  axis_.trigger_position = SnapToGrid(axis_.trigger_position + (right ? 1 : -1), right ? 1 : -1);
  Redraw();
}

void CScopeCtrl::MoveTrace(int slot, int distance) {
  const PlotLayout layout = Layout();
  if (distance == 0) distance = std::max(1, static_cast<int>(layout.YLogical(1)));
  for (Trace& t : traces_)
    if (slot == kNoChannel || t.index == slot) t.vertical_offset += distance;
  Redraw();
}

void CScopeCtrl::MoveTraceToGrid(int slot, bool up) {
  for (Trace& t : traces_)
    if (slot == kNoChannel || t.index == slot)
      t.vertical_offset = up ? SnapToGrid(t.vertical_offset - 1, -1) : SnapToGrid(t.vertical_offset + 1, 1);
  Redraw();
}

void CScopeCtrl::CentreTrace(int slot) {
  if (slot < 0 || slot >= kChannelCount) return;
  trace(slot).vertical_offset = 0;
  Refresh();
}

bool CScopeCtrl::ScaleTrace(int slot, StepDirection direction) {
  if (slot < 0 || slot >= kChannelCount) return false;
  const bool done = trace(slot).ScaleStep(direction);
  if (done) Refresh();
  return done;
}

void CScopeCtrl::AutoscaleTrace(int slot) {
  if (slot < 0 || slot >= kChannelCount) return;
  trace(slot).Autoscale();
  Refresh();
}

void CScopeCtrl::AutoscaleTime() {
  double longest = 0;
  double trigger = 0;
  for (const Trace& t : traces_) {
    if (!t.has_data || t.time_base <= 0) continue;
    // longest is the longest recording in time, and trigger is the largest distance from the start
    // to the trigger.
    longest = std::max(longest, static_cast<double>(t.count()) * t.time_base);
    trigger = std::max(trigger, static_cast<double>(t.trigger_frame) * t.time_base);
  }
  axis_.Autoscale(longest, trigger, Layout().x_step);
  Refresh();
}

void CScopeCtrl::SetTriggerPosition(int logical) {
  axis_.trigger_position = logical;
  Refresh();
}

int CScopeCtrl::HitTrace(POINT point) const {
  const PlotLayout layout = Layout();
  if (!layout.valid) return kNoChannel;
  // The point's x becomes a time from the trigger, which each trace turns into its own sample
  // index.
  const double time = axis_.TimeAt(layout.XLogical(point.x - layout.plot.left));
  int best = kNoChannel;
  // Starting at 11 accepts distances up to 10 pixels; because the test is strict, a tie keeps the
  // lower slot.
  int best_distance = 11;
  for (const Trace& t : traces_) {
    std::uint32_t i;
    if (!t.has_data || !t.visible || t.points.empty() || !t.IndexAt(time, &i) || i < t.first_visible ||
        i > t.last_visible)
      continue;
    // YOf gives y relative to the trace's zero line, so that line's y is added.
    const int y = t.ZeroLineY(layout) + t.YOf(t.samples[i], layout);
    const int distance = std::abs(y - point.y);
    if (distance < best_distance) {
      best_distance = distance;
      best = t.index;
    }
  }
  return best;
}

void CScopeCtrl::Notify(UINT message, WPARAM wparam, LPARAM lparam) {
  if (!m_hWnd) return;
  // SendMessage returns only after the owner has handled the message, which keeps kMsgStatusText's
  // pointer valid.
  if (afx::CWnd* owner = GetParent()) owner->SendMessage(message, wparam, lparam);
}

void CScopeCtrl::SetStatusText(const std::string& text) {
  // The address of text is passed and stays valid only during the synchronous send.
  Notify(kMsgStatusText, 0, reinterpret_cast<LPARAM>(text.c_str()));
}

}  // namespace scope
