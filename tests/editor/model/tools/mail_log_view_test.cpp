/*
 * Tests reading the sent-mail log. An index file of raw TMailLogEntry records points into a text
 * log by start and length. ReadMailLogIndex turns the entries into display rows, and
 * ReadLoggedMessage reads one row's text from the log. The fixture builds both files so that they
 * line up, which lets damaged entries be made by editing a copy of a good one.
 */
#include "editor/model/tools/mail_log_view.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>

#include "platform/cp1252.h"
#include "protocol/mail_log.h"
#include "tests/support/temp_dir.h"

namespace tessaro {
namespace {

void Append(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::app) << bytes;
}

// An entry's in-memory bytes, the form the index file holds.
std::string Bytes(const TMailLogEntry& e) { return std::string(reinterpret_cast<const char*>(&e), sizeof e); }

struct LogFixture {
    testing::TempDir dir;
    std::string log = dir.file("SENT.LOG");
    std::string index = MailIndexName(log);

    // Appends text to the log and returns an entry pointing at it; the start is the log's size
    // before the append, or 0 if the log does not exist yet.
    TMailLogEntry Log(const std::string& text, SentMail mail) {
        std::ifstream in(log, std::ios::binary | std::ios::ate);
        const auto start = in ? static_cast<std::int32_t>(in.tellg()) : 0;
        Append(log, text);
        return MakeMailLogEntry(mail, 45000.5, start, static_cast<std::int32_t>(text.size()));
    }
};

TEST(MailLogView, RowsCarryTheFirstRecipientAndFlagsAndShowTheirText) {
    LogFixture f;
    SentMail first;
    first.to = {{"Ann", "ann@example.org"}, {"Bob", "bob@example.org"}};
    first.cc = {{"Cy", "cy@example.org"}};
    first.subject = "Hello";
    SentMail second;
    second.to = {{"Dee", "dee@example.org"}};
    second.attachments = {"/tmp/a"};
    // Two whole entries are followed by seven stray bytes, and the partial tail is not listed as a
    // row.
    Append(f.index, Bytes(f.Log("one\r\n", first)) + Bytes(f.Log("two\r\n", second)));
    Append(f.index, "partial");

    const MailLogIndex index = ReadMailLogIndex(f.log);
    ASSERT_FALSE(index.NoRecords);
    ASSERT_EQ(index.Rows.size(), 2u);
    // Each row shows only the first To recipient, along with flags for CC, BCC and attachments.
    EXPECT_EQ(index.Rows[0].Name, "Ann");
    EXPECT_EQ(index.Rows[0].Subject, "Hello");
    EXPECT_TRUE(index.Rows[0].CC);
    EXPECT_FALSE(index.Rows[0].Attachments);
    EXPECT_FALSE(index.Rows[0].BCC);
    EXPECT_TRUE(index.Rows[1].Attachments);
    EXPECT_FALSE(index.Rows[0].When.empty());

    std::string text, error;
    ASSERT_TRUE(ReadLoggedMessage(f.log, index, 1, text, error)) << error;
    EXPECT_EQ(text, "two\r\n");
}

// The log's path comes as the settings store it: Windows-1252, or escaped where it has no
// byte for a character.
TEST(MailLogView, ALogInAFolderOfAnyNameIsRead) {
    for (const char* folder : {"Jos\u00E9 \u20AC \u00AB\u00BB", "\u0418\u0432\u0430\u043D \u65E5\u672C"}) {
        SCOPED_TRACE(folder);
        testing::TempDir dir;
        std::filesystem::create_directory(dir.file(folder));
        LogFixture f;
        f.log = dir.file(folder) + "/MAILLOG.TXT";
        f.index = MailIndexName(f.log);
        SentMail m;
        m.to = {{"Ann", "ann@example.org"}};
        Append(f.index, Bytes(f.Log("one\r\n", m)));
        // The reader gets the path in the stored encoding, so it has to map it back to the
        // folder's real name.
        const std::string stored = win::OsToCp1252(f.log);
        const MailLogIndex index = ReadMailLogIndex(stored);
        ASSERT_FALSE(index.NoRecords);
        std::string text, error;
        ASSERT_TRUE(ReadLoggedMessage(stored, index, 0, text, error)) << error;
        EXPECT_EQ(text, "one\r\n");
    }
}

TEST(MailLogView, NothingLoggedGivesOneEmptyRowAndItsMessage) {
    LogFixture f;
    // With no index file the view still gets one empty row marked NoRecords, and reading that row
    // fails with a message.
    const MailLogIndex index = ReadMailLogIndex(f.log);
    EXPECT_TRUE(index.NoRecords);
    ASSERT_EQ(index.Rows.size(), 1u);
    std::string text, error;
    EXPECT_FALSE(ReadLoggedMessage(f.log, index, 0, text, error));
    EXPECT_EQ(error, "There are no logged e-mail records to review.");
}

TEST(MailLogView, DamagedEntriesReportTheTruncationNeverReadingBeyond) {
    LogFixture f;
    SentMail m;
    m.to = {{"Ann", "a@b"}};
    TMailLogEntry ok = f.Log("message\r\n", m);
    TMailLogEntry beyond = ok;
    beyond.LogStart = 1 << 30;
    TMailLogEntry negative = ok;
    negative.LogStart = -5;
    TMailLogEntry huge = ok;
    huge.LogLength = std::numeric_limits<std::int32_t>::max();
    TMailLogEntry nan = ok;
    nan.SentAt = std::numeric_limits<double>::quiet_NaN();
    // Copies of a good entry, each with one field broken: a start far past the log, a negative
    // start, a length of INT32_MAX, and a NaN send time.
    Append(f.index, Bytes(beyond) + Bytes(negative) + Bytes(huge) + Bytes(nan));
    const MailLogIndex index = ReadMailLogIndex(f.log);
    ASSERT_EQ(index.Rows.size(), 4u);
    // The first three rows point outside the log; each is refused with the truncation message and
    // leaves text empty.
    for (std::size_t row = 0; row < 3; ++row) {
        std::string text, error;
        EXPECT_FALSE(ReadLoggedMessage(f.log, index, row, text, error));
        EXPECT_EQ(error, "EMail log file has been truncated.  Entry no longer available.");
        EXPECT_TRUE(text.empty());
    }
    // A NaN time shows as empty text instead of a date.
    EXPECT_EQ(index.Rows[3].When, "");
    std::string text, error;
    // A missing log file gives its own message.
    EXPECT_FALSE(ReadLoggedMessage(f.dir.file("gone.log"), index, 3, text, error));
    EXPECT_EQ(error, "Unable to open EMail Log File.");
}

TEST(MailLogView, MidnightShowsTheDateOnly) {
    // Whole day values are midnight and show no time, while .5 adds one; 1e300 gives an empty
    // string.
    EXPECT_EQ(MailLogWhen(45000.0).find(':'), std::string::npos);
    EXPECT_NE(MailLogWhen(45000.5).find(':'), std::string::npos);
    EXPECT_EQ(MailLogWhen(1e300), "");
}

TEST(MailOptions, PortsAreWholeNumbersFromOneTo65535) {
    std::int32_t port = 0;
    std::string error;
    // Blanks around the number are allowed but blanks inside it are not; 0, negatives and values
    // above 65535 all fail with the same message.
    EXPECT_TRUE(ReadMailPort("  587 ", port, error));
    EXPECT_EQ(port, 587);
    EXPECT_TRUE(ReadMailPort("65535", port, error));
    for (const char* bad : {"", "2x", "-25", "0", "65536", "999999", " 2 5"}) {
        EXPECT_FALSE(ReadMailPort(bad, port, error)) << bad;
        EXPECT_EQ(error, "Invalid port specified.  Normal port number for e-mail is 25.");
    }
}

}  // namespace
}  // namespace tessaro
