/*
 * Implements the script editor dialog. The command list and the Commands menu pick a command,
 * RunCommand opens its editor through the services object on lines_, and Refresh redraws the list
 * view, whose model is built over lines_.Lines. A text-file line may start a text-file session;
 * the dialog then shows the file's lines, hides the macro-only fields, and returns to the macro on
 * save or cancel. Save collects the widgets into a ScriptSaveForm and passes it to SaveIt. The
 * showing_ flag keeps the list's own current-row signal from rewriting lines_.Selected while
 * Refresh sets it. Closing writes the window's place and unscaled size back into config_.
 */
#include "editor/script/ui/do_scripting.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFontDialog>
#include <QGuiApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QImage>
#include <QPixmap>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QRadioButton>
#include <QScreen>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "widgets/button_row.h"
#include "widgets/entry_text.h"
#include "editor/commands/dialup_dialog.h"
#include "editor/commands/command_dialog.h"
#include "widgets/kept_text.h"
#include "editor/script/command_table.h"
#include "editor/script/parse_text.h"
#include "editor/script/save_it.h"
#include "editor/script/script_form.h"
#include "editor/script/ui/script_editor_services.h"
#include "editor/model/macro_forms/macro_icon.h"
#include "editor/script/ui/do_wizard.h"
#include "editor/script/ui/icon_button.h"
#include "editor/script/ui/script_print.h"
#include "editor/script/ui/script_rows.h"
#include "foundation/settings.h"
#include "platform/cp1252.h"
#include "platform/datetime.h"
#include "platform/message_box.h"
#include "platform/fs_path.h"
#include "protocol/hotkey_names.h"
#include "protocol/window_messages.h"
#include "widgets/display_scale.h"

