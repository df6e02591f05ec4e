// A macro's e-mail command through the interpreter: the message reaches a local server, the
// status window reports each step, the sent-mail log grows, and every failure ends with its
// text and leaves the log alone.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QTimer>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>

#include "foundation/config_record.h"
#include "player/commands/email/email_sender.h"
#include "mail/encodings.h"
#include "protocol/mail_log.h"
#include "tests/mail/smtp_fixture.h"
#include "tests/player/engine/interpreter_doubles.h"
#include "tests/support/unpacked.h"

namespace tessaro {
namespace {

using testing::SmtpTestServer;

// Byte 1, used to end each section of an e-mail token and each address list inside it; the tests
// build tokens by joining text with it.
constexpr char kEnd = '\x01';

// Stands in for the dialogs and the status window. Each GetTheEMail call records its mode and
// hands out the next queued answer, where std::nullopt plays a cancelled dialog. Every status call
// is recorded in order, so a test can compare the whole sequence.
class FakePrompts : public mail::MailPrompts {
public:
    // Answers are handed out front first, one per dialog, so a test must queue one for every
    // dialog the command opens.
    std::deque<std::optional<std::array<std::string, 3>>> answers;
    std::vector<int> modes;
    std::vector<std::string> status;
    std::optional<std::array<std::string, 3>> GetTheEMail(mail::EMailPromptMode mode) override {
        modes.push_back(static_cast<int>(mode));
        auto a = answers.front();
        answers.pop_front();
        return a;
    }
    // The show prefix tells the opening of the window apart from later text updates.
    void ShowStatus(const std::string& text) override { status.push_back("show " + text); }
    // Equal consecutive texts are stored once, so a figure repeated during a send leaves a single
    // entry.
    void SetStatus(const std::string& text) override {
        if (status.empty() || status.back() != text) status.push_back(text);
    }
    void CloseStatus() override { status.push_back("close"); }
};

// A file that cannot be opened reads as an empty string, so Log() and Index() return empty both
// when a file was never created and when it is empty.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class EMailCommand : public ::testing::Test {
protected:
    void SetUp() override {
        ::EnsureCoreApplication();
        // mkdtemp fills in the six X characters in place, so tmpl must be a writable buffer; it
        // returns the path of the folder it created.
        std::string tmpl = (std::filesystem::temp_directory_path() / "tessaro-email-XXXXXX").string();
        dir_ = ::mkdtemp(tmpl.data());
        tmp_ = dir_ + "/tmp";
        // TMPDIR points at this empty folder so that any temporary file the sender makes lands
        // here, where TearDown checks that none remains.
        std::filesystem::create_directory(tmp_);
        ::setenv("TMPDIR", tmp_.c_str(), 1);
        server_ = std::make_unique<SmtpTestServer>();
        // Later tests change config_.SMTPHost between plays and expect the send to go to the new
        // host, so they rely on the family reading config_ as it stands at each play.
        config_.SMTPHost = server_->address();
        config_.SMTPPort = 25;
        config_.EMailName = "Ann Sender";
        config_.EMailAddress = "ann@example.org";
        config_.KeepLog = true;
        config_.EMailLogPath = dir_ + "/MAILLOG.TXT";
        auto family =
            std::make_unique<EMailSenderFamily>(config_, prompts_, std::make_unique<testing::TestResolver>());
        // The pointer is taken before the family is moved into the rig, and stays usable only
        // while rig_ keeps the family.
        sender_ = &family->sender();
        // Two seconds instead of the default forty, checked at the end of this file, keep failing
        // connections short; MacroAbortCancelsTheSendAndLogsNothing times itself against this
        // wait.
        sender_->MySMTP().SetTimeOut(2);
        // Fixed MIME boundaries make the encoded message repeatable, so the first test can compare
        // the server's copy with EMess().Encode run on an equal FixedBoundaries.
        sender_->SetBoundaries(std::make_unique<testing::FixedBoundaries>());
        rig_.families.Register(CommandFamilyId::EMail, std::move(family));
    }
    void TearDown() override {
        // Each test must leave the TMPDIR folder empty, showing that temporary files were removed
        // on success and on every failure.
        EXPECT_TRUE(std::filesystem::is_empty(tmp_)) << "a temporary file was left behind";
        ::unsetenv("TMPDIR");
        std::filesystem::remove_all(dir_);
    }
    // What the macro typed, this run only.
    std::string Play(const std::string& text) {
        rig_.input.log.clear();
        return rig_.Play(text);
    }
    std::string Log() const { return ReadAll(dir_ + "/MAILLOG.TXT"); }
    std::string Index() const { return ReadAll(dir_ + "/MAILLOG.MCI"); }
    // Writes content into a file in the test folder and returns its full path, which tests put
    // into tokens.
    std::string File(const std::string& name, const std::string& content) {
        std::ofstream(dir_ + "/" + name, std::ios::binary) << content;
        return dir_ + "/" + name;
    }

