/*
 * Tests for TDoScripting, the macro scripting editor: how a stored macro opens as indented lines,
 * how the script and commands lists answer keys and the mouse, Alt shortcuts, scope, insertion
 * order, text-file mode, icons, printing and window placement. The Services fake takes the place
 * of every command editor: it records each request and a snapshot of the script list behind it,
 * then confirms by writing a Remark line naming the command code. ScriptingFixture::Open builds
 * the dialog, sets ScriptMode and IsExisting before FormShow, and can show it. Message boxes are
 * collected as text in `boxes` and posted codes in `posts`, so tests can check what the user would
 * have been told.
 */
#include "editor/script/ui/do_scripting.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QPointer>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QSpinBox>
#include <QTimer>
#include <QImage>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <cstdio>
#include <fstream>
#include <map>
#include <utility>
#include <algorithm>
#include <vector>

#include "editor/script/display_text.h"
#include "editor/script/ui/script_editor_services.h"
#include "platform/message_box.h"
#include "editor/commands/command_dialog.h"
#include "tests/editor/commands/dialog_harness.h"
#include "tests/editor/script/ui/script_rows_shown.h"
#include "tests/support/held_key.h"
#include "tests/support/held_press.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_dir.h"
#include "tests/support/visible_form.h"
#include "tests/support/box_lines.h"
#include "widgets/display_scale.h"

namespace tessaro {
namespace {

using testing::CurrentRow;
using testing::RowCount;
using testing::RowText;
using testing::SetCurrentRow;

// Command editors that confirm at once with a remark naming the code.
class Services : public ScriptEditorServices {
public:
    // Each (code, IsNew) pair in call order; tests compare the whole vector, so an extra or
    // missing editor run fails them.
    std::vector<std::pair<int, bool>> edits;
    // Whole copies of each request, for checks of Style, InsertIndex, AllowTextEdit and
    // TextFilePreset.
    std::vector<CommandRequest> requests;
    // Handed back by ChooseWindowOrProgram; empty unless a test sets it.
    std::string chosenScope;
    // "Load Text File" left through its edit button for this file, once.
    std::string editTextFile;
    // What the editor's script list showed behind each command editor.
    std::vector<std::vector<std::string>> shownBehind;

