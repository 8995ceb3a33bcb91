// The runner itself, mostly with a shell standing in for a board program:
// what it passes through, the board it prepares, the board directories and
// fault files it refuses, and, with vadd_dma_test, the runs it fails after
// the program because a fault never took effect or the trace was lost.
#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <set>
#include <string>
#include <thread>

#include <gtest/gtest-spi.h>

#include "board_fixture.h"
#include "closing_report.h"
#include "runner_jobs.h"

namespace boardtest {
namespace {

const std::size_t kMaxFaultFile = 65536;  // the longest fault file the board reads
const std::uintmax_t kImageBytes = 0x43601000;  // the memory image: up to the end of the mutex page

class Runner : public BoardTest {
protected:
    // The shell stands in for a program of the host build, also when the
    // other tests run the ARM build.
    void SetUp() override {
        BoardTest::SetUp();
        if (const char *arm = std::getenv("VARNIX_BOARD_TEST_ARM")) savedArm_ = arm;
        unsetenv("VARNIX_BOARD_TEST_ARM");
    }
    void TearDown() override {
        if (!savedArm_.empty()) setenv("VARNIX_BOARD_TEST_ARM", savedArm_.c_str(), 1);
    }

    // Starts board-run on this board (or on a temporary one, with ENV added
    // to the environment) with a shell script, in the work directory, that
    // writes its own pid to the file pid when it has started; waits for
    // that file, for as long as the runner runs and at most two minutes,
    // a bound for a broken run only. The runner's pid.
    pid_t startScriptRun(const std::string &script, bool temporaryBoard = false,
                         const std::vector<std::string> &env = {}) {
        std::vector<std::string> args = {"/bin/sh", "-c", script};
        if (!temporaryBoard) args.insert(args.begin(), {"--board", board_});
        pid_t pid = startRunner(args, work_.path(), env, [] { return true; });
        std::string pidFile = work_.file("pid");
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        auto running = [pid] {  // not yet ended; left to be reaped by the caller
            siginfo_t ended = {};
            return waitid(P_PID, pid, &ended, WEXITED | WNOHANG | WNOWAIT) == 0 && ended.si_pid == 0;
        };
        while (pid > 0 && !std::filesystem::exists(pidFile) && std::chrono::steady_clock::now() < deadline &&
               running())
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return pid;
    }

