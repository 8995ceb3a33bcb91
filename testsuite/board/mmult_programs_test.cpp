// The six matrix multiplication programs run whole on the simulated board:
// the pass, corrupted words (one report per faulty run in the two programs
// that run 1000 times), a failed allocation, the systolic program's
// tear-down before its verdict and matmul_partition_test's own reset pulse.
#include "board_fixture.h"

#include <functional>
#include <sstream>

namespace boardtest {
namespace {

enum class Check { Inline, Verify };

struct MatrixProgram {
    const char *name;
    bool ownPulse;       // matmul_partition_test's reset pulse and handshake lines
    std::string cycles;  // the cycle, speed-up and note lines
    bool checkFirst;     // the mismatch line comes before the cycle lines
    Check check;
    int runs;
    // The reference's word at an index in a run.
    std::function<int(int run, int index)> expected;
    std::string passVerdict;
    std::string failVerdict;
    int failStatus;
    bool tearDownOnFail;
    const char *allocLine;
    int buffers;             // test buffers, in allocation order
    std::string firstCalls;  // the trace of the first run's hardware calls
    int callsPerRun;
};

// One traced hardware call: its start command of startBytes, its transfers
// ("kind argument bytes") in order.
std::string call(const std::string &fn, int seq, int startBytes, const std::vector<std::string> &transfers) {
    std::string head = fn + " " + std::to_string(seq);
    std::string s = "HW " + head + " START <c>\nXFER " + head + " start control " + std::to_string(startBytes) + "\n";
    for (const std::string &t : transfers) s += "XFER " + head + " " + t + "\n";
    return s + "HW " + head + " STOP <c>\n";
}

// Element (i, j) of the 32 x 32 product of a and b, wrapped.
int productWord(const std::function<int(int)> &a, const std::function<int(int)> &b, int n, int index) {
    int i = index / n, j = index % n;
    uint32_t sum = 0;
    for (int k = 0; k < n; k++) sum += static_cast<uint32_t>(a(i * n + k)) * static_cast<uint32_t>(b(k * n + j));
    return static_cast<int>(sum);
}

// The multi-run programs draw 3 (madd) or 2 (dma) values per index, index by
// index, 1024 indices a run, the sequence continuing from run to run.
const std::vector<int> &draws() {
    static const std::vector<int> r = randValues(3 * 1024 * 1000);
    return r;
}

int maddWord(int run, int index) {
    const int *r = draws().data() + run * 3 * 1024;
    int ab = productWord([r](int k) { return r[3 * k]; }, [r](int k) { return r[3 * k + 1]; }, 32, index);
    return wrapAdd(ab, r[3 * index + 2]);
}

int dmaWord(int run, int index) {
    const int *r = draws().data() + run * 2 * 1024;
    return productWord([r](int k) { return r[2 * k]; }, [r](int k) { return r[2 * k + 1]; }, 32, index);
}

const std::string kHw = "Number of CPU cycles running application in hardware: <cycles>\n";
const std::string kSw = "Number of CPU cycles running application in software: <cycles>\n";
const std::string kSpeedUp = "Speed up: <x>\n";
const std::string kNote = "Note: Speed up is meaningful for real hardware execution only, not for emulation.\n";
const std::string kAverages = "Number of average CPU cycles running application in software: <cycles>\n"
                              "Number of average CPU cycles running application in hardware: <cycles>\n";

std::string partitionBringUp() {
    return OPENED + MAPPED + MAPPED + firmwareLines() + "Reset for 1 sec. ... Done.\n" +
           "ARMCPU0: MB0 reset removed, ARM waiting ... Done.\n\r" + RUNNING;
}

const MatrixProgram kPrograms[] = {
    {"mmult_madd_test", false, kAverages + kSpeedUp, true, Check::Inline, 1000, maddWord, "TEST PASSED\n",
     "TEST FAILED\n", 1, true, "TEST FAILED : Failed to allocate memory", 6,
     call("mmult_accel", 1, 4,
          {"dma_to_accel in_A 4096", "dma_to_accel in_B 4096", "direct out_C 0", "scalar dim 4"}) +
         call("madd_accel", 2, 4,
              {"direct in_A 0", "dma_to_accel in_B 4096", "scalar dim 4", "dma_from_accel out_C 4096"}),
     2},
    {"mmult_dma_test", false, kAverages + kSpeedUp + kNote, true, Check::Inline, 1000, dmaWord,
     "TEST PASSED\n", "TEST FAILED\n", 255, true, "TEST FAILED : Failed to allocate memory", 4,
     call("mmult_accel", 1, 8,
          {"dma_to_accel in_A 4096", "dma_to_accel in_B 4096", "scalar dim 4", "dma_from_accel out_C 4096"}),
     1},
    {"mmult_systolic_test", false, kHw + kSw + kSpeedUp, false, Check::Inline, 1,
     [](int, int index) {
         return productWord([](int k) { return k % 10; }, [](int k) { return k % 10; }, 6, index);
     },
     "TEST PASSED.\n", "TEST FAILED.\n", 255, true, "TEST FAILED : Failed to allocate memory", 4,
     zeroCopyCall("mmult_accel", {"a", "b"}, "c", 144, {"a_row", "a_col", "b_col"}), 1},
    {"matmul_partition_test", true, kSw + kHw + kSpeedUp, true, Check::Verify, 1,
     [](int, int index) { return productWord([](int k) { return k; }, [](int k) { return 2 * k; }, 32, index); },
     "TEST PASSED\n", "TEST FAILED\n", 255, true, "TEST FAILED : Failed to allocate memory", 4,
     zeroCopyCall("matmul_partition_accel", {"in1", "in2"}, "out", 4096, {"mat_dim"}), 1},
    {"mmult_rowacc_test", false, kSw + kHw + kSpeedUp + kNote, false, Check::Inline, 1,
     [](int, int index) { return productWord([](int k) { return k; }, [](int k) { return k * k; }, 32, index); },
     "TEST PASSED.\n", "TEST FAILED.\n", 1, false, "TEST FAILED : Failed to allocate memory", 4,
     zeroCopyCall("mmult_accel", {"in1", "in2"}, "out", 4096, {"dim"}), 1},
    {"mmult_local_test", false, kHw, false, Check::Inline, 1,
     [](int, int index) { return productWord([](int k) { return k; }, [](int k) { return k; }, 32, index); },
     "TEST PASSED.\n", "TEST FAILED.\n", 255, true, "TEST FAILED: Failed to allocate memory", 4,
     zeroCopyCall("mmult_accel", {"a", "b"}, "c", 4096, {"dim"}), 1},
};

void PrintTo(const MatrixProgram &p, std::ostream *os) { *os << p.name; }

// What the runs write when the accelerator's word at index comes back as
// hardware(run, expected word); a run where the two agree writes nothing.
std::string mismatchLines(const MatrixProgram &p, int index, const std::function<int(int, int)> &hardware) {
    std::string s;
    for (int run = 0; run < p.runs; run++) {
        int e = p.expected(run, index), h = hardware(run, e);
        if (h == e) continue;
        std::string i = std::to_string(index), es = std::to_string(e), as = std::to_string(h);
        if (p.check == Check::Verify)
            s += "Mismatch " + i + ": gold: " + es + " hardware: " + as + "\n";
        else
            s += "Error: Result mismatch\ni = " + i + " CPU result = " + es + " Hardware result = " + as + "\n";
    }
    return s;
}

std::string bringUpOf(const MatrixProgram &p) { return p.ownPulse ? partitionBringUp() : bringUp(); }

std::string report(const MatrixProgram &p, const std::string &check, const std::string &verdict) {
    return bringUpOf(p) + (p.checkFirst ? check + p.cycles : p.cycles + check) + verdict;
}

size_t count(const std::string &text, const std::string &what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) n++;
    return n;
}

// The number written after the first label in text; 0 when there is none.
uint64_t numberAfter(const std::string &text, const std::string &label) {
    size_t at = text.find(label);
    return at == std::string::npos ? 0 : std::stoull(text.substr(at + label.size()));
}

// The counter readings at the start and at the stop of every hardware call,
// in call order, from the runtime's unmasked trace.
struct CallTimes {
    std::vector<uint64_t> start, stop;
};

CallTimes callTimes(const std::string &trace) {
    CallTimes t;
    std::istringstream lines(trace);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream words(line);
        std::string hw, fn, seq, what;
        uint64_t reading;
        if (words >> hw >> fn >> seq >> what >> reading && hw == "HW")
            (what == "START" ? t.start : t.stop).push_back(reading);
    }
    return t;
}

