// Hands a finished document to a CUPS queue through the CUPS client "lp" (found on PATH): the document goes to its
// standard input, so that no file is written for it; the client's reply ("request id is ...") is taken in, not
// shown on the program's output.
#pragma once

#include <string>
#include <string_view>
#include <system_error>

namespace platform::gdi {

// The job's fault: why the queue did not take the document (the client missing, a refusal) and, when the client
// said why, its first line of complaint.
struct QueueFault {
  std::error_code error;
  std::string reply;
};

// "lp [-d destination] [-t title]" with the document on its standard input. Empty destination: the client's
// default queue; empty title: none. An empty error when the client took the job.
QueueFault SendToPrintQueue(const std::string& destination, const std::string& title, std::string_view document);

}  // namespace platform::gdi
