// A temporary board on a filesystem that is nearly full: on a small tmpfs of
// its own, filled by a file of the test's until only so much room is left.
// A run either passes whole or is refused before the program starts, in one
// line that says that the board's filesystem has no room; it never hangs,
// never blames the program, leaves no board behind and leaves the user's
// files (here the NR program's input, which is also its output) as they
// were. Room that a run had and loses while it runs (taken away by the
// test) ends it with one line too. Each case needs a mount namespace of its
// own, and is skipped where none can be made.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "board_fixture.h"
#include "runner_jobs.h"

namespace boardtest {
namespace {

using testsupport::readFile;

const std::string kVaddPassed = bringUp() + "Number of CPU cycles running application in hardware: <cycles>\nTEST PASSED\n";
const std::string kUpToFirmware = OPENED + MAPPED + MAPPED + firmwareLines();

// The NR program's console with its times masked, for comparing two runs.
std::string withoutTimes(const std::string &console) {
    static const std::regex elapsed("elapsed time [0-9]+ ");
    return std::regex_replace(mask(console), elapsed, "elapsed time <t> ");
}

// The one line of a board whose filesystem has no room for a run, on a
// temporary board below MOUNT.
std::regex noRoomForARun(const std::string &mount) {
    return std::regex("board-run: the filesystem of the board " + mount +
                      "/varnix-board-[A-Za-z0-9]{6} has no room for a run: No space left on device\n");
}

class BoardRoom : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        std::filesystem::create_directories(work_.file("results"));
        std::filesystem::create_directories(work_.file("fs"));
    }

    // board-run's command line for a run on a temporary board.
    static std::vector<std::string> runner(const std::string &program, const std::vector<std::string> &args = {}) {
        std::vector<std::string> argv = {testsupport::sourcePath("boardsim/board-run")};
        for (std::string &a : runnerArgs("", program, args)) argv.push_back(std::move(a));
        return argv;
    }

    // Runs SCRIPT with ARGS in the working directory with mounts of its
    // own; false when none can be made here (the test is then skipped).
    bool runScript(const std::string &script, const std::vector<std::string> &args) {
        int status = runWithOwnMounts(script, args, work_.path(), std::chrono::seconds(240));
        if (couldNotMount(status)) return false;
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "wait status " << status;
        return true;
    }
    std::string result(const std::string &name) const { return readFile(work_.file("results/" + name)); }
};

// Mounts a 1 MiB tmpfs at $1 and fills it with the file filler until $2
// bytes are free; runs the command line from $4 on with TMPDIR set to $3,
// in the working directory. Its output, errors and status, the room that
// was free and what the run left on the tmpfs go to results/.
const char kFilledTmpfs[] =
    "m=$1 free=$2 tmpdir=$3; shift 3\n"
    "mount -t tmpfs -o size=1m tmpfs \"$m\" || exit 77\n"
    "fallocate -l $(( $(stat -f -c '%a * %S' \"$m\") - free )) \"$m/filler\" || exit 1\n"
    "echo $(( $(stat -f -c '%a * %S' \"$m\") )) > results/free\n"
    "TMPDIR=$tmpdir \"$@\" < /dev/null > results/out 2> results/err\n"
    "echo $? > results/status\n"
    "ls -A \"$m\" > results/left\n";

enum class Program { Vadd, NrOverItsInput };

struct Level {
    const char *name;
    Program program;
    int freeKiB;      // room left on the board's filesystem
    bool emptyTmpdir; // TMPDIR="" (the tmpfs on /tmp), else TMPDIR names the tmpfs
    bool passes;      // else refused before the program starts
};

