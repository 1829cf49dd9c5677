/*
 * Runs one document on a printer DC. StartDoc picks a back end from the settings' kind, drawing
 * operations collect in the current page, and each finished page goes to the back end with its
 * 1-based number. The open and drawn flags decide whether EndPage and EndDoc emit a page, and a
 * non-null backend_ means a document is open. After AbortDoc, aborted_ makes later calls return
 * SP_APPABORT instead of SP_ERROR. Output faults are kept in one function-static record, which
 * StartDoc clears.
 */
#include "platform/gdi/print_job.h"

#include <cctype>

#include "platform/sys/atomic_file.h"

namespace platform::gdi {
namespace {

// Add calls the abort procedure once every 16 operations, as well as after every page.
constexpr int kOpsPerAbortCheck = 16;

PrintOutputFault& LastFault() {
  static PrintOutputFault fault;
  return fault;
}

// A file name from the document name: letters, digits, '-', '_' and '.' kept, others become '_'.
std::string FileStem(const std::string& document) {
  std::string out;
  // "My Report?" becomes "My_Report_". The unsigned char keeps bytes above 127 valid for isalnum.
  // An empty name gives "document".
  for (const unsigned char c : document) out += (std::isalnum(c) || c == '-' || c == '_' || c == '.') ? static_cast<char>(c) : '_';
  return out.empty() ? std::string("document") : out;
}

}  // namespace

PrintOutputFault LastPrintOutputFault() { return LastFault(); }
void KeepOutputFault(PrintOutputFault fault) { LastFault() = std::move(fault); }

bool CheckOutputFile(const std::string& path) {
  if (const std::error_code error = sys::CheckReplaceableFile(path)) {
    // at_begin is true because the file could not even be begun.
    LastFault() = {path, error, true, {}};
    return false;
  }
  return true;
}

bool WriteOutputFile(const std::string& path, std::string_view content) {
  sys::AtomicWriteStage stage{};
  if (const std::error_code error = sys::WriteFileAtomically(path, content, &stage)) {
    // at_begin is set only when the failure happened at the create stage, not while writing.
    LastFault() = {path, error, stage == sys::AtomicWriteStage::kCreate, {}};
    return false;
  }
  return true;
}

int PrintJob::StartDoc(HDC, const std::string& name, const char* output, bool open_first_page) {
  // A StartDoc while a document is open fails and leaves that document untouched.
  if (backend_) return SP_ERROR;
  LastFault() = {};
  std::string path = output && *output ? std::string(output) : settings_.output_path;
  switch (settings_.kind) {
    case PrintBackendKind::kPdf:
      backend_ = MakePdfBackend(settings_, path.empty() ? FileStem(name) + ".pdf" : path);
      break;
    case PrintBackendKind::kText:
      backend_ = MakeTextBackend(settings_, path.empty() ? FileStem(name) + ".txt" : path);
      break;
    case PrintBackendKind::kPng:
      backend_ = MakePngBackend(settings_, path.empty() ? FileStem(name) + ".png" : path);
      break;
    case PrintBackendKind::kRecording:
      // The recording back end gets the path as it is, even when empty.
      backend_ = MakeRecordingBackend(settings_, path);
      break;
  }
  if (!backend_ || !backend_->Begin(name)) {
    backend_.reset();
    return SP_ERROR;
  }
  aborted_ = false;
  pages_ = 0;
  page_ = Page{};
  // The STARTDOC escape opens the first page at once; StartDocA leaves it closed until StartPage
  // or the first drawing.
  page_open_ = open_first_page;
  page_drawn_ = false;
  ops_since_check_ = 0;
  return 1;
}

int PrintJob::StartPage() {
  if (!backend_) return aborted_ ? SP_APPABORT : SP_ERROR;
  page_open_ = true;
  return 1;
}

int PrintJob::Emit() {
  // pages_ is counted before the call, so the first page reaches the back end as 1. When the back
  // end fails, the document is aborted, this call returns SP_OUTOFDISK, and later calls return
  // SP_APPABORT.
  ++pages_;
  const bool ok = backend_->AddPage(page_, pages_);
  page_ = Page{};
  page_drawn_ = false;
  if (!ok) {
    AbortDoc();
    return SP_OUTOFDISK;
  }
  return 1;
}

int PrintJob::EndPage(HDC dc, bool open_next_page) {
  if (!backend_) return aborted_ ? SP_APPABORT : SP_ERROR;
  // NEWFRAME emits the open page even when nothing was drawn on it; EndPage needs a started page.
  if (!page_open_ && !open_next_page) return SP_ERROR;
  const int r = Emit();
  // A failed Emit has already aborted the document.
  if (r < 0) return r;
  page_open_ = open_next_page;
  if (!CallAbortProc(dc)) {
    AbortDoc();
    return SP_APPABORT;
  }
  return 1;
}

int PrintJob::EndDoc(HDC) {
  if (!backend_) return aborted_ ? SP_APPABORT : SP_ERROR;
  // A page opened by the last NEWFRAME and never drawn on is dropped.
  if (page_open_ && page_drawn_) {
    const int r = Emit();
    if (r < 0) return r;
  }
  page_open_ = false;
  // backend_ is reset whatever Finish returns, so even a failed Finish closes the document;
  // aborted_ stays false, so later calls give SP_ERROR.
  const bool ok = backend_->Finish();
  backend_.reset();
  return ok ? 1 : SP_ERROR;
}

int PrintJob::AbortDoc() {
  if (!backend_) return SP_ERROR;
  backend_->Abort();
  backend_.reset();
  aborted_ = true;
  page_ = Page{};
  page_open_ = false;
  return 1;
}

bool PrintJob::CallAbortProc(HDC dc) {
  if (!abort_proc_) return true;
  return abort_proc_(dc, 0) != FALSE;
}

bool PrintJob::Add(HDC dc, PageOp op) {
  if (!backend_) return false;
  // Drawing opens a page even without StartPage.
  page_open_ = true;
  page_.ops.push_back(std::move(op));
  page_drawn_ = true;
  if (++ops_since_check_ >= kOpsPerAbortCheck) {
    ops_since_check_ = 0;
    if (!CallAbortProc(dc)) {
      AbortDoc();
      return false;
    }
  }
  return true;
}

}  // namespace platform::gdi
