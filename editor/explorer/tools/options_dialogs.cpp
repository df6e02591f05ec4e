/*
 * Builds the option dialogs that edit a shared TConfigRecord: general settings, network, Snipra,
 * capture defaults and e-mail. Each constructor creates named widgets, lays them out, and then
 * loads the record's current values into them. The Ok handler copies the widget states back into
 * the record, calls the matching Save...Settings function, and sends notify_ a message naming
 * which settings changed. Cancel rejects and leaves the record untouched. The network dialog works
 * differently: it applies its values in done(), so every way of closing it applies them, and
 * Escape runs Ok. The Snipra dialog checks its prefix-key field both while it is typed and
 * whenever it is left.
 */
#include "editor/explorer/tools/options_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "editor/commands/command_dialog.h"
#include "editor/explorer/tools/mail_log_dialogs.h"
#include "editor/explorer/forms/form_support.h"
#include "editor/model/tools/mail_log_view.h"
#include "editor/model/tools/option_rules.h"
#include "foundation/settings.h"
#include "foundation/strings.h"
#include "platform/cp1252.h"
#include "platform/fs_path.h"
#include "platform/message_box.h"
#include "protocol/window_messages.h"
#include "widgets/button_row.h"
#include "widgets/entry_text.h"

namespace tessaro {

namespace {

// Works for any T that can be built from (caption, parent), such as radio buttons and check boxes.
// The object name lets findChild locate the widget.
template <typename T>
T* Named(QWidget* parent, const char* name, const QString& caption) {
    auto* w = new T(caption, parent);
    w->setObjectName(name);
    return w;
}

// maxLength is passed on to LimitTyping before the edit is returned.
QLineEdit* Edit(QWidget* parent, const char* name, int maxLength) {
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    LimitTyping(*e, maxLength);
    return e;
}

// The box is created without a parent. Its own layout reparents the children into it, and adding
// the box to a dialog layout later reparents the box.
QGroupBox* Group(const QString& title, std::initializer_list<QWidget*> children) {
    auto* box = new QGroupBox(title);
    auto* layout = new QVBoxLayout(box);
    for (QWidget* w : children) layout->addWidget(w);
    return box;
}

// "&Ok", the default button, runs `ok`.
template <typename Dialog>
QPushButton* OkButton(Dialog* dialog, void (Dialog::*ok)()) {
    // As the default button it is pressed by Enter anywhere in the dialog.
    QPushButton* button = NamedButton(dialog, "OkButton", QObject::tr("&Ok"));
    button->setDefault(true);
    QObject::connect(button, &QPushButton::clicked, dialog, ok);
    return button;
}

// "&Cancel" closes and changes nothing.
QPushButton* CancelButton(QDialog* dialog) {
    QPushButton* button = NamedButton(dialog, "CancelButton", QObject::tr("&Cancel"));
    QObject::connect(button, &QPushButton::clicked, dialog, &QDialog::reject);
    return button;
}

}  // namespace

// ---- Settings ----

TPreference::TPreference(QWidget* owner, TConfigRecord& config, PeerNotify notify)
    : QDialog(owner), config_(config), notify_(std::move(notify)) {
    forms::CentreWhenShown(*this);
    setWindowTitle(tr("Settings"));
    // Both radios end up in one group box, so they exclude each other; exactly one of them is
    // checked from the loaded UseTray value.
    DoTray = Named<QRadioButton>(this, "DoTray", tr("Show In &System Tray"));
    DoHide = Named<QRadioButton>(this, "DoHide", tr("Completely &Hide"));
    EMailPath = Edit(this, "EMailPath", 255);
    EMailLog = Edit(this, "EMailLog", 255);
    StartEditor = Named<QCheckBox>(this, "StartEditor", tr("St&art Editor on startup of Tessaro"));
    SoundOff = Named<QCheckBox>(this, "SoundOff", tr("&Turn off sound effects"));
    AutoHooks = Named<QCheckBox>(this, "AutoHooks", tr("&Auto Restore Keyboard Hooks"));

    auto* paths = new QGroupBox(tr("File Paths and Names"));
    auto* pathsLayout = new QVBoxLayout(paths);
    pathsLayout->addWidget(new QLabel(tr("File Containing E-Mail Recipient List")));
    pathsLayout->addWidget(EMailPath);
    pathsLayout->addWidget(new QLabel(tr("File Containing E-Mail Out Log")));
    pathsLayout->addWidget(EMailLog);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Group(tr("Tessaro Player"), {DoTray, DoHide}));
    layout->addWidget(paths);
    layout->addWidget(Group(tr("Miscellaneous"), {StartEditor, SoundOff, AutoHooks}));
    layout->addLayout(ButtonRow({OkButton(this, &TPreference::OkButtonClick), CancelButton(this)}));