    // Records the call, then either leaves through the text-file edit button or confirms by
    // putting a "code N" Remark where the request points: inserted for a new line, replacing the
    // line at InsertIndex otherwise.
    CommandOutcome EditCommand(QWidget* owner, ScriptList& list, const CommandRequest& r) override {
        // Recorded before anything else, so even an editor that leaves without confirming is
        // counted.
        edits.emplace_back(r.Code, r.IsNew);
        requests.push_back(r);
        // The snapshot stays empty when there is no owner or it has no child named "Script".
        std::vector<std::string> shown;
        if (auto* script = owner ? owner->findChild<QListView*>("Script") : nullptr)
            for (int i = 0; i < RowCount(script); ++i) shown.push_back(RowText(script, i).toStdString());
        shownBehind.push_back(shown);
        // std::exchange clears editTextFile, so only the first Load Text File call takes the file;
        // the editor reopened after Save then confirms like any other, which is why tests set the
        // path again before each load.
        if (r.Code == cmd::LoadTextFile && !editTextFile.empty())
            return {false, std::exchange(editTextFile, {})};
        // The code in the text lets tests tell which editor wrote a row, e.g. "code 4" after a
        // Delay edit and "code 15" after a Load Text File edit.
        TNameRec rec{"code " + std::to_string(r.Code)};
        ScriptLine line = MakeLine(cmd::Remark, rec);
        // IsNew chooses between adding at Style and InsertIndex and replacing the row at
        // InsertIndex.
        if (r.IsNew)
            InsertNewLine(list, r.Style, r.InsertIndex, line);
        else
            ReplaceLine(list, r.InsertIndex, line);
        return {true, {}};
    }
    // Always clears the topmost flag, which is why the scope test expects TopmostOnly to be 0.
    std::string ChooseWindowOrProgram(QWidget*, const std::string&, bool, bool& topmost) override {
        topmost = false;
        return chosenScope;
    }
    void SetSchedule(QWidget*, TMacroRecord&) override {}
    void SnipraProperties(QWidget*, TMacroRecord&) override {}
};

// Each test gets its own temporary folder, config, macro record and fake, so no state is carried
// from one test to the next.
struct ScriptingFixture : ::testing::Test {
    testing::TempDir dir;
    TConfigRecord config{};
    TMacroRecord current{};
    Services services;
    // Must be declared before `handler`: members are built in declaration order, and the handler
    // is bound to this vector.
    std::vector<std::string> boxes;
    std::vector<std::uint32_t> posts;
    // While the fixture lives, message boxes are written into `boxes` as "Error: ..." style lines
    // instead of being shown.
    win::ScopedMessageBoxHandler handler = testing::BoxesAsLines(boxes);
    ScriptingFixture() { EnsureQtApplication(); }
    // `show` also runs pending events, so layouts, focus and the first current row have settled
    // before a test presses keys.
    std::unique_ptr<TDoScripting> Open(int mode, bool existing, bool show = false) {
        auto w = std::make_unique<TDoScripting>(
            nullptr, current, config, services, dir.path(),
            [this](std::uint32_t code, std::int32_t) { posts.push_back(code); });
        // Mode and the existing flag are set before FormShow, which fills the form and the script
        // list.
        w->ScriptMode = mode;
        w->IsExisting = existing;
        w->FormShow();
        if (show) {
            w->show();
            QApplication::processEvents();
        }
        return w;
    }
};

// A window-scoped macro of text plus a delay opens as two rows, with Specific checked and the
// window title in the caption.
TEST_F(ScriptingFixture, AnExistingMacroOpensAsLinesWithItsScope) {
    current.Nickname.assign("Greeting");
    current.Scope = scWindow;
    current.ScopeText.assign("Notes");
    current.IconName.assign("MAIN");
    SetMacroText(current, "Hello<DELAY:02.00>");
    auto w = Open(1, true);
    EXPECT_EQ(w->NickName->text(), "Greeting");
    EXPECT_TRUE(w->Specific->isChecked());
    EXPECT_EQ(w->windowTitle(), "Macro Scripting Editor  (Window Title: Notes)");
    ASSERT_EQ(RowCount(w->Script), 2);
    EXPECT_FALSE(w->DoEdit->isEnabled());  // nothing selected yet
    EXPECT_TRUE(w->HotKeyLabel->isVisibleTo(w.get()));
    EXPECT_FALSE(w->SetSchedule->isVisibleTo(w.get()));
}

// Each open block indents its lines by three spaces: the repeat by one level, and the Shift
// down/up pair by one more, so the text inside both sits at six spaces.
TEST_F(ScriptingFixture, AnExistingMacroOpensWithItsBlocksIndented) {
    SetMacroText(current, "<REP:0002:000001:000001><SHFD>Hello<SHFU><ENDREP><ENDREP>Bye");
    auto w = Open(6, true);
    ASSERT_EQ(RowCount(w->Script), 7);
    const auto text = [&](int row) { return RowText(w->Script, row).toStdString(); };
    // rfind(prefix, 0) == 0 tests only the start of the row, leaving the rest of its text free.
    EXPECT_EQ(text(0).rfind("Repeat Start", 0), 0u);
    EXPECT_EQ(text(1).rfind("   Shift Key Down", 0), 0u) << text(1);
    EXPECT_EQ(text(2).rfind("      Text: Hello", 0), 0u) << text(2);
    EXPECT_EQ(text(3).rfind("   Shift Key Up", 0), 0u) << text(3);
    EXPECT_EQ(text(4), "Repeat End");
    EXPECT_EQ(text(5), "Repeat End");  // no block left open: column 0
    EXPECT_EQ(text(6).rfind("Text: Bye", 0), 0u);
}

// The script list worked by hand: Alt+S reaches it, the arrow, Home and End keys choose a
// line and the line buttons follow, a click chooses one and a double click edits it.
TEST_F(ScriptingFixture, TheScriptListIsWorkedWithKeysAndTheMouse) {
    // Three texts and two delays give five rows.
    SetMacroText(current, "One<DELAY:01.00>Two<DELAY:02.00>Three");
    auto w = Open(6, true, true);
    ASSERT_EQ(RowCount(w->Script), 5);
    // Alt is pressed before and released after the held S, as a hand types the shortcut.
    QTest::keyPress(w.get(), Qt::Key_Alt, Qt::AltModifier);
    testing::HeldKey(w.get(), Qt::Key_S, Qt::AltModifier);
    QTest::keyRelease(w.get(), Qt::Key_Alt, Qt::NoModifier);
    ASSERT_TRUE(w->Script->hasFocus());
    const auto key = [&](Qt::Key k) { testing::HeldKey(w->Script, k); };
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    // Lines().Selected follows the view's current row as keys move it.
    EXPECT_EQ(w->Lines().Selected, 2);
    EXPECT_EQ(CurrentRow(w->Script), 2);
    // On row 2 of 5 all three line buttons are on; End turns Down off and Home turns Up off.
    EXPECT_TRUE(w->DoUp->isEnabled() && w->DoDown->isEnabled() && w->DoEdit->isEnabled());
    key(Qt::Key_End);
    EXPECT_EQ(w->Lines().Selected, 4);
    EXPECT_FALSE(w->DoDown->isEnabled());
    key(Qt::Key_Home);
    EXPECT_EQ(w->Lines().Selected, 0);
    EXPECT_FALSE(w->DoUp->isEnabled());
    key(Qt::Key_Down);
    w->DoDeleteClick();  // the first delay goes; the line after it takes its place, chosen
    EXPECT_EQ(CurrentRow(w->Script), 1);
    EXPECT_EQ(RowText(w->Script, 1), "Text: Two");

    // A single click only chooses the row: no editor is opened.
    testing::HeldClickRow(w->Script, 3);
    EXPECT_EQ(w->Lines().Selected, 3);
    EXPECT_TRUE(services.edits.empty());
    // The double click goes to the viewport at the centre of row 2, the second delay, as the mouse
    // would.
    const QModelIndex delay = w->Script->model()->index(2, 0);
    testing::HeldDoubleClick(w->Script->viewport(), w->Script->visualRect(delay).center());
    // The delay is edited in place (not new); the fake's replacement then shows in the same row,
    // which stays current.
    ASSERT_EQ(services.edits, (std::vector<std::pair<int, bool>>{{cmd::Delay, false}}));
    EXPECT_TRUE(RowText(w->Script, 2).contains("code 4")) << RowText(w->Script, 2).toStdString();
    EXPECT_EQ(CurrentRow(w->Script), 2);
    EXPECT_TRUE(boxes.empty()) << boxes.front();
}

// The commands list at the window's default size: every name whole, nothing cut.
TEST_F(ScriptingFixture, TheCommandsListShowsWholeNamesAtTheDefaultSize) {
    // Every command name must fit the viewport with room for the focus frame on both sides.
    auto w = Open(1, false);
    w->show();
    QApplication::processEvents();
    const QFontMetrics fm = w->OptionBox->fontMetrics();
    // Twice the focus frame's horizontal margin plus one: the padding the test allows around each
    // name.
    const int margin =
        2 * (w->OptionBox->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, w->OptionBox) + 1);
    const int room = w->OptionBox->viewport()->width();
    for (int row = 0; row < w->OptionBox->count(); ++row) {
        const QString name = w->OptionBox->item(row)->text();
        EXPECT_LE(fm.horizontalAdvance(name) + margin, room) << name.toStdString();
    }
    // A zero scroll maximum means no row is wider than the list.
    EXPECT_EQ(w->OptionBox->horizontalScrollBar()->maximum(), 0);
    EXPECT_GE(w->Script->width(), w->OptionBox->width()) << "the script keeps most of the width";
    const std::vector<std::string> faults = testing::VisibleFaults(*w);
    EXPECT_TRUE(faults.empty()) << faults.front();
    // The default window stays within 800 pixels wide, frame included.
    EXPECT_LE(w->frameGeometry().width(), 800);
}

// The list's first row is current once it has the focus, but nothing is chosen yet.
TEST_F(ScriptingFixture, AddWithNothingChosenAsksForACommand) {
    // Focus alone makes a row current but does not choose it, so Add is refused until a row is
    // clicked.
    auto w = Open(6, false, true);
    w->OptionBox->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    testing::HeldClick(w->AddButton);
    EXPECT_EQ(boxes, std::vector<std::string>{"Error: No command selected.  Please select one."});
    EXPECT_TRUE(services.edits.empty());
    // Row cmd::Remark - 1 holds the Remark command, as the recorded edit confirms.
    testing::HeldClickRow(w->OptionBox, cmd::Remark - 1);
    testing::HeldClick(w->AddButton);
    EXPECT_EQ(services.edits, (std::vector<std::pair<int, bool>>{{cmd::Remark, true}}));
}

// Alt + a letter held as a hand does; `altFirst` lets go of Alt before the letter.
void AltKey(QWidget* w, Qt::Key key, bool altFirst) {
    // Both keys are held for kHoldMs before release; the two release orders are the ones hands
    // use.
    QTest::keyPress(w, Qt::Key_Alt, Qt::AltModifier);
    QTest::keyPress(w, key, Qt::AltModifier);
    QTest::qWait(testing::kHoldMs);
    if (altFirst) {
        QTest::keyRelease(w, Qt::Key_Alt, Qt::NoModifier);
        QTest::keyRelease(w, key, Qt::NoModifier);
    } else {
        QTest::keyRelease(w, key, Qt::AltModifier);
        QTest::keyRelease(w, Qt::Key_Alt, Qt::NoModifier);
    }
    // A button's shortcut clicks it a moment later: until then the button is held down.
    std::vector<QPointer<QAbstractButton>> buttons;
    // QPointer turns to null if a button is deleted while waiting, so the check never touches a
    // freed widget.
    for (QAbstractButton* b : w->window()->findChildren<QAbstractButton*>()) buttons.emplace_back(b);
    // Waits up to five seconds for every button to come back up, since a shortcut's click is
    // delivered later.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return std::none_of(buttons.begin(), buttons.end(),
                                [](const auto& b) { return b && b->isDown(); });
        },
        5000))
        << "a button stayed down";
}

