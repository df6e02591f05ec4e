/*
 * Tests the page that builds a combined macro out of existing macros, driven directly through
 * MiscForm rather than the whole wizard. CombinedForm registers three macros and shows page 64.
 * Its helpers find the available list, the new list and the buttons by object name on every call.
 * The first test walks through add, insert before, insert after, move up, double click and delete,
 * and checks the line order, the current row and which buttons are enabled after each step. The
 * second test checks that Add with nothing chosen shows an error box and leaves the new list
 * empty.
 */
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "misc_form.h"
#include "tests/editor/commands/dialog_harness.h"
#include "tests/support/macro_fixtures.h"

namespace tessaro {
namespace {

using namespace testing;  // the dialog harness's steps and the forms

struct CombinedForm : MiscForm {
    // The macros are added before Show(64), and the tests expect the page's available list to hold
    // them when it appears.
    CombinedForm() : MiscForm(MakeCombinedPages()) {
        rig.Add(TestMacro("Sign off", 1));
        rig.Add(TestMacro("Address", 2));
        // The first test expects only two rows in the available list, so this macro with scSystem
        // is left out.
        rig.Add(TestMacro("Core", 3, scSystem));
        Show(64);
    }
    QListWidget* avail() { return Named<QListWidget>(Window(), "P64AvailBox"); }
    QListWidget* newBox() { return Named<QListWidget>(Window(), "P64NewBox"); }
    // Add and both Insert buttons act on the available list's current row, so choosing means
    // setting that row.
    void Choose(int row) { avail()->setCurrentRow(row); }
    // Gives the new list's texts in row order, so one comparison checks both the contents and
    // their order.
    QStringList Lines() {
        QStringList lines;
        for (int i = 0; i < newBox()->count(); ++i) lines << newBox()->item(i)->text();
        return lines;
    }
    // Looks the button up again by name on each call, so it always reports the state after the
    // latest click.
    bool Enabled(const char* button) { return Named<QPushButton>(Window(), button)->isEnabled(); }
};

TEST(WizardCombinedPages, MacrosAreAddedInsertedMovedAndDeletedWithTheirButtons) {
    CombinedForm form;
    ASSERT_EQ(form.avail()->count(), 2);
    EXPECT_EQ(form.avail()->item(0)->text(), "Address");
    EXPECT_FALSE(form.Enabled("P64DoDelete"));

    // With the available list as ["Address", "Sign off"], row 1 is "Sign off"; Add puts it at the
    // end of the empty new list, and InsertBefore then puts "Address" above it.
    form.Choose(1);
    Click(form.Window(), "P64AddButton");
    form.Choose(0);
    Click(form.Window(), "P64InsertBefore");
    EXPECT_EQ(form.Lines(), (QStringList{"Address", "Sign off"}));
    EXPECT_EQ(form.newBox()->currentRow(), 0);
    // The inserted line becomes current at row 0, so Up is disabled and Down is enabled.
    EXPECT_FALSE(form.Enabled("P64DoUp"));
    EXPECT_TRUE(form.Enabled("P64DoDown"));

    // InsertAfter puts a second "Address" after current row 0. Row 2 is at the bottom, so Up is on
    // and Down is off; Up swaps rows 1 and 2, and the selection follows to row 1.
    Click(form.Window(), "P64InsertAfter");
    EXPECT_EQ(form.Lines(), (QStringList{"Address", "Address", "Sign off"}));
    form.newBox()->setCurrentRow(2);
    EXPECT_TRUE(form.Enabled("P64DoUp"));
    EXPECT_FALSE(form.Enabled("P64DoDown"));
    Click(form.Window(), "P64DoUp");
    EXPECT_EQ(form.Lines(), (QStringList{"Address", "Sign off", "Address"}));
    EXPECT_EQ(form.newBox()->currentRow(), 1);

    // A double click adds at the end; the line keeps its macro's number.
    const QPoint second = form.avail()->visualItemRect(form.avail()->item(1)).center();
    // The single click first makes the item current, so the double click lands on it.
    QTest::mouseClick(form.avail()->viewport(), Qt::LeftButton, {}, second);
    QTest::mouseDClick(form.avail()->viewport(), Qt::LeftButton, {}, second);
    EXPECT_EQ(form.Lines(), (QStringList{"Address", "Sign off", "Address", "Sign off"}));
    // Qt::UserRole on each line holds the macro number: "Sign off" was registered as 1.
    EXPECT_EQ(form.newBox()->item(3)->data(Qt::UserRole).toInt(), 1);

    // All four lines go only if a row stays current after each delete; with the list empty, all
    // three buttons are disabled.
    for (int i = 0; i < 4; ++i) Click(form.Window(), "P64DoDelete");
    EXPECT_TRUE(form.Lines().isEmpty());
    for (const char* b : {"P64DoUp", "P64DoDown", "P64DoDelete"}) EXPECT_FALSE(form.Enabled(b)) << b;
}

TEST(WizardCombinedPages, NothingChosenIsReportedAndChangesNothing) {
    CombinedForm form;
    // RecordedBoxes captures the message boxes instead of showing them, so text and caption can be
    // checked.
    RecordedBoxes boxes;
    Click(form.Window(), "P64AddButton");
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(boxes.calls[0].text, "No macro selected.  Please select one.");
    EXPECT_EQ(boxes.calls[0].caption, "Error");
    EXPECT_TRUE(form.Lines().isEmpty());
}

}  // namespace
}  // namespace tessaro
