/*
 * Edits the hot keys of the system macros and the choice of what the hot-key popup menu shows. The
 * constructor loads the current keys from the macros the program holds, shows them in read-only
 * fields and filters their events. Focus in a field sets focused_ and turns routing on, so a key
 * reported to WMHotKeyChosen lands in that slot. Routing is switched through SetSecWind only when
 * its state changes, and is turned off on focus loss, in EndHotKeyRouting, in done and in the
 * destructor. On Ok, repeated keys are refused, the macro file is read again and each changed
 * system macro is saved with its new activation code; then the menu choice is saved to the
 * settings and peers are told.
 */
#include "editor/explorer/tools/system_keys_dialog.h"

#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "editor/commands/command_dialog.h"
#include "editor/explorer/forms/form_support.h"
#include "editor/model/macro_forms/window_routing.h"
#include "foundation/settings.h"
#include "platform/cp1252.h"
#include "platform/message_box.h"
#include "platform/messages.h"
#include "protocol/hotkey_names.h"
#include "protocol/window_messages.h"
#include "widgets/button_row.h"

namespace tessaro {

namespace {

struct SlotRow {
    const char* name;
    const char* label;
};

// In slot order (see kSystemSlotScope).
constexpr std::array<SlotRow, 5> kSlotRows{{
    {"TermProg", "Terminate Program"},
    {"ActProg", "Activate Editor"},
    {"StartCap", "Start/Stop Capture"},
    {"Resume", "Resume Pause"},
    {"MenuTop", "Display Menu of all Hot Keys associated with top most Window"},
}};

// Radio labels in the order of SystemMenu values 1 to 3.
constexpr std::array<const char*, 3> kMenuShows{"First Part of Macro", "Icons", "Nickname and Scope"};

}  // namespace

TSystemKeys::TSystemKeys(QWidget* owner, win::Messages& messages, TGlobData& glob, LoadedMacroFile& file,
                         TConfigRecord& config, PeerNotify notify, int initialFocus)
    : QDialog(owner),
      messages_(messages),
      glob_(glob),
      file_(file),
      config_(config),
      notify_(std::move(notify)),
      uses_(MacroKeyUses(glob)),
      keys_(LoadSystemKeys(uses_)),
      initialSlot_(SystemSlotOfField(initialFocus)) {
    setWindowTitle(tr("System Hot Keys"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    auto* keys = new QFormLayout;
    for (std::size_t s = 0; s < Fields.size(); ++s) {
        auto* field = new QLineEdit(this);
        // Slot s takes row s of kSlotRows for its name and label, so the field count must not
        // exceed its five rows.
        field->setObjectName(kSlotRows[s].name);
        field->setReadOnly(true);
        field->setPlaceholderText(tr("(Press the Hot Key)"));
        field->setText(QString::fromStdString(HotKeyNames(keys_.Current[s])));
        // The filter sees focus changes, which decide which slot receives a chosen key.
        field->installEventFilter(this);
        Fields[s] = field;
        keys->addRow(new QLabel(tr(kSlotRows[s].label)), field);
    }
    keys->addRow(new QLabel(tr("(Press the Hot Key)")));
    auto* shows = new QGroupBox(tr("What To Show On Popup Menu"));
    auto* showsLayout = new QVBoxLayout(shows);
    for (std::size_t i = 0; i < MenuShows.size(); ++i) {
        MenuShows[i] = new QRadioButton(tr(kMenuShows[i]), shows);
        showsLayout->addWidget(MenuShows[i]);
    }
    // A value outside 1 to 3 leaves every button unchecked, and Ok then keeps that value, since it
    // assigns only from a checked button.
    if (config_.SystemMenu >= 1 && config_.SystemMenu <= 3)
        MenuShows[std::size_t(config_.SystemMenu - 1)]->setChecked(true);

    QPushButton* ok = NamedButton(this, "OkButton", tr("&Ok"));
    QPushButton* cancel = NamedButton(this, "CancelButton", tr("&Cancel"));
    QPushButton* help = NamedButton(this, "HelpButton", tr("&Help"));
    // Enter in a key field is a key to take, never a press of a button.
    for (QPushButton* b : {ok, cancel, help}) b->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &TSystemKeys::OkButtonClick);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [this] { ShowHelpTopic(this, "SYSTEM Hot Keys"); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(keys);
    layout->addWidget(shows);
    layout->addLayout(ButtonRow({ok, cancel, help}));
}

TSystemKeys::~TSystemKeys() { Route(false); }

void TSystemKeys::showEvent(QShowEvent* event) {
    if (!hotKeys_) {
        // Set up at the first show only; later shows skip this block. The fields are added in slot
        // order.
        hotKeys_ = std::make_unique<HotKeyFields>(messages_, *this, static_cast<HotKeyFieldOwner&>(*this));
        for (QLineEdit* field : Fields) hotKeys_->AddField(*field);
        forms::CentreOnScreen(*this);
        Fields[std::size_t(initialSlot_)]->setFocus();
        // The focus event comes only once the window is active; keys may come sooner.
        focused_ = initialSlot_;
        Route(true);
    }
    QDialog::showEvent(event);
}

bool TSystemKeys::eventFilter(QObject* watched, QEvent* event) {
    for (std::size_t s = 0; s < Fields.size(); ++s) {
        if (watched != Fields[s]) continue;
        if (event->type() == QEvent::FocusIn) {
            focused_ = int(s);
            Route(true);
        } else if (event->type() == QEvent::FocusOut) {
            // The click that moved the focus is itself reported, after the field lost it.
            focused_ = -1;
            Route(false);
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TSystemKeys::Route(bool on) {
    // Switches only on a real change, so repeated calls from focus events, done and the destructor
    // reach SetSecWind once per change.
    if (routed_ == on) return;
    routed_ = on;
    SetSecWind(glob_, forms::NativeId(*this), on, notify_);
}

void TSystemKeys::EndHotKeyRouting() {
    // Clearing focused_ makes WMHotKeyChosen drop any key that arrives afterwards.
    focused_ = -1;
    Route(false);
}

void TSystemKeys::WMHotKeyChosen(int code) {
    // Ignores keys when no field has the focus or the code lies outside 0 to kHotKeyCodeCount - 1.
    if (focused_ < 0 || code < 0 || code >= kHotKeyCodeCount) return;
    const auto chosen = static_cast<std::uint16_t>(code);
    // A key that SystemKeyTaken reports as in use is refused with its message, and the field keeps
    // its old key.
    if (const std::string refused = SystemKeyTaken(uses_, chosen); !refused.empty()) {
        win::MessageBox(win::Cp1252Text(refused), "Error");
        return;
    }
    keys_.Current[std::size_t(focused_)] = chosen;
    Fields[std::size_t(focused_)]->setText(QString::fromStdString(HotKeyNames(chosen)));
}

void TSystemKeys::OkButtonClick() {
    // Two slots with the same key block Ok until corrected.
    if (SystemKeysRepeat(keys_)) {
        win::MessageBox(kSystemKeysTwice, "Error");
        return;
    }
    // Each system macro where the file holds it now: the player may have removed macros
    // before it while the dialog was open. The write checks it is still there.
    std::vector<TMacroRecord> records;
    const MacroFileStatus read = ReadMacroRecords(file_.CurrentFilePath(), kMaxMacros, records);
    // The failure is reported only when some slot changed. After a failed read no macro is
    // written, but the menu choice is still saved.
    if (!read.ok() && !ChangedSystemSlots(keys_).empty())
        win::MessageBox(
            win::Cp1252Text("Saving of keystrokes failed.\n\n" + read.Describe(file_.CurrentFilePath())),
            "Error", win::MbButtons::Ok, win::MbIcon::Error);
    // now.Macro gives each slot's 1-based record number in the file as just read, 0 when the file
    // has no such macro.
    const SystemKeys now = LoadSystemKeys(MacroKeyUses(records));
    // Numbered as this program holds them: a write that finds the file renumbered reads it again.
    const SystemKeys listed = LoadSystemKeys(MacroKeyUses(glob_));
    for (int s : read.ok() ? ChangedSystemSlots(keys_) : std::vector<int>{}) {
        const int n = now.Macro[std::size_t(s)];
        if (n == 0) {
            win::MessageBox(
                win::Cp1252Text(std::string("The system macro \"") + kSlotRows[std::size_t(s)].label +
                                "\" is no longer in the macro file: its hot key was not changed."),
                "Error", win::MbButtons::Ok, win::MbIcon::Error);
            continue;
        }
        const TMacroRecord& seen = records[std::size_t(n - 1)];
        TMacroRecord rec = seen;
        rec.ActivationCode = keys_.Current[std::size_t(s)];
        // Writes at the number this program holds when it has one, else at the file's number.
        // seen, the record as read, goes along with the edited copy.
        const int at = listed.Macro[std::size_t(s)] != 0 ? listed.Macro[std::size_t(s)] : n;
        // Changed is set only when SaveEditedMacro returns nonzero.
        if (file_.SaveEditedMacro(at, seen, rec, true, LoadedMacroFile::WhenGone::Refuse) != 0)
            Changed = true;
    }
    for (std::size_t i = 0; i < MenuShows.size(); ++i)
        if (MenuShows[i]->isChecked()) config_.SystemMenu = int(i) + 1;
    SaveMiscSettings(config_);
    notify_(puSettingsMisc, 0);
    accept();
}

void TSystemKeys::done(int result) {
    // Routing ends and HotKeyFields is dropped before the dialog closes, so the destructor's
    // Route(false) then finds nothing to switch.
    Route(false);
    hotKeys_.reset();
    QDialog::done(result);
}

}  // namespace tessaro
