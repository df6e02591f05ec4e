/*
 * Two dialogs edit the e-mail recipient list. TMyAddress loads the file named by the config's
 * EMailPath into a RecipientListModel and shows its lines. TDoAnAddress edits a single line as a
 * name and an address. For Add and Modify, TMyAddress runs a TDoAnAddress modally, passing the
 * line in and reading it back through EntryText. Both dialogs fill themselves on non-spontaneous
 * shows only. The list is written to disk only on Exit, and a successful write is reported to the
 * RecipientPathEditor.
 */
#include "editor/commands/address_dialogs.h"

#include <QFormLayout>
#include <QGuiApplication>
#include <QListWidget>
#include <QScreen>
#include <QShowEvent>
#include <QVBoxLayout>

#include "editor/commands/form_parts.h"
#include "mail/recipient_list.h"
#include "platform/message_box.h"
#include "widgets/button_row.h"
#include "widgets/entry_text.h"
#include "widgets/recipient_delegate.h"

namespace tessaro {

using namespace parts;

namespace {

// adjustSize comes first so frameGeometry has the final size. For example, a 1920-wide screen at x
// 0 and a 500-wide frame give x = 710. With no primary screen the window stays where it is.
void Centre(QWidget* w) {
    w->adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->geometry();
        w->move(area.x() + (area.width() - w->frameGeometry().width()) / 2,
                area.y() + (area.height() - w->frameGeometry().height()) / 2);
    }
}

// Gives the row of the first selected item, or -1 when nothing is selected.
int SelectedRow(QListWidget* list) {
    const auto items = list->selectedItems();
    return items.isEmpty() ? -1 : list->row(items.front());
}

}  // namespace

TDoAnAddress::TDoAnAddress(QWidget* owner) : QDialog(owner) {
    setWindowTitle(tr("EMail Recipient Maintanence"));
    EMailName = Edit(this, "EMailName");
    EMailAddress = Edit(this, "EMailAddress");
    auto* form = new QFormLayout;
    form->addRow(Label(this, tr("Recipient Name"), EMailName), EMailName);
    form->addRow(Label(this, tr("E-Mail Address"), EMailAddress), EMailAddress);
    OkButton = Button(this, "OkButton", tr("&Ok"));
    OkButton->setDefault(true);
    CancelButton = Button(this, "CancelButton", tr("&Cancel"));
    auto* buttons = ButtonRow({OkButton, CancelButton});
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    connect(OkButton, &QPushButton::clicked, this, &TDoAnAddress::OkButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

// Spontaneous shows, such as a restore by the window system, return early so text being typed is
// not overwritten. An empty EntryText leaves both fields as they are.
void TDoAnAddress::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous()) return;
    Centre(this);
    if (!EntryText.empty()) {
        const mail::RecipientEntry e = mail::SplitRecipientLine(EntryText);
        EMailName->setText(win::ToQt(e.name));
        EMailAddress->setText(win::ToQt(e.address));
    }
    EMailName->setFocus(Qt::OtherFocusReason);
}

