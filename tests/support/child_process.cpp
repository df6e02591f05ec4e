/*
 * Starts a child process with posix_spawn, with the test's own environment changed as the options
 * ask, its descriptors redirected, and optionally in a process group of its own. Every exit status
 * is kept in one form: the exit code, or 128 plus the signal number for a child ended by a signal.
 * Exited polls without blocking, WaitExit repeats that poll up to a limit, and Wait blocks. End,
 * which the destructor calls, first gives the child a grace period, then signals it, and kills it
 * after kEndLimit. Once the child is reaped, exited_ stops any further waitpid on its id.
 */
#include "tests/support/child_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>

#include "tests/support/wait_for.h"

extern char** environ;

namespace tessaro::testing {
namespace {

constexpr std::chrono::seconds kEndLimit(20);

// Each change "KEY=value" replaces every inherited entry for KEY, and a change with no '=' only
// removes KEY: "HOME" drops each "HOME=..." and adds nothing, while "LANG=C" drops "LANG=..." and
// appends "LANG=C".
std::vector<std::string> Environment(const std::vector<std::string>& changes) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);
    for (const std::string& change : changes) {
        const std::string key = change.substr(0, change.find('=')) + "=";
        std::erase_if(env, [&](const std::string& v) { return v.starts_with(key); });
        if (change.find('=') != std::string::npos) env.push_back(change);
    }
    return env;
}

// A normal exit gives its code, and a child ended by signal 9 gives 128 + 9 = 137, as shells
// report it.
int Decoded(int raw) { return WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw); }

}  // namespace

ChildProcess::ChildProcess(std::vector<std::string> argv, ChildOptions options)
    : options_(std::move(options)) {
    std::vector<std::string> env = Environment(options_.env);
    std::vector<char*> rawArgv, rawEnv;
    // The char* arrays point into argv and env, which both outlive the spawn call below.
    for (std::string& a : argv) rawArgv.push_back(a.data());
    rawArgv.push_back(nullptr);
    for (std::string& e : env) rawEnv.push_back(e.data());
    rawEnv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // File actions run in the order they are added: the dup2 pairs and closes first, then the
    // opens of 0, 1 and 2, so a named file replaces whatever a pair put on those descriptors.
    for (const auto& [from, to] : options_.fds) posix_spawn_file_actions_adddup2(&actions, from, to);
    for (int fd : options_.closed) posix_spawn_file_actions_addclose(&actions, fd);
    if (!options_.in.empty()) posix_spawn_file_actions_addopen(&actions, 0, options_.in.c_str(), O_RDONLY, 0);
    const int truncate = O_WRONLY | O_CREAT | O_TRUNC;
    const int outFlags = options_.appending ? O_WRONLY | O_CREAT | O_APPEND : truncate;
    if (!options_.out.empty())
        posix_spawn_file_actions_addopen(&actions, 1, options_.out.c_str(), outFlags, 0600);
    // errToOut copies descriptor 1, already redirected if out was given, onto 2, and err is then
    // ignored.
    if (options_.errToOut)
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
    else if (!options_.err.empty())
        posix_spawn_file_actions_addopen(&actions, 2, options_.err.c_str(), truncate, 0600);
    posix_spawnattr_t attr;
    posix_spawnattr_init(&attr);
    // With pgroup 0 the child leads a new group whose id is its pid, so a signal sent to -pid_
    // reaches it and everything it starts in that group.
    if (options_.ownGroup) {
        posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETPGROUP);
        posix_spawnattr_setpgroup(&attr, 0);
    }
    // A name without '/' is searched on PATH by posix_spawnp, as a shell does; an empty argv
    // spawns nothing and leaves pid_ at -1.
    const bool onPath = argv.empty() || argv[0].find('/') == std::string::npos;
    const int failed = argv.empty() ? -1
                       : onPath
                           ? posix_spawnp(&pid_, rawArgv[0], &actions, &attr, rawArgv.data(), rawEnv.data())
                           : posix_spawn(&pid_, rawArgv[0], &actions, &attr, rawArgv.data(), rawEnv.data());
    if (failed != 0) pid_ = -1;
    posix_spawnattr_destroy(&attr);
    posix_spawn_file_actions_destroy(&actions);
}

ChildProcess::~ChildProcess() { End(); }

void ChildProcess::End() {
    if (pid_ <= 0 || exited_) return;
    // A positive endGrace lets the child end by itself first; WaitExit gives a status of 0 or more
    // once the child is reaped.
    if (options_.endGrace.count() > 0 && WaitExit(options_.endGrace) >= 0) return;
    const pid_t target = options_.ownGroup ? -pid_ : pid_;
    ::kill(target, options_.endSignal);
    // A child that hangs past its signal is killed, so the test ends with its failures told
    // instead of waiting for ever.
    if (WaitExit(kEndLimit) >= 0 || exited_) return;
    std::fprintf(stderr, "child %d did not end on signal %d; killed\n", pid_, options_.endSignal);
    ::kill(target, SIGKILL);
    int raw = 0;
    if (::waitpid(pid_, &raw, 0) == pid_) status_ = Decoded(raw);
    exited_ = true;
}

// Never blocks: it is true for a child never started, one already reaped, or one reaped by this
// call, which sets status_ once.
bool ChildProcess::Exited() {
    if (pid_ <= 0 || exited_) return true;
    int raw = 0;
    if (::waitpid(pid_, &raw, WNOHANG) != pid_) return false;
    exited_ = true;
    status_ = Decoded(raw);
    return true;
}

// Returns -1 when there is no child or it still runs after limit, and the decoded status
// otherwise.
int ChildProcess::WaitExit(std::chrono::milliseconds limit) {
    if (pid_ <= 0) return -1;
    if (!WaitFor([&] { return Exited(); }, limit)) return -1;
    return status_;
}

// Blocks until the child ends; if waitpid fails, exited_ is still set and status_ keeps its
// earlier value.
int ChildProcess::Wait() {
    if (pid_ <= 0) return -1;
    int raw = 0;
    if (!exited_ && ::waitpid(pid_, &raw, 0) == pid_) status_ = Decoded(raw);
    exited_ = true;
    return status_;
}

int ChildProcess::Stop(int signal, std::chrono::milliseconds limit) {
    if (pid_ <= 0) return -1;
    // The signal goes only to a child still running, and to its whole group when it has one.
    if (!Exited()) ::kill(options_.ownGroup ? -pid_ : pid_, signal);
    return WaitExit(limit);
}

// The child is reaped before its destructor runs, so End then has nothing to do.
int RunToEnd(std::vector<std::string> argv, ChildOptions options) {
    ChildProcess child(std::move(argv), std::move(options));
    return child.Wait();
}

}  // namespace tessaro::testing
