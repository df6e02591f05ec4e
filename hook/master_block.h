#pragma once
// The library's master copy of TGlobData in the shared block "QTBA1KGR", guarded by the
// named mutex "QT88aveR" so that pushes, pulls and the library's own writes never tear.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "protocol/glob_data.h"
#include "protocol/object_names.h"

namespace win {
class SharedMemory;
class NamedMutex;
}  // namespace win

namespace tessaro::hook {

class MasterBlock {
public:
    // Opens (or creates, zero-filled) the block of this session; nullptr on failure.
    static std::unique_ptr<MasterBlock> Attach(std::string* error = nullptr);
    ~MasterBlock();

    // Runs fn on the master copy while holding the mutex; counts as a change (LibChanges).
    void Update(const std::function<void(TGlobData&)>& fn);
    // Runs fn on the master copy while holding the mutex, to read it.
    void Read(const std::function<void(const TGlobData&)>& fn);
    // A consistent copy of the master.
    TGlobData Snapshot();
    // The master as it is now, from this process's own copy: read whole again only when
    // the master changed since the last look, else only its user-activity fields. Valid
    // until the next call.
    const TGlobData& View();

    // Pushes one group of a program's copy. The idle counter of a push is taken only
    // when no user activity reset it since this process last pulled.
    void Push(const TGlobData& from, int group, int index = 0);
    // Copies the whole master out and remembers the activity count for Push.
    void Pull(TGlobData& to);
    // Pull's bookkeeping without the copy; gives the library's mark window (HookWnd).
    std::uint32_t PullHookWindow();
    // User activity: IdleSeconds := 0. Returns whether an idle macro had fired since the
    // last activity (IdleFired was set); it is cleared so that this is told only once.
    bool NoteUserActivity();

private:
    MasterBlock(std::unique_ptr<win::SharedMemory> block, std::unique_ptr<win::NamedMutex> mutex);
    TGlobData& master();
    void NotePulled(const TGlobData& m);
    std::unique_ptr<win::SharedMemory> block_;
    std::unique_ptr<win::NamedMutex> mutex_;
    std::uint32_t activityAtPull_ = 0;
    bool pulled_ = false;
    std::unique_ptr<TGlobData> view_;  // View's copy; none before the first look
};

// The block this process works on; attached on first use. nullptr when it cannot be.
MasterBlock* Master();
// Drops this process's attachment (tests switch namespaces between cases).
void DetachMaster();

}  // namespace tessaro::hook
