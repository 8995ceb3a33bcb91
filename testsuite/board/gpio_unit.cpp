// The reset pulse on its own, without a board: the harness's opens, writes
// and closes of the GPIO files pass through the test (linked with --wrap),
// which routes the files into a directory of its own and makes one write or
// close fail as on a full disk. Each failure ends the pulse at once with its
// line and status 1, after what the files before it took; the soft processor
// would never see the level, and the handshake's wait has no time-out. The
// pulse's one-second hold takes no time here.
#include <gtest/gtest.h>
#include <errno.h>
#include <fcntl.h>
#include <stdarg.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>

#include "harness.h"
#include "open_wrap.h"
#include "runproc.h"

namespace {

const char kGpio[] = "/sys/class/gpio/";

// Where the GPIO files go, and which of the harness's calls on them fail
// (counted from 1 over the run; 0: none).
std::string gpioDir;
int failingWrite = 0, shortWrite = 0, interruptedWrite = 0, failingClose = 0;
int writes = 0, closes = 0;
std::set<int> gpioFds;

}  // namespace

// The harness's opens pass through here.
extern "C" int __wrap_open64(const char *path, int flags, ...) {
    va_list ap;
    va_start(ap, flags);
    mode_t mode = testsupport::openMode(flags, ap);
    va_end(ap);
    bool gpio = std::strncmp(path, kGpio, sizeof kGpio - 1) == 0;
    if (!gpio) return __real_open64(path, flags, mode);
    int fd = __real_open64((gpioDir + "/" + (path + sizeof kGpio - 1)).c_str(), flags, mode);
    if (fd >= 0) gpioFds.insert(fd);
    return fd;
}

extern "C" ssize_t __real_write(int fd, const void *data, size_t bytes);
extern "C" ssize_t __wrap_write(int fd, const void *data, size_t bytes) {
    if (!gpioFds.count(fd)) return __real_write(fd, data, bytes);
    static bool interrupted = false;
    if (writes + 1 == interruptedWrite && !interrupted) {
        interrupted = true;  // once: the same write again goes through
        errno = EINTR;
        return -1;
    }
    ++writes;
    if (writes == failingWrite) {
        errno = ENOSPC;
        return -1;
    }
    if (writes == shortWrite) return __real_write(fd, data, bytes / 2);
    return __real_write(fd, data, bytes);
}

extern "C" int __real_close(int fd);
extern "C" int __wrap_close(int fd) {
    if (!gpioFds.count(fd)) return __real_close(fd);
    gpioFds.erase(fd);
    int result = __real_close(fd);
    if (++closes == failingClose) {
        errno = EIO;  // as a network filesystem reports a write it could not store
        return -1;
    }
    return result;
}

extern "C" unsigned int __wrap_sleep(unsigned int) { return 0; }

namespace {

std::string zeroEnded(const std::string &s) { return s + std::string(1, '\0'); }

struct PulseCase {
    const char *name;
    int failingWrite, shortWrite, interruptedWrite, failingClose;  // as above
    std::string out;  // the pulse's lines
    int status;       // -1: the pulse returned
    // What each file took: export, direction, value, unexport.
    std::string exported, direction, value, unexported;
};

const std::string kLines = "holding\nreleased\n";

const PulseCase kCases[] = {
    {"Whole", 0, 0, 0, 0, kLines, -1, zeroEnded("960"), zeroEnded("out"), zeroEnded("0") + zeroEnded("1"),
     zeroEnded("960")},
    {"InterruptedWriteIsRepeated", 0, 0, 4, 0, kLines, -1, zeroEnded("960"), zeroEnded("out"),
     zeroEnded("0") + zeroEnded("1"), zeroEnded("960")},
    {"ExportNotWritten", 1, 0, 0, 0, "Cannot write GPIO to export\n", 1, "", "", "", ""},
    {"ExportWrittenShort", 0, 1, 0, 0, "Cannot write GPIO to export\n", 1, "96", "", "", ""},
    {"ExportNotClosed", 0, 0, 0, 1, "Cannot write GPIO to export\n", 1, zeroEnded("960"), "", "", ""},
    {"DirectionNotWritten", 2, 0, 0, 0, "Cannot write GPIO direction\n", 1, zeroEnded("960"), "", "", ""},
    {"LowLevelNotWritten", 3, 0, 0, 0, "Cannot write GPIO value\n", 1, zeroEnded("960"), zeroEnded("out"), "", ""},
    {"HighLevelNotWritten", 4, 0, 0, 0, kLines + "Cannot write GPIO value\n", 1, zeroEnded("960"),
     zeroEnded("out"), zeroEnded("0"), ""},
    {"ValueNotClosed", 0, 0, 0, 3, kLines + "Cannot write GPIO value\n", 1, zeroEnded("960"), zeroEnded("out"),
     zeroEnded("0") + zeroEnded("1"), ""},
    {"UnexportNotWritten", 5, 0, 0, 0, kLines + "Cannot write GPIO to unexport\n", 1, zeroEnded("960"),
     zeroEnded("out"), zeroEnded("0") + zeroEnded("1"), ""},
};

void PrintTo(const PulseCase &c, std::ostream *os) { *os << c.name; }

class ResetPulse : public ::testing::TestWithParam<PulseCase> {};

TEST_P(ResetPulse, EndsAtTheFirstFileThatFails) {
    const PulseCase &c = GetParam();
    testsupport::TempDir dir;
    const std::string out = dir.file("out");
    ASSERT_EQ(mkdir(dir.file("gpio960").c_str(), 0755), 0);
    for (const char *name : {"export", "unexport", "gpio960/direction", "gpio960/value"})
        testsupport::writeFile(dir.file(name), "");
    fflush(stdout);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        gpioDir = dir.path();
        failingWrite = c.failingWrite;
        shortWrite = c.shortWrite;
        interruptedWrite = c.interruptedWrite;
        failingClose = c.failingClose;
        if (!freopen(out.c_str(), "w", stdout)) _exit(126);
        pulse_reset("holding\n", "released\n");
        fflush(stdout);
        _exit(99);  // the pulse returned
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "wait status " << status;
    EXPECT_EQ(WEXITSTATUS(status), c.status < 0 ? 99 : c.status);
    EXPECT_EQ(testsupport::readFile(out), c.out);
    EXPECT_EQ(testsupport::readFile(dir.file("export")), c.exported);
    EXPECT_EQ(testsupport::readFile(dir.file("gpio960/direction")), c.direction);
    EXPECT_EQ(testsupport::readFile(dir.file("gpio960/value")), c.value);
    EXPECT_EQ(testsupport::readFile(dir.file("unexport")), c.unexported);
}

INSTANTIATE_TEST_SUITE_P(Cases, ResetPulse, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PulseCase> &info) { return info.param.name; });

}  // namespace