// A run on a tmpfs needs 88 KiB: 68 for the pages of the memory image that
// it writes, 4 for each GPIO file's text and 4 for the closing report.
const Level kLevels[] = {
    {"VaddWith4kB", Program::Vadd, 4, false, false},
    {"VaddWith40kB", Program::Vadd, 40, false, false},
    {"VaddWith72kB", Program::Vadd, 72, false, false},
    {"VaddWith84kB", Program::Vadd, 84, false, false},
    {"VaddWith88kB", Program::Vadd, 88, false, true},
    {"VaddWith100kB", Program::Vadd, 100, false, true},
    {"NrOverItsInputWith4kB", Program::NrOverItsInput, 4, false, false},
    {"NrOverItsInputWith40kB", Program::NrOverItsInput, 40, false, false},
    {"NrOverItsInputWith72kB", Program::NrOverItsInput, 72, false, false},
    {"NrOverItsInputWith84kB", Program::NrOverItsInput, 84, false, false},
    {"NrOverItsInputWith88kB", Program::NrOverItsInput, 88, false, true},
    {"NrOverItsInputWith100kB", Program::NrOverItsInput, 100, false, true},
    // An empty TMPDIR means /tmp, as for mktemp.
    {"VaddWithEmptyTmpdirAnd4kB", Program::Vadd, 4, true, false},
    {"VaddWithEmptyTmpdirAnd100kB", Program::Vadd, 100, true, true},
};

void PrintTo(const Level &l, std::ostream *os) { *os << l.name; }

class BoardRoomLevel : public BoardRoom, public ::testing::WithParamInterface<Level> {};

