#include "platform/shared_memory.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/cp1252.h"
#include "platform/file_io.h"
#include "platform/paths.h"

namespace win {

namespace {

std::string ShmName(const std::string& name) { return "/" + NamespacedName(name); }

void SetError(std::string* error, const std::string& what, int err) {
    if (error) *error = what + ": " + ErrorText(err);
}

// Maps `size` bytes of an open descriptor; the block must be at least that large.
void* MapDescriptor(int fd, std::size_t size, std::string* error) {
    struct stat st {};
    // A block another process has just created may not have its size yet.
    for (int tries = 0;; ++tries) {
        if (::fstat(fd, &st) != 0) {
            SetError(error, "fstat", errno);
            return nullptr;
        }
        if (st.st_size != 0 || tries >= 200) break;
        ::usleep(1000);
    }
    if (static_cast<std::size_t>(st.st_size) < size) {
        if (error) *error = "shared block is smaller than expected";
        return nullptr;
    }
    void* p = ::mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (p == MAP_FAILED) {
        SetError(error, "mmap", errno);
        return nullptr;
    }
    return p;
}

// Opens a block that exists already; names are easy to guess, so one that another user
// made, or that others may read or write, is refused and left alone.
UniqueFd OpenExisting(const std::string& shm, const std::string& name, std::string* error) {
    UniqueFd fd(::shm_open(shm.c_str(), O_RDWR, 0));
    if (!fd.valid()) {
        SetError(error, "shm_open " + name, errno);
        return fd;
    }
    if (const std::string why = PrivateFileProblem(fd.get()); !why.empty()) {
        // Named as the user finds it, so that its owner can be asked or it can be removed.
        if (error) *error = "the shared memory object /dev/shm" + shm + " is refused: " + why;
        return UniqueFd();
    }
    return fd;
}

}  // namespace

SharedMemory::SharedMemory(std::string shmName, std::string name, void* data, std::size_t size, bool existed)
    : shmName_(std::move(shmName)), name_(std::move(name)), data_(data), size_(size), existed_(existed) {}

SharedMemory::~SharedMemory() {
    ::munmap(data_, size_);
    if (heldFd_.valid()) {
        // The last holder removes the name.
        if (::flock(heldFd_.get(), LOCK_EX | LOCK_NB) == 0) ::shm_unlink(shmName_.c_str());
        return;
    }
    if (!existed_) ::shm_unlink(shmName_.c_str());
}

std::unique_ptr<SharedMemory> SharedMemory::Share(const std::string& name, std::size_t size,
                                                  std::string* error) {
    if (size == 0) {
        if (error) *error = "empty shared block";
        return nullptr;
    }
    const std::string shm = ShmName(name);
    for (int attempt = 0; attempt < 3; ++attempt) {
        UniqueFd fd(::shm_open(shm.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600));
        const bool created = fd.valid();
        if (!created && errno != EEXIST) {
            SetError(error, "shm_open " + name, errno);
            return nullptr;
        }
        if (!created && !(fd = OpenExisting(shm, name, error)).valid()) return nullptr;
        struct stat st {};
        // A block with its size has a holder unless its users died: then it is left over.
        // (Its creator holds it before it gives it a size.)
        if (!created && ::fstat(fd.get(), &st) == 0 && st.st_size > 0 &&
            ::flock(fd.get(), LOCK_EX | LOCK_NB) == 0) {
            ::shm_unlink(shm.c_str());
            continue;
        }
        // Whoever holds it exclusively does so only for a moment, to remove its name; the
        // last holder may have removed it while this one waited.
        if (TakeFileLock(fd.get(), LOCK_SH, kLockMoment, LockSteps::Quiet) != LockTaken::Held ||
            ::fstat(fd.get(), &st) != 0 || st.st_nlink == 0)
            continue;
        if (created &&
            (::fchmod(fd.get(), 0600) != 0 || ::ftruncate(fd.get(), static_cast<off_t>(size)) != 0)) {
            SetError(error, "size of " + name, errno);
            ::shm_unlink(shm.c_str());
            return nullptr;
        }
        void* p = MapDescriptor(fd.get(), size, error);
        if (!p) {
            if (created) ::shm_unlink(shm.c_str());
            return nullptr;
        }
        std::unique_ptr<SharedMemory> block(new SharedMemory(shm, name, p, size, !created));
        block->heldFd_ = std::move(fd);
        return block;
    }
    if (error) *error = "shared block " + name + " keeps going away";
    return nullptr;
}

std::unique_ptr<SharedMemory> SharedMemory::Create(const std::string& name, std::size_t size,
                                                   std::string* error) {
    if (size == 0) {
        if (error) *error = "empty shared block";
        return nullptr;
    }
    const std::string shm = ShmName(name);
    bool existed = false;
    UniqueFd fd(::shm_open(shm.c_str(), O_RDWR | O_CREAT | O_EXCL, 0600));
    if (!fd.valid() && errno == EEXIST) {
        existed = true;
        fd = OpenExisting(shm, name, error);
        if (!fd.valid()) return nullptr;
    } else if (!fd.valid()) {
        SetError(error, "shm_open " + name, errno);
        return nullptr;
    }
    // Exactly 0600 whatever the umask, so that the next player of this user may reuse it;
    // ftruncate zero-fills a new object.
    if (!existed && (::fchmod(fd.get(), 0600) != 0 || ::ftruncate(fd.get(), static_cast<off_t>(size)) != 0)) {
        SetError(error, "size of " + name, errno);
        ::shm_unlink(shm.c_str());
        return nullptr;
    }
    void* p = MapDescriptor(fd.get(), size, error);
    if (!p) {
        if (!existed) ::shm_unlink(shm.c_str());
        return nullptr;
    }
    return std::unique_ptr<SharedMemory>(new SharedMemory(shm, name, p, size, existed));
}

std::unique_ptr<SharedMemory> SharedMemory::Open(const std::string& name, std::size_t size,
                                                 std::string* error) {
    const std::string shm = ShmName(name);
    const UniqueFd fd = OpenExisting(shm, name, error);
    if (!fd.valid()) return nullptr;
    void* p = MapDescriptor(fd.get(), size, error);
    if (!p) return nullptr;
    return std::unique_ptr<SharedMemory>(new SharedMemory(shm, name, p, size, true));
}

bool SharedMemory::Exists(const std::string& name) {
    return UniqueFd(::shm_open(ShmName(name).c_str(), O_RDONLY, 0600)).valid();
}

void SharedMemory::Remove(const std::string& name) {
    const std::string shm = ShmName(name);
    const UniqueFd fd(::shm_open(shm.c_str(), O_RDONLY, 0));
    if (!fd.valid()) return;
    struct stat st {};
    if (::fstat(fd.get(), &st) == 0 && st.st_uid == ::geteuid()) ::shm_unlink(shm.c_str());
}

}  // namespace win