    (config.UseTray ? DoTray : DoHide)->setChecked(true);
    StartEditor->setChecked(config.StartEditor);
    SoundOff->setChecked(config.SoundOff);
    AutoHooks->setChecked(config.AutoHooks);
    EMailPath->setText(win::ToQt(config.EMailPath.view()));
    EMailLog->setText(win::ToQt(config.EMailLogPath.view()));
}

void TPreference::OkButtonClick() {
    // The tray choice is sent to the peer with puTrayIcon, as 1 or 0, before the other settings
    // are stored or saved.
    config_.UseTray = DoTray->isChecked();
    notify_(puTrayIcon, config_.UseTray ? 1 : 0);
    config_.AutoHooks = AutoHooks->isChecked();
    config_.SoundOff = SoundOff->isChecked();
    config_.StartEditor = StartEditor->isChecked();
    // Paths take any character the file system does.
    config_.EMailPath.assign(TrimBlanks(win::FsPath::FromQt(EMailPath->text()).Stored()));
    config_.EMailLogPath.assign(TrimBlanks(win::FsPath::FromQt(EMailLog->text()).Stored()));
    // Saving comes before the notify, so the saved record already holds the new values by the time
    // puSettingsMisc is sent.
    SaveMiscSettings(config_);
    notify_(puSettingsMisc, 0);
    accept();
}

// ---- Network Considerations ----

TNetworkConsiderations::TNetworkConsiderations(QWidget* owner, TConfigRecord& config, PeerNotify notify,
                                               NetworkSwitches& main)
    : QDialog(owner),
      config_(config),
      notify_(std::move(notify)),
      main_(main),
      wasAutoSync_(config.AutoSync),
      wasNetworkMode_(config.NetworkMode) {
    forms::CentreWhenShown(*this);
    setWindowTitle(tr("Network Considerations"));
    NetworkOption = Named<QCheckBox>(this, "NetworkOption", tr("&File Locking of Macro Files"));
    AutoSync = Named<QCheckBox>(this, "AutoSync", tr("&Automatic Synchronization Updating"));
    // The edit accepts at most two characters, passed as the limit to LimitTyping.
    Minutes = Edit(this, "Minutes", 2);
    auto* every = new QHBoxLayout;
    every->addWidget(new QLabel(tr("Synchronize every")));
    every->addWidget(Minutes);
    every->addWidget(new QLabel(tr("minutes")));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(NetworkOption);
    layout->addWidget(AutoSync);
    layout->addLayout(every);
    // The only button; Escape closes too, and closing applies the values.
    layout->addLayout(ButtonRow({OkButton(this, &TNetworkConsiderations::OkButtonClick)}));

    NetworkOption->setChecked(config.NetworkMode);
    AutoSync->setChecked(config.AutoSync);
    Minutes->setText(QString::fromStdString(FormatThousands(config.SyncMinutes, 1, 0)));
    connect(NetworkOption, &QCheckBox::clicked, this, &TNetworkConsiderations::EnableDisable);
    // Run once so the starting enabled state matches the loaded check box. After that only user
    // clicks update it, since setChecked does not emit clicked.
    EnableDisable();
}

void TNetworkConsiderations::EnableDisable() {
    // When network mode is off, both sync controls are disabled, yet done() still reads and stores
    // their values.
    AutoSync->setEnabled(NetworkOption->isChecked());
    Minutes->setEnabled(NetworkOption->isChecked());
}

