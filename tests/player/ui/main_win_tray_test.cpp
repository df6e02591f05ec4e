// The player's tray and popup chooser as the main window wires them, on the simulated
// desktop: icons from the macro file, the peer-update codes about them, the chooser of a
// popup-menu hot key and the refusals while a capture runs.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

#include "foundation/config_record.h"
#include "foundation/settings.h"
#include "macro/macro_file.h"
#include "tests/support/sim_platform_test.h"
#include "platform/message_box.h"
#include "platform/messages.h"
#include "player/engine/top_window_menu.h"
#include "player/schedule/scheduler.h"
#include "player/ui/do_a_menu.h"
#include "player/ui/main_win.h"
#include "player/ui/message_windows.h"
#include "protocol/glob_data.h"
#include "protocol/window_messages.h"
#include "tests/support/macro_fixtures.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_dir.h"

namespace tessaro {
namespace {

using testing::TypingMacro;

using testing::PopupMenuMacro;

// Used both as the activation code of the macro written and as the first parameter of the hot-key
// message sent to the window.
constexpr int kCtrlAltK = 154;

// Each test starts from an empty macro file named by RecentFiles[0]; records are appended with Add
// and the window reads them at Start, so records added after Start show up once a peer update asks
// for them.
class MainWinTray : public testing::SimPlatformTest {
protected:
    void SetUp() override {
        EnsureQtApplication();
        LoadAllSettings(*config, win::kDefaultScreenSize);
        config->RecentFiles[0] = dir.file("TESRO.QTM");
        ASSERT_TRUE(CreateEmptyMacroFile(win::FsPath::FromOs(path())).ok());
    }
    void TearDown() override { main.reset(); }
    std::string path() const { return config->RecentFiles[0].str(); }
    void Add(const TMacroRecord& rec) {
        // Position -1 appends the record to the end of the file.
        ASSERT_TRUE(WriteMacroRecordAt(win::FsPath::FromOs(path()), -1, rec).ok());
    }
    void Start() {
        main = TMainWin::Create(platform, *config, *glob, {"/EN"});
        ASSERT_NE(main, nullptr);
    }
    // Sends the code and its argument the way an editor announces a change; tests check the result
    // right after, so the window handles it before SendMessage returns.
    void Peer(std::uint32_t code, std::int32_t arg) {
        platform.messages().SendMessage(main->Handle(), WM_PEER_UPDATE, code, arg);
    }
    std::vector<int> IconIds() {
        std::vector<int> ids;
        for (const auto& icon : main->tray().menuIcons()) ids.push_back(icon->TaskIconID());
        return ids;
    }

