// The abbreviation stream: what completes an abbreviation, what is erased, what stays in
// the buffer, and which macro runs.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/config_record.h"
#include "macro/macro_record.h"
#include "player/abbrev/abbreviation_machine.h"
#include "player/engine/trigger_dispatch.h"
#include "protocol/glob_data.h"

namespace tessaro {
namespace {

// Each call to Title or Program bumps asked before returning its string, so a test can tell
// whether the machine looked at the foreground window at all.
class FakeForeground : public ForegroundInfo {
public:
    std::string title = "Untitled - Notes", program = "NOTES";
    int asked = 0;
    std::string Title() override { return ++asked, title; }
    std::string Program() override { return ++asked, program; }
};

// The feeding loop and the default settings for the stream tests. SetUp starts every test in
// suffix mode with the delimiter retyped; tests switch to prefix mode by clearing SnipraUseSuffix.
class AbbreviationStream : public ::testing::Test {
protected:
    void SetUp() override {
        config_->SnipraUseSuffix = true;
        config_->SnipraRetypeSuffix = true;
    }
    // Adds macro n with an abbreviation.
    void Add(int n, const std::string& abbreviation, std::uint16_t caseRule = 3,
             std::uint16_t scope = scGlobal, const std::string& scopeText = "") {
        // The count is only ever raised, so adding macros out of order keeps all of them within
        // MacroCount. Calling Add again for the same n overwrites its settings, which is how the
        // case-rule test changes rules.
        glob_->MacroCount = std::max<int>(glob_->MacroCount, n);
        glob_->HasAbbreviations = 1;
        glob_->Enabled[n] = 1;
        glob_->ActivationCode[n] = acAbbreviation;
        glob_->Scope[n] = scope;
        glob_->ScopeText[n] = scopeText;
        config_->MacroAbbreviations[n] = abbreviation;
        config_->MacroAbbrevCases[n] = caseRule;
        // Erase setting 1 makes the decision carry backspaces; 2 leaves the typed text in place
        // (backspaces 0, as the last test shows).
        config_->MacroAbbrevErases[n] = 1;
    }
    // Types the characters; the decision of the last one that decided something.
    AbbrevDecision Type(const std::string& text, std::uint32_t wParam = 0) {
        AbbrevDecision last;
        for (char c : text) {
            AbbrevDecision d = machine_.Receive(wParam, static_cast<unsigned char>(c), *config_, *glob_,
                                                activity_, foreground_);
            // A character that decides nothing is skipped, so a later quiet character cannot hide
            // an earlier match or warning.
            if (d.macro || !d.warning.empty()) last = d;
        }
        return last;
    }

