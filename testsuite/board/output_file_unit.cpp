// The NR program's output file on its own, without a board: each run is a
// process of its own that opens the output (here the input too, the case
// where a lost output is a lost input), writes to it and ends one way or
// another. A run that places the output leaves the new bytes in it; every
// other ending leaves it as it was, with nothing beside it. Each ending is
// tried with an unnamed new file and with a named one (a filesystem without
// unnamed files, as an open that refuses O_TMPFILE stands for here).
#include <gtest/gtest.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "runproc.h"
#include "video_nr_sobel_test/output_file.h"

namespace {
bool noUnnamedFiles = false;
}  // namespace

// The unit's opens pass through here: the test is linked with
// --wrap=open64, the name that the C library's headers give open in this
// tree, which is built with 64-bit file offsets.
extern "C" int __real_open64(const char *path, int flags, ...);
extern "C" int __wrap_open64(const char *path, int flags, ...) {
    va_list ap;
    va_start(ap, flags);
    mode_t mode = (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? static_cast<mode_t>(va_arg(ap, int)) : 0;
    va_end(ap);
    if (noUnnamedFiles && (flags & O_TMPFILE) == O_TMPFILE) {
        errno = EOPNOTSUPP;
        return -1;
    }
    return __real_open64(path, flags, mode);
}

namespace {

enum class Ending {
    Placed,               // the run's last step: the new file takes the place
    FailsAfterTheWrite,   // a failure once the frames are written
    FailsWhileWriting,    // a failure with the stream still open
    Killed,               // SIGKILL while writing
    Terminated,           // SIGTERM while writing
    Aborted,              // the program's own fault
    PipeFromAnother,      // SIGPIPE that another process sends
    PipeOfItsOwnWrite,    // a write to a pipe without a reader: a failed write only
};

struct Case {
    Ending ending;
    const char *name;
    const char *content;  // what the output holds afterwards
    int signal;           // the signal that ends the run, or 0 for its exit status
    int status;
};

const Case kCases[] = {
    {Ending::Placed, "Placed", "new frames", 0, 0},
    {Ending::FailsAfterTheWrite, "FailsAfterTheWrite", "old frames", 0, 1},
    {Ending::FailsWhileWriting, "FailsWhileWriting", "old frames", 0, 1},
    {Ending::Killed, "Killed", "old frames", SIGKILL, 0},
    {Ending::Terminated, "Terminated", "old frames", SIGTERM, 0},
    {Ending::Aborted, "Aborted", "old frames", SIGABRT, 0},
    {Ending::PipeFromAnother, "PipeFromAnother", "old frames", SIGPIPE, 0},
    {Ending::PipeOfItsOwnWrite, "PipeOfItsOwnWrite", "new frames", 0, 0},
};

// How many entries of dir are hidden files of the program.
size_t hiddenFiles(const std::string &dir) {
    size_t n = 0;
    for (const std::string &name : testsupport::entriesOf(dir))
        if (name.rfind(".video_nr_sobel_test.", 0) == 0) ++n;
    return n;
}

// The run in the child, output = input at dir/clip.yuv: never returns.
[[noreturn]] void runOutput(const std::string &dir, bool named, Ending ending) {
    const std::string path = dir + "/clip.yuv";
    struct stat input;
    if (stat(path.c_str(), &input) != 0) _exit(90);
    FILE *file = begin_output(path.c_str(), &input);
    if (std::fputs("new frames", file) < 0 || std::fflush(file) != 0) _exit(91);
    // A named new file is to be seen beside the output, an unnamed one not.
    if (hiddenFiles(dir) != (named ? 1u : 0u)) _exit(96);
    switch (ending) {
    case Ending::Placed:
        break;
    case Ending::FailsAfterTheWrite:
        if (!end_output(file)) _exit(92);
        std::exit(1);
    case Ending::FailsWhileWriting:
        std::exit(1);
    case Ending::Killed:
        raise(SIGKILL);
        break;
    case Ending::Terminated:
        raise(SIGTERM);
        break;
    case Ending::Aborted:
        std::abort();
    case Ending::PipeFromAnother: {
        pid_t sender = fork();
        if (sender == 0) {
            kill(getppid(), SIGPIPE);
            _exit(0);
        }
        // The signal ends the run; a run that it does not end gives up.
        for (int i = 0; i < 100; i++) usleep(100000);
        _exit(97);
    }
    case Ending::PipeOfItsOwnWrite: {
        int fds[2];
        if (pipe(fds) != 0) _exit(93);
        close(fds[0]);
        if (write(fds[1], "x", 1) != -1 || errno != EPIPE) _exit(94);
        close(fds[1]);
        break;
    }
    }
    if (!end_output(file)) _exit(95);
    place_output();
    std::exit(0);
}

void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

class OutputFileTest : public ::testing::TestWithParam<std::tuple<bool, Case>> {};

TEST_P(OutputFileTest, KeepsItsPromise) {
    const bool named = std::get<0>(GetParam());
    const Case &c = std::get<1>(GetParam());
    testsupport::TempDir dir;
    const std::string path = dir.file("clip.yuv");
    testsupport::writeFile(path, "old frames");
    std::fflush(nullptr);
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        noUnnamedFiles = named;
        runOutput(dir.path(), named, c.ending);
    }
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    if (c.signal) {
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << status;
    } else {
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == c.status) << status;
    }
    EXPECT_EQ(testsupport::readFile(path), c.content);
    // SIGKILL leaves a named new file: no process can remove it then.
    const size_t hiddenLeft = named && c.signal == SIGKILL ? 1 : 0;
    EXPECT_EQ(hiddenFiles(dir.path()), hiddenLeft);
    EXPECT_EQ(testsupport::entriesOf(dir.path()).size(), hiddenLeft + 1);
}

INSTANTIATE_TEST_SUITE_P(Endings, OutputFileTest, ::testing::Combine(::testing::Bool(), ::testing::ValuesIn(kCases)),
                         [](const ::testing::TestParamInfo<std::tuple<bool, Case>> &info) {
                             return std::string(std::get<0>(info.param) ? "Named_" : "Unnamed_") +
                                    std::get<1>(info.param).name;
                         });

}  // namespace
