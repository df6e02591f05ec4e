#pragma once
// Requests whose answer nobody waits for: a message posted to a window that may be gone
// by the time the server gets it. The error such a request earns arrives whenever the
// connection is next read; it is noted (for a sender that does wait) and never ends the
// program, inside an ErrorTrap or not. Every other error goes where it went before.
#include <X11/Xlib.h>

namespace win::x11 {

// Puts the filter in front of the program's error handler; once, before any ErrorTrap.
void FilterPostedRequestErrors();
// Puts the filter back in front once the toolkit's own connection has set its handler over
// it (Qt does as its application is made), the toolkit's handler behind it; outside any
// ErrorTrap.
void KeepFilterInFront();

// The request about to be sent on `d` (NextRequest) is a posted one.
void NotePostedRequest(Display* d, unsigned long serial);

// The error code the posted request `serial` earned, 0 for none so far; asked before the
// next request is posted on `d`.
int PostedRequestError(Display* d, unsigned long serial);

// Drops the error when it is a posted request's; true then.
bool TakePostedRequestError(const XErrorEvent& e);

}  // namespace win::x11
