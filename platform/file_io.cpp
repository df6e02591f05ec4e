/*
 * Implements the file layer on POSIX. OpenRegularFile checks a path's type and, in shared folders,
 * its owner before any byte is read or written. ReplaceRegularFile, CreateRegularFile and
 * WritePrivateFile each write to a fresh sibling made by FreshSibling and only then give it the
 * real name by rename or link, after RemoveLeftovers has deleted siblings that killed writers
 * left. A writer holds a flock on its sibling through NewSibling::held until the name is taken,
 * and RemoveLeftovers deletes only siblings it can lock itself. TakeFileLock runs every timed lock
 * wait for FileLock and LockedRegularFile, and the positioned read and write helpers carry on
 * after EINTR and short transfers.
 */
#include "platform/file_io.h"

#include "platform/cp1252.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <thread>

#include "platform/wait_step.h"

namespace win {

UniqueFd::~UniqueFd() {
    if (fd_ >= 0) ::close(fd_);
}

// The self check matters: without it the descriptor would be closed and then kept as if it were
// still open.
UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = other.fd_;
        other.fd_ = -1;
    }
    return *this;
}

// fd_ becomes -1 whatever close returns, so the destructor never closes the same number twice.
int UniqueFd::Close() {
    if (fd_ < 0) return 0;
    const int rc = ::close(fd_);
    fd_ = -1;
    return rc;
}