    // True in the run of the suite that takes the ARM build's programs: the
    // runner is the same there.
    bool armVariant() const { return !savedArm_.empty(); }
    const std::string &armBuild() const { return savedArm_; }

private:
    std::string savedArm_;
};

TEST_F(Runner, PassesStreamsArgumentsAndStatusThrough) {
    testsupport::ProcOptions opts;
    opts.cwd = work_.path();
    opts.stdinData = "from stdin\n";
    testsupport::ProcResult r = testsupport::runProcess(
        {testsupport::sourcePath("boardsim/board-run"), "--board", "brd", "/bin/sh", "-c",
         "cat; echo \"$1\" >&2; pwd; exit 7", "sh", "an argument"},
        opts);
    EXPECT_EQ(r.out, "from stdin\n" + work_.path() + "\n");
    EXPECT_EQ(r.err, "an argument\n");
    EXPECT_EQ(r.status, 7);
}

TEST_F(Runner, PreparesAFreshBoard) {
    // What a previous run left behind.
    std::filesystem::create_directories(board_ + "/gpio/gpio960");
    testsupport::writeFile(board_ + "/gpio/gpio960/value", std::string("0\0" "1\0", 4));
    testsupport::writeFile(board_ + "/mem", "old image");
    std::filesystem::resize_file(board_ + "/mem", kImageBytes);
    testsupport::writeFile(board_ + "/closed", "failed\n");
    put("probe.sh",
        "cd \"$VARNIX_BOARD\" && ls driver gpio/export gpio/unexport gpio/gpio960/direction gpio/gpio960/value "
        "&& wc -c < gpio/gpio960/value && stat -c %s mem && head -c 9 mem | tr -d '\\0' | wc -c && cat closed");
    inject("# nothing injected\n\n");
    run("/bin/sh", {work_.file("probe.sh")});
    EXPECT_EQ(last_.out,
              "driver\ngpio/export\ngpio/gpio960/direction\ngpio/gpio960/value\ngpio/unexport\n0\n" +
                  std::to_string(kImageBytes) + "\n0\nwaiting\n");
    EXPECT_EQ(last_.status, 0);
}

TEST_F(Runner, RemovesATemporaryBoard) {
    testsupport::TempDir tmp;
    setenv("TMPDIR", tmp.path().c_str(), 1);
    testsupport::ProcOptions opts;
    opts.cwd = work_.path();
    testsupport::ProcResult r = testsupport::runProcess(
        {testsupport::sourcePath("boardsim/board-run"), "/bin/sh", "-c", "test -f \"$VARNIX_BOARD/mem\""}, opts);
    unsetenv("TMPDIR");
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(std::filesystem::is_empty(tmp.path()));
}

TEST_F(Runner, PassesADeathBySignalThrough) {
    run("/bin/sh", {"-c", "kill -TERM $$"});
    EXPECT_EQ(last_.signal, 15);
}

// A runner killed outright (no signal to pass on) takes its program along.
TEST_F(Runner, ProgramDoesNotOutliveAKilledRunner) {
    std::string pidFile = work_.file("pid");
    pid_t pid = startScriptRun("echo $$ > pid.tmp && mv pid.tmp pid && exec sleep 100");
    ASSERT_GE(pid, 0);
    ASSERT_TRUE(std::filesystem::exists(pidFile));
    pid_t program = static_cast<pid_t>(std::stol(testsupport::readFile(pidFile)));
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    bool gone = false;
    while (!gone && std::chrono::steady_clock::now() < deadline) {
        std::ifstream in("/proc/" + std::to_string(program) + "/stat");
        std::string stat;
        std::getline(in, stat);
        gone = !in || stat.find(") Z ") != std::string::npos;
        if (!gone) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    if (!gone) kill(program, SIGKILL);
    EXPECT_TRUE(gone);
}

// A signal that reaches the runner at any moment of its first milliseconds,
// while it makes the board, starts the program or waits for it, ends the
// run: the program gets the signal or never starts, the runner ends by the
// same signal and no temporary board is left. SIGTERM goes to the runner
// alone, SIGINT to its whole group as a Ctrl-C does. No run can end on its
// own before its moment comes, however the machine's load changes from one
// run to the next: on the board with no-handshake the program waits for the
// handshake for ever, and on a temporary board for its first firmware
// image, a FIFO that nobody writes. A lost signal leaves it waiting.
struct EarlySignal {
    const char *name;
    int sig;
    bool toGroup;
    bool temporaryBoard;
};

const EarlySignal kEarlySignals[] = {
    {"TermToRunnerOnAStuckBoard", SIGTERM, false, false},
    {"IntToGroupOnAStuckBoard", SIGINT, true, false},
    {"TermToRunnerOnATemporaryBoard", SIGTERM, false, true},
    {"IntToGroupOnATemporaryBoard", SIGINT, true, true},
};

void PrintTo(const EarlySignal &e, std::ostream *os) { *os << e.name; }

class RunnerEarlySignal : public Runner, public ::testing::WithParamInterface<EarlySignal> {};

TEST_P(RunnerEarlySignal, EndsTheRunByTheSignal) {
    const EarlySignal &e = GetParam();
    if (armVariant()) GTEST_SKIP() << "the runner and its signals are the same for the ARM build";
    inject("no-handshake\n");
    testsupport::TempDir tmp;
    const std::vector<std::string> env = {"TMPDIR=" + tmp.path()};
    std::vector<std::string> args = {"vadd_dma_test"};
    if (!e.temporaryBoard) args.insert(args.begin(), {"--board", board_});
    const std::string firmware = work_.file("f0.dec");
    std::filesystem::remove(firmware);
    ASSERT_EQ(mkfifo(firmware.c_str(), 0644), 0);
    const std::string log = work_.file("run.log");
    using Clock = std::chrono::steady_clock;

    // How long a run on this machine takes from its start to the program's
    // first line, by which the program's own handlers are in place.
    Clock::time_point start = Clock::now();
    pid_t pid = startAsForegroundJob({"--board", board_, "vadd_dma_test"}, work_.path(), env, log);
    ASSERT_GT(pid, 0);
    auto written = [&] {
        std::error_code ec;
        return std::filesystem::file_size(log, ec) > 0 && !ec;
    };
    while (!written() && Clock::now() - start < std::chrono::seconds(60))
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    const auto toProgram = Clock::now() - start;
    kill(-pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    ASSERT_TRUE(written()) << "the program never started";

    // Signalled at 61 moments from the start to a fifth past that.
    const int kMoments = 60;
    for (int k = 0; k <= kMoments; ++k) {
        const auto delay = toProgram * 6 / 5 * k / kMoments;
        SCOPED_TRACE("signalled " + std::to_string(std::chrono::duration<double, std::milli>(delay).count()) +
                     " ms after the start");
        pid = startAsForegroundJob(args, work_.path(), env, log);
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(delay);
        kill(e.toGroup ? -pid : pid, e.sig);
        int status = waitOrKillGroup(pid, std::chrono::seconds(60));
        ASSERT_NE(status, -1) << "still running a minute after the signal; its log:\n" << testsupport::readFile(log);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == e.sig)
            << "wait status " << status << "; its log:\n" << testsupport::readFile(log);
        EXPECT_TRUE(std::filesystem::is_empty(tmp.path())) << "a temporary board is left";
        for (const auto &entry : std::filesystem::directory_iterator(tmp.path()))
            std::filesystem::remove_all(entry.path());
        if (HasFailure()) break;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RunnerEarlySignal, ::testing::ValuesIn(kEarlySignals),
                         [](const ::testing::TestParamInfo<EarlySignal> &info) { return info.param.name; });

// A runner started with SIGHUP ignored, as nohup starts it, leaves it
// ignored for itself and for the program, which here sends it to the runner
// and goes on.
TEST_F(Runner, LeavesASignalIgnoredAtItsStartIgnored) {
    const std::string log = work_.file("run.log");
    pid_t pid = startRunner({"--board", board_, "/bin/sh", "-c", "kill -HUP $PPID && sleep 0.2 && echo still running"},
                            work_.path(), {}, [&] {
                                signal(SIGHUP, SIG_IGN);
                                int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
                                return out >= 0 && dup2(out, 1) >= 0;
                            });
    ASSERT_GT(pid, 0);
    int status = waitOrKillGroup(pid, std::chrono::seconds(60));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
    EXPECT_EQ(testsupport::readFile(log), "still running\n");
}

// The console of a passing run, masked.
std::string passedRun(const std::string &program) {
    if (program == "vadd_dma_test")
        return bringUp() + "Number of CPU cycles running application in hardware: <cycles>\nTEST PASSED\n";
    return bringUp() + "Number of average CPU cycles running application in software: <cycles>\n" +
           "Number of average CPU cycles running application in hardware: <cycles>\nSpeed up: <x>\n" +
           "Note: Speed up is meaningful for real hardware execution only, not for emulation.\nTEST PASSED\n";
}

// The keyboard's signals sent to the run's group while the program runs:
// here once it is blocked in the read of a firmware file that is a FIFO, in
// its bring-up long after the runtime has installed its handler, the moment
// where a signal may interrupt a call of the program's. Ignored at the
// runner's start, as a shell starts a job in the background, they stay
// ignored for the program too: its process ignores them in the kernel (also
// under the ARM emulator), the read goes on, and the run passes. Otherwise
// the runtime's handler reports and the runner ends by the signal.
// Whether process PID ignores SIG in the kernel, as /proc shows it: such a
// signal is dropped when it is sent and interrupts no call.
bool ignoresInTheKernel(pid_t pid, int sig) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("SigIgn:", 0) == 0) return (std::stoull(line.substr(7), nullptr, 16) >> (sig - 1)) & 1;
    ADD_FAILURE() << "no SigIgn line for process " << pid;
    return false;
}

struct KeyboardSignal {
    const char *name;
    int sig;
    bool ignored;
};

const KeyboardSignal kKeyboardSignals[] = {
    {"IgnoredInt", SIGINT, true},   {"IgnoredQuit", SIGQUIT, true},   {"IgnoredTerm", SIGTERM, true},
    {"DefaultInt", SIGINT, false},  {"DefaultQuit", SIGQUIT, false},  {"DefaultTerm", SIGTERM, false},
};

void PrintTo(const KeyboardSignal &k, std::ostream *os) { *os << k.name; }

class RunnerKeyboardSignal : public Runner, public ::testing::WithParamInterface<KeyboardSignal> {};

TEST_P(RunnerKeyboardSignal, StaysIgnoredOrEndsTheRun) {
    const KeyboardSignal &k = GetParam();
    const std::string log = work_.file("run.log");
    std::vector<std::string> args = {"--board", board_, "vadd_dma_test"};
    std::vector<std::string> env;
    if (armVariant()) {
        args.insert(args.begin() + 2, "--arm");
        env.push_back("VARNIX_ARM_BUILD_DIR=" + armBuild());
    }
    const std::string firmware = work_.file("f0.dec");
    std::filesystem::remove(firmware);
    ASSERT_EQ(mkfifo(firmware.c_str(), 0644), 0);
    pid_t pid = startRunner(args, work_.path(), env, [&] {
        setpgid(0, 0);
        struct rlimit noCore = {0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        signal(k.sig, k.ignored ? SIG_IGN : SIG_DFL);
        int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        return out >= 0 && dup2(out, 1) >= 0 && dup2(out, 2) >= 0;
    });
    ASSERT_GT(pid, 0);
    setpgid(pid, pid);
    // The FIFO opens for writing once the program opens it to read.
    int fd = -1;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while ((fd = open(firmware.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC)) < 0 && errno == ENXIO &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    pid_t program = fd >= 0 ? waitForBlockedRead(firmware, std::chrono::seconds(60)) : -1;
    EXPECT_GT(program, 0) << "the program was never seen blocked in the read of its firmware";
    if (program > 0 && k.ignored) {
        EXPECT_TRUE(ignoresInTheKernel(program, k.sig));
    }
    kill(-pid, k.sig);
    // An ignored signal that interrupted the read would show here, before
    // the image is given: the program leaves its read with nothing read.
    if (program > 0 && k.ignored) {
        bool reading = true;
        for (auto settle = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
             reading && std::chrono::steady_clock::now() < settle;
             std::this_thread::sleep_for(std::chrono::milliseconds(2)))
            reading = blockedInRead(program, firmware);
        EXPECT_TRUE(reading) << "the ignored signal interrupted the read of the firmware";
    }
    // The signal has reached the program when kill returns: ignored, it is
    // gone, else its handler ends the program before its read returns. The
    // image is given only to a program that should go on, with SIGPIPE
    // ignored meanwhile: one that has gone all the same fails the test
    // instead of ending it.
    if (fd >= 0) {
        if (k.ignored) {
            struct sigaction ignore, before;
            std::memset(&ignore, 0, sizeof ignore);
            ignore.sa_handler = SIG_IGN;
            sigaction(SIGPIPE, &ignore, &before);
            EXPECT_EQ(write(fd, "1\n", 2), 2) << std::strerror(errno);
            sigaction(SIGPIPE, &before, nullptr);
        }
        close(fd);
    }
    int status = waitOrKillGroup(pid, std::chrono::seconds(60));
    ASSERT_GE(fd, 0) << "the program never opened its firmware file";
    std::string text = mask(testsupport::readFile(log));
    if (k.ignored) {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
        EXPECT_EQ(text, passedRun("vadd_dma_test"));
    } else {
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == k.sig) << "wait status " << status;
        EXPECT_NE(text.find("Application Terminated by User\n"), std::string::npos) << text;
        EXPECT_EQ(text.find("TEST"), std::string::npos) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RunnerKeyboardSignal, ::testing::ValuesIn(kKeyboardSignals),
                         [](const ::testing::TestParamInfo<KeyboardSignal> &info) { return info.param.name; });

// Every other signal that ends a process and can be caught, sent to the
// runner alone: passed on to the program (a shell's sleep, which it ends),
// and the runner ends by it, its temporary board removed first.
struct EndingSignal {
    const char *name;
    int sig;
};

const EndingSignal kEndingSignals[] = {
    {"Usr1", SIGUSR1}, {"Usr2", SIGUSR2}, {"Alrm", SIGALRM},          {"Vtalrm", SIGVTALRM},
    {"Pipe", SIGPIPE}, {"Io", SIGIO},     {"RealTime", SIGRTMIN + 3},
};

void PrintTo(const EndingSignal &e, std::ostream *os) { *os << e.name; }

class RunnerEndingSignal : public Runner, public ::testing::WithParamInterface<EndingSignal> {};

TEST_P(RunnerEndingSignal, RemovesTheTemporaryBoardFirst) {
    const EndingSignal &e = GetParam();
    testsupport::TempDir tmp;
    pid_t pid = startScriptRun("echo $$ > pid.tmp && mv pid.tmp pid && exec sleep 100", true, {"TMPDIR=" + tmp.path()});
    ASSERT_GT(pid, 0);
    EXPECT_FALSE(std::filesystem::is_empty(tmp.path())) << "no temporary board";
    kill(pid, e.sig);
    int status = waitOrKillGroup(pid, std::chrono::seconds(60));
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == e.sig) << "wait status " << status;
    EXPECT_TRUE(std::filesystem::is_empty(tmp.path())) << "a temporary board is left";
}

INSTANTIATE_TEST_SUITE_P(Cases, RunnerEndingSignal, ::testing::ValuesIn(kEndingSignals),
                         [](const ::testing::TestParamInfo<EndingSignal> &info) { return info.param.name; });

// A file size limit below the memory image's size (ulimit -f): the runner
// says so, ends with status 2 and leaves no temporary board, instead of
// dying by SIGXFSZ without a word.
TEST_F(Runner, FileSizeLimitBelowTheImageIsAFailureOfTheImage) {
    testsupport::TempDir tmp;
    const std::string log = work_.file("run.log");
    pid_t pid = startRunner({"/bin/sh", "-c", "echo ran"}, work_.path(), {"TMPDIR=" + tmp.path()}, [&] {
        signal(SIGXFSZ, SIG_DFL);
        struct rlimit limit = {500000 * 1024, 500000 * 1024};
        int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        return out >= 0 && dup2(out, 1) >= 0 && dup2(out, 2) >= 0 && setrlimit(RLIMIT_FSIZE, &limit) == 0;
    });
    ASSERT_GT(pid, 0);
    int status = waitOrKillGroup(pid, std::chrono::seconds(60));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << "wait status " << status;
    std::string text = testsupport::readFile(log);
    const std::string start = "board-run: cannot create the memory image " + tmp.path() + "/varnix-board-";
    const std::string end = "/mem: File too large\n";
    EXPECT_TRUE(text.rfind(start, 0) == 0 && text.size() == start.size() + 6 + end.size() &&
                text.compare(text.size() - end.size(), end.size(), end) == 0)
        << text;
    EXPECT_TRUE(std::filesystem::is_empty(tmp.path())) << "a temporary board is left";
}

std::string replaceAll(std::string s, const std::string &from, const std::string &to);

// Under a file size limit (ulimit -f) that leaves no room in the file that
// takes the runner's standard output and error (here a log already as long
// as the limit allows), the runner cannot write its own message: the write
// fails, the runner still ends with status 2 (not by SIGXFSZ) and leaves no
// temporary board. The message fails before the program (an unknown option,
// the usage, the memory image) and after it (a closing report that the
// "program" emptied, as a runtime that never closed leaves it).
struct FileSizeLimitCase {
    const char *name;
    std::vector<std::string> args;  // <board> stands for the fixture's board
    std::string faults;
    rlim_t limit;  // bytes
};

const FileSizeLimitCase kFileSizeLimitCases[] = {
    {"UnknownOption", {"--bogus", "/bin/sh", "-c", "echo ran"}, "", 0},
    {"Usage", {"--help"}, "", 0},
    {"MemoryImage", {"/bin/sh", "-c", "echo ran"}, "", 0},
    {"ClosingReportAfterTheProgram", {"--board", "<board>", "/bin/sh", "-c", ": > \"$VARNIX_BOARD/closed\""},
     "no-devmem\n", 4096},
};

void PrintTo(const FileSizeLimitCase &c, std::ostream *os) { *os << c.name; }

class RunnerFileSizeLimit : public Runner, public ::testing::WithParamInterface<FileSizeLimitCase> {};

TEST_P(RunnerFileSizeLimit, MessageThatCannotBeWrittenStillEndsWithStatusTwo) {
    const FileSizeLimitCase &c = GetParam();
    testsupport::TempDir tmp;
    if (!c.faults.empty()) inject(c.faults);
    const std::string log = work_.file("run.log"), filler(c.limit, '.');
    testsupport::writeFile(log, filler);
    std::vector<std::string> args;
    for (const std::string &a : c.args) args.push_back(replaceAll(a, "<board>", board_));
    pid_t pid = startRunner(args, work_.path(), {"TMPDIR=" + tmp.path()}, [&] {
        signal(SIGXFSZ, SIG_DFL);
        struct rlimit limit = {c.limit, c.limit};
        int out = open(log.c_str(), O_WRONLY | O_APPEND);
        return out >= 0 && dup2(out, 1) >= 0 && dup2(out, 2) >= 0 && setrlimit(RLIMIT_FSIZE, &limit) == 0;
    });
    ASSERT_GT(pid, 0);
    int status = waitOrKillGroup(pid, std::chrono::seconds(60));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 2) << "wait status " << status;
    EXPECT_EQ(testsupport::readFile(log), filler);
    EXPECT_TRUE(std::filesystem::is_empty(tmp.path())) << "a temporary board is left";
}

INSTANTIATE_TEST_SUITE_P(Cases, RunnerFileSizeLimit, ::testing::ValuesIn(kFileSizeLimitCases),
                         [](const ::testing::TestParamInfo<FileSizeLimitCase> &info) { return info.param.name; });

// A process started under an address-space limit (ulimit -v) of KIB
// kibibytes, its output and errors in LOG; its wait status.
int runUnderAddressLimit(const std::vector<std::string> &argv, const std::vector<std::string> &env,
                         const std::string &dir, const std::string &log, rlim_t kib) {
    pid_t pid = startProcess(argv, dir, env, [&] {
        setpgid(0, 0);
        struct rlimit noCore = {0, 0}, space = {kib * 1024, kib * 1024};
        int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        return out >= 0 && dup2(out, 1) >= 0 && dup2(out, 2) >= 0 && setrlimit(RLIMIT_CORE, &noCore) == 0 &&
               setrlimit(RLIMIT_AS, &space) == 0;
    });
    if (pid < 0) return -1;
    setpgid(pid, pid);
    return waitOrKillGroup(pid, std::chrono::seconds(120));
}

// The limits to try, in kibibytes: every page from the lowest limit under
// which RUN gets past loading (a status other than 127, found by bisection)
// over the next FINE kibibytes, where the start runs out of memory at one
// step after the other, then every 512 KiB up to 32 MiB, by which the
// program's own code runs. RUN(kib) gives the wait status.
template <typename Run>
std::vector<rlim_t> limitsToTry(Run run, rlim_t fine) {
    const rlim_t page = 4;
    rlim_t low = 1024, high = 65536;  // nothing loads; everything does
    while (high - low > page) {
        rlim_t middle = (low + high) / 2 / page * page;
        int status = run(middle);
        if (WIFEXITED(status) && WEXITSTATUS(status) == 127) low = middle;
        else high = middle;
    }
    std::vector<rlim_t> limits;
    for (rlim_t kib = low; kib < high + fine; kib += page) limits.push_back(kib);
    for (rlim_t kib = high + fine; kib <= 32768; kib += 512) limits.push_back(kib);
    return limits;
}

// Under every address-space limit from too low for anything to load to high
// enough for the program's own code, the run ends as one of the runner's
// failures (status 2, its line last), the runtime's refusal to start (255,
// "ERROR: unable to start ..."), the program's own failure or success, or
// the loader's 127: never by a signal, never with "terminate called" (an
// uncaught exception), and never with a temporary board left. Both the
// runner running out of memory and the runtime's refusal are among them.
TEST_F(Runner, AddressSpaceLimitEndsEveryRunCleanly) {
#ifdef VARNIX_SANITIZED
    GTEST_SKIP() << "a sanitizer reserves more address space than any limit tried here";
#endif
    if (armVariant()) GTEST_SKIP() << "the runner and its runtime's start are the same for the ARM build";
    testsupport::TempDir tmp;
    const std::string log = work_.file("run.log");
    const std::vector<std::string> argv = {testsupport::sourcePath("boardsim/board-run"), "vadd_dma_test"};
    const std::vector<std::string> env = {"TMPDIR=" + tmp.path()};
    bool runnerOutOfMemory = false, runtimeRefused = false;
    auto run = [&](rlim_t kib) {
        SCOPED_TRACE("ulimit -v " + std::to_string(kib));
        int status = runUnderAddressLimit(argv, env, work_.path(), log, kib);
        std::string text = testsupport::readFile(log);
        EXPECT_TRUE(status != -1 && WIFEXITED(status)) << "wait status " << status << "; its log:\n" << text;
        EXPECT_EQ(text.find("terminate called"), std::string::npos) << text;
        EXPECT_TRUE(std::filesystem::is_empty(tmp.path())) << "a temporary board is left; its log:\n" << text;
        for (const auto &entry : std::filesystem::directory_iterator(tmp.path()))
            std::filesystem::remove_all(entry.path());
        std::size_t lastLine = text.rfind('\n', text.size() < 2 ? 0 : text.size() - 2);
        lastLine = lastLine == std::string::npos ? 0 : lastLine + 1;
        switch (status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1) {
        case -1:
        case 0:
        case 127: break;
        case 1: EXPECT_EQ(text.rfind(OPENED, 0), 0u) << "not the program's own failure:\n" << text; break;
        case 2:
            EXPECT_EQ(text.compare(lastLine, 11, "board-run: "), 0) << text;
            runnerOutOfMemory = runnerOutOfMemory || text.find("board-run: out of memory\n") != std::string::npos;
            break;
        case 255:
            EXPECT_EQ(text.rfind("ERROR: unable to start the ", 0), 0u) << text;
            runtimeRefused = true;
            break;
        default: ADD_FAILURE() << "status " << WEXITSTATUS(status) << "; its log:\n" << text;
        }
        return status;
    };
    for (rlim_t kib : limitsToTry(run, 1024)) {
        run(kib);
        if (HasFailure()) break;
    }
    EXPECT_TRUE(runnerOutOfMemory) << "no limit under which the runner ran out of memory";
    EXPECT_TRUE(runtimeRefused) << "no limit under which the runtime refused to start";
}

// A board program started on a board without the runner (and without a
// memory image), under every address-space limit from too low to load to
// high enough for its main: a runtime that cannot start (its thread, or
// memory for anything before main) refuses with one line "ERROR: unable to
// start ..." and status 255, as without its driver, and leaves the closing
// report as it found it; never an uncaught exception.
TEST_F(Runner, RuntimeRefusesToStartUnderAnAddressSpaceLimit) {
#ifdef VARNIX_SANITIZED
    GTEST_SKIP() << "a sanitizer reserves more address space than any limit tried here";
#endif
    if (armVariant()) GTEST_SKIP() << "the runtime's start is the same for the ARM build";
    const std::string log = work_.file("run.log"), report = board_ + "/closed";
    testsupport::writeFile(board_ + "/driver", "");
    const std::vector<std::string> argv = {testsupport::binPath("vadd_dma_test")};
    const std::vector<std::string> env = {"VARNIX_BOARD=" + board_};
    int refusals = 0, mainRan = 0;
    auto run = [&](rlim_t kib) {
        SCOPED_TRACE("ulimit -v " + std::to_string(kib));
        testsupport::writeFile(report, "waiting\n");
        int status = runUnderAddressLimit(argv, env, work_.path(), log, kib);
        std::string text = testsupport::readFile(log);
        EXPECT_TRUE(status != -1 && WIFEXITED(status)) << "wait status " << status << "; its log:\n" << text;
        EXPECT_EQ(text.find("terminate called"), std::string::npos) << text;
        int code = status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (code == 255) {
            ++refusals;
            EXPECT_TRUE(text == "ERROR: unable to start the runtime: out of memory\n" ||
                        text.rfind("ERROR: unable to start the interrupt-dispatch thread: ", 0) == 0)
                << text;
            EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
            EXPECT_EQ(testsupport::readFile(report), "waiting\n");
        } else if (code != 127 && code != -1) {
            // The board has no memory image: main's first step fails.
            EXPECT_EQ(code, 1) << text;
            EXPECT_EQ(text, "Can't open /dev/mem.\n");
            ++mainRan;
        }
        return status;
    };
    for (rlim_t kib : limitsToTry(run, 512)) {
        run(kib);
        if (HasFailure()) break;
    }
    EXPECT_GT(refusals, 0) << "no limit under which the runtime refused to start";
    EXPECT_GT(mainRan, 0) << "no limit under which the program's main ran";
}

// Started with SIGCHLD ignored, the runner still waits for its program
// (which the system would otherwise reap unasked).
TEST_F(Runner, WaitsForTheProgramWithSigchldIgnoredAtItsStart) {
    const std::string log = work_.file("run.log");
    pid_t pid = startRunner({"--board", board_, "/bin/sh", "-c", "echo ran; exit 3"}, work_.path(), {}, [&] {
        signal(SIGCHLD, SIG_IGN);
        int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        return out >= 0 && dup2(out, 1) >= 0 && dup2(out, 2) >= 0;
    });
    ASSERT_GT(pid, 0);
    int status = waitOrKillGroup(pid, std::chrono::seconds(60));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << "wait status " << status;
    EXPECT_EQ(testsupport::readFile(log), "ran\n");
}

// A real filesystem that fills up: the working directory and the temporary
// board on a tmpfs with room for only N files, for every N from too few for
// the board to as many as a whole run needs. Each run either passes whole or
// ends with status 2 and the runner's message last; one of them is a
// passing program whose runtime found no room for its trace. No temporary
// board is left. Needs a mount namespace of its own.
TEST_F(Runner, FailsEveryRunOnAFilesystemThatFillsUp) {
    if (armVariant()) GTEST_SKIP() << "the runner and its runtime's files are the same for the ARM build";
    const std::string mountPoint = work_.file("fs"), results = work_.file("results");
    std::filesystem::create_directories(mountPoint);
    std::filesystem::create_directories(results);
    // Files of the run on the tmpfs; its output, errors, status and what it
    // left in results/, outside.
    const std::string script =
        "m=$1; r=$2; n=$3; mount -t tmpfs -o nr_inodes=$n,size=16m tmpfs \"$m\" || exit 77; cd \"$m\" && "
        "for k in 0 1 2 3; do echo $k > f$k.dec; done && "
        "TMPDIR=\"$m\" \"$4\" vadd_dma_test > \"$r/out\" 2> \"$r/err\"; echo $? > \"$r/status\"; "
        "ls -A > \"$r/left\"; cd / && umount \"$m\"";
    const std::string runner = testsupport::sourcePath("boardsim/board-run");
    int passes = 0;
    bool runtimeFailed = false;
    for (int n = 6; n <= 60 && passes < 2; ++n) {
        SCOPED_TRACE("room for " + std::to_string(n) + " files");
        int status = runWithOwnMounts(script, {mountPoint, results, std::to_string(n), runner}, work_.path(),
                                      std::chrono::seconds(120));
        if (couldNotMount(status))
            GTEST_SKIP() << "cannot mount a tmpfs in a mount namespace of its own here (needs root)";
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
        const std::string out = mask(testsupport::readFile(results + "/out")),
                          err = testsupport::readFile(results + "/err"),
                          runStatus = testsupport::readFile(results + "/status"),
                          left = testsupport::readFile(results + "/left");
        if (runStatus == "0\n") {
            ++passes;
            EXPECT_EQ(out, passedRun("vadd_dma_test"));
            EXPECT_EQ(err, "");
            EXPECT_EQ(left, "f0.dec\nf1.dec\nf2.dec\nf3.dec\nsds_trace_data.dat\n");
        } else {
            passes = 0;
            EXPECT_EQ(runStatus, "2\n") << err;
            std::size_t last = err.rfind("\nboard-run: ");
            EXPECT_TRUE(err.rfind("board-run: ", 0) == 0 || last != std::string::npos) << err;
            EXPECT_EQ(err.find('\n', last == std::string::npos ? 0 : last + 1), err.size() - 1) << err;
            EXPECT_EQ(left.find("varnix-board-"), std::string::npos) << "a temporary board is left: " << left;
            if (out == passedRun("vadd_dma_test")) {
                runtimeFailed = true;
                EXPECT_NE(err.find("ERROR: cannot write "), std::string::npos) << err;
            }
        }
        if (HasFailure()) break;
    }
    EXPECT_EQ(passes, 2) << "no run passed";
    EXPECT_TRUE(runtimeFailed) << "no run found the filesystem full after the program";
}

// With its standard streams closed, the runner still writes nothing into the
// files that it opens: its own message cannot land in the board's lock (here
// a hard link to a file of the user's, which must stay as it is). A run that
// it refuses, and one that passes, each with only standard input open, and
// with nothing open.
TEST_F(Runner, WritesNothingIntoItsFilesWithTheStandardStreamsClosed) {
    struct Case {
        const char *name;
        std::string faults;
        std::vector<int> closed;
        int status;
    };
    const Case cases[] = {
        {"refused fault, output and errors closed", "no-such-fault\n", {1, 2}, 2},
        {"refused fault, all closed", "no-such-fault\n", {0, 1, 2}, 2},
        {"passing run, output and errors closed", "", {1, 2}, 0},
        {"passing run, all closed", "", {0, 1, 2}, 0},
    };
    const std::string users = work_.file("users-file"), text = "the user's own text\n";
    testsupport::writeFile(users, text);
    ASSERT_EQ(link(users.c_str(), (board_ + "/lock").c_str()), 0);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        inject(c.faults);
        pid_t pid = startRunner({"--board", board_, "vadd_dma_test"}, work_.path(), {}, [&] {
            for (int fd : c.closed) close(fd);
            return true;
        });
        ASSERT_GT(pid, 0);
        int status = waitOrKillGroup(pid, std::chrono::seconds(120));
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == c.status) << "wait status " << status;
        EXPECT_EQ(testsupport::readFile(users), text);
    }
}

