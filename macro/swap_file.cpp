/*
 * Loads and saves a macro file's key remapping table as one fixed-size binary record in a
 * companion file. Loading maps open and read failures onto SwapFileStatus values and, when asked,
 * onto a cause the user can read. Saving replaces the whole file in one step.
 */
#include "macro/swap_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "macro/macro_file.h"
#include "platform/cp1252.h"
#include "platform/file_io.h"

namespace tessaro {

win::FsPath SwapFileName(const win::FsPath& macroFile) {
    return win::FsPath::FromOs(CompanionFileName(macroFile.Os(), "QTS"));
}

SwapFileStatus LoadSwapKeysFile(const win::FsPath& path, TSwapKeys& keys, std::string* why) {
    std::string reason;
    const win::UniqueFd fd = win::OpenRegularFile(path, O_RDONLY, 0644, &reason);
    if (!fd.valid()) {
        // errno is taken at once, before building the text can change it.
        const int err = errno;
        if (why)
            *why = !reason.empty() ? reason : err != 0 ? win::ErrorText(err) : "it is not a regular file";
        return err == ENOENT ? SwapFileStatus::Missing : SwapFileStatus::Unreadable;
    }
    TSwapKeys read;
    // The table is read into a local copy, so `keys` stays untouched on any failure.
    if (!win::ReadFullAt(fd.get(), &read, sizeof read, 0)) {
        const int err = errno;
        if (why)
            *why = err == EIO ? "it is shorter than the " + std::to_string(sizeof read) + " bytes of a table"
                              : win::ErrorText(err);
        // A read that fails with EIO is taken as a file too short for a table and reported as
        // Damaged. Any other error is Unreadable.
        return err == EIO ? SwapFileStatus::Damaged : SwapFileStatus::Unreadable;
    }
    keys = read;
    return SwapFileStatus::Ok;
}

SwapFileStatus SaveSwapKeysFile(const win::FsPath& path, const TSwapKeys& keys) {
    // Replaced whole, so a failed write leaves the old table; a link is followed to the file
    // it names, and anything but a regular file is left alone.
    std::string why;
    return win::ReplaceRegularFile(path, std::string_view(reinterpret_cast<const char*>(&keys), sizeof keys),
                                   why)
               ? SwapFileStatus::Ok
               : SwapFileStatus::WriteFailed;
}

}  // namespace tessaro
