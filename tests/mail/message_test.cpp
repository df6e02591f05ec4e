// The message: content-type rule, header order and golden bytes of every layout.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "fixed_boundaries.h"
#include "mail/mail_error.h"
#include "mail/message.h"

using namespace tessaro::mail;
using tessaro::testing::FixedBoundaries;

namespace {

// Builds an attachment item directly from its four fields without reading any file. The content
// and encoding are therefore exactly what the test passes, even where they would not follow from
// the name.
TmsAttItem Att(const std::string& name, const std::string& type, std::uint8_t enc,
               const std::string& content) {
    TmsAttItem a;
    a.FileName = name;
    a.ContentType = type;
    a.Encoding = enc;
    a.Content = content;
    return a;
}

// The smallest message the layouts share: a named sender, one recipient and a subject. Each test
// adds a body, attachments or settings on top.
TmsMessage Basic() {
    TmsMessage m;
    m.Sender = {"Ann Smith", "ann@example.org"};
    m.Recipients.Add("bob@example.org", "Bob");
    m.Subject = "Hello";
    return m;
}

// Encodes with FixedBoundaries so the expected texts can spell the boundaries out: the outer one
// appears as 11111111 and a nested one as 22222222.
std::string Encode(const TmsMessage& m) {
    FixedBoundaries b;
    return m.Encode(b);
}

// The encoded message from its Mime-Version line on.
std::string MimeFrom(const TmsMessage& m) {
    const std::string text = Encode(m);
    // Only for MIME layouts. Without a Mime-Version line, find gives npos and substr throws
    // std::out_of_range.
    return text.substr(text.find("Mime-Version"));
}

// The head of a multipart/mixed message on the first boundary, up to its first part.
const std::string kMixedHead =
    "Mime-Version: 1.0\r\n"
    "Content-Type: multipart/mixed; boundary=\"11111111\"\r\n"
    "\r\n"
    "This is a multipart message in MIME format\r\n"
    "\r\n"
    "--11111111\r\n";

// A quoted-printable part of a group nested on the second boundary.
std::string NestedQuotedPart(const std::string& type, const std::string& encoded) {
    // The part ends with the encoded text, a line end and an empty line. The caller appends the
    // closing --22222222-- after the last part.
    return "--22222222\r\nContent-Type: " + type + "\r\nContent-Transfer-Encoding: Quoted-Printable\r\n\r\n" +
           encoded + "\r\n\r\n";
}

// A Base64 file attached as the last part of a message on the first boundary.
std::string LastAttachedPart(const std::string& type, const std::string& name, const std::string& base64) {
    // The closing delimiter --11111111-- follows directly, so this text only fits as the final
    // part of the message.
    return "--11111111\r\n"
           "Content-Type: " +
           type + "; name=\"" + name +
           "\"\r\n"
           "Content-Transfer-Encoding: Base64\r\n"
           "Content-Disposition: attachment; filename=\"" +
           name +
           "\"\r\n"
           "\r\n" +
           base64 +
           "\r\n"
           "\r\n"
           "--11111111--\r\n";
}

}  // namespace

// Each row sets body, attachments and encoding on a fresh message and expects one content type.
// The rows show which rule decides when several could apply.
TEST(ContentTypeRule, FirstMatchWins) {
    const TmsAttItem txt = Att("/d/a.txt", "text/plain", kEncQuotedPrintable, "x");
    const TmsAttItem doc = Att("/d/b.doc", "application/msword", kEncBase64, "y");
    // UU encoding gives an empty type even with a body and a text file. The _alt and body-file
    // names match with any path and any letter case. One attachment with no body gives that
    // attachment's own type. Two attachments, or a body plus one, give multipart/mixed. A body
    // alone, or nothing at all, gives text/plain.
    const struct {
        std::vector<std::string> body;
        std::vector<TmsAttItem> atts;
        bool uu;
        const char* type;
    } table[] = {
        {{"b"}, {txt}, true, ""},
        {{},
         {Att("_alt.1", "text/plain", 2, ""), Att("/x/_ALT.2", "text/html", 2, "")},
         false,
         "multipart/alternative"},
        {{}, {Att("/x/_rtfbody.rtf", "application/rtf", 1, "")}, false, "text/rtf"},
        {{}, {Att("_htmbody.htm", "text/html", 2, "")}, false, "text/html"},
        {{}, {doc}, false, "application/msword"},
        {{}, {}, false, "text/plain"},
        {{}, {txt, doc}, false, "multipart/mixed"},
        {{"b"}, {doc}, false, "multipart/mixed"},
        {{"b"}, {}, false, "text/plain"},
    };
    for (const auto& row : table) {
        TmsMessage m;
        m.Body = row.body;
        for (const auto& a : row.atts) m.Attachments.AddItem(a);
        if (row.uu) m.Encoding = TMsgEncoding::meUU;
        EXPECT_EQ(m.ContentType(), row.type);
    }
    // A type set explicitly is returned in lower case.
    TmsMessage stored;
    stored.Body = {"b"};
    stored.SetContentType("Text/Enriched");
    EXPECT_EQ(stored.ContentType(), "text/enriched");
}