void TNetworkConsiderations::done(int result) {
    // applied_ makes the values apply only once, even if done runs more than once while the dialog
    // is closing.
    if (!applied_) {
        applied_ = true;
        config_.NetworkMode = NetworkOption->isChecked();
        config_.AutoSync = AutoSync->isChecked();
        // The trimmed text is read by LenientNumber and capped at 65535, so it fits uint16_t
        // before the cast; for example, "7" stores 7.
        config_.SyncMinutes = static_cast<std::uint16_t>(
            std::min(LenientNumber(TrimBlanks(win::FromQt(Minutes->text()))), 65535L));
        // Zero minutes stores AutoSync as false whatever the box shows, so SetSyncTimer is told to
        // stay off.
        if (config_.SyncMinutes == 0) config_.AutoSync = false;
        // The second argument is true only when sync was off on opening and is on now. For
        // example, off to on with 5 minutes gives (true, true), and on to on gives (true, false).
        main_.SetSyncTimer(config_.AutoSync, config_.AutoSync && !wasAutoSync_);
        // Called only when network mode goes from off to on; turning it off calls nothing here.
        if (config_.NetworkMode && !wasNetworkMode_) main_.NetworkModeStarted();
    }
    QDialog::done(result);
}

// Escape would normally reject. Routing it to Ok makes Escape save and notify as Ok does.
void TNetworkConsiderations::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        OkButtonClick();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TNetworkConsiderations::OkButtonClick() {
    // accept runs done() first, which copies the widgets into config_, so the save below writes
    // the new values; saving before accept would write the old ones.
    accept();
    SaveNetworkSettings(config_);
    notify_(puSettingsNetwork, 0);
}

// ---- Snipra Options ----

TSnipraOptions::TSnipraOptions(QWidget* owner, TConfigRecord& config, PeerNotify notify)
    : QDialog(owner), config_(config), notify_(std::move(notify)) {
    forms::CentreWhenShown(*this);
    setWindowTitle(tr("Snipra Options"));
    UsePrefix = Named<QRadioButton>(this, "UsePrefix", tr("Use &Prefix Keys"));
    UseSuffix = Named<QRadioButton>(this, "UseSuffix", tr("Use &Suffix Key"));
    PrefixKeys = Edit(this, "PrefixKeys", 2);
    Punct = Named<QCheckBox>(this, "Punct", tr("&Include Punctuation Chars"));
    Solitary = Named<QCheckBox>(this, "Solitary", tr("Solitary &Usage"));
    RetypeSuffix = Named<QCheckBox>(this, "RetypeSuffix", tr("R&etype Suffix Key"));
    // In a Qt caption "&&" shows one literal ampersand, while a single "&" marks the shortcut
    // letter.
    CaseMatch =
        Named<QRadioButton>(this, "CaseMatch", tr("&Match Uppercase First Char Between Snipra &&Text"));
    CaseSense = Named<QRadioButton>(this, "CaseSense", tr("&Require Exact Upper/Lowercase Match on Snipra"));
    CaseNone = Named<QRadioButton>(this, "CaseNone", tr("&None"));
    NoRemove = Named<QCheckBox>(this, "NoRemove", tr("&Do Not Remove Keystrokes Typed"));

    auto* when =
        Group(tr("When To Activate"), {UsePrefix, UseSuffix, new QLabel(tr("Prefix Keys")), PrefixKeys});
    auto* global = new QGroupBox(tr("Global Options--Applies to All Snipra"));
    auto* globalLayout = new QVBoxLayout(global);
    globalLayout->addWidget(when);
    globalLayout->addWidget(Group(tr("Other"), {Punct, Solitary, RetypeSuffix}));
    auto* defaults = new QGroupBox(tr("Initial Default Values For New Snipra"));
    auto* defaultsLayout = new QVBoxLayout(defaults);
    defaultsLayout->addWidget(Group(tr("Case Sensitivity"), {CaseMatch, CaseSense, CaseNone}));
    defaultsLayout->addWidget(Group(tr("Other"), {NoRemove}));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(global);
    layout->addWidget(defaults);
    layout->addLayout(ButtonRow({OkButton(this, &TSnipraOptions::OkButtonClick), CancelButton(this)}));

    Solitary->setChecked(config.SnipraSolitaryUsage);
    Punct->setChecked(config.SnipraUsePunctuation);
    RetypeSuffix->setChecked(config.SnipraRetypeSuffix);
    NoRemove->setChecked(config.SnipraNoRemove);
    (config.SnipraUseSuffix ? UseSuffix : UsePrefix)->setChecked(true);
    (config.SnipraCaseMode == 1   ? CaseMatch
     : config.SnipraCaseMode == 2 ? CaseSense
                                  : CaseNone)
        ->setChecked(true);
    // The case radios load as 1 for CaseMatch, 2 for CaseSense, and anything else for CaseNone;
    // the line below fills the two-character prefix field.
    PrefixKeys->setText(win::ToQt(config.SnipraPrefixKeys.view()));
    connect(UsePrefix, &QRadioButton::clicked, this, &TSnipraOptions::EnableDisable);
    connect(UseSuffix, &QRadioButton::clicked, this, &TSnipraOptions::EnableDisable);
    // textEdited fires only on user edits, not on the setText above, and each edit is checked with
    // leaving set to false.
    connect(PrefixKeys, &QLineEdit::textEdited, this, [this] { CheckPrefixKeys(false); });
    // Every leaving is checked: the edit tells its end of editing only after a change.
    PrefixKeys->installEventFilter(this);
    EnableDisable();
}

