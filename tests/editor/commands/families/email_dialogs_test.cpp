// The recipient list dialogs and the Send E-Mail command dialog against a temporary
// recipient file.
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QRadioButton>
#include <QTextEdit>
#include <QTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "editor/commands/address_dialogs.h"
#include "editor/commands/email_dialog.h"
#include "fakes.h"
#include "mail/recipient_list.h"
#include "tests/support/sim_platform_test.h"
#include "tests/editor/commands/dialog_harness.h"
#include "tests/support/held_press.h"
#include "tests/support/temp_dir.h"
#include "widgets/page_control.h"
#include "widgets/recipient_delegate.h"

namespace tessaro {
namespace {

using testing::Click;
using testing::Named;
using testing::RecordedBoxes;
using testing::SaveScreen;
using testing::Type;

// Each test gets a fresh temporary folder holding a four-line recipient file, and a config whose
// EMailPath points at that file. The fixture's message box handler records every box and answers
// it, so no test blocks on a real box.
class EmailDialogs : public testing::SimPlatformTest {
protected:
    void SetUp() override {
        EnsureQtApplication();
        config_->EMailPath = path_;
        // The file is written in binary mode so the CRLF endings stay exactly as given. The line
        // order zed, Ann, bare@x, |nameless@x is deliberately unsorted, and it includes a line
        // without "|" and one with an empty name; the index checks below depend on this order.
        std::ofstream(path_, std::ios::binary) << "zed|z@x\r\nAnn|ann@x\r\nbare@x\r\n|nameless@x\r\n";
    }
    // Answers every box with `answer` and keeps it.
    std::vector<win::MessageBoxCall> boxes_;
    // The handler reads answer_ when each box appears, so a test can change it just before the
    // click whose question it should answer.
    win::MbResult answer_ = win::MbResult::Yes;
    // Boxes whose only button is OK are acknowledged with Ok; every other box, such as a Yes/No
    // question, gets answer_.
    win::ScopedMessageBoxHandler handler_{[this](const win::MessageBoxCall& call) {
        boxes_.push_back(call);
        return call.buttons == win::MbButtons::Ok ? win::MbResult::Ok : answer_;
    }};
    // Members are initialised in declaration order: dir_ must come before path_, which is built
    // from it, and config_ before pathEditor_, which takes *config_.
    testing::TempDir dir_;
    std::string path_ = dir_.file("TESMAIL.TXT");
    std::unique_ptr<TConfigRecord> config_ = std::make_unique<TConfigRecord>();
    testing::FakePathEditor pathEditor_{*config_};
    testing::FakeChooser chooser_;
};

// TMyAddress sorts the file's lines for display. The expected order is Ann, bare@x, Bob, zed,
// |nameless@x. That is not plain byte order, where "Bob" would come before "bare@x", and the
// empty-name line comes last.
TEST_F(EmailDialogs, ListIsSortedEditedAndSavedInItsOrder) {
    TMyAddress list(nullptr, *config_, pathEditor_);
    list.show();
    ASSERT_EQ(list.AddList->count(), 4);
    EXPECT_EQ(list.AddList->item(0)->text(), "Ann|ann@x");
    EXPECT_TRUE(list.AddList->item(0)->isSelected());
    SaveScreen(&list, "TMyAddress");
    // Add: the entry dialog shows, answers, and the entry goes to its sorted place.
    QTimer::singleShot(0, [] {
        // An ASSERT inside the lambda only leaves the lambda, but the failure is still recorded
        // for the test.
        auto* entry = qobject_cast<TDoAnAddress*>(QApplication::activeModalWidget());
        ASSERT_NE(entry, nullptr);
        entry->EMailName->setText("Bob");
        entry->EMailAddress->setText("bob@x");
        entry->OkButton->click();
    });
    Click(&list, "AddButton");
    // Bob lands at index 2, between bare@x and zed, and becomes the selected row.
    EXPECT_EQ(list.AddList->item(2)->text(), "Bob|bob@x");
    EXPECT_TRUE(list.AddList->item(2)->isSelected());
    // Cancel in Modify leaves the entry.
    QTimer::singleShot(0, [] { qobject_cast<TDoAnAddress*>(QApplication::activeModalWidget())->reject(); });
    Click(&list, "ModifyButton");
    EXPECT_EQ(list.AddList->item(2)->text(), "Bob|bob@x");
    // Deleting the selected Bob moves the selection to the row that now holds index 2, which is
    // zed.
    Click(&list, "DeleteButton");
    EXPECT_EQ(list.AddList->item(2)->text(), "zed|z@x");
    EXPECT_TRUE(list.AddList->item(2)->isSelected());
    Click(&list, "OkButton");
    EXPECT_FALSE(list.isVisible());
    // OK writes the lines in their displayed order, each ending in CRLF, and not in the file's
    // original order.
    EXPECT_EQ(testing::ReadText(path_), "Ann|ann@x\r\nbare@x\r\nzed|z@x\r\n|nameless@x\r\n");
}

TEST_F(EmailDialogs, ModifyWithoutSelectionAndTheCloseBox) {
    // Opening with std::ios::trunc empties the recipient file, so the list opens with no rows.
    std::ofstream(path_, std::ios::trunc);
    TMyAddress list(nullptr, *config_, pathEditor_);
    list.show();
    EXPECT_EQ(list.AddList->count(), 0);
    // No entry dialog is queued for this click. The test relies on Modify showing only the "no
    // selection" box, because an entry dialog would otherwise block the Click.
    Click(&list, "ModifyButton");
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text, "No category has been selected.");
    QTimer::singleShot(0, [] {
        auto* entry = qobject_cast<TDoAnAddress*>(QApplication::activeModalWidget());
        // Only the address is filled in; an empty name is accepted.
        entry->EMailAddress->setText("new@x");
        entry->OkButton->click();
    });
    Click(&list, "AddButton");
    EXPECT_EQ(list.AddList->count(), 1);
    list.close();  // the close box saves nothing
    // The file is still empty after the row was added, because closing the window does not save.
    EXPECT_EQ(testing::ReadText(path_), "");
}

TEST_F(EmailDialogs, UnwritablePathAsksAndYesLetsTheUserFixIt) {
    // The target folder does not exist, so saving fails. pathEditor_.newPath is the path the fake
    // path editor hands back when it is asked.
    config_->EMailPath = dir_.file("no/such/folder/TESMAIL.TXT");
    pathEditor_.newPath = path_;
    TMyAddress list(nullptr, *config_, pathEditor_);
    list.show();
    EXPECT_EQ(list.AddList->count(), 0);
    QTimer::singleShot(0, [] {
        auto* entry = qobject_cast<TDoAnAddress*>(QApplication::activeModalWidget());
        entry->EMailName->setText("Kim");
        entry->EMailAddress->setText("kim@x");
        entry->OkButton->click();
    });
    Click(&list, "AddButton");
    answer_ = win::MbResult::Yes;
    Click(&list, "OkButton");
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].caption, "Error");
    EXPECT_EQ(boxes_[0].text, kSaveFailedQuestion);
    // Answering Yes asks the path editor exactly once for a new path. The dialog stays open and
    // keeps its rows.
    EXPECT_EQ(pathEditor_.asked, 1);
    EXPECT_TRUE(list.isVisible());  // nothing of the list is lost
    Click(&list, "OkButton");
    EXPECT_FALSE(list.isVisible());
    // The second OK saves Kim's line to the path the editor supplied.
    EXPECT_EQ(testing::ReadText(path_), "Kim|kim@x\r\n");
}

