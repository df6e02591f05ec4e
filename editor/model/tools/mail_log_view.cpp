/*
 * Turns the sent-mail index into display rows and reads one logged message from the log, using the
 * offset and length that its row holds. ReadMailLogIndex reads fixed-size TMailLogEntry records
 * from the index file beside the log and formats each send time through MailLogWhen.
 * ReadLoggedMessage takes that index and a row number, and checks the row's range against the
 * log's current size before reading. ReadMailPort, used by the e-mail options, checks the typed
 * port on its own.
 */
#include "editor/model/tools/mail_log_view.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTime>
#include <cmath>
#include <cstring>
#include <fstream>

#include "foundation/strings.h"
#include "platform/cp1252.h"
#include "platform/datetime.h"
#include "platform/fs_path.h"
#include "protocol/mail_log.h"
#include "platform/regular_file_stream.h"

namespace tessaro {

std::string MailLogWhen(double sentAt) {
    // Dates outside the years a calendar holds come from a damaged index.
    if (!std::isfinite(sentAt) || sentAt < -693593 || sentAt > 2958466) return {};
    const win::DateTimeParts p = win::DecodeDateTime(sentAt);
    const QLocale locale;
    QString text = locale.toString(QDate(p.year, p.month, p.day), QLocale::ShortFormat);
    const QTime time(p.hour, p.minute, p.second);
    // QTime(0, 0) includes seconds, so the time is dropped only when hour, minute and second are
    // all zero.
    if (time != QTime(0, 0)) text += " " + locale.toString(time, QLocale::LongFormat);
    return win::FromQt(text);
}

MailLogIndex ReadMailLogIndex(const std::string& logPath) {
    MailLogIndex index;
    win::RegularFileStream in(win::FsPath::FromStored(MailIndexName(logPath)));
    TMailLogEntry e{};
    // The loop runs only while a whole record can be read; a short tail fails the read and is left
    // out.
    while (in.read(reinterpret_cast<char*>(&e), sizeof e)) {
        MailLogRow row;
        row.Name = std::string(e.ToName.view());
        row.Address = std::string(e.ToAddress.view());
        row.Subject = std::string(e.Subject.view());
        row.When = MailLogWhen(e.SentAt);
        row.Start = e.LogStart;
        row.Length = e.LogLength;
        // A flag counts as set when it holds either the character 'Y' or the value 1.
        row.Attachments = e.HasAttachments == 'Y' || e.HasAttachments == 1;
        row.CC = e.HasCC == 'Y' || e.HasCC == 1;
        row.BCC = e.HasBCC == 'Y' || e.HasBCC == 1;
        index.Rows.push_back(std::move(row));
    }
    index.NoRecords = index.Rows.empty();
    // With nothing logged, one blank row keeps the list non-empty; NoRecords marks it as not a
    // real entry.
    if (index.NoRecords) index.Rows.emplace_back();
    return index;
}

bool ReadLoggedMessage(const std::string& logPath, const MailLogIndex& index, std::size_t row,
                       std::string& text, std::string& error) {
    // NoRecords is checked first because the blank row would otherwise pass the range check and
    // read zero bytes.
    if (index.NoRecords || row >= index.Rows.size()) {
        error = "There are no logged e-mail records to review.";
        return false;
    }
    win::RegularFileStream in(win::FsPath::FromStored(logPath));
    // Seeking to the end gives the log's current size, which tellg then reports.
    if (!in.is_open() || !in.seekg(0, std::ios::end)) {
        error = "Unable to open EMail Log File.";
        return false;
    }
    const auto size = static_cast<std::int64_t>(in.tellg());
    const MailLogRow& r = index.Rows[row];
    // The sum is done in 64 bits so that two large int32 values cannot overflow. For example, a
    // start of 2,000,000,000 plus a length of 500,000,000 is still compared correctly, and the
    // range is rejected before any allocation.
    if (r.Start < 0 || r.Length < 0 || r.Start + static_cast<std::int64_t>(r.Length) > size) {
        error = "EMail log file has been truncated.  Entry no longer available.";
        return false;
    }
    text.assign(static_cast<std::size_t>(r.Length), '\0');
    in.seekg(r.Start);
    // A short read counts as truncation too, even after the size check passed.
    if (!in.read(text.data(), r.Length)) {
        error = "EMail log file has been truncated.  Entry no longer available.";
        return false;
    }
    return true;
}

bool ReadMailPort(const std::string& text, std::int32_t& port, std::string& error) {
    const std::string t = TrimBlanks(text);
    // At most five digits keeps std::stol far from overflow. For example, " 25 " trims to 25;
    // "70000" passes the digit check but fails the range check; "-1" has a non-digit, so value
    // stays 0 and is refused.
    bool digits = !t.empty() && t.size() <= 5;
    for (char c : t) digits = digits && c >= '0' && c <= '9';
    const long value = digits ? std::stol(t) : 0;
    if (value < 1 || value > 65535) {
        error = "Invalid port specified.  Normal port number for e-mail is 25.";
        return false;
    }
    port = static_cast<std::int32_t>(value);
    return true;
}

}  // namespace tessaro