TEST(MessageCheck, SenderThenSomeRecipient) {
    TmsMessage m;
    try {
        // With neither sender nor recipient, Check fails with code 57100. Once a sender address is
        // set, the failure becomes the recipient text.
        m.Check();
        FAIL();
    } catch (const MailError& e) {
        EXPECT_EQ(e.code(), 57100);
    }
    m.Sender.Address = "a@b";
    // A recipient with an empty address does not count, so the check still fails.
    m.Recipients.Add("", "Nobody");
    try {
        m.Check();
        FAIL();
    } catch (const MailError& e) {
        EXPECT_EQ(std::string(e.what()), "At least one Recipient, CC or BCC must be entered");
    }
    // A single BCC address is enough to pass.
    m.BCC.Add("c@d", "");
    EXPECT_NO_THROW(m.Check());
    // Clear empties the BCC list too and brings the content type back to text/plain.
    m.Clear();
    EXPECT_EQ(m.BCC.Count(), 0);
    EXPECT_EQ(m.ContentType(), "text/plain");
}

// Golden bytes of a plain text message that uses every header source at once.
TEST(Layouts, PlainTextWithHeadersInOrder) {
    TmsMessage m = Basic();
    m.Sender.Name = "A. Smith";
    m.Recipients.Add("c@example.org", "Carl");
    m.Recipients.Add("d@example.org", "Dora");
    m.CC.Add("e@example.org", "Eve");
    m.BCC.Add("hidden@example.org", "Hidden");
    m.ReturnReceipt = true;
    m.Priority = TPriority::ptHigh;
    // Custom lines are copied after X-Priority. A subject or To field among them is dropped in any
    // letter case, together with its continuation line.
    m.Headers.Lines = {"X-Mailer: Tessaro", "subject: sneaky", "To: x@y", " continued"};
    // Lines that are a dot or start with one come out unchanged: Encode itself doubles no dots.
    m.Body = {"line one", ".", ".profile"};
    // Expected order: From; To, with later addresses on indented lines ending in commas; CC;
    // Return-Receipt-To; X-Priority; the custom headers; Subject; then the MIME fields. BCC
    // addresses never appear. A sender name holding a dot is quoted, while Ann Smith in the UU
    // layout is not.
    EXPECT_EQ(Encode(m),
              "From:     \"A. Smith\" <ann@example.org>\r\n"
              "To:       Bob <bob@example.org>,\r\n"
              "          Carl <c@example.org>,\r\n"
              "          Dora <d@example.org>\r\n"
              "CC:       Eve <e@example.org>\r\n"
              "Return-Receipt-To: <ann@example.org>\r\n"
              "X-Priority: 1\r\n"
              "X-Mailer: Tessaro\r\n"
              "Subject: Hello\r\n"
              "Mime-Version: 1.0\r\n"
              "Content-Type: text/plain; charset=\"us-ascii\"\r\n"
              "Content-Transfer-Encoding: 7bit\r\n"
              "\r\n"
              "line one\r\n"
              ".\r\n"
              ".profile\r\n");
}

TEST(Layouts, LongLinesAndLatinTextGoQuotedPrintable) {
    TmsMessage m = Basic();
    m.Body = {std::string(300, 'a')};
    const std::string longText = Encode(m);
    // A 300-character line switches to quoted-printable even with us-ascii. The first output line
    // holds 65 characters followed by the soft break =.
    EXPECT_NE(longText.find("charset=\"us-ascii\"\r\nContent-Transfer-Encoding: quoted-printable\r\n\r\n" +
                            std::string(65, 'a') + "=\r\n"),
              std::string::npos);
    // A byte above 127 in an ISO-8859 body is written as =E9, under charset iso-8859-1 and
    // quoted-printable.
    m.Body = {"caf\xe9"};
    m.CharSet = TCharSet::csISO8859;
    EXPECT_NE(Encode(m).find(
                  "charset=\"iso-8859-1\"\r\nContent-Transfer-Encoding: quoted-printable\r\n\r\ncaf=E9\r\n"),
              std::string::npos);
}