TEST_F(EmailDialogs, UnwritablePathAndNoClosesWithoutSaving) {
    // The path names a folder, so the file cannot be written there.
    config_->EMailPath = dir_.path();  // a folder
    TMyAddress list(nullptr, *config_, pathEditor_);
    list.show();
    // Answering No closes the dialog with a rejected result, and the path editor is never asked.
    answer_ = win::MbResult::No;
    Click(&list, "OkButton");
    EXPECT_EQ(pathEditor_.asked, 0);
    EXPECT_FALSE(list.isVisible());
    EXPECT_EQ(list.result(), QDialog::Rejected);
}

TEST_F(EmailDialogs, EntryDialogChecks) {
    TDoAnAddress entry(nullptr);
    // The stored text "|only@x" splits at "|" into an empty name and the address only@x.
    entry.EntryText = "|only@x";
    entry.show();
    EXPECT_EQ(entry.EMailName->text(), "");
    EXPECT_EQ(entry.EMailAddress->text(), "only@x");
    SaveScreen(&entry, "TDoAnAddress");
    // An address of only spaces counts as missing, so the first box appears and the dialog stays
    // open.
    entry.EMailAddress->setText("  ");
    entry.OkButton->click();
    EXPECT_EQ(boxes_.back().text, "No e-mail address specified.  Please correct.");
    EXPECT_TRUE(entry.isVisible());
    entry.EMailAddress->setText("no.at.sign");
    // An address without "@" raises a warning question. Answering No keeps the dialog open and
    // leaves EntryText as it was.
    answer_ = win::MbResult::No;
    entry.OkButton->click();
    EXPECT_EQ(boxes_.back().caption, "Warning");
    EXPECT_TRUE(entry.isVisible());
    EXPECT_EQ(entry.EntryText, "|only@x");
    answer_ = win::MbResult::Yes;
    entry.OkButton->click();
    EXPECT_FALSE(entry.isVisible());
    // Answering Yes accepts the entry and rebuilds EntryText as name|address, which here is
    // "|no.at.sign".
    EXPECT_EQ(entry.EntryText, "|no.at.sign");
}

