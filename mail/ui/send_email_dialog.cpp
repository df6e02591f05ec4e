/*
 * Builds the Send E-Mail dialog, which holds three panels (recipients, subject and text,
 * attachments), and shows and enables only the panel its mode picks. Continue checks what was
 * entered, fills Results, and accepts. A refusal keeps the dialog open. Abort sets Canceled
 * instead. MailDialogs answers each MailPrompts request by running a fresh dialog modally. It also
 * owns at most one status window, which shows a line of progress while mail is sent.
 */
#include "mail/ui/send_email_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <QVBoxLayout>
#include <QWindow>
#include <tuple>

#include "mail/entry_separators.h"
#include "mail/send_dialog_model.h"
#include "platform/cp1252.h"
#include "platform/message_box.h"
#include "widgets/button_row.h"
#include "widgets/entry_text.h"
#include "widgets/file_chooser.h"
#include "widgets/on_top.h"
#include "widgets/screen_fit.h"
#include "widgets/window_policy.h"

namespace tessaro::mail {
namespace {

// Holds description and pattern pairs separated by '|'. QtFileFilter converts them before the file
// chooser uses them.
constexpr const char* kAttachmentFilter =
    "All Files (*.*)|*.*|Zip Files (*.ZIP)|*.ZIP|Text Files (*.TXT)|*.TXT|Word Files (*.DOC)|*.DOC";

// What a window manager's frame and title bar take of the screen, at most.
constexpr int kFrameRoom = 40;

// Takes a shown window off top and puts it back, keeping the frame the window rule gave it.
class OffTopWhileAlive {
public:
    // Clears the on-top hint when built and restores it when destroyed, so a scope bounds the time
    // spent off top, early exits included.
    explicit OffTopWhileAlive(QWidget& w) : w_(w) { Set(false); }
    ~OffTopWhileAlive() { Set(true); }
    OffTopWhileAlive(const OffTopWhileAlive&) = delete;
    OffTopWhileAlive& operator=(const OffTopWhileAlive&) = delete;

private:
    // Only the stays-on-top flag changes. Every other flag is read from the window and passed back
    // as it was.
    void Set(bool onTop) {
        Qt::WindowFlags flags = w_.windowFlags();
        flags.setFlag(Qt::WindowStaysOnTopHint, onTop);
        SetShownWindowFlags(w_, flags);
    }
    QWidget& w_;
};

// Shows `message`, which must already be Windows-1252 bytes, under the caption "Error" with a
// single OK button.
void Refuse(const std::string& message) {
    win::MessageBox(win::Cp1252Text(message), "Error", win::MbButtons::Ok);
}

}  // namespace

// Traces like this: "Zip Files (*.ZIP)|*.ZIP" becomes "Zip Files (*.zip *.ZIP)", and the pairs are
// joined with ";;". An unpaired trailing part is dropped by the i + 1 < size bound.
QString QtFileFilter(const std::string& filter) {
    const QStringList parts = QString::fromStdString(filter).split('|');
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString name = parts[i];
        name = name.left(name.indexOf('(')).trimmed();
        QStringList patterns;
        for (const QString& p : parts[i + 1].split(';')) {
            if (p == "*.*")
                patterns << "*";
            else
                patterns << p.toLower() << p.toUpper();
        }
        // A pattern with no letters, such as "*.1", is the same in both cases, so only one copy is
        // kept.
        patterns.removeDuplicates();
        out << name + " (" + patterns.join(' ') + ")";
    }
    return out.join(";;");
}

