/*
 * A dialog for picking a text file, and then either turning it into a "<TFILE:path>" command,
 * opening it with the system opener, or handing it to the scripting editor. Each action starts
 * from ExistingPath, which accepts the trimmed field text only when it names a regular file. Ok
 * fills ChosenPath and CommandText, while the scripting button fills ChosenPath and sets
 * EditInScript instead, so the caller reads these fields after accept. Opening with the opener is
 * asynchronous: EditTextClick records the process and starts a timer, and OpenerAnswered polls it
 * until a verdict comes or the wait runs out.
 */
#include "editor/script/ui/do_text_insert.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <filesystem>

#include "editor/commands/command_dialog.h"
#include "foundation/strings.h"
#include "platform/cp1252.h"
#include "platform/message_box.h"
#include "platform/fs_path.h"
#include "widgets/button_row.h"
#include "widgets/entry_text.h"
#include "widgets/file_chooser.h"
#include "widgets/kept_text.h"

namespace tessaro {

namespace {

// An opener still running this long after it was asked has handed the file on.
constexpr int kOpenerVerdictMs = 1500;
// The opener is asked for its verdict this often, so the 1500 ms wait allows about 75 polls.
constexpr int kOpenerPollMs = 20;

constexpr const char* kNoPath = "No text file has been specified.  Please enter one.";
constexpr const char* kMissing = "Specified Path and Program does not exist.  Unable to open text file.";

}  // namespace

TDoTextInsert::TDoTextInsert(QWidget* owner, bool allowEdit, const std::string& presetPath) : QDialog(owner) {
    setWindowTitle(tr("Load Text from a Text File"));
    // The field starts with the caller's preset path, and typing in it is capped at 255
    // characters.
    ProgPath = new QLineEdit(win::ToQt(presetPath), this);
    ProgPath->setObjectName("ProgPath");
    LimitTyping(*ProgPath, 255);
    QPushButton* ok = NamedButton(this, "OkButton", tr("&Ok"));
    // Being the default button, Ok is what Enter triggers.
    ok->setDefault(true);
    QPushButton* cancel = NamedButton(this, "CancelButton", tr("&Cancel"));
    QPushButton* browse = NamedButton(this, "BrowseButton", tr("&Browse"));
    QPushButton* notepad = NamedButton(this, "EditText", tr("&Edit In Notepad"));
    EditScript = NamedButton(this, "EditScript", tr("Edit In &Scripting Editor"));
    QPushButton* help = NamedButton(this, "HelpButton", tr("&Help"));
    // Unless allowEdit is set, the scripting-editor button is both hidden and disabled, so neither
    // a click nor its shortcut can reach EditScriptClick.
    EditScript->setVisible(allowEdit);
    EditScript->setEnabled(allowEdit);
    connect(ok, &QPushButton::clicked, this, &TDoTextInsert::OkButtonClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(browse, &QPushButton::clicked, this, &TDoTextInsert::BrowseButtonClick);
    connect(notepad, &QPushButton::clicked, this, &TDoTextInsert::EditTextClick);
    // The timer is only configured here; EditTextClick starts it after a successful launch, and
    // OpenerAnswered stops it.
    openerWatch_ = new QTimer(this);
    openerWatch_->setObjectName("OpenerWatch");
    openerWatch_->setInterval(kOpenerPollMs);
    connect(openerWatch_, &QTimer::timeout, this, &TDoTextInsert::OpenerAnswered);
    connect(EditScript, &QPushButton::clicked, this, &TDoTextInsert::EditScriptClick);
    connect(help, &QPushButton::clicked, this, [this] { ShowHelpTopic(this, "Insert Text File"); });
    auto* path = new QHBoxLayout;
    path->addWidget(ProgPath, 1);
    path->addWidget(browse);
    auto* edits = new QHBoxLayout;
    edits->addWidget(notepad);
    edits->addWidget(EditScript);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("File Path/Name"), this));
    layout->addLayout(path);
    layout->addLayout(edits);
    layout->addLayout(ButtonRow({ok, cancel, help}));
    setMinimumWidth(420);
}

