// yuvgen run as a program: the layout and motion of its frames, its noise,
// and its refusals.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "runproc.h"

namespace {

using testsupport::binPath;
using testsupport::readFile;
using testsupport::runProcess;

const int W = 1920, H = 1080, CW = 960;
const size_t FRAME = 4147200;

// Sample of plane 0 (Y), 1 (U) or 2 (V) of frame f in a planar 4:2:2 file.
struct Video {
    std::string bytes;
    int at(int f, int plane, int x, int y) const {
        size_t offset = FRAME * f + (plane == 0 ? size_t(y) * W + x : size_t(W) * H + size_t(plane - 1) * CW * H + size_t(y) * CW + x);
        return (unsigned char)bytes[offset];
    }
};

class Yuvgen : public ::testing::Test {
protected:
    testsupport::ProcResult gen(const std::vector<std::string> &args) {
        std::vector<std::string> argv = {binPath("yuvgen")};
        argv.insert(argv.end(), args.begin(), args.end());
        return runProcess(argv);
    }
    Video make(const std::string &name, const std::vector<std::string> &args) {
        std::vector<std::string> all = {dir_.file(name)};
        all.insert(all.end(), args.begin(), args.end());
        testsupport::ProcResult r = gen(all);
        EXPECT_EQ(r.status, 0) << r.err;
        return Video{readFile(dir_.file(name))};
    }
    bool exists(const std::string &name) const {
        struct stat st;
        return stat(dir_.file(name).c_str(), &st) == 0;
    }
    testsupport::TempDir dir_;
};

struct Shift {
    const char *name;
    int dx, dy;
};

void PrintTo(const Shift &s, std::ostream *os) { *os << s.name; }

class YuvgenShift : public Yuvgen, public ::testing::WithParamInterface<Shift> {};

// Frame 1 is frame 0 moved by the shift: every luma sample, and the chroma
// samples when the horizontal shift is a whole number of chroma columns.
TEST_P(YuvgenShift, SecondFrameIsTheFirstMoved) {
    const Shift s = GetParam();
    Video v = make("v.yuv", {"2", "--shift", std::to_string(s.dx) + "," + std::to_string(s.dy)});
    ASSERT_EQ(v.bytes.size(), 2 * FRAME);
    for (int y = 0; y < H; y++) {
        int y0 = y - s.dy;
        if (y0 < 0 || y0 >= H) continue;
        for (int x = 0; x < W; x++) {
            int x0 = x - s.dx;
            if (x0 < 0 || x0 >= W) continue;
            ASSERT_EQ(v.at(1, 0, x, y), v.at(0, 0, x0, y0)) << x << "," << y;
        }
        if (s.dx % 2) continue;
        for (int c = 0; c < CW; c++) {
            int c0 = c - s.dx / 2;
            if (c0 < 0 || c0 >= CW) continue;
            ASSERT_EQ(v.at(1, 1, c, y), v.at(0, 1, c0, y0));
            ASSERT_EQ(v.at(1, 2, c, y), v.at(0, 2, c0, y0));
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Shifts, YuvgenShift,
                         ::testing::Values(Shift{"Right1", 1, 0}, Shift{"Down1", 0, 1}, Shift{"Left3Down2", -3, 2},
                                           Shift{"Right4Up5", 4, -5}),
                         testsupport::RowName());

// Without a shift every frame is the same, and the texture varies in both
// directions (an optical-flow test needs gradients in x and in y).
TEST_F(Yuvgen, StillVideoRepeatsOneTexturedFrame) {
    Video v = make("still.yuv", {"3"});
    ASSERT_EQ(v.bytes.size(), 3 * FRAME);
    EXPECT_EQ(v.bytes.substr(0, FRAME), v.bytes.substr(FRAME, FRAME));
    EXPECT_EQ(v.bytes.substr(0, FRAME), v.bytes.substr(2 * FRAME, FRAME));
    long dxSum = 0, dySum = 0;
    for (int y = 1; y < H; y++)
        for (int x = 1; x < W; x++) {
            dxSum += std::abs(v.at(0, 0, x, y) - v.at(0, 0, x - 1, y));
            dySum += std::abs(v.at(0, 0, x, y) - v.at(0, 0, x, y - 1));
        }
    EXPECT_GT(dxSum, long(W) * H);  // more than one step per pixel on average
    EXPECT_GT(dySum, long(W) * H);
    EXPECT_NE(v.at(0, 1, 10, 10), v.at(0, 1, 500, 700));
}

TEST_F(Yuvgen, NoiseStaysWithinItsAmplitudeAndFollowsTheSeed) {
    Video clean = make("clean.yuv", {"2", "--shift", "1,1"});
    EXPECT_EQ(make("zero.yuv", {"2", "--shift", "1,1", "--noise", "0", "--seed", "9"}).bytes, clean.bytes);
    Video noisy = make("noisy.yuv", {"2", "--noise", "6", "--shift", "1,1", "--seed", "5"});
    ASSERT_EQ(noisy.bytes.size(), clean.bytes.size());
    size_t changed = 0;
    for (size_t i = 0; i < clean.bytes.size(); i++) {
        int d = (unsigned char)noisy.bytes[i] - (unsigned char)clean.bytes[i];
        ASSERT_LE(std::abs(d), 6) << i;
        changed += d != 0;
    }
    EXPECT_GT(changed, clean.bytes.size() / 2);
    EXPECT_EQ(make("again.yuv", {"2", "--shift", "1,1", "--noise", "6", "--seed", "5"}).bytes, noisy.bytes);
    EXPECT_NE(make("other.yuv", {"2", "--shift", "1,1", "--noise", "6", "--seed", "6"}).bytes, noisy.bytes);
}

struct BadArgs {
    const char *name;
    std::vector<std::string> args;  // after the output file name
    const char *message;
};

void PrintTo(const BadArgs &b, std::ostream *os) { *os << b.name; }

class YuvgenRefuses : public Yuvgen, public ::testing::WithParamInterface<BadArgs> {};

TEST_P(YuvgenRefuses, WithUsageAndStatus2AndNoFile) {
    std::vector<std::string> args = {dir_.file("out.yuv")};
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    testsupport::ProcResult r = gen(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err.rfind(std::string("yuvgen: ") + GetParam().message + "\nusage: yuvgen OUT.yuv FRAMES", 0), 0u)
        << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_FALSE(exists("out.yuv"));
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, YuvgenRefuses,
    ::testing::Values(BadArgs{"NoFrameCount", {}, "expected OUT.yuv and FRAMES"},
                      BadArgs{"ZeroFrames", {"0"}, "bad frame count '0'"},
                      BadArgs{"NegativeFrames", {"-1"}, "bad frame count '-1'"},
                      BadArgs{"FrameCountWithALetter", {"2x"}, "bad frame count '2x'"},
                      BadArgs{"TooManyFrames", {"100001"}, "bad frame count '100001'"},
                      BadArgs{"FrameCountBeyondAnyInteger", {"99999999999999999999"}, "bad frame count '99999999999999999999'"},
                      BadArgs{"ShiftWithoutDy", {"2", "--shift", "1"}, "bad shift '1'"},
                      BadArgs{"ShiftWithAnEmptyDy", {"2", "--shift", "1,"}, "bad shift '1,'"},
                      BadArgs{"ShiftOfThreeParts", {"2", "--shift", "1,2,3"}, "bad shift '1,2,3'"},
                      BadArgs{"ShiftTooLarge", {"2", "--shift", "100001,0"}, "bad shift '100001,0'"},
                      BadArgs{"NoiseAbove255", {"2", "--noise", "256"}, "bad noise amplitude '256'"},
                      BadArgs{"NegativeNoise", {"2", "--noise", "-1"}, "bad noise amplitude '-1'"},
                      BadArgs{"NegativeSeed", {"2", "--seed", "-4"}, "bad seed '-4'"},
                      BadArgs{"NoiseWithoutAValue", {"2", "--noise"}, "--noise needs a value"}),
    testsupport::RowName());

// An unknown option is named in one line with a pointer to --help, wherever it
// stands and whether or not a value follows it.
TEST_F(Yuvgen, UnknownOptionIsNamedInOneLine) {
    const std::vector<std::vector<std::string>> cases = {
        {"2", "--speed", "3"}, {"2", "--speed"}, {"--speed", "2"}, {"2", "--shift=1,1"}};
    for (const auto &args : cases) {
        SCOPED_TRACE(args[0] + " " + args[1]);
        std::vector<std::string> all = {dir_.file("out.yuv")};
        all.insert(all.end(), args.begin(), args.end());
        testsupport::ProcResult r = gen(all);
        EXPECT_EQ(r.status, 2);
        const std::string option = args[0] == "2" ? args[1] : args[0];
        EXPECT_EQ(r.err, "yuvgen: unknown option " + option + " (see yuvgen --help)\n");
        EXPECT_EQ(r.out, "");
        EXPECT_FALSE(exists("out.yuv"));
    }
}

// A word that begins with a dash is an option, so that a mistyped one is
// named instead of becoming the output's name: only after -- may a file name
// begin with a dash, and - alone is standard output. Each run is made in the
// test's directory, where a stray file would show; nothing is created on a
// refusal.
TEST_F(Yuvgen, WordsThatBeginWithADash) {
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string message;  // the first line of standard error
        bool usage;           // the usage follows it
        std::vector<std::string> files;
        size_t outBytes;
    } cases[] = {
        {{"-x", "1"}, 2, "yuvgen: unknown option -x (see yuvgen --help)", false, {}, 0},
        {{"-s", "1"}, 2, "yuvgen: unknown option -s (see yuvgen --help)", false, {}, 0},
        {{"out.yuv", "1", "-x"}, 2, "yuvgen: unknown option -x (see yuvgen --help)", false, {}, 0},
        {{"-1", "2"}, 2, "yuvgen: unknown option -1 (see yuvgen --help)", false, {}, 0},
        {{"out.yuv", "-2"}, 2, "yuvgen: bad frame count '-2'", true, {}, 0},
        {{"--", "1"}, 2, "yuvgen: expected OUT.yuv and FRAMES", true, {}, 0},
        {{"--", "out.yuv", "1", "--seed", "2"}, 2, "yuvgen: unexpected word '--seed' after OUT.yuv and FRAMES (see yuvgen --help)", false, {}, 0},
        {{"out.yuv", "1", "extra"}, 2, "yuvgen: unexpected word 'extra' after OUT.yuv and FRAMES (see yuvgen --help)", false, {}, 0},
        {{"out.yuv", "1", "-"}, 2, "yuvgen: unexpected word '-' after OUT.yuv and FRAMES (see yuvgen --help)", false, {}, 0},
        {{"out.yuv", "1", ""}, 2, "yuvgen: unexpected word '' after OUT.yuv and FRAMES (see yuvgen --help)", false, {}, 0},
        {{"-", "1"}, 0, "", false, {}, FRAME},
        {{"--", "-", "1"}, 0, "", false, {}, FRAME},
        {{"--", "-x", "1"}, 0, "", false, {"-x"}, 0},
        {{"out.yuv", "--", "1"}, 0, "", false, {"out.yuv"}, 0},
        {{"./-", "1"}, 0, "", false, {"-"}, 0},
    };
    const std::string still = make("still.yuv", {"1"}).bytes;
    ASSERT_EQ(std::remove(dir_.file("still.yuv").c_str()), 0);
    for (const auto &c : cases) {
        std::string shown;
        for (const auto &a : c.args) shown += " " + a;
        SCOPED_TRACE(shown);
        std::vector<std::string> argv = {binPath("yuvgen")};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        testsupport::ProcOptions opts;
        opts.cwd = dir_.path();
        testsupport::ProcResult r = runProcess(argv, opts);
        EXPECT_EQ(r.status, c.status);
        const size_t end = r.err.find('\n');
        EXPECT_EQ(r.err.substr(0, end), c.message);
        if (c.usage) {
            EXPECT_EQ(r.err.compare(end + 1, 13, "usage: yuvgen"), 0) << r.err;
        } else {
            EXPECT_EQ(end == std::string::npos ? 0 : end + 1, r.err.size()) << r.err;
        }
        EXPECT_EQ(r.out.size(), c.outBytes);
        if (c.outBytes) {
            EXPECT_TRUE(r.out == still);
        }
        EXPECT_EQ(testsupport::entriesOf(dir_.path()), c.files);
        for (const auto &f : c.files) {
            EXPECT_TRUE(readFile(dir_.file(f)) == still) << f;
            std::remove(dir_.file(f).c_str());
        }
    }

    // Standard output that cannot take the video fails the run.
    const std::string command = "exec \"$0\" - 1 >/dev/full";
    testsupport::ProcResult r = runProcess({"/bin/sh", "-c", command, binPath("yuvgen")});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "yuvgen: cannot write standard output: No space left on device\n");
}

TEST_F(Yuvgen, UncreatableOutputFails) {
    testsupport::ProcResult r = gen({dir_.path(), "1"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "yuvgen: cannot create " + dir_.path() + ": Is a directory\n");
    r = gen({dir_.file("missing/v.yuv"), "1"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "yuvgen: cannot create " + dir_.file("missing/v.yuv") + ": No such file or directory\n");
}

// A write that stops short (here at a file-size limit of 512000 bytes, less
// than one frame) is an error, and the incomplete file does not stay behind.
TEST_F(Yuvgen, ShortWriteFailsAndRemovesTheFile) {
    std::string out = dir_.file("cut.yuv");
    testsupport::ProcResult r =
        runProcess({"/bin/sh", "-c", "trap '' XFSZ; ulimit -f 1000; exec \"$0\" \"$1\" 2", binPath("yuvgen"), out});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "yuvgen: cannot write " + out + ": File too large\n");
    EXPECT_FALSE(exists("cut.yuv"));
}

TEST_F(Yuvgen, HelpGoesToStandardOutput) {
    testsupport::ProcResult r = gen({"--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("usage: yuvgen OUT.yuv FRAMES [--shift DX,DY] [--noise AMPLITUDE] [--seed N]\n", 0), 0u);
}

}  // namespace