namespace {

// Examples: "a" gives ".", "/a" gives "/", and "/x/y" gives "/x".
std::string FolderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

constexpr char kSharedLink[] = "it is a symbolic link in a folder other users can write";
constexpr char kKeptLocked[] = "another program keeps it locked";

std::string NotRegular(mode_t mode) {
    const char* what = S_ISFIFO(mode)                   ? "a named pipe"
                       : S_ISCHR(mode) || S_ISBLK(mode) ? "a device"
                       : S_ISDIR(mode)                  ? "a folder"
                       : S_ISSOCK(mode)                 ? "a socket"
                       : S_ISLNK(mode)                  ? "a symbolic link"
                                                        : "something special";
    return std::string("it is ") + what + ", not a regular file";
}

// errno 0 is how callers tell "not a regular file" apart from a failed system call.
UniqueFd Refused(std::string* why, mode_t mode) {
    if (why) *why = NotRegular(mode);
    errno = 0;
    return UniqueFd();
}

// errno is saved and restored, so ErrorText cannot change what the caller sees.
UniqueFd Failed(std::string* why) {
    const int err = errno;
    if (why) *why = ErrorText(err);
    errno = err;
    return UniqueFd();
}

// Maps errno 0 to EIO, so a failure never reads as success.
std::string ErrnoText(int err) { return ErrorText(err != 0 ? err : EIO); }

// The tag is ".~" plus eight lowercase hex digits, ten characters in all, which is what
// kSiblingTagLength and RemoveLeftovers' name check rely on.
constexpr char kSiblingTag[] = ".~%08x";
constexpr std::size_t kSiblingTagLength = 10;

// A new file beside `target` under a name nobody uses, the writer's alone (0600): nobody
// else can open it, so nobody else can lock it either. Its writer holds a flock on it until
// it has taken its name (or is removed again), through `held`, a second descriptor that
// outlives the closing of `fd`: whoever clears leftovers beside the file takes only new
// files nobody holds, so no writer at work loses its file.
struct NewSibling {
    std::string name;
    UniqueFd fd;
    UniqueFd held;
};

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Tries up to 100 random names. A name that exists (EEXIST) or that holds something other than a
// regular file (errno 0 from Refused) leads to another try. Any other open failure returns at once
// with fd invalid and the reason in `why`.
NewSibling FreshSibling(const std::string& target, std::string& why) {
    std::random_device random;
    NewSibling fresh;
    for (int attempt = 0; attempt < 100; ++attempt) {
        char tag[16];
        std::snprintf(tag, sizeof tag, kSiblingTag, static_cast<unsigned>(random()));
        fresh.name = target + tag;
        fresh.fd =
            OpenRegularFile(FsPath::FromOs(fresh.name), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0600, &why);
        if (!fresh.fd.valid()) {
            if (errno != EEXIST && errno != 0) return fresh;
            continue;
        }
        // The lock is taken on a duplicate, so SyncAndClose can close `fd` while `held` keeps the
        // flock until the NewSibling is destroyed.
        fresh.held = UniqueFd(::fcntl(fresh.fd.get(), F_DUPFD_CLOEXEC, 0));
        if (!fresh.held.valid()) {
            why = ErrnoText(errno);
            ::unlink(fresh.name.c_str());
            fresh.fd = UniqueFd();
            return fresh;
        }
        const LockTaken locked =
            TakeFileLock(fresh.held.get(), LOCK_EX, std::chrono::milliseconds(0), LockSteps::Quiet);
        // The file is kept with `held` open but unlocked.
        if (locked == LockTaken::Unsupported) return fresh;  // nobody clears leftovers there
        // A clearer holds it, or took it in the moment before the lock and removed it: another name.
        struct stat held {
        }, named{};
        // The name must still lead to the locked file. If a clearer unlinked it between open and
        // lock, the lock guards a nameless file.
        if (locked == LockTaken::Held && ::fstat(fresh.held.get(), &held) == 0 &&
            ::lstat(fresh.name.c_str(), &named) == 0 && SameFile(held, named))
            return fresh;
        // Dropping both descriptors releases any lock; the file may still be on disk under the
        // name if it belongs to a clearer.
        fresh.fd = UniqueFd();
        fresh.held = UniqueFd();
    }
    why = ErrnoText(EEXIST);
    fresh.fd = UniqueFd();
    return fresh;
}

// The process's umask, read without changing it (umask(2) can only set it, and that for
// every thread at once); the usual 022 where the kernel does not tell.
mode_t CurrentUmask() {
    // Reads the "Umask:" line as octal, for example "Umask:\t0027" gives 027. If no such line
    // exists, the default 022 is kept.
    std::FILE* status = std::fopen("/proc/self/status", "re");
    if (status == nullptr) return 022;
    unsigned mask = 022;
    char line[256];
    while (std::fgets(line, sizeof line, status) != nullptr)
        if (std::sscanf(line, "Umask: %o", &mask) == 1) break;
    std::fclose(status);
    return static_cast<mode_t>(mask & 0777);
}

// The mode a new file takes just before its name: `mode` less the umask.
bool GiveNewMode(int fd, mode_t mode) { return ::fchmod(fd, mode & ~CurrentUmask() & 07777) == 0; }

// Makes what was written to a new file last a crash, and closes it: 0, or the errno of the
// first step that failed (`written` false: that of the write).
int SyncAndClose(UniqueFd& fd, bool written) {
    // With `written` false the write or fchmod has already failed and left errno. fsync is then
    // skipped, and an errno of 0 becomes EIO.
    int err = written && ::fsync(fd.get()) == 0 ? 0 : (errno != 0 ? errno : EIO);
    // A close error is reported only when nothing failed before it.
    if (fd.Close() != 0 && err == 0) err = errno;
    return err;
}

}  // namespace