    std::unique_ptr<TConfigRecord> config_ = std::make_unique<TConfigRecord>();
    std::unique_ptr<TGlobData> glob_ = std::make_unique<TGlobData>();
    AbbrevActivity activity_;
    FakeForeground foreground_;
    AbbreviationMachine machine_;
};

TEST_F(AbbreviationStream, SuffixModeErasesTheWordAndItsDelimiterAndTypesTheDelimiterAgain) {
    Add(1, "sig");
    EXPECT_EQ(Type("hello").macro, 0);
    EXPECT_EQ(Type(" ").macro, 0);
    const AbbrevDecision d = Type("sig ");
    EXPECT_EQ(d.macro, 1);
    // Four backspaces: the three letters of "sig" and the space that completed it, which retype
    // then types again.
    EXPECT_EQ(d.backspaces, 4);
    EXPECT_TRUE(d.retype);
    EXPECT_EQ(d.delimiter, ' ');
    EXPECT_FALSE(d.capitalise);
    EXPECT_EQ(machine_.buffer(), "");

    // With retyping off the delimiter is still reported, but only as information.
    config_->SnipraRetypeSuffix = false;
    const AbbrevDecision enter = Type("sig\r");
    EXPECT_EQ(enter.macro, 1);
    EXPECT_FALSE(enter.retype);
    EXPECT_EQ(enter.delimiter, '\r');
    // Without the delimiter nothing runs, and a word ending in it is no match.
    EXPECT_EQ(Type("sig").macro, 0);
    EXPECT_EQ(Type("x").macro, 0);
    EXPECT_EQ(Type(" ").macro, 0);
}

TEST_F(AbbreviationStream, PrefixModeRunsAtTheLastCharacterAndErasesThePrefixToo) {
    config_->SnipraUseSuffix = false;
    config_->SnipraPrefixKeys = ";";
    Add(1, "ad");
    EXPECT_EQ(Type(";a").macro, 0);
    const AbbrevDecision d = Type("d");
    EXPECT_EQ(d.macro, 1);
    // Three backspaces: the prefix ';' and the two letters. Prefix mode fires on the
    // abbreviation's last letter, with no delimiter.
    EXPECT_EQ(d.backspaces, 3);
    EXPECT_FALSE(d.retype);
    // Without the prefix key nothing runs.
    EXPECT_EQ(Type("ad").macro, 0);
}

TEST_F(AbbreviationStream, CaseRulesDecideMatchAndCapitalisation) {
    // Rule 1 matches in any case and capitalises when the first letter was typed upper-case. Rule
    // 2 needs the exact case. Rule 3 matches in any case and never capitalises.
    Add(1, "sig", 1);
    EXPECT_TRUE(Type("Sig ").capitalise);
    EXPECT_FALSE(Type("sig ").capitalise);
    EXPECT_EQ(Type("SIG ").macro, 1);

    Add(1, "sig", 2);
    EXPECT_EQ(Type("Sig ").macro, 0);
    EXPECT_EQ(Type("sig ").macro, 1);

    Add(1, "sig", 3);
    const AbbrevDecision ignored = Type("SiG ");
    EXPECT_EQ(ignored.macro, 1);
    EXPECT_FALSE(ignored.capitalise);
}

TEST_F(AbbreviationStream, CaseRuleOneReadsTheTypedAbbreviationNotThePrefixKey) {
    config_->SnipraUseSuffix = false;
    config_->SnipraPrefixKeys = ";";
    Add(1, "ad", 1);
    EXPECT_TRUE(Type(";Ad").capitalise);
    EXPECT_FALSE(Type(";ad").capitalise);
    config_->SnipraPrefixKeys = "Q";
    // An upper-case prefix key does not count as a capital letter, because only the characters
    // after the prefix are read.
    EXPECT_FALSE(Type("Qad").capitalise);
}

TEST_F(AbbreviationStream, WithoutSolitaryUsageTheAbbreviationMayEndALongerWord) {
    config_->SnipraUseSuffix = false;
    Add(1, "sig");
    const AbbrevDecision d = Type("xsig");
    EXPECT_EQ(d.macro, 1);
    // No prefix keys are set here, so only the trailing "sig" is erased and the 'x' stays.
    EXPECT_EQ(d.backspaces, 3);
    config_->SnipraSolitaryUsage = true;
    EXPECT_EQ(Type("xsig").macro, 0);
    // The reset empties the buffer, so the next "sig" stands on its own.
    machine_.Receive(kAbbrevReset, 0, *config_, *glob_, activity_, foreground_);
    EXPECT_EQ(Type("sig").macro, 1);
}

TEST_F(AbbreviationStream, ARefusedMatchDoesNotRunAtTheNextCharacter) {
    config_->SnipraUseSuffix = false;
    Add(1, "sig");
    activity_.popupShowing = true;
    EXPECT_EQ(Type("sig").warning, kPopupShowingWarning);
    activity_.popupShowing = false;
    // "sigx" no longer ends with the abbreviation: running now would erase "igx".
    EXPECT_EQ(Type("x").macro, 0);
    // The buffer is now "sigxsig", which ends with the abbreviation again.
    EXPECT_EQ(Type("sig").macro, 1);
}

TEST_F(AbbreviationStream, PunctuationDelimitsInSuffixMode) {
    config_->SnipraUsePunctuation = true;
    Add(1, "sig");
    const AbbrevDecision colon = Type("sig:");
    EXPECT_EQ(colon.macro, 1);
    EXPECT_EQ(colon.delimiter, ':');
    // A colon that completes nothing still empties the buffer, unlike the exclamation mark below.
    Type("abc:");
    EXPECT_EQ(machine_.buffer(), "");
    const AbbrevDecision bang = Type("sig!");
    EXPECT_EQ(bang.macro, 1);
    EXPECT_EQ(bang.delimiter, '!');
    EXPECT_EQ(machine_.buffer(), "");
    // An exclamation mark that completes nothing stays in the buffer.
    Type("abc!");
    EXPECT_EQ(machine_.buffer(), "abc!");
    // Without punctuation a colon is just another character.
    config_->SnipraUsePunctuation = false;
    EXPECT_EQ(Type("sig:").macro, 0);
    EXPECT_EQ(Type("sig!").macro, 0);
}

TEST_F(AbbreviationStream, TheBufferKeepsTheLastCharactersAndEmptiesOnOtherKeys) {
    Add(1, "sig");
    Type("abcdefghijkl");
    // Suffix mode keeps the last ten characters: twelve typed leave "cdefghijkl".
    EXPECT_EQ(machine_.buffer(), "cdefghijkl");
    config_->SnipraUseSuffix = false;
    config_->SnipraPrefixKeys = ";;";
    Type("abcdefghijklmn");
    // With the two-character prefix the buffer keeps twelve characters instead of ten: after the
    // fourteen more, the last twelve remain.
    EXPECT_EQ(machine_.buffer(), "cdefghijklmn");
    Type("\t");
    EXPECT_EQ(machine_.buffer(), "");
    Type("sigg");
    // Character 8 (ASCII backspace) removes the last buffered character: "sigg" becomes "sig".
    machine_.Receive(0, 8, *config_, *glob_, activity_, foreground_);
    EXPECT_EQ(machine_.buffer(), "sig");
    // A reset message empties the buffer and does not add the character it carries.
    machine_.Receive(kAbbrevReset, 's', *config_, *glob_, activity_, foreground_);
    EXPECT_EQ(machine_.buffer(), "");
}

TEST_F(AbbreviationStream, HostileMessagesNeverGrowTheBuffer) {
    config_->SnipraUseSuffix = false;
    config_->SnipraPrefixKeys = "xy";
    Add(1, "sig");
    for (int i = 0; i < 5000; ++i) {
        // The first argument cycles through arbitrary values and the character has high bits set.
        // Whatever they are, the buffer stays within twenty and finishes as twelve 'a's, its limit
        // with this two-key prefix.
        machine_.Receive(static_cast<std::uint32_t>(i * 7919), 0x7FFFFF00 | 'a', *config_, *glob_, activity_,
                         foreground_);
        ASSERT_LE(machine_.buffer().size(), 20u);
    }
    EXPECT_EQ(machine_.buffer(), std::string(12, 'a'));
}

TEST_F(AbbreviationStream, EmptyAndDisabledAbbreviationsNeverMatch) {
    Add(1, "");
    Add(2, "sig");
    glob_->Enabled[2] = 0;
    // An empty abbreviation does not match even a lone delimiter.
    EXPECT_EQ(Type(" ").macro, 0);
    EXPECT_EQ(Type("sig ").macro, 0);
    glob_->Enabled[2] = 1;
    glob_->ActivationCode[2] = acScheduled;
    EXPECT_EQ(Type("sig ").macro, 0);
}

TEST_F(AbbreviationStream, NothingIsDecidedWithoutAbbreviationsOrWhileAMacroPlays) {
    Add(1, "sig");
    glob_->HasAbbreviations = 0;
    EXPECT_EQ(Type("sig ").macro, 0);
    glob_->HasAbbreviations = 1;
    // Macro 1 lies above a count of zero, so it is not considered.
    glob_->MacroCount = 0;
    EXPECT_EQ(Type("sig ").macro, 0);
    glob_->MacroCount = 1;

    activity_.playing = true;
    const AbbrevDecision d = Type("sig ");
    EXPECT_EQ(d.macro, 0);
    EXPECT_EQ(d.warning, "");
    // While a macro plays the character is dropped silently: there is no warning and the buffer is
    // emptied.
    EXPECT_EQ(machine_.buffer(), "");
}

TEST_F(AbbreviationStream, RefusalsWarnInOrder) {
    Add(1, "sig");
    // These three settings show the precedence: the popup warning comes before the capture
    // warning, which comes before the paused warning. A refused match reports macro 0.
    activity_ = {false, true, true, true};
    EXPECT_EQ(Type("sig ").warning, kPopupShowingWarning);
    activity_ = {false, false, true, true};
    EXPECT_EQ(Type("sig ").warning, kCaptureRunningWarning);
    activity_ = {true, false, false, true};
    const AbbrevDecision paused = Type("sig ");
    EXPECT_EQ(paused.warning, kPausedWarning);
    EXPECT_EQ(paused.macro, 0);
    // No candidate: no warning.
    EXPECT_EQ(Type("xyz ").warning, "");
}

TEST_F(AbbreviationStream, WindowScopeBeforeProgramBeforeGlobalAndNeverAPopupMenu) {
    Add(1, "sig", 3, scPopupMenu);
    Add(2, "sig", 3, scGlobal);
    Add(3, "sig", 3, scProgram, "notes");
    Add(4, "sig", 3, scWindow, "untitled");
    // Scope texts match without regard to case ("untitled" in "Untitled - Notes", "notes" for
    // "NOTES"). A window match outranks a program match, which outranks a global one. The
    // popup-menu macro is never chosen.
    EXPECT_EQ(Type("sig ").macro, 4);
    foreground_.title = "Other";
    EXPECT_EQ(Type("sig ").macro, 3);
    foreground_.program = "EDITOR";
    EXPECT_EQ(Type("sig ").macro, 2);
    // A window of the programs' own names neither its title nor its program.
    foreground_.title = "Macro Scripting Editor  (Window Title: Untitled)";
    foreground_.program = "tesdesk";
    glob_->ScopeText[3] = "tes";
    EXPECT_EQ(Type("sig ").macro, 2);
    glob_->Enabled[2] = 0;
    EXPECT_EQ(Type("sig ").macro, 0);
    // The foreground window is not asked when nothing matches.
    foreground_.asked = 0;
    Type("xyz ");
    EXPECT_EQ(foreground_.asked, 0);
}

TEST_F(AbbreviationStream, AtMostFiftyCandidatesAreWeighed) {
    // Every candidate slot is taken by window-scoped macros whose window is absent, so the global
    // macro after them is never weighed.
    for (int n = 1; n <= kMaxAbbrevCandidates; ++n) Add(n, "sig", 3, scWindow, "absent window");
    Add(kMaxAbbrevCandidates + 1, "sig");
    EXPECT_EQ(Type("sig ").macro, 0);
    // Disabling one of them frees a slot, and the global macro is weighed and wins.
    glob_->Enabled[7] = 0;
    EXPECT_EQ(Type("sig ").macro, kMaxAbbrevCandidates + 1);
}

TEST_F(AbbreviationStream, LeftTextAndCapsLockTravelWithTheDecision) {
    Add(1, "sig");
    config_->MacroAbbrevErases[1] = 2;
    // The Caps Lock flag rides in the first argument and is reported with the decision. It is read
    // again from each message, so the next call without the flag reports it off.
    const AbbrevDecision kept = Type("sig ", kAbbrevCapsLock);
    EXPECT_EQ(kept.macro, 1);
    EXPECT_EQ(kept.backspaces, 0);
    EXPECT_TRUE(kept.capsLockWasOn);
    EXPECT_FALSE(Type("sig ").capsLockWasOn);
}

}  // namespace
}  // namespace tessaro
