/*
 * Checks how programs are launched. The tests cover parsing of each LAUNCH token form into a
 * LaunchRequest, the failure text for each result code, and the splitting of a parameter string
 * into argument words. They also cover the mapping of errno values and opener statuses to result
 * codes, and real process starts through win::Launcher in a per-process temporary directory.
 * WindowStateWatch is exercised on the process-wide sim desktop, applying a window state to the
 * first new window of the watched process tree. The Launches command is run on a Rig to see when
 * it finishes and when it ends the macro.
 */
#include "player/commands/programs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>

#include "platform/sim/sim_desktop.h"
#include "platform/sim/sim_window_control.h"
#include "tests/player/engine/interpreter_doubles.h"

namespace tessaro::testing {
namespace {

// Recognises a token at offset 0 and records a non-fatal failure if none is found, before
// converting the token.
LaunchRequest Read(std::string_view text) {
    const Token token = Recognise(text, 0);
    EXPECT_NE(token.kind, TokenKind::None) << text;
    return ReadLaunch(token);
}

TEST(LaunchTokens, ArgumentsWaitsAndTitlesOfEveryForm) {
    auto r = Read("<LAUNCH:notepad.exe<PARAM>c:\\a.txt>");
    EXPECT_EQ(r.file, "notepad.exe");
    EXPECT_EQ(r.parameters, "c:\\a.txt");
    EXPECT_EQ(r.windowState, 0);
    EXPECT_TRUE(r.title.empty());

    // The two digits after the colon give afterSeconds, and the digit after the file name gives
    // windowState.
    r = Read("<LAUNCHDEL:07viewer2\x01>");
    EXPECT_EQ(r.file, "viewer");
    EXPECT_EQ(r.windowState, 2);
    EXPECT_EQ(r.afterSeconds, 7);

    // The YES form sets activateFirst and keeps the default windowSeconds. The nested LAUNCH token
    // supplies the file.
    r = Read("<LAUNCHYES:05Untitled<LAUNCH:notepad.exe>");
    EXPECT_EQ(r.title, "Untitled");
    EXPECT_TRUE(r.activateFirst);
    EXPECT_EQ(r.windowSeconds, kDefaultWindowSeconds);
    EXPECT_EQ(r.file, "notepad.exe");

    // Four digits give afterSeconds 01 and windowSeconds 20. The title is cut to its first 30
    // characters, so it ends with the blank after "thirty".
    r = Read("<LAUNCHNO2:0120A title that runs past thirty characters<LAUNCH:app<PARAM>-v>");
    EXPECT_EQ(r.afterSeconds, 1);
    EXPECT_EQ(r.windowSeconds, 20);
    EXPECT_EQ(r.title, "A title that runs past thirty ");
    EXPECT_FALSE(r.activateFirst);
    EXPECT_EQ(r.file, "app");
    EXPECT_EQ(r.parameters, "-v");
}

TEST(LaunchTokens, FailureTextsByResultCode) {
    struct Row {
        int code;
        std::string reason;
    };
    // Code 0 reads as out of memory, and any code without a text of its own, such as 1040, reads
    // as an unknown error with its number.
    for (const Row& r :
         {Row{0, "the operating system is out of memory or resources."},
          Row{2, "the specified file was not found."}, Row{3, "the specified path was not found."},
          Row{5, "the operating system denied access to the specified file."},
          Row{8, "there was not enough memory to complete the operation."},
          Row{11, "the .EXE file is invalid (non-Win32 .EXE or error in .EXE image)."},
          Row{26, "a sharing violation occurred."},
          Row{27, "the filename association is incomplete or invalid."},
          Row{31, "there is no application associated with the given filename extension."},
          Row{1040, "of an unknown Error #1040."}})
        EXPECT_EQ(LaunchErrorText("x.exe", r.code),
                  "\"x.exe\" failed to launch because " + r.reason + " Macro will abort.");
}

TEST(LaunchPlatform, ParametersSplitAtBlanksWithQuotesGrouping) {
    using V = std::vector<std::string>;
    EXPECT_EQ(win::SplitParameters(""), V{});
    // Runs of blanks separate words, and leading or trailing blanks add none.
    EXPECT_EQ(win::SplitParameters("  a  b "), (V{"a", "b"}));
    EXPECT_EQ(win::SplitParameters("\"c:\\my files\\a.txt\" -x"), (V{"c:\\my files\\a.txt", "-x"}));
    // Quotes group and are removed, so pieces on both sides join into "ab cd". A bare pair of
    // quotes gives one empty word.
    EXPECT_EQ(win::SplitParameters("a\"b c\"d \"\""), (V{"ab cd", ""}));
    EXPECT_EQ(win::SplitParameters("\"unbalanced to the end"), (V{"unbalanced to the end"}));
    // Shell characters are kept as plain text inside the words.
    EXPECT_EQ(win::SplitParameters("$(reboot); `x` | y"), (V{"$(reboot);", "`x`", "|", "y"}));
}

TEST(LaunchPlatform, ErrorsAndOpenerStatusesMapToResultCodes) {
    EXPECT_EQ(win::LaunchCodeOfErrno(ENOENT), 2);
    EXPECT_EQ(win::LaunchCodeOfErrno(ENOTDIR), 3);
    EXPECT_EQ(win::LaunchCodeOfErrno(EACCES), 5);
    EXPECT_EQ(win::LaunchCodeOfErrno(ENOMEM), 8);
    EXPECT_EQ(win::LaunchCodeOfErrno(ENOEXEC), 11);
    EXPECT_EQ(win::LaunchCodeOfErrno(ETXTBSY), 26);
    // An errno without a counterpart of its own maps to a code above 1000.
    EXPECT_GT(win::LaunchCodeOfErrno(EIO), 32 + 1000 - 32);
    EXPECT_EQ(win::LaunchCodeOfOpenerStatus(0), win::kLaunchSucceeded);
    // Opener status 0 means success and 2 means file not found, while 3 and 4 both become 31, no
    // associated application.
    EXPECT_EQ(win::LaunchCodeOfOpenerStatus(2), 2);
    EXPECT_EQ(win::LaunchCodeOfOpenerStatus(3), 31);
    EXPECT_EQ(win::LaunchCodeOfOpenerStatus(4), 31);
}

class RealLaunch : public ::testing::Test {
protected:
    void SetUp() override {
        // Naming the directory after the process id keeps separate test processes from sharing it.
        // TearDown removes it.
        dir_ = std::filesystem::temp_directory_path() / ("launch-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    std::string Script(const std::string& name, const std::string& body, bool executable = true) {
        const std::string path = (dir_ / name).string();
        std::ofstream(path) << body;
        ::chmod(path.c_str(), executable ? 0700 : 0600);
        return path;
    }
    std::string Wait(const std::string& path) {
        // Polls every 10 ms, up to 200 times (about two seconds), for the file the launched
        // program writes. It then waits 20 ms more so a write still in progress can finish, and
        // returns the empty string if the file never appears.
        for (int i = 0; i < 200 && !std::filesystem::exists(path); ++i) ::usleep(10'000);
        ::usleep(20'000);
        std::ifstream in(path);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::filesystem::path dir_;
    win::Launcher launcher_;
};

TEST_F(RealLaunch, ProgramsGetTheirWordsAndNothingReachesAShell) {
    const std::string out = (dir_ / "args").string();
    // The program's file name begins with a dash, and the script writes each argument followed by
    // a bar.
    const std::string prog = Script("-x", "#!/bin/sh\nprintf '%s|' \"$@\" > " + out + "\n");
    // The parameters hold a quoted pair of words, a command substitution and a semicolon.
    const auto r = launcher_.Open(prog, "\"two words\" $(touch " + (dir_ / "pwned").string() + ") ;");
    ASSERT_EQ(r.code, win::kLaunchSucceeded);
    // The file was started directly rather than handed to the desktop opener.
    EXPECT_FALSE(r.opener);
    // Only the quotes were interpreted: "$(touch", the path with ")" and ";" arrive as separate
    // literal words.
    EXPECT_EQ(Wait(out), "two words|$(touch|" + (dir_ / "pwned").string() + ")|;|");
    EXPECT_FALSE(std::filesystem::exists(dir_ / "pwned"));
}

TEST_F(RealLaunch, MissingFilesPathsAndBadProgramsGiveTheirCodes) {
    // A missing file and a missing directory both give 2, while a path below a plain file gives 3.
    EXPECT_EQ(launcher_.Open((dir_ / "missing").string(), "").code, 2);
    EXPECT_EQ(launcher_.Open((dir_ / "missing" / "deeper").string(), "").code, 2);
    const std::string file = Script("plain", "x");
    EXPECT_EQ(launcher_.Open(file + "/below", "").code, 3);
    EXPECT_EQ(launcher_.Open("no-such-program-anywhere-here", "").code, 2);
    const std::string junk = Script("junk", "neither a program nor a script\n");
    // An executable file that is neither a binary nor a script with an interpreter line gives 11.
    EXPECT_EQ(launcher_.Open(junk, "").code, 11);
    EXPECT_EQ(launcher_.Open("", "").code, 2);
}

TEST(WindowStates, TheFirstNewWindowOfTheProcessOrAChildTakesTheState) {
    auto& sim = win::sim::TheSimDesktop();
    auto& control = win::sim::TheSimWindowControl();
    // The sim desktop and window control are process-wide, so they are cleared first.
    sim.Clear();
    control.Clear();
    const auto before = sim.AddWindow("Old", ::getpid(), "test");
    WindowStateWatch watch(sim, control);
    // Windows present before the launch are recorded, so only a window added after this snapshot
    // can receive the state.
    std::vector<win::HWND> known = watch.WindowsBefore(2);
    // This window belongs to a process outside this test's process tree.
    const auto stranger = sim.AddWindow("Stranger", 1, "init");
    // The started program may show its window before its starter begins to watch.
    const auto fresh = sim.AddWindow("New", ::getpid(), "test");
    // Watching the parent process covers this process as its descendant. State 2 is the one
    // expected to maximise.
    watch.Watch(::getppid(), 2, std::move(known), 0);  // this test is a descendant of its parent
    // The state reaches only the first new window of the tree, and the watch then ends, so Poll
    // returns false.
    EXPECT_FALSE(watch.Poll(20));
    EXPECT_TRUE(control.IsMaximised(fresh));
    EXPECT_FALSE(control.IsMaximised(before));
    EXPECT_FALSE(control.IsMaximised(stranger));

    watch.Watch(::getppid(), 1, watch.WindowsBefore(1), 0);
    // With no new window, the watch keeps going until kWatchMs has passed and gives up one
    // millisecond later.
    EXPECT_TRUE(watch.Poll(WindowStateWatch::kWatchMs));
    EXPECT_FALSE(watch.Poll(WindowStateWatch::kWatchMs + 1));  // gave up
    watch.Watch(::getpid(), 0, {}, 0);                         // normal: nothing to watch
    EXPECT_FALSE(watch.Poll(1));
}

TEST(LaunchCommand, ActivateFirstLaunchesNothingAndAFailureEndsTheMacro) {
    auto& sim = win::sim::TheSimDesktop();
    sim.Clear();
    Rig rig;
    Launches launches(sim, win::sim::TheSimWindowControl());
    // The rig's desktop already shows a window whose title starts with "Untitled".
    rig.desktop.windows = {"Untitled - Notepad"};
    auto run = [&](std::string_view text) { return launches.Run(rig.player, Recognise(text, 0)); };
    // The YES form only activates a window with a matching title, so the missing program is never
    // launched and no error appears.
    EXPECT_EQ(run("<LAUNCHYES:05Untitled<LAUNCH:/nonexistent/notepad>"), CommandOutcome::Done);
    EXPECT_TRUE(rig.windows.messages.empty());
    EXPECT_EQ(launches.launchTitle(), "Untitled");

    // A plain launch of a missing file shows the text for code 2 and ends the macro.
    EXPECT_EQ(run("<LAUNCH:/nonexistent/notepad>"), CommandOutcome::EndMacro);
    ASSERT_EQ(rig.windows.messages.size(), 1u);
    EXPECT_EQ(rig.windows.messages[0].caption, "Launch Error");
    EXPECT_EQ(
        rig.windows.messages[0].text,
        "\"/nonexistent/notepad\" failed to launch because the specified file was not found. Macro will "
        "abort.");
}

TEST(LaunchCommand, WindowThatNeverComesFailsAfterItsTimeOut) {
    Rig rig;
    auto& sim = win::sim::TheSimDesktop();
    Launches launches(sim, win::sim::TheSimWindowControl());
    // "0003" means no wait after the launch and three seconds to find the window titled "Nowhere".
    const auto outcome = launches.Run(rig.player, Recognise("<LAUNCHNO2:0003Nowhere<LAUNCH:/bin/true>", 0));
    EXPECT_EQ(outcome, CommandOutcome::EndMacro);
    ASSERT_EQ(rig.windows.messages.size(), 1u);
    EXPECT_EQ(rig.windows.messages[0].caption, "Launch Failed");
    EXPECT_EQ(rig.windows.messages[0].text,
              "Specified window title of \"Nowhere\" could not be found on your computer. Macro will abort.");
    // The time check takes the rig clock to start at 1'000'000, so at least the three seconds of
    // the window wait must have passed.
    EXPECT_GE(rig.clock.now - 1'000'000, 3000);

    rig.windows.messages.clear();
    rig.desktop.windows = {"Somewhere"};
    const std::int64_t before = rig.clock.now;
    // "0203" waits two seconds after the launch, then finds the matching window on the rig's
    // desktop.
    EXPECT_EQ(launches.Run(rig.player, Recognise("<LAUNCHNO2:0203Somewhere<LAUNCH:/bin/true>", 0)),
              CommandOutcome::Done);
    EXPECT_TRUE(rig.windows.messages.empty());
    EXPECT_GE(rig.clock.now - before, 2000);  // the after-launch wait
}

}  // namespace
}  // namespace tessaro::testing
