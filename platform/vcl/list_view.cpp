/*
 * A report-style list view with at most one selected item, painted wholly by the window layer's
 * list-view painter. TListView owns its TListItems, and each item keeps a pointer back to it and
 * repaints it when its caption or sub-items change; the sub-item TStringList calls back on every
 * change. Selection is a flag on each item: TListItem::SetSelected first clears the item that
 * holds it, and every change goes through SelectionChanged, which repaints and raises OnChange.
 * Clicks and the Up and Down keys select rows through SetItemIndex.
 */
#include "platform/vcl/list_view.h"

#include <algorithm>

#include "platform/gdi/gdi.h"
#include "platform/gdi/sys_colors.h"
#include "platform/vcl/canvas.h"
#include "platform/win/common_control_paint.h"
#include "platform/win/control_looks.h"
#include "platform/win/input.h"
#include "platform/win/message_loop.h"
#include "platform/win/window.h"

// Every change calls changed_ when one is set; a TListItem sets it to repaint its view.
void TStringList::Add(const std::string& s) {
  strings_.push_back(s);
  if (changed_) changed_();
}

void TStringList::Clear() {
  strings_.clear();
  if (changed_) changed_();
}

void TStringList::SetStrings(int index, const std::string& s) {
  strings_.at(static_cast<std::size_t>(index)) = s;
  if (changed_) changed_();
}

// The captured view pointer stays usable because the view owns the item through items_.
TListItem::TListItem(TListView* owner) : owner_(owner), sub_items_([owner] { owner->Invalidate(); }) {}

void TListItem::SetCaption(const std::string& caption) {
  caption_ = caption;
  owner_->Invalidate();
}

// A linear search; -1 when the item is no longer in its view's list.
int TListItem::Index() const {
  for (int i = 0; i < owner_->Count(); ++i)
    if (owner_->Item(i) == this) return i;
  return -1;
}

// Setting the state an item already has returns here, so it raises no OnChange; a change in either
// direction goes through SelectionChanged.
void TListItem::SetSelected(bool selected) {
  if (selected == selected_) return;
  if (selected) {
    // One selection at a time: the item that loses it is reported first.
    if (TListItem* old = owner_->Selected()) old->SetSelected(false);
  }
  selected_ = selected;
  owner_->SelectionChanged(this);
}

TListView::TListView(TComponent* owner) : TControl(owner) {
  SetBounds(0, 0, 250, 150);
  color_ = clWindow;
}

TListView::~TListView() { items_.clear(); }

TControl::WindowParams TListView::CreateParams() const {
  return {"ZprVclControl", WS_CHILD | WS_CLIPSIBLINGS | WS_TABSTOP, 0, false};
}

TListColumn& TListView::AddColumn(const std::string& caption, int width) {
  columns_.push_back({caption, width});
  Invalidate();
  return columns_.back();
}

TListItem* TListView::AddItem() {
  items_.push_back(std::make_unique<TListItem>(this));
  Invalidate();
  return items_.back().get();
}

// Items are destroyed without SelectionChanged, so clearing a list with a selection raises no
// OnChange; the first shown row goes back to 0.
void TListView::Clear() {
  items_.clear();
  top_ = 0;
  Invalidate();
}

TListItem* TListView::Item(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return items_[static_cast<std::size_t>(index)].get();
}

TListItem* TListView::Selected() const {
  for (const auto& item : items_)
    if (item->selected_) return item.get();
  return nullptr;
}

int TListView::ItemIndex() const {
  TListItem* item = Selected();
  return item ? item->Index() : -1;
}

// An index with no item, -1 say, clears the selection instead.
void TListView::SetItemIndex(int index) {
  if (TListItem* item = Item(index)) {
    item->SetSelected(true);
  } else if (TListItem* old = Selected()) {
    old->SetSelected(false);
  }
}

void TListView::SelectionChanged(TListItem* item) {
  Invalidate();
  if (OnChange) OnChange(this, item, ctState);
}

// The font's list row height plus 2 pixels.
int TListView::RowHeight() const { return platform::win::ListItemHeight(VclFont()) + 2; }

int TListView::RowAt(int y) const {
  const int h = RowHeight();
  if (y < h + 2) return -1;
  const int row = top_ + (y - h - 2) / h;
  return row < Count() ? row : -1;
}

// Any button takes the focus; a left or right press on a row selects it, and a press on the header
// or below the rows leaves the selection.
void TListView::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  SetFocus();
  const int row = RowAt(y);
  if (button == mbLeft || button == mbRight) {
    if (row >= 0) SetItemIndex(row);
  }
  TControl::MouseDown(button, shift, x, y);
}

LRESULT TListView::WndProc(UINT message, WPARAM wparam, LPARAM lparam) {
  // Up and Down are offered to KeyDown first, and a true result stops the move. With no selection
  // either key selects the first item (max(0, -2) or min(n - 1, 0)); at either end the index does
  // not change, so no OnChange is raised.
  if (message == WM_KEYDOWN && (wparam == VK_UP || wparam == VK_DOWN)) {
    WORD key = static_cast<WORD>(wparam);
    if (KeyDown(key, KeyboardShiftState())) return 0;
    if (Count() == 0) return 0;
    int index = ItemIndex();
    index = key == VK_UP ? std::max(0, index - 1) : std::min(Count() - 1, index + 1);
    if (index != ItemIndex()) SetItemIndex(index);
    return 0;
  }
  return TControl::WndProc(message, wparam, lparam);
}

void TListView::Paint(HDC dc) {
  RECT r;
  GetClientRect(Handle(), &r);
  // PaintEdge returns the area inside the sunken edge, and the report is painted there.
  const RECT inner = platform::win::PaintEdge(dc, r, true);
  // The report itself is painted as the window layer's list view paints its own: one header and row painter.
  platform::win::ListViewLook look;
  look.font = VclFont();
  look.row_height = RowHeight();
  look.header_height = RowHeight() + 2;
  look.top = top_;
  look.focused = true;  // the selection shows in the highlight colour whether or not the list has the focus
  look.show_selection_always = true;
  look.full_row_select = true;
  for (const TListColumn& column : columns_) look.columns.push_back({column.Caption, column.Width, 0});
  // Every item goes to the painter, which starts from top_.
  for (int row = 0; row < Count(); ++row) {
    const TListItem& item = *items_[static_cast<std::size_t>(row)];
    platform::win::ListViewRowLook line;
    line.texts.push_back(item.caption_);
    // A row's texts are the caption followed by the sub-items in order.
    for (int c = 0; c < item.sub_items_.Count(); ++c) line.texts.push_back(item.sub_items_[c]);
    line.selected = item.selected_;
    look.rows.push_back(std::move(line));
  }
  platform::win::PaintListView(dc, inner, look);
}
