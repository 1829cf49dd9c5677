// The list view in report view: columns, rows of item and sub-item texts, selection and focus states. Every state
// change (by the program or the user) is told to the parent as LVN_ITEMCHANGING (non-zero refuses) and
// LVN_ITEMCHANGED, as the original does.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win/common_control_paint.h"
#include "platform/win/common_controls.h"
#include "platform/win/controls.h"
#include "platform/win/detail/control_procs.h"
#include "platform/win/detail/window_table.h"
#include "platform/win/dialog.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "platform/win/metrics.h"
#include "platform/win/window.h"

namespace platform::win::detail {
namespace {

// These defaults apply when LVM_INSERTCOLUMN's mask leaves out LVCF_WIDTH or LVCF_FMT.
struct Column {
  std::string text;
  int width = 60;
  int fmt = LVCFMT_LEFT;
};

// texts[0] is the item text and texts[n] sub-item n; the list may be shorter than the columns, and
// missing entries read as empty. state holds LVIS_ bits, and param travels in the notifications.
struct Row {
  std::vector<std::string> texts;
  UINT state = 0;
  LPARAM param = 0;
};

// top is kept within 0 to rows - RowsShown by ScrollTo and clamped again in Paint, since deleting
// rows does not adjust it.
struct ListViewData : ControlData {
  std::vector<Column> columns;
  std::vector<Row> rows;
  DWORD ex_style = 0;
  int top = 0;  // first visible row
};

DWORD Style(HWND hwnd) { return static_cast<DWORD>(GetWindowLong(hwnd, GWL_STYLE)); }

// The row pitch is the item height plus 2; the header, when shown, is the item height plus 6.
int RowHeight(HWND hwnd) { return platform::win::ListItemHeight(hwnd) + 2; }
int HeaderHeight(HWND hwnd) {
  return (Style(hwnd) & LVS_NOCOLUMNHEADER) ? 0 : platform::win::ListItemHeight(hwnd) + 6;
}

// Rows that fit below the header.
int RowsShown(HWND hwnd) {
  RECT c{};
  GetClientRect(hwnd, &c);
  // At least 1 even when the client area is no taller than the header: a 200-pixel client with
  // item height 16 gives (200 - 22) / 18 = 9.
  return std::max(1, static_cast<int>((c.bottom - HeaderHeight(hwnd)) / std::max(1, RowHeight(hwnd))));
}

// The scroll column is drawn and hit-tested only when the rows do not all fit.
bool HasScrollColumn(HWND hwnd, const ListViewData& d) { return static_cast<int>(d.rows.size()) > RowsShown(hwnd); }

void ScrollTo(HWND hwnd, ListViewData& d, int top) {
  // With 20 rows and 9 shown, top stays within 0 to 11; only a real change asks for a repaint.
  top = std::clamp(top, 0, std::max(0, static_cast<int>(d.rows.size()) - RowsShown(hwnd)));
  if (top == d.top) return;
  d.top = top;
  InvalidateRect(hwnd, nullptr, FALSE);
}

void EnsureVisible(HWND hwnd, ListViewData& d, int row) {
  const int shown = RowsShown(hwnd);
  // A row above the view becomes the top one and a row below becomes the last shown: row 15 with 9
  // shown puts top at 7. A row already in view changes nothing.
  if (row < d.top) ScrollTo(hwnd, d, row);
  else if (row >= d.top + shown) ScrollTo(hwnd, d, row - shown + 1);
}

void Paint(HWND hwnd, ListViewData& d) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  if (dc) {
    const DWORD style = Style(hwnd);
    platform::win::ListViewLook look;
    // The look gets copies of the columns and rows, with selection and focus reduced to booleans.
    for (const Column& c : d.columns) look.columns.push_back({c.text, c.width, c.fmt});
    for (const Row& r : d.rows)
      look.rows.push_back({r.texts, (r.state & LVIS_SELECTED) != 0, (r.state & LVIS_FOCUSED) != 0});
    look.font = reinterpret_cast<HFONT>(SendMessage(hwnd, WM_GETFONT, 0, 0));
    // Clamped again here because deleted rows or a taller window can leave top past the end; the
    // clamped value is kept.
    d.top = std::clamp(d.top, 0, std::max(0, static_cast<int>(d.rows.size()) - RowsShown(hwnd)));
    look.top = d.top;
    look.row_height = RowHeight(hwnd);
    look.header_height = HeaderHeight(hwnd);
    look.focused = GetFocus() == hwnd;
    look.show_selection_always = (style & LVS_SHOWSELALWAYS) != 0;
    look.grid_lines = (d.ex_style & LVS_EX_GRIDLINES) != 0;
    look.full_row_select = (d.ex_style & LVS_EX_FULLROWSELECT) != 0;
    look.enabled = IsWindowEnabled(hwnd) != FALSE;
    look.scroll_bar = HasScrollColumn(hwnd, d);
    RECT c{};
    GetClientRect(hwnd, &c);
    platform::win::PaintListView(dc, c, look);
  }
  EndPaint(hwnd, &ps);
}

std::string TextOf(const char* s) {
  // LPSTR_TEXTCALLBACK is a sentinel pointer, not text, so it is stored as empty and never read
  // through.
  if (!s || s == LPSTR_TEXTCALLBACK) return "";
  return s;
}

// Changes the state bits in mask of one row, with the notifications; false when the parent refused.
bool ChangeState(HWND hwnd, int index, UINT state, UINT mask) {
  ListViewData* d = DataOf<ListViewData>(hwnd);
  if (!d || index < 0 || index >= static_cast<int>(d->rows.size())) return false;
  UINT old = d->rows[static_cast<std::size_t>(index)].state;
  // Bits outside mask stay as they were: old SELECTED | FOCUSED with state 0 and mask SELECTED
  // gives FOCUSED. No change returns true without any notification.
  UINT now = (old & ~mask) | (state & mask);
  if (now == old) return true;
  NMLISTVIEW nm{};
  nm.iItem = index;
  nm.uNewState = now;
  nm.uOldState = old;
  nm.uChanged = LVIF_STATE;
  nm.lParam = d->rows[static_cast<std::size_t>(index)].param;
  // A non-zero reply to LVN_ITEMCHANGING refuses the change and leaves the state as it was.
  if (NotifyParentNm(hwnd, LVN_ITEMCHANGING, &nm.hdr)) return false;
  // The parent's handler may destroy the control or delete rows, so the data and the index are
  // checked again before writing.
  d = DataOf<ListViewData>(hwnd);
  if (!d || index >= static_cast<int>(d->rows.size())) return false;
  d->rows[static_cast<std::size_t>(index)].state = now;
  InvalidateRect(hwnd, nullptr, FALSE);
  // LVN_ITEMCHANGED carries the same item, states and lParam in its own copy of the structure.
  NMLISTVIEW done = nm;
  NotifyParentNm(hwnd, LVN_ITEMCHANGED, &done.hdr);
  return true;
}

// Selects one row the way the single-selection rule asks: the others lose the selection first.
void SelectOnly(HWND hwnd, int index, UINT bits) {
  ListViewData* d = DataOf<ListViewData>(hwnd);
  if (!d) return;
  // Clearing runs first, so two rows never hold the bit at once; each ChangeState can notify, so
  // the data is fetched again every step and the loop stops if the control or the row is gone. A
  // refusal leaves that row holding the bit.
  for (int i = 0; i < static_cast<int>(d->rows.size()); ++i) {
    if (i == index) continue;
    d = DataOf<ListViewData>(hwnd);
    if (!d || i >= static_cast<int>(d->rows.size())) return;
    if (d->rows[static_cast<std::size_t>(i)].state & bits) ChangeState(hwnd, i, 0, bits);
  }
  // Set last, also through ChangeState; an index out of range or a refusal leaves it unset, and
  // nothing reports that.
  ChangeState(hwnd, index, bits, bits);
}

int CopyText(const std::string& text, char* buffer, int size) {
  if (!buffer || size <= 0) return 0;
  // Truncates to size - 1 and always terminates: "Hello" into a 4-char buffer gives "Hel" and
  // returns 3, the count without the terminator.
  int n = std::min<int>(size - 1, static_cast<int>(text.size()));
  std::memcpy(buffer, text.data(), static_cast<std::size_t>(n));
  buffer[n] = '\0';
  return n;
}

void SetText(Row& row, int sub, const char* text) {
  if (sub < 0) return;
  // Grows the list with empty strings: setting sub-item 3 on a row with one text adds two empty
  // ones before it.
  if (row.texts.size() <= static_cast<std::size_t>(sub)) row.texts.resize(static_cast<std::size_t>(sub) + 1);
  row.texts[static_cast<std::size_t>(sub)] = TextOf(text);
}

}  // namespace

