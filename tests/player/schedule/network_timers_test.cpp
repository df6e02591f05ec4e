// The network timers on real Qt timers with the player's real lock: a held lock's time
// advances with each heartbeat, a failing write is told once, and SyncTimer reloads
// every SyncMinutes ticks.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/config_record.h"
#include "foundation/sync_record.h"
#include "macro/macro_file.h"
#include "player/engine/network_lock.h"
#include "player/schedule/network_timers.h"
#include "tests/support/unpacked.h"
#include "tests/support/qt_core_app.h"

namespace tessaro {
namespace {

using namespace std::chrono_literals;

// Pumps the Qt event loop in slices of at most 5 ms for the whole span, so the real timers get to
// fire; the tests use it where they must show that nothing happens.
void RunLoop(std::chrono::milliseconds ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms.count()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Runs the loop until `done` holds, at most 10 s (a busy machine delays the timers); whether
// it holds.
template <typename Done>
bool RunLoopUntil(Done done) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    // Checked once more after the loop, so a condition met on the last pass still counts.
    return done();
}

// The fixture is itself the host of both the timers and the lock, so each callback they make lands
// in its own counters and lists.
class NetworkTimersTest : public ::testing::Test, public NetworkUpkeep, public NetworkLockHost {
protected:
    void SetUp() override {
        EnsureCoreApplication();
        // The directory is named after the process id, so runs in separate processes get separate
        // lock files.
        dir_ = std::filesystem::temp_directory_path() / ("tessaro-net-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir_);
        macroFile_ = (dir_ / "SHARED.QTM").string();
        lockFile_ = CompanionFileName(macroFile_, "MAS");
        // An empty record is written first, so the lock file exists before the lock is configured
        // and loaded.
        WriteSyncRecord(win::FsPath::FromOs(lockFile_), TSyncRecord{});
        config_->NetworkMode = true;
        config_->AutoSync = true;
        // Three ticks per reload: the sync test below expects 7 ticks to give 2 reloads.
        config_->SyncMinutes = 3;
        lock_ = std::make_unique<PlayerNetworkLock>(*this);
        lock_->Configure(true, macroFile_);
        lock_->NoteLoaded();
    }
    void TearDown() override {
        timers_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // Both the timers and the lock ask for a reload the same way.
    void ReloadEverything() override { ++reloads_; }
    void Heartbeat() override { lock_->Heartbeat(); }
    void HeartbeatTimer(bool running) override { timers_->HeartbeatTimer(running); }
    void LockMessage(const std::string&, const std::string& text) override { messages_.push_back(text); }
    // Each call advances the clock by one, starting after 45000, so each heartbeat writes a later
    // LockTime; the first test waits for a rise of 3.
    double Now() override { return clock_ += 1.0; }
    std::int64_t LocalMs() override { return 0; }

    TSyncRecord OnDisk() {
        TSyncRecord r;
        ReadSyncRecord(win::FsPath::FromOs(lockFile_), r);
        return r;
    }

    std::filesystem::path dir_;
    std::string macroFile_, lockFile_;
    std::unique_ptr<TConfigRecord> config_ = std::make_unique<TConfigRecord>();
    // Built with intervals of 40 ms and 20 ms, so the tests wait milliseconds; it is declared
    // after config_, which must exist when it is constructed.
    std::unique_ptr<NetworkTimers> timers_ =
        std::make_unique<NetworkTimers>(*config_, *this, NetworkTimers::Intervals{40ms, 20ms});
    std::unique_ptr<PlayerNetworkLock> lock_;
    double clock_ = 45000.0;
    int reloads_ = 0;
    std::vector<std::string> messages_;
};

TEST_F(NetworkTimersTest, AHeldLockStaysAliveUntilItIsGivenBack) {
    EXPECT_FALSE(timers_->heartbeatActive());
    // FileInUse returning false means the lock was taken, which turns the heartbeat timer on.
    ASSERT_FALSE(lock_->FileInUse());  // taken
    EXPECT_TRUE(timers_->heartbeatActive());
    const double taken = OnDisk().LockTime;
    EXPECT_TRUE(RunLoopUntil([&] { return OnDisk().LockTime >= taken + 3; }));
    EXPECT_EQ(Unpacked(OnDisk().State), kSyncInUse);

    lock_->ReleaseSyncFile(1);
    EXPECT_FALSE(timers_->heartbeatActive());
    const TSyncRecord released = OnDisk();
    RunLoop(100ms);
    // An unchanged LockTime after 100 ms shows that no heartbeat wrote after the release.
    EXPECT_EQ(Unpacked(OnDisk().LockTime), Unpacked(released.LockTime));
    EXPECT_EQ(Unpacked(OnDisk().State), kSyncReleased);
    EXPECT_TRUE(messages_.empty());
}

TEST_F(NetworkTimersTest, AFailingHeartbeatIsToldOnceUntilAWriteSucceeds) {
    ASSERT_FALSE(lock_->FileInUse());
    std::filesystem::remove(lockFile_);
    // A directory at the lock's path makes each write of the record fail.
    std::filesystem::create_directory(lockFile_);  // every write fails now
    ASSERT_TRUE(RunLoopUntil([&] { return !messages_.empty(); }));
    RunLoop(150ms);  // more failing heartbeats
    // Several heartbeats have failed by now, yet the failure is told only once.
    EXPECT_EQ(messages_.size(), 1u);
    std::filesystem::remove(lockFile_);
    // Read only once written: a read of a missing file makes a released one.
    EXPECT_TRUE(RunLoopUntil([&] { return std::filesystem::is_regular_file(lockFile_); }));
    EXPECT_EQ(Unpacked(OnDisk().State), kSyncInUse);
    std::filesystem::remove(lockFile_);
    std::filesystem::create_directory(lockFile_);
    // A new failure after a successful write is told again, so there are exactly two messages.
    EXPECT_TRUE(RunLoopUntil([&] { return messages_.size() >= 2; }));
    EXPECT_EQ(messages_.size(), 2u);
}

TEST_F(NetworkTimersTest, SyncTimerReloadsEverySyncMinutesTicksInNetworkModeWithAutoSync) {
    timers_->ApplyNetworkSettings();
    EXPECT_TRUE(timers_->syncActive());
    // With SyncMinutes 3, seven ticks reload at ticks 3 and 6, giving two reloads.
    for (int i = 0; i < 7; ++i) timers_->SyncTimerTimer();
    EXPECT_EQ(reloads_, 2);

    config_->SyncMinutes = 1;
    // With SyncMinutes 1 each tick of the real timer reloads, so two more reloads come soon.
    EXPECT_TRUE(RunLoopUntil([&] { return reloads_ >= 4; }));

    config_->SyncMinutes = 0;
    const int before = reloads_;
    // With SyncMinutes 0 no tick reloads, however many run.
    for (int i = 0; i < 100; ++i) timers_->SyncTimerTimer();
    EXPECT_EQ(reloads_, before);

    // The sync timer runs only with both NetworkMode and AutoSync set; each is cleared in turn.
    config_->AutoSync = false;
    timers_->ApplyNetworkSettings();
    EXPECT_FALSE(timers_->syncActive());
    config_->AutoSync = true;
    config_->NetworkMode = false;
    timers_->ApplyNetworkSettings();
    EXPECT_FALSE(timers_->syncActive());
}

}  // namespace
}  // namespace tessaro
