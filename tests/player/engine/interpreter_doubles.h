/*
 * Doubles for the services a MacroPlayer takes through PlayerServices, plus Typed(), which folds
 * the simulated input log into a short string that tests can compare. Rig builds one of each
 * double, together with the simulated screen and input, and hands them all to a MacroPlayer. Tests
 * set fields on the doubles before playing: clock callbacks, pause answers, macros and clipboard
 * text. Afterwards they read back the input log, the shown messages and the call logs. Each fake
 * appends what it is asked into public vectors in call order, so a test can check both the effect
 * and the sequence of calls.
 */
#pragma once
// Test doubles for the interpreter's services. Key and mouse output goes to the simulated
// input backend; Typed() reads its log back as one line.
#include <QImage>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/sim/sim_input.h"
#include "tests/support/sim_screen.h"
#include "platform/virtual_keys.h"
#include "macro/encrypted_text.h"
#include "player/engine/macro_control.h"
#include "player/engine/macro_player.h"

namespace tessaro::testing {

// The simulated keyboard's log as text: characters typed plainly or with Shift stand as
// themselves (Tab and Enter as \t and \r), other keys as [K121], lone key events as
// [D17]/[U17], Alt keypad codes as [A0233], mouse buttons as [M2] (flags), wheel as [W360].
inline std::string Typed(const std::vector<win::sim::InputEvent>& log) {
    using E = win::sim::InputEvent;
    // Built from the US layout, this map holds only characters reachable with no modifier or with
    // Shift alone. A character that needs Ctrl, such as LF as Ctrl+Enter, never matches and shows
    // as its separate events. emplace keeps the first character found for a key, so the lower code
    // wins when two characters share one.
    std::map<std::pair<int, bool>, char> chars;  // (virtual key, Shift) -> character
    // Codes 9 to 13 are kept so that Tab and Enter have characters; 14 to 31 are skipped, and 127
    // is never reached.
    for (int c = 9; c < 127; ++c) {
        if (c > 13 && c < 32) continue;
        const short scan = win::VkKeyScanUs(static_cast<unsigned char>(c));
        const int shift = (scan >> 8) & 0xFF;
        // A scan of -1 means the character has no key on the layout.
        if (scan != -1 && (shift == 0 || shift == win::kScanShift))
            chars.emplace(std::pair{scan & 0xFF, shift != 0}, char(c));
    }
    // True only when index i exists and is a key event of that key in that direction. The bound
    // check lets the patterns below look ahead past the end of the log.
    auto is = [&](std::size_t i, int vk, bool up) {
        return i < log.size() && log[i].type == E::Key && log[i].vk == vk && log[i].up == up;
    };
    std::string out;
    for (std::size_t i = 0; i < log.size();) {
        const E& e = log[i];
        if (e.type == E::Mouse) {
            // Each mouse event is one token, so a click shows as two tokens, each carrying the
            // flags of its own event.
            out += (e.flags & win::MOUSEEVENTF_WHEEL) ? "[W" + std::to_string(e.data) + "]"
                                                      : "[M" + std::to_string(e.flags) + "]";
            ++i;
            continue;
        }
        // Shift down, a key down, the same key up, then Shift up, with a shifted character for
        // that key, become that one character and consume four events. Any other Shift sequence
        // falls through: Shift pressed alone reads as a [K...] token, and Shift held round a key
        // that has no shifted character reads as [D...], the key, then [U...].
        if (!e.up && e.vk == win::VK_SHIFT && i + 3 < log.size() && !log[i + 1].up &&
            is(i + 2, log[i + 1].vk, true) && is(i + 3, win::VK_SHIFT, true) &&
            chars.count({log[i + 1].vk, true})) {
            out += chars[{log[i + 1].vk, true}];
            i += 4;
            continue;
        }
        // Alt down starts a keypad code. Each following down/up pair of vk 96 to 105 adds the
        // digit vk − 96, and Alt up closes the code. With no digits, or no closing Alt up, nothing
        // is consumed and Alt is handled below, so a lone Alt press reads as [K...].
        if (!e.up && e.vk == win::VK_MENU) {
            std::size_t j = i + 1;
            std::string digits;
            while (j < log.size() && !log[j].up && log[j].vk >= 96 && log[j].vk <= 105 &&
                   is(j + 1, log[j].vk, true)) {
                digits += char('0' + log[j].vk - 96);
                j += 2;
            }
            if (!digits.empty() && is(j, win::VK_MENU, true)) {
                out += "[A" + digits + "]";
                i = j + 1;
                continue;
            }
        }
        // A press directly followed by its own release is one keystroke. It is shown as its
        // unshifted character when there is one, otherwise as [K vk].
        if (!e.up && is(i + 1, e.vk, true)) {
            const auto it = chars.find({e.vk, false});
            out += it != chars.end() ? std::string(1, it->second) : "[K" + std::to_string(e.vk) + "]";
            i += 2;
            continue;
        }
        // Anything left is shown event by event. For example, Ctrl down, c pressed and released,
        // Ctrl up gives [D17]c[U17].
        out += std::string(e.up ? "[U" : "[D") + std::to_string(e.vk) + "]";
        ++i;
    }
    return out;
}

// Time moves only when the interpreter sleeps; every pump can run a scripted action.
class FakeClock : public PlaybackClock {
public:
    // Tests measure time only as differences of now, so the starting value just has to stay fixed.
    std::int64_t now = 1'000'000;
    int pumps = 0;
    // Called on each pump with the running count, starting at 1; tests use it to request an abort
    // at a chosen pump.
    std::function<void(int)> onPump;
    std::int64_t NowMs() override { return now; }
    void PumpMessages() override {
        ++pumps;
        if (onPump) onPump(pumps);
    }
    // Every Sleep moves time by at least 1 ms, even for zero or negative requests. A waiting loop
    // therefore always makes progress, and a measured elapsed time of 0 means no Sleep ran.
    void Sleep(std::int64_t ms) override { now += std::max<std::int64_t>(ms, 1); }
};

struct Message {
    std::string caption;
    std::string text;
};

class FakeWindows : public PlayerWindows {
public:
    std::vector<Message> messages;
    std::vector<Message> boxes;  // text-box command
    std::uint16_t repeatCount = 0;
    std::vector<bool> pauseAnswers;  // true = resume; empty = resume
    struct PauseCall {
        int top, left;
        std::string text;
    };
    std::vector<PauseCall> pauses;
    std::optional<std::string> savePath;
    std::vector<std::string> promptTitles;