TEST_F(ScriptingFixture, AltIAndAltHReachTheInsertAndHelpButtonsNotTheMenus) {
    testing::RecordedHelp help;
    ScopedHelpViewer viewer(help);
    auto w = Open(6, false, true);
    testing::HeldClickRow(w->OptionBox, cmd::Remark - 1);
    AltKey(w.get(), Qt::Key_I, false);
    AltKey(w.get(), Qt::Key_I, true);
    ASSERT_EQ(services.requests.size(), 2u);
    for (const CommandRequest& r : services.requests) EXPECT_EQ(r.Style, AddStyle::After);
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "a menu opened";
    AltKey(w.get(), Qt::Key_H, true);
    EXPECT_EQ(help.keywords, std::vector<std::string>{"Scripting Editor"});
    // No two controls or menus of the window answer the same Alt + letter.
    std::map<QChar, std::vector<std::string>> letters;
    // Takes the letter after the first '&', upper-cased, e.g. "Sa&ve" gives 'V'; a trailing '&'
    // marks nothing.
    const auto mark = [&](const QString& caption, const std::string& who) {
        const qsizetype at = caption.indexOf('&');
        if (at >= 0 && at + 1 < caption.size()) letters[caption[at + 1].toUpper()].push_back(who);
    };
    // Menu titles, visible buttons and labels that lead to a control are gathered; a letter with
    // more than one owner fails and prints the first two.
    for (QAction* menu : w->findChild<QMenuBar*>()->actions())
        mark(menu->text(), "menu " + menu->text().toStdString());
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
        if (b->isVisibleTo(w.get())) mark(b->text(), b->objectName().toStdString());
    for (QLabel* l : w->findChildren<QLabel*>())
        if (l->buddy()) mark(l->text(), l->text().toStdString());
    for (const auto& [letter, who] : letters)
        EXPECT_EQ(who.size(), 1u) << QString(letter).toStdString() << ": " << who[0] << ", " << who[1];
}

// (A minimise its window manager makes is undone for every dialog: the window walk.)
TEST_F(ScriptingFixture, TheWindowHasAMaximiseBoxAndNoMinimise) {
    // Minimise is off and maximise on in the window's own flags.
    auto w = Open(6, false, true);
    EXPECT_FALSE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_TRUE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
}

