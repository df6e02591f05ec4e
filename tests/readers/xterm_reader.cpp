// A terminal as a reader: xterm, with a program of its own inside that reads the terminal
// raw and writes what arrived to a file, which this process passes on as the other readers
// do: READY once the terminal has the focus, then TEXT:<hex of UTF-8> after each change. It
// leads a process group of its own with xterm, so that the tests stop the terminal itself.
//   xterm_reader                  starts xterm running the inner part
//   xterm_reader --inner FILE     inside the terminal
#include <X11/Xlib.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

namespace {

// The terminal's window has the focus, or a window around it does.
bool Focused(Display* d, Window terminal) {
    Window focus = 0;
    int revert = 0;
    XGetInputFocus(d, &focus, &revert);
    for (Window w = terminal; w;) {
        if (w == focus) return true;
        Window root = 0, parent = 0, *children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(d, w, &root, &parent, &children, &count)) return false;
        if (children) XFree(children);
        w = parent == root ? 0 : parent;
    }
    return false;
}

int Inner(const char* path) {
    FILE* out = std::fopen(path, "w");
    const char* id = std::getenv("WINDOWID");
    Display* d = XOpenDisplay(nullptr);
    if (!out || !id || !d) return 1;
    while (!Focused(d, std::strtoul(id, nullptr, 10)))
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    XCloseDisplay(d);
    termios raw{};
    tcgetattr(0, &raw);
    cfmakeraw(&raw);
    tcsetattr(0, TCSANOW, &raw);
    std::fputs("READY\n", out);
    std::fflush(out);
    std::string text;
    char buf[256];
    for (ssize_t n; (n = read(0, buf, sizeof buf)) > 0;) {
        text.append(buf, static_cast<std::size_t>(n));
        std::fputs("TEXT:", out);
        for (unsigned char b : text) std::fprintf(out, "%02x", b);
        std::fputs("\n", out);
        std::fflush(out);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--inner") == 0) return Inner(argv[2]);
    setpgid(0, 0);
    char path[] = "/tmp/xterm_reader_XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0) return 1;
    const pid_t terminal = fork();
    if (terminal == 0) {
        setenv("LC_ALL", "C.UTF-8", 1);
        execlp("xterm", "xterm", "-u8", "-geometry", "60x5+0+0", "-e", argv[0], "--inner", path,
               static_cast<char*>(nullptr));
        _exit(127);
    }
    // Passes on what the inner part writes until the terminal ends.
    FILE* in = fdopen(fd, "r");
    std::string line;
    for (;;) {
        const int c = std::fgetc(in);
        if (c == EOF) {
            clearerr(in);
            if (waitpid(terminal, nullptr, WNOHANG) == terminal) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
            continue;
        }
        line += static_cast<char>(c);
        if (c != '\n') continue;
        if (line == "READY\n") unlink(path);  // the inner part has it open
        std::fputs(line.c_str(), stdout);
        std::fflush(stdout);
        line.clear();
    }
    return 0;
}
