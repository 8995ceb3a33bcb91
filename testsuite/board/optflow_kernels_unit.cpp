// The optical-flow pipeline called directly: the streaming window sums
// against their closed form, the flow and colour arithmetic on the worked
// examples, the whole pipeline on still and moving textures and on the
// geometry edges; and the program's two file routines.
#include <gtest/gtest.h>

#include <math.h>
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <cmath>
#include <ios>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "program_main_stubs.h"
#include "runproc.h"

#include "../../tests/optical_flow_test/optflow_hls.cpp"
#define main optical_flow_test_main
#include "../../tests/optical_flow_test/main.cpp"
#undef main

void *sds_alloc_non_cacheable(size_t) ABORT_IF_CALLED

namespace {

using Frame = std::vector<uint16_t>;

std::vector<unsigned char> randomLuma(size_t n, unsigned seed) {
    std::mt19937 gen(seed);
    std::vector<unsigned char> v(n);
    for (unsigned char &b : v) b = (unsigned char)(gen() & 0xFF);
    return v;
}

// The five window sums at every stream position as closed sums: 25
// row-major positions g = s - (m + 1) * width - 1, s from max(0, n - 4) to
// n, m from 0 to 4, with pixels before the frame read as 0.
struct Sums {
    std::vector<int> xx, xy, yy, xt, yt;
};

Sums closedForm(const std::vector<unsigned char> &p0, const std::vector<unsigned char> &p1, int height, int width) {
    const long n = long(height) * width;
    auto at = [&](const std::vector<unsigned char> &p, long g) -> int {
        EXPECT_LT(g, n);
        return g < 0 ? 0 : p[size_t(g)];
    };
    Sums s;
    for (long pos = 0; pos < n; pos++) {
        long xx = 0, xy = 0, yy = 0, xt = 0, yt = 0;
        for (long q = std::max(0L, pos - 4); q <= pos; q++)
            for (int m = 0; m < 5; m++) {
                long g = q - (m + 1) * long(width) - 1;
                int ix = (at(p0, g + 1) - at(p0, g - 1)) / 2;
                int iy = (at(p0, g + width) - at(p0, g - width)) / 2;
                int it = at(p0, g) - at(p1, g);
                xx += ix * ix, xy += ix * iy, yy += iy * iy, xt += ix * it, yt += iy * it;
            }
        s.xx.push_back(int(xx)), s.xy.push_back(int(xy)), s.yy.push_back(int(yy));
        s.xt.push_back(int(xt)), s.yt.push_back(int(yt));
    }
    return s;
}

Sums streamed(const std::vector<unsigned char> &p0, const std::vector<unsigned char> &p1, int height, int width) {
    size_t n = size_t(height) * width;
    Sums s{std::vector<int>(n), std::vector<int>(n), std::vector<int>(n), std::vector<int>(n), std::vector<int>(n)};
    computeSum(p0.data(), p1.data(), s.xx.data(), s.xy.data(), s.yy.data(), s.xt.data(), s.yt.data(), height, width);
    return s;
}

// One call after another, each against the closed form: every call starts
// from a clear state, whatever size and data the one before had.
TEST(ComputeSum, EqualsTheClosedFormOfTheWindowSums) {
    const struct {
        int height, width;
    } sizes[] = {{1, 5}, {6, 5}, {8, 7}, {13, 16}, {10, 64}, {2, 9}, {9, 1920}, {7, 33}};
    unsigned seed = 1;
    for (const auto &size : sizes) {
        size_t n = size_t(size.height) * size.width;
        std::vector<unsigned char> p0 = randomLuma(n, seed++), p1 = randomLuma(n, seed++);
        Sums want = closedForm(p0, p1, size.height, size.width), got = streamed(p0, p1, size.height, size.width);
        SCOPED_TRACE(std::to_string(size.height) + " x " + std::to_string(size.width));
        EXPECT_EQ(got.xx, want.xx);
        EXPECT_EQ(got.xy, want.xy);
        EXPECT_EQ(got.yy, want.yy);
        EXPECT_EQ(got.xt, want.xt);
        EXPECT_EQ(got.yt, want.yt);
    }
}

// The most a sum can reach: a 0/255 checkerboard against its inverse gives
// the largest gradients and differences everywhere.
TEST(ComputeSum, ExtremeFramesStayExact) {
    const int h = 12, w = 12;
    std::vector<unsigned char> p0(h * w), p1(h * w);
    for (int i = 0; i < h * w; i++) {
        p0[size_t(i)] = ((i / w + i % w) % 2) ? 255 : 0;
        p1[size_t(i)] = (unsigned char)(255 - p0[size_t(i)]);
    }
    Sums want = closedForm(p0, p1, h, w), got = streamed(p0, p1, h, w);
    EXPECT_EQ(got.xx, want.xx);
    EXPECT_EQ(got.xt, want.xt);
    EXPECT_EQ(got.yt, want.yt);
}

struct FlowCase {
    int sxx, sxy, syy, sxt, syt;
    float fx, fy;
};

TEST(ComputeFlow, SolvesTheWindowSystemAboveADeterminantOfOne) {
    const FlowCase cases[] = {
        {1, 1, 2, 5, 7, 0.0f, 0.0f},     // det 1: not above the threshold
        {1, 0, 1, 5, 5, 0.0f, 0.0f},     // det 1 again
        {0, 0, 0, 9, 9, 0.0f, 0.0f},     // no structure
        {2, 1, 2, 3, 0, 2.0f, -1.0f},    // det 3
        {2, 0, 1, 4, -3, 2.0f, -3.0f},   // det 2
        {3, 1, 7, 5, 2, 1.65f, 0.05f},   // det 20: (7*5 - 1*2) / 20, (3*2 - 1*5) / 20
        {4, 2, 1, 1, 1, 0.0f, 0.0f},     // det 0
        {3, 2, 2, 1, 1, 0.0f, 0.5f},     // det 2
    };
    for (const FlowCase &k : cases) {
        float fx = -99, fy = -99;
        computeFlow(&k.sxx, &k.sxy, &k.syy, &k.sxt, &k.syt, &fx, &fy, 1, 1);
        EXPECT_NEAR(fx, k.fx, 1e-6) << k.sxx << " " << k.sxy << " " << k.syy << " " << k.sxt << " " << k.syt;
        EXPECT_NEAR(fy, k.fy, 1e-6) << k.sxx << " " << k.sxy << " " << k.syy << " " << k.sxt << " " << k.syt;
    }
}

// Every product, quotient and sum rounded to float on its own: qa, qb, qc,
// then qb·Syt + qc·Sxt and qb·Sxt + qa·Syt. These sums give other last bits
// when computed in double, with fused multiply-adds, or through the
// algebraically equal (Syy·Sxt - Sxy·Syt) / det, so the board and the host
// agree only when each follows this order.
TEST(ComputeFlow, RoundsEveryStepToFloat) {
    const FlowCase cases[] = {
        {29323, -11813, 24789, 27470, 7745, 0x1.50ae2p+0f, 0x1.e0da2cp-1f},
        {18531, 15627, 18446, -19668, 12480, -0x1.6db5ep+2f, 0x1.611f14p+2f},
    };
    for (const FlowCase &k : cases) {
        float fx = -99, fy = -99;
        computeFlow(&k.sxx, &k.sxy, &k.syy, &k.sxt, &k.syt, &fx, &fy, 1, 1);
        EXPECT_EQ(fx, k.fx) << std::hexfloat << fx << " for " << k.fx;
        EXPECT_EQ(fy, k.fy) << std::hexfloat << fy << " for " << k.fy;
    }
}

struct ColourCase {
    float fx, fy;
    int luma, chromaEven, chromaOdd;
};

// Clip 10: the magnitude scaled to 0..255, each component to 1..255.
TEST(OutPix, MagnitudeAndComponentsToBytes) {
    const ColourCase cases[] = {
        {3.0f, 4.0f, 127, 166, 178},   {0.05f, -0.05f, 1, 128, 127}, {0.0f, 0.0f, 0, 128, 128},
        {10.0f, 0.0f, 255, 255, 128},  {-10.0f, 0.0f, 255, 1, 128},  {25.0f, -40.0f, 255, 255, 1},
        {0.0f, 10.5f, 255, 128, 255},  {6.0f, 8.0f, 255, 204, 229},  {-0.1f, 0.0f, 2, 126, 128},
    };
    for (const ColourCase &k : cases) {
        SCOPED_TRACE(std::to_string(k.fx) + ", " + std::to_string(k.fy));
        EXPECT_EQ(getLuma(k.fx, k.fy, 10.0f), k.luma);
        EXPECT_EQ(getChroma(k.fx, 10.0f), k.chromaEven);
        EXPECT_EQ(getChroma(k.fy, 10.0f), k.chromaOdd);
        float fx[2] = {k.fx, k.fx}, fy[2] = {k.fy, k.fy};
        uint16_t out[2] = {0, 0};
        getOutPix(fx, fy, out, 1, 2, 10.0f);
        EXPECT_EQ(out[0], k.chromaEven << 8 | k.luma);
        EXPECT_EQ(out[1], k.chromaOdd << 8 | k.luma);
    }
}

// A clip of 0 or NaN has no bytes to give; it must not be an undefined
// conversion either.
TEST(OutPix, DegenerateClipGivesZero) {
    EXPECT_EQ(getLuma(0.0f, 0.0f, 0.0f), 0);
    EXPECT_EQ(getChroma(0.0f, std::numeric_limits<float>::quiet_NaN()), 0);
}

// Frames of CY16 words with neutral chroma from luma values.
Frame cy16(const std::vector<unsigned char> &luma, int height, int width, int stride) {
    Frame f(size_t(height) * stride, 0x80AA);
    for (int r = 0; r < height; r++)
        for (int c = 0; c < width; c++) f[size_t(r) * stride + c] = uint16_t(0x8000 | luma[size_t(r) * width + c]);
    return f;
}

Frame runPipeline(const Frame &f0, const Frame &f1, int height, int width, int stride, int *status = nullptr) {
    Frame a = f0, b = f1, out(std::max<size_t>(f0.size(), 1), 0xFFFF);
    int s = fpga_optflow(a.data(), b.data(), out.data(), height, width, stride, 10.0f);
    if (status) *status = s;
    EXPECT_EQ(a, f0);  // the inputs are only read
    EXPECT_EQ(b, f1);
    return out;
}

TEST(Pipeline, IdenticalFramesGiveNoFlowAnywhere) {
    const int h = 40, w = 64, stride = 70;
    Frame f = cy16(randomLuma(size_t(h) * w, 7), h, w, stride);
    Frame out = runPipeline(f, f, h, w, stride);
    for (int r = 0; r < h; r++)
        for (int c = 0; c < stride; c++) ASSERT_EQ(out[size_t(r) * stride + c], c < w ? 0x8000 : 0) << r << "," << c;
}

// A smooth texture; frame 1 shows it moved by (dx, dy) pixels.
std::vector<unsigned char> texture(int height, int width, int dx, int dy) {
    std::vector<unsigned char> v(size_t(height) * width);
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) {
            double u = x - dx, t = y - dy;
            double value = 128 + 60 * std::sin(u / 7.0) * std::cos(t / 9.0) + 45 * std::sin((u + 2 * t) / 11.0);
            v[size_t(y) * width + x] = (unsigned char)std::lround(value);
        }
    return v;
}

