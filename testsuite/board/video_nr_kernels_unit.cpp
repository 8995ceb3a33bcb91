// The noise-reduction program's kernels called directly on whole 1080p
// frames: manr and sobel_filter against their output tables written word by
// word, and the hand-computed values of the gains, the motion filter, the
// truncation, the white line, the shifts and the edge thresholds.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "video_nr_reference.h"

#include "../../tests/video_nr_sobel_test/manr.cpp"
#include "../../tests/video_nr_sobel_test/sobel_filter.cpp"

namespace {

using nrref::COLS;
using nrref::Frame;
using nrref::ROWS;

Frame uniform(int luma, int chroma) { return Frame(size_t(ROWS) * COLS, uint16_t(luma << 8 | chroma)); }

uint16_t &at(Frame &f, int r, int c) { return f[size_t(r) * COLS + c]; }
uint16_t at(const Frame &f, int r, int c) { return f[size_t(r) * COLS + c]; }

// A deterministic textured frame and a second one that differs from it by a
// little noise in most places and by a lot in bands, so that the motion takes
// values from 0 past 63.
struct FramePair {
    Frame cur, prev;
    FramePair() : cur(size_t(ROWS) * COLS), prev(cur.size()) {
        uint32_t s = 12345;
        auto next = [&] { return s = s * 1103515245u + 12345u, (s >> 16) & 0x7FFF; };
        for (int r = 0; r < ROWS; r++)
            for (int c = 0; c < COLS; c++) {
                int y = (c * 3 + r * 5 + (c * r) % 17) & 0xFF, ch = (c * 7 + r) & 0xFF;
                int spread = (c / 64 + r / 32) % 5 == 0 ? 120 : 12;
                int yp = y + int(next() % (2 * spread + 1)) - spread, chp = ch + int(next() % 41) - 20;
                yp = yp < 0 ? 0 : yp > 255 ? 255 : yp;
                chp = chp < 0 ? 0 : chp > 255 ? 255 : chp;
                at(cur, r, c) = uint16_t(y << 8 | ch);
                at(prev, r, c) = uint16_t(yp << 8 | chp);
            }
    }
};
const FramePair &pair() {
    static const FramePair p;
    return p;
}

Frame runManr(int strength, const Frame &cur, const Frame &prev) {
    Frame out(cur.size(), 0x1234);  // no word may keep this
    manr((unsigned char)strength, cur.data(), prev.data(), out.data());
    return out;
}
Frame runSobel(const Frame &in) {
    Frame out(in.size(), 0x1234);
    sobel_filter(in.data(), out.data());
    return out;
}

// The index of the first word where two frames differ, or -1.
long firstDifference(const Frame &a, const Frame &b) {
    for (size_t i = 0; i < a.size(); i++)
        if (a[i] != b[i]) return long(i);
    return -1;
}

class ManrStrength : public ::testing::TestWithParam<int> {};

TEST_P(ManrStrength, ProducesTheOutputTable) {
    const FramePair &p = pair();
    Frame out = runManr(GetParam(), p.cur, p.prev);
    long i = firstDifference(out, nrref::manr(p.cur, p.prev, GetParam()));
    EXPECT_EQ(i, -1) << "row " << i / COLS << " column " << i % COLS;
}

INSTANTIATE_TEST_SUITE_P(Strengths, ManrStrength, ::testing::Values(0, 1, 2, 3, 4, 5, 255),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return "Strength" + std::to_string(info.param);
                         });

// With chroma 0 in the current frame and 255 in the previous, the corrected
// chroma is 255 x K / 256 truncated: the gain of every pixel shows in the
// output's chroma bytes. Identical luma means motion 0 everywhere.
TEST(Manr, GainOfMotionZeroForEachStrength) {
    const struct {
        int strength, chroma;
    } cases[] = {{4, 254}, {3, 190}, {2, 127}, {1, 63}, {0, 0}, {5, 0}, {255, 0}};
    Frame cur = uniform(50, 0), prev = uniform(50, 255);
    for (const auto &k : cases) {
        Frame out = runManr(k.strength, cur, prev);
        SCOPED_TRACE(k.strength);
        EXPECT_EQ(at(out, 10, 7), 50 << 8 | k.chroma);
        EXPECT_EQ(at(out, 539, 1919), 50 << 8 | k.chroma);
    }
}

// One luma change of 255 at pixel p raises the motion of p - 2 .. p + 2 to
// 15, 47, 127, 47, 15: gains 18, 5, 0, 5, 18 at strength 4, seen in the
// chroma of output columns p + 4 .. p + 8; its neighbours keep gain 255.
TEST(Manr, MotionFilterOfOneChangedPixel) {
    Frame cur = uniform(0, 0), prev = uniform(0, 255);
    const int r = 100, p = 700;
    at(prev, r, p) = 255 << 8 | 255;
    Frame out = runManr(4, cur, prev);
    const int expected[] = {254, 17, 4, 0, 4, 17, 254};
    for (int k = 0; k < 7; k++) EXPECT_EQ(at(out, r, p + 3 + k) & 0xFF, expected[k]) << "column " << p + 3 + k;
    EXPECT_EQ(at(out, r, p + 6) >> 8, 0);  // K = 0 leaves the current luma
}

// A difference of 100 at one pixel: motion 50, gain 4 at strength 4, so the
// luma moves by 100 x 4 / 256 truncated towards zero: 101 up from 100, 199
// (not 198) down from 200.
TEST(Manr, CorrectionTruncatesTowardsZero) {
    const struct {
        int current, previous, expected;
    } cases[] = {{100, 200, 101}, {200, 100, 199}};
    for (const auto &k : cases) {
        Frame cur = uniform(k.current, 0x80), prev = uniform(k.current, 0x80);
        at(prev, 300, 1000) = uint16_t(k.previous << 8 | 0x80);
        EXPECT_EQ(at(runManr(4, cur, prev), 300, 1006), k.expected << 8 | 0x80);
    }
}