namespace {

// A folder counts as shared when group or others may write it, or when it belongs to a user other
// than this one and root. If stat fails it is not shared.
bool SharedFolder(const std::string& folder) {
    struct stat st {};
    if (::stat(folder.c_str(), &st) != 0) return false;  // nothing will be opened there
    return (st.st_mode & (S_IWGRP | S_IWOTH)) != 0 || (st.st_uid != ::geteuid() && st.st_uid != 0);
}

// Follows at most 40 links. It stops at a name that is not a link, a link in a shared folder, or a
// link that cannot be read. A relative target is joined to the link's folder: /home/u/a pointing
// to "b" gives /home/u/b.
std::string FollowOwnLinks(const std::string& path) {
    std::string name = path;
    for (int hop = 0; hop < 40; ++hop) {
        struct stat st {};
        if (::lstat(name.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return name;
        const std::string folder = FolderOf(name);
        if (SharedFolder(folder)) return name;
        char to[PATH_MAX];
        const ssize_t n = ::readlink(name.c_str(), to, sizeof to - 1);
        if (n <= 0) return name;
        name =
            to[0] == '/' ? std::string(to, std::size_t(n)) : folder + "/" + std::string(to, std::size_t(n));
    }
    return name;
}

void RemoveLeftovers(const std::string& path);

}  // namespace

bool OthersMayWrite(const FsPath& folder) { return SharedFolder(folder.Os()); }

FsPath LinkTarget(const FsPath& path) { return FsPath::FromOs(FollowOwnLinks(path.Os())); }

UniqueFd OpenRegularFile(const FsPath& file, int flags, mode_t mode, std::string* why) {
    const std::string& path = file.Os();
    // Where other users can put names, a link may have been planted to turn this user's
    // writes against their own files: none is followed there, and nothing is written into a
    // file that is not this user's alone.
    const bool shared = SharedFolder(FolderOf(path));
    // In a shared folder, O_NOFOLLOW is added even if the caller did not ask for it.
    if (shared) flags |= O_NOFOLLOW;
    const bool noFollow = (flags & O_NOFOLLOW) != 0;
    const auto refusedLink = [&] {
        if (!shared) return Refused(why, S_IFLNK);
        if (why) *why = kSharedLink;
        errno = 0;
        return UniqueFd();
    };
    struct stat st {};
    // Looking first keeps devices from being opened at all (opening some has effects).
    const int looked = noFollow ? ::lstat(path.c_str(), &st) : ::stat(path.c_str(), &st);
    if (looked == 0 && S_ISLNK(st.st_mode)) return refusedLink();
    if (looked == 0 && !S_ISREG(st.st_mode)) return Refused(why, st.st_mode);
    // Emptied only once it is known to be a regular file.
    UniqueFd fd(::open(path.c_str(), (flags & ~O_TRUNC) | O_CLOEXEC | O_NONBLOCK, mode));
    // ELOOP under O_NOFOLLOW means the last name became a link after the stat.
    if (!fd.valid()) return noFollow && errno == ELOOP ? refusedLink() : Failed(why);
    // The fstat checks what was actually opened, since the name may have changed after the stat.
    if (::fstat(fd.get(), &st) != 0) return Failed(why);
    if (!S_ISREG(st.st_mode)) return Refused(why, st.st_mode);
    // A write in place (truncate or append) in a shared folder needs a file this user owns with
    // exactly one link. Another name could be a hard link planted to another file.
    if (shared && (flags & (O_TRUNC | O_APPEND)) != 0 && (flags & O_ACCMODE) != O_RDONLY &&
        (st.st_uid != ::geteuid() || st.st_nlink != 1)) {
        if (why) *why = st.st_uid != ::geteuid() ? "it belongs to another user" : "it has other names";
        errno = 0;
        return UniqueFd();
    }
    // Truncation happens here, once the file is known to be regular.
    if ((flags & O_TRUNC) != 0 && (flags & O_ACCMODE) != O_RDONLY && ::ftruncate(fd.get(), 0) != 0)
        return Failed(why);
    ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
    return fd;
}

// Close is checked as well, so a late write error on close also fails the call.
bool WriteToRegularFile(const FsPath& path, std::string_view bytes, int flags, std::string& why) {
    UniqueFd fd = OpenRegularFile(path, O_WRONLY | O_CREAT | flags, 0666, &why);
    if (!fd.valid()) return false;
    if (!WriteAll(fd.get(), bytes) || fd.Close() != 0) {
        why = ErrnoText(errno);
        return false;
    }
    return true;
}

bool ReplaceRegularFile(const FsPath& file, std::string_view bytes, std::string& why, mode_t newMode) {
    const std::string& path = file.Os();
    if (path.empty()) {
        why = ErrnoText(ENOENT);
        return false;
    }
    // The replacement goes where this user's own links lead, so the link itself stays.
    const std::string target = FollowOwnLinks(path);
    struct stat st {};
    const bool existed = ::lstat(target.c_str(), &st) == 0;
    if (existed && S_ISLNK(st.st_mode)) {  // one in a folder other users can write
        // When links were followed, the message names the final target, converted for the user.
        why = target == path ? std::string(kSharedLink) : OsToCp1252(target) + ": " + kSharedLink;
        errno = ELOOP;
        return false;
    }
    if (existed && !S_ISREG(st.st_mode)) {
        why = NotRegular(st.st_mode);
        return false;
    }
    // Leftovers are cleared before the new sibling is made, so they cannot pile up across killed
    // runs.
    RemoveLeftovers(target);
    NewSibling fresh = FreshSibling(target, why);
    UniqueFd& fd = fresh.fd;
    const std::string& temp = fresh.name;
    if (!fd.valid()) return false;
    // A shared file keeps its group (and, where allowed, its owner) for the other users.
    if (existed && ::fchown(fd.get(), st.st_uid, st.st_gid) != 0 && ::fchown(fd.get(), -1, st.st_gid) != 0) {
    }
    // Its mode last, once the bytes are all there: until then it is the writer's alone.
    int err =
        SyncAndClose(fd, WriteAll(fd.get(), bytes) && (existed ? ::fchmod(fd.get(), st.st_mode & 07777) == 0
                                                               : GiveNewMode(fd.get(), newMode)));
    bool ok = err == 0;
    // rename replaces the target in one step, so a reader sees either the old file or the new one.
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        why = ErrnoText(err);
        ::unlink(temp.c_str());
        errno = err != 0 ? err : EIO;
        return false;
    }
    // The new name lasts a crash only once its folder is on the disk too.
    if (UniqueFd dir(::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)); dir.valid())
        ::fsync(dir.get());
    return true;
}

