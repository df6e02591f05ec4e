/*
 * Tests the sweepstakes pages from MakeSweepPages directly through MiscForm and their
 * WizardPageEvents hooks. Launching a typed address runs the real xdg-open, which RecordingOpener
 * redirects to a script that logs the address it was given. Leaving page 72 needs a helper script
 * at SweepHelperPath; without it Leaving refuses with a box. With the helper present, the wizard
 * is minimized, capture turns on, and the helper is handed a window number. Messages sent to that
 * window fill the capture file until an end message restores the wizard. Closing during a
 * recording releases the capture.
 */
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "editor/model/wizard/sweep_pages.h"
#include "macro/capture_file.h"
#include "editor/wizard/t_quick_wiz.h"
#include "misc_form.h"
#include "platform/messages.h"
#include "tests/editor/commands/dialog_harness.h"
#include "tests/support/temp_dir.h"
#include "tests/support/unpacked.h"
#include "tests/support/wait_for.h"

namespace tessaro {
namespace {

using namespace testing;  // the dialog harness's steps and the forms

struct SweepForm : MiscForm {
    // The pages get their messages object from the form's platform, so the tests can send to the
    // recording window through the same object.
    SweepForm() : MiscForm([](win::Platform& platform) { return MakeSweepPages(platform.messages()); }) {}
    std::string helperArgs() const { return rig.dir.file("helper-args"); }
    // The page group must also implement WizardPageEvents; a reference dynamic_cast throws if it
    // does not.
    WizardPageEvents& events() { return dynamic_cast<WizardPageEvents&>(group()); }
    void AddHelper() {
        // The helper writes all of its arguments to helper-args, where the test reads the window
        // number.
        WriteScript(wizard::SweepHelperPath(rig.dir.path()), "echo \"$@\" > \"" + helperArgs() + "\"");
    }
};

// The real xdg-open, sent by a private mimeapps.list to a handler that writes down the
// address it was given; the environment comes back as it was.
class RecordingOpener {
public:
    explicit RecordingOpener(const std::string& dir) : log_(dir + "/opened") {
        std::filesystem::create_directories(dir + "/config");
        std::filesystem::create_directories(dir + "/data/applications");
        WriteScript(dir + "/record.sh", "echo \"$@\" >> \"" + log_ + "\"");
        // The desktop entry registers record.sh as the http scheme handler, and %u passes it the
        // address.
        std::ofstream(dir + "/data/applications/tessaro-recorder.desktop")
            << "[Desktop Entry]\nType=Application\nName=Recorder\nExec=" << dir << "/record.sh %u\n"
            << "MimeType=x-scheme-handler/http;\n";
        std::ofstream(dir + "/config/mimeapps.list")
            << "[Default Applications]\nx-scheme-handler/http=tessaro-recorder.desktop\n";
        // xdg-open reads its handlers from these folders, so only the entries written above are
        // found.
        Set("XDG_CONFIG_HOME", dir + "/config");
        Set("XDG_DATA_HOME", dir + "/data");
        // The opener picks graphical handlers only on a display; it never connects to it.
        if (!std::getenv("DISPLAY")) Set("DISPLAY", ":99");
        // These are unset so that no desktop-specific opener or BROWSER setting is used instead of
        // mimeapps.list.
        for (const char* name : {"XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "GNOME_DESKTOP_SESSION_ID",
                                 "KDE_FULL_SESSION", "BROWSER"})
            Unset(name);
    }
    ~RecordingOpener() {
        // Values are restored in reverse order, so a variable saved more than once ends up with
        // the value it had first.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second) {
                ::setenv(it->first.c_str(), it->second->c_str(), 1);
            } else {
                ::unsetenv(it->first.c_str());
            }
        }
    }
    // Reads the first line the handler logged; the handler runs in another process, started by the
    // opener.
    std::string Opened() const { return FirstLineWithin(log_); }

private:
    void Keep(const char* name) {
        const char* value = std::getenv(name);
        // An unset variable is kept as nullopt, so the destructor unsets it again instead of
        // setting it to empty.
        saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
    }
    void Set(const char* name, const std::string& value) {
        Keep(name);
        ::setenv(name, value.c_str(), 1);
    }
    void Unset(const char* name) {
        Keep(name);
        ::unsetenv(name);
    }

