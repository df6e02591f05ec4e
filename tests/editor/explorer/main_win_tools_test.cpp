// The main window's tool commands offscreen: a macro row dropped on a category, the system
// hot keys dialog opened for a system macro, the scheduler's alarm and interval, the browser
// repair and the help contents.
#include "editor/explorer/main_win.h"
#include "tests/editor/explorer/forms/main_win_fixture.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <thread>
#include <vector>

#include "editor/commands/delay_dialogs.h"
#include "editor/commands/small_dialogs.h"
#include "editor/explorer/category_file.h"
#include "editor/explorer/tools/macro_row_drag.h"
#include "editor/explorer/tools/small_dialogs.h"
#include "editor/explorer/tools/system_keys_dialog.h"
#include "editor/model/tools/text_import.h"
#include "foundation/settings.h"
#include "widgets/program_icons.h"
#include "foundation/sync_record.h"
#include "hook/master_block.h"
#include "macro/macro_file.h"
#include "platform/message_box.h"
#include "platform/messages.h"
#include "protocol/window_messages.h"
#include "tests/support/modal_window.h"
#include "tests/support/qt_app.h"
#include "tests/support/scripted_boxes.h"
#include "tests/support/temp_dir.h"
#include "tests/support/wait_for.h"
#include "tests/support/wav_file.h"
#include "widgets/file_chooser.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/unpacked.h"
#include "tests/support/stand_in_program.h"