void TDoAnAddress::OkButtonClick() {
    // Each field must pass EntryOrRefuse, and the first refusal ends the click with the dialog
    // still open.
    if (!EntryOrRefuse(EMailName) || !EntryOrRefuse(EMailAddress)) return;
    const AddressCheck check =
        CheckAnAddress(win::FromQt(EMailName->text()), win::FromQt(EMailAddress->text()));
    if (check.error) {
        win::MessageBox(win::Cp1252Text(check.error->message), "Error");
        // The error names the control to focus by object name, and findChild finds it among this
        // dialog's children.
        if (QWidget* w = findChild<QWidget*>(QString::fromStdString(check.error->focus)))
            w->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A missing @ only warns. Any answer but Yes sends focus back to the address, and nothing is
    // stored.
    if (check.askNoAt &&
        win::MessageBox(kNoAtQuestion, "Warning", win::MbButtons::YesNo) != win::MbResult::Yes) {
        EMailAddress->setFocus(Qt::OtherFocusReason);
        return;
    }
    // EntryText is set only on acceptance, so it stays as it was on Cancel or on a refusal.
    EntryText = check.entry;
    accept();
}

TMyAddress::TMyAddress(QWidget* owner, TConfigRecord& config, RecipientPathEditor& pathEditor)
    : QDialog(owner), config_(config), pathEditor_(pathEditor) {
    setWindowTitle(tr("E-Mail Recipient List"));
    AddList = new QListWidget(this);
    AddList->setObjectName("AddList");
    AddList->setItemDelegate(new RecipientItemDelegate(AddList));
    // Uniform item sizes let the list skip measuring each line, since the delegate draws every row
    // alike.
    AddList->setUniformItemSizes(true);
    AddList->setMinimumWidth(420);
    AddButton = Button(this, "AddButton", tr("&Add"));
    ModifyButton = Button(this, "ModifyButton", tr("&Modify"));
    DeleteButton = Button(this, "DeleteButton", tr("&Delete"));
    OkButton = Button(this, "OkButton", tr("E&xit"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(AddList);
    layout->addLayout(ButtonRow({AddButton, ModifyButton, DeleteButton, OkButton}));
    connect(AddButton, &QPushButton::clicked, this, &TMyAddress::AddButtonClick);
    connect(ModifyButton, &QPushButton::clicked, this, &TMyAddress::ModifyButtonClick);
    // Double-clicking a line acts like Modify on the row it selects.
    connect(AddList, &QListWidget::itemDoubleClicked, this, &TMyAddress::ModifyButtonClick);
    connect(DeleteButton, &QPushButton::clicked, this, &TMyAddress::DeleteButtonClick);
    connect(OkButton, &QPushButton::clicked, this, &TMyAddress::OkButtonClick);
}

// Each non-spontaneous show rereads the file, dropping unsaved edits from an earlier opening. The
// first line is selected, or none when the list is empty.
void TMyAddress::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (event->spontaneous()) return;
    Centre(this);
    list_ = RecipientListModel(mail::ReadRecipientFile(config_.EMailPath.str()));
    Refill(list_.Lines().empty() ? -1 : 0);
    AddList->setFocus(Qt::OtherFocusReason);
}

// Rebuilds every item from the model. A negative row also clears the selection, so no stale row
// stays highlighted.
void TMyAddress::Refill(int select) {
    AddList->clear();
    for (const std::string& line : list_.Lines()) AddList->addItem(win::ToQt(line));
    AddList->setCurrentRow(select, QItemSelectionModel::ClearAndSelect);
    if (select < 0) AddList->clearSelection();
}

void TMyAddress::AddButtonClick() {
    TDoAnAddress entry(this);
    entry.exec();
    // An empty EntryText means the entry dialog was not accepted. Otherwise Add gives the row of
    // the new line, which becomes selected.
    if (!entry.EntryText.empty()) Refill(list_.Add(entry.EntryText));
}

void TMyAddress::ModifyButtonClick() {
    const int row = SelectedRow(AddList);
    if (row < 0) {
        win::MessageBox("No category has been selected.", "Error");
        return;
    }
    TDoAnAddress entry(this);
    // Since the line is preset, a cancelled entry dialog leaves EntryText unchanged and Modify
    // stores the same line back.
    entry.EntryText = list_.Lines()[static_cast<std::size_t>(row)];
    entry.exec();
    list_.Modify(row, entry.EntryText);
    Refill(row);
}

void TMyAddress::DeleteButtonClick() {
    const int row = SelectedRow(AddList);
    // Delete returns the row to select after removal. Nothing happens when no row is selected.
    if (row >= 0) Refill(list_.Delete(row));
}

void TMyAddress::OkButtonClick() {
    if (mail::WriteRecipientFile(config_.EMailPath.str(), list_.Lines())) {
        pathEditor_.RecipientListSaved();
        accept();
        return;
    }
    // Yes lets the user change the path while the list stays open. No closes the dialog without
    // saving.
    if (win::MessageBox(kSaveFailedQuestion, "Error", win::MbButtons::YesNo) == win::MbResult::Yes) {
        pathEditor_.EditRecipientPath(this);  // the list stays open for another Exit
        return;
    }
    reject();
}

}  // namespace tessaro