double median(std::vector<int> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

struct Motion {
    const char *name;
    int dx, dy;
    int u, v;  // 128 + 127 * flow / 10 for a flow of one pixel, truncated
};

void PrintTo(const Motion &m, std::ostream *os) { *os << m.name; }

class PipelineMotion : public ::testing::TestWithParam<Motion> {};

// The flow of the textured interior is one pixel in the direction of the
// motion: U carries the horizontal part, V the vertical, luma the magnitude.
// The image lies three rows and columns down-right of its input, so the
// interior is taken well inside the border.
TEST_P(PipelineMotion, OnePixelShiftGivesAFlowOfAboutOne) {
    const Motion m = GetParam();
    const int h = 120, w = 160;
    Frame out = runPipeline(cy16(texture(h, w, 0, 0), h, w, w), cy16(texture(h, w, m.dx, m.dy), h, w, w), h, w, w);
    std::vector<int> us, vs, ys;
    for (int r = 12; r < h - 12; r++)
        for (int c = 12; c < w - 12; c++) {
            uint16_t word = out[size_t(r) * w + c];
            (c % 2 ? vs : us).push_back(word >> 8);
            ys.push_back(word & 0xFF);
        }
    EXPECT_NEAR(median(us), m.u, 2);
    EXPECT_NEAR(median(vs), m.v, 2);
    EXPECT_NEAR(median(ys), 25, 2);
}

INSTANTIATE_TEST_SUITE_P(Directions, PipelineMotion,
                         ::testing::Values(Motion{"Right", 1, 0, 140, 128}, Motion{"Left", -1, 0, 115, 128},
                                           Motion{"Down", 0, 1, 128, 140}, Motion{"Up", 0, -1, 128, 115}),
                         testsupport::RowName());

// Only width words of a row are read and written; the columns up to the
// stride become 0, and the image is the one a packed frame gives.
TEST(Pipeline, WidthBelowStride) {
    const int h = 30, w = 40, stride = 48;
    std::vector<unsigned char> l0 = texture(h, w, 0, 0), l1 = texture(h, w, 1, 1);
    Frame packed = runPipeline(cy16(l0, h, w, w), cy16(l1, h, w, w), h, w, w);
    Frame padded = runPipeline(cy16(l0, h, w, stride), cy16(l1, h, w, stride), h, w, stride);
    for (int r = 0; r < h; r++)
        for (int c = 0; c < stride; c++)
            ASSERT_EQ(padded[size_t(r) * stride + c], c < w ? packed[size_t(r) * w + c] : 0) << r << "," << c;
}

TEST(Pipeline, EmptyGeometries) {
    int status = -9;
    Frame f(64, 0x8011);
    Frame out = runPipeline(f, f, 0, 8, 8, &status);  // no rows: nothing written
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out, Frame(64, 0xFFFF));
    out = runPipeline(f, f, 8, 0, 8, &status);  // no columns: the rows become 0
    EXPECT_EQ(status, 0);
    EXPECT_EQ(out, Frame(64, 0));
}

