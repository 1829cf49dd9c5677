// The PDF back end: A4 pages on a Cairo PDF surface, device units scaled to points, fonts embedded. The document
// is made in memory and written in one step at its end, so that a full disk leaves the old file whole and no
// truncated PDF behind; for a CUPS printer it goes to the queue instead and no file is written.
#include <cairo-pdf.h>
#include <cairo.h>

#include <string>

#include "platform/gdi/print_job.h"
#include "platform/gdi/print_queue.h"
#include "platform/gdi/print_render.h"
#include "platform/sys/cp1252.h"

namespace platform::gdi {
namespace {

constexpr double kPointsPerInch = 72.0;

cairo_status_t AppendToDocument(void* closure, const unsigned char* data, unsigned int length) {
  static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
  return CAIRO_STATUS_SUCCESS;
}

class PdfBackend final : public PrintBackend {
 public:
  PdfBackend(const PrinterSettings& s, std::string path) : settings_(s), path_(std::move(path)) {}
  ~PdfBackend() override {
    if (surface_) Abort();
  }

  bool Begin(const std::string& document) override {
    // A file that cannot be written at all is refused before anything is drawn.
    if (!settings_.send_to_lp && !CheckOutputFile(path_)) return false;
    title_ = settings_.job_title.empty() ? document : settings_.job_title;
    const double scale = kPointsPerInch / settings_.dpi;
    surface_ = cairo_pdf_surface_create_for_stream(AppendToDocument, &bytes_, settings_.width * scale,
                                                   settings_.height * scale);
    if (cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(surface_);
      surface_ = nullptr;
      return false;
    }
    cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_TITLE, sys::Cp1252ToUtf8(document).c_str());
    cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATOR, sys::Cp1252ToUtf8(document).c_str());
    cairo_pdf_surface_set_metadata(surface_, CAIRO_PDF_METADATA_CREATE_DATE, "2000-01-01T00:00:00");
    return true;
  }

  bool AddPage(const Page& page, int) override {
    cairo_t* cr = cairo_create(surface_);
    cairo_scale(cr, kPointsPerInch / settings_.dpi, kPointsPerInch / settings_.dpi);
    for (const PageOp& op : page.ops) RenderPageOp(cr, op);
    cairo_show_page(cr);
    const bool ok = cairo_status(cr) == CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr);
    return ok;
  }

  bool Finish() override {
    cairo_surface_finish(surface_);
    const bool ok = cairo_surface_status(surface_) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(surface_);
    surface_ = nullptr;
    if (!ok) return false;
    const bool written = settings_.send_to_lp ? ToQueue() : WriteOutputFile(path_, bytes_);
    bytes_.clear();
    return written;
  }

  void Abort() override {
    if (surface_) {
      cairo_surface_finish(surface_);
      cairo_surface_destroy(surface_);
      surface_ = nullptr;
    }
    bytes_.clear();
  }

 private:
  bool ToQueue() {
    const QueueFault fault = SendToPrintQueue(settings_.lp_destination, sys::Cp1252ToUtf8(title_), bytes_);
    if (!fault.error) return true;
    KeepOutputFault({settings_.lp_destination.empty() ? settings_.name : settings_.lp_destination, fault.error,
                     false, fault.reply, true});
    return false;
  }

  PrinterSettings settings_;
  std::string path_;   // the program's name of the file; the platform's file functions convert it
  std::string title_;
  std::string bytes_;  // the document made so far
  cairo_surface_t* surface_ = nullptr;
};

}  // namespace

std::unique_ptr<PrintBackend> MakePdfBackend(const PrinterSettings& s, const std::string& path) {
  return std::make_unique<PdfBackend>(s, path);
}

}  // namespace platform::gdi