    std::string dir_, tmp_;
    std::unique_ptr<SmtpTestServer> server_;
    // Value-initialised, so every setting SetUp does not fill in starts zero or empty.
    TConfigRecord config_{};
    FakePrompts prompts_;
    EMailSender* sender_ = nullptr;
    // Declared last, so it is destroyed first, before the prompts_ and config_ that its registered
    // family was built with.
    testing::Rig rig_;
};

TEST_F(EMailCommand, TokenRecipientsTextAndFilesReachTheServerAndTheLog) {
    const std::string a = File("a.txt", ".profile\r\nsecond\r\n");
    const std::string b = File("b.bin", std::string(59, '\x01'));
    // Sections are separated by kEnd. As the expected log below shows, they carry two To
    // addresses, two cc, three blind cc, the body, the subject Report and the two attachment
    // paths, with each address written as name|address and closed by a semicolon.
    const std::string token = std::string("<EMAIL:RYR1TOBob|bob@x;Cy|cy@x;") + kEnd + "CCDi|di@x;Ed|ed@x;" +
                              kEnd + "BLF|f@x;G|g@x;H|h@x;" + kEnd + "S1Hello\r\n.\r\nQUIT\nafter" + kEnd +
                              "Report" + kEnd + "A2" + a + ";" + b + ";" + kEnd + ">";
    // The token itself types nothing, while the text on both sides of it is typed as usual.
    EXPECT_EQ(Play("x" + token + "y"), "xy");
    // With neither a message nor a box shown, the send raised no error.
    EXPECT_TRUE(rig_.windows.messages.empty());
    EXPECT_TRUE(rig_.windows.boxes.empty());
    ASSERT_EQ(server_->messages().size(), 1u);
    const std::string& sent = server_->messages()[0];
    testing::FixedBoundaries b2;
    // The server's copy equals the sender's own message encoded with equal fixed boundaries, plus
    // a final CRLF.
    EXPECT_EQ(sent, sender_->EMess().Encode(b2) + "\r\n");
    // The body's lone dot line and its QUIT line arrive as text, not as the end of the data or as
    // a command, and the bare \n before after arrives as \r\n.
    EXPECT_NE(sent.find("\r\nHello\r\n.\r\nQUIT\r\nafter\r\n"), std::string::npos);
    EXPECT_NE(sent.find("Return-Receipt-To: <ann@example.org>"), std::string::npos);
    EXPECT_NE(sent.find("X-Mailer: Tessaro"), std::string::npos);
    // Blind-cc addresses appear in no header, yet each still gets its own RCPT TO, as h@x shows.
    EXPECT_EQ(sent.find("f@x"), std::string::npos);
    EXPECT_TRUE(server_->HasCommand("RCPT TO:<h@x>"));
    // The body line after travels only as data and is never seen as a command.
    EXPECT_FALSE(server_->HasCommand("after"));

    // Continuation lines line up under the text after their label: four spaces under To: and cc:,
    // ten under blind cc:, thirteen under Attachments:.
    const std::string expectedLog =
        "From: Ann Sender <ann@example.org>\r\nTo: Bob <bob@x>\r\n    Cy <cy@x>\r\n"
        "cc: Di <di@x>\r\n    Ed <ed@x>\r\nblind cc: F <f@x>\r\n          G <g@x>\r\n          H <h@x>\r\n"
        "Attachments: " +
        a + "\r\n             " + b +
        "\r\nSubject: Report\r\n"
        "Body: Hello\r\n.\r\nQUIT\r\nafter\r\n";
    EXPECT_EQ(Log(), expectedLog);
    const std::string index = Index();
    // 193 bytes is one index entry; the second play below adds another, making 386.
    ASSERT_EQ(index.size(), 193u);
    TMailLogEntry e{};
    // The entry is read by copying raw bytes over a TMailLogEntry, so the index file holds that
    // record's memory layout.
    std::memcpy(&e, index.data(), sizeof e);
    EXPECT_EQ(e.ToName.str(), "Bob");
    EXPECT_EQ(Unpacked(e.LogStart), 0);
    // LogStart and LogLength locate this message in MAILLOG.TXT: it starts at byte 0 and is as
    // long as the whole log.
    EXPECT_EQ(Unpacked(e.LogLength), static_cast<std::int32_t>(expectedLog.size()));
    // Attachments, cc and blind cc are all present, so each flag is 1 and they sum to 3.
    EXPECT_EQ(e.HasAttachments + e.HasCC + e.HasBCC, 3);

    // Only the first three and the last four status entries are checked; the progress entries
    // between them are not.
    const std::vector<std::string> status = {"show Connecting", "Encoding Message", "Sending Message"};
    ASSERT_GE(prompts_.status.size(), 6u);
    EXPECT_EQ(std::vector<std::string>(prompts_.status.begin(), prompts_.status.begin() + 3), status);
    const auto tail = std::vector<std::string>(prompts_.status.end() - 4, prompts_.status.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"100% Transferred", "Message Sent", "Disconnecting", "close"}));

    // A second message is appended behind the first, with its own index entry.
    EXPECT_EQ(Play(std::string("<EMAIL:RNR1TOz@x;") + kEnd + "S1" + kEnd + kEnd + "A1>z"), "z");
    // On failure, the streamed text shows the first error from whichever window got one.
    EXPECT_TRUE(rig_.windows.messages.empty() && rig_.windows.boxes.empty())
        << (rig_.windows.messages.empty() ? rig_.windows.boxes.at(0).text : rig_.windows.messages[0].text);
    EXPECT_EQ(Log().substr(0, expectedLog.size()), expectedLog);
    // Both the body and subject sections of the second token are empty, so its log entry reads No
    // Subject; the search starts after the first message.
    EXPECT_NE(Log().find("Subject: No Subject\r\nBody: ", expectedLog.size()), std::string::npos);
    ASSERT_EQ(Index().size(), 386u);
    // The second entry starts at byte 193 and points at the log text that follows the first
    // message.
    std::memcpy(&e, Index().data() + 193, sizeof e);
    EXPECT_EQ(Unpacked(e.LogStart), static_cast<std::int32_t>(expectedLog.size()));
}

