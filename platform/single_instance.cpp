#include "platform/single_instance.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>

#include <cerrno>
#include <cstring>
#include <optional>
#include <utility>

#include "platform/file_io.h"
#include "platform/paths.h"

namespace win {
namespace {

// The file holds the recorded window as 8 little-endian bytes; shorter means none yet.
constexpr std::size_t kRecordSize = 8;

// Open-file-description locks: exclusive like flock, dropped when the last descriptor
// closes (so at death), and, unlike flock, they can be tested without being taken, so a
// peer looking for the holder never makes a starting instance believe it is the second.
bool LockWholeFile(int fd) {
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_SETLK, &fl) == 0;
}

bool HeldByAnother(int fd) {
    struct flock fl {};
    fl.l_type = F_WRLCK;
    fl.l_whence = SEEK_SET;
    return ::fcntl(fd, F_OFD_GETLK, &fl) == 0 && fl.l_type != F_UNLCK;
}

}  // namespace

std::string SingleInstancePath(const std::string& name) {
    const std::optional<std::string> dir = RuntimeDirectory();
    return dir ? JoinPath(*dir, NamespacedName(name) + ".lock") : std::string();
}

SingleInstance::SingleInstance(const std::string& name) {
    const std::optional<std::string> dir = RuntimeDirectory(&problem_);
    if (!dir) {
        status_ = problem_.empty() ? Status::Failed : Status::Refused;
        return;
    }
    // Never inherited: programs we start must not keep the guard alive after us.
    UniqueFd fd = OpenPrivateFile(FsPath::FromOs(JoinPath(*dir, NamespacedName(name) + ".lock")),
                                  O_RDWR | O_CREAT, &problem_);
    if (!fd.valid()) {
        status_ = problem_.empty() ? Status::Failed : Status::Refused;
        return;
    }
    if (!LockWholeFile(fd.get())) {
        status_ = (errno == EAGAIN || errno == EACCES) ? Status::Running : Status::Failed;
        return;
    }
    // Whatever a dead holder recorded is stale now.
    if (::ftruncate(fd.get(), 0) != 0) {
        // Still ours; readers only trust a full record, and we write one on RecordWindow.
    }
    fd_ = std::move(fd);
    status_ = Status::Acquired;
}

SingleInstance::~SingleInstance() { Release(); }

SingleInstance::SingleInstance(SingleInstance&& other) noexcept
    : status_(std::exchange(other.status_, Status::Failed)),
      problem_(std::move(other.problem_)),
      fd_(std::move(other.fd_)) {}

SingleInstance& SingleInstance::operator=(SingleInstance&& other) noexcept {
    if (this != &other) {
        Release();
        status_ = std::exchange(other.status_, Status::Failed);
        problem_ = std::move(other.problem_);
        fd_ = std::move(other.fd_);
    }
    return *this;
}

void SingleInstance::Release() {
    if (fd_.valid()) {
        // Clear the window before unlocking so that no reader sees a stale one.
        if (::ftruncate(fd_.get(), 0) != 0) {
        }
        fd_ = UniqueFd();  // drops the lock
    }
    if (status_ == Status::Acquired) status_ = Status::Failed;
}

bool SingleInstance::RecordWindow(std::uint64_t window) {
    if (!acquired()) return false;
    unsigned char buf[kRecordSize];
    for (std::size_t i = 0; i < kRecordSize; ++i) buf[i] = static_cast<unsigned char>(window >> (8 * i));
    return ::pwrite(fd_.get(), buf, kRecordSize, 0) == static_cast<ssize_t>(kRecordSize);
}

namespace {

// The holder's lock file opened for looking, or invalid when there is none to trust.
UniqueFd OpenForLooking(const std::string& name) {
    const std::string path = SingleInstancePath(name);
    return path.empty() ? UniqueFd() : OpenPrivateFile(FsPath::FromOs(path), O_RDONLY);
}

}  // namespace

bool InstanceRunning(const std::string& name) {
    const UniqueFd fd = OpenForLooking(name);
    return fd.valid() && HeldByAnother(fd.get());
}

namespace {

std::uint64_t RecordedWindow(int fd) {
    std::uint64_t window = 0;
    if (fd >= 0 && HeldByAnother(fd)) {
        unsigned char buf[kRecordSize];
        if (::pread(fd, buf, kRecordSize, 0) == static_cast<ssize_t>(kRecordSize))
            for (std::size_t i = 0; i < kRecordSize; ++i) window |= std::uint64_t{buf[i]} << (8 * i);
    }
    return window;
}

}  // namespace

std::uint64_t RunningInstanceWindow(const std::string& name) {
    return RecordedWindow(OpenForLooking(name).get());
}

// Making an entry stamps the folder with the coarse clock. A stamp a second old or more
// cannot be the stamp of an entry made after it was read, so while it stands no file came.
bool InstanceLookout::FolderUnchangedSinceMiss() const {
    struct stat st {};
    return missed_ && ::fstat(folder_.get(), &st) == 0 && st.st_nlink > 0 &&
           st.st_mtim.tv_sec == folderChanged_.tv_sec && st.st_mtim.tv_nsec == folderChanged_.tv_nsec;
}

void InstanceLookout::NoteMiss(int error) {
    missed_ = false;
    if (error != ENOENT) return;
    if (!folder_.valid()) {
        const std::size_t slash = path_.rfind('/');
        if (slash == std::string::npos) return;
        folder_ = UniqueFd(::open(path_.substr(0, slash + 1).c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    }
    struct stat st {};
    timespec now{};
    if (!folder_.valid() || ::fstat(folder_.get(), &st) != 0 || ::clock_gettime(CLOCK_REALTIME, &now) != 0)
        return;
    if (st.st_nlink == 0) {  // the folder was removed: a new one may take its name
        folder_ = UniqueFd();
        return;
    }
    missed_ = st.st_mtim.tv_sec + 1 < now.tv_sec;
    folderChanged_ = st.st_mtim;
}

std::uint64_t InstanceLookout::Window() {
    if (path_.empty()) path_ = SingleInstancePath(name_);
    if (path_.empty()) return 0;
    if (!fd_.valid() && FolderUnchangedSinceMiss()) return 0;
    // A file made anew under the name (its folder cleaned meanwhile) is the one a new
    // holder locks.
    struct stat st {};
    if (fd_.valid() && (::stat(path_.c_str(), &st) != 0 || st.st_dev != dev_ || st.st_ino != ino_))
        fd_ = UniqueFd();
    if (!fd_.valid()) {
        fd_ = OpenPrivateFile(FsPath::FromOs(path_), O_RDONLY);
        if (!fd_.valid()) {
            NoteMiss(errno);
            return 0;
        }
        missed_ = false;
        if (::fstat(fd_.get(), &st) != 0) {
            fd_ = UniqueFd();
            return 0;
        }
        dev_ = st.st_dev;
        ino_ = st.st_ino;
    }
    return RecordedWindow(fd_.get());
}

}  // namespace win
