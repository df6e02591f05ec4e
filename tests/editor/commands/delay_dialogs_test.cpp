/*
 * These tests exercise the delay, speed and scheduler-frequency dialogs through the dialog
 * harness. Each test presets or shows a dialog, fills its fields by object name and clicks its
 * buttons. It then checks the command text built, the message boxes recorded and the settings
 * changed. Several tests also save a screenshot of the dialog.
 */
#include "editor/commands/delay_dialogs.h"

#include <QLabel>
#include <QRadioButton>
#include <gtest/gtest.h>

#include <utility>

#include "dialog_harness.h"
#include "widgets/kept_text.h"

namespace tessaro {
namespace {

using namespace testing;  // the dialog harness's steps

// The field's typing limit follows the chosen kind of delay: 5 for seconds, 2 for the timed choice
// and 4 for milliseconds.
TEST_F(DialogTest, Delay2NewCommandStartsOnSecondsAndLimitsTheField) {
    TDoDelay2 dlg(nullptr);
    dlg.NewCommand = 1;
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), "Set Delay");
    EXPECT_TRUE(Named<QRadioButton>(&dlg, "DelSecs")->isChecked());
    EXPECT_EQ(TypingLimit(*dlg.Seconds), 5);
    EXPECT_EQ(Focused(&dlg), "Seconds");
    // Checking from code updates what depends on the choice.
    Named<QRadioButton>(&dlg, "TimedDel")->setChecked(true);
    EXPECT_EQ(TypingLimit(*dlg.Seconds), 2);
    Named<QRadioButton>(&dlg, "DelMilli")->setChecked(true);
    EXPECT_EQ(TypingLimit(*dlg.Seconds), 4);
    SaveScreen(&dlg, "TDoDelay2");
}

// A refused value shows one Error box, keeps the dialog open with focus back on the field and
// builds no text. For example, 61 is over the limit of 60. Then "0.5" is accepted and formatted
// with two digits on each side as "00.50".
TEST_F(DialogTest, Delay2RefusalKeepsTheDialogOpenThenOkBuilds) {
    RecordedBoxes boxes;
    TDoDelay2 dlg(nullptr);
    dlg.NewCommand = 1;
    dlg.show();
    Type(&dlg, "Seconds", "61");
    Click(&dlg, "OkButton");
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(boxes.calls[0].caption, "Error");
    EXPECT_EQ(boxes.calls[0].text, "Value must be greater than zero and no larger than 60.");
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_TRUE(dlg.CommandText.empty());
    EXPECT_EQ(Focused(&dlg), "Seconds");

    Type(&dlg, "Seconds", "0.5");
    Click(&dlg, "OkButton");
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(dlg.CommandText, "<DELAY:00.50>");
    EXPECT_EQ(dlg.Result.fields.DelayKind, 1);
}

// The preset's kind 2 selects milliseconds, and 250 is padded to four digits in the command.
// Showing the dialog again clears the earlier text, so a Cancel afterwards leaves nothing.
TEST_F(DialogTest, Delay2PresetEditAndShowingAgainClearsTheText) {
    TDoDelay2 dlg(nullptr);
    dlg.NewCommand = 0;
    dlg.Preset(Delay2Preset(TDelayRec{2, 250}));
    dlg.show();
    EXPECT_TRUE(Named<QRadioButton>(&dlg, "DelMilli")->isChecked());
    EXPECT_EQ(dlg.Seconds->text(), "250");
    Click(&dlg, "OkButton");
    EXPECT_EQ(dlg.CommandText, "<MSD:0250>");
    dlg.show();
    EXPECT_TRUE(dlg.CommandText.empty());
    Click(&dlg, "CancelButton");
    EXPECT_TRUE(dlg.CommandText.empty());
    EXPECT_EQ(dlg.result(), QDialog::Rejected);
}

// The euro sign has a Windows-1252 byte, so it gets past the character check and fails only the
// range test. Cyrillic Zhe has no such byte and is refused by name.
TEST_F(DialogTest, CharactersOutsideWindows1252AreRefusedByName) {
    RecordedBoxes boxes;
    TDoDelay2 dlg(nullptr);
    dlg.show();
    Type(&dlg, "Seconds", QString::fromUtf8("\u20AC5"));  // the euro sign has a byte
    Click(&dlg, "OkButton");
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(boxes.calls[0].text, "Value must be greater than zero and no larger than 60.");
    Type(&dlg, "Seconds", QString::fromUtf8("\u0416"));
    Click(&dlg, "OkButton");
    ASSERT_EQ(boxes.calls.size(), 2u);
    EXPECT_EQ(boxes.calls[1].text, "The character \"\u0416\" cannot be used in this entry.  Please correct.");
    EXPECT_TRUE(dlg.isVisible());
}