// Frame 0 against itself: the output is the input moved right, the luma by
// 6 columns and the chroma by 7 in the filtered rows, both by 5 below the
// white row 540; the chain's start leaves column 5 and the chroma of column
// 6 of row 0 at 0.
TEST(Manr, IdenticalFramesOnlyShift) {
    const Frame &in = pair().cur;
    Frame out = runManr(4, in, in);
    for (int r : {0, 1, 538, 539, 540, 541, 1079}) {
        SCOPED_TRACE(r);
        for (int c = 0; c < 5; c++) EXPECT_EQ(at(out, r, c), 0x0080);
        if (r == 540) {
            for (int c = 5; c < COLS; c++) ASSERT_EQ(at(out, r, c), 0xFF80) << c;
        } else if (r > 540) {
            for (int c = 5; c < COLS; c++) ASSERT_EQ(at(out, r, c), at(in, r, c - 5)) << c;
        } else {
            for (int c = 7; c < COLS; c++) {
                ASSERT_EQ(at(out, r, c) >> 8, at(in, r, c - 6) >> 8) << c;
                ASSERT_EQ(at(out, r, c) & 0xFF, at(in, r, c - 7) & 0xFF) << c;
            }
            EXPECT_EQ(at(out, r, 6) & 0xFF, r == 0 ? 0 : at(in, r - 1, 1919) & 0xFF);
            EXPECT_EQ(at(out, r, 5), r == 0 ? 0 : (at(in, r - 1, 1914) & 0xFF00) | (at(in, r - 1, 1913) & 0xFF));
        }
    }
}

TEST(SobelFilter, ProducesTheOutputTable) {
    Frame out = runSobel(pair().cur);
    long i = firstDifference(out, nrref::sobel(pair().cur));
    EXPECT_EQ(i, -1) << "row " << i / COLS << " column " << i % COLS;
    for (int x = 959; x < COLS; x++) ASSERT_EQ(at(out, 0, x), 0x0080) << x;
    for (int y = 0; y < ROWS; y++) ASSERT_EQ(at(out, y, 1919), 0x0080) << y;
}

TEST(SobelFilter, UniformFrame) {
    Frame in = uniform(77, 0x33);
    at(in, 1, 1) = 0xABCD;  // lands at (0, 0): the copy is moved up and left
    Frame out = runSobel(in);
    EXPECT_EQ(at(out, 0, 0), 0xABCD);
    for (int y = 0; y < ROWS; y++)
        for (int x = 0; x < COLS; x++) {
            uint16_t expected = x >= 959 ? 0x0080 : y == ROWS - 1 ? 0x0000 : (y || x) ? 0x4D33 : 0xABCD;
            ASSERT_EQ(at(out, y, x), expected) << y << "," << x;
        }
}

// A vertical luma step of height h between columns 1399 and 1400 gives
// M = 4h at both columns beside it and 0 elsewhere.
TEST(SobelFilter, VerticalStep) {
    const struct {
        int height, edge;
    } cases[] = {{20, 0}, {30, 120}, {60, 255}};
    for (const auto &k : cases) {
        SCOPED_TRACE(k.height);
        Frame in = uniform(40, 0x80);
        for (int y = 0; y < ROWS; y++)
            for (int x = 1400; x < COLS; x++) at(in, y, x) = uint16_t((40 + k.height) << 8 | 0x80);
        Frame out = runSobel(in);
        for (int x = 1396; x < 1404; x++) {
            int e = x == 1399 || x == 1400 ? k.edge : 0;
            EXPECT_EQ(at(out, 500, x), e << 8 | 0x80) << x;
        }
    }
}

// The thresholds, through sobel_operator and through the filter on the same
// window (the magnitude of a window is always even).
TEST(SobelFilter, EdgeThresholds) {
    const struct {
        unsigned char w[3][3];
        int edge;
    } cases[] = {
        {{{0, 0, 0}, {0, 0, 49}, {0, 0, 0}}, 0},      // M = 98
        {{{0, 0, 0}, {0, 0, 50}, {0, 0, 0}}, 100},    // M = 100
        {{{0, 0, 0}, {0, 0, 100}, {0, 0, 0}}, 200},   // M = 200
        {{{0, 0, 0}, {0, 0, 101}, {0, 0, 0}}, 255},   // M = 202
        {{{0, 0, 0}, {0, 0, 0}, {0, 0, 60}}, 120},    // Gx = 60, Gy = -60
        {{{60, 0, 0}, {0, 0, 0}, {0, 0, 0}}, 120},    // Gx = -60, Gy = 60
        {{{0, 255, 255}, {0, 255, 255}, {0, 255, 255}}, 255},
        {{{9, 9, 9}, {9, 9, 9}, {9, 9, 9}}, 0},
    };
    for (const auto &k : cases) {
        ap_window<unsigned char, 3, 3> window;
        Frame in = uniform(0, 0x80);
        for (int i = 0; i < 3; i++)
            for (int j = 0; j < 3; j++) {
                window.insert(k.w[i][j], i, j);
                at(in, 599 + i, 1499 + j) = uint16_t(k.w[i][j] << 8);
            }
        EXPECT_EQ(sobel_operator(&window), k.edge);
        EXPECT_EQ(at(runSobel(in), 600, 1500), k.edge << 8 | 0x80);
    }
}

}  // namespace
