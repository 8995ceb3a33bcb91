/*
 * Runs a test's child programs with a time-out and collects what they produce, and provides the
 * file and path helpers the tests share. runProcess writes the standard input to a file in a
 * TempDir, spawn forks the child into a process group of its own with its streams redirected, and
 * the parent polls waitpid until the child ends or the deadline passes, when killGroup ends the
 * whole group. The output is read back from the TempDir's files before the TempDir is destroyed.
 * runProcessReadingErrors takes standard error through a pipe instead, and LineSplitter hands each
 * line to the caller as it arrives.
 */
#include "runproc.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>
#include <thread>

extern char **environ;

namespace testsupport {

namespace fs = std::filesystem;

// When the effective user is root, argv gets a setpriv prefix that runs it as uid and gid 65534
// with no supplementary groups. A trial run of "true" under that prefix comes first, so a setpriv
// that cannot drop privileges gives a reason here and leaves argv unchanged. The result is empty
// on success or when not root.
std::string runAsNobodyWhenRoot(std::vector<std::string> &argv) {
    if (geteuid() != 0) return "";
    const std::vector<std::string> prefix = {"/usr/bin/setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
    if (access(prefix[0].c_str(), X_OK) != 0) return "running as root without setpriv to drop to nobody";
    std::vector<std::string> probe = prefix;
    probe.push_back("true");
    ProcResult r = runProcess(probe);
    if (r.status != 0) return "cannot drop to user nobody with setpriv: " + r.err;
    argv.insert(argv.begin(), prefix.begin(), prefix.end());
    return "";
}

// Throws only when the file cannot be opened; the whole content comes back as raw bytes.
std::string readFile(const std::string &path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

void writeFile(const std::string &path, const std::string &data) {
    std::ofstream o(path, std::ios::binary | std::ios::trunc);
    if (!o) throw std::runtime_error("cannot write " + path);
    o << data;
}

// Plain names, sorted so that tests see the same order on any file system; directory_iterator
// throws if dir does not exist.
std::vector<std::string> entriesOf(const std::string &dir) {
    std::vector<std::string> names;
    for (const auto &e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string binPath(const std::string &program) { return std::string(VARNIX_BIN_DIR) + "/" + program; }
std::string sourcePath(const std::string &relative) { return std::string(VARNIX_SOURCE_DIR) + "/" + relative; }

// Paths come back relative to the root and sorted; extension includes the dot, as in ".c". A
// missing root gives an empty list rather than an error.
std::vector<std::string> sourceFiles(const std::string &relativeDir, const std::string &extension) {
    std::vector<std::string> files;
    const fs::path root = sourcePath(relativeDir);
    if (!fs::exists(root)) return files;
    for (const auto &e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file() && e.path().extension() == extension)
            files.push_back(fs::relative(e.path(), root).string());
    std::sort(files.begin(), files.end());
    return files;
}

// For example, with cases/a/x.c, an empty cases/b and relativeDir "cases": x.c covers cases/a and
// then the root, so the result is {"cases/b"}. A root that is not a directory is itself reported
// as empty.
std::vector<std::string> foldersWithoutCases(const std::string &relativeDir, const std::string &extension) {
    const fs::path root = sourcePath(relativeDir);
    std::error_code ec;
    if (!fs::is_directory(root, ec)) return {relativeDir};
    // Every folder that holds a case, and every folder above it up to the
    // root, is covered; the rest are empty.
    std::vector<fs::path> folders{root};
    std::set<fs::path> covered;
    for (const auto &e : fs::recursive_directory_iterator(root)) {
        if (e.is_directory()) {
            folders.push_back(e.path());
        } else if (e.is_regular_file() && e.path().extension() == extension) {
            for (fs::path p = e.path().parent_path();; p = p.parent_path()) {
                // Stops once a folder was already covered (everything above it is covered too), at
                // the root, or at the file system's root, where parent_path returns the path
                // unchanged.
                if (!covered.insert(p).second || p == root || p == p.parent_path()) break;
            }
        }
    }
    std::vector<std::string> empty;
    for (const auto &f : folders)
        if (!covered.count(f))
            empty.push_back(f == root ? relativeDir : relativeDir + "/" + fs::relative(f, root).string());
    std::sort(empty.begin(), empty.end());
    return empty;
}

// Each character that is not a letter or digit becomes '_', so "a/b-c.c" becomes "a_b_c_c".
std::string caseName(std::string path) {
    for (char &c : path)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return path;
}

TempDir::TempDir() {
    // mkdtemp replaces the trailing XXXXXX in place, so it needs a writable, NUL-terminated copy
    // of the template.
    std::string tmpl = (fs::temp_directory_path() / "varnix-test-XXXXXX").string();
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) throw std::runtime_error("mkdtemp failed");
    path_ = buf.data();
}

TempDir::~TempDir() {
    std::error_code ec;
    // The error_code overload keeps the destructor from throwing when removal fails.
    fs::remove_all(path_, ec);
}

namespace {

// The child's standard error: a file, or a pipe's write end when errFd is
// not -1.
struct Spawn {
    std::string inPath, outPath, errPath;
    int errFd = -1;
};

// Starts argv in a process group of its own with its standard streams as
// given; its pid.
pid_t spawn(const std::vector<std::string> &argv, const ProcOptions &opts, const Spawn &io) {
    // Every vector is built before fork, so the child only makes system calls between fork and
    // execve. opts.env entries come after the inherited ones.
    std::vector<std::string> envStrings;
    for (char **e = environ; *e; ++e) envStrings.emplace_back(*e);
    for (const auto &e : opts.env) envStrings.push_back(e);
    std::vector<char *> envp, args;
    for (auto &e : envStrings) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> argCopy(argv);
    for (auto &a : argCopy) args.push_back(a.data());
    args.push_back(nullptr);

    pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        // New process group, so that a time-out can kill whatever the child started.
        setpgid(0, 0);
        int in = open(io.inPath.c_str(), O_RDONLY);
        int out = open(io.outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = io.errFd >= 0 ? io.errFd : open(io.errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // 126 for a failed setup and 127 for a failed execve, so the caller sees these as ordinary
        // exit statuses.
        if (in < 0 || out < 0 || err < 0) _exit(126);
        dup2(in, 0);
        dup2(out, 1);
        dup2(err, 2);
        close(in);
        close(out);
        close(err);
        if (!opts.cwd.empty() && chdir(opts.cwd.c_str()) != 0) _exit(126);
        if (opts.addressSpaceLimit) {
            struct rlimit limit;
            limit.rlim_cur = limit.rlim_max = static_cast<rlim_t>(opts.addressSpaceLimit);
            if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(126);
        }
        // execve does no PATH search, so argv[0] must be a path to the program.
        execve(args[0], args.data(), envp.data());
        _exit(127);
    }
    return pid;
}

// Kills the child's whole group and reaps the child.
void killGroup(pid_t pid, int *wstatus) {
    kill(-pid, SIGKILL);
    // The direct signal also reaches the child if it has not yet made itself leader of its group.
    kill(pid, SIGKILL);
    while (waitpid(pid, wstatus, 0) < 0 && errno == EINTR) {
    }
}

// Leaves status and signal at their defaults if the child neither exited nor was killed by a
// signal.
void setEnding(ProcResult &r, int wstatus) {
    if (WIFEXITED(wstatus)) {
        r.status = WEXITSTATUS(wstatus);
    } else if (WIFSIGNALED(wstatus)) {
        r.signal = WTERMSIG(wstatus);
    }
}

// Splits what has come of a stream into lines as they are completed.
class LineSplitter {
public:
    explicit LineSplitter(const std::function<void(const std::string &)> &onLine) : onLine_(onLine) {}
    // Chunk boundaries may split a line anywhere; bytes are kept in partial_ until a newline
    // completes the line.
    void take(const char *data, size_t size) {
        for (size_t k = 0; k < size; ++k) {
            if (data[k] == '\n') {
                onLine_(partial_);
                partial_.clear();
            } else {
                partial_ += data[k];
            }
        }
    }
    // The last line, when the stream ended without its newline.
    void end() {
        if (!partial_.empty()) onLine_(partial_);
        partial_.clear();
    }

private:
    // A reference, so the callback passed in must outlive the splitter.
    const std::function<void(const std::string &)> &onLine_;
    std::string partial_;
};

}  // namespace

ProcResult runProcess(const std::vector<std::string> &argv, const ProcOptions &opts) {
    TempDir io;
    Spawn files{io.file("stdin"), io.file("stdout"), io.file("stderr")};
    writeFile(files.inPath, opts.stdinData);
    pid_t pid = spawn(argv, opts, files);

    ProcResult r;
    int wstatus = 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(opts.timeoutSeconds);
    for (;;) {
        pid_t w = waitpid(pid, &wstatus, WNOHANG);
        if (w == pid) break;
        if (w < 0 && errno != EINTR) throw std::runtime_error("waitpid failed");
        if (std::chrono::steady_clock::now() > deadline) {
            // After the kill, wstatus records SIGKILL, so the result has both timedOut and signal
            // set.
            killGroup(pid, &wstatus);
            r.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    setEnding(r, wstatus);
    // Read while io still exists; its destructor deletes these files.
    r.out = readFile(files.outPath);
    r.err = readFile(files.errPath);
    return r;
}

ProcResult runProcessReadingErrors(const std::vector<std::string> &argv, const ProcOptions &opts,
                                   const std::function<void(const std::string &line)> &onErrorLine) {
    TempDir io;
    Spawn files{io.file("stdin"), io.file("stdout"), "", -1};
    writeFile(files.inPath, opts.stdinData);
    int errPipe[2];
    if (pipe2(errPipe, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    // The child's copy of the write end is made by dup2, which the exec keeps.
    files.errFd = errPipe[1];
    pid_t pid;
    try {
        pid = spawn(argv, opts, files);
    } catch (...) {
        close(errPipe[0]);
        close(errPipe[1]);
        throw;
    }
    // Without closing the parent's write end, read would never return 0, because the parent itself
    // would still be a writer.
    close(errPipe[1]);
    const int errFd = errPipe[0];
    // Non-blocking, so drain returns at EAGAIN instead of waiting for more output.
    fcntl(errFd, F_SETFL, fcntl(errFd, F_GETFL) | O_NONBLOCK);

    ProcResult r;
    LineSplitter lines(onErrorLine);
    // Takes what the pipe holds now; false once every writer has closed it.
    auto drain = [&] {
        char chunk[4096];
        for (;;) {
            ssize_t n = read(errFd, chunk, sizeof chunk);
            if (n > 0) {
                r.err.append(chunk, size_t(n));
                lines.take(chunk, size_t(n));
            } else if (n == 0) {
                return false;
            } else if (errno != EINTR) {
                // Any other read error also ends this drain but keeps the pipe watched.
                return true;  // EAGAIN: nothing more for now
            }
        }
    };
    int wstatus = 0;
    bool open = true, ended = false;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(opts.timeoutSeconds);
    while (!ended) {
        // The pipe is watched for as long as it is open; a descendant that
        // keeps it open after the child has ended does not hold the run up.
        if (open) {
            struct pollfd p = {errFd, POLLIN, 0};
            // The 10 ms poll time-out also paces the loop while the child runs quietly.
            if (poll(&p, 1, 10) > 0) open = drain();
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        pid_t w = waitpid(pid, &wstatus, WNOHANG);
        if (w == pid) {
            ended = true;
        } else if (w < 0 && errno != EINTR) {
            close(errFd);
            throw std::runtime_error("waitpid failed");
        } else if (std::chrono::steady_clock::now() > deadline) {
            killGroup(pid, &wstatus);
            r.timedOut = true;
            ended = true;
        }
    }
    // Catches what the child wrote just before it exited. If a descendant still holds the pipe,
    // this stops at EAGAIN rather than waiting for it.
    if (open) drain();
    // Delivers a final line that had no newline.
    lines.end();
    close(errFd);
    setEnding(r, wstatus);
    r.out = readFile(files.outPath);
    return r;
}

}  // namespace testsupport