// Built by hand instead of through Open, so GlobalTaken is set before FormShow; a global macro
// then opens as window-specific with Global disabled.
TEST_F(ScriptingFixture, GlobalTakenMovesTheScopeToTheWindowAndDisablesGlobal) {
    current.Scope = scGlobal;
    auto w = std::make_unique<TDoScripting>(nullptr, current, config, services, dir.path(),
                                            [](std::uint32_t, std::int32_t) {});
    w->ScriptMode = 1;
    w->IsExisting = true;
    w->GlobalTaken = true;
    w->FormShow();
    EXPECT_TRUE(w->Specific->isChecked());
    EXPECT_FALSE(w->Global->isEnabled());
}

// With insertion before the selection: two lines at the end leave row 1 current; Insert a Delay
// goes before it at row 1; Copy adds row 2; Delete keeps row 2 current; two moves up reach row 0,
// a Remark edited in place.
TEST_F(ScriptingFixture, LinesAreAddedWhereTheInsertionMethodSaysAndSaved) {
    config.InsertMethod = 1;  // before the selection
    auto w = Open(6, false);
    EXPECT_EQ(w->windowTitle(), "Macro Scripting Editor  (GLOBAL)");
    EXPECT_EQ(w->TimerLabel->text(), "None");
    EXPECT_TRUE(w->MenuInsBefore->isChecked());
    w->AddALine(AddStyle::AtEnd);
    // The first add fails because no command row is chosen yet.
    EXPECT_EQ(boxes, std::vector<std::string>{"Error: No command selected.  Please select one."});
    w->OptionBox->setCurrentRow(cmd::Remark - 1);
    w->AddALine(AddStyle::AtEnd);
    w->AddALine(AddStyle::AtEnd);
    ASSERT_EQ(RowCount(w->Script), 2);
    EXPECT_EQ(CurrentRow(w->Script), 1);
    w->CommandMenuClick(4);  // "Insert a &Delay": before the selected line
    ASSERT_EQ(RowCount(w->Script), 3);
    EXPECT_EQ(CurrentRow(w->Script), 1);
    EXPECT_TRUE(RowText(w->Script, 1).contains("code 4"));
    EXPECT_TRUE(w->DoUp->isEnabled() && w->DoDown->isEnabled());

    w->DoCopyClick();
    EXPECT_EQ(RowCount(w->Script), 4);
    EXPECT_EQ(CurrentRow(w->Script), 2);
    w->DoDeleteClick();
    EXPECT_EQ(CurrentRow(w->Script), 2);
    w->MoveClick(true);
    w->MoveClick(true);
    EXPECT_EQ(CurrentRow(w->Script), 0);
    EXPECT_FALSE(w->DoUp->isEnabled());
    w->DoEditClick();
    EXPECT_EQ(services.edits.back(), (std::pair<int, bool>{cmd::Remark, false}));

    // A nickname the record cannot store is refused naming the character, not cut to "?".
    w->NickName->setText(QString::fromUtf8("Mine \u0416"));
    // Refusing the nickname keeps the dialog open and unaccepted.
    w->OkButtonClick();
    EXPECT_FALSE(w->Accepted);
    ASSERT_FALSE(boxes.empty());
    EXPECT_EQ(boxes.back(), "Error: The character \"\u0416\" cannot be used in this entry.  Please correct.");
    w->NickName->setText("Mine");
    w->OkButtonClick();
    EXPECT_TRUE(w->Accepted);
    // A valid save stores the nickname and writes the macro text back into the record.
    EXPECT_EQ(current.Nickname.view(), "Mine");
    EXPECT_FALSE(GetMacroText(current).empty());
}

// Edit and Copy with no line chosen each give their own message, in call order.
TEST_F(ScriptingFixture, EditWithoutASelectionIsRefused) {
    auto w = Open(6, false);
    w->DoEditClick();
    w->DoCopyClick();
    EXPECT_EQ(boxes, (std::vector<std::string>{"Error: No Item Selected.",
                                               "Error: No script line selected.  Please select one."}));
}

// Mode 7 shows the window title in the name field with ProgExe disabled; mode 3 shows the
// abbreviation, its properties button and "Snipra" as the timer label.
TEST_F(ScriptingFixture, ModesShowTheirPanels) {
    current.Abbreviation.assign("brb");
    current.ScopeText.assign("Window title");
    auto titled = Open(7, true);
    EXPECT_EQ(titled->SnipraName->text(), "Window title");
    EXPECT_FALSE(titled->ProgExe->isEnabled());
    auto snipra = Open(3, true);
    EXPECT_EQ(snipra->SnipraName->text(), "brb");
    EXPECT_TRUE(snipra->ShortProp->isVisibleTo(snipra.get()));
    EXPECT_EQ(snipra->TimerLabel->text(), "Snipra");
}

// Typing stops at 20 characters, but a stored title of up to 30 opens and saves whole.
TEST_F(ScriptingFixture, AStoredWindowTitleLongerThanWhatMayBeTypedIsKeptWhole) {
    // 28 characters: more than the 20 that may be typed, within the 30 the record keeps.
    const std::string title = "Document Editor Window Nr 12";
    current.Nickname.assign("Titled");
    current.ScopeText.assign(title);
    SetMacroText(current, "Hello");
    auto w = Open(7, true);
    EXPECT_EQ(w->SnipraName->text().toStdString(), title);
    w->OkButtonClick();
    ASSERT_TRUE(w->Accepted);
    EXPECT_EQ(current.ScopeText.view(), title);

    auto typed = Open(7, true);
    typed->SnipraName->clear();
    typed->SnipraName->setFocus();
    // Of 25 typed characters only the first 20 are kept.
    QTest::keyClicks(typed->SnipraName, QString(25, 'x'));
    EXPECT_EQ(typed->SnipraName->text(), QString(20, 'x'));
}