// An index that cannot take the entry (a FIFO, a link to a folder): the mail goes, nothing is written
// into either file (a message in the log that the index does not list is never shown), no
// file is created, and the user is told which file could not take it. Nothing is written
// into the pipe (without a reader at its other end, opening it to write would hang the player).
TEST_F(EMailCommand, AnIndexThatCannotTakeTheEntryKeepsTheLogUnwrittenAndIsNamed) {
    const std::string index = dir_ + "/MAILLOG.MCI";
    // The same send runs once with a named pipe and once with a symlink to a folder standing where
    // the index file goes.
    for (const bool fifo : {true, false}) {
        SCOPED_TRACE(fifo ? "fifo" : "link");
        // Both files are removed first so each round starts fresh; removing a missing file only
        // returns false.
        std::filesystem::remove(index);
        std::filesystem::remove(dir_ + "/MAILLOG.TXT");
        int reader = -1;
        if (fifo) {
            ASSERT_EQ(::mkfifo(index.c_str(), 0600), 0);
            // With a reader open, opening the pipe to write would not block, and the read below
            // would see any byte that was written.
            reader = ::open(index.c_str(), O_RDONLY | O_NONBLOCK);
            ASSERT_GE(reader, 0);
        } else {  // a link to a folder
            std::filesystem::create_directories(dir_ + "/folder");
            std::filesystem::create_directory_symlink(dir_ + "/folder", index);
        }
        rig_.windows.messages.clear();
        // Counted before the play, because server_ keeps the messages of earlier rounds.
        const std::size_t sent = server_->messages().size();
        EXPECT_EQ(Play(std::string("<EMAIL:RNR1TOz@x;") + kEnd + "S1" + kEnd + kEnd + "A1>z"), "z");
        // The mail itself is still sent even though it cannot be logged.
        EXPECT_EQ(server_->messages().size(), sent + 1);
        EXPECT_FALSE(std::filesystem::exists(dir_ + "/MAILLOG.TXT"));
        ASSERT_EQ(rig_.windows.messages.size(), 1u);
        EXPECT_NE(rig_.windows.messages[0].text.find("MAILLOG.MCI"), std::string::npos)
            << rig_.windows.messages[0].text;
        if (fifo) {
            char c;
            // No writer ever attached, so a non-blocking read returns 0 or fails with EAGAIN;
            // either way no byte arrived.
            EXPECT_LE(::read(reader, &c, 1), 0) << "nothing went into the pipe";
            ::close(reader);
            // The pipe is still there, not replaced by a regular file.
            EXPECT_TRUE(std::filesystem::is_fifo(index));
        } else {
            EXPECT_TRUE(std::filesystem::is_empty(dir_ + "/folder"));
        }
    }
}