void TSnipraOptions::EnableDisable() {
    const bool prefix = UsePrefix->isChecked();
    // Prefix keys matter only with prefix activation, while punctuation and retyping the suffix
    // matter only with suffix activation.
    PrefixKeys->setEnabled(prefix);
    Punct->setEnabled(!prefix);
    RetypeSuffix->setEnabled(!prefix);
}

bool TSnipraOptions::eventFilter(QObject* watched, QEvent* event) {
    // A FocusOut event is always a QFocusEvent, so this cast holds.
    if (watched == PrefixKeys && event->type() == QEvent::FocusOut) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        // Another window coming to the front is no leaving of the field.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) CheckPrefixKeys(true);
    }
    // The event is never consumed here, so the field still loses focus as usual.
    return QDialog::eventFilter(watched, event);
}

bool TSnipraOptions::CheckPrefixKeys(bool leaving) {
    QString refused;
    // An empty result means the text held characters that were refused; those characters are then
    // put in `refused` for the message.
    const auto typed = win::EntryText(PrefixKeys->text(), &refused);
    const std::string error = typed ? PrefixKeysError(TrimBlanks(*typed), leaving) : std::string();
    // The text passes only if its characters are accepted and PrefixKeysError returns an empty
    // string for the trimmed text.
    if (typed && error.empty()) return true;
    // The box takes the focus from the field, which counts as leaving it: one box is enough.
    if (complaining_) return false;
    // The flag is set around the modal box, so the FocusOut the box causes re-enters this method
    // and returns false without opening a second box.
    complaining_ = true;
    if (typed)
        win::MessageBox(win::Cp1252Text(error), "Error");
    else
        win::MessageBox(win::RefusedCharacterText(refused), "Error");
    complaining_ = false;
    // Putting the focus back sends the user back to the field to correct it.
    PrefixKeys->setFocus();
    return false;
}

void TSnipraOptions::OkButtonClick() {
    // Ok may come before the field was left: its leaving check still applies.
    if (PrefixKeys->isEnabled() && !CheckPrefixKeys(true)) return;
    // Runs in both modes: when EntryOrRefuse gives no value, Ok does nothing, even while the field
    // is disabled for suffix mode.
    const auto prefixKeys = EntryOrRefuse(PrefixKeys);
    if (!prefixKeys) return;
    config_.SnipraSolitaryUsage = Solitary->isChecked();
    // Stores 2, 1 or 3. A loaded mode other than 1 or 2, such as 0, shows as None and is saved
    // back as 3.
    config_.SnipraCaseMode = CaseSense->isChecked() ? 2 : CaseMatch->isChecked() ? 1 : 3;
    config_.SnipraUseSuffix = UseSuffix->isChecked();
    // Trimmed and cut to at most two characters; for example, " ab " becomes "ab".
    config_.SnipraPrefixKeys.assign(TrimBlanks(*prefixKeys).substr(0, 2));
    config_.SnipraNoRemove = NoRemove->isChecked();
    config_.SnipraUsePunctuation = Punct->isChecked();
    config_.SnipraRetypeSuffix = RetypeSuffix->isChecked();
    SaveSnipraSettings(config_);
    notify_(puSettingsSnipra, 0);
    accept();
}

