// optical_flow_test run whole on the simulated board, on videos made by
// yuvgen: the flow of a moving texture and of a still one, the pipeline's
// hardware form in the trace, the missing input, inputs shorter than two
// frames, an output that cannot be written, every way a run can end while
// an old flow image is there, failed allocations, and the ARM build's
// output against the host's.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <set>
#include <thread>
#include <tuple>

#include "board_fixture.h"
#include "runner_jobs.h"

namespace boardtest {
namespace {

const char *const kInput = "route85_1920x1080.yuv";
const char *const kOutput = "OptFlow_1920x1080.yuv";
const size_t kFrame = 4147200;

const std::string kStart = "allocated buffers\nopened file route85_1920x1080.yuv\n";
const std::string kRead = "read 1st 1920x1080 frame\nread 2nd 1920x1080 frame\nclosed file route85_1920x1080.yuv\n";
const std::string kConverted = "converted 1st frame to 16bit\nconverted 2nd frame to 16bit\n";
const std::string kComputed = kConverted + "computed optical flow\n";
const std::string kAllocFailed = "TEST FAILED : Failed to allocate memory\n";

// The pipeline's hardware form: five accelerators started (partition, start
// command, then their transfers without waiting), writeMatRows called
// blocking with the output frame.
std::string pipelineTrace() {
    std::string s;
    auto stage = [&s](const std::string &instance, const std::vector<std::string> &transfers) {
        s += "PARTITION 0\nSEND " + instance + ".cmd 4\n";
        for (const std::string &t : transfers) s += "SEND " + instance + "." + t + "\n";
    };
    stage("readMatRows_2", {"matB 4147200", "height 4", "width 4", "stride 4"});
    stage("readMatRows_1", {"matB 4147200", "height 4", "width 4", "stride 4"});
    stage("computeSum_1", {"height 4", "width 4"});
    stage("computeFlow_1", {"height 4", "width 4"});
    stage("getOutPix_1", {"height 4", "width 4", "clip_flowmag 4"});
    return s + "PARTITION 0\n" +
           hwCall("writeMatRows", {"scalar height 4", "scalar width 4", "scalar stride 4",
                                   "dma_from_accel dst 4147200"});
}

class OpticalFlow : public BoardTest {
protected:
    // A video of `frames` frames from yuvgen as the program's input.
    void video(const std::string &frames, const std::vector<std::string> &options = {}) {
        std::vector<std::string> argv = {testsupport::binPath("yuvgen"), work_.file(kInput), frames};
        argv.insert(argv.end(), options.begin(), options.end());
        testsupport::ProcResult r = testsupport::runProcess(argv);
        ASSERT_EQ(r.status, 0) << r.err;
    }
    void truncateInput(size_t bytes) {
        std::string v = testsupport::readFile(work_.file(kInput));
        ASSERT_GE(v.size(), bytes);
        put(kInput, v.substr(0, bytes));
    }
    bool outputExists() const {
        struct stat st;
        return stat(work_.file(kOutput).c_str(), &st) == 0;
    }
    std::string output() const { return testsupport::readFile(work_.file(kOutput)); }
    // The entries of the working directory that no run of the program
    // makes there (nor a test: the log of a run started as a job): what a
    // run left behind.
    std::set<std::string> leftOver() const {
        const std::set<std::string> known = {"board", "f0.dec", "f1.dec", "f2.dec", "f3.dec",
                                             kInput, kOutput, "sds_trace_data.dat", "log"};
        std::set<std::string> left;
        for (const std::string &name : testsupport::entriesOf(work_.path()))
            if (!known.count(name)) left.insert(name);
        return left;
    }
};

// One plane of the output as sample values.
std::vector<int> plane(const std::string &out, int which) {
    size_t start = which == 0 ? 0 : 2073600 + size_t(which - 1) * 1036800;
    size_t size = which == 0 ? 2073600 : 1036800;
    std::vector<int> v(size);
    for (size_t i = 0; i < size; i++) v[i] = (unsigned char)out[start + i];
    return v;
}

// The median of a plane's interior, rows and columns 16 away from its edges.
int interiorMedian(const std::vector<int> &p, int width) {
    std::vector<int> inner;
    int height = int(p.size()) / width, border = width == 1920 ? 16 : 8;
    for (int r = 16; r < height - 16; r++)
        for (int c = border; c < width - border; c++) inner.push_back(p[size_t(r) * width + c]);
    std::nth_element(inner.begin(), inner.begin() + inner.size() / 2, inner.end());
    return inner[inner.size() / 2];
}

// The texture moves one pixel to the right: a flow of one pixel, which is
// 128 + 12.7 in U, 128 in V and 25.5 in luma. Only the first two frames are
// read.
TEST_F(OpticalFlow, MovingTextureGivesItsFlow) {
    video("3", {"--shift", "1,0"});
    run("optical_flow_test");
    EXPECT_EQ(out(), bringUp() + kStart + kRead + kComputed +
                         "wrote file OptFlow_1920x1080.yuv\nfreed buffers\nTEST PASSED\n");
    EXPECT_EQ(last_.status, 0);
    EXPECT_EQ(last_.err, "");
    std::string flow = output();
    ASSERT_EQ(flow.size(), kFrame);
    EXPECT_NEAR(interiorMedian(plane(flow, 0), 1920), 25, 2);
    EXPECT_NEAR(interiorMedian(plane(flow, 1), 960), 140, 2);
    EXPECT_NEAR(interiorMedian(plane(flow, 2), 960), 128, 2);
    EXPECT_TRUE(tornDown());
    std::string t = trace();
    EXPECT_NE(t.find("REGISTER 0x28000000 134217728\n" + pipelineTrace() + "UNMAP "), std::string::npos) << t;
    EXPECT_NE(t.find("RELEASE buffers 0\n"), std::string::npos);
}

// The same frame twice: no flow anywhere, the borders included.
TEST_F(OpticalFlow, StillTextureGivesNoFlow) {
    video("2", {"--noise", "3"});
    {
        std::string v = testsupport::readFile(work_.file(kInput));
        put(kInput, v.substr(0, kFrame) + v.substr(0, kFrame));  // frame 0 twice, noise included
    }
    run("optical_flow_test");
    EXPECT_EQ(last_.status, 0);
    EXPECT_EQ(output(), std::string(2073600, '\0') + std::string(2 * 1036800, '\x80'));
}

// Without its input the program ends at once with status -1 and no
// tear-down.
TEST_F(OpticalFlow, MissingInput) {
    run("optical_flow_test");
    EXPECT_EQ(out(), bringUp() + "allocated buffers\nfailed to open file route85_1920x1080.yuv\n");
    EXPECT_EQ(last_.status, 255);
    EXPECT_FALSE(tornDown());
    EXPECT_FALSE(outputExists());
}

struct ShortInput {
    const char *name;
    size_t bytes;
    std::string lines;  // after the opened line
};

void PrintTo(const ShortInput &s, std::ostream *os) { *os << s.name; }

class OpticalFlowShortInput : public OpticalFlow, public ::testing::WithParamInterface<ShortInput> {};

// Fewer than two whole frames: reported, failed, no output file; the
// buffers are freed and the board torn down as after any finished test.
TEST_P(OpticalFlowShortInput, FailsWithoutOutput) {
    video("2");
    truncateInput(GetParam().bytes);
    run("optical_flow_test");
    EXPECT_EQ(out(), bringUp() + kStart + GetParam().lines +
                         "closed file route85_1920x1080.yuv\nfreed buffers\nTEST FAILED\n");
    EXPECT_EQ(last_.status, 255);
    EXPECT_TRUE(tornDown());
    EXPECT_FALSE(outputExists());
}

const std::string kFirst = "read 1st 1920x1080 frame\n";
const std::string kNoFirst = "failed to read 1st 1920x1080 frame from route85_1920x1080.yuv\n";
const std::string kNoSecond = "failed to read 2nd 1920x1080 frame from route85_1920x1080.yuv\n";

INSTANTIATE_TEST_SUITE_P(Lengths, OpticalFlowShortInput,
                         ::testing::Values(ShortInput{"Empty", 0, kNoFirst},
                                           ShortInput{"PartOfTheFirstLuma", 1000, kNoFirst},
                                           ShortInput{"FirstFrameShortByOneByte", kFrame - 1, kNoFirst},
                                           ShortInput{"OneFrame", kFrame, kFirst + kNoSecond},
                                           ShortInput{"OneFrameAndTheSecondLuma", kFrame + 2073600, kFirst + kNoSecond},
                                           ShortInput{"SecondFrameShortByOneByte", 2 * kFrame - 1, kFirst + kNoSecond}),
                         testsupport::RowName());

// The output file cannot be created (a directory has its name), or its
// close reports an error: the test fails instead of passing.
TEST_F(OpticalFlow, OutputCannotBeCreated) {
    video("2", {"--shift", "0,1"});
    ASSERT_EQ(mkdir(work_.file(kOutput).c_str(), 0755), 0);
    run("optical_flow_test");
    EXPECT_EQ(out(), bringUp() + kStart + kRead + kComputed +
                         "failed to open file OptFlow_1920x1080.yuv\nfreed buffers\nTEST FAILED\n");
    EXPECT_EQ(last_.status, 255);
    EXPECT_TRUE(tornDown());
}

TEST_F(OpticalFlow, OutputCloseFails) {
    video("2", {"--shift", "0,1"});
    inject("fclose-fail OptFlow_1920x1080.yuv\n");
    run("optical_flow_test");
    EXPECT_EQ(out(), bringUp() + kStart + kRead + kComputed +
                         "wrote file OptFlow_1920x1080.yuv\nfailed to write file OptFlow_1920x1080.yuv\n"
                         "freed buffers\nTEST FAILED\n");
    EXPECT_EQ(last_.status, 255);
    EXPECT_TRUE(tornDown());
}

// An old flow image that no run writes: every ending but status 0 leaves
// it byte for byte.
std::string oldImage() {
    std::string image(kFrame, '\0');
    for (size_t i = 0; i < kFrame; i++) image[i] = char(i * 7 % 251);
    return image;
}

// The flow image of the still input: no flow anywhere.
const std::string kNoFlow = std::string(2073600, '\0') + std::string(2 * 1036800, '\x80');

const std::string kWrote = "wrote file OptFlow_1920x1080.yuv\n";
const std::string kWriteFailed = kWrote + "failed to write file OptFlow_1920x1080.yuv\nfreed buffers\nTEST FAILED\n";

// The ways a run can end while the new flow image is being made, an old one
// in its place.
struct FlowEnding {
    const char *name;
    std::string faults;
    std::string lines;  // after the flow was computed; empty: the run is interrupted while it writes
    int status;
};

const FlowEnding kFlowEndings[] = {
    {"Placed", "", kWrote + "freed buffers\nTEST PASSED\n", 0},
    {"NoSpace", "no-space OptFlow_1920x1080.yuv 1000000\n", kWriteFailed, 255},
    {"CloseFails", "fclose-fail OptFlow_1920x1080.yuv\n", kWriteFailed, 255},
    // The tear-down fails after the image was written: it takes its place
    // only once nothing of the program can fail any more.
    {"UnmapFails", "unmap-fail 0x28000000\n",
     kWrote + "freed buffers\nTEST PASSED\nCan't unmap memory from user space.\n", 1},
    // A rename that fails although nothing showed that it would.
    {"RenameFails", "rename-fail OptFlow_1920x1080.yuv\n",
     kWrote + "freed buffers\nTEST PASSED\n"
              "failed to replace file OptFlow_1920x1080.yuv (Device or resource busy): it is as it was\n",
     255},
    // Ctrl-C while the disk has stopped answering in the middle of the image.
    {"Interrupted", "stall OptFlow_1920x1080.yuv 1000000\n", "", 0},
};

void PrintTo(const FlowEnding &e, std::ostream *os) { *os << e.name; }

// With a new file that has no name, or, on a filesystem without unnamed
// files, a hidden one beside the image.
class OpticalFlowEnding : public OpticalFlow,
                          public ::testing::WithParamInterface<std::tuple<bool, FlowEnding>> {
protected:
    // Runs the program as a terminal's foreground job and, once it writes
    // the image, sends its group SIGINT, as Ctrl-C does. The runner's wait
    // status; the log in *log.
    int interruptWhileWriting(bool named, std::string *log) {
        put("log", "");
        pid_t pid = startAsForegroundJob(runnerArgs(board_, "optical_flow_test"), work_.path(), {}, work_.file("log"));
        if (pid <= 0) return -1;
        auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while ((*log = testsupport::readFile(work_.file("log"))).find(kWrote) == std::string::npos &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // A named new file is there while the image is written; an unnamed
        // one is not to be seen.
        EXPECT_EQ(leftOver().size(), named ? 1u : 0u) << *log;
        kill(-pid, SIGINT);
        int status = waitOrKillGroup(pid, std::chrono::seconds(60));
        *log = testsupport::readFile(work_.file("log"));
        return status;
    }
};

TEST_P(OpticalFlowEnding, LeavesTheNewImageOrTheOldOne) {
    const bool named = std::get<0>(GetParam());
    const FlowEnding &e = std::get<1>(GetParam());
    video("2", {"--noise", "3"});
    {
        std::string v = testsupport::readFile(work_.file(kInput));
        put(kInput, v.substr(0, kFrame) + v.substr(0, kFrame));  // frame 0 twice: no flow
    }
    const std::string old = oldImage();
    put(kOutput, old);
    inject(e.faults + (named ? "no-tmpfile\n" : ""));
    if (e.lines.empty()) {
        std::string log;
        int status = interruptWhileWriting(named, &log);
        ASSERT_NE(status, -1) << log;
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGINT) << status << "\n" << log;
        EXPECT_NE(log.find("Application Terminated by User\n"), std::string::npos) << log;
    } else {
        run("optical_flow_test");
        EXPECT_EQ(out(), bringUp() + kStart + kRead + kComputed + e.lines);
        EXPECT_EQ(last_.err, "");
        EXPECT_EQ(last_.status, e.status);
    }
    // Byte for byte, the old image or the new one.
    EXPECT_TRUE(output() == (e.status == 0 && !e.lines.empty() ? kNoFlow : old));
    EXPECT_EQ(leftOver(), std::set<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Endings, OpticalFlowEnding,
                         ::testing::Combine(::testing::Bool(), ::testing::ValuesIn(kFlowEndings)),
                         [](const ::testing::TestParamInfo<std::tuple<bool, FlowEnding>> &info) {
                             return std::string(std::get<0>(info.param) ? "Named_" : "Unnamed_") +
                                    std::get<1>(info.param).name;
                         });

// A disk with room for the input and the old flow image but not for a new
// one beside it (a tmpfs of 14 MB): the write fails, and the run ends with
// the program's own lines and status -1, the old image as it was and
// nothing beside it. The new file gives its room back as it is abandoned,
// so that the runtime's trace, written as the process ends, still fits:
// with an unnamed new file and with a named one.
class OpticalFlowFullDisk : public OpticalFlow, public ::testing::WithParamInterface<bool> {};

TEST_P(OpticalFlowFullDisk, EndsWithItsOwnStatus) {
    std::string skip;
    if (!workOnTmpfs("14m", &skip)) GTEST_SKIP() << skip;
    video("2", {"--noise", "3"});
    const std::string old = oldImage();
    put(kOutput, old);
    inject(GetParam() ? "no-tmpfile\n" : "");
    run("optical_flow_test");
    EXPECT_EQ(out(), bringUp() + kStart + kRead + kComputed + kWriteFailed);
    EXPECT_EQ(last_.err, "");
    EXPECT_EQ(last_.status, 255);
    EXPECT_TRUE(tornDown());
    EXPECT_TRUE(output() == old);
    EXPECT_EQ(leftOver(), std::set<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Disks, OpticalFlowFullDisk, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return std::string(info.param ? "NamedNewFile" : "UnnamedNewFile");
                         });

struct Allocation {
    const char *name;
    int n;              // the failing allocation: 1 to 5 the frame buffers, 6 to 15 the pipeline's streams
    std::string lines;  // after the bring-up
};

void PrintTo(const Allocation &a, std::ostream *os) { *os << a.name; }

class OpticalFlowAllocation : public OpticalFlow, public ::testing::WithParamInterface<Allocation> {};

// Any failed allocation, of the program's five buffers or of the pipeline's
// streams, gives the allocation-failure line and status -1, with no
// tear-down.
TEST_P(OpticalFlowAllocation, FailsWithTheAllocationLine) {
    video("2");
    inject("alloc-fail " + std::to_string(GetParam().n) + "\n");
    run("optical_flow_test");
    EXPECT_EQ(out(), bringUp() + GetParam().lines + kAllocFailed);
    EXPECT_EQ(last_.status, 255);
    EXPECT_FALSE(tornDown());
    EXPECT_FALSE(outputExists());
}

INSTANTIATE_TEST_SUITE_P(Buffers, OpticalFlowAllocation,
                         ::testing::Values(Allocation{"FrameBuffer1", 1, ""}, Allocation{"FrameBuffer3", 3, ""},
                                           Allocation{"FrameBuffer5", 5, ""},
                                           Allocation{"Stream1", 6, kStart + kRead + kConverted},
                                           Allocation{"Stream6", 11, kStart + kRead + kConverted},
                                           Allocation{"Stream10", 15, kStart + kRead + kConverted}),
                         testsupport::RowName());

// The ARM build under emulation writes the host build's bytes: the flow's
// float arithmetic is the same on both. Runs in the ARM variant of the
// suite, where the program under test is the ARM build.
TEST_F(OpticalFlow, ArmOutputEqualsHostOutput) {
    const char *arm = std::getenv("VARNIX_BOARD_TEST_ARM");
    if (!arm || !*arm) GTEST_SKIP() << "no ARM build given (VARNIX_BOARD_TEST_ARM)";
    std::string armBuild = arm;
    video("2", {"--shift", "2,-1", "--noise", "2"});
    run("optical_flow_test");
    ASSERT_EQ(last_.status, 0);
    std::string armOutput = output();
    unsetenv("VARNIX_BOARD_TEST_ARM");
    run("optical_flow_test");
    setenv("VARNIX_BOARD_TEST_ARM", armBuild.c_str(), 1);
    ASSERT_EQ(last_.status, 0);
    EXPECT_TRUE(output() == armOutput) << "host and ARM outputs differ";
}

}  // namespace
}  // namespace boardtest
