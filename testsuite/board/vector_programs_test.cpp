// The eight vector addition and increment programs run whole on the
// simulated board: the pass, an injected corrupted word, an injected
// allocation failure. vadd_dma_test's harness rows are in harness_test.cpp.
#include "board_fixture.h"

namespace boardtest {
namespace {

// Chooses which of the two mismatch-message formats mismatchLines builds for a program.
enum class Check { Verify, Inline };
// Sets whether report puts the cycle-count line before or after the mismatch lines.
enum class Order { CyclesFirst, CheckFirst };

// One program's row: every expected output, status, teardown and trace check in the tests below is
// built from these fields.
struct VectorProgram {
    const char *name;
    bool firmware;
    const char *cyclesLine;
    Order order;
    Check check;
    int (*expected)(int index);  // the reference value at an index
    std::string passVerdict;
    std::string failVerdict;
    int failStatus;
    bool tearDownOnPass;
    bool tearDownOnFail;
    const char *allocLine;
    int buffers;        // test buffers, in allocation order
    std::string calls;  // the hardware call as the trace records it
    int corruptIndex;   // where the injected fault strikes
};

// Builds the 2 x 16384 random values once, on first call, and adds the pair at 2 x index and 2 x
// index + 1 with wrapping. Index 3, for example, sums r[6] and r[7]. The index must stay below
// 16384.
int randomSum(int index) {
    static const std::vector<int> r = randValues(2 * 16384);
    return wrapAdd(r[2 * index], r[2 * index + 1]);
}
int incremented(int index) { return index + 10; }
// For example, index 3 gives 3 + 9 = 12.
int squarePlus(int index) { return index + index * index; }

const char *const kHw = "Number of CPU cycles running application in hardware: ";
const char *const kAverageHw = "Average number of CPU cycles running application in hardware: ";

// Each corruptIndex lies below that program's element count. failStatus and the teardown flags
// differ per program, so a pass is not assumed to look the same everywhere.
const VectorProgram kPrograms[] = {
    {"vadd_dma_test", true, kHw, Order::CyclesFirst, Check::Verify, randomSum, "TEST PASSED\n", "TEST FAILED\n",
     255, true, true, "TEST FAILED: Failed to allocate memory", 4,
     dmaCall("vadd_hw", "dma", "a", "b", "len", "c", 4096), 5},
    {"vadd_noncached_test", true, kAverageHw, Order::CyclesFirst, Check::Inline, randomSum, "TEST PASSED\n",
     "TEST FAILED\n", 1, true, true, "TEST FAILED : Failed to allocate memory", 4,
     dmaCall("vadd_accel", "sg_dma", "a", "b", "size", "out_r", 8192), 2047},
    {"vadd_malloc_test", true, kHw, Order::CyclesFirst, Check::Verify, randomSum, "TEST PASSED\n",
     "TEST FAILED\n", 1, true, true, "TEST FAILED: Failed to allocate Memory", 4,
     dmaCall("vadd_hw", "sg_dma", "a", "b", "len", "c", 4096), 17},
    {"vadd_zerocopy_test", true, kHw, Order::CheckFirst, Check::Verify, randomSum, "TEST PASSED\n",
     "TEST FAILED\n", 255, true, true, "TEST FAILED : Failed to allocate memory", 4,
     zeroCopyCall("vadd_accel", {"a", "b"}, "c", 4096, {"len"}), 100},
    {"vadd_pipelined_test", true, kHw, Order::CheckFirst, Check::Verify, randomSum, "TEST PASSED\n",
     "TEST FAILED\n", 255, true, true, "TEST FAILED : Failed to allocate memory", 4,
     zeroCopyCall("vadd_pipelined_accel", {"a", "b"}, "c", 4096, {"len"}), 1023},
    {"vec_incr_test", true, kHw, Order::CyclesFirst, Check::Inline, incremented,
     "All Hardware results match CPU results! \nTEST PASSED.\n", "TEST FAILED.\n", 255, false, false,
     "TEST FAILED : Failed to allocate memory", 3,
     zeroCopyCall("vec_incr_accel", {"in"}, "out", 8192, {"size", "inc_value"}), 2047},
    // Index 7 is the second field of record 3.
    {"vadd_wide_test", true, kHw, Order::CyclesFirst, Check::Inline, randomSum, "TEST PASSED\n", "TEST FAILED\n",
     255, true, true, "TEST FAILED: Failed to allocate Memory", 4,
     zeroCopyCall("vadd_accel", {"in1_data", "in2_data"}, "out_data", 65536, {"size"}), 7},
    {"vadd_burst_test", false, kHw, Order::CyclesFirst, Check::Inline, squarePlus, "TEST PASSED\n",
     "TEST FAILED\n", 1, true, false, "TEST FAILED : Failed to allocate memory", 4,
     zeroCopyCall("vadd_accel", {"in1", "in2"}, "out", 16384, {"size"}), 4095},
};

// Lets gtest print a parameter by its program name.
void PrintTo(const VectorProgram &p, std::ostream *os) { *os << p.name; }

// The actual value is always the bitwise complement of the expected one, so the injected
// corruption must invert the word. An expected 12, for example, is reported as -13.
std::string mismatchLines(const VectorProgram &p, int index) {
    int e = p.expected(index);
    std::string i = std::to_string(index), es = std::to_string(e), as = std::to_string(~e);
    if (p.check == Check::Verify) return "Result Mismatch at index=" + i + " Expected=" + es + " Actual=" + as + "\n";
    return "Error: Result mismatch\ni = " + i + " CPU result = " + es + " Hardware result = " + as + "\n";
}

// The cycle count is matched as the literal "<cycles>". On a pass the check text is empty, so only
// the order of cycles and verdict matters.
std::string report(const VectorProgram &p, const std::string &check, const std::string &verdict) {
    std::string cycles = std::string(p.cyclesLine) + "<cycles>\n";
    return bringUp(p.firmware) + (p.order == Order::CyclesFirst ? cycles + check : check + cycles) + verdict;
}

class VectorProgramTest : public BoardTest, public ::testing::WithParamInterface<VectorProgram> {
protected:
    // With firmware, bank k starts with k + 1 and holds 139266 at word 4095. Without firmware, all
    // four banks must be left untouched.
    void expectBanks(bool firmware) {
        for (int k = 0; k < 4; k++) {
            if (firmware) {
                EXPECT_EQ(bank(k)[0], uint32_t(k + 1)) << k;
                EXPECT_EQ(bank(k)[4095], 139266u) << k;
            } else {
                EXPECT_TRUE(bankUntouched(k)) << k;
            }
        }
    }
};

// The trace must contain the exact hardware call and show no sds buffer still held at exit.
TEST_P(VectorProgramTest, Passes) {
    const VectorProgram &p = GetParam();
    run(p.name);
    EXPECT_EQ(out(), report(p, "", p.passVerdict));
    EXPECT_EQ(last_.err, "");
    EXPECT_EQ(last_.status, 0);
    expectBanks(p.firmware);
    EXPECT_EQ(tornDown(), p.tearDownOnPass);
    std::string t = trace();
    EXPECT_NE(t.find(p.calls), std::string::npos) << t;
    EXPECT_NE(t.find("RELEASE buffers 0\n"), std::string::npos) << t;  // every sds buffer freed by the program
}

TEST_P(VectorProgramTest, ReportsACorruptedWord) {
    const VectorProgram &p = GetParam();
    inject("corrupt " + std::to_string(p.corruptIndex));
    run(p.name);
    EXPECT_EQ(out(), report(p, mismatchLines(p, p.corruptIndex), p.failVerdict));
    EXPECT_EQ(last_.status, p.failStatus);
    EXPECT_EQ(tornDown(), p.tearDownOnFail);
}

TEST_P(VectorProgramTest, ReportsOnlyTheFirstOfSeveralMismatches) {
    const VectorProgram &p = GetParam();
    // Corrupting indexes 1 and 2 but expecting only index 1's lines holds each program to stopping
    // at its first mismatch.
    inject("corrupt 1\ncorrupt 2\n");
    run(p.name);
    EXPECT_EQ(out(), report(p, mismatchLines(p, 1), p.failVerdict));
    EXPECT_EQ(last_.status, p.failStatus);
}

TEST_P(VectorProgramTest, ReportsAFailedAllocation) {
    const VectorProgram &p = GetParam();
    inject("alloc-fail " + std::to_string(p.buffers));  // the last buffer: all others are left allocated
    // The earlier buffers are never freed on this path, so leak checking is turned off.
    allowLeaks();
    run(p.name);
    // Nothing follows the allocation message: no cycles line and no verdict.
    EXPECT_EQ(out(), bringUp(p.firmware) + p.allocLine + "\n");
    EXPECT_EQ(last_.status, 255);
    EXPECT_FALSE(tornDown());
}

// Names each instance after its program, so a failure reads as, for example,
// Passes/vadd_wide_test.
INSTANTIATE_TEST_SUITE_P(Programs, VectorProgramTest, ::testing::ValuesIn(kPrograms),
                         [](const ::testing::TestParamInfo<VectorProgram> &info) { return info.param.name; });

}  // namespace
}  // namespace boardtest
