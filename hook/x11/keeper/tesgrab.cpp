// The holder of the hot keys' grabs that the hook library starts beside its program: it
// serves the link given as descriptor 3 and ends with it, or with the program that started
// it (named by its process id).
#include <sys/prctl.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include "hook/x11/grab_keeper.h"

int main(int argc, char** argv) {
    constexpr int kLink = 3;
    if (argc != 2) return 2;
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The program may have ended before the line above.
    if (std::to_string(getppid()) != argv[1]) return 0;
    // A Ctrl+C in the program's terminal is for the program, whose end ends this one.
    std::signal(SIGINT, SIG_IGN);
    return tessaro::hook::RunGrabKeeper(kLink);
}
