/*
 * Tests the small explorer tool dialogs by calling their slots directly. It covers Quick Info's
 * summary for each activation kind, the missing-manual report, naming and choosing a category, the
 * keyboard remapper and the character picker. Every message box is collected as a line in boxes by
 * the fixture's handler, so a test asserts on the exact text. The remapper tests use a subclass
 * whose Pick answers at once instead of opening a window. They also create the swap block and
 * mutex themselves to give the dialog a table to edit.
 */
#include "editor/explorer/tools/small_dialogs.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <fstream>
#include <vector>

#include "editor/explorer/tools/swap_dialogs.h"
#include "platform/message_box.h"
#include "platform/named_mutex.h"
#include "platform/shared_memory.h"
#include "protocol/glob_data.h"
#include "protocol/hotkey_names.h"
#include "protocol/object_names.h"
#include "protocol/swap_keys.h"
#include "protocol/window_messages.h"
#include "tests/support/macro_fixtures.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_dir.h"
#include "tests/support/box_lines.h"

namespace tessaro {
namespace {

struct DialogFixture : ::testing::Test {
    testing::TempDir dir;
    std::vector<std::string> boxes;
    // Declared after boxes, so boxes exists when the handler is built and is still alive when the
    // handler goes first at destruction.
    win::ScopedMessageBoxHandler handler = testing::BoxesAsLines(boxes);
    DialogFixture() { EnsureQtApplication(); }
};

// A macro whose icon file is missing.
TMacroRecord Greeting(std::uint16_t activation, std::uint16_t scope) {
    TMacroRecord m = testing::TypingMacro("Greeting", activation, "Hello", scope, "gedit");
    // No file of this name is in the test directory.
    m.IconName.assign("GONE.ICO");
    return m;
}

TEST_F(DialogFixture, QuickInfoShowsTheSummaryByKind) {
    TQuickInfo hot(nullptr, Greeting(5, scProgram), dir.path(), "");
    EXPECT_EQ(hot.ActivationLabel->text(), "Hot Key:");
    EXPECT_EQ(hot.Activation->text().toStdString(), HotKeyNames(5));
    // The scope line joins the program name, the kind in quotes and "(If Running)".
    EXPECT_EQ(hot.Scope->text(), "gedit \"Program\" (If Running)");
    EXPECT_EQ(hot.Active->text(), "Yes");
    EXPECT_EQ(hot.Memo->toPlainText(), "Hello");
    // Quick Info falls back to MAIN because GONE.ICO cannot be found in dir.
    EXPECT_EQ(hot.IconName, "MAIN");  // the icon file is gone
    EXPECT_TRUE(hot.LastModified->text().startsWith("Last Modified On "));

    // With no activation, the label reads "None", the key and text label are blank and the memo is
    // disabled.
    TQuickInfo none(nullptr, Greeting(acNone, scPopupMenu), dir.path(), "");
    EXPECT_EQ(none.ActivationLabel->text(), "None");
    EXPECT_EQ(none.Activation->text(), "");
    EXPECT_EQ(none.TextLabel->text(), "");
    EXPECT_FALSE(none.Memo->isEnabled());

    // For a scheduled macro, the activation field shows the schedule text given as the last
    // argument.
    TQuickInfo timed(nullptr, Greeting(acScheduled, scWindow), dir.path(), "Every day at 9:00 AM");
    EXPECT_EQ(timed.Activation->text(), "Every day at 9:00 AM");
    EXPECT_EQ(timed.Scope->text(), "gedit \"Window\" (If Running)");
}

TEST_F(DialogFixture, AMissingManualIsReported) {
    TUserManual dlg(nullptr, dir.path());
    // The directory is empty, so Ok finds no manual and shows exactly one box.
    dlg.OkButtonClick();
    EXPECT_EQ(boxes,
              std::vector<std::string>{
                  "Error: The Tutorial / User Manual could not be located.  Please make sure that it was "
                  "installed."});
}

TEST_F(DialogFixture, CategoryNamesAreRequiredAndChoicesSorted) {
    TDoCategory name(nullptr, "Work");
    EXPECT_EQ(name.CatName->text(), "Work");
    // A name of blanks only is refused and Name keeps its earlier value. A name with blanks around
    // it is stored trimmed.
    name.CatName->setText("   ");
    name.OkButtonClick();
    EXPECT_EQ(boxes.back(), "Error: No name has been entered for the category.");
    EXPECT_EQ(name.Name, "Work");
    name.CatName->setText(" Home ");
    name.OkButtonClick();
    EXPECT_EQ(name.Name, "Home");

    // The choices are sorted and the first one is current, so Ok picks "Alpha" without a click. An
    // empty list gives an error and leaves Chosen empty.
    TChooseCategory choose(nullptr, {"Zeta", "Alpha"});
    EXPECT_EQ(choose.CatList->item(0)->text(), "Alpha");
    choose.OkButtonClick();
    EXPECT_EQ(choose.Chosen, "Alpha");
    TChooseCategory empty(nullptr, {});
    empty.OkButtonClick();
    EXPECT_EQ(boxes.back(), "Error: No category has been selected.");
    EXPECT_EQ(empty.Chosen, "");
}

// The picker answered by the test instead of a modal window.
class ScriptedRemapper : public TDoSwapKeys {
public:
    using TDoSwapKeys::TDoSwapKeys;
    int picks = 0;
    std::uint8_t answer = 'b';

protected:
    // Counts each call and always reports answer as picked, so a test sees whether the dialog
    // asked and what it got.
    bool Pick(QTableWidget*, int, std::uint8_t& character) override {
        ++picks;
        character = answer;
        return true;
    }
};

TEST_F(DialogFixture, TheRemapperEditsThePlayersTableAndSavesOnlyAfterAChange) {
    std::vector<std::pair<std::uint32_t, std::int32_t>> posts;
    const auto notify = [&](std::uint32_t code, std::int32_t arg) { posts.emplace_back(code, arg); };
    const std::string file = dir.file("work.QTS");
    {
        // No swap block exists yet: the player's column is blank, a double-click asks nothing and
        // accepting posts nothing.
        ScriptedRemapper without(nullptr, file, notify);
        EXPECT_EQ(without.LowerGrid->item(0, 1)->text(), "");  // no player
        without.GridDblClick(without.LowerGrid, 0, 1);
        EXPECT_EQ(without.picks, 0);
        without.accept();
    }
    EXPECT_TRUE(posts.empty());

    // Creating the block and mutex lets the dialog read and write the table in them. Upper[1] set
    // to 0 is shown as "none".
    const auto block = win::SharedMemory::Create(kSwapBlockName, sizeof(TSwapShared));
    const auto mutex = win::NamedMutex::Create(kSwapMutexName);
    auto& shared = *static_cast<TSwapShared*>(block->data());
    shared.Keys = DefaultSwapKeys();
    shared.Keys.Upper[1] = 0;
    ScriptedRemapper dlg(nullptr, file, notify);
    EXPECT_EQ(dlg.LowerGrid->item(0, 1)->text(), "a");
    EXPECT_EQ(dlg.UpperGrid->item(1, 1)->text(), "none");
    EXPECT_EQ(dlg.PunctGrid->item(0, 0)->text(), " ");
    EXPECT_EQ(dlg.NumGrid->item(9, 1)->text(), "9");
    dlg.GridDblClick(dlg.LowerGrid, 0, 0);  // the first column opens nothing
    EXPECT_EQ(dlg.picks, 0);
    // A double-click in column 1 asks Pick once and writes 'b' both into the shared table and into
    // the cell.
    dlg.GridDblClick(dlg.LowerGrid, 0, 1);
    EXPECT_EQ(shared.Keys.Lower[0], 'b');
    EXPECT_EQ(dlg.LowerGrid->item(0, 1)->text(), "b");
    dlg.accept();
    // After a change, accepting posts puSwapKeys once and writes the table to the file, which is
    // read back as raw TSwapKeys.
    EXPECT_EQ(posts, (std::vector<std::pair<std::uint32_t, std::int32_t>>{{puSwapKeys, 0}}));
    TSwapKeys saved{};
    std::ifstream(file, std::ios::binary).read(reinterpret_cast<char*>(&saved), sizeof saved);
    EXPECT_EQ(saved.Lower[0], 'b');
}

TEST_F(DialogFixture, ThePickerOffersCodes32To255) {
    // The start value counts from code 32. 'a' - 32 is 65, which lands on row 65 / 28 = 2, and Ok
    // returns 'a' (97).
    TDoSwapSpecial picker(nullptr, 'a' - 32);
    EXPECT_EQ(picker.SymbolGrid->currentRow(), ('a' - 32) / 28);
    picker.OkButtonClick();
    EXPECT_TRUE(picker.Chosen);
    EXPECT_EQ(picker.Character, 'a');
    // A start of 500 still makes Ok return 255.
    TDoSwapSpecial last(nullptr, 500);
    last.OkButtonClick();
    EXPECT_EQ(last.Character, 255);
}

// Every one of the 224 characters lies inside the shown picker and is chosen by a click
// on its cell (pressed and let go as a hand does) and "&Ok".
TEST_F(DialogFixture, EveryCharacterOfThePickerCanBeChosenByAClick) {
    std::vector<int> missed;
    // 224 codes at 28 per row make 8 rows. Code 255 is index 223, so it sits at row 7, column 27.
    for (int code = 32; code <= 255; ++code) {
        // A fresh picker for each code keeps one choice from carrying into the next.
        TDoSwapSpecial picker(nullptr, 0);
        picker.show();
        QApplication::processEvents();
        QTableWidget* grid = picker.SymbolGrid;
        const int index = code - 32;
        const QRect cell = grid->visualRect(grid->model()->index(index / 28, index % 28));
        // A cell cut off by the viewport counts as missed, since a click there would not land
        // reliably.
        if (!grid->viewport()->rect().contains(cell)) {
            missed.push_back(code);
            continue;
        }
        QTest::mousePress(grid->viewport(), Qt::LeftButton, {}, cell.center());
        // The release comes 60 ms after the press, as a hand's would.
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, cell.center(), 60);
        picker.findChild<QPushButton*>("OkButton")->click();
        if (!picker.Chosen || picker.Character != code) missed.push_back(code);
    }
    EXPECT_TRUE(missed.empty()) << missed.size() << " characters cannot be chosen, the first "
                                << (missed.empty() ? 0 : missed.front());
}

}  // namespace
}  // namespace tessaro