// A board directory or fault file that the runner cannot use: the program
// never starts, the runner says why on one line and ends with status 2.
// <work> and <faults> in the message stand for the test's directory and its
// board's fault file.
struct Refusal {
    const char *name;
    std::string faults;                    // the fault file's text, if prepare makes none
    void (*prepare)(const std::string &work, const std::string &faultFile);
    const char *board;                     // --board below <work>; nullptr: the fixture's board
    std::string message;
};

void noPreparation(const std::string &, const std::string &) {}
void boardIsAFile(const std::string &work, const std::string &) { testsupport::writeFile(work + "/afile", "x"); }
void faultsDirectory(const std::string &, const std::string &f) { mkdir(f.c_str(), 0755); }
void faultsFifo(const std::string &, const std::string &f) { mkfifo(f.c_str(), 0644); }
void faultsEndless(const std::string &, const std::string &f) { (void)!symlink("/dev/zero", f.c_str()); }
void faultsLoop(const std::string &, const std::string &f) { (void)!symlink(f.c_str(), f.c_str()); }
void faultsDangling(const std::string &work, const std::string &f) {
    (void)!symlink((work + "/missing").c_str(), f.c_str());
}
void faultsTooLong(const std::string &, const std::string &f) {
    testsupport::writeFile(f, std::string(kMaxFaultFile, '#') + "\n");
}

