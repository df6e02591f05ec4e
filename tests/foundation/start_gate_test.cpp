/*
 * Tests the editor start gate two ways: by spawning a probe executable with chosen arguments and
 * reading what it prints on its stdout, and by calling CheckEditorStart in process with a
 * recording message box handler. SetUp points the runtime folder and the namespace at per-test
 * values, and spawned probes inherit both. Probe owns one child's pipes and pid: Line reads its
 * output a line at a time, and Exit or Kill reaps it. The cases cover refused arguments, an unsafe
 * runtime folder, a second editor, a killed holder, simultaneous starts and running unguarded.
 */
#include "foundation/start_gate.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "platform/message_box.h"
#include "platform/paths.h"
#include "tests/support/temp_dir.h"

extern char** environ;
namespace fs = std::filesystem;

namespace {

// Uses the folder in TESSARO_BIN when it is set, otherwise the folder of the running test
// executable.
std::string ProbePath() {
    const char* bin = std::getenv("TESSARO_BIN");
    return win::JoinPath(bin ? bin : win::ExecutableDirectory(), "start_gate_probe");
}

// One stand-in editor process with pipes on stdin and stdout.
class Probe {
public:
    Probe(const std::vector<std::string>& args, const std::string& window = "0") {
        int in[2], out[2];
        EXPECT_EQ(::pipe2(in, O_CLOEXEC), 0);
        EXPECT_EQ(::pipe2(out, O_CLOEXEC), 0);
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        // dup2 onto descriptors 0 and 1 clears close-on-exec on the copies, so only these two pipe
        // ends reach the child.
        posix_spawn_file_actions_adddup2(&fa, in[0], 0);
        posix_spawn_file_actions_adddup2(&fa, out[1], 1);
        const std::string path = ProbePath();
        std::vector<std::string> storage = {path};
        storage.insert(storage.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& s : storage) argv.push_back(s.data());
        argv.push_back(nullptr);
        // setenv changes this process's own environment, which the child inherits through environ;
        // the value stays for later probes, so each Probe sets it again.
        setenv("PROBE_WINDOW", window.c_str(), 1);
        const int rc = posix_spawn(&pid_, path.c_str(), &fa, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&fa);
        ::close(in[0]);
        ::close(out[1]);
        // The parent keeps only the write end of the child's stdin and the read end of its stdout;
        // closing its copies of the child's ends lets read see end of file once the child exits.
        stdin_ = in[1];
        stdout_ = out[0];
        EXPECT_EQ(rc, 0) << path;
        // Clearing pid_ makes the destructor skip the kill and wait.
        if (rc != 0) pid_ = -1;
    }
    // Closing stdin first gives the child end of input; a child still alive is then killed and
    // reaped, so no zombie outlives the test.
    ~Probe() {
        if (stdin_ >= 0) ::close(stdin_);
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        ::close(stdout_);
    }

    // Reads one line, or returns what came before end of output or the deadline.
    std::string Line(std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        std::string line;
        while (std::chrono::steady_clock::now() < end) {
            pollfd p{stdout_, POLLIN, 0};
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            // The remaining time is at least 1 ms, since a negative timeout would make poll wait
            // forever; a timeout or interruption loops back to the deadline check.
            if (::poll(&p, 1, static_cast<int>(std::max<long>(left.count(), 1))) <= 0) continue;
            char c;
            // A return of 0 means the child closed its stdout, so the text read so far is
            // returned; this is how the tests see "" after the box.
            if (::read(stdout_, &c, 1) != 1) break;
            if (c == '\n') return line;
            line += c;
        }
        return line;
    }

    // Waits for the process to end by itself; its exit status, or -1 when it did not end.
    int Exit(std::chrono::milliseconds timeout = std::chrono::seconds(10)) {
        const auto end = std::chrono::steady_clock::now() + timeout;
        while (std::chrono::steady_clock::now() < end) {
            int status = 0;
            // Polled every 5 ms; once the child is reaped, pid_ is cleared so the destructor does
            // not signal the pid.
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                // A death by signal is reported as 128 plus the signal number, e.g. 137 for
                // SIGKILL.
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            ::usleep(5000);
        }
        return -1;
    }

    // Because the child is waited for, its descriptors are closed by the time this returns, which
    // the guard-release check relies on.
    void Kill() {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    int stdin_ = -1;
    int stdout_ = -1;
};

class StartGateTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("XDG_RUNTIME_DIR", dir_.c_str(), 1);
        setenv("TESSARO_NS", ("gate-" + std::to_string(::getpid())).c_str(), 1);
    }
    void TearDown() override { unsetenv("TESSARO_NS"); }
    tessaro::testing::TempDir tmp_{"gate"};
    // Declared after tmp_, so the temporary folder exists before its path is taken.
    const fs::path dir_ = tmp_.path();
};

const std::string kRefusal = "BOX [] [Tessaro Editor can only be invoked via Tessaro]";

