/*
 * Reads and writes the files behind the macro-text editors' import and export. ReadImportFile
 * opens only a regular file, reads at most 5,000 bytes, refuses content holding a NUL and drops a
 * trailing 26; ExportTextFile passes the whole new content to win::ReplaceRegularFile and hands
 * its reason on.
 */
#include "editor/model/macro_forms/text_import.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/file_io.h"

namespace tessaro {

ImportedFile ReadImportFile(const win::FsPath& path) {
    ImportedFile out;
    // Only a regular file is opened: a FIFO would wait for a writer, a device never end.
    const win::UniqueFd file = win::OpenRegularFile(path, O_RDONLY);
    if (!file.valid()) {
        // errno 0 after a failed open is read as a refused non-regular file; any other failure
        // keeps CannotOpen with no message.
        if (errno == 0) {
            out.status = ImportedFile::Status::NotAFile;
            out.message = "The selected file is not a text file and cannot be imported.";
        }
        return out;
    }
    const int fd = file.get();
    struct stat st {};
    if (::fstat(fd, &st) != 0) return out;
    out.size = std::uint64_t(st.st_size);
    // size keeps the full length for the caller's kImportTooLong question. The loop handles short
    // reads; an error or end of file stops with what was read.
    const std::size_t want = std::min<std::uint64_t>(out.size, 5000);
    out.bytes.resize(want);
    std::size_t got = 0;
    while (got < want) {
        const ssize_t n = ::read(fd, out.bytes.data() + got, want - got);
        if (n <= 0) break;
        got += std::size_t(n);
    }
    out.bytes.resize(got);
    // Only the bytes read are checked for NUL.
    if (out.bytes.find('\0') != std::string::npos) {
        out.status = ImportedFile::Status::Binary;
        out.bytes.clear();
        out.message = "The selected file holds binary data and cannot be imported.";
        return out;
    }
    if (!out.bytes.empty() && out.bytes.back() == 26) out.bytes.pop_back();
    out.status = ImportedFile::Status::Ok;
    return out;
}

bool ExportTextFile(const win::FsPath& path, const std::string& bytes, std::string* why) {
    std::string reason;
    if (win::ReplaceRegularFile(path, bytes, reason)) return true;
    if (why) *why = reason;
    return false;
}

}  // namespace tessaro