class MatrixProgramTest : public BoardTest, public ::testing::WithParamInterface<MatrixProgram> {};

TEST_P(MatrixProgramTest, Passes) {
    const MatrixProgram &p = GetParam();
    run(p.name);
    EXPECT_EQ(out(), report(p, "", p.passVerdict));
    EXPECT_EQ(last_.err, "");
    EXPECT_EQ(last_.status, 0);
    for (int k = 0; k < 4; k++) {
        EXPECT_EQ(bank(k)[0], uint32_t(k + 1)) << k;
        EXPECT_EQ(bank(k)[4095], 139266u) << k;
    }
    EXPECT_EQ(gpio("gpio960/value"), std::string("0\0" "1\0", 4));
    EXPECT_TRUE(tornDown());
    std::string t = trace();
    EXPECT_NE(t.find("REGISTER 0x28000000 134217728\n" + p.firstCalls), std::string::npos) << t.substr(0, 2000);
    EXPECT_EQ(count(t, " START <c>\n"), size_t(p.runs * p.callsPerRun));
    EXPECT_NE(t.find("RELEASE buffers 0\n"), std::string::npos);  // every sds buffer freed by the program

    // The speed-up is the quotient of the two counts as written (for the
    // multi-run programs, of the truncated averages). The hardware count of
    // a run encloses its calls, so it is at least their mean duration; an
    // average is at most the span of all runs over their number.
    const std::string &raw = last_.out;
    uint64_t sw = numberAfter(raw, "in software: "), hw = numberAfter(raw, "in hardware: ");
    if (p.cycles.find("Speed up") != std::string::npos) {
        std::ostringstream speedUp;
        speedUp << static_cast<double>(sw) / static_cast<double>(hw);
        EXPECT_NE(raw.find("\nSpeed up: " + speedUp.str() + "\n"), std::string::npos) << raw;
    }
    CallTimes c = callTimes(testsupport::readFile(work_.file("sds_trace_data.dat")));
    ASSERT_EQ(c.start.size(), size_t(p.runs * p.callsPerRun));
    ASSERT_EQ(c.stop.size(), c.start.size());
    uint64_t busy = 0;
    for (int r = 0; r < p.runs; r++) busy += c.stop[(r + 1) * p.callsPerRun - 1] - c.start[r * p.callsPerRun];
    EXPECT_GE(hw, busy / p.runs);
    if (p.runs > 1) {
        EXPECT_LE(hw, (c.stop.back() - c.start.front()) / p.runs);
    }
}

