/*
 * Base of the command dialogs: it lays out a body above an Ok, Cancel and Help row, and maps form
 * class names to help keywords. It also supplies helpers that build named controls and radio
 * groups from tables, and that read texts as code page 1252, refusing them with a message and
 * focus. On each non-spontaneous show, FormShow runs the subclass hooks in order: SetDefaults (new
 * commands only), FocusFirst, then EnableDisable, and then it fits and centres the dialog. Help
 * goes through a process-wide HelpViewer pointer that ScopedHelpViewer swaps and restores. Until a
 * viewer is installed, a fallback opens the help file or shows a box.
 */
#include "editor/commands/command_dialog.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QRadioButton>
#include <QShowEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "widgets/button_row.h"
#include "widgets/entry_text.h"
#include "widgets/screen_fit.h"
#include "platform/cp1252.h"
#include "platform/message_box.h"
#include "platform/paths.h"
#include "widgets/kept_text.h"

namespace tessaro {
namespace {

// The keywords each dialog's Help button passes.
constexpr std::pair<std::string_view, std::string_view> kHelpKeywords[] = {
    {"TDoDelay2", "Set Delays"},
    {"TDoSpeed", "Keyboard and Mouse Speed"},
    {"TDoRepeat", "Repeat Options"},
    {"TModText", "Text Insertion"},
    {"TDoActive", "Activating Windows"},
    {"TDoSizeIt", "Size or Position"},
    {"TDoSystemCommand", "System Commands"},
    {"TDoMouse", "Mouse Commands"},
    {"TDoClipboard", "Clipboard Options"},
    {"TDoNetConn", "Network Connection"},
    {"TDateOrTime.Time", "Time Format"},
    {"TDateOrTime.Date", "Date Format"},
    {"TDoSound", "Set Sound"},
    {"TDoPausePos", "Macro Pause"},
    {"TDoSwap", "Swap Macro File"},
    {"TDoRemark", "Remarks"},
    {"TDoKeyUpDown", "Keys Up Or Down"},
    {"TDoWebStuff.Ftp", "Web FTP"},
    {"TDoWebStuff.Web", "Web Site URL"},
    {"TDoWaitWin", "Wait For Window"},
    {"TDoDOSFiles", "File Commands"},
    {"TDoNick", "Connect Macro"},
    {"TDoSysControls", "System Controls"},
    {"TDoScreen", "Screen Setting"},
    {"TDoDefPrint", "Default Printer"},
    {"TDoAVI", "AVI Files"},
    {"TDoCDRom", "CDROM Commands"},
    {"TDoVolume", "Speaker Controls"},
    {"TDoRecycle", "Desktop Commands"},
    {"TDoExplore", "Explorer"},
    {"TDoReboot", "Reboot"},
    {"TDoTBox", "Text Box"},
    {"TDoDialup", "Dial-Up Networking"},
    {"TDoEncrypt", "Encrypted Text"},
    {"TDoTheEmail", "E-Mail Commands"},
    {"TDoTextInsert", "Insert Text File"},
};

// Until the editor installs its viewer: say where the topic is, in a box.
class BoxHelpViewer final : public HelpViewer {
public:
    // The keyword is used only in the message. The file is opened with the desktop's handler when
    // it exists, and the box appears if it is missing or cannot be opened.
    void ShowTopic(QWidget*, const std::string& helpFile, std::string_view keyword) override {
        if (QFileInfo::exists(QString::fromStdString(helpFile)) &&
            QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(helpFile))))
            return;
        win::MessageBox(win::Cp1252Text("No help viewer is available for \"" + std::string(keyword) +
                                        "\" in " + win::OsToCp1252(helpFile) + "."),
                        "Help");
    }
};

// Returns a reference to the pointer so callers can read it or replace it. It starts at the static
// fallback.
HelpViewer*& InstalledViewer() {
    static BoxHelpViewer fallback;
    static HelpViewer* viewer = &fallback;
    return viewer;
}

}  // namespace

// A linear search in table order. An unknown class gives an empty view, which hides the Help
// button.
std::string_view HelpKeyword(std::string_view formClass) {
    for (const auto& [form, keyword] : kHelpKeywords)
        if (form == formClass) return keyword;
    return {};
}

