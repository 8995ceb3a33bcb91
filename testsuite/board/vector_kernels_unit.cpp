// The vector kernels in their software form, called directly: the wrap of
// the largest int plus 1 in every kernel, and the burst kernel's chunking.
// Each kernel file is compiled into a namespace of its own, since several
// programs name their kernel vadd_accel.
#include <gtest/gtest.h>
#include <stdint.h>
#include <string.h>

#include <climits>
#include <vector>

namespace dma {
#include "../../tests/vadd_dma_test/vadd.cpp"
}
namespace noncached {
#include "../../tests/vadd_noncached_test/vadd.cpp"
}
namespace heap {
#include "../../tests/vadd_malloc_test/vadd.cpp"
}
namespace zerocopy {
#include "../../tests/vadd_zerocopy_test/vadd.cpp"
}
namespace pipelined {
#include "../../tests/vadd_pipelined_test/vadd.cpp"
}
namespace incr {
#include "../../tests/vec_incr_test/vec_incr.cpp"
}
namespace wide {
#include "../../tests/vadd_wide_test/vector_addition.cpp"
}
namespace burst {
#include "../../tests/vadd_burst_test/vector_addition.cpp"
}

namespace {

using AddKernel = void (*)(int *, int *, int *, int);

TEST(VectorKernels, LargestIntPlusOneWrapsToTheSmallest) {
    const AddKernel kernels[] = {dma::vadd_hw, noncached::vadd_accel, heap::vadd_hw, zerocopy::vadd_accel,
                                 pipelined::vadd_pipelined_accel};
    for (AddKernel k : kernels) {
        int a[3] = {INT_MAX, INT_MIN, -1}, b[3] = {1, -1, INT_MIN}, c[3] = {0, 0, 0};
        k(a, b, c, 3);
        EXPECT_EQ(c[0], INT_MIN);
        EXPECT_EQ(c[1], INT_MAX);
        EXPECT_EQ(c[2], INT_MAX);
    }

    int in[2] = {INT_MAX, INT_MAX - 9}, out[2] = {0, 0};
    incr::vec_incr_accel(in, out, 2, 10);
    EXPECT_EQ(out[0], INT_MIN + 9);
    EXPECT_EQ(out[1], INT_MIN);

    wide::wide_dt_struct w1[1] = {{INT_MAX, 1}}, w2[1] = {{1, INT_MAX}}, wo[1] = {{0, 0}};
    wide::vadd_accel(w1, w2, wo, 1);
    EXPECT_EQ(wo[0].first, INT_MIN);
    EXPECT_EQ(wo[0].second, INT_MIN);

    int x[1] = {INT_MAX}, y[1] = {1}, z[1] = {0};
    burst::vadd_accel(x, y, z, 1);
    EXPECT_EQ(z[0], INT_MIN);
}

TEST(VectorKernels, NothingHappensForACountOfZeroOrLess) {
    for (int count : {0, -1, INT_MIN}) {
        int a[1] = {1}, b[1] = {2}, c[1] = {77};
        dma::vadd_hw(a, b, c, count);
        burst::vadd_accel(a, b, c, count);
        incr::vec_incr_accel(a, c, count, 5);
        EXPECT_EQ(c[0], 77) << count;
    }
}

// Sizes that fill whole bursts, leave a burst of one, or are empty: every
// element below size is summed, nothing behind it is written.
TEST(BurstKernel, SumsEverySizeAndWritesNothingBehind) {
    for (int size : {4096, 1025, 1024, 1023, 1, 0}) {
        std::vector<int> a(size + 8), b(size + 8), out(size + 8, -7);
        for (int i = 0; i < size + 8; i++) {
            a[i] = i;
            b[i] = 3 * i;
        }
        burst::vadd_accel(a.data(), b.data(), out.data(), size);
        for (int i = 0; i < size; i++) ASSERT_EQ(out[i], 4 * i) << size << " " << i;
        for (int i = size; i < size + 8; i++) ASSERT_EQ(out[i], -7) << size << " " << i;
    }
}

}  // namespace
