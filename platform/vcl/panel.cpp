/*
 * A panel painted as a fill in its colour, an optional edge and its caption centred on one line,
 * after which OnPaint can draw over it.
 */
#include "platform/vcl/panel.h"

#include "platform/gdi/gdi.h"
#include "platform/win/control_looks.h"
#include "platform/win/window.h"

TPanel::TPanel(TComponent* owner) : TControl(owner) { SetBounds(0, 0, 185, 41); }

void TPanel::SetBevelOuter(TBevelCut bevel) {
  bevel_ = bevel;
  Invalidate();
}

void TPanel::Paint(HDC dc) {
  RECT r;
  GetClientRect(Handle(), &r);
  // A brush is made and deleted for each paint.
  HBRUSH brush = CreateSolidBrush(ColorToRGB(color_));
  FillRect(dc, &r, brush);
  DeleteObject(brush);
  // bvLowered draws a sunken edge; any other bevel but bvNone draws a raised one.
  if (bevel_ != bvNone) platform::win::PaintEdge(dc, r, bevel_ == bvLowered);
  if (!Caption().empty()) {
    // The old font is selected back so the device context is left as it was found.
    HGDIOBJ old = SelectObject(dc, VclFont());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ColorToRGB(font_.Color));
    DrawText(dc, Caption().c_str(), static_cast<int>(Caption().size()), &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    SelectObject(dc, old);
  }
  if (OnPaint) OnPaint(this);
}
