/*
 * Dialog that edits the current macro (context_.core.CurrentMacro): its nickname, keystroke text,
 * icon, scope and the settings its activation kind needs. The constructor only builds and wires
 * widgets. The values arrive on first show, when FormShow fills them from PrepareModHotKeys, so
 * the caller must set ModifyExisting, GlobalKeyTaken and ActivationKind before showing the dialog.
 * The key panel, the command panel and the menus all feed tokens into NewFormat through
 * InsertSized, which checks the stored length before it inserts anything. UpdateButtonClick hands
 * the fields to UpdateModHotKeys and writes the record back only when that reports Stored. The
 * window/program picker, schedule and snipra dialogs instead change the record at once.
 */
#include "editor/explorer/forms/t_mod_hot_keys.h"

#include <QButtonGroup>
#include <QComboBox>
#include "widgets/button_row.h"
#include "widgets/file_chooser.h"
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "editor/explorer/forms/form_support.h"
#include "editor/script/ui/icon_button.h"
#include "editor/explorer/forms/t_do_schedule.h"
#include "editor/commands/dialup_dialog.h"
#include "editor/commands/text_dialogs.h"
#include "platform/cp1252.h"
#include "editor/explorer/forms/t_do_spec_wind.h"
#include "editor/explorer/forms/t_short_options.h"
#include "editor/model/macro_forms/macro_icon.h"
#include "editor/model/macro_forms/text_import.h"
#include "platform/datetime.h"
#include "widgets/program_icons.h"
#include "widgets/drop_down.h"

