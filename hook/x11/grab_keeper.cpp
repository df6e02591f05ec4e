#include "hook/x11/grab_keeper.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "hook/x11/press_answers.h"
#include "platform/synthetic_input.h"

extern char** environ;

namespace tessaro::hook {

namespace {

// What the player says to the holder; one message per packet.
struct Message {
    enum Kind : std::uint8_t { kGrab, kCheck, kUngrab, kAnswer, kEndGrab };
    Kind kind = kGrab;
    std::uint8_t flag = 0;  // a button's grab; a taken press
    std::uint16_t unused = 0;
    std::uint32_t detail = 0;  // keycode or button
    std::uint32_t mask = 0;
    std::uint32_t time = 0;
};
// The holder's answer to kCheck (1: every grab since the last check taken) and kEndGrab.
using ReplyByte = std::uint8_t;

// A holder that does not answer this long is taken for gone.
constexpr int kReplyWaitMs = 3000;
// A key the player typed this recently is its own: without an answer it goes on.
constexpr int kOwnKeyMs = 300;
// How long a holder that is asked to end may take before it is ended.
constexpr auto kEndWait = std::chrono::seconds(2);

constexpr const char* kHolderProgram = "tesgrab";

struct Disconnect {
    void operator()(xcb_connection_t* c) const { xcb_disconnect(c); }
};

class Holder {
public:
    Holder(xcb_connection_t* c, int fd) : c_(c), fd_(fd) {
        root_ = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
    }

    int Run() {
        for (;;) {
            if (!ReadEvents()) return 1;
            Act();
            pollfd fds[2] = {{fd_, POLLIN, 0}, {xcb_get_file_descriptor(c_), POLLIN, 0}};
            int timeout = -1;
            if (const auto until = answers_.Deadline())
                timeout = static_cast<int>(std::max<std::int64_t>(
                    0, std::chrono::ceil<std::chrono::milliseconds>(*until - PressAnswers::Clock::now())
                           .count()));
            if (poll(fds, 2, timeout) < 0 && errno != EINTR) return 1;
            if (fds[0].revents & POLLIN) {
                if (!ReadMessages()) return 0;
            } else if (fds[0].revents & (POLLHUP | POLLERR)) {
                return 0;
            }
        }
    }

private:
    // False once the player closed its end.
    bool ReadMessages() {
        for (;;) {
            Message m;
            const ssize_t n = recv(fd_, &m, sizeof m, MSG_DONTWAIT);
            if (n == 0) return false;
            if (n < 0) return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR;
            if (n != sizeof m) continue;
            Handle(m);
        }
    }

    void Handle(const Message& m) {
        const Grab g{m.flag != 0, m.detail, m.mask};
        switch (m.kind) {
            case Message::kGrab: {
                const auto mods = static_cast<std::uint16_t>(g.mask);
                const xcb_void_cookie_t cookie =
                    g.button ? xcb_grab_button_checked(
                                   c_, 0, root_, XCB_EVENT_MASK_BUTTON_PRESS | XCB_EVENT_MASK_BUTTON_RELEASE,
                                   XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC, XCB_NONE, XCB_NONE,
                                   static_cast<std::uint8_t>(g.detail), mods)
                             : xcb_grab_key_checked(c_, 0, root_, mods, static_cast<xcb_keycode_t>(g.detail),
                                                    XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_SYNC);
                batch_.push_back({g, cookie});
                break;
            }
            case Message::kCheck: {
                bool all = true;
                std::vector<Grab> taken;
                for (const auto& [grab, cookie] : batch_) {
                    std::unique_ptr<xcb_generic_error_t, decltype(&std::free)> error(
                        xcb_request_check(c_, cookie), &std::free);
                    if (error)
                        all = false;
                    else
                        taken.push_back(grab);
                }
                batch_.clear();
                // All or none: what was taken of a hot key another program holds is let go.
                if (!all)
                    for (const Grab& grab : taken) Ungrab(grab);
                xcb_flush(c_);
                Send(all ? 1 : 0);
                break;
            }
            case Message::kUngrab:
                Ungrab(g);
                xcb_flush(c_);
                break;
            case Message::kAnswer: answers_.Answer(m.detail, m.time, m.flag != 0); break;
            case Message::kEndGrab:
                xcb_ungrab_keyboard(c_, XCB_CURRENT_TIME);
                xcb_ungrab_pointer(c_, XCB_CURRENT_TIME);
                answers_.Drop();
                // In force before the player's window asks for the keyboard.
                std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr));
                Send(1);
                break;
        }
    }

    void Ungrab(const Grab& g) {
        if (g.button)
            xcb_ungrab_button(c_, static_cast<std::uint8_t>(g.detail), root_,
                              static_cast<std::uint16_t>(g.mask));
        else
            xcb_ungrab_key(c_, static_cast<xcb_keycode_t>(g.detail), root_,
                           static_cast<std::uint16_t>(g.mask));
    }

    void Send(ReplyByte r) { (void)send(fd_, &r, sizeof r, MSG_NOSIGNAL); }

    // False when the connection to the server broke.
    bool ReadEvents() {
        while (xcb_generic_event_t* e = xcb_poll_for_event(c_)) {
            // A press that started a key's grab: the keyboard waits for this connection.
            if ((e->response_type & 0x7F) == XCB_KEY_PRESS) {
                const auto* key = reinterpret_cast<const xcb_key_press_event_t*>(e);
                answers_.Press(key->detail, key->time, PressAnswers::Clock::now());
            }
            std::free(e);
        }
        return xcb_connection_has_error(c_) == 0;
    }