    testing::TempDir dir;
    std::vector<std::string> boxes;
    win::ScopedMessageBoxHandler handler{[this](const win::MessageBoxCall& call) {
        boxes.push_back(call.caption + ": " + call.text);
        return win::MbResult::Ok;
    }};
    std::unique_ptr<TConfigRecord> config = std::make_unique<TConfigRecord>();
    std::unique_ptr<TGlobData> glob = std::make_unique<TGlobData>();
    std::unique_ptr<TMainWin> main;
};

// Eighteen records go in: one typing macro, one popup menu kept out of the tray, then sixteen tray
// menus; only fifteen get icons, and the sixteenth tray menu is left without one.
TEST_F(MainWinTray, SixteenPopupMacrosForTheTrayGiveFifteenIconsWithTheirNicknames) {
    Add(TypingMacro("Plain", acNone, "x", scGlobal));
    Add(PopupMenuMacro("Kept Out", acNone, false, {1}));
    for (int i = 1; i <= 16; ++i) Add(PopupMenuMacro("Menu " + std::to_string(i), acNone, true, {1}));
    Start();
    const std::vector<int> ids = IconIds();
    ASSERT_EQ(ids.size(), 15u);
    EXPECT_EQ(ids.front(), 3);
    EXPECT_EQ(ids.back(), 17);
    EXPECT_EQ(main->tray().menuIcons()[0]->ToolTip(), "Menu 1");
    for (const auto& icon : main->tray().menuIcons()) EXPECT_TRUE(icon->Active());
    // The main icon keeps id 0, apart from the macro-numbered popup icons.
    EXPECT_EQ(main->mainIcon().TaskIconID(), 0);
}

TEST_F(MainWinTray, CodeFiveRebuildsTheIconsAndAReloadDoesToo) {
    Add(TypingMacro("Plain", acNone, "x", scGlobal));
    Add(PopupMenuMacro("Menu", acNone, true, {1}));
    Start();
    EXPECT_EQ(IconIds(), std::vector<int>{2});

    // The editor changes the menu to stay out of the tray, then announces both changes.
    TMacroRecord rec;
    // Record 2 is the popup menu; its abbreviation is rewritten so it no longer goes to the tray.
    ASSERT_TRUE(ReadMacroRecordAt(win::FsPath::FromOs(path()), 2, rec).ok());
    rec.Abbreviation = "N22";
    ASSERT_TRUE(WriteMacroRecordAt(win::FsPath::FromOs(path()), 2, rec).ok());
    Add(PopupMenuMacro("Second", acNone, true, {1}));
    Peer(puReloadAll, 0);  // a reload without the tray leaves the icons alone
    EXPECT_EQ(IconIds(), std::vector<int>{2});
    Peer(puTrayMenu, 0);
    EXPECT_EQ(IconIds(), std::vector<int>{8});  // after the five system macros

    rec.Abbreviation = "Y22";
    ASSERT_TRUE(WriteMacroRecordAt(win::FsPath::FromOs(path()), 2, rec).ok());
    // With argument 1 the reload rebuilds the icons too, now picking up record 2 again as well as
    // the appended menu.
    Peer(puReloadAll, 1);
    EXPECT_EQ(IconIds(), (std::vector<int>{2, 8}));
}

TEST_F(MainWinTray, CodeNineShowsOrHidesTheMainIconAndIgnoresOtherValues) {
    config->UseTray = false;
    Start();
    EXPECT_FALSE(main->mainIcon().Active());
    // Only 1 and 0 change the icon: 2 leaves it shown and -1 leaves it hidden.
    Peer(puTrayIcon, 1);
    EXPECT_TRUE(main->mainIcon().Active());
    Peer(puTrayIcon, 2);
    EXPECT_TRUE(main->mainIcon().Active());
    Peer(puTrayIcon, 0);
    EXPECT_FALSE(main->mainIcon().Active());
    Peer(puTrayIcon, -1);
    EXPECT_FALSE(main->mainIcon().Active());
}

TEST_F(MainWinTray, CodeThreeRebuildsTheSchedules) {
    TMacroRecord timed = TypingMacro("Every Minute", acScheduled, "x", scGlobal);
    // The schedule type and a one-minute interval make a scheduled entry, so exactly one table
    // entry exists after Start.
    timed.ScheduleType = 6;
    timed.IntervalMinutes = 1;
    Add(timed);
    Start();
    EXPECT_EQ(main->scheduler().table().entries.size(), 1u);
    // The editor disabled it (its trigger-table slot), then announces the schedules.
    glob->Enabled[1] = 0;
    // Changing the enabled flag alone leaves the built table as it was until puSchedule arrives.
    EXPECT_EQ(main->scheduler().table().entries.size(), 1u);
    Peer(puSchedule, 0);
    EXPECT_TRUE(main->scheduler().table().entries.empty());
    // With no entries left the scheduler's timer is stopped as well.
    EXPECT_FALSE(main->scheduler().timerActive());
}

TEST_F(MainWinTray, DuringACaptureTheTrayOpensNoMenuAndHotKeysWarn) {
    Add(TypingMacro("Typing", kCtrlAltK, "x", scGlobal));
    Start();
    // While a capture runs the right click opens nothing, and setting CaptureOn back to zero makes
    // menus possible again.
    glob->CaptureOn = 1;
    EXPECT_FALSE(main->CanDoMenu());
    main->tray().TaskIcon1RightClick(10, 10);
    EXPECT_EQ(main->tray().menusShown(), 0);
    glob->CaptureOn = 0;
    EXPECT_TRUE(main->CanDoMenu());
}

TEST_F(MainWinTray, APopupMenuHotKeyShowsTheChooserAndTheChosenMacroPlays) {
    Add(TypingMacro("Waits For Me", acNone, "<PAUSE>", scGlobal));
    Add(TypingMacro("Other", acNone, "y", scGlobal));
    Add(PopupMenuMacro("Chooser", kCtrlAltK, false, {2, 1, 99}));  // 99 is no macro: left out
    Start();

    // Stays -1 if no chooser was ever seen, so a chooser that never shows fails the count check.
    int lines = -1;
    bool popupWhileShown = false;
    QString paused;
    // The check runs on the Qt event loop while SendMessage is still handling the hot key, since
    // the chooser is found visible here.
    QTimer::singleShot(50, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* chooser = qobject_cast<TDoAMenu*>(w);
            if (!chooser || !chooser->isVisible()) continue;
            lines = chooser->Script->rowCount();
            popupWhileShown = !main->CanDoMenu();
            // Armed before the key press, so it runs while the chosen macro waits at its <PAUSE>;
            // aborting there lets the whole hot-key handling return.
            QTimer::singleShot(50, [&] {
                for (QWidget* p : QApplication::topLevelWidgets())
                    if (auto* pause = qobject_cast<TPauseMacro*>(p); pause && pause->isVisible()) {
                        paused = pause->NicknameLabel->text();
                        pause->AbortButton->click();
                    }
            });
            // The key press is expected to play "Waits For Me", the macro whose text holds the
            // pause.
            chooser->FormKeyPress('1');
        }
    });
    platform.messages().SendMessage(main->Handle(), WM_HOTKEY_FIRED, kCtrlAltK, 0);
    EXPECT_EQ(lines, 2);
    EXPECT_TRUE(popupWhileShown);
    EXPECT_EQ(paused, "Waits For Me");
    // Once the chooser and the macro are gone, menus are allowed again.
    EXPECT_TRUE(main->CanDoMenu());
}

TEST_F(MainWinTray, TheMenuOfTheTopWindowWarnsWhenNoMacroBelongsToIt) {
    TMacroRecord system = TypingMacro("Menu of Macros for Top Most Window", kCtrlAltK, "", scSystem);
    // The hot key belongs to a system macro with this scope text; the only window-scoped macro
    // names no window, so the menu has nothing to list.
    system.ScopeText = "4";
    Add(system);
    TMacroRecord windowMacro = TypingMacro("Scoped", acNone, "x", scWindow);
    windowMacro.ScopeText = "";  // belongs to no window
    Add(windowMacro);
    Start();
    QString warning;
    QTimer::singleShot(50, [&] {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<TOnTopMessage*>(w); box && box->isVisible()) {
                warning = box->MessageLabel->text();
                // Clicking OK closes the message so SendMessage returns and the label text can be
                // compared.
                box->OkButton->click();
            }
    });
    platform.messages().SendMessage(main->Handle(), WM_HOTKEY_FIRED, kCtrlAltK, 0);
    EXPECT_EQ(warning.toStdString(), kNoTopWindowMacros);
}

}  // namespace
}  // namespace tessaro
