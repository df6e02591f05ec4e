/*
 * Lets the user pick how the current macro will be activated after a copy or move: by hot key,
 * Snipra name, timer, window title or none. The constructor only builds and wires the widgets, and
 * setup that depends on MoveMode and the macro runs once from the first showEvent, so MoveMode
 * must be set before the dialog is shown. EnableDisable shows the controls for the checked choice.
 * While the hot key box has focus, Route turns SetSecWind on for this window's native id, and
 * WMHotKeyChosen selects a reported key code in the list. OkButtonClick validates through
 * CheckCopyOrMove and writes the result into the core's CurrentMacro.
 */
#include "editor/explorer/forms/t_copy_or_move.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "editor/explorer/forms/form_support.h"
#include "editor/explorer/forms/hot_key_list_box.h"
#include "editor/explorer/forms/t_do_schedule.h"
#include "editor/model/macro_forms/window_routing.h"
#include "platform/datetime.h"
#include "platform/messages.h"
#include "protocol/hotkey_names.h"
#include "protocol/window_messages.h"
#include "widgets/button_row.h"
#include "widgets/entry_text.h"

namespace tessaro {

TCopyOrMove::TCopyOrMove(MacroFormsContext& context, QWidget* parent) : QDialog(parent), context_(context) {
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    HotKeyLabel = new QLabel;
    QFont bold = HotKeyLabel->font();
    bold.setBold(true);
    HotKeyLabel->setFont(bold);
    HotKey = new QRadioButton("&Hot Key");
    Snipra = new QRadioButton("&Snipra");
    TimedMacro = new QRadioButton("&Timed Macro");
    UseNone = new QRadioButton("&None (use later)");
    WinTitle = new QRadioButton("&Window Title");
    KeyList = new HotKeyListBox;
    HotKeyLab = new QLabel("(Press the Hot Key)");
    HotKeyEntry = new QLineEdit;
    // The box is read-only and is filled from the key list or by WMHotKeyChosen; eventFilter uses
    // its focus events to switch routing on and off.
    HotKeyEntry->setReadOnly(true);
    HotKeyEntry->installEventFilter(this);
    SnipraLab = new QLabel("Snipra Name");
    SnipraEntry = new QLineEdit;
    OkButton = new QPushButton("&Ok");
    CancelButton = new QPushButton("&Cancel");
    OkButton->setDefault(true);
    // The help topic is chosen when the button is used, so it follows whatever MoveMode is at that
    // moment.
    HelpButton =
        forms::NewHelpButton(*this, [this] { return std::string(MoveMode ? "Move Macro" : "Copy Macro"); });

    auto* group = new QButtonGroup(this);
    for (QRadioButton* b : {HotKey, Snipra, TimedMacro, UseNone, WinTitle}) group->addButton(b);
    connect(group, &QButtonGroup::buttonClicked, this, [this](QAbstractButton* b) {
        EnableDisable();
        if (b == HotKey) HotKeyEntry->setFocus();
        if (b == Snipra || b == WinTitle) SnipraEntry->setFocus();
    });
    // typed_ keeps the full text the user typed, because the length limit may cut the box's text
    // when the choice changes.
    connect(SnipraEntry, &QLineEdit::textEdited, this, [this](const QString& text) { typed_ = text; });
    connect(KeyList, &QListWidget::itemClicked, this,
            [this] { HotKeyEntry->setText(win::ToQt(HotKeyNames(KeyList->SelectedCode()))); });
    connect(OkButton, &QPushButton::clicked, this, &TCopyOrMove::OkButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    auto* choices = new QGridLayout;
    choices->addWidget(HotKey, 0, 0);
    choices->addWidget(Snipra, 0, 1);
    choices->addWidget(TimedMacro, 0, 2);
    choices->addWidget(UseNone, 1, 0);
    choices->addWidget(WinTitle, 1, 1);
    auto* entries = new QGridLayout;
    entries->addWidget(HotKeyLab, 0, 0);
    entries->addWidget(HotKeyEntry, 0, 1);
    entries->addWidget(SnipraLab, 1, 0);
    entries->addWidget(SnipraEntry, 1, 1);
    auto* buttons = ButtonRow({OkButton, CancelButton, HelpButton});
    auto* v = new QVBoxLayout(this);
    v->addWidget(HotKeyLabel);
    v->addLayout(choices);
    v->addWidget(KeyList, 1);
    v->addLayout(entries);
    // Without the key list the controls stay together above the buttons.
    v->addStretch(0);
    v->addLayout(buttons);
}

TCopyOrMove::~TCopyOrMove() = default;

void TCopyOrMove::showEvent(QShowEvent* event) {
    // shown_ keeps FormShow to the first show, so hiding and showing again does not rebuild
    // HotKeyFields or reset the choice.
    if (!shown_) FormShow();
    QDialog::showEvent(event);
}

void TCopyOrMove::FormShow() {
    shown_ = true;
    setWindowTitle(MoveMode ? "Change Macro Activation" : "Copy Hot Key");
    // The dialog is passed both as the widget and as the HotKeyFieldOwner; the field list is then
    // given HotKeyEntry.
    hotKeys_ =
        std::make_unique<HotKeyFields>(context_.core.Messages, *this, static_cast<HotKeyFieldOwner&>(*this));
    hotKeys_->AddField(*HotKeyEntry);
    // Hiding and disabling the other choices leaves only HotKey, which is checked below, so Choice
    // can only return HotKey.
    if (OffersOnlyHotKey(context_.core.CurrentMacro))
        for (QRadioButton* b : {Snipra, TimedMacro, WinTitle, UseNone}) {
            b->setVisible(false);
            b->setEnabled(false);
        }
    KeyList->FillList(context_.core.GlobData);
    // This is taken once here and passed to CheckCopyOrMove on every Ok.
    globalUsed_ = GlobalHotKeysUsed(context_.core.GlobData, false);
    HotKey->setChecked(true);
    EnableDisable();
    forms::CentreOnScreen(*this);
}

// The button group makes the radio buttons exclusive; when none of the four is checked, this falls
// back to HotKey.
NewActivation TCopyOrMove::Choice() const {
    if (Snipra->isChecked()) return NewActivation::Snipra;
    if (TimedMacro->isChecked()) return NewActivation::Timed;
    if (UseNone->isChecked()) return NewActivation::None;
    if (WinTitle->isChecked()) return NewActivation::Title;
    return NewActivation::HotKey;
}

void TCopyOrMove::EnableDisable() {
    const NewActivation c = Choice();
    const bool keys = c == NewActivation::HotKey;
    const bool entry = c == NewActivation::Snipra || c == NewActivation::Title;
    for (QWidget* w : std::initializer_list<QWidget*>{HotKeyLab, HotKeyEntry, KeyList}) {
        w->setVisible(keys);
        w->setEnabled(keys);
    }
    for (QWidget* w : std::initializer_list<QWidget*>{SnipraLab, SnipraEntry}) {
        w->setVisible(entry);
        w->setEnabled(entry);
    }
    SnipraLab->setText(c == NewActivation::Title ? "Window Title" : "Snipra Name");
    // A shorter limit cuts the text in the box; what the user typed comes back whole with
    // the longer one.
    const int limit = c == NewActivation::Title ? 20 : 10;
    // typed_ only follows user edits, so when the box differs from typed_ cut to the current
    // limit, the box text becomes the new full text. Example: 15 letters are typed under Title
    // (limit 20). Switching to Snipra leaves typed_ alone and cuts the box to 10. Switching back
    // restores all 15 from typed_.
    if (SnipraEntry->text() != typed_.left(forms::TypingLimit(*SnipraEntry))) typed_ = SnipraEntry->text();
    LimitTyping(*SnipraEntry, limit);
    if (SnipraEntry->text() != typed_.left(limit)) SnipraEntry->setText(typed_.left(limit));
    // The dialog height is set for each choice, so hidden controls leave no gap.
    forms::FitClientHeight(*this, CopyOrMoveClientHeight(c));
}

void TCopyOrMove::WMHotKeyChosen(int code) {
    // The name is shown only when the code is found in the list.
    if (KeyList->SelectCode(code)) HotKeyEntry->setText(win::ToQt(HotKeyNames(code)));
}

void TCopyOrMove::Route(bool on) {
    // Skipping a repeated state avoids calling SetSecWind twice for the same focus change.
    if (routed_ == on) return;
    routed_ = on;
    SetSecWind(context_.core.GlobData, forms::NativeId(*this), on, context_.core.Notices());
}

bool TCopyOrMove::eventFilter(QObject* watched, QEvent* event) {
    if (watched == HotKeyEntry && event->type() == QEvent::FocusIn) Route(true);
    if (watched == HotKeyEntry && event->type() == QEvent::FocusOut) Route(false);
    return QDialog::eventFilter(watched, event);
}

// Routing is switched off however the dialog closes, because the hot key box may still have focus.
void TCopyOrMove::done(int result) {
    Route(false);
    QDialog::done(result);
}

void TCopyOrMove::OkButtonClick() {
    TMacroRecord& rec = context_.core.CurrentMacro;
    // The entry counts only for the choices that take it.
    const bool typed = Choice() == NewActivation::Snipra || Choice() == NewActivation::Title;
    // EntryOrRefuse yields no value when it refuses the entry. The other choices pass an empty
    // string, so the return below happens only on a refusal.
    const auto entryText = typed ? EntryOrRefuse(SnipraEntry) : std::string();
    if (!entryText) return;
    const CopyOrMoveCheck c =
        CheckCopyOrMove(rec, {Choice(), KeyList->SelectedCode(), *entryText, MoveMode}, globalUsed_);
    if (!c.ok) {
        forms::ErrorBox(win::Cp1252Text(c.error));
        if (c.focusEntry) SnipraEntry->setFocus();
        return;
    }
    // A non-empty reservedQuestion needs a Yes before anything in the record is changed.
    if (!c.reservedQuestion.empty() &&
        win::MessageBox(win::Cp1252Text(c.reservedQuestion), "Warning", win::MbButtons::YesNo,
                        win::MbIcon::Warning) != win::MbResult::Yes)
        return;
    if (c.fillTimerDefaults) context_.core.DefaultTimer(win::Now());
    // Only these three fields are taken from the checked record.
    rec.ActivationCode = c.record.ActivationCode;
    rec.Abbreviation = c.record.Abbreviation.view();
    rec.ScopeText = c.record.ScopeText.view();
    // TDoSchedule edits rec, the core's current macro, in place. Its result is not looked at, so
    // Done is set either way.
    if (c.openSchedule) {
        TDoSchedule schedule(rec, this);
        schedule.exec();
    }
    Done = true;
    accept();
}

}  // namespace tessaro
