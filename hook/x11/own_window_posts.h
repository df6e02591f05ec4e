#pragma once
// The library's reports to windows of its own process, handed to the event dispatcher's
// native filters in the order they were made.
#include <cstdint>
#include <deque>
#include <memory>

#include "hook/input_event.h"

namespace tessaro::hook {

class OwnWindowPosts {
public:
    explicit OwnWindowPosts(std::uint32_t messageAtom);

    // Made while a drain of the event loop's runs: handed over as it ends. Made anywhere
    // else (a catch-up inside a handler): handed over from the event loop.
    void Add(const Post& post);

    // Runs `drain` (the handling of the events read), then hands over what it reported and
    // anything still waiting, before the event loop goes on: a hot key starts ahead of the
    // rest of the loop's queue. A handler may destroy this object meanwhile.
    template <class Drain>
    void DrainThenHandOver(Drain&& drain) {
        const std::shared_ptr<Outbox> outbox = outbox_;
        outbox->draining = true;
        drain();
        outbox->draining = false;
        HandOver(outbox);
    }

private:
    struct Outbox {
        std::uint32_t atom = 0;
        std::deque<Post> posts;
        bool draining = false;
        bool queued = false;  // a hand-over from the event loop is on its way
    };
    static void HandOver(const std::shared_ptr<Outbox>& outbox);

    std::shared_ptr<Outbox> outbox_;
};

}  // namespace tessaro::hook
