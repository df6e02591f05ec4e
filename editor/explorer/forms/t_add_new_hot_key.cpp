/*
 * Implements the Add Macro dialog. Six radio buttons pick the macro type, and DisableEnable shows
 * the key list, key field or name field that type needs. The three action buttons check the entry
 * and pass CurrentMacro on to another dialog. DoModify opens the menu builder for popups and the
 * hot-key editor otherwise. DoTheScript opens the scripting editor. DoCapture writes the
 * activation into the chosen macro slot and opens the capture dialog. While the key field has
 * focus, hot-key reports are routed to this form; each way out of the field or the dialog ends
 * that routing.
 */
#include "editor/explorer/forms/t_add_new_hot_key.h"

#include <QButtonGroup>
#include <QEvent>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "editor/explorer/forms/form_support.h"
#include "editor/explorer/forms/hot_key_list_box.h"
#include "editor/explorer/forms/t_capture_keys.h"
#include "editor/explorer/forms/t_do_build_menu.h"
#include "editor/explorer/forms/t_mod_hot_keys.h"
#include "editor/model/macro_forms/window_routing.h"
#include "hook/qtmhook.h"
#include "platform/messages.h"
#include "protocol/hotkey_names.h"
#include "protocol/window_messages.h"
#include "widgets/button_row.h"
#include "widgets/entry_text.h"

