/*
 * Tests the macro output, export and import dialogs against a real macro file in a temporary
 * directory. File choices come from a scripted chooser and every message box is captured as a text
 * line. The fixture gives each test an empty macro file, answers Yes/No boxes with the adjustable
 * `answer` field and all other boxes with Ok. Target routes the import dialog's appends into that
 * same file, so the results can be counted and read back. The fifo case runs the dialog under a
 * time limit, so a blocking open makes the test fail instead of hang.
 */
#include "editor/explorer/tools/macro_exchange_dialogs.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QListWidget>
#include <QPushButton>
#include <deque>
#include <sys/stat.h>
#include <fstream>
#include <sstream>

#include "macro/macro_file.h"
#include "platform/message_box.h"
#include "protocol/glob_data.h"
#include "protocol/hotkey_names.h"
#include "tests/support/finishes_in_time.h"
#include "tests/support/macro_fixtures.h"
#include "tests/support/qt_app.h"
#include "tests/support/scripted_file_chooser.h"
#include "tests/support/temp_dir.h"
#include "tests/support/box_lines.h"

namespace tessaro {
namespace {

using testing::TestMacro;

// Counts and appends records in the file named by `file`, appending at -1 as Add does. Any write
// status other than ok is reported as false.
class Target : public MacroAppender {
public:
    std::string file;
    int MacroCount() const override { return CountMacroRecords(win::FsPath::FromOs(file)); }
    bool AppendMacro(TMacroRecord& rec) override {
        return WriteMacroRecordAt(win::FsPath::FromOs(file), -1, rec).ok();
    }
};

struct ExchangeFixture : ::testing::Test {
    testing::TempDir dir;
    std::string file = dir.file("work.QTM");
    testing::ScriptedFileChooser answers;
    std::vector<std::string> boxes;
    // Returned only for Yes/No boxes; tests switch it to No or Yes to drive both branches of the
    // import question.
    win::MbResult answer = win::MbResult::Yes;
    // Kept alive for the whole fixture, so every box a dialog shows during a test ends up as one
    // line in boxes.
    win::ScopedMessageBoxHandler handler =
        testing::BoxesAsLines(boxes, [this](const win::MessageBoxCall& call) {
            return call.buttons == win::MbButtons::YesNo ? answer : win::MbResult::Ok;
        });

