#pragma once
// Room left in a connection's request buffer: requests that fit are written out together,
// in one write, at the next flush or round trip.
#include <X11/Xlib.h>

#include <cstddef>

namespace win::x11 {

inline constexpr std::size_t kFakeInputBytes = 36;  // one XTest fake input request

std::size_t XBufferRoom(Display* display);

}  // namespace win::x11
