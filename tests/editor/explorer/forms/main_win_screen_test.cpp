// The main window on small screens and with damaged bounds: it never opens larger than the
// screen's work area, its button rows never widen it, and the show command the editor was
// started with is applied once. Pictures at 800 x 600 and 1280 x 800 under build/screens/.
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "editor/explorer/main_win.h"
#include "foundation/settings.h"
#include "platform/window_control.h"
#include "tests/editor/explorer/forms/main_win_fixture.h"
#include "widgets/page_control.h"
#include "widgets/screen_fit.h"

namespace tessaro {
namespace {

namespace fs = std::filesystem;

class MainWinScreen : public testing::MainWinFixture {
protected:
    void SetUp() override { SetUpSandbox("mws"); }
    void Open() {
        // Each call builds a new window with "-PWV" as its only argument and assigns it over any
        // earlier one, which the unique pointer then destroys.
        window = std::make_unique<TMainWin>(platform, config, glob, std::vector<std::string>{"-PWV"});
        window->show();
        // Handles the events queued by show, so the geometry read afterwards is the one the window
        // has actually taken.
        QApplication::processEvents();
    }
    // The primary screen's available geometry, which leaves out the space taken by panels and
    // docks, is the area the window must fit in.
    static QRect WorkArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }
};

TEST_F(MainWinScreen, ADamagedSettingsFileStillOpensAWindowInsideTheScreen) {
    // Widths far wider than any screen, a left edge far off to the left and a negative top,
    // written with CRLF line ends.
    std::ofstream(dir + "/TESRO.INI") << "[Main Window]\r\nWidth=999999999\r\nHeight=1000\r\nLeft=-999999\r\n"
                                         "Top=-20\r\nCategory Width=99999999\r\nCol 1 Width=99999999\r\n"
                                         "Show Category=Yes\r\nUse Speed=Yes\r\n";
    const win::ScreenSize screen = platform.windowControl().Screen();
    // Loading must clamp against the given screen size. On an 800-wide screen, for example, the
    // checks below allow a main width of at most 800 and a category width of at most 400, and
    // neither limit falls below 150.
    LoadAllSettings(config, screen);
    // Set after loading, so these two fields are decided here and not by the damaged file.
    config.FirstUse = false;
    config.RecentFiles[0] = file;
    EXPECT_LE(config.MainWidth, std::max(screen.width, 150));
    EXPECT_LE(config.CategoryWidth, std::max(screen.width / 2, 150));
    EXPECT_LE(config.Col1Width, screen.width);
    // Kept in scope to the end of the test, so it is in effect while the window is opened and
    // checked.
    ScreenFit fit;  // as the editor places its windows
    Open();
    // Waits up to 3000 ms, since the frame may still move after show. On failure the message
    // prints the frame as x,y widthxheight.
    EXPECT_TRUE(QTest::qWaitFor([&] { return WorkArea().contains(window->frameGeometry()); }, 3000))
        << window->frameGeometry().x() << "," << window->frameGeometry().y() << " "
        << window->frameGeometry().width() << "x" << window->frameGeometry().height();
    // The huge Category Width must not let the category panel take the whole window.
    EXPECT_LT(window->CategoryPanel()->width(), window->width());
    // What the next start reads back is as usable.
    window->close();
    // Read again after close, so the values checked are what closing the window left in the file.
    TConfigRecord again;
    LoadAllSettings(again, screen);
    EXPECT_TRUE(WorkArea().contains(QRect(again.MainLeft, again.MainTop, again.MainWidth, again.MainHeight)));
}

TEST_F(MainWinScreen, ButtonRowsNeverWidenTheWindowAndPicturesAreTaken) {
    // The pictures go to the screens folder beside the test binary's folder, and the folder is
    // created when missing.
    const fs::path screens = fs::path(TESSARO_TEST_BIN_DIR) / ".." / "screens";
    fs::create_directories(screens);
    // One enabled global macro is written at index -1, so each picture shows the list with a row
    // in it.
    TMacroRecord r{};
    r.Nickname = "Open the mail";
    r.ActivationCode = 5;
    r.Scope = scGlobal;
    r.Enabled = 1;
    ASSERT_TRUE(WriteMacroRecordAt(win::FsPath::FromOs(file), -1, r).ok());
    // Four combinations of speed strip or button rows, with the category panel hidden or shown.
    // Open runs after the settings are changed, so each combination gets a freshly built window.
    for (bool speed : {true, false}) {
        for (bool category : {false, true}) {
            config.UseSpeed = speed;
            config.ShowCategory = category;
            Open();
            for (const QSize size : {QSize(800, 600), QSize(1280, 800)}) {
                window->resize(size);
                QApplication::processEvents();
                // The window must take exactly the asked size. A minimum size above 800 x 600 from
                // the button rows would make this fail.
                EXPECT_EQ(window->size(), size) << speed << category;
                // Page 1 comes first, so the picture below is taken with page 0 showing.
                for (int page : {1, 0}) {
                    window->Pages()->setCurrentIndex(page);
                    QApplication::processEvents();
                    EXPECT_LE(window->minimumSizeHint().width(), 800) << speed << category << page;
                    EXPECT_LE(window->minimumSizeHint().height(), 600) << speed << category << page;
                }
                if (speed) {
                    // Pictures, not texts: every button fits the strip, none is behind its
                    // overflow button.
                    auto* more = window->SpeedStrip()->findChild<QToolButton*>("qt_toolbar_ext_button");
                    EXPECT_TRUE(more == nullptr || !more->isVisible()) << size.width() << category;
                }
                // Pictures are taken only without the category panel: four in all, speed and
                // buttons at each of the two sizes.
                if (category) continue;
                const std::string name = std::string("TMainWin-") + (speed ? "speed-" : "buttons-") +
                                         std::to_string(size.width()) + "x" + std::to_string(size.height()) +
                                         ".png";
                EXPECT_TRUE(window->grab().save(QString::fromStdString((screens / name).string())));
            }
        }
    }
}

TEST_F(MainWinScreen, TheStartsShowCommandIsAppliedAtTheFirstActivationOnly) {
    struct Case {
        const char* show;
        Qt::WindowState state;
    } cases[] = {{"minimized", Qt::WindowMinimized}, {"3", Qt::WindowMaximized}, {"", Qt::WindowNoState}};
    for (const Case& c : cases) {
        ::setenv("TESSARO_SHOW", c.show, 1);
        window = std::make_unique<TMainWin>(platform, config, glob, std::vector<std::string>{"-PWV"});
        ::unsetenv("TESSARO_SHOW");
        window->show();
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get())) << c.show;
        // The activation applies the command on the loop's next turn.
        QApplication::processEvents();
        // Only the minimized and maximized bits are compared, since the active flag is also set at
        // this point.
        EXPECT_EQ(window->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized), c.state) << c.show;
        // Restored by the user, it stays so when it is active again.
        window->showNormal();
        // Destroyed at the end of each pass through the loop.
        QWidget other;
        other.show();
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        QApplication::processEvents();
        EXPECT_EQ(window->windowState() & (Qt::WindowMinimized | Qt::WindowMaximized), Qt::WindowNoState)
            << c.show;
    }
}

}  // namespace
}  // namespace tessaro
