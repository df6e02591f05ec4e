// The main window as a user meets it, offscreen with the real forms: the list answers
// clicks, double clicks, right clicks, typed letters and dragged column borders; the
// caption follows every switch of the macro file; an empty list or category leaves
// nothing to act on; the window fits the screen; and the start's show command.
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTabBar>
#include <QTest>
#include <QToolBar>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <thread>

#include "foundation/helper_programs.h"
#include "platform/paths.h"
#include "editor/explorer/forms/t_capture_keys.h"
#include "editor/explorer/main_win.h"
#include "editor/explorer/tools/small_dialogs.h"
#include "editor/explorer/tools/sort_order_dialog.h"
#include "editor/script/ui/do_scripting.h"
#include "foundation/settings.h"
#include "foundation/sync_record.h"
#include "macro/macro_file.h"
#include "platform/messages.h"
#include "protocol/hotkey_names.h"
#include "protocol/window_messages.h"
#include "tests/editor/explorer/forms/main_win_fixture.h"
#include "widgets/draw_grid.h"
#include "widgets/page_control.h"
#include "tests/support/held_press.h"
#include "tests/support/scripted_file_chooser.h"
#include "tests/support/unpacked.h"
#include "tests/support/stand_in_program.h"
#include "tests/support/wait_for.h"