// ---- Capture Defaults ----

TCaptureDefaults::TCaptureDefaults(QWidget* owner, TConfigRecord& config, PeerNotify notify)
    : QDialog(owner), config_(config), notify_(std::move(notify)) {
    forms::CentreWhenShown(*this);
    setWindowTitle(tr("Capture Defaults"));
    DoDouble = Named<QCheckBox>(this, "DoDouble", tr("Capture &Double <ALT> for Menus"));
    DoKey = Named<QCheckBox>(this, "DoKey", tr("Capture &Keystrokes"));
    DoMouse = Named<QCheckBox>(this, "DoMouse", tr("Capture &Mouse Relative To"));
    ToScreen = Named<QRadioButton>(this, "ToScreen", tr("&Screen"));
    ToWindow = Named<QRadioButton>(this, "ToWindow", tr("&Window"));
    ToPosition = Named<QRadioButton>(this, "ToPosition", tr("Positio&n"));
    DoSize = Named<QCheckBox>(this, "DoSize", tr("Capture Window Si&ze"));
    ClicksOnly = Named<QCheckBox>(this, "ClicksOnly", tr("Onl&y Capture Mouse Clicks"));
    DoPrompt = Named<QCheckBox>(this, "DoPrompt", tr("P&rompt on Capture"));
    DoTime = Named<QCheckBox>(this, "DoTime", tr("Captur&e At"));
    // Speeds[0..3] are actual, half, double and quadruple speed, and CapSpeed 1 to 4 selects
    // Speeds[CapSpeed - 1].
    const char* speedNames[4] = {"ActualSpeed", "HalfSpeed", "DoubleSpeed", "QuadSpeed"};
    const QString speedCaptions[4] = {tr("&Actual Speed"), tr("&Half Speed"), tr("Do&uble Speed"),
                                      tr("&Quadruple Speed")};
    for (int i = 0; i < 4; ++i) Speeds[i] = Named<QRadioButton>(this, speedNames[i], speedCaptions[i]);
    ProgramButton = Named<QRadioButton>(this, "ProgramButton", tr("&Program"));
    GlobalButton = Named<QRadioButton>(this, "GlobalButton", tr("&Global"));

    auto* relative = new QWidget;  // the three radios form their own group
    auto* relativeLayout = new QVBoxLayout(relative);
    for (QWidget* w : {ToScreen, ToWindow, ToPosition}) relativeLayout->addWidget(w);
    // Radios exclude each other only among siblings with the same parent, so giving the position
    // radios and the speed radios their own widgets keeps them as separate groups.
    auto* speeds = new QWidget;
    auto* speedsLayout = new QVBoxLayout(speeds);
    for (QRadioButton* r : Speeds) speedsLayout->addWidget(r);
    QPushButton* help = NamedButton(this, "HelpButton", tr("&Help"));
    connect(help, &QPushButton::clicked, this, [this] { ShowHelpTopic(this, "Capture Defaults"); });
    auto* layout = new QVBoxLayout(this);
    // The casts give the initializer list a single element type, QWidget*.
    for (QWidget* w :
         {static_cast<QWidget*>(DoDouble), static_cast<QWidget*>(DoKey), static_cast<QWidget*>(DoMouse),
          relative, static_cast<QWidget*>(DoSize), static_cast<QWidget*>(ClicksOnly),
          static_cast<QWidget*>(DoPrompt), static_cast<QWidget*>(DoTime), speeds})
        layout->addWidget(w);
    layout->addWidget(Group(tr("Scope"), {ProgramButton, GlobalButton}));
    layout->addLayout(
        ButtonRow({OkButton(this, &TCaptureDefaults::OkButtonClick), CancelButton(this), help}));

    DoDouble->setChecked(config.CapDoubleAlt);
    DoKey->setChecked(config.CapKeys);
    DoMouse->setChecked(config.CapMouse);
    DoTime->setChecked(config.CapTime);
    DoPrompt->setChecked(config.CapPrompt);
    ClicksOnly->setChecked(config.CapClicksOnly);
    DoSize->setChecked(config.CapWindowSize);
    // A value outside 1 to 3 leaves all three radios unchecked, and Ok then saves 3, because
    // neither Screen nor Window is checked.
    if (config.CapRelativeToScreen >= 1 && config.CapRelativeToScreen <= 3)
        (config.CapRelativeToScreen == 1   ? ToScreen
         : config.CapRelativeToScreen == 2 ? ToWindow
                                           : ToPosition)
            ->setChecked(true);
    (config.CapGlobal ? GlobalButton : ProgramButton)->setChecked(true);
    // A value outside 1 to 4, such as 0, leaves no speed checked, and Ok then saves 1.
    if (config.CapSpeed >= 1 && config.CapSpeed <= 4) Speeds[config.CapSpeed - 1]->setChecked(true);

    // At show: only these; Positio&n and the clicks box wait for a click on DoMouse.
    if (!DoMouse->isChecked()) {
        for (QWidget* w : {static_cast<QWidget*>(ToScreen), static_cast<QWidget*>(ToWindow),
                           static_cast<QWidget*>(DoSize)})
            w->setEnabled(false);
    }
    // DoSize stays enabled only while Window is the chosen reference; this applies even when mouse
    // capture is on.
    if (!ToWindow->isChecked()) DoSize->setEnabled(false);
    if (!DoKey->isChecked()) DoDouble->setEnabled(false);
    if (!DoTime->isChecked())
        for (QRadioButton* r : Speeds) r->setEnabled(false);

    // clicked carries the new checked state, so `on` is the box's state after the click.
    connect(DoKey, &QCheckBox::clicked, this, [this](bool on) { DoDouble->setEnabled(on); });
    connect(DoMouse, &QCheckBox::clicked, this, [this](bool on) {
        for (QWidget* w : {static_cast<QWidget*>(ToScreen), static_cast<QWidget*>(ToWindow),
                           static_cast<QWidget*>(ToPosition), static_cast<QWidget*>(ClicksOnly)})
            w->setEnabled(on);
        // The size box needs both mouse capture and the Window reference.
        DoSize->setEnabled(on && ToWindow->isChecked());
    });
    for (QRadioButton* r : {ToScreen, ToWindow, ToPosition})
        connect(r, &QRadioButton::clicked, this, [this] { DoSize->setEnabled(ToWindow->isChecked()); });
    connect(DoTime, &QCheckBox::clicked, this, [this](bool on) {
        for (QRadioButton* r : Speeds) r->setEnabled(on);
    });
}

