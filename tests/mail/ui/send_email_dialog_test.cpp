// The Send E-Mail dialog in each mode and the status window, offscreen.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "mail/send_dialog_model.h"
#include "mail/ui/send_email_dialog.h"
#include "platform/message_box.h"
#include "tests/support/held_press.h"
#include "tests/support/modal_window.h"
#include "tests/support/qt_app.h"
#include "tests/support/scripted_file_chooser.h"
#include "tests/support/screen_picture.h"
#include "tests/support/temp_dir.h"
#include "tests/support/visible_form.h"

namespace tessaro::mail {
namespace {

class SendDialog : public ::testing::Test {
protected:
    void SetUp() override {
        EnsureQtApplication();
        // Each test starts with a three-entry CRLF list of name|address lines in its own folder.
        std::ofstream(list_, std::ios::binary) << "Ann|ann@x\r\nBob|bob@x\r\nCy|cy@x\r\n";
    }
    testing::TempDir dir_{"tesmail"};
    const std::string list_ = dir_.file("recipients.txt");
};

// A one-byte marker closing every entry of Results in the recipient and attachment modes.
const std::string kEnd(1, '\x01');

TEST_F(SendDialog, RecipientsNothingChosenGivesThreeBareEnds) {
    TDoTheEmail d(EMailPromptMode::Recipients, list_);
    EXPECT_EQ(d.windowTitle(), "Send E-Mail");
    EXPECT_TRUE(d.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    // Recipient mode hides the text panel. The lists show names at first, so row 1 reads Bob.
    EXPECT_FALSE(d.TextPanel->isVisibleTo(&d));
    EXPECT_EQ(d.Blocks[0].List->count(), 3);
    EXPECT_EQ(d.Blocks[0].List->item(1)->text(), "Bob");
    // A name typed without an address adds nothing.
    d.Blocks[1].NameEdit->setText("Only A Name");
    d.ContinueButtonClick();
    // With nothing usable chosen, every result is the bare end marker.
    EXPECT_EQ(d.Results, (std::array<std::string, 3>{kEnd, kEnd, kEnd}));
    EXPECT_FALSE(d.Canceled);
}

TEST_F(SendDialog, RecipientsTypedAndSelectedAndTheSwitchKeepsSelection) {
    TDoTheEmail d(EMailPromptMode::Recipients, list_);
    // The typed name and address are trimmed before use.
    d.Blocks[0].NameEdit->setText("  Zed ");
    d.Blocks[0].AddressEdit->setText(" zed@x ");
    d.Blocks[0].List->item(0)->setSelected(true);
    d.Blocks[0].List->item(2)->setSelected(true);
    d.Blocks[2].List->item(1)->setSelected(true);
    // Switching to addresses rewrites the list text and keeps rows 0 and 2 selected.
    d.Blocks[0].AddressRadio->setChecked(true);
    EXPECT_EQ(d.Blocks[0].List->item(0)->text(), "ann@x");
    EXPECT_TRUE(d.Blocks[0].List->item(0)->isSelected());
    EXPECT_FALSE(d.Blocks[0].List->item(1)->isSelected());
    EXPECT_TRUE(d.Blocks[0].List->item(2)->isSelected());
    d.Blocks[0].NameRadio->setChecked(true);
    EXPECT_EQ(d.Blocks[0].List->item(2)->text(), "Cy");
    EXPECT_TRUE(d.Blocks[0].List->item(2)->isSelected());
    d.ContinueButtonClick();
    // The typed entry comes first, then the selected rows in list order, each written as
    // name|address and a semicolon, and finally the end marker.
    EXPECT_EQ(d.Results[0], "Zed|zed@x;Ann|ann@x;Cy|cy@x;" + kEnd);
    EXPECT_EQ(d.Results[1], kEnd);
    // Each block fills its own result, and block 2 chose only Bob.
    EXPECT_EQ(d.Results[2], "Bob|bob@x;" + kEnd);
}

TEST_F(SendDialog, MissingRecipientFileLeavesEmptyLists) {
    // An unreadable list file gives empty lists, but typed entries still work.
    TDoTheEmail d(EMailPromptMode::Recipients, list_ + ".none");
    EXPECT_EQ(d.Blocks[0].List->count(), 0);
    d.Blocks[2].AddressEdit->setText("x@y");
    d.ContinueButtonClick();
    // A typed address without a name leaves the name before the bar empty.
    EXPECT_EQ(d.Results[2], "|x@y;" + kEnd);
}

TEST_F(SendDialog, SubjectAndText) {
    TDoTheEmail d(EMailPromptMode::SubjectAndText, list_);
    EXPECT_TRUE(d.TextPanel->isVisibleTo(&d));
    EXPECT_FALSE(d.RecipientPanel->isVisibleTo(&d));
    // A blank subject becomes No Subject, the text's LF becomes CRLF, and an unchecked receipt box
    // gives NO.
    d.SubjectEdit->setText("   ");
    d.TextMemo->setPlainText("one\ntwo");
    d.ContinueButtonClick();
    EXPECT_EQ(d.Results, (std::array<std::string, 3>{"one\r\ntwo", "No Subject", "NO"}));
    TDoTheEmail e(EMailPromptMode::SubjectAndText, list_);
    e.SubjectEdit->setText(" Caf\u00e9 ");
    e.ReceiptCheck->setChecked(true);
    e.ContinueButtonClick();
    // The subject is trimmed, and é comes back as the single byte 0xE9.
    EXPECT_EQ(e.Results[1], "Caf\xe9");
    EXPECT_EQ(e.Results[2], "YES");
    // A character the message cannot carry is named, and the dialog stays for it.
    std::vector<std::string> boxes;
    // Answers each message box with Ok at once and records its text instead of showing it.
    const win::ScopedMessageBoxHandler record([&](const win::MessageBoxCall& call) {
        boxes.push_back(call.text);
        return win::MbResult::Ok;
    });
    TDoTheEmail f(EMailPromptMode::SubjectAndText, list_);
    // A Cyrillic letter cannot go into that single-byte result, so one box names it and the dialog
    // is not accepted.
    f.TextMemo->setPlainText(QString::fromUtf8("\u0432"));
    f.ContinueButtonClick();
    EXPECT_EQ(boxes, std::vector<std::string>{
                         "The character \"\u0432\" cannot be used in this entry.  Please correct."});
    EXPECT_NE(f.result(), QDialog::Accepted);
}

// The shown dialog in its own loop: several files are added (one choice cancelled), one is
// deleted, and only "Continue" ends the question.
TEST_F(SendDialog, AttachmentsStayOpenWhileFilesAreAddedAndDeleted) {
    // Answers the four file choices in order, with the empty answer as a cancelled choice.
    testing::ScriptedFileChooser files({"/a/1", "", "/a/2", "/a/3"});
    // The dialogs read the list path through this callback.
    MailDialogs dialogs([this] { return list_; });
    std::vector<std::string> seen;
    // Runs once the dialog is shown, inside its modal loop, and drives it from there.
    testing::WhenShown<TDoTheEmail>("Send E-Mail", [&](TDoTheEmail& d) {
        for (int i = 0; i < 4; ++i) {
            testing::HeldClick(d.AddButton);
            QApplication::processEvents();
            seen.push_back(d.isVisible() ? "shown" : "hidden");
        }
        seen.push_back(d.windowFlags().testFlag(Qt::WindowStaysOnTopHint) ? "on top" : "not on top");
        testing::HeldClick(d.DeleteButton);  // nothing selected: nothing deleted
        seen.push_back(std::to_string(d.AttachmentList->count()));
        d.AttachmentList->setCurrentRow(2);
        // Of /a/1, /a/2 and /a/3, deleting row 2 moves the selection to the new last row, 1, and
        // deleting row 0 then leaves row 0 selected.
        testing::HeldClick(d.DeleteButton);
        seen.push_back("row " + std::to_string(d.AttachmentList->currentRow()));  // the new last one
        d.AttachmentList->setCurrentRow(0);
        testing::HeldClick(d.DeleteButton);
        seen.push_back("row " + std::to_string(d.AttachmentList->currentRow()));
        testing::HeldClick(d.ContinueButton);
    });
    const auto result = dialogs.GetTheEMail(EMailPromptMode::Attachments);
    EXPECT_EQ(seen, (std::vector<std::string>{"shown", "shown", "shown", "shown", "on top", "3", "row 1",
                                              "row 0"}));
    // Every scripted answer was used.
    EXPECT_TRUE(files.answers.empty());
    ASSERT_EQ(files.asked.size(), 4u);
    for (std::size_t i = 0; i < files.asked.size(); ++i) {
        // While each chooser was open, its owner was visible but not on top. The on-top check made
        // after the four choices shows the flag was back.
        EXPECT_TRUE(files.owners[i].shown) << i;
        EXPECT_FALSE(files.owners[i].onTop) << i;
        EXPECT_EQ(files.asked[i].title, "Select File For Attachment");
        EXPECT_TRUE(files.asked[i].mustExist);
        EXPECT_FALSE(files.asked[i].save);
        EXPECT_EQ(
            files.asked[i].filter,
            "All Files (*);;Zip Files (*.zip *.ZIP);;Text Files (*.txt *.TXT);;Word Files (*.doc *.DOC)");
    }
    ASSERT_TRUE(result);
    // Only /a/2 is left, followed by a semicolon and the end marker.
    EXPECT_EQ((*result)[0], "/a/2;" + kEnd);
    EXPECT_EQ(SelectionAfterDelete(0, 0), -1);
}

// A separator of the results where it is entered: a typed recipient's ";" or "|", a chosen
// file's ";". Each is named with what it separates, and the dialog keeps the rest.
TEST_F(SendDialog, SeparatorsOfTheResultsAreRefusedWhereTheyAreEntered) {
    std::vector<std::string> boxes;
    const win::ScopedMessageBoxHandler record([&](const win::MessageBoxCall& call) {
        boxes.push_back(call.text);
        return win::MbResult::Ok;
    });
    TDoTheEmail r(EMailPromptMode::Recipients, list_);
    r.Blocks[1].NameEdit->setText("Semi;Colon");
    r.Blocks[1].AddressEdit->setText("semi@x");
    // Each refused entry shows one box and leaves the dialog open, so the retry with a bar meets
    // the next rule.
    r.ContinueButtonClick();
    r.Blocks[1].NameEdit->setText("Bar|Name");
    r.ContinueButtonClick();
    EXPECT_NE(r.result(), QDialog::Accepted);
    EXPECT_EQ(boxes,
              (std::vector<std::string>{
                  "The character \";\" cannot be used in this entry: it separates one recipient from the "
                  "next.  Please correct.",
                  "The character \"|\" cannot be used in this entry: it separates a recipient's name from "
                  "the address.  Please correct."}));

    // A chosen line of a list file written elsewhere would be split as well.
    boxes.clear();
    // The list file is rewritten before l is made, so its second line holds a semicolon.
    std::ofstream(list_, std::ios::binary) << "Ann|ann@x\r\nSemi;Colon|semi@x\r\n";
    TDoTheEmail l(EMailPromptMode::Recipients, list_);
    // Selecting that line is refused, and the box names the whole entry.
    l.Blocks[2].List->item(1)->setSelected(true);
    l.ContinueButtonClick();
    EXPECT_NE(l.result(), QDialog::Accepted);
    EXPECT_EQ(boxes,
              std::vector<std::string>{"The recipient list entry \"Semi;Colon|semi@x\" holds the character "
                                       "\";\": it separates one recipient from the next.  Correct the entry "
                                       "in the recipient list."});

    boxes.clear();
    testing::ScriptedFileChooser files({"/a/semi;colon.txt", "/a/plain.txt"});
    TDoTheEmail a(EMailPromptMode::Attachments, list_);
    // The first chosen path holds a semicolon and is refused, while the second is added.
    a.AddButtonClick();
    a.AddButtonClick();
    EXPECT_EQ(boxes,
              std::vector<std::string>{"The character \";\" cannot be used in the name of an attachment: it "
                                       "separates one attachment from the next.  Rename the file or choose "
                                       "another."});
    ASSERT_EQ(a.AttachmentList->count(), 1);
    EXPECT_EQ(a.AttachmentList->item(0)->text(), "/a/plain.txt");
}

TEST_F(SendDialog, AbortAndTheModalRoundTrip) {
    MailDialogs dialogs([this] { return list_; });
    // Abort ends the modal question with nullopt.
    testing::WhenShown<TDoTheEmail>("Send E-Mail", [](TDoTheEmail& d) { d.AbortButton->click(); });
    EXPECT_EQ(dialogs.GetTheEMail(EMailPromptMode::SubjectAndText), std::nullopt);
    // Continue returns the three results, with the subject at index 1.
    testing::WhenShown<TDoTheEmail>("Send E-Mail", [](TDoTheEmail& d) {
        d.SubjectEdit->setText("Subj");
        d.ContinueButton->click();
    });
    const auto r = dialogs.GetTheEMail(EMailPromptMode::SubjectAndText);
    ASSERT_TRUE(r);
    EXPECT_EQ((*r)[1], "Subj");

    // The status window is created on demand, titled Tessaro E-Mail Send and kept on top.
    dialogs.ShowStatus("Connecting");
    ASSERT_NE(dialogs.Status(), nullptr);
    EXPECT_EQ(dialogs.Status()->windowTitle(), "Tessaro E-Mail Send");
    EXPECT_TRUE(dialogs.Status()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(dialogs.Status()->Text(), "Connecting");
    dialogs.SetStatus("37% Transferred");
    EXPECT_EQ(dialogs.Status()->Text(), "37% Transferred");
    // Closing removes the window, so Status gives nullptr and a later SetStatus must do nothing.
    dialogs.CloseStatus();
    EXPECT_EQ(dialogs.Status(), nullptr);
    dialogs.SetStatus("after close is harmless");
}

}  // namespace
}  // namespace tessaro::mail

namespace tessaro::mail {
namespace {

// Every mode and the status window, drawn into build/screens/: a person sees every caption
// whole and every control inside the window.
TEST_F(SendDialog, FormsRenderWithoutClippedCaptions) {
    // Shows a window, lets Qt lay it out, saves a picture under the given name and hides it again.
    auto check = [&](QWidget& w, const std::string& name) {
        w.show();
        QApplication::processEvents();
        testing::SaveScreen(w, name);
        w.hide();
    };
    for (auto [mode, name] : {std::pair{EMailPromptMode::Recipients, "TDoTheEmail-recipients"},
                              std::pair{EMailPromptMode::SubjectAndText, "TDoTheEmail-text"},
                              std::pair{EMailPromptMode::Attachments, "TDoTheEmail-attachments"}}) {
        TDoTheEmail d(mode, list_);
        check(d, name);
    }
    // The status window, drawn with a finished-transfer text.
    TEMailStatus status;
    status.SetText("100% Transferred");
    check(status, "TEMailStatus");
}

}  // namespace
}  // namespace tessaro::mail