const Refusal kRefusals[] = {
    {"BoardIsAFile", "", boardIsAFile, "afile",
     "board-run: cannot use <work>/afile as the board directory: Not a directory\n"},
    {"BoardBelowAFile", "", boardIsAFile, "afile/board",
     "board-run: cannot use <work>/afile/board as the board directory: Not a directory\n"},
    {"BoardWhereNothingCanBeMade", "", noPreparation, "/proc/varnix-board",
     "board-run: cannot use /proc/varnix-board as the board directory: No such file or directory\n"},
    {"FaultFileIsADirectory", "", faultsDirectory, nullptr, "board-run: <faults>: is a directory\n"},
    {"FaultFileIsAFifo", "", faultsFifo, nullptr, "board-run: <faults>: not a regular file\n"},
    {"FaultFileNeverEnds", "", faultsEndless, nullptr, "board-run: <faults>: not a regular file\n"},
    {"FaultFileLinksToItself", "", faultsLoop, nullptr,
     "board-run: <faults>: cannot read: Too many levels of symbolic links\n"},
    {"FaultFileLinksNowhere", "", faultsDangling, nullptr,
     "board-run: <faults>: cannot read: No such file or directory\n"},
    {"FaultFileTooLong", "", faultsTooLong, nullptr, "board-run: <faults>: longer than 65536 bytes\n"},
    {"UnknownFault", "corrupt 5\nalloc-fial 2\n", noPreparation, nullptr,
     "board-run: <faults>:2: unknown fault: alloc-fial 2\n"},
    {"UnknownFaultWithAZeroByte", std::string("# first\nno-devmem\0later  # x\n", 29), noPreparation, nullptr,
     "board-run: <faults>:2: unknown fault: no-devmem\\x00later\n"},
    {"ZeroByteInAnArgument", std::string("alloc-fail 1\0" "2\n", 15), noPreparation, nullptr,
     "board-run: <faults>:1: not an allocation number (1, 2, ... or all): alloc-fail 1\\x002\n"},
    {"AllocationZero", "alloc-fail 0", noPreparation, nullptr,
     "board-run: <faults>:1: not an allocation number (1, 2, ... or all): alloc-fail 0\n"},
    {"NegativeAllocation", "alloc-fail -1", noPreparation, nullptr,
     "board-run: <faults>:1: not an allocation number (1, 2, ... or all): alloc-fail -1\n"},
    {"AllocationBeyond64Bits", "alloc-fail 18446744073709551616", noPreparation, nullptr,
     "board-run: <faults>:1: not an allocation number (1, 2, ... or all): alloc-fail 18446744073709551616\n"},
    {"NegativeWordIndex", "corrupt -1", noPreparation, nullptr,
     "board-run: <faults>:1: not a word index (0, 1, ...): corrupt -1\n"},
    {"ValueAboveAWord", "corrupt 3 0x100000000", noPreparation, nullptr,
     "board-run: <faults>:1: not a 32-bit value (-2147483648 to 0xFFFFFFFF): corrupt 3 0x100000000\n"},
    {"ValueBelowAWord", "corrupt 3 -2147483649", noPreparation, nullptr,
     "board-run: <faults>:1: not a 32-bit value (-2147483648 to 0xFFFFFFFF): corrupt 3 -2147483649\n"},
    {"AddressBehindTheBoard", "map-fail 0x43601000", noPreparation, nullptr,
     "board-run: <faults>:1: not a page of the board's memory (4096-byte pages below 0x43601000): "
     "map-fail 0x43601000\n"},
    {"AddressInsideAPage", "unmap-fail 0x28000800", noPreparation, nullptr,
     "board-run: <faults>:1: not a page of the board's memory (4096-byte pages below 0x43601000): "
     "unmap-fail 0x28000800\n"},
    {"AddressNotANumber", "map-fail 0x28z", noPreparation, nullptr,
     "board-run: <faults>:1: not an address: map-fail 0x28z\n"},
    {"MissingArgument", "corrupt", noPreparation, nullptr,
     "board-run: <faults>:1: expected corrupt INDEX [VALUE]: corrupt\n"},
    {"ArgumentTooMany", "no-devmem\tnow", noPreparation, nullptr,
     "board-run: <faults>:1: expected no-devmem: no-devmem now\n"},
    {"UnknownGpioFile", "gpio-missing valve", noPreparation, nullptr,
     "board-run: <faults>:1: not a GPIO file of the board (export, direction, value, unexport): "
     "gpio-missing valve\n"},
    {"PathAsStreamName", "fclose-fail ./f1.dec", noPreparation, nullptr,
     "board-run: <faults>:1: not a file name (the last component of a path): fclose-fail ./f1.dec\n"},
};

