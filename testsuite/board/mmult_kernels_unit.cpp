// The matrix kernels in their software form, called directly: every square
// kernel against a plain product for every dim it takes, the identity and
// the wrap of 65536 x 65536, nothing written for dim 0 or for arguments that
// would overrun the local arrays, the systolic grid's shapes and the chained
// pair's sum. Each kernel file is compiled into a namespace of its own, since
// five programs name their kernel mmult_accel.
#include <gtest/gtest.h>
#include <stdint.h>

#include <climits>
#include <random>
#include <vector>

namespace madd {
#include "../../tests/mmult_madd_test/mmult.cpp"
}
namespace dma {
#include "../../tests/mmult_dma_test/mmult.cpp"
}
namespace systolic {
#include "../../tests/mmult_systolic_test/mmult.cpp"
}
namespace partition {
#include "../../tests/matmul_partition_test/matmul.cpp"
}
namespace rowacc {
#include "../../tests/mmult_rowacc_test/mmult.cpp"
}
namespace local {
#include "../../tests/mmult_local_test/mmult.cpp"
}

namespace {

const int kUntouched = 0x5A5A5A5A;

// The product of an a_row x a_col and an a_col x b_col matrix, row-major,
// wrapped to 32 bits.
std::vector<int> product(const std::vector<int> &a, const std::vector<int> &b, int a_row, int a_col, int b_col) {
    std::vector<int> c(a_row * b_col);
    for (int i = 0; i < a_row; i++)
        for (int j = 0; j < b_col; j++) {
            uint32_t sum = 0;
            for (int k = 0; k < a_col; k++)
                sum += static_cast<uint32_t>(a[i * a_col + k]) * static_cast<uint32_t>(b[k * b_col + j]);
            c[i * b_col + j] = static_cast<int>(sum);
        }
    return c;
}

std::vector<int> randomInts(size_t n, unsigned seed) {
    std::mt19937 gen(seed);
    std::vector<int> v(n);
    for (int &x : v) x = static_cast<int>(gen());  // the whole int range, so products and sums wrap
    return v;
}

using Square = void (*)(int *, int *, int *, int);

struct SquareKernel {
    const char *name;
    Square call;
    int maxDim;            // the largest dim the programs could pass
    bool refusesAboveMax;  // local arrays of maxDim x maxDim
};

const SquareKernel kSquareKernels[] = {
    {"madd_mmult", [](int *a, int *b, int *c, int n) { madd::mmult_accel(a, b, c, n); }, 32, true},
    {"dma", [](int *a, int *b, int *c, int n) { dma::mmult_accel(a, b, c, n); }, 32, false},
    {"partition", partition::matmul_partition_accel, 32, true},
    {"rowacc", [](int *a, int *b, int *c, int n) { rowacc::mmult_accel(a, b, c, n); }, 32, true},
    {"local", local::mmult_accel, 32, true},
    {"systolic", [](int *a, int *b, int *c, int n) { systolic::mmult_accel(a, b, c, n, n, n); }, 6, true},
};

void PrintTo(const SquareKernel &k, std::ostream *os) { *os << k.name; }

class SquareKernelTest : public ::testing::TestWithParam<SquareKernel> {
protected:
    // Runs the kernel on n x n inputs with an output of (maxDim + 1)^2 words,
    // all kUntouched before the call.
    std::vector<int> multiply(std::vector<int> a, std::vector<int> b, int n) {
        size_t room = static_cast<size_t>(GetParam().maxDim + 1) * (GetParam().maxDim + 1);
        a.resize(room);
        b.resize(room);
        std::vector<int> c(room, kUntouched);
        GetParam().call(a.data(), b.data(), c.data(), n);
        return c;
    }

