// The harness's two failures that used to end a run with status 0, in every
// program: /dev/mem that cannot be opened, and an unmap that fails at the
// tear-down, after a passed test and after a failed one. A script that runs
// a program has only its status to tell such a run from a good one.
#include <regex>
#include <stdexcept>

#include "board_fixture.h"

namespace boardtest {
namespace {

const char kUnmapFailed[] = "Can't unmap memory from user space.\n";

// A program as a test runs it: its arguments and, for the video programs, an
// input made by yuvgen.
struct Program {
    const char *name;
    std::vector<std::string> args;
    const char *video = nullptr;  // file name of the input video
    const char *frames = nullptr;
};

const Program kPrograms[] = {
    {"matmul_partition_test", {}},
    {"vec_incr_test", {}},
    {"rgb_to_hsv_test", {}},
    {"mmult_dma_test", {}},
    {"vconv_test", {}},
    {"mmult_madd_test", {}},
    {"vadd_malloc_test", {}},
    {"vadd_dma_test", {}},
    {"video_nr_sobel_test", {"clip.yuv", "1", "2", "out.yuv"}, "clip.yuv", "1"},
    {"optical_flow_test", {}, "route85_1920x1080.yuv", "2"},
    {"mmult_local_test", {}},
    {"vadd_zerocopy_test", {}},
    {"vadd_burst_test", {}},
    {"mmult_systolic_test", {}},
    {"nearest_test", {}},
    {"mmult_rowacc_test", {}},
    {"nearest_fused_test", {}},
    {"vadd_noncached_test", {}},
    {"vadd_pipelined_test", {}},
    {"vadd_wide_test", {}},
    {"fir_test", {}},
};

const Program &program(const std::string &name) {
    for (const Program &p : kPrograms)
        if (name == p.name) return p;
    throw std::invalid_argument("no program " + name);
}

void PrintTo(const Program &p, std::ostream *os) { *os << p.name; }

class FailureStatus : public BoardTest {
protected:
    testsupport::ProcResult runProgram(const Program &p) {
        if (p.video && !madeVideo_) {
            testsupport::ProcResult r =
                testsupport::runProcess({testsupport::binPath("yuvgen"), work_.file(p.video), p.frames});
            EXPECT_EQ(r.status, 0) << r.err;
            madeVideo_ = true;
        }
        run(p.name, p.args);
        // The video programs print how long their steps took.
        static const std::regex elapsed("elapsed time [0-9]+ ");
        last_.out = std::regex_replace(last_.out, elapsed, "elapsed time <t> ");
        return last_;
    }

private:
    bool madeVideo_ = false;
};

class DevMemCannotBeOpened : public FailureStatus, public ::testing::WithParamInterface<Program> {};

// Nothing else happens before the message: the run ends there with status 1.
TEST_P(DevMemCannotBeOpened, EndsWithStatus1) {
    inject("no-devmem");
    runProgram(GetParam());
    EXPECT_EQ(out(), "Can't open /dev/mem.\n");
    EXPECT_EQ(last_.err, "");
    EXPECT_EQ(last_.status, 1);
    EXPECT_EQ(gpio("export"), "");
}

INSTANTIATE_TEST_SUITE_P(Programs, DevMemCannotBeOpened, ::testing::ValuesIn(kPrograms),
                         [](const ::testing::TestParamInfo<Program> &info) { return info.param.name; });

// An unmap that fails in the tear-down: the same run as without the fault,
// with the message after the last line that comes before the tear-down.
struct UnmapCase {
    const char *name;
    const char *program;
    std::string faults;    // of both runs: the verdict the failure follows
    const char *address;   // of the mapping whose unmap fails
    int statusWithout;     // of the run without the unmap failure
    bool verdictAfterTearDown;
};

const UnmapCase kUnmapCases[] = {
    {"matmul_partition_test", "matmul_partition_test", "", "0x28000000", 0, false},
    {"rgb_to_hsv_test", "rgb_to_hsv_test", "", "0x28000000", 0, false},
    {"mmult_dma_test", "mmult_dma_test", "", "0x28000000", 0, false},
    {"vconv_test", "vconv_test", "", "0x28000000", 0, false},
    {"mmult_madd_test", "mmult_madd_test", "", "0x28000000", 0, false},
    {"vadd_malloc_test", "vadd_malloc_test", "", "0x28000000", 0, false},
    {"vadd_dma_test", "vadd_dma_test", "", "0x28000000", 0, false},
    {"video_nr_sobel_test", "video_nr_sobel_test", "", "0x28000000", 0, false},
    {"optical_flow_test", "optical_flow_test", "", "0x28000000", 0, false},
    {"mmult_local_test", "mmult_local_test", "", "0x28000000", 0, false},
    {"vadd_zerocopy_test", "vadd_zerocopy_test", "", "0x28000000", 0, false},
    {"vadd_burst_test", "vadd_burst_test", "", "0x28000000", 0, false},
    {"mmult_systolic_test", "mmult_systolic_test", "", "0x28000000", 0, true},
    {"nearest_test", "nearest_test", "", "0x28000000", 0, false},
    {"mmult_rowacc_test", "mmult_rowacc_test", "", "0x28000000", 0, false},
    {"nearest_fused_test", "nearest_fused_test", "", "0x28000000", 0, false},
    {"vadd_noncached_test", "vadd_noncached_test", "", "0x28000000", 0, false},
    {"vadd_pipelined_test", "vadd_pipelined_test", "", "0x28000000", 0, false},
    {"vadd_wide_test", "vadd_wide_test", "", "0x28000000", 0, false},
    {"fir_test", "fir_test", "", "0x28000000", 0, false},
    {"matmul_partition_test_MutexPage", "matmul_partition_test", "", "0x43600000", 0, false},
    // After TEST FAILED the failed unmap still ends the run with status 1,
    // whatever status the failed check gives. The first row is the case as a
    // user met it.
    {"mmult_dma_test_TestFailed", "mmult_dma_test", "corrupt 0\n", "0x28000000", 255, false},
    {"vadd_malloc_test_TestFailed", "vadd_malloc_test", "corrupt 0\n", "0x28000000", 1, false},
    {"fir_test_TestFailed", "fir_test", "corrupt 0\n", "0x28000000", 255, false},
    {"nearest_fused_test_TestFailed", "nearest_fused_test", "corrupt 0\n", "0x28000000", 255, false},
    {"mmult_systolic_test_TestFailed", "mmult_systolic_test", "corrupt 0\n", "0x28000000", 255, true},
};

void PrintTo(const UnmapCase &c, std::ostream *os) { *os << c.name; }

class UnmapFails : public FailureStatus, public ::testing::WithParamInterface<UnmapCase> {};

TEST_P(UnmapFails, EndsWithStatus1) {
    const UnmapCase &c = GetParam();
    const Program &p = program(c.program);
    if (!c.faults.empty()) inject(c.faults);
    runProgram(p);
    ASSERT_EQ(last_.status, c.statusWithout) << last_.out;
    ASSERT_EQ(last_.err, "");
    ASSERT_TRUE(tornDown());
    std::string before = out();
    if (c.statusWithout != 0) {
        ASSERT_NE(before.find("FAILED"), std::string::npos) << before;
    }
    if (c.verdictAfterTearDown) {
        size_t lastLine = before.rfind('\n', before.size() - 2);
        ASSERT_NE(lastLine, std::string::npos);
        before.resize(lastLine + 1);
    }

    inject(c.faults + "unmap-fail " + c.address + "\n");
    runProgram(p);
    EXPECT_EQ(out(), before + kUnmapFailed);
    EXPECT_EQ(last_.err, "");
    EXPECT_EQ(last_.status, 1);
    EXPECT_FALSE(tornDown());
}

INSTANTIATE_TEST_SUITE_P(Cases, UnmapFails, ::testing::ValuesIn(kUnmapCases),
                         [](const ::testing::TestParamInfo<UnmapCase> &info) { return info.param.name; });

}  // namespace
}  // namespace boardtest