// Every run that sees a corrupted word reports its first one and the
// program goes on; the verdict, status and tear-down are those of a failed
// check.
TEST_P(MatrixProgramTest, ReportsTheFirstCorruptedWordOfEachRun) {
    const MatrixProgram &p = GetParam();
    inject("corrupt 29\ncorrupt 33\n");
    run(p.name);
    EXPECT_EQ(out(), report(p, mismatchLines(p, 29, [](int, int e) { return ~e; }), p.failVerdict));
    EXPECT_EQ(last_.status, p.failStatus);
    EXPECT_EQ(tornDown(), p.tearDownOnFail);
    EXPECT_NE(trace().find("RELEASE buffers 0\n"), std::string::npos);
}

TEST_P(MatrixProgramTest, ReportsAFailedAllocation) {
    const MatrixProgram &p = GetParam();
    inject("alloc-fail " + std::to_string(p.buffers));  // the last buffer: all others are left allocated
    allowLeaks();
    run(p.name);
    EXPECT_EQ(out(), bringUpOf(p) + p.allocLine + "\n");
    EXPECT_EQ(last_.status, 255);
    EXPECT_FALSE(tornDown());
    EXPECT_EQ(count(trace(), " START <c>\n"), 0u);
    // Nothing is released, and the failing last allocation is the heap
    // buffer: every contiguous buffer is still held when the process ends.
    EXPECT_NE(trace().find("RELEASE buffers " + std::to_string(p.buffers - 1) + "\n"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Programs, MatrixProgramTest, ::testing::ValuesIn(kPrograms),
                         [](const ::testing::TestParamInfo<MatrixProgram> &info) { return info.param.name; });

// Once failed, the verdict of a multi-run program stays failed: here every
// run but the last gets a wrong word, and the last run comes back right.
class MultiRunProgramTest : public MatrixProgramTest {};

TEST_P(MultiRunProgramTest, ACleanLastRunLeavesTheVerdictFailed) {
    const MatrixProgram &p = GetParam();
    int lastRunWord = p.expected(p.runs - 1, 29);
    inject("corrupt 29 " + std::to_string(lastRunWord) + "\n");
    run(p.name);
    std::string lines = mismatchLines(p, 29, [lastRunWord](int, int) { return lastRunWord; });
    EXPECT_EQ(count(lines, "Error: Result mismatch\n"), size_t(p.runs - 1));
    EXPECT_EQ(out(), report(p, lines, p.failVerdict));
    EXPECT_EQ(last_.status, p.failStatus);
    EXPECT_TRUE(tornDown());
}

INSTANTIATE_TEST_SUITE_P(Programs, MultiRunProgramTest, ::testing::Values(kPrograms[0], kPrograms[1]),
                         [](const ::testing::TestParamInfo<MatrixProgram> &info) { return info.param.name; });

// The systolic program releases the board before its verdict, so a failed
// unmap ends it without one.
class SystolicProgramTest : public BoardTest {};

TEST_F(SystolicProgramTest, TearsDownBeforeItsVerdict) {
    inject("unmap-fail 0x28000000");
    run("mmult_systolic_test");
    EXPECT_EQ(out(), bringUp() + kHw + kSw + kSpeedUp + "Can't unmap memory from user space.\n");
    EXPECT_EQ(last_.status, 1);
}

// matmul_partition_test's own reset pulse fails like the common one.
struct GpioFailure {
    const char *file;
    std::string output;
};

void PrintTo(const GpioFailure &g, std::ostream *os) { *os << g.file; }

class PartitionGpioTest : public BoardTest, public ::testing::WithParamInterface<GpioFailure> {};

TEST_P(PartitionGpioTest, EndsTheProcess) {
    inject(std::string("gpio-missing ") + GetParam().file);
    run("matmul_partition_test");
    EXPECT_EQ(out(), OPENED + MAPPED + MAPPED + firmwareLines() + GetParam().output);
    EXPECT_EQ(last_.status, 1);
    EXPECT_FALSE(tornDown());
}

INSTANTIATE_TEST_SUITE_P(
    Files, PartitionGpioTest,
    ::testing::Values(GpioFailure{"export", "Cannot open GPIO to export\n"},
                      GpioFailure{"direction", "Cannot open GPIO direction it\n"},
                      GpioFailure{"value", "Cannot open GPIO value\n"},
                      GpioFailure{"unexport", "Reset for 1 sec. ... Done.\nCannot open GPIO to unexport\n"}),
    [](const ::testing::TestParamInfo<GpioFailure> &info) { return info.param.file; });

}  // namespace
}  // namespace boardtest