    // The first n x n words are expected, every word behind them untouched.
    void expectOutput(const std::vector<int> &c, const std::vector<int> &expected, int n) {
        for (size_t k = 0; k < c.size(); k++) {
            int want = k < expected.size() ? expected[k] : kUntouched;
            ASSERT_EQ(c[k], want) << "dim " << n << " word " << k;
        }
    }
};

TEST_P(SquareKernelTest, MultipliesWithTheRowStrideOfEveryDim) {
    for (int n = 1; n <= GetParam().maxDim; n++) {
        std::vector<int> a = randomInts(n * n, n), b = randomInts(n * n, 1000 + n);
        expectOutput(multiply(a, b, n), product(a, b, n, n, n), n);
    }
}

TEST_P(SquareKernelTest, DimOneIsTheSingleProduct) {
    expectOutput(multiply({-7}, {INT_MAX}, 1), {static_cast<int>(uint32_t(-7) * uint32_t(INT_MAX))}, 1);
}

TEST_P(SquareKernelTest, TheIdentityGivesTheFirstInput) {
    for (int n = 1; n <= GetParam().maxDim; n++) {
        std::vector<int> a = randomInts(n * n, n), id(n * n, 0);
        for (int i = 0; i < n; i++) id[i * n + i] = 1;
        expectOutput(multiply(a, id, n), a, n);
    }
}

TEST_P(SquareKernelTest, ProductsOf65536WrapToZero) {
    int n = GetParam().maxDim;
    std::vector<int> big(n * n, 65536);
    expectOutput(multiply(big, big, n), std::vector<int>(n * n, 0), n);
}

// dim 0 writes nothing; a negative dim, or one beyond the local arrays, is
// refused before anything is read or written.
TEST_P(SquareKernelTest, WritesNothingForDimZeroOrOutOfRange) {
    std::vector<int> dims = {0, -1, -2, -GetParam().maxDim, INT_MIN};
    if (GetParam().refusesAboveMax) {
        dims.push_back(GetParam().maxDim + 1);
        dims.push_back(INT_MAX);
    }
    int room = (GetParam().maxDim + 1) * (GetParam().maxDim + 1);
    for (int n : dims) {
        expectOutput(multiply(randomInts(room, 1), randomInts(room, 2), n), {}, n);
        GetParam().call(nullptr, nullptr, nullptr, n);  // reaching any element of an argument crashes
    }
}

INSTANTIATE_TEST_SUITE_P(Kernels, SquareKernelTest, ::testing::ValuesIn(kSquareKernels),
                         [](const ::testing::TestParamInfo<SquareKernel> &info) { return info.param.name; });

// mmult_rowacc_test's data: A = i, B = i x i; the last word wraps negative.
TEST(RowAccumulator, ProgramDataWrapsTheLastWordNegative) {
    std::vector<int> a(1024), b(1024), c(1024, kUntouched);
    for (int i = 0; i < 1024; i++) {
        a[i] = i;
        b[i] = i * i;
    }
    rowacc::mmult_accel(a.data(), b.data(), c.data(), 32);
    EXPECT_EQ(c, product(a, b, 32, 32, 32));
    EXPECT_LT(c[1023], 0);
}

// mmult_systolic_test's data: a = b = i mod 10.
TEST(Systolic, ProgramDataGivesTheWorkedFirstRow) {
    int a[36], b[36], c[36];
    for (int i = 0; i < 36; i++) a[i] = b[i] = i % 10;
    systolic::mmult_accel(a, b, c, 6, 6, 6);
    EXPECT_EQ(std::vector<int>(c, c + 6), (std::vector<int>{50, 65, 50, 65, 70, 85}));
}

// A 2 x 3 a times a 3 x 4 b: rows of 3, rows of 4, eight words of c.
TEST(Systolic, SmallShapesWriteExactlyTheirWords) {
    int a[6] = {1, 2, 3, 4, 5, 6};
    int b[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    std::vector<int> c(36, kUntouched);
    systolic::mmult_accel(a, b, c.data(), 2, 3, 4);
    std::vector<int> expected = {38, 44, 50, 56, 83, 98, 113, 128};
    expected.resize(36, kUntouched);
    EXPECT_EQ(c, expected);
}

TEST(Systolic, EveryShapeUpToTheGridMatchesTheProduct) {
    for (int a_row = 1; a_row <= 6; a_row++)
        for (int a_col = 1; a_col <= 6; a_col++)
            for (int b_col = 1; b_col <= 6; b_col++) {
                std::vector<int> a = randomInts(a_row * a_col, a_row), b = randomInts(a_col * b_col, b_col);
                std::vector<int> c(36, kUntouched);
                systolic::mmult_accel(a.data(), b.data(), c.data(), a_row, a_col, b_col);
                std::vector<int> expected = product(a, b, a_row, a_col, b_col);
                expected.resize(36, kUntouched);
                ASSERT_EQ(c, expected) << a_row << " x " << a_col << " x " << b_col;
            }
}

// Shapes beyond the grid, negative ones and an a_col of 0 are refused; an
// a_row or b_col of 0 leaves nothing to write.
TEST(Systolic, WritesNothingForEmptyOrOutOfRangeShapes) {
    const int shapes[][3] = {{6, 0, 6}, {0, 0, 0}, {0, 3, 6}, {6, 3, 0}, {7, 6, 6}, {6, 7, 6}, {6, 6, 7},
                             {-1, 6, 6}, {6, -1, 6}, {6, 6, -1}, {INT_MAX, 1, 1}, {1, INT_MIN, 1}};
    std::vector<int> a = randomInts(64, 1), b = randomInts(64, 2);
    for (const auto &s : shapes) {
        std::vector<int> c(64, kUntouched);
        systolic::mmult_accel(a.data(), b.data(), c.data(), s[0], s[1], s[2]);
        EXPECT_EQ(c, std::vector<int>(64, kUntouched)) << s[0] << " x " << s[1] << " x " << s[2];
        bool refused = s[0] < 0 || s[0] > 6 || s[1] < 1 || s[1] > 6 || s[2] < 0 || s[2] > 6;
        if (refused) systolic::mmult_accel(nullptr, nullptr, nullptr, s[0], s[1], s[2]);  // nothing is reached
    }
}

TEST(ChainedPair, AddsWithWrapAndWritesNothingOutOfRange) {
    int a[4] = {INT_MAX, INT_MIN, -1, 5}, b[4] = {1, -1, INT_MIN, 6};
    int c[4] = {kUntouched, kUntouched, kUntouched, kUntouched};
    madd::madd_accel(a, b, c, 2);
    EXPECT_EQ(std::vector<int>(c, c + 4), (std::vector<int>{INT_MIN, INT_MAX, INT_MAX, 11}));

    // A negative dim squared would still count words; beyond 32 the
    // connection from the product holds no more.
    for (int dim : {0, -1, -2, 33, INT_MIN, INT_MAX}) {
        std::vector<int> x(33 * 33, 1), out(33 * 33, kUntouched);
        madd::madd_accel(x.data(), x.data(), out.data(), dim);
        EXPECT_EQ(out, std::vector<int>(33 * 33, kUntouched)) << dim;
        madd::madd_accel(nullptr, nullptr, nullptr, dim);  // reaching any element crashes
    }
}

TEST(ChainedPair, ZeroSummandGivesTheProductAndZeroFactorsTheSummand) {
    std::vector<int> a = randomInts(1024, 1), b = randomInts(1024, 2), s = randomInts(1024, 3);
    std::vector<int> zero(1024, 0), d(1024), e(1024);

    madd::mmult_accel(a.data(), b.data(), d.data(), 32);
    madd::madd_accel(d.data(), zero.data(), e.data(), 32);
    EXPECT_EQ(e, product(a, b, 32, 32, 32));

    madd::mmult_accel(zero.data(), zero.data(), d.data(), 32);
    madd::madd_accel(d.data(), s.data(), e.data(), 32);
    EXPECT_EQ(e, s);
}

}  // namespace
