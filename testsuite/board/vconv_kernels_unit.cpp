// The vertical convolution's accelerator form (through its streams) and its
// software reference, called directly: impulse responses, constant images,
// images too short for a window, and the images they refuse.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <vector>

#include "program_main_stubs.h"

#include "../../tests/vconv_test/vconv.cpp"
#define main vconv_test_main
#include "../../tests/vconv_test/main.cpp"
#undef main

void _p0_vconv_hw_1_noasync(int *, int *, int, int) ABORT_IF_CALLED

namespace {

using Convolution = void (*)(int *, int *, int, int);

struct Form {
    const char *name;
    Convolution run;
};
const Form kForms[] = {{"vconv_hw", vconv_hw}, {"vconv_sw", vconv_sw}};

const int kTaps[11] = {36, 111, 266, 498, 724, 821, 724, 498, 266, 111, 36};
const int kSentinel = -12345;

// Runs a form on an image and returns the whole output buffer, which is one
// image large and starts filled with the sentinel.
std::vector<int> convolve(const Form &form, std::vector<int> in, int height, int width) {
    std::vector<int> out(in.size(), kSentinel);
    form.run(in.data(), out.data(), height, width);
    return out;
}

struct Impulse {
    int height, width, row, col;
};

// A single 1 at (row, col): column col of output rows row - 10 to row holds
// the taps, as far as those rows exist; everything else is 0, and the last
// ten rows are not written.
TEST(Vconv, ImpulseResponseIsTheTaps) {
    const Impulse cases[] = {
        {21, 3, 10, 1},      // the whole response
        {15, 4, 2, 3},       // near the top: output rows 0 to 2
        {15, 4, 12, 0},      // near the bottom: output rows 2 to 4 of 5
        {12, 2, 11, 1},      // the last input row: output row 1 only
        {24, 512, 17, 511},  // the line buffer's last column
        {24, 512, 17, 0},
    };
    for (const Form &form : kForms) {
        for (const Impulse &c : cases) {
            std::vector<int> in(c.height * c.width, 0);
            in[c.row * c.width + c.col] = 1;
            std::vector<int> out = convolve(form, in, c.height, c.width);
            for (int k = 0; k < c.height; k++) {
                for (int j = 0; j < c.width; j++) {
                    int expected = kSentinel;
                    if (k < c.height - 10) {
                        int tap = c.row - k;
                        expected = j == c.col && tap >= 0 && tap <= 10 ? kTaps[tap] : 0;
                    }
                    ASSERT_EQ(out[k * c.width + j], expected)
                        << form.name << " impulse at " << c.row << "," << c.col << " output " << k << "," << j;
                }
            }
        }
    }
}

// A constant v gives 4091 x v everywhere; values that leave the int range
// wrap in 32 bits.
TEST(Vconv, ConstantImageGivesTheSumOfTheTaps) {
    for (const Form &form : kForms) {
        for (int v : {1, 65535, -3, INT_MAX, INT_MIN}) {
            const int height = 13, width = 5;
            std::vector<int> out = convolve(form, std::vector<int>(height * width, v), height, width);
            int expected = static_cast<int>(4091u * static_cast<uint32_t>(v));
            for (int i = 0; i < (height - 10) * width; i++) ASSERT_EQ(out[i], expected) << form.name << " " << v;
            for (int i = (height - 10) * width; i < height * width; i++) ASSERT_EQ(out[i], kSentinel) << form.name;
        }
    }
}

// The accelerator form computes over its streams what the reference computes
// on the arrays, on an image of random samples of odd size.
TEST(Vconv, StreamedFormMatchesTheReference) {
    const int height = 37, width = 300;
    std::vector<int> in(height * width);
    uint32_t x = 12345;
    for (int &v : in) v = static_cast<int>((x = x * 1103515245u + 12345u) >> 15) % 65536;
    EXPECT_EQ(convolve(kForms[0], in, height, width), convolve(kForms[1], in, height, width));
}

// An image of ten rows or fewer fills the line buffer but gives no output.
TEST(Vconv, TenRowsOrFewerWriteNothing) {
    for (const Form &form : kForms) {
        for (int height : {10, 1, 0, -4}) {
            std::vector<int> in(30, 7), out(30, kSentinel);
            form.run(in.data(), out.data(), height, 3);
            EXPECT_EQ(out, std::vector<int>(30, kSentinel)) << form.name << " " << height;
        }
    }
}

// Wider than the line buffer, or more samples than an int counts: refused
// before anything is read or written (the sanitizer build would see a read
// past the one-word input).
TEST(Vconv, RefusesImagesItCannotHold) {
    struct Size {
        int height, width;
    };
    for (const Form &form : kForms) {
        for (Size s : {Size{11, 513}, Size{20, INT_MAX}, Size{INT_MAX, 2}, Size{INT_MAX / 512 + 1, 512}}) {
            int in[1] = {5}, out[1] = {kSentinel};
            form.run(in, out, s.height, s.width);
            EXPECT_EQ(out[0], kSentinel) << form.name << " " << s.height << "x" << s.width;
        }
    }
}

}  // namespace
