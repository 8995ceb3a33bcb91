// The vertical convolution, FIR filter, nearest-neighbour and RGB-to-HSV
// programs run whole on the simulated board: the pass, an injected corrupted
// output word that reaches each program's failure row, and an injected
// allocation failure.
#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "board_fixture.h"

namespace rgb {
#include "../../tests/rgb_to_hsv_test/rgb_to_hsv.cpp"
}

namespace boardtest {
namespace {

const std::string kSw = "Number of CPU cycles running application in software: <cycles>\n";
const std::string kHw = "Number of CPU cycles running application in hardware: <cycles>\n";
const std::string kSpeedUp = "Speed up: <x>\n";
const std::string kNote = "Note: Speed up is meaningful for real hardware execution only, not for emulation.\n";
const std::string kFusedHeader = "Number Of Points: 512\nDimensions: 2\n\nInput Point:      02\n";

// The output after bring-up, given the lines of the check (mismatch lines or
// nothing) and the outcome.
std::string vconvReport(const std::string &check, bool pass) {
    return check + kSw + kHw + kSpeedUp + (pass ? " TEST PASSED\n" : " TEST FAILED\n");
}
std::string firReport(const std::string &, bool pass) {
    return kSw + kHw + kSpeedUp + kNote + (pass ? "TEST PASSED\n" : "TEST FAILED\n");
}
std::string nearestReport(const std::string &check, bool pass) {
    return kHw + (pass ? "TEST PASSED.\n" : "TEST FAILED.\n" + check);
}
std::string fusedReport(const std::string &check, bool pass) {
    return kFusedHeader + check + kHw + "Nearest Neighbor: 02\n" + (pass ? "TEST PASSED\n" : "TEST FAILED\n");
}
std::string hsvReport(const std::string &check, bool pass) {
    return kSw + kHw + kSpeedUp + kNote + check + (pass ? "TEST PASSED.\n" : "TEST FAILED.\n");
}

// vconv_test's expected output word: the taps over rows row to row + 10 of
// its random image; the last ten rows are 0.
int vconvWord(int index) {
    static const std::vector<int> r = randValues(65536);
    static const int taps[11] = {36, 111, 266, 498, 724, 821, 724, 498, 266, 111, 36};
    int row = index / 256, col = index % 256;
    if (row >= 246) return 0;
    int y = 0;
    for (int k = 0; k < 11; k++) y += taps[k] * (r[(row + k) * 256 + col] % 65536);
    return y;
}

std::string vconvMismatch(int index, int device) {
    return "Error: Result mismatch\ni = " + std::to_string(index) + " CPU result = " +
           std::to_string(vconvWord(index)) + " Device result = " + std::to_string(device) + "\n";
}

// nearest_test's data: 1024 points of 16 coordinates, then the query, each
// rand() % 100.
struct NearestData {
    std::vector<int> points, query, nearest;
};
const NearestData &nearestData() {
    static const NearestData d = [] {
        std::vector<int> r = randValues(1024 * 16 + 16);
        NearestData n;
        for (int &v : r) v %= 100;
        n.points.assign(r.begin(), r.begin() + 1024 * 16);
        n.query.assign(r.begin() + 1024 * 16, r.end());
        long best = -1;
        for (int i = 0; i < 1024; i++) {
            long dist = 0;
            for (int k = 0; k < 16; k++) {
                long diff = n.points[i * 16 + k] - n.query[k];
                dist += diff * diff;
            }
            if (best < 0 || dist < best) {
                best = dist;
                n.nearest.assign(n.points.begin() + i * 16, n.points.begin() + i * 16 + 16);
            }
        }
        return n;
    }();
    return d;
}
uint32_t distance(const std::vector<int> &point) {
    uint32_t dist = 0;
    for (int k = 0; k < 16; k++) {
        uint32_t diff = uint32_t(point[k]) - uint32_t(nearestData().query[k]);
        dist += diff * diff;
    }
    return dist;
}

// rgb_to_hsv_test's converted pixel as the word compareImages prints.
uint32_t hsvWord(int pixel) {
    static const std::vector<int> r = randValues(3 * 16384);
    rgb::RGBcolor_struct in = {uint8_t(r[3 * pixel] % 256), uint8_t(r[3 * pixel + 1] % 256),
                               uint8_t(r[3 * pixel + 2] % 256), 0};
    rgb::HSVcolor_struct out;
    rgb::rgb_to_hsv_accel(&in, &out, 1);
    return out.hue | out.saturation << 8 | out.value << 16 | uint32_t(out.pad) << 24;
}
std::string hex(uint32_t word) {
    char text[16];
    std::snprintf(text, sizeof text, "%x", word);
    return text;
}

struct Program {
    const char *name;
    std::string (*report)(const std::string &check, bool pass);
    std::string call;  // the hardware call as the trace records it
    // The test buffers in allocation order: s for sds_alloc, m for malloc.
    const char *allocations;
    // The injected corruption, the lines it makes the check write, and what
    // follows the failed check.
    std::string fault;
    std::string (*mismatch)();
    bool tearDownOnFail;
};

const Program kPrograms[] = {
    // A word of the last ten rows, which neither form writes: still compared.
    {"vconv_test", vconvReport, zeroCopyCall("vconv_hw", {"in"}, "out", 262144, {"height", "width"}), "ssm",
     "corrupt 65535", [] { return vconvMismatch(65535, -1); }, true},
    {"fir_test", firReport,
     hwCall("fir_shift_register_accel",
            {"zero_copy signal 2048", "zero_copy coeff 44", "zero_copy hw_out 2048", "scalar signal_length 4"}),
     "sssm", "corrupt 511", [] { return std::string(); }, true},
    {"nearest_test", nearestReport,
     hwCall("nearest_accel",
            {"zero_copy in 65536", "zero_copy point 64", "zero_copy out 64", "scalar size 4", "scalar dim 4"}),
     // A coordinate this far off puts the hardware distance above 2^31: it
     // is written as an unsigned number.
     "sssm", "corrupt 0 50000",
     [] {
         std::vector<int> hw = nearestData().nearest;
         hw[0] = 50000;
         return "\tSoftware Min Dist = " + std::to_string(distance(nearestData().nearest)) +
                "\n\tHardware Min Dist = " + std::to_string(distance(hw)) + "\n";
     },
     false},
    {"nearest_fused_test", fusedReport,
     hwCall("nearest_neighbor_loop_fusion_accel", {"zero_copy out 8", "zero_copy points 4096",
                                                   "zero_copy search_point 8", "scalar len 4", "scalar dim 4"}),
     "sss", "corrupt 1", [] { return std::string("Results Mismatch: CPU 2 Hardware-3\n"); }, true},
    {"rgb_to_hsv_test", hsvReport, zeroCopyCall("rgb_to_hsv_accel", {"in"}, "out", 65536, {"image_size"}), "ssm",
     "corrupt 16383",
     [] {
         uint32_t e = hsvWord(16383);
         return "ERROR: Pixel=16383 mismatch Expected=" + hex(e) + " and Got=" + hex(~e) + "\n";
     },
     false},
};

void PrintTo(const Program &p, std::ostream *os) { *os << p.name; }

class SignalImageProgramTest : public BoardTest, public ::testing::WithParamInterface<Program> {};

TEST_P(SignalImageProgramTest, Passes) {
    const Program &p = GetParam();
    run(p.name);
    EXPECT_EQ(out(), bringUp() + p.report("", true));
    EXPECT_EQ(last_.err, "");
    EXPECT_EQ(last_.status, 0);
    EXPECT_TRUE(tornDown());
    std::string t = trace();
    EXPECT_NE(t.find(p.call), std::string::npos) << t;
    EXPECT_NE(t.find("RELEASE buffers 0\n"), std::string::npos) << t;
}

TEST_P(SignalImageProgramTest, ReportsACorruptedWord) {
    const Program &p = GetParam();
    inject(p.fault);
    run(p.name);
    EXPECT_EQ(out(), bringUp() + p.report(p.mismatch(), false));
    EXPECT_EQ(last_.err, "");
    EXPECT_EQ(last_.status, 255);
    EXPECT_EQ(tornDown(), p.tearDownOnFail);
    EXPECT_NE(trace().find("RELEASE buffers 0\n"), std::string::npos);  // released before the verdict
}

// Every buffer is asked for before any is looked at, and none is released:
// the runtime's count of contiguous buffers left at the end shows both, and
// with the first and the last allocation failing also the order of the kinds.
TEST_P(SignalImageProgramTest, ReportsAFailedAllocation) {
    const Program &p = GetParam();
    const std::string kinds = p.allocations;
    for (size_t failing : {size_t(1), kinds.size()}) {
        SCOPED_TRACE("allocation " + std::to_string(failing) + " fails");
        inject("alloc-fail " + std::to_string(failing));
        allowLeaks();
        run(p.name);
        EXPECT_EQ(out(), bringUp() + "TEST FAILED : Failed to allocate memory\n");
        EXPECT_EQ(last_.status, 255);
        EXPECT_FALSE(tornDown());
        long left = std::count(kinds.begin(), kinds.end(), 's') - (kinds[failing - 1] == 's');
        EXPECT_NE(trace().find("RELEASE buffers " + std::to_string(left) + "\n"), std::string::npos) << trace();
    }
}

INSTANTIATE_TEST_SUITE_P(Programs, SignalImageProgramTest, ::testing::ValuesIn(kPrograms),
                         [](const ::testing::TestParamInfo<Program> &info) { return info.param.name; });

class VconvTest : public BoardTest {};

// Of several differing words only the first is reported, here one the
// convolution wrote.
TEST_F(VconvTest, ReportsOnlyTheFirstMismatch) {
    inject("corrupt 300 7\ncorrupt 65535\n");
    run("vconv_test");
    EXPECT_EQ(out(), bringUp() + vconvReport(vconvMismatch(300, 7), false));
    EXPECT_EQ(last_.status, 255);
}

class NearestTest : public BoardTest {};

// Only the distances are compared: a hardware result that is another point at
// the same distance passes. The corrupted coordinate k is mirrored about the
// query's.
TEST_F(NearestTest, PassesWithAnotherPointAtTheSameDistance) {
    const NearestData &d = nearestData();
    int k = 0;
    while (d.nearest[k] == d.query[k]) k++;
    int mirrored = 2 * d.query[k] - d.nearest[k];
    inject("corrupt " + std::to_string(k) + " " + std::to_string(uint32_t(mirrored)));
    run("nearest_test");
    EXPECT_EQ(out(), bringUp() + nearestReport("", true));
    EXPECT_EQ(last_.status, 0);
    EXPECT_TRUE(tornDown());
}

}  // namespace
}  // namespace boardtest