namespace tessaro {

namespace {

// The commands list: a key that moves to the row already current (Home on the first row
// focus made current) chooses it, as any other move does.
class CommandChoiceList : public QListWidget {
public:
    using QListWidget::QListWidget;

protected:
    // The base class handles the key first. If the current item is still unselected after a plain
    // navigation key, it gets selected. For example, with the first row current only through
    // focus, Home does not move, so without this step nothing would be selected and AddALine would
    // refuse.
    void keyPressEvent(QKeyEvent* event) override {
        QListWidget::keyPressEvent(event);
        QListWidgetItem* item = currentItem();
        if (item && !item->isSelected() && event->modifiers() == Qt::NoModifier &&
            (event->key() == Qt::Key_Home || event->key() == Qt::Key_End || event->key() == Qt::Key_PageUp ||
             event->key() == Qt::Key_PageDown || event->key() == Qt::Key_Up || event->key() == Qt::Key_Down))
            item->setSelected(true);
    }
};

// The command menu: each item opens the command editor of its default code for a new line.
struct CommandItem {
    const char* name;
    const char* caption;
    // The command code that CommandMenuClick hands on to RunCommand.
    int code;
};
// clang-format off
constexpr CommandItem kCommandItems[] = {
    {"MenuBox", "Display a Text &Box", 54},           {"MenuDelay", "Insert a &Delay", 4},
    {"MenuNewFile", "&Load New Macro File", 14},       {"MenuPause", "Ma&cro Pause", 5},
    {"MenuMacros", "Play, Delete, &Activate Macros", 51}, {"MenuRepeat", "&Repeat Loop", 6},
    {"MenuKeyboard", "Set &Keyboard or Mouse Speed", 8}, {"MenuWait", "&Wait For Window", 93},
    {"MenuLaunch", "&Activate / Launch Programs", 33}, {"MenuFiles", "&Delete, Copy, Rename Files, etc.", 46},
    {"MenuFTP", "&FTP Download", 44},                  {"MenuWeb", "&Launch a Web Site", 43},
    {"MenuFolder", "&Open Folder In Explorer", 66},    {"MenuSound", "Pla&y a Sound", 13},
    {"MenuVideo", "Play a &Video Clip", 55},           {"MenuEMail", "&Send E-Mail", 112},
    {"MenuAudio", "&Audio CD Functions", 56},          {"MenuDialup", "&Dial-Up Networking", 94},
    {"MenuMaximize", "Maximize, Minimize, etc &Windows", 19}, {"MenuNetwork", "&Network Connections", 52},
    {"MenuReboot", "&Reboot, Logoff, Shutdown", 75},   {"MenuSaver", "Screen Sa&ver Settings, Wallpaper", 81},
    {"MenuSize", "Set a Window Si&ze or Position", 16}, {"MenuPrinter", "Set De&fault Printer", 72},
    {"MenuScreen", "Set S&creen Resolution", 73},      {"MenuSpeaker", "Spea&ker Controls", 87},
    {"MenuTile", "T&ile, Cascade, Minimize Desktop", 67}, {"MenuAlt", "&Alt, Ctrl, Shift, Win Down and Up", 40},
    {"MenuClip", "&Clipboard Functions (copy, paste)", 37}, {"MenuRemark", "Enter a Comment or &Remark", 29},
    {"MenuText", "&Enter Text, Symbols, Keystrokes", 1}, {"EncryptedText1", "Encr&ypted Text", 113},
    {"MenuTextFile", "&Insert a Text File", 15},       {"MenuDate", "Insert &Date (current, past or future)", 2},
    {"MenuTime", "I&nsert Time", 3},                   {"MenuMouse", "M&ouse Clicks, Movements, Wheel", 24},
};
// clang-format on
static_assert(std::size(kCommandItems) == 36);

// The command code whose add paths first call DialupAvailableOrWarn and stop if it returns false.
constexpr int kDialUp = 94;

}  // namespace

// Builds the widgets, layouts and connections. Size, position, mode panel and script contents are
// set later by FormShow, on first show.
TDoScripting::TDoScripting(QWidget* owner, TMacroRecord& current, TConfigRecord& config,
                           ScriptEditorServices& services, std::string programDir, PeerNotify notify)
    : QDialog(owner),
      current_(current),
      config_(config),
      services_(services),
      programDir_(std::move(programDir)),
      notify_(std::move(notify)) {
    setObjectName("TDoScripting");
    // Resizable with a maximise box and no minimise box (widgets/window_policy.h).
    setWindowFlag(Qt::WindowMaximizeButtonHint, true);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    OptionBox = new CommandChoiceList(this);
    OptionBox->setObjectName("OptionBox");
    Script = new QListView(this);
    Script->setObjectName("Script");
    Script->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Files of a hundred thousand lines: rows of one height are laid out without measuring
    // each text, and no row is an object of its own.
    Script->setUniformItemSizes(true);
    // The model is built over lines_.Lines. Each change to the lines is followed by Refresh, which
    // calls its Show.
    rows_ = new ScriptRows(lines_.Lines, Script);
    Script->setModel(rows_);
    OkButton = NamedButton(this, "OkButton", tr("Sa&ve"));
    CancelButton = NamedButton(this, "CancelButton", tr("&Cancel"));
    AddButton = NamedButton(this, "AddButton", tr("&Add"));
    InsertBefore = NamedButton(this, "InsertBefore", tr("I&nsert"));
    InsertAfter = NamedButton(this, "InsertAfter", tr("&Insert"));
    DoEdit = NamedButton(this, "DoEdit", tr("&Edit"));
    DoCopy = NamedButton(this, "DoCopy", tr("Cop&y"));
    DoDelete = NamedButton(this, "DoDelete", tr("De&lete"));
    DoUp = NamedButton(this, "DoUp", tr("&Up"));
    DoDown = NamedButton(this, "DoDown", tr("&Down"));
    HelpButton = NamedButton(this, "HelpButton", tr("&Help"));
    Wizard = NamedButton(this, "Wizard", tr("Wi&zard"));
    Wizard->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    NickName = new QLineEdit(this);
    NickName->setObjectName("NickName");
    LimitTyping(*NickName, 50);
    Global = new QRadioButton(tr("&Global"), this);
    Global->setObjectName("Global");
    Specific = new QRadioButton(tr("&Window"), this);
    Specific->setObjectName("Specific");
    ProgExe = new QRadioButton(tr("&Program"), this);
    ProgExe->setObjectName("ProgExe");
    ChooseWinProg = NamedButton(this, "ChooseWinProg", tr("Select"));
    HotKeyLabel = new QLabel(this);
    HotKeyLabel->setObjectName("HotKeyLabel");
    TimerLabel = new QLabel(this);
    TimerLabel->setObjectName("TimerLabel");
    SetSchedule = NamedButton(this, "SetSchedule", tr("Se&t Schedule"));
    SnipraName = new QLineEdit(this);
    SnipraName->setObjectName("SnipraName");
    ShortProp = NamedButton(this, "ShortProp", tr("Properties"));
    MySpeed = new QToolButton(this);
    MySpeed->setObjectName("MySpeed");
    // The first callback takes an icon file the user picked. The second resets the icon to "MAIN",
    // the program's own.
    WireIconButton(
        *MySpeed, programDir_, [this](const std::string& path) { MySpeedClick(path); },
        [this] {
            iconName_ = "MAIN";
            ShowIcon();
        });
    NickLabel = new QLabel(tr("Nickname"), this);
    NickLabel->setObjectName("NickLabel");
    IconLabel = new QLabel(tr("Icon"), this);
    IconLabel->setObjectName("IconLabel");
    TextName = new QLabel(this);
    TextName->setObjectName("TextName");

    // Left: the commands; then add and insert; the script; its line buttons at the right edge.
    auto* left = new QVBoxLayout;
    auto* commandsLabel = new QLabel(tr("Co&mmands"), this);
    commandsLabel->setBuddy(OptionBox);  // shows the letter; Alt + it focuses the list
    left->addWidget(commandsLabel);
    left->addWidget(OptionBox);
    auto* middle = new QVBoxLayout;
    middle->addStretch();
    for (QPushButton* b : {AddButton, InsertBefore, InsertAfter}) middle->addWidget(b);
    middle->addStretch();
    middle->addWidget(Wizard);
    auto* right = new QVBoxLayout;
    auto* scriptLabel = new QLabel(tr("Macro &Script"), this);
    scriptLabel->setBuddy(Script);  // shows the letter; Alt + it focuses the list
    right->addWidget(scriptLabel);
    right->addWidget(Script);
    auto* lineButtons = new QVBoxLayout;
    lineButtons->addStretch();
    for (QPushButton* b : {DoEdit, DoCopy, DoDelete, DoUp, DoDown}) lineButtons->addWidget(b);
    lineButtons->addStretch();
    auto* lists = new QHBoxLayout;
    lists->addLayout(left);
    lists->addLayout(middle);
    // Stretch 1 gives the script list all the spare width.
    lists->addLayout(right, 1);
    lists->addLayout(lineButtons);

    auto* panel = new QGroupBox(this);
    Panel1 = panel;
    panel->setObjectName("Panel1");
    auto* panelLayout = new QHBoxLayout(panel);
    for (QWidget* w : {static_cast<QWidget*>(HotKeyLabel), static_cast<QWidget*>(TimerLabel),
                       static_cast<QWidget*>(SetSchedule), static_cast<QWidget*>(SnipraName),
                       static_cast<QWidget*>(ShortProp)})
        panelLayout->addWidget(w);
    panelLayout->addStretch();
    auto* top = new QGridLayout;
    top->addWidget(NickLabel, 0, 0);
    top->addWidget(NickName, 0, 1);
    top->addWidget(IconLabel, 0, 2);
    top->addWidget(MySpeed, 0, 3);
    auto* scope = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(Global), static_cast<QWidget*>(Specific),
                       static_cast<QWidget*>(ProgExe), static_cast<QWidget*>(ChooseWinProg)})
        scope->addWidget(w);
    top->addLayout(scope, 1, 0, 1, 4);
    top->addWidget(panel, 2, 0, 1, 4);
    top->addWidget(TextName, 3, 0, 1, 4);
    auto* layout = new QVBoxLayout(this);
    layout->setMenuBar(BuildMenus());
    layout->addLayout(top);
    layout->addLayout(lists, 1);
    layout->addLayout(ButtonRow({OkButton, CancelButton, HelpButton}));
    // Never narrower than 320, nor than its lists and buttons side by side need (a minimum
    // width of the window's own would let them overlap).
    layout->addStrut(320);

    // Each row keeps its command code in Qt::UserRole, where AddALine reads it back.
    for (int code = 1; code <= kCommandCount; ++code) {
        auto* item = new QListWidgetItem(win::ToQt(CommandName(code)), OptionBox);
        item->setData(Qt::UserRole, code);
    }
    // As wide as its longest name (nine begin with "Window "); the script list takes the
    // rest of the window's width.
    OptionBox->setFixedWidth(OptionBox->sizeHintForColumn(0) + 2 * OptionBox->frameWidth() +
                             OptionBox->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, OptionBox));
    connect(AddButton, &QPushButton::clicked, this, [this] { AddALine(AddStyle::AtEnd); });
    connect(OptionBox, &QListWidget::itemDoubleClicked, this, [this] { AddALine(AddStyle::AtEnd); });
    connect(InsertBefore, &QPushButton::clicked, this, [this] { AddALine(AddStyle::Before); });
    connect(InsertAfter, &QPushButton::clicked, this, [this] { AddALine(AddStyle::After); });
    connect(DoEdit, &QPushButton::clicked, this, &TDoScripting::DoEditClick);
    connect(Wizard, &QPushButton::clicked, this, &TDoScripting::WizardClick);
    connect(Script, &QListView::doubleClicked, this, &TDoScripting::DoEditClick);
    connect(DoCopy, &QPushButton::clicked, this, &TDoScripting::DoCopyClick);
    connect(DoDelete, &QPushButton::clicked, this, &TDoScripting::DoDeleteClick);
    connect(DoUp, &QPushButton::clicked, this, [this] { MoveClick(true); });
    connect(DoDown, &QPushButton::clicked, this, [this] { MoveClick(false); });
    // Ignored while Refresh is setting the current row, so that programmatic change is not written
    // back into lines_.Selected.
    connect(Script->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& row) {
                if (showing_) return;
                lines_.Selected = row.row();
                ShowLineButtons();
            });
    connect(OkButton, &QPushButton::clicked, this, &TDoScripting::OkButtonClick);
    connect(CancelButton, &QPushButton::clicked, this, &TDoScripting::CancelButtonClick);
    connect(HelpButton, &QPushButton::clicked, this, [this] { ShowHelpTopic(this, "Scripting Editor"); });
    // The global scope has no window or program to choose, so Select is disabled. The caption
    // follows the scope.
    connect(Global, &QRadioButton::clicked, this, [this] {
        ChooseWinProg->setEnabled(false);
        Caption();
    });
    for (QRadioButton* r : {Specific, ProgExe})
        connect(r, &QRadioButton::clicked, this, [this] {
            ChooseWinProg->setEnabled(true);
            Caption();
        });
    connect(ChooseWinProg, &QPushButton::clicked, this, &TDoScripting::ChooseWinProgClick);
    // Both dialogs edit current_ directly; their changes are not collected through SaveForm.
    connect(SetSchedule, &QPushButton::clicked, this, [this] { services_.SetSchedule(this, current_); });
    connect(ShortProp, &QPushButton::clicked, this, [this] { services_.SnipraProperties(this, current_); });
}