struct Refusal {
    const char *name;
    int height, width, stride;
    float clip;
};

void PrintTo(const Refusal &r, std::ostream *os) { *os << r.name; }

class PipelineRefuses : public ::testing::TestWithParam<Refusal> {};

// Geometry the line buffers or the frame cannot hold, and clip values with no
// scale: refused before anything is written.
TEST_P(PipelineRefuses, WithoutWriting) {
    const Refusal k = GetParam();
    Frame f(size_t(2) * 2000 * 2, 0x8011), out(f.size(), 0xFFFF);
    EXPECT_EQ(fpga_optflow(f.data(), f.data(), out.data(), k.height, k.width, k.stride, k.clip), -2);
    EXPECT_EQ(out, Frame(f.size(), 0xFFFF));
}

INSTANTIATE_TEST_SUITE_P(Arguments, PipelineRefuses,
                         ::testing::Values(Refusal{"WiderThanTheLineBuffers", 2, 1921, 1921, 10.0f},
                                           Refusal{"StrideBelowTheWidth", 2, 10, 9, 10.0f},
                                           Refusal{"ZeroStride", 2, 10, 0, 10.0f},
                                           Refusal{"ZeroClip", 2, 10, 10, 0.0f},
                                           Refusal{"NegativeClip", 2, 10, 10, -1.0f},
                                           Refusal{"NanClip", 2, 10, 10, std::numeric_limits<float>::quiet_NaN()}),
                         testsupport::RowName());