void TCaptureDefaults::OkButtonClick() {
    config_.CapDoubleAlt = DoDouble->isChecked();
    config_.CapKeys = DoKey->isChecked();
    config_.CapMouse = DoMouse->isChecked();
    config_.CapTime = DoTime->isChecked();
    config_.CapPrompt = DoPrompt->isChecked();
    config_.CapClicksOnly = ClicksOnly->isChecked();
    // Both Position and no selection store 3.
    config_.CapRelativeToScreen = ToScreen->isChecked() ? 1 : ToWindow->isChecked() ? 2 : 3;
    // Stored even while the box is disabled, so a checked but disabled DoSize still saves true.
    config_.CapWindowSize = DoSize->isChecked();
    config_.CapGlobal = GlobalButton->isChecked();
    // Checked from quadruple down; for example, Half checked gives 2, and no radio checked gives
    // 1.
    config_.CapSpeed = Speeds[3]->isChecked()   ? 4
                       : Speeds[2]->isChecked() ? 3
                       : Speeds[1]->isChecked() ? 2
                                                : 1;
    SaveCaptureSettings(config_);
    notify_(puSettingsCapture, 0);
    accept();
}

// ---- E-Mail Options ----

TMyEmailOptions::TMyEmailOptions(QWidget* owner, TConfigRecord& config, PeerNotify notify)
    : QDialog(owner), config_(config), notify_(std::move(notify)) {
    forms::CentreWhenShown(*this);
    setWindowTitle(tr("E-Mail Options"));
    Host = Edit(this, "Host", 50);
    Port = Edit(this, "Port", 5);
    Name = Edit(this, "Name", 50);
    Address = Edit(this, "Address", 50);
    Encoding = new QComboBox(this);
    Encoding->setObjectName("Encoding");
    Encoding->addItems({"MIME", "UUEncode"});
    KeepLog = Named<QCheckBox>(this, "KeepLog", tr("&Keep E-Mail Log"));

    auto* server = new QGroupBox(tr("SMTP Server"));
    auto* serverForm = new QFormLayout(server);
    serverForm->addRow(tr("Host"), Host);
    auto* portRow = new QHBoxLayout;
    portRow->addWidget(Port);
    portRow->addWidget(new QLabel(tr("(normally 25)")));
    serverForm->addRow(tr("Port"), portRow);
    auto* you = new QGroupBox(tr("Your Default E-Mail Address"));
    auto* youForm = new QFormLayout(you);
    youForm->addRow(tr("Name"), Name);
    youForm->addRow(tr("Address"), Address);
    auto* other = new QGroupBox(tr("Other"));
    auto* otherForm = new QFormLayout(other);
    otherForm->addRow(tr("Attachment Encoding"), Encoding);
    otherForm->addRow(KeepLog);
    QPushButton* view = NamedButton(this, "ViewLog", tr("&View Log"));
    connect(view, &QPushButton::clicked, this, &TMyEmailOptions::ViewLogClick);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(server);
    layout->addWidget(you);
    layout->addWidget(other);
    layout->addLayout(ButtonRow({view, OkButton(this, &TMyEmailOptions::OkButtonClick), CancelButton(this)}));

    Host->setText(win::ToQt(config.SMTPHost.view()));
    Port->setText(QString::number(config.SMTPPort));
    Name->setText(win::ToQt(config.EMailName.view()));
    Address->setText(win::ToQt(config.EMailAddress.view()));
    // Index 0 is MIME and 1 is UUEncode; any stored value other than 1 shows as MIME.
    Encoding->setCurrentIndex(config.AttachmentEncoding == 1 ? 1 : 0);
    KeepLog->setChecked(config.KeepLog);
}

