/*
 * Tests the macro-language reader, whose core is Recognise: given a text and a position it reports
 * the token found there, with its kind, length, arguments, format number and whether it ran off
 * the end. NextStep drives the main scan by giving, at each position, either such a token or a
 * single character. The tests build a well-formed sample from every TokenTable entry, then check
 * collisions between shared prefixes, texts that are no token, the fixed and free-text layouts,
 * date and time formats, and the pairing of repeat bodies. Number fields are checked through
 * ArgInt, ArgReal and SpeedFactor. A last test feeds truncated and random texts to make sure no
 * step runs beyond the text.
 */
#include "macro/macro_language.h"

#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <string_view>
#include <tuple>

namespace tessaro {
namespace {

// A well-formed sample of a table entry, built from its layout.
std::string SampleOf(const TokenSpec& token_spec) {
    // The sample starts from the entry's prefix. Fixed-width parts are filled with '0' up to the
    // offset the spec gives.
    std::string s(token_spec.prefix);
    // pad_to adds nothing if s already reaches n. For example, a 5-character prefix padded to 8
    // gets three '0's.
    auto pad_to = [&](size_t n) {
        while (s.size() < n) s += '0';
    };
    switch (token_spec.shape) {
        case TokenShape::Literal: return s;
        // For Fixed entries the padding runs to close, so the closing '>' lands at the offset the
        // recogniser expects.
        case TokenShape::Fixed: pad_to(token_spec.close); return s + ">";
        case TokenShape::Text:
        case TokenShape::Split:
        // Text, Split and WallPaper share one layout: digits up to text_from, then the free text
        // "arg" and its '>'.
        case TokenShape::WallPaper: pad_to(token_spec.text_from); return s + "arg>";
        case TokenShape::TextBox: return s + "title>body>";
        case TokenShape::ClipText: return s + "clip text<ENDCLIP>";
        case TokenShape::NetConnect: return s + "PS:<NAME:user><PASS:pw>X:\\\\srv\\share>";
        case TokenShape::NetDisconnect: return s + "PFS:X:>";
        case TokenShape::Dial: return s + "user><PASS:pw>entry>";
        case TokenShape::Email: return s + "RNR2S2A1>";
        case TokenShape::Launch: pad_to(token_spec.text_from); return s + "prog>";
        case TokenShape::LaunchWindow: pad_to(token_spec.text_from); return s + "Title<LAUNCH:prog>";
    }
    // Reached only if shape is none of the enumerators handled above.
    return s;
}

TEST(MacroLanguage, EveryTableEntryIsFoundWithItsWholeLength) {
    std::set<TokenKind> seen;
    for (const auto& token_spec : TokenTable()) {
        std::string sample = SampleOf(token_spec);
        // The trailing "tail>x" checks that the recogniser stops at the sample's own end and does
        // not run on to the next '>'.
        Token t = Recognise(sample + "tail>x", 0);
        EXPECT_EQ(t.kind, token_spec.kind) << sample;
        EXPECT_EQ(t.length, sample.size()) << sample;
        EXPECT_FALSE(t.unterminated) << sample;
        // insert returns false for a kind already in the set, which flags a table entry repeated
        // under another prefix.
        EXPECT_TRUE(seen.insert(token_spec.kind).second) << "kind listed twice: " << token_spec.prefix;
        EXPECT_GE(token_spec.group, 1);
        EXPECT_LE(token_spec.group, 16);
    }
    // Groups are in ascending order, as the trial order runs.
    for (size_t i = 1; i < TokenTable().size(); ++i)
        EXPECT_LE(TokenTable()[i - 1].group, TokenTable()[i].group) << TokenTable()[i].prefix;
    // Every kind but None and the date/time kinds has an entry.
    EXPECT_EQ(seen.size(), static_cast<size_t>(TokenKind::Date) - 1);
}

TEST(MacroLanguage, PrefixCollisionsResolveByTableOrder) {
    // Each text, the token read at its start and that token's length.
    const std::tuple<std::string_view, TokenKind, std::size_t> table[] = {
        {"<F10>", TokenKind::F10, 5},
        {"<F1>0>", TokenKind::F1, 4},
        {"<CLIPTYPEI>", TokenKind::ClipTypeI, 11},
        {"<CLIPTYPE>", TokenKind::ClipType, 10},
        {"<PAUSE>", TokenKind::PauseBasic, 7},
        {"<ALT>", TokenKind::AltKey, 5},
        {"<ALT:065>", TokenKind::AltCode, 9},
        {"<ALT4:0233>", TokenKind::Alt4Code, 11},
        {"<END>", TokenKind::End, 5},
        {"<ENDREP>", TokenKind::EndRep, 8},
        {"<ENDCLIP>", TokenKind::EndClip, 9},
        {"<IIII>", TokenKind::Counter4, 6},
        {"<I>", TokenKind::Counter1, 3},
        {"<INSERT>", TokenKind::Insert, 8},
        {"<LAUNCHDEL:05prog>", TokenKind::LaunchDel, 18},
        {"<LAUNCHNO2:0510T<LAUNCH:p>", TokenKind::LaunchNo2, 26},
        {"<WPOS2:00010,00020\"CURRENT\">", TokenKind::WPos2, 28},
    };
    // Each text is read at position 0. Where two entries share a start, such as "<CLIPTYPEI>" (11)
    // and "<CLIPTYPE>" (10), or "<F10>" and "<F1>0>", both the kind and the length must match.
    for (const auto& [text, kind, length] : table) {
        const Token token = Recognise(text, 0);
        EXPECT_EQ(token.kind, kind) << text;
        EXPECT_EQ(token.length, length) << text;
    }
    // Date month versus time minutes: case decides.
    Token month = Recognise("<MM{Y}>", 0);
    // format is a one-based index into DateFormats, so format - 1 picks the pattern that was
    // matched.
    EXPECT_EQ(month.kind, TokenKind::Date);
    EXPECT_EQ(DateFormats()[month.format - 1], "MM");
    Token minutes = Recognise("<mm{Y}>", 0);
    EXPECT_EQ(minutes.kind, TokenKind::Time);
    EXPECT_EQ(TimeFormats()[minutes.format - 1], "mm");
    EXPECT_EQ(Recognise("<MMM{N}>", 0).format, 44);
}

TEST(MacroLanguage, TextThatIsNoToken) {
    for (std::string_view s :
         {"<", "<b", "<FOO>", "<DELAY:1.5>", "<DELAY:5>", "<MSD:050>", "<tab>", "<F25>", "<NWCX>", "<NWD>",
          "<DIAL:<NAME:u>pw>", "<MM{", "<MM/DD/YY{Y}", "<hh:mm{X}>", "< TAB>"})
        EXPECT_EQ(Recognise(s, 0).kind, TokenKind::None) << s;
    // Not at a '<', or past the end.
    EXPECT_EQ(Recognise("a<TAB>", 0).kind, TokenKind::None);
    // Position 5 is the length of "<TAB>", past its last character, so nothing is read.
    EXPECT_EQ(Recognise("<TAB>", 5).kind, TokenKind::None);
    // The same text read from position 1 starts at its '<' and gives a Tab token.
    EXPECT_EQ(Recognise("a<TAB>", 1).kind, TokenKind::Tab);
}

TEST(MacroLanguage, MainScanStepsOverCrLfAndLoneAngles) {
    // Renders each step as its character, or as "[T]" for a token, and advances by the step's
    // length. The string therefore shows how the text was cut into steps.
    auto steps = [](std::string_view text) {
        std::string out;
        for (size_t p = 0; p < text.size();) {
            Step s = NextStep(text, p);
            out += s.token.kind == TokenKind::None ? std::string(1, s.ch) : "[T]";
            p += s.length;
        }
        return out;
    };
    EXPECT_EQ(steps("a<b"), "a<b");
    // "\r\n" is one step whose character is '\r', so the pair shows as a lone '\r' and the scan
    // resumes at 'y'.
    EXPECT_EQ(steps("x\r\ny"), "x\ry");
    // Only a '\r' directly followed by '\n' merges: the first '\r' stands alone, the next pair
    // merges, and the last '\n' stays a step of its own.
    EXPECT_EQ(steps("\r\r\n\n"), "\r\r\n");
    // The '<' between the two tokens is no token start, so it passes as a plain character.
    EXPECT_EQ(steps("<F10><<TAB>"), "[T]<[T]");
    // A text that is no token is passed one character at a time, its '<' included.
    EXPECT_EQ(steps("<DELAY:1.5>"), "<DELAY:1.5>");
    EXPECT_EQ(steps("ab<"), "ab<");
}

TEST(MacroLanguage, FixedFieldsAreReadAtTheirOffsets) {
    // The three numbers sit at fixed offsets: 4 + 6 + 6 digits plus the separators make 24
    // characters, and "body" is not part of the token.
    Token rep = Recognise("<REP:0003:000005:000010>body", 0);
    ASSERT_EQ(rep.kind, TokenKind::Rep);
    EXPECT_EQ(rep.length, 24u);
    ASSERT_EQ(rep.args.size(), 3u);
    EXPECT_EQ(ArgInt(rep.args[0]), 3);
    EXPECT_EQ(ArgInt(rep.args[1]), 5);
    EXPECT_EQ(ArgInt(rep.args[2]), 10);

    // A signed field keeps its '-', so "-0010" reads as -10.
    Token move = Recognise("<MMP:-0010,00020>", 0);
    ASSERT_EQ(move.kind, TokenKind::Mmp);
    EXPECT_EQ(ArgInt(move.args[0]), -10);
    EXPECT_EQ(ArgInt(move.args[1]), 20);

    Token delay = Recognise("<DELAY:00.50>", 0);
    ASSERT_EQ(delay.kind, TokenKind::Delay);
    EXPECT_DOUBLE_EQ(*ArgReal(delay.args[0]), 0.5);
    // TDELAY also accepts ".5" with no leading digits.
    EXPECT_DOUBLE_EQ(*ArgReal(Recognise("<TDELAY:.5>", 0).args[0]), 0.5);

    // The unchecked closers move on by their fixed length, whatever stands there.
    Token wait = Recognise("<WAITLM:005xabc", 0);
    EXPECT_EQ(wait.kind, TokenKind::WaitLM);
    // Twelve is the 11 characters of "<WAITLM:005" plus one for the closer 'x', which is taken
    // whatever character it is.
    EXPECT_EQ(wait.length, 12u);
    // The whole 19-character token, closing '>' included.
    EXPECT_EQ(Recognise("<WAITTIME:00000125>", 0).length, 19u);
    EXPECT_EQ(Recognise("<WAITTIME:0000", 0).kind, TokenKind::None);  // would read past the end
}

TEST(MacroLanguage, FreeTextArguments) {
    Token pause = Recognise("<PAUSE:010,020Check the form>x", 0);
    ASSERT_EQ(pause.kind, TokenKind::Pause);
    EXPECT_EQ(pause.args, (std::vector<std::string_view>{"010", "020", "Check the form"}));
    // The length is 7 for "<PAUSE:", 7 for "010,020", 14 for the text and 1 for '>', which makes
    // 29; the 'x' after it is not taken.
    EXPECT_EQ(pause.length, 29u);

    Token size = Recognise("<WSIZE:0640,0480\"CURRENT\">", 0);
    ASSERT_EQ(size.kind, TokenKind::WSize);
    EXPECT_TRUE(IsCurrentWindowTitle(size.args[2]));
    // The bare word without its surrounding quotes does not count as the current-window title.
    EXPECT_FALSE(IsCurrentWindowTitle("CURRENT"));

    Token wait = Recognise("<WAITTXTY:005,hello there>", 0);
    EXPECT_EQ(wait.args, (std::vector<std::string_view>{"005", "hello there"}));

    Token box = Recognise("<TBOX:<HEAD:Title>Body text>rest", 0);
    ASSERT_EQ(box.kind, TokenKind::TBox);
    EXPECT_EQ(box.args, (std::vector<std::string_view>{"Title", "Body text"}));
    // The length is 6 for "<TBOX:", 6 for "<HEAD:", 5 for "Title", 1 for '>', 9 for the body and 1
    // for the final '>', which makes 28.
    EXPECT_EQ(box.length, 28u);

    Token copy = Recognise("<COPYFILE:/a/b.txt;/c/d.txt>", 0);
    EXPECT_EQ(copy.args, (std::vector<std::string_view>{"/a/b.txt", "/c/d.txt"}));

    Token wall = Recognise("<WALLP:0010,0020/pics/sky.bmp>", 0);
    EXPECT_EQ(wall.args, (std::vector<std::string_view>{"0010", "0020", "/pics/sky.bmp"}));

    Token clip = Recognise("<BEGCLIP>a<TAB>b<ENDCLIP>c", 0);
    ASSERT_EQ(clip.kind, TokenKind::BegClip);
    // Tokens inside the clip text are kept as they are in the argument; they are not read as
    // tokens.
    EXPECT_EQ(clip.args[0], "a<TAB>b");
    // The length is 9 for "<BEGCLIP>", 7 for the text and 9 for "<ENDCLIP>", which makes 25; the
    // 'c' is left out.
    EXPECT_EQ(clip.length, 25u);

    // Without its "<ENDCLIP>" the scan moves to the text's last character.
    std::string open = "<BEGCLIP>abc";
    Token unclosed = Recognise(open, 0);
    EXPECT_TRUE(unclosed.unterminated);
    // The text is 12 characters long, so the token ends at 11.
    EXPECT_EQ(unclosed.length, open.size() - 1);

    // A free text that reaches the end runs to it.
    Token rem = Recognise("<REM:no end", 0);
    EXPECT_EQ(rem.kind, TokenKind::Rem);
    EXPECT_TRUE(rem.unterminated);
    // "<REM:" (5) plus "no end" (6) is the whole 11-character text.
    EXPECT_EQ(rem.length, 11u);
    EXPECT_EQ(rem.args[0], "no end");
}

TEST(MacroLanguage, NetworkDialAndEmailLayouts) {
    Token connect = Recognise("<NWCS:<NAME:bob><PASS:secret>X:\\\\srv\\share>", 0);
    ASSERT_EQ(connect.kind, TokenKind::Nwc);
    // The letter after "NWC" becomes the first argument, followed by name, password, drive and
    // share.
    EXPECT_EQ(connect.args, (std::vector<std::string_view>{"S", "bob", "secret", "X:", "\\\\srv\\share"}));
    Token toggle = Recognise("<NWT:<NAME:><PASS:>Y:\\\\a\\b>", 0);
    ASSERT_EQ(toggle.kind, TokenKind::Nwt);
    EXPECT_EQ(toggle.args[0], "");
    Token unmap = Recognise("<NWDPF:X:>", 0);
    ASSERT_EQ(unmap.kind, TokenKind::Nwd);
    EXPECT_EQ(unmap.args, (std::vector<std::string_view>{"PF", "X:"}));
    // "PF" is taken as the first argument, and the token is the full 10 characters.
    EXPECT_EQ(unmap.length, 10u);

    Token dial = Recognise("<DIAL:<NAME:me><PASS:pw>Office>", 0);
    ASSERT_EQ(dial.kind, TokenKind::Dial);
    EXPECT_EQ(dial.args, (std::vector<std::string_view>{"me", "pw", "Office"}));

    // A '>' inside an e-mail field does not end the token.
    std::string mail =
        "<EMAIL:RYR1TOAnn|ann@x.org;\x01"
        "BLBo|b@y>z;\x01S1Body with > sign\x01Subj\x01"
        "A2/tmp/a.txt;\x01>after";
    Token email = Recognise(mail, 0);
    ASSERT_EQ(email.kind, TokenKind::Email);
    // The length leaves out only the five characters of "after".
    EXPECT_EQ(email.length, mail.size() - 5);
    // The argument starts after "<EMAIL:" (7 characters) and runs mail.size() - 13 characters,
    // ending just before the final '>' at index mail.size() - 6.
    EXPECT_EQ(email.args[0], std::string_view(mail).substr(7, mail.size() - 5 - 8));
    std::string prompt = "<EMAIL:RNR2S2A3>x";
    // The token ends at its '>', leaving out the 'x'.
    EXPECT_EQ(Recognise(prompt, 0).length, prompt.size() - 1);
}

TEST(MacroLanguage, LaunchArguments) {
    Token plain = Recognise("<LAUNCH:/usr/bin/xterm>", 0);
    ASSERT_EQ(plain.kind, TokenKind::Launch);
    EXPECT_EQ(plain.args[0], "/usr/bin/xterm");

    std::string with_param = "<LAUNCH:/bin/ed<PARAM>-p x2\x01>rest";
    Token param = Recognise(with_param, 0);
    // Four characters, "rest", are left out.
    EXPECT_EQ(param.length, with_param.size() - 4);
    // Split at "<PARAM>": the file comes before it, and the parameters after it. The trailing
    // "2\x01" of the parameter text comes back as window_state 2 and is cut from the parameters.
    LaunchArgument arg = SplitLaunchArgument(param.args[0]);
    EXPECT_EQ(arg.file, "/bin/ed");
    EXPECT_EQ(arg.parameters, "-p x");
    EXPECT_EQ(arg.window_state, 2);

    Token del = Recognise("<LAUNCHDEL:07/bin/true>", 0);
    EXPECT_EQ(del.args, (std::vector<std::string_view>{"07", "/bin/true"}));

    Token yes2 = Recognise("<LAUNCHYES2:0530Editor<LAUNCH:/bin/ed<PARAM>a.txt>!", 0);
    ASSERT_EQ(yes2.kind, TokenKind::LaunchYes2);
    EXPECT_EQ(yes2.args, (std::vector<std::string_view>{"05", "30", "Editor", "/bin/ed<PARAM>a.txt"}));
    // The length is 12 for "<LAUNCHYES2:", 4 digits, 6 for "Editor", 8 for "<LAUNCH:", 19 for the
    // argument and 1 for '>', which makes 50; the '!' is not taken.
    EXPECT_EQ(yes2.length, 50u);
    Token no = Recognise("<LAUNCHNO:01Calc<LAUNCH:calc>", 0);
    EXPECT_EQ(no.args, (std::vector<std::string_view>{"01", "Calc", "calc"}));

    LaunchArgument bare = SplitLaunchArgument("notes.txt");
    EXPECT_EQ(bare.file, "notes.txt");
    // Without "<PARAM>" the whole text is the file, with no parameters and window_state 0.
    EXPECT_EQ(bare.parameters, "");
    EXPECT_EQ(bare.window_state, 0);
}

TEST(MacroLanguage, EveryDateAndTimeFormat) {
    for (size_t i = 0; i < DateFormats().size(); ++i) {
        std::string f(DateFormats()[i]);
        std::string short_form = "<" + f + "{N}>";
        Token s = Recognise(short_form, 0);
        EXPECT_EQ(s.kind, TokenKind::Date) << f;
        EXPECT_EQ(s.format, static_cast<int>(i + 1)) << f;
        // "<" + "{N}" + ">" adds 5 characters to the format's length.
        EXPECT_EQ(s.length, f.size() + 5);
        EXPECT_EQ(s.args, (std::vector<std::string_view>{"N"}));
        std::string offset_form = "<" + f + "{YP010}>more";
        Token o = Recognise(offset_form, 0);
        EXPECT_EQ(o.kind, TokenKind::DateOffset) << f;
        EXPECT_EQ(o.format, static_cast<int>(i + 1)) << f;
        // "<" + "{YP010}" + ">" adds 9 characters, and the trailing "more" is not taken. The
        // offset form splits into three arguments.
        EXPECT_EQ(o.length, f.size() + 9);
        EXPECT_EQ(o.args, (std::vector<std::string_view>{"Y", "P", "010"}));
    }
    for (size_t i = 0; i < TimeFormats().size(); ++i) {
        std::string f(TimeFormats()[i]);
        // Time formats take both pad letters, each in the short form only.
        for (std::string pad : {"N", "Y"}) {
            std::string token = "<" + f + "{" + pad + "}>";
            Token t = Recognise(token, 0);
            EXPECT_EQ(t.kind, TokenKind::Time) << f;
            EXPECT_EQ(t.format, static_cast<int>(i + 1)) << f;
            EXPECT_EQ(t.length, f.size() + 5);
            EXPECT_EQ(t.args[0], pad);
        }
    }
}

TEST(MacroLanguage, RepeatBodiesPairWithTheirEnd) {
    std::string text = "a<REPEAT:0002>b<ENDREP>c<ENDREP>";
    // Position 14 is just after "a<REPEAT:0002>", where 'b' stands; the first "<ENDREP>" begins at
    // 15.
    EXPECT_EQ(FindMatchingEndRep(text, 14), 15u);
    std::string outer = "<REP:0002:000001:000001>x<PROMPTREP>y<ENDREP>z<ENDREP>!";
    // The nested "<PROMPTREP>" takes the first "<ENDREP>", so the body starting at 24 pairs with
    // the last one, which is 9 characters from the end ("<ENDREP>!").
    EXPECT_EQ(FindMatchingEndRep(outer, 24), outer.size() - 9);
    EXPECT_EQ(FindMatchingEndRep("<REPEAT:0003>no end", 13), std::string_view::npos);
}

TEST(MacroLanguage, NumberFields) {
    EXPECT_EQ(ArgInt("0042"), 42);
    // Leading spaces are skipped and reading stops at the first non-digit, which gives -7.
    EXPECT_EQ(ArgInt("  -7x"), -7);
    EXPECT_EQ(ArgInt("abc"), 0);
    EXPECT_EQ(ArgInt(""), 0);
    EXPECT_EQ(ArgReal("00.50"), 0.5);
    EXPECT_EQ(ArgReal("-1.25"), -1.25);
    // A second dot, a lone dot or letters give no value at all, not a partial number.
    EXPECT_EQ(ArgReal("1.2.3"), std::nullopt);
    EXPECT_EQ(ArgReal("."), std::nullopt);
    EXPECT_EQ(ArgReal("abcde"), std::nullopt);
    // A playback speed of zero or more; anything else leaves the speed as it was.
    EXPECT_EQ(SpeedFactor("00.50"), 0.5);
    EXPECT_EQ(SpeedFactor("00000"), 0.0);
    // Spaces around the number are accepted.
    EXPECT_EQ(SpeedFactor(" 2.5 "), 2.5);
    EXPECT_EQ(SpeedFactor("-1.00"), std::nullopt);
    EXPECT_EQ(SpeedFactor("ab.cd"), std::nullopt);
    // A field of spaces alone is rejected, not read as zero.
    EXPECT_EQ(SpeedFactor("     "), std::nullopt);
}

// Truncated and random texts never make the recogniser read past the end or claim more
// than the text holds (run under ASan this also checks every read).
TEST(MacroLanguage, NeverReadsPastTheEnd) {
    for (const auto& token_spec : TokenTable()) {
        std::string sample = SampleOf(token_spec);
        // Every prefix of every sample, from its first character up to the whole sample, is tried.
        for (size_t n = 1; n <= sample.size(); ++n) {
            std::string cut = sample.substr(0, n);
            Token t = Recognise(cut, 0);
            EXPECT_LE(t.length, cut.size()) << cut;
        }
    }
    // The fixed seed makes the 20,000 random texts the same on every run, so a failure can be
    // repeated.
    std::mt19937 rng(7);
    const std::string alphabet = "<>:{}YNFP0123456789ACDEILMNOPRSTW\x01;";
    for (int i = 0; i < 20000; ++i) {
        // Each text starts with '<' so the recogniser is tried, followed by 0 to 23 characters
        // drawn from the token syntax.
        std::string s = "<";
        for (int n = rng() % 24; n > 0; --n) s += alphabet[rng() % alphabet.size()];
        for (size_t p = 0; p < s.size();) {
            Step step = NextStep(s, p);
            // Each step must advance at least one character, or the scan would never end.
            ASSERT_GE(step.length, 1u);
            ASSERT_LE(p + step.length, s.size());
            p += step.length;
        }
    }
}

}  // namespace
}  // namespace tessaro
