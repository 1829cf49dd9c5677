/*
 * A progress bar whose setters keep Min <= Position <= Max, painted by the window layer's progress
 * painter.
 */
#include "platform/vcl/progress_bar.h"

#include <algorithm>

#include "platform/gdi/gdi.h"
#include "platform/gdi/sys_colors.h"
#include "platform/win/common_control_paint.h"
#include "platform/win/control_looks.h"
#include "platform/win/window.h"

TProgressBar::TProgressBar(TComponent* owner) : TControl(owner) { SetBounds(0, 0, 150, 16); }

// Raising Min past Max drags Max along: with 0..100 at 50, SetMin(120) makes Max 120 and Position
// 120.
void TProgressBar::SetMin(int min) {
  min_ = min;
  if (max_ < min_) max_ = min_;
  SetPosition(position_);
}

void TProgressBar::SetMax(int max) {
  max_ = max;
  if (min_ > max_) min_ = max_;
  SetPosition(position_);
}

void TProgressBar::SetPosition(int position) {
  position_ = std::clamp(position, min_, max_);
  Invalidate();
}

void TProgressBar::StepIt() {
  // Past the end the bar starts again at Min, as the built-in bar does.
  int next = position_ + step_;
  // With 0..100, Step 10 and Position 95, next is 105 and the bar goes to 5; a step that
  // overshoots by more than the whole range is clamped to Max by SetPosition.
  SetPosition(next > max_ ? min_ + (next - max_) : next);
}

void TProgressBar::Paint(HDC dc) {
  RECT r;
  GetClientRect(Handle(), &r);
  platform::win::PaintProgressBar(dc, r, min_, max_, position_, false, false);
}
