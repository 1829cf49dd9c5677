/*
 * Emulates Win32 serial calls over Port objects. CreateFile puts each opened port and its
 * time-outs into a mutex-guarded table, under a handle number that only grows. Each later call
 * looks the port up by handle and copies its shared_ptr, so the port stays alive after the lock is
 * released. A name installed with InstallPort opens that port instead of a device, one handle at a
 * time. Failures return FALSE or INVALID_HANDLE_VALUE and leave a per-thread code, errno and text;
 * only CreateFile resets the code and errno on success.
 */
#include "platform/comm/win_comm.h"

#include <cerrno>
#include <cstring>
#include <map>
#include <mutex>

#include "platform/comm/com_name.h"
#include "platform/comm/termios_port.h"

namespace platform::comm {
namespace {

// One table entry. installed_name ties the handle to its InstallPort name, so a second open of
// that name can be refused. The time-outs are kept here rather than in the port, for ReadFile and
// WriteFile to read.
struct OpenPort {
  std::shared_ptr<Port> port;
  std::string installed_name;  // empty for a device
  COMMTIMEOUTS timeouts;
};

std::mutex g_mutex;
std::map<std::intptr_t, OpenPort> g_handles;
std::map<std::string, std::shared_ptr<Port>> g_installed;
// Handle numbers start here and only increase, so a closed handle's number never names a later
// port.
std::intptr_t g_next_handle = 0x1000;

// The last error is kept per thread, so concurrent callers do not see each other's failures.
thread_local DWORD t_error = 0;
thread_local int t_errno = 0;
thread_local std::string t_error_text;

// Records the failure for this thread and returns FALSE, so callers can return it directly. The
// text is "what: strerror", or only the strerror text when what is empty.
BOOL Fail(DWORD error, int err, const std::string& what) {
  t_error = error;
  t_errno = err;
  t_error_text = what.empty() ? std::string(std::strerror(err)) : what + ": " + std::strerror(err);
  return FALSE;
}

// Maps errno values to Win32-style codes; anything unlisted, such as EIO, becomes
// kErrorGenFailure.
DWORD ErrorOfErrno(int err) {
  switch (err) {
    case ENOENT: case ENODEV: case ENXIO: return kErrorFileNotFound;
    case EBUSY: case EACCES: case EPERM: case EWOULDBLOCK: return kErrorAccessDenied;
    case EINVAL: return kErrorInvalidParameter;
    default: return kErrorGenFailure;
  }
}

// The port behind handle, kept alive while the caller uses it, without touching the last error (false for a
// stale handle).
bool Find(HANDLE handle, std::shared_ptr<Port>* port, COMMTIMEOUTS* timeouts = nullptr) {
  std::lock_guard<std::mutex> lock(g_mutex);
  const auto it = g_handles.find(reinterpret_cast<std::intptr_t>(handle));
  if (it == g_handles.end()) return false;
  *port = it->second.port;
  if (timeouts) *timeouts = it->second.timeouts;
  return true;
}

// The same, setting the last error for a stale handle.
bool Lookup(HANDLE handle, std::shared_ptr<Port>* port, COMMTIMEOUTS* timeouts = nullptr) {
  if (Find(handle, port, timeouts)) return true;
  Fail(kErrorInvalidHandle, EBADF, "");
  return false;
}

// A port that reports no errno is taken as EIO, so the failure still carries a nonzero errno and
// kErrorGenFailure.
BOOL PortFailed(const std::shared_ptr<Port>& port) {
  const int err = port->LastErrno() != 0 ? port->LastErrno() : EIO;
  return Fail(ErrorOfErrno(err), err, "");
}

}  // namespace

HANDLE CreateFile(const char* name, DWORD /*access*/, DWORD /*share*/, void* /*security*/, DWORD /*creation*/,
                  DWORD /*flags*/, HANDLE /*template_file*/) {
  if (name == nullptr || *name == '\0') {
    Fail(kErrorFileNotFound, ENOENT, "");
    return INVALID_HANDLE_VALUE;
  }
  std::shared_ptr<Port> port;
  std::string installed;
  {
    std::lock_guard<std::mutex> lock(g_mutex);
    if (const auto it = g_installed.find(name); it != g_installed.end()) {
      // An installed port may be held by one handle at a time; a second open gets
      // kErrorAccessDenied with EBUSY, as a busy device would.
      for (const auto& [h, open] : g_handles) {
        if (open.installed_name == name) {
          Fail(kErrorAccessDenied, EBUSY, name);
          return INVALID_HANDLE_VALUE;
        }
      }
      port = it->second;
      installed = name;
    }
  }
  // A name that is not installed opens a device outside the lock, so a slow open does not hold up
  // calls on other handles.
  if (!port) {
    const std::string path = ResolvePortName(name);
    auto opened = TermiosPort::Open(path);
    if (!opened.port) {
      Fail(ErrorOfErrno(opened.error), opened.error, path);
      return INVALID_HANDLE_VALUE;
    }
    port = std::move(opened.port);
  }
  std::lock_guard<std::mutex> lock(g_mutex);
  const std::intptr_t id = g_next_handle++;
  g_handles[id] = OpenPort{std::move(port), std::move(installed), COMMTIMEOUTS{}};
  // Success clears the code and errno but leaves the previous error text as it was.
  t_error = kErrorSuccess;
  t_errno = 0;
  return reinterpret_cast<HANDLE>(id);
}

BOOL CloseHandle(HANDLE handle) {
  // This local is declared before the lock, so it is destroyed after the lock is released. The
  // port's last reference therefore drops, and its teardown runs, outside g_mutex.
  std::shared_ptr<Port> port;  // released outside the lock
  std::lock_guard<std::mutex> lock(g_mutex);
  const auto it = g_handles.find(reinterpret_cast<std::intptr_t>(handle));
  if (it == g_handles.end()) return Fail(kErrorInvalidHandle, EBADF, "");
  port = std::move(it->second.port);
  g_handles.erase(it);
  return TRUE;
}

BOOL GetCommState(HANDLE handle, DCB* dcb) {
  std::shared_ptr<Port> port;
  if (!Lookup(handle, &port)) return FALSE;
  LineSettings s;
  if (!port->GetSettings(&s)) return PortFailed(port);
  if (dcb) {
    dcb->BaudRate = s.baud;
    // The binary flag always reads as 1. Only a port with exactly two stop bits reports
    // kTwoStopBits; any other count reads as kOneStopBit.
    dcb->fBinary = 1;
    dcb->fParity = s.parity_check ? 1 : 0;
    dcb->fOutxCtsFlow = s.rts_cts ? 1 : 0;
    dcb->fOutX = s.xon_xoff_out ? 1 : 0;
    dcb->fInX = s.xon_xoff_in ? 1 : 0;
    dcb->ByteSize = s.data_bits;
    dcb->Parity = static_cast<BYTE>(s.parity);
    dcb->StopBits = s.stop_bits == 2 ? kTwoStopBits : kOneStopBit;
  }
  return TRUE;
}

BOOL SetCommState(HANDLE handle, const DCB* dcb) {
  std::shared_ptr<Port> port;
  if (!Lookup(handle, &port)) return FALSE;
  // Parity above kEvenParity and byte sizes outside 5 to 8 are refused before the port is touched.
  if (dcb == nullptr || dcb->Parity > kEvenParity || dcb->ByteSize < 5 || dcb->ByteSize > 8) {
    return Fail(kErrorInvalidParameter, EINVAL, "");
  }
  LineSettings s;
  s.baud = dcb->BaudRate;
  s.data_bits = dcb->ByteSize;
  s.parity = static_cast<Parity>(dcb->Parity);
  s.parity_check = dcb->fParity != 0;
  // Any StopBits value other than kOneStopBit gives two stop bits.
  s.stop_bits = dcb->StopBits == kOneStopBit ? 1 : 2;
  s.xon_xoff_out = dcb->fOutX != 0;
  s.xon_xoff_in = dcb->fInX != 0;
  s.rts_cts = dcb->fOutxCtsFlow != 0;
  if (!port->SetSettings(s)) return PortFailed(port);
  return TRUE;
}

BOOL GetCommTimeouts(HANDLE handle, COMMTIMEOUTS* timeouts) {
  std::shared_ptr<Port> port;
  COMMTIMEOUTS t;
  if (!Lookup(handle, &port, &t)) return FALSE;
  if (timeouts) *timeouts = t;
  return TRUE;
}

BOOL SetCommTimeouts(HANDLE handle, const COMMTIMEOUTS* timeouts) {
  // Null is checked before the handle, so a null pointer reports kErrorInvalidParameter even on a
  // stale handle. The time-outs change only the table entry; the port itself is not told.
  if (timeouts == nullptr) return Fail(kErrorInvalidParameter, EINVAL, "");
  std::lock_guard<std::mutex> lock(g_mutex);
  const auto it = g_handles.find(reinterpret_cast<std::intptr_t>(handle));
  if (it == g_handles.end()) return Fail(kErrorInvalidHandle, EBADF, "");
  it->second.timeouts = *timeouts;
  return TRUE;
}

BOOL SetupComm(HANDLE handle, DWORD /*in_queue*/, DWORD /*out_queue*/) {
  std::shared_ptr<Port> port;
  return Lookup(handle, &port) ? TRUE : FALSE;
}

BOOL PurgeComm(HANDLE handle, DWORD flags) {
  std::shared_ptr<Port> port;
  if (!Lookup(handle, &port)) return FALSE;
  // Abort and clear flags are treated alike; each side is purged if either of its two flags is
  // set.
  const bool rx = (flags & (kPurgeRxAbort | kPurgeRxClear)) != 0;
  const bool tx = (flags & (kPurgeTxAbort | kPurgeTxClear)) != 0;
  if (!port->Purge(rx, tx)) return PortFailed(port);
  return TRUE;
}

BOOL ClearCommError(HANDLE handle, DWORD* errors, COMSTAT* status) {
  std::shared_ptr<Port> port;
  if (!Lookup(handle, &port)) return FALSE;
  // Without status, only the error bits are fetched, through Errors rather than Status.
  if (!status) {  // the errors alone
    std::uint32_t e = 0;
    if (!port->Errors(&e)) return PortFailed(port);
    if (errors) *errors = e;
    return TRUE;
  }
  QueueStatus s;
  if (!port->Status(&s)) return PortFailed(port);
  if (errors) *errors = s.errors;
  status->cbInQue = s.in_queue;
  status->cbOutQue = s.out_queue;
  return TRUE;
}

BOOL ReadFile(HANDLE handle, void* buffer, DWORD count, DWORD* read, void* /*overlapped*/) {
  // The count is zeroed first, so it reads 0 on every failure path.
  if (read) *read = 0;
  std::shared_ptr<Port> port;
  COMMTIMEOUTS t;
  if (!Lookup(handle, &port, &t)) return FALSE;
  if (count > 0 && buffer == nullptr) return Fail(kErrorInvalidParameter, EINVAL, "");
  // "Return at once with what waits" unless a total read time-out is set.
  const DWORD wait_ms = t.ReadTotalTimeoutConstant + t.ReadTotalTimeoutMultiplier * count;
  // Example: constant 100 and multiplier 10 with count 8 wait up to 180 ms for data. The read then
  // takes whatever is there, whether or not the wait saw bytes.
  if (wait_ms > 0 && count > 0) port->WaitReadable(wait_ms);
  const long n = port->Read(static_cast<std::uint8_t*>(buffer), count);
  if (n < 0) return PortFailed(port);
  if (read) *read = static_cast<DWORD>(n);
  return TRUE;
}

BOOL WriteFile(HANDLE handle, const void* buffer, DWORD count, DWORD* written, void* /*overlapped*/) {
  if (written) *written = 0;
  std::shared_ptr<Port> port;
  COMMTIMEOUTS t;
  if (!Lookup(handle, &port, &t)) return FALSE;
  if (count > 0 && buffer == nullptr) return Fail(kErrorInvalidParameter, EINVAL, "");
  // The same kind of total is handed to the port's Write; for example, constant 50 plus multiplier
  // 2 for 100 bytes gives 250.
  const DWORD timeout = t.WriteTotalTimeoutConstant + t.WriteTotalTimeoutMultiplier * count;
  const long n = port->Write(static_cast<const std::uint8_t*>(buffer), count, timeout);
  if (n < 0) return PortFailed(port);
  if (written) *written = static_cast<DWORD>(n);
  return TRUE;
}

BOOL EscapeCommFunction(HANDLE handle, DWORD function) {
  std::shared_ptr<Port> port;
  if (!Lookup(handle, &port)) return FALSE;
  bool ok = false;
  switch (function) {
    case kSetRts: ok = port->SetOutputLine(OutputLine::kRts, true); break;
    case kClrRts: ok = port->SetOutputLine(OutputLine::kRts, false); break;
    case kSetDtr: ok = port->SetOutputLine(OutputLine::kDtr, true); break;
    case kClrDtr: ok = port->SetOutputLine(OutputLine::kDtr, false); break;
    case kSetBreak: ok = port->SetBreak(true); break;
    case kClrBreak: ok = port->SetBreak(false); break;
    // Unknown functions fail without calling the port.
    default: return Fail(kErrorInvalidParameter, EINVAL, "");
  }
  return ok ? TRUE : PortFailed(port);
}

BOOL GetCommModemStatus(HANDLE handle, DWORD* status) {
  std::shared_ptr<Port> port;
  if (!Lookup(handle, &port)) return FALSE;
  std::uint32_t lines = 0;
  if (!port->GetModemStatus(&lines)) return PortFailed(port);
  if (status) *status = lines;
  return TRUE;
}

DWORD GetLastCommError() { return t_error; }
int GetLastCommErrno() { return t_errno; }
std::string GetLastCommErrorText() { return t_error_text; }

// Handles already open on a replaced or removed name keep their own reference to the old port.
void InstallPort(const std::string& name, std::shared_ptr<Port> port) {
  std::lock_guard<std::mutex> lock(g_mutex);
  if (port) {
    g_installed[name] = std::move(port);
  } else {
    g_installed.erase(name);
  }
}

std::shared_ptr<Port> PortOfHandle(HANDLE handle) {
  std::shared_ptr<Port> port;
  return Lookup(handle, &port) ? port : nullptr;
}

BOOL CommInputWaiting(HANDLE handle) {
  std::shared_ptr<Port> port;
  // Find is used rather than Lookup, so a stale handle gives FALSE without touching the last
  // error; the zero wait only looks.
  return Find(handle, &port) && port->WaitReadable(0) ? TRUE : FALSE;
}

}  // namespace platform::comm
