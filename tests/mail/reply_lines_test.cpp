// Reply lines, reply codes, server text and port choice, error texts.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>

#include "mail/dot_stuffing.h"
#include "mail/mail_error.h"
#include "mail/reply_lines.h"
#include "mail/server_address.h"

using namespace tessaro::mail;

namespace {

// Drains every complete line the reader holds. TakeLine gives an empty optional once only an
// unfinished line, or nothing, is left.
std::vector<std::string> Lines(ReplyLineReader& r) {
    std::vector<std::string> out;
    while (auto l = r.TakeLine()) out.push_back(*l);
    return out;
}

}  // namespace

TEST(ReplyLines, EndsAndBounds) {
    ReplyLineReader r;
    // Both CRs before the LF are stripped from 250 last.
    r.Feed("250-first\r\n250 last\r\r\n");
    r.Feed("partial");
    EXPECT_EQ(Lines(r), (std::vector<std::string>{"250-first", "250 last"}));
    // Pending counts the bytes of the unfinished line: here, the seven of partial.
    EXPECT_EQ(r.Pending(), 7u);
    r.Feed(std::string(5000, 'x'));
    // Once kMaxReplyLine bytes are buffered, further bytes of the same line are dropped, so
    // Pending stops there.
    EXPECT_EQ(r.Pending(), kMaxReplyLine);
    r.Feed("tail\nnext\n");
    const auto lines = Lines(r);
    ASSERT_EQ(lines.size(), 2u);
    // The LF after tail ends the capped line, which keeps exactly kMaxReplyLine bytes. Tail itself
    // no longer fits.
    EXPECT_EQ(lines[0].size(), kMaxReplyLine);
    EXPECT_EQ(lines[1], "next");
    // A NUL byte inside a line is kept.
    r.Feed(std::string("a\0b\n", 4));
    EXPECT_EQ(Lines(r), (std::vector<std::string>{std::string("a\0b", 3)}));
}

TEST(ReplyLines, AnyChunkingGivesTheSameBoundedLines) {
    // The fixed seed 11 makes the 200 random rounds repeatable.
    std::mt19937 rng(11);
    for (int round = 0; round < 200; ++round) {
        std::string bytes;
        const int n = static_cast<int>(rng() % 5000);
        for (int i = 0; i < n; ++i) {
            const unsigned pick = rng() % 20;
            // Each byte is LF with one chance in twenty, CR with another, and otherwise any byte
            // value, which may again be LF or CR.
            bytes.push_back(pick == 0 ? '\n' : pick == 1 ? '\r' : static_cast<char>(rng() % 256));
        }
        ReplyLineReader whole;
        whole.Feed(bytes);
        const auto expected = Lines(whole);
        ReplyLineReader pieces;
        std::vector<std::string> got;
        for (std::size_t p = 0; p < bytes.size();) {
            // Pieces are 1 to 1500 bytes long, cut short at the end of the input.
            const std::size_t k = std::min<std::size_t>(bytes.size() - p, 1 + rng() % 1500);
            pieces.Feed(std::string_view(bytes).substr(p, k));
            for (auto& l : Lines(pieces)) got.push_back(l);
            p += k;
        }
        // Lines taken after each piece must equal those from a single feed. Each must be within
        // kMaxReplyLine and free of LF.
        EXPECT_EQ(got, expected);
        for (const auto& l : got) {
            EXPECT_LE(l.size(), kMaxReplyLine);
            EXPECT_EQ(l.find('\n'), std::string::npos);
        }
    }
}