TEST_F(DialogTest, HelpPassesTheDialogsKeywordAndTheHelpFile) {
    RecordedHelp help;
    ScopedHelpViewer scope(help);
    TDoDelay2 dlg(nullptr);
    dlg.show();
    Click(&dlg, "HelpButton");
    ASSERT_EQ(help.keywords.size(), 1u);
    EXPECT_EQ(help.keywords[0], "Set Delays");
    EXPECT_TRUE(help.files[0].ends_with("/TESSARO.HLP"));
    EXPECT_TRUE(dlg.isVisible());
}

// Dotted entries pick a keyword by the dialog's variant. TDoDelay maps to an empty keyword.
TEST(HelpKeywords, TableOfTheDialogs) {
    const std::pair<std::string, std::string> table[] = {
        {"TDoDelay2", "Set Delays"},         {"TDoSpeed", "Keyboard and Mouse Speed"},
        {"TDoWebStuff.Ftp", "Web FTP"},      {"TDoWebStuff.Web", "Web Site URL"},
        {"TDateOrTime.Date", "Date Format"}, {"TDoDelay", ""},
    };
    for (const auto& [text, expected] : table) EXPECT_EQ(HelpKeyword(text), expected) << text;
}

// The Alt keypad look hides Help and limits the field to 4 characters. For example, 65 is written
// with three digits as "<ALT:065>".
TEST_F(DialogTest, DelayPurposesShowTheirLook) {
    TDoDelay alt(nullptr, DelayPurpose::AltKeypad);
    alt.show();
    EXPECT_EQ(alt.windowTitle(), "Alt Keypad Sequence");
    EXPECT_EQ(alt.Label1->text(), "Keypad Numbers");
    EXPECT_EQ(TypingLimit(*alt.Seconds), 4);
    EXPECT_FALSE(alt.HelpButton->isVisible());
    Type(&alt, "Seconds", "65");
    Click(&alt, "OkButton");
    EXPECT_EQ(alt.CommandText, "<ALT:065>");
    SaveScreen(&alt, "TDoDelay_AltKeypad");
}

// As a scheduler setting, the dialog validates 1 to 60. A refused value leaves TimerSeconds
// untouched, and OK writes the value to the setting without building any command text.
TEST_F(DialogTest, SchedulerFrequencyChangesOnlyTheSetting) {
    RecordedBoxes boxes;
    TConfigRecord settings;
    settings.TimerSeconds = 15;
    TDoDelay dlg(nullptr, settings);
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), "Scheduler Frequency");
    EXPECT_EQ(dlg.Label1->text(), "Check Every");
    EXPECT_TRUE(dlg.Label2->isVisible());
    EXPECT_EQ(dlg.Seconds->text(), "15");
    Type(&dlg, "Seconds", "61");
    Click(&dlg, "OkButton");
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(boxes.calls[0].text, "Value must be between 1 and 60.");
    EXPECT_EQ(settings.TimerSeconds, 15);
    Type(&dlg, "Seconds", "20");
    Click(&dlg, "OkButton");
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_TRUE(dlg.CommandText.empty());
    EXPECT_EQ(settings.TimerSeconds, 20);
    SaveScreen(&dlg, "TDoDelay_Scheduler");
}

// Choosing the macro-speed kind relabels the field, and 0.25 becomes "<SPEED:00.25>". A preset of
// kind 2 selects mouse speed with the millisecond label.
TEST_F(DialogTest, SpeedChecksKeyboardAndRelabelsForTheFactor) {
    TDoSpeed dlg(nullptr);
    dlg.NewCommand = 1;
    dlg.show();
    EXPECT_TRUE(Named<QRadioButton>(&dlg, "KeyboardSpeed")->isChecked());
    EXPECT_EQ(Focused(&dlg), "KeyboardSpeed");
    Named<QRadioButton>(&dlg, "MacroSpeed")->setChecked(true);
    EXPECT_EQ(dlg.Lab1->text(), "Playback Factor");
    Type(&dlg, "Count", "0.25");
    Click(&dlg, "OkButton");
    EXPECT_EQ(dlg.CommandText, "<SPEED:00.25>");
    TDoSpeed edit(nullptr);
    edit.NewCommand = 0;
    edit.Preset(SpeedPreset(TSpeedRec{2, 30, 1.0}));
    edit.show();
    EXPECT_TRUE(Named<QRadioButton>(&edit, "MouseSpeed")->isChecked());
    EXPECT_EQ(edit.Lab1->text(), "Delay in Milliseconds");
    SaveScreen(&edit, "TDoSpeed");
}

}  // namespace
}  // namespace tessaro
