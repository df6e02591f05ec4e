/*
 * End-to-end tests of the player, each run on the PlayerDesktop fixture's virtual X display and
 * sandbox, starting real player processes and checking their windows, logs, saved settings and
 * leftover shared objects. A later start with /A passes its nickname to the running player and
 * exits with status 0, and the tests confirm the handover by finding a "run by nickname" line in
 * the first player's log. Most tests end with ExpectNothingLeft, so they stop the player with a
 * signal it handles before that check.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "foundation/start_gate.h"
#include "protocol/window_messages.h"
#include "player_desktop.h"
#include "tests/support/x_windows.h"
#include "tray_host.h"

namespace tessaro::testing {
namespace {

using namespace std::chrono_literals;

// Whether a process runs whose command line names `program`.
bool Running(const std::string& program) {
    // Scans every /proc entry. Entries without a readable cmdline give an empty string and match
    // nothing. Arguments in cmdline are NUL-separated, so a match lies within a single argument.
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream in(entry.path() / "cmdline", std::ios::binary);
        const std::string line{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (line.find(program) != std::string::npos) return true;
    }
    return false;
}

class Tesrun : public PlayerDesktop {
protected:
    Tesrun() : PlayerDesktop("320x240x24", "") {}

    void ExpectNothingLeft() {
        // gtest builds the streamed message only when the check fails, so front() is reached only
        // on a non-empty list.
        EXPECT_TRUE(box_->SharedObjects().empty()) << box_->SharedObjects().front();
        // After a clean stop, neither the player's instance guard nor its recorded window may
        // remain.
        EXPECT_FALSE(win::InstanceRunning(kPlayerInstanceName));
        EXPECT_EQ(win::RunningInstanceWindow(kPlayerInstanceName), 0u);
    }
};

TEST_F(Tesrun, RunsInTheTrayTakesASecondStartsNicknameAndStopsCleanly) {
    MinimalTrayHost tray(xvfb_.Open());
    ASSERT_TRUE(tray.owning());
    PlayerProcess player(*box_, {"/T", "/EN"}, "player.log");
    ASSERT_TRUE(player.started());
    ASSERT_NE(WaitForPlayerWindow(), 0u) << player.Log();
    // Exactly one dock request from the tray icon is expected within ten seconds.
    EXPECT_TRUE(tray.WaitForDocked(1, 10s)) << "the tray icon never asked to dock\n" << player.Log();
    const auto objects = box_->SharedObjects();
    // Each of these six shared objects must exist exactly once. They are matched by suffix because
    // the sandbox's names carry a prefix.
    for (const char* name : {"QTBA1KGR", "QTTT1KGR", "QTKR1KGR", "QT88aveR", "QTKZaveR", "QTQJaveR"})
        EXPECT_EQ(std::count_if(objects.begin(), objects.end(),
                                [&](const std::string& o) { return o.ends_with(name); }),
                  1)
            << name;

    PlayerProcess second(*box_, {"/Axyz"}, "second.log");
    // The second start hands over and exits 0 without printing a "tesrun:" line, so it never runs
    // as a second player.
    EXPECT_EQ(second.WaitExit(10s), 0);
    EXPECT_TRUE(second.Log().find("tesrun:") == std::string::npos) << second.Log();
    // The nickname arrives upper-cased: "/Axyz" is logged as "XYZ".
    EXPECT_TRUE(
        WaitFor([&] { return player.Log().find("run by nickname \"XYZ\"") != std::string::npos; }, 5s))
        << player.Log();
    // WaitExit returning -1 after 100 ms means the first player is still running.
    EXPECT_EQ(player.WaitExit(100ms), -1);  // still the one player

    EXPECT_EQ(player.Stop(SIGTERM), 0);
    ExpectNothingLeft();
}

TEST_F(Tesrun, StopStartAgainInOneNamespaceAndSwitchesAreSaved) {
    {
        PlayerProcess player(*box_, {"/SM45", "/EN", "/T", "/H"}, "first.log");
        ASSERT_NE(WaitForPlayerWindow(), 0u) << player.Log();
        // The SIGINT stop must save the switches to the settings: "/SM45" becomes "Sync
        // Minutes=45".
        EXPECT_EQ(player.Stop(SIGINT), 0);
    }
    ExpectNothingLeft();
    const std::string saved = Settings();
    EXPECT_NE(saved.find("Sync Minutes=45"), std::string::npos) << saved;
    EXPECT_NE(saved.find("Use Tray=No"), std::string::npos) << saved;
    EXPECT_NE(saved.find("Start Editor=No"), std::string::npos) << saved;

    // "/AOne /X" is passed as one argument containing a blank, while the second start passes
    // "/ANAME" and "/X" as two.
    PlayerProcess again(*box_, {"/SM99", "/AOne /X"}, "again.log");
    ASSERT_NE(WaitForPlayerWindow(), 0u) << again.Log();
    PlayerProcess second(*box_, {"/ANAME", "/X"}, "second.log");
    EXPECT_EQ(second.WaitExit(10s), 0);
    EXPECT_TRUE(
        WaitFor([&] { return again.Log().find("run by nickname \"NAME\"") != std::string::npos; }, 5s))
        << again.Log();
    EXPECT_EQ(again.Stop(SIGTERM), 0);
    ExpectNothingLeft();
    EXPECT_NE(Settings().find("Sync Minutes=45"), std::string::npos);  // /SM99 changed nothing
}

TEST_F(Tesrun, StartsTogetherGiveOnePlayerAndEveryOtherHandsOver) {
    std::vector<std::unique_ptr<PlayerProcess>> starts;
    // Four starts race, each with its own nickname b0 to b3. One becomes the player and the other
    // three hand theirs over, logged upper-cased as "B0" and so on.
    for (int i = 0; i < 4; ++i)
        starts.push_back(
            std::make_unique<PlayerProcess>(*box_, std::vector<std::string>{"/EN", "/Ab" + std::to_string(i)},
                                            "start" + std::to_string(i) + ".log"));
    ASSERT_NE(WaitForPlayerWindow(), 0u);
    // Three of them end on their own; the one left is the player.
    ASSERT_TRUE(WaitFor(
        [&] {
            int ended = 0;
            // WaitExit(0ms) polls without waiting; a result of 0 or more means that process has
            // ended.
            for (auto& p : starts) ended += p->WaitExit(0ms) >= 0;
            return ended >= 3;
        },
        15s));
    PlayerProcess* player = nullptr;
    int ended = 0;
    for (auto& p : starts) {
        // Only a clean exit counts as ended. Anything else, including -1 for still running, is
        // taken as the player, so two survivors leave ended below 3 and the check fails.
        if (p->WaitExit(0ms) == 0)
            ++ended;
        else
            player = p.get();
    }
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(ended, 3);
    // Every handed-over nickname arrived whole, none mixed with another.
    EXPECT_TRUE(WaitFor(
        [&] {
            int seen = 0;
            for (int i = 0; i < 4; ++i)
                if (player->Log().find("run by nickname \"B" + std::to_string(i) + "\"") != std::string::npos)
                    ++seen;
            // Exactly three of the four nicknames must appear, so the player's own /A argument
            // must not show up as a handed-over run line.
            return seen == 3;
        },
        5s))
        << player->Log();
    EXPECT_EQ(player->Stop(SIGTERM), 0);
    ExpectNothingLeft();
}

TEST_F(Tesrun, DamagedSettingsDoNotStopTheStart) {
    {
        std::ofstream ini(box_->file("TESRO.INI"), std::ios::binary);
        // The file has an unclosed section header, control and high bytes, a non-numeric sync
        // value and an empty value. The block closes the stream so the file is complete before the
        // player starts.
        ini << "[Misc\n\x01\x02garbage=\xff\xfe\n[Network]\nSync Minutes=abc\nNetwork Mode=";
    }
    PlayerProcess player(*box_, {"/EN"}, "player.log");
    ASSERT_NE(WaitForPlayerWindow(), 0u) << player.Log();
    EXPECT_EQ(player.Stop(SIGTERM), 0);
    ExpectNothingLeft();
}

TEST_F(Tesrun, StartsTheEditorBesideItselfWithItsWindowUnlessBrowsing) {
    // A copy of the player beside a stand-in editor that writes down its arguments.
    const std::string bin = box_->file("bin");
    std::filesystem::create_directory(bin);
    std::filesystem::copy_file(BuiltPlayer(), bin + "/tesrun");
    const std::string record = box_->file("editor-args");
    {
        std::ofstream editor(bin + "/tesdesk");
        // The script writes to a .part file and then renames it, so read() returns either nothing
        // or the whole argument list.
        editor << "#!/bin/sh\nprintf '%s\\n' \"$@\" > " << record << ".part && mv " << record << ".part "
               << record << "\n";
    }
    // owner_all makes the script executable.
    std::filesystem::permissions(bin + "/tesdesk", std::filesystem::perms::owner_all);
    auto read = [&] {
        std::ifstream in(record);
        return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    };
    {
        PlayerProcess player(*box_, {"/EY"}, "player.log", bin + "/tesrun");
        const std::uint64_t window = WaitForPlayerWindow();
        ASSERT_NE(window, 0u) << player.Log();
        ASSERT_TRUE(WaitFor([&] { return !read().empty(); }, 10s)) << player.Log();
        // The editor gets "-PWV" and "/RH" followed by the player's window id.
        EXPECT_EQ(read(), "-PWV\n/RH" + std::to_string(window) + "\n");
        EXPECT_EQ(player.Stop(SIGTERM), 0);
    }
    // The record is removed so the browsing run's absence check starts clean.
    std::filesystem::remove(record);
    {
        PlayerProcess browsing(*box_, {"/B", "/EY"}, "browse.log", bin + "/tesrun");
        const std::uint64_t window = WaitForPlayerWindow();
        ASSERT_NE(window, 0u) << browsing.Log();
        // The player starts its editor in its first turn after start: once it caught up, an
        // editor it started has written its arguments down, or is at it.
        const std::unique_ptr<Display, int (*)(Display*)> d(xvfb_.Open(), XCloseDisplay);
        ASSERT_TRUE(WindowOwnerCaughtUp(d.get(), window)) << browsing.Log();
        // With /B no editor may have been started: there is no record and no running tesdesk.
        EXPECT_FALSE(std::filesystem::exists(record));
        EXPECT_FALSE(Running(bin + "/tesdesk"));
        EXPECT_EQ(browsing.Stop(SIGTERM), 0);
    }
    ExpectNothingLeft();
}

TEST_F(Tesrun, ClosingAsksTheRunningEditorToCloseItself) {
    // A stand-in editor: its guard and the window it records there.
    Display* d = xvfb_.Open();
    ASSERT_NE(d, nullptr);
    // A window on the test's own connection stands in for the editor's window. XSync makes it
    // exist on the server before the guard records it.
    const Window editorWindow = XCreateSimpleWindow(d, DefaultRootWindow(d), 0, 0, 10, 10, 0, 0, 0);
    XSync(d, False);
    // Holding the editor's guard makes the player see a running editor whose window is
    // editorWindow.
    win::SingleInstance editor(kEditorInstanceName);
    ASSERT_TRUE(editor.acquired());
    ASSERT_TRUE(editor.RecordWindow(editorWindow));

    PlayerProcess player(*box_, {"/EN"}, "player.log");
    ASSERT_NE(WaitForPlayerWindow(), 0u) << player.Log();
    EXPECT_EQ(player.Stop(SIGTERM), 0);

    const Atom messageAtom = XInternAtom(d, "_TESSARO_WINDOW_MESSAGE", False);
    std::vector<std::pair<long, long>> received;
    // The result is ignored; the assertions below report what arrived.
    WaitFor(
        [&] {
            // Each poll drains every queued event and keeps only the player's messages to
            // editorWindow, stopping at the first WM_CLOSE.
            while (XPending(d) > 0) {
                XEvent e;
                XNextEvent(d, &e);
                if (e.type == ClientMessage && e.xclient.window == editorWindow &&
                    e.xclient.message_type == messageAtom)
                    received.emplace_back(e.xclient.data.l[0], e.xclient.data.l[1]);
            }
            return !received.empty() && received.back().first == static_cast<long>(WM_CLOSE);
        },
        5s);
    XCloseDisplay(d);
    // Peer notices come before; the close request comes once, last.
    ASSERT_FALSE(received.empty());
    EXPECT_EQ(received.back(),
              std::make_pair(static_cast<long>(WM_CLOSE), static_cast<long>(kQuitFromPlayer)));
    EXPECT_EQ(std::count_if(received.begin(), received.end(),
                            [](const auto& m) { return m.first == static_cast<long>(WM_CLOSE); }),
              1);
}

TEST_F(Tesrun, AfterACrashTheNextPlayerTakesOverAndLeavesNothingOfItsOwn) {
    {
        PlayerProcess crashed(*box_, {"/EN"}, "crashed.log");
        ASSERT_NE(WaitForPlayerWindow(), 0u) << crashed.Log();
        // A SIGKILL death is reported as 128 + 9 = 137.
        EXPECT_EQ(crashed.Stop(SIGKILL), 128 + SIGKILL);
    }
    EXPECT_FALSE(win::InstanceRunning(kPlayerInstanceName));
    EXPECT_FALSE(box_->SharedObjects().empty());  // a killed player cannot clean up

    PlayerProcess player(*box_, {"/EN"}, "player.log");
    ASSERT_NE(WaitForPlayerWindow(), 0u) << player.Log();
    PlayerProcess second(*box_, {"/Aafter"}, "second.log");
    EXPECT_EQ(second.WaitExit(10s), 0);
    EXPECT_TRUE(
        WaitFor([&] { return player.Log().find("run by nickname \"AFTER\"") != std::string::npos; }, 5s))
        << player.Log();
    EXPECT_EQ(player.Stop(SIGTERM), 0);
    // After the clean stop, none of the six named objects may remain, whether the crashed run left
    // it or the new player made it.
    for (const std::string& left : box_->SharedObjects())
        for (const char* name : {"QTBA1KGR", "QTTT1KGR", "QTKR1KGR", "QT88aveR", "QTKZaveR", "QTQJaveR"})
            EXPECT_FALSE(left.ends_with(name)) << left;
}

}  // namespace
}  // namespace tessaro::testing
