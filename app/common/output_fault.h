// An output file that a printout, export, log or save could not write (a full disk, a folder without rights),
// told in the catalogue's words with the file and the reason named.
#pragma once

#include <string>
#include <system_error>

#include "platform/win/win.h"

namespace app {

struct OutputFault {
  std::string path;  // empty: no file fault; for a printout to a CUPS printer the printer
  std::error_code error;
  bool at_create = false;  // the file could not even be begun
  std::string reply;       // what the CUPS client said about a refused job
  bool printer = false;    // path is a CUPS printer that refused the job (or whose client is missing)
};

// The file fault of the last printout or export (OpenPrintBuffer and ClosePrintBuffer set it); empty when the
// last one failed otherwise or not at all.
OutputFault LastOutputFault();
void SetOutputFault(OutputFault fault);

// The catalogue's file message ("Can not open the file..." when the file could not be begun, else "Can not close
// the file. Check disk, or harddisk."; for a printer "Device error at the printer!..."), then the file or printer
// in quotes and the reason, in a message box with its icon on owner.
void ShowOutputFault(HWND owner, const OutputFault& fault);

}  // namespace app
