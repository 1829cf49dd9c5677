// What a window manager tells of the program's windows on the root: the stacking of the managed windows
// (_NET_CLIENT_LIST_STACKING) and the active window (_NET_ACTIVE_WINDOW); and a round trip through the manager.
#pragma once

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <algorithm>
#include <vector>

#include "tests/support/wait_until.h"

namespace xtest {

// A property of 32-bit items of the window, as windows; empty when it is not there.
inline std::vector<Window> WindowListProperty(Display* d, Window w, const char* name, Atom type) {
  std::vector<Window> out;
  Atom actual = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  if (XGetWindowProperty(d, w, XInternAtom(d, name, False), 0, 4096, False, type, &actual, &format, &count, &after,
                         &data) == Success &&
      data != nullptr && format == 32) {
    const auto* items = reinterpret_cast<const unsigned long*>(data);
    out.assign(items, items + count);
  }
  if (data) XFree(data);
  return out;
}

// The managed client windows from the bottom to the top.
inline std::vector<Window> ClientStacking(Display* d) {
  XSync(d, False);
  return WindowListProperty(d, DefaultRootWindow(d), "_NET_CLIENT_LIST_STACKING", XA_WINDOW);
}

// The client window the manager names active; 0 when none.
inline Window NetActiveWindow(Display* d) {
  XSync(d, False);
  const std::vector<Window> active = WindowListProperty(d, DefaultRootWindow(d), "_NET_ACTIVE_WINDOW", XA_WINDOW);
  return active.empty() ? 0 : active.front();
}

// Whether `upper` stands above `lower` in the manager's stacking (both managed).
inline bool StackedAbove(Display* d, Window upper, Window lower) {
  const std::vector<Window> order = ClientStacking(d);
  const auto u = std::find(order.begin(), order.end(), upper);
  const auto l = std::find(order.begin(), order.end(), lower);
  return u != order.end() && l != order.end() && u > l;
}

// True once the manager has handled everything the server gave it before this call (a click, a focus change):
// it answers a frame-extents request for a window of ours, and it handles its events in order. False when it did
// not answer within the limit.
inline bool ManagerCaughtUp(Display* d) {
  const Window root = DefaultRootWindow(d);
  const Window probe = XCreateSimpleWindow(d, root, 0, 0, 1, 1, 0, 0, 0);
  XEvent request{};
  request.xclient.type = ClientMessage;
  request.xclient.window = probe;
  request.xclient.message_type = XInternAtom(d, "_NET_REQUEST_FRAME_EXTENTS", False);
  request.xclient.format = 32;
  XSendEvent(d, root, False, SubstructureRedirectMask | SubstructureNotifyMask, &request);
  XSync(d, False);
  const bool answered =
      WaitUntil([&] { return !WindowListProperty(d, probe, "_NET_FRAME_EXTENTS", XA_CARDINAL).empty(); });
  XDestroyWindow(d, probe);
  XSync(d, False);
  return answered;
}

}  // namespace xtest