// The old viewer is saved and restored in the destructor, so nested scopes unwind in reverse
// order. The viewer passed in must outlive the scope.
ScopedHelpViewer::ScopedHelpViewer(HelpViewer& viewer) : previous_(InstalledViewer()) {
    InstalledViewer() = &viewer;
}
ScopedHelpViewer::~ScopedHelpViewer() { InstalledViewer() = previous_; }

std::string HelpFilePath() { return win::ProgramDirectory() + "/TESSARO.HLP"; }

void ShowHelpTopic(QWidget* owner, std::string_view keyword) {
    InstalledViewer()->ShowTopic(owner, HelpFilePath(), keyword);
}

QWidget* ControlNamed(QWidget* dialog, std::string_view name) {
    // An empty name means no control, which Refuse takes as "leave focus alone".
    if (name.empty()) return nullptr;
    return dialog->findChild<QWidget*>(QString::fromUtf8(name.data(), qsizetype(name.size())));
}

CommandDialog::CommandDialog(QWidget* owner, const char* formClass, const QString& caption)
    : QDialog(owner), formClass_(formClass) {
    // mid(1) drops the first character, so subclasses and error focus names can find the dialog by
    // this object name.
    setObjectName(QString::fromLatin1(formClass).mid(1));  // "TDoDelay2" -> "DoDelay2"
    setWindowTitle(caption);
    auto* outer = new QVBoxLayout(this);
    body_ = new QVBoxLayout;
    outer->addLayout(body_);
    OkButton = NamedButton(this, "OkButton", tr("&Ok"));
    OkButton->setDefault(true);
    CancelButton = NamedButton(this, "CancelButton", tr("&Cancel"));
    HelpButton = NamedButton(this, "HelpButton", tr("&Help"));
    outer->addLayout(ButtonRow({OkButton, CancelButton, HelpButton}));
    // The help key defaults to the form class. Dialogs that share a class switch to a suffixed key
    // such as "TDateOrTime.Time" through SetHelpKey.
    helpKey_ = formClass;
    HelpButton->setVisible(!HelpKeyword(helpKey_).empty());
    // The lambda calls the virtual OkButtonClick, so each subclass's override runs.
    connect(OkButton, &QPushButton::clicked, this, [this] { OkButtonClick(); });
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(HelpButton, &QPushButton::clicked, this, &CommandDialog::HelpButtonClick);
}

void CommandDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!event->spontaneous()) FormShow();
}

void CommandDialog::FormShow() {
    // Both the clear and the defaults run on every show. Defaults come before FocusFirst because a
    // FocusFirst may read the checked radio, and EnableDisable runs last so the panels match the
    // final state.
    CommandText.clear();
    if (NewCommand == 1) SetDefaults();
    FocusFirst();
    EnableDisable();
    // The size the chosen panels need, then the centre.
    FitToLayout(*this);
    CentreOnScreen(*this);
}

void CommandDialog::HelpButtonClick() { ShowHelpTopic(this, HelpKeyword(helpKey_)); }

void CommandDialog::SetHelpKey(std::string key) {
    helpKey_ = std::move(key);
    HelpButton->setVisible(!HelpKeyword(helpKey_).empty());
}

// Always returns false, so callers can return its result directly. Focus moves after the message
// box closes.
bool CommandDialog::Refuse(const FormError& error) {
    win::MessageBox(win::Cp1252Text(error.message), "Error", win::MbButtons::Ok);
    if (QWidget* w = ControlNamed(this, error.focus)) w->setFocus(Qt::OtherFocusReason);
    return false;
}

std::optional<std::string> CommandDialog::Cp1252OrRefuse(QWidget* control, const QString& text) {
    return EntryOrRefuse(control, text);
}

// Stops at the first refused field. The fields before it have already been written into their
// targets.
bool CommandDialog::ReadTexts(std::initializer_list<std::pair<QLineEdit*, std::string*>> fields) {
    for (const auto& [edit, into] : fields) {
        auto text = ReadText(edit);
        if (!text) return false;
        *into = std::move(*text);
    }
    return true;
}

std::optional<std::string> CommandDialog::ReadText(QLineEdit* edit) {
    return Cp1252OrRefuse(edit, edit->text());
}

