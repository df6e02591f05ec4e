#pragma once
// A program this one started and may have to end, or one whose end it waits for: held by a
// pidfd, so the signal reaches that program even when its number has long been given to
// another process, and its end is seen however it ends.
#include <sys/types.h>

#include "platform/file_io.h"

namespace win {

class StartedProcess {
public:
    // Holds on to process `pid`; holds nothing when it is gone already.
    explicit StartedProcess(pid_t pid);
    // Whether the program still runs.
    bool Running() const;
    // Asks it to end (SIGTERM); false when it runs no more.
    bool Terminate() const;
    // A descriptor that becomes readable once the program has ended (-1 when none is held),
    // for an event loop to watch.
    int EndNotice() const { return fd_.get(); }

private:
    UniqueFd fd_;
};

}  // namespace win
