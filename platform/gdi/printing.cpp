// Printer DCs and the document calls and escapes on them.
#include "platform/gdi/printing.h"

#include <cstdlib>
#include <cstring>
#include <optional>
#include <sstream>

#include "platform/gdi/call_log.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_state.h"

using namespace platform::gdi;

namespace {

// Stays empty until SetDefaultPrinter is called; from then on DefaultPrinter returns it and
// ignores the environment.
std::optional<PrinterSettings>& Configured() {
  static std::optional<PrinterSettings> settings;
  return settings;
}

// Null for an unknown handle or a DC that has no job, such as a memory DC.
PrintJob* JobOf(HDC h) {
  DeviceContext* dc = FindDc(h);
  return dc && dc->job ? dc->job.get() : nullptr;
}

void LogDoc(HDC h, const std::string& what) {
  if (!CallLogActive()) return;
  AppendCallLog(what + " printer");
  (void)h;
}

}  // namespace

namespace platform::gdi {

void SetDefaultPrinter(const PrinterSettings& settings) { Configured() = settings; }

// An unknown ZPR_PRINTER value keeps the PDF printer. ZPR_PRINT_OUTPUT applies to whichever kind
// is chosen.
PrinterSettings DefaultPrinter() {
  if (Configured()) return *Configured();
  PrinterSettings s;
  if (const char* kind = std::getenv("ZPR_PRINTER")) {
    if (std::strcmp(kind, "text") == 0) {
      s.kind = PrintBackendKind::kText;
      s.name = "Text file";
    } else if (std::strcmp(kind, "png") == 0) {
      s.kind = PrintBackendKind::kPng;
      s.name = "PNG pages";
    } else if (std::strcmp(kind, "recording") == 0) {
      s.kind = PrintBackendKind::kRecording;
      s.name = "Recording";
    }
  }
  if (const char* out = std::getenv("ZPR_PRINT_OUTPUT")) s.output_path = out;
  return s;
}

bool SetPrintJobTitle(HDC dc, const std::string& title) {
  PrintJob* job = JobOf(dc);
  if (!job) return false;
  job->SetTitle(title);
  return true;
}

HDC CreatePrinterDC(const PrinterSettings& settings) {
  auto dc = std::make_unique<DeviceContext>();
  dc->kind = DcKind::kPrinter;
  dc->name = "printer";
  dc->state = DefaultDrawState();
  dc->device_size = SIZE{settings.width, settings.height};
  dc->logpixels = settings.dpi;
  // The job holds its own copy of the settings, so a later SetDefaultPrinter leaves existing DCs
  // as they are.
  dc->job = std::make_unique<PrintJob>(settings);
  return AddDc(std::move(dc));
}

}  // namespace platform::gdi

HDC CreateDCA(LPCSTR driver, LPCSTR device, LPCSTR, const void*) {
  const char* name = device ? device : driver;
  // Output and devmode are ignored. Any name but "DISPLAY", including a null driver and device,
  // gives a printer DC on the default printer.
  if (name && std::strcmp(name, "DISPLAY") == 0) return CreateCompatibleDC(nullptr);
  return CreatePrinterDC(DefaultPrinter());
}

int StartDocA(HDC h, const DOCINFOA* info) {
  PrintJob* job = JobOf(h);
  if (!job) return SP_ERROR;
  const std::string name = info && info->lpszDocName ? info->lpszDocName : "";
  LogDoc(h, "StartDoc");
  // A null info gives an empty document name and no output override.
  return job->StartDoc(h, name, info ? info->lpszOutput : nullptr, false);
}

int StartPage(HDC h) {
  PrintJob* job = JobOf(h);
  if (!job) return SP_ERROR;
  LogDoc(h, "StartPage");
  return job->StartPage();
}

int EndPage(HDC h) {
  PrintJob* job = JobOf(h);
  if (!job) return SP_ERROR;
  LogDoc(h, "EndPage");
  const int r = job->EndPage(h, false);
  // The DC's drawing state starts afresh on each page.
  if (r > 0) {
    // The drawing state is reset only when the page was ended successfully.
    if (DeviceContext* dc = FindDc(h)) dc->state = DefaultDrawState();
  }
  return r;
}

int EndDoc(HDC h) {
  PrintJob* job = JobOf(h);
  if (!job) return SP_ERROR;
  LogDoc(h, "EndDoc");
  return job->EndDoc(h);
}

int AbortDoc(HDC h) {
  PrintJob* job = JobOf(h);
  if (!job) return SP_ERROR;
  LogDoc(h, "AbortDoc");
  return job->AbortDoc();
}

int SetAbortProc(HDC h, ABORTPROC proc) {
  PrintJob* job = JobOf(h);
  if (!job) return SP_ERROR;
  job->SetAbortProc(proc);
  return 1;
}

int Escape(HDC h, int escape, int in_size, LPCSTR in, LPVOID out) {
  PrintJob* job = JobOf(h);
  switch (escape) {
    case QUERYESCSUPPORT: {
      // memcpy reads the code because the input may not be aligned for an int.
      if (!in || in_size < static_cast<int>(sizeof(int))) return 0;
      int code;
      std::memcpy(&code, in, sizeof(code));
      // Returns 1 exactly for the seven escapes this switch handles.
      return code == NEWFRAME || code == ABORTDOC || code == SETABORTPROC || code == STARTDOC || code == ENDDOC ||
                     code == GETPHYSPAGESIZE || code == QUERYESCSUPPORT
                 ? 1
                 : 0;
    }
    case STARTDOC: {
      if (!job) return SP_ERROR;
      // The name is bounded by in_size; a zero or negative size gives an empty name.
      const std::string name = in ? std::string(in, strnlen(in, in_size > 0 ? static_cast<std::size_t>(in_size) : 0)) : "";
      LogDoc(h, "Escape STARTDOC");
      return job->StartDoc(h, name, nullptr, true);
    }
    case NEWFRAME: {
      if (!job) return SP_ERROR;
      LogDoc(h, "Escape NEWFRAME");
      // Passing true emits the current page even when nothing was drawn on it, and opens the next
      // page.
      const int r = job->EndPage(h, true);
      // The device context loses its selected objects at a new frame.
      if (r > 0) {
        if (DeviceContext* dc = FindDc(h)) dc->state = DefaultDrawState();
      }
      return r;
    }
    case ENDDOC:
      if (!job) return SP_ERROR;
      LogDoc(h, "Escape ENDDOC");
      return job->EndDoc(h);
    case ABORTDOC:
      if (!job) return SP_ERROR;
      LogDoc(h, "Escape ABORTDOC");
      return job->AbortDoc();
    case SETABORTPROC: {
      if (!job || !in) return SP_ERROR;
      ABORTPROC proc;
      // The procedure is the value of the in pointer itself, not data it points to; memcpy
      // converts the object pointer into a function pointer.
      std::memcpy(&proc, &in, sizeof(proc));
      job->SetAbortProc(proc);
      return 1;
    }
    case GETPHYSPAGESIZE: {
      DeviceContext* dc = FindDc(h);
      // Works on any known DC, with or without a job.
      if (!dc || !out) return 0;
      *static_cast<POINT*>(out) = POINT{dc->device_size.cx, dc->device_size.cy};
      return 1;
    }
    default:
      // Unknown escapes return 0, the same as unsupported in QUERYESCSUPPORT.
      return 0;
  }
}