TDoScripting::~TDoScripting() = default;

// The menu bar is parented to the dialog. Its Save and Exit items run the same handlers as the
// Save and Cancel buttons.
QMenuBar* TDoScripting::BuildMenus() {
    auto* bar = new QMenuBar(this);
    QMenu* file = bar->addMenu(tr("&File"));
    file->addAction(tr("Sa&ve"), this, &TDoScripting::OkButtonClick);
    file->addAction(tr("Print Set&up"), this, &TDoScripting::MenuPrintSetupClick)
        ->setObjectName("MenuPrintSetup");
    file->addAction(tr("&Print"), this, &TDoScripting::MenuPrintClick)->setObjectName("MenuPrint");
    file->addAction(tr("Print &Font"), this, &TDoScripting::MenuPrintFontClick)
        ->setObjectName("MenuPrintFont");
    file->addAction(tr("E&xit"), this, &TDoScripting::CancelButtonClick);
    QMenu* commands = bar->addMenu(tr("C&ommands"));
    for (const CommandItem& item : kCommandItems) {
        QAction* a = commands->addAction(tr(item.caption));
        a->setObjectName(item.name);
        const int code = item.code;
        // The code is captured by value, so each action keeps its own code after the loop moves
        // on.
        connect(a, &QAction::triggered, this, [this, code] { CommandMenuClick(code); });
    }
    // The buttons "&Insert" and "&Help" keep Alt+I and Alt+H: the menus take other letters,
    // and "Help" has none free (H, E, L and P belong to buttons).
    QMenu* insertion = bar->addMenu(tr("Inse&rtion"));
    // Methods 1, 2 and 3 are before, after and at end. GetAddStyle maps the stored method back to
    // an AddStyle.
    MenuInsBefore = insertion->addAction(tr("Insert &Before"), this, [this] { SetInsertMethod(1); });
    MenuInsAfter = insertion->addAction(tr("Insert &After"), this, [this] { SetInsertMethod(2); });
    MenuInsAtEnd = insertion->addAction(tr("Insert At &End"), this, [this] { SetInsertMethod(3); });
    for (QAction* a : {MenuInsBefore, MenuInsAfter, MenuInsAtEnd}) a->setCheckable(true);
    QMenu* help = bar->addMenu(tr("Help"));
    help->addAction(tr("&Help"), this, [this] { ShowHelpTopic(this, "Scripting Editor"); });
    return bar;
}

