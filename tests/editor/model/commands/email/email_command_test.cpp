/*
 * Tests the e-mail dialog's token: BuildEmailToken writes a form and the recipient list lines into
 * one command, the macro parser must read it as a single e-mail line, DecodeLStemp must turn it
 * back into the same form, and ReadEmailToken gives what the player sends. CheckEmailForm finds
 * typed characters that would break the token's layout, skipping the parts that are not written.
 */
#include "editor/model/commands/email_command.h"

#include <gtest/gtest.h>

#include "editor/script/parse_text.h"
#include "player/commands/email/email_token.h"

namespace tessaro {
namespace {

// List lines come as "name|address", a bare address, or "|address" with no name.
const std::vector<std::string> kLines{"Ann|ann@x.org", "bare@x.org", "Bob|bob@x.org", "|nameless@x.org"};

// Every group gets one selection flag per list line, all off.
EmailForm Form() {
    EmailForm f;
    for (EmailGroup& g : f.groups) g.selected.assign(kLines.size(), false);
    return f;
}

// The token the dialog writes is one e-mail line for the parser, with the same modes, and
// reads back into the same form.
void ExpectRoundTrip(const EmailForm& form, const std::string& expected = "") {
    const std::string token = BuildEmailToken(form, kLines);
    if (!expected.empty()) {
        EXPECT_EQ(token, expected);
    }
    // Text after the token must come out as its own plain-text line, showing the token ends where
    // it should.
    const auto lines = ParseMacroText(token + "typed after");
    ASSERT_EQ(lines.size(), 2u) << token;
    EXPECT_EQ(LineCommand(lines[0]), cmd::EmailSend);
    const auto& rec = std::get<TEmailRec>(lines[0].Record);
    EXPECT_EQ(rec.Token, token);
    EXPECT_EQ(rec.RecipientMode, form.recipientMode);
    EXPECT_EQ(rec.TextMode, form.textMode);
    EXPECT_EQ(rec.AttachMode, form.attachMode);
    EXPECT_EQ(std::get<TTextRec>(lines[1].Record).Text, "typed after");
    EXPECT_EQ(DecodeLStemp(token, kLines), form) << token;
}

TEST(EmailToken, LayoutOfTheParts) {
    EmailForm f = Form();
    f.groups[0].name = "Zed";
    f.groups[0].address = "zed@x.org";
    f.text = "Hello\r\nthere";
    f.subject = "Hi";
    // Receipt flag RN, recipient mode R1, then the TO group with each entry ended by ";" and the
    // group by \x01, then S1 with text and subject each ended by \x01, then A1; empty groups are
    // left out.
    ExpectRoundTrip(f,
                    "<EMAIL:RNR1TOZed|zed@x.org;\x01S1Hello\r\nthere\x01Hi\x01"
                    "A1>");

    f = Form();
    f.receipt = true;
    f.groups[1].selected[1] = true;  // a bare line goes back bare
    f.groups[1].selected[3] = true;
    f.groups[2].address = "only@x.org";  // a typed address without a name
    // Text mode 4 writes the file name in place of the text, and attach mode 2 lists each path
    // ended by ";" with \x01 after the list.
    f.textMode = 4;
    f.fileName = "/tmp/body.txt";
    f.attachMode = 2;
    f.attachments = {"/tmp/a.zip", "/tmp/b c.txt"};
    ExpectRoundTrip(f,
                    "<EMAIL:RYR1CCbare@x.org;|nameless@x.org;\x01"
                    "BL|only@x.org;\x01"
                    "S4/tmp/body.txt\x01\x01"
                    "A2/tmp/a.zip;/tmp/b c.txt;\x01>");
}

TEST(EmailToken, PromptsAndEmptyParts) {
    EmailForm f = Form();
    f.recipientMode = 2;
    f.textMode = 2;
    f.attachMode = 3;
    // Recipient mode 2, text mode 2 and attach mode 3 each write the bare mode with no data after
    // it.
    ExpectRoundTrip(f, "<EMAIL:RNR2S2A3>");
    f = Form();  // nothing typed, nothing chosen: "R1" alone
    // Text mode 3 writes the subject but no text.
    f.textMode = 3;
    f.subject = "Clip";
    f.attachMode = 2;  // an empty attachment list
    ExpectRoundTrip(f,
                    "<EMAIL:RNR1S3Clip\x01"
                    "A2\x01>");
    f.textMode = 1;
    f.subject = "";
    ExpectRoundTrip(f,
                    "<EMAIL:RNR1S1\x01\x01"
                    "A2\x01>");
}

TEST(EmailToken, TypedFieldsAreTrimmedAndANameAloneIsNotWritten) {
    EmailForm f = Form();
    f.groups[0].name = "  Ann  ";
    f.groups[0].address = "  a@x ";
    f.groups[1].name = "No address";
    f.subject = "  S ";
    f.fileName = "unused";
    // Name, address and subject lose their outer spaces, a name without an address writes nothing,
    // and with text mode 1 the file name is not written.
    const std::string token = BuildEmailToken(f, kLines);
    EXPECT_EQ(token,
              "<EMAIL:RNR1TOAnn|a@x;\x01S1\x01S\x01"
              "A1>");
}

TEST(EmailToken, SelectionsFollowTheListPositionsAndUnknownEntriesAreKept) {
    EmailForm f = Form();
    f.groups[0].selected = {true, false, true, false};
    f.groups[0].address = "typed@x";
    f.groups[0].others = {"Gone|gone@x", "|old@x"};
    ExpectRoundTrip(f);
    // A list that lost entries: the first unknown entry goes to the edits, the others stay.
    const std::string token = BuildEmailToken(f, kLines);
    // Against a list holding only Bob, Bob stays selected at its new position 0, and Ann's line,
    // no longer listed, joins the kept entries after the older two.
    const EmailForm later = DecodeLStemp(token, {"Bob|bob@x.org"});
    EXPECT_EQ(later.groups[0].selected, std::vector<bool>{true});
    EXPECT_EQ(later.groups[0].address, "typed@x");
    EXPECT_EQ(later.groups[0].others, (std::vector<std::string>{"Gone|gone@x", "|old@x", "Ann|ann@x.org"}));
    // Written again, nothing is lost.
    const std::string again = BuildEmailToken(later, {"Bob|bob@x.org"});
    // Bob, the typed address and the three kept lines make five recipients.
    EXPECT_EQ(ReadEmailToken(again).to.size(), 5u);
}

TEST(EmailToken, PlayerReadsWhatTheDialogWrites) {
    EmailForm f = Form();
    f.groups[0].selected[0] = true;
    f.groups[0].address = "t@x";
    f.groups[2].selected[2] = true;
    f.text = "Body > with < marks";
    f.subject = "Sub";
    f.attachMode = 2;
    f.attachments = {"/a", "/b"};
    const EmailCommand c = ReadEmailToken(BuildEmailToken(f, kLines));
    EXPECT_FALSE(c.askRecipients);
    ASSERT_EQ(c.to.size(), 2u);
    EXPECT_EQ(c.to[0].address, "t@x");
    EXPECT_EQ(c.to[1].name, "Ann");
    EXPECT_TRUE(c.cc.empty());
    ASSERT_EQ(c.bcc.size(), 1u);
    EXPECT_EQ(c.bcc[0].address, "bob@x.org");
    EXPECT_EQ(c.body, "Body > with < marks");
    EXPECT_EQ(c.subject, "Sub");
    EXPECT_EQ(c.paths, (std::vector<std::string>{"/a", "/b"}));
}

TEST(EmailToken, TruncatedTokensReadAsFarAsTheyGo) {
    EmailForm f = Form();
    f.receipt = true;
    f.groups[0].address = "t@x";
    f.groups[1].selected[2] = true;
    f.text = "text";
    f.subject = "subject";
    f.attachMode = 2;
    f.attachments = {"/a"};
    const std::string token = BuildEmailToken(f, kLines);
    // Every prefix, from empty to the whole token, must decode to a form whose selections match
    // the list and whose modes stay in range.
    for (std::size_t n = 0; n <= token.size(); ++n) {
        // A copy of exactly n bytes, so a read past its end is caught by the sanitizer.
        const std::string cut = token.substr(0, n);
        const EmailForm g = DecodeLStemp(cut, kLines);
        EXPECT_EQ(g.groups[0].selected.size(), kLines.size());
        EXPECT_TRUE(g.textMode >= 1 && g.textMode <= 4);
        EXPECT_TRUE(g.attachMode >= 1 && g.attachMode <= 3);
    }
    // A token cut right after the group label keeps the receipt flag and falls back to mode 1
    // throughout.
    const EmailForm g = DecodeLStemp("<EMAIL:RYR1TO", kLines);
    EXPECT_TRUE(g.receipt);
    EXPECT_EQ(g.recipientMode, 1);
    EXPECT_EQ(g.textMode, 1);
    EXPECT_EQ(g.attachMode, 1);
    // With no \x01 to end the group, "a|b@x" still fills the edits and the rest of the text is
    // kept as one unknown entry.
    const EmailForm h = DecodeLStemp("<EMAIL:RNR1TOa|b@x;S1 no end", kLines);
    EXPECT_EQ(h.groups[0].address, "b@x");
    EXPECT_EQ(h.groups[0].others, std::vector<std::string>{"S1 no end"});
    EXPECT_EQ(DecodeLStemp("", kLines), DecodeLStemp("<EMAIL:", kLines));
}

TEST(EmailToken, CharactersThatBreakTheTokenAreFound) {
    using Field = EmailFault::Field;
    EmailForm f = Form();
    EXPECT_FALSE(CheckEmailForm(f, kLines));
    f.groups[1].name = "A;B";
    EXPECT_FALSE(CheckEmailForm(f, kLines));  // not written without an address
    f.groups[1].address = "a@x";
    auto fault = CheckEmailForm(f, kLines);
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->field, Field::Name);
    EXPECT_EQ(fault->group, 1);
    EXPECT_EQ(fault->character, ';');
    f.groups[1].name = "A|B";
    EXPECT_EQ(CheckEmailForm(f, kLines)->character, '|');
    f.groups[1].name = "A";
    f.groups[1].address = "a@x;b@x";
    EXPECT_EQ(CheckEmailForm(f, kLines)->field, Field::Address);
    f.groups[1].address = "a|weird@x";  // an address may hold "|"
    EXPECT_FALSE(CheckEmailForm(f, kLines));
    // A chosen line of a list file written elsewhere goes into the token whole.
    f.groups[2].selected = {false, true};
    // The selection is sized to this two-line list, so its second line, holding ";", is faulted in
    // group 2.
    fault = CheckEmailForm(f, {"Ann|ann@x.org", "Semi;Colon|semi@x"});
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->field, Field::ListLine);
    EXPECT_EQ(fault->group, 2);
    EXPECT_EQ(EmailFaultMessage(*fault),
              "The recipient list entry \"Semi;Colon|semi@x\" holds the character \";\": it separates one "
              "recipient "
              "from the next.  Correct the entry in the recipient list.");
    f.groups[2].selected.clear();
    f.recipientMode = 2;
    f.groups[1].address = "a;b";
    EXPECT_FALSE(CheckEmailForm(f, kLines));  // not written when asked at play time
    // Only \x01 is refused in the text and the subject, since it ends those parts.
    f.text = std::string("x\x01y");
    EXPECT_EQ(CheckEmailForm(f, kLines)->field, Field::Text);
    f.text = "; > | are fine in the text";
    f.subject = "s\x01";
    EXPECT_EQ(CheckEmailForm(f, kLines)->field, Field::Subject);
    f.textMode = 2;  // no subject is written
    EXPECT_FALSE(CheckEmailForm(f, kLines));
    f.attachMode = 2;
    // For attachments the group field holds the index of the bad path, here 1.
    f.attachments = {"/ok", "/a;b"};
    fault = CheckEmailForm(f, kLines);
    ASSERT_TRUE(fault);
    EXPECT_EQ(fault->field, Field::Attachment);
    EXPECT_EQ(fault->group, 1);
}

}  // namespace
}  // namespace tessaro
