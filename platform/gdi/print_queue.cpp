/*
 * Prints a document by starting the CUPS client "lp" with posix_spawnp. The document is fed
 * through a socket pair on the client's standard input, and its standard error is read through a
 * pipe. Exchange multiplexes the two with poll until the client closes its error output;
 * SendToPrintQueue then waits for the child and turns a nonzero exit into an error. Fd owns the
 * parent's ends, so every early return closes them. The child's ends are closed right after the
 * spawn, so the parent sees end of file once the client is gone.
 */
#include "platform/gdi/print_queue.h"

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

extern char** environ;

namespace platform::gdi {
namespace {

// The complaint stops growing once it reaches 4096 bytes, though the last read can take it up to
// 511 bytes past that.
constexpr std::size_t kReplyLimit = 4096;

std::error_code LastError() { return {errno, std::generic_category()}; }

// The first line of what the client wrote on its error output, without "lp: ".
std::string FirstLine(const std::string& text) {
  std::string line = text.substr(0, text.find('\n'));
  // "lp: error - no such printer" becomes "error - no such printer".
  if (line.rfind("lp: ", 0) == 0) line.erase(0, 4);
  return line;
}

class Fd {
 public:
  explicit Fd(int fd = -1) : fd_(fd) {}
  ~Fd() { Close(); }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  void Close() {
    if (fd_ >= 0) close(fd_);
    fd_ = -1;
  }

 private:
  int fd_;
};

// Writes the document to the client's input and gathers its error output until the client has both.
// The input is a socket, so that a client that ends early is a write error here, not a signal.
std::error_code Exchange(int input, int errors, std::string_view document, std::string* complaint) {
  std::size_t sent = 0;
  bool input_open = true;
  // For an empty document, the write side is shut at once so the client sees end of input, and
  // only the error output is polled.
  if (document.empty()) {
    shutdown(input, SHUT_WR);
    input_open = false;
  }
  std::error_code fault;
  for (;;) {
    pollfd fds[2] = {{errors, POLLIN, 0}, {input, POLLOUT, 0}};
    // There is no timeout. A count of 1 leaves the input out of the poll once it is closed.
    const int n = poll(fds, input_open ? 2 : 1, -1);
    if (n < 0) {
      if (errno == EINTR) continue;
      return LastError();
    }
    if (fds[0].revents != 0) {
      char buffer[512];
      const ssize_t got = read(errors, buffer, sizeof buffer);
      // The loop ends only when the error pipe reports end of file or a hard read error.
      if (got == 0 || (got < 0 && errno != EINTR && errno != EAGAIN)) break;  // the client is done
      if (got > 0 && complaint->size() < kReplyLimit) complaint->append(buffer, static_cast<std::size_t>(got));
    }
    if (input_open && fds[1].revents != 0) {
      // MSG_NOSIGNAL turns a closed peer into an EPIPE error instead of SIGPIPE.
      const ssize_t put = send(input, document.data() + sent, document.size() - sent, MSG_NOSIGNAL);
      if (put < 0 && errno != EINTR && errno != EAGAIN) {
        fault = LastError();  // the client stopped reading
        input_open = false;
      } else if (put > 0) {
        sent += static_cast<std::size_t>(put);
      }
      if (sent == document.size() && input_open) {
        shutdown(input, SHUT_WR);
        input_open = false;
      }
    }
  }
  // If the client closed its error output before taking the whole document, the result is
  // broken_pipe.
  if (!fault && sent < document.size()) fault = std::make_error_code(std::errc::broken_pipe);
  return fault;
}

}  // namespace

QueueFault SendToPrintQueue(const std::string& destination, const std::string& title, std::string_view document) {
  std::vector<std::string> argv{"lp"};
  if (!destination.empty()) argv.insert(argv.end(), {"-d", destination});
  if (!title.empty()) argv.insert(argv.end(), {"-t", title});
  std::vector<char*> args;
  // These pointers into argv's strings stay valid because argv is not changed afterwards.
  for (std::string& a : argv) args.push_back(a.data());
  args.push_back(nullptr);

  int input_pair[2];
  // Close-on-exec keeps these descriptors out of the client; dup2 gives the client clear copies on
  // its standard descriptors.
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, input_pair) != 0) return {LastError(), {}};
  Fd input(input_pair[0]), child_input(input_pair[1]);
  int error_pipe[2];
  if (pipe2(error_pipe, O_CLOEXEC) != 0) return {LastError(), {}};
  Fd errors(error_pipe[0]), child_errors(error_pipe[1]);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, child_input.get(), STDIN_FILENO);
  // The client's reply on standard output goes to /dev/null, so it never appears on the program's
  // output.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, child_errors.get(), STDERR_FILENO);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, "lp", &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // posix_spawnp returns its error number instead of setting errno.
  if (spawned != 0) return {std::error_code(spawned, std::generic_category()), {}};
  child_input.Close();
  child_errors.Close();

  std::string complaint;
  std::error_code fault = Exchange(input.get(), errors.get(), document, &complaint);
  // The input is closed before waiting, so the client cannot block waiting for more input.
  input.Close();
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // A nonzero or abnormal exit replaces any exchange fault with io_error.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) fault = std::make_error_code(std::errc::io_error);
  if (!fault) return {};
  return {fault, FirstLine(complaint)};
}

}  // namespace platform::gdi