void TDoScripting::showEvent(QShowEvent* event) {
    // shown_ makes FormShow run once, so showing the dialog again does not reload the macro over
    // edits.
    if (!shown_) FormShow();
    QDialog::showEvent(event);
}

void TDoScripting::FormShow() {
    shown_ = true;
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    // Without any screen the window is placed within an 800 by 600 area.
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 800, 600);
    const WindowBounds b = ScriptWindowBounds(config_.ScriptWidth, config_.ScriptHeight, DisplayScale(*this),
                                              {area.x(), area.y(), area.width(), area.height()});
    resize(b.width, b.height);
    move(b.x, b.y);
    // PrepareScriptMacro fills IsExisting, ScriptMode and GlobalTaken, which the rest of this
    // method and SaveForm read.
    const ScriptStart start =
        PrepareScriptMacro(current_, IsExisting, ScriptMode, GlobalTaken, config_, programDir_, win::Now());
    // Starts from an empty list with the default selection. Only an existing macro's record is
    // turned into lines.
    lines_ = {};
    if (IsExisting) BuildTheScript(current_, lines_.Lines);
    SetIndents(lines_.Lines);
    NickName->setText(win::ToQt(start.NickName));
    (start.Scope == ScriptScope::Global   ? Global
     : start.Scope == ScriptScope::Window ? Specific
                                          : ProgExe)
        ->setChecked(true);
    Global->setEnabled(start.GlobalEnabled);
    iconName_ = start.IconName;
    ShowIcon();

    const ActivationPanel panel = PanelForMode(ScriptMode);
    HotKeyLabel->setVisible(panel.HotKeyLabel);
    TimerLabel->setVisible(panel.TimerLabel);
    TimerLabel->setText(tr(panel.TimerText.c_str()));
    SetSchedule->setVisible(panel.SetSchedule);
    SnipraName->setVisible(panel.SnipraName);
    LimitTyping(*SnipraName, panel.SnipraLimit);
    ShortProp->setVisible(panel.ShortProp);
    if (ScriptMode == 3) SnipraName->setText(win::ToQt(current_.Abbreviation.view()));
    // A stored title longer than what may be typed is kept whole unless edited.
    if (ScriptMode == 7) SnipraName->setText(win::ToQt(current_.ScopeText.view()));
    for (QWidget* w : {static_cast<QWidget*>(Specific), static_cast<QWidget*>(ProgExe),
                       static_cast<QWidget*>(ChooseWinProg)})
        w->setEnabled(panel.ScopeButtonsEnabled);
    // With the scope buttons enabled, Select follows the scope: it stays off while Global is
    // checked.
    if (panel.ScopeButtonsEnabled) ChooseWinProg->setEnabled(!Global->isChecked());
    SetInsertMethod(config_.InsertMethod);
    SetEditTFile();
    Refresh();
    Caption();
}