namespace {

struct StoredLine {
    std::string_view text;
    std::string_view end;  // "\r\n", "\n", or "" for a last line without one
};

// Each line's end is a view into `content`, so the results live only as long as that string.
// "a\r\nb\nc" gives a with "\r\n", b with "\n", and c with "".
std::vector<StoredLine> StoredLines(std::string_view content) {
    std::vector<StoredLine> out;
    while (!content.empty()) {
        const std::size_t lf = content.find('\n');
        std::string_view line = content.substr(0, lf);
        std::string_view end = lf == std::string_view::npos ? "" : "\n";
        if (!end.empty() && !line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
            end = "\r\n";
        }
        out.push_back({line, content.substr(line.size(), end.size())});
        content.remove_prefix(lf == std::string_view::npos ? content.size() : lf + 1);
    }
    return out;
}

}  // namespace

bool ReplaceTextFileLines(const FsPath& file, const std::vector<std::string>& lines, std::string_view newEnd,
                          const std::function<std::string(std::string_view)>& readAs, std::string& why) {
    // A file that does not exist reads as empty; any other open failure stops here.
    std::string old;
    {
        UniqueFd fd = OpenRegularFile(file, O_RDONLY, 0644, &why);
        if (!fd.valid() && errno != ENOENT) return false;
        char buf[65536];
        for (off_t at = 0; fd.valid();) {
            const ssize_t got = ReadAt(fd.get(), buf, sizeof buf, at);
            if (got < 0) {
                why = ErrnoText(errno);
                return false;
            }
            if (got == 0) break;
            old.append(buf, std::size_t(got));
            at += got;
        }
    }
    // Views into `old`, which stays alive for the rest of the function.
    const std::vector<StoredLine> stored = StoredLines(old);
    const std::string fileEnd =
        !stored.empty() && !stored[0].end.empty() ? std::string(stored[0].end) : std::string(newEnd);
    std::string text;
    std::size_t next = 0;  // the first stored line not yet used
    // Matching only moves forward, and stored lines that are skipped are dropped. With stored
    // A,B,C and lines A,C,D, A and C keep their bytes, B is gone, and D is added with fileEnd.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::size_t k = next;
        while (k < stored.size() &&
               (readAs ? readAs(stored[k].text) : std::string(stored[k].text)) != lines[i])
            ++k;
        if (k < stored.size()) {
            text.append(stored[k].text);
            // A last line without an end gets one once another follows it.
            text.append(stored[k].end.empty() && i + 1 < lines.size() ? std::string_view(fileEnd)
                                                                      : stored[k].end);
            next = k + 1;
        } else {
            text.append(lines[i]).append(fileEnd);
        }
    }
    // The empty-file case checks that the file exists, so a missing file is still created, even if
    // empty.
    if (text == old && (!old.empty() || ::access(file.c_str(), F_OK) == 0)) return true;
    return ReplaceRegularFile(file, text, why);
}