// All three panels are always built. Only the one that `mode` names ends up visible and enabled.
TDoTheEmail::TDoTheEmail(EMailPromptMode mode, const std::string& recipientListPath, QWidget* parent)
    : QDialog(parent), mode_(mode) {
    setWindowTitle("Send E-Mail");
    MakeOnTop(*this);
    auto* layout = new QVBoxLayout(this);
    RecipientPanel = new QGroupBox("Select Recipients For Your E-Mail", this);
    TextPanel = new QGroupBox("Enter Your Subject And Message To Send In Your E-Mail", this);
    AttachmentPanel = new QGroupBox("Choose Your File Attachments To Send WIth Your E-Mail", this);
    layout->addWidget(RecipientPanel);
    layout->addWidget(TextPanel);
    layout->addWidget(AttachmentPanel);
    BuildRecipients();
    BuildText();
    BuildAttachments();
    ContinueButton = new QPushButton("&Continue", this);
    AbortButton = new QPushButton("&Abort Macro", this);
    auto* buttons = ButtonRow({ContinueButton, AbortButton});
    buttons->addStretch();
    layout->addLayout(buttons);
    connect(ContinueButton, &QPushButton::clicked, this, [this] { ContinueButtonClick(); });
    connect(AbortButton, &QPushButton::clicked, this, [this] { AbortButtonClick(); });
    ContinueButton->setDefault(true);

    RecipientPanel->setVisible(mode == EMailPromptMode::Recipients);
    TextPanel->setVisible(mode == EMailPromptMode::SubjectAndText);
    AttachmentPanel->setVisible(mode == EMailPromptMode::Attachments);
    // isVisibleTo reflects the setVisible calls just made, even before the dialog is shown, so
    // hidden panels are also disabled.
    RecipientPanel->setEnabled(RecipientPanel->isVisibleTo(this));
    TextPanel->setEnabled(TextPanel->isVisibleTo(this));
    AttachmentPanel->setEnabled(AttachmentPanel->isVisibleTo(this));
    // Only recipients mode reads the list file. Checking NameRadio makes every list start by
    // showing names, with rows in file order.
    if (mode == EMailPromptMode::Recipients) {
        recipients_ = ReadRecipientFile(recipientListPath);
        for (RecipientBlock& b : Blocks) {
            b.NameRadio->setChecked(true);
            FillList(b);
        }
    }
    // As large as its contents ask, but no wider or taller than a small screen leaves room
    // for, frame included (the recipient lists would ask for 900 pixels).
    QSize size = sizeHint();
    // screen() can be null, and then the size hint is used unbounded. Expanding after bounding
    // lets the minimum size win: a 900x600 hint on an 800x600 screen gives 760x560 unless
    // minimumSizeHint is larger.
    if (const QScreen* screen = this->screen()) {
        const QSize room = screen->availableGeometry().size() - QSize(kFrameRoom, kFrameRoom);
        size = size.boundedTo(room).expandedTo(minimumSizeHint());
    }
    // A fixed size means the user cannot resize the dialog.
    setFixedSize(size);
    CentreOnScreen(*this);
}

// Lays out the To, CC and Blind CC blocks side by side. titles[i] relies on Blocks having exactly
// three entries.
void TDoTheEmail::BuildRecipients() {
    auto* grid = new QHBoxLayout(RecipientPanel);
    const char* titles[] = {"To", "CC", "Blind CC"};
    for (std::size_t i = 0; i < Blocks.size(); ++i) {
        RecipientBlock& b = Blocks[i];
        b.Box = new QGroupBox(titles[i], RecipientPanel);
        auto* g = new QGridLayout(b.Box);
        b.NameEdit = new QLineEdit(b.Box);
        b.AddressEdit = new QLineEdit(b.Box);
        g->addWidget(new QLabel("Name", b.Box), 0, 0);
        g->addWidget(b.NameEdit, 0, 1);
        g->addWidget(new QLabel("Address", b.Box), 1, 0);
        g->addWidget(b.AddressEdit, 1, 1);
        g->addWidget(new QLabel("Select from Recipient List", b.Box), 2, 0, 1, 2);
        b.List = new QListWidget(b.Box);
        b.List->setSelectionMode(QAbstractItemView::MultiSelection);
        g->addWidget(b.List, 3, 0, 1, 2);
        b.NameRadio = new QRadioButton("Name", b.Box);
        b.AddressRadio = new QRadioButton("Address", b.Box);
        auto* radios = new QHBoxLayout;
        radios->addWidget(b.NameRadio);
        radios->addWidget(b.AddressRadio);
        g->addLayout(radios, 4, 0, 1, 2);
        // The group makes Name and Address exclusive within this block only, so each list switches
        // on its own.
        auto* group = new QButtonGroup(b.Box);
        group->addButton(b.NameRadio);
        group->addButton(b.AddressRadio);
        for (QRadioButton* radio : {b.NameRadio, b.AddressRadio}) {
            // Reacts only to the radio that turns on. The one turning off also emits toggled, and
            // ignoring it means a switch refills the list once, not twice.
            connect(radio, &QRadioButton::toggled, this, [this, i](bool on) {
                if (on) ShowNamesOrAddresses(Blocks[i]);
            });
        }
        grid->addWidget(b.Box);
    }
}

