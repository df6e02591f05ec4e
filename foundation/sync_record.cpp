#include "foundation/sync_record.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <cerrno>
#include <cstring>
#include <string_view>

#include "platform/cp1252.h"
#include "platform/file_io.h"

namespace tessaro {
namespace {

static_assert(std::endian::native == std::endian::little, "the lock file is little-endian");

std::string Describe(const std::string& what, const win::FsPath& fileName, const std::string& why) {
    return what + " \"" + fileName.Stored() + "\": " + why;
}

std::string_view Bytes(const TSyncRecord& record) {
    return {reinterpret_cast<const char*>(&record), sizeof record};
}

// The lock file opened and locked, never waiting on a FIFO or opening a device: anything but
// a regular file in its place is refused, saying what is there. False when it could just
// not be opened (errno set; ENOENT when there is none), with the reason in `why`. Kept
// locked by another program for `limit`: refused too, unless the caller only tries a
// moment (then it is a file that cannot be opened, errno EWOULDBLOCK).
bool OpenLockFile(const win::FsPath& fileName, int how, win::LockedRegularFile& file,
                  std::string* why = nullptr, std::chrono::milliseconds limit = win::kLockWait) {
    std::string reason;
    const auto steps = limit > win::kLockMoment ? win::LockSteps::RunEvents : win::LockSteps::Quiet;
    if (file.Open(fileName, O_RDONLY, how, &reason, limit, steps)) return true;
    // Refused, or kept locked by another program for longer than any user's write takes.
    if (errno == 0 || (errno == EWOULDBLOCK && limit > win::kLockMoment))
        throw SyncFileError(Describe("Cannot use lock file", fileName, reason));
    if (why) *why = reason;
    return false;
}

void ResetRecord(TSyncRecord& record) {
    record.ChangeCount = 1;
    record.State = kSyncReleased;
}

// Reads the first record through an open descriptor into `record`; a shorter file leaves
// `record` as it was (a torn ChangeCount would make every user reload or overwrite) and
// returns how many bytes it had.
std::size_t ReadFrom(int fd, const win::FsPath& fileName, TSyncRecord& record) {
    unsigned char buf[sizeof(TSyncRecord)];
    const ssize_t got = win::ReadAt(fd, buf, sizeof buf, 0);
    if (got < 0) throw SyncFileError(Describe("Cannot read lock file", fileName, win::ErrorText(errno)));
    if (static_cast<std::size_t>(got) < sizeof buf) return static_cast<std::size_t>(got);
    std::memcpy(&record, buf, sizeof record);
    return sizeof buf;
}

// A lock file shorter than its record is damaged (cut, or written by a program that died
// halfway): an input/output error, told to the user, and never renewed behind their back,
// for the count it held is what tells every user of the file that it changed.
SyncFileError ShortFileError(const win::FsPath& fileName, std::size_t got) {
    return SyncFileError("Input/output error on lock file \"" + fileName.Stored() + "\": it holds " +
                         std::to_string(got) + " of " + std::to_string(sizeof(TSyncRecord)) +
                         " bytes. Delete it; it holds only the change count and the lock state, and is made "
                         "anew.");
}

// The record takes the place of the whole file: a new file beside it is renamed over it, so
// a kill or a full disk leaves the old record or the new one, never a torn one.
bool Replace(const win::FsPath& fileName, const TSyncRecord& record, std::string& why) {
    return win::ReplaceRegularFile(fileName, Bytes(record), why);
}

// Reads the whole record through a locked file; a shorter file is an error (above).
SyncReadResult ReadWhole(const win::LockedRegularFile& held, const win::FsPath& fileName,
                         TSyncRecord& record) {
    const std::size_t got = ReadFrom(held.fd(), fileName, record);
    if (got != sizeof(TSyncRecord)) throw ShortFileError(fileName, got);
    return SyncReadResult::Read;
}

// A missing lock file is made holding (1, released) and `record`'s LockTime; one another
// user makes at the same moment is kept. False when the name is there already.
bool CreateFresh(const win::FsPath& fileName, TSyncRecord& record) {
    TSyncRecord fresh = record;
    ResetRecord(fresh);
    std::string why;
    if (win::CreateRegularFile(fileName, Bytes(fresh), why)) {
        record = fresh;
        return true;
    }
    if (errno == EEXIST) return false;
    throw SyncFileError(Describe("Cannot create lock file", fileName, why));
}

}  // namespace

SyncReadResult ReadSyncRecord(const win::FsPath& fileName, TSyncRecord& record) {
    struct stat st {};
    if (::lstat(fileName.c_str(), &st) != 0) {  // not there (or not reachable): start afresh
        ResetRecord(record);
        // Only where the name is still free: another user who made the file meanwhile may
        // hold the lock in it already.
        if (CreateFresh(fileName, record)) return SyncReadResult::Created;
    }
    win::LockedRegularFile file;
    // Nobody waits to read the record (a hot key reads it): one that another program keeps
    // locked longer than a write takes is a file that cannot be opened.
    if (!OpenLockFile(fileName, LOCK_SH, file, nullptr, win::kLockMoment)) return SyncReadResult::Unreadable;
    return ReadWhole(file, fileName, record);
}

void WriteSyncRecord(const win::FsPath& fileName, const TSyncRecord& record) {
    win::LockedRegularFile file;
    // The lock of the file in place keeps a reader from reading while this one replaces it.
    if (std::string why; !OpenLockFile(fileName, LOCK_EX, file, &why) && errno != ENOENT && errno != ENOTDIR)
        throw SyncFileError(Describe("Cannot write lock file", fileName, why));
    if (std::string why; !Replace(fileName, record, why))
        throw SyncFileError(
            Describe(file.fd() >= 0 ? "Cannot write lock file" : "Cannot create lock file", fileName, why));
}

SyncReadResult UpdateSyncRecord(const win::FsPath& fileName, TSyncRecord& record,
                                const std::function<bool(TSyncRecord&)>& decide) {
    win::LockedRegularFile file;
    bool created = false;
    // A name that cannot be opened yet is taken (a dangling link) is no file to create.
    for (int attempt = 0; !OpenLockFile(fileName, LOCK_EX, file); ++attempt) {
        if (errno != ENOENT || created || attempt > 1) {
            // Unreachable: the plain steps say what can be said.
            const SyncReadResult result = ReadSyncRecord(fileName, record);
            if (decide(record)) WriteSyncRecord(fileName, record);
            return result;
        }
        created = CreateFresh(fileName, record);  // false: another user's new file, read theirs
    }
    SyncReadResult result = ReadWhole(file, fileName, record);
    if (created && result == SyncReadResult::Read) result = SyncReadResult::Created;
    if (decide(record))
        if (std::string why; !Replace(fileName, record, why))
            throw SyncFileError(Describe("Cannot write lock file", fileName, why));
    return result;
}

}  // namespace tessaro
