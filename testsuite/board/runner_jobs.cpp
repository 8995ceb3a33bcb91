/*
 * Starts processes for the tests that signal a runner or its process group, watches /proc for a
 * process blocked reading a given file, and waits for a child up to a deadline.
 * startAsForegroundJob and runWithOwnMounts put the child in a new process group from both sides
 * of the fork. That lets waitOrKillGroup kill the whole group with a negative pid once the
 * deadline passes. blockedInRead and waitForBlockedRead compare against the file's canonical path
 * through readsFrom.
 */
#include "runner_jobs.h"

#include <fcntl.h>
#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/syscall.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

namespace boardtest {

pid_t startAsForegroundJob(const std::vector<std::string> &args, const std::string &dir,
                           const std::vector<std::string> &env, const std::string &log, int console) {
    // Runs in the forked child before the exec. It resets every signal's disposition and clears
    // the mask inherited from the test process; a false result makes the child exit 126.
    pid_t pid = startRunner(args, dir, env, [&] {
        setpgid(0, 0);
        struct sigaction dfl;
        std::memset(&dfl, 0, sizeof dfl);
        dfl.sa_handler = SIG_DFL;
        for (int sig = 1; sig < NSIG; ++sig) sigaction(sig, &dfl, nullptr);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int in = open("/dev/null", O_RDONLY);
        // Standard output goes to console when one is given, else to the log; standard error
        // always goes to the log.
        return out >= 0 && in >= 0 && dup2(in, 0) >= 0 && dup2(console >= 0 ? console : out, 1) >= 0 &&
               dup2(out, 2) >= 0;
    });
    if (pid > 0) setpgid(pid, pid);  // in case the test signals before the child has done it
    return pid;
}

namespace {

namespace fs = std::filesystem;

// Whether process PID is in a read of FILE.
bool readsFrom(const std::string &pid, const fs::path &file) {
    std::ifstream in("/proc/" + pid + "/syscall");
    long number = -1;
    std::string fd;
    if (!(in >> number >> fd) || number != SYS_read) return false;  // "running" when it is in no call
    std::error_code ec;
    // The second field is the first argument in hex, so "0x3" becomes fd 3. Its link under
    // /proc/PID/fd then names the file being read.
    return fs::read_symlink("/proc/" + pid + "/fd/" + std::to_string(std::strtol(fd.c_str(), nullptr, 16)), ec) ==
               file &&
           !ec;
}

}  // namespace

bool blockedInRead(pid_t pid, const std::string &path) {
    std::error_code ec;
    // A path that cannot be resolved, such as a missing one, gives false without looking at /proc.
    const fs::path file = fs::canonical(path, ec);
    return !ec && readsFrom(std::to_string(pid), file);
}

pid_t waitForBlockedRead(const std::string &path, std::chrono::seconds limit) {
    std::error_code ec;
    const fs::path file = fs::canonical(path, ec);
    const std::string self = std::to_string(getpid());
    auto deadline = std::chrono::steady_clock::now() + limit;
    while (!ec && std::chrono::steady_clock::now() < deadline) {
        std::error_code listError;
        for (fs::directory_iterator it("/proc", listError), end; !listError && it != end; it.increment(listError)) {
            std::string pid = it->path().filename();
            // Non-numeric entries of /proc are skipped, and so is this process.
            if (std::isdigit(static_cast<unsigned char>(pid[0])) && pid != self && readsFrom(pid, file))
                return static_cast<pid_t>(std::stol(pid));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return -1;
}

int waitOrKillGroup(pid_t pid, std::chrono::seconds limit) {
    auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    // While the child runs, WNOHANG gives 0. Past the deadline the whole group is killed, and the
    // child is reaped so that no zombie remains.
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(-pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return status;
}

int runWithOwnMounts(const std::string &script, const std::vector<std::string> &args, const std::string &dir,
                     std::chrono::seconds limit) {
    // "sh" becomes $0, so args start at $1.
    std::vector<std::string> argv = {"/bin/sh", "-c", script, "sh"};
    argv.insert(argv.end(), args.begin(), args.end());
    pid_t pid = startProcess(argv, dir, {}, [] {
        setpgid(0, 0);
        // Making / recursively private keeps the script's mounts out of the parent namespace. On
        // failure the child exits before the exec, so the script never runs.
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            _exit(kCannotMount);
        return true;
    });
    if (pid < 0) return -1;
    setpgid(pid, pid);
    return waitOrKillGroup(pid, limit);
}

bool couldNotMount(int status) { return WIFEXITED(status) && WEXITSTATUS(status) == kCannotMount; }

}  // namespace boardtest
