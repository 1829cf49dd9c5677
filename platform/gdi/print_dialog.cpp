/*
 * Builds the printer list the print dialog offers and the settings for a chosen printer, and packs
 * and unpacks DEVNAMES blocks. Tests can replace both the dialog's decision and the CUPS query
 * through two function-local static hooks. AvailablePrinters uses the CUPS hook when one is set,
 * and otherwise runs "lpstat -e" through a pipe. SettingsForPrinter starts from DefaultPrinter, so
 * the configured printer keeps its kind and output path, while any other name gets fresh settings.
 * ReadDevNames and WriteDevNames keep every string access inside the global block's size.
 */
#include "platform/gdi/print_dialog.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/sys/global_memory.h"

namespace platform::gdi {
namespace {

// A function-local static, so the hook is constructed on first use whatever the order of static
// initialization.
std::function<bool(const PRINTDLGA&)>& Answer() {
  static std::function<bool(const PRINTDLGA&)> answer;
  return answer;
}

std::function<std::vector<std::string>()>& CupsLister() {
  static std::function<std::vector<std::string>()> lister;
  return lister;
}

// Whether a program of that name is on PATH (as lp is found for the job).
bool OnPath(const std::string& program) {
  const char* path = std::getenv("PATH");
  std::string folders = path ? path : "/usr/bin:/bin";
  // Using start <= size visits a trailing empty entry, and empty entries are skipped rather than
  // meaning the current directory. For "/usr/bin:/bin", end is first 8, then npos clamped to 13,
  // and start becomes 14, which ends the loop.
  for (std::size_t start = 0; start <= folders.size();) {
    const std::size_t end = std::min(folders.find(':', start), folders.size());
    const std::string folder = folders.substr(start, end - start);
    if (!folder.empty() && access((folder + "/" + program).c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

// The destinations the CUPS client knows, one a line of "lpstat -e"; none without the client.
std::vector<std::string> QueryCups() {
  std::vector<std::string> out;
  if (!OnPath("lpstat")) return out;
  FILE* pipe = popen("lpstat -e 2>/dev/null", "r");
  if (!pipe) return out;
  char line[256];
  // At most 64 destinations are read. Names of CCHDEVICENAME (32) characters or more are dropped,
  // because they would not fit dmDeviceName with its terminator.
  while (out.size() < 64 && std::fgets(line, sizeof line, pipe)) {
    std::string name(line);
    while (!name.empty() && (name.back() == '\n' || name.back() == '\r' || name.back() == ' ')) name.pop_back();
    if (!name.empty() && name.size() < CCHDEVICENAME) out.push_back(name);
  }
  pclose(pipe);
  return out;
}

}  // namespace

void SetPrintDialogAnswer(std::function<bool(const PRINTDLGA& dialog)> answer) { Answer() = std::move(answer); }
const std::function<bool(const PRINTDLGA&)>& PrintDialogAnswer() { return Answer(); }

void SetCupsPrinterLister(std::function<std::vector<std::string>()> lister) { CupsLister() = std::move(lister); }

std::vector<std::string> AvailablePrinters() {
  std::vector<std::string> out{kPdfPrinterName};
  const PrinterSettings configured = DefaultPrinter();
  if (configured.name != kPdfPrinterName) out.push_back(configured.name);  // a test or the environment chose one
  // The hook or query runs once; its temporary vector lives through the loop, so names can be
  // moved out. Copies of the PDF and configured names are skipped, but repeats among the CUPS
  // names are kept.
  for (std::string& name : CupsLister() ? CupsLister()() : QueryCups())
    if (name != kPdfPrinterName && name != configured.name) out.push_back(std::move(name));
  return out;
}

PrinterSettings SettingsForPrinter(const std::string& name, const std::string& output_path) {
  PrinterSettings s = DefaultPrinter();
  // The configured printer keeps all its settings, and an empty output_path keeps the configured
  // one.
  if (name == s.name) {
    if (!output_path.empty()) s.output_path = output_path;
    return s;
  }
  // Fresh settings reset the kind to PDF and the page size and dpi to their defaults. An empty
  // output path for the PDF printer later falls back to the document name in StartDoc.
  s = PrinterSettings{};
  s.name = name;
  if (name == kPdfPrinterName) {
    s.output_path = output_path;
  } else {
    // A CUPS printer: the document goes to its queue; an output file kept from the PDF printer is not written.
    s.send_to_lp = true;
    s.lp_destination = name;
  }
  return s;
}

bool ReadDevNames(HGLOBAL names, DevNamesTexts* out) {
  // Using <= requires at least one byte after the 8-byte header.
  if (!names || !out || GlobalSize(names) <= sizeof(DEVNAMES)) return false;
  const SIZE_T size = GlobalSize(names);
  const auto* base = static_cast<const char*>(GlobalLock(names));
  if (!base) return false;
  const auto* header = reinterpret_cast<const DEVNAMES*>(base);
  // An offset at or past the block's end reads as empty. strnlen stops at the block's end, so an
  // unterminated string cannot be read beyond it.
  auto at = [&](WORD offset) {
    return offset >= size ? std::string() : std::string(base + offset, strnlen(base + offset, size - offset));
  };
  *out = DevNamesTexts{at(header->wDriverOffset), at(header->wDeviceOffset), at(header->wOutputOffset),
                       header->wDefault != 0};
  GlobalUnlock(names);
  return true;
}

HGLOBAL WriteDevNames(HGLOBAL reuse, const DevNamesTexts& texts) {
  // The +3 is for the three terminators. With driver "zpr", device "PDF file" and an empty output,
  // the size is 8+3+8+0+3 = 22.
  const SIZE_T size = sizeof(DEVNAMES) + texts.driver.size() + texts.device.size() + texts.output.size() + 3;
  HGLOBAL names = reuse;
  // The reused block is kept only when it is large enough. Otherwise it is freed before the new
  // zeroed block is allocated, so a failed GlobalAlloc returns null with the old block already
  // gone.
  if (!names || GlobalSize(names) < size) {
    if (names) GlobalFree(names);
    names = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
  }
  auto* base = names ? static_cast<char*>(GlobalLock(names)) : nullptr;
  // When the lock fails, the block is returned without the texts written.
  if (!base) return names;
  auto* header = reinterpret_cast<DEVNAMES*>(base);
  std::size_t at = sizeof(DEVNAMES);
  auto put = [&](const std::string& text) {
    // Offsets are byte counts from the block's start, stored in a WORD.
    const auto offset = static_cast<WORD>(at);
    std::memcpy(base + at, text.c_str(), text.size() + 1);
    at += text.size() + 1;
    return offset;
  };
  header->wDriverOffset = put(texts.driver);
  header->wDeviceOffset = put(texts.device);
  header->wOutputOffset = put(texts.output);
  header->wDefault = texts.is_default ? 1 : 0;
  GlobalUnlock(names);
  return names;
}

}  // namespace platform::gdi