void TDoTheEmail::BuildText() {
    auto* g = new QGridLayout(TextPanel);
    SubjectEdit = new QLineEdit(TextPanel);
    TextMemo = new QPlainTextEdit(TextPanel);
    ReceiptCheck = new QCheckBox("&Request Return Receipt", TextPanel);
    g->addWidget(new QLabel("Subject", TextPanel), 0, 0);
    g->addWidget(SubjectEdit, 0, 1);
    g->addWidget(new QLabel("Text", TextPanel), 1, 0, Qt::AlignTop);
    g->addWidget(TextMemo, 1, 1);
    g->addWidget(ReceiptCheck, 2, 1);
}

// The attachment list spans three grid rows, beside the Add and Delete buttons.
void TDoTheEmail::BuildAttachments() {
    auto* g = new QGridLayout(AttachmentPanel);
    g->addWidget(new QLabel("Attachment List", AttachmentPanel), 0, 0);
    AttachmentList = new QListWidget(AttachmentPanel);
    g->addWidget(AttachmentList, 1, 0, 3, 1);
    AddButton = new QPushButton("A&dd", AttachmentPanel);
    DeleteButton = new QPushButton("&Delete", AttachmentPanel);
    g->addWidget(AddButton, 1, 1);
    g->addWidget(DeleteButton, 2, 1);
    connect(AddButton, &QPushButton::clicked, this, [this] { AddButtonClick(); });
    connect(DeleteButton, &QPushButton::clicked, this, [this] { DeleteButtonClick(); });
}

// Rebuilds the list from recipients_ in file order, so row k is always line k. ContinueButtonClick
// and ShowNamesOrAddresses both depend on this to map rows back to lines.
void TDoTheEmail::FillList(RecipientBlock& block) {
    block.List->clear();
    const bool names = block.NameRadio->isChecked();
    for (const std::string& line : recipients_)
        block.List->addItem(win::ToQt(std::string(RecipientPart(line, names))));
}

// Keeps selections by row across the refill, because a line's name and its address share a row.
// Rows beyond kMaxKeptSelections come back unselected.
void TDoTheEmail::ShowNamesOrAddresses(RecipientBlock& block) {
    std::vector<bool> kept;
    for (int i = 0; i < block.List->count() && kept.size() < kMaxKeptSelections; ++i)
        kept.push_back(block.List->item(i)->isSelected());
    FillList(block);
    for (std::size_t i = 0; i < kept.size() && static_cast<int>(i) < block.List->count(); ++i)
        block.List->item(static_cast<int>(i))->setSelected(kept[i]);
}

// Checks the blocks in order: To, CC, then Blind CC. The first refusal returns without accepting,
// and Results already holds entries for any earlier blocks that passed.
void TDoTheEmail::ContinueButtonClick() {
    switch (mode_) {
        case EMailPromptMode::Recipients:
            for (std::size_t i = 0; i < Blocks.size(); ++i) {
                RecipientBlock& b = Blocks[i];
                std::vector<bool> selected;
                for (int k = 0; k < b.List->count(); ++k) selected.push_back(b.List->item(k)->isSelected());
                // The address is read only when the name was accepted, so at most one refusal is
                // shown.
                const auto name = EntryOrRefuse(b.NameEdit);
                const auto address = name ? EntryOrRefuse(b.AddressEdit) : std::nullopt;
                if (!address || !HoldsNoSeparator(b, *name, *address)) return;
                // Each selected list line is checked against the address separators. A refusal
                // quotes that line and moves focus to the list.
                for (std::size_t k = 0; k < selected.size() && k < recipients_.size(); ++k)
                    if (selected[k])
                        if (const char c = SeparatorIn(recipients_[k], EntryKind::RecipientAddress)) {
                            Refuse(ListLineRefusal(recipients_[k], c));
                            b.List->setFocus(Qt::OtherFocusReason);
                            return;
                        }
                Results[i] = RecipientResult(*name, *address, recipients_, selected);
            }
            break;
        case EMailPromptMode::SubjectAndText: {
            QString text = TextMemo->toPlainText();
            // Line ends become CR LF before the body is checked and stored.
            text.replace("\n", "\r\n");
            const auto subject = EntryOrRefuse(SubjectEdit);
            const auto body = subject ? EntryOrRefuse(TextMemo, text) : std::nullopt;
            if (!body) return;
            // In this mode all three result slots are replaced together.
            Results = TextResults(*body, *subject, ReceiptCheck->isChecked());
            break;
        }
        case EMailPromptMode::Attachments: {
            std::vector<std::string> paths;
            for (int k = 0; k < AttachmentList->count(); ++k)
                paths.push_back(win::FromQt(AttachmentList->item(k)->text()));
            // Only the first slot is set here. The other two keep whatever they held, which is
            // empty in a fresh dialog.
            Results[0] = AttachmentResult(paths);
            break;
        }
    }
    // Reached only after every check for the current mode has passed.
    accept();
}

