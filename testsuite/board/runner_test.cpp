// The runner itself, with a shell standing in for a board program: what it
// passes through, the board it prepares, and the fault lines it accepts.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "board_fixture.h"

namespace boardtest {
namespace {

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
    put("probe.sh",
        "cd \"$VARNIX_BOARD\" && ls driver gpio/export gpio/unexport gpio/gpio960/direction gpio/gpio960/value "
        "&& wc -c < gpio/gpio960/value && stat -c %s mem");
    inject("# nothing injected\n\n");
    run("/bin/sh", {work_.file("probe.sh")});
    EXPECT_EQ(last_.out,
              "driver\ngpio/export\ngpio/gpio960/direction\ngpio/gpio960/value\ngpio/unexport\n0\n" +
                  std::to_string(0x43601000) + "\n");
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
    std::string runner = testsupport::sourcePath("boardsim/board-run");
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        if (chdir(work_.path().c_str()) != 0) _exit(126);
        execl(runner.c_str(), runner.c_str(), "--board", board_.c_str(), "/bin/sh", "-c",
              "echo $$ > pid.tmp && mv pid.tmp pid && exec sleep 100", (char *)nullptr);
        _exit(127);
    }
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!std::filesystem::exists(pidFile) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(std::filesystem::exists(pidFile));
    pid_t program = static_cast<pid_t>(std::stol(testsupport::readFile(pidFile)));
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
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

TEST_F(Runner, RefusesAnUnknownFault) {
    inject("corrupt 5\nalloc-fial 2\n");
    run("/bin/sh", {"-c", "echo ran"});
    EXPECT_EQ(last_.out, "");
    EXPECT_NE(last_.err.find("faults:2: unknown fault: alloc-fial 2"), std::string::npos) << last_.err;
    EXPECT_EQ(last_.status, 2);
}

TEST_F(Runner, RefusesAMissingProgram) {
    run("no_such_test");
    EXPECT_NE(last_.err.find("no program"), std::string::npos) << last_.err;
    EXPECT_EQ(last_.status, 127);
}

}  // namespace
}  // namespace boardtest
