/*
 * Tests the e-mail pages from MakeEmailPages, hosted by PageHost on function 29 without the full
 * wizard form. The fixture writes a two-line address list, points EMailPath at it, and passes
 * ListEditor as the runner of the recipient list dialog, so pressing Modify rewrites the file and
 * closes the dialog. Showing a page fills its address box from the list file. The tests then
 * select or type recipients, take a Snapshot, check P2None, and run FinishUp to compare the macro
 * text. Other tests check which body controls each choice shows, and how attachments are added and
 * deleted.
 */
#include "editor/wizard/email_pages.h"

#include <gtest/gtest.h>

#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <fstream>
#include <string>
#include <vector>

#include "editor/model/wizard/email_pages.h"
#include "editor/model/wizard/wizard_finish.h"
#include "editor/script/ui/command_editors.h"
#include "platform/message_box.h"
#include "tests/editor/commands/families/fakes.h"
#include "tests/editor/wizard/page_host.h"
#include "tests/support/scripted_file_chooser.h"

namespace tessaro {
namespace {

using wizard::testing::PageHost;
using wizard::testing::Rig;

// Stands for the user editing the recipient list in its dialog: the list file changes.
class ListEditor final : public CommandDialogRunner {
public:
    // path is the list file that Run overwrites; newContents is what each run writes into it;
    // shown counts the runs.
    std::string path, newContents;
    int shown = 0;
    void Run(QDialog& dlg) override {
        ++shown;
        // Binary mode writes the "\r\n" line ends exactly as given.
        std::ofstream(path, std::ios::binary) << newContents;
        // The dialog closes as rejected, yet the first test still expects its page to be refilled
        // from the changed file.
        dlg.reject();
    }
};

class EmailPagesTest : public ::testing::Test {
protected:
    Rig rig;
    tessaro::testing::FakePathEditor pathEditor{*rig.config};
    ListEditor editor;
    // The members are built in declaration order: rig first, because pathEditor needs its config,
    // then the page group, which takes both fakes.
    std::unique_ptr<WizardPageGroup> group = MakeEmailPages(pathEditor, editor);
    std::unique_ptr<PageHost> host;

