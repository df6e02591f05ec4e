#pragma once
// Reads records of one macro file again and again without opening and locking it for each
// record. Every writer puts a whole new file in the old one's place (macro_file.h), so the
// bytes of a file this reader keeps open never change while that file has the name. The
// kernel tells of every change that could end that: the name given to another file or
// taken away, the folder moved, the kept file written in place (by any path to it). While
// none came, the record last read is the record the file holds. Where the kernel cannot be
// asked to tell, the name's status is compared instead (its device and inode, which the
// open descriptor keeps from being given to another file, size and times). Anything else
// opens the name afresh under the shared lock, as ReadMacroRecordAt does. Only files on a
// local file system are kept: elsewhere neither the notices nor the name's status are
// sure to follow another machine's change, so each read opens and locks.
#include <sys/stat.h>

#include <optional>
#include <string>

#include "macro/macro_file.h"
#include "platform/file_io.h"

namespace tessaro {

class MacroRecordReader {
public:
    // As ReadMacroRecordAt: record index (1-based); on failure `out` is left as it was.
    MacroFileStatus Read(const win::FsPath& path, int index, TMacroRecord& out);

private:
    bool KeptUnchanged(const std::string& path);
    MacroFileStatus ReadKept(int index, TMacroRecord& out);
    // Asks to be told of changes to `path`'s folder and to the kept file; closes the
    // notices when that fails.
    void WatchKept(const std::string& path);
    // Whether a notice came since the last look (a change, or notices lost).
    bool Noticed();

    std::string path_;
    win::UniqueFd kept_;  // the file the name named at the last open, unlocked
    struct stat status_ {};
    win::UniqueFd notices_;  // the kernel's notices of changes; not valid: the status is asked
    int folder_ = -1;        // the watch of the name's folder among them
    struct Last {
        int index;
        TMacroRecord record;
    };
    std::optional<Last> last_;  // the record read last from the kept file
};

}  // namespace tessaro