// A chosen program name of 40 characters is stored as its first 30, and the caption names the cut
// text.
TEST_F(ScriptingFixture, TheChosenScopeIsCutAndNamedInTheCaption) {
    current.Scope = scProgram;
    auto w = Open(1, true);
    services.chosenScope = std::string(40, 'p');
    w->ChooseWinProgClick();
    EXPECT_EQ(current.ScopeText.view(), std::string(30, 'p'));
    EXPECT_EQ(current.TopmostOnly, 0);
    EXPECT_EQ(w->windowTitle().toStdString(),
              "Macro Scripting Editor  (Program: " + std::string(30, 'p') + ")");
}

// Text-file mode: the bytes a text file holds, with a lone "<", line breaks and accents.
struct TextFileFixture : ScriptingFixture {
    // Both CRLF and LF breaks, a lone '<' and non-ASCII bytes: the file must come back exactly.
    const std::string bytes = "Dear <DELAY:02.00>friend,\r\n<\xe9t\xe9 <TAB>\n<MSG:hi>";
    std::string path;
    // Written in binary so the line breaks reach the disk untranslated; the macro itself has a
    // text line and a delay.
    TextFileFixture() {
        path = dir.file("letter.txt");
        std::ofstream(path, std::ios::binary) << bytes;
        current.Nickname.assign("Letter");
        SetMacroText(current, "Hello<DELAY:02.00>");
    }
    // "Load Text File" on `path`: the editor shows the file's lines.
    bool LoadTheTextFile(TDoScripting& w) {
        services.editTextFile = path;
        w.CommandMenuClick(cmd::LoadTextFile);
        return w.TextFile().Active;
    }
    // The macro's own lines are shown with its controls.
    static void ExpectMacroShown(TDoScripting& w) {
        EXPECT_FALSE(w.TextFile().Active);
        ASSERT_EQ(RowCount(w.Script), 2);
        EXPECT_TRUE(RowText(w.Script, 1).contains("Delay"));
        EXPECT_TRUE(w.NickName->isVisibleTo(&w));
        EXPECT_TRUE(w.MySpeed->isVisibleTo(&w));
        EXPECT_FALSE(w.TextName->isVisibleTo(&w));
    }
};

// Loading the file hides the macro's controls and puts the macro text aside in TESRUN.TMP. Save
// writes the file back byte for byte and, without accepting the dialog, reopens Load Text File as
// a new line at the end, preset to the file.
TEST_F(TextFileFixture, ATextFileRoundTripsByteForByteAndTheCommandEditorReopens) {
    config.InsertMethod = 3;
    auto w = Open(6, true);
    ASSERT_TRUE(LoadTheTextFile(*w));
    EXPECT_TRUE(boxes.empty());
    EXPECT_EQ(w->TextName->text().toStdString(), "Edit Text File: " + path);
    EXPECT_TRUE(w->TextName->isVisibleTo(w.get()));
    for (QWidget* hidden : {static_cast<QWidget*>(w->NickName), static_cast<QWidget*>(w->MySpeed),
                            static_cast<QWidget*>(w->Global), w->Panel1})
        EXPECT_FALSE(hidden->isVisibleTo(w.get()));
    // The macro's script is put aside in TESRUN.TMP in the working folder while the file is shown.
    EXPECT_EQ(testing::ReadText(dir.file("TESRUN.TMP")), "Hello<DELAY:02.00>");
    ASSERT_EQ(RowCount(w->Script), 3);  // text, the delay, text
    EXPECT_TRUE(RowText(w->Script, 1).contains("Delay"));

    w->OkButtonClick();
    EXPECT_EQ(testing::ReadText(path), bytes);
    EXPECT_FALSE(w->Accepted);
    EXPECT_EQ(GetMacroText(current), "Hello<DELAY:02.00>");
    // The "Load Text File" run that led to the file is finished: its editor again, on the file.
    ASSERT_EQ(services.requests.size(), 2u);
    const CommandRequest& again = services.requests[1];
    EXPECT_EQ(again.Code, cmd::LoadTextFile);
    EXPECT_TRUE(again.IsNew);
    EXPECT_EQ(again.Style, AddStyle::AtEnd);
    EXPECT_TRUE(again.AllowTextEdit);
    EXPECT_EQ(again.TextFilePreset, path);
    // The fake confirms with a line of its own, appended and selected.
    ASSERT_EQ(RowCount(w->Script), 3);
    EXPECT_EQ(CurrentRow(w->Script), 2);
    EXPECT_FALSE(w->TextFile().Active);
    EXPECT_TRUE(w->NickName->isVisibleTo(w.get()));
}

// The macro's lines are back before the editor reopens, so the fake sees two rows behind it, not
// the file's three.
TEST_F(TextFileFixture, TheReopenedTextFileEditorShowsTheMacrosLinesBehindIt) {
    auto w = Open(6, true);
    ASSERT_TRUE(LoadTheTextFile(*w));
    w->OkButtonClick();
    ASSERT_EQ(services.shownBehind.size(), 2u);
    // Behind the editor that opens again: the macro's two lines, not the file's three.
    const std::vector<std::string>& behind = services.shownBehind[1];
    ASSERT_EQ(behind.size(), 2u);
    EXPECT_EQ(behind[0], "Text: Hello");
    EXPECT_EQ(behind[1].rfind("Delay", 0), 0u);
}