TEST(Layouts, HeaderValuesCannotBreakLines) {
    TmsMessage m = Basic();
    m.Subject = "Hi\r\nBcc: victim@example.org";
    m.Sender.Name = std::string("Ann\0X", 5);
    const std::string text = Encode(m);
    // CR and LF in the subject each become one space. The injected Bcc text therefore stays inside
    // the Subject line.
    EXPECT_NE(text.find("Subject: Hi  Bcc: victim@example.org\r\n"), std::string::npos);
    // A NUL byte in the sender name also becomes a space.
    EXPECT_NE(text.find("From:     Ann X <"), std::string::npos);
}

TEST(Layouts, BodyAndOneAttachmentIsMixed) {
    TmsMessage m = Basic();
    m.Body = {"see attached"};
    m.Attachments.AddItem(Att("/home/u/report.doc", "application/msword", kEncBase64, "Man"));
    // Only the base name report.doc reaches the name and filename parameters. The text part comes
    // first, followed by an empty line before the attachment's boundary.
    EXPECT_EQ(MimeFrom(m), kMixedHead +
                               "Content-Type: text/plain; charset=\"us-ascii\"\r\n"
                               "Content-Transfer-Encoding: 7bit\r\n"
                               "\r\n"
                               "see attached\r\n"
                               "\r\n" +
                               LastAttachedPart("application/msword", "report.doc", "TWFu"));
}

TEST(Layouts, EmptyBodyAndOneTextFileIsThatFileAlone) {
    TmsMessage m = Basic();
    m.Attachments.AddItem(Att("notes.txt", "text/plain", kEncQuotedPrintable, "a=b\r\n"));
    // With no body, a single text attachment is the whole message: its own headers follow
    // Mime-Version with no multipart wrapper and no charset. The = in the content becomes =3D, and
    // content already ending in CRLF gets no trailing soft break.
    EXPECT_EQ(MimeFrom(m),
              "Mime-Version: 1.0\r\n"
              "Content-Type: text/plain; name=\"notes.txt\"\r\n"
              "Content-Transfer-Encoding: Quoted-Printable\r\n"
              "Content-Disposition: attachment; filename=\"notes.txt\"\r\n"
              "\r\n"
              "a=3Db\r\n");
}

TEST(Layouts, HtmlBodyFileIsTheText) {
    TmsMessage m = Basic();
    m.CharSet = TCharSet::csISO8859;
    m.Attachments.AddItem(Att("/t/_htmbody.htm", "text/html", kEncQuotedPrintable, "<p>caf\xe9</p>"));
    // The _htmbody file is the message text, not an attachment. It takes the message charset and a
    // lower-case quoted-printable header, with no name or disposition. Its content has no final
    // line end, so the output closes with the soft break =.
    EXPECT_EQ(MimeFrom(m),
              "Mime-Version: 1.0\r\n"
              "Content-Type: text/html; charset=\"iso-8859-1\"\r\n"
              "Content-Transfer-Encoding: quoted-printable\r\n"
              "\r\n"
              "<p>caf=E9</p>=\r\n");
}

TEST(Layouts, AlternativeGroupNestedInMixed) {
    TmsMessage m = Basic();
    m.Attachments.AddItem(Att("_alt.1", "text/plain", kEncQuotedPrintable, "hi"));
    m.Attachments.AddItem(Att("_alt.2", "text/html", kEncQuotedPrintable, "<b>hi</b>"));
    m.Attachments.AddItem(Att("pic.png", "image/png", kEncBase64, "M"));
    // The alternative group is the first mixed part, on the inner boundary. Each quoted-printable
    // part ends with a soft break because its content has no line end, and the picture follows as
    // the last mixed part.
    EXPECT_EQ(MimeFrom(m), kMixedHead +
                               "Content-Type:  multipart/alternative; boundary=\"22222222\"\r\n"
                               "Content-Transfer-Encoding: 7bit\r\n"
                               "\r\n" +
                               NestedQuotedPart("text/plain", "hi=") +
                               NestedQuotedPart("text/html", "<b>hi</b>=") + "--22222222--\r\n" +
                               LastAttachedPart("image/png", "pic.png", "TQ=="));
}

