/*
 * Tests PlayerSwapKeys and the shared SwapKeysBlock. When the key-swap table file beside the macro
 * file is missing, it is created with defaults. The table is read into the shared block, where a
 * second mapping sees it, and a damaged file is reported but not applied. Remapping goes through
 * an injected RemapCalls set of restore, hook, changed and unhook callbacks, so tests record which
 * callbacks the player calls and which table the hook side read. A named mutex guards the block;
 * while another thread holds it, reads and writes of the block fail.
 */
#include "player/engine/swap_table.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <thread>

#include "foundation/config_record.h"
#include "macro/swap_file.h"
#include "platform/message_box.h"
#include "platform/named_mutex.h"
#include "platform/shared_memory.h"
#include "tests/support/temp_dir.h"

namespace tessaro {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

class SwapTableTest : public ::testing::Test {
protected:
    TempDir dir;
    std::string macroFile = dir.file("Work.qtm");
    // macroFile is declared above, so it is built first and the lambda can put it in
    // RecentFiles[0] before any PlayerSwapKeys reads the settings.
    std::unique_ptr<TConfigRecord> config = [this] {
        auto c = std::make_unique<TConfigRecord>();
        c->RecentFiles[0] = macroFile;
        return c;
    }();
    // Each test asserts that the block was created before using it.
    std::unique_ptr<SwapKeysBlock> block = SwapKeysBlock::Create();
    std::vector<win::MessageBoxCall> boxes;
    win::ScopedMessageBoxHandler handler{[this](const win::MessageBoxCall& c) {
        boxes.push_back(c);
        return win::MbResult::Ok;
    }};

    // Each call returns a fresh PlayerSwapKeys; the state the instances share lives in the block
    // and the config.
    PlayerSwapKeys Swaps() { return PlayerSwapKeys(*block, *config); }

    // What the hook library sees: the block mapped a second time.
    TSwapShared Seen() {
        // A second mapping opened by name, as another process would open it; the copy stays zeroed
        // if the mapping cannot be opened.
        auto view = win::SharedMemory::Open(kSwapBlockName, sizeof(TSwapShared));
        TSwapShared s{};
        if (view) std::memcpy(&s, view->data(), sizeof s);
        return s;
    }
};

TEST_F(SwapTableTest, MissingTableFileIsCreatedWithTheDefaults) {
    ASSERT_TRUE(block);
    PlayerSwapKeys swaps = Swaps();
    swaps.GetSwapFile();
    const std::string qts = dir.file("Work.QTS");
    // The table file takes the macro file's name with the extension QTS, in capitals whatever the
    // macro file's case.
    EXPECT_EQ(swaps.SwapFilePath().Os(), qts);
    const auto bytes = ReadBytes(qts);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), kSwapDefaultChars);
    // A table equal to the defaults swaps nothing.
    EXPECT_FALSE(swaps.SwapsInUse());
    EXPECT_TRUE(boxes.empty());
}

TEST_F(SwapTableTest, FileEntriesReachTheSharedBlockAtTheirOffsets) {
    ASSERT_TRUE(block);
    // The header carries the player window and the hook handle.
    ASSERT_TRUE(block->SetHeader(0x1234, 7));
    TSwapKeys keys = DefaultSwapKeys();
    keys.Digits[0] = '9';  // 0 -> 9
    ASSERT_EQ(SaveSwapKeysFile(win::FsPath::FromOs(dir.file("Work.QTS")), keys), SwapFileStatus::Ok);

    PlayerSwapKeys swaps = Swaps();
    swaps.GetSwapFile();
    EXPECT_TRUE(swaps.SwapsInUse());
    const TSwapShared seen = Seen();
    EXPECT_EQ(+seen.PlayerWnd, 0x1234u);
    EXPECT_EQ(+seen.SwapHook, 7u);
    const auto* raw = reinterpret_cast<const char*>(&seen);
    // Digits[0] lands at byte 60 of the block; bytes 8 and 70 keep their default entries.
    EXPECT_EQ(raw[60], '9');
    EXPECT_EQ(raw[8], 'A');
    EXPECT_EQ(raw[70], ' ');

    // Saving writes the block back as the file's one record.
    TSwapKeys changed = keys;
    changed.Upper[25] = 'Q';
    ASSERT_TRUE(block->SetKeys(changed));
    // Saving takes the table from the block, not from the file read earlier.
    ASSERT_TRUE(swaps.SaveSwapKeys(swaps.SwapFilePath()));
    // The file's record starts with Upper, so Upper[25] is byte 25.
    EXPECT_EQ(ReadBytes(dir.file("Work.QTS"))[25], 'Q');
}

