#include "player/commands/email/mail_log_writer.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "foundation/whole_files.h"
#include "platform/cp1252.h"
#include "platform/file_io.h"

namespace tessaro {
namespace {

// The most of a message's text read to index it: its head, where the labels stand.
constexpr std::size_t kHeadBytes = 65536;

std::string NotLogged(const std::string& path, const std::string& why) {
    return "The message was sent, but it could not be added to the sent-mail log \"" + path + "\" (" + why +
           ").  The log is kept as it was.";
}

// Where the text the index lists ends: after the last whole entry's text (0 for none). The
// index is opened as it will be written, so that a log whose index cannot take an entry is
// not written either. False with the reason in `why`.
bool IndexedEnd(const win::FsPath& indexPath, off_t& end, std::string& why) {
    const win::UniqueFd fd = win::OpenRegularFile(indexPath, O_RDWR | O_CREAT, 0666, &why);
    if (!fd.valid()) return false;
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0) {
        why = win::ErrorText(errno);
        return false;
    }
    end = 0;
    const off_t entries = st.st_size / static_cast<off_t>(sizeof(TMailLogEntry));
    TMailLogEntry last{};
    if (entries > 0 &&
        win::ReadFullAt(fd.get(), &last, sizeof last, (entries - 1) * static_cast<off_t>(sizeof last)))
        end = std::max<off_t>(0, static_cast<off_t>(last.LogStart) + last.LogLength);
    return true;
}

// How much of the log text is whole: an append killed midway left a note of where it began,
// and the next append takes back what follows (AppendInPlace).
off_t WholeTextSize(const win::FsPath& logPath, std::string& head, off_t from) {
    std::string why;
    const win::UniqueFd fd = win::OpenRegularFile(logPath, O_RDONLY, 0644, &why);
    struct stat st {};
    if (!fd.valid() || ::fstat(fd.get(), &st) != 0) return 0;
    off_t size = st.st_size;
    if (const auto began = ReadRegularFile(win::FsPath::FromOs(logPath.Os() + ".~appending"), why);
        began && !began->empty() && began->find_first_not_of("0123456789") == std::string::npos)
        size = std::min<off_t>(size, std::strtoll(began->c_str(), nullptr, 10));
    if (size > from) {
        head.resize(std::min<std::size_t>(kHeadBytes, static_cast<std::size_t>(size - from)));
        const ssize_t got = win::ReadAt(fd.get(), head.data(), head.size(), from);
        head.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
    }
    return size;
}

// "name <address>" as the log writes a recipient.
std::pair<std::string, std::string> Recipient(std::string_view text) {
    const std::size_t open = text.rfind(" <");
    if (open == std::string_view::npos || text.empty() || text.back() != '>') return {std::string(text), {}};
    return {std::string(text.substr(0, open)), std::string(text.substr(open + 2, text.size() - open - 3))};
}

}  // namespace

SentMail LoggedMailHead(std::string_view text) {
    SentMail mail;
    while (!text.empty()) {
        const std::size_t end = text.find("\r\n");
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 2);
        const auto value = [&](std::string_view label) -> std::optional<std::string_view> {
            if (!line.starts_with(label)) return std::nullopt;
            return line.substr(label.size());
        };
        if (value("Body: ")) break;  // what follows is the message's own text
        if (const auto to = value("To: "); to && !to->empty() && mail.to.empty())
            mail.to.push_back(Recipient(*to));
        if (const auto cc = value("cc: "); cc && !cc->empty()) mail.cc.emplace_back();
        if (const auto bcc = value("blind cc: "); bcc && !bcc->empty()) mail.bcc.emplace_back();
        if (const auto att = value("Attachments: "); att && !att->empty())
            mail.attachments.emplace_back(*att);
        if (const auto subject = value("Subject: ")) mail.subject = std::string(*subject);
    }
    return mail;
}

std::string AppendToMailLog(const std::string& logPath, const SentMail& mail, double sentAt) {
    const win::FsPath log = win::FsPath::FromStored(logPath);
    const std::string indexName = MailIndexName(logPath);
    const win::FsPath index = win::FsPath::FromStored(indexName);
    std::string why;
    // Neither file is touched unless both can be written.
    if (const win::UniqueFd text = win::OpenRegularFile(log, O_WRONLY | O_APPEND, 0666, &why);
        !text.valid() && errno != ENOENT)
        return NotLogged(logPath, why);
    off_t indexed = 0;
    if (!IndexedEnd(index, indexed, why)) return NotLogged(indexName, why);
    // A message whose text is all in the log but whose entry a kill kept out gets its entry
    // now, before the next message's, so that every whole message is listed.
    std::string head;
    const off_t whole = WholeTextSize(log, head, indexed);
    if (whole > indexed) {
        const TMailLogEntry orphan =
            MakeMailLogEntry(LoggedMailHead(head), sentAt, static_cast<std::int32_t>(indexed),
                             static_cast<std::int32_t>(whole - indexed));
        if (!AppendInPlace(index, std::string_view(reinterpret_cast<const char*>(&orphan), sizeof orphan),
                           why, sizeof orphan))
            return NotLogged(indexName, why);
    }

    const std::string added = MailLogText(mail);
    off_t start = 0;
    if (!AppendInPlace(log, added, why, 1, &start)) return NotLogged(logPath, why);
    const TMailLogEntry entry = MakeMailLogEntry(mail, sentAt, static_cast<std::int32_t>(start),
                                                 static_cast<std::int32_t>(added.size()));
    if (!AppendInPlace(index, std::string_view(reinterpret_cast<const char*>(&entry), sizeof entry), why,
                       sizeof entry))
        return NotLogged(indexName, why);
    return {};
}

}  // namespace tessaro
