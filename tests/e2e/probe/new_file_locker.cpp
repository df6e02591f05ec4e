// A member of a shared folder who takes a shared flock on every new file a writer makes
// there (a name holding ".~") the moment it appears, and keeps it. It says "watching" on
// stderr once it watches, then "held NAME" or "refused NAME" for each file it tried.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    const int watch = ::inotify_init1(IN_CLOEXEC);
    if (watch < 0 || ::inotify_add_watch(watch, folder.c_str(), IN_CREATE) < 0) {
        std::fprintf(stderr, "cannot watch %s: %s\n", folder.c_str(), std::strerror(errno));
        return 1;
    }
    std::fprintf(stderr, "watching\n");
    std::vector<int> kept;
    alignas(inotify_event) char buf[65536];
    for (;;) {
        const ssize_t n = ::read(watch, buf, sizeof buf);
        if (n <= 0) {
            if (n < 0 && errno == EINTR) continue;
            return 1;
        }
        for (char* p = buf; p < buf + n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(p);
            p += sizeof(inotify_event) + e->len;
            if (e->len == 0 || std::strstr(e->name, ".~") == nullptr) continue;
            const std::string name = folder + "/" + e->name;
            const int fd = ::open(name.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
            struct stat held {
            }, named{};
            // Only new files are its aim: one that has taken its real name meanwhile is let go.
            if (fd >= 0 && ::flock(fd, LOCK_SH | LOCK_NB) == 0 && ::fstat(fd, &held) == 0 &&
                ::lstat(name.c_str(), &named) == 0 && held.st_ino == named.st_ino) {
                kept.push_back(fd);
                std::fprintf(stderr, "held %s\n", e->name);
            } else {
                std::fprintf(stderr, "refused %s\n", e->name);
                if (fd >= 0) ::close(fd);
            }
        }
    }
}