TEST_P(BoardRoomLevel, PassesOrIsRefusedInOneLine) {
    const Level &l = GetParam();
    const std::string mount = l.emptyTmpdir ? "/tmp" : work_.file("fs");
    for (const std::string &used : {testsupport::sourcePath(""), std::string(VARNIX_BUILD_ROOT) + "/"}) {
        if (l.emptyTmpdir && used.rfind("/tmp/", 0) == 0) {
            GTEST_SKIP() << used << " is below /tmp, which this case covers with a filesystem of its own";
        }
    }
    const bool nr = l.program == Program::NrOverItsInput;
    std::string input, reference, referenceOut;
    std::vector<std::string> command = runner("vadd_dma_test");
    if (nr) {
        testsupport::ProcResult made =
            testsupport::runProcess({testsupport::binPath("yuvgen"), work_.file("in.yuv"), "1", "--noise", "20"});
        ASSERT_EQ(made.status, 0) << made.err;
        input = readFile(work_.file("in.yuv"));
        const std::vector<std::string> args = {"in.yuv", "1", "2", "in.yuv"};
        if (l.passes) {
            // The bytes and the console of a run on a board with room.
            put("ref.yuv", input);
            run("video_nr_sobel_test", {"ref.yuv", "1", "2", "ref.yuv"});
            ASSERT_EQ(last_.status, 0) << last_.err;
            reference = readFile(work_.file("ref.yuv"));
            referenceOut = withoutTimes(last_.out);
        }
        command = runner("video_nr_sobel_test", args);
    }
    std::vector<std::string> args = {mount, std::to_string(l.freeKiB * 1024), l.emptyTmpdir ? "" : mount};
    args.insert(args.end(), command.begin(), command.end());
    if (!runScript(kFilledTmpfs, args)) GTEST_SKIP() << "cannot mount a tmpfs in a mount namespace of its own here";

    EXPECT_EQ(result("free"), std::to_string(l.freeKiB * 1024) + "\n");
    EXPECT_EQ(result("left"), "filler\n") << "a temporary board is left";
    if (l.passes) {
        EXPECT_EQ(result("status"), "0\n");
        EXPECT_EQ(result("err"), "");
        if (nr) {
            EXPECT_EQ(withoutTimes(result("out")), referenceOut);
            EXPECT_TRUE(readFile(work_.file("in.yuv")) == reference) << "not the frames of a run with room";
        } else {
            EXPECT_EQ(mask(result("out")), kVaddPassed);
        }
    } else {
        EXPECT_EQ(result("status"), "2\n");
        EXPECT_EQ(result("out"), "");
        EXPECT_TRUE(std::regex_match(result("err"), noRoomForARun(mount))) << result("err");
        if (nr) {
            EXPECT_TRUE(readFile(work_.file("in.yuv")) == input) << "the input has changed";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, BoardRoomLevel, ::testing::ValuesIn(kLevels),
                         [](const ::testing::TestParamInfo<Level> &info) { return info.param.name; });

// Room that the runner kept for a run, taken away by the test while the
// program waits for its first firmware image (f0.dec, a FIFO), with the
// tmpfs then filled to the last byte: what a filesystem that cannot keep
// room, or a program that writes more than the board's programs do, meets.
// $1 the tmpfs, $2 what loses its room: a firmware bank's pages of the
// image, the GPIO export file's or the value file's; the command line from
// $3 on. Results as for kFilledTmpfs.
const char kRoomTaken[] =
    "m=$1 what=$2; shift 2\n"
    "mount -t tmpfs -o size=1m tmpfs \"$m\" || exit 77\n"
    "TMPDIR=$m \"$@\" < /dev/null > results/out 2> results/err &\n"
    "runner=$!\n"
    "n=0\n"
    "until grep -q 'f0\\.dec \\.\\.\\. $' results/out; do\n"
    "  n=$((n + 1)); if [ $n -gt 1200 ]; then kill $runner; exit 1; fi; sleep 0.05\n"
    "done\n"
    "b=$(echo \"$m\"/varnix-board-*)\n"
    "case $what in\n"
    "  image) fallocate -p -o $((0x28000000)) -l 16384 \"$b/mem\" ;;\n"
    "  export) truncate -s 0 \"$b/gpio/export\" ;;\n"
    "  value) truncate -s 0 \"$b/gpio/gpio960/value\" ;;\n"
    "esac || exit 1\n"
    "fallocate -l $(( $(stat -f -c '%a * %S' \"$m\") )) \"$m/filler\" || exit 1\n"
    "echo $(( $(stat -f -c '%a * %S' \"$m\") )) > results/free\n"
    "echo 1 > f0.dec\n"
    "wait $runner; echo $? > results/status\n"
    "ls -A \"$m\" > results/left\n";

struct Taken {
    const char *name;
    const char *what;
    std::string out;      // the console, masked
    const char *err;      // a regular expression; <board> stands for the board
    const char *status;
};

const Taken kTaken[] = {
    {"FirmwareBankPages", "image", OPENED + MAPPED + MAPPED + openLines(4, false),
     "board-run: the filesystem of the board <board> has no room left: its memory image could not grow during "
     "the run\n",
     "2\n"},
    {"GpioExportFile", "export", kUpToFirmware + "Cannot write GPIO to export\n", "", "1\n"},
    {"GpioValueFile", "value", kUpToFirmware + "Cannot write GPIO value\n", "", "1\n"},
};

void PrintTo(const Taken &t, std::ostream *os) { *os << t.name; }

class BoardRoomTaken : public BoardRoom, public ::testing::WithParamInterface<Taken> {};

TEST_P(BoardRoomTaken, EndsTheRunInOneLine) {
    const Taken &t = GetParam();
    std::remove(work_.file("f0.dec").c_str());
    ASSERT_EQ(mkfifo(work_.file("f0.dec").c_str(), 0644), 0);
    const std::string mount = work_.file("fs");
    std::vector<std::string> args = {mount, t.what};
    for (std::string &a : runner("vadd_dma_test")) args.push_back(std::move(a));
    if (!runScript(kRoomTaken, args)) GTEST_SKIP() << "cannot mount a tmpfs in a mount namespace of its own here";

    EXPECT_EQ(result("free"), "0\n");
    EXPECT_EQ(mask(result("out")), t.out);
    const std::string err = std::regex_replace(t.err, std::regex("<board>"), mount + "/varnix-board-[A-Za-z0-9]{6}");
    EXPECT_TRUE(std::regex_match(result("err"), std::regex(err))) << result("err");
    EXPECT_EQ(result("status"), t.status);
    EXPECT_EQ(result("left"), "filler\n") << "a temporary board is left";
}

INSTANTIATE_TEST_SUITE_P(Cases, BoardRoomTaken, ::testing::ValuesIn(kTaken),
                         [](const ::testing::TestParamInfo<Taken> &info) { return info.param.name; });

// A filesystem that cannot keep room ahead (no fallocate): the runner
// checks for as much free room instead, each stretch that a run writes
// rounded up to whole blocks, and one block more for each. $1 the mount
// point, $2 the filesystem: an ext2 of 256 blocks of 4 KiB (on a loop
// device) or a ramfs, which reports no size and is taken as it is; $3 the
// bytes left free, or "all"; the command line from $4 on. Results as for
// kFilledTmpfs.
const char kNoFallocate[] =
    "m=$1 kind=$2 free=$3; shift 3\n"
    "case $kind in\n"
    "  ramfs) mount -t ramfs ramfs \"$m\" || exit 77 ;;\n"
    "  ext2) mke2fs -q -F -t ext2 -b 4096 -m 0 results/ext2.img 256 > /dev/null && mount -o loop results/ext2.img \"$m\" ||\n"
    "    exit 77 ;;\n"
    "esac\n"
    "if [ \"$free\" != all ]; then\n"
    "  head -c $(( $(stat -f -c '%a * %S' \"$m\") - free )) /dev/zero > \"$m/filler\" || exit 1\n"
    "fi\n"
    "TMPDIR=$m \"$@\" < /dev/null > results/out 2> results/err\n"
    "echo $? > results/status\n"
    "ls -A \"$m\" > results/left\n";

struct Unreserved {
    const char *name;
    const char *filesystem;
    const char *free;
    const char *refusal;  // the end of the runner's line; nullptr: the run passes
};

// 2 blocks for the mutex page, 17 for the firmware banks, 2 for each GPIO
// file and 2 for the report.
const char kShortOfBlocks[] = "[0-9]+ bytes free, a run needs 118784";

const Unreserved kUnreserved[] = {
    {"Ext2WithRoom", "ext2", "all", nullptr},
    // Room for the board's directories and files, not for what a run writes.
    {"Ext2With64kB", "ext2", "65536", kShortOfBlocks},
    // Not even for the board's directories.
    {"Ext2With8kB", "ext2", "8192", "No space left on device"},
    {"RamfsOfNoKnownSize", "ramfs", "all", nullptr},
};

void PrintTo(const Unreserved &u, std::ostream *os) { *os << u.name; }

class BoardRoomUnreserved : public BoardRoom, public ::testing::WithParamInterface<Unreserved> {};

TEST_P(BoardRoomUnreserved, IsCheckedForFreeRoom) {
    const Unreserved &u = GetParam();
    const std::string mount = work_.file("fs");
    std::vector<std::string> args = {mount, u.filesystem, u.free};
    for (std::string &a : runner("vadd_dma_test")) args.push_back(std::move(a));
    if (!runScript(kNoFallocate, args))
        GTEST_SKIP() << "cannot mount a " << u.filesystem << " in a mount namespace of its own here";

    const std::string ext2Entries = std::string(u.filesystem) == "ext2" ? "lost+found\n" : "";
    if (!u.refusal) {
        EXPECT_EQ(mask(result("out")), kVaddPassed);
        EXPECT_EQ(result("err"), "");
        EXPECT_EQ(result("status"), "0\n");
        EXPECT_EQ(result("left"), ext2Entries) << "a temporary board is left";
    } else {
        EXPECT_EQ(result("out"), "");
        EXPECT_TRUE(std::regex_match(result("err"), std::regex("board-run: the filesystem of the board " + mount +
                                                               "/varnix-board-[A-Za-z0-9]{6} has no room for a run: " +
                                                               u.refusal + "\n")))
            << result("err");
        EXPECT_EQ(result("status"), "2\n");
        EXPECT_EQ(result("left"), "filler\n" + ext2Entries) << "a temporary board is left";
    }
}

INSTANTIATE_TEST_SUITE_P(Filesystems, BoardRoomUnreserved, ::testing::ValuesIn(kUnreserved),
                         [](const ::testing::TestParamInfo<Unreserved> &info) { return info.param.name; });

}  // namespace
}  // namespace boardtest
