/*
 * Exercises the system commands of ProgramsWindowsSystemFamily through SystemRig. SystemRig wires
 * the family to sim settings, printers, power, desktop and window control, a fresh TGlobData, a
 * recording link and hook callbacks that log into hookCalls. RepeatDelayMs, RepeatRate and
 * SpecialFolder are also called directly. The other tests play macros and then inspect the sims,
 * the glob data, the link and the shown messages. The sims are process-wide objects that each
 * SystemRig resets, and hookCalls is cleared there too, while nextHook keeps counting across
 * tests.
 */
#include "player/commands/system.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/sim/sim_desktop.h"
#include "platform/sim/sim_system_settings.h"
#include "platform/sim/sim_window_control.h"
#include "protocol/glob_data.h"
#include "tests/player/engine/interpreter_doubles.h"
#include "tests/player/engine/recording_link.h"
#include "tests/support/unpacked.h"

namespace tessaro::testing {
namespace {

// The handle the next hook install returns, raised by one per install. It is never reset, so
// checks read it relative to its current value.
std::uint32_t nextHook = 100;
std::vector<std::string> hookCalls;

struct SystemRig : Rig {
    SystemRig() {
        // Member initialisers bind the references before this body runs. Assigning fresh objects
        // through them resets the shared sims, so an earlier test's state cannot leak in.
        settings = win::sim::SimSystemSettings{};
        printers = win::sim::SimPrinters{};
        power = win::sim::SimPower{};
        hookCalls.clear();
        glob = std::make_unique<TGlobData>();
        // The callbacks install the keyboard hook, install the mouse hook and remove a hook, in
        // that order. Each logs its call, so the order of a rehook can be checked.
        HookCalls hooks{[] {
                            hookCalls.push_back("kbd");
                            return nextHook++;
                        },
                        [] {
                            hookCalls.push_back("mouse");
                            return nextHook++;
                        },
                        [](std::uint32_t h) { hookCalls.push_back("unhook " + std::to_string(h)); }};
        families.Register(CommandFamilyId::ProgramsWindowsSystem,
                          std::make_unique<ProgramsWindowsSystemFamily>(
                              SystemServices{win::sim::TheSimDesktop(), win::sim::TheSimWindowControl(),
                                             settings, printers, power, *glob, link, hooks}));
    }
    win::sim::SimSystemSettings& settings = win::sim::TheSimSystemSettings();
    win::sim::SimPrinters& printers = win::sim::TheSimPrinters();
    win::sim::SimPower& power = win::sim::TheSimPower();
    std::unique_ptr<TGlobData> glob;
    RecordingLink link;
};

TEST(RepeatSettings, DelayAndSpeedSpanTheirRanges) {
    // The delay is 250 ms per step plus 250, so step 3 gives 1000. Steps beyond either end are
    // clamped.
    EXPECT_EQ(RepeatDelayMs(0), 250);
    EXPECT_EQ(RepeatDelayMs(1), 500);
    EXPECT_EQ(RepeatDelayMs(3), 1000);
    EXPECT_EQ(RepeatDelayMs(9), 1000);
    EXPECT_EQ(RepeatDelayMs(-1), 250);
    EXPECT_DOUBLE_EQ(RepeatRate(0), 2.5);
    EXPECT_DOUBLE_EQ(RepeatRate(31), 30.0);
    // The rate runs in a straight line from 2.5 at step 0 to 30 at step 31. Step 15 gives 2.5 +
    // 27.5 × 15 / 31 ≈ 15.81.
    EXPECT_NEAR(RepeatRate(15), 15.81, 0.01);
    EXPECT_DOUBLE_EQ(RepeatRate(99), 30.0);
}

TEST(SystemCommands, KeyboardAndScreenSaverSettingsKeepWhatTheyDoNotName) {
    SystemRig rig;
    rig.Play("<KEYDEL:2><KEYSPD:31>");
    EXPECT_EQ(rig.settings.repeatDelayMs, 750);
    EXPECT_DOUBLE_EQ(rig.settings.repeatRate, 30.0);
    // SSTIME takes minutes, so 15 becomes a timeout of 900 seconds. The fields it does not name
    // stay at their defaults.
    rig.Play("<SSTIME:15>");
    EXPECT_EQ(rig.settings.saver, (win::ScreenSaver{900, 600, 1, 1}));
    rig.Play("<SSON>");
    EXPECT_EQ(rig.settings.saverActivations, 1);
    // SSOFF sets the timeout to 0. The SSON that follows has nothing to start, and WBSIZE changes
    // none of the checked settings.
    rig.Play("<SSOFF><SSON><WBSIZE:05>");
    EXPECT_EQ(rig.settings.saver, (win::ScreenSaver{0, 600, 1, 1}));
    EXPECT_EQ(rig.settings.saverActivations, 1);  // off: nothing to start
    EXPECT_TRUE(rig.windows.messages.empty());
}

TEST(SystemCommands, DisplayModeByIndexWithItsThreeOutcomes) {
    SystemRig rig;
    // Index 001 picks the second mode. Marking the third mode as refused makes switching to it
    // fail.
    rig.settings.modes = {{1024, 768, 1 << 24, 60}, {800, 600, 1 << 24, 60}, {640, 480, 1 << 24, 75}};
    rig.settings.refusedModes = {rig.settings.modes[2]};
    rig.Play("<SCREEN:001>");
    ASSERT_EQ(rig.settings.modeChanges.size(), 1u);
    EXPECT_EQ(rig.settings.modeChanges[0].width, 800);
    EXPECT_TRUE(rig.windows.messages.empty());
    // An index with no mode and a refused mode each show their own error in the same caption.
    rig.Play("<SCREEN:999>");
    rig.Play("<SCREEN:002>");
    ASSERT_EQ(rig.windows.messages.size(), 2u);
    EXPECT_EQ(rig.windows.messages[0].caption, "Macro Execution Error");
    EXPECT_EQ(rig.windows.messages[0].text,
              "The specified Screen Display Settings does not exist on this computer.");
    EXPECT_EQ(rig.windows.messages[1].text,
              "The attempt to switch to the specified Screen Display Settings failed.");
    EXPECT_EQ(rig.Play("<SCREEN:999>z"), "z");  // the macro goes on
}

TEST(SystemCommands, DefaultPrinterMatchesTheNameExactly) {
    SystemRig rig;
    rig.printers.names = {"Office", "Lab"};
    // The match is case-sensitive, so "office" is not found and the default printer stays unset.
    rig.Play("<DEFPRT:office>");
    ASSERT_EQ(rig.windows.messages.size(), 1u);
    EXPECT_EQ(rig.windows.messages[0].text, "The specified Default Printer does not exist on this computer.");
    EXPECT_TRUE(rig.printers.defaultPrinter.empty());
    rig.Play("<DEFPRT:Lab>");
    EXPECT_EQ(rig.printers.defaultPrinter, "Lab");
    EXPECT_EQ(rig.windows.messages.size(), 1u);
}

TEST(SystemCommands, PowerAsksFirstAndCallsOnlyWhenAllowed) {
    SystemRig rig;
    rig.power.answer = "challenge";
    // Each of the first three commands asks whether it may run before acting, and "challenge"
    // counts as allowed. LOGOFF ends the session without asking.
    rig.Play("<REBOOT><SHUTDOWN><POWEROFF><LOGOFF>");
    EXPECT_EQ(rig.power.calls, (std::vector<std::string>{"can reboot", "reboot", "can halt", "halt",
                                                         "can poweroff", "poweroff", "endsession"}));
    rig.power.calls.clear();
    rig.power.answer = "no";
    rig.Play("<POWEROFF>");
    // With the answers "no" and empty, only the question is asked and nothing else happens.
    rig.power.answer = "";  // no manager to ask
    rig.Play("<REBOOT>");
    EXPECT_EQ(rig.power.calls, (std::vector<std::string>{"can poweroff", "can reboot"}));
    EXPECT_TRUE(rig.windows.messages.empty());  // power fails silently
}

TEST(SystemCommands, FunctionsWithoutCounterpartSayNotAvailableAndTheMacroGoesOn) {
    SystemRig rig;
    rig.power.answer = "na";
    // With the answer "na", suspend reports not available, as do the three commands with no
    // desktop counterpart. EMPTYBIN shows nothing.
    EXPECT_EQ(rig.Play("<UNDOCK><RUNFF><EXPCP><SUSPEND><EMPTYBIN>ok"), "ok");
    std::vector<std::string> shown;
    for (const char* name : {"Eject PC", "Run Find Files", "Open Explorer", "Suspend"})
        shown.push_back(std::string(name) + " Error|This function is not available on this desktop.");
    EXPECT_EQ(rig.windows.Shown(), shown);
}

TEST(SystemCommands, SpecialFoldersOpenTheDesktopsCounterparts) {
    ::setenv("XDG_DATA_HOME", "/tmp/data-home", 1);
    ::setenv("XDG_CONFIG_HOME", "/tmp/config-home", 1);
    SystemRig rig;
    rig.Play("<EXPPF><EXPSU><EXPFT><EXPMC><EXPRB><EXPNW><EXPRD><EXPLORE:/srv/share>");
    EXPECT_EQ(rig.desktop.opened,
              (std::vector<std::string>{"/tmp/data-home/applications", "/tmp/config-home/autostart",
                                        "/tmp/data-home/fonts", "/", "trash:///", "network:///", "recent:///",
                                        "/srv/share"}));
    // Some folder kinds resolve to a path and others to the empty string.
    EXPECT_FALSE(SpecialFolder(TokenKind::ExpDt).empty());
    EXPECT_FALSE(SpecialFolder(TokenKind::ExpUd).empty());
    EXPECT_TRUE(SpecialFolder(TokenKind::ExpCp).empty());
    EXPECT_TRUE(SpecialFolder(TokenKind::ExpPr).empty());
    EXPECT_TRUE(SpecialFolder(TokenKind::ExpFv).empty());
    EXPECT_TRUE(rig.windows.messages.empty());
}

TEST(SystemCommands, WallpaperFormsAndTheRehook) {
    SystemRig rig;
    // Existing hook handles, so the rehook has something to remove first.
    rig.glob->KeyboardHook = 7;
    rig.glob->MouseHook = 8;
    // A negative offset sign first, or after the padding as older files have it.
    rig.Play("<WALLT:/p/a.png><WALLP:0012,0034/p/b.png><WALLP:-005,00-7/p/c.png><DOHOOK>");
    EXPECT_EQ(rig.settings.wallpapers,
              (std::vector<std::string>{"/p/a.png 0 0 0", "/p/b.png 3 12 34", "/p/c.png 3 -5 -7"}));
    // Each hook is removed before it is installed again, keyboard first.
    EXPECT_EQ(hookCalls, (std::vector<std::string>{"unhook 7", "kbd", "unhook 8", "mouse"}));
    // The new handles are stored back in the glob data. The link receives one 'U' message for each
    // hook, as the next checks show.
    EXPECT_EQ(Unpacked(rig.glob->KeyboardHook), nextHook - 2);
    EXPECT_EQ(Unpacked(rig.glob->MouseHook), nextHook - 1);
    EXPECT_EQ(rig.link.Count('U', ggKeyHook), 1);
    EXPECT_EQ(rig.link.Count('U', ggMouseHook), 1);
    EXPECT_TRUE(rig.windows.messages.empty());
}

TEST(SystemCommands, AWallpaperNoDesktopShowsIsReportedAndTheMacroGoesOn) {
    SystemRig rig;
    rig.settings.wallpaperAnswer = win::WallpaperChange::NotTaken;
    // A wallpaper the desktop will not take is reported, but the macro continues. Play's result
    // accumulates across the rig's plays, so the second play returns "ab".
    EXPECT_EQ(rig.Play("<WALLC:/p/a.png>a"), "a");
    rig.settings.wallpaperAnswer = win::WallpaperChange::NotAPicture;
    EXPECT_EQ(rig.Play("<WALLS:/p/b.txt>b"), "ab");
    ASSERT_EQ(rig.windows.messages.size(), 2u);
    EXPECT_EQ(rig.windows.messages[0].caption, "Macro Execution Error");
    EXPECT_EQ(
        rig.windows.messages[0].text,
        "The wallpaper could not be set to \"/p/a.png\": the desktop that is running does not take it.");
    EXPECT_EQ(rig.windows.messages[1].text,
              "The wallpaper file \"/p/b.txt\" could not be read as a picture.");
}

}  // namespace
}  // namespace tessaro::testing