// A message whose text a kill left in the log without its entry is listed by the next
// append, whole, with what its text says; the next message's entry follows it.
TEST_F(EMailCommand, AMessageLoggedWithoutItsEntryIsListedByTheNextAppend) {
    // Log text with no index file. Its cc holds Carl, its blind cc and attachments are empty, and
    // its body itself begins with To:.
    const std::string first =
        "From: Ann Sender <ann@example.org>\r\nTo: Bob Smith <bob@example.org>\r\ncc: Carl <c@x>\r\n"
        "blind cc: \r\nAttachments: \r\nSubject: Lost entry\r\nBody: To: nobody\r\n";
    File("MAILLOG.TXT", first);
    EXPECT_EQ(Play(std::string("<EMAIL:RNR1TOz@x;") + kEnd + "S1" + kEnd + kEnd + "A1>z"), "z");
    EXPECT_TRUE(rig_.windows.messages.empty());
    const std::string index = Index();
    ASSERT_EQ(index.size(), 2 * sizeof(TMailLogEntry));
    TMailLogEntry orphan{}, next{};
    std::memcpy(&orphan, index.data(), sizeof orphan);
    std::memcpy(&next, index.data() + sizeof orphan, sizeof next);
    EXPECT_EQ(Unpacked(orphan.LogStart), 0);
    EXPECT_EQ(Unpacked(orphan.LogLength), static_cast<std::int32_t>(first.size()));
    // The recipient comes from the To: header, not from the To: line inside the body.
    EXPECT_EQ(orphan.ToName.str(), "Bob Smith");
    EXPECT_EQ(orphan.ToAddress.str(), "bob@example.org");
    EXPECT_EQ(orphan.Subject.str(), "Lost entry");
    // The flags are weighted so each one is checked alone: only cc is set, giving 1 + 0 + 0 = 1.
    EXPECT_EQ(orphan.HasCC + 2 * orphan.HasBCC + 4 * orphan.HasAttachments, 1);
    EXPECT_EQ(Unpacked(next.LogStart), static_cast<std::int32_t>(first.size()));
    // The new message's entry runs exactly to the end of the log.
    EXPECT_EQ(Unpacked(next.LogStart) + Unpacked(next.LogLength), static_cast<std::int32_t>(Log().size()));
}

