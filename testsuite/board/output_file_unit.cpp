// The programs' output file on its own, without a board: each run is a
// process of its own that opens the output (here the input too, the case
// where a lost output is a lost input), writes to it and ends one way or
// another. A run that places the output leaves the new bytes in it; every
// other ending leaves it as it was, with nothing beside it. Each ending is
// tried with an unnamed new file and with a named one (a filesystem without
// unnamed files, as an open that refuses O_TMPFILE stands for here). And the
// outputs that it refuses, each with its reason and left as it was.
#include <gtest/gtest.h>
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <stdarg.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "output_file.h"
#include "open_wrap.h"
#include "runproc.h"

namespace {
bool noUnnamedFiles = false;
}  // namespace

// The unit's opens pass through here.
extern "C" int __wrap_open64(const char *path, int flags, ...) {
    va_list ap;
    va_start(ap, flags);
    mode_t mode = testsupport::openMode(flags, ap);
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

// How many entries of dir are hidden files of the program: named after
// the running program, this test.
size_t hiddenFiles(const std::string &dir) {
    const std::string prefix = std::string(".") + program_invocation_short_name + ".";
    size_t n = 0;
    for (const std::string &name : testsupport::entriesOf(dir))
        if (name.rfind(prefix, 0) == 0 && name.size() == prefix.size() + 6) ++n;
    return n;
}

// The run in the child, output = input at dir/clip.yuv: never returns.
[[noreturn]] void runOutput(const std::string &dir, bool named, Ending ending) {
    const std::string path = dir + "/clip.yuv";
    struct stat input;
    if (stat(path.c_str(), &input) != 0) _exit(90);
    FILE *file = begin_output(path.c_str(), &input);
    if (!file) _exit(89);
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
        // The signal is on its way once the sender has ended, and ends the
        // run on the way back from the wait; a run that it does not end
        // gives up.
        while (sender > 0 && waitpid(sender, nullptr, 0) < 0 && errno == EINTR) {
        }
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
    if (place_output() != OUTPUT_PLACED) _exit(98);
    std::exit(0);
}

// The wait status of a child process that does `run`, which ends it, with
// unnamed new files (named false) or without them; -1 when the child could
// not be started or waited for.
template <typename Run>
int statusOfChild(bool named, const Run &run) {
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid < 0) {
        ADD_FAILURE() << "fork: " << std::strerror(errno);
        return -1;
    }
    if (pid == 0) {
        noUnnamedFiles = named;
        run();
        _exit(100);
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) {
        ADD_FAILURE() << "waitpid: " << std::strerror(errno);
        return -1;
    }
    return status;
}

void PrintTo(const Case &c, std::ostream *os) { *os << c.name; }

class OutputFileTest : public ::testing::TestWithParam<std::tuple<bool, Case>> {};

