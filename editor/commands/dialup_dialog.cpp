/*
 * Builds the dial-up command dialog: radio buttons pick the command kind, and a panel holds a
 * phone-book entry list, a user name, a password and a Retrieve button. FocusFirst fills the list
 * from RAS enumeration and picks the starting row. Button1Click reads the stored dial parameters
 * of the selected entry into the fields. OkButtonClick builds the result from the kind, the
 * remembered entry, the texts, entries_ and the selected row. entries_ is kept parallel to the
 * list rows, so a list row indexes entries_ directly.
 */
#include "editor/commands/dialup_dialog.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QListWidget>

#include "editor/commands/form_parts.h"
#include "foundation/ras.h"
#include "platform/message_box.h"

namespace tessaro {

using namespace parts;

namespace {

// Uses the selection rather than the current row, giving -1 when no item is selected even if a
// current row exists.
int SelectedRow(QListWidget* list) {
    const auto items = list->selectedItems();
    return items.isEmpty() ? -1 : list->row(items.front());
}

}  // namespace

// Returns true when RAS is available; otherwise it shows the missing-RAS warning over owner and
// returns false.
bool DialupAvailableOrWarn(QWidget* owner) {
    if (RasAvailable()) return true;
    RasMissingWarning(owner);
    return false;
}

TDoDialup::TDoDialup(QWidget* owner) : CommandDialog(owner, "TDoDialup", tr("Dial-Up Networking")) {
    AddRadios(Body(), kDialChoices, tr("Commands"));
    EntryPanel = new QGroupBox(this);
    EntryPanel->setObjectName("EntryPanel");
    PhoneList = new QListWidget(EntryPanel);
    PhoneList->setObjectName("PhoneList");
    UserName = Edit(EntryPanel, "UserName");
    Password = Edit(EntryPanel, "Password");
    Password->setEchoMode(QLineEdit::Password);
    Button1 = Button(EntryPanel, "Button1", tr("&Retrieve"));
    auto* grid = new QGridLayout(EntryPanel);
    grid->addWidget(Label(EntryPanel, tr("Phone Book Entries"), PhoneList), 0, 0, 1, 2);
    grid->addWidget(PhoneList, 1, 0, 1, 2);
    grid->addWidget(Label(EntryPanel, tr("User Name"), UserName), 2, 0);
    grid->addWidget(UserName, 2, 1);
    grid->addWidget(Label(EntryPanel, tr("Password"), Password), 3, 0);
    grid->addWidget(Password, 3, 1);
    grid->addWidget(Button1, 4, 1);
    Body()->addWidget(EntryPanel);
    connect(Button1, &QPushButton::clicked, this, &TDoDialup::Button1Click);
}

void TDoDialup::Preset(const DialForm& form) {
    CheckKind(kDialChoices, form.Kind);
    DialEntry = form.DialEntry;
    UserName->setText(win::ToQt(form.UserName));
    Password->setText(win::ToQt(form.Password));
}

void TDoDialup::FillList() {
    PhoneList->clear();
    entries_.clear();
    std::vector<std::string> names;
    // If RAS is unavailable or enumeration fails, entries_ stays empty and the list shows no rows.
    // Either way entries_ and the rows stay in step, so row i always names entries_[i].
    if (RasAvailable() && RasEnumEntries(names) == kRasSuccess) entries_ = std::move(names);
    for (const std::string& e : entries_) PhoneList->addItem(win::ToQt(e));
    if (!entries_.empty()) PhoneList->setCurrentRow(0);
}

void TDoDialup::SetDefaults() { CheckKind(kDialChoices, DialDefaults().Kind); }

void TDoDialup::FocusFirst() {
    FillList();
    // DialInitialSelection chooses the row from the entries, whether this is a new command, and
    // the stored DialEntry. A negative result means no row.
    const int row = DialInitialSelection(entries_, NewCommand == 1, DialEntry);
    PhoneList->setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    // For a negative row the selection is cleared outright, so Button1Click and OkButtonClick see
    // -1 from SelectedRow.
    if (row < 0) PhoneList->clearSelection();
}

// The entry panel is shown only while the checked kind is 1.
void TDoDialup::EnableDisable() { EntryPanel->setVisible(CheckedKind(kDialChoices) == 1); }

void TDoDialup::Button1Click() {
    const int row = SelectedRow(PhoneList);
    if (row < 0) {
        Refuse({kNoPhoneEntry, "PhoneList"});
        return;
    }
    RasDialParams params;
    params.entryName = entries_[static_cast<std::size_t>(row)];
    // If the parameters can't be read, the fields are left as they are and no message is shown.
    if (RasGetEntryDialParams(params) != kRasSuccess) return;
    UserName->setText(win::ToQt(params.userName));
    // The password is overwritten only when one is stored, so a typed password survives a retrieve
    // without one.
    if (params.passwordStored) Password->setText(win::ToQt(params.password));
}

void TDoDialup::OkButtonClick() {
    const auto user = ReadText(UserName);
    if (!user) return;
    const auto password = ReadText(Password);
    if (!password) return;
    Result =
        BuildDial({CheckedKind(kDialChoices), DialEntry, *user, *password}, entries_, SelectedRow(PhoneList));
    // Only a successful result updates DialEntry, so a refused OK keeps the earlier entry for the
    // next opening.
    if (Result.ok()) DialEntry = Result.fields.DialEntry;
    Accept(Result);
}

}  // namespace tessaro
