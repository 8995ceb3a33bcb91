// The FIR filter's shift-register kernel and its reference, called directly:
// impulse and constant responses, wrap-around on samples near the top of the
// int range, empty signals; and the two routines the program keeps for
// looking at signals by hand.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <iostream>
#include <vector>

#include "program_main_stubs.h"

#include "../../tests/fir_test/fir.cpp"
#define main fir_test_main
#include "../../tests/fir_test/main.cpp"
#undef main

void _p0_fir_shift_register_accel_1_noasync(int *, int *, int *, int) ABORT_IF_CALLED

namespace {

struct Form {
    const char *name;
    std::vector<int> (*run)(std::vector<int> signal, int length);
};

const int kSentinel = -12345;

// Each form on a signal, the output one word longer than the signal and
// filled with the sentinel first.
std::vector<int> kernel(std::vector<int> signal, int length) {
    std::vector<int> coeff(taps, taps + N_TAPS), out(signal.size() + 1, kSentinel);
    fir_shift_register_accel(signal.data(), coeff.data(), out.data(), length);
    return out;
}
std::vector<int> reference(std::vector<int> signal, int length) {
    std::vector<int> coeff(taps, taps + N_TAPS), out(signal.size() + 1, kSentinel);
    fir(out.data(), signal.data(), coeff.data(), length);
    return out;
}
const Form kForms[] = {{"fir_shift_register_accel", kernel}, {"fir", reference}};

TEST(Fir, ImpulseGivesTheTapsThenZeros) {
    std::vector<int> signal(20, 0);
    signal[0] = 1;
    std::vector<int> expected = {53, 0, -91, 0, 313, 500, 313, 0, -91, 0, 53, 0, 0, 0, 0, 0, 0, 0, 0, 0, kSentinel};
    for (const Form &form : kForms) EXPECT_EQ(form.run(signal, 20), expected) << form.name;
}

// A constant v: ten partial sums while the register fills, then 1050 v; with
// v near the top of the int range every product and sum wraps.
TEST(Fir, ConstantGivesPartialSumsThen1050Times) {
    const uint32_t partial[] = {53, 53, uint32_t(-38), uint32_t(-38), 275, 775, 1088, 1088, 997, 997};
    for (int v : {1, -7, INT_MAX, INT_MIN}) {
        std::vector<int> expected;
        for (uint32_t p : partial) expected.push_back(static_cast<int>(p * static_cast<uint32_t>(v)));
        for (int i = 10; i < 16; i++) expected.push_back(static_cast<int>(1050u * static_cast<uint32_t>(v)));
        expected.push_back(kSentinel);
        for (const Form &form : kForms) EXPECT_EQ(form.run(std::vector<int>(16, v), 16), expected) << form.name << v;
    }
}

// Full-range samples, as the program draws them: both forms wrap alike.
TEST(Fir, KernelMatchesTheReferenceOnFullRangeSamples) {
    std::vector<int> signal(300);
    uint32_t x = 1;
    for (int &s : signal) s = static_cast<int>((x = x * 2654435761u + 1u) & 0x7fffffffu);
    EXPECT_EQ(kernel(signal, 300), reference(signal, 300));
}

TEST(Fir, EmptySignalWritesNothing) {
    for (int length : {0, -1, INT_MIN})
        for (const Form &form : kForms)
            EXPECT_EQ(form.run({4}, length), std::vector<int>({kSentinel, kSentinel})) << form.name << length;
}

std::string printed(int *signal, int length) {
    testing::internal::CaptureStdout();
    print_signal(signal, length);
    fflush(stdout);
    return testing::internal::GetCapturedStdout();
}

TEST(Fir, PrintSignalWritesEachValueAndABlank) {
    int signal[] = {1, -2, 2147483647};
    EXPECT_EQ(printed(signal, 3), "1 -2 2147483647 \n");
    EXPECT_EQ(printed(signal, 0), "\n");
    EXPECT_EQ(printed(signal, -5), "\n");
}

TEST(Fir, VerifyComparesSilently) {
    int a[] = {1, 2, 3}, b[] = {1, 2, 4};
    struct Case {
        int count;
        bool equal;
    };
    for (Case c : {Case{3, false}, Case{2, true}, Case{0, true}, Case{-1, true}}) {
        testing::internal::CaptureStdout();
        EXPECT_EQ(verify(a, b, c.count), c.equal) << c.count;
        std::cout.flush();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << c.count;
    }
}

}  // namespace
