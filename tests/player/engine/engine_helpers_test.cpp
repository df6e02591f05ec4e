// The player's upkeep: re-hooking when programs start.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <gtest/gtest.h>

#include <memory>

#include "player/engine/hook_upkeep.h"
#include "protocol/glob_data.h"
#include "recording_link.h"
#include "tests/support/unpacked.h"

namespace tessaro {
namespace {

// Creates one QGuiApplication on first use, with static arguments that outlive it, so the delayed
// re-hook can fire while Wait pumps events.
bool EnsureEventLoop() {
    if (!QCoreApplication::instance()) {
        static int argc = 1;
        static char name[] = "player_tests";
        static char* argv[] = {name, nullptr};
        static QGuiApplication app(argc, argv);
    }
    return QCoreApplication::instance() != nullptr;
}

// Hook calls that hand out numbered handles and record what happened.
struct FakeHooks {
    std::vector<std::string> log;
    // Handles count up from 100: each install logs K or M with the handle it returns, and each
    // removal logs U with the handle it removes.
    std::uint32_t next = 100;
    HookCalls calls() {
        return {[this] {
                    log.push_back("K" + std::to_string(next));
                    return next++;
                },
                [this] {
                    log.push_back("M" + std::to_string(next));
                    return next++;
                },
                [this](std::uint32_t h) { log.push_back("U" + std::to_string(h)); }};
    }
};

class HookUpkeepTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(EnsureEventLoop());
        // Starting handles of 1 and 2 make the removals of the old hooks appear as U1 and U2.
        glob->KeyboardHook = 1;
        glob->MouseHook = 2;
    }
    void Wait(int ms) {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    std::unique_ptr<TGlobData> glob = std::make_unique<TGlobData>();
    testing::RecordingLink link;
    FakeHooks hooks;
    bool autoHooks = true;
    bool playing = false;
};

TEST_F(HookUpkeepTest, ReHookReplacesBothHooksAndTellsTheLibraryEachHandle) {
    ReHook(*glob, link, hooks.calls());
    // Each old hook is removed before its new one is installed, keyboard first.
    EXPECT_EQ(hooks.log, (std::vector<std::string>{"U1", "K100", "U2", "M101"}));
    EXPECT_EQ(Unpacked(glob->KeyboardHook), 100u);
    EXPECT_EQ(Unpacked(glob->MouseHook), 101u);
    EXPECT_EQ(link.calls,
              (std::vector<testing::RecordingLink::Call>{{'U', ggKeyHook, 0}, {'U', ggMouseHook, 0}}));
}

TEST_F(HookUpkeepTest, ANewProgramReHooksAtOnceAndAgainAfterTheDelay) {
    HookUpkeep upkeep(
        *glob, link, autoHooks, hooks.calls(), [this] { return playing; }, std::chrono::milliseconds(60));
    upkeep.ProgramsRefreshed(5, 5);  // nothing started or ended
    EXPECT_TRUE(hooks.log.empty());
    // A change in the count, from 5 to 6, re-hooks at once (four log entries) and starts the
    // timer; when the timer fires there are eight entries and the keyboard handle is 102.
    upkeep.ProgramsRefreshed(5, 6);
    EXPECT_EQ(hooks.log.size(), 4u);
    EXPECT_TRUE(upkeep.HookTimerActive());
    Wait(200);
    EXPECT_EQ(hooks.log.size(), 8u);
    EXPECT_FALSE(upkeep.HookTimerActive());  // once only
    EXPECT_EQ(Unpacked(glob->KeyboardHook), 102u);
}

TEST_F(HookUpkeepTest, NothingWithoutAutoHooksAndNoReHookWhileAMacroPlays) {
    HookUpkeep upkeep(
        *glob, link, autoHooks, hooks.calls(), [this] { return playing; }, std::chrono::milliseconds(40));
    // Turning autoHooks off after construction still takes effect.
    autoHooks = false;
    upkeep.ProgramsRefreshed(3, 4);
    EXPECT_TRUE(hooks.log.empty());
    EXPECT_FALSE(upkeep.HookTimerActive());

    autoHooks = true;
    playing = true;
    // A drop from 4 to 3 also counts as a change; while a macro plays, the immediate re-hook is
    // skipped, but the timer still runs.
    upkeep.ProgramsRefreshed(4, 3);
    EXPECT_TRUE(hooks.log.empty());
    playing = false;  // the macro ended before the timer: the late re-hook happens
    Wait(150);
    EXPECT_EQ(hooks.log, (std::vector<std::string>{"U1", "K100", "U2", "M101"}));
}

}  // namespace
}  // namespace tessaro
