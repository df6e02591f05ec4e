#include "platform/held_input_record.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include "platform/file_io.h"
#include "platform/paths.h"

namespace win {
namespace {

constexpr std::string_view kHeader = "tessaro held input 1";
// Far beyond any real record; a larger file is damaged.
constexpr off_t kMaxRecordBytes = 64 * 1024;
// Blank bytes a shorter record may leave after its end before the file is cut instead.
constexpr std::size_t kMaxBlanked = 4096;

std::string ReadAll(int fd) {
    std::string text;
    char buffer[4096];
    for (off_t at = 0; at < kMaxRecordBytes;) {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
        at += n;
    }
    return text;
}

// The record this process holds, as far as its end needs it. A lost display ends the program
// through exit() (Xlib's and Qt's handlers both call it), past the record's destructor: a
// record that lists nothing to undo is removed then as well, and one that does stays for
// the next start.
struct RecordAtExit {
    std::string path;
    pid_t owner = 0;  // 0: none held
    bool empty = true;
};

RecordAtExit& HeldRecord() {
    static RecordAtExit record;
    return record;
}

void RemoveEmptyRecordAtExit() {
    const RecordAtExit& record = HeldRecord();
    // A forked child that exits holds no record of its own.
    if (record.owner == ::getpid() && record.empty) ::unlink(record.path.c_str());
}

}  // namespace

// Written before every key playback presses: plain appends, no stream.
std::string FormatHeldInput(const HeldInput& held) {
    std::string out;
    out.reserve(64 + 16 * (held.keys.size() + held.buttons.size()));
    auto word = [&out](auto number) {
        char digits[24];
        const auto end = std::to_chars(digits, digits + sizeof digits, number).ptr;
        out += ' ';
        out.append(digits, end);
    };
    out.append(kHeader).append("\ndisplay ").append(held.display).append("\n");
    for (unsigned code : held.keys) {
        out += "key";
        word(code);
        out += '\n';
    }
    for (unsigned button : held.buttons) {
        out += "button";
        word(button);
        out += '\n';
    }
    for (const auto& [code, remap] : held.remaps) {
        out += "remap";
        word(code);
        word(remap.now);
        for (unsigned long sym : remap.before) word(sym);
        out += '\n';
    }
    if (!held.locks.empty()) {
        out += "locks";
        const HeldInput::Locks& l = held.locks;
        for (const long n :
             {long{l.group}, long{l.group_before}, static_cast<long>(l.on), static_cast<long>(l.off)})
            word(n);
        out += '\n';
    }
    // Bytes after the end line are ignored: a shorter record is written over a longer one
    // before the file is cut.
    out += "end\n";
    return out;
}

std::optional<HeldInput> ParseHeldInput(std::string_view text) {
    std::istringstream in{std::string(text)};
    std::string line;
    if (!std::getline(in, line) || line != kHeader) return std::nullopt;
    HeldInput held;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string kind;
        fields >> kind;
        if (kind == "end") return held;
        if (kind == "display") {
            fields >> std::ws;
            std::getline(fields, held.display);
            continue;
        }
        if (kind == "locks") {
            HeldInput::Locks& l = held.locks;
            if (!(fields >> l.group >> l.group_before >> l.on >> l.off) || l.group < -1 || l.group > 3 ||
                l.group_before < 0 || l.group_before > 3 || l.on > 255 || l.off > 255)
                return std::nullopt;
            if (!fields.eof()) return std::nullopt;
            continue;
        }
        unsigned code = 0;
        if (!(fields >> code) || code > 255) return std::nullopt;
        if (kind == "key") {
            held.keys.insert(code);
        } else if (kind == "button") {
            held.buttons.insert(code);
        } else if (kind == "remap") {
            HeldInput::Remap remap;
            if (!(fields >> remap.now)) return std::nullopt;
            for (unsigned long sym = 0; fields >> sym;) remap.before.push_back(sym);
            if (remap.before.empty()) return std::nullopt;
            held.remaps[code] = remap;
        } else {
            return std::nullopt;
        }
        if (!fields.eof()) return std::nullopt;
    }
    return std::nullopt;  // cut short
}

std::string HeldInputRecordPath() {
    const auto dir = RuntimeDirectory();
    return dir ? JoinPath(*dir, NamespacedName("held-input")) : std::string();
}

std::unique_ptr<HeldInputRecord> HeldInputRecord::Claim(HeldInput& leftover) {
    leftover = {};
    const std::string path = HeldInputRecordPath();
    if (path.empty()) return nullptr;
    std::string problem;
    UniqueFd file = OpenPrivateFile(FsPath::FromOs(path), O_RDWR | O_CREAT, &problem);
    // What the player holds down is nobody else's business: not even readable by others.
    if (file.valid()) problem = PrivateFileProblem(file.get());
    if (!problem.empty()) file = UniqueFd();
    if (!file.valid()) {
        std::fprintf(stderr, "tessaro: keys held by the player are not recorded: %s\n",
                     problem.empty() ? std::strerror(errno) : problem.c_str());
        return nullptr;
    }
    struct stat st {};
    if (::fstat(file.get(), &st) != 0 || st.st_size > kMaxRecordBytes) {
        std::fprintf(stderr, "tessaro: %s is too large for a record of held keys; keys are not recorded\n",
                     path.c_str());
        return nullptr;
    }
    if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0) return nullptr;
    std::unique_ptr<HeldInputRecord> record(new HeldInputRecord(std::move(file), path));
    // A damaged record is dropped: nothing in it could be trusted.
    if (auto held = ParseHeldInput(ReadAll(record->fd_.get()))) leftover = *held;
    record->empty_ = leftover.empty();
    // Made before the handler is registered, so that it outlives the handler's run.
    RecordAtExit& atExit = HeldRecord();
    static const bool removedAtExit = std::atexit(RemoveEmptyRecordAtExit) == 0;
    if (removedAtExit) atExit = {path, ::getpid(), record->empty_};
    return record;
}

HeldInputRecord::~HeldInputRecord() {
    HeldRecord().owner = 0;
    if (empty_) ::unlink(path_.c_str());
}

bool HeldInputRecord::Write(const HeldInput& held) {
    std::string text = FormatHeldInput(held);
    // A shorter record is blanked to the old length instead of cutting the file: the cut
    // costs more than the write on a journalled file system, and blank lines after the
    // end line are never read. A record far shorter than the file is cut all the same.
    const bool cut = text.size() < size_ && (size_ == kUnknownSize || size_ - text.size() > kMaxBlanked);
    if (!cut && text.size() < size_) text.resize(size_, '\n');
    std::size_t done = 0;
    while (done < text.size()) {
        const ssize_t n =
            ::pwrite(fd_.get(), text.data() + done, text.size() - done, static_cast<off_t>(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    if (cut && ::ftruncate(fd_.get(), static_cast<off_t>(text.size())) != 0) return false;
    size_ = text.size();
    empty_ = held.empty();
    HeldRecord().empty = empty_;
    return true;
}

}  // namespace win