// Cancel leaves the file untouched, opens no editor and keeps the dialog open; a second load, a
// nested Load Text File that may not edit, then Save, writes the file without its first line.
TEST_F(TextFileFixture, ChangesInTheFileAreWrittenOnlyOnSave) {
    auto w = Open(6, true);
    services.editTextFile = path;
    SetCurrentRow(w->Script, 0);
    w->CommandMenuClick(cmd::LoadTextFile);
    ASSERT_TRUE(w->TextFile().Active);
    SetCurrentRow(w->Script, 0);
    w->DoDeleteClick();  // "Dear "
    w->CancelButtonClick();
    EXPECT_EQ(testing::ReadText(path), bytes);
    ExpectMacroShown(*w);
    EXPECT_EQ(services.requests.size(), 1u);  // no editor after a cancel
    EXPECT_EQ(w->result(), 0);                // still open

    services.editTextFile = path;
    w->CommandMenuClick(cmd::LoadTextFile);
    SetCurrentRow(w->Script, 0);
    w->DoDeleteClick();
    // A text file inside the text file is not offered: the macro's script stays put aside.
    services.editTextFile = dir.file("other.txt");
    w->CommandMenuClick(cmd::LoadTextFile);
    EXPECT_FALSE(services.requests.back().AllowTextEdit);
    EXPECT_EQ(testing::ReadText(dir.file("TESRUN.TMP")), "Hello<DELAY:02.00>");
    EXPECT_EQ(w->TextFile().Path, path);
    w->OkButtonClick();
    // The deleted first row was "Dear ", the file's first five bytes.
    EXPECT_EQ(testing::ReadText(path), bytes.substr(5));
    EXPECT_FALSE(w->TextFile().Active);
}

// A new macro with no lines yet puts an empty script aside: leaving the file by Cancel or by
// Save brings the empty script back without an error.
TEST_F(TextFileFixture, AnEmptyScriptComesBackFromTheFileWithoutAnError) {
    // An empty new macro puts an empty TESRUN.TMP aside; Cancel restores zero rows, and Save after
    // deleting row 2 (the text from "friend" on) truncates the file there.
    auto w = Open(6, false);
    ASSERT_EQ(RowCount(w->Script), 0);
    ASSERT_TRUE(LoadTheTextFile(*w));
    EXPECT_EQ(testing::ReadText(dir.file("TESRUN.TMP")), "");
    ASSERT_EQ(RowCount(w->Script), 3);
    w->CancelButtonClick();
    EXPECT_FALSE(w->TextFile().Active);
    EXPECT_EQ(RowCount(w->Script), 0);
    EXPECT_TRUE(boxes.empty()) << boxes.front();

    ASSERT_TRUE(LoadTheTextFile(*w));
    SetCurrentRow(w->Script, 2);
    w->DoDeleteClick();
    w->OkButtonClick();
    EXPECT_EQ(testing::ReadText(path), bytes.substr(0, bytes.find("friend")));
    EXPECT_TRUE(boxes.empty()) << boxes.front();
    // The "Load Text File" editor opened again on the empty script, and its line was added.
    ASSERT_EQ(services.shownBehind.size(), 3u);
    EXPECT_TRUE(services.shownBehind[2].empty());
    EXPECT_EQ(RowCount(w->Script), 1);
}

// Editing an existing Load Text File line opens its file; Escape leaves only the file. After Save
// the reopened editor replaces that same row 0 instead of adding a line.
TEST_F(TextFileFixture, EditingALoadTextFileLineComesBackToThatLine) {
    SetMacroText(current, "<TFILE:" + path + "><DELAY:02.00>");
    auto w = Open(6, true);
    services.editTextFile = path;
    SetCurrentRow(w->Script, 0);
    w->DoEditClick();
    ASSERT_TRUE(w->TextFile().Active);
    QTest::keyClick(w.get(), Qt::Key_Escape);  // leaves the file, not the editor
    EXPECT_FALSE(w->TextFile().Active);
    ASSERT_EQ(RowCount(w->Script), 2);

    services.editTextFile = path;
    SetCurrentRow(w->Script, 1);
    // The fake only uses editTextFile for Load Text File, so the path is still set for the next
    // edit of row 0.
    w->DoEditClick();  // the Delay line: no text file
    EXPECT_FALSE(w->TextFile().Active);
    SetCurrentRow(w->Script, 0);
    w->DoEditClick();
    ASSERT_TRUE(w->TextFile().Active);
    w->OkButtonClick();
    const CommandRequest& again = services.requests.back();
    EXPECT_FALSE(again.IsNew);
    EXPECT_EQ(again.InsertIndex, 0);
    EXPECT_EQ(CurrentRow(w->Script), 0);
    EXPECT_TRUE(RowText(w->Script, 0).contains("code 15"));
}

TEST_F(TextFileFixture, AMacroThatCannotBeStoredKeepsItsLines) {
    auto w = Open(3, true);  // an abbreviation macro without its name
    w->SnipraName->clear();
    services.editTextFile = path;
    w->CommandMenuClick(cmd::LoadTextFile);
    EXPECT_FALSE(w->TextFile().Active);
    EXPECT_EQ(boxes, std::vector<std::string>{"Error: No Snipra name was entered."});
    ExpectMacroShown(*w);
    EXPECT_FALSE(std::filesystem::exists(dir.file("TESRUN.TMP")));
}

