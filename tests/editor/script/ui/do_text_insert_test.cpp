/*
 * Tests of the TDoTextInsert dialog, driven by calling its click handlers directly. The fixture
 * records each message box as a line of text and answers it with `answer`. A trimmed path to an
 * existing file becomes a TFILE command. A missing path is questioned: Yes leaves the command
 * empty, No keeps the path. Editing is refused unless the path names an existing file.
 */
#include "editor/script/ui/do_text_insert.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <fstream>
#include <vector>

#include "platform/message_box.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_dir.h"
#include "tests/support/box_lines.h"

namespace tessaro {
namespace {

struct TextInsertFixture : ::testing::Test {
    testing::TempDir dir;
    std::vector<std::string> boxes;
    // Read at each box, so a test can change the reply between clicks.
    win::MbResult answer = win::MbResult::No;
    win::ScopedMessageBoxHandler handler =
        testing::BoxesAsLines(boxes, [this](const win::MessageBoxCall&) { return answer; });
    TextInsertFixture() { EnsureQtApplication(); }
};

TEST_F(TextInsertFixture, AnExistingFileBecomesTheCommand) {
    std::ofstream(dir.file("notes.txt")) << "hello";
    TDoTextInsert dlg(nullptr, false, "  " + dir.file("notes.txt") + " ");
    // With the second constructor argument false the EditScript button is hidden; the editing test
    // passes true and sees it.
    EXPECT_FALSE(dlg.EditScript->isVisibleTo(&dlg));
    dlg.OkButtonClick();
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(dlg.CommandText, "<TFILE:" + dir.file("notes.txt") + ">");
}

TEST_F(TextInsertFixture, AMissingFileIsQuestionedAndNoKeepsThePathAsTyped) {
    TDoTextInsert dlg(nullptr, true, " /no/such/file.txt ");
    answer = win::MbResult::Yes;
    dlg.OkButtonClick();
    // Yes means the user wants to correct the path, so no command is set.
    EXPECT_EQ(dlg.CommandText, "");
    answer = win::MbResult::No;
    dlg.OkButtonClick();
    EXPECT_EQ(dlg.CommandText, "<TFILE:/no/such/file.txt>");
    // One question per click.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], "Warning: Specified Path and Program does not exist.  Do you wish to correct?");
}

TEST_F(TextInsertFixture, EditingNeedsAnExistingFile) {
    TDoTextInsert dlg(nullptr, true, dir.path());  // a folder is not a text file
    EXPECT_TRUE(dlg.EditScript->isVisibleTo(&dlg));
    dlg.EditScriptClick();
    dlg.EditTextClick();
    // A folder fails both edit buttons with the same error, and EditInScript stays false.
    EXPECT_EQ(boxes, (std::vector<std::string>(
                         2, "Error: Specified Path and Program does not exist.  Unable to open text file.")));
    EXPECT_FALSE(dlg.EditInScript);
    std::ofstream(dir.file("a.txt")) << "x";
    dlg.ProgPath->setText(QString::fromStdString(dir.file("a.txt")));
    // Once the path names a real file, the same click sets EditInScript and records the path in
    // ChosenPath.
    dlg.EditScriptClick();
    EXPECT_TRUE(dlg.EditInScript);
    EXPECT_EQ(dlg.ChosenPath, dir.file("a.txt"));
}

}  // namespace
}  // namespace tessaro
