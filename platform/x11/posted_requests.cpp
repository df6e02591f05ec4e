#include "platform/x11/posted_requests.h"

#include <algorithm>
#include <mutex>
#include <vector>

namespace win::x11 {

namespace {

struct Posted {
    Display* display;
    unsigned long serial;
    int error = 0;
};

std::mutex& Lock() {
    static std::mutex lock;
    return lock;
}

std::vector<Posted>& Requests() {
    static std::vector<Posted> requests;
    return requests;
}

XErrorHandler& Next() {
    static XErrorHandler next = nullptr;
    return next;
}

int Filter(Display* d, XErrorEvent* e) {
    if (TakePostedRequestError(*e)) return 0;
    return Next() ? Next()(d, e) : 0;
}

}  // namespace

void FilterPostedRequestErrors() {
    static std::once_flag once;
    std::call_once(once, KeepFilterInFront);
}

void KeepFilterInFront() {
    const XErrorHandler current = XSetErrorHandler(Filter);
    if (current != Filter) Next() = current;
}

void NotePostedRequest(Display* d, unsigned long serial) {
    FilterPostedRequestErrors();
    const std::lock_guard guard(Lock());
    // A request the server has answered past has had its error read by now, if any; one
    // not sent yet belongs to a connection closed before this one took its address.
    const unsigned long read = LastKnownRequestProcessed(d);
    std::erase_if(Requests(), [&](const Posted& p) {
        return p.display == d && (p.serial <= read || p.serial >= serial);
    });
    Requests().push_back({d, serial});
}

int PostedRequestError(Display* d, unsigned long serial) {
    const std::lock_guard guard(Lock());
    auto& requests = Requests();
    const auto it = std::find_if(requests.begin(), requests.end(),
                                 [&](const Posted& p) { return p.display == d && p.serial == serial; });
    return it == requests.end() ? 0 : it->error;
}

bool TakePostedRequestError(const XErrorEvent& e) {
    const std::lock_guard guard(Lock());
    for (Posted& p : Requests())
        if (p.display == e.display && p.serial == e.serial) {
            p.error = e.error_code;
            return true;
        }
    return false;
}

}  // namespace win::x11