// Entries of a stored command that no longer stand in the recipient list, beyond the one the
// typed fields take, are listed after the list's lines, selected: the user sees where the
// mail goes and drops one by a click.
TEST_F(EmailDialogs, RecipientsMissingFromTheListAreShownAndCanBeDropped) {
    // The literal is split at each "\x01" because a hex escape consumes every hex digit after it.
    // Written as one literal, "\x01BL" would turn the B into part of the escape, and the same
    // would happen with "\x01A1".
    const std::string token = std::string("<EMAIL:RNR1TO") +
                              "Ann|ann@x;Old|old@x;Gone|gone@x;Left|left@x;\x01" + "BL" +
                              "Far|far@x;|bare2@x;\x01" + "S1Hi\x01" + "Sub\x01" + "A1>";
    TDoTheEmailCommand dlg(nullptr, *config_, chooser_, pathEditor_);
    dlg.NewCommand = 0;
    dlg.Preset(token);
    dlg.show();
    // To: Ann from the list, Old in the typed fields, Gone and Left after the list's lines.
    QListWidget* to = dlg.Groups[0].List;
    // Old is the first To entry not found in the recipient file, so it takes the typed Person and
    // Address fields.
    EXPECT_EQ(dlg.Groups[0].Person->text(), "Old");
    ASSERT_EQ(to->count(), 6);
    EXPECT_EQ(to->item(4)->text(), "Gone");
    EXPECT_EQ(to->item(5)->text(), "Left");
    EXPECT_TRUE(to->item(4)->isSelected());
    EXPECT_TRUE(to->item(5)->isSelected());
    // Blind CC: Far in the typed fields; the nameless one is listed by its address, in the
    // names as in the addresses.
    QListWidget* blind = dlg.Groups[2].List;
    // The blind CC list holds the four file lines plus bare2@x. Far, the first missing entry, went
    // into the typed fields instead.
    ASSERT_EQ(blind->count(), 5);
    EXPECT_EQ(blind->item(4)->text(), "bare2@x");
    // Switching to the address view leaves the nameless entry's text the same, since it already
    // shows its address. Its selection survives the switch.
    testing::HeldClick(dlg.Groups[2].Add);
    EXPECT_EQ(blind->item(4)->text(), "bare2@x");
    EXPECT_TRUE(blind->item(4)->isSelected());
    testing::HeldClick(dlg.Groups[2].Name);
    EXPECT_EQ(blind->item(4)->text(), "bare2@x");
    // Unlike an appended entry, a file line with an empty name shows an empty row in the name
    // view.
    EXPECT_EQ(blind->item(3)->text(), "") << "a line of the list file keeps its empty name";
    SaveScreen(&dlg, "TDoTheEmail-kept");

    // Gone is dropped by the user; everything else goes back, the typed entries before the
    // list's lines.
    testing::HeldClickRow(to, 4);
    // Clicking the selected row for Gone deselects it.
    EXPECT_FALSE(to->item(4)->isSelected());
    // Reloading the list (Modify Recipient List) keeps what is still selected.
    dlg.LoadRecipients();
    ASSERT_EQ(to->count(), 5);
    EXPECT_EQ(to->item(4)->text(), "Left");
    EXPECT_TRUE(to->item(4)->isSelected());
    to->item(1)->setSelected(true);  // Ann again, as the reload cleared the list's rows
    Click(&dlg, "OkButton");
    ASSERT_EQ(dlg.Accepted, 1);
    // The rebuilt To group lists the typed entry (Old) first, then the kept appended entry (Left),
    // then the selected file line (Ann). The blind group and the later sections come back
    // unchanged.
    EXPECT_EQ(dlg.CommandText, std::string("<EMAIL:RNR1TO") + "Old|old@x;Left|left@x;Ann|ann@x;\x01" + "BL" +
                                   "Far|far@x;|bare2@x;\x01" + "S1Hi\x01" + "Sub\x01" + "A1>");
}

