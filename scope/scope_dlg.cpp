/*
 * Implements the scope window as a dialog that, on initialisation, creates the display over its
 * client area and opens the panel beside it, then places itself over its parent's window. LayOut
 * puts the panel at the right edge, the status line at the bottom and the display in the rest; it
 * runs at start-up and on every size change. Channel and marker messages sent to the window are
 * passed on to the panel. Status-text messages set status_text and push it into the status control
 * through DoDataExchange.
 */
#include "scope/scope_dlg.h"

#include <algorithm>

#include "platform/win/common_controls.h"
#include "platform/win/window.h"
#include "scope/scope_resources.h"
#include "scope/trend_exports.h"

namespace scope {

const afx::MessageMapEntry CScopeDlg::kEntries[] = {
    afx::OnSysCommand<&CScopeDlg::OnSysCommand>(),
    afx::OnGetMinMaxInfo<&CScopeDlg::OnGetMinMaxInfo>(),
    afx::OnDestroy<&CScopeDlg::OnDestroy>(),
    afx::OnMessage<kMsgChannelSelected, &CScopeDlg::OnChannelSelected>(),
    afx::OnMessage<kMsgChannelsTaken, &CScopeDlg::OnChannelsTaken>(),
    afx::OnMessage<kMsgMarkerSelected, &CScopeDlg::OnMarkerSelected>(),
    afx::OnSize<&CScopeDlg::OnSize>(),
    afx::OnMessage<kMsgStatusText, &CScopeDlg::OnStatusText>(),
    afx::OnNotify<TTN_NEEDTEXT, &CScopeDlg::OnToolTipText>(),
};
// The map chains to CDialog's, so messages not listed here get the dialog's handling.
const afx::MessageMap CScopeDlg::kMessageMap{&afx::CDialog::kMessageMap, kEntries};

CScopeDlg::CScopeDlg() : CDialog(kScopeDialog) {}

CScopeDlg::~CScopeDlg() { DestroyWindow(); }

bool CScopeDlg::IsOpen() const { return m_hWnd && IsWindow(m_hWnd); }

void CScopeDlg::DoDataExchange(afx::CDataExchange* dx) { afx::DDX_Text(dx, kStatusText, status_text); }

RECT CScopeDlg::PlaceOver(const RECT& caller, SIZE minimum) {
  // Worked example: a caller at (0,0,1000,500) has a height of 500, so the inset is 100 and the
  // result is (100,100,900,400). The inset comes from the height alone, so a tall, narrow caller
  // can give right < left, which the minimum then corrects.
  const int inset = (caller.bottom - caller.top) / 5;
  RECT r{caller.left + inset, caller.top + inset, caller.right - inset, caller.bottom - inset};
  // A caller much higher than wide (or minimised) would give no width: keep the smallest usable window.
  if (r.right - r.left < minimum.cx) r.right = r.left + minimum.cx;
  if (r.bottom - r.top < minimum.cy) r.bottom = r.top + minimum.cy;
  return r;
}

BOOL CScopeDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  RECT client;
  GetClientRect(&client);
  // The display is created first, over the whole client area, and the panel follows. Both must
  // exist before the minimum size is read and before LayOut runs.
  display.CreateDisplay(this, kDisplayId, client);
  panel.Open(&display, this);
  if (afx::CWnd* caller = GetParent()) {
    RECT r;
    caller->GetWindowRect(&r);
    MINMAXINFO limits{};
    limits.ptMinTrackSize = POINT{kMinimumWidth, kMinimumHeight};
    // OnGetMinMaxInfo replaces the defaults with sizes derived from the panel when the panel has a
    // window; otherwise the kMinimum sizes stay.
    OnGetMinMaxInfo(&limits);
    MoveWindow(PlaceOver(r, SIZE{limits.ptMinTrackSize.x, limits.ptMinTrackSize.y}), FALSE);
  }
  LayOut();
  return TRUE;
}

void CScopeDlg::LayOut() {
  // Size messages can arrive before the display exists, so layout waits for it.
  if (!display.m_hWnd) return;
  RECT client;
  GetClientRect(&client);
  const int width = client.right - client.left;
  const int height = client.bottom - client.top;
  // The panel keeps its size and height and goes to the right edge; the display takes the rest.
  int display_right = client.right;
  if (panel.m_hWnd) {
    RECT r;
    panel.GetWindowRect(&r);
    ScreenToClient(&r);
    const int panel_width = r.right - r.left;
    panel.MoveWindow(client.right - panel_width, r.top, panel_width, r.bottom - r.top, TRUE);
    display_right = client.right - panel_width;
  }
  if (afx::CWnd* status = GetDlgItem(kStatusText))
    status->MoveWindow(client.left, client.bottom - kStatusHeight, width, kStatusHeight, TRUE);
  // The max(0, …) calls keep the display's size from going negative when the window is smaller
  // than the panel plus the status line.
  display.MoveWindow(client.left, client.top, std::max(0, display_right - client.left),
                     std::max(0, height - kStatusHeight), FALSE);
  Invalidate(TRUE);
}

void CScopeDlg::OnSysCommand(UINT command, LPARAM) {
  // The low four bits of a system command are used by Windows itself and must be masked off before
  // comparing with SC_CLOSE.
  if ((command & 0xFFF0) == SC_CLOSE) Trend_CloseWindow();
  // The window may be gone now: the default processing is only for a window that still exists.
  if (IsOpen()) Default();
}

void CScopeDlg::OnSize(UINT, int, int) {
  Default();
  LayOut();
}

LRESULT CScopeDlg::OnStatusText(WPARAM, LPARAM text) {
  const char* s = reinterpret_cast<const char*>(text);
  status_text = s ? s : "";
  UpdateData(FALSE);
  return 0;
}

void CScopeDlg::OnGetMinMaxInfo(MINMAXINFO* info) {
  if (panel.m_hWnd) {
    RECT r;
    panel.GetWindowRect(&r);
    // The window can be no narrower than twice the panel plus 20 pixels and no lower than the
    // panel plus 50.
    info->ptMinTrackSize.x = 2 * (r.right - r.left) + 20;
    info->ptMinTrackSize.y = (r.bottom - r.top) + 50;
  }
}

void CScopeDlg::OnDestroy() {
  // The measurements window is closed before the panel and this window go away.
  panel.ShowMeasurements(false);
  Default();
}

LRESULT CScopeDlg::OnPanelRelay(UINT message, WPARAM wparam, LPARAM lparam) {
  if (panel.m_hWnd) return panel.SendMessage(message, wparam, lparam);
  return 0;
}

BOOL CScopeDlg::PreTranslateMessage(MSG* msg) {
  if (IsOpen() && panel.m_hWnd) panel.RelayToolTip(msg);
  return CDialog::PreTranslateMessage(msg);
}

void CScopeDlg::OnToolTipText(UINT, NMHDR*, LRESULT* result) { *result = 0; }

}  // namespace scope
