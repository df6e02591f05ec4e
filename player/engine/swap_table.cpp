/*
 * SwapKeysBlock wraps a named shared-memory block and a named mutex. Each read or write runs
 * inside Locked, which waits up to kWaitMs for the mutex and fails rather than touch the block
 * without it. PlayerSwapKeys moves tables between that block and the table file of the settings'
 * RecentFiles[0]. It also owns the remap hook: StartRemap runs once at start-up, ReloadRemap after
 * each change, and StopRemap at shut-down.
 */
#include "player/engine/swap_table.h"

#include <cstddef>
#include <filesystem>
#include <utility>

#include "foundation/config_record.h"
#include "hook/qtmhook.h"
#include "platform/cp1252.h"
#include "macro/swap_file.h"
#include "platform/message_box.h"
#include "platform/named_mutex.h"
#include "platform/shared_memory.h"

namespace tessaro {

std::unique_ptr<SwapKeysBlock> SwapKeysBlock::Create(std::string* error) {
    auto block = win::SharedMemory::Create(kSwapBlockName, sizeof(TSwapShared), error);
    if (!block) return nullptr;
    auto mutex = win::NamedMutex::Create(kSwapMutexName, error);
    if (!mutex) return nullptr;
    // Built with new because the constructor is private. If the mutex could not be made, the
    // block's unique_ptr is released on that return.
    return std::unique_ptr<SwapKeysBlock>(new SwapKeysBlock(std::move(block), std::move(mutex)));
}

SwapKeysBlock::SwapKeysBlock(std::unique_ptr<win::SharedMemory> block, std::unique_ptr<win::NamedMutex> mutex)
    : block_(std::move(block)), mutex_(std::move(mutex)) {}

SwapKeysBlock::~SwapKeysBlock() = default;

bool SwapKeysBlock::Locked(const std::function<void(TSwapShared&)>& fn) {
    // A timed lock: when the mutex is not had within 500 ms, fn never runs and the caller gets
    // false.
    win::MutexLock lock(*mutex_, kWaitMs);
    if (!lock.owns()) return false;
    fn(*static_cast<TSwapShared*>(block_->data()));
    return true;
}

std::optional<TSwapKeys> SwapKeysBlock::Keys() {
    TSwapKeys keys;
    // keys is copied only while the mutex is held, so a half-written table is never returned.
    if (!Locked([&](TSwapShared& s) { keys = s.Keys; })) return std::nullopt;
    return keys;
}

bool SwapKeysBlock::SetKeys(const TSwapKeys& keys) {
    return Locked([&](TSwapShared& s) { s.Keys = keys; });
}

bool SwapKeysBlock::SetHeader(std::uint32_t playerWindow, std::uint32_t swapHook) {
    return Locked([&](TSwapShared& s) {
        s.PlayerWnd = playerWindow;
        s.SwapHook = swapHook;
    });
}

bool SwapKeysBlock::ClearFlag() {
    return Locked([](TSwapShared& s) { s.Flag103 = 0; });
}

win::FsPath PlayerSwapKeys::SwapFilePath() const {
    // Read anew on each call, so a change of macro file changes the table file.
    return SwapFileName(win::FsPath::FromStored(config_.RecentFiles[0].str()));
}

void PlayerSwapKeys::GetSwapFile() {
    const win::FsPath path = SwapFilePath();
    std::error_code ec;
    // exists returns false when it fails, so an error checking the path also ends in a fresh
    // default file.
    if (!std::filesystem::exists(path.Os(), ec)) {
        InitSwapKeys();
        // Writes out what the block now holds, which is the default table just set.
        SaveSwapKeys(path);
        return;
    }
    if (std::string why; !LoadSwapKeys(path, why)) {
        // Another file's table must not stay in force for this one.
        InitSwapKeys();
        win::MessageBox(win::Cp1252Text("The key remapping file " + path.Stored() + " could not be read (" +
                                        win::OsToCp1252(why) + "). It was left unchanged."),
                        "Error", win::MbButtons::Ok, win::MbIcon::Error);
    }
}

bool PlayerSwapKeys::LoadSwapKeys(const win::FsPath& path) {
    std::string why;
    return LoadSwapKeys(path, why);
}

bool PlayerSwapKeys::LoadSwapKeys(const win::FsPath& path, std::string& why) {
    TSwapKeys keys = DefaultSwapKeys();
    // The block is written only after the file reads Ok, so a failed read leaves the block as it
    // was.
    if (LoadSwapKeysFile(path, keys, &why) != SwapFileStatus::Ok) return false;
    if (block_.SetKeys(keys)) return true;
    why = "the shared table could not be updated";
    return false;
}

bool PlayerSwapKeys::SaveSwapKeys(const win::FsPath& path) {
    const std::optional<TSwapKeys> keys = block_.Keys();
    // False when the lock times out as well as when the write fails.
    return keys && SaveSwapKeysFile(path, *keys) == SwapFileStatus::Ok;
}

bool PlayerSwapKeys::InitSwapKeys() { return block_.SetKeys(DefaultSwapKeys()); }

bool PlayerSwapKeys::SwapsInUse() {
    const std::optional<TSwapKeys> keys = block_.Keys();
    // A lock timeout counts as no remapping, so no hook is installed on it.
    return keys && tessaro::SwapsInUse(*keys);
}

PlayerSwapKeys::RemapCalls PlayerSwapKeys::LibraryRemapCalls() {
    return {QtmRestoreSwapLeftByCrash, QtmHookSwap, QtmSwapChanged, QtmUnHook};
}

std::uint32_t PlayerSwapKeys::StartRemap(std::uint32_t playerWindow, const RemapCalls& calls) {
    // A mapping left by a dead player is put back before anything else touches the block.
    calls.restoreAfterCrash();
    playerWindow_ = playerWindow;
    block_.ClearFlag();
    // The header starts with hook 0. ReloadRemap writes the real handle once it installs the hook.
    block_.SetHeader(playerWindow, 0);
    return ReloadRemap(calls);
}

std::uint32_t PlayerSwapKeys::ReloadRemap(const RemapCalls& calls) {
    GetSwapFile();
    if (hook_ != 0) {
        // Installed: the hook re-reads the block. A table back at the defaults types every
        // character as itself, so the hook can stay until shut-down.
        calls.tableChanged();
    } else if (SwapsInUse()) {
        hook_ = calls.hookSwap();
        // The handle is stored in the header for the block's other readers.
        block_.SetHeader(playerWindow_, hook_);
    }
    return hook_;
}

void PlayerSwapKeys::StopRemap(const RemapCalls& calls) {
    if (hook_ != 0) calls.unhook(hook_);
    // Reset so that a second StopRemap unhooks nothing.
    hook_ = 0;
}

}  // namespace tessaro
