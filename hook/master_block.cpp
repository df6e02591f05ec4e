/*
 * Attaches this process to the shared TGlobData block and its named mutex, and routes every access
 * through Update or Read under that mutex. Update bumps LibChanges, so View can keep a per-process
 * copy and recopy it only when that counter moved. Otherwise View refreshes just the activity and
 * idle fields, which NoteUserActivity writes without counting a change. Pull records
 * UserActivities so that a later idle Push cannot undo a reset made since. The attachment lives in
 * a static slot filled on first use.
 */
#include "hook/master_block.h"

#include <cstring>

#include "platform/named_mutex.h"
#include "platform/shared_memory.h"

namespace tessaro::hook {

namespace {

constexpr int kMutexWaitMs = 2000;

std::unique_ptr<MasterBlock>& Slot() {
    static std::unique_ptr<MasterBlock> master;
    return master;
}

}  // namespace

MasterBlock::MasterBlock(std::unique_ptr<win::SharedMemory> block, std::unique_ptr<win::NamedMutex> mutex)
    : block_(std::move(block)), mutex_(std::move(mutex)) {}

MasterBlock::~MasterBlock() = default;

// The block is made first and the mutex second; if the mutex fails, the block already opened is
// released with the returned nullptr.
std::unique_ptr<MasterBlock> MasterBlock::Attach(std::string* error) {
    auto block = win::SharedMemory::Create(kMasterBlockName, kGlobDataSize, error);
    if (!block) return nullptr;
    auto mutex = win::NamedMutex::Create(kMasterMutexName, error);
    if (!mutex) return nullptr;
    return std::unique_ptr<MasterBlock>(new MasterBlock(std::move(block), std::move(mutex)));
}

TGlobData& MasterBlock::master() { return *static_cast<TGlobData*>(block_->data()); }

void MasterBlock::Update(const std::function<void(TGlobData&)>& fn) {
    // A mutex that cannot be had within the wait is not worth losing the update for:
    // the writers hold it only for a copy.
    win::MutexLock lock(*mutex_, kMutexWaitMs);
    TGlobData& m = master();
    fn(m);
    // Every Update counts, even one whose fn changed nothing, so the next View copies the whole
    // block again.
    m.LibChanges = m.LibChanges + 1;
}

void MasterBlock::Read(const std::function<void(const TGlobData&)>& fn) {
    win::MutexLock lock(*mutex_, kMutexWaitMs);
    fn(master());
}

TGlobData MasterBlock::Snapshot() {
    TGlobData copy;
    Read([&](const TGlobData& m) { std::memcpy(&copy, &m, sizeof copy); });
    return copy;
}

const TGlobData& MasterBlock::View() {
    const bool first = !view_;
    if (first) view_ = std::make_unique<TGlobData>();
    Read([&](const TGlobData& m) {
        // For example, a copy at LibChanges 7 against a master at 8 is recopied whole; at 7 and 7
        // only the three fields below are taken.
        if (first || m.LibChanges != view_->LibChanges) {
            std::memcpy(view_.get(), &m, sizeof *view_);
            return;
        }
        // The one write that changes nothing else and counts no change.
        view_->UserActivities = m.UserActivities;
        view_->IdleSeconds = m.IdleSeconds;
        view_->IdleFired = m.IdleFired;
    });
    return *view_;
}

void MasterBlock::Push(const TGlobData& from, int group, int index) {
    Update([&](TGlobData& m) {
        const std::uint32_t keptSeconds = m.IdleSeconds;
        CopyGlobGroup(m, from, group, index);
        // For example, after a pull at UserActivities 5, a key press makes it 6 and sets
        // IdleSeconds to 0. A later idle push carrying 120 then leaves IdleSeconds at 0.
        if (group == ggIdle && pulled_ && m.UserActivities != activityAtPull_) m.IdleSeconds = keptSeconds;
    });
}

void MasterBlock::Pull(TGlobData& to) {
    Read([&](const TGlobData& m) {
        std::memcpy(&to, &m, sizeof to);
        NotePulled(m);
    });
}

std::uint32_t MasterBlock::PullHookWindow() {
    std::uint32_t window = 0;
    Read([&](const TGlobData& m) {
        window = m.HookWnd;
        NotePulled(m);
    });
    return window;
}

void MasterBlock::NotePulled(const TGlobData& m) {
    activityAtPull_ = m.UserActivities;
    pulled_ = true;
}

bool MasterBlock::NoteUserActivity() {
    // At every key and click: counted by UserActivities alone, so that the library's own
    // copy (View) is not read whole again for it.
    win::MutexLock lock(*mutex_, kMutexWaitMs);
    TGlobData& m = master();
    m.IdleSeconds = 0;
    m.UserActivities += 1;
    const bool fired = m.IdleFired != 0;
    m.IdleFired = 0;
    return fired;
}

MasterBlock* Master() {
    auto& slot = Slot();
    // A failed attach leaves the slot empty, so the next call tries again.
    if (!slot) slot = MasterBlock::Attach();
    return slot.get();
}

void DetachMaster() { Slot().reset(); }

}  // namespace tessaro::hook
