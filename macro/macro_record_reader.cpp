#include "macro/macro_record_reader.h"

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

namespace tessaro {

namespace {

constexpr off_t kRec = static_cast<off_t>(kMacroRecordSize);

// File systems whose status of a name is always the file the name names now.
bool LocalFileSystem(int fd) {
    struct statfs fs {};
    if (::fstatfs(fd, &fs) != 0) return false;
    switch (static_cast<unsigned long>(fs.f_type)) {
        case EXT4_SUPER_MAGIC:  // also ext2 and ext3
        case TMPFS_MAGIC:
        case XFS_SUPER_MAGIC:
        case BTRFS_SUPER_MAGIC:
        case OVERLAYFS_SUPER_MAGIC:
        case F2FS_SUPER_MAGIC: return true;
        default: return false;
    }
}

bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size &&
           SameTime(a.st_mtim, b.st_mtim) && SameTime(a.st_ctim, b.st_ctim);
}

// What in the folder can give the name another file or take it away, or change the file.
constexpr std::uint32_t kFolderChanges =
    IN_CREATE | IN_DELETE | IN_MOVED_FROM | IN_MOVED_TO | IN_MODIFY | IN_DELETE_SELF | IN_MOVE_SELF;

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

MacroFileStatus MacroRecordReader::ReadKept(int index, TMacroRecord& out) {
    if (index < 1 || index > static_cast<int>(status_.st_size / kRec))
        return {MacroFileStatus::BadIndex, 0, {}};
    if (last_ && last_->index == index) {
        out = last_->record;
        return {};
    }
    TMacroRecord rec;
    if (!win::ReadFullAt(kept_.get(), &rec, sizeof rec, (index - 1) * kRec))
        return {MacroFileStatus::IoError, errno, {}};
    out = rec;
    // Only where a change is told: a status compared may miss a write within its clock tick.
    if (notices_.valid()) last_ = Last{index, rec};
    return {};
}

bool MacroRecordReader::KeptUnchanged(const std::string& path) {
    if (!kept_.valid() || path != path_) return false;
    if (notices_.valid()) return !Noticed();
    struct stat named {};
    return ::stat(path.c_str(), &named) == 0 && SameFile(named, status_);
}

bool MacroRecordReader::Noticed() {
    alignas(inotify_event) char buffer[4096];
    bool any = false;
    const std::string_view name = std::string_view(path_).substr(path_.rfind('/') + 1);
    for (;;) {
        const ssize_t n = ::read(notices_.get(), buffer, sizeof buffer);
        for (ssize_t at = 0; n > 0 && at < n;) {
            const auto* e = reinterpret_cast<const inotify_event*>(buffer + at);
            at += static_cast<ssize_t>(sizeof(inotify_event) + e->len);
            // The folder's other files are none of this reader's business.
            if (e->wd == folder_ && e->len > 0 && std::string_view(e->name) != name) continue;
            any = true;
        }
        if (n > 0) continue;
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN) {
            // The notices cannot be read any more: the status is asked from now on.
            notices_ = win::UniqueFd();
            return true;
        }
        return any;
    }
}

void MacroRecordReader::WatchKept(const std::string& path) {
    // A change from here on is told: the folder is watched before the name is opened, and
    // the file that was opened (by its descriptor, not its name) right after.
    if (!kept_.valid()) {
        notices_ = win::UniqueFd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC));
        folder_ = notices_.valid()
                      ? ::inotify_add_watch(notices_.get(), FolderOf(path).c_str(), kFolderChanges)
                      : -1;
        if (folder_ < 0) notices_ = win::UniqueFd();
        return;
    }
    if (!notices_.valid()) return;
    const std::string self = "/proc/self/fd/" + std::to_string(kept_.get());
    struct stat now {};
    // Written in place before the watch took: not told, so the status is asked instead.
    if (::inotify_add_watch(notices_.get(), self.c_str(), IN_MODIFY) < 0 || ::fstat(kept_.get(), &now) != 0 ||
        !SameFile(now, status_))
        notices_ = win::UniqueFd();
}

MacroFileStatus MacroRecordReader::Read(const win::FsPath& name, int index, TMacroRecord& out) {
    const std::string& path = name.Os();
    if (KeptUnchanged(path)) return ReadKept(index, out);
    kept_ = win::UniqueFd();
    last_.reset();
    WatchKept(path);
    win::LockedRegularFile file;
    std::string why;
    // A name that cannot be opened is reported as the plain read reports it.
    if (!file.Open(name, O_RDONLY, LOCK_SH, &why)) return ReadMacroRecordAt(name, index, out);
    // The lock is held: the status and the record are of one and the same file.
    win::UniqueFd fd(::fcntl(file.fd(), F_DUPFD_CLOEXEC, 0));
    if (!fd.valid() || ::fstat(fd.get(), &status_) != 0) return ReadMacroRecordAt(name, index, out);
    kept_ = std::move(fd);
    path_ = path;
    const MacroFileStatus st = ReadKept(index, out);
    // The duplicate shares the lock, which goes with `file`; keep it only where a change
    // is sure to be seen.
    if (LocalFileSystem(kept_.get())) {
        WatchKept(path);
    } else {
        kept_ = win::UniqueFd();
        notices_ = win::UniqueFd();
        last_.reset();
    }
    return st;
}

}  // namespace tessaro
