// The player's tray icons and menu over a notification area that records what it is told.
#include "player/ui/player_tray.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTimer>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <thread>

#include "foundation/helper_programs.h"
#include "macro/macro_record.h"
#include "platform/message_box.h"
#include "protocol/glob_data.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_dir.h"
#include "widgets/about_box.h"

namespace tessaro {
namespace {

// Each add, modify or delete is noted as its letter with the icon's id and tip and always reported
// as done, so tests can count and order the calls.
class RecordingArea : public TrayHost {
public:
    bool Add(const TrayIconData& d) override { return Note('A', d); }
    bool Modify(const TrayIconData& d) override { return Note('M', d); }
    bool Delete(const TrayIconData& d) override { return Note('D', d); }
    struct Call {
        char op;
        int id;
        std::string tip;
    };
    std::vector<Call> calls;

private:
    bool Note(char op, const TrayIconData& d) {
        calls.push_back({op, d.id, d.tip});
        return true;
    }
};

// Answers the tray's questions from its two flags and logs every command it receives, so a test
// compares the log with the commands it expects in order.
class RecordingShell : public TrayShell {
public:
    bool MacroPlaying() override { return playing; }
    void AbortMacro() override { log.push_back("abort"); }
    bool CanDoMenu() override { return canDoMenu; }
    void ActivateMe() override { log.push_back("editor"); }
    void RestoreHooks() override { log.push_back("hooks"); }
    void Terminate() override { log.push_back("terminate"); }
    void EndCaptureFromTray() override { log.push_back("end capture"); }
    // Logs the macro number and the x coordinate, which tests check only by prefix since the
    // position is not fixed.
    void MenuTaskIconRightClick(int macro, int x) override {
        log.push_back("popup " + std::to_string(macro) + " at " + std::to_string(x));
    }
    bool playing = false, canDoMenu = true;
    std::vector<std::string> log;
};

class Tray : public ::testing::Test {
protected:
    void SetUp() override { EnsureQtApplication(); }
    // Five rounds of event processing let handlers queued by a tray callback run before a test
    // reads the log.
    void Settle() {
        for (int i = 0; i < 5; ++i) QApplication::processEvents();
    }
    // Right-clicks the main icon; true when a menu opened (it is closed again at once).
    bool RightClickOpensMenu() {
        bool opened = false;
        // Armed before the click, so the check also runs if the click enters a menu's own event
        // loop; an open popup is closed there so the click can return.
        QTimer::singleShot(50, [&] {
            if (QWidget* popup = QApplication::activePopupWidget()) {
                opened = true;
                popup->close();
            }
        });
        tray.mainIcon().TrayCallback(0, kTrayRightButtonUp);
        Settle();
        QTimer wait;
        wait.start(100);
        // Waits 100 ms so the 50 ms check has surely run before `opened`, captured by reference,
        // is read and this frame ends.
        QEventLoop loop;
        QObject::connect(&wait, &QTimer::timeout, &loop, &QEventLoop::quit);
        loop.exec();
        return opened;
    }