// A folder in the file's place makes the write fail: the editor stays in the file, shows one error
// and reopens no editor.
TEST_F(TextFileFixture, AFailedFileWriteStaysInTheFile) {
    auto w = Open(6, true);
    ASSERT_TRUE(LoadTheTextFile(*w));
    std::filesystem::remove(path);
    std::filesystem::create_directory(path);  // the file cannot be replaced now
    w->OkButtonClick();
    EXPECT_TRUE(w->TextFile().Active);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("could not be written"), std::string::npos);
    EXPECT_EQ(services.requests.size(), 1u);
}

// Icons are copied into an Icons folder under the working folder, created on first use, and the
// macro keeps only the copied name.
TEST_F(ScriptingFixture, IconsAreCopiedNeverOverwrittenAndSavedWithTheMacro) {
    namespace fs = std::filesystem;
    // Writes a one-colour 32x32 ICO and returns whether the writer succeeded.
    const auto writeIcon = [](const std::string& path, Qt::GlobalColor colour) {
        QImage img(32, 32, QImage::Format_ARGB32);
        img.fill(colour);
        return QImageWriter(QString::fromStdString(path), "ico").write(img);
    };
    fs::create_directories(dir.file("elsewhere"));
    const std::string longName = dir.file("elsewhere/a very long icon name.ico");
    ASSERT_TRUE(writeIcon(longName, Qt::red));
    auto w = Open(6, false);  // no Icons folder yet
    ASSERT_FALSE(fs::exists(dir.file("Icons")));

    // A long name is copied under a free name the record can hold.
    w->MySpeedClick(longName);
    EXPECT_TRUE(boxes.empty());
    const std::string copied = w->IconName();
    // The copy's name fits in 12 characters and is never the program's own "MAIN".
    EXPECT_LE(copied.size(), 12u);
    EXPECT_NE(copied, "MAIN");
    EXPECT_TRUE(fs::exists(dir.file("Icons/" + copied)));

    // A different icon under a name the folder holds: the notice, and the folder's file.
    ASSERT_TRUE(writeIcon(dir.file("Icons/pen.ico"), Qt::blue));
    ASSERT_TRUE(writeIcon(dir.file("elsewhere/pen.ico"), Qt::green));
    const auto before = testing::ReadBytes(dir.file("Icons/pen.ico"));
    // The same name with other content: a notice is shown, the folder's file is chosen and its
    // bytes stay as they were.
    w->MySpeedClick(dir.file("elsewhere/pen.ico"));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("An icon of this name already exists"), std::string::npos);
    EXPECT_EQ(w->IconName(), "pen.ico");
    EXPECT_EQ(testing::ReadBytes(dir.file("Icons/pen.ico")), before);

    // Wrong type and a corrupt icon change nothing.
    std::ofstream(dir.file("elsewhere/bad.ico")) << "junk";
    // pen.png is never written: the type is refused from its name alone, while the junk .ico fails
    // on opening.
    w->MySpeedClick(dir.file("elsewhere/pen.png"));
    w->MySpeedClick(dir.file("elsewhere/bad.ico"));
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[1], "Error: Invalid file type selected.");
    EXPECT_EQ(boxes[2], "Error: Icon could not be opened.");
    EXPECT_EQ(w->IconName(), "pen.ico");

    // Saving stores the chosen icon name in the record.
    w->OkButtonClick();
    EXPECT_EQ(current.IconName.view(), "pen.ico");
}

TEST_F(ScriptingFixture, ARightClickOnTheIconAsksToResetIt) {
    current.IconName.assign("PEN.ICO");
    QImage img(16, 16, QImage::Format_ARGB32);
    img.fill(Qt::red);
    std::filesystem::create_directories(dir.file("Icons"));
    ASSERT_TRUE(QImageWriter(QString::fromStdString(dir.file("Icons/PEN.ICO")), "ico").write(img));
    auto w = Open(6, true);
    EXPECT_EQ(w->IconName(), "PEN.ICO");
    // The collecting handler answers Ok, which is not a yes, so the icon stays.
    QTest::mouseClick(w->MySpeed, Qt::RightButton);  // answered Ok: not a yes
    EXPECT_EQ(w->IconName(), "PEN.ICO");
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].find("Reset icon to program default?"), std::string::npos);
    // While this handler lives every box answers Yes, so the second right click resets the icon to
    // "MAIN".
    win::ScopedMessageBoxHandler yes{[](const win::MessageBoxCall&) { return win::MbResult::Yes; }};
    QTest::mouseClick(w->MySpeed, Qt::RightButton);
    EXPECT_EQ(w->IconName(), "MAIN");
}

// The File menu's items, in order.
std::vector<std::string> FileMenu(TDoScripting& w) {
    // The File menu is taken as the menu bar's first action.
    std::vector<std::string> items;
    for (QAction* a : w.findChild<QMenuBar*>()->actions().front()->menu()->actions())
        items.push_back(a->text().toStdString());
    return items;
}

// Counts a PDF's pages with pdfinfo; -1 when the tool cannot run or prints no "Pages:" line.
int PdfPages(const std::string& pdf) {
    std::string info;
    if (FILE* pipe = ::popen(("pdfinfo '" + pdf + "' 2>/dev/null").c_str(), "r")) {
        char buf[256];
        while (std::fgets(buf, sizeof buf, pipe)) info += buf;
        ::pclose(pipe);
    }
    const auto at = info.find("Pages:");
    // Skips the six characters of "Pages:"; stoi then skips the spaces before the number.
    return at == std::string::npos ? -1 : std::stoi(info.substr(at + 6));
}

