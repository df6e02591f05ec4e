// Parse then serialise: every command, legacy forms, and input that is not macro text.
#include <chrono>
#include <iterator>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "editor/script/command_table.h"
#include "macro/macro_language.h"
#include "parse_support.h"
#include "tests/support/every_command.h"

namespace tessaro {
namespace {

using namespace std::string_literals;
using testing::Reparse;

// Spellings besides the editor's own form of each command, with typed text between some.
const char* const kOtherSpellings[] = {
    "<MM/DD/YY{YF000}>",
    "<Day of Week 4{NF010}>",
    "<hh,mma{N}>",
    "<MSD:0250>",
    "<PAUSE>",
    "<REP:0005:000001:000001>",
    "x",
    "<ENDREP>",
    "<LAUNCHDEL:05C:\\tools\\x.exe<PARAM>-q>",
    "<LAUNCHDEL:00C:\\a.exe2\x01>",
    "<WAV2:x.wav>",
    "<MMS:00100,00200>",
    "<MMW:-0005,00010>",
    "<MMC>",
    "<LCLK>",
    "<LDN>",
    "<LUP>",
    "<RCLK>",
    "<RDCLK>",
    "<RUP>",
    "<MCLK>",
    "<MDCLK>",
    "<MDN>",
    "<WFW:003>",
    "<I>",
    "<II>",
    "<IIII>",
    "<LAUNCHYES2:0512Calculator<LAUNCH:calc.exe>",
    "<LAUNCHNO2:0030Notepad<LAUNCH:C:\\w\\notepad.exe<PARAM>a.txt1\x01>",
    "<BEGCLIP>",
    "typed",
    "<ENDCLIP>",
    "<CTLD>",
    "c",
    "<ALTD>",
    "<SHFD>",
    "<WIND>",
    "<HTTP:www.example.com>",
    "<NWCP:<NAME:joe><PASS:sec>F:\\\\srv\\share>",
    "<NWC:<NAME:><PASS:>G:\\\\s\\x>",
    "<NWD:G:>",
    "<TBOX:<HEAD:Title>Body text>",
    "<AVII:a.avi>",
    "<AVI:c.avi>",
    "<TILVDESK>",
    "<CLIPTYPE>",
    "<SSON>",
    "<SSTIME:05>",
    "<WALLT:C:\\w.bmp>",
    "<WALLC:C:\\w.bmp>",
    "<WALLS:C:\\w.bmp>",
    "<AUDOFF>",
    "<AUDUP>",
    "<AUDDOWN>",
    "<AUDLEFT>",
    "<AUDCENTER>",
    "<TREBUP>",
    "<BASSUP>",
    "<MIDIOFF>",
    "<MIDION>",
    "<MIDIDOWN>",
    "<MIDIRIGHT>",
    "<MIDICENTER>",
    "<WAITKEY:003:a>",
    "<HANG>",
    "<WAITTXTN:004:bye>",
    "<EXPCP>",
    "<EXPDT>",
    "<EXPDP>",
    "<EXPFT>",
    "<EXPMC>",
    "<EXPNW>",
    "<EXPPR>",
    "<EXPPF>",
    "<EXPRD>",
    "<EXPRB>",
    "<EXPSM>",
    "<EXPSU>",
    "<EXPUD>",
    "<RUNDT>",
    "<RUNFC>",
    "<RUNRP>",
    "<EMAIL:RNR1TOJoe|joe@x.com;\x01S1Hello\r\nthere\x01Subject\x01"
    "A1>",
    "<EMAIL:RYR2S4C:\\body.txt\x01\x01"
    "A3>",
    "<CLIPST::PROMPT:>",
    "<CLIPAT:C:\\a.txt>",
    "Bye.<ENTER>",
};

// Every command: each code as the editor writes it, then the other spellings.
std::vector<std::string> Canonical() {
    const std::map<std::string, std::string> values = {
        {"{F}", "C:\\t\\a.txt"}, {"{D}", "C:\\work"}, {"{E}", "0A1B2C3D"}};
    std::vector<std::string> all;
    for (const char* stored : testing::kEveryCommand) all.push_back(testing::Filled(stored, values));
    all.insert(all.end(), std::begin(kOtherSpellings), std::end(kOtherSpellings));
    return all;
}

TEST(ParseRoundTrip, EveryCommandComesBackByteForByte) {
    const std::vector<std::string> canonical = Canonical();
    std::string text;
    for (const std::string& part : canonical) text += part;
    const auto lines = ParseMacroText(text);
    std::set<int> codes;
    for (const ScriptLine& line : lines) {
        const int code = LineCommand(line);
        EXPECT_TRUE(RecordFitsCommand(code, line.Record)) << line.Text;
        codes.insert(code);
    }
    for (int code = 1; code <= kCommandCount; ++code) EXPECT_TRUE(codes.count(code)) << CommandName(code);
    EXPECT_EQ(Reparse(text), text);
    // Each token alone too, so that one token's damage is not hidden by its neighbours.
    for (const std::string& part : canonical) EXPECT_EQ(Reparse(part), part);
}

TEST(ParseRoundTrip, EveryDateAndTimeFormat) {
    const auto dates = ParseMacroText("<MM/DD/YY{YF000}>");
    ASSERT_EQ(dates.size(), 1u);
    for (int f = 1; f <= 51; ++f) {
        TDateTimeRec rec{
            .IsDate = true, .FormatIndex = f, .YesNo = f % 2 == 0, .Forward = f % 3 != 0, .DayOffset = f};
        const ScriptTextResult written = CommandText(cmd::Date, rec);
        ASSERT_TRUE(written.ok);
        const auto back = ParseMacroText(written.text);
        ASSERT_EQ(back.size(), 1u) << written.text;
        const auto& got = std::get<TDateTimeRec>(back[0].Record);
        EXPECT_EQ(got.FormatIndex, f) << written.text;
        EXPECT_EQ(got.YesNo, rec.YesNo);
        EXPECT_EQ(got.Forward, rec.Forward);
        EXPECT_EQ(got.DayOffset, f);
        EXPECT_EQ(Reparse(written.text), written.text);
    }
    for (int f = 1; f <= 26; ++f) {
        for (const bool zeros : {false, true}) {
            TDateTimeRec rec{
                .IsDate = false, .FormatIndex = f, .YesNo = zeros, .Forward = true, .DayOffset = 0};
            const ScriptTextResult written = CommandText(cmd::Time, rec);
            ASSERT_TRUE(written.ok);
            const auto back = ParseMacroText(written.text);
            ASSERT_EQ(back.size(), 1u) << written.text;
            EXPECT_EQ(LineCommand(back[0]), cmd::Time);
            EXPECT_EQ(std::get<TDateTimeRec>(back[0].Record).FormatIndex, f) << written.text;
            EXPECT_EQ(std::get<TDateTimeRec>(back[0].Record).YesNo, zeros);
        }
    }
}

// Broken tokens are typed text: parsing and writing them back changes no byte.
TEST(ParseRoundTrip, TruncatedAndDamagedTokensAreKeptAsTyped) {
    for (const std::string text : {
             "<REP:0005:00",
             "<EMAIL:RYR1TO",
             "<EMAIL:RYR1TOa|b;\x01"
             "S1body",
             "<EMAIL:RNR2S2A1x",
             "<MM/DD/YY{Y",
             "<MM/DD/YY{YF00",
             "<MM/DD/YY{NP005xx",
             "<LAUNCH:\x01",
             "<LAUNCHDEL:05C:\\x.exe",
             "<LAUNCHNO2:0512Calc<LAUNCx:calc.exe>",
             "<REM:no end",
             "<WAITWIN:005:Notepad",
             "<WMAX:",
             "<DIAL:<NAME:me><PASX:pw>isp>",
             "<NWCP:<NAME:a><PASS:b>",
             "<NWCQ:<NAME:a><PASS:b>c>",
             "<NWD",
             "<WAITLM:5>abc",
             "<WAITTIME:125>abcdefgh",
             "<PAUSE:1>abcdefghijk>",
             "<TBOX:<HEAD:t>body",
             "<COPYFILE:a.txt>",
             "<CDSTEP:1>",
             "<CDGOTO:123>",
             "<DELAY:00.50",
             "<WSIZE:0640>0480Calc>",
             // Numbers the serialiser could not write back in their fields.
             "<DELAY:99999>",
             "<SPEED:-9999>",
             // A display mode the player would type, a wallpaper position without coordinates.
             "<SCREEN:12>",
             "<SCREEN:1234>",
             "<WALLP:>",
             "<WALLP:0010,002>",
             "<LAUNCHDEL:05x<PARAM<PARAM>y>",
         }) {
        EXPECT_EQ(Reparse("a" + text), "a" + text);
        const auto lines = ParseMacroText("a" + text);
        ASSERT_EQ(lines.size(), 1u) << text;
        EXPECT_EQ(LineCommand(lines[0]), cmd::Text) << text;
    }
}

// The editor reads a speed factor as the player does: one it plays is a speed line that
// writes back the same factor; one it ignores stays as written, so it is ignored again.
TEST(ParseRoundTrip, SpeedFactorsReadAsThePlayerReadsThem) {
    for (const std::string field : {"ab.cd", "-1.00", "     ", "1.2.3", "1e+01", "0x1.0"}) {
        const std::string token = "<SPEED:" + field + ">";
        ASSERT_EQ(SpeedFactor(field), std::nullopt) << field;
        EXPECT_EQ(Reparse("a" + token), "a" + token);
        const auto lines = ParseMacroText(token);
        ASSERT_EQ(lines.size(), 1u) << field;
        EXPECT_EQ(LineCommand(lines[0]), cmd::Text) << field;
    }
    for (const std::string field : {"00.50", "2.5  ", " 1.50", "00001", "99.99", "00000"}) {
        const std::string saved = Reparse("<SPEED:" + field + ">");
        ASSERT_EQ(saved.size(), 13u) << saved;
        EXPECT_EQ(SpeedFactor(saved.substr(7, 5)), SpeedFactor(field)) << field << " -> " << saved;
    }
}

// A number the player takes whole is saved as the player plays it: "<MSD:12.5>" waits 12
// milliseconds, and so does what the editor writes for it.
TEST(ParseRoundTrip, WholeNumbersAreSavedAsThePlayerReadsThem) {
    EXPECT_EQ(Reparse("<MSD:12.5>"), "<MSD:0012>");
    EXPECT_EQ(Reparse("<MSD:0012>"), "<MSD:0012>");
}

TEST(ParseRoundTrip, LaunchPartOfOnlyTheRunStyleByte) {
    // A lone 0x01 has no digit before it: it is part of the path, not a run style.
    const std::string token = "<LAUNCHDEL:05\x01>";
    const auto lines = ParseMacroText(token);
    ASSERT_EQ(lines.size(), 1u);
    const auto& rec = std::get<TLaunchRec>(lines[0].Record);
    EXPECT_EQ(rec.ProgramPath, "\x01");
    EXPECT_EQ(rec.Value3, 0);
    EXPECT_EQ(Reparse(token), token);
}

TEST(ParseRoundTrip, ControlAndHighBytesAreText) {
    std::string all;
    for (int c = 1; c < 256; ++c) {
        if (c != '<') all += static_cast<char>(c);
    }
    all += "\0<BEEP>\x01\x80\xff<"s;
    const auto lines = ParseMacroText(all);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(LineCommand(lines[1]), cmd::SoundBeep);
    EXPECT_EQ(Reparse(all), all);
}

// Random bytes, biased towards token starts: parsing never fails, and what is written
// once parses back to the same text.
TEST(ParseRoundTrip, RandomTextIsStableAfterOneSave) {
    std::mt19937 random(20240611);
    const std::string alphabet = "<<<>>>:;,{}\"\x01\x00PAUSEDLYWMCIRTNXK0123456789 -."s;
    std::string seeds;
    for (const std::string& part : Canonical()) seeds += part;
    for (int round = 0; round < 3000; ++round) {
        std::string text;
        const int pieces = static_cast<int>(random() % 8);
        for (int i = 0; i < pieces; ++i) {
            if (random() % 2) {
                const std::size_t at = random() % seeds.size();
                text += seeds.substr(at, random() % 40);
            } else {
                const int n = static_cast<int>(random() % 12);
                for (int j = 0; j < n; ++j) text += alphabet[random() % alphabet.size()];
            }
        }
        const std::string once = Reparse(text);
        EXPECT_EQ(Reparse(once), once) << "from: " << text;
    }
}

// Loose "<" each followed by a command the save spells otherwise: each such command is
// checked by reading the text again, and a reading inside that check must not check again,
// or the time doubles with every pair (a damaged macro would hang the editor).
TEST(ParseRoundTrip, ManyLooseAnglesBeforeRespelledCommandsReadInTime) {
    std::string text;
    for (int i = 0; i < 200; ++i) text += "<<MSD:12.5>";
    const auto start = std::chrono::steady_clock::now();
    const std::string once = Reparse(text);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    EXPECT_EQ(Reparse(once), once);
}

}  // namespace
}  // namespace tessaro
