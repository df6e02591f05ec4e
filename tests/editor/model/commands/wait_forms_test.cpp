/*
 * Tests the wait command form, one kind per radio choice. WaitDefaults seeds a form for a kind,
 * and BuildWait checks it and writes the command text with zero-padded numbers. WaitPreset turns a
 * parsed record back into a form, and a second BuildWait must reproduce the same text. The file
 * also covers the order and target field of each refusal, the key index-to-name table, and which
 * panels each kind shows.
 */
#include "editor/model/commands/wait_forms.h"

#include <gtest/gtest.h>

#include <string_view>
#include <utility>

#include "form_round_trip.h"

namespace tessaro {
namespace {

using testing::ExpectRefused;
using testing::ParsedBack;

// Every text field is filled, so whichever kind is chosen finds its entry present.
WaitForm Filled(std::int32_t kind) {
    WaitForm f = WaitDefaults(kind);
    f.WinTitle = "  Untitled - Notes ";
    f.ProgName = "notes";
    f.TheText = "Done now";
    return f;
}

TEST(WaitForm, EveryKindParsesBackAndEditsUnchanged) {
    for (const RadioChoice& choice : kWaitChoices) {
        // Each kind is built both with and without a time limit and case sense, so both settings
        // survive the round trip.
        for (bool limited : {true, false}) {
            WaitForm form = Filled(choice.kind);
            form.WaitMax = limited;
            form.CaseSense = limited;
            const auto built = BuildWait(form);
            ASSERT_TRUE(built.ok()) << choice.control;
            const LineRecord rec = ParsedBack(built, choice.token);
            ASSERT_TRUE(std::holds_alternative<TWaitRec>(rec)) << choice.control;
            const WaitForm edited = WaitPreset(std::get<TWaitRec>(rec));
            EXPECT_EQ(edited.Kind, choice.kind);
            const auto again = BuildWait(edited);
            EXPECT_EQ(again.CommandText, built.CommandText) << choice.control;
            EXPECT_EQ(again.fields.WaitKind, choice.kind);
        }
    }
}

TEST(WaitForm, CommandTextsOfTheKinds) {
    WaitForm title = Filled(1);
    title.WaitMin = "5";
    // The outer spaces of the title are trimmed, and a WaitMin of "5" is padded to three digits,
    // "005".
    EXPECT_EQ(BuildWait(title).CommandText, "<WAITWIN:005:Untitled - Notes>");
    WaitForm key = WaitDefaults(4);
    key.WaitMax = false;
    auto r = BuildWait(key);
    // With WaitMax off the time-out is written as 000. The default key is index 50, ENTER, and the
    // key is written as two digits, so 0 becomes "00".
    EXPECT_EQ(r.CommandText, "<WAITKEY:000:50>");
    EXPECT_EQ(r.fields.WaitArgument, "50");
    key.TheKey = 0;
    EXPECT_EQ(BuildWait(key).CommandText, "<WAITKEY:000:00>");
    WaitForm time = WaitDefaults(10);
    time.Minutes = "2";
    time.Seconds = "30";
    r = BuildWait(time);
    // 2 minutes and 30 seconds give 2×60+30 = 150 seconds, written with eight digits as 00000150.
    EXPECT_EQ(r.CommandText, "<WAITTIME:00000150>");
    EXPECT_EQ(r.fields.WaitValue, 150);
    time.Minutes = "0";
    time.Seconds = "0";
    EXPECT_EQ(BuildWait(time).CommandText, "<WAITTIME:00000000>");
    WaitForm text = Filled(5);
    text.WaitMax = false;
    text.CaseSense = true;
    r = BuildWait(text);
    // CaseSense chooses the token: WAITTXTY when it is set, WAITTXTN when it is not.
    EXPECT_EQ(r.CommandText, "<WAITTXTY:000:Done now>");
    EXPECT_EQ(r.fields.CaseSensitive, 1);
    text.CaseSense = false;
    EXPECT_EQ(BuildWait(text).CommandText, "<WAITTXTN:000:Done now>");
    // Kind 9 takes no argument, and kind 7 writes the default time-out as 010.
    EXPECT_EQ(BuildWait(Filled(9)).CommandText, "<WAITPB>");
    EXPECT_EQ(BuildWait(Filled(7)).CommandText, "<WAITRM:010>");
}

TEST(WaitForm, KeyListOrderIsTheStoredIndex) {
    // Indices 0–25 are letters, 26–35 digits, 36–47 F1–F12, and 48–53 the named keys. Index 54 and
    // any negative index give an empty name.
    const std::pair<int, std::string_view> table[] = {
        {0, "A"},     {25, "Z"},   {26, "0"},
        {35, "9"},    {36, "F1"},  {47, "F12"},
        {48, "ESC"},  {49, "TAB"}, {kWaitKeyEnter, "ENTER"},
        {51, "CTRL"}, {52, "ALT"}, {53, "SHIFT"},
        {54, ""},     {-1, ""},
    };
    for (const auto& [index, expected] : table) EXPECT_EQ(WaitKeyName(index), expected) << index;
}

TEST(WaitForm, ChecksInTheirOrder) {
    WaitForm f = Filled(1);
    f.WinTitle = "   ";
    f.WaitMin = "0";  // the entry is tested first
    ExpectRefused(BuildWait(f), "No entry made for Window Title.  Please correct.", "WinTitle");
    f = Filled(3);
    f.ProgName = "";
    ExpectRefused(BuildWait(f), "No entry made for program name.  Please correct.", "ProgName");
    f = Filled(5);
    f.TheText = " ";
    ExpectRefused(BuildWait(f), "No text entered.  Please correct.", "TheText");
    f = Filled(4);
    f.TheKey = -1;
    ExpectRefused(BuildWait(f), "No key selected.  Please correct.", "TheKey");
    // WaitMax counts even where the time controls are hidden.
    f = Filled(9);
    f.WaitMin = "";
    // An empty WaitMin reads as zero and is refused while WaitMax is set.
    ExpectRefused(BuildWait(f), "Value must be greater than zero.", "WaitMin");
    f.WaitMax = false;
    EXPECT_EQ(BuildWait(f).CommandText, "<WAITPB>");
    f = Filled(10);
    f.Minutes = "x";
    ExpectRefused(BuildWait(f), "Invalid Minutes specified.", "Minutes");
    f.Minutes = "-1";
    ExpectRefused(BuildWait(f), "Invalid Minutes specified.", "Minutes");
    f.Minutes = "1666667";  // more seconds than eight digits hold
    // 1666667 minutes are 100000020 seconds, which is nine digits.
    ExpectRefused(BuildWait(f), "Invalid Minutes specified.", "Minutes");
    f.Minutes = "1";
    f.Seconds = "60";
    // A Seconds value of 60 is refused even though the Minutes are valid.
    ExpectRefused(BuildWait(f), "Invalid Seconds specified.", "Seconds");
}

TEST(WaitForm, TimeOutCountsTheLeadingDigits) {
    WaitForm f = Filled(6);
    f.WaitMin = "12x";
    // Only the leading digits count: "12x" reads as 12. "x12" has no leading digit and reads as
    // zero, and "-3" is refused as well.
    EXPECT_EQ(BuildWait(f).CommandText, "<WAITLM:012>");
    f.WaitMin = "x12";
    ExpectRefused(BuildWait(f), "Value must be greater than zero.", "WaitMin");
    f.WaitMin = "-3";
    ExpectRefused(BuildWait(f), "Value must be greater than zero.", "WaitMin");
}

TEST(WaitForm, NoKindClosesWithoutCommand) {
    // Kind 0 builds successfully but with empty text.
    WaitForm f = WaitDefaults(0);
    const auto r = BuildWait(f);
    EXPECT_TRUE(r.ok());
    EXPECT_TRUE(r.CommandText.empty());
    f.WaitMin = "0";
    EXPECT_FALSE(BuildWait(f).ok());  // the time checks still run
}

TEST(WaitForm, TextsThatWouldEndTheCommandAreRefused) {
    WaitForm f = Filled(1);
    f.WinTitle = "a>b";
    ExpectRefused(BuildWait(f), testing::BadChar('>'), "WinTitle");
    f = Filled(3);
    f.ProgName = "x>";
    ExpectRefused(BuildWait(f), testing::BadChar('>'), "ProgName");
    f = Filled(5);
    f.TheText = ">";
    ExpectRefused(BuildWait(f), testing::BadChar('>'), "TheText");
}

TEST(WaitForm, PresetOfTheTimeControls) {
    // For kind 10 the stored 150 seconds split into 2 minutes and 30 seconds, and WaitMax stays on
    // with the default WaitMin of "10".
    WaitForm f = WaitPreset(TWaitRec{10, "", 150, false});
    EXPECT_TRUE(f.WaitMax);
    EXPECT_EQ(f.WaitMin, "10");
    EXPECT_EQ(f.Minutes, "2");
    EXPECT_EQ(f.Seconds, "30");
    // A zero third value clears WaitMax and leaves Minutes at "10" and Seconds at "0".
    f = WaitPreset(TWaitRec{1, "T", 0, false});
    EXPECT_FALSE(f.WaitMax);
    EXPECT_EQ(f.Minutes, "10");
    EXPECT_EQ(f.Seconds, "0");
    // "99" names no key in the table, so TheKey becomes -1. The third value, 7, becomes the
    // WaitMin.
    f = WaitPreset(TWaitRec{4, "99", 7, false});
    EXPECT_EQ(f.TheKey, -1);
    EXPECT_EQ(f.WaitMin, "7");
}

TEST(WaitForm, PanelsOfTheKinds) {
    EXPECT_EQ(WaitPanelOf(1), WaitPanel::Title);
    EXPECT_EQ(WaitPanelOf(2), WaitPanel::Title);
    EXPECT_EQ(WaitPanelOf(3), WaitPanel::Program);
    EXPECT_EQ(WaitPanelOf(4), WaitPanel::Key);
    EXPECT_EQ(WaitPanelOf(5), WaitPanel::Text);
    EXPECT_EQ(WaitPanelOf(10), WaitPanel::Elapse);
    // Kinds 0 and 6 to 9 show no entry panel.
    for (int k : {0, 6, 7, 8, 9}) EXPECT_EQ(WaitPanelOf(k), WaitPanel::None) << k;
    // Kinds 9 and 10 hide the time panel, yet BuildWait still applies the time checks to kind 9.
    EXPECT_FALSE(WaitTimePanelShown(9));
    EXPECT_FALSE(WaitTimePanelShown(10));
    EXPECT_TRUE(WaitTimePanelShown(0));
    EXPECT_TRUE(WaitTimePanelShown(6));
}

}  // namespace
}  // namespace tessaro