// The streams are kept from one call to the next; a call with more pixels
// than the last gets larger ones, and the result does not depend on what ran
// before.
TEST(Pipeline, LaterLargerFrameGetsLargerStreams) {
    const int h = 64, w = 100;
    Frame small0 = cy16(texture(4, 8, 0, 0), 4, 8, 8), small1 = cy16(texture(4, 8, 1, 0), 4, 8, 8);
    Frame big0 = cy16(texture(h, w, 0, 0), h, w, w), big1 = cy16(texture(h, w, 0, 1), h, w, w);
    Frame first = runPipeline(big0, big1, h, w, w);
    runPipeline(small0, small1, 4, 8, 8);
    runPipeline(small0, small0, 2, 4, 8);
    EXPECT_EQ(runPipeline(big0, big1, h, w, w), first);
    EXPECT_EQ(runPipeline(big0, big0, h, w, w), Frame(size_t(h) * w, 0x8000));
}

// The program's file routines, on a small frame in a temporary directory.
class FrameFiles : public ::testing::Test {
protected:
    testsupport::TempDir dir_;
};

TEST_F(FrameFiles, WriteSplitsTheWordsIntoPlanes) {
    const int h = 2, w = 4, stride = 6;
    Frame image = {0x0110, 0x0211, 0x0312, 0x0413, 0xEEEE, 0xEEEE, 0x0520, 0x0621, 0x0722, 0x0823, 0xEEEE, 0xEEEE};
    std::string prefix = dir_.file("flow");
    testing::internal::CaptureStdout();
    EXPECT_TRUE(write_yuv_file(image.data(), stride, w, h, prefix.c_str()));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "wrote file " + prefix + "_4x2.yuv\n");
    // The file takes its place as the run's last step.
    EXPECT_EQ(testsupport::entriesOf(dir_.path()), std::vector<std::string>{});
    EXPECT_TRUE(place_written_file());
    std::string want = "\x10\x11\x12\x13\x20\x21\x22\x23"  // Y: low bytes
                       "\x01\x03\x05\x07"                  // U: high bytes of even columns
                       "\x02\x04\x06\x08";                 // V: of odd columns
    EXPECT_EQ(testsupport::readFile(prefix + "_4x2.yuv"), want);
}