namespace tessaro {
namespace {

namespace fs = std::filesystem;
using testing::ScriptedFileChooser;
using testing::WhenModal;
using namespace std::chrono_literals;
using Notices = testing::PlayerNotices;

constexpr auto kHold = 80;  // ms a hand keeps a key or button down

// Presses, lets events run for kHold ms, then releases at the same point. A right click passes
// Qt::RightButton and goes through the same press, wait and release.
void Click(QWidget* on, const QPoint& at, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mousePress(on, button, {}, at);
    QTest::qWait(kHold);
    QTest::mouseRelease(on, button, {}, at);
}

// Key press and release with an optional text. An empty text, as for Home, sends the key without a
// character, so a search box gets nothing to append.
void Type(QWidget* on, Qt::Key key, const QString& text = {}) {
    QTest::sendKeyEvent(QTest::KeyAction::Press, on, key, text, {});
    QTest::qWait(kHold);
    QTest::sendKeyEvent(QTest::KeyAction::Release, on, key, text, {});
}

// Every test here adds its macros and sets config before calling Open. Open is the step that
// starts and shows the window.
class MainWinInput : public testing::MainWinFixture {
protected:
    void SetUp() override { SetUpSandboxWithPlayer("mwi"); }
    // Returns the macro's number in the file, not a grid row. RowOf turns that number into the row
    // under the current sort.
    int Add(const char* nickname, int code) { return testing::AppendHotKeyMacro(file, nickname, code); }
    // Showing the window and running events gives the grid its geometry before any visualRect
    // lookup. Clearing the notices afterwards drops those sent while starting, so a test sees only
    // the ones its own actions cause.
    void Open() {
        window = StartedByThePlayer();
        window->show();
        QApplication::processEvents();
        notices.clear();
    }
    TMyDrawGrid* Grid() { return window->Grid(); }
    // Takes a grid row that counts the fixed rows; the model index subtracts them. With one fixed
    // row, grid row 1 is model row 0. The point is in viewport coordinates, so clicks with it must
    // go to Grid()->viewport().
    QPoint RowPoint(int row, int col = 3) {
        return Grid()->visualRect(Grid()->model()->index(row - Grid()->FixedRows(), col)).center();
    }
    // Mouse events for the title row go to the header's viewport, not the header itself.
    QWidget* Title() { return Grid()->horizontalHeader()->viewport(); }
    // Middle of section col in header viewport coordinates. For example, a section at x=100 that
    // is 80 wide with a 20-high header gives (140, 10).
    QPoint TitlePoint(int col) {
        QHeaderView* h = Grid()->horizontalHeader();
        return {h->sectionViewportPosition(col) + h->sectionSize(col) / 2, h->height() / 2};
    }
    // Sorting reorders rows, so tests look a macro's row up again after each sort instead of
    // keeping an old row.
    int RowOf(int n) { return window->Logic().ReverseSort(n); }
    // Lets queued events run in two rounds, then returns a copy of the notices gathered so far.
    // Tests that need a fresh count clear notices themselves first.
    Notices Received() {
        QApplication::processEvents();
        QApplication::processEvents();
        return notices;
    }
    // Looks only one level down in each top menu and returns the first visible item whose text
    // starts with prefix. It returns nullptr when none matches.
    QAction* MenuAction(const QString& prefix) {
        for (QAction* top : window->menuBar()->actions())
            if (top->menu())
                for (QAction* a : top->menu()->actions())
                    if (a->text().startsWith(prefix) && a->isVisible()) return a;
        return nullptr;
    }
};

TEST_F(MainWinInput, ClicksOnTheListSelectEnableAndOpenTheRowsMacro) {
    const int one = Add("First macro", 5);
    const int two = Add("Second macro", 6);
    Open();
    // A click on the selected row turns the commands on again and sets them for its macro.
    Click(Grid()->viewport(), RowPoint(RowOf(two)));
    EXPECT_EQ(window->Logic().SelectedMacro(), two);
    window->SetButtons(false);
    // A second click on the row that is already selected must switch the commands back on after
    // SetButtons(false) turned them off.
    Click(Grid()->viewport(), RowPoint(RowOf(two)));
    EXPECT_TRUE(window->MenuItem(ExplorerAction::RemoveMacro)->isEnabled());
    EXPECT_TRUE(window->MenuItem(ExplorerAction::PlaceOnDesktop)->isEnabled());
    EXPECT_TRUE(window->SpeedButton(ExplorerAction::Recapture)->isEnabled());
    const int system =
        RowOf(CountMacroRecords(win::FsPath::FromOs(file)) - 2);  // one of the five system macros
    // The computed row must be at or below 1, so the click lands on a data row.
    ASSERT_GE(system, 1);
    Click(Grid()->viewport(), RowPoint(system));
    // A system macro's row leaves Remove off.
    EXPECT_FALSE(window->MenuItem(ExplorerAction::RemoveMacro)->isEnabled());

    // A double click opens the scripting editor on the row's macro.
    std::string scripted;
    // The handler runs once the dialog is modal. It records the nickname and cancels, so the
    // double click returns and the test goes on.
    WhenModal<TDoScripting>([&](TDoScripting& d) {
        scripted = d.NickName->text().toStdString();
        d.CancelButton->click();
    });
    testing::HeldDoubleClick(Grid()->viewport(), RowPoint(RowOf(one)));
    EXPECT_EQ(scripted, "First macro");

    // A right click shows the row's quick information.
    std::string info;
    // Rejecting closes the quick information box so the right click returns.
    WhenModal<TQuickInfo>([&](TQuickInfo& d) {
        info = d.NickName->text().toStdString();
        d.reject();
    });
    Click(Grid()->viewport(), RowPoint(RowOf(two)), Qt::RightButton);
    EXPECT_EQ(info, "Second macro");
}

TEST_F(MainWinInput, RightClickOnTheTitleRowSortsByThatColumnKeepingTheSelection) {
    Add("zz last by name", 3);
    const int picked = Add("aa first by name", 90);
    config.PrimarySort = "123";
    config.SortHeader = false;
    Open();
    window->Logic().SelectRow(RowOf(picked));
    const std::vector<int> before = window->Logic().rowMacro();
    Click(Title(), TitlePoint(3), Qt::RightButton);
    // With SortHeader off, the order stays as it was and no notice is sent.
    EXPECT_EQ(window->Logic().rowMacro(), before) << "the header does not sort when the setting is off";
    EXPECT_TRUE(Received().empty());

    config.SortHeader = true;
    Click(Title(), TitlePoint(3), Qt::RightButton);
    // Key order "123" with a right click on column 3 moves key 2 to the front, giving "213", so
    // the macros now sort by that key first.
    EXPECT_EQ(config.PrimarySort.str(), "213");
    EXPECT_EQ(window->Logic().rowMacro().front(), picked);  // "AA FIRST BY NAME" leads
    EXPECT_EQ(window->Logic().SelectedMacro(), picked);
    EXPECT_EQ(Grid()->Row(), RowOf(picked));
    EXPECT_EQ(Received(), (Notices{{puSettingsMisc, 0}}));
    // Reloading the stored settings shows the new order was written, not only kept in config.
    TConfigRecord saved;
    LoadAllSettings(saved, win::kDefaultScreenSize);
    EXPECT_EQ(saved.PrimarySort.str(), "213");
    // The same column again changes nothing and tells nobody.
    notices.clear();
    // Column 3's key is already first, so the order string stays "213" and no notice is sent.
    Click(Title(), TitlePoint(3), Qt::RightButton);
    EXPECT_TRUE(Received().empty());
}

TEST_F(MainWinInput, TypedLettersFindTheFirstMatchingActivationAndNavigationKeysStartOver) {
    // Codes of two Ctrl hot keys and one Alt hot key.
    int ctrl = -1, alt = -1;
    // Scans the hot-key names in code order and stops as soon as both codes are found. The first
    // name starting with "Ctrl+" with no "Alt" anywhere, and the first starting with "Alt+", are
    // kept.
    for (int code = 0; code <= kMaxHotKeyCode && (ctrl < 0 || alt < 0); ++code) {
        const std::string& name = HotKeyNames(code);
        // An rfind at position 0 is a starts-with test. The npos check drops combined names that
        // also hold Alt.
        if (ctrl < 0 && name.rfind("Ctrl+", 0) == 0 && name.find("Alt") == std::string::npos) ctrl = code;
        if (alt < 0 && name.rfind("Alt+", 0) == 0) alt = code;
    }
    ASSERT_GE(ctrl, 0);
    ASSERT_GE(alt, 0);
    const int altMacro = Add("alt", alt);
    const int ctrlMacro = Add("ctrl", ctrl);
    Open();
    Grid()->setFocus();
    window->Logic().SelectRow(RowOf(altMacro));
    Type(Grid(), Qt::Key_C, "c");
    Type(Grid(), Qt::Key_T, "t");
    // The typed letters collect upper-cased, "c" then "t" giving "CT". The first row whose
    // activation name begins with them, the Ctrl macro, becomes selected.
    EXPECT_EQ(window->SearchText(), "CT");
    EXPECT_EQ(window->Logic().SelectedMacro(), ctrlMacro);
    EXPECT_EQ(Grid()->Row(), RowOf(ctrlMacro));
    // Backspace takes the last letter off, so "CT" becomes "C".
    Type(Grid(), Qt::Key_Backspace, "\b");
    EXPECT_EQ(window->SearchText(), "C");
    // Escape empties the search text.
    Type(Grid(), Qt::Key_Escape, "\x1b");
    EXPECT_EQ(window->SearchText(), "");
    // A fresh "a" matches the Alt macro's name.
    Type(Grid(), Qt::Key_A, "a");
    EXPECT_EQ(window->Logic().SelectedMacro(), altMacro);
    // A navigation key such as Home drops the search text.
    Type(Grid(), Qt::Key_Home);
    EXPECT_EQ(window->SearchText(), "");
    // Text that no row begins with moves nothing.
    Type(Grid(), Qt::Key_Q, "q");
    Type(Grid(), Qt::Key_Z, "z");
    EXPECT_EQ(window->Logic().SelectedMacro(), altMacro);
}

TEST_F(MainWinInput, ADraggedColumnBorderIsStoredAndThePlayerTold) {
    Open();
    QHeaderView* h = Grid()->horizontalHeader();
    const int from = h->sectionSize(3);
    // The last pixel of section 3 is the border the header lets a user drag. With a section at 200
    // that is 120 wide, edge is 319, the release is at 359, and the width becomes 160.
    const int edge = h->sectionViewportPosition(3) + from - 1;
    const int y = h->height() / 2;
    QTest::mousePress(Title(), Qt::LeftButton, {}, {edge, y});
    QTest::qWait(kHold);
    QTest::mouseMove(Title(), {edge + 20, y});
    QTest::mouseMove(Title(), {edge + 40, y});
    QTest::mouseRelease(Title(), Qt::LeftButton, {}, {edge + 40, y});
    EXPECT_EQ(h->sectionSize(3), from + 40);
    // The new width of section 3 is stored as Col2Width in config and in the saved settings.
    EXPECT_EQ(config.Col2Width, from + 40);
    EXPECT_EQ(Received(), (Notices{{puSettingsMainWindow, 0}}));
    TConfigRecord saved;
    LoadAllSettings(saved, win::kDefaultScreenSize);
    EXPECT_EQ(saved.Col2Width, from + 40);
}

TEST_F(MainWinInput, TheWizardPageTurnsTheMacroMenuItemsOffAndTheListPageBack) {
    const int mine = Add("mine", 5);
    Open();
    window->Logic().SelectRow(RowOf(mine));
    QTabBar* tabs = window->Pages()->tabBar();
    // Tab 1 is the wizard page; tab 0 is the list.
    Click(tabs, tabs->tabRect(1).center());
    ASSERT_EQ(window->Pages()->currentIndex(), 1);
    for (ExplorerAction a :
         {ExplorerAction::Appearance, ExplorerAction::CopyMacro, ExplorerAction::QuickInfo,
          ExplorerAction::PlaceOnDesktop, ExplorerAction::SortMacros, ExplorerAction::ExportMacros})
        EXPECT_FALSE(window->MenuItem(a)->isEnabled()) << int(a);
    // Adding a macro needs no selected row, so it stays on while the wizard page is showing.
    EXPECT_TRUE(window->MenuItem(ExplorerAction::AddMacro)->isEnabled());
    Click(tabs, tabs->tabRect(0).center());
    for (ExplorerAction a :
         {ExplorerAction::Appearance, ExplorerAction::CopyMacro, ExplorerAction::QuickInfo,
          ExplorerAction::PlaceOnDesktop, ExplorerAction::SortMacros, ExplorerAction::ExportMacros})
        EXPECT_TRUE(window->MenuItem(a)->isEnabled()) << int(a);
}

TEST_F(MainWinInput, TheCaptionNamesTheFileAfterNewOpenARecentFileAndThePlayersSwitch) {
    const std::string other = dir + "/Other.qtm";
    ASSERT_TRUE(CreateEmptyMacroFile(win::FsPath::FromOs(other)).ok());
    Open();
    EXPECT_EQ(window->windowTitle(), "Tessaro Editor (work)");

    // The chooser answers the dialogs in turn: Fresh.qtm for the new file, then Other for the
    // open.
    ScriptedFileChooser chooser({dir + "/Fresh.qtm", other});
    window->Run(ExplorerAction::NewFile);
    EXPECT_EQ(window->windowTitle(), "Tessaro Editor (Fresh)");
    window->Run(ExplorerAction::OpenFile);
    EXPECT_EQ(window->windowTitle(), "Tessaro Editor (Other)");
    ASSERT_EQ(chooser.asked.size(), 2u);
    EXPECT_EQ(chooser.asked[0].title, "New Tessaro File");
    EXPECT_TRUE(chooser.asked[0].save);
    EXPECT_EQ(chooser.asked[1].title, "Open Tessaro File");
    EXPECT_TRUE(chooser.asked[1].mustExist);
    EXPECT_EQ(chooser.asked[1].defaultSuffix, "QTM");

    // The first recent-file entry, triggered after Other was opened, brings Fresh back.
    QAction* recent = MenuAction("&1   ");
    ASSERT_NE(recent, nullptr);
    recent->trigger();
    EXPECT_EQ(window->windowTitle(), "Tessaro Editor (Fresh)");

    // The player switched files: the settings name the new current file.
    TConfigRecord player;
    LoadAllSettings(player, win::kDefaultScreenSize);
    // Mimics the player switching files by rewriting the current-file setting to the test's own
    // file.
    player.RecentFiles[0] = file;
    SaveCurrentFileSetting(player);
    // The update is posted, not sent, so it reaches the window only when the next processEvents
    // runs.
    platform.messages().PostMessage(static_cast<win::HWND>(window->winId()), WM_PEER_UPDATE, puSchedule, 0);
    QApplication::processEvents();
    EXPECT_EQ(window->windowTitle(), "Tessaro Editor (work)");
}

TEST_F(MainWinInput, AnEmptyCategoryOrListLeavesNothingToActOn) {
    const int mine = Add("filed nowhere", 5);
    // The category file holds one category, a name line followed by its number. No macro belongs
    // to it.
    std::ofstream(dir + "/work.QTC") << "Empty one\r\n3\r\n";
    config.ShowCategory = true;
    Open();
    window->Logic().SelectRow(RowOf(mine));
    ASSERT_TRUE(window->MenuItem(ExplorerAction::RemoveMacro)->isEnabled());
    QListWidget* categories = window->CategoryList();
    // Item 0 lists all macros, and item 1 is the written category, which holds none.
    ASSERT_EQ(categories->count(), 2);
    Click(categories->viewport(), categories->visualItemRect(categories->item(1)).center());
    ASSERT_TRUE(window->Logic().listEmpty());
    for (ExplorerAction a : {ExplorerAction::RemoveMacro, ExplorerAction::CopyMacro,
                             ExplorerAction::ScriptingEditor, ExplorerAction::QuickInfo})
        EXPECT_FALSE(window->MenuItem(a)->isEnabled()) << int(a);
    EXPECT_FALSE(window->SpeedButton(ExplorerAction::ActivateMacro)->isEnabled());
    EXPECT_FALSE(window->LargeButton(ExplorerAction::ModifyDirectly)->isEnabled());
    // Clicks on the empty list do nothing.
    Click(Grid()->viewport(), RowPoint(1), Qt::RightButton);
    testing::HeldDoubleClick(Grid()->viewport(), RowPoint(1));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    texts.clear();
    // On an empty list this command only shows a message asking for a first hot key.
    window->Run(ExplorerAction::OutputMacroInfo);
    EXPECT_EQ(texts, std::vector<std::string>{"No hot keys have been added yet.  Please add one first."});

    // Going back to item 0 brings the macro back, and a click on it turns Remove on again.
    Click(categories->viewport(), categories->visualItemRect(categories->item(0)).center());
    EXPECT_FALSE(window->Logic().listEmpty());
    Click(Grid()->viewport(), RowPoint(RowOf(mine)));
    EXPECT_TRUE(window->MenuItem(ExplorerAction::RemoveMacro)->isEnabled());
}

TEST_F(MainWinInput, TheSortSpeedButtonKeepsTheSelectedMacro) {
    Add("zz", 3);
    const int picked = Add("aa", 90);
    config.PrimarySort = "123";
    Open();
    window->Logic().SelectRow(RowOf(picked));
    QAbstractButton* sort = window->SpeedButton(ExplorerAction::SortSpeed);
    ASSERT_NE(sort, nullptr);
    // Selecting row 1 and moving it up by one puts that key first. The stored order must then
    // start with "2", with the picked macro still selected on its new row.
    WhenModal<TSortOrder>([](TSortOrder& d) {
        d.Primary->setCurrentRow(1);  // the nickname first
        d.Move(d.Primary, -1);
        d.OkButtonClick();
    });
    Click(sort, sort->rect().center());
    EXPECT_EQ(config.PrimarySort.str().substr(0, 1), "2");
    EXPECT_EQ(window->Logic().SelectedMacro(), picked);
    EXPECT_EQ(Grid()->Row(), RowOf(picked));
}

TEST_F(MainWinInput, TheHomePageOpensThroughTheDesktopsOpener) {
    const testing::StandInProgram opener(dir + "/bin", "xdg-open",
                                         "printf '%s\\n' \"$1\" >> '" + dir + "/opened'");
    Open();
    QAction* home = MenuAction("Tessaro &Home Page");
    ASSERT_NE(home, nullptr);
    home->trigger();
    EXPECT_EQ(testing::FirstLineWithin(dir + "/opened"), HomePageAddress(win::ExecutableDirectory()));
}

// A cancelled recapture gives the network lock back once: by then another editor may hold it.
TEST_F(MainWinInput, ACancelledRecaptureReleasesTheLockOnce) {
    const int n = Add("recaptured", 5);
    config.NetworkMode = true;
    config.AutoSync = false;
    Open();
    window->Logic().SelectRow(RowOf(n));
    // The lock file sits beside the macro file and shares its name, with the last three characters
    // replaced by MAS. For example, "work.QTM" becomes "work.MAS".
    const std::string lockFile = file.substr(0, file.size() - 3) + "MAS";
    WhenModal<TCaptureKeys>([&](TCaptureKeys& d) {
        d.CancelButton->click();
        TSyncRecord other{};
        other.ChangeCount = 41;
        other.State = kSyncInUse;
        // The record is written after Cancel is clicked but before Run returns, so any later
        // release by the window would overwrite it.
        WriteSyncRecord(win::FsPath::FromOs(lockFile), other);  // the other editor takes the lock at once
    });
    window->Run(ExplorerAction::Recapture);
    TSyncRecord now{};
    ReadSyncRecord(win::FsPath::FromOs(lockFile), now);
    // The other editor's in-use state and change count 41 are still there, so the window gave the
    // lock back only before that write.
    EXPECT_EQ(Unpacked(now.State), kSyncInUse);
    EXPECT_EQ(Unpacked(now.ChangeCount), 41);
}

}  // namespace
}  // namespace tessaro