TEST_F(EMailCommand, DialogsFillWhatTheTokenLeavesOpen) {
    const std::string f = File("c.txt", "file");
    // The first answer holds the address lists: one To address, a cc of just kEnd (empty), and one
    // blind cc.
    prompts_.answers.push_back(std::array<std::string, 3>{
        std::string("Bob|bob@x;") + kEnd, std::string(1, kEnd), std::string("H|h@x;") + kEnd});
    // The second answer holds body, subject and YES in its third field; the message then carries
    // Subject: Asked and Return-Receipt-To.
    prompts_.answers.push_back(std::array<std::string, 3>{"caf\xe9\r\nline", "Asked", "YES"});
    // The third answer holds the attachment list, with its other two fields left empty.
    prompts_.answers.push_back(std::array<std::string, 3>{f + ";" + kEnd, "", ""});
    // The token leaves three parts open, so three dialogs run, with modes 1, 2 and 3 in that
    // order.
    EXPECT_EQ(Play("<EMAIL:RNR2S2A3>ok"), "ok");
    EXPECT_EQ(prompts_.modes, (std::vector<int>{1, 2, 3}));
    ASSERT_EQ(server_->messages().size(), 1u);
    const std::string& sent = server_->messages()[0];
    EXPECT_NE(sent.find("Subject: Asked"), std::string::npos);
    EXPECT_NE(sent.find("Return-Receipt-To:"), std::string::npos);
    // Text with bytes of 128 and more is declared as such.
    EXPECT_NE(sent.find("charset=\"iso-8859-1\"\r\nContent-Transfer-Encoding: "
                        "quoted-printable\r\n\r\ncaf=E9\r\nline\r\n"),
              std::string::npos);
    // The attachment is named by its file name alone, without its folder.
    EXPECT_NE(sent.find("filename=\"c.txt\""), std::string::npos);
    EXPECT_TRUE(server_->HasCommand("RCPT TO:<h@x>"));
}

TEST_F(EMailCommand, AbortInAnyDialogEndsTheMacro) {
    // Cancels the first, second or third dialog in turn, after answering each dialog before it.
    for (int abortAt = 0; abortAt < 3; ++abortAt) {
        prompts_.answers.clear();
        for (int i = 0; i < abortAt; ++i)
            prompts_.answers.push_back(std::array<std::string, 3>{std::string("a@x;") + kEnd, "s", "NO"});
        // std::nullopt is how FakePrompts reports a cancelled dialog.
        prompts_.answers.push_back(std::nullopt);
        // Each round gets a fresh rig with a new family that shares the fixture's config_ and
        // prompts_.
        testing::Rig rig;
        rig.families.Register(CommandFamilyId::EMail,
                              std::make_unique<EMailSenderFamily>(config_, prompts_,
                                                                  std::make_unique<testing::TestResolver>()));
        // Nothing is typed, not even the text after the token, because the cancel ends the macro.
        EXPECT_EQ(rig.Play("<EMAIL:RNR2S2A3>after"), "");
    }
    // No round reached the server or wrote the log.
    EXPECT_TRUE(server_->commands().empty());
    EXPECT_EQ(Log(), "");
}

TEST_F(EMailCommand, BodyFromClipboardOrTextFile) {
    // With the clipboard empty the send stops with this message and the macro ends, so after is
    // not typed.
    EXPECT_EQ(Play(std::string("<EMAIL:RNR1TOa@x;") + kEnd + "S3Clip" + kEnd + "A1>after"), "");
    ASSERT_EQ(rig_.windows.messages.size(), 1u);
    EXPECT_EQ(rig_.windows.messages[0].text,
              "There is no text in the clipboard to send. This E-Mail attempt will abort.");
    rig_.clipboard.text = "from the clipboard";
    EXPECT_EQ(Play(std::string("<EMAIL:RNR1TOa@x;") + kEnd + "S3Clip" + kEnd + "A1>go"), "go");
    ASSERT_EQ(server_->messages().size(), 1u);
    EXPECT_NE(server_->messages()[0].find("\r\nfrom the clipboard\r\n"), std::string::npos);

    rig_.windows.messages.clear();
    // A body file that does not exist ends the send and the macro the same way.
    EXPECT_EQ(Play(std::string("<EMAIL:RNR1TOa@x;") + kEnd + "S4" + dir_ + "/none.txt" + kEnd + "s" + kEnd +
                   "A1>x"),
              "");
    ASSERT_EQ(rig_.windows.messages.size(), 1u);
    EXPECT_EQ(rig_.windows.messages[0].text,
              "The text file to use as the E-Mail message body could not be found. This E-Mail attempt will "
              "abort.");
    // The length of 16 is given explicitly so the NUL stays in the string. The text after the NUL
    // never reaches the server, and the body ends after two.
    const std::string body = File("body.txt", std::string("one\r\ntwo\0hidden\x1a", 16));
    // A fresh server whose message list starts empty; config_ is pointed at it before the play.
    SmtpTestServer second;
    config_.SMTPHost = second.address();
    EXPECT_EQ(Play(std::string("<EMAIL:RNR1TOa@x;") + kEnd + "S4" + body + kEnd + kEnd + "A1>x"), "x");
    ASSERT_EQ(second.messages().size(), 1u);
    EXPECT_NE(second.messages()[0].find("\r\n\r\none\r\ntwo\r\n\r\n"), std::string::npos);
    EXPECT_EQ(second.messages()[0].find("hidden"), std::string::npos);

    // A UTF-8 body file goes by its characters; one the message cannot carry is named.
    const std::string utf8 = File("utf8.txt", "caf\xC3\xA9");
    // The two UTF-8 bytes of é go out as one character, so neither the raw byte C3 nor its
    // quoted-printable form =C3 appears.
    EXPECT_EQ(Play(std::string("<EMAIL:RNR1TOa@x;") + kEnd + "S4" + utf8 + kEnd + "s" + kEnd + "A1>y"), "y");
    ASSERT_EQ(second.messages().size(), 2u);
    EXPECT_EQ(second.messages()[1].find("\xC3"), std::string::npos);
    EXPECT_EQ(second.messages()[1].find("=C3"), std::string::npos);
    // A right arrow has no single-byte form in iso-8859-1, so the send stops and the message names
    // its code point.
    const std::string arrow = File("arrow.txt", "\xE2\x86\x92");
    rig_.windows.messages.clear();
    EXPECT_EQ(Play(std::string("<EMAIL:RNR1TOa@x;") + kEnd + "S4" + arrow + kEnd + "s" + kEnd + "A1>z"), "");
    ASSERT_EQ(rig_.windows.messages.size(), 1u);
    EXPECT_NE(rig_.windows.messages[0].text.find("U+2192"), std::string::npos);
    // The count is still two, because the arrow message was never sent.
    EXPECT_EQ(second.messages().size(), 2u);
}