TEST_F(SwapTableTest, DamagedTableFileIsReportedKeptAndNotApplied) {
    ASSERT_TRUE(block);
    TSwapKeys previous = DefaultSwapKeys();
    previous.Lower[3] = 'x';
    // The block holds an earlier table, which must not be taken for this file's.
    ASSERT_TRUE(block->SetKeys(previous));  // the table of the file loaded before
    // Twenty bytes do not make a table record.
    WriteBytes(dir.file("Work.QTS"), std::vector<char>(20, 'k'));

    Swaps().GetSwapFile();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Error");
    EXPECT_EQ(ReadBytes(dir.file("Work.QTS")), std::vector<char>(20, 'k'));
    // The damaged table leaves this file with no swaps in use.
    EXPECT_FALSE(Swaps().SwapsInUse());
}

TEST_F(SwapTableTest, RemapHookOnlyWhenTheTableRemapsSomething) {
    ASSERT_TRUE(block);
    std::vector<std::string> calls;
    // Callbacks in the order restore, install hook, table changed, unhook; each one logs its name.
    const PlayerSwapKeys::RemapCalls fake{
        [&] {
            calls.push_back("restore");
            return false;
        },
        [&] {
            calls.push_back("hook");
            return std::uint32_t{77};
        },
        [&] {
            calls.push_back("changed");
            return true;
        },
        [&](std::uint32_t h) { calls.push_back("unhook " + std::to_string(h)); }};
    PlayerSwapKeys swaps = Swaps();
    // The table file is missing, so it is created with defaults; restore runs, but with nothing to
    // swap no hook is installed and 0 is returned.
    EXPECT_EQ(swaps.StartRemap(0x500, fake), 0u);  // no table file: defaults, no hook
    swaps.StopRemap(fake);
    EXPECT_EQ(calls, (std::vector<std::string>{"restore"}));
    // The player window is stored even without a hook.
    EXPECT_EQ(+Seen().PlayerWnd, 0x500u);

    TSwapKeys keys = DefaultSwapKeys();
    keys.Lower[4] = '3';
    ASSERT_EQ(SaveSwapKeysFile(swaps.SwapFilePath(), keys), SwapFileStatus::Ok);
    calls.clear();
    // With Lower[4] remapped, the hook is installed and its handle, 77, is returned and published
    // in the block.
    EXPECT_EQ(swaps.StartRemap(0x500, fake), 77u);
    EXPECT_EQ(+Seen().SwapHook, 77u);
    swaps.StopRemap(fake);
    // The second stop finds no hook and calls nothing.
    swaps.StopRemap(fake);  // once only
    EXPECT_EQ(calls, (std::vector<std::string>{"restore", "hook", "unhook 77"}));
}

// The hook library's side as a test sees it: what was installed and which table it read.
struct RecordedRemap {
    SwapKeysBlock& block;
    std::vector<std::string> calls;
    std::vector<TSwapKeys> tables;
    PlayerSwapKeys::RemapCalls Calls() {
        auto read = [this] {
            if (auto keys = block.Keys()) tables.push_back(*keys);
        };
        return {[] { return false; },
                [this, read] {
                    calls.push_back("hook");
                    read();
                    return std::uint32_t{41};
                },
                [this, read] {
                    calls.push_back("changed");
                    read();
                    return true;
                },
                [this](std::uint32_t h) { calls.push_back("unhook " + std::to_string(h)); }};
    }
};

