/*
 * Tests the editor's main-window core and its loaded macro file against a simulated platform. Each
 * test starts from a fresh TGlobData and an empty macro file in a temporary directory, and
 * DetachMaster runs before and after it so no test inherits another's attachment. Pushed values
 * are checked by reading them back into a separate TGlobData through LibraryMacroCount. Messages
 * to the player are caught by Recorder or RecordingPeer. The tests cover pushing the macro count,
 * the default schedule, and appending a macro, both when it is refused and when it is written.
 */
#include "editor/explorer/explorer_core.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "hook/master_block.h"
#include "platform/datetime.h"
#include "hook/client/glob_data_sync.h"
#include "protocol/window_messages.h"
#include "tests/support/box_lines.h"
#include "tests/support/sim_platform_test.h"
#include "tests/support/temp_dir.h"
#include "tests/support/unpacked.h"

namespace tessaro {
namespace {

using Notices = std::vector<std::pair<std::uint32_t, std::int32_t>>;

class ExplorerCoreTest : public testing::SimPlatformTest {
protected:
    void SetUp() override {
        ASSERT_FALSE(dir_.empty());
        hook::DetachMaster();
        glob_ = std::make_unique<TGlobData>();
        file_ = dir_ + "/macros.qtm";
        ASSERT_TRUE(CreateEmptyMacroFile(win::FsPath::FromOs(file_)).ok());
    }
    void TearDown() override { hook::DetachMaster(); }
    PeerNotify Recorder() {
        return [this](std::uint32_t code, std::int32_t arg) { notices_.emplace_back(code, arg); };
    }
    // Reads the count group into a separate copy, so the result reflects what was pushed and not
    // glob_ itself.
    int LibraryMacroCount() {
        auto copy = std::make_unique<TGlobData>();
        EXPECT_TRUE(GetGlobDataItem(*copy, ggNumKeys));
        return copy->MacroCount;
    }