TEST_P(OutputFileTest, KeepsItsPromise) {
    const bool named = std::get<0>(GetParam());
    const Case &c = std::get<1>(GetParam());
    testsupport::TempDir dir;
    const std::string path = dir.file("clip.yuv");
    testsupport::writeFile(path, "old frames");
    const int status = statusOfChild(named, [&] { runOutput(dir.path(), named, c.ending); });
    ASSERT_NE(status, -1);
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

// A new file that will not take the output's place gives its room back as
// it is abandoned, not when the process ends: after a failed end_output no
// descriptor of the process holds it any more, and abandon_output (what an
// exit calls) empties it even while the failed run's stream still holds it
// open. What the run writes after it, on a disk that it filled, has the
// room. The output stays as it was.
enum class Abandoning {
    AfterAFailedEnd,        // end_output fails: the file is too large for the process
    WhileItsStreamIsOpen,   // the run fails with the stream still open
};

struct RoomCase {
    Abandoning abandoning;
    const char *name;
};

const RoomCase kRoomCases[] = {
    {Abandoning::AfterAFailedEnd, "AfterAFailedEnd"},
    {Abandoning::WhileItsStreamIsOpen, "WhileItsStreamIsOpen"},
};

void PrintTo(const RoomCase &c, std::ostream *os) { *os << c.name; }

// The descriptors of this process that refer to the file `file`, with the
// blocks that it holds added up in *blocks.
int descriptorsOf(const struct stat &file, long long *blocks) {
    int n = 0;
    *blocks = 0;
    for (const std::string &fd : testsupport::entriesOf("/proc/self/fd")) {
        struct stat st;
        if (fstat(std::atoi(fd.c_str()), &st) == 0 && st.st_dev == file.st_dev && st.st_ino == file.st_ino) {
            ++n;
            *blocks += st.st_blocks;
        }
    }
    return n;
}

// The run in the child, output = input at dir/clip.yuv: ends with status 0
// when the promise holds, else with a status that says where it failed.
[[noreturn]] void abandonOutput(const std::string &dir, Abandoning abandoning) {
    const std::string path = dir + "/clip.yuv";
    signal(SIGXFSZ, SIG_IGN);  // a write past the size limit fails with EFBIG instead
    struct stat input, made;
    if (stat(path.c_str(), &input) != 0) _exit(90);
    FILE *file = begin_output(path.c_str(), &input);
    if (!file) _exit(89);
    const std::string block(65536, 'n');
    if (std::fwrite(block.data(), 1, block.size(), file) != block.size() || std::fflush(file) != 0) _exit(91);
    if (fstat(fileno(file), &made) != 0 || made.st_blocks == 0) _exit(92);
    long long blocks;
    switch (abandoning) {
    case Abandoning::AfterAFailedEnd: {
        // The last bytes wait in the stream's buffer; the flush of end_output
        // goes past the limit.
        struct rlimit limit = {65536, 65536};
        if (std::fputs("more", file) < 0 || setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(93);
        if (end_output(file)) _exit(94);
        if (descriptorsOf(made, &blocks) != 0) _exit(95);
        if (place_output() != OUTPUT_AS_IT_WAS) _exit(96);
        break;
    }
    case Abandoning::WhileItsStreamIsOpen:
        abandon_output();
        if (descriptorsOf(made, &blocks) != 1) _exit(97);
        if (blocks != 0) _exit(98);
        break;
    }
    if (hiddenFiles(dir) != 0) _exit(99);
    _exit(0);
}

class OutputRoomTest : public ::testing::TestWithParam<std::tuple<bool, RoomCase>> {};

TEST_P(OutputRoomTest, IsGivenBackAtAbandonment) {
    const bool named = std::get<0>(GetParam());
    testsupport::TempDir dir;
    const std::string path = dir.file("clip.yuv");
    testsupport::writeFile(path, "old frames");
    const int status = statusOfChild(named, [&] { abandonOutput(dir.path(), std::get<1>(GetParam()).abandoning); });
    ASSERT_NE(status, -1);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(testsupport::readFile(path), "old frames");
    EXPECT_EQ(testsupport::entriesOf(dir.path()), std::vector<std::string>{"clip.yuv"});
}

INSTANTIATE_TEST_SUITE_P(Abandoned, OutputRoomTest,
                         ::testing::Combine(::testing::Bool(), ::testing::ValuesIn(kRoomCases)),
                         [](const ::testing::TestParamInfo<std::tuple<bool, RoomCase>> &info) {
                             return std::string(std::get<0>(info.param) ? "Named_" : "Unnamed_") +
                                    std::get<1>(info.param).name;
                         });

// Outputs that cannot be written: refused before anything is written, with
// errno or, for an input that a new file cannot replace, the reason; each
// left as it was, with nothing beside it.
struct Refusal {
    const char *name;
    const char *output;  // below the test's directory
    int error;           // errno, or 0 for a refusal of the input
    const char *reason;  // input_refusal(), or null
    const char *input = "deep.yuv";
};

const Refusal kRefusals[] = {
    {"Directory", "out.yuv", EISDIR, nullptr},
    {"LinkToNothing", "link.yuv", ENOENT, nullptr},
    {"PathThroughAFile", "file.yuv/out.yuv", ENOTDIR, nullptr},
    {"MissingDirectory", "missing/out.yuv", ENOENT, nullptr},
    {"NameEndsWithASlash", "new/", EISDIR, nullptr},
    {"InputWithALongPath", "deep.yuv", 0, "its path is too long for a new file beside it"},
    // Written in place, as every FIFO is: refused before it is opened, which
    // would wait for a reader that never comes.
    {"FifoThatIsTheInput", "fifo.yuv", 0, "it is a FIFO", "fifo.yuv"},
};

void PrintTo(const Refusal &r, std::ostream *os) { *os << r.name; }

class OutputRefusalTest : public ::testing::TestWithParam<Refusal> {};

TEST_P(OutputRefusalTest, LeavesTheOutputAsItWas) {
    const Refusal &r = GetParam();
    testsupport::TempDir dir;
    ASSERT_EQ(mkdir(dir.file("out.yuv").c_str(), 0755), 0);
    ASSERT_EQ(symlink("missing.yuv", dir.file("link.yuv").c_str()), 0);
    testsupport::writeFile(dir.file("file.yuv"), "old");
    // A file whose directory leaves no room for a longer name beside it,
    // named through a symbolic link: the input too.
    std::string deep = dir.file("d");
    ASSERT_EQ(mkdir(deep.c_str(), 0755), 0);
    while (deep.size() < PATH_MAX - 20) {
        deep += "/" + std::string(std::min<size_t>(200, PATH_MAX - 20 - deep.size()), 'd');
        ASSERT_EQ(mkdir(deep.c_str(), 0755), 0);
    }
    testsupport::writeFile(deep + "/in.yuv", "old");
    ASSERT_EQ(symlink((deep + "/in.yuv").c_str(), dir.file("deep.yuv").c_str()), 0);
    ASSERT_EQ(mkfifo(dir.file("fifo.yuv").c_str(), 0644), 0);
    struct stat input;
    ASSERT_EQ(stat(dir.file(r.input).c_str(), &input), 0);
    const std::vector<std::string> before = testsupport::entriesOf(dir.path());

    struct sigaction pipeAction;
    sigaction(SIGPIPE, nullptr, &pipeAction);
    errno = 0;
    FILE *file = begin_output(dir.file(r.output).c_str(), &input);
    const int error = errno;
    sigaction(SIGPIPE, &pipeAction, nullptr);
    EXPECT_EQ(file, nullptr);
    if (file) std::fclose(file);
    if (r.reason) {
        ASSERT_NE(input_refusal(), nullptr);
        EXPECT_STREQ(input_refusal(), r.reason);
    } else {
        EXPECT_EQ(input_refusal(), nullptr);
        EXPECT_EQ(error, r.error) << std::strerror(error);
    }
    EXPECT_EQ(testsupport::entriesOf(dir.path()), before);
    EXPECT_EQ(testsupport::entriesOf(dir.file("out.yuv")), std::vector<std::string>{});
    EXPECT_EQ(testsupport::readFile(dir.file("file.yuv")), "old");
    EXPECT_EQ(testsupport::readFile(deep + "/in.yuv"), "old");
    EXPECT_EQ(testsupport::entriesOf(deep), std::vector<std::string>{"in.yuv"});
}

INSTANTIATE_TEST_SUITE_P(Outputs, OutputRefusalTest, ::testing::ValuesIn(kRefusals),
                         [](const ::testing::TestParamInfo<Refusal> &info) { return info.param.name; });

}  // namespace