TEST(ReplyCodes, FirstThreeCharactersAndGrouping) {
    const struct {
        const char* line;
        int code;
    } table[] = {{"250 ok", 250}, {"250", 250},  {"25", 25},       {"abc", -1},
                 {"", -1},        {"2x0 y", -1}, {"421-busy", 421}};
    // Only digits count. A shorter all-digit line gives its value, as 25 does, while a letter
    // among the first three characters, or an empty line, gives -1.
    for (const auto& row : table) EXPECT_EQ(GetReplyCode(row.line), row.code) << row.line;
    // A multi-line reply opens only with a valid code followed by a hyphen.
    EXPECT_TRUE(OpensMultiLineReply("250-a"));
    EXPECT_FALSE(OpensMultiLineReply("250 a"));
    EXPECT_FALSE(OpensMultiLineReply("abc-"));
    // A reply ends on a line with the same code not followed by a hyphen. A bare code counts; a
    // different code does not.
    EXPECT_TRUE(EndsMultiLineReply("250 done", 250));
    EXPECT_TRUE(EndsMultiLineReply("250", 250));
    EXPECT_FALSE(EndsMultiLineReply("250-more", 250));
    EXPECT_FALSE(EndsMultiLineReply("251 other", 250));
}

TEST(ServerText, HostPortAndTheChoiceOfPort) {
    const struct {
        const char* server;
        const char* host;
        std::uint16_t port;
    } split[] = {{"mail.example:2525", "mail.example", 2525},
                 {"mail.example", "mail.example", 0},
                 {"h:0", "h", 0},
                 {"h:abc", "h", 0},
                 {"h:70000", "h", 0},
                 {":25", "", 25}};
    // The port comes after the colon. Zero, non-digits or a value above 65535 give port 0, and the
    // host may be empty.
    for (const auto& row : split) {
        const ServerText s = SplitServer(row.server);
        EXPECT_EQ(s.host, row.host) << row.server;
        EXPECT_EQ(s.port, row.port) << row.server;
    }
    // ChoosePort takes the first non-zero of its first two arguments, then the third if given, and
    // otherwise 0.
    EXPECT_EQ(ChoosePort(2525, 26, 25), 2525);
    EXPECT_EQ(ChoosePort(0, 26, 25), 26);
    EXPECT_EQ(ChoosePort(0, 0, 25), 25);
    EXPECT_EQ(ChoosePort(0, 0, std::nullopt), 0);
    // smtp is looked up in the system's service database, and an unknown name gives nullopt.
    EXPECT_EQ(LookUpService("smtp"), std::optional<std::uint16_t>(25));
    EXPECT_EQ(LookUpService("no-such-service-here"), std::nullopt);
    // The parts fill the value from the most to the least significant byte. Three or five parts, a
    // part above 255, letters, an empty text or an empty part are refused.
    EXPECT_EQ(ParseIPv4("127.0.0.1"), std::optional<std::uint32_t>(0x7f000001));
    for (const char* bad : {"127.0.0", "1.2.3.4.5", "256.1.1.1", "a.b.c.d", "", "1..2.3"})
        EXPECT_EQ(ParseIPv4(bad), std::nullopt) << bad;
}

TEST(ErrorTexts, StringTableAndUnknownCodes) {
    const std::pair<int, std::string> table[] = {
        {57000, "Operation timed out"},
        {10061, "[10061] Connection refused"},
        {10054, "[10054] Connection reset by peer"},
        {57101, "At least one Recipient, CC or BCC must be entered"},
        {12345, "Error #12345"},
    };
    // Some codes have plain text, others carry their number in brackets, and an unknown code falls
    // back to Error # with the number.
    for (const auto& [code, expected] : table) EXPECT_EQ(MailErrorText(code), expected) << code;
}

TEST(DotStuffing, EveryLineStartingWithADotAcrossPieces) {
    DotStuffer s;
    // The stuffer remembers whether the last piece ended a line, so the lone dot starting the
    // second piece is doubled. A dot inside a line, as in b., is not.
    std::string out = s.Stuff(".a\r\nb.\r\n");
    out += s.Stuff(".");
    out += s.Stuff("profile\r\n.\r\n");
    EXPECT_EQ(out, "..a\r\nb.\r\n..profile\r\n..\r\n");
}