TEST_F(EMailCommand, FailuresEndWithTheirTextAndLeaveTheLogAlone) {
    // A named pipe, a folder and /dev/zero are paths that exist but are not regular files.
    const std::string fifo = dir_ + "/pipe";
    ::mkfifo(fifo.c_str(), 0600);
    const std::string folder = dir_ + "/folder";
    std::filesystem::create_directory(folder);
    // As attachments, each of these fails to open and ends the macro with an Error message naming
    // the path, with two spaces before This.
    for (const std::string& bad : {fifo, folder, std::string("/dev/zero")}) {
        rig_.windows.messages.clear();
        EXPECT_EQ(Play(std::string("<EMAIL:RNR1TOa@x;") + kEnd + "S1b" + kEnd + "s" + kEnd + "A2" + bad +
                       ";" + kEnd + ">x"),
                  "");
        ASSERT_EQ(rig_.windows.messages.size(), 1u);
        EXPECT_EQ(rig_.windows.messages[0].caption, "Error");
        EXPECT_EQ(rig_.windows.messages[0].text,
                  "Cannot open file \"" + bad + "\"  This E-Mail attempt will abort.");
    }
    // As the body file, the same paths get the text used for a file that does not exist.
    for (const std::string& bad : {fifo, folder, std::string("/dev/zero")}) {
        rig_.windows.messages.clear();
        EXPECT_EQ(Play(std::string("<EMAIL:RNR1TOa@x;") + kEnd + "S4" + bad + kEnd + "s" + kEnd + "A1>x"),
                  "");
        ASSERT_EQ(rig_.windows.messages.size(), 1u) << bad;
        EXPECT_EQ(
            rig_.windows.messages[0].text,
            "The text file to use as the E-Mail message body could not be found. This E-Mail attempt will "
            "abort.");
    }
    // None of these failures reached the server.
    EXPECT_TRUE(server_->commands().empty());

    // No recipient: the server is asked nothing, the macro goes on.
    rig_.windows.messages.clear();
    // The token has no To section. The error is shown, but unlike the failures above the macro
    // goes on and types on.
    EXPECT_EQ(Play(std::string("<EMAIL:RNR1S1b") + kEnd + "s" + kEnd + "A1>on"), "on");
    ASSERT_EQ(rig_.windows.messages.size(), 1u);
    EXPECT_EQ(rig_.windows.messages[0].text,
              "No recipients specified or no return address specified.  This E-Mail attempt will abort.");
    EXPECT_FALSE(server_->HasCommand("MAIL"));

    // A refused recipient ends the macro with the server's words.
    SmtpTestServer refusing;
    // The server's reply is shown verbatim, angle brackets included, followed by the abort text.
    refusing.On("RCPT", testing::Say("550 <b>no</b> such user"));
    config_.SMTPHost = refusing.address();
    rig_.windows.messages.clear();
    EXPECT_EQ(Play(std::string("<EMAIL:RNR1TOa@x;") + kEnd + "S1b" + kEnd + "s" + kEnd + "A1>x"), "");
    ASSERT_EQ(rig_.windows.messages.size(), 1u);
    EXPECT_EQ(rig_.windows.messages[0].text, "550 <b>no</b> such user  This E-Mail attempt will abort.");
    // The send stops at the refused recipient, before DATA, and the status window is still closed.
    EXPECT_FALSE(refusing.HasCommand("DATA"));
    EXPECT_EQ(prompts_.status.back(), "close");

    // Nothing listens: the connection message, and the macro types on.
    quint16 port = 0;
    {
        // The port is taken and then freed when this server is destroyed at the end of the block,
        // so nothing listens there afterwards.
        SmtpTestServer gone;
        port = gone.port();
    }
    config_.SMTPHost = "127.0.0.1:" + std::to_string(port);
    // This failure appears in a box rather than a message window, and the macro continues.
    EXPECT_EQ(Play(std::string("<EMAIL:RNR1TOa@x;") + kEnd + "S1b" + kEnd + "s" + kEnd + "A1>on"), "on");
    ASSERT_EQ(rig_.windows.boxes.size(), 1u);
    EXPECT_NE(rig_.windows.boxes[0].text.find("A connection could not be made to the SMTP Server."),
              std::string::npos);
    // No attempt in this test wrote the log or its index.
    EXPECT_EQ(Log(), "");
    EXPECT_EQ(Index(), "");
}

