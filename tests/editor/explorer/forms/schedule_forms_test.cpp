// The schedule and abbreviation-option dialogs, on screen.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "editor/explorer/forms/t_do_schedule.h"
#include "editor/explorer/forms/t_short_options.h"
#include "forms_fixture.h"
#include "tests/support/macro_fixtures.h"
#include "tests/support/unpacked.h"
#include "widgets/kept_text.h"

namespace tessaro {
namespace {

// Adds nothing to FormsTest. The forms here are built per test and are not shown unless a test
// shows them.
class ScheduleForm : public testing::FormsTest {
protected:
};

TEST_F(ScheduleForm, EachKindShowsOnlyItsPanel) {
    TMacroRecord rec = testing::TimedMacro({});
    TDoSchedule form(rec);
    // Both tables are indexed by kind. Kind 0 has no panel, so the check below starts at index 1.
    const char* names[] = {"startup", "once", "hourly", "daily", "weekly", "monthly", "other", "idle"};
    QWidget* panels[] = {nullptr,          form.OncePanel,    form.HourlyPanel, form.DailyPanel,
                         form.WeeklyPanel, form.MonthlyPanel, form.OtherPanel,  form.IdlePanel};
    for (int k = 0; k < 8; ++k) {
        form.Kinds[std::size_t(k)]->click();
        // With k = 0 all seven panels are hidden, and with k = 3 only DailyPanel is visible.
        for (int p = 1; p < 8; ++p) EXPECT_EQ(panels[p]->isVisibleTo(&form), p == k) << k << " " << p;
        Screenshot(form, std::string("TDoSchedule-") + names[k]);
    }
}

TEST_F(ScheduleForm, UpdateWritesOnlyAfterEveryCheckAndFocusesTheFault) {
    TMacroRecord rec = testing::TimedMacro({});
    const TMacroRecord before = rec;
    TDoSchedule form(rec);
    // A fixed date, so the date checks do not depend on the clock.
    form.Today = {2026, 12, 9};
    form.show();
    form.Kinds[1]->click();  // once
    form.Days[0]->setChecked(true);
    form.Hours[0]->setText("9");
    form.Minutes[0]->setText("30");
    form.OnceDay->setText("29");
    form.MonthList->setCurrentIndex(1);
    // 2100 is not a leap year under the Gregorian rule and 2028 is. That year is the only date
    // change between the failing Update and the passing one.
    form.OnceYear->setText("2100");
    form.UpdateButton->click();
    EXPECT_EQ(LastText(), "Invalid day of month specified.");
    EXPECT_EQ(form.focusWidget(), form.OnceDay);
    // Compares the whole record byte by byte.
    EXPECT_EQ(std::memcmp(&rec, &before, sizeof rec), 0) << "a failed Update writes nothing";
    EXPECT_TRUE(form.isVisible());

    form.OnceYear->setText("2028");
    // Lower case typed into the editable box must still count as PM.
    form.AmPm[0]->setEditText("pm");
    form.UpdateButton->click();
    EXPECT_FALSE(form.isVisible());
    EXPECT_EQ(Unpacked(rec.ScheduleType), 1);
    EXPECT_EQ(Unpacked(rec.ScheduleYear), 2028);
    EXPECT_EQ(rec.ScheduleDay, 29);
    EXPECT_EQ(rec.ScheduleHour, 9);
    EXPECT_EQ(rec.SchedulePM, 1) << "typed pm counts as PM";
    EXPECT_EQ(rec.ScheduleDays[0], 1);
}

TEST_F(ScheduleForm, BoxesAndSpins) {
    TMacroRecord rec = testing::TimedMacro({});
    TDoSchedule form(rec);
    // The year box accepts 4 characters and an hour box accepts 2.
    EXPECT_EQ(TypingLimit(*form.OnceYear), 4);
    EXPECT_EQ(TypingLimit(*form.Hours[2]), 2);
    EXPECT_EQ(form.Minutes[1]->text(), "00");
    EXPECT_EQ(form.AmPm[3]->currentText(), "PM");
    form.Kinds[6]->click();  // only the chosen kind's panel is enabled
    form.OtherMinutes->setText("720");
    form.findChild<QToolButton*>("OtherMinutesUp")->click();
    // Up leaves 720 unchanged, so 720 is the top of the range.
    EXPECT_EQ(form.OtherMinutes->text(), "720");
    form.findChild<QToolButton*>("OtherMinutesDown")->click();
    EXPECT_EQ(form.OtherMinutes->text(), "719");
    form.Kinds[1]->click();
    form.OnceYear->setText("1");
    form.findChild<QToolButton*>("OnceYearDown")->click();
    // Down leaves 1 unchanged, so 1 is the lowest year.
    EXPECT_EQ(form.OnceYear->text(), "1");
}

TEST_F(ScheduleForm, UnknownKindShowsNoneAndKeepsIt) {
    TMacroRecord rec = testing::TimedMacro({});
    // 12 is outside the eight kinds, 0 to 7.
    rec.ScheduleType = 12;
    TDoSchedule form(rec);
    for (QRadioButton* k : form.Kinds) EXPECT_FALSE(k->isChecked());
    form.Days[6]->setChecked(true);
    form.UpdateButton->click();
    // Update keeps the unknown kind while still saving the ticked day.
    EXPECT_EQ(Unpacked(rec.ScheduleType), 12);
    EXPECT_EQ(rec.ScheduleDays[6], 1);
}

TEST_F(ScheduleForm, ShortOptionsRepairUnknownValues) {
    TMacroRecord rec;
    TShortOptions form(rec);
    EXPECT_TRUE(form.CaseNone->isChecked());
    EXPECT_FALSE(form.NoRemove->isChecked());
    Screenshot(form, "TShortOptions");
    form.OkButton->click();
    // OK writes the values for the choices shown: 3 for case and 1 for erase.
    EXPECT_EQ(Unpacked(rec.AbbrevCase), 3);
    EXPECT_EQ(Unpacked(rec.AbbrevErase), 1);
    TShortOptions again(rec);
    again.CaseSense->setChecked(true);
    again.NoRemove->setChecked(true);
    again.CancelButton->click();
    EXPECT_EQ(Unpacked(rec.AbbrevCase), 3) << "Cancel writes nothing";
}

}  // namespace
}  // namespace tessaro
