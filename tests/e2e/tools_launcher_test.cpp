// A launcher placed on the desktop for a macro, started the way a desktop starts it
// (`gio launch`), asks the running player to play that macro into the focused window.
#include <gtest/gtest.h>

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>

#include "editor/model/tools/desktop_launcher.h"
#include "macro/macro_file.h"
#include "macro/macro_record.h"
#include "player_process.h"
#include "tests/support/child_process.h"
#include "tests/support/key_target.h"
#include "typed_marker.h"
#include "player_desktop.h"

namespace tessaro::testing {
namespace {

using namespace std::chrono_literals;

// Runs a program to its end, its output added to `log`; its exit status, or -1.
int RunLogged(const std::vector<std::string>& args, const std::string& log) {
    return RunToEnd(args, ChildOptions().Out(log).ErrToOut().Appending());
}

class DesktopLauncher : public PlayerDesktop {
protected:
    DesktopLauncher() : PlayerDesktop("640x480x24", "LAUNCH.QTM") {}
};

TEST_F(DesktopLauncher, GioLaunchOfAPlacedLauncherPlaysItsMacro) {
    TMacroRecord rec{};
    rec.Nickname = "Greet 100%";  // a blank to quote and a "%" to double
    rec.Scope = scGlobal;
    rec.ActivationCode = acNone;
    rec.Enabled = 1;
    rec.IconName = "MAIN";
    SetMacroText(rec, "launched");
    ASSERT_TRUE(WriteMacroRecordAt(win::FsPath::FromOs(file_), 1, rec).ok());

    KeyTarget target(xvfb_.Open(), "Launch Target");
    ASSERT_TRUE(target.ok());
    ASSERT_TRUE(target.Focus());
    PlayerProcess player(*box_, {"/F" + file_, "/EN"}, "player.log");
    ASSERT_TRUE(player.started());
    ASSERT_NE(WaitForPlayerWindow(), 0u) << player.Log();

    QImage picture(32, 32, QImage::Format_ARGB32);
    picture.fill(Qt::darkBlue);
    const LauncherPlace place{box_->file("Desktop"), box_->file("Launchers"), BuiltPlayer()};
    std::filesystem::create_directories(place.DesktopDir);
    ASSERT_EQ(PlaceLauncher(place, std::string(rec.Nickname.view()), {"TESRUN", picture}), "");
    const std::string launcher = place.DesktopDir + "/" + LauncherFileName(std::string(rec.Nickname.view()));
    struct stat st {};
    ASSERT_EQ(::stat(launcher.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0755u);

    const std::string log = box_->file("tools.log");
    EXPECT_EQ(RunLogged({"desktop-file-validate", launcher}, log), 0) << ReadText(log) << ReadText(launcher);
    ASSERT_EQ(RunLogged({"gio", "launch", launcher}, log), 0) << ReadText(log);
    EXPECT_TRUE(target.WaitUntil([&] { return target.Typed().size() >= 8; }, 15s))
        << player.Log() << ReadText(log);
    EXPECT_EQ(TypedWhenCaughtUp(keyboard_, target), "launched");
    EXPECT_EQ(player.Stop(SIGTERM), 0) << player.Log();
}

}  // namespace
}  // namespace tessaro::testing