    void SetUp() override {
        editor.path = rig.File("Address.txt", "Ann|ann@example.com\r\nBob|bob@example.com\r\n");
        rig.config->EMailPath = editor.path;
        // The host is made only after EMailPath names the written file, so the pages read that
        // list when they are shown.
        host = std::make_unique<PageHost>(*group, rig, 29);
    }
    QListWidget* Box(const char* name) { return host->Get<QListWidget>(name); }
};

TEST_F(EmailPagesTest, ModifyRefillsOnlyItsOwnPage) {
    for (int page : {76, 81, 82}) host->Show(page);
    ASSERT_EQ(Box("P76AddressBox")->count(), 2);
    EXPECT_EQ(Box("P76AddressBox")->item(1)->text(), "Bob|bob@example.com");
    Box("P76AddressBox")->item(0)->setSelected(true);
    Box("P81AddressBox")->item(1)->setSelected(true);

    editor.newContents = "Ann|ann@example.com\r\nBob|bob@example.com\r\nCy|cy@example.com\r\n";
    // Modify on page 81 refills only that page's box, from 2 lines to 3, and clears its selection;
    // pages 76 and 82 keep their counts, and 76 keeps its selection.
    host->Get<QPushButton>("P81Modify")->click();
    EXPECT_EQ(editor.shown, 1);
    EXPECT_EQ(Box("P81AddressBox")->count(), 3);
    EXPECT_TRUE(Box("P81AddressBox")->selectedItems().isEmpty()) << "refilled: selection lost";
    EXPECT_EQ(Box("P76AddressBox")->count(), 2) << "other pages keep theirs";
    EXPECT_TRUE(Box("P76AddressBox")->item(0)->isSelected());
    EXPECT_EQ(Box("P82AddressBox")->count(), 2);
}

TEST_F(EmailPagesTest, UnreadableListGivesEmptyBoxesAndTypedRecipientsStillWork) {
    // A list path that does not exist leaves the box empty, and the test expects no box to stop
    // the typed recipient.
    rig.config->EMailPath = rig.dir.file("missing.txt");
    host->Show(76);
    EXPECT_EQ(Box("P76AddressBox")->count(), 0);
    host->Get<QLineEdit>("P76Person")->setText("Dee");
    host->Get<QLineEdit>("P76Address")->setText("dee@example.com");
    host->Show(83);
    host->Get<QPlainTextEdit>("P83Memo")->setPlainText("Hello\nagain");
    host->Get<QLineEdit>("P83Subject")->setText("News");
    wizard::Answers a = host->Snapshot();
    a.Set("P2None").checked = true;
    ASSERT_TRUE(std::holds_alternative<wizard::WizardOutcome>(wizard::FinishUp(29, a, rig.ctx)));
    // The typed person and address are joined by "|" and ended with ";", the memo's "\n" becomes
    // "\r\n", and \x01 separates the fields.
    EXPECT_EQ(GetMacroText(*rig.rec),
              "<EMAIL:RNR1TODee|dee@example.com;\x01S1Hello\r\nagain\x01News\x01"
              "A1>");
}

TEST_F(EmailPagesTest, ListRecipientsAndCopiesGoIntoTheMacro) {
    for (int page : {76, 81, 82}) host->Show(page);
    // The cc choice makes page 81's selection count as copies: the row picked on page 76 is the
    // recipient and the row picked on page 81 is the copy.
    host->Get<QAbstractButton>("P75cc")->click();
    Box("P76AddressBox")->item(1)->setSelected(true);
    Box("P81AddressBox")->item(0)->setSelected(true);
    host->Show(83);
    // The body comes from the clipboard and no subject was typed, so the macro carries "No
    // Subject".
    host->Get<QAbstractButton>("P83Clip")->click();
    wizard::Answers a = host->Snapshot();
    a.Set("P2None").checked = true;
    ASSERT_TRUE(std::holds_alternative<wizard::WizardOutcome>(wizard::FinishUp(29, a, rig.ctx)));
    EXPECT_EQ(GetMacroText(*rig.rec),
              "<EMAIL:RNR1TOBob|bob@example.com;\x01"
              "CCAnn|ann@example.com;\x01S3No Subject\x01"
              "A1>");
}

TEST_F(EmailPagesTest, BodyChoicesShowTheirControls) {
    host->Show(83);
    // isVisibleTo is checked against the page panel, so the result does not depend on whether the
    // host window is on screen.
    auto shown = [&](const char* name) { return host->Get<QWidget>(name)->isVisibleTo(host->Panel(83)); };
    EXPECT_TRUE(shown("P83Memo"));
    EXPECT_FALSE(shown("P83FileName"));
    // The prompt choice hides every body control, including the subject and the request.
    host->Get<QAbstractButton>("P83Prompt")->click();
    for (const char* name : {"P83Memo", "P83FileName", "P83Browse", "P83Subject", "P83Request"})
        EXPECT_FALSE(shown(name)) << name;
    host->Get<QAbstractButton>("P83File")->click();
    EXPECT_TRUE(shown("P83FileName"));
    EXPECT_TRUE(shown("P83Subject"));
    EXPECT_FALSE(shown("P83Memo"));

    // ScriptedFileChooser hands out its listed paths to browse dialogs in turn; Browse writes the
    // chosen path into P83FileName.
    tessaro::testing::ScriptedFileChooser chooser({rig.File("body.txt")});
    host->Get<QPushButton>("P83Browse")->click();
    EXPECT_EQ(host->Get<QLineEdit>("P83FileName")->text().toStdString(), rig.File("body.txt"));
}

TEST_F(EmailPagesTest, AttachmentsAreAddedAndDeleted) {
    host->Show(77);
    // The attachment list stays disabled until attachments are chosen.
    EXPECT_FALSE(host->Get<QWidget>("P77AttachBox")->isEnabled());
    host->Get<QAbstractButton>("P77ChooseAttach")->click();
    EXPECT_TRUE(host->Get<QWidget>("P77AttachBox")->isEnabled());
    // The second choice's name holds the ";" between attachments: refused; the fifth is
    // cancelled: nothing added.
    std::vector<std::string> boxes;
    // Each box is recorded and answered with Ok, so the loop below is never held up.
    const win::ScopedMessageBoxHandler record([&](const win::MessageBoxCall& call) {
        boxes.push_back(call.text);
        return win::MbResult::Ok;
    });
    tessaro::testing::ScriptedFileChooser chooser(
        {rig.File("a.pdf"), rig.File("semi;colon.txt"), rig.File("b.zip"), rig.File("c.txt")});
    for (int i = 0; i < 5; ++i) host->Get<QPushButton>("P77AddAttach")->click();
    // The four files and the one cancel give one refusal and three added rows: a.pdf, b.zip and
    // c.txt.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("name of an attachment"), std::string::npos) << boxes[0];
    QListWidget* box = Box("P77AttachBox");
    ASSERT_EQ(box->count(), 3);
    // Deleting the last row selects the new last row, 1. Deleting row 0 selects the row that moved
    // up into it, b.zip. Deleting the only row left leaves no current row, -1.
    box->setCurrentRow(2);
    host->Get<QPushButton>("P77DeleteAttach")->click();
    EXPECT_EQ(box->currentRow(), 1) << "the new last one";
    box->setCurrentRow(0);
    host->Get<QPushButton>("P77DeleteAttach")->click();
    EXPECT_EQ(box->currentItem()->text().toStdString(), rig.dir.file("b.zip"));
    host->Get<QPushButton>("P77DeleteAttach")->click();
    EXPECT_EQ(box->count(), 0);
    EXPECT_EQ(box->currentRow(), -1) << "nothing left to select";
    // The selection helper is also checked on its own with both arguments zero.
    EXPECT_EQ(wizard::SelectionAfterDelete(0, 0), -1);
}

}  // namespace
}  // namespace tessaro