// Every row gets the size of the widest text. Only the kMeasured texts with the most bytes are
// measured, on the assumption that byte length tracks pixel width.
void TDoScripting::UpdateWidestRow() {
    const std::vector<ScriptLine>& lines = lines_.Lines;
    if (lines.empty()) return;
    // Every row takes one size: the width of the widest text, so that the list still
    // scrolls far enough to the right for every line.
    constexpr std::size_t kMeasured = 8;
    std::vector<std::size_t> longest;
    // Ordering by greater length makes the heap's front the shortest of those kept. A line longer
    // than that front replaces it, so after the loop `longest` holds the eight longest lines.
    const auto shorter = [&](std::size_t a, std::size_t b) {
        return lines[a].Text.size() > lines[b].Text.size();
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (longest.size() < kMeasured) {
            longest.push_back(i);
            std::push_heap(longest.begin(), longest.end(), shorter);
        } else if (lines[i].Text.size() > lines[longest.front()].Text.size()) {
            std::pop_heap(longest.begin(), longest.end(), shorter);
            longest.back() = i;
            std::push_heap(longest.begin(), longest.end(), shorter);
        }
    }
    const QFontMetrics metrics(Script->font());
    int widest = 0;
    for (std::size_t i : longest)
        widest = std::max(widest, metrics.horizontalAdvance(ShownText(lines[i].Text)));
    const int margin = 2 * (Script->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, Script) + 1);
    // Row height is measured once, with the fixed size cleared so the view measures a real row,
    // and then reused from rowHeight_.
    if (rowHeight_ <= 0) {
        rows_->SetRowSize(QSize());
        rowHeight_ = Script->sizeHintForRow(static_cast<int>(lines.size()) - 1);
    }
    rows_->SetRowSize(QSize(widest + margin, rowHeight_));
}

void TDoScripting::Refresh() {
    {
        // The rollback restores showing_ at the end of this block, before ShowLineButtons runs.
        const QScopedValueRollback quiet(showing_, true);
        rows_->Show();
        UpdateWidestRow();
        // The current index is moved only when it differs, so a redraw does not reset the
        // selection the user already sees.
        if (Script->currentIndex().row() != lines_.Selected)
            Script->selectionModel()->setCurrentIndex(rows_->index(lines_.Selected),
                                                      QItemSelectionModel::ClearAndSelect);
    }
    ShowLineButtons();
}

void TDoScripting::ShowLineButtons() {
    const LineButtons b = EnableDisable(lines_);
    DoUp->setEnabled(b.Up);
    DoDown->setEnabled(b.Down);
    DoCopy->setEnabled(b.Copy);
    DoEdit->setEnabled(b.Edit);
    DoDelete->setEnabled(b.Delete);
}

void TDoScripting::Caption() {
    setWindowTitle(
        win::ToQt(ScriptCaption(ProgExe->isChecked(), Specific->isChecked(), current_.ScopeText.view())));
}

// Any value other than 1 or 2 is treated as 3. For example, 0 from config checks "Insert At End"
// and stores 3.
void TDoScripting::SetInsertMethod(int method) {
    MenuInsBefore->setChecked(method == 1);
    MenuInsAfter->setChecked(method == 2);
    MenuInsAtEnd->setChecked(method != 1 && method != 2);
    config_.InsertMethod = method == 1 || method == 2 ? method : 3;
}

