/*
 * Watches the characters the user types, one message at a time, and decides when a typed
 * abbreviation should run its macro. Receive keeps a short rolling buffer of abbreviation
 * characters and chooses when to test it. In prefix mode it tests after every character; in suffix
 * mode it tests only on a delimiter. TestIt matches the buffer against the enabled abbreviation
 * macros and picks one by scope: window first, then program, then global. It also works out how
 * many characters to erase, whether to capitalise, and which delimiter to retype. The buffer, the
 * last delimiter and the Caps Lock flag persist between calls, and the buffer is emptied after
 * every match.
 */
#include "player/abbrev/abbreviation_machine.h"

#include <algorithm>
#include <cstring>
#include <optional>

#include "foundation/config_record.h"
#include "macro/macro_record.h"
#include "player/engine/trigger_dispatch.h"
#include "player/engine/window_activation.h"
#include "protocol/glob_data.h"

namespace tessaro {

namespace {

// The buffer never holds more than this many characters, whatever the prefix length.
constexpr std::size_t kBufferCapacity = 20;
// Room kept after the prefix: a prefix of 2 characters gives a limit of min(20, 2 + 10) = 12.
constexpr std::size_t kBufferBeyondPrefix = 10;
constexpr char kBackspace = 8;
constexpr char kEnter = 13;

// An empty tail always matches, but TestIt never passes an empty abbreviation.
bool EndsWith(std::string_view text, std::string_view tail) {
    return text.size() >= tail.size() && text.substr(text.size() - tail.size()) == tail;
}

// The c != 0 test is needed because strchr would find the string's terminating NUL for 0; these
// characters are also abbreviation characters, so they can end one abbreviation and start the
// next.
bool IsPunctuationDelimiter(unsigned char c) { return c != 0 && std::strchr("!,-.;?", c); }

}  // namespace

// Only ASCII letters, digits and the listed symbols count; any byte of 128 or more is not an
// abbreviation character, so it empties the buffer in Receive.
bool IsAbbreviationChar(unsigned char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    return c != 0 && std::strchr("!#$%&*+,-./;<=>?@\\^_", c);
}

AbbrevDecision AbbreviationMachine::Receive(std::uint32_t wParam, std::int32_t lParam,
                                            const TConfigRecord& config, const TGlobData& glob,
                                            const AbbrevActivity& activity, ForegroundInfo& foreground) {
    if (glob.MacroCount <= 0 || !glob.HasAbbreviations) return {};
    // A reset empties the buffer even when it holds a possible match.
    if (wParam == kAbbrevReset) {
        buffer_.clear();
        return {};
    }
    // Set again on every message, so only the message that completes the abbreviation decides the
    // flag the decision carries.
    capsLockWasOn_ = wParam == kAbbrevCapsLock;
    // Any client may post this message: only the low byte is a character.
    const auto c = static_cast<unsigned char>(lParam & 0xFF);
    // Backspace keeps the buffer in step with the user's editing; extra Backspaces on an empty
    // buffer do nothing.
    if (c == kBackspace) {
        if (!buffer_.empty()) buffer_.pop_back();
        return {};
    }
    const bool suffix = config.SnipraUseSuffix;
    const bool punctuation = config.SnipraUsePunctuation;
    AbbrevDecision decision;
    if (IsAbbreviationChar(c)) {
        // A punctuation delimiter is first tested as the end of an abbreviation; if nothing runs,
        // it is still buffered as an ordinary character, and any warning is returned with it.
        if (suffix && punctuation && IsPunctuationDelimiter(c)) {
            delimiter_ = static_cast<char>(c);
            decision = TestIt(config, glob, activity, foreground);
            if (decision.macro) return decision;
        }
        const std::size_t limit =
            std::min(kBufferCapacity, config.SnipraPrefixKeys.str().size() + kBufferBeyondPrefix);
        Append(c, limit);
        // In suffix mode the match waits for a delimiter instead.
        if (!suffix) decision = TestIt(config, glob, activity, foreground);
        return decision;
    }
    // Any other character, including a delimiter that was just tested, breaks the word and empties
    // the buffer.
    if (suffix && (c == ' ' || c == kEnter || (punctuation && c == ':'))) {
        delimiter_ = static_cast<char>(c);
        decision = TestIt(config, glob, activity, foreground);
    }
    buffer_.clear();
    return decision;
}

void AbbreviationMachine::Append(unsigned char c, std::size_t limit) {
    buffer_ += static_cast<char>(c);
    // Keeps only the last `limit` characters: "abcdefghijklm" (13) with a limit of 12 becomes
    // "bcdefghijklm".
    if (buffer_.size() > limit) buffer_.erase(0, buffer_.size() - limit);
}

AbbrevDecision AbbreviationMachine::TestIt(const TConfigRecord& config, const TGlobData& glob,
                                           const AbbrevActivity& activity, ForegroundInfo& foreground) {
    const bool suffix = config.SnipraUseSuffix;
    const std::string prefixKeys = config.SnipraPrefixKeys.str();
    // The prefix applies only in prefix mode; in suffix mode the delimiter plays its part.
    const std::string prefix = suffix ? std::string() : prefixKeys;
    // Quick exit when the prefix key appears nowhere in the buffer.
    if (!prefix.empty() && buffer_.find(prefix) == std::string::npos) return {};

    // Whole buffer, or (mended) the buffer's end: a match anywhere else would leave the
    // characters after it typed and erase the wrong ones.
    const bool whole = config.SnipraSolitaryUsage || suffix;
    const std::string upperBuffer = UpperCase1252(buffer_);
    int candidates[kMaxAbbrevCandidates];
    int count = 0;
    // Macros are numbered from 1, and the count is clamped to the array size.
    const int macros = std::min<int>(glob.MacroCount, kMaxMacros);
    for (int n = 1; n <= macros && count < kMaxAbbrevCandidates; ++n) {
        if (!glob.Enabled[n] || glob.ActivationCode[n] != acAbbreviation) continue;
        const std::string abbreviation = config.MacroAbbreviations[n].str();
        if (abbreviation.empty()) continue;  // would match on every delimiter
        const std::string wanted = prefix + abbreviation;
        // Case mode 2 compares exactly; any other mode compares both sides upper-cased.
        const bool exactCase = config.MacroAbbrevCases[n] == 2;
        const std::string& typed = exactCase ? buffer_ : upperBuffer;
        const std::string key = exactCase ? wanted : UpperCase1252(wanted);
        // Candidates are gathered in ascending macro number, so the lowest number wins within a
        // scope.
        if (whole ? typed == key : EndsWith(typed, key)) candidates[count++] = n;
    }
    if (count == 0) return {};

    // Popup, capture and pause are checked in that order for the warning; a running playback
    // refuses without any warning.
    AbbrevDecision refused;
    if (activity.popupShowing)
        refused.warning = kPopupShowingWarning;
    else if (activity.capturing)
        refused.warning = kCaptureRunningWarning;
    else if (activity.paused)
        refused.warning = kPausedWarning;
    if (!refused.warning.empty() || activity.playing) return refused;

    int chosen = 0;
    const auto firstOf = [&](std::uint16_t scope, auto&& fits) {
        for (int i = 0; i < count && !chosen; ++i)
            if (glob.Scope[candidates[i]] == scope && fits(candidates[i])) chosen = candidates[i];
    };
    // The programs' own windows are no window or program a scoped abbreviation names.
    std::optional<std::string> program;
    // The foreground program is read at most once per test, and only if a window or program scope
    // needs it.
    const auto foreign = [&] {
        if (!program) program = foreground.Program();
        return !IsOwnModule(UpperCase1252(*program));
    };
    firstOf(scWindow, [&, title = std::string(), asked = false](int n) mutable {
        if (!asked) title = foreign() ? foreground.Title() : std::string(), asked = true;
        return ScopeTextMatches(glob.ScopeText[n].str(), title);
    });
    firstOf(scProgram,
            [&](int n) { return foreign() && ScopeTextMatches(glob.ScopeText[n].str(), *program); });
    firstOf(scGlobal, [](int) { return true; });
    if (!chosen) return {};

    const std::string abbreviation = config.MacroAbbreviations[chosen].str();
    AbbrevDecision run;
    run.macro = chosen;
    // Erase mode 2 erases nothing. Otherwise, prefix ";" with "sig" erases 1 + 3 = 4 characters,
    // and suffix mode erases "sig" plus its delimiter, also 4.
    if (config.MacroAbbrevErases[chosen] != 2)
        run.backspaces = static_cast<int>((suffix ? 1 : prefixKeys.size()) + abbreviation.size());
    // The first letter the user typed of the abbreviation itself, never the prefix key.
    const char first = buffer_[buffer_.size() - abbreviation.size()];
    // Case mode 1 capitalises the macro's text when the user typed the abbreviation's first letter
    // in upper case.
    run.capitalise = config.MacroAbbrevCases[chosen] == 1 && first >= 'A' && first <= 'Z';
    run.retype = suffix && config.SnipraRetypeSuffix;
    run.delimiter = delimiter_;
    run.capsLockWasOn = capsLockWasOn_;
    // Emptied so the characters that follow start a new word.
    buffer_.clear();
    return run;
}

}  // namespace tessaro