// The quoted-printable lines of the part whose headers hold `header`, up to its boundary.
std::vector<std::string> PartLines(const std::string& message, const std::string& header) {
    const std::vector<std::string> lines = mail::SplitTextLines(message);
    std::vector<std::string> part;
    // The header must match a whole line exactly; if it never occurs, the result is an empty list.
    auto at = std::find(lines.begin(), lines.end(), header);
    if (at == lines.end()) return part;
    // The first blank line after the header ends that part's headers.
    at = std::find(at, lines.end(), std::string());
    // Collection stops at the next line beginning with --, the MIME boundary; trailing blank lines
    // are then dropped.
    for (++at; at != lines.end() && at->rfind("--", 0) != 0; ++at) part.push_back(*at);
    while (!part.empty() && part.back().empty()) part.pop_back();
    return part;
}

// A line of 30,000 characters in the body (typed or from a text file) and in a text
// attachment goes out in quoted-printable pieces and arrives whole.
TEST_F(EMailCommand, LongLinesInTheBodyAndInTextAttachmentsAreSent) {
    std::string line;
    // Every ninth piece, starting with i = 0, is caf, byte E9, = and its number; the rest are word
    // and a number. So i = 0 gives caf, E9, =0 and i = 1 gives word 1. Both E9 and = must be
    // escaped in quoted-printable, and the loop stops at the first length of at least 30000.
    for (int i = 0; line.size() < 30000; ++i) line += (i % 9 ? "word " : "caf\xe9=") + std::to_string(i);
    const std::string attachment = File("long.txt", line + "\r\nend\r\n");
    const std::string bodyFile = File("body.txt", line + "\r\n");
    // The same long line is tried as typed body text and as the content of a body file.
    for (const std::string& text :
         {"S1" + line + kEnd + "Long" + kEnd, "S4" + bodyFile + kEnd + "Long" + kEnd}) {
        // A fresh server each round, so that round's message is the only one on it.
        SmtpTestServer server;
        config_.SMTPHost = server.address();
        rig_.windows.messages.clear();
        EXPECT_EQ(
            Play(std::string("<EMAIL:RNR1TOa@x;") + kEnd + text + "A2" + attachment + ";" + kEnd + ">go"),
            "go");
        // Any error message fails the test and prints its text.
        for (const auto& m : rig_.windows.messages) ADD_FAILURE() << m.text;
        ASSERT_EQ(server.messages().size(), 1u);
        const std::string& sent = server.messages()[0];
        // Every line on the wire stays under 998 characters, the most SMTP allows before the CRLF.
        for (const std::string& l : mail::SplitTextLines(sent)) EXPECT_LT(l.size(), 998u);
        // The body part declares its encoding in lower case and the text attachment in capitals,
        // so the exact header line picks which part is decoded.
        EXPECT_EQ(mail::DecodeQuotedPrintable(PartLines(sent, "Content-Transfer-Encoding: quoted-printable")),
                  line + "\r\n");
        EXPECT_EQ(mail::DecodeQuotedPrintable(PartLines(sent, "Content-Transfer-Encoding: Quoted-Printable")),
                  line + "\r\nend\r\n");
    }
    // The log keeps the body line whole, unsplit.
    EXPECT_NE(Log().find("Body: " + line + "\r\n"), std::string::npos);
}

