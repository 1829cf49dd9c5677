// The simulated unit's side of the line: the master end of a pseudo-terminal, whole frames out, reply frames in
// with a deadline. While it waits between exchanges it runs an idle hook (tests let the window thread serve its
// workers there); never while a reply is awaited, so a request sent from the hook cannot take another's reply.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "platform/comm/pseudo_terminal.h"

namespace sim::tasto {

class Line {
 public:
  explicit Line(platform::comm::PseudoTerminal& pty) : pty_(pty) {}
  std::function<void()> idle;

  // Sends at once, or when a hold is running, once it has passed.
  bool Send(const std::vector<std::uint8_t>& bytes);
  // The next send waits until ms from now have passed (the peer is not yet listening again).
  void HoldSends(int ms);
  // A frame STX, LEN and LEN bytes within timeout_ms (bytes before the STX are dropped); nullopt when none.
  std::optional<std::vector<std::uint8_t>> ReceiveFrame(int timeout_ms);
  // Waits ms, serving the idle hook.
  void Settle(int ms);
  // Drops what waits.
  void Drain();

 private:
  bool ReadByte(std::uint8_t* b, long long deadline_ms);
  platform::comm::PseudoTerminal& pty_;
  long long hold_until_ms_ = 0;
};

}  // namespace sim::tasto
