// The content pages inside the real wizard form: walked with Next and Back, checked by
// the form, read back through the control binding as Finish reads them.
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTableWidget>

#include "editor/model/wizard/content_pages.h"
#include "editor/wizard/t_quick_wiz.h"
#include "platform/sim/sim_system_settings.h"
#include "tests/editor/commands/dialog_harness.h"
#include "tests/editor/wizard/wizard_form_fixture.h"

namespace tessaro {
namespace {

// Each test opens the real form on a function number with Open and presses Next to reach that
// function's content page, then reads answers back through Snapshot.
class ContentPagesInForm : public testing::WizardFormTest {};

TEST_F(ContentPagesInForm, TheSymbolPageStartsOnItsPresetCellAndReportsTheChosenSymbol) {
    auto form = Open(3);
    form->NextButtonClick();
    ASSERT_EQ(form->CurrentPage(), 4);
    auto* grid = form->Control<QTableWidget>("P4SymbolGrid");
    // The grid starts on a preset cell, row 3 and column 9, before the user picks anything.
    EXPECT_EQ(grid->currentColumn(), 9);
    EXPECT_EQ(grid->currentRow(), 3);
    // The grid answers its cell as row * columns + column, which the wizard types the symbol of.
    EXPECT_EQ(form->Snapshot().Index("P4SymbolGrid"), 3 * kSymbolColumns + 9);
    testing::SaveScreen(form.get(), "WizardPage4");
    grid->setCurrentCell(3, 2);
    // The index is split back with % and / into column and row, and BuildSymbol takes the column
    // first: for cell (3, 2), cell % kSymbolColumns is 2 and cell / kSymbolColumns is 3.
    const int cell = form->Snapshot().Index("P4SymbolGrid");
    EXPECT_EQ(BuildSymbol(cell % kSymbolColumns, cell / kSymbolColumns).fields.TextBuffer,
              std::string(1, static_cast<char>(147)));

    // Next from the symbol page goes on to page 2; Back returns to it with the grid still on
    // column 2.
    form->NextButtonClick();
    EXPECT_EQ(form->CurrentPage(), 2);
    form->BackButtonClick();  // the choice stands
    EXPECT_EQ(grid->currentColumn(), 2);
}

TEST_F(ContentPagesInForm, DisplayModesArePickedAndCheckedInTheSystemsOrder) {
    auto& settings = win::sim::TheSimSystemSettings();
    // The form lists the simulated system's display modes in the order they are given; this
    // settings object is shared, so the modes are cleared again at the end.
    settings.modes = {{800, 600, 65536, 60}, {1024, 768, 16777216, 60}};
    auto form = Open(13);
    form->NextButtonClick();
    ASSERT_EQ(form->CurrentPage(), 16);
    auto* list = form->Control<QListWidget>("P16SettingBox");
    ASSERT_EQ(list->count(), 2);
    // Clearing both the selection and the current row leaves nothing chosen, so Next is refused
    // with a box and the form stays on page 16.
    list->clearSelection();
    list->setCurrentRow(-1);
    form->NextButtonClick();
    EXPECT_EQ(LastText(), "No display setting has been selected. Please select one.");
    EXPECT_EQ(form->CurrentPage(), 16);
    list->setCurrentRow(1);
    form->NextButtonClick();
    EXPECT_EQ(form->CurrentPage(), 2);
    // The answer is the list row, which matches the position of the mode in the system's list.
    EXPECT_EQ(form->Snapshot().Index("P16SettingBox"), 1);
    settings.modes.clear();
}

TEST_F(ContentPagesInForm, TimeOnlySkipsTheDatePagesBothWays) {
    auto form = Open(6);
    form->NextButtonClick();
    ASSERT_EQ(form->CurrentPage(), 17);
    // "Both" is checked before the user touches the page.
    EXPECT_TRUE(form->Control<QRadioButton>("P17Both")->isChecked());
    form->Control<QRadioButton>("P17Time")->setChecked(true);
    form->NextButtonClick();
    // Choosing time only goes from page 17 straight to page 19, and Back from 19 returns straight
    // to 17, so the pages between are skipped in both directions.
    ASSERT_EQ(form->CurrentPage(), 19);
    auto* formats = form->Control<QListWidget>("P19Format");
    EXPECT_EQ(formats->count(), 26);
    formats->setCurrentRow(0);
    form->BackButtonClick();
    EXPECT_EQ(form->CurrentPage(), 17);
}

TEST_F(ContentPagesInForm, EverySoundChoicePageStartsWithAChoice) {
    auto form = Open(17);
    form->NextButtonClick();
    // Page 43 asks for the kind of sound; the choice decides whether Next leads to page 45 or page
    // 44.
    ASSERT_EQ(form->CurrentPage(), 43);
    form->Control<QRadioButton>("P43MIDI")->setChecked(true);
    form->NextButtonClick();
    ASSERT_EQ(form->CurrentPage(), 45);
    // The off choice is already checked on the MIDI page without any click, and the mute choice on
    // the audio page.
    EXPECT_TRUE(form->Snapshot().Checked("P45MIDIOff"));
    form->BackButtonClick();
    form->Control<QRadioButton>("P43Audio")->setChecked(true);
    form->NextButtonClick();
    ASSERT_EQ(form->CurrentPage(), 44);
    EXPECT_TRUE(form->Snapshot().Checked("P44AudioMute"));
}

TEST_F(ContentPagesInForm, TheReminderPageAlwaysSchedulesTheMacro) {
    auto form = Open(10);
    form->NextButtonClick();
    ASSERT_EQ(form->CurrentPage(), 26);
    auto* memo = form->Control<QPlainTextEdit>("P26MyMemo");
    // Only the memo is filled in; the timed choice on page 2 is never clicked by the test.
    memo->setPlainText("Call Anna");
    form->NextButtonClick();
    // Leaving the reminder page skips page 2 and goes to page 3, and P2Timed is already checked,
    // so the macro is always scheduled.
    EXPECT_EQ(form->CurrentPage(), 3);
    EXPECT_TRUE(form->Snapshot().Checked("P2Timed"));
    EXPECT_EQ(form->Snapshot().Text("P26MyMemo"), "Call Anna");
}

}  // namespace
}  // namespace tessaro
