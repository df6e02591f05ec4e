/*
 * Plays a macro text into the focused window one step at a time. Play runs the passes of a text;
 * NextStep reads the next character or command, and RunToken carries the command out. Repeat
 * bodies, counters, clipboard text, files, decrypted text and other macros go back into Play
 * through PlayNested, so depth is bounded by nesting and run counters. One abort state is checked
 * before every step at every level. A text marked untrusted keeps that mark in all the texts
 * nested inside it.
 */
#include "player/engine/macro_player.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "platform/cp1252.h"
#include "platform/virtual_keys.h"
#include "player/engine/macro_control.h"
#include "player/engine/web_address.h"
#include "macro/text_file.h"

namespace tessaro {
namespace {

constexpr std::uint8_t kVkCapsLock = 20;
constexpr std::string_view kEndRepeat = "<ENDREP>";

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Returns an empty string for a missing argument, so commands with optional fields need no size
// checks.
std::string Arg(const Token& token, std::size_t i) {
    return i < token.args.size() ? std::string(token.args[i]) : std::string();
}

// Keys and text typed where the user types: the user's own keys may wait behind them.
bool OnlyTypes(TokenKind kind) {
    using K = TokenKind;
    // A kind counts as typing when it is a character-producing command or when its spec has a key
    // action.
    switch (kind) {
        case K::None: return false;
        case K::AltCode:
        case K::Alt4Code:
        case K::Counter4:
        case K::Counter3:
        case K::Counter2:
        case K::Counter1:
        case K::Rem:
        case K::Date:
        case K::DateOffset:
        case K::Time: return true;
        default: return SpecOf(kind).key != KeyAction::None;
    }
}

}  // namespace

// Typing kinds first, then pacing, repeats, special keys, mouse buttons, wheel and mouse moves;
// everything else is refused.
bool AllowedInUntrustedText(TokenKind kind) {
    if (OnlyTypes(kind)) return true;
    using K = TokenKind;
    switch (kind) {
        case K::Delay:
        case K::TDelay:
        case K::Speed:
        case K::Msd:
        case K::Repeat:
        case K::Rep:
        case K::EndRep:
        case K::SpKey:
        case K::SpMse:
        case K::LDn:
        case K::LUp:
        case K::LClk:
        case K::LDClk:
        case K::RDn:
        case K::RUp:
        case K::RClk:
        case K::RDClk:
        case K::MDn:
        case K::MUp:
        case K::MClk:
        case K::MDClk:
        case K::Wfw:
        case K::Wbw:
        case K::Mmp:
        case K::Mms:
        case K::Mmw:
        case K::Mmc: return true;
        default: return false;
    }
}

namespace {

// Every lambda holds a reference, so the player and the services must outlive the synthesis object
// that stores these hooks.
SynthesisHooks HooksFor(MacroPlayer& player, const PlayerServices& services) {
    using Clock = SynthesisHooks::Clock;
    PlaybackClock& clock = services.clock;
    PlayerWindows& windows = services.windows;
    return SynthesisHooks{
        [&clock] { clock.PumpMessages(); },
        [&player] { return player.Aborted(); },
        [&windows](const std::string& caption, const std::string& text) {
            windows.DoAMessage(caption, text);
        },
        [&clock] { return Clock::time_point(std::chrono::milliseconds(clock.NowMs())); },
        [&clock](Clock::duration left) {
            // Short turns keep the abort action and timers live during long waits.
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(left).count();
            // Waits in slices of 1 to 20 ms, whatever remains. For 250 ms left it sleeps 20; for 0
            // or a negative remainder it still sleeps 1.
            clock.Sleep(std::clamp<std::int64_t>(ms, 1, 20));
        },
    };
}

}  // namespace

// HooksFor reads services_, which is declared before synth_ and so is already built when synth_ is
// constructed.
MacroPlayer::MacroPlayer(PlayerServices services)
    : services_(services),
      synth_(services.input, services.winDesktop, services.windowControl, HooksFor(*this, services_)) {}

void MacroPlayer::BeginMacro(bool capsLockWasOn) {
    synth_.BeginMacro();
    abort_ = Abort::None;
    capsLockWasOn_ = capsLockWasOn;
    macroRunDepth_ = 0;
    nestingDepth_ = 0;
    // Reader pacing counts from the start of this macro, not from the end of the last one.
    readerAskedMs_ = services_.clock.NowMs();
    typedSinceAsked_ = 0;
}

void MacroPlayer::DoMacro(std::string_view text, std::int64_t count, std::int64_t start, std::int64_t step,
                          bool outer) {
    Play(text, count, start, step, outer, false);
}

void MacroPlayer::Play(std::string_view text, std::int64_t count, std::int64_t start, std::int64_t step,
                       bool outer, bool untrusted) {
    if (Aborted()) return;
    // Texts from files can nest repeats and themselves without end; the stack cannot.
    if (nestingDepth_ >= kMaxNestingDepth) {
        services_.windows.DoAMessage("Macro Nesting Error", "The macro nests repeats and texts more than " +
                                                                std::to_string(kMaxNestingDepth) +
                                                                " levels deep. Macro will abort.");
        EndMacroAfterMessage();
        return;
    }
    // Raises the depth on entry and lowers it on every return path, including early aborts.
    struct Level {
        int& depth;
        explicit Level(int& d) : depth(++d) {}
        ~Level() { --depth; }
    } level(nestingDepth_);
    // A count of zero or less plays nothing, which is how a repeat prompt closed without a number
    // skips its body.
    for (std::int64_t pass = 1; pass <= count; ++pass) {
        if (Aborted()) return;
        // Counters read pass, start and step from this frame, so each pass types its own number.
        Frame frame{text, pass, start, step, untrusted};
        std::size_t p = 0;
        while (p < text.size()) {
            if (Aborted()) {
                // Only a requested abort shows the message. Setting Reported makes the outer
                // levels return silently, so the box appears once.
                if (abort_ == Abort::Requested) {
                    synth_.ReleaseHeldInput();  // no key stays down under the box
                    services_.windows.DoAMessage("Macro Abort", "Tessaro 99 macro has been aborted.");
                    abort_ = Abort::Reported;
                }
                return;
            }
            AwaitFocusBack();
            const Step step = NextStep(text, p);
            const TokenKind kind = step.token.kind;
            if (kind == TokenKind::None) {
                // The plain text behind it, up to what may be the next command.
                const std::size_t rest = p + step.length;
                // For "ab<X>" at p = 0 with a one-character step, rest is 1, the next '<' is at 2,
                // and "b" is handed over. With no '<', find gives npos and the rest of the text is
                // used.
                synth_.TextAhead(text.substr(rest, std::min(text.find('<', rest), text.size()) - rest));
                synth_.TypeChar(static_cast<unsigned char>(step.ch));
                // Cleared straight after the character, so stale look-ahead never reaches a later
                // command.
                synth_.TextAhead({});
                p += step.length;
            } else if (untrusted && !AllowedInUntrustedText(kind)) {
                // Only the '<' is consumed here; the command's name and fields then go through the
                // loop as plain characters.
                synth_.TypeChar('<');  // typed as plain text
                ++p;
            } else {
                // What the user typed during the text goes on before anything the user may
                // have to answer or wait through.
                if (!OnlyTypes(kind)) services_.input.HandOnUserKeys();
                p = RunToken(frame, p, step.token);
            }
            // Only typing steps count toward reader pacing; commands that wait or open windows do
            // their own waiting.
            if (kind == TokenKind::None || OnlyTypes(kind)) KeepUpWithReader();
            services_.clock.PumpMessages();
        }
    }
    // Not after an abort: in that case RunPause restores Caps Lock itself, or it is left as it is.
    if (outer && !Aborted()) RestoreCapsLock();
}

void MacroPlayer::AwaitFocusBack() {
    if (!services_.windows.AwaitFocusBack()) return;
    // Enter, Space or Esc that closed the window may still be down: held on, it would
    // repeat into the macro's window or press among the macro's keys.
    // A key held on past kKeysUpWaitMs (or stuck) no longer holds the macro, nor does it keep
    // an abort from ending it.
    PlaybackClock& clock = services_.clock;
    // One deadline covers all three keys, so the whole wait is at most 3000 ms, not 3000 ms per
    // key.
    const std::int64_t until = clock.NowMs() + kKeysUpWaitMs;
    for (const unsigned char vk : {win::VK_RETURN, win::VK_SPACE, win::VK_ESCAPE})
        services_.input.AwaitRelease(vk, [&] {
            clock.PumpMessages();
            return Aborted() || clock.NowMs() >= until;
        });
}

void MacroPlayer::KeepUpWithReader() {
    PlaybackClock& clock = services_.clock;
    // Returns until 32 typing steps or 20 ms have passed since the last check. Ten steps spread
    // over 25 ms already trigger a wait.
    if (++typedSinceAsked_ < kReaderAskEveryKeys && clock.NowMs() - readerAskedMs_ < kReaderAskEveryMs)
        return;
    typedSinceAsked_ = 0;
    // Typing runs no further ahead of what the reader has taken than twice this: a pause or
    // an abort stops what the user sees, not only what is sent.
    services_.input.AwaitKeysRead(kReaderWaitMs, [&] {
        clock.PumpMessages();
        return Aborted();
    });
    // Taken after the wait, so the wait itself does not count toward the next 20 ms.
    readerAskedMs_ = clock.NowMs();
}

// Sends Caps Lock again through two PostVKey calls, and only when it was on when the macro began.
void MacroPlayer::RestoreCapsLock() {
    if (!capsLockWasOn_) return;
    synth_.PostVKey(kVkCapsLock, false);
    synth_.PostVKey(kVkCapsLock, true);
}

// Returns next to go on, or text.size() to end this text; the caller's loop then stops at once.
std::size_t MacroPlayer::RunToken(Frame& frame, std::size_t p, const Token& token) {
    using K = TokenKind;
    const std::string_view text = frame.text;
    const std::size_t next = p + token.length;
    PlayerWindows& windows = services_.windows;

    switch (token.kind) {
        case K::Pause:
        // An aborted pause ends this text; Play's abort check then unwinds the outer levels.
        case K::PauseBasic: return RunPause(token) ? next : text.size();
        case K::TBox: windows.MyMessage(Arg(token, 0), Arg(token, 1)); return next;
        case K::Rem:
        case K::EndRep:
        case K::EndClip: return next;
        case K::Counter4:
        case K::Counter3:
        case K::Counter2:
        case K::Counter1: {
            // The index relies on Counter4 to Counter1 being consecutive in TokenKind. Width 0
            // means the number is never padded.
            static constexpr int kWidth[] = {4, 3, 2, 0};
            TypeCounter(frame, kWidth[int(token.kind) - int(K::Counter4)]);
            return next;
        }
        case K::ClipF:
        case K::ClipB:
        case K::ClipC:
        case K::ClipP:
        case K::ClipSG:
        case K::ClipST:
        case K::ClipAT: RunClipboardCommand(token); return next;
        case K::BegClip:
            // Nothing is put on the clipboard and the rest of this text is skipped.
            if (token.unterminated) return text.size();  // nothing to put, nothing typed
            services_.clipboard.SetText(Arg(token, 0));
            // A fixed pause after the clipboard changes.
            synth_.PauseForNoSpeed(0.05);
            return next;
        case K::ClipType:
        case K::ClipTypeI: {
            std::string clip = services_.clipboard.Text();
            if (token.kind == K::ClipTypeI) {
                std::erase_if(clip, [](char ch) { return ch == '\r' || ch == '\n'; });
            }
            // Clipboard text always plays as untrusted, whatever the current frame is.
            if (!clip.empty()) PlayNested(clip, true);
            return next;
        }
        case K::PromptRep:
        case K::Repeat:
        case K::Rep: return RunRepeat(frame, p, token);
        case K::MacRun: RunMacroByName(Arg(token, 0)); return next;
        case K::MacDel: DeleteMacroByName(services_.macros, windows, Arg(token, 0)); return next;
        case K::MacAct:
        case K::MacDeact:
            EnableMacroByName(services_.macros, windows, Arg(token, 0), token.kind == K::MacAct);
            return next;
        case K::Swap: SwapMacroFile(services_.macros, windows, Arg(token, 0)); return next;
        case K::EText:
            if (auto plain = services_.desktop.Decrypt(Arg(token, 0))) {
                // Decrypted text keeps the current frame's trust; it does not raise it.
                PlayNested(*plain, frame.untrusted);
            } else {
                windows.DoAMessage("Error", "The encrypted text of the macro could not be read.");
            }
            return next;
        case K::TFile: {
            const std::string path = Arg(token, 0);
            const auto bytes = ReadTextFile(win::FsPath::FromStored(path));
            if (!bytes) return next;  // unreadable files are skipped without a word
            std::string refused;
            // On failure, refused holds the character that has no Windows-1252 form, and it is
            // named in the message.
            if (const auto content = TextFileCp1252(*bytes, &refused))
                PlayNested(*content, frame.untrusted);
            else
                windows.DoAMessage("Error", "The text file " + Quoted(path) + " holds the character " +
                                                CharacterName(refused) + ", which a macro cannot type.");
            return next;
        }
        case K::Http: services_.desktop.OpenDocument(AddressWithScheme(Arg(token, 0), "http")); return next;
        case K::Ftp: services_.desktop.OpenDocument(AddressWithScheme(Arg(token, 0), "ftp")); return next;
        case K::Activate: {
            const std::string title = Arg(token, 0);
            // Success goes on; failure shows a message and ends the whole macro.
            if (services_.desktop.ActivateWindow(title)) return next;
            windows.DoAMessage("Activate Command Failed",
                               "Specified window title of " + Quoted(title) +
                                   " could not be found on your computer. Macro will abort.");
            EndMacroAfterMessage();
            return text.size();
        }
        default: break;
    }
    // The synthesis engine gets the first try at any token not handled above; whatever it declines
    // goes to a command family.
    if (synth_.PlayToken(token)) return next;  // keys, mouse, pacing and delays
    return RunFamily(token, text.substr(p, token.length)) ? next : text.size();
}

bool MacroPlayer::RunFamily(const Token& token, std::string_view text) {
    const auto id = FamilyOf(token.kind);
    CommandFamily* family = id ? services_.families.Find(*id) : nullptr;
    if (!family) {
        // For "<FOO:bar>" the first ':' is at 4, so "<FOO:" is named; with none of ":>{" present
        // the whole token text is shown.
        const std::size_t nameEnd = text.find_first_of(":>{");
        const std::string_view name = nameEnd == std::string_view::npos ? text : text.substr(0, nameEnd + 1);
        services_.windows.DoAMessage(
            "Command Not Available",
            "The command " + Quoted(name) + " is not available on this system. Macro will abort.");
        EndMacroAfterMessage();
        return false;
    }
    std::string rebuilt;
    // Other families get the token's source text as it stands.
    if (*id == CommandFamilyId::EMail) {
        // The sender gets the token through its last field and one closing '>'.
        rebuilt = "<EMAIL:" + Arg(token, 0) + ">";
        text = rebuilt;
    }
    // Done goes on, SkipRest ends this text quietly, and EndMacro ends the whole macro.
    switch (family->Run(*this, CommandToken{token, text})) {
        case CommandOutcome::Done: return true;
        case CommandOutcome::SkipRest: return false;
        case CommandOutcome::EndMacro: break;
    }
    EndMacroAfterMessage();
    return false;
}

std::size_t MacroPlayer::RunRepeat(Frame& frame, std::size_t p, const Token& token) {
    const std::string_view text = frame.text;
    std::int64_t count = 0;
    std::int64_t start = 1;
    std::int64_t step = 1;
    if (token.kind == TokenKind::PromptRep) {
        // Zero when the prompt closes without a number, so the body is skipped.
        count = services_.windows.DoRepPrompt();
    } else {
        // The arguments are read by index, so the parser must supply one field, or three for Rep.
        count = ArgInt(token.args[0]);
        if (token.kind == TokenKind::Rep) {
            start = ArgInt(token.args[1]);
            step = ArgInt(token.args[2]);
        }
    }
    const std::size_t bodyStart = p + token.length;
    // The body ends at the matching end-repeat, which is searched for with nesting taken into
    // account.
    const std::size_t end = FindMatchingEndRep(text, bodyStart);
    if (end == std::string_view::npos) {
        services_.windows.DoAMessage(
            "Repeat Error",
            "No \"End Repeat\" that matches the initial repeat specified in the macro. "
            "Macro will abort.");
        abort_ = Abort::Requested;
        // For a text of length 10 it returns 9. The loop still runs, finds the Requested abort,
        // releases held input and shows the abort box.
        return text.size() - 1;  // the next step reports the abort
    }
    // The body is played as its own text with this repeat's counter values and the current trust.
    Play(text.substr(bodyStart, end - bodyStart), count, start, step, false, frame.untrusted);
    if (Aborted()) return text.size();
    // Skips past the end-repeat tag, whose length is taken from kEndRepeat.
    return end + kEndRepeat.size();
}

bool MacroPlayer::RunPause(const Token& token) {
    PlayerWindows& windows = services_.windows;
    const int width = windows.ScreenWidth();
    const int height = windows.ScreenHeight();
    // Centres the pause window by default: on 1024 x 768, top is 337 and left is 400.
    int top = (height - 94) / 2;
    int left = (width - 224) / 2;
    std::string message;
    if (token.kind == TokenKind::Pause) {
        message = Arg(token, 2);
        // One 19-pixel line per 30 characters plus one; a 65-character message needs 57 pixels.
        const int textHeight = message.empty() ? 0 : 19 * int(message.size() / 30) + 19;
        // The position asked for is capped so that the window and its text stay on the screen.
        top = int(std::min<std::int64_t>(ArgInt(token.args[0]), height - 94 - textHeight));
        left = int(std::min<std::int64_t>(ArgInt(token.args[1]), width - 224));
    }
    if (windows.PauseMacro(top, left, message)) return true;
    // Abort from the pause window ends the whole macro, nested texts included.
    RestoreCapsLock();
    EndMacroAfterMessage();
    return false;
}

void MacroPlayer::RunMacroByName(const std::string& name) {
    if (macroRunDepth_ >= kMaxMacroRunDepth) {
        services_.windows.DoAMessage("Macro Run Error", "Macro " + Quoted(name) + " runs macros more than " +
                                                            std::to_string(kMaxMacroRunDepth) +
                                                            " levels deep. Macro will abort.");
        EndMacroAfterMessage();
        return;
    }
    const auto text = FindMacroText(services_.macros, name);
    // An unknown name does nothing and the macro goes on.
    if (!text) return;
    ++macroRunDepth_;
    // The other macro plays as trusted text, like a macro started on its own.
    PlayNested(*text, false);
    --macroRunDepth_;
}

void MacroPlayer::TypeCounter(const Frame& frame, int width) {
    // Pass 3 with step 5 and start 10 gives 20; at width 4 this is typed as "0020".
    std::string digits = std::to_string((frame.pass - 1) * frame.step + frame.start);
    if (int(digits.size()) < width) digits.insert(0, width - digits.size(), '0');
    // The digits are typed through Play, so they are paced like any other typed text.
    PlayNested(digits, frame.untrusted);
}

}  // namespace tessaro