namespace tessaro {

namespace {

// The values are the indices of the clip array in BuildMenus, which passes its loop index to
// EditAction, so the two orders must match.
enum { kCut, kCopy, kPaste, kDelete };

// The button panels wrap into these many columns, so the form, frame included, fits a
// screen 800 pixels wide.
constexpr int kKeyColumns = 4;
constexpr int kCommandColumns = 4;

}  // namespace

// No field gets a value here; FormShow fills them on the first show, and BuildMenus must run
// before the layout hands Menu to setMenuBar.
TModHotKeys::TModHotKeys(MacroFormsContext& context, QWidget* parent) : QDialog(parent), context_(context) {
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    NickName = new QLineEdit;
    LimitTyping(*NickName, 50);
    NewFormat = new QPlainTextEdit;
    NewFormat->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    NewFormat->setMinimumSize(300, 180);
    // Lets eventFilter see the key events of the keystroke editor before the editor handles them.
    NewFormat->installEventFilter(this);
    HotKeyLabel = new QLabel;
    TimerLabel = new QLabel;
    SetSchedule = new QPushButton("Set Schedule");
    SnipraName = new QLineEdit;
    ShortProp = new QPushButton("Properties");
    Global = new QRadioButton("Global");
    Specific = new QRadioButton("Window");
    ProgExe = new QRadioButton("Program");
    ChooseWinProg = new QPushButton("Select");
    MySpeed = new QToolButton;
    // Choosing a file goes to LoadIconFrom and resetting goes to ResetIcon; both keep IconFile in
    // step with the icon shown.
    WireIconButton(
        *MySpeed, context_.programDir, [this](const std::string& path) { LoadIconFrom(path); },
        [this] { ResetIcon(); });
    UpdateButton = new QPushButton("&Update");
    CancelButton = new QPushButton("&Cancel");
    UpdateButton->setDefault(true);
    HelpButton = forms::NewHelpButton(*this, [] { return std::string("Modify Hot Key"); });

    // Grouping makes the three scopes one exclusive choice, so exactly one is checked once
    // FormShow has checked one.
    auto* scopes = new QButtonGroup(this);
    for (QRadioButton* b : {Global, Specific, ProgExe}) scopes->addButton(b);
    // Global needs no window or program, so the picker is disabled; each click also refreshes the
    // caption, which depends on the scope.
    connect(Global, &QRadioButton::clicked, this, [this] {
        ChooseWinProg->setEnabled(false);
        DoCaption();
    });
    for (QRadioButton* b : {Specific, ProgExe})
        connect(b, &QRadioButton::clicked, this, [this] {
            ChooseWinProg->setEnabled(true);
            DoCaption();
        });
    connect(ChooseWinProg, &QPushButton::clicked, this, &TModHotKeys::ChooseWinProgClick);
    connect(SetSchedule, &QPushButton::clicked, this, &TModHotKeys::SetScheduleClick);
    connect(ShortProp, &QPushButton::clicked, this, &TModHotKeys::ShortPropClick);
    connect(UpdateButton, &QPushButton::clicked, this, &TModHotKeys::UpdateButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);

    BuildMenus();

    auto* top = new QGridLayout;
    top->addWidget(new QLabel("Nickname"), 0, 0);
    top->addWidget(NickName, 0, 1, 1, 3);
    top->addWidget(new QLabel("Icon"), 0, 4);
    top->addWidget(MySpeed, 0, 5);
    // The hot key and timer labels share this cell, and SetSchedule and SnipraName share the next
    // one; FormShow makes visible only those the activation kind uses.
    top->addWidget(HotKeyLabel, 1, 0, 1, 2);
    top->addWidget(TimerLabel, 1, 0);
    top->addWidget(SetSchedule, 1, 1);
    top->addWidget(SnipraName, 1, 1);
    top->addWidget(ShortProp, 1, 2);
    auto* scopeRow = new QHBoxLayout;
    scopeRow->addWidget(Global);
    scopeRow->addWidget(Specific);
    scopeRow->addWidget(ProgExe);
    scopeRow->addWidget(ChooseWinProg);
    scopeRow->addStretch();

    auto* left = new QVBoxLayout;
    left->addLayout(top);
    left->addLayout(scopeRow);
    left->addWidget(new QLabel("Enter Keystrokes"));
    left->addWidget(NewFormat, 1);
    auto* buttons = ButtonRow({UpdateButton, CancelButton, HelpButton});
    left->addLayout(buttons);

    auto* right = new QVBoxLayout;
    // BuildKeyPanel also creates MiscBox and OkButton, which FormShow fills later.
    right->addWidget(BuildKeyPanel());
    right->addWidget(BuildCommandPanel());
    right->addStretch();

    auto* body = new QHBoxLayout;
    body->addLayout(left, 1);
    body->addLayout(right);
    auto* main = new QVBoxLayout(this);
    main->setMenuBar(Menu);
    main->addLayout(body);
    // A form of one size: no maximise box (the window manager offers none for a window
    // that cannot be sized).
    main->setSizeConstraint(QLayout::SetFixedSize);
}

void TModHotKeys::BuildMenus() {
    Menu = new QMenuBar(this);
    QMenu* file = Menu->addMenu("&File");
    connect(file->addAction("&Import From Text File"), &QAction::triggered, this,
            &TModHotKeys::MenuImportClick);
    connect(file->addAction("&Export To Text File"), &QAction::triggered, this,
            &TModHotKeys::MenuExportClick);
    connect(file->addAction("&Update and Exit"), &QAction::triggered, this, &TModHotKeys::UpdateButtonClick);
    connect(file->addAction("E&xit"), &QAction::triggered, this, &QDialog::reject);

    QMenu* edit = Menu->addMenu("&Edit");
    // The order here must match kCut, kCopy, kPaste, kDelete; Delete gets an empty key sequence
    // and so has no shortcut.
    const std::pair<const char*, QKeySequence> clip[] = {{"Cu&t", QKeySequence("Ctrl+X")},
                                                         {"&Copy", QKeySequence("Ctrl+C")},
                                                         {"&Paste", QKeySequence("Ctrl+V")},
                                                         {"&Delete", QKeySequence()}};
    for (int i = 0; i < 4; ++i) {
        QAction* a = edit->addAction(clip[i].first);
        a->setShortcut(clip[i].second);
        // i is captured by value, so each action keeps its own index after the loop ends.
        connect(a, &QAction::triggered, this, [this, i] { EditAction(i); });
    }
    edit->addSeparator();
    QAction* find = edit->addAction("&Find");
    find->setShortcut(QKeySequence("Ctrl+F"));
    connect(find, &QAction::triggered, this, &TModHotKeys::MenuFindClick);
    QAction* again = edit->addAction("F&ind Again");
    again->setShortcut(QKeySequence("F3"));
    connect(again, &QAction::triggered, this, &TModHotKeys::DoSearchFor);
    QAction* replace = edit->addAction("&Search and Replace");
    replace->setShortcut(QKeySequence("Ctrl+S"));
    connect(replace, &QAction::triggered, this, &TModHotKeys::SearchandReplace1Click);

    QMenu* keys = Menu->addMenu("&Keys");
    QMenu* fkeys = Menu->addMenu("FKe&ys");
    // Each key token gets a menu item under Keys or FKeys, chosen by functionKey, that inserts the
    // same token its panel button inserts.
    for (const KeyTokenEntry& e : KeyTokenEntries()) {
        const QString token = e.token;
        connect((e.functionKey ? fkeys : keys)->addAction(e.menu), &QAction::triggered, this,
                [this, token] { InsertToken(token); });
    }
    QMenu* am = Menu->addMenu("&Actions (A - M)");
    QMenu* nz = Menu->addMenu("Actions (N - Z)");
    // Split between the two Actions menus by firstMenu; each item runs the same RunCommand as the
    // matching panel button.
    for (const CommandEntry& e : CommandEntries())
        connect((e.firstMenu ? am : nz)->addAction(e.menu), &QAction::triggered, this,
                [this, &e] { RunCommand(e); });
}

QWidget* TModHotKeys::BuildKeyPanel() {
    auto* box = new QGroupBox;
    box->setObjectName("KeyPanel");
    auto* grid = new QGridLayout(box);
    grid->setSpacing(2);
    int i = 0;
    for (const KeyTokenEntry& e : KeyTokenEntries()) {
        auto* b = new QPushButton(e.button);
        // The object name is the handler name with "Click" removed, e.g. a handler "XClick" names
        // its button "X".
        b->setObjectName(QString(e.handler).remove("Click"));
        // Without this, a focused panel button would become the default, and Enter would press it
        // instead of Update.
        b->setAutoDefault(false);
        const QString token = e.token;
        connect(b, &QPushButton::clicked, this, [this, token] { InsertToken(token); });
        // Fills the grid row by row, e.g. entry 9 lands at row 9/4 = 2, column 9%4 = 1.
        grid->addWidget(b, i / kKeyColumns, i % kKeyColumns);
        ++i;
    }
    MiscBox = new QComboBox;
    ShowRows(*MiscBox, 19);
    OkButton = new QPushButton("ok");
    OkButton->setAutoDefault(false);
    // The row indexes kMiscEntries because FormShow adds the items in that order; row -1 (nothing
    // chosen) inserts nothing.
    connect(OkButton, &QPushButton::clicked, this, [this] {
        const int row = MiscBox->currentIndex();
        if (row >= 0) InsertToken(QString::fromStdString(std::string(kMiscEntries[std::size_t(row)].text)));
    });
    // This rounds up, so the Miscellaneous row falls just below the last button row, e.g. 10
    // buttons fill rows 0 to 2 and the combo goes on row 3.
    const int rows = (i + kKeyColumns - 1) / kKeyColumns;
    grid->addWidget(new QLabel("Miscellaneous"), rows, 0);
    grid->addWidget(MiscBox, rows, 1, 1, kKeyColumns - 2);
    grid->addWidget(OkButton, rows, kKeyColumns - 1);
    return box;
}

QWidget* TModHotKeys::BuildCommandPanel() {
    auto* box = new QGroupBox;
    box->setObjectName("CommandPanel");
    auto* grid = new QGridLayout(box);
    grid->setSpacing(2);
    int i = 0;
    for (const CommandEntry& e : CommandEntries()) {
        auto* b = new QPushButton(e.button);
        b->setAutoDefault(false);
        connect(b, &QPushButton::clicked, this, [this, &e] { RunCommand(e); });
        grid->addWidget(b, i / kCommandColumns, i % kCommandColumns);
        ++i;
    }
    return box;
}

void TModHotKeys::showEvent(QShowEvent* event) {
    // shown_ keeps later show events from refilling the form and wiping edits still on screen.
    if (!shown_) FormShow();
    QDialog::showEvent(event);
}

void TModHotKeys::FormShow() {
    shown_ = true;
    MiscBox->clear();
    for (const MiscEntry& m : kMiscEntries) MiscBox->addItem(QString::fromStdString(std::string(m.name)));
    // Starts with no selection, so ok inserts nothing until the user picks an item.
    MiscBox->setCurrentIndex(-1);
    // Clears the saved search, so Find Again has no text until Find sets one.
    Search = {};
    TMacroRecord& rec = context_.core.CurrentMacro;
    // For a new macro the core's default timer is set from the current time before the view is
    // prepared.
    if (!ModifyExisting) context_.core.DefaultTimer(win::Now());
    const ModHotKeysView v = PrepareModHotKeys(rec, ModifyExisting, GlobalKeyTaken, ActivationKind,
                                               context_.config, context_.programDir + "/Icons");
    NickName->setText(v.nickname);
    NewFormat->setPlainText(v.text);
    (v.scope == ScopeChoice::Global   ? Global
     : v.scope == ScopeChoice::Window ? Specific
                                      : ProgExe)
        ->setChecked(true);
    Global->setEnabled(v.globalEnabled);
    // Same rule as the radio click handlers: the picker is enabled for every scope except Global.
    ChooseWinProg->setEnabled(v.scope != ScopeChoice::Global);
    IconFile = v.iconFile;
    // "MAIN" stands for the program's main icon; any other name is a file under programDir/Icons.
    if (IconFile == "MAIN")
        LoadInMainIcon();
    else
        LoadInIcon(context_.programDir + "/Icons/" + IconFile);

    const KindControls& c = v.controls;
    TimerLabel->setVisible(c.timerLabelShown);
    TimerLabel->setText(QString::fromStdString(c.timerLabel));
    HotKeyLabel->setVisible(c.hotKeyLabelShown);
    // Each optional control is shown and enabled from the same flag, so a hidden control is also
    // disabled.
    SetSchedule->setVisible(c.setScheduleShown);
    SetSchedule->setEnabled(c.setScheduleShown);
    SnipraName->setVisible(c.snipraNameShown);
    SnipraName->setEnabled(c.snipraNameShown);
    // The limit is on typing: a stored title longer than it is shown and kept whole.
    forms::LimitTyping(*SnipraName, c.snipraNameLimit);
    SnipraName->setText(v.snipraName);
    ShortProp->setVisible(c.shortPropShown);
    ShortProp->setEnabled(c.shortPropShown);
    // Runs after the enabling above, so a kind without window scopes leaves only Global usable.
    if (!c.windowScopesEnabled)
        for (QWidget* w : std::initializer_list<QWidget*>{Specific, ProgExe, ChooseWinProg})
            w->setEnabled(false);
    NickName->setFocus();
    DoCaption();
    // The visible controls have just changed, so the fixed size is recomputed before the form is
    // centred.
    adjustSize();
    forms::CentreOnScreen(*this);
}

void TModHotKeys::DoCaption() {
    // Program is tested first and Global is the fallback; with exactly one scope checked, this
    // picks the same scope UpdateButtonClick does.
    const ScopeChoice scope = ProgExe->isChecked()    ? ScopeChoice::Program
                              : Specific->isChecked() ? ScopeChoice::Window
                                                      : ScopeChoice::Global;
    setWindowTitle(ModHotKeysCaption(scope, std::string(context_.core.CurrentMacro.ScopeText.view())));
}

// The record is passed by reference, but it changes only at the copy-back after a Stored status.
// The Warning (No), error and focus paths all leave the dialog open with the record as it was.
void TModHotKeys::UpdateButtonClick() {
    ModHotKeysEntry entry;
    entry.modifyExisting = ModifyExisting;
    entry.activationKind = ActivationKind;
    entry.nickname = NickName->text();
    entry.text = NewFormat->toPlainText();
    entry.snipraName = SnipraName->text();
    entry.scope = Global->isChecked()     ? ScopeChoice::Global
                  : Specific->isChecked() ? ScopeChoice::Window
                                          : ScopeChoice::Program;
    entry.iconFile = IconFile;
    TMacroRecord& rec = context_.core.CurrentMacro;
    ModHotKeysUpdate u = UpdateModHotKeys(rec, entry, false, win::Now());
    // UpdateModHotKeys asks before cutting text; a Yes reruns it with truncation allowed and a
    // fresh time.
    if (u.status == ModHotKeysUpdate::Status::AskTruncation) {
        if (win::MessageBox(win::Cp1252Text(u.message), "Warning", win::MbButtons::YesNo,
                            win::MbIcon::Warning) != win::MbResult::Yes)
            return;
        u = UpdateModHotKeys(rec, entry, true, win::Now());
    }
    if (u.status != ModHotKeysUpdate::Status::Stored) {
        forms::ErrorBox(win::Cp1252Text(u.message));
        // Focus goes to the field the update named, so the user lands on the value to correct.
        if (u.focus == EntryFocus::SnipraName) SnipraName->setFocus();
        if (u.focus == EntryFocus::NickName) NickName->setFocus();
        if (u.focus == EntryFocus::NewFormat) NewFormat->setFocus();
        return;
    }
    rec = u.record;
    // Updated tells the caller that CurrentMacro now holds the edited macro.
    Updated = true;
    accept();
}

// The picker opens in window mode unless Program is checked. An empty ScopeText means it was
// cancelled, and the record is left alone.
void TModHotKeys::ChooseWinProgClick() {
    TMacroRecord& rec = context_.core.CurrentMacro;
    TDoSpecWind dialog(context_.desktop, context_.installedPrograms, std::string(rec.ScopeText.view()),
                       rec.TopmostOnly != 0, !ProgExe->isChecked(), this);
    dialog.exec();
    if (dialog.ScopeText.empty()) return;
    // Keeps at most the first 30 bytes. The change goes into CurrentMacro now, so cancelling this
    // form afterwards does not undo it.
    rec.ScopeText = dialog.ScopeText.substr(0, 30);
    rec.TopmostOnly = dialog.OnTop ? 1 : 0;
    DoCaption();
}

void TModHotKeys::SetScheduleClick() {
    // The schedule dialog edits CurrentMacro directly, as does the snipra options dialog below.
    TDoSchedule dialog(context_.core.CurrentMacro, this);
    dialog.exec();
}

void TModHotKeys::ShortPropClick() {
    TShortOptions dialog(context_.core.CurrentMacro, this);
    dialog.exec();
}

void TModHotKeys::LoadInMainIcon() { MySpeed->setIcon(MainIcon()); }

void TModHotKeys::LoadInIcon(const std::string& path) {
    // A file that yields no glyph shows the main icon instead; IconFile is not changed here.
    if (const auto glyph = LoadIconGlyph(path))
        MySpeed->setIcon(QIcon(QPixmap::fromImage(*glyph)));
    else
        LoadInMainIcon();
}

// If TakeIconFile returns nothing, both the icon and IconFile stay as they were. Otherwise it
// gives the path to load and the name FormShow later joins to programDir/Icons.
void TModHotKeys::LoadIconFrom(const std::string& chosenPath) {
    const std::optional<IconChoice> c = TakeIconFile(chosenPath, context_.programDir);
    if (!c) return;
    LoadInIcon(c->path);
    IconFile = c->iconName;
}

void TModHotKeys::ResetIcon() {
    LoadInMainIcon();
    IconFile = "MAIN";
}

bool TModHotKeys::eventFilter(QObject* watched, QEvent* event) {
    if (watched == NewFormat &&
        (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress)) {
        // Ctrl+V pastes through the menu only, so one press pastes once.
        const auto* key = static_cast<QKeyEvent*>(event);
        // For a Paste key, the ShortcutOverride is passed on and the key press is consumed here,
        // so the editor's own paste handler never runs.
        if (key->matches(QKeySequence::Paste)) return event->type() == QEvent::KeyPress;
    }
    return QDialog::eventFilter(watched, event);
}

// The size check uses StoredLength, the token's length once stored, not its QString length.
void TModHotKeys::InsertToken(const QString& token) { InsertSized(token, StoredLength(token)); }

void TModHotKeys::InsertSized(const QString& token, int storedSize) {
    // If the text plus storedSize would not fit, the user gets the error and nothing is inserted.
    if (!FitsMacroText(NewFormat->toPlainText(), storedSize)) {
        forms::ErrorBox(kTextTooLong);
        return;
    }
    const Insertion ins = InsertAt(NewFormat->toPlainText(), NewFormat->textCursor().selectionStart(), token);
    // The whole text is replaced and the caret placed where InsertAt says; setPlainText also
    // clears the editor's undo history.
    NewFormat->setPlainText(ins.text);
    QTextCursor c = NewFormat->textCursor();
    c.setPosition(ins.caret);
    NewFormat->setTextCursor(c);
    NewFormat->setFocus();
}

void TModHotKeys::RunCommand(const CommandEntry& entry) {
    // Dial-up commands stop here with a warning when dial-up is unavailable, before any dialog
    // opens.
    if (entry.preset == CommandPreset::DialUp && !DialupAvailableOrWarn(this)) return;
    const CommandDialogs::Result r = context_.commands.Run(entry, this);
    if (entry.preset == CommandPreset::TextBox) {
        // An empty title means the text box dialog was cancelled, and a non-empty problem string
        // rejects the entry. Otherwise the token built from title and text goes in, sized by
        // TextBoxInsertSize.
        if (r.title.empty()) return;
        if (const std::string problem = TextBoxProblem(r.title, r.text); !problem.empty()) {
            forms::ErrorBox(win::Cp1252Text(problem));
            return;
        }
        InsertSized(FromStoredText(TextBoxToken(r.title, r.text)), TextBoxInsertSize(r.title, r.text));
        return;
    }
    // An empty result inserts nothing. The size is the byte length of the result, except that
    // e-mail uses EMailInsertSize.
    if (r.text.empty()) return;
    InsertSized(FromStoredText(r.text),
                entry.preset == CommandPreset::EMail ? EMailInsertSize(r.text) : int(r.text.size()));
}

void TModHotKeys::EditAction(int which) {
    // The edit menu acts on whichever line edit or plain text edit has focus; with any other
    // widget focused it does nothing.
    QWidget* focused = focusWidget();
    if (auto* line = qobject_cast<QLineEdit*>(focused)) {
        if (which == kCut) line->cut();
        if (which == kCopy) line->copy();
        if (which == kPaste) line->paste();
        if (which == kDelete) line->del();
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(focused)) {
        if (which == kCut) memo->cut();
        if (which == kCopy) memo->copy();
        if (which == kPaste) memo->paste();
        // Removes only the selected text; with no selection nothing changes.
        if (which == kDelete) memo->textCursor().removeSelectedText();
    }
}

void TModHotKeys::FindText(const QString& text) {
    // A new Find starts at position 0; F3 calls DoSearchFor directly with the saved Search.
    Search.pos = 0;
    Search.text = text;
    DoSearchFor();
}

void TModHotKeys::DoSearchFor() {
    const SearchHit hit = SearchFrom(NewFormat->toPlainText(), Search);
    if (!hit.found) {
        forms::WarningBox(win::Cp1252Text(NotFoundMessage(win::FromQt(Search.text))));
        return;
    }
    QTextCursor c = NewFormat->textCursor();
    // Selects the hit with the anchor at its start and the caret at start + length.
    c.setPosition(hit.start);
    c.setPosition(hit.start + hit.length, QTextCursor::KeepAnchor);
    NewFormat->setTextCursor(c);
}

void TModHotKeys::ReplaceText(const QString& find, const QString& with) {
    // On UTF-8 bytes: only a-z fold, and no multi-byte character holds one of them.
    const Replaced r =
        ReplaceAll(NewFormat->toPlainText().toStdString(), find.toStdString(), with.toStdString());
    // With no match the text is left as it is and a warning names the search text.
    if (r.count == 0) {
        forms::WarningBox(win::Cp1252Text(NotFoundMessage(win::FromQt(find))));
        return;
    }
    // Every match has been replaced in one pass; the count is reported, and the undo history is
    // cleared with the reset.
    NewFormat->setPlainText(QString::fromStdString(r.text));
    win::MessageBox(win::Cp1252Text(ReplacedMessage(win::FromQt(find), r.count)), "Replaced");
}

void TModHotKeys::MenuFindClick() {
    // true opens the search dialog for finding only, and false opens it for search and replace;
    // nothing happens unless the user confirms.
    TDoSearch dialog(this, true);
    dialog.exec();
    if (dialog.Fields.SearchConfirmed) FindText(win::ToQt(dialog.Fields.FindText));
}

void TModHotKeys::SearchandReplace1Click() {
    TDoSearch dialog(this, false);
    dialog.exec();
    if (dialog.Fields.SearchConfirmed)
        ReplaceText(win::ToQt(dialog.Fields.FindText), win::ToQt(dialog.Fields.ReplaceText));
}

void TModHotKeys::ImportFrom(const std::string& path) {
    const ImportedFile f = ReadImportFile(win::FsPath::FromOs(path));
    if (f.status != ImportedFile::Status::Ok) {
        // An empty message means the failure is silent.
        if (!f.message.empty()) forms::ErrorBox(win::Cp1252Text(f.message));
        return;
    }
    // Files over 5000 bytes need a Yes. The import replaces the whole text rather than inserting
    // at the caret, and skips the FitsMacroText check.
    if (f.size > 5000 && win::MessageBox(kImportTooLong, "Warning", win::MbButtons::YesNo,
                                         win::MbIcon::Warning) != win::MbResult::Yes)
        return;
    NewFormat->setPlainText(FromStoredText(f.bytes));
}

void TModHotKeys::ExportTo(const std::string& path) {
    // Converts the text to its stored bytes; a conversion problem is reported and no file is
    // written.
    const StoredText s = ToStoredText(NewFormat->toPlainText(), false);
    if (!s.ok) {
        forms::ErrorBox(win::Cp1252Text::FromQt(s.problem));
        return;
    }
    // why receives the reason for a failed write, and the message shows the path converted for
    // display.
    if (std::string why; !ExportTextFile(win::FsPath::FromOs(path), s.bytes, &why))
        forms::ErrorBox(
            win::Cp1252Text("The text could not be saved to " + win::OsToCp1252(path) + ": " + why + "."));
}

void TModHotKeys::MenuImportClick() {
    const QString path = ChooseExistingFile(this, "Load From Text File", "Text Files (*.TXT *.txt)", {});
    // An empty path means the file dialog was cancelled.
    if (!path.isEmpty()) ImportFrom(path.toStdString());
}

void TModHotKeys::MenuExportClick() {
    FileChoice choice;
    choice.title = "Save To Text File";
    choice.filter = "Text File (*.TXT *.txt)";
    choice.save = true;
    QString path = QString::fromStdString(ChooseFile(this, choice));
    if (path.isEmpty()) return;
    // Adds the extension only when the path holds no '.' at all, e.g. "notes" becomes "notes.TXT"
    // while "notes.text" stays as is.
    if (!path.contains('.')) path += ".TXT";
    ExportTo(path.toStdString());
}

}  // namespace tessaro
