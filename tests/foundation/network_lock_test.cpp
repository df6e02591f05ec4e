#include "foundation/network_lock.h"
#include "tests/support/unpacked.h"
#include "tests/support/temp_dir.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <filesystem>
#include <string>
#include <vector>

namespace tessaro {
namespace {

struct Host : SyncLockHost {
    std::vector<std::string> messages;
    int timerOn = 0;
    void HeartbeatTimer(bool on) override { timerOn += on ? 1 : -1; }
    void LockMessage(const std::string& c, const std::string& t) override {
        messages.push_back(c + ": " + t);
    }
    double Now() override { return 46000.5 + ::getpid() / 1e9; }
    std::int64_t LocalMs() override { return 0; }
};

class SyncLockTest : public ::testing::Test {
protected:
    void SetUp() override { macroFile_ = (dir_ / "SHARED.QTM").string(); }
    tessaro::testing::TempDir tmp_{"lock"};
    const std::filesystem::path dir_ = tmp_.path();
    std::string macroFile_;
};

TEST_F(SyncLockTest, OfTwelveProcessesTestingAFreeLockAtOnceExactlyOneTakesIt) {
    for (int round = 0; round < 5; ++round) {
        {
            Host host;
            SyncLock lock(host);
            lock.Configure(true, macroFile_);  // creates the free record
            ASSERT_EQ(Unpacked(lock.record().State), kSyncReleased);
        }
        int go[2], ready[2];
        ASSERT_EQ(::pipe(go), 0);
        ASSERT_EQ(::pipe(ready), 0);
        std::vector<pid_t> children;
        for (int i = 0; i < 12; ++i) {
            const pid_t pid = ::fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                ::close(go[1]);
                ::close(ready[0]);
                Host host;
                SyncLock lock(host);
                lock.Configure(true, macroFile_);
                lock.NoteLoaded();
                (void)!::write(ready[1], "r", 1);  // at the start line
                char c;
                (void)!::read(go[0], &c, 1);  // all start together when the pipe closes
                ::_exit(lock.Acquire() == LockAttempt::Taken ? 0 : 1);
            }
            children.push_back(pid);
        }
        ::close(go[0]);
        ::close(ready[1]);
        // Every child has its lock made and waits at the start line.
        for (int at = 0; at < 12;) {
            char c[12];
            const ssize_t got = ::read(ready[0], c, sizeof c);
            ASSERT_GT(got, 0);
            at += static_cast<int>(got);
        }
        ::close(ready[0]);
        ::close(go[1]);
        int taken = 0;
        for (const pid_t pid : children) {
            int status = 0;
            ::waitpid(pid, &status, 0);
            ASSERT_TRUE(WIFEXITED(status));
            if (WEXITSTATUS(status) == 0) ++taken;
        }
        EXPECT_EQ(taken, 1) << "round " << round;
        std::filesystem::remove(dir_ / "SHARED.MAS");
    }
}

TEST_F(SyncLockTest, TheRecordStaysFourteenBytesAndALongerFileIsCutToIt) {
    Host host;
    SyncLock lock(host);
    lock.Configure(true, macroFile_);
    const std::string mas = (dir_ / "SHARED.MAS").string();
    {
        TSyncRecord r{4, kSyncReleased, 1.0};
        WriteSyncRecord(win::FsPath::FromOs(mas), r);
        std::ofstream(mas, std::ios::binary | std::ios::app) << "tail!!";
    }
    lock.NoteLoaded();
    EXPECT_EQ(lock.seenCount(), 4);
    EXPECT_EQ(lock.Acquire(), LockAttempt::Taken);
    EXPECT_EQ(std::filesystem::file_size(mas), 14u);
    lock.Release(1);
    TSyncRecord back;
    ReadSyncRecord(win::FsPath::FromOs(mas), back);
    EXPECT_EQ(Unpacked(back.ChangeCount), 5);
    EXPECT_EQ(Unpacked(back.State), kSyncReleased);
    EXPECT_EQ(host.timerOn, 0);
    EXPECT_TRUE(host.messages.empty());
}

// The lock file of a macro file whose name is not ASCII has that name, as the file system
// spells it: the macro file's name comes as the settings store it.
TEST_F(SyncLockTest, TheLockFileIsNamedAfterTheMacroFileWhateverItsCharacters) {
    const std::pair<std::string, const char*> files[] = {
        {"B\xFC"
         "cher.QTM",
         "B\u00FC"
         "cher.MAS"},
        {"\x81"
         "000418\x81"
         "00672C.QTM",
         "\u0418\u672C.MAS"},
    };
    for (const auto& [stored, os] : files) {
        Host host;
        SyncLock lock(host);
        lock.Configure(true, dir_.string() + "/" + stored);
        EXPECT_EQ(lock.lockFileName().Os(), (dir_ / os).string());
        EXPECT_TRUE(std::filesystem::is_regular_file(dir_ / os)) << os;
        EXPECT_TRUE(host.messages.empty());
    }
}

// A FIFO in the lock file's place: refused, and said once as the file is set up and loaded,
// not once per read; again only after the file read well in between.
TEST_F(SyncLockTest, AFaultyLockFileIsToldOnceAsTheFileIsOpened) {
    Host host;
    SyncLock lock(host);
    const std::string mas = (dir_ / "SHARED.MAS").string();
    ASSERT_EQ(::mkfifo(mas.c_str(), 0600), 0);
    lock.Configure(true, macroFile_);
    lock.NoteLoaded();
    lock.Configure(true, macroFile_);
    lock.NoteLoaded();
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_NE(host.messages[0].find(mas), std::string::npos) << host.messages[0];
    std::filesystem::remove(mas);
    WriteSyncRecord(win::FsPath::FromOs(mas), TSyncRecord{3, kSyncReleased, 0});
    lock.NoteLoaded();
    std::filesystem::remove(mas);
    ASSERT_EQ(::mkfifo(mas.c_str(), 0600), 0);
    lock.NoteLoaded();
    EXPECT_EQ(host.messages.size(), 2u);
}

TEST_F(SyncLockTest, ChangedSinceLoadAdoptsTheNewCountOnce) {
    Host host;
    SyncLock lock(host);
    lock.Configure(true, macroFile_);
    lock.NoteLoaded();
    EXPECT_FALSE(lock.ChangedSinceLoad());
    const std::string mas = (dir_ / "SHARED.MAS").string();
    WriteSyncRecord(win::FsPath::FromOs(mas), TSyncRecord{7, kSyncReleased, 0});
    EXPECT_TRUE(lock.ChangedSinceLoad());
    EXPECT_FALSE(lock.ChangedSinceLoad());
    // A lock file another program keeps locked is one that cannot be opened: no change, at
    // once (a hot key asks), and nothing said; the change is seen once the lock has gone.
    WriteSyncRecord(win::FsPath::FromOs(mas), TSyncRecord{9, kSyncReleased, 0});
    {
        const int holder = ::open(mas.c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_EQ(::flock(holder, LOCK_EX), 0);
        const auto asked = std::chrono::steady_clock::now();
        EXPECT_FALSE(lock.ChangedSinceLoad());
        EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::seconds(2));
        ::close(holder);
    }
    EXPECT_TRUE(host.messages.empty());
    EXPECT_TRUE(lock.ChangedSinceLoad());
    EXPECT_EQ(lock.Acquire(), LockAttempt::Taken);
}

}  // namespace
}  // namespace tessaro
