/*
 * Tests InputSynthesis, which turns macro characters and input tokens into key and mouse events on
 * a simulated input device. Rig supplies hooks for pumping, checking for abort, showing message
 * boxes, reading the time and waiting. Its clock moves only inside the wait hook, by at most step
 * per call, so timings come out exact and a long wait makes many pumps. Play walks the text the
 * way NextStep splits it, typing plain characters and playing tokens. The tests compare the input
 * log with expected event lists and the fake clock with expected durations.
 */
#include "player/engine/input_synthesis.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/sim/sim_input.h"
#include "sim_events.h"
#include "tests/support/sim_screen.h"
#include "platform/virtual_keys.h"

namespace tessaro {
namespace {

using Clock = SynthesisHooks::Clock;
using testing::Down;
using testing::InputEvent;
using testing::Mouse;
using testing::Up;

// A simulated desktop and a fake clock that only moves while the synthesis waits.
struct Rig {
    testing::SimScreen screen;
    win::sim::SimInput input{screen.desktop, screen.control};
    Clock::time_point start = Clock::time_point{} + std::chrono::hours(1);
    Clock::time_point now = start;
    int64_t pumps = 0;
    Clock::duration step = std::chrono::milliseconds(7);  // longest idle turn
    bool abort = false;
    Clock::duration abort_after = Clock::duration::max();
    std::vector<std::pair<std::string, std::string>> messages;
    InputSynthesis synth{
        input, screen.desktop, screen.control,
        SynthesisHooks{[this] {
                           ++pumps;
                           // The pump raises abort once abort_after has passed on the fake clock,
                           // so a waiting call sees it on its next check.
                           if (now - start >= abort_after) abort = true;
                       },
                       [this] { return abort; },
                       [this](const std::string& c, const std::string& t) { messages.emplace_back(c, t); },
                       [this] { return now; },
                       [this](Clock::duration d) { now += std::min<Clock::duration>(d, step); }}};

