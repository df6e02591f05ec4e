/*
 * Reads and writes the recipient list, a text file in which each line joins a name and an address
 * with '|'. ReadRecipientFile returns the raw lines unchanged. The dialog keeps these lines and
 * uses RecipientPart to show either half of each one. WriteRecipientFile writes whole lines back
 * with CR LF line ends.
 */
#include "mail/recipient_list.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/cp1252.h"
#include "platform/file_io.h"

namespace tessaro::mail {

// Splits at the first '|' only, so "Ann|a|b" gives name "Ann" and address "a|b". A line with no
// bar is all address, with an empty name.
RecipientEntry SplitRecipientLine(std::string_view line) {
    const std::size_t bar = line.find('|');
    if (bar == std::string_view::npos) return {"", std::string(line)};
    return {std::string(line.substr(0, bar)), std::string(line.substr(bar + 1))};
}

// Uses the same split as SplitRecipientLine but returns views into `line`, so the result is valid
// only while the caller's text lives. A true `name` picks the part before the bar.
std::string_view RecipientPart(std::string_view line, bool name) {
    const std::size_t bar = line.find('|');
    if (bar == std::string_view::npos) return name ? std::string_view() : line;
    return name ? line.substr(0, bar) : line.substr(bar + 1);
}

std::vector<std::string> ReadRecipientFile(const std::string& path) {
    std::vector<std::string> lines;
    // A FIFO at the path must not hang the dialog.
    const win::UniqueFd fd = win::OpenRegularFile(win::FsPath::FromStored(path), O_RDONLY);
    // A file that cannot be opened gives an empty list, the same as an empty file.
    if (!fd.valid()) return lines;
    std::string line;
    bool inLine = false;  // characters seen since the last line end
    char buf[65536];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buf, sizeof buf);
        // A read interrupted by a signal is retried rather than taken as the end of the file.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        for (ssize_t i = 0; i < n; ++i) {
            const char c = buf[i];
            if (c == '\n') {
                // Drops one CR just before the LF, so "a\r\n" and "a\n" both give "a". A CR
                // anywhere else stays in the line.
                if (!line.empty() && line.back() == '\r') line.pop_back();
                lines.push_back(std::move(line));
                line.clear();
                inLine = false;
                continue;
            }
            inLine = true;
            line.push_back(c);
        }
    }
    // A last line without a newline is still kept, while a final newline adds no empty line:
    // "a\nb" gives {"a","b"} and "a\n" gives {"a"}.
    if (inLine) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
    }
    return lines;
}

bool WriteRecipientFile(const std::string& path, const std::vector<std::string>& lines) {
    // Lines are read whole, so an unchanged line is the stored line itself.
    std::string why;
    // The failure text in `why` is dropped, so callers see only true or false.
    return win::ReplaceTextFileLines(win::FsPath::FromStored(path), lines, "\r\n", {}, why);
}

}  // namespace tessaro::mail