// The name is as long as the prefix makes it: a long one is written whole,
// one too long for the file system fails to open, and neither overruns.
TEST_F(FrameFiles, NamesOfAnyLength) {
    Frame image(8, 0x8000);
    std::string longPrefix = dir_.file(std::string(200, 'p'));
    testing::internal::CaptureStdout();
    EXPECT_TRUE(write_yuv_file(image.data(), 4, 4, 2, longPrefix.c_str()));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "wrote file " + longPrefix + "_4x2.yuv\n");
    EXPECT_TRUE(place_written_file());
    EXPECT_EQ(testsupport::readFile(longPrefix + "_4x2.yuv").size(), 16u);

    std::string tooLong = dir_.file(std::string(300, 'q'));
    testing::internal::CaptureStdout();
    EXPECT_FALSE(write_yuv_file(image.data(), 4, 4, 2, tooLong.c_str()));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "failed to open file " + tooLong + "_4x2.yuv\n");
}

TEST_F(FrameFiles, WidthBeyondTheRowBufferIsRefused) {
    Frame image(1921 * 2, 0x8000);
    std::vector<unsigned char> luma(1921 * 2);
    testing::internal::CaptureStdout();
    EXPECT_FALSE(write_yuv_file(image.data(), 1921, 1921, 2, dir_.file("wide").c_str()));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
    FILE *file = fopen("/dev/zero", "rb");
    ASSERT_NE(file, nullptr);
    EXPECT_FALSE(read_yuv_frame(luma.data(), 1921, 1921, 2, file));
    fclose(file);
}

struct ReadCase {
    const char *name;
    size_t fileBytes;  // of a 2 x 4 frame: 8 Y bytes, 4 U, 4 V
    bool first, second;
};

void PrintTo(const ReadCase &r, std::ostream *os) { *os << r.name; }

class FrameRead : public FrameFiles, public ::testing::WithParamInterface<ReadCase> {};

// A frame counts when all its planes are there; a short one is reported, never
// made up from rows read before.
TEST_P(FrameRead, FramesAreReadWholeOrNotAtAll) {
    const ReadCase k = GetParam();
    std::string bytes;
    for (size_t i = 0; i < k.fileBytes; i++) bytes += char(i + 1);
    testsupport::writeFile(dir_.file("in.yuv"), bytes);
    FILE *file = fopen(dir_.file("in.yuv").c_str(), "rb");
    ASSERT_NE(file, nullptr);
    std::vector<unsigned char> luma(12, 0xEE);  // stride 6
    EXPECT_EQ(read_yuv_frame(luma.data(), 6, 4, 2, file), k.first);
    if (k.first) {
        EXPECT_EQ(luma, std::vector<unsigned char>({1, 2, 3, 4, 0xEE, 0xEE, 5, 6, 7, 8, 0xEE, 0xEE}));
        EXPECT_EQ(read_yuv_frame(luma.data(), 6, 4, 2, file), k.second);
        if (k.second) {
            EXPECT_EQ(luma, std::vector<unsigned char>({17, 18, 19, 20, 0xEE, 0xEE, 21, 22, 23, 24, 0xEE, 0xEE}));
        }
    }
    fclose(file);
}

INSTANTIATE_TEST_SUITE_P(Lengths, FrameRead,
                         ::testing::Values(ReadCase{"TwoFrames", 32, true, true},
                                           ReadCase{"TwoFramesAndHalfAThird", 40, true, true},
                                           ReadCase{"SecondFrameShortByOneByte", 31, true, false},
                                           ReadCase{"SecondFrameWithoutChroma", 24, true, false},
                                           ReadCase{"OneFrame", 16, true, false},
                                           ReadCase{"FirstFrameShortByOneByte", 15, false, false},
                                           ReadCase{"ThreeBytes", 3, false, false},
                                           ReadCase{"Empty", 0, false, false}),
                         testsupport::RowName());

}  // namespace
