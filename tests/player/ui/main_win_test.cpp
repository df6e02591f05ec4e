// The player's main window as the player builds it, on the simulated desktop: what its
// tray icon shows and what the pause window is told about the macro that runs.
#include "player/ui/main_win.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

#include "foundation/config_record.h"
#include "foundation/settings.h"
#include "macro/macro_file.h"
#include "tests/support/sim_platform_test.h"
#include "platform/message_box.h"
#include "platform/messages.h"
#include "player/ui/message_windows.h"
#include "protocol/glob_data.h"
#include "protocol/hotkey_names.h"
#include "protocol/window_messages.h"
#include "tests/support/qt_app.h"
#include "tests/support/temp_dir.h"

namespace tessaro {
namespace {

// The same value is the macro's activation code and the hot-key message's first parameter, and the
// pause caption is built from HotKeyNames of it, so all three must stay one constant.
constexpr int kCtrlAltK = 154;

class MainWin : public testing::SimPlatformTest {
protected:
    void SetUp() override {
        // The Qt application must exist before any widget is made; RecentFiles[0] names the macro
        // file the window opens, so a test writes that file before calling Start.
        EnsureQtApplication();
        LoadAllSettings(*config, win::kDefaultScreenSize);
        config->RecentFiles[0] = dir.file("TESRO.QTM");
    }
    // Drops the window here, while the platform, config and glob data it was created from still
    // exist.
    void TearDown() override { main.reset(); }
    void Start() {
        main = TMainWin::Create(platform, *config, *glob, {"/EN"});
        ASSERT_NE(main, nullptr);
    }

    testing::TempDir dir;
    // Answers every message box with Ok, so no box waits for a click during a test.
    win::ScopedMessageBoxHandler boxes{[](const win::MessageBoxCall&) { return win::MbResult::Ok; }};
    std::unique_ptr<TConfigRecord> config = std::make_unique<TConfigRecord>();
    std::unique_ptr<TGlobData> glob = std::make_unique<TGlobData>();
    std::unique_ptr<TMainWin> main;
};

TEST_F(MainWin, TrayTipIsTheProductNameFromTheStartAndWhileNoMacroRuns) {
    Start();
    EXPECT_EQ(main->mainIcon().ToolTip(), "Tessaro 99");
}

TEST_F(MainWin, PauseWindowOfAHotKeyMacroNamesItAndItsKeyAndTheTipSaysItRuns) {
    TMacroRecord rec{};
    rec.Nickname = "Waits For Me";
    rec.Scope = scGlobal;
    rec.ActivationCode = kCtrlAltK;
    rec.Enabled = 1;
    SetMacroText(rec, "<PAUSE>");
    ASSERT_TRUE(CreateEmptyMacroFile(win::FsPath::FromStored(config->RecentFiles[0].str())).ok());
    ASSERT_TRUE(WriteMacroRecordAt(win::FsPath::FromStored(config->RecentFiles[0].str()), 1, rec).ok());
    Start();

    QString caption, nickname;
    std::string tip;
    // The tip changes once the macro has run a moment: looked at until it does (or 10 s).
    QTimer look;
    int looks = 0;
    // Runs on the 10 ms timer while SendMessage is still handling the hot key; the checks after
    // SendMessage rely on the values being filled in here.
    QObject::connect(&look, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* pause = qobject_cast<TPauseMacro*>(w);
            if (!pause || !pause->isVisible()) continue;
            tip = main->mainIcon().ToolTip();
            // For up to 1000 looks at 10 ms, about 10 s, the tip is waited for; after that the
            // current tip is taken as it is.
            if (tip == "Tessaro 99" && ++looks < 1000) return;
            caption = pause->windowTitle();
            nickname = pause->NicknameLabel->text();
            look.stop();
            // Aborting ends the paused macro, which lets SendMessage return.
            pause->AbortButton->click();
        }
    });
    look.start(10);
    platform.messages().SendMessage(main->Handle(), WM_HOTKEY_FIRED, kCtrlAltK, 0);
    EXPECT_EQ(caption.toStdString(), "Pause (" + HotKeyNames(kCtrlAltK) + ")");
    EXPECT_EQ(nickname, "Waits For Me");
    EXPECT_EQ(tip, "Macro Is Running - Right Click to Abort");
    EXPECT_EQ(main->mainIcon().ToolTip(), "Tessaro 99");
}

}  // namespace
}  // namespace tessaro