TEST_F(StartGateTest, StartsWithoutTheMarkerShowTheBoxAndEnd) {
    // Refused: no arguments, the marker in lower case, the marker not first, the marker with extra
    // letters, and the marker with a leading blank.
    const std::vector<std::vector<std::string>> refused = {
        {}, {"-pwv", "/RH1"}, {"/RH1", "-PWV"}, {"-PWVX"}, {" -PWV"}};
    for (const auto& args : refused) {
        Probe p(args);
        EXPECT_EQ(p.Line(), kRefusal) << (args.empty() ? "(none)" : args[0]);
        EXPECT_EQ(p.Line(), "");  // nothing after the box: no initialisation, no guard
        EXPECT_EQ(p.Exit(), 0);
    }
    // None of the refused starts left an instance registered.
    EXPECT_FALSE(win::InstanceRunning(tessaro::kEditorInstanceName));
}

TEST_F(StartGateTest, RuntimeFolderOthersMayWriteStopsTheEditorWithItsReason) {
    ::chmod(dir_.c_str(), 0777);
    const fs::path lock = dir_ / (win::NamespacedName(tessaro::kEditorInstanceName) + ".lock");
    Probe p({"-PWV", "/RH1"});
    EXPECT_EQ(
        p.Line(),
        "BOX [System Error] [The folder " + dir_.string() +
            " for Tessaro's lock files may be written by other users.  Tessaro Editor will terminate.]");
    EXPECT_EQ(p.Line(), "");  // it never runs
    EXPECT_EQ(p.Exit(), 1);
    EXPECT_FALSE(fs::exists(lock));
}

TEST_F(StartGateTest, SecondEditorEndsSilentlyAndTheGuardIsFreedWhenTheFirstDies) {
    // The window number given through PROBE_WINDOW is read back by RunningInstanceWindow.
    Probe first({"-PWV", "/RH4242"}, "31457283");
    ASSERT_EQ(first.Line(), "RUNNING guarded");
    EXPECT_TRUE(win::InstanceRunning(tessaro::kEditorInstanceName));
    EXPECT_EQ(win::RunningInstanceWindow(tessaro::kEditorInstanceName), 31457283u);

    Probe second({"-PWV", "/RH4242"});
    // The second editor ends with status 0, and the short read confirms it printed nothing.
    EXPECT_EQ(second.Exit(), 0);
    EXPECT_EQ(second.Line(std::chrono::milliseconds(200)), "");  // no box, no window

    first.Kill();  // no clean shutdown: the kernel must drop the guard
    EXPECT_FALSE(win::InstanceRunning(tessaro::kEditorInstanceName));
    EXPECT_EQ(win::RunningInstanceWindow(tessaro::kEditorInstanceName), 0u);

    // The third probe has no /RH argument, yet it still runs guarded, and its window number
    // replaces the old one.
    Probe third({"-PWV"}, "99");
    EXPECT_EQ(third.Line(), "RUNNING guarded");
    EXPECT_EQ(win::RunningInstanceWindow(tessaro::kEditorInstanceName), 99u);
}

TEST_F(StartGateTest, EditorsStartedTogetherLetExactlyOneThrough) {
    std::vector<std::unique_ptr<Probe>> probes;
    // All eight probes are spawned before any output is read, so they race for the guard.
    for (int i = 0; i < 8; ++i) probes.push_back(std::make_unique<Probe>(std::vector<std::string>{"-PWV"}));
    int running = 0, ended = 0;
    for (auto& p : probes) {
        const std::string line = p->Line(std::chrono::seconds(5));
        if (line == "RUNNING guarded")
            ++running;
        else if (line.empty() && p->Exit() == 0)
            ++ended;
    }
    EXPECT_EQ(running, 1);
    EXPECT_EQ(ended, 7);
}

TEST_F(StartGateTest, InProcessVerdicts) {
    std::vector<win::MessageBoxCall> boxes;
    // Boxes are recorded and answered with Ok instead of being shown.
    win::ScopedMessageBoxHandler record([&](const win::MessageBoxCall& c) {
        boxes.push_back(c);
        return win::MbResult::Ok;
    });
    EXPECT_EQ(tessaro::CheckEditorStart({}).verdict, tessaro::StartGateVerdict::NotLaunchedByPlayer);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "");
    EXPECT_EQ(boxes[0].buttons, win::MbButtons::Ok);

    auto first = tessaro::CheckEditorStart({"-PWV", "/RH12"});
    EXPECT_EQ(first.verdict, tessaro::StartGateVerdict::Run);
    ASSERT_TRUE(first.guard.has_value());
    EXPECT_TRUE(first.guard->acquired());
    // While first holds the guard, a second check in the same process gets no guard and shows no
    // box.
    auto again = tessaro::CheckEditorStart({"-PWV", "/RH12"});
    EXPECT_EQ(again.verdict, tessaro::StartGateVerdict::AlreadyRunning);
    EXPECT_FALSE(again.guard.has_value());
    EXPECT_EQ(boxes.size(), 1u);

    // Without a usable runtime folder the editor runs on unguarded, without a message.
    first.guard.reset();
    { std::ofstream(dir_ / "plain") << "x"; }
    // A path under a regular file can never be created, so no lock can be made there.
    setenv("XDG_RUNTIME_DIR", (dir_ / "plain" / "sub").c_str(), 1);
    auto unguarded = tessaro::CheckEditorStart({"-PWV"});
    EXPECT_EQ(unguarded.verdict, tessaro::StartGateVerdict::Run);
    EXPECT_FALSE(unguarded.guard.has_value());
    EXPECT_EQ(boxes.size(), 1u);
}

}  // namespace