void PrintTo(const Refusal &r, std::ostream *os) { *os << r.name; }

std::string replaceAll(std::string s, const std::string &from, const std::string &to) {
    for (std::size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
        s.replace(at, from.size(), to);
    return s;
}

class RunnerRefusal : public Runner, public ::testing::WithParamInterface<Refusal> {};

TEST_P(RunnerRefusal, EndsBeforeTheProgramWithItsMessage) {
    const Refusal &r = GetParam();
    std::string faultFile = board_ + "/faults";
    if (!r.faults.empty()) inject(r.faults);
    r.prepare(work_.path(), faultFile);
    std::string boardArg = !r.board ? board_ : r.board[0] == '/' ? r.board : work_.file(r.board);
    testsupport::ProcOptions opts;
    opts.cwd = work_.path();
    opts.timeoutSeconds = 30;
    testsupport::ProcResult res = testsupport::runProcess(
        {testsupport::sourcePath("boardsim/board-run"), "--board", boardArg, "/bin/sh", "-c", "echo ran"}, opts);
    ASSERT_FALSE(res.timedOut);
    EXPECT_EQ(res.out, "");
    EXPECT_EQ(res.err, replaceAll(replaceAll(r.message, "<faults>", faultFile), "<work>", work_.path()));
    EXPECT_EQ(res.status, 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, RunnerRefusal, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<Refusal> &info) { return info.param.name; });

// Runs that the runner fails after the program has ended (status 2): a fault
// of the program's side that never took effect, named after the program's
// own output, which stays as it is; a runtime that could not write its trace
// or its closing report (on a filesystem that fills up), which also leaves
// the faults that took effect unknown. <board> in the message stands for the
// board directory.
struct VerdictCase {
    const char *name;
    std::string faults;
    void (*prepare)(const std::string &work, const std::string &faultFile);
    enum Output { Passed, AllocationFailed, NoMutexConfiguration } output;  // vadd_dma_test's console
    bool leaks;
    std::string message;
};

void traceDirectory(const std::string &work, const std::string &) {
    mkdir((work + "/sds_trace_data.dat").c_str(), 0755);
    testsupport::writeFile(work + "/sds_trace_data.dat/keep", "");  // not removed before the run
}

const VerdictCase kVerdicts[] = {
    {"CorruptionBehindEveryOutput", "corrupt 1024", noPreparation, VerdictCase::Passed, false,
     "board-run: <faults>:1: fault never took effect: corrupt 1024\n"},
    {"AllocationThatNeverHappens", "alloc-fail 5", noPreparation, VerdictCase::Passed, false,
     "board-run: <faults>:1: fault never took effect: alloc-fail 5\n"},
    {"MapOfAPageNeverMapped", "map-fail 0x1000", noPreparation, VerdictCase::Passed, false,
     "board-run: <faults>:1: fault never took effect: map-fail 0x1000\n"},
    {"UnmapOfAPageNeverMapped", "unmap-fail 0x28001000", noPreparation, VerdictCase::Passed, false,
     "board-run: <faults>:1: fault never took effect: unmap-fail 0x28001000\n"},
    {"CloseOfAStreamNeverOpened", "fclose-fail f4.dec", noPreparation, VerdictCase::Passed, false,
     "board-run: <faults>:1: fault never took effect: fclose-fail f4.dec\n"},
    {"EveryFaultThatNeverTookEffect", "corrupt 4096 7\n# x\nalloc-fail 9\n", noPreparation, VerdictCase::Passed,
     false,
     "board-run: <faults>:1: fault never took effect: corrupt 4096 7\n"
     "board-run: <faults>:3: fault never took effect: alloc-fail 9\n"},
    // An earlier fault ends the program before the later one is reached.
    {"CorruptionAfterAFailedAllocation", "alloc-fail 2\ncorrupt 5\n", noPreparation,
     VerdictCase::AllocationFailed, true, "board-run: <faults>:2: fault never took effect: corrupt 5\n"},
    {"InitialisationAfterAMissingConfiguration", "no-mutex-config\nmutex-init-fail\n", noPreparation,
     VerdictCase::NoMutexConfiguration, false,
     "board-run: <faults>:2: fault never took effect: mutex-init-fail\n"},
    {"TraceCannotBeWritten", "", traceDirectory, VerdictCase::Passed, false,
     "ERROR: cannot write sds_trace_data.dat: Is a directory\n"
     "board-run: the runtime reported an error as it closed (its message is above)\n"},
    {"TraceOnAFullFilesystem", "no-space sds_trace_data.dat 10", noPreparation, VerdictCase::Passed, false,
     "ERROR: cannot write sds_trace_data.dat: No space left on device\n"
     "board-run: the runtime reported an error as it closed (its message is above)\n"},
    {"ReportOnAFullFilesystem", "no-space closed 0", noPreparation, VerdictCase::Passed, false,
     "ERROR: cannot write <board>/closed: No space left on device\n"
     "board-run: <board>/closed: the runtime never closed: the program ended without its closing, or the report "
     "could not be written whole\n"},
    {"ReportCutShort", "no-space closed 3", noPreparation, VerdictCase::Passed, false,
     "ERROR: cannot write <board>/closed: No space left on device\n"
     "board-run: <board>/closed:1: unfinished line: clo\n"},
    // The fault that never took effect cannot be told, but the run fails.
    {"StreamNeverOpenedAndNoRoomForTheReport", "fclose-fail never-opened.txt\nno-space closed 0\n", noPreparation,
     VerdictCase::Passed, false,
     "ERROR: cannot write <board>/closed: No space left on device\n"
     "board-run: <board>/closed: the runtime never closed: the program ended without its closing, or the report "
     "could not be written whole\n"},
};

void PrintTo(const VerdictCase &v, std::ostream *os) { *os << v.name; }

// A real board program: the ARM build when the tests run it.
class RunnerVerdict : public BoardTest, public ::testing::WithParamInterface<VerdictCase> {};

TEST_P(RunnerVerdict, FailsTheRunAfterTheProgram) {
    const VerdictCase &v = GetParam();
    std::string faultFile = board_ + "/faults";
    if (!v.faults.empty()) inject(v.faults);
    v.prepare(work_.path(), faultFile);
    if (v.leaks) allowLeaks();
    run("vadd_dma_test");
    const std::string cycles = "Number of CPU cycles running application in hardware: <cycles>\n";
    std::string expected = v.output == VerdictCase::Passed ? bringUp() + cycles + "TEST PASSED\n"
                           : v.output == VerdictCase::AllocationFailed
                               ? bringUp() + "TEST FAILED: Failed to allocate memory\n"
                               : OPENED;
    EXPECT_EQ(out(), expected);
    EXPECT_EQ(last_.err, replaceAll(replaceAll(v.message, "<faults>", faultFile), "<board>", board_));
    EXPECT_EQ(last_.status, 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, RunnerVerdict, ::testing::ValuesIn(kVerdicts),
                         [](const ::testing::TestParamInfo<VerdictCase> &info) { return info.param.name; });

// A leak of the program's fails its test also where the program would end
// with the leak checker's status anyway; allowLeaks lets it go.
TEST_F(BoardTest, LeakReportFailsTheRunWhateverTheStatus) {
#ifndef VARNIX_SANITIZED
    GTEST_SKIP() << "needs the sanitizer build";
#endif
    const char *arm = std::getenv("VARNIX_BOARD_TEST_ARM");
    if (arm && *arm) GTEST_SKIP() << "the ARM build has no leak checker";
    inject("alloc-fail 2");  // vadd_malloc_test leaves its first buffer allocated
    EXPECT_NONFATAL_FAILURE(run("vadd_malloc_test"), "LeakSanitizer: detected memory leaks");
    EXPECT_EQ(last_.status, 1);
    allowLeaks();
    run("vadd_malloc_test");
    EXPECT_EQ(last_.err, "");
    EXPECT_EQ(last_.status, 255);
}

// A board directory is reused only when everything under the names that a
// run makes is what a run leaves. Anything else may be the user's: the runner
// refuses the board before the program starts and leaves the board, and
// whatever a link in it points to, exactly as it was.

// What a run of a board program leaves, made by hand: the case then puts
// something of the user's among it.
void runLeftovers(const std::string &board) {
    std::filesystem::create_directories(board + "/gpio/gpio960");
    testsupport::writeFile(board + "/gpio/export", std::string("960", 4));
    testsupport::writeFile(board + "/gpio/unexport", std::string("960", 4));
    testsupport::writeFile(board + "/gpio/gpio960/direction", std::string("out", 4));
    testsupport::writeFile(board + "/gpio/gpio960/value", std::string("0\0" "1", 4));
    testsupport::writeFile(board + "/driver", "");
    testsupport::writeFile(board + "/mem", "");
    std::filesystem::resize_file(board + "/mem", kImageBytes);
    testsupport::writeFile(board + "/closed", "took-effect 2\n");
    testsupport::writeFile(board + "/lock", "");
}

// Every file and directory below dir, not following links: kind, size,
// contents of the small files, the target of each link.
std::string snapshot(const std::string &dir) {
    std::string s;
    namespace fs = std::filesystem;
    std::vector<std::string> lines;
    for (const fs::directory_entry &e : fs::recursive_directory_iterator(dir)) {
        fs::file_status st = e.symlink_status();
        std::string line = e.path().string().substr(dir.size()) + " ";
        if (fs::is_symlink(st)) {
            line += "-> " + fs::read_symlink(e.path()).string();
        } else if (fs::is_regular_file(st)) {
            std::uintmax_t size = fs::file_size(e.path());
            line += std::to_string(size) + " " + (size <= 65536 ? testsupport::readFile(e.path().string()) : "");
        } else {
            line += fs::is_directory(st) ? "dir" : "special";
        }
        lines.push_back(line);
    }
    std::sort(lines.begin(), lines.end());
    for (const std::string &line : lines) s += line + "\n";
    return s;
}

struct ForeignEntry {
    const char *name;
    // Given the board and a directory outside it that holds the file "keep".
    void (*prepare)(const std::string &board, const std::string &outside);
    std::string message;  // <board> stands for the board directory
};

void replaceByDirectory(const std::string &path) {
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    testsupport::writeFile(path + "/mine.txt", "the user's\n");
}
void replaceByFile(const std::string &path, const std::string &text) {
    std::filesystem::remove_all(path);
    testsupport::writeFile(path, text);
}
void replaceByLink(const std::string &path, const std::string &target) {
    std::filesystem::remove_all(path);
    std::filesystem::create_symlink(target, path);
}

const ForeignEntry kForeignEntries[] = {
    {"PhotosInGpio",
     [](const std::string &b, const std::string &) {
         std::filesystem::create_directories(b + "/gpio/photos");
         testsupport::writeFile(b + "/gpio/photos/cat.jpg", "\xff\xd8 a cat\n");
     },
     "board-run: will not remove <board>/gpio/photos: no board run makes it\n"},
    {"FileInGpio960",
     [](const std::string &b, const std::string &) { testsupport::writeFile(b + "/gpio/gpio960/notes", "x"); },
     "board-run: will not remove <board>/gpio/gpio960/notes: no board run makes it\n"},
    {"GpioIsAFile", [](const std::string &b, const std::string &) { replaceByFile(b + "/gpio", "pin map\n"); },
     "board-run: will not remove <board>/gpio: a file, where a board run leaves a directory\n"},
    {"GpioLinksOutside", [](const std::string &b, const std::string &o) { replaceByLink(b + "/gpio", o); },
     "board-run: will not remove <board>/gpio: a symbolic link, where a board run leaves a directory\n"},
    {"Gpio960LinksOutside", [](const std::string &b, const std::string &o) { replaceByLink(b + "/gpio/gpio960", o); },
     "board-run: will not remove <board>/gpio/gpio960: a symbolic link, where a board run leaves a directory\n"},
    {"ExportIsADirectory", [](const std::string &b, const std::string &) { replaceByDirectory(b + "/gpio/export"); },
     "board-run: will not remove <board>/gpio/export: a directory, where a board run leaves a file\n"},
    {"UnexportIsAFifo",
     [](const std::string &b, const std::string &) {
         std::filesystem::remove(b + "/gpio/unexport");
         mkfifo((b + "/gpio/unexport").c_str(), 0644);
     },
     "board-run: will not remove <board>/gpio/unexport: a special file, where a board run leaves a file\n"},
    {"DirectionLinksOutside",
     [](const std::string &b, const std::string &o) { replaceByLink(b + "/gpio/gpio960/direction", o + "/keep"); },
     "board-run: will not remove <board>/gpio/gpio960/direction: a symbolic link, where a board run leaves a file\n"},
    {"ValueIsADirectory",
     [](const std::string &b, const std::string &) { replaceByDirectory(b + "/gpio/gpio960/value"); },
     "board-run: will not remove <board>/gpio/gpio960/value: a directory, where a board run leaves a file\n"},
    {"MemIsADirectory", [](const std::string &b, const std::string &) { replaceByDirectory(b + "/mem"); },
     "board-run: will not remove <board>/mem: a directory, where a board run leaves a file\n"},
    {"MemLinksOutside", [](const std::string &b, const std::string &o) { replaceByLink(b + "/mem", o + "/keep"); },
     "board-run: will not remove <board>/mem: a symbolic link, where a board run leaves a file\n"},
    {"MemOfAnotherSize", [](const std::string &b, const std::string &) { replaceByFile(b + "/mem", "my notes\n"); },
     "board-run: will not remove <board>/mem: 9 bytes, where a board run leaves a memory image of 1130369024 bytes\n"},
    {"DriverIsADirectory", [](const std::string &b, const std::string &) { replaceByDirectory(b + "/driver"); },
     "board-run: will not remove <board>/driver: a directory, where a board run leaves a file\n"},
    {"DriverNotEmpty", [](const std::string &b, const std::string &) { replaceByFile(b + "/driver", "int main;\n"); },
     "board-run: will not remove <board>/driver: not empty, where a board run leaves an empty file\n"},
    {"ClosedNotAReport",
     [](const std::string &b, const std::string &) { replaceByFile(b + "/closed", "the shop is closed\n"); },
     "board-run: will not remove <board>/closed: not a closing report of the runtime\n"},
    {"ClosedLinksOutside",
     [](const std::string &b, const std::string &o) { replaceByLink(b + "/closed", o + "/keep"); },
     "board-run: will not remove <board>/closed: a symbolic link, where a board run leaves a file\n"},
    // The lock is never removed, but it is opened: only as a file of the board.
    {"LockIsADirectory", [](const std::string &b, const std::string &) { replaceByDirectory(b + "/lock"); },
     "board-run: will not use <board>/lock as the board's lock: a directory, where a board run leaves a file\n"},
    {"LockLinksOutside", [](const std::string &b, const std::string &o) { replaceByLink(b + "/lock", o + "/keep"); },
     "board-run: will not use <board>/lock as the board's lock: a symbolic link, where a board run leaves a "
     "file\n"},
    {"LockIsAFifo",
     [](const std::string &b, const std::string &) {
         std::filesystem::remove(b + "/lock");
         mkfifo((b + "/lock").c_str(), 0644);
     },
     "board-run: will not use <board>/lock as the board's lock: a special file, where a board run leaves a file\n"},
};

void PrintTo(const ForeignEntry &f, std::ostream *os) { *os << f.name; }

// A real board program: the ARM build when the tests run it.
class RunnerForeignEntry : public BoardTest, public ::testing::WithParamInterface<ForeignEntry> {};

TEST_P(RunnerForeignEntry, RefusesTheBoardUntouched) {
    const ForeignEntry &f = GetParam();
    std::string outside = work_.file("outside");
    std::filesystem::create_directories(outside);
    testsupport::writeFile(outside + "/keep", "the user's\n");
    runLeftovers(board_);
    inject("alloc-fail 2\n");
    f.prepare(board_, outside);
    std::string before = snapshot(work_.path());
    run("vadd_dma_test");
    EXPECT_EQ(last_.out, "");
    EXPECT_EQ(last_.err, replaceAll(f.message, "<board>", board_));
    EXPECT_EQ(last_.status, 2);
    EXPECT_EQ(snapshot(work_.path()), before);
}

INSTANTIATE_TEST_SUITE_P(Cases, RunnerForeignEntry, ::testing::ValuesIn(kForeignEntries),
                         [](const ::testing::TestParamInfo<ForeignEntry> &info) { return info.param.name; });

// Whatever a run left, the next run on the same board starts afresh: the same
// console, status, GPIO writes and closing report as on a new board, and the
// user's own files beside the board's untouched.
struct Reuse {
    const char *name;
    std::string faults;          // of the run before, on the same board
    bool stoppedWhilePreparing;  // instead: what a runner stopped while it made the board leaves
};

const Reuse kReuses[] = {
    {"AfterAPassedRun", "", false},
    {"AfterAFailedAllocation", "alloc-fail 1\n", false},
    {"AfterARunWithoutDriverImageOrUnexport", "no-driver\nno-devmem\ngpio-missing unexport\n", false},
    {"AfterARunnerStoppedWhilePreparing", "", true},
};

void PrintTo(const Reuse &r, std::ostream *os) { *os << r.name; }

class RunnerReuse : public BoardTest, public ::testing::WithParamInterface<Reuse> {};

TEST_P(RunnerReuse, RunsAsOnAFreshBoard) {
    const Reuse &r = GetParam();
    testsupport::writeFile(board_ + "/notes.txt", "the user's\n");  // no name of a run's
    if (r.stoppedWhilePreparing) {
        std::filesystem::create_directories(board_ + "/gpio/gpio960");
        testsupport::writeFile(board_ + "/gpio/export", "");
        testsupport::writeFile(board_ + "/driver", "");
        testsupport::writeFile(board_ + "/mem", "");
    } else {
        inject(r.faults);
        if (r.faults.find("alloc-fail") != std::string::npos) allowLeaks();
        run("vadd_dma_test");
        ASSERT_NE(last_.status, 2) << last_.err;
    }
    inject("# nothing injected\n");
    run("vadd_dma_test");
    EXPECT_EQ(out(), bringUp() + "Number of CPU cycles running application in hardware: <cycles>\nTEST PASSED\n");
    EXPECT_EQ(last_.err, "");
    EXPECT_EQ(last_.status, 0);
    EXPECT_EQ(gpio("gpio960/value"), std::string("0\0" "1\0", 4));
    EXPECT_EQ(gpio("unexport"), std::string("960", 4));
    EXPECT_EQ(testsupport::readFile(board_ + "/closed"), "closed\n");
    EXPECT_EQ(std::filesystem::file_size(board_ + "/mem"), kImageBytes);
    EXPECT_EQ(testsupport::readFile(board_ + "/notes.txt"), "the user's\n");
}

INSTANTIATE_TEST_SUITE_P(Cases, RunnerReuse, ::testing::ValuesIn(kReuses),
                         [](const ::testing::TestParamInfo<Reuse> &info) { return info.param.name; });

// A board serves one run at a time. A second run on a board in use refuses
// it at once and touches nothing of it, so the first run, whose program
// polls the memory image it mapped, goes on and passes; runs on two boards
// do not meet. The first run is held inside its bring-up (after mapping the
// memory image, before the reset pulse) by a firmware file that is a FIFO,
// until the second has ended; the second runs in a directory of its own.
struct Overlap {
    const char *name;
    const char *first;
    const char *second;
    bool sameBoard;
};

const Overlap kOverlaps[] = {
    {"VaddThenMmultOnOneBoard", "vadd_dma_test", "mmult_dma_test", true},
    {"MmultThenVaddOnOneBoard", "mmult_dma_test", "vadd_dma_test", true},
    {"OnTwoBoards", "vadd_dma_test", "mmult_dma_test", false},
};

void PrintTo(const Overlap &o, std::ostream *os) { *os << o.name; }


// The entries of a board with their inode numbers: a file removed and made
// anew while the first run holds the old one open has another.
std::string boardState(const std::string &board) {
    std::string s = snapshot(board);
    for (const char *name : {"mem", "driver", "lock", "gpio", "faults"}) {
        struct stat st;
        s += std::string(name) + " " + (lstat((board + "/" + name).c_str(), &st) == 0 ? std::to_string(st.st_ino) : "-") + "\n";
    }
    return s;
}

class RunnerOverlap : public BoardTest, public ::testing::WithParamInterface<Overlap> {
protected:
    // board-run of a program on a board as the fixture's run makes it (the
    // ARM build when the tests run it), started from cwd.
    testsupport::ProcResult runOn(const std::string &board, const std::string &cwd, const std::string &program) {
        std::vector<std::string> argv = {testsupport::sourcePath("boardsim/board-run")};
        for (std::string &a : runnerArgs(board, program)) argv.push_back(std::move(a));
        testsupport::ProcOptions opts;
        opts.cwd = cwd;
        opts.timeoutSeconds = 120;
        return testsupport::runProcess(argv, opts);
    }
};

TEST_P(RunnerOverlap, SecondRunRefusesABoardInUse) {
    const Overlap &o = GetParam();
    if (const char *arm = std::getenv("VARNIX_BOARD_TEST_ARM"); arm && *arm) setenv("VARNIX_ARM_BUILD_DIR", arm, 1);
    const std::string secondDir = work_.file("second"), otherBoard = work_.file("other-board");
    std::filesystem::create_directories(secondDir);
    for (int k = 0; k < 4; k++) testsupport::writeFile(secondDir + "/f" + std::to_string(k) + ".dec", std::to_string(k + 1) + "\n");
    const std::string firmware = work_.file("f0.dec");
    std::filesystem::remove(firmware);
    ASSERT_EQ(mkfifo(firmware.c_str(), 0644), 0);
    inject("# the first run's\n");

    std::future<testsupport::ProcResult> first =
        std::async(std::launch::async, [&] { return runOn(board_, work_.path(), o.first); });
    // The FIFO opens for writing once the first program opens it to read.
    int fd = -1;
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while ((fd = open(firmware.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC)) < 0 && errno == ENXIO &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_GE(fd, 0) << "the first program never opened its firmware file";
    std::string before = boardState(board_);

    testsupport::ProcResult second = runOn(o.sameBoard ? board_ : otherBoard, secondDir, o.second);
    EXPECT_EQ(boardState(board_), before);
    ASSERT_EQ(write(fd, "1\n", 2), 2);
    close(fd);
    testsupport::ProcResult r = first.get();

    if (o.sameBoard) {
        EXPECT_EQ(second.out, "");
        EXPECT_EQ(second.err, "board-run: board " + board_ + " is in use by another run\n");
        EXPECT_EQ(second.status, 2);
    } else {
        EXPECT_EQ(mask(second.out), passedRun(o.second));
        EXPECT_EQ(second.err, "");
        EXPECT_EQ(second.status, 0);
    }
    EXPECT_EQ(mask(r.out), passedRun(o.first));
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.status, 0);

    // Free again as soon as the run has ended.
    std::filesystem::remove(firmware);
    put("f0.dec", "1\n");
    run(o.second);
    EXPECT_EQ(out(), passedRun(o.second));
    EXPECT_EQ(last_.status, 0);
}

INSTANTIATE_TEST_SUITE_P(Cases, RunnerOverlap, ::testing::ValuesIn(kOverlaps),
                         [](const ::testing::TestParamInfo<Overlap> &info) { return info.param.name; });

// A runner killed outright leaves its board free: the lock goes with the
// runner, and no process the program started and left behind (here a
// shell's background job, which outlives the shell) holds it.
TEST_F(Runner, AKilledRunLeavesTheBoardFree) {
    std::string pidFile = work_.file("pid"), jobFile = work_.file("job");
    pid_t pid = startScriptRun(
        "sleep 100 </dev/null >/dev/null 2>&1 & echo $! > job && echo $$ > pid.tmp && mv pid.tmp pid && wait");
    ASSERT_GE(pid, 0);
    ASSERT_TRUE(std::filesystem::exists(pidFile));
    pid_t job = static_cast<pid_t>(std::stol(testsupport::readFile(jobFile)));
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);

    run("vadd_dma_test");
    kill(job, SIGKILL);
    EXPECT_EQ(out(), passedRun("vadd_dma_test"));
    EXPECT_EQ(last_.err, "");
    EXPECT_EQ(last_.status, 0);
}

// The runtime's closing report: the text it writes for a report, read back
// to the same report.
TEST(ClosingReport, RoundTrip) {
    using sds_sim::ReportStage;
    struct Case {
        ReportStage stage;
        std::set<int> tookEffect;
        bool failed;
        std::string text;
    };
    const Case cases[] = {
        {ReportStage::Closed, {}, false, "closed\n"},
        {ReportStage::Closed, {}, true, "failed\nclosed\n"},
        {ReportStage::Closed, {3}, false, "took-effect 3\nclosed\n"},
        {ReportStage::Closed, {1, 7, 2147483647}, true,
         "took-effect 1\ntook-effect 7\ntook-effect 2147483647\nfailed\nclosed\n"},
        {ReportStage::Waiting, {}, false, "waiting\n"},
        {ReportStage::Open, {}, false, ""},
        {ReportStage::Terminated, {}, false, "terminated\n"},
        {ReportStage::NoRoom, {}, false, "no-room\n"},
        // As a runtime of an earlier build wrote it, or one cut short.
        {ReportStage::Open, {2}, true, "took-effect 2\nfailed\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        sds_sim::ClosingReport report;
        report.stage = c.stage;
        report.tookEffect = c.tookEffect;
        report.failed = c.failed;
        EXPECT_EQ(sds_sim::closing_report_text(report), c.text);
        sds_sim::ClosingReport back;
        back.stage = c.stage == ReportStage::Closed ? ReportStage::Open : ReportStage::Closed;  // overwritten
        back.failed = !c.failed;
        back.tookEffect = {99};
        std::string error;
        EXPECT_TRUE(sds_sim::parse_closing_report(c.text, "R", &back, &error)) << error;
        EXPECT_EQ(back.stage, c.stage);
        EXPECT_EQ(back.tookEffect, c.tookEffect);
        EXPECT_EQ(back.failed, c.failed);
    }
}

// Only the text that the runtime writes is a report: anything else is named
// with its line.
TEST(ClosingReport, RefusesWhatTheRuntimeNeverWrites) {
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"took-effect 1", "R:1: unfinished line: took-effect 1"},
        {"took-effect 1\nfailed", "R:2: unfinished line: failed"},
        {"failed\nfailed\n", "R:2: repeated line: failed"},
        {"took-effect 4\ntook-effect 4\n", "R:2: repeated line: took-effect 4"},
        {"took-effect 4\ntook-effect 2\n", "R:2: line out of order: took-effect 2"},
        {"failed\ntook-effect 1\n", "R:2: line out of order: took-effect 1"},
        {"took-effect 0\n", "R:1: not a line of a closing report: took-effect 0"},
        {"took-effect 01\n", "R:1: not a line of a closing report: took-effect 01"},
        {"took-effect -1\n", "R:1: not a line of a closing report: took-effect -1"},
        {"took-effect +1\n", "R:1: not a line of a closing report: took-effect +1"},
        {"took-effect 2147483648\n", "R:1: not a line of a closing report: took-effect 2147483648"},
        {"took-effect 99999999999\n", "R:1: not a line of a closing report: took-effect 99999999999"},
        {"took-effect\n", "R:1: not a line of a closing report: took-effect"},
        {"took-effect 1 \n", "R:1: not a line of a closing report: took-effect 1 "},
        {"took-effect 1\r\n", "R:1: not a line of a closing report: took-effect 1\\x0d"},
        {std::string("took-effect 1\0\n", 15), "R:1: not a line of a closing report: took-effect 1\\x00"},
        {"Failed\n", "R:1: not a line of a closing report: Failed"},
        {"took-effect 1\n\n", "R:2: not a line of a closing report: "},
        {"closed\nclosed\n", "R:2: repeated line: closed"},
        {"closed\nfailed\n", "R:2: line out of order: failed"},
        {"took-effect 1\nclosed\ntook-effect 2\n", "R:3: line out of order: took-effect 2"},
        {"waiting\nwaiting\n", "R:2: repeated line: waiting"},
        {"waiting\nclosed\n", "R:2: line out of order: closed"},
        {"terminated\ntook-effect 1\n", "R:2: line out of order: took-effect 1"},
        {"took-effect 1\nterminated\n", "R:2: line out of order: terminated"},
        {"no-room\nclosed\n", "R:2: line out of order: closed"},
        {"terminated\nno-room\n", "R:2: line out of order: no-room"},
        {"no-room\nno-room\n", "R:2: repeated line: no-room"},
        {"closed\nwaiting\n", "R:2: line out of order: waiting"},
        {"closed", "R:1: unfinished line: closed"},
        {"Closed\n", "R:1: not a line of a closing report: Closed"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        sds_sim::ClosingReport report;
        std::string error;
        EXPECT_FALSE(sds_sim::parse_closing_report(c.text, "R", &report, &error));
        EXPECT_EQ(error, c.error);
    }
}

// A report file that is not a plain readable file of a report.
TEST(ClosingReport, ReadsOnlyAPlainFile) {
    testsupport::TempDir dir;
    std::string path = dir.file("closed");
    sds_sim::ClosingReport report;
    bool present = true;
    std::string error;
    EXPECT_TRUE(sds_sim::read_closing_report(path, &report, &present, &error)) << error;
    EXPECT_FALSE(present);

    testsupport::writeFile(path, "took-effect 2\nfailed\n");
    EXPECT_TRUE(sds_sim::read_closing_report(path, &report, &present, &error)) << error;
    EXPECT_TRUE(present);
    EXPECT_EQ(report.tookEffect, std::set<int>{2});
    EXPECT_TRUE(report.failed);
    EXPECT_EQ(report.stage, sds_sim::ReportStage::Open);

    struct Case {
        const char *name;
        void (*make)(const std::string &path);
        std::string error;  // after the path
    };
    const Case cases[] = {
        {"directory", [](const std::string &p) { mkdir(p.c_str(), 0755); }, ": is a directory"},
        {"fifo", [](const std::string &p) { mkfifo(p.c_str(), 0644); }, ": not a regular file"},
        {"link to a report",
         [](const std::string &p) {
             testsupport::writeFile(p + ".real", "failed\n");
             (void)!symlink((p + ".real").c_str(), p.c_str());
         },
         ": a symbolic link, not a closing report"},
        {"too long", [](const std::string &p) { testsupport::writeFile(p, std::string(1 << 20, '\n') + "\n"); },
         ": longer than 1048576 bytes"},
        {"malformed", [](const std::string &p) { testsupport::writeFile(p, "opened\n"); },
         ":1: not a line of a closing report: opened"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(path);
        c.make(path);
        EXPECT_FALSE(sds_sim::read_closing_report(path, &report, &present, &error));
        EXPECT_EQ(error, path + c.error);
    }
}

// A report that the runtime did not write fails the run, whatever the
// program's status.
TEST_F(Runner, FailsARunWhoseClosingReportIsNotOne) {
    struct Case {
        const char *script;
        std::string message;  // <board> stands for the board directory
    };
    const Case cases[] = {
        {"printf 'took-effect x\\n' > \"$VARNIX_BOARD/closed\"",
         "board-run: <board>/closed:1: not a line of a closing report: took-effect x\n"},
        {"rm \"$VARNIX_BOARD/closed\" && mkdir \"$VARNIX_BOARD/closed\"",
         "board-run: <board>/closed: is a directory\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.script);
        std::filesystem::remove_all(board_ + "/closed");
        run("/bin/sh", {"-c", c.script});
        EXPECT_EQ(last_.err, replaceAll(c.message, "<board>", board_));
        EXPECT_EQ(last_.status, 2);
    }
}

// Values at the edges of what each fault takes, in a file of the greatest
// length read, white space of every kind and a comment in each line.
TEST_F(Runner, TakesEveryFaultAtItsLimits) {
    std::string text =
        "no-devmem\r\nno-driver\nno-handshake # comment\n\tgpio-missing\vunexport\f\n"
        "no-mutex-config\nmutex-init-fail\nmap-fail 0\nunmap-fail 0x43600000\nmap-fail 1073741824\n"
        "alloc-fail 1\nalloc-fail 18446744073709551615\nalloc-fail all\n"
        "corrupt 0 -2147483648\ncorrupt 18446744073709551615 0xFFFFFFFF\ncorrupt 7#x\n"
        "fclose-fail f1.dec\naccel-segv\n";
    text += std::string(kMaxFaultFile - text.size() - 1, '#') + "\n";
    inject(text);
    run("/bin/sh", {"-c", "ls \"$VARNIX_BOARD\"/gpio; echo ran"});
    EXPECT_EQ(last_.out, "export\ngpio960\nran\n");  // no driver, no memory image, no unexport
    EXPECT_EQ(last_.err, "");
    EXPECT_EQ(last_.status, 0);
}

// The platform layer reads the fault file with the runner's reader: started
// on a board without the runner, a program refuses a line with the same
// message, before main.
TEST_F(Runner, ProgramRefusesAFaultLikeTheRunner) {
    for (const std::string &line : {std::string("alloc-fial 2"), std::string("corrupt -1")}) {
        SCOPED_TRACE(line);
        inject(line);
        run("/bin/sh", {"-c", "echo ran"});
        std::string runnerErr = last_.err;
        ASSERT_EQ(runnerErr.rfind("board-run: ", 0), 0u) << runnerErr;
        testsupport::writeFile(board_ + "/driver", "");
        testsupport::ProcOptions opts;
        opts.cwd = work_.path();
        opts.env = {"VARNIX_BOARD=" + board_};
        testsupport::ProcResult r = testsupport::runProcess({testsupport::binPath("vadd_dma_test")}, opts);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "ERROR: " + runnerErr.substr(std::strlen("board-run: ")));
        EXPECT_EQ(r.status, 2);
    }
}

// A name that names no program, also an empty one (which would name the
// program directory) or a directory, is refused before a board is made.
TEST_F(Runner, RefusesAMissingProgram) {
    run("no_such_test");
    EXPECT_NE(last_.err.find("no program"), std::string::npos) << last_.err;
    EXPECT_EQ(last_.status, 127);

    testsupport::TempDir tmp;
    setenv("TMPDIR", tmp.path().c_str(), 1);
    const std::string dir = work_.file("sub");
    ASSERT_EQ(mkdir(dir.c_str(), 0755), 0);
    const struct {
        std::string program, message;
    } cases[] = {
        {"", "board-run: no program: its name is empty\n"},
        {dir, "board-run: no program " + dir + ": it is a directory\n"},
        {dir + "/", "board-run: no program " + dir + "/: it is a directory\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.program);
        testsupport::ProcOptions opts;
        opts.cwd = work_.path();
        testsupport::ProcResult r = testsupport::runProcess({testsupport::sourcePath("boardsim/board-run"), c.program}, opts);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.message);
        EXPECT_EQ(r.status, 127);
        EXPECT_TRUE(std::filesystem::is_empty(tmp.path()));
    }
    unsetenv("TMPDIR");
}

// Options that name no board, or a board whose parent is missing: refused
// before anything is made, also no temporary board in place of an empty
// name, and no missing parent made for a mistyped one. <work> stands for the
// work directory.
TEST_F(Runner, RefusesOptionsWithoutTheirDirectory) {
    struct Case {
        std::vector<std::string> options;
        std::string message;
    };
    const Case cases[] = {
        {{"--board", "", "/bin/sh", "-c", "echo ran"}, "board-run: option --board needs a directory\n"},
        {{"--board"}, "board-run: option --board needs a directory\n"},
        {{"--boards", "x", "/bin/sh"}, "board-run: unknown option --boards\n"},
        {{"-x", "/bin/sh"}, "board-run: unknown option -x\n"},
        // Past "--" or the program, a word is the program's, not a request for help.
        {{"--bogus", "--", "-h"}, "board-run: unknown option --bogus\n"},
        {{"--bogus", "/bin/sh", "--help"}, "board-run: unknown option --bogus\n"},
        {{"--board", "<work>/missing/board", "/bin/sh", "-c", "echo ran"},
         "board-run: cannot use <work>/missing/board as the board directory: <work>/missing does not exist\n"},
        {{"--board", "<work>/missing/deeper/board/", "/bin/sh", "-c", "echo ran"},
         "board-run: cannot use <work>/missing/deeper/board/ as the board directory: <work>/missing/deeper does not "
         "exist\n"},
    };
    testsupport::TempDir tmp;
    setenv("TMPDIR", tmp.path().c_str(), 1);
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.options));
        std::vector<std::string> argv = {testsupport::sourcePath("boardsim/board-run")};
        for (const std::string &option : c.options) argv.push_back(replaceAll(option, "<work>", work_.path()));
        testsupport::ProcOptions opts;
        opts.cwd = work_.path();
        testsupport::ProcResult r = testsupport::runProcess(argv, opts);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, replaceAll(c.message, "<work>", work_.path()));
        EXPECT_EQ(r.status, 2);
        EXPECT_TRUE(std::filesystem::is_empty(tmp.path()));
        EXPECT_FALSE(std::filesystem::exists(work_.file("missing")));
    }
    unsetenv("TMPDIR");
}