    // The messages shown so far, each as "caption|text".
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        for (const Message& m : messages) out.push_back(m.caption + "|" + m.text);
        return out;
    }
    void DoAMessage(const std::string& c, const std::string& t) override { messages.push_back({c, t}); }
    void MyMessage(const std::string& c, const std::string& t) override { boxes.push_back({c, t}); }
    std::uint16_t DoRepPrompt() override { return repeatCount; }
    // Each pause is recorded, then answered with the front of the queue. Once the queue is empty,
    // every further pause resumes.
    bool PauseMacro(int top, int left, const std::string& text) override {
        pauses.push_back({top, left, text});
        if (pauseAnswers.empty()) return true;
        const bool answer = pauseAnswers.front();
        pauseAnswers.erase(pauseAnswers.begin());
        return answer;
    }
    // The fixed 800×600 screen is what the pause-placement test computes its expected positions
    // from.
    int ScreenWidth() override { return 800; }
    int ScreenHeight() override { return 600; }
    // Records the dialog title and answers with savePath; its default of no value acts as a
    // cancelled dialog.
    std::optional<std::string> PromptSavePath(const std::string& title, const std::string&,
                                              const std::string&, bool) override {
        promptTitles.push_back(title);
        return savePath;
    }
    bool windowClosed = false;  // a window of the player closed since the last question
    // Reports windowClosed and clears it, so only the first question after a test sets it gets
    // true.
    bool AwaitFocusBack() override { return std::exchange(windowClosed, false); }
};

class FakeClipboard : public ClipboardAccess {
public:
    std::string text;                 // Windows-1252
    std::optional<std::string> utf8;  // set: the clipboard's text whole, in UTF-8
    QImage image;
    // When utf8 is set it is the source for both reads, and Text() converts it to Windows-1252.
    std::string Text() override { return utf8 ? win::Utf8ToCp1252(*utf8) : text; }
    // Setting Windows-1252 text drops any UTF-8 text, so the two can never disagree.
    void SetText(const std::string& t) override {
        text = t;
        utf8.reset();
    }
    std::string TextUtf8() override { return utf8 ? *utf8 : win::Cp1252ToUtf8(text); }
    // The UTF-8 text stays whole, while text holds its converted form.
    void SetTextUtf8(const std::string& t) override {
        utf8 = t;
        text = win::Utf8ToCp1252(t);
    }
    // A null image counts as a clipboard with no picture; out is then left untouched.
    bool Image(QImage& out) override {
        if (image.isNull()) return false;
        out = image;
        return true;
    }
    void SetImage(const QImage& i) override { image = i; }
};

class FakeDesktop : public PlayerDesktop {
public:
    std::vector<std::string> windows;  // titles that can be activated
    std::vector<std::string> opened;
    // Matches when the title is part of any listed window title, so "Notes" activates "Untitled -
    // Notes".
    bool ActivateWindow(const std::string& title) override {
        for (const auto& w : windows)
            if (w.find(title) != std::string::npos) return true;
        return false;
    }
    bool OpenDocument(const std::string& address) override {
        opened.push_back(address);
        return true;
    }
    std::optional<std::string> Decrypt(const std::string& cipher) override {
        return DecryptMacroText(cipher);
    }
};

