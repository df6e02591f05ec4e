#include "platform/x11/xlib_buffer.h"

#include <X11/Xlibint.h>
#include <X11/extensions/xtestproto.h>

namespace win::x11 {

static_assert(sizeof(xXTestFakeInputReq) == kFakeInputBytes);

std::size_t XBufferRoom(Display* display) {
    return static_cast<std::size_t>(display->bufmax - display->bufptr);
}

}  // namespace win::x11