TEST_F(SwapTableTest, LaterEditsAndOtherMacroFilesAreInForceAtOnce) {
    ASSERT_TRUE(block);
    RecordedRemap remap{*block, {}, {}};
    PlayerSwapKeys swaps = Swaps();
    ASSERT_EQ(swaps.StartRemap(0x600, remap.Calls()), 0u);  // identity table: nothing to install
    EXPECT_TRUE(remap.calls.empty());

    // The remapper changed "a" into "b" and saved the file: the notice installs the hook.
    TSwapKeys edited = DefaultSwapKeys();
    edited.Lower[0] = 'b';
    ASSERT_EQ(SaveSwapKeysFile(swaps.SwapFilePath(), edited), SwapFileStatus::Ok);
    // ReloadRemap rereads the table and installs the hook now that a key is swapped; the window
    // given to StartRemap is kept.
    EXPECT_EQ(swaps.ReloadRemap(remap.Calls()), 41u);
    EXPECT_EQ(+Seen().SwapHook, 41u);
    EXPECT_EQ(+Seen().PlayerWnd, 0x600u);

    // A second edit goes to the hook already installed.
    edited.Lower[1] = 'c';
    ASSERT_EQ(SaveSwapKeysFile(swaps.SwapFilePath(), edited), SwapFileStatus::Ok);
    // With the hook already installed, a reload calls changed rather than hooking again.
    EXPECT_EQ(swaps.ReloadRemap(remap.Calls()), 41u);

    // Another macro file without a table: its defaults replace the old file's remap.
    const std::string other = dir.file("Other.QTM");
    config->RecentFiles[0] = other;
    // Other.QTS is created with defaults; the hook stays installed and changed hands it the
    // identity table.
    EXPECT_EQ(swaps.ReloadRemap(remap.Calls()), 41u);
    EXPECT_TRUE(std::filesystem::exists(dir.file("Other.QTS")));

    // And one with its own table brings that table.
    TSwapKeys third = DefaultSwapKeys();
    third.Digits[1] = '7';
    config->RecentFiles[0] = dir.file("Third.qtm");
    ASSERT_EQ(SaveSwapKeysFile(win::FsPath::FromOs(dir.file("Third.QTS")), third), SwapFileStatus::Ok);
    // Third.QTS supplies its own table, and the earlier "b" for Lower[0] is gone.
    swaps.ReloadRemap(remap.Calls());
    swaps.StopRemap(remap.Calls());

    // One hook, three changes for the three later reloads, and one unhook.
    EXPECT_EQ(remap.calls, (std::vector<std::string>{"hook", "changed", "changed", "changed", "unhook 41"}));
    ASSERT_EQ(remap.tables.size(), 4u);
    EXPECT_EQ(remap.tables[0].Lower[0], 'b');
    // The first table read shows only the first edit: Lower[1] still holds its default.
    EXPECT_EQ(remap.tables[0].Lower[1], 'b');
    EXPECT_EQ(remap.tables[1].Lower[1], 'c');
    EXPECT_FALSE(tessaro::SwapsInUse(remap.tables[2]));
    EXPECT_EQ(remap.tables[3].Digits[1], '7');
    EXPECT_EQ(remap.tables[3].Lower[0], 'a');
}

TEST_F(SwapTableTest, BlockIsNotTouchedWhileAnotherHoldsTheMutex) {
    ASSERT_TRUE(block);
    auto mutex = win::NamedMutex::Open(kSwapMutexName);
    ASSERT_TRUE(mutex);
    std::atomic<bool> held{false}, release{false};
    std::thread holder([&] {
        // -1 waits without limit; the thread keeps the mutex until release is set.
        win::MutexLock lock(*mutex, -1);
        held = true;
        while (!release) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    });
    while (!held) std::this_thread::sleep_for(std::chrono::milliseconds(5));

    TSwapKeys keys = DefaultSwapKeys();
    keys.Upper[0] = 'Z';
    // Neither call waits for the holder: both fail while the mutex is held.
    EXPECT_FALSE(block->SetKeys(keys));
    EXPECT_FALSE(block->Keys().has_value());
    release = true;
    holder.join();

    // The refused write left the block untouched.
    EXPECT_EQ(Seen().Keys.Upper[0], '\0');  // never written
    EXPECT_TRUE(block->SetKeys(keys));
    EXPECT_EQ(Seen().Keys.Upper[0], 'Z');
}

}  // namespace
}  // namespace tessaro
