// How an ordinary user meets a terminal held exclusively: the error of an open of `path` by a user who is not
// root (a child that drops root first), 0 when it opened. Root is exempt from the exclusive mode (TIOCEXCL).
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/comm/termios_port.h"

namespace test_support {

inline int OpenErrorAsOrdinaryUser(const std::string& path) {
  if (::geteuid() != 0) {
    auto opened = platform::comm::TermiosPort::Open(path);
    return opened.port ? 0 : opened.error;
  }
  ::chmod(path.c_str(), 0666);
  // The child of a test process with threads makes system calls only (no allocation before its end): the steps
  // of the port's open that another user's open goes through, the exclusive mode and the lock.
  const char* name = path.c_str();
  const pid_t child = ::fork();
  if (child == 0) {
    constexpr uid_t kNobody = 65534;
    if (::setgroups(0, nullptr) != 0 || ::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(255);
    const int fd = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) ::_exit((errno & 0x7F) + 1);
    if (!::isatty(fd)) ::_exit((ENOTTY & 0x7F) + 1);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) ::_exit(((errno == EWOULDBLOCK ? EBUSY : errno) & 0x7F) + 1);
    ::_exit(0);
  }
  int status = 0;
  if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  const int code = WEXITSTATUS(status);
  return code == 0 ? 0 : code == 255 ? -1 : code - 1;
}

}  // namespace test_support