// Prompting for the recipients leaves only the groups' headings enabled.
TEST_F(EmailDialogs, PromptForRecipientsDisablesEverythingInTheGroupsLabelsToo) {
    TDoTheEmailCommand dlg(nullptr, *config_, chooser_, pathEditor_);
    dlg.show();
    // These are the eight controls of each group that prompting must disable, labels included.
    const auto groupControls = [](const TDoTheEmailCommand::Group& g) {
        return std::vector<QWidget*>{g.Person, g.Address,     g.List,         g.Name,
                                     g.Add,    g.PersonLabel, g.AddressLabel, g.ListLabel};
    };
    testing::HeldClick(dlg.PromptRecip);
    ASSERT_TRUE(dlg.PromptRecip->isChecked());
    for (const auto& g : dlg.Groups) {
        for (QWidget* w : groupControls(g)) EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        // The list's parent, the group box, stays enabled so that its heading stays readable.
        EXPECT_TRUE(g.List->parentWidget()->isEnabled()) << "the group's heading";
    }
    EXPECT_EQ(dlg.Groups[1].ListLabel->text(), "Select from Recipient List");
    SaveScreen(&dlg, "TDoTheEmail-prompt");
    // Switching back to choosing recipients re-enables every one of the eight controls in each
    // group.
    testing::HeldClick(dlg.ChooseRecip);
    for (const auto& g : dlg.Groups)
        for (QWidget* w : groupControls(g)) EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
}

// This is a round trip: a token built from an EmailForm must be parsed by the dialog and given
// back byte for byte.
TEST_F(EmailDialogs, CommandDialogShowsAStoredCommandAndGivesItBackUnchanged) {
    const std::vector<std::string> lines = mail::ReadRecipientFile(path_);
    EmailForm form;
    // Each group's selected vector is indexed by position in the file, so index 1 is Ann and index
    // 2 is bare@x.
    for (EmailGroup& g : form.groups) g.selected.assign(lines.size(), false);
    form.receipt = true;
    form.groups[0].selected[1] = true;  // Ann
    form.groups[0].name = "Typed";
    form.groups[0].address = "typed@x";
    // Entries in others are not in the recipient file.
    form.groups[0].others = {"Gone|gone@x"};
    form.groups[2].selected[2] = true;  // bare@x
    form.textMode = 1;
    form.text = "Line one\r\nLine two";
    form.subject = "Hello";
    form.attachMode = 2;
    form.attachments = {"/a.zip", "/b.txt"};
    const std::string token = BuildEmailToken(form, lines);

    TDoTheEmailCommand dlg(nullptr, *config_, chooser_, pathEditor_);
    dlg.NewCommand = 0;
    dlg.Preset(token);
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), "Send E-Mail");
    EXPECT_EQ(dlg.Groups[0].Person->text(), "Typed");
    EXPECT_TRUE(dlg.Groups[0].List->item(1)->isSelected());
    EXPECT_EQ(dlg.Groups[0].List->item(1)->text(), "Ann");
    EXPECT_EQ(dlg.Groups[2].List->item(2)->text(), "");  // no name: empty in the name list
    EXPECT_EQ(dlg.AttachBox->count(), 2);
    SaveScreen(&dlg, "TDoTheEmail");
    Click(&dlg, "OkButton");
    EXPECT_EQ(dlg.Accepted, 1);
    // Confirming without changes must regenerate exactly the token that was preset.
    EXPECT_EQ(dlg.CommandText, token);
    EXPECT_EQ(dlg.RecipientMode, 1);
    EXPECT_EQ(dlg.TextMode, 1);
    EXPECT_EQ(dlg.AttachMode, 2);
}