// A directory, a missing file and blank text all give an empty result, so callers treat empty as
// "no usable file".
std::string TDoTextInsert::ExistingPath() const {
    const std::string path = TrimBlanks(win::FromQt(ProgPath->text()));
    return !path.empty() && std::filesystem::is_regular_file(win::FsPath::FromStored(path).Os())
               ? path
               : std::string();
}

void TDoTextInsert::OkButtonClick() {
    // If EntryOrRefuse turns the field down, the dialog stays open with no further checks.
    if (!EntryOrRefuse(ProgPath)) return;
    std::string path = ExistingPath();
    // No path at all would make a command that plays nothing: there is nothing to keep.
    if (TrimBlanks(ProgPath->text().toStdString()).empty()) {
        win::MessageBox(kNoPath, "Error");
        ProgPath->setFocus();
        return;
    }
    // The file does not exist: Yes sends the user back to the field, and No accepts the path
    // anyway.
    if (path.empty()) {
        if (win::MessageBox("Specified Path and Program does not exist.  Do you wish to correct?", "Warning",
                            win::MbButtons::YesNo) == win::MbResult::Yes) {
            ProgPath->setFocus();
            return;
        }
        // Kept as typed: there is no other form of a path that does not exist.
        path = TrimBlanks(win::FromQt(ProgPath->text()));
    }
    ChosenPath = path;
    // For example, a typed path of "C:\notes.txt" produces "<TFILE:C:\notes.txt>", built from the
    // trimmed text.
    CommandText = "<TFILE:" + path + ">";
    accept();
}

void TDoTextInsert::EditTextClick() {
    const std::string path = ExistingPath();
    if (path.empty()) {
        win::MessageBox(kMissing, "Error");
        ProgPath->setFocus();
        return;
    }
    // The launcher reports a code, and any value of 32 or less is taken as a failed launch, with
    // no watch started.
    const win::LaunchResult started = launcher_.OpenWithOpener(path);
    if (started.code <= 32) {
        win::MessageBox(kNoEditor, "Error");
        return;
    }
    // The process id and start time are kept so that OpenerAnswered can ask about this launch and
    // measure how long it has waited.
    opener_ = started.pid;
    openerAsked_.start();
    openerWatch_->start();
}

void TDoTextInsert::OpenerAnswered() {
    const std::optional<int> verdict = launcher_.OpenerVerdict(opener_);
    // With no verdict yet, the poll keeps going until 1500 ms have passed, after which the timer
    // stops with no message.
    if (!verdict && openerAsked_.elapsed() < kOpenerVerdictMs) return;
    openerWatch_->stop();
    // A verdict of 32 or less counts as a failure, in line with the launch check.
    if (verdict && *verdict <= 32) win::MessageBox(kNoEditor, "Error");
}

void TDoTextInsert::EditScriptClick() {
    const std::string path = ExistingPath();
    if (path.empty()) {
        win::MessageBox(kMissing, "Error");
        ProgPath->setFocus();
        return;
    }
    // The check is optional: if no callable is set, every existing file is allowed, and if it
    // refuses, the dialog stays open.
    if (MayEditInScript && !MayEditInScript(path)) {
        ProgPath->setFocus();
        return;
    }
    ChosenPath = path;
    // Only ChosenPath and this flag are set; CommandText is left as it was.
    EditInScript = true;
    accept();
}

void TDoTextInsert::BrowseButtonClick() {
    const std::string file =
        ChooseFile(this, {tr("Text Files"), tr("Text Files (*.TXT);;Any Files (*)"), "TXT", false, true});
    // If the chooser is cancelled it returns an empty string, and the field keeps its old text.
    if (!file.empty()) ProgPath->setText(QString::fromStdString(file));
}

}  // namespace tessaro