// --help and -h, wherever among the options and whatever else is there (an
// option refused among them too): the usage on standard output, status 0,
// nothing made and nothing run.
TEST_F(Runner, PrintsItsUsageOnRequest) {
    const std::vector<std::vector<std::string>> requests = {
        {"--help"},
        {"-h"},
        {"--arm", "-h", "no_such_test"},
        {"--board", "<work>/brd", "--help", "/bin/sh"},
        {"--bogus", "--help"},
        {"-x", "--board", "<work>/brd", "-h", "/bin/sh", "-c", "echo ran"},
        {"--board", "", "--help", "/bin/sh"},
        {"--help", "--board"},
    };
    testsupport::TempDir tmp;
    setenv("TMPDIR", tmp.path().c_str(), 1);
    for (const std::vector<std::string> &options : requests) {
        SCOPED_TRACE(testing::PrintToString(options));
        std::vector<std::string> argv = {testsupport::sourcePath("boardsim/board-run")};
        for (const std::string &option : options) argv.push_back(replaceAll(option, "<work>", work_.path()));
        testsupport::ProcOptions opts;
        opts.cwd = work_.path();
        testsupport::ProcResult r = testsupport::runProcess(argv, opts);
        EXPECT_EQ(r.out.rfind("usage: board-run [--arm] [--board DIR] PROGRAM [ARG...]\n", 0), 0u) << r.out;
        EXPECT_NE(r.out.find("-h, --help"), std::string::npos) << r.out;
        EXPECT_EQ(r.err, "");
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(std::filesystem::is_empty(tmp.path()));
        EXPECT_FALSE(std::filesystem::exists(work_.file("brd")));
    }
    unsetenv("TMPDIR");
}

}  // namespace
}  // namespace boardtest