std::optional<std::string> CommandDialog::ReadText(QTextEdit* memo) {
    return Cp1252OrRefuse(memo, memo->toPlainText());
}

// A titled table gets a group box, and an untitled one a plain widget.
QWidget* CommandDialog::AddRadios(QBoxLayout* into, std::span<const RadioChoice> table, const QString& title,
                                  const char* groupName, int columns) {
    QWidget* group = nullptr;
    if (title.isEmpty()) {
        group = new QWidget(this);
    } else {
        group = new QGroupBox(title, this);
    }
    group->setObjectName(groupName);
    // One column is a box its dialog may add to; more fill down the first column, then the
    // next, so the table's order reads on.
    QBoxLayout* column = columns > 1 ? nullptr : new QVBoxLayout(group);
    QGridLayout* grid = columns > 1 ? new QGridLayout(group) : nullptr;
    // Rows is the ceiling of choices over columns. For example, 5 choices in 2 columns give 3
    // rows: 0 to 2 fill column 0, and 3 and 4 fill column 1. The max only guards the division,
    // since a zero column count uses the box anyway.
    const int rows = (int(table.size()) + columns - 1) / std::max(columns, 1);
    int i = 0;
    for (const RadioChoice& c : table) {
        auto* radio =
            new QRadioButton(QString::fromLatin1(c.caption.data(), qsizetype(c.caption.size())), group);
        radio->setObjectName(QString::fromLatin1(c.control.data(), qsizetype(c.control.size())));
        if (grid)
            grid->addWidget(radio, i % rows, i / rows);
        else
            column->addWidget(radio);
        ++i;
        // Only turning a radio on reruns EnableDisable. The radio turned off in the same switch
        // does not, so each change runs it once.
        connect(radio, &QRadioButton::toggled, this, [this](bool on) {
            if (on) EnableDisable();
        });
    }
    into->addWidget(group);
    return group;
}

QAbstractButton* CommandDialog::Radio(std::string_view control) const {
    return findChild<QAbstractButton*>(QString::fromLatin1(control.data(), qsizetype(control.size())));
}

// Gives the kind of the first checked radio in table order, or 0 when none is checked or found.
std::int32_t CommandDialog::CheckedKind(std::span<const RadioChoice> table) const {
    for (const RadioChoice& c : table)
        if (const auto* r = Radio(c.control); r && r->isChecked()) return c.kind;
    return 0;
}

// An unknown kind, or a control that is not found, leaves the radios as they were.
void CommandDialog::CheckKind(std::span<const RadioChoice> table, std::int32_t kind) {
    if (const RadioChoice* c = ChoiceOfKind(table, kind))
        if (auto* r = Radio(c->control)) r->setChecked(true);
}

QLineEdit* CommandDialog::NewEdit(const char* name, int maxLength) {
    auto* edit = new QLineEdit(this);
    edit->setObjectName(name);
    // A length of 0 or less leaves typing unlimited.
    if (maxLength > 0) LimitTyping(*edit, maxLength);
    return edit;
}

QLabel* CommandDialog::NewLabel(const char* name, const QString& caption, QWidget* buddy) {
    auto* label = new QLabel(caption, this);
    label->setObjectName(name);
    if (buddy) label->setBuddy(buddy);
    return label;
}

QCheckBox* CommandDialog::NewCheck(const char* name, const QString& caption) {
    auto* box = new QCheckBox(caption, this);
    box->setObjectName(name);
    // Every check change reruns EnableDisable, in either direction.
    connect(box, &QCheckBox::toggled, this, [this] { EnableDisable(); });
    return box;
}

QPushButton* CommandDialog::NewButton(const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, this);
    button->setObjectName(name);
    // With autoDefault off, Enter keeps reaching the default Ok button.
    button->setAutoDefault(false);
    return button;
}

void CommandDialog::SetText(QLineEdit* edit, std::string_view cp1252) { edit->setText(win::ToQt(cp1252)); }

// Hidden widgets are also disabled, so visibility and enabled state always agree.
void CommandDialog::ShowEnable(QWidget* w, bool on) {
    w->setVisible(on);
    w->setEnabled(on);
}

void CommandDialog::CheckAndFocus(QAbstractButton* radio) {
    radio->setChecked(true);
    radio->setFocus(Qt::OtherFocusReason);
}

}  // namespace tessaro
