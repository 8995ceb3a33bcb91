// Starting board-run as a process of its own, for the tests that signal it
// or its process group while it runs, and waiting for it with a deadline.
#pragma once

#include <sys/types.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "runproc.h"

extern char **environ;

namespace boardtest {

// Starts the program ARGV[0] with ARGV in DIR, with ENV added to its
// environment. SETUP runs in the child just before the exec (system calls
// only: the test process may have threads) and says whether it succeeded.
// The child's pid.
template <typename Setup>
pid_t startProcess(std::vector<std::string> argv, const std::string &dir, const std::vector<std::string> &env,
                   Setup setup) {
    std::vector<char *> cargv;
    for (std::string &a : argv) cargv.push_back(&a[0]);
    cargv.push_back(nullptr);
    std::vector<std::string> envStrings = env;
    for (char **e = environ; *e; ++e) envStrings.emplace_back(*e);
    std::vector<char *> cenv;
    for (std::string &e : envStrings) cenv.push_back(&e[0]);
    cenv.push_back(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        if (!setup() || chdir(dir.c_str()) != 0) _exit(126);
        execve(cargv[0], cargv.data(), cenv.data());
        _exit(127);
    }
    return pid;
}

// Starts board-run with ARGS in DIR, as startProcess does. The runner's pid.
template <typename Setup>
pid_t startRunner(const std::vector<std::string> &args, const std::string &dir, const std::vector<std::string> &env,
                  Setup setup) {
    std::vector<std::string> argv = {testsupport::sourcePath("boardsim/board-run")};
    argv.insert(argv.end(), args.begin(), args.end());
    return startProcess(argv, dir, env, setup);
}

// Starts board-run with ARGS in DIR as a terminal starts its foreground
// job: in a process group of its own, every signal at its default action
// and none blocked, with ENV added to the environment; its output and errors
// go to the file LOG, or its output to the open file CONSOLE when one is
// given. The runner's pid, which is also its group's.
pid_t startAsForegroundJob(const std::vector<std::string> &args, const std::string &dir,
                           const std::vector<std::string> &env, const std::string &log, int console = -1);

// Whether process PID is in a read of the file PATH (a FIFO that it waits
// on), as /proc shows it.
bool blockedInRead(pid_t pid, const std::string &path);

// Waits up to LIMIT until a process other than this one is in a read of the
// file PATH. That process's pid, or -1 at the limit.
pid_t waitForBlockedRead(const std::string &path, std::chrono::seconds limit);

// Waits up to the deadline for the runner to end; then kills its group.
// Its wait status, or -1 when it had to be killed.
int waitOrKillGroup(pid_t pid, std::chrono::seconds limit);

// The status of a script run by runWithOwnMounts that could not make the
// mounts it needs, nor had a mount namespace to make them in (a machine
// where only root may, a container that forbids it).
const int kCannotMount = 77;

// Runs the shell script SCRIPT, with ARGS as $1, $2, ..., in DIR, in a mount
// namespace and process group of its own: what it mounts is seen by it and
// its children alone, and goes with them. The script exits with
// kCannotMount when a mount fails. Its wait status, or -1 when it ran past
// LIMIT and was killed.
int runWithOwnMounts(const std::string &script, const std::vector<std::string> &args, const std::string &dir,
                     std::chrono::seconds limit);

// Whether a wait status of runWithOwnMounts says that it could not mount.
bool couldNotMount(int status);

}  // namespace boardtest