// Same steps as ReplaceRegularFile, but it never replaces an existing file.
bool CreateRegularFile(const FsPath& file, std::string_view bytes, std::string& why) {
    const std::string& path = file.Os();
    RemoveLeftovers(path);
    NewSibling fresh = FreshSibling(path, why);
    UniqueFd& fd = fresh.fd;
    const std::string& temp = fresh.name;
    if (!fd.valid()) return false;
    int err = SyncAndClose(fd, WriteAll(fd.get(), bytes) && GiveNewMode(fd.get(), 0666));
    bool ok = err == 0;
    // link() gives the new file the name only where the name is free; a file system
    // without hard links may still rename without replacing.
    if (ok && ::link(temp.c_str(), path.c_str()) != 0) {
        err = errno;
        ok = (err == EPERM || err == EOPNOTSUPP || err == EMLINK) &&
             ::renameat2(AT_FDCWD, temp.c_str(), AT_FDCWD, path.c_str(), RENAME_NOREPLACE) == 0;
        // When the fallback rename finds the name taken, the caller sees EEXIST instead of the
        // link error.
        if (!ok && err != EEXIST && errno == EEXIST) err = EEXIST;
    }
    ::unlink(temp.c_str());
    if (!ok) {
        why = ErrnoText(err);
        errno = err != 0 ? err : EIO;
        return false;
    }
    if (UniqueFd dir(::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)); dir.valid())
        ::fsync(dir.get());
    return true;
}

