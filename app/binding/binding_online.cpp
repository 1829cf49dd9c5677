// F2 on a page: the parameter of the focused control goes to the inverter.
#include "app/binding/binding_support.h"
#include "app/common/wait_cursor.h"
#include "model/message_show.h"

namespace app {

namespace binding {

// Returns kBindingOk only when the online write reports 0; each failure, the refused record
// included, shows its message before kBindingFailed comes back.
byte SendParameter(byte set, std::uint16_t record, std::uint16_t element) {
  if (record == kNotSendableRecord) {
    model::ShowMessage(3, model::kDeviceConflictGroup, kMsgNotSendableWithF2);
    return kBindingFailed;
  }
  // The wait cursor ends before the status is looked at, so it is put back on both paths.
  BeginWaitCursor();
  const byte status = WriteOnline(set, record, element);
  EndWaitCursor();
  if (status == 0) return kBindingOk;
  model::ShowMessage(3, model::kLinkFaultGroup, status);
  return kBindingFailed;
}

}  // namespace binding

// Counts ids per row as fill and store do, so the run from first maps control to its row; e.g.
// rows taking 1, 3, 1 ids from first 100 give control 102 to the second row.
byte SendControlParameterOnline(HWND, int first, int last, int control, byte table, byte set) {
  if (first >= last || control < first || control >= last) return kBindingFailed;
  binding::ListRows rows;
  if (!binding::LoadRows(table, set, rows)) return kBindingFailed;
  int id = first;
  for (std::size_t i = 0; i < rows.count; ++i) {
    const binding::MenuListEntry& row = rows[i];
    const int ids = binding::IdsOfRow(row);
    if (ids == 0) continue;
    // A row running past last means list and page disagree; nothing is sent.
    if (id + ids > last) return kBindingFailed;
    if (control >= id && control < id + ids) {
      // A kind-5 row takes an id but has no parameter to send.
      return row.kind == 5 ? kBindingOk : binding::SendParameter(set, row.record, row.element);
    }
    id += ids;
  }
  return kBindingOk;
}

}  // namespace app