namespace tessaro {
namespace {

namespace fs = std::filesystem;
using testing::WhenModal;
using Notices = testing::PlayerNotices;

// Fixture for the tool commands: its own "mt" folder, the category panel shown by default, and
// every message box scripted. Each box is appended to calls_ and answered from answers_.
class MainWinTools : public testing::MainWinWithPlayer {
protected:
    void SetUp() override {
        hook::DetachMaster();
        SetUpFolder("mt");
        // If the folder could not be made, the box script is not installed.
        if (HasFatalFailure()) return;
        config_.ShowCategory = true;
        boxes_ = testing::ScriptedBoxes(calls_, answers_);
    }
    void TearDown() override {
        boxes_.reset();
        hook::DetachMaster();
        sandbox_.reset();
    }
    std::unique_ptr<TMainWin> Open() {
        // No start-up arguments. The window is shown and its events run before it is returned.
        auto w = testing::MainWinStartedBy(*player_, platform, config_, glob_, {});
        w->show();
        QApplication::processEvents();
        return w;
    }
    // Returns the new macro's number.
    int AddMacro(const char* nickname, int code) { return testing::AppendHotKeyMacro(file_, nickname, code); }
    TMacroRecord Stored(int n) {
        TMacroRecord r{};
        EXPECT_TRUE(ReadMacroRecordAt(win::FsPath::FromOs(file_), n, r).ok());
        return r;
    }
    // Unlike the MainWindow fixture's version, this one empties notices_ as it returns them, so
    // each call yields only what arrived since the last call.
    Notices Received() {
        QApplication::processEvents();
        QApplication::processEvents();
        return std::exchange(notices_, {});
    }
    // Presses on the selected macro's row, moves in two steps past the drag distance to
    // `to` (a point of the category list's viewport) and lets go there, as a hand drags.
    static void DragRowTo(TMainWin& w, QPoint to) {
        QWidget* grid = w.Grid()->viewport();
        const QPoint from = w.Grid()->visualRect(w.Grid()->currentIndex()).center();
        // The drop point is carried through global coordinates into the grid's viewport, because
        // every event below goes to that one widget, as if it held the mouse throughout.
        const QPoint end = grid->mapFromGlobal(w.CategoryList()->viewport()->mapToGlobal(to));
        const auto send = [grid](QEvent::Type type, QPoint at, Qt::MouseButton button,
                                 Qt::MouseButtons held) {
            // sendEvent delivers each event before it returns, so the drop has been handled when
            // DragRowTo ends.
            QMouseEvent e(type, at, grid->mapToGlobal(at), button, held, Qt::NoModifier);
            QApplication::sendEvent(grid, &e);
        };
        send(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        send(QEvent::MouseMove, (from + end) / 2, Qt::NoButton, Qt::LeftButton);
        send(QEvent::MouseMove, end, Qt::NoButton, Qt::LeftButton);
        // The release reports no buttons held.
        send(QEvent::MouseButtonRelease, end, Qt::LeftButton, Qt::NoButton);
    }
    static void DragOnto(TMainWin& w, int row) {
        QListWidget* list = w.CategoryList();
        // The item's centre, in the list viewport's coordinates, which is what DragRowTo takes.
        DragRowTo(w, list->visualItemRect(list->item(row)).center());
    }
    static int RowOfCategory(TMainWin& w, int id) {
        for (int i = 0; i < w.CategoryList()->count(); ++i)
            if (w.CategoryList()->item(i)->data(Qt::UserRole).toInt() == id) return i;
        return -1;
    }

    std::unique_ptr<win::ScopedMessageBoxHandler> boxes_;
    std::vector<win::MessageBoxCall> calls_;
    std::vector<win::MbResult> answers_;
};

TEST_F(MainWinTools, ARowDroppedOnACategoryFilesTheMacroAndAllCategoriesTakesItOut) {
    const int n = AddMacro("one", 40);
    // Two categories, with ids 3 and 7.
    ASSERT_TRUE(SaveCategoryFile(win::FsPath::FromOs(dir_ + "/work.QTC"), {{"Mail", 3}, {"Games", 7}}));
    // A real sound, still loading when the window closes: the program must not crash at exit.
    testing::WriteToneWav(dir_ + "/FLOOP.WAV", 200);
    auto w = Open();
    w->Logic().SelectRow(w->Logic().ReverseSort(n));
    Received();

    DragOnto(*w, RowOfCategory(*w, 7));
    EXPECT_EQ(Unpacked(Stored(n).CategoryId), 7);
    // Filing the macro leaves its activation code alone. The unary plus makes gtest print the
    // field as a number.
    EXPECT_EQ(+glob_.ActivationCode[n], 40);
    // The sound is the FLOOP.WAV written into the data folder just before.
    EXPECT_EQ(w->LastWave().toStdString(), dir_ + "/FLOOP.WAV");
    const Notices told = Received();
    // Other notices may arrive as well, so the check only looks for puMacroChanged with this
    // macro's number.
    EXPECT_NE(std::find(told.begin(), told.end(), std::pair<std::uint32_t, std::int32_t>{puMacroChanged, n}),
              told.end());

    // Dropping on the entry for all categories writes category 0.
    DragOnto(*w, RowOfCategory(*w, 0));
    EXPECT_EQ(Unpacked(Stored(n).CategoryId), 0);
}

// A category chosen with the arrow keys, as a hand presses them, filters the list as a
// click does; a key that moves nowhere changes nothing.
TEST_F(MainWinTools, ChoosingACategoryWithTheKeysFiltersTheList) {
    // Macro "one" has no category, and "mail" is filed under 3.
    AddMacro("one", 40);
    TMacroRecord mail{};
    mail.Nickname = "mail";
    mail.ActivationCode = 41;
    mail.Scope = scGlobal;
    mail.Enabled = 1;
    mail.CategoryId = 3;
    ASSERT_TRUE(WriteMacroRecordAt(win::FsPath::FromOs(file_), -1, mail).ok());
    const int mailMacro = CountMacroRecords(win::FsPath::FromOs(file_));
    ASSERT_TRUE(SaveCategoryFile(win::FsPath::FromOs(dir_ + "/work.QTC"), {{"Mail", 3}, {"Games", 7}}));
    auto w = Open();
    QListWidget* list = w->CategoryList();
    list->setFocus();
    const std::size_t all = w->Logic().rowMacro().size();
    ASSERT_GT(all, 1u);
    // Each key is held for 80 ms, with events run before and after the release.
    const auto press = [&](Qt::Key key) {
        QTest::keyPress(list, key);
        std::this_thread::sleep_for(std::chrono::milliseconds(80));
        QApplication::processEvents();
        QTest::keyRelease(list, key);
        QApplication::processEvents();
    };
    // From the entry for all categories, Down moves to Mail (3), and only the mail macro remains.
    press(Qt::Key_Down);
    EXPECT_EQ(w->Logic().currentCategory(), 3);
    EXPECT_EQ(w->Logic().rowMacro(), std::vector<int>{mailMacro});
    press(Qt::Key_Down);
    EXPECT_EQ(w->Logic().currentCategory(), 7);
    EXPECT_TRUE(w->Logic().rowMacro().empty()) << "no macro is filed under Games";
    press(Qt::Key_Down);  // already the last one
    EXPECT_EQ(w->Logic().currentCategory(), 7);
    // Home returns to category 0, and every row is listed again.
    press(Qt::Key_Home);
    EXPECT_EQ(w->Logic().currentCategory(), 0);
    EXPECT_EQ(w->Logic().rowMacro().size(), all);
}

// A FIFO in the category file's place: it was never read, and the first change of the
// categories, through the panel's own button, neither waits on it nor replaces it; the
// user is told the change is not kept.
TEST_F(MainWinTools, AFifoAsTheCategoryFileIsRefusedWithoutWaitingOnTheFirstChange) {
    const std::string fifo = dir_ + "/work.QTC";
    // Owner-only read and write.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // In this process: a child forked from it would share its display connection. Opening
    // the FIFO would hang the test here, which the test run's time limit reports.
    auto w = Open();
    QPushButton* add = nullptr;
    // The "New" button is found among the category panel's buttons by its text.
    for (QPushButton* b : w->CategoryList()->parentWidget()->findChildren<QPushButton*>())
        if (b->text() == "New") add = b;
    ASSERT_NE(add, nullptr);
    // Other modal windows, such as the error box, are left for the box script.
    WhenModal([](QWidget* modal) {
        auto* name = qobject_cast<TDoCategory*>(modal);
        if (!name) return;
        name->CatName->setText("Work");
        name->OkButtonClick();
    });
    add->click();
    // After the box the list shows what the file holds: nothing was kept.
    EXPECT_EQ(w->CategoryList()->count(), 1);
    ASSERT_FALSE(calls_.empty());
    EXPECT_EQ(calls_.back().text, "The categories could not be saved.  The file " + fifo +
                                      " could not be written: it is a named pipe, not a regular file.");
    struct stat st {};
    ASSERT_EQ(::stat(fifo.c_str(), &st), 0);
    // The path is still a FIFO: it was neither replaced by a regular file nor removed.
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

// A category file edited by hand (LF line ends, a number written " 3"): a new category
// keeps every old byte and takes the file's line end; a full disk while renaming leaves the
// old file whole and, after the box, the list shows the old name again.
TEST_F(MainWinTools, AHandEditedCategoryFileKeepsItsBytesAndAFailedSaveShowsWhatIsKept) {
    const std::string qtc = dir_ + "/work.QTC";
    // LF line ends, and a space before the first id.
    const std::string edited = "Mail\n 3\nHome\n4\n";
    std::ofstream(qtc, std::ios::binary) << edited;
    const auto read = [&] { return testing::ReadText(qtc); };
    auto w = Open();
    // Mail, Home and the entry for all categories.
    ASSERT_EQ(w->CategoryList()->count(), 3);
    QPushButton* add = nullptr;
    QPushButton* rename = nullptr;
    for (QPushButton* b : w->CategoryList()->parentWidget()->findChildren<QPushButton*>()) {
        if (b->text() == "New") add = b;
        if (b->text() == "Rename") rename = b;
    }
    ASSERT_TRUE(add && rename);
    WhenModal([](QWidget* modal) {
        if (auto* name = qobject_cast<TDoCategory*>(modal)) {
            name->CatName->setText("Work");
            name->OkButtonClick();
        }
    });
    add->click();
    // The new entry goes after the existing ids 3 and 4 as "Work\n5\n", with the file's LF ends,
    // and every old byte is left untouched.
    EXPECT_EQ(read(), edited + "Work\n5\n");
    EXPECT_TRUE(calls_.empty()) << calls_.front().text;

    // Selects Mail (id 3) for the rename.
    w->CategoryList()->setCurrentRow(RowOfCategory(*w, 3));
    const std::string before = read();
    {
        // While `full` lives, writes past 10 bytes fail. The limit is lifted when the block ends,
        // before the file is read again.
        testing::FileSizeLimit full(10);
        ASSERT_TRUE(full.set());
        WhenModal([](QWidget* modal) {
            if (auto* name = qobject_cast<TDoCategory*>(modal)) {
                name->CatName->setText("Letters");
                name->OkButtonClick();
            }
        });
        rename->click();
    }
    EXPECT_EQ(read(), before);
    ASSERT_FALSE(calls_.empty());
    EXPECT_NE(calls_.back().text.find("The categories could not be saved."), std::string::npos)
        << calls_.back().text;
    ASSERT_NE(RowOfCategory(*w, 3), -1);
    // The name goes back to "Mail", the name the file still holds.
    EXPECT_EQ(w->CategoryList()->item(RowOfCategory(*w, 3))->text(), "Mail");
}

TEST_F(MainWinTools, OnlyADropOnACategoryCountsAndSoundOffIsSilent) {
    const int n = AddMacro("one", 40);
    ASSERT_TRUE(SaveCategoryFile(win::FsPath::FromOs(dir_ + "/work.QTC"), {{"Mail", 3}}));
    // With sound off, a drop plays nothing, so LastWave stays empty.
    config_.SoundOff = true;
    auto w = Open();
    w->Logic().SelectRow(w->Logic().ReverseSort(n));

    // Let go below the last category, or back on the list of macros: nothing is filed.
    QListWidget* list = w->CategoryList();
    // A point near the foot of the list viewport, below the only two items.
    DragRowTo(*w, QPoint(8, list->viewport()->height() - 2));
    // A point of the grid, converted into list-viewport coordinates as DragRowTo expects.
    DragRowTo(*w, list->viewport()->mapFromGlobal(w->Grid()->viewport()->mapToGlobal(QPoint(40, 40))));
    EXPECT_EQ(Unpacked(Stored(n).CategoryId), 0);

    DragOnto(*w, RowOfCategory(*w, 3));
    // Only the drop onto the category's own item files the macro.
    EXPECT_EQ(Unpacked(Stored(n).CategoryId), 3);
    EXPECT_TRUE(w->LastWave().isEmpty());
}

TEST_F(MainWinTools, ChangingASystemMacroOpensTheSystemKeysDialogWhichRewritesIt) {
    auto w = Open();
    int terminate = 0;
    // Searches the system macros for ScopeText "5". If more than one matches, the last one is
    // kept.
    for (int m = 1; m <= glob_.MacroCount; ++m)
        if (glob_.Scope[m] == scSystem && glob_.ScopeText[m].view() == "5") terminate = m;
    ASSERT_NE(terminate, 0);
    w->Logic().SelectRow(w->Logic().ReverseSort(terminate));
    Received();
    int focused = -1;
    WhenModal([&](QWidget* modal) {
        auto* d = qobject_cast<TSystemKeys*>(modal);
        ASSERT_NE(d, nullptr);
        focused = d->FocusedSlot();
        // WMHotKeyChosen(40) picks code 40 for the focused slot, and Ok writes it back.
        d->WMHotKeyChosen(40);
        d->OkButtonClick();
    });
    w->Run(ExplorerAction::ChangeActivation);
    EXPECT_EQ(focused, 0) << "the dialog opens on the command being changed";
    EXPECT_EQ(+Stored(terminate).ActivationCode, 40);
    // The new code is both on disk and in glob_, which the window shares with the fixture.
    EXPECT_EQ(+glob_.ActivationCode[terminate], 40);
    const Notices told = Received();
    EXPECT_NE(std::find(told.begin(), told.end(), std::pair<std::uint32_t, std::int32_t>{puSettingsMisc, 0}),
              told.end());
}

// Answers the open dialog with one path.
class ChosenFile : public FileChooser {
public:
    explicit ChosenFile(std::string path) : path_(std::move(path)) {}
    std::string Choose(QWidget*, const FileChoice&) override { return path_; }

private:
    std::string path_;
};

TEST_F(MainWinTools, ATextImportOfManyBadItemsCanBeStoppedAtItsFirstBox) {
    // Network mode makes the import go through the shared lock file work.MAS, which is checked at
    // the end.
    config_.NetworkMode = true;
    const std::string text = dir_ + "/items.txt";
    {
        std::ofstream out(text, std::ios::binary);
        out << "<ITEM NAME>hi\r\nGreeting\r\nhello\r\n";
        // Each item has three lines: the tag with its original keys, the nickname, and the text.
        // The 300 items after the first are all rejected.
        for (int i = 0; i < 300; ++i) out << "<ITEM NAME>bad key no " << i << "\r\nBad\r\nx\r\n";
    }
    auto w = Open();
    const int before = CountMacroRecords(win::FsPath::FromOs(file_));
    ChosenFile chosen(text);
    ScopedFileChooser chooser(chosen);
    // Cancel at the first bad item ends the import, so only two boxes appear out of 301 items.
    answers_ = {win::MbResult::Ok, win::MbResult::Cancel};  // the format notice, then the first bad item
    w->Run(ExplorerAction::ImportText);

    ASSERT_EQ(calls_.size(), 2u);
    EXPECT_EQ(calls_[1].caption, "Error");
    EXPECT_EQ(calls_[1].buttons, win::MbButtons::OkCancel);
    // rfind(…, 0) == 0 checks that the message begins with this text.
    EXPECT_EQ(calls_[1].text.rfind("The Original Keys \"bad key no 0\" is longer than", 0), 0u)
        << calls_[1].text;
    // What was imported stays, and the shared file is free again.
    ASSERT_EQ(CountMacroRecords(win::FsPath::FromOs(file_)), before + 1);
    EXPECT_EQ(Stored(before + 1).Nickname.view(), "Greeting");
    // The window's glob_ sees the one imported macro as well.
    EXPECT_EQ(+glob_.MacroCount, before + 1);
    TSyncRecord lock;
    ASSERT_EQ(ReadSyncRecord(win::FsPath::FromOs(dir_ + "/work.MAS"), lock), SyncReadResult::Read);
    // The lock record reads as released after the import stops.
    EXPECT_EQ(Unpacked(lock.State), kSyncReleased);
}

TEST_F(MainWinTools, AlarmAndIntervalSaveTheSchedulerSectionAndTellThePlayer) {
    auto w = Open();
    Received();
    WhenModal([](QWidget* modal) {
        auto* d = qobject_cast<TDoDelay*>(modal);
        ASSERT_NE(d, nullptr);
        // The interval dialog gets 7 seconds. The notice, the stored scheduler section and config_
        // all show the change.
        d->Seconds->setText("7");
        d->OkButton->click();
    });
    w->Run(ExplorerAction::TimerInterval);
    EXPECT_EQ(Received(), (Notices{{puSettingsScheduler, 0}}));
    TConfigRecord saved;
    LoadSchedulerSettings(saved);
    EXPECT_EQ(saved.TimerSeconds, 7);
    EXPECT_EQ(config_.TimerSeconds, 7);

    WhenModal([](QWidget* modal) {
        ASSERT_NE(qobject_cast<TDoSound*>(modal), nullptr);
        // Even when the alarm dialog is rejected, a scheduler notice is still sent.
        static_cast<QDialog*>(modal)->reject();
    });
    w->Run(ExplorerAction::Alarm);
    EXPECT_EQ(Received(), (Notices{{puSettingsScheduler, 0}}));
}

TEST_F(MainWinTools, BrowserRepairChangesNothingAndForgetsTheSavedValues) {
    config_.IE5Server = "C:\\WINDOWS\\SYSTEM\\SHDOCVW.DLL";
    config_.IE5TypeLib = "{lib}";
    config_.IE5Version = "1.1";
    auto w = Open();
    Received();
    // No to the question: one box, and the stored values are kept.
    answers_ = {win::MbResult::No};
    w->Run(ExplorerAction::IE5Restore);
    ASSERT_EQ(calls_.size(), 1u);
    EXPECT_EQ(calls_[0].caption, "Restore Registry");
    EXPECT_EQ(config_.IE5Server.str(), "C:\\WINDOWS\\SYSTEM\\SHDOCVW.DLL") << "No keeps everything";

    answers_ = {win::MbResult::Yes};
    // Yes leads to an error box after the question, making three boxes, and the three stored
    // values are cleared even though the write failed.
    w->Run(ExplorerAction::IE5Restore);
    ASSERT_EQ(calls_.size(), 3u);
    EXPECT_EQ(calls_[2].caption, "Error");
    EXPECT_EQ(calls_[2].text, "Unabled to write registry values.  Registry update not applied.");
    EXPECT_TRUE(config_.IE5Server.empty() && config_.IE5TypeLib.empty() && config_.IE5Version.empty());

    // The first ExplorerAction::IE5Fix run uses Yes, then Ok for its error. The second run is
    // asked again and answers Yes. The question and error of each run are boxes 3 to 6.
    answers_ = {win::MbResult::Yes, win::MbResult::Ok, win::MbResult::Yes};
    w->Run(ExplorerAction::IE5Fix);
    w->Run(ExplorerAction::IE5Fix);  // a second run reports the same
    ASSERT_EQ(calls_.size(), 7u);
    EXPECT_EQ(calls_[3].caption, "IE5 Fix");
    // 66 characters: the first line's 64 characters plus its CRLF.
    EXPECT_EQ(calls_[3].text.substr(0, 66),
              "It is possible for some versions of Internet Explorer 5.0 to not\r\n");
    EXPECT_TRUE(calls_[3].text.ends_with("desire to.\r\nProceed with the fix?\r\n"));
    for (int i : {4, 6}) {
        EXPECT_EQ(calls_[std::size_t(i)].caption, "Error");
        EXPECT_EQ(calls_[std::size_t(i)].text,
                  "Unabled to change registry values.  Registry update not applied.");
    }
    // Neither command sends the player a notice.
    EXPECT_TRUE(Received().empty()) << "nothing changed, nothing to tell";
}

TEST_F(MainWinTools, HelpContentsOpensTheHtmlHelpThroughTheOpener) {
    // testing::StandInProgram puts an xdg-open script in dir_/bin that appends its first argument,
    // one per line, to dir_/opened.
    const testing::StandInProgram opener(dir_ + "/bin", "xdg-open",
                                         "printf '%s\\n' \"$1\" >> '" + dir_ + "/opened'");
    // The help page is expected as TESSARO.html in the data folder.
    std::ofstream(dir_ + "/TESSARO.html") << "<html></html>\n";
    auto w = Open();
    w->Run(ExplorerAction::HelpContents);
    ShowHelpTopic(w.get(), "SYSTEM Hot Keys");  // any dialog's help goes the same way
    std::string opened;
    // Waits up to five seconds for two lines, one from each opening.
    testing::WaitFor(
        [&] {
            opened = testing::ReadText(dir_ + "/opened");
            return std::count(opened.begin(), opened.end(), '\n') >= 2;
        },
        std::chrono::seconds(5));
    // The two may finish in either order.
    EXPECT_NE(opened.find("file://" + dir_ + "/TESSARO.html\n"), std::string::npos) << opened;
    // The topic becomes a URL fragment with spaces written as %20.
    EXPECT_NE(opened.find("file://" + dir_ + "/TESSARO.html#SYSTEM%20Hot%20Keys\n"), std::string::npos)
        << opened;
}

TEST_F(MainWinTools, AMissingHelpPageIsSaidAndNothingIsOpened) {
    auto w = Open();
    w->Run(ExplorerAction::HelpContents);
    ASSERT_EQ(calls_.size(), 1u);
    EXPECT_EQ(calls_[0].caption, "Error");
    // The message names the full path that was looked for, and no opener is started.
    EXPECT_EQ(calls_[0].text, "The help file " + dir_ + "/TESSARO.html could not be found.");
}

// The list's icon column and the desktop launcher use the programs' own icons.
class MainWinIcons : public MainWinTools {
protected:
    // HOME in the sandbox, without XDG_CONFIG_HOME, while it lives: the desktop folder is
    // looked up there.
    class SandboxHome {
    public:
        // Saves HOME and XDG_CONFIG_HOME, then points HOME at the sandbox and unsets
        // XDG_CONFIG_HOME. The destructor puts HOME back, and restores XDG_CONFIG_HOME only if it
        // had been set.
        explicit SandboxHome(const std::string& home)
            : oldHome_(std::getenv("HOME") ? std::getenv("HOME") : ""),
              hadConfig_(std::getenv("XDG_CONFIG_HOME") != nullptr),
              oldConfig_(hadConfig_ ? std::getenv("XDG_CONFIG_HOME") : "") {
            ::setenv("HOME", home.c_str(), 1);
            ::unsetenv("XDG_CONFIG_HOME");
        }
        ~SandboxHome() {
            ::setenv("HOME", oldHome_.c_str(), 1);
            if (hadConfig_) ::setenv("XDG_CONFIG_HOME", oldConfig_.c_str(), 1);
        }

    private:
        std::string oldHome_;
        bool hadConfig_;
        std::string oldConfig_;
    };
    // The picture a launcher names.
    static std::string LauncherIcon(const std::string& launcher) {
        std::ifstream in(launcher);
        std::string line, icon;
        while (std::getline(in, line))
            if (line.rfind("Icon=", 0) == 0) icon = line.substr(5);
        return icon;
    }
    int AddIconMacro(const char* nickname, int code, std::uint16_t scope, const char* icon) {
        TMacroRecord r{};
        r.Nickname = nickname;
        r.ActivationCode = static_cast<std::uint16_t>(code);
        r.Scope = scope;
        r.Enabled = 1;
        r.IconName = icon;
        EXPECT_TRUE(WriteMacroRecordAt(win::FsPath::FromOs(file_), -1, r).ok());
        return CountMacroRecords(win::FsPath::FromOs(file_));
    }
    // Cell (1, row) as the grid paints it, on white.
    static QImage IconCell(TMainWin& w, int row) {
        // A square as wide as a row is high, the size of the icon cells when icons are shown.
        const int side = w.Grid()->DefaultRowHeight();
        QImage cell(side, side, QImage::Format_ARGB32);
        cell.fill(Qt::white);
        QPainter p(&cell);
        w.Grid()->PaintCell(p, 1, row, cell.rect(), TGridDrawState{});
        return cell;
    }
    // The icon on the cell's background (its corner, which the round icons leave free).
    static QImage Expected(const QIcon& icon, const QImage& painted) {
        QImage cell(painted.size(), QImage::Format_ARGB32);
        // The background is taken from the painted cell's corner, so a match depends only on the
        // icon.
        cell.fill(painted.pixelColor(0, 0));
        QPainter p(&cell);
        icon.paint(&p, cell.rect());
        return cell;
    }
};

TEST_F(MainWinIcons, TheIconColumnDrawsEachMacrosIcon) {
    const int plain = AddIconMacro("Plain", 3, scGlobal, "MAIN");
    const int menu = AddIconMacro("Menu", 4, scPopupMenu, "MENU");
    config_.ShowIcons = true;
    auto w = Open();
    w->resize(640, 400);
    QApplication::processEvents();
    ASSERT_GT(w->Grid()->ColWidths(1), 0);
    const QImage mainCell = IconCell(*w, w->Logic().ReverseSort(plain));
    const QImage menuCell = IconCell(*w, w->Logic().ReverseSort(menu));
    // Background alone: the painted cell differs from it, so an icon was drawn.
    const QImage blank = Expected(QIcon(), mainCell);
    EXPECT_NE(mainCell, blank);
    // A MAIN icon name draws MainIcon, and a popup menu's MENU draws MenuIcon.
    EXPECT_EQ(mainCell, Expected(MainIcon(), mainCell));
    EXPECT_EQ(menuCell, Expected(MenuIcon(), menuCell));
    // The screenshot goes to a "screens" folder beside the test binaries.
    const auto screens = fs::path(TESSARO_TEST_BIN_DIR) / ".." / "screens";
    fs::create_directories(screens);
    EXPECT_TRUE(w->grab().save(QString::fromStdString((screens / "TMainWin-icons.png").string())));

    // Icons off: the column draws nothing.
    config_.ShowIcons = false;
    EXPECT_EQ(IconCell(*w, w->Logic().ReverseSort(plain)), blank);
}

TEST_F(MainWinIcons, PlaceOnDesktopWritesALauncherForEitherDefaultIcon) {
    const std::string home = dir_ + "/home";
    fs::create_directories(home + "/Desktop");
    const int plain = AddIconMacro("Plain", 3, scGlobal, "MAIN");
    const int menu = AddIconMacro("Menu", 4, scPopupMenu, "MENU");
    auto w = Open();
    {
        // HOME is changed only while the launchers are written, and restored before they are read.
        const SandboxHome sandbox(home);
        for (int n : {plain, menu}) {
            calls_.clear();
            w->Logic().SelectRow(w->Logic().ReverseSort(n));
            w->Run(ExplorerAction::PlaceOnDesktop);
            ASSERT_EQ(calls_.size(), 1u) << n;
            // Each launcher is confirmed with one box and named after the macro's nickname.
            EXPECT_EQ(calls_[0].text, "DeskTop Icon Added.") << n;
        }
    }
    for (const char* name : {"Plain", "Menu"}) {
        const std::string icon = LauncherIcon(home + "/Desktop/" + name + ".desktop");
        // Both icon names lead to the same picture in the Launchers folder of the data folder.
        EXPECT_EQ(icon, dir_ + "/Launchers/TESRUN.png") << name;
        const QImage picture(QString::fromStdString(icon));
        EXPECT_FALSE(picture.isNull()) << name;
        // The saved picture matches MainIcon drawn at 48 pixels.
        EXPECT_EQ(picture.convertToFormat(QImage::Format_ARGB32),
                  MainIcon().pixmap(48).toImage().convertToFormat(QImage::Format_ARGB32))
            << "the launcher starts the player: its picture is the player's";
    }
}

// A macro whose icon file is gone, for a user who has no desktop folder yet: the folder
// the desktop's settings name is made, and the launcher shows the player's picture, as the
// list shows the macro with it.
TEST_F(MainWinIcons, PlaceOnDesktopMakesTheDesktopFolderAndFallsBackToThePlayersPicture) {
    const std::string home = dir_ + "/home";
    fs::create_directories(home + "/.config");
    // The desktop settings name "$HOME/Bureau", a folder that does not exist yet.
    std::ofstream(home + "/.config/user-dirs.dirs") << "XDG_DESKTOP_DIR=\"$HOME/Bureau\"\n";
    const int gone = AddIconMacro("Gone", 3, scGlobal, "GONE.ICO");
    auto w = Open();
    calls_.clear();
    w->Logic().SelectRow(w->Logic().ReverseSort(gone));
    {
        const SandboxHome sandbox(home);
        w->Run(ExplorerAction::PlaceOnDesktop);
    }
    ASSERT_EQ(calls_.size(), 1u);
    EXPECT_EQ(calls_[0].text, "DeskTop Icon Added.");
    // The launcher is found in the folder those settings name.
    const std::string icon = LauncherIcon(home + "/Bureau/Gone.desktop");
    // The missing GONE.ICO falls back to the same TESRUN.png that the default icons use.
    EXPECT_EQ(icon, dir_ + "/Launchers/TESRUN.png");
    EXPECT_EQ(QImage(QString::fromStdString(icon)).convertToFormat(QImage::Format_ARGB32),
              MainIcon().pixmap(48).toImage().convertToFormat(QImage::Format_ARGB32));
}

}  // namespace
}  // namespace tessaro
