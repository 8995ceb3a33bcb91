// libFuzzer target: arbitrary bytes as the source file of one varnixcc run.
//
// The compiler runs as a child process (it ends every error with exit(), and
// keeps its state in globals), so each input gets a fresh process. A run
// passes when the compiler exits with one of its own statuses: 0, 1 (a
// diagnostic) or 2 (the code generator's missing-operand message). A signal,
// any other status, a sanitizer report on standard error or a run longer than
// the time-out is a finding: the target aborts, and libFuzzer keeps the input.
//
// The child sees ASAN_OPTIONS/UBSAN_OPTIONS with exitcode=86 added, so that a
// sanitized compiler cannot hide a report behind status 1.
//
// VARNIX_FUZZ_SEED_DIRS (colon-separated, set by the test suite) names the
// seed folders; the target refuses to start when one of them is missing or
// holds no .c source, since a run from an empty corpus would still pass.
//
// The compiler's own code is not instrumented for the fuzzer, so the target
// gives libFuzzer a coverage signal of its own through extra counters: the
// shapes of consecutive lines of the assembler text (mnemonic and operand
// kinds, comment texts without numbers) and the diagnostic without its
// position and names. An input that makes the compiler write a new pairing
// of lines, or a new message, is kept in the corpus.
#include <fcntl.h>
#include <spawn.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

extern char **environ;

namespace {

const int kTimeoutSeconds = 10;

// A directory of this process for the input and the child's standard error;
// removed at exit. Kept in a plain array, which outlives every destructor
// that runs before the exit handlers.
char gDir[256];

const char *tempDir() {
    if (!gDir[0]) {
        const char *t = std::getenv("TMPDIR");
        std::snprintf(gDir, sizeof gDir, "%s/varnix-fuzz-XXXXXX", t && *t ? t : "/tmp");
        if (!mkdtemp(gDir)) {
            std::perror("mkdtemp");
            std::abort();
        }
        std::atexit([] {
            std::string d = gDir;
            unlink((d + "/input.c").c_str());
            unlink((d + "/stderr").c_str());
            unlink((d + "/stdout").c_str());
            rmdir(d.c_str());
        });
    }
    return gDir;
}

void writeAll(const std::string &path, const uint8_t *data, size_t size) {
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) {
        std::perror(path.c_str());
        std::abort();
    }
    while (size > 0) {
        ssize_t n = write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            std::perror("write");
            std::abort();
        }
        data += n;
        size -= static_cast<size_t>(n);
    }
    close(fd);
}

std::string readSome(const std::string &path, size_t limit) {
    std::string s;
    FILE *f = std::fopen(path.c_str(), "rb");
    if (!f) return s;
    char buf[4096];
    size_t n;
    while (s.size() < limit && (n = std::fread(buf, 1, sizeof buf, f)) > 0) s.append(buf, n);
    std::fclose(f);
    return s;
}

// The environment for the child, with exitcode=86 added to the sanitizer
// options.
std::vector<std::string> childEnvironment() {
    std::vector<std::string> env;
    bool asan = false, ubsan = false;
    for (char **e = environ; *e; ++e) {
        std::string v = *e;
        if (v.rfind("ASAN_OPTIONS=", 0) == 0) {
            v += ":exitcode=86";
            asan = true;
        } else if (v.rfind("UBSAN_OPTIONS=", 0) == 0) {
            v += ":exitcode=86";
            ubsan = true;
        }
        env.push_back(v);
    }
    if (!asan) env.push_back("ASAN_OPTIONS=exitcode=86");
    if (!ubsan) env.push_back("UBSAN_OPTIONS=exitcode=86:halt_on_error=1:print_stacktrace=1");
    return env;
}

[[noreturn]] void finding(const char *what, const std::string &err) {
    std::fprintf(stderr, "\n==== varnixcc %s\n---- its standard error:\n%s\n----\n", what, err.c_str());
    std::abort();
}

// Calls f with every line of text, without its line end.
template <class F>
void forEachLine(const std::string &text, F f) {
    size_t pos = 0;
    while (pos < text.size()) {
        size_t nl = text.find('\n', pos);
        f(text.substr(pos, nl == std::string::npos ? std::string::npos : nl - pos));
        pos = nl == std::string::npos ? text.size() : nl + 1;
    }
}

// A sanitizer's report on standard error: "==PID==ERROR: AddressSanitizer"
// (or LeakSanitizer) at the start of a line, or UBSan's
// "FILE:LINE:COLUMN: runtime error:". The compiler's own diagnostics echo
// names from the source, but never in these shapes: their positions have no
// column, and a file name from a line marker cannot hold a colon.
bool sanitizerReport(const std::string &err) {
    bool found = false;
    forEachLine(err, [&](const std::string &line) {
        if (line.rfind("==", 0) == 0) {
            size_t e = line.find("==ERROR: ", 2);
            if (e != std::string::npos && line.find_first_not_of("0123456789", 2) == e &&
                (line.compare(e + 9, 16, "AddressSanitizer") == 0 || line.compare(e + 9, 13, "LeakSanitizer") == 0))
                found = true;
        }
        size_t r = line.find(": runtime error: ");
        if (r != std::string::npos) {
            // FILE:LINE:COLUMN before it
            size_t c2 = r == 0 ? std::string::npos : line.rfind(':', r - 1);
            size_t c1 = c2 == std::string::npos || c2 == 0 ? std::string::npos : line.rfind(':', c2 - 1);
            auto digits = [&](size_t b, size_t e) {
                return e > b && line.find_first_not_of("0123456789", b) >= e;
            };
            if (c1 != std::string::npos && digits(c1 + 1, c2) && digits(c2 + 1, r)) found = true;
        }
    });
    return found;
}