// A server that floods its reply ends the send at once with the protocol error; the macro
// ends, nothing is logged.
TEST_F(EMailCommand, FloodingServerEndsTheSendWithTheProtocolError) {
    // A ten-second wait, so that an end caused by the reply itself is not mixed up with running
    // out of time.
    sender_->MySMTP().SetTimeOut(10);
    // Flooding the greeting, the HELO reply and the reply after the final dot covers the start,
    // middle and end of the exchange.
    for (const std::string step : {"GREETING", "HELO", "."}) {
        SmtpTestServer flooding;
        // In SMTP, 250- marks a reply line with more to follow, so a server repeating it never
        // finishes its reply.
        flooding.On(step, {"250-more\r\n", false, false, true});
        config_.SMTPHost = flooding.address();
        rig_.windows.messages.clear();
        EXPECT_EQ(Play(std::string("<EMAIL:RNR1TOa@x;") + kEnd + "S1b" + kEnd + "s" + kEnd + "A1>x"), "")
            << step;
        ASSERT_EQ(rig_.windows.messages.size(), 1u) << step;
        EXPECT_EQ(rig_.windows.messages[0].text,
                  "Server returned invalid reply  This E-Mail attempt will abort.");
        EXPECT_TRUE(rig_.windows.boxes.empty()) << step;
        EXPECT_EQ(prompts_.status.back(), "close");
        // The connection is closed after the error, not left open.
        EXPECT_FALSE(sender_->MySMTP().GetConnected());
    }
    EXPECT_EQ(Log(), "");
}

TEST_F(EMailCommand, MacroAbortCancelsTheSendAndLogsNothing) {
    // The server never answers DATA, so without an abort the send would wait for its time-out.
    server_->On("DATA", testing::Silence());
    // Asks for the abort 300 ms in, while the send is waiting; a Qt timer fires only while the
    // play keeps processing events.
    QTimer::singleShot(300, [&] { rig_.player.RequestAbort(); });
    const auto begin = std::chrono::steady_clock::now();
    EXPECT_EQ(Play(std::string("<EMAIL:RNR1TOa@x;") + kEnd + "S1b" + kEnd + "s" + kEnd + "A1>x"), "");
    // Ending within 1.5 s, under the two-second wait set in SetUp, shows that the abort, not the
    // time-out, ended the send.
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count(), 1.5);
    // An abort shows no error message.
    EXPECT_TRUE(rig_.windows.messages.empty());
    EXPECT_EQ(Log(), "");
}

TEST(EMailSettings, PlayerSmtpWaitsFortySecondsOnPortTwentyFive) {
    ::EnsureCoreApplication();
    TConfigRecord config{};
    FakePrompts prompts;
    // Built directly on an all-default config, so the checks read the sender's own defaults.
    EMailSender sender(config, prompts, std::make_unique<testing::TestResolver>());
    EXPECT_EQ(sender.MySMTP().TimeOut(), 40);
    EXPECT_EQ(sender.MySMTP().DefaultPort, 25);
    EXPECT_EQ(sender.MySMTP().Service, "smtp");
    // ProgressText shows 0 as 100% Transferred, while other values are shown as they are, as 37
    // shows.
    EXPECT_EQ(ProgressText(0), "100% Transferred");
    EXPECT_EQ(ProgressText(37), "37% Transferred");
}

}  // namespace
}  // namespace tessaro