namespace {

// Only names made of the target's base name, ".~" and eight lowercase hex digits are considered.
// Every other name in the folder is left alone.
void RemoveLeftovers(const std::string& path) {
    const std::string target = FollowOwnLinks(path);
    const auto slash = target.rfind('/');
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(FolderOf(target).c_str()), ::closedir);
    if (!dir) return;
    const int folder = ::dirfd(dir.get());
    while (const dirent* e = ::readdir(dir.get())) {
        const std::string_view name = e->d_name;
        if (name.size() != base.size() + kSiblingTagLength || name.substr(0, base.size()) != base) continue;
        const std::string_view tag = name.substr(base.size());
        if (tag.substr(0, 2) != ".~" ||
            tag.find_first_not_of("0123456789abcdef", 2) != std::string_view::npos)
            continue;
        // Left over only when no writer holds it; the lock is then ours until it is gone.
        const UniqueFd file(::openat(folder, e->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        // A non-blocking lock fails while a writer still holds the file through `held`, so the
        // file is skipped.
        if (!file.valid() || ::flock(file.get(), LOCK_EX | LOCK_NB) != 0) continue;
        struct stat held {
        }, named{};
        // The unlink happens only if the name still leads to the locked regular file. The lock is
        // released when `file` closes at the end of the loop step.
        if (::fstat(file.get(), &held) == 0 && S_ISREG(held.st_mode) &&
            ::fstatat(folder, e->d_name, &named, AT_SYMLINK_NOFOLLOW) == 0 && SameFile(held, named))
            ::unlinkat(folder, e->d_name, 0);
    }
}

}  // namespace

// EINTR retries at once; any error other than EWOULDBLOCK means flock is unsupported. Each wait is
// the smaller of 20 ms and the time left plus 1 ms. With a limit of 50 ms the waits are 20, 20,
// then about 11 ms. With a limit of 0 the first refusal returns Busy.
LockTaken TakeFileLock(int fd, int how, std::chrono::milliseconds limit, LockSteps steps) {
    using Clock = std::chrono::steady_clock;
    constexpr std::chrono::milliseconds kStep{20};
    const auto giveUp = Clock::now() + limit;
    while (::flock(fd, how | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) return LockTaken::Unsupported;  // EOPNOTSUPP, ENOLCK, EBADF
        const auto now = Clock::now();
        // The function also gives up once EndRequested reports true, even if time is left.
        if (EndRequested() || now >= giveUp) return LockTaken::Busy;
        const auto step = std::min<std::chrono::milliseconds>(
            kStep, std::chrono::duration_cast<std::chrono::milliseconds>(giveUp - now) +
                       std::chrono::milliseconds(1));
        if (steps == LockSteps::RunEvents)
            WaitStep(step);
        else
            std::this_thread::sleep_for(step);
    }
    return LockTaken::Held;
}

FileLock::FileLock(int fd, int how, std::chrono::milliseconds limit, LockSteps steps) : fd_(fd) {
    switch (TakeFileLock(fd, how, limit, steps)) {
        case LockTaken::Held: return;
        // Busy falls through, so in both failure cases held() is false, and busy() tells the two
        // apart.
        case LockTaken::Busy: busy_ = true; [[fallthrough]];
        case LockTaken::Unsupported: fd_ = -1; return;
    }
}

FileLock::~FileLock() {
    if (fd_ >= 0) ::flock(fd_, LOCK_UN);
}

// The limit covers all attempts together: each new FileLock gets only the time left, which is
// never below zero.
bool LockedRegularFile::Open(const FsPath& file, int flags, int how, std::string* why,
                             std::chrono::milliseconds limit, LockSteps steps) {
    using Clock = std::chrono::steady_clock;
    const auto giveUp = Clock::now() + limit;
    for (int attempt = 0;; ++attempt) {
        // Resetting the lock first unlocks the old descriptor before the assignment below closes
        // it.
        lock_.reset();
        fd_ = OpenRegularFile(file, flags, 0600, why);
        if (!fd_.valid()) return false;
        lock_.emplace(fd_.get(), how,
                      std::chrono::duration_cast<std::chrono::milliseconds>(
                          std::max(Clock::duration::zero(), giveUp - Clock::now())),
                      steps);
        if (lock_->busy()) {
            if (why) *why = kKeptLocked;
            lock_.reset();
            fd_ = UniqueFd();
            errno = EWOULDBLOCK;
            return false;
        }
        struct stat held {
        }, named{};
        if (::fstat(fd_.get(), &held) != 0) {
            const int err = errno;
            if (why) *why = ErrnoText(err);
            fd_ = UniqueFd();
            errno = err;
            return false;
        }
        // The size is read after the lock, so it matches what the lock guards.
        size_ = held.st_size;
        // With flock unsupported there is nothing to check, so the file is returned unlocked.
        // After 1000 reopenings the current file is accepted as it is.
        if (!lock_->held() || attempt >= 1000) return true;
        // If the name now leads to another file, or to nothing, the file is opened and locked
        // again.
        if (::stat(file.c_str(), &named) == 0 && named.st_dev == held.st_dev && named.st_ino == held.st_ino)
            return true;
    }
}

// The checks run in order, and only the first problem found is reported.
std::string PrivateFileProblem(int fd, mode_t forbidden) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return std::string("its status cannot be read: ") + ErrorText(errno);
    if (!S_ISREG(st.st_mode)) return "it is not a regular file";
    if (st.st_uid != ::geteuid()) return "it belongs to another user";
    if (st.st_nlink != 1) return "it has other names";
    if ((st.st_mode & forbidden) != 0) return "other users have access to it";
    return {};
}