// libFuzzer reads counters placed in this section as extra features.
__attribute__((used, section("__libfuzzer_extra_counters"))) uint8_t gCounters[1 << 16];

uint32_t hashOf(const std::string &s, uint32_t h = 2166136261u) {
    for (unsigned char c : s) h = (h ^ c) * 16777619u;
    return h;
}

void count(uint32_t h) {
    uint8_t &c = gCounters[h & (sizeof gCounters - 1)];
    if (c < 255) ++c;
}

bool isRegister(const std::string &op) {
    return op.size() == 2 && (op[0] == 's' || op[0] == 'S') && std::isxdigit(static_cast<unsigned char>(op[1]));
}

// "        ADD     s2,3E" -> "ADD s2,#"; "; store standardly 01 byte(s)" ->
// "; store standardly # byte(s)"; labels -> ":".
std::string shapeOf(const std::string &line) {
    size_t b = line.find_first_not_of(" \t");
    if (b == std::string::npos) return "";
    if (line[b] == ';') {
        std::string t;
        for (size_t i = b; i < line.size() && t.size() < 40; ++i)
            if (!std::isdigit(static_cast<unsigned char>(line[i]))) t += line[i];
        return t;
    }
    if (b == 0 && line.find(':') != std::string::npos) return ":";
    size_t e = line.find_first_of(" \t", b);
    std::string shape = line.substr(b, e == std::string::npos ? std::string::npos : e - b), op;
    std::string rest = e == std::string::npos ? "" : line.substr(e);
    auto flush = [&]() {
        size_t ob = op.find_first_not_of(" \t"), oe = op.find_last_not_of(" \t");
        op = ob == std::string::npos ? "" : op.substr(ob, oe - ob + 1);
        if (isRegister(op) || op == "Z" || op == "NZ" || op == "C" || op == "NC" || op.empty())
            shape += " " + op;
        else if (op.front() == '(')
            shape += " (" + std::string(isRegister(op.substr(1, 2)) ? op.substr(1, 2) : "#") + ")";
        else
            shape += " #";
        op.clear();
    };
    for (char c : rest) {
        if (c == ';') break;
        if (c == ',') flush(); else op += c;
    }
    flush();
    return shape;
}

void countOutput(const std::string &out, const std::string &err, int code) {
    std::string prev;
    forEachLine(out, [&](const std::string &line) {
        std::string shape = shapeOf(line);
        if (shape.empty()) return;
        count(hashOf(shape, hashOf(prev)));
        prev = shape;
    });
    // The message without "file:line: " and without quoted names.
    std::string msg;
    size_t start = err.find(": ");
    bool quoted = false;
    for (size_t i = start == std::string::npos ? 0 : start + 2; i < err.size() && err[i] != '\n'; ++i) {
        if (err[i] == '"') quoted = !quoted;
        else if (!quoted && !std::isdigit(static_cast<unsigned char>(err[i]))) msg += err[i];
    }
    count(hashOf(msg + std::to_string(code)));
}

bool holdsSource(const std::string &dir) {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (!fs::is_directory(dir, ec)) return false;
    for (fs::recursive_directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == ".c") return true;
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    const char *seeds = std::getenv("VARNIX_FUZZ_SEED_DIRS");
    if (!seeds) return 0;
    std::string list = seeds;
    for (size_t pos = 0; pos <= list.size();) {
        size_t colon = list.find(':', pos);
        if (colon == std::string::npos) colon = list.size();
        const std::string dir = list.substr(pos, colon - pos);
        if (!dir.empty() && !holdsSource(dir)) {
            std::fprintf(stderr, "fuzz_varnixcc: seed folder %s is missing or holds no .c source\n", dir.c_str());
            std::exit(1);
        }
        pos = colon + 1;
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    static const std::string dir = tempDir();
    static const std::string src = dir + "/input.c", errPath = dir + "/stderr", outPath = dir + "/stdout";
    static std::vector<std::string> envStrings = childEnvironment();
    writeAll(src, data, size);

    std::vector<char *> envp, argv;
    for (auto &e : envStrings) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::string prog = VARNIXCC_PATH, arg = src;
    argv.push_back(prog.data());
    argv.push_back(arg.data());
    argv.push_back(nullptr);

    // posix_spawn rather than fork: copying the page tables of a process
    // under AddressSanitizer costs more than the compiler run itself.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) finding(("could not be started: " + std::string(std::strerror(rc))).c_str(), "");

    int status = 0;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(kTimeoutSeconds);
    for (;;) {
        pid_t w = waitpid(pid, &status, WNOHANG);
        if (w == pid) break;
        if (w < 0 && errno != EINTR) {
            std::perror("waitpid");
            std::abort();
        }
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            finding("did not finish within the time-out (hang)", readSome(errPath, 1 << 16));
        }
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }

    const std::string err = readSome(errPath, 1 << 16);
    if (WIFSIGNALED(status)) finding(("was killed by signal " + std::to_string(WTERMSIG(status))).c_str(), err);
    const int code = WEXITSTATUS(status);
    if (code == 127 || code == 126) finding("could not be started", err);
    if (code == 86 || sanitizerReport(err)) finding("reported a sanitizer error", err);
    if (code != 0 && code != 1 && code != 2)
        finding(("exited with status " + std::to_string(code)).c_str(), err);
    countOutput(readSome(outPath, 1 << 20), err, code);
    return 0;
}