namespace tessaro {

TAddNewHotKey::TAddNewHotKey(MacroFormsContext& context, CaptureHost& capture, NewMacroScript& script,
                             QWidget* parent)
    : QDialog(parent), context_(context), capture_(capture), script_(script) {
    setWindowTitle("Add Macro");
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    const AddCaptions captions = CaptionsFor(MacroType::HotKey, true);
    auto* typeBox = new QGroupBox("Macro Type");
    auto* typeGrid = new QGridLayout(typeBox);
    auto* group = new QButtonGroup(this);
    // Button ids equal the MacroType values, so idClicked and Type() convert between them with a
    // cast. The grid holds three buttons per row: ids 0 to 2 on row 0 and ids 3 to 5 on row 1.
    for (int i = 0; i < 6; ++i) {
        Types[std::size_t(i)] = new QRadioButton(QString::fromStdString(captions.types[std::size_t(i)]));
        group->addButton(Types[std::size_t(i)], i);
        typeGrid->addWidget(Types[std::size_t(i)], i / 3, i % 3);
    }
    UseHotKey = Types[0];
    UsePopup = Types[1];
    TimedMacro = Types[2];
    UseBuilding = Types[3];
    UseSnipra = Types[4];
    UseTitle = Types[5];
    // The layout follows the new type at once; choosing Snipra moves focus to its name field.
    connect(group, &QButtonGroup::idClicked, this, [this](int id) {
        DisableEnable();
        if (id == int(MacroType::Snipra)) SnipraName->setFocus();
    });

    SetHotKeyLabel = new QLabel("Select Hot Key");
    KeyList = new HotKeyListBox;
    HotKeyLabel = new QLabel("Place cursor in field below and Press the Hot Key to select");
    HotKeyEntry = new QLineEdit;
    // The field is filled only from the key list or from hot-key reports. The filter watches its
    // focus to start and stop routing.
    HotKeyEntry->setReadOnly(true);
    HotKeyEntry->installEventFilter(this);
    SnipraLabel = new QLabel("Snipra Name");
    SnipraName = new QLineEdit;
    // This is only the first limit; DisableEnable sets it again for each type.
    LimitTyping(*SnipraName, 10);
    EnterKeyButton = new QPushButton;
    CaptureKeyButton = new QPushButton;
    ScriptButton = new QPushButton;
    AbortButton = new QPushButton;
    ScriptButton->setDefault(true);
    // Runs before any button is checked, so Type() falls back to HotKey here.
    SetCaptions(true);
    connect(KeyList, &QListWidget::itemClicked, this,
            [this] { HotKeyEntry->setText(win::ToQt(HotKeyNames(KeyList->SelectedCode()))); });
    connect(EnterKeyButton, &QPushButton::clicked, this, &TAddNewHotKey::DoModify);
    connect(CaptureKeyButton, &QPushButton::clicked, this, &TAddNewHotKey::DoCapture);
    connect(ScriptButton, &QPushButton::clicked, this, &TAddNewHotKey::DoTheScript);
    connect(AbortButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* v = new QVBoxLayout(this);
    v->addWidget(typeBox);
    v->addWidget(SnipraLabel);
    v->addWidget(SnipraName);
    v->addWidget(SetHotKeyLabel);
    v->addWidget(KeyList, 1);
    v->addWidget(HotKeyLabel);
    v->addWidget(HotKeyEntry);
    // Without the key list the controls stay together above the buttons.
    v->addStretch(0);
    v->addLayout(ButtonRow({EnterKeyButton, CaptureKeyButton, ScriptButton, AbortButton}));
}

TAddNewHotKey::~TAddNewHotKey() = default;

void TAddNewHotKey::showEvent(QShowEvent* event) {
    // FormShow runs only on the first show, so showing the form again keeps the user's choices.
    if (!shown_) FormShow();
    QDialog::showEvent(event);
}

void TAddNewHotKey::FormShow() {
    shown_ = true;
    ResultTrayChanged = false;
    // Built on the first show, when the form has a native window. Chosen keys and the end of
    // routing come back through the HotKeyFieldOwner overrides.
    hotKeys_ =
        std::make_unique<HotKeyFields>(context_.core.Messages, *this, static_cast<HotKeyFieldOwner&>(*this));
    hotKeys_->AddField(*HotKeyEntry);
    const TGlobData& glob = context_.core.GlobData;
    KeyList->FillList(glob);
    UseHotKey->setChecked(true);
    DisableEnable();
    // Both values are taken once here and reused by every later check, so they reflect the file as
    // it was when the dialog opened.
    globalUsed_ = GlobalHotKeysUsed(glob, true);
    hasUserMacros_ = HasUserMacros(glob);
    forms::CentreOnScreen(*this);
    HotKeyEntry->setFocus();
}

MacroType TAddNewHotKey::Type() const {
    for (int i = 0; i < 6; ++i)
        if (Types[std::size_t(i)]->isChecked()) return MacroType(i);
    // Reached only when no button is checked, as in the constructor before FormShow checks one.
    return MacroType::HotKey;
}

void TAddNewHotKey::SetCaptions(bool withAccelerators) {
    const AddCaptions c = CaptionsFor(Type(), withAccelerators);
    for (int i = 0; i < 6; ++i)
        Types[std::size_t(i)]->setText(QString::fromStdString(c.types[std::size_t(i)]));
    ScriptButton->setText(QString::fromStdString(c.script));
    EnterKeyButton->setText(QString::fromStdString(c.enter));
    CaptureKeyButton->setText(QString::fromStdString(c.capture));
    AbortButton->setText(QString::fromStdString(c.abort));
}

void TAddNewHotKey::DisableEnable() {
    const AddLayout l = LayoutOfType(Type());
    SnipraLabel->setVisible(l.snipraShown);
    SnipraName->setVisible(l.snipraShown);
    SnipraName->setEnabled(l.snipraShown);
    SnipraLabel->setText(QString::fromStdString(l.snipraLabel));
    // The limit is applied again because one field serves as the entry for different types.
    LimitTyping(*SnipraName, l.snipraLimit);
    for (QWidget* w : std::initializer_list<QWidget*>{SetHotKeyLabel, HotKeyLabel, HotKeyEntry, KeyList}) {
        w->setVisible(l.keysShown);
        w->setEnabled(l.keysShown);
    }
    CaptureKeyButton->setEnabled(l.captureEnabled);
    ScriptButton->setEnabled(l.scriptEnabled);
    // Captions keep their accelerators only while hot keys are not routed to this form, matching
    // HotKeyEntryEnter and HotKeyEntryExit.
    SetCaptions(!routed_);
    // Sizes the form to the type's client height, but never below what the visible controls need.
    forms::FitClientHeight(*this, l.clientHeight);
}

void TAddNewHotKey::WMHotKeyChosen(int code) {
    // A code missing from the list leaves the field unchanged.
    if (KeyList->SelectCode(code)) HotKeyEntry->setText(win::ToQt(HotKeyNames(code)));
}

void TAddNewHotKey::HotKeyEntryEnter() {
    routed_ = true;
    // Registers this form's native id in the shared data, so hot-key reports are posted here while
    // the field has focus, and notifies the player.
    SetSecWind(context_.core.GlobData, forms::NativeId(*this), true, context_.core.Notices());
    SetCaptions(false);
}

void TAddNewHotKey::HotKeyEntryExit() {
    // The guard lets focus-out, done() and closeEvent all call this while routing ends only once.
    if (!routed_) return;
    routed_ = false;
    SetSecWind(context_.core.GlobData, forms::NativeId(*this), false, context_.core.Notices());
    SetCaptions(true);
}

bool TAddNewHotKey::eventFilter(QObject* watched, QEvent* event) {
    if (watched == HotKeyEntry) {
        if (event->type() == QEvent::FocusIn) HotKeyEntryEnter();
        if (event->type() == QEvent::FocusOut) HotKeyEntryExit();
    }
    // Events are passed on, so the field still receives its focus changes.
    return QDialog::eventFilter(watched, event);
}

void TAddNewHotKey::done(int result) {
    // Ends routing even when the dialog closes while the key field still has focus.
    HotKeyEntryExit();
    QDialog::done(result);
}

void TAddNewHotKey::closeEvent(QCloseEvent* event) {
    HotKeyEntryExit();
    QDialog::closeEvent(event);
}

// The name field counts only where it is shown; a character it cannot store is refused.
std::optional<AddEntry> TAddNewHotKey::Entry() const {
    // A hidden name counts as empty. A name that EntryOrRefuse refuses gives nullopt, and the
    // calling action stops.
    const auto name = SnipraName->isEnabled() ? EntryOrRefuse(SnipraName) : std::string();
    if (!name) return std::nullopt;
    return AddEntry{Type(), KeyList->SelectedCode(), *name};
}

bool TAddNewHotKey::PassesReservedQuestion(const AddCheck& check) {
    // An empty question means no warning. Otherwise only a Yes lets the action go on.
    return check.reservedQuestion.empty() ||
           win::MessageBox(win::Cp1252Text(check.reservedQuestion), "Warning", win::MbButtons::YesNo,
                           win::MbIcon::Warning) == win::MbResult::Yes;
}

void TAddNewHotKey::DoModify() {
    TMacroRecord& rec = context_.core.CurrentMacro;
    const auto entered = Entry();
    if (!entered) return;
    const AddEntry& entry = *entered;
    // Popups are checked against the user macros and global keys recorded at first show, then go
    // to the menu builder instead of the hot-key editor.
    if (entry.type == MacroType::Popup) {
        const AddCheck check = CheckPopupEntry(entry, hasUserMacros_, globalUsed_);
        if (!check.ok) {
            forms::ErrorBox(win::Cp1252Text(check.error));
            return;
        }
        if (!PassesReservedQuestion(check)) return;
        // Set before the builder opens, since the builder works on CurrentMacro.
        rec.ActivationCode = std::uint16_t(entry.selectedCode);
        TDoBuildMenu menu(context_, this);
        menu.ModifyExisting = false;
        menu.HotKeyLabel->setText(win::ToQt(HotKeyNames(entry.selectedCode)));
        menu.exec();
        // Results are copied after exec returns, and this dialog is accepted whether or not the
        // builder saved.
        ResultModify = menu.ModifyExisting;
        ResultUpdated = menu.Updated;
        ResultTrayChanged = menu.TrayChanged;
        accept();
        return;
    }
    // A failed check keeps the dialog open, and for a bad name it puts focus back on the name
    // field.
    const AddCheck check = CheckAddEntry(entry, rec);
    if (!check.ok) {
        forms::ErrorBox(win::Cp1252Text(check.error));
        if (check.focusSnipra) SnipraName->setFocus();
        return;
    }
    if (!PassesReservedQuestion(check)) return;
    // Gives the activation code, the global-key flag, the activation kind and whether the key
    // label is set, from the type, the key and the global keys in use.
    const EditorSetup setup = SetupOfType(entry.type, entry.selectedCode, globalUsed_);
    rec.ActivationCode = setup.activationCode;
    TModHotKeys editor(context_, this);
    editor.ModifyExisting = false;
    editor.GlobalKeyTaken = setup.globalKeyTaken;
    editor.ActivationKind = setup.activationKind;
    if (setup.setsHotKeyLabel) editor.HotKeyLabel->setText(win::ToQt(HotKeyNames(entry.selectedCode)));
    editor.exec();
    ResultModify = editor.ModifyExisting;
    ResultUpdated = editor.Updated;
    accept();
}

void TAddNewHotKey::DoTheScript() {
    TMacroRecord& rec = context_.core.CurrentMacro;
    const auto entered = Entry();
    if (!entered) return;
    const AddEntry& entry = *entered;
    const AddCheck check = CheckAddEntry(entry, rec);
    if (!check.ok) {
        forms::ErrorBox(win::Cp1252Text(check.error));
        if (check.focusSnipra) SnipraName->setFocus();
        return;
    }
    if (!PassesReservedQuestion(check)) return;
    const EditorSetup setup = SetupOfType(entry.type, entry.selectedCode, globalUsed_);
    rec.ActivationCode = setup.activationCode;
    ResultModify = false;
    // True only when the scripting editor saved the script into CurrentMacro.
    ResultUpdated = script_.ScriptNewMacro(this, setup.globalKeyTaken);
    accept();
}

void TAddNewHotKey::DoCapture() {
    TMacroRecord& rec = context_.core.CurrentMacro;
    TGlobData& glob = context_.core.GlobData;
    const auto entered = Entry();
    if (!entered) return;
    const AddEntry& entry = *entered;
    const AddCheck check = CheckAddEntry(entry, rec);
    if (!check.ok) {
        forms::ErrorBox(win::Cp1252Text(check.error));
        if (check.focusSnipra) SnipraName->setFocus();
        return;
    }
    if (!PassesReservedQuestion(check)) return;
    const EditorSetup setup = SetupOfType(entry.type, entry.selectedCode, globalUsed_);
    // Slots run from 1 to kMaxMacros. Outside that range the button does nothing, and nothing has
    // been written yet.
    if (NewMacroNumber < 1 || NewMacroNumber > kMaxMacros) return;
    rec.ActivationCode = setup.activationCode;
    // The slot's activation goes into the shared table and is pushed with QtmUpItem. The player is
    // then told to pull that macro, all before the capture dialog opens.
    glob.ActivationCode[NewMacroNumber] = setup.activationCode;
    QtmUpItem(&glob, NewMacroNumber);
    context_.core.Notices()(puPullMacro, NewMacroNumber);

    TCaptureKeys dialog(context_, capture_, this);
    // Shows the first 20 characters of the abbreviation, the window title or the key name,
    // according to the activation code.
    dialog.HotKeyLabel->setText(
        rec.ActivationCode == acAbbreviation  ? "Snipra: " + win::ToQt(rec.Abbreviation.view().substr(0, 20))
        : rec.ActivationCode == acWindowTitle ? "Window Title: " + win::ToQt(rec.ScopeText.view())
                                              : win::ToQt(HotKeyNames(rec.ActivationCode)));
    // The capture dialog's global scope is blocked only for a hot-key macro whose key is already
    // taken globally.
    dialog.GlobalTaken = entry.type == MacroType::HotKey && setup.globalKeyTaken;
    dialog.CaptureMacroNumber = NewMacroNumber;
    dialog.Recapture = false;
    dialog.exec();
    ResultModify = dialog.MacroCounted;
    // CaptureStarted tells the caller that recording is running, so the network lock is given back
    // when the capture ends.
    ResultUpdated = CaptureStarted = dialog.CaptureStarted;
    accept();
}

}  // namespace tessaro
