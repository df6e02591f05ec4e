#pragma once
// One user's desk for the network-lock tests: an X server with a window manager, a sandbox,
// a player in network mode and the editor it starts.
#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "foundation/settings.h"
#include "foundation/start_gate.h"
#include "macro/macro_file.h"
#include "platform/profile.h"
#include "platform/single_instance.h"
#include "player_process.h"
#include "tests/support/macro_fixtures.h"
#include "tests/support/window_manager.h"
#include "tests/support/xvfb.h"
#include "editor_keys.h"

namespace tessaro::testing {

inline constexpr int kCtrlAltK = 154;

// The shared file of both desks: one enabled global macro, Ctrl+Alt+K typing "hello".
inline bool WriteHelloMacro(const std::string& file) {
    return CreateEmptyMacroFile(win::FsPath::FromOs(file)).ok() &&
           WriteMacroRecordAt(win::FsPath::FromOs(file), 1, TypingMacro("AAA hello", kCtrlAltK, "hello"))
               .ok();
}

// A folder of `desk`'s sandbox that every user may write, as a team's shared folder is.
inline std::string SharedFolder(const std::string& sandbox) {
    const std::string folder = sandbox + "/share";
    ::mkdir(folder.c_str(), 0777);
    ::chmod(folder.c_str(), 0777);
    ::chmod(sandbox.c_str(), 0711);  // others may pass through to it, no more
    return folder;
}

// Another real user of the machine holding flock(1) on a file until it is dropped. Needs
// root to become that user; ok() is false where the test cannot.
class OtherUsersLock {
public:
    OtherUsersLock(const std::string& file, bool exclusive) : file_(file) {
        if (::geteuid() != 0) return;
        if (!::getpwnam(kUser))
            std::system((std::string("useradd -M -r -s /usr/sbin/nologin ") + kUser).c_str());
        const passwd* pw = ::getpwnam(kUser);
        if (!pw) return;
        const std::string uid = "--reuid=" + std::to_string(pw->pw_uid);
        const std::string gid = "--regid=" + std::to_string(pw->pw_gid);
        std::vector<std::string> args = {
            "setpriv", uid,     gid,  "--clear-groups", "flock", "-o", exclusive ? "-x" : "-s",
            file,      "sleep", "600"};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawnattr_t attr;
        ::posix_spawnattr_init(&attr);
        ::posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);  // flock and its sleep, ended as one
        if (::posix_spawnp(&pid_, "setpriv", nullptr, &attr, argv.data(), environ) != 0) pid_ = 0;
        ::posix_spawnattr_destroy(&attr);
        // Held once this process can no longer take the lock the other user's excludes.
        held_ = pid_ != 0 &&
                WaitFor([&] { return !Free(exclusive ? LOCK_SH : LOCK_EX); }, std::chrono::seconds(10));
    }
    ~OtherUsersLock() { Drop(); }
    OtherUsersLock(const OtherUsersLock&) = delete;
    OtherUsersLock& operator=(const OtherUsersLock&) = delete;

    bool ok() const { return held_; }
    // The other user lets go.
    void Drop() {
        if (pid_ == 0) return;
        ::kill(-pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }

private:
    static constexpr const char* kUser = "tessaro-other";
    bool Free(int how) const {
        const int fd = ::open(file_.c_str(), O_RDONLY);
        if (fd < 0) return true;
        const bool free = ::flock(fd, how | LOCK_NB) == 0;
        ::close(fd);
        return free;
    }
    std::string file_;
    pid_t pid_ = 0;
    bool held_ = false;
};

// One user's desk: an X server with a window manager, a sandbox, a player and its editor.
struct Desk {
    Xvfb xvfb{"800x600x24"};
    std::unique_ptr<WindowManager> wm;
    std::unique_ptr<PlayerSandbox> box;
    Display* keyboard = nullptr;
    std::unique_ptr<PlayerProcess> player;
    Window editor = 0;

    ~Desk() {
        // The player closes its editor as it ends.
        if (player) {
            Use();
            player->Stop(SIGTERM);
            WaitFor([] { return !win::InstanceRunning(kEditorInstanceName); }, 5s);
        }
        player.reset();
        if (keyboard) XCloseDisplay(keyboard);
    }

    // This process looks at this desk's guards and settings from now on.
    void Use() const { box->Use(); }
    bool Up() {
        if (xvfb.name().empty()) return false;
        box = std::make_unique<PlayerSandbox>(xvfb.name());
        keyboard = xvfb.Open();
        wm = std::make_unique<WindowManager>(xvfb.name());
        return keyboard && WindowManager::Managing(keyboard, 10s);
    }
    bool Start(const std::string& file) {
        Use();
        // Sorted by nickname: the macro is the first row.
        if (!win::WritePrivateProfileStrings("Misc", {{"Primary Sort", "213"}}, kSettingsFile)) return false;
        player = std::make_unique<PlayerProcess>(*box, std::vector<std::string>{"/F" + file, "/N", "/EY"},
                                                 "player.log");
        return WaitFor([&] { return (editor = win::RunningInstanceWindow(kEditorInstanceName)) != 0; }, 20s);
    }
    bool Grabbed() { return HotKeyGrabbed(keyboard, XK_k, ControlMask | Mod1Mask); }
    void MacrosMenu(KeySym item) { ASSERT_TRUE(PickFromMenu(keyboard, editor, XK_m, item)); }
    bool Box(const char* title) {
        return WaitFor([&] { return ClientTitled(keyboard, title); }, 10s);
    }
};

}  // namespace tessaro::testing