    // tmp_ must stay declared above dir_, which is initialised from its path.
    testing::TempDir tmp_{"ex"};
    const std::string dir_ = tmp_.path();
    std::string file_;
    std::unique_ptr<TGlobData> glob_;
    Notices notices_;
};

TEST_F(ExplorerCoreTest, UpNumKeysPushesTheCountAndTellsThePlayer) {
    TMainWinCore core(*glob_, platform.messages());
    glob_->MacroCount = 42;
    UpNumKeys(*glob_, Recorder());
    EXPECT_EQ(LibraryMacroCount(), 42);
    // Exactly one notice is sent, asking the player to pull the count group.
    EXPECT_EQ(notices_, (Notices{{puPullGroup, ggNumKeys}}));
    // Without a player window nothing is posted, and nothing fails.
    glob_->MacroCount = 43;
    core.UpNumKeys();
    EXPECT_EQ(LibraryMacroCount(), 43);
}

TEST_F(ExplorerCoreTest, DefaultTimerSetsTodaysDailyNoonSchedule) {
    double now = 0;
    ASSERT_TRUE(win::TryEncodeDateTime({2026, 12, 8, 10, 30, 0, 0}, now));
    TGlobData& glob = *glob_;
    TMainWinCore core(glob, platform.messages());
    // One day is cleared first, so the loop below shows that DefaultTimer sets all seven days.
    core.CurrentMacro.ScheduleDays[3] = 0;
    core.DefaultTimer(now);
    const TMacroRecord& r = core.CurrentMacro;
    EXPECT_EQ(+r.ScheduleType, 3);
    for (int d = 0; d < 7; ++d) EXPECT_EQ(r.ScheduleDays[d], 1) << d;
    // Noon is held as hour 12 with the PM flag set.
    EXPECT_EQ(r.ScheduleHour, 12);
    EXPECT_EQ(r.ScheduleMinute, 0);
    EXPECT_EQ(r.SchedulePM, 1);
    EXPECT_EQ(r.ScheduleMonth, 12);
    EXPECT_EQ(r.ScheduleDay, 8);
    EXPECT_EQ(+r.ScheduleYear, 2026);
    // The date 2026-12-08 gives weekday index 3.
    EXPECT_EQ(r.ScheduleWeekDay, 3);  // a Tuesday, counting from Sunday
    EXPECT_EQ(r.MinutePastHour, 15);
    EXPECT_EQ(+r.IntervalMinutes, 15);
}

// Records each group pushed and each notice in call order, so a test can check both sequences
// exactly.
struct RecordingPeer : MacroFilePeer {
    std::vector<std::pair<std::uint32_t, std::int32_t>> notices;
    std::vector<int> pushes;
    void PushGroup(const TGlobData&, int group, int) override { pushes.push_back(group); }
    void Notify(std::uint32_t code, std::int32_t arg) override { notices.emplace_back(code, arg); }
};

// The editor adds a macro through its loaded file: the count is raised only once the record is
// in the file, its mirrors filled, its slot pushed and the player told; a full file is refused
// before it is touched, and a file that cannot be written is told and counts nothing.
TEST_F(ExplorerCoreTest, TheLoadedFileAppendsANewMacroAndTellsThePlayer) {
    auto config = std::make_unique<TConfigRecord>();
    config->RecentFiles[0] = file_;
    RecordingPeer peer;
    static constexpr SystemMacro kNone[] = {{'9', "unused", 1}};
    // kNone has one entry, but only an empty span of it is passed, so no system macros are given.
    LoadedMacroFile file({*config, *glob_, peer, dir_, {std::span(kNone).first(0), false}, {}});
    TMacroRecord rec{};
    rec.Nickname = "new one";
    rec.ActivationCode = 12;
    // The new macro's slot number comes back as the result: 1, in a file that was empty.
    ASSERT_EQ(file.AppendMacroRecord(rec, true), 1);
    EXPECT_EQ(Unpacked(glob_->MacroCount), 1);
    EXPECT_EQ(config->MacroNicknames[1], "new one");
    EXPECT_EQ(+glob_->ActivationCode[1], 12);
    EXPECT_EQ(peer.notices, (Notices{{puPullGroup, ggNumKeys}, {puMacroChanged, 1}}));
    EXPECT_EQ(peer.pushes, (std::vector<int>{ggNumKeys, ggItem}));
    EXPECT_EQ(CountMacroRecords(win::FsPath::FromOs(file_)), 1);

    // A macro file that cannot be written: nothing counted or pushed, the user told why.
    peer.notices.clear();
    peer.pushes.clear();
    config->RecentFiles[0] = dir_ + "/no/such/dir/m.qtm";
    std::vector<std::string> lines;
    {
        const auto boxes = testing::BoxesAsLines(lines);
        EXPECT_EQ(file.AppendMacroRecord(rec, true), 0);
    }
    EXPECT_EQ(Unpacked(glob_->MacroCount), 1);
    EXPECT_TRUE(peer.notices.empty());
    EXPECT_TRUE(peer.pushes.empty());
    ASSERT_EQ(lines.size(), 1u);
    // rfind at position 0 tests that the line starts with this text, so any detail that follows is
    // allowed.
    EXPECT_EQ(lines[0].rfind("Error: Saving of keystrokes failed.", 0), 0u) << lines[0];
    config->RecentFiles[0] = file_;

    glob_->MacroCount = kMaxMacros;
    // At kMaxMacros the append is refused before the file is touched, so it still holds one
    // record.
    EXPECT_EQ(file.AppendMacroRecord(rec, true), 0);
    EXPECT_EQ(Unpacked(glob_->MacroCount), kMaxMacros);
    EXPECT_EQ(CountMacroRecords(win::FsPath::FromOs(file_)), 1);
    EXPECT_TRUE(peer.notices.empty());
}

}  // namespace
}  // namespace tessaro