    void Act() {
        const auto keep = answers_.Decide(PressAnswers::Clock::now(), [](unsigned keycode) {
            return win::SyntheticKeyVk(keycode, kOwnKeyMs) != 0;
        });
        if (!keep) return;
        // Kept: the grab ends and the keys frozen behind the press go on. Passed on: the
        // press goes to the focused window as if never grabbed, and the keys behind it.
        if (*keep)
            xcb_ungrab_keyboard(c_, XCB_CURRENT_TIME);
        else
            xcb_allow_events(c_, XCB_ALLOW_REPLAY_KEYBOARD, XCB_CURRENT_TIME);
        xcb_flush(c_);
    }

    xcb_connection_t* c_;
    int fd_;
    xcb_window_t root_ = 0;
    std::vector<std::pair<Grab, xcb_void_cookie_t>> batch_;
    PressAnswers answers_;
};

// The holder's program beside this one's.
std::string HolderPath() {
    std::error_code ec;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    const auto path = self.parent_path() / kHolderProgram;
    return std::filesystem::exists(path, ec) ? path.string() : std::string();
}

}  // namespace

int RunGrabKeeper(int fd) {
    const std::unique_ptr<xcb_connection_t, Disconnect> c(xcb_connect(nullptr, nullptr));
    if (xcb_connection_has_error(c.get())) return 1;
    Holder holder(c.get(), fd);
    return holder.Run();
}

GrabKeeper::~GrabKeeper() { Stop(); }

bool GrabKeeper::Started() {
    if (link_.valid()) return true;
    int pair[2];
    if (socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, pair) != 0) return false;
    link_ = win::UniqueFd(pair[0]);
    win::UniqueFd theirs(pair[1]);
    if (const std::string path = HolderPath(); !path.empty()) {
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The holder reads its end as descriptor 3 (dup2 clears close-on-exec).
        posix_spawn_file_actions_adddup2(&actions, theirs.get(), 3);
        const std::string parent = std::to_string(getpid());
        char* argv[] = {const_cast<char*>(kHolderProgram), const_cast<char*>(parent.c_str()), nullptr};
        pid_t pid = -1;
        const int spawned = posix_spawn(&pid, path.c_str(), &actions, nullptr, argv, environ);
        posix_spawn_file_actions_destroy(&actions);
        if (spawned == 0) {
            holder_ = pid;
            return true;
        }
    }
    thread_ = std::thread([fd = std::move(theirs)] { RunGrabKeeper(fd.get()); });
    return true;
}

bool GrabKeeper::Send(const void* message, std::size_t size) {
    if (!Started()) return false;
    if (send(link_.get(), message, size, MSG_NOSIGNAL) == static_cast<ssize_t>(size)) return true;
    Stop();
    return false;
}

bool GrabKeeper::Reply() {
    pollfd p{link_.get(), POLLIN, 0};
    for (const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kReplyWaitMs);;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        const int ready = poll(&p, 1, static_cast<int>(left.count()));
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) break;
        ReplyByte r = 0;
        if (recv(link_.get(), &r, sizeof r, 0) == sizeof r) return r != 0;
        break;
    }
    // A holder that does not answer is of no use: the next grab starts another.
    Stop();
    return false;
}

bool GrabKeeper::GrabAll(const std::vector<Grab>& grabs) {
    for (const Grab& g : grabs) {
        const Message m{Message::kGrab, static_cast<std::uint8_t>(g.button), 0, g.detail, g.mask, 0};
        if (!Send(&m, sizeof m)) return false;
    }
    const Message check{Message::kCheck};
    return Send(&check, sizeof check) && Reply();
}

void GrabKeeper::Ungrab(const Grab& g) {
    if (!link_.valid()) return;
    const Message m{Message::kUngrab, static_cast<std::uint8_t>(g.button), 0, g.detail, g.mask, 0};
    Send(&m, sizeof m);
}

void GrabKeeper::Answer(unsigned keycode, std::uint32_t time, bool taken) {
    if (!link_.valid()) return;
    const Message m{Message::kAnswer, static_cast<std::uint8_t>(taken), 0, keycode, 0, time};
    Send(&m, sizeof m);
}

void GrabKeeper::EndHotKeyGrab() {
    if (!link_.valid()) return;
    const Message m{Message::kEndGrab};
    if (Send(&m, sizeof m)) Reply();
}

bool GrabKeeper::StopIfGone() {
    if (!link_.valid()) return false;
    char byte = 0;
    if (recv(link_.get(), &byte, sizeof byte, MSG_PEEK | MSG_DONTWAIT) != 0) return false;
    Stop();
    return true;
}

void GrabKeeper::Stop() {
    // The holder ends when its end of the link closes, and its grabs with its connection.
    link_ = win::UniqueFd();
    if (thread_.joinable()) thread_.join();
    if (holder_ <= 0) return;
    for (const auto until = std::chrono::steady_clock::now() + kEndWait;;) {
        const pid_t done = waitpid(holder_, nullptr, WNOHANG);
        if (done == holder_ || (done < 0 && errno != EINTR)) break;
        if (std::chrono::steady_clock::now() >= until) {
            kill(holder_, SIGKILL);
            waitpid(holder_, nullptr, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    holder_ = -1;
}

}  // namespace tessaro::hook
