// The repository's scripts run as a user would run them: their answers to
// --help and to mistyped arguments, install-deps while another process holds
// the package manager's locks, and that they leave nothing behind.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <memory>
#include <ostream>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "runproc.h"

namespace {

using testsupport::binPath;
using testsupport::ProcResult;
using testsupport::runProcess;
using testsupport::sourcePath;
using testsupport::TempDir;

// scripts/bench-compiler with its temporary directory in tmp, so that what
// it generates can be seen, started in cwd ("": the test's own) with the
// environment's PATH replaced when path is given.
ProcResult benchCompiler(const TempDir &tmp, const std::vector<std::string> &args, const std::string &cwd = "",
                         const std::string &path = "") {
    std::vector<std::string> argv = {"/usr/bin/env", "TMPDIR=" + tmp.path()};
    if (!path.empty()) argv.push_back("PATH=" + path);
    argv.push_back(sourcePath("scripts/bench-compiler"));
    argv.insert(argv.end(), args.begin(), args.end());
    testsupport::ProcOptions opts;
    opts.cwd = cwd;
    opts.timeoutSeconds = 60;
    return runProcess(argv, opts);
}

bool isEmptyDir(const std::string &path) { return std::filesystem::is_empty(path); }

bool haveTime() { return access("/usr/bin/time", X_OK) == 0; }

// A shell script standing in for the compiler.
void writeScript(const std::string &path, const std::string &body) {
    testsupport::writeFile(path, "#!/bin/sh\n" + body);
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

// Every line of a program's output.
std::vector<std::string> linesOf(const std::string &text) {
    std::vector<std::string> lines;
    for (size_t at = 0, nl; (nl = text.find('\n', at)) != std::string::npos; at = nl + 1)
        lines.push_back(text.substr(at, nl - at));
    return lines;
}

// A message with the random name of the script's temporary directory,
// tmp.XXXXXXXXXX as mktemp makes it, shown as tmp.*.
std::string maskTempName(const std::string &text) {
    return std::regex_replace(text, std::regex("/tmp\\.[A-Za-z0-9]{10}/"), "/tmp.*/");
}

// text with its first mark replaced by value.
std::string replaced(std::string text, const std::string &mark, const std::string &value) {
    size_t at = text.find(mark);
    if (at != std::string::npos) text.replace(at, mark.size(), value);
    return text;
}

const std::string kHeader =
    " functions      lines        bytes   seconds     cpu_s      peak_kB  outcome\n";

// A size that is not a whole number from 1 to 1000000 is refused before
// anything is generated (an unchecked one could make the generator run on
// until the disk is full), whether or not the compiler is named first.
TEST(BenchCompiler, RefusesABadArgumentAtOnceGeneratingNothing) {
    const std::string sizeHelp = " is not a whole number from 1 to 1000000 (see --help)\n";
    const std::string cc = "@cc";  // stands for the built compiler's path
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;
    } cases[] = {
        {{cc, "abc"}, 2, "bench-compiler: size 'abc'" + sizeHelp},
        {{cc, "0"}, 2, "bench-compiler: size '0'" + sizeHelp},
        {{cc, "-5"}, 2, "bench-compiler: size '-5'" + sizeHelp},
        {{cc, "12abc"}, 2, "bench-compiler: size '12abc'" + sizeHelp},
        {{cc, "+4"}, 2, "bench-compiler: size '+4'" + sizeHelp},
        {{cc, ""}, 2, "bench-compiler: size ''" + sizeHelp},
        {{cc, "1000001"}, 2, "bench-compiler: size '1000001'" + sizeHelp},
        {{cc, "99999999999999999999"}, 2, "bench-compiler: size '99999999999999999999'" + sizeHelp},
        // a bad size after good ones still stops the run before the first
        {{cc, "1", "2", "abc"}, 2, "bench-compiler: size 'abc'" + sizeHelp},
        {{"0"}, 2, "bench-compiler: size '0'" + sizeHelp},
        {{"-5"}, 2, "bench-compiler: size '-5'" + sizeHelp},
        {{"12abc"}, 2, "bench-compiler: size '12abc'" + sizeHelp},
        {{"--bogus"}, 2, "bench-compiler: unknown option --bogus (see --help)\n"},
        {{cc, "-x", "5"}, 2, "bench-compiler: unknown option -x (see --help)\n"},
        // a first argument that is no size names the compiler, a path from
        // the current directory (@cwd)
        {{"abc"}, 1, "bench-compiler: no compiler at abc from the current directory @cwd (build first)\n"},
        {{"abc", "5"}, 1, "bench-compiler: no compiler at abc from the current directory @cwd (build first)\n"},
    };
    for (const auto &c : cases) {
        std::vector<std::string> args;
        std::string shown;
        for (const auto &a : c.args) {
            args.push_back(a == cc ? binPath("varnixcc") : a);
            shown += " [" + a + "]";
        }
        SCOPED_TRACE(shown);
        TempDir tmp;
        ProcResult r = benchCompiler(tmp, args);
        EXPECT_FALSE(r.timedOut);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.err, replaced(c.err, "@cwd", std::filesystem::current_path().string()));
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(isEmptyDir(tmp.path()));
    }
}