void TDoScripting::AddALine(AddStyle style) {
    // The chosen command, not the list's current row: focus alone makes the first current.
    const QList<QListWidgetItem*> chosen = OptionBox->selectedItems();
    if (chosen.isEmpty()) {
        win::MessageBox(kNoCommandSelected, "Error");
        return;
    }
    // The code comes from the first selected item's UserRole, the same data that the constructor
    // attached.
    const int code = chosen.front()->data(Qt::UserRole).toInt();
    if (code == kDialUp && !DialupAvailableOrWarn(this)) return;
    const int insertIndex = InsertIndexOf(lines_);
    RunCommand({code, true, style, insertIndex});
    // During a text-file session the insertion index referred to the macro's lines, not the
    // file's, so no selection is placed.
    if (!textFile_.Active) SetScriptIndex(lines_, style, insertIndex);
    Refresh();
}

// Takes the command from the menu and the insert style from config_.InsertMethod rather than from
// a button.
void TDoScripting::CommandMenuClick(int code) {
    if (code == kDialUp && !DialupAvailableOrWarn(this)) return;
    const AddStyle style = GetAddStyle(config_.InsertMethod);
    const int insertIndex = InsertIndexOf(lines_);
    RunCommand({code, true, style, insertIndex});
    if (!textFile_.Active) SetScriptIndex(lines_, style, insertIndex);
    Refresh();
}

CommandOutcome TDoScripting::RunCommand(const CommandRequest& request) {
    // One text file at a time: a second would put the first in place of the macro's script.
    CommandRequest run = request;
    // Only one text-file session at a time: while one is active, a text-file line may not open
    // another.
    run.AllowTextEdit = request.AllowTextEdit && !textFile_.Active;
    run.MayEditTextFile = [this](const std::string& path) {
        return MayEnterTextFile(SaveForm(), lines_, programDir_, win::FsPath::FromStored(path).Os());
    };
    run.TextFileLine = textFile_.Active;
    if (textFile_.Active) run.TextFileStyle = textFile_.Style;
    CommandOutcome outcome = services_.EditCommand(this, lines_, run);
    // Returns here when no file was chosen for editing, or when editing was not allowed.
    if (outcome.EditTextFile.empty() || !run.AllowTextEdit) return outcome;
    // The file's own lines replace the macro's until the file is saved or the edit cancelled.
    if (EnterTextFile(textFile_, SaveForm(), lines_, programDir_,
                      win::FsPath::FromStored(outcome.EditTextFile).Os(), outcome.EditTextFile)) {
        // Remembers the request so that ReturnFromTextFile(true) can reopen the text-file command
        // at the same place after the file is saved.
        textFile_.InsertNew = request.IsNew;
        textFile_.InsertStyle = request.Style;
        textFile_.InsertLine = request.InsertIndex;
        TextName->setText(tr("Edit Text File: ") + win::ToQt(textFile_.Name));
        SetEditTFile();
    }
    return outcome;
}

// Appends one command at the end and returns whether the command's editor reported a change.
bool TDoScripting::AppendFromPalette(int code, bool allowTextEdit) {
    CommandRequest request{code, true, AddStyle::AtEnd, InsertIndexOf(lines_)};
    request.AllowTextEdit = allowTextEdit;
    const bool added = RunCommand(request).Changed;
    if (!textFile_.Active) SetScriptIndex(lines_, AddStyle::AtEnd, request.InsertIndex);
    Refresh();
    return added;
}

void TDoScripting::WizardClick() {
    // Modal: the wizard runs inside this call.
    TDoWizard palette(*this);
    palette.exec();
}

void TDoScripting::ShowIcon() {
    std::optional<QImage> glyph;
    // The icon file is looked for under the program folder's Icons directory, by the stored icon
    // name.
    if (iconName_ != "MAIN") glyph = LoadIconGlyph(programDir_ + "/Icons/" + iconName_);
    // The program's own icon stands for "MAIN" and for an icon file that cannot be read.
    const QIcon icon = glyph ? QIcon(QPixmap::fromImage(*glyph)) : QApplication::windowIcon();
    MySpeed->setIcon(icon);
    setWindowIcon(icon);
}

void TDoScripting::MySpeedClick(const std::string& chosenPath) {
    // The icon changes only when TakeIconFile accepts the chosen file.
    if (const std::optional<IconChoice> choice = TakeIconFile(chosenPath, programDir_)) {
        iconName_ = choice->iconName;
        ShowIcon();
    }
}

