#include "runproc.h"

#include <fcntl.h>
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

std::vector<std::string> entriesOf(const std::string &dir) {
    std::vector<std::string> names;
    for (const auto &e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string binPath(const std::string &program) { return std::string(VARNIX_BIN_DIR) + "/" + program; }
std::string sourcePath(const std::string &relative) { return std::string(VARNIX_SOURCE_DIR) + "/" + relative; }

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

std::string caseName(std::string path) {
    for (char &c : path)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return path;
}

TempDir::TempDir() {
    std::string tmpl = (fs::temp_directory_path() / "varnix-test-XXXXXX").string();
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (!mkdtemp(buf.data())) throw std::runtime_error("mkdtemp failed");
    path_ = buf.data();
}

TempDir::~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
}

ProcResult runProcess(const std::vector<std::string> &argv, const ProcOptions &opts) {
    TempDir io;
    const std::string inPath = io.file("stdin"), outPath = io.file("stdout"), errPath = io.file("stderr");
    writeFile(inPath, opts.stdinData);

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
        int in = open(inPath.c_str(), O_RDONLY);
        int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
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
        execve(args[0], args.data(), envp.data());
        _exit(127);
    }

    ProcResult r;
    int wstatus = 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(opts.timeoutSeconds);
    for (;;) {
        pid_t w = waitpid(pid, &wstatus, WNOHANG);
        if (w == pid) break;
        if (w < 0 && errno != EINTR) throw std::runtime_error("waitpid failed");
        if (std::chrono::steady_clock::now() > deadline) {
            kill(-pid, SIGKILL);
            kill(pid, SIGKILL);
            waitpid(pid, &wstatus, 0);
            r.timedOut = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (WIFEXITED(wstatus)) {
        r.status = WEXITSTATUS(wstatus);
    } else if (WIFSIGNALED(wstatus)) {
        r.signal = WTERMSIG(wstatus);
    }
    r.out = readFile(outPath);
    r.err = readFile(errPath);
    return r;
}

}  // namespace testsupport