    ExchangeFixture() {
        EnsureQtApplication();
        // Starting empty makes record counts in each test begin at zero, so the import test's
        // count of 1 is exactly the one record it added.
        CreateEmptyMacroFile(win::FsPath::FromOs(file));
    }
    void Add(const TMacroRecord& m) {
        ASSERT_TRUE(WriteMacroRecordAt(win::FsPath::FromOs(file), -1, m).ok());
    }
};

TEST_F(ExchangeFixture, OutputWritesTheListingAndNeverOverTheMacroFile) {
    const std::vector<TMacroRecord> shown = {TestMacro("a", 3, scGlobal)};
    // The same schedule function is passed to MacroListing below, so the expected listing text
    // matches what the dialog writes.
    const auto sched = [](const TMacroRecord&) { return std::string("never"); };
    {
        TDoOutput dlg(nullptr, shown, sched, file);
        // With all six boxes unchecked, OK must show the error and never open the file chooser.
        for (QCheckBox* c :
             {dlg.MacroKeys, dlg.MacroName, dlg.MacroWindow, dlg.MacroText, dlg.MacroSched, dlg.MacroIcon})
            c->setChecked(false);
        dlg.OkButtonClick();
        EXPECT_EQ(boxes,
                  std::vector<std::string>{"Error: Nothing has been checked for printing.  Please Correct."});
        EXPECT_TRUE(answers.asked.empty());
    }
    TDoOutput dlg(nullptr, shown, sched, file);
    answers.answers = {dir.file("list.txt")};
    dlg.OkButtonClick();
    EXPECT_EQ(answers.asked.back().title, "Write Hot Key Definitions to File");
    // A fresh dialog with default choices must write exactly what MacroListing produces with a
    // default ListingChoice.
    EXPECT_EQ(testing::ReadText(dir.file("list.txt")), MacroListing(shown, ListingChoice{}, sched));

    const std::string before = testing::ReadText(file);
    TDoOutput again(nullptr, shown, sched, file);
    // Choosing the macro file itself as the output must leave it byte-for-byte unchanged and show
    // a refusal instead.
    answers.answers = {file};
    again.OkButtonClick();
    EXPECT_EQ(testing::ReadText(file), before);
    EXPECT_NE(boxes.back().find("cannot be written over"), std::string::npos);
}

TEST_F(ExchangeFixture, ExportListsAllButSystemMacrosAndWritesTheSelection) {
    Add(TestMacro("sys", 4, scSystem));
    Add(TestMacro("a", 3, scGlobal));
    Add(TestMacro("b", acScheduled, scWindow));
    TMyExport dlg(nullptr, file);
    // The system-scoped record is left out, so only "a" and "b" are listed, in that order.
    ASSERT_EQ(dlg.ListBox1->count(), 2);
    dlg.SaveFileClick();
    EXPECT_EQ(boxes, std::vector<std::string>{"Error: No Hot Key Macros have been selected for exporting."});
    // Item 1 is "b", so the exported file must hold that single record.
    dlg.ListBox1->item(1)->setSelected(true);
    answers.answers = {dir.file("out.QTM")};
    dlg.SaveFileClick();
    EXPECT_EQ(boxes.back(), "ok: Export Complete");
    std::vector<TMacroRecord> out;
    ASSERT_TRUE(ReadMacroRecords(win::FsPath::FromOs(dir.file("out.QTM")), 10, out).ok());
    ASSERT_EQ(out.size(), 1u);
    EXPECT_EQ(out[0].Nickname.view(), "b");
}

// The source holds "clash" on key 3 and "free" on key 4, the work file already holds key 3, and
// the dialog is told that key 3 is taken.
TEST_F(ExchangeFixture, ImportWarnsOfTakenKeysAsksAndAppends) {
    const std::string source = dir.file("other.qtm");
    CreateEmptyMacroFile(win::FsPath::FromOs(source));
    for (const TMacroRecord& m : {TestMacro("clash", 3, scGlobal), TestMacro("free", 4, scGlobal)})
        ASSERT_TRUE(WriteMacroRecordAt(win::FsPath::FromOs(source), -1, m).ok());
    Add(TestMacro("mine", 3, scGlobal));
    Target target;
    target.file = file;

    answer = win::MbResult::No;
    {
        TMyImport dlg(nullptr, target, {3});
        EXPECT_FALSE(dlg.Ok->isEnabled());
        dlg.OpenFile(source);
        ASSERT_EQ(dlg.ListBox1->count(), 2);
        dlg.ListBox1->item(0)->setSelected(true);
        dlg.ListBox1->item(1)->setSelected(true);
        // With No as the answer, the clashing macro is warned about and deselected, and nothing is
        // appended.
        dlg.OkClick();
        EXPECT_FALSE(dlg.ListBox1->item(0)->isSelected());  // stays deselected after No
        EXPECT_EQ(CountMacroRecords(win::FsPath::FromOs(file)), 1);
    }
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], "Warning: A Global Hot Key for " + HotKeyNames(3) +
                            " already exists.  This macro will not be imported.");

    answer = win::MbResult::Yes;
    TMyImport dlg(nullptr, target, {3});
    dlg.OpenFile(source);
    dlg.ListBox1->item(0)->setSelected(true);
    dlg.ListBox1->item(1)->setSelected(true);
    dlg.OkClick();
    // With Yes, only "free" gets past the taken-key check, so exactly one record is appended.
    EXPECT_EQ(dlg.Imported, 1);
    TMacroRecord added{};
    ASSERT_TRUE(ReadMacroRecordAt(win::FsPath::FromOs(file), 2, added).ok());
    EXPECT_EQ(added.Nickname.view(), "free");

    boxes.clear();
    // A file without the macro extension is refused with an error box rather than read.
    dlg.OpenFile(dir.file("x.txt"));
    EXPECT_EQ(boxes, std::vector<std::string>{
                         "Error: Improper file type selected.  Please choose a different file."});
}

// Opening a fifo for reading can block until a writer appears, so the dialog runs apart with a
// ten-second limit.
TEST_F(ExchangeFixture, AFifoPickedAsTheImportFileIsRefusedWithoutWaiting) {
    const std::string fifo = dir.file("pipe.qtm");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    Target target;
    target.file = file;
    answers.answers.push_back(fifo);
    // Run apart: a reader that waits for a writer would hang the test instead of failing it.
    const int code = testing::ExitCodeWithin(
        [&] {
            TMyImport dlg(nullptr, target, {});
            dlg.OpenFileClick();
            // Exit code 0 only if the single open-error box was shown, the list stayed empty and
            // Ok stayed disabled.
            return boxes == std::vector<std::string>{"Error: Unable to open import file."} &&
                           dlg.ListBox1->count() == 0 && !dlg.Ok->isEnabled()
                       ? 0
                       : 1;
        },
        std::chrono::seconds(10));
    EXPECT_EQ(code, 0);
    // Afterwards the path must still be a fifo, so the dialog neither removed nor replaced it.
    struct stat st {};
    ASSERT_EQ(::stat(fifo.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

}  // namespace
}  // namespace tessaro