// In text-file mode the macro-only fields are hidden and disabled, and the file's name is shown
// instead.
void TDoScripting::SetEditTFile() {
    const bool macro = !textFile_.Active;
    for (QWidget* w : {Panel1, static_cast<QWidget*>(NickLabel), static_cast<QWidget*>(NickName),
                       static_cast<QWidget*>(IconLabel), static_cast<QWidget*>(MySpeed)}) {
        w->setVisible(macro);
        w->setEnabled(macro);
    }
    // The scope buttons keep what the mode and the scope allow.
    for (QWidget* w : {static_cast<QWidget*>(ChooseWinProg), static_cast<QWidget*>(ProgExe),
                       static_cast<QWidget*>(Specific), static_cast<QWidget*>(Global)})
        w->setVisible(macro);
    TextName->setVisible(!macro);
    TextName->setEnabled(!macro);
}

void TDoScripting::CancelButtonClick() {
    // Cancel during a text-file session drops the file's edits and returns to the macro's lines
    // without closing the dialog.
    if (textFile_.Active)
        ReturnFromTextFile(false);
    else
        QDialog::reject();
}

// Escape calls reject, so it is routed through the same text-file check as Cancel.
void TDoScripting::reject() { CancelButtonClick(); }

void TDoScripting::ReturnFromTextFile(bool reopen) {
    // Ends the session whether or not the macro's lines could be read back.
    LeaveTextFile(textFile_, lines_, programDir_);
    SetEditTFile();
    Refresh();  // the macro's lines, not the file's, behind the dialog that opens again
    if (reopen) {
        // Reopens the text-file command, code 15, with the file's name filled in, at the line and
        // style remembered by RunCommand.
        CommandRequest request{15, textFile_.InsertNew, textFile_.InsertStyle, textFile_.InsertLine};
        request.TextFilePreset = textFile_.Name;
        RunCommand(request);
        // If the reopened command did not start another session, a new line gets its normal
        // placement, and an edited line is selected again if it still exists.
        if (!textFile_.Active) {
            if (request.IsNew)
                SetScriptIndex(lines_, request.Style, request.InsertIndex);
            else if (request.InsertIndex < static_cast<int>(lines_.Lines.size()))
                lines_.Selected = request.InsertIndex;
            SetIndents(lines_.Lines);
        }
    }
    Refresh();
}

void TDoScripting::DoEditClick() {
    if (lines_.Selected < 0) {
        win::MessageBox(kNoItemSelected, "Error");
        return;
    }
    const int index = lines_.Selected;
    // A line whose command is 0 opens no editor, but the selection and indents are still
    // refreshed.
    const int code = LineCommand(lines_.Lines[static_cast<std::size_t>(index)]);
    if (code != 0) RunCommand({code, false, AddStyle::AtEnd, index});
    // Keeps the selection in range if the edit removed lines. For example, index 4 with 4 lines
    // left becomes 3, and an empty list gives -1.
    if (!textFile_.Active) lines_.Selected = std::min(index, static_cast<int>(lines_.Lines.size()) - 1);
    SetIndents(lines_.Lines);
    Refresh();
}

void TDoScripting::DoCopyClick() {
    if (const std::string message = CopySelectedLine(lines_); !message.empty())
        win::MessageBox(win::Cp1252Text(message), "Error");
    Refresh();
}

void TDoScripting::DoDeleteClick() {
    if (const std::string message = DeleteSelectedLine(lines_); !message.empty())
        win::MessageBox(win::Cp1252Text(message), "Error");
    Refresh();
}

void TDoScripting::MoveClick(bool up) {
    // MoveSelectedUp or MoveSelectedDown changes lines_, and Refresh then shows the new order and
    // button states.
    up ? MoveSelectedUp(lines_) : MoveSelectedDown(lines_);
    Refresh();
}

void TDoScripting::ChooseWinProgClick() {
    // The chooser may change `topmost` through its reference, and the value is stored only when
    // something was chosen.
    bool topmost = current_.TopmostOnly != 0;
    const std::string chosen = services_.ChooseWindowOrProgram(this, std::string(current_.ScopeText.view()),
                                                               !Specific->isChecked(), topmost);
    // An empty choice leaves the scope text and the topmost flag unchanged.
    if (chosen.empty()) return;
    // Only the first 30 bytes of the choice are stored.
    current_.ScopeText.assign(std::string_view(chosen).substr(0, 30));
    current_.TopmostOnly = topmost ? 1 : 0;
    Caption();
}

// Collects the widgets and the text-file session into the form that SaveIt reads. It holds no link
// back to the dialog.
ScriptSaveForm TDoScripting::SaveForm() const {
    ScriptSaveForm form;
    form.ScriptMode = ScriptMode;
    form.IsExisting = IsExisting;
    form.IconName = iconName_;
    form.NickName = win::FromQt(NickName->text());
    form.Global = Global->isChecked();
    form.Specific = Specific->isChecked();
    form.ProgExe = ProgExe->isChecked();
    form.SnipraName = win::FromQt(SnipraName->text());
    form.TextFileMode = textFile_.Active;
    form.TextFilePath = textFile_.Path;
    form.TextFileUtf8 = textFile_.Utf8;
    return form;
}