    struct App {
        // Members are built in declaration order and SetUp only runs after construction, so the Qt
        // application has to come from this first member.
        App() { EnsureQtApplication(); }
    } app_;  // before the tray, which draws its pictures
    RecordingArea area;
    RecordingShell shell;
    // The tray gets the shell by reference and the recording area by pointer, so every icon change
    // lands in area.calls.
    PlayerTray tray{shell, &area};
};

// Twenty popup macros marked "Y22" are candidates; macro 2 is not a popup, 3 is "N22" and 4 has no
// abbreviation, leaving 1 and 5 to 20, seventeen in all, of which the first fifteen, 1 and 5 to
// 18, are kept.
TEST(MenuTrayMacrosTest, SixteenPopupMacrosForTheTrayGiveFifteenAndOthersNone) {
    auto glob = std::make_unique<TGlobData>();
    auto config = std::make_unique<TConfigRecord>();
    for (int n = 1; n <= 20; ++n) {
        glob->Scope[n] = scPopupMenu;
        config->MacroAbbreviations[n] = "Y22";
    }
    glob->Scope[2] = scGlobal;              // a "Y" abbreviation of another macro
    config->MacroAbbreviations[3] = "N22";  // a menu that stays out of the tray
    config->MacroAbbreviations[4] = "";
    glob->MacroCount = 20;
    const std::vector<int> macros = MenuTrayMacros(*glob, *config);
    ASSERT_EQ(macros.size(), 15u);
    EXPECT_EQ(macros.front(), 1);
    EXPECT_EQ(macros[1], 5);
    EXPECT_EQ(macros.back(), 18);
}

TEST_F(Tray, MainIconIsIdZeroAndTheCaptureIconComesAndGoes) {
    // Showing the main icon makes exactly one area call, for id 0 with the product name as tip.
    tray.ShowMainIcon(true);
    ASSERT_EQ(area.calls.size(), 1u);
    EXPECT_EQ(area.calls[0].id, 0);
    EXPECT_EQ(area.calls[0].tip, "Tessaro 99");
    // The capture icon uses the same id 0, so starting a capture changes the one area slot's tip
    // to the recording text.
    tray.DoTaskIconRec();
    EXPECT_TRUE(tray.captureIcon().Active());
    EXPECT_EQ(area.calls.back().tip, "Macro Is Recording");
    EXPECT_EQ(area.calls.back().id, 0);
    // A right click on the capture icon asks the shell to end the capture and nothing else.
    tray.captureIcon().TrayCallback(0, kTrayRightButtonUp);
    Settle();
    EXPECT_EQ(shell.log, std::vector<std::string>{"end capture"});
    tray.ClearTaskIcon();
    EXPECT_FALSE(tray.captureIcon().Active());
    EXPECT_TRUE(tray.mainIcon().Active());
}

TEST_F(Tray, PopupIconsCarryTheMacroNumberAndNicknameAndAreRebuiltWhole) {
    auto config = std::make_unique<TConfigRecord>();
    config->MacroNicknames[4] = "Letters";
    config->MacroNicknames[9] = "Greetings";
    config->MacroIcons[9] = {"NOSUCH.ICO", "/nonexistent/NOSUCH.ICO"};
    // Each popup icon's id is its macro number and its tip the macro's nickname.
    tray.DoMenuTaskIcon({4, 9}, *config);
    ASSERT_EQ(tray.menuIcons().size(), 2u);
    EXPECT_EQ(tray.menuIcons()[0]->TaskIconID(), 4);
    EXPECT_EQ(tray.menuIcons()[1]->ToolTip(), "Greetings");
    // A missing icon file shows the popup-menu picture.
    EXPECT_FALSE(tray.menuIcons()[1]->Icon().isNull());

    // Only the right click reaches the shell, passing macro 9 and the click position.
    tray.menuIcons()[1]->TrayCallback(9, kTrayRightButtonUp);
    tray.menuIcons()[1]->TrayCallback(9, kTrayLeftButtonUp);  // a left click does nothing
    Settle();
    ASSERT_EQ(shell.log.size(), 1u);
    EXPECT_EQ(shell.log[0].rfind("popup 9 at ", 0), 0u) << shell.log[0];

    area.calls.clear();
    // Going from two icons to one deletes both and adds one back, with no modify, so the set is
    // rebuilt whole rather than patched.
    tray.DoMenuTaskIcon({4}, *config);
    ASSERT_EQ(tray.menuIcons().size(), 1u);
    int deleted = 0, added = 0;
    for (const auto& c : area.calls) (c.op == 'D' ? deleted : added) += 1;
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(added, 1);
    tray.ClearMenuTaskIcon();
    EXPECT_TRUE(tray.menuIcons().empty());
}

TEST_F(Tray, RightClickAbortsAPlayingMacroOpensNoMenuWhenBusyAndTheMenuOtherwise) {
    tray.ShowMainIcon(true);
    // With a macro playing, a right click aborts it instead of opening a menu.
    shell.playing = true;
    EXPECT_FALSE(RightClickOpensMenu());
    EXPECT_EQ(shell.log, std::vector<std::string>{"abort"});

    shell.playing = false;
    shell.canDoMenu = false;  // a capture runs, a macro is paused or a chooser shows
    EXPECT_FALSE(RightClickOpensMenu());
    EXPECT_EQ(tray.menusShown(), 0);

    shell.canDoMenu = true;
    EXPECT_TRUE(RightClickOpensMenu());
    EXPECT_EQ(tray.menusShown(), 1);
    // The log still holds only the first abort: opening the menu calls no shell command.
    EXPECT_EQ(shell.log, std::vector<std::string>{"abort"});
}

TEST_F(Tray, LeftClickOpensTheEditorOnlyWhenNothingPlaysAndNothingIsBusy) {
    tray.ShowMainIcon(true);
    shell.playing = true;
    // Neither a playing macro nor a busy shell lets a left click through, so the log stays empty
    // until both are clear.
    tray.mainIcon().TrayCallback(0, kTrayLeftButtonUp);
    Settle();
    shell.playing = false;
    shell.canDoMenu = false;
    tray.mainIcon().TrayCallback(0, kTrayLeftButtonUp);
    Settle();
    EXPECT_TRUE(shell.log.empty());
    shell.canDoMenu = true;
    tray.mainIcon().TrayCallback(0, kTrayLeftButtonUp);
    Settle();
    EXPECT_EQ(shell.log, std::vector<std::string>{"editor"});
}

TEST_F(Tray, TheMenuInItsOrderAndItsCommandsReachThePlayer) {
    // The menu is built fresh by MyPopUp and owned by the test; separators appear as "-" in the
    // expected list.
    std::unique_ptr<QMenu> menu = tray.MyPopUp();
    std::vector<std::string> texts;
    for (QAction* a : menu->actions()) texts.push_back(a->isSeparator() ? "-" : a->text().toStdString());
    EXPECT_EQ(texts, (std::vector<std::string>{"&Open Editor", "&Tools", "&Help", "&About", "-",
                                               "&Tessaro Home Page", "-", "&Terminate Tessaro"}));
    // Tools is the second entry and holds its own submenu of two commands.
    QMenu* tools = menu->actions()[1]->menu();
    ASSERT_NE(tools, nullptr);
    ASSERT_EQ(tools->actions().size(), 2);
    EXPECT_EQ(tools->actions()[0]->text(), "&Restore Keyboard and Mouse Hooks");
    EXPECT_EQ(tools->actions()[1]->text(), "&Launch Mouse Locator");

    menu->actions()[0]->trigger();
    tools->actions()[0]->trigger();
    // Index 7 counts the two separators, so it is the last entry, the terminate command.
    menu->actions()[7]->trigger();
    EXPECT_EQ(shell.log, (std::vector<std::string>{"editor", "hooks", "terminate"}));
}

TEST_F(Tray, WhileAMacroRunsTheMainIconShowsEvenWithTheTrayOff) {
    // With the tray off, the main icon shows only while a macro runs, carrying the running tip,
    // and hides again with the product name when it stops.
    tray.ShowRunning(true, false);
    EXPECT_TRUE(tray.mainIcon().Active());
    EXPECT_EQ(tray.mainIcon().ToolTip(), "Macro Is Running - Right Click to Abort");
    tray.ShowRunning(false, false);
    EXPECT_FALSE(tray.mainIcon().Active());
    EXPECT_EQ(tray.mainIcon().ToolTip(), "Tessaro 99");
    tray.ShowMainIcon(true);
    // cacheKey identifies the icon's picture data; equal keys before and after show the same
    // picture was reused rather than built again.
    const qint64 mainPicture = tray.mainIcon().Icon().cacheKey();
    tray.ShowRunning(true, true);
    const qint64 runningPicture = tray.mainIcon().Icon().cacheKey();
    tray.ShowRunning(false, true);
    // With the tray on, the main icon stays after the macro stops.
    EXPECT_TRUE(tray.mainIcon().Active());
    // The pictures are built once, not again for every macro.
    EXPECT_EQ(tray.mainIcon().Icon().cacheKey(), mainPicture);
    tray.ShowRunning(true, true);
    EXPECT_EQ(tray.mainIcon().Icon().cacheKey(), runningPicture);
}

// The menu's commands that start something: the real xdg-open, sent by a private
// mimeapps.list to a handler that writes down what it was given.
class TrayCommands : public ::testing::Test {
protected:
    // Gives xdg-open a private configuration: record.sh is registered as the default handler for
    // https links, help files and Markdown, and the desktop variables are cleared so no
    // desktop-specific opener or BROWSER setting takes precedence over mimeapps.list.
    void SetUp() override {
        EnsureQtApplication();
        const std::string d = dir.path();
        std::filesystem::create_directories(d + "/config");
        std::filesystem::create_directories(d + "/data/applications");
        opened = d + "/opened.txt";
        // Appends, so each opening adds one line of its arguments and several openings can be
        // counted.
        Script(d + "/record.sh", "echo \"$@\" >> " + opened);
        std::ofstream(d + "/data/applications/tessaro-recorder.desktop")
            << "[Desktop Entry]\nType=Application\nName=Recorder\nExec=" << d << "/record.sh %u\n"
            << "MimeType=x-scheme-handler/https;application/winhlp;text/markdown;\n";
        std::ofstream(d + "/config/mimeapps.list")
            << "[Default Applications]\nx-scheme-handler/https=tessaro-recorder.desktop\n"
            << "application/winhlp=tessaro-recorder.desktop\n"
            << "text/markdown=tessaro-recorder.desktop\n";
        ::setenv("XDG_CONFIG_HOME", (d + "/config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (d + "/data").c_str(), 1);
        // The opener picks graphical handlers only on a display; it never connects to it.
        ::setenv("DISPLAY", ":99", 0);
        for (const char* name : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "GNOME_DESKTOP_SESSION_ID",
                                 "KDE_FULL_SESSION", "BROWSER"})
            ::unsetenv(name);
    }
    static void Script(const std::string& path, const std::string& body) {
        std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
        // Replacing the permissions with owner read, write and execute lets the script run.
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    }
    // The opener runs as a separate process, so the file is polled up to 200 times at 50 ms, about
    // 10 s, until it contains the text.
    bool Recorded(const std::string& file, const std::string& what) {
        for (int i = 0; i < 200; ++i) {
            std::ifstream in(file);
            const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            if (text.find(what) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    testing::TempDir dir;
    std::string opened;
    std::vector<std::string> boxes;
    win::ScopedMessageBoxHandler handler{[this](const win::MessageBoxCall& call) {
        boxes.push_back(call.caption + ": " + call.text);
        return win::MbResult::Ok;
    }};
};

TEST_F(TrayCommands, HelpAndTheHomePageOpenThroughTheDesktopsOpener) {
    std::ofstream(dir.file("TESSARO.HLP")) << "help\n";
    // PopHelpClick takes the directory and looks for TESSARO.HLP in it.
    PlayerTray::PopHelpClick(dir.path());
    EXPECT_TRUE(Recorded(opened, dir.file("TESSARO.HLP")));
    // The home page is the README beside the programs.
    std::ofstream(dir.file("README.md")) << "# Tessaro\n";
    PlayerTray::MenuHomePageClick(dir.path());
    EXPECT_TRUE(Recorded(opened, HomePagePath(dir.path())));  // the opener hands on the file
    EXPECT_TRUE(boxes.empty());
}

TEST_F(TrayCommands, AMissingHelpFileOrMouseLocatorIsReportedAndNothingStarts) {
    // The directory named "nothing" is never created, so each command reports its own missing file
    // and none of them starts anything.
    PlayerTray::PopHelpClick(dir.file("nothing"));
    PlayerTray::MenuLaunchClick(dir.file("nothing"));
    PlayerTray::MenuHomePageClick(dir.file("nothing"));
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0], "Error: The help file " + dir.file("nothing") + "/TESSARO.HLP could not be found.");
    EXPECT_EQ(boxes[1], "Error: The mouse locator " + dir.file("nothing") + "/ptrfind could not be found.");
    EXPECT_EQ(boxes[2], "Error: The home page " + dir.file("nothing") + "/README.md could not be found.");
    // The help opened next is the only start the opener ever recorded.
    std::ofstream(dir.file("TESSARO.HLP")) << "help\n";
    PlayerTray::PopHelpClick(dir.path());
    // Waiting for a newline waits for the first complete line the handler writes.
    ASSERT_TRUE(Recorded(opened, "\n"));
    std::ifstream in(opened);
    // Comparing the whole file, not searching it, is what rules out earlier lines.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
              dir.file("TESSARO.HLP") + "\n");
}

TEST_F(TrayCommands, TheMouseLocatorStartsFromBesideThePlayerWithItsParameters) {
    // This ptrfind script overwrites locator.txt with the arguments it was given.
    Script(dir.file("ptrfind"), "echo \"$@\" > " + dir.file("locator.txt"));
    // MenuLaunchClick takes the directory and starts ptrfind from it; its parameters are expected
    // to include "QJX".
    PlayerTray::MenuLaunchClick(dir.path());
    EXPECT_TRUE(Recorded(dir.file("locator.txt"), "QJX"));
    EXPECT_TRUE(boxes.empty());
}

TEST_F(TrayCommands, TheAboutBoxOpensOnce) {
    PlayerTray::MenuAboutClick();
    // A second click while the box is open does not open another.
    PlayerTray::MenuAboutClick();
    int open = 0;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<TAboutBox*>(w); box && box->isVisible()) {
            ++open;
            EXPECT_EQ(box->windowTitle(), "About");
        }
    EXPECT_EQ(open, 1);
    // The box is closed so it stays out of later tests' window lists.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<TAboutBox*>(w)) box->close();
}

}  // namespace
}  // namespace tessaro
