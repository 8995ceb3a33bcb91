// The RGB-to-HSV kernel, its reference, the inverse conversion and the image
// comparison of rgb_to_hsv_test, called directly.
#include <gtest/gtest.h>

#include <climits>
#include <iostream>
#include <vector>

#include "program_main_stubs.h"

#include "../../tests/rgb_to_hsv_test/rgb_to_hsv.cpp"
#define main rgb_to_hsv_test_main
#include "../../tests/rgb_to_hsv_test/main.cpp"
#undef main

void _p0_rgb_to_hsv_accel_1_noasync(RGBcolor_struct *, HSVcolor_struct *, int) ABORT_IF_CALLED

namespace {

using ToHsv = void (*)(RGBcolor_struct *, HSVcolor_struct *, int);
struct Form {
    const char *name;
    ToHsv run;
};
const Form kForms[] = {{"rgb_to_hsv_accel", rgb_to_hsv_accel}, {"sw_RgbToHsv", sw_RgbToHsv}};

struct Worked {
    int r, g, b, h, s, v;
};

// Primaries and secondaries, ties for the largest channel (red before green
// before blue), negative hue quotients that truncate toward zero and wrap,
// grey and black.
const Worked kWorked[] = {
    {255, 0, 0, 0, 255, 255},     {0, 255, 0, 85, 255, 255},    {0, 0, 255, 171, 255, 255},
    {255, 255, 0, 43, 255, 255},  {0, 255, 255, 128, 255, 255}, {255, 0, 255, 213, 255, 255},
    {200, 100, 50, 14, 191, 200}, {200, 50, 100, 242, 191, 200}, {10, 20, 30, 150, 170, 30},
    {50, 200, 200, 128, 191, 200}, {128, 128, 128, 0, 0, 128},  {0, 0, 0, 0, 0, 0},
    {255, 255, 255, 0, 0, 255},
};

TEST(RgbToHsv, WorkedValues) {
    for (const Form &form : kForms) {
        for (const Worked &w : kWorked) {
            RGBcolor_struct in = {(unsigned char)w.r, (unsigned char)w.g, (unsigned char)w.b, 0xA5};
            HSVcolor_struct out = {1, 2, 3, 4};
            form.run(&in, &out, 1);
            EXPECT_EQ(out.hue, w.h) << form.name << " " << w.r << "," << w.g << "," << w.b;
            EXPECT_EQ(out.saturation, w.s) << form.name << " " << w.r << "," << w.g << "," << w.b;
            EXPECT_EQ(out.value, w.v) << form.name << " " << w.r << "," << w.g << "," << w.b;
            EXPECT_EQ(out.pad, 0xA5) << form.name;
        }
    }
}

// Kernel and reference agree on every colour there is.
TEST(RgbToHsv, KernelMatchesTheReferenceOnEveryColour) {
    const int n = 1 << 16;
    std::vector<RGBcolor_struct> in(n);
    std::vector<HSVcolor_struct> hw(n), sw(n);
    for (int red = 0; red < 256; red++) {
        for (int i = 0; i < n; i++) in[i] = {(unsigned char)red, (unsigned char)(i >> 8), (unsigned char)i, 0};
        rgb_to_hsv_accel(in.data(), hw.data(), n);
        sw_RgbToHsv(in.data(), sw.data(), n);
        for (int i = 0; i < n; i++)
            ASSERT_EQ(pixel_word(hw[i]), pixel_word(sw[i])) << red << "," << (i >> 8) << "," << (i & 255);
    }
}

TEST(RgbToHsv, NoPixelsWriteNothing) {
    for (const Form &form : kForms) {
        for (int count : {0, -1, INT_MIN}) {
            RGBcolor_struct in = {1, 2, 3, 4};
            HSVcolor_struct out = {9, 9, 9, 9};
            form.run(&in, &out, count);
            EXPECT_EQ(pixel_word(out), 0x09090909u) << form.name << " " << count;
        }
    }
}

// The way back: worked values, every hue region (of 43 steps each), and grey
// pixels (saturation 0), which are left unwritten.
TEST(HsvToRgb, ConvertsChromaticPixelsAndSkipsGreyOnes) {
    struct Row {
        HSVcolor_struct hsv;
        RGBcolor_struct rgb;
    };
    const RGBcolor_struct untouched = {7, 7, 7, 7};
    const Row rows[] = {
        {{0, 255, 255, 3}, {255, 0, 0, 3}},
        {{14, 191, 200, 0}, {200, 100, 50, 0}},
        {{60, 255, 255, 0}, {153, 255, 0, 0}},
        {{128, 255, 255, 0}, {0, 255, 252, 0}},
        {{140, 255, 255, 0}, {0, 189, 255, 0}},
        {{213, 255, 255, 0}, {246, 0, 255, 0}},
        {{230, 255, 255, 0}, {255, 0, 165, 0}},
        {{255, 255, 255, 0}, {255, 0, 15, 0}},  // the last hue still lies in region 5
        {{100, 0, 200, 0}, untouched},
    };
    std::vector<HSVcolor_struct> in;
    for (const Row &row : rows) in.push_back(row.hsv);
    std::vector<RGBcolor_struct> out(in.size(), untouched);
    sw_HsvToRgb(in.data(), out.data(), static_cast<int>(in.size()));
    for (size_t i = 0; i < in.size(); i++) {
        const RGBcolor_struct &e = rows[i].rgb;
        EXPECT_EQ(out[i].red, e.red) << i;
        EXPECT_EQ(out[i].green, e.green) << i;
        EXPECT_EQ(out[i].blue, e.blue) << i;
        EXPECT_EQ(out[i].pad, e.pad) << i;
    }

    sw_HsvToRgb(in.data(), out.data(), -3);
    sw_HsvToRgb(in.data(), out.data(), 0);
    EXPECT_EQ(out[0].red, 255);
}

std::string compared(const std::vector<HSVcolor_struct> &e, const std::vector<HSVcolor_struct> &a, int count,
                     int *result) {
    testing::internal::CaptureStdout();
    *result = compareImages(e.data(), a.data(), count);
    std::cout.flush();
    return testing::internal::GetCapturedStdout();
}

// The first differing pixel is named with its words in hexadecimal, and the
// stream stays in hexadecimal; the index is decimal all the same, also when
// the stream is already in hexadecimal (the last row).
TEST(CompareImages, NamesTheFirstDifferingPixel) {
    std::vector<HSVcolor_struct> e(12, HSVcolor_struct{14, 191, 200, 0}), a = e;
    a[10] = {0, 255, 255, 0};
    a[11] = {1, 1, 1, 1};
    struct Row {
        int count, result;
        const char *text;
    };
    const Row rows[] = {
        {12, -1, "ERROR: Pixel=10 mismatch Expected=c8bf0e and Got=ffff00\n"},
        {10, 0, ""},
        {0, 0, ""},
        {-1, 0, ""},
        {12, -1, "ERROR: Pixel=10 mismatch Expected=c8bf0e and Got=ffff00\n"},
    };
    for (Row row : rows) {
        int result = 1;
        EXPECT_EQ(compared(e, a, row.count, &result), row.text) << row.count;
        EXPECT_EQ(result, row.result) << row.count;
        EXPECT_EQ(std::cout.flags() & std::ios::basefield, std::ios::hex) << row.count;
    }
    std::cout << std::dec;
}

}  // namespace
