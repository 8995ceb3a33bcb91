// video_nr_sobel_test on inputs of 2 GiB and more, of which it reads only the
// first frames: sparse files whose first frames are real and whose rest is a
// hole. The board's processor is 32-bit, so such a file opens there only with
// large-file support; run on the host and, with the "arm:" prefix, on the ARM
// build under emulation, each run must be the run on a file that holds just
// the frames read.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <regex>
#include <string>

#include "board_fixture.h"

namespace boardtest {
namespace {

const int64_t FRAME_BYTES = 4147200;  // one 1080p planar 4:2:2 frame
const int64_t GiB = int64_t(1) << 30;
// Frames read: two generated ones, then one from the hole (all zeros).
const int FRAMES = 3;

class VideoNrLargeInputTest : public BoardTest {
protected:
    struct Run {
        std::string log;  // masked, times too
        int status;
        std::string output;
    };

    Run runOn(const std::string &input) {
        std::remove(work_.file("out.yuv").c_str());
        run("video_nr_sobel_test", {input, std::to_string(FRAMES), "4", "out.yuv"});
        static const std::regex elapsed("elapsed time [0-9]+ \n");
        Run r{std::regex_replace(out(), elapsed, "elapsed time <t> \n"), last_.status, ""};
        struct stat st;
        if (stat(work_.file("out.yuv").c_str(), &st) == 0) r.output = testsupport::readFile(work_.file("out.yuv"));
        return r;
    }
};

TEST_F(VideoNrLargeInputTest, ReadsTheFirstFramesOfAFileOf2GiBOrMore) {
    const std::string frames = work_.file("frames.yuv"), big = work_.file("big.yuv");
    testsupport::ProcResult made = testsupport::runProcess(
        {testsupport::binPath("yuvgen"), frames, "2", "--shift", "2,1", "--noise", "6"});
    ASSERT_EQ(made.status, 0) << made.err;
    ASSERT_EQ(truncate(frames.c_str(), FRAMES * FRAME_BYTES), 0);

    const Run small = runOn("frames.yuv");
    ASSERT_EQ(small.status, 0) << small.log;
    ASSERT_EQ(small.log.substr(0, bringUp().size()), bringUp());
    ASSERT_NE(small.log.find("Writing to disk: frame 2\nfreeing all malloced memory\n"), std::string::npos)
        << small.log;
    ASSERT_EQ(int64_t(small.output.size()), FRAMES * FRAME_BYTES);

    // Exactly 2 GiB, the first size that a 32-bit off_t cannot hold, and a
    // clip of whole frames past 4 GiB, whose size a 32-bit count wraps.
    for (int64_t size : {2 * GiB, 1100 * FRAME_BYTES}) {
        SCOPED_TRACE(size);
        testsupport::writeFile(big, testsupport::readFile(frames));
        ASSERT_EQ(truncate(big.c_str(), size), 0);
        struct stat st;
        ASSERT_EQ(stat(big.c_str(), &st), 0);
        ASSERT_EQ(int64_t(st.st_size), size);

        const Run r = runOn("big.yuv");
        EXPECT_EQ(r.log, small.log);
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(tornDown());
        EXPECT_EQ(r.output.size(), small.output.size());
        EXPECT_TRUE(r.output == small.output) << "the output differs from the run on the frames alone";
    }
}

}  // namespace
}  // namespace boardtest