TEST(Layouts, AllAlternativeIsOneAlternativeGroup) {
    TmsMessage m = Basic();
    m.Attachments.AddItem(Att("_alt.1", "text/plain", kEnc7bit, "hi"));
    m.Attachments.AddItem(Att("_alt.2", "text/html", kEnc7bit, "<b>hi</b>"));
    const std::string text = Encode(m);
    EXPECT_NE(text.find("Content-Type: multipart/alternative; boundary=\"11111111\"\r\n"), std::string::npos);
    // With only _alt files, the group is the whole message on the first boundary and no second
    // boundary is made. Its 7bit parts end without a soft break.
    EXPECT_EQ(text.find("22222222"), std::string::npos);
    EXPECT_NE(text.find("--11111111\r\nContent-Type: text/html\r\nContent-Transfer-Encoding: "
                        "7bit\r\n\r\n<b>hi</b>\r\n--11111111--\r\n"),
              std::string::npos);
}

TEST(Layouts, UuencodeHasNoMimeHeaders) {
    TmsMessage m = Basic();
    m.Encoding = TMsgEncoding::meUU;
    m.Body = {"body"};
    m.Attachments.AddItem(Att("/x/cat.bin", "application/octet-stream", kEncBase64, "Cat"));
    // No MIME headers at all. After the headers come the body, an empty line, and a uuencoded
    // block named by the base name with mode 600, closed by a backquote line and end.
    EXPECT_EQ(Encode(m),
              "From:     Ann Smith <ann@example.org>\r\n"
              "To:       Bob <bob@example.org>\r\n"
              "Subject: Hello\r\n"
              "\r\n"
              "body\r\n"
              "\r\n"
              "begin 600 cat.bin\r\n"
              "#0V%T\r\n"
              "`\r\n"
              "end\r\n");
}

TEST(Layouts, JapaneseNamesAndSubjectAreEncodedWords) {
    TmsMessage m = Basic();
    m.CharSet = TCharSet::csISO2022jp;
    m.Subject = "\x1b$B";
    const std::string text = Encode(m);
    // With ISO-2022-JP, the subject becomes a Base64 encoded word naming that charset, while the
    // body part stays 7bit.
    EXPECT_NE(text.find("Subject: =?ISO-2022-JP?B?GyRC?=\r\n"), std::string::npos);
    EXPECT_NE(text.find("charset=\"iso-2022-jp\"\r\nContent-Transfer-Encoding: 7bit"), std::string::npos);
}

TEST(Attachments, RegularFilesOnlyWithTypeByExtension) {
    // A folder named after the process id keeps runs in different processes apart.
    const auto dir = std::filesystem::temp_directory_path() / ("mailatt" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string txt = (dir / "a.txt").string();
    std::ofstream(txt, std::ios::binary) << "hello";
    const std::string bin = (dir / "b.qqqzz").string();
    std::ofstream(bin, std::ios::binary) << "x";
    TmsAttList list;
    list.Add(txt);
    list.Add(bin);
    // Add reads the file itself. The .txt file gets text/plain, quoted-printable and its bytes as
    // content, while an unknown extension falls back to application/octet-stream with Base64.
    EXPECT_EQ(list.Items(0).ContentType, "text/plain");
    EXPECT_EQ(list.Items(0).Encoding, kEncQuotedPrintable);
    EXPECT_EQ(list.Items(0).Content, "hello");
    EXPECT_EQ(list.Items(1).ContentType, "application/octet-stream");
    EXPECT_EQ(list.Items(1).Encoding, kEncBase64);
    // A missing file throws MailError and adds nothing, so the count stays 2.
    EXPECT_THROW(list.Add((dir / "missing").string()), MailError);
    EXPECT_EQ(list.Count(), 2);
    std::filesystem::remove_all(dir);
}

TEST(Headers, FieldValueAndDelete) {
    TmsHeaders h;
    h.Lines = {"To: a@b", " c@d", "Subject: hi there  "};
    // Names match in any letter case, with or without the colon. A continuation line is joined
    // with one space, trailing spaces are trimmed, and an absent field gives an empty string.
    EXPECT_EQ(h.GetFieldValue("to"), "a@b c@d");
    EXPECT_EQ(h.GetFieldValue("SUBJECT:"), "hi there");
    EXPECT_EQ(h.GetFieldValue("Cc"), "");
    // DeleteField removes the field together with its continuation line. An unknown name leaves
    // the lines as they are.
    h.DeleteField("To");
    EXPECT_EQ(h.Lines, std::vector<std::string>{"Subject: hi there  "});
    h.DeleteField("X-None");
    EXPECT_EQ(h.Lines.size(), 1u);
    // text/html maps to quoted-printable, message/rfc822 to 7bit and image/png to Base64.
    EXPECT_EQ(EncodingOfContentType("TEXT/HTML"), kEncQuotedPrintable);
    EXPECT_EQ(EncodingOfContentType("message/rfc822"), kEnc7bit);
    EXPECT_EQ(EncodingOfContentType("image/png"), kEncBase64);
}