// Selections are kept by row position while the list switches between names and addresses.
TEST_F(EmailDialogs, NameAddressSwitchKeepsSelectionsByPosition) {
    TDoTheEmailCommand dlg(nullptr, *config_, chooser_, pathEditor_);
    dlg.show();
    QListWidget* list = dlg.Groups[1].List;
    list->item(0)->setSelected(true);
    list->item(3)->setSelected(true);
    // Checking Add shows addresses. Rows 0 and 3 stay selected, and the row without "|" shows the
    // whole line.
    dlg.Groups[1].Add->setChecked(true);
    EXPECT_EQ(list->item(0)->text(), "z@x");
    EXPECT_EQ(list->item(2)->text(), "bare@x");
    EXPECT_TRUE(list->item(0)->isSelected());
    EXPECT_FALSE(list->item(1)->isSelected());
    EXPECT_TRUE(list->item(3)->isSelected());
    dlg.Groups[1].Name->setChecked(true);
    EXPECT_EQ(list->item(0)->text(), "zed");
    EXPECT_TRUE(list->item(3)->isSelected());
    Click(&dlg, "OkButton");
    // Groups[1] is written under "CC". Its selected rows 0 and 3 become "zed|z@x;|nameless@x;",
    // each entry ending in ";".
    EXPECT_EQ(dlg.CommandText,
              "<EMAIL:RNR1CCzed|z@x;|nameless@x;\x01S1\x01\x01"
              "A1>");
}

TEST_F(EmailDialogs, CharactersThatBreakTheTokenAreRefusedOnTheirPage) {
    TDoTheEmailCommand dlg(nullptr, *config_, chooser_, pathEditor_);
    dlg.show();
    // A ";" is typed into the CC name while a later page is current.
    Type(&dlg, "ccPerson", "A;B");
    Type(&dlg, "ccAddress", "a@x");
    dlg.Pages->setCurrentIndex(2);
    Click(&dlg, "OkButton");
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text,
              "The character \";\" cannot be used in this entry: it separates one recipient from the next.  "
              "Please correct.");
    // The refusal brings back page 0, where the faulty field is, and the dialog stays open without
    // accepting.
    EXPECT_EQ(dlg.Pages->currentIndex(), 0);
    EXPECT_EQ(dlg.Accepted, 0);
    EXPECT_TRUE(dlg.isVisible());

    // A chosen line of a list file written elsewhere goes into the command whole.
    std::ofstream(path_, std::ios::binary) << "Semi;Colon|semi@x\r\n";
    dlg.LoadRecipients();
    // The typed fields are cleared so that only the chosen file line can cause the second box.
    Type(&dlg, "ccPerson", "");
    Type(&dlg, "ccAddress", "");
    dlg.Groups[0].List->item(0)->setSelected(true);
    dlg.Pages->setCurrentIndex(2);
    Click(&dlg, "OkButton");
    ASSERT_EQ(boxes_.size(), 2u);
    EXPECT_EQ(boxes_[1].text,
              "The recipient list entry \"Semi;Colon|semi@x\" holds the character \";\": it separates one "
              "recipient "
              "from the next.  Correct the entry in the recipient list.");
    EXPECT_EQ(dlg.Pages->currentIndex(), 0);
    EXPECT_EQ(dlg.Accepted, 0);
}

