/*
 * Writes the active file's scope recording as text to a path under the wait cursor; any nonzero
 * export code opens the output fault box.
 */
#include "app/scope/scope_text_export.h"

#include <system_error>

#include "app/common/output_fault.h"
#include "app/common/wait_cursor.h"
#include "app/documents/file_titles.h"
#include "link/scope_export.h"

namespace app {

bool ExportScopeRecording(HWND owner, const std::string& path) {
  std::error_code reason;
  BeginWaitCursor();
  const std::uint8_t code = ilink::ExportScopeText(GetActiveFile(), path.c_str(), &reason);
  // The cursor is restored before a fault box can appear.
  EndWaitCursor();
  if (code == 0) return true;
  ShowOutputFault(owner, {path, reason, code == 1, {}});
  return false;
}

}  // namespace app
