// video_nr_sobel_test run whole on the simulated board with a generated
// 3-frame 1080p video: the output file against the kernels' output tables
// for several strengths, the console log and the hardware calls of every
// frame, the frame counts and strengths that are refused, a count beyond the
// file, and every failure row with what it leaves of the output file.
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "board_fixture.h"
#include "ending_signals.h"
#include "runner_jobs.h"
#include "video_nr_reference.h"

namespace boardtest {
namespace {

using nrref::COLS;
using nrref::Frame;
using nrref::ROWS;

const int FRAMES = 3;
const size_t FRAME_BYTES = 4147200;
const size_t LUMA = size_t(ROWS) * COLS, CHROMA = LUMA / 2;

// Allocations of a run, counted as the board's alloc-fail counts them: the
// two working buffers of read_frames (the 8-bit frame buffer: 3 frame
// arrays, 1 row array, 1080 luma rows, 2 row arrays, 2160 chroma rows; the
// video buffer: per plane a frame array, a row array and 1080 rows), then
// the frames.
const int YUV_BUFFER_ALLOCS = 3 + 1 + 1080 + 2 + 2160;
const int VIDEO_BUFFER_ALLOCS = 3 * (2 + 1080);
const int FIRST_FRAME_ALLOC = YUV_BUFFER_ALLOCS + VIDEO_BUFFER_ALLOCS + 1;

const char USAGE_TAIL[] =
    " in_file #frames  nr_strength out_file\n\n"
    "       in_file        :  Path/name of the input file - must be .yuv 1080 YUV422 format.\n"
    "       frames         :  Number of frames in input file.\n"
    "       nr_strength    :  Noise reduction strength range 0-4:\n"
    "                            0: None\n"
    "                            1: Weak\n"
    "                            2: Medium\n"
    "                            3: Strong\n"
    "                            4: Aggressive\n"
    "       out_file        :  Path/name of the output file - written as yuv.\n";
const char NOT_RECOGNIZED[] = "\nInput file format not recognized!\n";
const char NO_MEMORY[] = "Not enough memory to allocate image buffer!\n";

std::string maskTimes(const std::string &text) {
    static const std::regex elapsed("elapsed time [0-9]+ \n");
    return std::regex_replace(text, elapsed, "elapsed time <t> \n");
}

// The console log of read_frames for count n, up to a failure after
// `allocated` frame allocations (of 2n); -1 for none.
std::string allocLines(int n, int allocated = -1) {
    if (allocated < 0) allocated = 2 * n;
    std::string s;
    for (int i = 0; i < allocated; i++) s += "Alloc frame " + std::to_string(i % n) + "\n";
    return s;
}
std::string readLines(int n) {
    std::string s = allocLines(n);
    for (int k = 0; k < n; k++)
        s += "Reading from disk: frame " + std::to_string(k) + "\nCopying to video\nConverting to YC\n";
    return s + "... finished reading frames.\nelapsed time <t> \n";
}
std::string processLines(int n) {
    std::string s = "Processing " + std::to_string(n) + " frames\n";
    for (int i = 0; i < n; i++) s += "Processing frame " + std::to_string(i) + "\nCalling manr\nelapsed time <t> \n";
    return s + "... processing done.\n";
}
std::string writeLines(int n) {
    std::string s;
    for (int i = 0; i < n; i++) s += "Converting from YC\nWriting to disk: frame " + std::to_string(i) + "\n";
    return s;
}
std::string normalRun(int n) {
    return readLines(n) + processLines(n) + writeLines(n) + "freeing all malloced memory\n";
}

// The two hardware calls of every frame, as the trace records them.
std::string frameCalls(int n) {
    std::string s;
    for (int i = 0; i < n; i++) {
        std::string m = "manr " + std::to_string(2 * i + 1), f = "sobel_filter " + std::to_string(2 * i + 2);
        s += "HW " + m + " START <c>\nXFER " + m + " start control 4\nXFER " + m + " scalar nr_strength 1\n" +
             "XFER " + m + " sg_dma_to_accel yc_in 4147200\nXFER " + m + " sg_dma_to_accel yc_in_prev 4147200\n" +
             "XFER " + m + " direct yc_out 0\nHW " + m + " STOP <c>\n" + "HW " + f + " START <c>\nXFER " + f +
             " start control 4\nXFER " + f + " direct yc_in 0\nXFER " + f + " sg_dma_from_accel yc_out 4147200\n" +
             "HW " + f + " STOP <c>\n";
    }
    return s;
}

// Frame k of a planar 4:2:2 file as the program packs it into YC words.
Frame packFrame(const std::string &file, int k) {
    const unsigned char *p = reinterpret_cast<const unsigned char *>(file.data()) + k * FRAME_BYTES;
    Frame f(LUMA);
    for (int r = 0; r < ROWS; r++)
        for (int c = 0; c < COLS; c++) {
            size_t chroma = (c % 2 ? LUMA + CHROMA : LUMA) + size_t(r) * (COLS / 2) + c / 2;
            f[size_t(r) * COLS + c] = uint16_t(p[size_t(r) * COLS + c] << 8 | p[chroma]);
        }
    return f;
}
std::string unpackFrame(const Frame &f) {
    std::string bytes(FRAME_BYTES, '\0');
    for (int r = 0; r < ROWS; r++)
        for (int c = 0; c < COLS; c++) {
            uint16_t w = f[size_t(r) * COLS + c];
            bytes[size_t(r) * COLS + c] = char(w >> 8);
            bytes[(c % 2 ? LUMA + CHROMA : LUMA) + size_t(r) * (COLS / 2) + c / 2] = char(w & 0xFF);
        }
    return bytes;
}

// Where two frames of planar bytes first differ, for a readable failure.
std::string firstDifference(const std::string &expected, const std::string &actual) {
    if (expected.size() != actual.size())
        return "sizes " + std::to_string(expected.size()) + " and " + std::to_string(actual.size());
    for (size_t i = 0; i < expected.size(); i++)
        if (expected[i] != actual[i]) {
            size_t frame = i / FRAME_BYTES, at = i % FRAME_BYTES;
            const char *plane = at < LUMA ? "Y" : at < LUMA + CHROMA ? "U" : "V";
            size_t inPlane = at < LUMA ? at : (at - LUMA) % CHROMA, width = at < LUMA ? COLS : COLS / 2;
            return "frame " + std::to_string(frame) + " " + plane + " row " + std::to_string(inPlane / width) +
                   " column " + std::to_string(inPlane % width);
        }
    return "";
}

class VideoNrTest : public BoardTest {
protected:
    // One generated clip for the whole suite: a texture moving 2 right and 1
    // down per frame, with noise, so that motion and gains vary.
    static void SetUpTestSuite() {
        clipDir_ = new testsupport::TempDir;
        testsupport::ProcResult r = testsupport::runProcess(
            {testsupport::binPath("yuvgen"), clipDir_->file("clip.yuv"), std::to_string(FRAMES),
             "--shift", "2,1", "--noise", "6"});
        ASSERT_EQ(r.status, 0) << r.err;
        clip_ = new std::string(testsupport::readFile(clipDir_->file("clip.yuv")));
        ASSERT_EQ(clip_->size(), FRAMES * FRAME_BYTES);
        expected_ = new std::map<int, std::string>;
    }
    static void TearDownTestSuite() {
        delete expected_;
        delete clip_;
        delete clipDir_;
        expected_ = nullptr;
        clip_ = nullptr;
        clipDir_ = nullptr;
    }

    // The clip in the working directory, under a name with two dots.
    void SetUp() override {
        BoardTest::SetUp();
        ASSERT_EQ(symlink(clipDir_->file("clip.yuv").c_str(), work_.file("clip.v1.yuv").c_str()), 0);
    }