TEST_F(EmailDialogs, AttachmentsAddAndDeleteAndTheListIsReloaded) {
    TDoTheEmailCommand dlg(nullptr, *config_, chooser_, pathEditor_);
    dlg.show();
    dlg.ChooseAttach->setChecked(true);
    EXPECT_TRUE(dlg.AttachBox->isEnabled());
    // A file whose name holds the ";" between attachments is refused as it is added.
    for (const char* f : {"/1", "/a;b", "/2", "/3"}) {
        chooser_.file = f;
        Click(&dlg, "AddAttach");
    }
    ASSERT_EQ(boxes_.size(), 1u);
    EXPECT_EQ(boxes_[0].text,
              "The character \";\" cannot be used in the name of an attachment: it separates one "
              "attachment from the next.  Rename the file or choose another.");
    ASSERT_EQ(dlg.AttachBox->count(), 3);
    dlg.AttachBox->setCurrentRow(2);
    // Deleting the last row makes the row that is now last the current one.
    Click(&dlg, "DeleteAttach");
    EXPECT_EQ(dlg.AttachBox->currentRow(), 1);  // the new last
    dlg.PromptText->setChecked(true);
    // Prompting for the text hides the Subject field.
    EXPECT_FALSE(dlg.Subject->isVisibleTo(&dlg));
    Click(&dlg, "OkButton");
    EXPECT_EQ(dlg.CommandText, "<EMAIL:RNR1S2A2/1;/2;\x01>");
    // The list maintained from the dialog is loaded again.
    TDoTheEmailCommand again(nullptr, *config_, chooser_, pathEditor_);
    again.show();
    // Button1 opens the TMyAddress list modally. The lambda deletes its selected row, which is
    // Ann, the first sorted row, and saves, so the file keeps three lines.
    QTimer::singleShot(0, [] {
        auto* list = qobject_cast<TMyAddress*>(QApplication::activeModalWidget());
        ASSERT_NE(list, nullptr);
        list->DeleteButtonClick();
        list->OkButtonClick();
    });
    Click(&again, "Button1");
    // After the list dialog closes, the command dialog reloads the file and shows three lines in
    // each group.
    EXPECT_EQ(again.RecipientLines.size(), 3u);
    EXPECT_EQ(again.Groups[0].List->count(), 3);
}

TEST(RecipientDrawing, NameIsCutToItsColumn) {
    EnsureQtApplication();
    QListWidget list;
    list.setItemDelegate(new RecipientItemDelegate(&list));
    // Sixty W characters followed by an empty address are far wider than the 100-pixel name
    // column.
    list.addItem(QString(60, 'W') + "|");
    QImage image(200, 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    QStyleOptionViewItem option;
    option.rect = QRect(0, 0, 200, 20);
    option.font = list.font();
    option.palette.setColor(QPalette::Base, Qt::white);
    option.palette.setColor(QPalette::Text, Qt::black);
    {
        QPainter painter(&image);
        list.itemDelegate()->paint(&painter, option, list.model()->index(0, 0));
    }
    // The lambda counts pixels with grey below 64 in columns [x0, x1) and rows 0 to 17.
    auto dark = [&](int x0, int x1) {
        int n = 0;
        for (int x = x0; x < x1; ++x)
            for (int y = 0; y < 18; ++y)
                if (qGray(image.pixel(x, y)) < 64) ++n;
        return n;
    };
    EXPECT_GT(dark(0, 100), 0);                  // the name is drawn
    EXPECT_EQ(dark(101, 200), 0);                // but not into the address column
    // Pixel x = 100 must be the column divider, at exactly grey 128.
    EXPECT_EQ(qGray(image.pixel(100, 5)), 128);  // the grey column line
    const QFontMetricsF metrics(list.font());
    // The checks below require FitTextToWidth to return the longest cut that fits: the cut fits
    // within 98 pixels, and one more W would not.
    const QString cut = FitTextToWidth(QString(60, 'W'), 98, metrics);
    EXPECT_LE(metrics.horizontalAdvance(cut), 98);
    EXPECT_GT(metrics.horizontalAdvance(cut + "W"), 98);
    EXPECT_EQ(FitTextToWidth("fits", 1000, metrics), "fits");
    // A text that already fits comes back unchanged, and a width of zero gives an empty string.
    EXPECT_EQ(FitTextToWidth("x", 0, metrics), "");
}

}  // namespace
}  // namespace tessaro