void TMyEmailOptions::OkButtonClick() {
    std::int32_t port = 0;
    std::string error;
    // The port is checked first, on the trimmed text. On failure the error is shown, the focus
    // returns to Port, and nothing is stored.
    if (!ReadMailPort(TrimBlanks(win::FromQt(Port->text())), port, error)) {
        win::MessageBox(win::Cp1252Text(error), "Error");
        Port->setFocus();
        return;
    }
    const auto host = EntryOrRefuse(Host);
    // Each field is read only if the one before it gave a value, so the first refused field stops
    // the chain; an empty address therefore means any of the three failed.
    const auto name = host ? EntryOrRefuse(Name) : std::nullopt;
    const auto address = name ? EntryOrRefuse(Address) : std::nullopt;
    if (!address) return;
    // Nothing is written to the record until every field has passed, so a refusal never leaves the
    // record half changed.
    config_.SMTPHost.assign(TrimBlanks(*host));
    config_.SMTPPort = port;
    config_.EMailName.assign(TrimBlanks(*name));
    config_.EMailAddress.assign(TrimBlanks(*address));
    // Clamped at 0 because currentIndex is -1 when no item is current.
    config_.AttachmentEncoding = std::max(Encoding->currentIndex(), 0);
    config_.KeepLog = KeepLog->isChecked();
    SaveEMailSettings(config_);
    notify_(puSettingsEMail, 0);
    accept();
}

void TMyEmailOptions::ViewLogClick() {
    // The log opens from the path stored in config_, and its constructor reads the index right
    // away.
    TMyEMailLog log(this, std::string(config_.EMailLogPath.view()));
    log.exec();
}

}  // namespace tessaro