    testsupport::ProcResult runNr(const std::vector<std::string> &args, int timeoutSeconds = 120) {
        testsupport::ProcResult r = run("video_nr_sobel_test", args, timeoutSeconds);
        last_.out = maskTimes(last_.out);
        return r;
    }
    // The run ended after the whole bring-up (firmware, reset, handshake)
    // with the usage and status 1, without the tear-down; the line that
    // names a mistyped word comes before the usage.
    void expectUsageAfterBringUp(const std::string &wordLine = "") {
        ASSERT_EQ(out().substr(0, bringUp().size()), bringUp());
        EXPECT_EQ(out().substr(bringUp().size(), wordLine.size()), wordLine);
        std::string usage = out().substr(bringUp().size() + wordLine.size());
        EXPECT_EQ(usage.substr(0, 8), "\nUsage: ");
        EXPECT_EQ(usage.substr(usage.size() - sizeof USAGE_TAIL + 1), USAGE_TAIL);
        EXPECT_EQ(last_.status, 1);
        EXPECT_FALSE(tornDown());
    }
    std::string outFile(const std::string &name = "out.yuv") const { return testsupport::readFile(work_.file(name)); }
    bool exists(const std::string &name) const {
        struct stat st;
        return stat(work_.file(name).c_str(), &st) == 0;
    }
    // The entries of the working directory that are none of `known` (nor
    // what every run has there: the board, the firmware images, the clip and
    // the trace): what a run left behind.
    std::set<std::string> leftOver(std::set<std::string> known) const {
        known.insert({".", "..", "board", "f0.dec", "f1.dec", "f2.dec", "f3.dec", "clip.v1.yuv", "sds_trace_data.dat"});
        std::set<std::string> left;
        if (DIR *dir = opendir(work_.path().c_str())) {
            while (struct dirent *e = readdir(dir))
                if (!known.count(e->d_name)) left.insert(e->d_name);
            closedir(dir);
        }
        return left;
    }

    // The output file that the kernels' tables give for the clip, computed
    // once per strength.
    static const std::string &expectedOutput(int strength) {
        auto known = expected_->find(strength);
        if (known != expected_->end()) return known->second;
        std::string &s = (*expected_)[strength];
        Frame first = packFrame(*clip_, 0), previous = first;
        for (int k = 0; k < FRAMES; k++) {
            Frame current = packFrame(*clip_, k);
            s += unpackFrame(nrref::sobel(nrref::manr(current, previous, strength)));
            previous = current;
        }
        return s;
    }