void TDoTheEmail::AbortButtonClick() {
    // Canceled is what tells GetTheEMail that the user aborted rather than continued.
    Canceled = true;
    reject();
}

void TDoTheEmail::AddButtonClick() {
    // The file dialog must not hide behind this window, so it is off top while the dialog runs.
    std::string path;
    {
        const OffTopWhileAlive offTop(*this);
        FileChoice choice;
        choice.title = "Select File For Attachment";
        choice.filter = QtFileFilter(kAttachmentFilter);
        choice.mustExist = true;
        path = ChooseFile(this, choice);
    }
    // An empty path means no file was chosen, and the list is left unchanged.
    if (path.empty()) return;
    // A path that AttachmentRefusal objects to is reported and not added.
    if (const auto refusal = AttachmentRefusal(path)) return Refuse(*refusal);
    AttachmentList->addItem(QString::fromStdString(path));
}

bool TDoTheEmail::HoldsNoSeparator(RecipientBlock& block, const std::string& name,
                                   const std::string& address) {
    // Only a typed recipient with an address is sent, and so split.
    if (TrimBlanks(address).empty()) return true;
    // Name is checked before address, each trimmed first, so focus goes to the first field that
    // holds a separator.
    for (const auto& [text, kind, field] :
         {std::tuple(TrimBlanks(name), EntryKind::RecipientName, block.NameEdit),
          std::tuple(TrimBlanks(address), EntryKind::RecipientAddress, block.AddressEdit)}) {
        if (const char c = SeparatorIn(text, kind)) {
            Refuse(SeparatorRefusal(c, kind));
            field->setFocus(Qt::OtherFocusReason);
            return false;
        }
    }
    return true;
}

void TDoTheEmail::DeleteButtonClick() {
    const int row = AttachmentList->currentRow();
    // Acts only when the current row is also selected, so a focused but unselected row is never
    // removed.
    if (row < 0 || !AttachmentList->item(row)->isSelected()) return;
    // takeItem hands ownership of the item to the caller, and it is deleted here.
    delete AttachmentList->takeItem(row);
    const int next = SelectionAfterDelete(row, AttachmentList->count());
    AttachmentList->setCurrentRow(next);
    // A negative row from SelectionAfterDelete leaves nothing current, so any leftover selection
    // is cleared as well.
    if (next < 0) AttachmentList->clearSelection();
}

TEMailStatus::TEMailStatus(QWidget* parent) : QDialog(parent) {
    setWindowTitle("Tessaro E-Mail Send");
    MakeOnTop(*this);
    auto* layout = new QVBoxLayout(this);
    MyStatus = new QStatusBar(this);
    MyStatus->setSizeGripEnabled(false);
    layout->addWidget(MyStatus);
    // A minimum width keeps the window readable even when the status text is short.
    setMinimumWidth(280);
    adjustSize();
    CentreOnScreen(*this);
}

// Stores the text as Windows-1252, which is converted for display. Text() converts back, turning
// any character without a byte into '?'.
void TEMailStatus::SetText(const std::string& text) { MyStatus->showMessage(win::ToQt(text)); }
std::string TEMailStatus::Text() const { return win::FromQt(MyStatus->currentMessage()); }

MailDialogs::MailDialogs(std::function<std::string()> recipientListPath)
    : recipientListPath_(std::move(recipientListPath)) {}

MailDialogs::~MailDialogs() = default;

// Each call builds a new dialog and asks for the path again, so the recipient file is read afresh
// every time. show, raise and activateWindow bring the dialog forward before exec blocks.
std::optional<std::array<std::string, 3>> MailDialogs::GetTheEMail(EMailPromptMode mode) {
    TDoTheEmail dialog(mode, recipientListPath_());
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
    dialog.exec();
    // Returns nullopt only when Abort was pressed. Otherwise it returns whatever Results holds.
    if (dialog.Canceled) return std::nullopt;
    return dialog.Results;
}

void MailDialogs::ShowStatus(const std::string& text) {
    // Replacing status_ destroys any status window already open, so at most one exists.
    status_ = std::make_unique<TEMailStatus>();
    status_->SetText(text);
    status_->show();
    status_->raise();
    status_->activateWindow();
}

void MailDialogs::SetStatus(const std::string& text) {
    // Does nothing when no status window is open, for example after CloseStatus.
    if (status_) status_->SetText(text);
}

void MailDialogs::CloseStatus() { status_.reset(); }

}  // namespace tessaro::mail