// An in-memory macro file with a lock that can be held by "another user".
class FakeMacros : public MacroControlHost {
public:
    struct Macro {
        std::string nickname;
        std::string text;
        std::uint16_t activation = 30000;
        std::uint16_t scope = 1;
        // Enabled() reports enabledInTable. enabledInFile is written only through SetMacroEnabled,
        // so tests can check the two flags apart.
        bool enabledInFile = true;
        bool enabledInTable = true;
        std::vector<std::uint16_t> items;
    };
    std::vector<Macro> macros;
    // Returns a reference into macros. A later Add can reallocate the vector and leave that
    // reference dangling, so set fields before adding the next macro.
    Macro& Add(std::string nickname, std::string text) {
        Macro m;
        m.nickname = std::move(nickname);
        m.text = std::move(text);
        macros.push_back(std::move(m));
        return macros.back();
    }
    bool lockHeldElsewhere = false;
    // Each host call appends a short tag, such as "delete2" or "table1off", so tests can compare
    // the exact order of calls.
    std::vector<std::string> log;
    std::string macroFileName;

    // Macro numbers n are 1-based. at() throws for a number outside the list.
    int MacroCount() override { return int(macros.size()); }
    std::string Nickname(int n) override { return macros.at(n - 1).nickname; }
    std::uint16_t ActivationCode(int n) override { return macros.at(n - 1).activation; }
    std::uint16_t Scope(int n) override { return macros.at(n - 1).scope; }
    bool Enabled(int n) override { return macros.at(n - 1).enabledInTable; }
    std::optional<std::string> MacroText(int n) override { return macros.at(n - 1).text; }
    std::vector<std::uint16_t> PopupItems(int n) override { return macros.at(n - 1).items; }
    void SavePopupItems(int n, const std::vector<std::uint16_t>& items) override {
        macros.at(n - 1).items = items;
        log.push_back("save" + std::to_string(n));
    }
    void DeleteMacroRecord(int n) override {
        macros.erase(macros.begin() + (n - 1));
        log.push_back("delete" + std::to_string(n));
    }
    void SetMacroEnabled(int n, bool e) override {
        macros.at(n - 1).enabledInFile = e;
        log.push_back("file" + std::to_string(n) + (e ? "on" : "off"));
    }
    void SetTriggerEnabled(int n, bool e) override {
        macros.at(n - 1).enabledInTable = e;
        log.push_back("table" + std::to_string(n) + (e ? "on" : "off"));
    }
    void ReloadMacroFile() override { log.push_back("reload"); }
    void LoadMacroFile(const std::string& path) override { log.push_back("load " + path); }
    void SetMacroFileName(const std::string& path) override {
        macroFileName = path;
        log.push_back("name " + path);
    }
    bool FileInUse() override {
        // Logs "lock" when the file is free and "inuse" when lockHeldElsewhere is set; the answer
        // returned is that flag.
        log.push_back(lockHeldElsewhere ? "inuse" : "lock");
        return lockHeldElsewhere;
    }
    void ReleaseSyncFile(int changes) override { log.push_back("release" + std::to_string(changes)); }
    void UseLockFileOf(const std::string& path) override { log.push_back("lockfile " + path); }
    void GetSwapFile() override { log.push_back("swapkeys"); }
    void SetHotKeys() override { log.push_back("hotkeys"); }
    void CheckAndSetTime() override { log.push_back("schedule"); }
    void ClearMenuTaskIcon() override { log.push_back("trayoff"); }
    void DoMenuTaskIcon() override { log.push_back("trayon"); }
    void TellOtherPlayers() override { log.push_back("others"); }
    void PostEditor(std::uint32_t code, std::int32_t value) override {
        log.push_back("editor" + std::to_string(code) + ":" + std::to_string(value));
    }
};

// A family that records the tokens it gets and answers as told.
class RecordingFamily : public CommandFamily {
public:
    // seen is held by reference, so the vector must outlive the family.
    explicit RecordingFamily(std::vector<std::string>& seen, CommandOutcome outcome)
        : seen_(seen), outcome_(outcome) {}
    // Records the token text and returns the same outcome on every call.
    CommandOutcome Run(MacroPlayer&, const CommandToken& token) override {
        seen_.push_back(std::string(token.text));
        return outcome_;
    }

private:
    std::vector<std::string>& seen_;
    CommandOutcome outcome_;
};

// One interpreter over fresh doubles.
struct Rig {
    // Members are built in declaration order. input refers to screen's desktop and control, and
    // player refers to all the others, so player must stay last.
    SimScreen screen;
    win::sim::SimInput input{screen.desktop, screen.control};
    FakeClock clock;
    FakeWindows windows;
    FakeClipboard clipboard;
    FakeDesktop desktop;
    FakeMacros macros;
    CommandFamilies families;
    MacroPlayer player{PlayerServices{input, clock, windows, clipboard, desktop, macros, families,
                                      screen.desktop, screen.control}};

    // Plays a whole macro the way a trigger does and returns what was typed.
    std::string Play(std::string_view text, bool capsLockWasOn = false) {
        player.BeginMacro(capsLockWasOn);
        player.DoMacro(text, 1, 1, 1, true);
        // input.log is never cleared, so a second Play on the same Rig returns everything typed
        // since the Rig was made.
        return Typed(input.log);
    }
};

}  // namespace tessaro::testing
