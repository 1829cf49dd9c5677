/*
 * A speed button, 25 by 25 pixels when made, painted as a push button from its caption, font,
 * enabled state and pressed_ flag.
 */
#include "platform/vcl/speed_button.h"

#include "platform/vcl/canvas.h"
#include "platform/win/control_looks.h"
#include "platform/win/window.h"

TSpeedButton::TSpeedButton(TComponent* owner) : TControl(owner) { SetBounds(0, 0, 25, 25); }

void TSpeedButton::Paint(HDC dc) {
  RECT r;
  GetClientRect(Handle(), &r);
  platform::win::ButtonLook look;
  look.text = Caption();
  look.font = VclFont();
  look.pushed = pressed_;
  look.enabled = Enabled();
  platform::win::PaintPushButton(dc, r, look);
}