TEST(BenchCompiler, HelpPrintsTheUsage) {
    const std::vector<std::vector<std::string>> cases = {
        {"--help"}, {"-h"}, {"@cc", "5", "--help"}, {"abc", "-h"}};
    for (const auto &c : cases) {
        std::vector<std::string> args;
        for (const auto &a : c) args.push_back(a == "@cc" ? binPath("varnixcc") : a);
        SCOPED_TRACE(args.front());
        TempDir tmp;
        ProcResult r = benchCompiler(tmp, args);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out.rfind("usage: scripts/bench-compiler [VARNIXCC] [N ...]\n", 0), 0u) << r.out;
        EXPECT_EQ(r.err, "");
        EXPECT_TRUE(isEmptyDir(tmp.path()));
    }
}

// Good sizes (leading zeros allowed) are measured in the order given, one
// line each, and the generated sources are removed at the end.
TEST(BenchCompiler, MeasuresEachSizeAndCleansUp) {
    if (!haveTime()) GTEST_SKIP() << "/usr/bin/time is not installed (scripts/install-deps)";
    TempDir tmp;
    ProcResult r = benchCompiler(tmp, {binPath("varnixcc"), "2", "007", "100"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    std::vector<std::string> lines = linesOf(r.out);
    ASSERT_EQ(lines.size(), 4u) << r.out;
    EXPECT_EQ(lines[0].find(" functions      lines        bytes"), 0u) << lines[0];
    // functions, lines and bytes of the generated source; a chain of 100
    // frames outgrows the data stack
    EXPECT_EQ(lines[1].substr(0, 34), "         2         20          207");
    EXPECT_EQ(lines[2].substr(0, 34), "         7         60          667");
    EXPECT_NE(lines[1].find("  compiled"), std::string::npos) << lines[1];
    EXPECT_NE(lines[3].find("  refused"), std::string::npos) << lines[3];
    EXPECT_TRUE(isEmptyDir(tmp.path()));
}

// The compiler is a path from the caller's directory, as the shell would
// take it for a file: a name in another directory, and a bare name that is
// in the caller's directory while PATH holds another program of that name.
TEST(BenchCompiler, RunsTheCompilerNamedFromTheCallersDirectory) {
    if (!haveTime()) GTEST_SKIP() << "/usr/bin/time is not installed (scripts/install-deps)";
    TempDir fixture;
    std::filesystem::create_directories(fixture.file("tools"));
    std::filesystem::create_directories(fixture.file("decoy"));
    std::filesystem::create_symlink(binPath("varnixcc"), fixture.file("tools/vcc"));
    writeScript(fixture.file("decoy/vcc"), "echo 'the vcc of PATH ran' >&2\nexit 3\n");
    const std::string path = fixture.file("decoy") + ":/usr/bin:/bin";
    const std::string buildDir = std::filesystem::path(binPath("varnixcc")).parent_path().parent_path().string();
    struct Case {
        std::string cwd;
        std::string cc;
    } cases[] = {
        {buildDir, "bin/varnixcc"},
        {fixture.path(), "tools/vcc"},
        {fixture.file("tools"), "vcc"},
        {fixture.file("tools"), "./vcc"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE("in " + c.cwd + ": " + c.cc);
        TempDir tmp;
        ProcResult r = benchCompiler(tmp, {c.cc, "2"}, c.cwd, path);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        std::vector<std::string> lines = linesOf(r.out);
        ASSERT_EQ(lines.size(), 2u) << r.out;
        EXPECT_EQ(lines[1].substr(0, 34), "         2         20          207");
        EXPECT_NE(lines[1].find("  compiled"), std::string::npos) << lines[1];
        EXPECT_TRUE(isEmptyDir(tmp.path()));
    }
}

// A compiler path that names no program to run is refused in one line that
// says what it names instead, before anything is generated; a path that
// names nothing, with the directory that it was taken from (@cwd), as a
// tree's build/bin/varnixcc is not there from the tree's build/.
TEST(BenchCompiler, NamesWhyACompilerPathCannotBeRun) {
    TempDir fixture;
    std::filesystem::create_directories(fixture.file("sub"));
    testsupport::writeFile(fixture.file("notes"), "not a program\n");
    std::filesystem::create_symlink("missing", fixture.file("dangling"));
    // a program of that name in PATH is never the one meant
    writeScript(fixture.file("sub/vcc"), "exit 0\n");
    const std::string path = fixture.file("sub") + ":/usr/bin:/bin";
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;
    } cases[] = {
        {{""}, 2, "bench-compiler: the compiler path is empty (see --help)\n"},
        {{"", "5"}, 2, "bench-compiler: the compiler path is empty (see --help)\n"},
        {{"vcc", "5"}, 1, "bench-compiler: no compiler at vcc from the current directory @cwd (build first)\n"},
        {{"dangling", "5"}, 1, "bench-compiler: no compiler at dangling from the current directory @cwd (build first)\n"},
        {{"build/bin/varnixcc", "5"}, 1,
         "bench-compiler: no compiler at build/bin/varnixcc from the current directory @cwd (build first)\n"},
        {{"@cwd/missing", "5"}, 1, "bench-compiler: no compiler at @cwd/missing (build first)\n"},
        {{"sub", "5"}, 1, "bench-compiler: sub is a directory, not a compiler\n"},
        {{"sub/", "5"}, 1, "bench-compiler: sub/ is a directory, not a compiler\n"},
        {{"notes", "5"}, 1, "bench-compiler: notes is not executable\n"},
        {{"/dev/null", "5"}, 1, "bench-compiler: /dev/null is not a regular file\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE("[" + c.args.front() + "]");
        TempDir tmp;
        std::vector<std::string> args = c.args;
        args.front() = replaced(args.front(), "@cwd", fixture.path());
        ProcResult r = benchCompiler(tmp, args, fixture.path(), path);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.err, replaced(c.err, "@cwd", fixture.path()));
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(isEmptyDir(tmp.path()));
    }
}

// A compiler that fails for another reason than the expected refusal is
// reported with that reason: its own message, or its status or the signal
// that killed it when it said nothing.
TEST(BenchCompiler, ReportsHowTheCompilerFailed) {
    if (!haveTime()) GTEST_SKIP() << "/usr/bin/time is not installed (scripts/install-deps)";
    struct Case {
        std::string body;
        std::string err;
    } cases[] = {
        {"echo 'cc: out of luck' >&2\nexit 4\n",
         "bench-compiler: varnixcc failed for 2 functions (status 4):\ncc: out of luck\n"},
        {"exit 5\n", "bench-compiler: varnixcc failed for 2 functions (status 5) and wrote no message\n"},
        {"kill -s KILL $$\n", "bench-compiler: varnixcc failed for 2 functions (killed by SIGKILL)\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.body);
        TempDir fixture, tmp;
        writeScript(fixture.file("cc"), c.body);
        ProcResult r = benchCompiler(tmp, {fixture.file("cc"), "2"});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, kHeader);
        EXPECT_TRUE(isEmptyDir(tmp.path()));
    }
}

// A temporary directory that cannot be made is the script's failure, in its
// own words with the system's reason, before anything is measured.
TEST(BenchCompiler, NamesWhyItsTemporaryDirectoryCannotBeMade) {
    TempDir tmp;
    ProcResult r = runProcess({"/usr/bin/env", "TMPDIR=" + tmp.file("missing"), sourcePath("scripts/bench-compiler"),
                               binPath("varnixcc"), "2"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "bench-compiler: cannot make a temporary directory: No such file or directory\n");
    EXPECT_EQ(r.out, "");
    EXPECT_TRUE(isEmptyDir(tmp.path()));
}

// Starts argv in a process group of its own, with its standard output and
// error in the files outPath and errPath ("": /dev/null) and its input on
// /dev/null; returns its process id, which is also the group's. This
// process becomes the reaper of its descendants' orphans, so that
// reapGroup can wait for every process of the group, whatever the system's
// init does with orphans.
pid_t startInOwnGroup(const std::vector<std::string> &argv, const std::string &outPath = "",
                      const std::string &errPath = "") {
    if (prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0) throw std::runtime_error("cannot reap orphans here");
    std::vector<std::string> copy(argv);
    std::vector<char *> args;
    for (auto &a : copy) args.push_back(a.data());
    args.push_back(nullptr);
    const std::string out = outPath.empty() ? "/dev/null" : outPath, err = errPath.empty() ? "/dev/null" : errPath;
    pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        setpgid(0, 0);
        int in = open("/dev/null", O_RDONLY);
        int outFd = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (in < 0 || outFd < 0 || errFd < 0) _exit(126);
        dup2(in, 0);
        dup2(outFd, 1);
        dup2(errFd, 2);
        execv(args[0], args.data());
        _exit(127);
    }
    // Set from both sides, so that the group exists before the first signal.
    setpgid(pid, pid);
    return pid;
}

// Waits until pid and every other process of its group have ended, reaping
// them, for up to timeoutSeconds in all; returns pid's wait status, or -1
// when the group was still there and was killed.
int reapGroup(pid_t pid, int timeoutSeconds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    int pidStatus = 0;
    for (;;) {
        int wstatus = 0;
        pid_t w = waitpid(-pid, &wstatus, WNOHANG);
        if (w == pid) pidStatus = wstatus;
        if (w > 0 || (w < 0 && errno == EINTR)) continue;
        if (w < 0 && errno == ECHILD) return pidStatus;
        if (w < 0) throw std::runtime_error("waitpid failed");
        if (std::chrono::steady_clock::now() > deadline) {
            kill(-pid, SIGKILL);
            while (waitpid(-pid, &wstatus, 0) > 0 || errno == EINTR) {
            }
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// An interrupt sent to the script's whole process group, as Ctrl-C or a
// terminal's hang-up sends it, here by the compiler itself while it runs:
// the script dies by that signal, as the caller expects of an interrupted
// command, and once it and all that it started have ended, its files are
// gone.
TEST(BenchCompiler, AnInterruptRemovesTheFilesAndEndsTheScriptByTheSignal) {
    if (!haveTime()) GTEST_SKIP() << "/usr/bin/time is not installed (scripts/install-deps)";
    struct Case {
        const char *name;
        int signal;
    } cases[] = {{"INT", SIGINT}, {"TERM", SIGTERM}, {"HUP", SIGHUP}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir fixture, tmp;
        writeScript(fixture.file("cc"), std::string("kill -s ") + c.name + " 0\nsleep 30\n");
        pid_t pid = startInOwnGroup({"/usr/bin/env", "TMPDIR=" + tmp.path(), sourcePath("scripts/bench-compiler"),
                                     fixture.file("cc"), "2"},
                                    fixture.file("out"), fixture.file("err"));
        int wstatus = reapGroup(pid, 120);
        ASSERT_NE(wstatus, -1) << "its process group was still there after two minutes";
        EXPECT_TRUE(WIFSIGNALED(wstatus) && WTERMSIG(wstatus) == c.signal) << "wait status " << wstatus;
        EXPECT_EQ(testsupport::readFile(fixture.file("err")), "");
        EXPECT_EQ(testsupport::readFile(fixture.file("out")), kHeader);
        EXPECT_TRUE(isEmptyDir(tmp.path()));
    }
}

// A source that outgrows the file-size limit is named with the reason: the
// system's words when the generator is let live to see the write fail, or
// the signal that the limit sends by default.
TEST(BenchCompiler, NamesTheReasonWhenTheSourceOutgrowsTheFileSizeLimit) {
    if (!haveTime()) GTEST_SKIP() << "/usr/bin/time is not installed (scripts/install-deps)";
    // $1: "ignore" to ignore SIGXFSZ; the rest is the command. 200
    // functions are about 19 kB of source, over the limit of at most 8 kB.
    const std::string wrapper =
        "ulimit -c 0 && ulimit -f 8 || exit 77\n"
        "if [ \"$1\" = ignore ]; then trap '' XFSZ; fi\n"
        "shift\n"
        "exec \"$@\"\n";
    struct Case {
        std::string mode, reason;
    } cases[] = {
        {"ignore", "File too large"},
        {"default", "awk was killed by SIGXFSZ"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.mode);
        TempDir tmp;
        ProcResult r = runProcess({"/bin/sh", "-c", wrapper, "sh", c.mode, "/usr/bin/env", "TMPDIR=" + tmp.path(),
                                   sourcePath("scripts/bench-compiler"), binPath("varnixcc"), "200"});
        ASSERT_NE(r.status, 77) << r.err;
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, kHeader);
        EXPECT_EQ(maskTempName(r.err), "bench-compiler: cannot write " + tmp.path() + "/tmp.*/f200.c: " + c.reason + "\n");
        EXPECT_TRUE(isEmptyDir(tmp.path()));
    }
}

// The temporary directory on a tmpfs of four pages, in a mount namespace of
// the test's own: too small for the source, or with room for the source
// and nothing more. A source that cannot be written is named with the
// system's reason; with the source written, the compiler's run needs no
// more room, and a message of the compiler still comes through. Nothing is
// left behind.
TEST(BenchCompiler, NamesTheReasonWhenTheTemporaryDirectoryIsFull) {
    if (!haveTime()) GTEST_SKIP() << "/usr/bin/time is not installed (scripts/install-deps)";
    if (access("/usr/bin/unshare", X_OK) != 0) GTEST_SKIP() << "unshare is not installed";
    // $1: the mount point; $2: "fill" to leave room for one page only; the
    // rest is the command. Whatever is left in the temporary directory is
    // named on standard error.
    const std::string wrapper =
        "d=$1 fill=$2; shift 2\n"
        "mount -t tmpfs -o size=16k tmpfs \"$d\" || exit 77\n"
        "mkdir \"$d/tmp\" || exit 78\n"
        "if [ \"$fill\" = fill ]; then dd if=/dev/zero of=\"$d/fill\" bs=4k count=3 2>/dev/null || exit 78; fi\n"
        "TMPDIR=$d/tmp \"$@\"\n"
        "status=$?\n"
        "for f in \"$d\"/tmp/* \"$d\"/tmp/.[!.]*; do [ -e \"$f\" ] && echo \"left behind: $f\" >&2; done\n"
        "exit $status\n";
    // A user namespace where that is allowed; else a plain mount namespace,
    // which root may have.
    std::vector<std::string> unshare;
    for (const char *flags : {"-rm", "-m"}) {
        TempDir probe;
        ProcResult r = runProcess({"/usr/bin/unshare", flags, "/bin/sh", "-c", "mount -t tmpfs -o size=16k tmpfs \"$1\"",
                                   "sh", probe.path()});
        if (r.status == 0) {
            unshare = {"/usr/bin/unshare", flags};
            break;
        }
    }
    if (unshare.empty()) GTEST_SKIP() << "cannot mount a tmpfs in a mount namespace of the test's own here";

    TempDir fixture;
    writeScript(fixture.file("cc"), "echo 'cc: out of luck' >&2\nexit 4\n");
    struct Case {
        bool fill;
        std::string cc, size;
        int status;
        std::string err;  // @mount stands for the mount point
    } cases[] = {
        // 200 functions are about 19 kB of source
        {false, binPath("varnixcc"), "200", 1,
         "bench-compiler: cannot write @mount/tmp/tmp.*/f200.c: No space left on device\n"},
        {true, binPath("varnixcc"), "2", 0, ""},
        {true, fixture.file("cc"), "2", 1,
         "bench-compiler: varnixcc failed for 2 functions (status 4):\ncc: out of luck\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.cc + " " + c.size + (c.fill ? " on the filled tmpfs" : " on the empty tmpfs"));
        TempDir mount;
        std::vector<std::string> argv = unshare;
        argv.insert(argv.end(), {"/bin/sh", "-c", wrapper, "sh", mount.path(), c.fill ? "fill" : "",
                                 sourcePath("scripts/bench-compiler"), c.cc, c.size});
        ProcResult r = runProcess(argv);
        ASSERT_NE(r.status, 77) << r.err;
        ASSERT_NE(r.status, 78) << r.err;
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_EQ(maskTempName(r.err), replaced(c.err, "@mount", mount.path()));
        std::vector<std::string> lines = linesOf(r.out);
        ASSERT_EQ(lines.size(), c.status == 0 ? 2u : 1u) << r.out;
        EXPECT_EQ(lines[0] + "\n", kHeader);
        if (c.status == 0) {
            EXPECT_NE(lines[1].find("  compiled"), std::string::npos) << lines[1];
        }
    }
}

// An interrupt in bench-compiler's first moments, as Ctrl-C or a terminal's
// hang-up sends it to the whole process group: at 0, 20, .., 300 ms after
// the start, while the script starts, reads its arguments, makes its
// temporary directory and starts the compiler (which sleeps for a second).
// Each run has a temporary directory of its own, and the runs of a row go
// at once, so that the machine is busy and the moments spread. Whenever the
// signal comes, the script ends by it, and once it and all that it started
// have ended, nothing is left. (Bash goes on after an INT that a child of
// its took as handled, exiting normally, so that a script can end normally
// after one; with the compiler's sleep, it does so within a second.) With a
// mktemp that dawdles before and after making its directory, the moments
// between the directory's making and its name's reaching the script are
// wide.
struct EarlyInterrupt {
    const char *name;
    int signal;
    bool slowMktemp;
};

void PrintTo(const EarlyInterrupt &c, std::ostream *os) { *os << c.name; }

class BenchCompilerEarlyInterrupt : public ::testing::TestWithParam<EarlyInterrupt> {};

TEST_P(BenchCompilerEarlyInterrupt, LeavesNothingWheneverTheSignalComes) {
    if (!haveTime()) GTEST_SKIP() << "/usr/bin/time is not installed (scripts/install-deps)";
    const EarlyInterrupt &c = GetParam();
    TempDir fixture;
    writeScript(fixture.file("cc"), "exec sleep 1\n");
    std::string path = "/usr/bin:/bin";
    if (c.slowMktemp) {
        std::filesystem::create_directories(fixture.file("bin"));
        writeScript(fixture.file("bin/mktemp"), "sleep 0.05\n/usr/bin/mktemp \"$@\" || exit\nsleep 0.1\n");
        path = fixture.file("bin") + ":" + path;
    }
    struct Run {
        std::unique_ptr<TempDir> tmp;
        int delayMs;
        pid_t pid;
        std::chrono::steady_clock::time_point start;
    };
    std::vector<Run> runs;
    for (int delayMs = 0; delayMs <= 300; delayMs += 20) {
        Run run{std::make_unique<TempDir>(), delayMs, 0, {}};
        run.start = std::chrono::steady_clock::now();
        run.pid = startInOwnGroup({"/usr/bin/env", "TMPDIR=" + run.tmp->path(), "PATH=" + path,
                                   sourcePath("scripts/bench-compiler"), fixture.file("cc"), "5"});
        runs.push_back(std::move(run));
    }
    for (const Run &run : runs) {
        std::this_thread::sleep_until(run.start + std::chrono::milliseconds(run.delayMs));
        kill(-run.pid, c.signal);
    }
    for (const Run &run : runs) {
        SCOPED_TRACE("signal at " + std::to_string(run.delayMs) + " ms");
        int wstatus = reapGroup(run.pid, 60);
        if (wstatus == -1) {
            ADD_FAILURE() << "its process group was still there after a minute";
            continue;
        }
        bool endedBySignal = WIFSIGNALED(wstatus) && WTERMSIG(wstatus) == c.signal;
        bool ranOnAfterInt = c.signal == SIGINT && WIFEXITED(wstatus) && WEXITSTATUS(wstatus) == 0;
        EXPECT_TRUE(endedBySignal || ranOnAfterInt)
            << (WIFEXITED(wstatus) ? "exited with status " + std::to_string(WEXITSTATUS(wstatus))
                                   : "killed by signal " + std::to_string(WTERMSIG(wstatus)));
        EXPECT_EQ(testsupport::entriesOf(run.tmp->path()), std::vector<std::string>{});
    }
}

INSTANTIATE_TEST_SUITE_P(Signals, BenchCompilerEarlyInterrupt,
                         ::testing::Values(EarlyInterrupt{"INT", SIGINT, false}, EarlyInterrupt{"TERM", SIGTERM, false},
                                           EarlyInterrupt{"HUP", SIGHUP, false},
                                           EarlyInterrupt{"INTWithASlowMktemp", SIGINT, true},
                                           EarlyInterrupt{"TERMWithASlowMktemp", SIGTERM, true},
                                           EarlyInterrupt{"HUPWithASlowMktemp", SIGHUP, true}),
                         [](const auto &info) { return std::string(info.param.name); });

// Commands in dir that stand in for the tools that the scripts install and
// build with: each notes its name and arguments in dir/calls.log and
// succeeds.
void writeRecordingStubs(const TempDir &dir, const std::vector<std::string> &names) {
    for (const auto &name : names)
        writeScript(dir.file(name), "echo \"" + name + " $*\" >>'" + dir.file("calls.log") + "'\n");
}

// The scripts that take no arguments answer --help and -h with their usage
// and status 0, wherever it stands, and refuse any other argument in one
// line that names it, with status 2. Either way they do nothing else: they
// run from a copy of scripts/, where what they made would show, with
// stand-ins for every tool that installs or builds.
struct ScriptArgs {
    const char *name;
    std::string script;  // in scripts/
    std::vector<std::string> args;
    int status;
    std::string err;  // with status 0 the usage is on standard output
    std::vector<std::string> env = {};
};

void PrintTo(const ScriptArgs &c, std::ostream *os) { *os << c.name; }

class ScriptArguments : public ::testing::TestWithParam<ScriptArgs> {};

TEST_P(ScriptArguments, AreAnsweredBeforeAnythingIsDone) {
    const ScriptArgs &c = GetParam();
    TempDir tree, stubs;
    std::filesystem::copy(sourcePath("scripts"), tree.file("scripts"), std::filesystem::copy_options::recursive);
    writeRecordingStubs(stubs, {"apt-get", "sudo", "dpkg-query", "cmake", "ctest", "make", "nproc"});
    std::vector<std::string> argv = {"/usr/bin/env", "PATH=" + stubs.path() + ":/usr/bin:/bin"};
    argv.insert(argv.end(), c.env.begin(), c.env.end());
    argv.push_back(tree.file("scripts/" + c.script));
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    testsupport::ProcOptions opts;
    opts.cwd = tree.path();
    opts.timeoutSeconds = 60;
    ProcResult r = runProcess(argv, opts);
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err, c.err);
    if (c.status == 0) {
        EXPECT_EQ(r.out.rfind("usage: scripts/" + c.script + "\n\n", 0), 0u) << r.out;
        EXPECT_EQ(r.out.back(), '\n');
    } else {
        EXPECT_EQ(r.out, "");
    }
    EXPECT_FALSE(std::filesystem::exists(stubs.file("calls.log"))) << testsupport::readFile(stubs.file("calls.log"));
    EXPECT_EQ(testsupport::entriesOf(tree.path()), std::vector<std::string>{"scripts"});
}

INSTANTIATE_TEST_SUITE_P(
    Scripts, ScriptArguments,
    ::testing::Values(
        ScriptArgs{"RunMainHelp", "run-main", {"--help"}, 0, ""},
        ScriptArgs{"RunMainShortHelp", "run-main", {"-h"}, 0, ""},
        ScriptArgs{"RunMainHelpAfterAWord", "run-main", {"now", "--help"}, 0, ""},
        ScriptArgs{"RunMainUnknownWord", "run-main", {"build"}, 2,
                   "run-main: unexpected argument 'build' (see --help)\n"},
        ScriptArgs{"RunMainUnknownOption", "run-main", {"--verbose", "-h2"}, 2,
                   "run-main: unknown option --verbose (see --help)\n"},
        ScriptArgs{"RunMainEmptyWord", "run-main", {""}, 2, "run-main: unexpected argument '' (see --help)\n"},
        ScriptArgs{"TestAllHelp", "test-all", {"--help"}, 0, ""},
        ScriptArgs{"TestAllShortHelp", "test-all", {"-h"}, 0, ""},
        ScriptArgs{"TestAllHelpAfterAWord", "test-all", {"quick", "-h"}, 0, ""},
        ScriptArgs{"TestAllUnknownWord", "test-all", {"quick"}, 2,
                   "test-all: unexpected argument 'quick' (see --help)\n"},
        ScriptArgs{"TestAllUnknownOption", "test-all", {"-j4"}, 2, "test-all: unknown option -j4 (see --help)\n"},
        ScriptArgs{"InstallDepsHelp", "install-deps", {"--help"}, 0, ""},
        ScriptArgs{"InstallDepsShortHelp", "install-deps", {"-h"}, 0, ""},
        ScriptArgs{"InstallDepsHelpAfterAWord", "install-deps", {"cmake", "--help"}, 0, ""},
        ScriptArgs{"InstallDepsUnknownWord", "install-deps", {"cmake"}, 2,
                   "install-deps: unexpected argument 'cmake' (see --help)\n"},
        ScriptArgs{"InstallDepsUnknownOption", "install-deps", {"--yes"}, 2,
                   "install-deps: unknown option --yes (see --help)\n"},
        ScriptArgs{"InstallDepsBadLockWait", "install-deps", {}, 2,
                   "install-deps: VARNIX_LOCK_WAIT '5m' is not a whole number of seconds (see --help)\n",
                   {"VARNIX_LOCK_WAIT=5m"}}),
    [](const auto &info) { return std::string(info.param.name); });

// The package manager's locks, in the order in which install-deps looks at
// them.
const std::vector<std::string> kPackageLocks = {"/var/lib/dpkg/lock-frontend", "/var/lib/dpkg/lock",
                                                "/var/lib/apt/lists/lock", "/var/cache/apt/archives/lock"};

// Whether another process (the machine's automatic updates, say) holds one
// of the package manager's locks: a row is then not this test's to judge.
bool packageLockHeldElsewhere() {
    for (const auto &file : kPackageLocks) {
        int fd = open(file.c_str(), O_RDONLY);
        if (fd < 0) continue;
        struct flock lock = {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        bool held = fcntl(fd, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
        close(fd);
        if (held) return true;
    }
    return false;
}

// A child process named "lockholder" that holds write locks on the given
// files as apt-get takes them (fcntl) until it is let go, or until this
// object goes. The kernel releases them when it ends, however it ends; it
// also ends with this process, which alone holds the other end of the pipe
// that it waits on.
class LockHolder {
public:
    explicit LockHolder(const std::vector<std::string> &files) {
        int ready[2];
        if (pipe2(ready, O_CLOEXEC) != 0 || pipe2(hold_, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
        pid_ = fork();
        if (pid_ < 0) throw std::runtime_error("fork failed");
        if (pid_ == 0) {
            close(ready[0]);
            close(hold_[1]);
            prctl(PR_SET_NAME, "lockholder", 0, 0, 0);
            char answer = 'y';
            for (const auto &file : files) {
                int fd = open(file.c_str(), O_RDWR);
                struct flock lock = {};
                lock.l_type = F_WRLCK;
                lock.l_whence = SEEK_SET;
                if (fd < 0 || fcntl(fd, F_SETLK, &lock) != 0) answer = 'n';
            }
            if (write(ready[1], &answer, 1) != 1) _exit(1);
            char nothing;
            while (read(hold_[0], &nothing, 1) < 0 && errno == EINTR) {
            }
            _exit(0);
        }
        close(ready[1]);
        close(hold_[0]);
        char answer = 'n';
        holding_ = read(ready[0], &answer, 1) == 1 && answer == 'y';
        close(ready[0]);
    }
    ~LockHolder() { letGo(); }
    LockHolder(const LockHolder &) = delete;
    LockHolder &operator=(const LockHolder &) = delete;
    // Ends the holder: once this returns, the locks are free.
    void letGo() {
        if (hold_[1] < 0) return;
        close(hold_[1]);
        hold_[1] = -1;
        kill(pid_, SIGKILL);
        while (waitpid(pid_, nullptr, 0) < 0 && errno == EINTR) {
        }
        holding_ = false;
    }
    // False when another process held one of the locks, or once let go.
    bool holding() const { return holding_; }
    pid_t pid() const { return pid_; }

private:
    pid_t pid_ = -1;
    int hold_[2] = {-1, -1};
    bool holding_ = false;
};

// install-deps while another process holds some of the package manager's
// locks, on this machine's own locks (so as root only). apt-get and
// dpkg-query are stand-ins: dpkg-query has every package installed but
// those of the row's missing list, and apt-get notes each call with
// whether the lock holder still held a lock at that moment. It waits for
// the locks with one line that names the first held one and its holder,
// and runs apt-get once they are free; past the bound, it names the holder
// and fails without running apt-get. With nothing missing it does nothing,
// held locks or not. The holder lets go when the row says so once
// install-deps has said that it waits, however long it took to get there,
// else it holds on until the row ends; a script that never says so is
// stopped at the time-out.
struct LockCase {
    const char *name;
    std::vector<std::string> held;  // the locks that the holder takes
    bool letGoOnceItWaits;          // else held until the row ends
    std::string missing;            // the package that dpkg-query does not have, or ""
    std::string lockWait;           // VARNIX_LOCK_WAIT, or "" for the default
    int status;
    std::string err;                 // @pid stands for the holder's process id
    std::vector<std::string> calls;  // of apt-get
};

void PrintTo(const LockCase &c, std::ostream *os) { *os << c.name; }

class InstallDepsLocks : public ::testing::TestWithParam<LockCase> {};

TEST_P(InstallDepsLocks, WaitsForThemWithinTheBound) {
    const LockCase &c = GetParam();
    if (geteuid() != 0) GTEST_SKIP() << "the package manager's locks can be held by root only";
    std::vector<std::string> held;
    for (const auto &file : c.held)
        if (access(file.c_str(), F_OK) == 0) held.push_back(file);
    if (!c.held.empty() && (held.empty() || held.front() != c.held.front()))
        GTEST_SKIP() << c.held.front() << " does not exist on this machine";

    if (packageLockHeldElsewhere()) GTEST_SKIP() << "another process holds the package manager's locks";
    TempDir stubs;
    writeScript(stubs.file("dpkg-query"), "for p; do :; done\n[ \"$p\" = '" + c.missing +
                                              "' ] && exit 1\nprintf 'install ok installed'\n");
    writeScript(stubs.file("apt-get"),
                "if awk -v p=\"$LOCK_HOLDER\" '$2 != \"->\" && $5 == p { f = 1 } END { exit !f }' /proc/locks\n"
                "then state=held; else state=free; fi\n"
                "echo \"$state: $* ($DEBIAN_FRONTEND)\" >>'" + stubs.file("calls.log") + "'\n");
    writeRecordingStubs(stubs, {"sudo"});
    LockHolder holder(held);
    if (!holder.holding()) GTEST_SKIP() << "another process holds the package manager's locks";
    std::vector<std::string> argv = {"/usr/bin/env", "PATH=" + stubs.path() + ":/usr/bin:/bin",
                                     "LOCK_HOLDER=" + std::to_string(held.empty() ? 0 : holder.pid())};
    if (!c.lockWait.empty()) argv.push_back("VARNIX_LOCK_WAIT=" + c.lockWait);
    argv.push_back(sourcePath("scripts/install-deps"));
    testsupport::ProcOptions opts;
    opts.timeoutSeconds = 60;
    const std::string waiting = "install-deps: waiting for the package manager's lock ";
    ProcResult r = testsupport::runProcessReadingErrors(argv, opts, [&](const std::string &line) {
        if (c.letGoOnceItWaits && line.rfind(waiting, 0) == 0) holder.letGo();
    });
    // A holder other than this row's (another run of these rows, on the
    // same machine) took a lock while the row ran.
    const std::regex heldBy("held by (process ([0-9]+)|another process)");
    for (std::sregex_iterator it(r.err.begin(), r.err.end(), heldBy), end; it != end; ++it)
        if (held.empty() || (*it)[2] != std::to_string(holder.pid()))
            GTEST_SKIP() << "another process took the package manager's locks meanwhile:\n" << r.err;
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.status, c.status);
    std::string err = c.err;
    for (size_t at; (at = err.find("@pid")) != std::string::npos;) err.replace(at, 4, std::to_string(holder.pid()));
    EXPECT_EQ(r.err, err);
    EXPECT_EQ(r.out, "");
    std::vector<std::string> calls;
    if (std::filesystem::exists(stubs.file("calls.log"))) calls = linesOf(testsupport::readFile(stubs.file("calls.log")));
    EXPECT_EQ(calls, c.calls);
}

const std::vector<std::string> kInstalledTime = {
    "free: update -qq (noninteractive)", "free: install -y -qq --no-install-recommends time (noninteractive)"};

INSTANTIATE_TEST_SUITE_P(
    HeldLocks, InstallDepsLocks,
    ::testing::Values(
        LockCase{"AllLocksTillItWaits", kPackageLocks, true, "time", "", 0,
                 "install-deps: waiting for the package manager's lock /var/lib/dpkg/lock-frontend, held by process "
                 "@pid (lockholder), for at most 10 minutes\n",
                 kInstalledTime},
        LockCase{"PackageListsLockTillItWaits", {"/var/lib/apt/lists/lock"}, true, "time", "", 0,
                 "install-deps: waiting for the package manager's lock /var/lib/apt/lists/lock, held by process "
                 "@pid (lockholder), for at most 10 minutes\n",
                 kInstalledTime},
        LockCase{"PackageDatabaseLockTillItWaits", {"/var/lib/dpkg/lock"}, true, "time", "90", 0,
                 "install-deps: waiting for the package manager's lock /var/lib/dpkg/lock, held by process "
                 "@pid (lockholder), for at most 90 seconds\n",
                 kInstalledTime},
        LockCase{"PastTheBound", kPackageLocks, false, "time", "1", 1,
                 "install-deps: waiting for the package manager's lock /var/lib/dpkg/lock-frontend, held by process "
                 "@pid (lockholder), for at most 1 second\n"
                 "install-deps: the package manager's lock /var/lib/dpkg/lock-frontend is still held by process "
                 "@pid (lockholder) after 1 second; try again once it is done\n",
                 {}},
        LockCase{"NoneHeld", {}, false, "time", "", 0, "", kInstalledTime},
        LockCase{"NothingMissing", kPackageLocks, false, "", "", 0, "", {}}),
    [](const auto &info) { return std::string(info.param.name); });

}  // namespace