void TDoScripting::OkButtonClick() {
    ScriptSaveForm form = SaveForm();
    // In a session, Save writes the text file, and only on success returns to the macro and
    // reopens the text-file command.
    if (textFile_.Active) {
        if (SaveIt(false, form, lines_.Lines, current_, programDir_, win::Now()).result ==
            SaveResult::StoredInTextFile)
            ReturnFromTextFile(true);
        return;
    }
    // What the macro stores is refused for a character it has no byte for, not cut to "?".
    if (!EntryOrRefuse(NickName)) return;
    if ((ScriptMode == 3 || ScriptMode == 7) && !EntryOrRefuse(SnipraName)) return;
    const SaveOutcome outcome = SaveIt(false, form, lines_.Lines, current_, programDir_, win::Now());
    if (outcome.focusSnipraName) SnipraName->setFocus();
    // Accepted and Saved come from the form, which SaveIt sets only when the record was stored.
    // The dialog closes only then.
    Accepted = form.Accepted;
    if (form.Saved) accept();
}

void TDoScripting::done(int result) {
    config_.ScriptLeft = x();
    config_.ScriptTop = y();
    // The size is kept unscaled: the next opening scales it again.
    const double scale = DisplayScale(*this);
    // For example, a width of 1500 at scale 1.5 is stored as 1000.
    config_.ScriptWidth = static_cast<std::int32_t>(std::lround(width() / scale));
    config_.ScriptHeight = static_cast<std::int32_t>(std::lround(height() / scale));
    QDialog::done(result);
}

void TDoScripting::keyPressEvent(QKeyEvent* event) {
    // Alt+Z runs the wizard, and Alt+M and Alt+S focus the two lists. Every other key goes to
    // QDialog's handling.
    if (event->modifiers() == Qt::AltModifier) {
        if (event->key() == Qt::Key_Z) {
            WizardClick();
            return;
        }
        if (event->key() == Qt::Key_M) {
            OptionBox->setFocus();
            return;
        }
        if (event->key() == Qt::Key_S) {
            Script->setFocus();
            return;
        }
    }
    QDialog::keyPressEvent(event);
}

namespace {

QFont PrintFont(const TFontDescription& d) {
    QFont font(win::ToQt(d.Name));
    // A size of 0 or less leaves the font's default point size.
    if (d.Size > 0) font.setPointSize(d.Size);
    font.setBold(d.Bold);
    font.setItalic(d.Italic);
    return font;
}

}  // namespace

QPrinter& TDoScripting::Printer() {
    // Created on first use and then kept, so Print uses the page setup chosen earlier.
    if (!printer_) printer_ = std::make_unique<QPrinter>();
    return *printer_;
}

void TDoScripting::MenuPrintSetupClick() {
    QPageSetupDialog dialog(&Printer(), this);
    dialog.exec();
}

void TDoScripting::MenuPrintClick() {
    // printing_ is set only while PrintTo runs, so a second print job started meanwhile is
    // refused.
    if (printing_) {
        win::MessageBox("Other print job currently in progress.", "Error");
        return;
    }
    QPrintDialog dialog(&Printer(), this);
    if (dialog.exec() != QDialog::Accepted) return;
    PrintTo(Printer());
}

bool TDoScripting::PrintTo(QPrinter& printer) {
    printing_ = true;
    std::vector<std::string> texts;
    // The texts are copied out so the printer code does not depend on lines_ while it prints.
    for (const ScriptLine& line : lines_.Lines) texts.push_back(line.Text);
    std::string error;
    const bool ok = PrintScript(printer, PrintFont(config_.PrintListFont),
                                ScriptHeading(ScriptMode, current_, HotKeyLabel->text().toStdString()), texts,
                                printer.copyCount(), error);
    printing_ = false;
    if (!ok) win::MessageBox(win::Cp1252Text(error), "Error");
    return ok;
}

void TDoScripting::MenuPrintFontClick() {
    bool ok = false;
    const QFont chosen = QFontDialog::getFont(&ok, PrintFont(config_.PrintListFont), this);
    if (!ok) return;
    config_.PrintListFont.Name = win::FromQt(chosen.family());
    config_.PrintListFont.Size = chosen.pointSize();
    config_.PrintListFont.Bold = chosen.bold();
    config_.PrintListFont.Italic = chosen.italic();
    // The font dialog's choice carries no underline or strike-out into the settings. The settings
    // are then saved, and peers are notified through notify_.
    config_.PrintListFont.Underline = false;
    config_.PrintListFont.StrikeOut = false;
    SavePrintListFontSettings(config_);
    notify_(puSettingsPrintListFont, 0);
}

}  // namespace tessaro