UniqueFd OpenPrivateFile(const FsPath& file, int flags, std::string* problem) {
    const std::string& path = file.Os();
    // The open itself refuses a link (ELOOP) and does not wait on a FIFO.
    UniqueFd fd(::open(path.c_str(), flags | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600));
    if (!fd.valid()) {
        // `problem` is set only for a link; other failures leave it as it was, with errno set.
        if (errno == ELOOP && problem) *problem = OsToCp1252(path) + " is a symbolic link";
        return fd;
    }
    // Only write access for group and others is forbidden here; read access is allowed.
    if (const std::string why = PrivateFileProblem(fd.get(), S_IWGRP | S_IWOTH); !why.empty()) {
        if (problem) *problem = OsToCp1252(path) + ": " + why;
        return UniqueFd();
    }
    // Later reads and writes may wait like on any file.
    ::fcntl(fd.get(), F_SETFL, ::fcntl(fd.get(), F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool WritePrivateFile(const FsPath& file, std::string_view bytes) {
    const std::string& path = file.Os();
    if (path.empty()) {
        errno = ENOENT;
        return false;
    }
    // The sibling from FreshSibling is already 0600, and it keeps that mode under the final name.
    RemoveLeftovers(path);
    std::string why;
    NewSibling fresh = FreshSibling(path, why);
    if (!fresh.fd.valid()) {
        // A failure that left errno 0 (something other than a regular file under each name tried)
        // is reported as EEXIST.
        if (errno == 0) errno = EEXIST;
        return false;
    }
    const bool ok = WriteAll(fresh.fd.get(), bytes) && fresh.fd.Close() == 0 &&
                    ::rename(fresh.name.c_str(), path.c_str()) == 0;
    if (!ok) {
        const int err = errno;
        ::unlink(fresh.name.c_str());
        errno = err;
    }
    return ok;
}

// The file must pass OpenPrivateFile's checks, then it is read in 4 KiB chunks until end of file.
std::optional<std::string> ReadPrivateFile(const FsPath& path) {
    const UniqueFd fd = OpenPrivateFile(path, O_RDONLY);
    if (!fd.valid()) return std::nullopt;
    std::string bytes;
    char buf[4096];
    for (off_t at = 0;;) {
        const ssize_t got = ReadAt(fd.get(), buf, sizeof buf, at);
        if (got < 0) return std::nullopt;
        if (got == 0) return bytes;
        bytes.append(buf, static_cast<std::size_t>(got));
        at += got;
    }
}

// Stops early only at end of file (pread returns 0). An error after some bytes were read returns
// -1, and the bytes already read are not counted.
ssize_t ReadAt(int fd, void* buf, std::size_t n, off_t off) {
    auto* p = static_cast<char*>(buf);
    std::size_t done = 0;
    while (done < n) {
        const ssize_t got = ::pread(fd, p + done, n - done, off + static_cast<off_t>(done));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return -1;
        if (got == 0) break;
        done += static_cast<std::size_t>(got);
    }
    return static_cast<ssize_t>(done);
}

bool ReadFullAt(int fd, void* buf, std::size_t n, off_t off) {
    const ssize_t got = ReadAt(fd, buf, n, off);
    if (got < 0) return false;
    // A short count means the file ended before n bytes.
    if (static_cast<std::size_t>(got) < n) {
        errno = EIO;
        return false;
    }
    return true;
}

// A write that returns 0 would loop forever, so it fails with EIO.
bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t put = ::write(fd, bytes.data(), bytes.size());
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            if (put == 0) errno = EIO;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(put));
    }
    return true;
}

// pwrite leaves the descriptor's position unchanged, unlike WriteAll.
bool WriteFullAt(int fd, const void* buf, std::size_t n, off_t off) {
    const auto* p = static_cast<const char*>(buf);
    std::size_t done = 0;
    while (done < n) {
        const ssize_t put = ::pwrite(fd, p + done, n - done, off + static_cast<off_t>(done));
        if (put < 0 && errno == EINTR) continue;
        if (put <= 0) {
            if (put == 0) errno = EIO;
            return false;
        }
        done += static_cast<std::size_t>(put);
    }
    return true;
}

}  // namespace win