    std::string log_;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST(WizardSweepPages, LaunchOpensTheTypedPageAndRefusesAnEmptyAddress) {
    SweepForm form;
    RecordingOpener opener(form.rig.dir.path());
    RecordedBoxes boxes;
    // An address made only of spaces counts as empty and is refused with an error box.
    Type(form.Window(), "P71URL", "   ");
    Click(form.Window(), "P71Launch");
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_EQ(boxes.calls[0].text, "No web page has been entered.  Please correct.");
    EXPECT_EQ(boxes.calls[0].caption, "Error");

    Type(form.Window(), "P71URL", " prizes.example.org/enter?id=7 ");
    Click(form.Window(), "P71Launch");
    EXPECT_EQ(opener.Opened(), "http://prizes.example.org/enter?id=7");
    EXPECT_EQ(boxes.calls.size(), 1u);
}

TEST(WizardSweepPages, NextOnTheInstructionsIsRefusedWhenTheHelperIsMissing) {
    SweepForm form;
    RecordedBoxes boxes;
    // Without the helper, leaving page 72 is refused, the wizard is not minimized, and capture
    // stays off; page 71 has no such check.
    EXPECT_FALSE(form.events().Leaving(72, form));
    ASSERT_EQ(boxes.calls.size(), 1u);
    EXPECT_NE(boxes.calls[0].text.find("could not be found"), std::string::npos);
    EXPECT_FALSE(form.Window()->isMinimized());
    EXPECT_EQ(+form.rig.glob->CaptureOn, 0);
    EXPECT_TRUE(form.events().Leaving(71, form));
}

TEST(WizardSweepPages, TheRecordingHidesTheWizardTakesTheTypedTextAndBringsItBack) {
    SweepForm form;
    form.AddHelper();
    ASSERT_TRUE(form.events().Leaving(72, form));
    EXPECT_TRUE(form.Window()->isMinimized());
    EXPECT_EQ(+form.rig.glob->CaptureOn, 1);

    // The helper is told which window ends the recording.
    const std::string args = FirstLineWithin(form.helperArgs());
    // The arguments begin with "QJX " followed by the window number; substr(4) drops that prefix.
    ASSERT_EQ(args.rfind("QJX ", 0), 0u) << args;
    const auto window = static_cast<win::HWND>(std::stoul(args.substr(4)));
    EXPECT_EQ(Unpacked(form.rig.glob->CapWnd), window);
    // Each character goes out with 0x403 in the last argument; 0x404 ends the recording, so the
    // capture file holds only what was sent before it.
    for (char c : std::string("Ann Lee")) form.rig.platform.messages().SendMessage(window, 0x403, 1000, c);
    form.rig.platform.messages().SendMessage(window, 0x404, 0, 0);
    form.rig.platform.messages().SendMessage(window, 0x403, 1000, '!');  // after the end: ignored

    EXPECT_FALSE(form.Window()->isMinimized());
    EXPECT_TRUE(form.Window()->isVisible());
    EXPECT_EQ(+form.rig.glob->CaptureOn, 0);
    EXPECT_EQ(+form.rig.glob->CapWndOn, 0);
    EXPECT_EQ(ReadText(CaptureFilePath(win::FsPath::FromOs(form.rig.dir.path())).Os()), "Ann Lee");
}

TEST(WizardSweepPages, ClosingTheWizardDuringARecordingReleasesTheCapture) {
    SweepForm form;
    form.AddHelper();
    ASSERT_TRUE(form.events().Leaving(72, form));
    EXPECT_TRUE(form.events().Recording());
    // Closing mid-recording ends the recording and clears both capture flags.
    form.events().Closing(form);
    EXPECT_FALSE(form.events().Recording());
    EXPECT_EQ(+form.rig.glob->CaptureOn, 0);
    EXPECT_EQ(+form.rig.glob->CapWndOn, 0);
}

}  // namespace
}  // namespace tessaro