// Set-up and print dialogs must both work on the window's own printer; three copies asked for must
// give three pages, not nine.
TEST_F(ScriptingFixture, PrintSetUpAndPrintWorkOnOnePrinterAndCopiesArePrintedOnce) {
    SetMacroText(current, "one<DELAY:02.00>two");
    auto w = Open(6, true);
    EXPECT_EQ(FileMenu(*w),
              (std::vector<std::string>{"Sa&ve", "Print Set&up", "&Print", "Print &Font", "E&xit"}));

    bool setUpShown = false;
    // A zero-delay timer runs once the modal dialog's event loop starts, so the test can inspect
    // and close it.
    QTimer::singleShot(0, [&] {
        auto* setUp = qobject_cast<QPageSetupDialog*>(QApplication::activeModalWidget());
        setUpShown = setUp && setUp->printer() == &w->Printer();
        if (setUp) setUp->reject();
    });
    w->findChild<QAction*>("MenuPrintSetup")->trigger();
    EXPECT_TRUE(setUpShown);

    // Three copies asked for in the print dialog: three copies on paper, not nine.
    const std::string pdf = dir.file("copies.pdf");
    w->Printer().setOutputFormat(QPrinter::PdfFormat);
    w->Printer().setOutputFileName(QString::fromStdString(pdf));
    bool printShown = false;
    QTimer::singleShot(0, [&] {
        auto* print = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!print) return;
        printShown = print->printer() == &w->Printer();
        // The count is set on both the printer and the dialog's spin box, so whichever the print
        // code reads asks for three.
        print->printer()->setCopyCount(3);
        if (auto* copies = print->findChild<QSpinBox*>("copies")) copies->setValue(3);
        print->accept();
    });
    w->findChild<QAction*>("MenuPrint")->trigger();
    EXPECT_TRUE(printShown);
    // After printing the printer's count is one again, so the copies are not repeated by the
    // printer.
    EXPECT_EQ(w->Printer().copyCount(), 1) << "the printer is not asked to repeat the copies";
    const int pages = PdfPages(pdf);
    // Without poppler-utils the page count cannot be read, and the rest of the test is skipped.
    if (pages < 0) GTEST_SKIP() << "poppler-utils is not installed";
    EXPECT_EQ(pages, 3);
}

// The stored left and top are not used: the window opens centred at the stored size times the
// display scale, e.g. 500x380 at 1.25 gives 625x475.
TEST_F(ScriptingFixture, TheWindowOpensCentredAtItsStoredSizeWithTheMacrosIcon) {
    config.ScriptLeft = 3;
    config.ScriptTop = 4;
    config.ScriptWidth = 500;
    config.ScriptHeight = 380;
    current.IconName.assign("PEN.ICO");
    std::filesystem::create_directories(dir.file("Icons"));
    QImage red(16, 16, QImage::Format_ARGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(QImageWriter(QString::fromStdString(dir.file("Icons/PEN.ICO")), "ico").write(red));
    auto w = Open(6, true, true);
    const double scale = DisplayScale(*w);
    const QRect area = w->screen()->availableGeometry();
    EXPECT_EQ(w->width(), std::lround(500 * scale));
    EXPECT_EQ(w->height(), std::lround(380 * scale));
    EXPECT_EQ(w->x(), area.x() + (area.width() - w->width()) / 2);
    EXPECT_EQ(w->y(), area.y() + (area.height() - w->height()) / 2);
    const QImage shown = w->windowIcon().pixmap(16, 16).toImage();
    ASSERT_FALSE(shown.isNull()) << "the window shows the macro's icon";
    EXPECT_EQ(shown.pixelColor(8, 8), QColor(Qt::red));
    // Cancel stores the size back unscaled, so the next opening does not scale it twice.
    w->CancelButton->click();
    EXPECT_EQ(config.ScriptWidth, 500) << "kept unscaled for the next opening";

    // A stored size larger than the screen is brought inside it; "MAIN" is the program's icon.
    config.ScriptWidth = 5000;
    config.ScriptHeight = 4000;
    current.IconName.assign("MAIN");
    QImage blue(16, 16, QImage::Format_ARGB32);
    blue.fill(Qt::blue);
    // The application icon is saved and put back, so later tests see it unchanged.
    const QIcon before = QApplication::windowIcon();
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(blue)));
    auto big = Open(6, true);
    big->show();
    QApplication::processEvents();
    // A stored 5000x4000 window is brought within the available area.
    EXPECT_LE(big->width(), area.width());
    EXPECT_LE(big->height(), area.height());
    EXPECT_GE(big->x(), area.x());
    EXPECT_GE(big->y(), area.y());
    EXPECT_EQ(big->windowIcon().pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::blue));
    QApplication::setWindowIcon(before);

    // A screenshot is saved beside the test binaries' folder for viewing the layout.
    const QString screens = QStringLiteral(TESSARO_TEST_BIN_DIR) + "/../screens";
    QDir().mkpath(screens);
    config.ScriptWidth = 606;
    config.ScriptHeight = 440;
    SetMacroText(current, "Dear Sir,<DELAY:02.00><TFILE:/tmp/letter.txt>");
    auto shot = Open(1, true);
    shot->show();
    QApplication::processEvents();
    EXPECT_TRUE(shot->grab().save(screens + "/TDoScripting.png"));
    // A caption with a marked letter shows it underlined only with a control to go to.
    for (const QLabel* label : shot->findChildren<QLabel*>()) {
        // Any label with a marked letter must lead to a control, or the underline would go
        // nowhere.
        if (label->text().contains('&')) {
            EXPECT_NE(label->buddy(), nullptr) << label->text().toStdString();
        }
    }
}

}  // namespace
}  // namespace tessaro
