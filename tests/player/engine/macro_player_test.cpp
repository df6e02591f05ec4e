/*
 * Drives MacroPlayer through Rig with macro texts and checks what reaches the simulated keyboard,
 * mouse and screen. It also checks which messages the windows double shows and what happens to the
 * clipboard, files and fake time. The tests cover the scanning of text and key tokens, repeats and
 * counters, aborts and how they are reported, and pause placement. They also cover nested macros
 * and text files, clipboard commands, delays and timer waits, and command families. Most tests
 * build a fresh Rig so that logs and settings do not carry over; the delay test shares one on
 * purpose.
 */
#include "player/engine/macro_player.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>

#include "foundation/pell_encryption.h"
#include "interpreter_doubles.h"
#include "tests/support/finishes_in_time.h"
#include "tests/support/temp_dir.h"

namespace tessaro {
namespace {

using testing::Rig;

struct PlayCase {
    const char* text;
    const char* typed;
};

// Each row: a macro text and what reaches the keyboard.
TEST(MacroPlayerScan, TypesTextKeysAndCountersAsTheLanguageSays) {
    // The byte 0xE9 is 233, so it is typed as Alt keypad code 0233. <REP:0003:000005:000010> runs
    // three passes with a counter starting at 5 and stepping by 10, so <III> types 005, 015, 025.
    // Nested REPEATs of 2 give a, bb, c on each outer pass. <F1>0> shows that a key token ends at
    // its own '>'. The prompt double answers 0, so the body of PROMPTREP never plays.
    const PlayCase cases[] = {
        {"a<b", "a<b"},
        {"<DELAY:1.5>", "<DELAY:1.5>"},  // '>' not at its fixed place: plain text
        {"<F10>", "[K121]"},
        {"<F1>0>", "[K112]0>"},
        {"x\r\ny", "x\ry"},
        {"x\ry", "x\ry"},
        {"x\ny", "x[D17]\r[U17]y"},  // LF is Ctrl+Enter on the layout
        {"<TAB><ENTER><KEYP+><PA1>", "\t\r[K107][K253]"},
        {"<CTLD>c<CTLU>", "[D17]c[U17]"},
        {"<SHIFT><ALT><RIGHT MOUSE>", "[K16][K18][K2]"},
        {"<ALT>", "[K18]"},
        {"\xE9!", "[A0233]!"},
        {"<ALT:065><ALT4:0233>", "[A065][A0233]"},
        {"<TEST>t<ENDREP><ENDCLIP>", "t"},
        {"<REM:note>x", "x"},
        {"<IIII>", "0001"},
        {"<III>|<II>|<I>", "001|01|1"},
        {"<REPEAT:0002>a<REPEAT:0002>b<ENDREP>c<ENDREP>", "abbcabbc"},
        {"<REP:0003:000005:000010><III><ENDREP>", "005015025"},
        {"<REPEAT:0000>x<ENDREP>y", "y"},
        {"<REP:0001:012345:000001><III><ENDREP>", "12345"},
        {"<REP:0002:070000:100000><I>,<ENDREP>", "70000,170000,"},
        {"<REP:0002:000001:000001><REPEAT:0002><I><ENDREP><ENDREP>", "1212"},
        {"<PROMPTREP>z<ENDREP>", ""},  // the prompt double answers 0
        {"<LCLK><RDCLK><MDN>", "[M2][M4][M8][M16][M8][M16][M32]"},
        {"<WFW:003><WBW:001>", "[W360][W-120]"},
    };
    // A fresh Rig per row keeps each row's input log and speed apart, and no row may raise a
    // message.
    for (const auto& c : cases) {
        Rig rig;
        EXPECT_EQ(rig.Play(c.text), c.typed) << c.text;
        EXPECT_TRUE(rig.windows.messages.empty()) << c.text;
    }
}

TEST(MacroPlayerScan, MouseMovesReachTheScreen) {
    Rig rig;
    // MMS moves to an absolute point, and MMP then moves relative to it: 100 − 10 gives 90.
    rig.Play("<MMS:00100,00200>");
    EXPECT_EQ(rig.screen.desktop.cursor, (win::Point{100, 200}));
    rig.Play("<MMP:-0010,00000>");
    EXPECT_EQ(rig.screen.desktop.cursor, (win::Point{90, 200}));
}

// The user's keys held back while the macro types go on before a command that waits or
// asks, never between characters or keys; the backend hears of the macro's start first.
TEST(MacroPlayerScan, UserKeysGoOnBeforeACommandThatDoesMoreThanType) {
    const std::string typing = "ab<F1><ALT:065><III>c", delay = "<DELAY:00.10>d",
                      wait = "<WAITTIME:00000001>";
    // Counts the events a separate Rig logs for a prefix, which is the log position where a
    // hand-on right after that prefix would stand.
    const auto eventsAfter = [](const std::string& text) {
        Rig rig;
        rig.Play(text);
        return rig.input.log.size();
    };
    Rig rig;
    rig.Play(typing + delay + wait);
    using S = win::sim::ServiceCall;
    ASSERT_FALSE(rig.input.services.empty());
    EXPECT_EQ(rig.input.services.front(), (S{S::BeginPlayback, 0}));
    std::vector<std::size_t> handedOn;
    for (const S& call : rig.input.services)
        if (call.service == S::HandOnUserKeys) handedOn.push_back(call.at);
    // One hand-on is expected after the typing and before DELAY. The other comes after the delay's
    // trailing d and before WAITTIME. None falls inside the run of typed keys.
    EXPECT_EQ(handedOn, (std::vector<std::size_t>{eventsAfter(typing), eventsAfter(typing + delay)}));
}

// After a window of the player closed, the macro goes on once the key that closed it is up.
TEST(MacroPlayerScan, AWindowClosedMeanwhileWaitsForItsKeysToComeUp) {
    Rig rig;
    // AwaitFocusBack answers true once, so before typing the player waits for Enter, Space and
    // Escape to be up, in that order.
    rig.windows.windowClosed = true;
    EXPECT_EQ(rig.Play("xy"), "xy");
    EXPECT_EQ(rig.input.awaited, (std::vector<unsigned char>{win::VK_RETURN, win::VK_SPACE, win::VK_ESCAPE}));
}

TEST(MacroPlayerScan, CountersCountPassesOfTheirOwnCallAndKeepFullWidth) {
    Rig rig;
    rig.player.BeginMacro(false);
    // Three passes, with the counter starting at 70000 and stepping by 100000. Each <I> types its
    // pass's value whole (70000, 170000, 270000) rather than cutting it to one digit.
    rig.player.DoMacro("<I>,", 3, 70000, 100000, false);
    EXPECT_EQ(testing::Typed(rig.input.log), "70000,170000,270000,");

    Rig wide;  // a body longer than any macro record still plays whole
    // 12000 characters between REPEAT and ENDREP, played twice.
    std::string body(12000, 'q');
    EXPECT_EQ(wide.Play("<REPEAT:0002>" + body + "<ENDREP>"), body + body);
}

TEST(MacroPlayerRepeat, MissingEndRepeatReportsAndAbortsTheCallersMacro) {
    Rig rig;
    rig.macros.Add("inner", "<REP:0003:000005:000010>abc");
    // The unmatched REP is found before its body plays, so nothing of abc is typed. The abort also
    // drops after in the calling macro.
    EXPECT_EQ(rig.Play("<MACRUN:inner>after"), "");
    ASSERT_EQ(rig.windows.messages.size(), 2u);
    EXPECT_EQ(rig.windows.messages[0].caption, "Repeat Error");
    EXPECT_EQ(rig.windows.messages[0].text,
              "No \"End Repeat\" that matches the initial repeat specified in the macro. "
              "Macro will abort.");
    EXPECT_EQ(rig.windows.messages[1].caption, "Macro Abort");
    EXPECT_TRUE(rig.player.Aborted());
}

TEST(MacroPlayerAbort, AbortRequestStopsBeforeTheNextStepAndIsReportedOnce) {
    Rig rig;
    rig.macros.Add("deep", "<REPEAT:0005>abc<ENDREP>");
    // The fourth pump asks for an abort, and typing stops after four characters. The abort passes
    // up through MACRUN with a single message.
    rig.clock.onPump = [&](int pumps) {
        if (pumps == 4) rig.player.RequestAbort();
    };
    EXPECT_EQ(rig.Play("<MACRUN:deep>tail"), "abca");
    EXPECT_EQ(rig.windows.Shown(),
              (std::vector<std::string>{"Macro Abort|Tessaro 99 macro has been aborted."}));
}

TEST(MacroPlayerAbort, FailedActivateEndsTheWholeMacroEvenInsideARepeat) {
    Rig rig;
    // The first pass types a, and then the failed ACTIVATE ends everything: no b, no second pass
    // and no c.
    EXPECT_EQ(rig.Play("<REPEAT:0002>a<ACTIVATE:Nowhere>b<ENDREP>c"), "a");
    EXPECT_EQ(rig.windows.Shown(),
              (std::vector<std::string>{
                  "Activate Command Failed|Specified window title of \"Nowhere\" could not be "
                  "found on your computer. Macro will abort."}));

    Rig found;
    found.desktop.windows = {"Untitled - Notes"};
    EXPECT_EQ(found.Play("<ACTIVATE:Notes>ok"), "ok");
}

TEST(MacroPlayerAbort, CapsLockComesBackAtNormalEndAndAfterAPauseAbortOnly) {
    Rig normal;
    // Caps Lock was on when the macro began, so a normal end presses it once more, which is the
    // [K20] at the end.
    EXPECT_EQ(normal.Play("ab", true), "ab[K20]");

    Rig nested;
    // The pause is answered with abort on the first pass. x is typed, then Caps Lock is pressed,
    // and no abort message follows.
    nested.windows.pauseAnswers = {false};
    EXPECT_EQ(nested.Play("<REPEAT:0003>x<PAUSE>y<ENDREP>z", true), "x[K20]");
    EXPECT_TRUE(nested.windows.messages.empty());

    Rig resumed;
    EXPECT_EQ(resumed.Play("a<PAUSE>b"), "ab");

    Rig aborted;
    // An abort requested before any step means nothing is played, not even the Caps Lock press.
    aborted.player.BeginMacro(true);
    aborted.player.RequestAbort();
    aborted.player.DoMacro("ab", 1, 1, 1, true);
    EXPECT_TRUE(aborted.input.log.empty());
}

TEST(MacroPlayerPause, WindowIsPlacedAndKeptOnTheScreen) {
    Rig rig;
    rig.Play("<PAUSE><PAUSE:900,900hello><PAUSE:010,020>");
    ASSERT_EQ(rig.windows.pauses.size(), 3u);
    // A bare PAUSE is centred: (600 − 94) / 2 = 253 down and (800 − 224) / 2 = 288 across.
    EXPECT_EQ(rig.windows.pauses[0].top, (600 - 94) / 2);
    EXPECT_EQ(rig.windows.pauses[0].left, (800 - 224) / 2);
    // 900,900 is pulled back inside the screen, to 600 − 94 − 19 = 487 and 800 − 224 = 576; the
    // text after the numbers is shown.
    EXPECT_EQ(rig.windows.pauses[1].top, 600 - 94 - 19);
    EXPECT_EQ(rig.windows.pauses[1].left, 800 - 224);
    EXPECT_EQ(rig.windows.pauses[1].text, "hello");
    // A position that fits is used as given, top first.
    EXPECT_EQ(rig.windows.pauses[2].top, 10);
    EXPECT_EQ(rig.windows.pauses[2].left, 20);
}

TEST(MacroPlayerNested, MacroRunPicksTheFirstExactNicknameAndIsBounded) {
    Rig rig;
    // Lookup is by exact, case-sensitive nickname and the first match wins, so greet types hi. An
    // unknown nickname types nothing and the macro goes on.
    for (auto [n, t] : {std::pair{"Other", "no"}, {"greet", "hi"}, {"greet", "second"}, {"Greet", "case"}})
        rig.macros.Add(n, t);
    EXPECT_EQ(rig.Play("<MACRUN:greet>!<MACRUN:nobody>."), "hi!.");

    Rig loop;
    // A macro that runs itself types one x per level up to kMaxMacroRunDepth, then reports once
    // and aborts, so after is never typed.
    loop.macros.Add("loop", "x<MACRUN:loop>");
    const std::string typed = loop.Play("<MACRUN:loop>after");
    EXPECT_EQ(typed, std::string(kMaxMacroRunDepth, 'x'));
    ASSERT_EQ(loop.windows.messages.size(), 1u);
    EXPECT_EQ(loop.windows.messages[0].caption, "Macro Run Error");
    EXPECT_TRUE(loop.player.Aborted());
}

TEST(MacroPlayerNested, TextsThatNestWithoutEndAreStopped) {
    testing::TempDir dir;
    const std::string self = dir.file("self.txt");
    // The file includes itself, so each level types s and opens the next level.
    const std::string text = "s<TFILE:" + self + ">";
    testing::WriteBytes(self, {text.begin(), text.end()});
    Rig rig;
    EXPECT_EQ(rig.Play("<TFILE:" + self + ">after"), std::string(kMaxNestingDepth - 1, 's'));
    ASSERT_EQ(rig.windows.messages.size(), 1u);
    EXPECT_EQ(rig.windows.messages[0].caption, "Macro Nesting Error");
    EXPECT_TRUE(rig.player.Aborted());

    std::string deep;
    // kMaxNestingDepth repeats nested in one macro are refused before x plays.
    for (int i = 0; i < kMaxNestingDepth; ++i) deep += "<REPEAT:0001>";
    deep += "x";
    for (int i = 0; i < kMaxNestingDepth; ++i) deep += "<ENDREP>";
    Rig repeats;
    EXPECT_EQ(repeats.Play(deep), "");
    ASSERT_EQ(repeats.windows.messages.size(), 1u);
    EXPECT_EQ(repeats.windows.messages[0].caption, "Macro Nesting Error");

    Rig device;  // a device file would never end: skipped like a missing one
    // /dev/zero is skipped like a missing file, and ok is typed.
    EXPECT_EQ(device.Play("<TFILE:/dev/zero>ok"), "ok");
}

// Writes text to path as raw bytes.
void WriteText(const std::string& path, std::string_view text) {
    testing::WriteBytes(path, std::vector<char>(text.begin(), text.end()));
}

TEST(MacroPlayerNested, TextFilesAndEncryptedTextPlayTheirContent) {
    testing::TempDir dir;
    // The trailing 0x1A byte is not typed and the missing file is skipped, giving ok, Tab and then
    // the dot.
    testing::WriteBytes(dir.file("t.txt"), {'o', 'k', '<', 'T', 'A', 'B', '>', '\x1a'});
    Rig rig;
    EXPECT_EQ(rig.Play("<TFILE:" + dir.file("t.txt") + "><TFILE:" + dir.file("none") + ">."), "ok\t.");

    // Each file by what it holds: UTF-8 (a byte-order mark dropped) or else Windows-1252.
    // A character Windows-1252 has no byte for is named, not typed as another.
    WriteText(dir.file("utf8.txt"), "\xEF\xBB\xBFh\xC3\xA9llo \xE2\x82\xAC");
    WriteText(dir.file("ansi.txt"), "h\xE9llo \x80");
    WriteText(dir.file("arrow.txt"),
              "a\xE2\x86\x92"
              "b");
    Rig files;
    // The expected output comes from playing the Windows-1252 bytes directly. So the UTF-8 file,
    // with its byte-order mark, must type the same as the Windows-1252 file. The third file holds
    // a character Windows-1252 lacks and types nothing at all, not even its a.
    EXPECT_EQ(files.Play("<TFILE:" + dir.file("utf8.txt") + ">|<TFILE:" + dir.file("ansi.txt") +
                         ">|<TFILE:" + dir.file("arrow.txt") + ">."),
              Rig().Play("h\xE9llo \x80|h\xE9llo \x80|."));
    ASSERT_EQ(files.windows.messages.size(), 1u);
    // The single message names the refused character by its code point.
    EXPECT_NE(files.windows.messages[0].text.find("U+2192"), std::string::npos)
        << files.windows.messages[0].text;

    Rig enc;
    // Ciphertext made with the key the player decrypts with; its ENTER token plays as Enter.
    const std::string cipher = PellEncrypt("s3cret<ENTER>", kMacroTextKey, 77);
    EXPECT_EQ(enc.Play("<ETEXT:" + cipher + ">"), "s3cret\r");
    Rig bad;
    // Text that does not decrypt shows one Error message, and the macro goes on with x.
    EXPECT_EQ(bad.Play("<ETEXT:zz>x"), "x");
    ASSERT_EQ(bad.windows.messages.size(), 1u);
    EXPECT_EQ(bad.windows.messages[0].caption, "Error");
}

TEST(MacroPlayerClipboard, ClipboardTextMayHoldKeysButNoCommandsBeyondTheKeyboard) {
    Rig rig;
    rig.macros.Add("victim", "boom");
    // Everything except key tokens and REPEAT is typed as literal text. No macro is deleted or
    // run, no file is read and no program is launched.
    rig.clipboard.text =
        "hi<TAB><MACDEL:victim><MACRUN:victim><TFILE:/etc/hostname>"
        "<CLIPTYPE><LAUNCH:xterm><REPEAT:0002>r<ENDREP>";
    EXPECT_EQ(rig.Play("<CLIPTYPE>"),
              "hi\t<MACDEL:victim><MACRUN:victim><TFILE:/etc/hostname><CLIPTYPE>"
              "<LAUNCH:xterm>rr");
    EXPECT_EQ(rig.macros.macros.size(), 1u);
    EXPECT_TRUE(rig.macros.log.empty());
    EXPECT_TRUE(rig.windows.messages.empty());

    Rig inline_;
    inline_.clipboard.text = "one\r\ntwo\n";
    // CLIPTYPEI drops line breaks. CLIPTYPE types CRLF as Enter and a lone LF as Ctrl+Enter.
    EXPECT_EQ(inline_.Play("<CLIPTYPEI>|<CLIPTYPE>"), "onetwo|one\rtwo[D17]\r[U17]");
}

TEST(MacroPlayerClipboard, BeginClipPutsTextLiterallyAndNothingWithoutItsEnd) {
    Rig rig;
    // Text between BEGCLIP and ENDCLIP goes to the clipboard with its tokens unplayed, and none of
    // it is typed.
    EXPECT_EQ(rig.Play("<BEGCLIP>q<TAB>r<ENDCLIP>s"), "s");
    EXPECT_EQ(rig.clipboard.text, "q<TAB>r");

    Rig open;
    open.clipboard.text = "kept";
    // Without ENDCLIP, the rest of the macro is neither typed nor copied, and the old clipboard
    // text stays.
    EXPECT_EQ(open.Play("a<BEGCLIP>xyz"), "a");
    EXPECT_EQ(open.clipboard.text, "kept");
}

// FIFOs for the clipboard's files: the text is not written into a pipe, a picture is not
// read from one; either would hang the player without a reader or writer at the other end.
TEST(MacroPlayerClipboard, FifosAreNeitherWrittenNorRead) {
    testing::TempDir dir;
    const std::string text = dir.file("text.txt"), picture = dir.file("picture.bmp");
    ASSERT_EQ(::mkfifo(text.c_str(), 0600), 0);
    ASSERT_EQ(::mkfifo(picture.c_str(), 0600), 0);
    // The read end is opened without blocking so it does not wait for a writer. It lets the test
    // see whether anything was written.
    const int reader = ::open(text.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    Rig rig;
    rig.clipboard.text = "kept";
    rig.Play("<CLIPST:" + text + "><CLIPAT:" + text + ">");
    char c;
    // A result of 0 (no writer) or −1 (a writer but no data) both mean nothing was written.
    EXPECT_LE(::read(reader, &c, 1), 0) << "nothing went into the pipe";
    ::close(reader);
    // A hung load would never finish, so it runs under a 10-second limit. The lambda returns 0
    // only when exactly one message was shown.
    const int code = testing::ExitCodeWithin(
        [&] {
            Rig load;
            load.Play("<CLIPB:" + picture + ">");
            return load.windows.messages.size() == 1 ? 0 : 1;
        },
        std::chrono::seconds(10));
    EXPECT_EQ(code, 0) << "-1: the player hung reading the FIFO";
}

TEST(MacroPlayerClipboard, CopyPasteKeysAndTextFiles) {
    testing::TempDir dir;
    Rig rig;
    // CLIPC and CLIPP type Ctrl+C and Ctrl+V.
    EXPECT_EQ(rig.Play("<CLIPC><CLIPP>"), "[D17]c[U17][D17]v[U17]");

    testing::WriteBytes(dir.file("in.txt"), {'l', 'i', 'n', 'e', '\x1a'});
    // The 0x1A byte at the end of in.txt is dropped on load. CLIPST then writes the text with a
    // CRLF line end.
    rig.Play("<CLIPF:" + dir.file("in.txt") + "><CLIPST:" + dir.file("out.txt") + ">");
    EXPECT_EQ(rig.clipboard.text, "line");
    rig.Play("<CLIPAT:" + dir.file("out.txt") + ">");
    const auto bytes = testing::ReadBytes(dir.file("out.txt"));
    // CLIPAT appends, so the file holds one line from CLIPST plus one from CLIPAT.
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "line\r\nline\r\n");

    // A file is added to in its own encoding, a new one is UTF-8; a character the file's
    // encoding lacks is refused by name and the file kept.
    WriteText(dir.file("utf8.txt"), "h\xC3\xA9\r\n");
    WriteText(dir.file("ansi.txt"), "h\xE9\r\n");
    Rig encodings;
    encodings.Play("<CLIPF:" + dir.file("utf8.txt") + ">");
    // Loading a UTF-8 file leaves the clipboard's UTF-8 text exactly as the file held it.
    EXPECT_EQ(encodings.clipboard.TextUtf8(), "h\xC3\xA9\r\n");
    encodings.clipboard.SetTextUtf8("\xE2\x82\xAC");
    encodings.Play("<CLIPAT:" + dir.file("utf8.txt") + "><CLIPAT:" + dir.file("ansi.txt") +
                   "><CLIPST:" + dir.file("new.txt") + ">");
    // Each existing file gets the new text in its own encoding: three UTF-8 bytes in utf8.txt and
    // one byte in ansi.txt. new.txt did not exist before and is written as UTF-8.
    EXPECT_EQ(testing::ReadText(dir.file("utf8.txt")), "h\xC3\xA9\r\n\xE2\x82\xAC\r\n");
    EXPECT_EQ(testing::ReadText(dir.file("ansi.txt")), "h\xE9\r\n\x80\r\n");
    EXPECT_EQ(testing::ReadText(dir.file("new.txt")), "\xE2\x82\xAC\r\n");
    encodings.clipboard.SetTextUtf8("\xE2\x86\x92");
    encodings.Play("<CLIPAT:" + dir.file("ansi.txt") + "><CLIPAT:" + dir.file("utf8.txt") + ">");
    // A character Windows-1252 lacks leaves ansi.txt as it was, but it is still appended to the
    // UTF-8 file.
    EXPECT_EQ(testing::ReadText(dir.file("ansi.txt")), "h\xE9\r\n\x80\r\n");
    EXPECT_EQ(testing::ReadText(dir.file("utf8.txt")), "h\xC3\xA9\r\n\xE2\x82\xAC\r\n\xE2\x86\x92\r\n");
    ASSERT_EQ(encodings.windows.messages.size(), 1u);
    EXPECT_NE(encodings.windows.messages[0].text.find("U+2192"), std::string::npos);

    Rig empty;
    empty.Play("<CLIPST:" + dir.file("never.txt") + ">");
    // An empty clipboard stops CLIPST with a message, and no bytes are written.
    ASSERT_EQ(empty.windows.messages.size(), 1u);
    EXPECT_EQ(empty.windows.messages[0].text,
              "There is no text in the clipboard.  Saving clipboard text to a file will abort.");
    EXPECT_TRUE(testing::ReadBytes(dir.file("never.txt")).empty());

    Rig prompt;
    prompt.clipboard.text = "p";
    // windows.savePath has no value, so the dialog counts as cancelled.
    prompt.Play("<CLIPAT::PROMPT:>");  // cancelled dialog: nothing written, no message
    EXPECT_EQ(prompt.windows.promptTitles, std::vector<std::string>{"Append Clipboard Text To File"});
    EXPECT_TRUE(prompt.windows.messages.empty());
}

TEST(MacroPlayerTiming, DelaysScaleWithSpeedButTimerWaitsDoNot) {
    Rig rig;
    rig.player.BeginMacro(false);
    const auto elapsed = [&](std::string_view text) {
        // All rows share one Rig and one BeginMacro, so a SPEED set in one row still holds in the
        // next.
        const auto before = rig.clock.now;
        rig.player.DoMacro(text, 1, 1, 1, false);
        return rig.clock.now - before;
    };
    // At the starting speed, DELAY:00.50 sleeps 500 ms, and MSD counts milliseconds.
    EXPECT_EQ(elapsed("<DELAY:00.50>"), 500);
    EXPECT_EQ(elapsed("<MSD:0250>"), 250);
    EXPECT_EQ(elapsed("<MSD:12.5>"), 12);  // whole milliseconds, as the editor saves it
    // Speed 2 doubles delays: the half-second TDELAY takes 1000 ms here, and DELAY:00001 in the
    // next row takes 2000 ms.
    EXPECT_EQ(elapsed("<SPEED:002.0><TDELAY:.5>"), 1000);
    EXPECT_EQ(elapsed("<DELAY:00001>"), 2000);
    EXPECT_EQ(elapsed("<SPEED:abcde><MSD:0100>"), 200);  // unreadable speed leaves it
    // Speed 0 takes every delay to zero. Because FakeClock adds at least 1 ms per Sleep, an
    // elapsed time of 0 means no Sleep ran at all.
    EXPECT_EQ(elapsed("<SPEED:00000><DELAY:00009><TDELAY:09><MSD:9999>"), 0);
    // WAITTIME ignores the speed of 0 that is still set and waits its full 2 seconds.
    EXPECT_EQ(elapsed("<WAITTIME:00000002>"), 2000);
    // At speed 1, SPKEY adds 50 ms after each of the two keys and SPMSE adds 7 ms after the click:
    // 50 + 50 + 7 = 107.
    EXPECT_EQ(elapsed("<SPEED:001.0><SPKEY:0050><SPMSE:0007>ab<LCLK>"), 107);
}

TEST(MacroPlayerTiming, LongestTimerWaitStillWaitsUntilAborted) {
    Rig rig;
    rig.clock.onPump = [&](int pumps) {
        if (pumps == 7000) rig.player.RequestAbort();  // about 140 s of 20 ms turns
    };
    const auto before = rig.clock.now;
    // The 99-second TDELAY and the long WAITTIME fill the time until the 7000th pump aborts, so x
    // is never typed.
    EXPECT_EQ(rig.Play("<TDELAY:99><WAITTIME:99999999>x"), "");
    // the delay ran whole and the longest timer wait kept waiting until the abort
    EXPECT_GE(rig.clock.now - before, 130'000);
    EXPECT_TRUE(rig.player.Aborted());
}

TEST(MacroPlayerTiming, LongTimerWaitsEndOnAbort) {
    Rig rig;
    rig.clock.onPump = [&](int pumps) {
        // An abort at the third pump ends the wait in under a second of fake time, and the macro
        // reports one abort.
        if (pumps == 3) rig.player.RequestAbort();
    };
    const auto before = rig.clock.now;
    EXPECT_EQ(rig.Play("<WAITTIME:99999999>x"), "");
    EXPECT_LT(rig.clock.now - before, 1000);
    ASSERT_EQ(rig.windows.messages.size(), 1u);
    EXPECT_EQ(rig.windows.messages[0].caption, "Macro Abort");
}

TEST(MacroPlayerFamilies, UnregisteredFamiliesAreReportedAndEndTheMacro) {
    Rig rig;
    // With no family registered, the LAUNCH token, including its nested PARAM, ends the macro with
    // a message quoting the command's start; b is not typed.
    EXPECT_EQ(rig.Play("a<LAUNCH:prog<PARAM>x>b"), "a");
    ASSERT_EQ(rig.windows.messages.size(), 1u);
    EXPECT_EQ(rig.windows.messages[0].caption, "Command Not Available");
    EXPECT_NE(rig.windows.messages[0].text.find("\"<LAUNCH:\""), std::string::npos);
}

TEST(MacroPlayerFamilies, RegisteredFamiliesGetTheWholeTokenAndMayEndTheMacro) {
    Rig rig;
    std::vector<std::string> seen;
    // Each family answers with a fixed outcome. EMail's EndMacro stops the macro before 3, while
    // Done lets 1 and 2 through.
    rig.families.Register(CommandFamilyId::ProgramsWindowsSystem,
                          std::make_unique<testing::RecordingFamily>(seen, CommandOutcome::Done));
    rig.families.Register(CommandFamilyId::EMail,
                          std::make_unique<testing::RecordingFamily>(seen, CommandOutcome::EndMacro));
    const std::string mail =
        "<EMAIL:RNR1TOa|b@c;\x01S1bo>dy\x01subj\x01"
        "A1>";
    EXPECT_EQ(rig.Play("<LAUNCH:prog<PARAM>-x>1<WMAX:\"CURRENT\">2" + mail + "3"), "12");
    // Each family receives the whole token text, including nested tags and separator bytes.
    EXPECT_EQ(seen, (std::vector<std::string>{"<LAUNCH:prog<PARAM>-x>", "<WMAX:\"CURRENT\">", mail}));
    EXPECT_TRUE(rig.windows.messages.empty());
}

TEST(MacroPlayerCommands, TextBoxAddressesAndCaret) {
    Rig rig;
    // TBOX shows its HEAD as the caption and the rest as the body. The address commands open their
    // addresses, and MMC reports that it could not move. None of these types anything, so only x
    // and y reach the keyboard.
    EXPECT_EQ(rig.Play("<TBOX:<HEAD:Title>Body text>x<HTTP:www.example.org><FTP:ftp.x.org>"
                       "<HTTP:https://x.org/a><MMC>y"),
              "xy");
    ASSERT_EQ(rig.windows.boxes.size(), 1u);
    EXPECT_EQ(rig.windows.boxes[0].caption, "Title");
    EXPECT_EQ(rig.windows.boxes[0].text, "Body text");
    // The opener takes only whole addresses: what the wizard wrote gets its scheme.
    EXPECT_EQ(rig.desktop.opened,
              (std::vector<std::string>{"http://www.example.org", "ftp://ftp.x.org", "https://x.org/a"}));
    ASSERT_EQ(rig.windows.messages.size(), 1u);
    EXPECT_EQ(rig.windows.messages[0].text, "Could not move the mouse to the location of the caret.");
}

}  // namespace
}  // namespace tessaro