LRESULT ListViewProc(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
  // Without data, before creation or after it is gone, every message is answered with 0.
  ListViewData* d = DataOf<ListViewData>(hwnd);
  if (!d) return 0;
  // count is read once; cases that notify the parent read the data again rather than trust this
  // value.
  int count = static_cast<int>(d->rows.size());
  switch (message) {
    // Asks the dialog manager to pass arrow keys and characters here instead of using them to move
    // between controls.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case LVM_INSERTCOLUMN: {
      const auto* c = reinterpret_cast<const LVCOLUMN*>(lparam);
      if (!c) return -1;
      // An index past the end appends; the returned index is where the column went.
      int at = std::clamp(static_cast<int>(wparam), 0, static_cast<int>(d->columns.size()));
      Column col;
      if (c->mask & LVCF_TEXT) col.text = TextOf(c->pszText);
      if (c->mask & LVCF_WIDTH) col.width = c->cx;
      if (c->mask & LVCF_FMT) col.fmt = c->fmt;
      d->columns.insert(d->columns.begin() + at, col);
      InvalidateRect(hwnd, nullptr, TRUE);
      return at;
    }
    case LVM_DELETECOLUMN:
      if (wparam >= d->columns.size()) return FALSE;
      d->columns.erase(d->columns.begin() + static_cast<std::ptrdiff_t>(wparam));
      // Each row's text at that index goes too, so later sub-item texts move left with their
      // columns.
      for (Row& r : d->rows)
        if (r.texts.size() > wparam) r.texts.erase(r.texts.begin() + static_cast<std::ptrdiff_t>(wparam));
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    case LVM_GETCOLUMNWIDTH: return wparam < d->columns.size() ? d->columns[wparam].width : 0;
    case LVM_SETCOLUMNWIDTH:
      if (wparam >= d->columns.size()) return FALSE;
      // The low word is read as a signed 16-bit width: 0xFFFF gives -1, which is stored as is.
      d->columns[wparam].width = static_cast<SHORT>(LOWORD(static_cast<std::uintptr_t>(lparam)));
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    case LVM_GETCOLUMN:
    case LVM_SETCOLUMN: {
      auto* c = reinterpret_cast<LVCOLUMN*>(lparam);
      if (!c || wparam >= d->columns.size()) return FALSE;
      Column& col = d->columns[wparam];
      if (message == LVM_SETCOLUMN) {
        if (c->mask & LVCF_TEXT) col.text = TextOf(c->pszText);
        if (c->mask & LVCF_WIDTH) col.width = c->cx;
        if (c->mask & LVCF_FMT) col.fmt = c->fmt;
        InvalidateRect(hwnd, nullptr, TRUE);
      } else {
        // The text is truncated to fit cchTextMax, terminator included.
        if (c->mask & LVCF_TEXT) CopyText(col.text, c->pszText, c->cchTextMax);
        if (c->mask & LVCF_WIDTH) c->cx = col.width;
        if (c->mask & LVCF_FMT) c->fmt = col.fmt;
      }
      return TRUE;
    }
    case LVM_INSERTITEM: {
      const auto* it = reinterpret_cast<const LVITEM*>(lparam);
      // Only items can be inserted this way; a sub-item index other than 0 fails with -1.
      if (!it || it->iSubItem != 0) return -1;
      Row row;
      if (it->mask & LVIF_TEXT) SetText(row, 0, it->pszText);
      if (it->mask & LVIF_PARAM) row.param = it->lParam;
      int at = std::clamp(it->iItem, 0, count);
      // A sorted list ignores iItem: the row goes after every row whose text sorts at or before it
      // in byte order, so equal texts keep insertion order; inserting "b" into "a", "b", "c" puts
      // it at 2.
      if (Style(hwnd) & LVS_SORTASCENDING) {
        at = 0;
        while (at < count && d->rows[static_cast<std::size_t>(at)].texts[0] <= row.texts[0]) ++at;
      }
      d->rows.insert(d->rows.begin() + at, row);
      InvalidateRect(hwnd, nullptr, TRUE);
      NMLISTVIEW nm{};
      nm.iItem = at;
      NotifyParentNm(hwnd, LVN_INSERTITEM, &nm.hdr);
      // State is applied after LVN_INSERTITEM as an ordinary change with its own notifications,
      // and only if that handler left the window alive; a refusal still returns the index.
      if ((it->mask & LVIF_STATE) && IsWindow(hwnd)) ChangeState(hwnd, at, it->state, it->stateMask);
      return at;
    }
    case LVM_SETITEM: {
      const auto* it = reinterpret_cast<const LVITEM*>(lparam);
      if (!it || it->iItem < 0 || it->iItem >= count) return FALSE;
      Row& row = d->rows[static_cast<std::size_t>(it->iItem)];
      if (it->mask & LVIF_TEXT) SetText(row, it->iSubItem, it->pszText);
      if (it->mask & LVIF_PARAM) row.param = it->lParam;
      InvalidateRect(hwnd, nullptr, FALSE);
      // The state goes through ChangeState, and a refusal there does not change the TRUE returned.
      if (it->mask & LVIF_STATE) ChangeState(hwnd, it->iItem, it->state, it->stateMask);
      return TRUE;
    }
    case LVM_GETITEM: {
      auto* it = reinterpret_cast<LVITEM*>(lparam);
      if (!it || it->iItem < 0 || it->iItem >= count) return FALSE;
      const Row& row = d->rows[static_cast<std::size_t>(it->iItem)];
      if (it->mask & LVIF_TEXT) {
        // A negative sub-item reads as the item text; a sub-item with no text yet reads as empty.
        std::size_t sub = static_cast<std::size_t>(std::max(0, it->iSubItem));
        CopyText(sub < row.texts.size() ? row.texts[sub] : "", it->pszText, it->cchTextMax);
      }
      if (it->mask & LVIF_PARAM) it->lParam = row.param;
      // Only the bits asked for in stateMask are returned.
      if (it->mask & LVIF_STATE) it->state = row.state & it->stateMask;
      return TRUE;
    }
    case LVM_SETITEMTEXT: {
      const auto* it = reinterpret_cast<const LVITEM*>(lparam);
      // The row comes from wparam; the structure's iItem is not read here.
      int index = static_cast<int>(wparam);
      if (!it || index < 0 || index >= count) return FALSE;
      SetText(d->rows[static_cast<std::size_t>(index)], it->iSubItem, it->pszText);
      InvalidateRect(hwnd, nullptr, FALSE);
      return TRUE;
    }
    case LVM_GETITEMTEXT: {
      auto* it = reinterpret_cast<LVITEM*>(lparam);
      int index = static_cast<int>(wparam);
      if (!it || index < 0 || index >= count) return 0;
      const Row& row = d->rows[static_cast<std::size_t>(index)];
      std::size_t sub = static_cast<std::size_t>(std::max(0, it->iSubItem));
      // The result is the number of characters copied.
      return CopyText(sub < row.texts.size() ? row.texts[sub] : "", it->pszText, it->cchTextMax);
    }
    case LVM_DELETEITEM: {
      int index = static_cast<int>(wparam);
      if (index < 0 || index >= count) return FALSE;
      NMLISTVIEW nm{};
      nm.iItem = index;
      nm.lParam = d->rows[static_cast<std::size_t>(index)].param;
      // Sent before removal, with the row's lParam, so the parent can still see the row; its
      // handler may change the list, hence the check afterwards.
      NotifyParentNm(hwnd, LVN_DELETEITEM, &nm.hdr);
      d = DataOf<ListViewData>(hwnd);
      if (!d || index >= static_cast<int>(d->rows.size())) return FALSE;
      d->rows.erase(d->rows.begin() + index);
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case LVM_DELETEALLITEMS: {
      NMLISTVIEW nm{};
      nm.iItem = -1;
      // One notification stands for all rows; no per-row LVN_DELETEITEM is sent, and the rows are
      // cleared whatever the parent answers.
      NotifyParentNm(hwnd, LVN_DELETEALLITEMS, &nm.hdr);
      if ((d = DataOf<ListViewData>(hwnd))) d->rows.clear();
      InvalidateRect(hwnd, nullptr, TRUE);
      return TRUE;
    }
    case LVM_GETITEMCOUNT: return count;
    case LVM_GETSELECTEDCOUNT:
      return std::count_if(d->rows.begin(), d->rows.end(), [](const Row& r) { return (r.state & LVIS_SELECTED) != 0; });
    case LVM_SETITEMSTATE: {
      const auto* it = reinterpret_cast<const LVITEM*>(lparam);
      if (!it) return FALSE;
      int index = static_cast<int>(static_cast<std::intptr_t>(wparam));
      if (index == -1) {
        // wparam -1 applies the change to every row in turn, each with its own notifications, and
        // always returns TRUE.
        for (int i = 0; i < count; ++i) ChangeState(hwnd, i, it->state, it->stateMask);
        return TRUE;
      }
      // In a single-selection list, selecting goes through SelectOnly, which clears the others
      // first; the other masked bits are then applied without LVIS_SELECTED, and only that second
      // change decides the result.
      if ((Style(hwnd) & LVS_SINGLESEL) && (it->stateMask & it->state & LVIS_SELECTED)) {
        SelectOnly(hwnd, index, LVIS_SELECTED);
        return ChangeState(hwnd, index, it->state, it->stateMask & ~static_cast<UINT>(LVIS_SELECTED)) ? TRUE : FALSE;
      }
      // Focus is always exclusive: giving a row focus removes it from every other row first, and
      // then the full change is applied.
      if (it->stateMask & it->state & LVIS_FOCUSED) SelectOnly(hwnd, index, LVIS_FOCUSED);
      return ChangeState(hwnd, index, it->state, it->stateMask) ? TRUE : FALSE;
    }
    case LVM_GETITEMSTATE: {
      int index = static_cast<int>(wparam);
      if (index < 0 || index >= count) return 0;
      // lparam is the mask of state bits to return.
      return d->rows[static_cast<std::size_t>(index)].state & static_cast<UINT>(lparam);
    }
    case LVM_GETNEXTITEM: {
      int start = static_cast<int>(static_cast<std::intptr_t>(wparam));
      // Only the selected and focused conditions are honoured, and the search runs forward from
      // the row after start, so wparam -1 starts at row 0; with neither flag the next row is
      // returned.
      UINT flags = static_cast<UINT>(lparam) & (LVNI_SELECTED | LVNI_FOCUSED);
      for (int i = start + 1; i < count; ++i)
        if ((d->rows[static_cast<std::size_t>(i)].state & flags) == flags) return i;
      return -1;
    }
    case LVM_ENSUREVISIBLE:
      if (static_cast<int>(wparam) < 0 || static_cast<int>(wparam) >= count) return FALSE;
      EnsureVisible(hwnd, *d, static_cast<int>(wparam));
      return TRUE;
    case LVM_GETTOPINDEX: return d->top;
    case LVM_GETCOUNTPERPAGE: return RowsShown(hwnd);
    case WM_PAINT: Paint(hwnd, *d); return 0;
    // Reports the background as erased so no separate erase runs; all drawing is left to WM_PAINT.
    case WM_ERASEBKGND: return 1;
    // A resize changes RowsShown, so top is clamped again to the new limit.
    case WM_SIZE: ScrollTo(hwnd, *d, d->top); return 0;
    case LVM_SETEXTENDEDLISTVIEWSTYLE: {
      DWORD old = d->ex_style;
      // A zero wparam means every bit: ex_style GRIDLINES with wparam and lparam FULLROWSELECT
      // gives both, while wparam 0 with lparam FULLROWSELECT gives FULLROWSELECT alone. The old
      // value is returned and no repaint is asked for.
      DWORD mask = wparam ? static_cast<DWORD>(wparam) : 0xFFFFFFFFu;
      d->ex_style = (d->ex_style & ~mask) | (static_cast<DWORD>(lparam) & mask);
      return old;
    }
    case LVM_GETEXTENDEDLISTVIEWSTYLE: return d->ex_style;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: {
      SetFocus(hwnd);
      // Focus handlers can destroy the control, so it is checked before going on.
      if (!IsWindow(hwnd)) return 0;
      int x = GET_X_LPARAM(lparam);
      int y = GET_Y_LPARAM(lparam);
      int header = HeaderHeight(hwnd);
      if (y < header) {
        // Columns are hit from the left by summing widths; a click right of the last column
        // notifies nothing, and header clicks never change the selection.
        int left = 0;
        for (std::size_t c = 0; c < DataOf<ListViewData>(hwnd)->columns.size(); ++c) {
          left += DataOf<ListViewData>(hwnd)->columns[c].width;
          if (x < left) {
            NMLISTVIEW nm{};
            nm.iItem = -1;
            nm.iSubItem = static_cast<int>(c);
            NotifyParentNm(hwnd, LVN_COLUMNCLICK, &nm.hdr);
            break;
          }
        }
        return 0;
      }
      RECT c{};
      GetClientRect(hwnd, &c);
      if (HasScrollColumn(hwnd, *d) && x >= c.right - GetSystemMetrics(SM_CXVSCROLL)) {
        const int shown = RowsShown(hwnd);
        // A hit of -2 or 2 scrolls a page up or down; any other value is added to top as a row
        // step, and ScrollTo clamps the result.
        const int hit = ScrollColumnHit(static_cast<int>(c.bottom) - header, y - header, count, shown, d->top);
        ScrollTo(hwnd, *d, d->top + (hit == -2 ? -shown : hit == 2 ? shown : hit));
        return 0;
      }
      // The row under the point is counted from top; a click below the last row selects nothing
      // but still sends NM_CLICK.
      int row = d->top + (y - header) / std::max(1, RowHeight(hwnd));
      if (row >= 0 && row < count) {
        // Ctrl in a multiple-selection list toggles just this row; otherwise it becomes the only
        // selected row. Either way focus then moves to it alone.
        bool add = !(Style(hwnd) & LVS_SINGLESEL) && (wparam & MK_CONTROL);
        if (add) {
          UINT now = d->rows[static_cast<std::size_t>(row)].state & LVIS_SELECTED;
          ChangeState(hwnd, row, now ? 0 : LVIS_SELECTED, LVIS_SELECTED);
        } else {
          SelectOnly(hwnd, row, LVIS_SELECTED);
        }
        if (IsWindow(hwnd)) SelectOnly(hwnd, row, LVIS_FOCUSED);
      }
      NMHDR nm{};
      // NM_DBLCLK for the double-click message and NM_CLICK for the single one, each sent only if
      // the control still exists.
      if (IsWindow(hwnd)) NotifyParentNm(hwnd, message == WM_LBUTTONDBLCLK ? NM_DBLCLK : NM_CLICK, &nm);
      return 0;
    }
    case WM_KEYDOWN: {
      if (count == 0) return 0;
      // With no focused row at is -1, so Up and Down both land on row 0, Home on 0 and End on the
      // last row; any other key returns 0 without DefWindowProc.
      int at = static_cast<int>(SendMessage(hwnd, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
      int to = at;
      if (wparam == VK_UP) to = std::max(0, at - 1);
      else if (wparam == VK_DOWN) to = std::min(count - 1, at + 1);
      else if (wparam == VK_HOME) to = 0;
      else if (wparam == VK_END) to = count - 1;
      else return 0;
      if (to < 0) to = 0;
      // Keyboard movement always leaves exactly one selected row, even in multiple-selection
      // lists, then scrolls it into view using freshly fetched data.
      SelectOnly(hwnd, to, LVIS_SELECTED);
      if (IsWindow(hwnd)) SelectOnly(hwnd, to, LVIS_FOCUSED);
      if (ListViewData* again = DataOf<ListViewData>(hwnd)) EnsureVisible(hwnd, *again, to);
      return 0;
    }
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
      // Repainted because look.focused and LVS_SHOWSELALWAYS decide how the selection is drawn.
      InvalidateRect(hwnd, nullptr, FALSE);
      NMHDR nm{};
      NotifyParentNm(hwnd, message == WM_SETFOCUS ? NM_SETFOCUS : NM_KILLFOCUS, &nm);
      return 0;
    }
    default: return DefWindowProc(hwnd, message, wparam, lparam);
  }
}

}  // namespace platform::win::detail