    static testsupport::TempDir *clipDir_;
    static std::string *clip_;
    static std::map<int, std::string> *expected_;
};
testsupport::TempDir *VideoNrTest::clipDir_;
std::string *VideoNrTest::clip_;
std::map<int, std::string> *VideoNrTest::expected_;

class VideoNrStrengthTest : public VideoNrTest, public ::testing::WithParamInterface<int> {};

TEST_P(VideoNrStrengthTest, WritesTheFilteredFrames) {
    const int strength = GetParam();
    runNr({"clip.v1.yuv", "3", std::to_string(strength), "out.yuv"});
    EXPECT_EQ(out(), bringUp() + normalRun(FRAMES));
    EXPECT_EQ(last_.err, "");
    EXPECT_EQ(last_.status, 0);
    EXPECT_TRUE(tornDown());
    std::string t = trace();
    EXPECT_NE(t.find(frameCalls(FRAMES)), std::string::npos) << t;
    EXPECT_NE(t.find("RELEASE buffers 0\n"), std::string::npos) << t;

    std::string written = outFile();
    ASSERT_EQ(written.size(), FRAMES * FRAME_BYTES);
    const std::string &expected = expectedOutput(strength);
    EXPECT_EQ(firstDifference(expected, written), "");
    // Frame 0 is filtered against itself: no motion, nothing to correct.
    EXPECT_EQ(expected.compare(0, FRAME_BYTES, expectedOutput(0), 0, FRAME_BYTES), 0);
    // The clip moves, so a noise reduction changes the later frames.
    EXPECT_EQ(expected.compare(FRAME_BYTES, FRAME_BYTES, expectedOutput(0), FRAME_BYTES, FRAME_BYTES) != 0,
              strength != 0);
}

INSTANTIATE_TEST_SUITE_P(Strengths, VideoNrStrengthTest, ::testing::Values(0, 4, 2),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return "s" + std::to_string(info.param);
                         });

// A count that is not a whole number of at least 1 would write no frames
// over the output, here the input itself: it is refused with the usage
// before anything is read or written.
TEST_F(VideoNrTest, CountsThatAreNotCountsAreRefused) {
    const std::string clip = clip_->substr(0, FRAME_BYTES);
    for (const char *count : {"abc", "12x", "0", "-3", "-99999999999", ""}) {
        SCOPED_TRACE(count);
        put("in.yuv", clip);
        runNr({"in.yuv", count, "4", "in.yuv"});
        expectUsageAfterBringUp(std::string("#frames '") + count + "' is not a whole number of at least 1\n");
        EXPECT_EQ(firstDifference(clip, outFile("in.yuv")), "");
        EXPECT_EQ(leftOver({"in.yuv"}), std::set<std::string>{});
    }
}

// A strength that is not a whole number from 0 to 4, all of the text,
// would run the frames unfiltered or at a strength not asked for and
// report success: it is refused with the usage after the bring-up and the
// firmware, before the input is read or the output touched.
struct BadStrength {
    const char *name;
    const char *argument;
};
void PrintTo(const BadStrength &s, std::ostream *os) { *os << s.name; }

const BadStrength kBadStrengths[] = {
    {"Word", "abc"},      {"AboveFour", "9"},       {"Negative", "-1"},
    {"LowByteIsFour", "260"}, {"TrailingLetter", "4x"}, {"Empty", ""},
};

class VideoNrBadStrengthTest : public VideoNrTest, public ::testing::WithParamInterface<BadStrength> {};

TEST_P(VideoNrBadStrengthTest, IsRefusedWithTheUsage) {
    put("out.yuv", "old");
    runNr({"clip.v1.yuv", "3", GetParam().argument, "out.yuv"});
    expectUsageAfterBringUp(std::string("nr_strength '") + GetParam().argument + "' is not a whole number from 0 to 4\n");
    EXPECT_EQ(outFile(), "old");
    EXPECT_EQ(leftOver({"out.yuv"}), std::set<std::string>{});
    EXPECT_EQ(trace().find("HW manr"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Strengths, VideoNrBadStrengthTest, ::testing::ValuesIn(kBadStrengths),
                         [](const ::testing::TestParamInfo<BadStrength> &info) { return info.param.name; });

// More frames asked than the file holds: 150 is taken as 120, the three
// frames there are read, the fourth fails, named with the file and the
// whole frames that it holds, and the output file stays as it was, with
// nothing beside it.
TEST_F(VideoNrTest, CountBeyondTheFileEndsAtTheFirstMissingFrame) {
    put("out.yuv", "old");
    allowLeaks();
    runNr({"clip.v1.yuv", "150", "4", "out.yuv"});
    std::string expected = bringUp() + allocLines(120);
    for (int k = 0; k < FRAMES; k++)
        expected += "Reading from disk: frame " + std::to_string(k) + "\nCopying to video\nConverting to YC\n";
    expected += "Reading from disk: frame 3\n\n  Error reading from input yuv file!\n"
                "clip.v1.yuv: the file ends after 3 whole frames\n";
    EXPECT_EQ(out(), expected);
    EXPECT_EQ(last_.status, 1);
    EXPECT_FALSE(tornDown());
    EXPECT_EQ(outFile(), "old");
    EXPECT_EQ(leftOver({"out.yuv"}), std::set<std::string>{});
}

TEST_F(VideoNrTest, WrongArgumentCountPrintsUsage) {
    for (const std::vector<std::string> &args :
         {std::vector<std::string>{}, {"clip.v1.yuv", "3", "4"}, {"clip.v1.yuv", "3", "4", "out.yuv", "x"}}) {
        SCOPED_TRACE(args.size());
        runNr(args);
        expectUsageAfterBringUp();
        EXPECT_NE(out().find("video_nr_sobel_test in_file"), std::string::npos);
        EXPECT_FALSE(exists("out.yuv"));
    }
}

// Only an exact "yuv" after the last dot is taken; extensions longer than
// the program's 15-character buffer are refused like any other.
TEST_F(VideoNrTest, RefusesOtherExtensions) {
    for (const char *name : {"clip.YUV", "clip", "clip.yuv.txt", "clip.yuvx", "dir.yuv/clip",
                             "clip.abcdefghijklmno", "clip.abcdefghijklmnop", "clip.yuvyuvyuvyuvyuvyuvyuv"}) {
        SCOPED_TRACE(name);
        runNr({name, "3", "4", "out.yuv"});
        EXPECT_EQ(out(), bringUp() + NOT_RECOGNIZED);
        EXPECT_EQ(last_.status, 1);
        EXPECT_FALSE(tornDown());
        EXPECT_FALSE(exists("out.yuv"));
    }
}

// Names of up to 2047 characters fit the program's name buffers; a longer
// one is refused with the message of a file that cannot be opened or
// created, before anything is read or written.
TEST_F(VideoNrTest, NamesLongerThanTheBuffersAreRefused) {
    auto padded = [](const std::string &name, size_t length) {
        std::string s;
        while (s.size() + name.size() + 2 <= length) s += "./";
        if (s.size() + name.size() < length) s += "/";
        return s + name;
    };
    std::string in2047 = padded("clip.v1.yuv", 2047), out2047 = padded("out.yuv", 2047);
    ASSERT_EQ(in2047.size(), 2047u);
    ASSERT_EQ(out2047.size(), 2047u);
    runNr({in2047, "1", "0", out2047});
    EXPECT_EQ(out(), bringUp() + normalRun(1));
    EXPECT_EQ(last_.status, 0);
    EXPECT_EQ(outFile().size(), FRAME_BYTES);

    std::remove(work_.file("out.yuv").c_str());
    runNr({padded("clip.v1.yuv", 2048), "1", "0", "out.yuv"});
    EXPECT_EQ(out(), bringUp() + "Could not open input yuv file\n");
    EXPECT_EQ(last_.status, 1);
    EXPECT_FALSE(exists("out.yuv"));

    runNr({"clip.v1.yuv", "1", "0", padded("out.yuv", 2048)});
    EXPECT_EQ(out(), bringUp() + "Could not create file for writing\n");
    EXPECT_EQ(last_.status, 1);
    EXPECT_FALSE(exists("out.yuv"));
    EXPECT_FALSE(tornDown());

    runNr({padded("c." + std::string(3000, 'x'), 5000), "1", "0", "out.yuv"});
    EXPECT_EQ(out(), bringUp() + "Could not open input yuv file\n");
}

TEST_F(VideoNrTest, MissingInput) {
    runNr({"none.yuv", "3", "4", "out.yuv"});
    EXPECT_EQ(out(), bringUp() + "Could not open input yuv file\n");
    EXPECT_EQ(last_.status, 1);
    EXPECT_FALSE(tornDown());
    EXPECT_FALSE(exists("out.yuv"));
}

// Every allocation of read_frames and write_frames that can fail, with the
// console log from the first video line on.
TEST_F(VideoNrTest, FailedAllocations) {
    const int f = FIRST_FRAME_ALLOC;
    const struct {
        int allocation;
        std::string log;
    } cases[] = {
        {1, NO_MEMORY},
        {YUV_BUFFER_ALLOCS, NO_MEMORY},
        {YUV_BUFFER_ALLOCS + 1, NO_MEMORY},
        {f - 1, NO_MEMORY},
        {f, allocLines(3, 1) + "unable to allocate frame 0\n"},
        {f + 2, allocLines(3, 3) + "unable to allocate frame 2\n"},
        {f + 3, allocLines(3, 4) + "unable to allocate out frame 0\n"},
        {f + 5, allocLines(3, 6) + "unable to allocate out frame 2\n"},
        {f + 6, allocLines(3) + "unable to allocate tmp frames\n"},
        {f + 7, allocLines(3) + "unable to allocate tmp frames\n"},
        // write_frames' working buffers, allocated before the output file is
        // created.
        {f + 8, readLines(3) + processLines(3) + NO_MEMORY},
        {f + 8 + YUV_BUFFER_ALLOCS, readLines(3) + processLines(3) + NO_MEMORY},
    };
    allowLeaks();
    for (const auto &k : cases) {
        SCOPED_TRACE(k.allocation);
        put("out.yuv", "old");
        inject("alloc-fail " + std::to_string(k.allocation) + "\n");
        runNr({"clip.v1.yuv", "3", "4", "out.yuv"});
        EXPECT_EQ(out(), bringUp() + k.log);
        EXPECT_EQ(last_.status, 1);
        EXPECT_FALSE(tornDown());
        EXPECT_EQ(outFile(), "old");
    }
}

// A frame that cannot be written whole (a full device, a filesystem that
// fills up) and a close that loses the end of the file: each ends the run as
// a failed write, and a regular output stays as it was (none, or "old"),
// with nothing left beside it.
TEST_F(VideoNrTest, FailedWrites) {
    allowLeaks();
    struct Case {
        const char *name;
        const char *output;
        const char *before;  // the regular output's contents before the run; null: there is none
        std::string faults;
        int framesWritten;   // the frames whose writing the log shows before the error
        const char *reason;  // the system's, after the file's name
    };
    const Case cases[] = {
        {"full device", "/dev/full", nullptr, "", 1, "No space left on device"},
        {"close that fails", "out.yuv", nullptr, "fclose-fail out.yuv\n", 3, "Input/output error"},
        {"room for less than a frame", "out.yuv", "old", "no-space out.yuv 1000\n", 1, "No space left on device"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        struct stat full;
        // Without the device a run would create a plain file of that name.
        if (c.output == std::string("/dev/full") && (stat("/dev/full", &full) != 0 || !S_ISCHR(full.st_mode)))
            continue;
        std::remove(work_.file("out.yuv").c_str());
        if (c.before) put("out.yuv", c.before);
        inject(c.faults);
        runNr({"clip.v1.yuv", "3", "4", c.output});
        EXPECT_EQ(out(), bringUp() + readLines(3) + processLines(3) + writeLines(c.framesWritten) +
                             "\n  Error writing to output yuv file!\n" + c.output + ": " + c.reason + "\n");
        EXPECT_EQ(last_.status, 1);
        EXPECT_FALSE(tornDown());
        if (c.before) {
            EXPECT_EQ(outFile(), c.before);
        } else {
            EXPECT_FALSE(exists("out.yuv"));
        }
        EXPECT_EQ(leftOver({"out.yuv"}), std::set<std::string>{});
    }
}


// What the symbolic link PATH points to; empty when it is none.
std::string linkTarget(const std::string &path) {
    char target[PATH_MAX];
    ssize_t n = readlink(path.c_str(), target, sizeof target);
    return n > 0 ? std::string(target, size_t(n)) : std::string();
}

// The input and output files as a user may give them: the input only read,
// so a read-only file or a FIFO will do, and a regular output replaced only
// once every frame is written, so that a run whose output is its input (by
// its name, a symbolic link or a hard link) loses nothing when it fails. The
// input is "in.yuv".
struct FileCase {
    const char *name;
    enum Input { Clip, ReadOnlyClip, FifoOneFrame, Directory } input;
    const char *count;
    const char *output;
    std::string faults;
    std::string log;  // after the bring-up
    int status;
    const char *inputAfter;  // "clip", "filtered" (the frames asked), or null: not looked at
    bool filteredOutput;     // out.yuv holds the frames asked; else there is no out.yuv
    // The output made a link to the input before the run. A symbolic link
    // stays one; a hard link's name holds the filtered frames after a run
    // that ends well (the input's name keeping the clip), the clip after one
    // that fails.
    enum Link { NoLink, Symbolic, Hard } outputLink = NoLink;
};

const std::string kReadFailsAtFrame1 = allocLines(2) +
                                       "Reading from disk: frame 0\nCopying to video\nConverting to YC\n"
                                       "Reading from disk: frame 1\n\n  Error reading from input yuv file!\n"
                                       "in.yuv: the file ends after 1 whole frame\n";

// 6 MiB of room for `output`: frame 0 fits, frame 1 does not.
std::string noRoomForFrame1(const std::string &output) {
    return readLines(3) + processLines(3) + writeLines(2) + "\n  Error writing to output yuv file!\n" + output +
           ": No space left on device\n";
}
const std::string kUnmapFails = normalRun(3) + "Can't unmap memory from user space.\n";
std::string outputCloseFails(const std::string &output) {
    return readLines(3) + processLines(3) + writeLines(3) + "\n  Error writing to output yuv file!\n" + output +
           ": Input/output error\n";
}

const FileCase kFileCases[] = {
    {"ReadOnlyInput", FileCase::ReadOnlyClip, "3", "out.yuv", "", normalRun(3), 0, "clip", true},
    {"FifoInput", FileCase::FifoOneFrame, "1", "out.yuv", "", normalRun(1), 0, nullptr, true},
    // The writer has closed its end: the missing frame is a failed read, not
    // a wait for ever.
    {"FifoInputWithTooFewFrames", FileCase::FifoOneFrame, "2", "out.yuv", "", kReadFailsAtFrame1, 1, nullptr,
     false},
    // Read for update, a directory was refused at the open; it still is.
    {"DirectoryInput", FileCase::Directory, "3", "out.yuv", "", "Could not open input yuv file\n", 1, nullptr,
     false},
    {"SameNameForInputAndOutput", FileCase::Clip, "3", "in.yuv", "", normalRun(3), 0, "filtered", false},
    {"SameNameFrameBufferFails", FileCase::Clip, "3", "in.yuv",
     "alloc-fail " + std::to_string(FIRST_FRAME_ALLOC + 8) + "\n", readLines(3) + processLines(3) + NO_MEMORY, 1,
     "clip", false},
    {"SameNameVideoBufferFails", FileCase::Clip, "3", "in.yuv",
     "alloc-fail " + std::to_string(FIRST_FRAME_ALLOC + 8 + YUV_BUFFER_ALLOCS) + "\n",
     readLines(3) + processLines(3) + NO_MEMORY, 1, "clip", false},
    {"SymlinkToInput", FileCase::Clip, "3", "link.yuv", "", normalRun(3), 0, "filtered", false, FileCase::Symbolic},
    {"HardLinkToInput", FileCase::Clip, "3", "hard.yuv", "", normalRun(3), 0, "clip", false, FileCase::Hard},
    // The output's filesystem fills up during frame 1, or the output's close
    // fails after the last frame (the input's close, under the same name,
    // fails too and loses nothing): the input stays byte for byte.
    {"SameNameNoSpace", FileCase::Clip, "3", "in.yuv", "no-space in.yuv 6291456\n", noRoomForFrame1("in.yuv"), 1, "clip",
     false},
    {"SymlinkToInputNoSpace", FileCase::Clip, "3", "link.yuv", "no-space link.yuv 6291456\n", noRoomForFrame1("link.yuv"), 1,
     "clip", false, FileCase::Symbolic},
    {"HardLinkToInputNoSpace", FileCase::Clip, "3", "hard.yuv", "no-space hard.yuv 6291456\n", noRoomForFrame1("hard.yuv"), 1,
     "clip", false, FileCase::Hard},
    {"SameNameCloseFails", FileCase::Clip, "3", "in.yuv", "fclose-fail in.yuv\n", outputCloseFails("in.yuv"), 1, "clip",
     false},
    {"SymlinkToInputCloseFails", FileCase::Clip, "3", "link.yuv", "fclose-fail link.yuv\n", outputCloseFails("link.yuv"), 1,
     "clip", false, FileCase::Symbolic},
    {"HardLinkToInputCloseFails", FileCase::Clip, "3", "hard.yuv", "fclose-fail hard.yuv\n", outputCloseFails("hard.yuv"), 1,
     "clip", false, FileCase::Hard},
    // The tear-down after the last frame fails: the output takes its place
    // only once nothing of the program can fail any more, so it stays as it
    // was, and so does the input under the same name.
    {"UnmapFails", FileCase::Clip, "3", "out.yuv", "unmap-fail 0x28000000\n", kUnmapFails, 1, "clip", false},
    {"SameNameUnmapFails", FileCase::Clip, "3", "in.yuv", "unmap-fail 0x28000000\n", kUnmapFails, 1, "clip", false},
    {"SymlinkToInputUnmapFails", FileCase::Clip, "3", "link.yuv", "unmap-fail 0x43600000\n", kUnmapFails, 1, "clip",
     false, FileCase::Symbolic},
    // A read-only input is not replaced by its frames either: refused before
    // the first frame is read.
    {"SameNameReadOnly", FileCase::ReadOnlyClip, "3", "in.yuv", "",
     "Could not create file for writing\nin.yuv: Permission denied\n", 1, "clip", false},
    // One FIFO as both: written in place, it would wait for ever for a
    // reader once its frames were read. Refused before the first frame.
    {"FifoAsInputAndOutput", FileCase::FifoOneFrame, "3", "in.yuv", "",
     "Output is the input file and cannot be replaced safely: it is a FIFO\n", 1, nullptr, false},
};

void PrintTo(const FileCase &c, std::ostream *os) { *os << c.name; }

// Writes the first frame of the clip into the FIFO once the program has
// opened it for reading, then closes its end. Gives up at the deadline or
// when the program has gone (the write then fails instead of signalling).
void feedFifo(const std::string &path, const std::string &frame, std::chrono::steady_clock::time_point deadline) {
    sigset_t brokenPipe;
    sigemptyset(&brokenPipe);
    sigaddset(&brokenPipe, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &brokenPipe, nullptr);
    int fd;
    while ((fd = open(path.c_str(), O_WRONLY | O_NONBLOCK)) < 0 && errno == ENXIO &&
           std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (fd < 0) return;
    fcntl(fd, F_SETFL, 0);  // blocking from here
    for (size_t done = 0; done < frame.size();) {
        ssize_t n = write(fd, frame.data() + done, frame.size() - done);
        if (n <= 0) break;
        done += size_t(n);
    }
    close(fd);
}

class VideoNrFileTest : public VideoNrTest, public ::testing::WithParamInterface<FileCase> {};

TEST_P(VideoNrFileTest, EndsAsExpected) {
    const FileCase &c = GetParam();
    const std::string in = work_.file("in.yuv");
    PrivilegesDropped privileges;
    switch (c.input) {
    case FileCase::Clip: put("in.yuv", *clip_); break;
    case FileCase::ReadOnlyClip:
        put("in.yuv", *clip_);
        ASSERT_EQ(chmod(in.c_str(), 0444), 0);
        if (access(in.c_str(), W_OK) == 0 && !privileges.drop()) GTEST_SKIP() << "cannot make a read-only file";
        break;
    case FileCase::FifoOneFrame: ASSERT_EQ(mkfifo(in.c_str(), 0644), 0); break;
    case FileCase::Directory: ASSERT_EQ(mkdir(in.c_str(), 0755), 0); break;
    }
    const std::string output = work_.file(c.output);
    if (c.outputLink == FileCase::Symbolic) {
        ASSERT_EQ(symlink("in.yuv", output.c_str()), 0);
    } else if (c.outputLink == FileCase::Hard) {
        ASSERT_EQ(link(in.c_str(), output.c_str()), 0);
    }
    if (!c.faults.empty()) inject(c.faults);
    if (c.status != 0) allowLeaks();

    const int timeout = 60;
    std::thread feeder;
    if (c.input == FileCase::FifoOneFrame)
        feeder = std::thread(feedFifo, in, clip_->substr(0, FRAME_BYTES),
                             std::chrono::steady_clock::now() + std::chrono::seconds(timeout));
    runNr({"in.yuv", c.count, "4", c.output}, timeout);
    if (feeder.joinable()) feeder.join();

    ASSERT_FALSE(last_.timedOut);
    EXPECT_EQ(out(), bringUp() + c.log);
    EXPECT_EQ(last_.err, "");
    EXPECT_EQ(last_.status, c.status);
    EXPECT_EQ(tornDown(), c.status == 0);

    size_t frames = size_t(std::max(0, std::atoi(c.count)));
    const std::string filtered = expectedOutput(4).substr(0, frames * FRAME_BYTES);
    if (c.inputAfter) {
        std::string now = outFile("in.yuv");
        // Byte for byte: a difference names its frame, plane, row and column.
        EXPECT_EQ(firstDifference(std::string(c.inputAfter) == "clip" ? *clip_ : filtered, now), "");
    }
    if (c.filteredOutput)
        EXPECT_EQ(firstDifference(filtered, outFile()), "");
    else
        EXPECT_FALSE(exists("out.yuv"));
    if (c.outputLink == FileCase::Symbolic) {
        EXPECT_EQ(linkTarget(output), "in.yuv");
    }
    if (c.outputLink == FileCase::Hard) {
        EXPECT_EQ(firstDifference(c.status == 0 ? filtered : *clip_, outFile(c.output)), "");
    }
    EXPECT_EQ(leftOver({"in.yuv", "out.yuv", c.output}), std::set<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Files, VideoNrFileTest, ::testing::ValuesIn(kFileCases),
                         [](const ::testing::TestParamInfo<FileCase> &info) { return info.param.name; });

// Outputs that a run cannot write: refused before the first frame is read,
// as an output that cannot be created, with the file and the reason, and
// left as they were.
TEST_F(VideoNrTest, OutputsThatCannotBeWrittenStayAsTheyAre) {
    const struct {
        const char *name;
        const char *output;
        const char *reason;
        const char *readOnly;  // made read-only: the run needs to be without root's privileges; or null
        void (*prepare)(const std::string &work);
        bool (*unchanged)(const std::string &work);
    } cases[] = {
        {"Directory", "out.yuv", "Is a directory", nullptr, [](const std::string &w) { mkdir((w + "/out.yuv").c_str(), 0755); },
         [](const std::string &w) {
             struct stat st;
             return stat((w + "/out.yuv").c_str(), &st) == 0 && S_ISDIR(st.st_mode);
         }},
        {"LinkToNothing", "out.yuv", "No such file or directory", nullptr,
         [](const std::string &w) { (void)!symlink("missing.yuv", (w + "/out.yuv").c_str()); },
         [](const std::string &w) {
             struct stat st;
             return linkTarget(w + "/out.yuv") == "missing.yuv" && lstat((w + "/missing.yuv").c_str(), &st) != 0;
         }},
        {"PathThroughAFile", "out.yuv/x.yuv", "Not a directory", nullptr,
         [](const std::string &w) { testsupport::writeFile(w + "/out.yuv", "old"); },
         [](const std::string &w) { return testsupport::readFile(w + "/out.yuv") == "old"; }},
        {"ReadOnlyFile", "out.yuv", "Permission denied", "out.yuv",
         [](const std::string &w) {
             testsupport::writeFile(w + "/out.yuv", "old");
             chmod((w + "/out.yuv").c_str(), 0444);
         },
         [](const std::string &w) { return testsupport::readFile(w + "/out.yuv") == "old"; }},
    };
    auto clear = [&] { std::remove(work_.file("out.yuv").c_str()); };
    allowLeaks();
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        clear();
        k.prepare(work_.path());
        PrivilegesDropped privileges;
        // The cases that need it come last.
        if (k.readOnly && access(work_.file(k.readOnly).c_str(), W_OK) == 0 && !privileges.drop()) {
            clear();
            GTEST_SKIP() << "cannot make a file read-only";
        }
        runNr({"clip.v1.yuv", "1", "0", k.output});
        EXPECT_EQ(out(), bringUp() + "Could not create file for writing\n" + k.output + ": " + k.reason + "\n");
        EXPECT_EQ(last_.status, 1);
        EXPECT_TRUE(k.unchanged(work_.path()));
        EXPECT_EQ(leftOver({"out.yuv"}), std::set<std::string>{});
    }
    clear();
}

// An output that cannot be created is found before the first frame is
// read: the run ends at once with the file and the system's reason, and
// leaves nothing anywhere.
struct UncreatableOutput {
    const char *name;
    const char *output;
    const char *reason;
    bool withoutRoot;  // the run needs to be without root's privileges
};

const UncreatableOutput kUncreatableOutputs[] = {
    {"MissingDirectory", "nodir/out.yuv", "No such file or directory", false},
    {"WorkingDirectory", ".", "Is a directory", false},
    {"ProcFilesystem", "/proc/x.yuv", "No such file or directory", false},
    {"ReadOnlyDirectory", "ro/out.yuv", "Permission denied", true},
};

void PrintTo(const UncreatableOutput &c, std::ostream *os) { *os << c.name; }

class VideoNrUncreatableOutputTest : public VideoNrTest, public ::testing::WithParamInterface<UncreatableOutput> {};

TEST_P(VideoNrUncreatableOutputTest, IsFoundBeforeTheFirstFrame) {
    const UncreatableOutput &c = GetParam();
    const std::string ro = work_.file("ro");
    ASSERT_EQ(mkdir(ro.c_str(), 0555), 0);
    PrivilegesDropped privileges;
    if (c.withoutRoot && access(ro.c_str(), W_OK) == 0 && !privileges.drop())
        GTEST_SKIP() << "cannot run without root's privileges";
    allowLeaks();
    runNr({"clip.v1.yuv", "3", "4", c.output});
    EXPECT_EQ(out(), bringUp() + "Could not create file for writing\n" + c.output + ": " + c.reason + "\n");
    EXPECT_EQ(last_.err, "");
    EXPECT_EQ(last_.status, 1);
    EXPECT_FALSE(tornDown());
    EXPECT_EQ(leftOver({"ro"}), std::set<std::string>{});
    EXPECT_EQ(testsupport::entriesOf(ro), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Outputs, VideoNrUncreatableOutputTest, ::testing::ValuesIn(kUncreatableOutputs),
                         [](const ::testing::TestParamInfo<UncreatableOutput> &info) { return info.param.name; });

// A replaced output keeps its permissions, and its owner and group where
// the program may give them (root may); a new one gets what creating it
// gives, 0666 less the umask.
TEST_F(VideoNrTest, OutputPermissions) {
    const uid_t other = 4321;  // an owner and group other than the test's
    const struct {
        const char *name;
        int before;        // the existing output's mode; -1: none
        bool otherOwner;   // the existing output belongs to `other`, group `other` (needs root)
        mode_t after;
    } cases[] = {{"Replaced0600", 0600, false, 0600},
                 {"Replaced0666", 0666, false, 0666},
                 {"New", -1, false, 0640},
                 {"ReplacedOthers", 0604, true, 0604}};
    struct Umask {
        mode_t saved = umask(027);
        ~Umask() { umask(saved); }
    } umaskOfTheRuns;
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        std::remove(work_.file("out.yuv").c_str());
        if (k.otherOwner && geteuid() != 0) {
            std::printf("%s left out: only root can give a file away\n", k.name);
            continue;
        }
        if (k.before >= 0) {
            put("out.yuv", "old");
            if (k.otherOwner) {
                ASSERT_EQ(chown(work_.file("out.yuv").c_str(), other, other), 0);
            }
            ASSERT_EQ(chmod(work_.file("out.yuv").c_str(), mode_t(k.before)), 0);
        }
        runNr({"clip.v1.yuv", "1", "0", "out.yuv"});
        EXPECT_EQ(out(), bringUp() + normalRun(1));
        EXPECT_EQ(last_.status, 0);
        struct stat st;
        ASSERT_EQ(stat(work_.file("out.yuv").c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, k.after);
        EXPECT_EQ(st.st_uid, k.otherOwner ? other : geteuid());
        EXPECT_EQ(st.st_gid, k.otherOwner ? gid_t(other) : getegid());
        EXPECT_EQ(firstDifference(expectedOutput(0).substr(0, FRAME_BYTES), outFile()), "");
        EXPECT_EQ(leftOver({"out.yuv"}), std::set<std::string>{});
    }
}

// The output as a FIFO, read by a reader that takes everything or leaves
// after some bytes. The program holds only a write end: the reader sees the
// end of the frames, and one that leaves makes the next write fail, a
// failed write like any other, not a signal and not a wait for ever.
struct FifoOutputCase {
    const char *name;
    size_t readerTakes;  // bytes the reader takes before it leaves; SIZE_MAX: until the end
    std::string log;     // after the bring-up
    int status;
};

const std::string kWriteFailsAtFrame = readLines(3) + processLines(3) + "Converting from YC\nWriting to disk: frame 0\n";

const FifoOutputCase kFifoOutputCases[] = {
    {"ReaderTakesEverything", SIZE_MAX, normalRun(3), 0},
    {"ReaderLeavesEarly", 1000, kWriteFailsAtFrame + "\n  Error writing to output yuv file!\nout.yuv: Broken pipe\n", 1},
    {"ReaderLeavesAfterTheFirstFrame", FRAME_BYTES,
     kWriteFailsAtFrame +
         "Converting from YC\nWriting to disk: frame 1\n\n  Error writing to output yuv file!\nout.yuv: Broken pipe\n",
     1},
};

void PrintTo(const FifoOutputCase &c, std::ostream *os) { *os << c.name; }

// Reads the FIFO open for reading at fd until `limit` bytes have come or
// the writer has closed its end, then closes it: what it took. Gives up at
// the deadline.
std::string readFifo(int fd, size_t limit, std::chrono::steady_clock::time_point deadline) {
    std::string taken;
    std::vector<char> chunk(1 << 16);
    while (taken.size() < limit && std::chrono::steady_clock::now() < deadline) {
        // Until a writer has come and gone, a FIFO does not report a hang-up.
        struct pollfd p = {fd, POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) continue;
        ssize_t n = read(fd, chunk.data(), std::min(chunk.size(), limit - taken.size()));
        if (n > 0) taken.append(chunk.data(), size_t(n));
        else if (n == 0 || errno != EAGAIN) break;
    }
    close(fd);
    return taken;
}

class VideoNrFifoOutputTest : public VideoNrTest, public ::testing::WithParamInterface<FifoOutputCase> {};

TEST_P(VideoNrFifoOutputTest, EndsAsExpected) {
    const FifoOutputCase &c = GetParam();
    const std::string fifo = work_.file("out.yuv");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0644), 0);
    // Open before the run, so that the program's open for writing finds its
    // reader; closed on exec, so that the program holds no read end of it.
    int fd = open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    if (c.status != 0) allowLeaks();

    const int timeout = 120;
    std::string taken;
    std::thread reader([&] {
        taken = readFifo(fd, c.readerTakes, std::chrono::steady_clock::now() + std::chrono::seconds(timeout));
    });
    runNr({"clip.v1.yuv", "3", "4", "out.yuv"}, timeout);
    reader.join();

    ASSERT_FALSE(last_.timedOut);
    EXPECT_EQ(out(), bringUp() + c.log);
    EXPECT_EQ(last_.err, "");
    EXPECT_EQ(last_.status, c.status);
    EXPECT_EQ(tornDown(), c.status == 0);
    // The bytes of a regular file's, as far as the reader took them.
    const std::string &expected = expectedOutput(4);
    EXPECT_EQ(firstDifference(expected.substr(0, std::min(c.readerTakes, expected.size())), taken), "");
}

INSTANTIATE_TEST_SUITE_P(Fifos, VideoNrFifoOutputTest, ::testing::ValuesIn(kFifoOutputCases),
                         [](const ::testing::TestParamInfo<FifoOutputCase> &info) { return info.param.name; });

// The hidden names that a run of the program gives its new output beside
// the output: while it writes, where the filesystem has no unnamed files;
// else only for the moment of the rename.
std::set<std::string> hiddenFiles(const std::string &dir) {
    std::set<std::string> found;
    if (DIR *d = opendir(dir.c_str())) {
        while (struct dirent *e = readdir(d))
            if (std::string(e->d_name).rfind(".video_nr_sobel_test.", 0) == 0) found.insert(e->d_name);
        closedir(d);
    }
    return found;
}

// Outputs that a new file renamed over them cannot replace. Each is written
// in place, as before there was a new file: status 0 and the frames of a
// fresh run. When it is the input, the run refuses it before the first
// frame is read, with the reason, and the input stays as it was.
struct InPlaceCase {
    const char *name;
    const char *reason;  // of the refusal when the output is the input
    bool withoutRoot;    // the run needs to be without root's privileges
    // Makes the file `file` ("in.yuv" or "out.yuv") of this kind holding
    // `contents`, below the working directory `work`: the name to give the
    // program, and in *dir the directory where the file lies; "" when it
    // cannot, with the reason in *skip.
    std::string (*prepare)(const std::string &work, const std::string &file, const std::string &contents,
                           std::string *dir, std::string *skip);
    void (*clear)(const std::string &work, const std::string &file);
};

const uid_t kOtherUser = 4321, kThirdUser = 4322;

// A directory whose path, with "/in.yuv" or "/out.yuv", just fits PATH_MAX,
// so that no longer name fits beside the file.
std::string deepDirectory(const std::string &work) {
    std::string path = work + "/deep";
    mkdir(path.c_str(), 0755);
    while (path.size() < PATH_MAX - 20) {
        path += "/" + std::string(std::min<size_t>(200, PATH_MAX - 20 - path.size()), 'd');
        mkdir(path.c_str(), 0755);
    }
    return path;
}

const InPlaceCase kInPlaceCases[] = {
    {"BindMountedFile", "it is a mount point", false,
     [](const std::string &w, const std::string &file, const std::string &contents, std::string *dir,
        std::string *skip) -> std::string {
         if (!ownMountNamespace(skip)) return "";
         testsupport::writeFile(w + "/volume.yuv", contents);
         testsupport::writeFile(w + "/" + file, "");
         if (mount((w + "/volume.yuv").c_str(), (w + "/" + file).c_str(), nullptr, MS_BIND, nullptr) != 0) {
             *skip = "cannot bind-mount a file";
             return "";
         }
         *dir = w;
         return file;
     },
     [](const std::string &w, const std::string &file) {
         umount2((w + "/" + file).c_str(), MNT_DETACH);
         std::remove((w + "/" + file).c_str());
         std::remove((w + "/volume.yuv").c_str());
     }},
    {"OtherUsersFileInAStickyDirectory", "it belongs to another user in a sticky directory", true,
     [](const std::string &w, const std::string &file, const std::string &contents, std::string *dir,
        std::string *skip) -> std::string {
         *dir = w + "/sticky";
         mkdir(dir->c_str(), 0755);
         testsupport::writeFile(*dir + "/" + file, contents);
         if (chown(dir->c_str(), kOtherUser, kOtherUser) != 0 || chmod(dir->c_str(), 01777) != 0 ||
             chown((*dir + "/" + file).c_str(), kThirdUser, kThirdUser) != 0 ||
             chmod((*dir + "/" + file).c_str(), 0666) != 0) {
             *skip = "only root can give files away";
             return "";
         }
         return "sticky/" + file;
     },
     [](const std::string &w, const std::string &file) {
         std::remove((w + "/sticky/" + file).c_str());
         std::remove((w + "/sticky").c_str());
     }},
    {"FileInAReadOnlyDirectory", "no new file can be made beside it (Permission denied)", true,
     [](const std::string &w, const std::string &file, const std::string &contents, std::string *dir,
        std::string *) -> std::string {
         *dir = w + "/ro";
         mkdir(dir->c_str(), 0755);
         testsupport::writeFile(*dir + "/" + file, contents);
         chmod(dir->c_str(), 0555);
         return "ro/" + file;
     },
     [](const std::string &w, const std::string &file) {
         chmod((w + "/ro").c_str(), 0755);
         std::remove((w + "/ro/" + file).c_str());
         std::remove((w + "/ro").c_str());
     }},
    // The output named by a symbolic link to a file whose path leaves no
    // room for a longer name beside it.
    {"FileWithALongPath", "its path is too long for a new file beside it", false,
     [](const std::string &w, const std::string &file, const std::string &contents, std::string *dir,
        std::string *) -> std::string {
         *dir = deepDirectory(w);
         testsupport::writeFile(*dir + "/" + file, contents);
         (void)!symlink((*dir + "/" + file).c_str(), (w + "/" + file).c_str());
         return file;
     },
     [](const std::string &w, const std::string &file) {
         std::remove((w + "/" + file).c_str());
         std::error_code ignored;
         std::filesystem::remove_all(w + "/deep", ignored);
     }},
};

void PrintTo(const InPlaceCase &c, std::ostream *os) { *os << c.name; }

class VideoNrInPlaceTest : public VideoNrTest, public ::testing::WithParamInterface<InPlaceCase> {};

TEST_P(VideoNrInPlaceTest, OutputIsWrittenInPlace) {
    const InPlaceCase &c = GetParam();
    std::string dir, skip;
    std::string output = c.prepare(work_.path(), "out.yuv", "old", &dir, &skip);
    if (output.empty()) GTEST_SKIP() << skip;
    PrivilegesDropped privileges;
    if (c.withoutRoot && access(dir.c_str(), W_OK) == 0 && geteuid() == 0 && !privileges.drop()) {
        c.clear(work_.path(), "out.yuv");
        GTEST_SKIP() << "cannot run without root's privileges";
    }
    runNr({"clip.v1.yuv", "1", "0", output});
    EXPECT_EQ(out(), bringUp() + normalRun(1));
    EXPECT_EQ(last_.err, "");
    EXPECT_EQ(last_.status, 0);
    EXPECT_TRUE(tornDown());
    EXPECT_EQ(firstDifference(expectedOutput(0).substr(0, FRAME_BYTES), outFile(output)), "");
    EXPECT_EQ(hiddenFiles(dir), std::set<std::string>{});
    c.clear(work_.path(), "out.yuv");
}

TEST_P(VideoNrInPlaceTest, InputAsOutputIsRefused) {
    const InPlaceCase &c = GetParam();
    const std::string clip = clip_->substr(0, FRAME_BYTES);
    std::string dir, skip;
    std::string input = c.prepare(work_.path(), "in.yuv", clip, &dir, &skip);
    if (input.empty()) GTEST_SKIP() << skip;
    PrivilegesDropped privileges;
    if (c.withoutRoot && geteuid() == 0 && !privileges.drop()) {
        c.clear(work_.path(), "in.yuv");
        GTEST_SKIP() << "cannot run without root's privileges";
    }
    allowLeaks();
    runNr({input, "1", "0", input});
    EXPECT_EQ(out(), bringUp() + "Output is the input file and cannot be replaced safely: " + c.reason + "\n");
    EXPECT_EQ(last_.err, "");
    EXPECT_EQ(last_.status, 1);
    EXPECT_FALSE(tornDown());
    EXPECT_EQ(firstDifference(clip, outFile(input)), "");
    EXPECT_EQ(hiddenFiles(dir), std::set<std::string>{});
    c.clear(work_.path(), "in.yuv");
}

INSTANTIATE_TEST_SUITE_P(Outputs, VideoNrInPlaceTest, ::testing::ValuesIn(kInPlaceCases),
                         [](const ::testing::TestParamInfo<InPlaceCase> &info) { return info.param.name; });

// A rename onto the output that fails although nothing showed that it
// would (a mount or a rule that the program cannot see beforehand) ends the
// run after the tear-down with its reason, the output, whether the input or
// not, as it was, and nothing beside it: the old output changes only by the
// rename.
const char RENAME_FAILED[] = "\n  Could not replace the output yuv file (Device or resource busy): it is as it was.\n";

TEST_F(VideoNrTest, RenameThatFailsAllTheSame) {
    const std::string clip = clip_->substr(0, FRAME_BYTES);
    allowLeaks();
    for (const char *output : {"out.yuv", "in.yuv"}) {
        SCOPED_TRACE(output);
        put("in.yuv", clip);
        put("out.yuv", "old");
        inject(std::string("rename-fail ") + output + "\n");
        runNr({"in.yuv", "1", "0", output});
        EXPECT_EQ(out(), bringUp() + normalRun(1) + RENAME_FAILED);
        EXPECT_EQ(last_.err, "");
        EXPECT_EQ(last_.status, 1);
        EXPECT_TRUE(tornDown());
        EXPECT_EQ(firstDifference(clip, outFile("in.yuv")), "");
        EXPECT_EQ(outFile("out.yuv"), "old");
        EXPECT_EQ(leftOver({"in.yuv", "out.yuv"}), std::set<std::string>{});
    }
}

// The same on a filesystem that has room for the new output but not for a
// copy of it beside the old one (20 MB holding 1 MB, three frames of 4 MB
// written), the output named through a symbolic link: with an unnamed new
// file and with a named one.
TEST_F(VideoNrTest, RenameThatFailsOnANearlyFullDisk) {
    std::string skip;
    if (!ownMountNamespace(&skip)) GTEST_SKIP() << skip;
    const std::string disk = work_.file("disk");
    ASSERT_EQ(mkdir(disk.c_str(), 0755), 0);
    ASSERT_EQ(mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=20m"), 0) << strerror(errno);
    const std::string old(1 << 20, 'o');
    testsupport::writeFile(disk + "/real.yuv", old);
    ASSERT_EQ(symlink("disk/real.yuv", work_.file("lnk.yuv").c_str()), 0);
    allowLeaks();
    for (const char *faults : {"", "no-tmpfile\n"}) {
        SCOPED_TRACE(faults);
        inject(std::string("rename-fail real.yuv\n") + faults);
        runNr({"clip.v1.yuv", "3", "4", "lnk.yuv"});
        EXPECT_EQ(out(), bringUp() + normalRun(3) + RENAME_FAILED);
        EXPECT_EQ(last_.status, 1);
        EXPECT_TRUE(testsupport::readFile(disk + "/real.yuv") == old);
        EXPECT_EQ(linkTarget(work_.file("lnk.yuv")), "disk/real.yuv");
        EXPECT_EQ(hiddenFiles(disk), std::set<std::string>{});
        EXPECT_EQ(leftOver({"disk", "lnk.yuv"}), std::set<std::string>{});
    }
    umount2(disk.c_str(), MNT_DETACH);
}

// A disk that the new output fills (a tmpfs of 10 MB holding the 8 MB
// input, output = input): the run ends with its own lines and status 1,
// the input as it was and nothing beside it. The new file gives its room
// back as the run fails, so that the runtime's trace, written as the
// process ends, still fits: with an unnamed new file and with a named one.
struct FullDiskCase {
    const char *name;
    const char *faults;
};

const FullDiskCase kFullDiskCases[] = {{"UnnamedNewFile", ""}, {"NamedNewFile", "no-tmpfile\n"}};

void PrintTo(const FullDiskCase &c, std::ostream *os) { *os << c.name; }

class VideoNrFullDiskTest : public VideoNrTest, public ::testing::WithParamInterface<FullDiskCase> {};

TEST_P(VideoNrFullDiskTest, EndsWithItsOwnStatus) {
    std::string skip;
    if (!workOnTmpfs("10m", &skip)) GTEST_SKIP() << skip;
    const std::string clip = clip_->substr(0, 2 * FRAME_BYTES);
    put("in.yuv", clip);
    inject(GetParam().faults);
    allowLeaks();
    runNr({"in.yuv", "2", "4", "in.yuv"});
    EXPECT_EQ(out(), bringUp() + readLines(2) + processLines(2) +
                         "Converting from YC\nWriting to disk: frame 0\n\n  Error writing to output yuv file!\n"
                         "in.yuv: No space left on device\n");
    EXPECT_EQ(last_.err, "");
    EXPECT_EQ(last_.status, 1);
    EXPECT_NE(trace(), "");
    EXPECT_FALSE(tornDown());
    EXPECT_EQ(firstDifference(clip, outFile("in.yuv")), "");
    EXPECT_EQ(leftOver({"in.yuv"}), std::set<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Disks, VideoNrFullDiskTest, ::testing::ValuesIn(kFullDiskCases),
                         [](const ::testing::TestParamInfo<FullDiskCase> &info) { return info.param.name; });

// Output = input in a directory that the run may write and search but not
// read (0733, another user's): the new file takes its place and goes to the
// disk without a read of the directory, and the run ends well.
TEST_F(VideoNrTest, OutputInADirectoryThatCannotBeRead) {
    const std::string dir = work_.file("wx");
    ASSERT_EQ(mkdir(dir.c_str(), 0755), 0);
    testsupport::writeFile(dir + "/clip.yuv", clip_->substr(0, FRAME_BYTES));
    const uid_t other = 4321;
    PrivilegesDropped privileges;
    if (geteuid() == 0 ? chown(dir.c_str(), other, other) != 0 || !privileges.drop() : false)
        GTEST_SKIP() << "cannot run without root's privileges in another user's directory";
    ASSERT_EQ(chmod(dir.c_str(), 0733), 0);
    if (geteuid() != 0) {
        // The test's own user owns the directory: its owner's bits say the same.
        ASSERT_EQ(chmod(dir.c_str(), 0300), 0);
    }
    runNr({"wx/clip.yuv", "1", "0", "wx/clip.yuv"});
    chmod(dir.c_str(), 0755);
    EXPECT_EQ(out(), bringUp() + normalRun(1));
    EXPECT_EQ(last_.err, "");
    EXPECT_EQ(last_.status, 0);
    EXPECT_EQ(firstDifference(expectedOutput(0).substr(0, FRAME_BYTES), outFile("wx/clip.yuv")), "");
    EXPECT_EQ(hiddenFiles(dir), std::set<std::string>{});
}

#ifdef VARNIX_SANITIZED
const bool kSanitized = true;
#else
const bool kSanitized = false;
#endif

// The pid of the runner's program (under the ARM build, its emulator's).
pid_t programOf(pid_t runner) {
    std::string children =
        testsupport::readFile("/proc/" + std::to_string(runner) + "/task/" + std::to_string(runner) + "/children");
    return children.empty() ? -1 : pid_t(std::atol(children.c_str()));
}

// A signal's name as a test name: TERM, RTMIN_3.
std::string signalName(int sig) {
    if (sig >= SIGRTMIN && sig <= SIGRTMAX) return "RTMIN_" + std::to_string(sig - SIGRTMIN);
    const char *abbrev = sigabbrev_np(sig);
    return abbrev ? abbrev : std::to_string(sig);
}

// The ways a run can end while its new output exists, each of which leaves
// the output (here the input itself) as it was and nothing beside it.
struct Ending {
    enum How {
        ClosedPipe,       // the reader of the console leaves during the write
        SignalToRunner,   // which passes it on to the program
        SignalInProgram,  // a fault of the program's own
        RenameFails,
    } how;
    int signal;
    std::string name;
};

std::vector<Ending> endings() {
    std::vector<Ending> list = {{Ending::ClosedPipe, SIGPIPE, "ClosedPipe"}, {Ending::RenameFails, 0, "RenameFails"}};
    int sigs[MAX_ENDING_SIGNALS];
    int n = ending_signals(sigs, MAX_ENDING_SIGNALS);
    for (int i = 0; i < n; i++) {
        bool fault = is_fault_signal(sigs[i]);
        list.push_back({fault ? Ending::SignalInProgram : Ending::SignalToRunner, sigs[i],
                        std::string(fault ? "Fault" : "Signal") + signalName(sigs[i])});
    }
    return list;
}

// With a new file that has no name, or, on a filesystem without unnamed
// files, a hidden one.
using EndingCase = std::tuple<bool, Ending>;
void PrintTo(const Ending &e, std::ostream *os) { *os << e.name; }

class VideoNrEndingTest : public VideoNrTest, public ::testing::WithParamInterface<EndingCase> {
protected:
    // Starts the run as a terminal's foreground job with its console going
    // to the pipe whose write end is `console` (or to the log) and its
    // errors to the log.
    pid_t start(int frames, int console = -1) {
        std::vector<std::string> args =
            runnerArgs(board_, "video_nr_sobel_test", {"in.yuv", std::to_string(frames), "0", "in.yuv"});
        return startAsForegroundJob(args, work_.path(), {}, work_.file("log"), console);
    }

    // Waits until the log shows the first frame's write; the log then.
    std::string waitForTheWrite() {
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        std::string log;
        while ((log = testsupport::readFile(work_.file("log"))).find("Writing to disk: frame 0\n") ==
                   std::string::npos &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        return log;
    }

    // A run whose reader of the console leaves while the frames are
    // written: the pipe is filled beforehand but for room enough for the
    // console up to the first frame's write and a little more (as a run of
    // the same program showed it), so that the program waits on it in the
    // middle of the write until the reader closes its end. The runner's wait
    // status.
    int runWithAReaderThatLeaves() {
        run("video_nr_sobel_test", {"in.yuv", "3", "0", "sized.yuv"});
        std::remove(work_.file("sized.yuv").c_str());
        size_t before = last_.out.find("Converting from YC\n");
        if (last_.status != 0 || before == std::string::npos) {
            ADD_FAILURE() << "the run that sizes the console failed: " << last_.out;
            return -1;
        }
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) return -1;
        int capacity = fcntl(fds[0], F_GETPIPE_SZ);
        size_t room = before + 60;
        std::string filler(size_t(capacity) - room, 'x');
        if (write(fds[1], filler.data(), filler.size()) != ssize_t(filler.size())) return -1;
        pid_t pid = start(3, fds[1]);
        close(fds[1]);
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        int waiting = 0;
        while (ioctl(fds[0], FIONREAD, &waiting) == 0 && waiting < capacity - 64 &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        close(fds[0]);
        return waitOrKillGroup(pid, std::chrono::seconds(120));
    }
};

TEST_P(VideoNrEndingTest, LeavesTheOutputAsItWas) {
    const bool named = std::get<0>(GetParam());
    const Ending &ending = std::get<1>(GetParam());
    // qemu-user keeps the host's lowest real-time signals for itself and
    // gives the program's real-time signals other host numbers: those two,
    // sent by number from the host, never reach the program as themselves.
    const char *armBuild = std::getenv("VARNIX_BOARD_TEST_ARM");
    if (armBuild && *armBuild && ending.signal >= SIGRTMIN && ending.signal <= SIGRTMIN + 1)
        GTEST_SKIP() << "the ARM emulator takes this real-time signal for itself";
    put("in.yuv", *clip_);
    put("log", "");
    std::string faults = named ? "no-tmpfile\n" : "";
    if (ending.how == Ending::RenameFails) faults += "rename-fail in.yuv\n";
    if (ending.how == Ending::SignalToRunner || ending.how == Ending::SignalInProgram)
        faults += "stall in.yuv 2000000\n";
    inject(faults);

    if (ending.how == Ending::RenameFails) {
        allowLeaks();
        runNr({"in.yuv", "1", "0", "in.yuv"});
        EXPECT_EQ(out(), bringUp() + normalRun(1) + RENAME_FAILED);
        EXPECT_EQ(last_.status, 1);
    } else if (ending.how == Ending::ClosedPipe) {
        int status = runWithAReaderThatLeaves();
        std::string log = testsupport::readFile(work_.file("log"));
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGPIPE) << status << "\n" << log;
    } else {
        pid_t pid = start(1);
        ASSERT_GT(pid, 0);
        std::string log = waitForTheWrite();
        // A named new file is there while the frames are written; an unnamed
        // one is not to be seen.
        EXPECT_EQ(hiddenFiles(work_.path()).size(), named ? 1u : 0u) << log;
        pid_t target = ending.how == Ending::SignalToRunner ? pid : programOf(pid);
        ASSERT_GT(target, 0);
        kill(target, ending.signal);
        int status = waitOrKillGroup(pid, std::chrono::seconds(60));
        log = testsupport::readFile(work_.file("log"));
        ASSERT_NE(status, -1) << log;
        if (ending.signal == SIGSEGV || ending.signal == SIGBUS) {
            // The platform runtime's handler reports it and ends the program.
            EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 255) << status << "\n" << log;
            EXPECT_NE(log.find("illegal memory access"), std::string::npos) << log;
        } else if (ending.how == Ending::SignalInProgram && kSanitized) {
            // The sanitizer's handler may report a fault and exit.
            EXPECT_TRUE(WIFSIGNALED(status) ? WTERMSIG(status) == ending.signal : WEXITSTATUS(status) != 0)
                << status << "\n" << log;
        } else {
            // The runner ends by the signal that ended the program, or that
            // it passed on.
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == ending.signal) << status << "\n" << log;
        }
    }
    EXPECT_EQ(firstDifference(*clip_, outFile("in.yuv")), "");
    EXPECT_EQ(leftOver({"in.yuv", "log"}), std::set<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Endings, VideoNrEndingTest, ::testing::Combine(::testing::Bool(), ::testing::ValuesIn(endings())),
                         [](const ::testing::TestParamInfo<EndingCase> &info) {
                             return std::string(std::get<0>(info.param) ? "Named" : "Unnamed") + "_" +
                                    std::get<1>(info.param).name;
                         });

}  // namespace
}  // namespace boardtest