    // Plays macro text the way the interpreter scans it.
    void Play(std::string_view text) {
        for (size_t p = 0; p < text.size();) {
            Step step = NextStep(text, p);
            if (step.token.kind == TokenKind::None)
                synth.TypeChar(static_cast<unsigned char>(step.ch));
            else
                EXPECT_TRUE(synth.PlayToken(step.token)) << text.substr(p, step.length);
            // step.length covers either the whole token or the single character.
            p += step.length;
        }
    }
    double Elapsed() const { return std::chrono::duration<double>(now - start).count(); }
};

TEST(InputSynthesis, CharactersAndTheirShiftStates) {
    Rig rig;
    // Upper case and '!' are typed with Shift held around the key, and '!' uses the '1' key.
    rig.Play("aA1!");
    EXPECT_EQ(rig.input.log,
              (std::vector<InputEvent>{Down('A'), Up('A'), Down(win::VK_SHIFT), Down('A'), Up('A'),
                                       Up(win::VK_SHIFT), Down('1'), Up('1'), Down(win::VK_SHIFT), Down('1'),
                                       Up('1'), Up(win::VK_SHIFT)}));
}

TEST(InputSynthesis, LineEndsAndControlCharacters) {
    Rig rig;
    // CR LF together give one Return, while a lone LF gives Ctrl+Return.
    rig.Play("x\r\ny\n");
    EXPECT_EQ(rig.input.log,
              (std::vector<InputEvent>{Down('X'), Up('X'), Down(win::VK_RETURN), Up(win::VK_RETURN),
                                       Down('Y'), Up('Y'), Down(win::VK_CONTROL), Down(win::VK_RETURN),
                                       Up(win::VK_RETURN), Up(win::VK_CONTROL)}));
}

TEST(InputSynthesis, CharactersAbove127AndAltTokensUseTheKeypad) {
    Rig rig;
    const std::string text = "\xE9<ALT:065><ALT4:0128>";
    rig.Play(text);
    // Builds the sequence Alt down, each digit pressed on the numeric keypad, Alt up.
    auto alt_code = [](std::string digits) {
        std::vector<InputEvent> v{Down(win::VK_MENU)};
        for (char d : digits) {
            auto key = static_cast<unsigned char>(win::VK_NUMPAD0 + (d - '0'));
            v.push_back(Down(key));
            v.push_back(Up(key));
        }
        v.push_back(Up(win::VK_MENU));
        return v;
    };
    // é is byte 233 and goes out as Alt with the digits 0, 2, 3, 3.
    std::vector<InputEvent> expected = alt_code("0233");
    for (auto part : {alt_code("065"), alt_code("0128")})
        expected.insert(expected.end(), part.begin(), part.end());
    EXPECT_EQ(rig.input.log, expected);
}

// A layout with no key for '#': the character goes out as its keypad code.
struct NoHashLayout : win::sim::SimInput {
    // A KeyScan result of -1 means the layout has no key for the character.
    short KeyScan(unsigned char ch) override { return ch == '#' ? -1 : SimInput::KeyScan(ch); }
};

TEST(InputSynthesis, CharacterWithoutAKeyFallsBackToItsCode) {
    NoHashLayout input;
    testing::SimScreen screen;
    InputSynthesis synth(input, screen.desktop, screen.control,
                         {[] {}, [] { return false; }, nullptr, nullptr, nullptr});
    synth.TypeChar('#');
    // Ten events: Alt down, four keypad digits each pressed and released, then Alt up, giving 0035
    // for '#', which is 35.
    ASSERT_EQ(input.log.size(), 10u);
    EXPECT_EQ(input.log.front(), Down(win::VK_MENU));
    EXPECT_EQ(input.log[3], Down(win::VK_NUMPAD0 + 0));
    EXPECT_EQ(input.log[5], Down(win::VK_NUMPAD0 + 3));
    EXPECT_EQ(input.log[7], Down(win::VK_NUMPAD0 + 5));
}

TEST(InputSynthesis, KeyTokensHeldKeysAndRelease) {
    Rig rig;
    rig.synth.BeginMacro();
    // <TEST> adds no event, and <RIGHT MOUSE> presses the VK_RBUTTON key instead of sending a
    // mouse event.
    rig.Play("<F10><CTLD>c<SHIFT><TEST><RIGHT MOUSE>");
    EXPECT_EQ(rig.input.log,
              (std::vector<InputEvent>{Down(win::VK_F10), Up(win::VK_F10), Down(win::VK_CONTROL), Down('C'),
                                       Up('C'), Down(win::VK_SHIFT), Up(win::VK_SHIFT), Down(win::VK_RBUTTON),
                                       Up(win::VK_RBUTTON)}));
    // The macro ended with Ctrl still down: ending it lets go.
    rig.input.log.clear();
    rig.synth.EndMacro();
    EXPECT_EQ(rig.input.log, (std::vector<InputEvent>{Up(win::VK_CONTROL)}));
}

TEST(InputSynthesis, KeystrokeDelayIsScaledBySpeed) {
    Rig rig;
    rig.synth.BeginMacro();
    // SPKEY sets a 50 ms key delay and turns it on, and SPEED 2.0 doubles it.
    rig.Play("<SPKEY:0050><SPEED:002.0>");
    EXPECT_EQ(rig.synth.pacing().key_delay_ms, 50u);
    EXPECT_TRUE(rig.synth.pacing().key_delay_on);
    rig.Play("ab<TAB>");
    EXPECT_NEAR(rig.Elapsed(), 0.300, 1e-9);  // 3 keys x 100 ms
    // Each 100 ms wait is split into 7 ms turns, so the pump runs more than once per key.
    EXPECT_GT(rig.pumps, 3);

    // Speed 0 turns the scaled waits off, but not the timer wait.
    rig.Play("<SPEED:00000><DELAY:05.00>a<MSD:1000>");
    EXPECT_NEAR(rig.Elapsed(), 0.300, 1e-9);
    // WAITTIME counts in seconds and ignores the zero speed.
    rig.Play("<WAITTIME:00000002>");
    EXPECT_NEAR(rig.Elapsed(), 2.300, 1e-9);

    // A speed that does not parse leaves the factor alone.
    rig.Play("<SPEED:1.x.0>");
    // The speed stays at the 0 set before.
    EXPECT_EQ(rig.synth.pacing().speed, 0.0);
    rig.synth.BeginMacro();
    // BeginMacro resets the speed to 1 and turns the key delay off.
    EXPECT_EQ(rig.synth.pacing().speed, 1.0);
    EXPECT_FALSE(rig.synth.pacing().key_delay_on);
}

TEST(InputSynthesis, WaitsEndEarlyOnAbortAndNeverOverflow) {
    Rig rig;
    rig.abort_after = std::chrono::milliseconds(500);
    // A one-hour pause stops soon after the abort at 500 ms and returns false.
    EXPECT_FALSE(rig.synth.PauseFor(3600));
    EXPECT_LT(rig.Elapsed(), 0.6);

    // Waits longer than a 32-bit millisecond count holds run their whole time.
    Rig longer;
    // With no limit on a turn, the whole wait passes in a single step.
    longer.step = Clock::duration::max();
    // 5,000,000,000 ms is 5,000,000 s, more than 32 bits can hold.
    const int64_t ms = int64_t{5'000'000'000};
    EXPECT_TRUE(longer.synth.WaitForTimer(ms));
    EXPECT_NEAR(longer.Elapsed(), 5'000'000.0, 1e-3);
    Rig longest;
    longest.step = std::chrono::hours(1);
    // 99999999 seconds pass in one-hour turns.
    longest.Play("<WAITTIME:99999999>");
    EXPECT_NEAR(longest.Elapsed(), 99'999'999.0, 1e-3);

    // Zero, negative and NaN lengths return at once.
    Rig none;
    EXPECT_TRUE(none.synth.PauseFor(-1));
    EXPECT_TRUE(none.synth.PauseForNoSpeed(std::nan("")));
    EXPECT_TRUE(none.synth.TimedPauseFor(0));
    EXPECT_EQ(none.Elapsed(), 0.0);
    none.synth.pacing().speed = 0.5;
    // TimedPauseFor(3) at speed 0.5 waits 1.5 s, because it is scaled by speed, while
    // PauseForNoSpeed(1) adds a full second.
    EXPECT_TRUE(none.synth.TimedPauseFor(3));
    EXPECT_NEAR(none.Elapsed(), 1.5, 1e-9);
    EXPECT_TRUE(none.synth.PauseForNoSpeed(1));
    EXPECT_NEAR(none.Elapsed(), 2.5, 1e-9);
}

TEST(InputSynthesis, MouseButtonsAndWheel) {
    Rig rig;
    // LDCLK gives two clicks, RDN only presses, and MCLK clicks once; WFW 3 and WBW 2 become wheel
    // amounts of 360 and -240, which is 120 per notch.
    rig.Play("<LDCLK><RDN><MCLK><WFW:003><WBW:002>");
    using namespace win;
    EXPECT_EQ(rig.input.log,
              (std::vector<InputEvent>{Mouse(MOUSEEVENTF_LEFTDOWN), Mouse(MOUSEEVENTF_LEFTUP),
                                       Mouse(MOUSEEVENTF_LEFTDOWN), Mouse(MOUSEEVENTF_LEFTUP),
                                       Mouse(MOUSEEVENTF_RIGHTDOWN), Mouse(MOUSEEVENTF_MIDDLEDOWN),
                                       Mouse(MOUSEEVENTF_MIDDLEUP), Mouse(MOUSEEVENTF_WHEEL, 0, 0, 360),
                                       Mouse(MOUSEEVENTF_WHEEL, 0, 0, -240)}));
    rig.input.log.clear();
    rig.synth.EndMacro();  // the right button is still down
    EXPECT_EQ(rig.input.log, (std::vector<InputEvent>{Mouse(MOUSEEVENTF_RIGHTUP)}));
}

TEST(InputSynthesis, MouseMovesInScreenWindowAndRelativeTerms) {
    Rig rig;
    rig.screen.control.screen = {1280, 1024};
    rig.Play("<MMS:00640,00512>");
    ASSERT_EQ(rig.input.log.size(), 1u);
    EXPECT_EQ(rig.input.log[0].flags, win::MOUSEEVENTF_MOVE | win::MOUSEEVENTF_ABSOLUTE);
    EXPECT_EQ(rig.input.log[0].dx, 32768);  // 640 * 65535 / 1280, rounded
    // The simulated desktop moves the cursor to the requested pixel.
    EXPECT_EQ(rig.screen.desktop.cursor, (win::Point{640, 512}));

    // MMP moves relative to the current pointer: 640-10 = 630.
    rig.Play("<MMP:-0010,00000>");
    EXPECT_EQ(rig.screen.desktop.cursor, (win::Point{630, 512}));

    // Past the edges the pointer stops at them; X would wrap 16-bit coordinates around.
    rig.Play("<MMS:-0050,99999>");
    // Clamped to 0 and to 1024-1 = 1023.
    EXPECT_EQ(rig.screen.desktop.cursor, (win::Point{0, 1023}));
    rig.Play("<MMP:99999,-9999>");
    // 0+99999 is clamped to 1279, and 1023-9999 is clamped to 0.
    EXPECT_EQ(rig.screen.desktop.cursor, (win::Point{1279, 0}));

    // The relative start is read before the mouse delay.
    rig.Play("<SPMSE:0100>");
    rig.screen.desktop.cursor = {100, 100};
    // The cursor is set after SPMSE, giving 100+5 = 105 and 100-5 = 95, and the move adds exactly
    // 100 ms to the clock.
    rig.Play("<MMP:00005,-0005>");
    EXPECT_EQ(rig.screen.desktop.cursor, (win::Point{105, 95}));
    EXPECT_NEAR(rig.Elapsed(), 0.1, 1e-9);

    const win::HWND front = rig.screen.desktop.AddWindow("Front", 1, "front");
    rig.screen.desktop.foreground = front;
    rig.screen.control.frames[front] = {200, 150, 400, 300};
    // MMW is relative to the foreground window's frame: 200+10 = 210 and 150+20 = 170.
    rig.Play("<MMW:00010,00020>");
    EXPECT_EQ(rig.screen.desktop.cursor, (win::Point{210, 170}));
}

TEST(InputSynthesis, MoveToCaretReportsAMissingCaret) {
    Rig rig;
    rig.screen.desktop.cursor = {50, 60};
    // With no caret, the move is refused with an error box and sends no input.
    rig.Play("<MMC>");
    ASSERT_EQ(rig.messages.size(), 1u);
    EXPECT_EQ(rig.messages[0].first, "Error");
    EXPECT_EQ(rig.messages[0].second, "Could not move the mouse to the location of the caret.");
    EXPECT_TRUE(rig.input.log.empty());
    EXPECT_EQ(rig.screen.desktop.cursor, (win::Point{50, 60}));

    rig.screen.desktop.caret = win::Point{300, 40};
    rig.Play("<MMC>");
    // Once a caret exists, the pointer goes there and no new message is added.
    EXPECT_EQ(rig.screen.desktop.cursor, (win::Point{300, 40}));
    EXPECT_EQ(rig.messages.size(), 1u);
}

TEST(InputSynthesis, NonInputTokensAreLeftToTheInterpreter) {
    Rig rig;
    // PlayToken returns false for tokens that are not input, leaving them to the interpreter, and
    // none of them sends an event.
    for (std::string_view s : {"<HANG>", "<REM:x>", "<MM{Y}>", "<REPEAT:0002>"})
        EXPECT_FALSE(rig.synth.PlayToken(Recognise(s, 0))) << s;
    EXPECT_TRUE(rig.input.log.empty());
}

}  // namespace
}  // namespace tessaro
