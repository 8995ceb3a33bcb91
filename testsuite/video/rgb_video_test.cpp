// Sample allocators, RGB frame buffers, video buffers, their RGB conversions
// and the text-header video file.
#include <limits.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <functional>
#include <optional>
#include <thread>

#include "video_test_support.h"

TEST(SampleAllocators, GiveZeroFilledArraysOrNullWithTheirMessage)
{
    struct Case {
        const char *name;
        std::function<void *(int)> alloc;
        size_t size;
    };
    const Case cases[] = {
        {"allocbuff8", [](int n) { return (void *)allocbuff8(n); }, 1},
        {"allocbuff8p", [](int n) { return (void *)allocbuff8p(n); }, sizeof(uint8_t *)},
        {"allocbuff16", [](int n) { return (void *)allocbuff16(n); }, 2},
        {"allocbuff16p", [](int n) { return (void *)allocbuff16p(n); }, sizeof(uint16_t *)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        void *p = nullptr;
        EXPECT_EQ(stdout_of([&] { p = c.alloc(7); }), "");
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(std::string((const char *)p, 7 * c.size), std::string(7 * c.size, '\0'));
        free(p);

        // An empty array is an allocation, not a failure.
        EXPECT_EQ(stdout_of([&] { p = c.alloc(0); }), "");
        EXPECT_NE(p, nullptr);
        free(p);

        EXPECT_EQ(stdout_of([&] { p = c.alloc(-1); }), NO_MEMORY);
        EXPECT_EQ(p, nullptr);

        CallocWatch fail_first(1);
        EXPECT_EQ(stdout_of([&] { p = c.alloc(7); }), NO_MEMORY);
        EXPECT_EQ(p, nullptr);
    }
}

// The allocators of every buffer kind, for the failure test below: each
// allocates a small buffer of one shape and frees it again.
struct BufferShape {
    const char *name;
    std::function<int(void *)> alloc;
    std::function<void(void *)> release;
    bool yuv;  // else video (rgb uses its own record)
    int frames, rows, cols, code;  // code: format or mode
};

static void PrintTo(const BufferShape &s, std::ostream *os)
{
    *os << s.name << " " << s.code;
}

class EveryAllocationFailure : public testing::TestWithParam<BufferShape> {};

// Whichever allocation fails, the allocator reports it once, returns 1 at
// once, and what it did allocate can be released without a leak (the leak
// checker of the sanitizer build watches this).
TEST_P(EveryAllocationFailure, ReturnsOneAndLeavesAReleasableBuffer)
{
    const BufferShape &s = GetParam();
    auto fresh = [&](yuv_frame_buff &y, video_buff &v, rgb_frame_buff &rgb) {
        y = yuv_frame_buff{s.frames, s.rows, s.cols, 8, s.code, nullptr, nullptr, nullptr};
        v = video_buff{s.frames, s.rows, s.cols, 8, s.code, {}};
        rgb = rgb_frame_buff{s.frames, s.rows, s.cols, 8, 0, nullptr, nullptr, nullptr};
    };
    auto record = [&](yuv_frame_buff &y, video_buff &v, rgb_frame_buff &rgb) -> void * {
        return s.yuv ? (void *)&y : std::string(s.name).find("rgb") != std::string::npos ? (void *)&rgb : (void *)&v;
    };
    int total;
    {
        yuv_frame_buff y;
        video_buff v;
        rgb_frame_buff rgb;
        fresh(y, v, rgb);
        CallocWatch watch;
        ASSERT_EQ(s.alloc(record(y, v, rgb)), 0);
        total = watch.calls();
        s.release(record(y, v, rgb));
    }
    ASSERT_GT(total, 3);
    for (int n = 1; n <= total; n++) {
        SCOPED_TRACE(n);
        yuv_frame_buff y;
        video_buff v;
        rgb_frame_buff rgb;
        fresh(y, v, rgb);
        int calls = 0;
        Outcome o = outcome_of([&] {
            CallocWatch watch(n);
            int code = s.alloc(record(y, v, rgb));
            calls = watch.calls();
            return code;
        });
        EXPECT_EQ(o, (Outcome{1, NO_MEMORY}));
        EXPECT_EQ(calls, n);
        s.release(record(y, v, rgb));
    }
}

INSTANTIATE_TEST_SUITE_P(
    VideoLibrary, EveryAllocationFailure,
    testing::Values(
        BufferShape{"rgb", [](void *b) { return alloc_rgb_frame_buff((rgb_frame_buff *)b); },
                    [](void *b) { free_rgb_frame_buff((rgb_frame_buff *)b); }, false, 2, 2, 3, 0},
        BufferShape{"rgb8", [](void *b) { return alloc_rgb8_frame_buff((rgb_frame_buff *)b); },
                    [](void *b) { free_rgb_frame_buff((rgb_frame_buff *)b); }, false, 2, 2, 3, 0},
        BufferShape{"video", [](void *b) { return alloc_video_buff((video_buff *)b); },
                    [](void *b) { free_video_buff((video_buff *)b); }, false, 2, 2, 4, 1},
        BufferShape{"video", [](void *b) { return alloc_video_buff((video_buff *)b); },
                    [](void *b) { free_video_buff((video_buff *)b); }, false, 2, 2, 4, 10},
        BufferShape{"yuv8", [](void *b) { return alloc_yuv8_frame_buff((yuv_frame_buff *)b); },
                    [](void *b) { free_yuv_frame_buff((yuv_frame_buff *)b); }, true, 2, 2, 4, 1},
        BufferShape{"yuv8", [](void *b) { return alloc_yuv8_frame_buff((yuv_frame_buff *)b); },
                    [](void *b) { free_yuv_frame_buff((yuv_frame_buff *)b); }, true, 2, 2, 4, 0},
        BufferShape{"yuv8", [](void *b) { return alloc_yuv8_frame_buff((yuv_frame_buff *)b); },
                    [](void *b) { free_yuv_frame_buff((yuv_frame_buff *)b); }, true, 2, 2, 4, 4},
        BufferShape{"yuv16", [](void *b) { return alloc_yuv_frame_buff((yuv_frame_buff *)b); },
                    [](void *b) { free_yuv_frame_buff((yuv_frame_buff *)b); }, true, 2, 2, 4, 7}),
    // rgb8, video_mode10, yuv8_format4: the allocator and the code it is given
    [](const testing::TestParamInfo<BufferShape> &info) {
        const BufferShape &s = info.param;
        std::string name = s.name;
        if (name.find("rgb") == 0) return name;
        return name + (s.yuv ? "_format" : "_mode") + std::to_string(s.code);
    });

// Every level in its fixed order, which decides what a failure leaves
// set: element counts of the calloc calls.
TEST(AllocationOrder, FollowsPlanesFramesAndRows)
{
    using V = std::vector<size_t>;
    {
        Rgb rgb;
        rgb.b = rgb_frame_buff{2, 2, 3, 8, 0, nullptr, nullptr, nullptr};
        CallocWatch watch;
        ASSERT_EQ(alloc_rgb8_frame_buff(&rgb.b), 0);
        // R, G, B frame arrays; per frame the three row arrays, then per row
        // the R, G and B rows.
        EXPECT_EQ(watch.counts(), (V{2, 2, 2, 2, 2, 2, 3, 3, 3, 3, 3, 3, 2, 2, 2, 3, 3, 3, 3, 3, 3}));
    }
    {
        Video video;
        video.b = video_buff{2, 4, 6, 8, 1, {}};
        CallocWatch watch;
        ASSERT_EQ(alloc_video_buff(&video.b), 0);
        // Plane by plane, frame by frame: 4 rows of 6, then twice 2 rows of 3.
        V expected;
        for (auto [rows, cols] : {std::pair{4, 6}, {2, 3}, {2, 3}}) {
            expected.push_back(2);
            for (int f = 0; f < 2; f++) {
                expected.push_back(rows);
                expected.insert(expected.end(), rows, cols);
            }
        }
        EXPECT_EQ(watch.counts(), expected);
    }
    {
        Yuv yuv;
        yuv.b = yuv_frame_buff{2, 2, 6, 8, 1, nullptr, nullptr, nullptr};
        CallocWatch watch;
        ASSERT_EQ(alloc_yuv8_frame_buff(&yuv.b), 0);
        // Y, U, V frame arrays; per frame Y's row array and rows, then the U
        // and V row arrays and their rows alternating.
        EXPECT_EQ(watch.counts(), (V{2, 2, 2, 2, 6, 6, 1, 1, 3, 3, 2, 6, 6, 1, 1, 3, 3}));
    }
}

TEST(RgbFrameBuff, AllocatesZeroFilledPlanesOfEitherSampleWidth)
{
    Rgb wide(2, 3, 4, 10), narrow(2, 3, 4, 8);
    for (void ***plane : {wide.b.R, wide.b.G, wide.b.B})
        for (int f = 0; f < 2; f++)
            for (int r = 0; r < 3; r++)
                for (int c = 0; c < 4; c++) {
                    EXPECT_EQ(s16(plane, f, r, c), 0);
                    s16(plane, f, r, c) = 0xFFFF;  // the whole row is there
                }
    for (void ***plane : {narrow.b.R, narrow.b.G, narrow.b.B})
        for (int f = 0; f < 2; f++)
            for (int r = 0; r < 3; r++)
                for (int c = 0; c < 4; c++) {
                    EXPECT_EQ(s8(plane, f, r, c), 0);
                    s8(plane, f, r, c) = 0xFF;
                }
}

TEST(VideoModes, PlaneCountsAndSizes)
{
    struct Case {
        int mode, planes;
        int sizes[5][2];  // rows, cols of planes 0 to 4 for 6 rows, 5 cols
    };
    const Case cases[] = {
        {0, 1, {{6, 5}}},
        {1, 3, {{6, 5}, {3, 2}, {3, 2}}},
        {2, 3, {{6, 5}, {6, 2}, {6, 2}}},
        {3, 3, {{6, 5}, {6, 5}, {6, 5}}},
        {4, 3, {{6, 5}, {6, 5}, {6, 5}}},
        {5, 5, {{6, 5}, {3, 2}, {3, 2}, {6, 5}, {6, 5}}},
        {6, 5, {{6, 5}, {6, 2}, {6, 2}, {6, 5}, {6, 5}}},
        {7, 5, {{6, 5}, {6, 5}, {6, 5}, {6, 5}, {6, 5}}},
        {8, 3, {{6, 5}, {6, 5}, {6, 5}}},
        {9, 5, {{6, 5}, {6, 5}, {6, 5}, {6, 5}, {6, 5}}},
        {10, 4, {{6, 5}, {6, 5}, {6, 5}, {6, 5}}},
        {11, 1, {}},
        {-1, 1, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        EXPECT_EQ(video_planes_per_mode(c.mode), c.planes);
        video_buff head{3, 6, 5, 8, c.mode, {}};
        for (int p = -1; p <= 5; p++) {
            bool inside = p >= 0 && p < 5;
            EXPECT_EQ(video_rows_per_plane(&head, p), inside ? c.sizes[p][0] : 0) << "plane " << p;
            EXPECT_EQ(video_cols_per_plane(&head, p), inside ? c.sizes[p][1] : 0) << "plane " << p;
        }
        // Every sample of every plane is there, zero, and the plane pointers
        // beyond the mode's are not touched.
        Video video;
        video.b = head;
        uint16_t marker = 0;
        for (int p = c.planes; p < 5; p++)
            video.b.plane[p] = (uint16_t ***)&marker;
        ASSERT_EQ(alloc_video_buff(&video.b), 0);
        for (int p = 0; p < c.planes; p++)
            for (int f = 0; f < 3; f++)
                for (int r = 0; r < video_rows_per_plane(&head, p); r++)
                    for (int col = 0; col < video_cols_per_plane(&head, p); col++) {
                        EXPECT_EQ(video.b.plane[p][f][r][col], 0);
                        video.b.plane[p][f][r][col] = 0xFFFF;
                    }
        for (int p = c.planes; p < 5; p++)
            EXPECT_EQ(video.b.plane[p], (uint16_t ***)&marker);
    }
}

// RGB frame with samples r * 16 + c * 2 + plane (plane 0, 1, 2 for R, G, B).
static void fill_rgb8(rgb_frame_buff &b)
{
    void ***planes[3] = {b.R, b.G, b.B};
    for (int p = 0; p < 3; p++)
        for (int f = 0; f < b.frames; f++)
            for (int r = 0; r < b.rows; r++)
                for (int c = 0; c < b.cols; c++)
                    s8(planes[p], f, r, c) = (uint8_t)(f * 100 + r * 16 + c * 2 + p);
}

TEST(CopyRgb8ToVideo, WidensEverySampleIntoAnAllocatedMode8Buffer)
{
    Rgb rgb(2, 3, 4, 7);
    fill_rgb8(rgb.b);
    s8(rgb.b.B, 1, 2, 3) = 255;
    Video video;
    video.b.mode = 2;
    ASSERT_EQ(outcome_of([&] { return copy_rgb8_to_video(&rgb.b, &video.b); }), (Outcome{0, ""}));
    EXPECT_EQ(video.b.mode, 8);
    EXPECT_EQ(video.b.bits, 7);
    EXPECT_EQ(video.b.frames, 2);
    EXPECT_EQ(video.b.rows, 3);
    EXPECT_EQ(video.b.cols, 4);
    EXPECT_EQ(video.b.plane[2][1][2][3], 255);
    for (int p = 0; p < 3; p++)
        for (int r = 0; r < 3; r++)
            EXPECT_EQ(video.b.plane[p][1][r][1], 100 + r * 16 + 2 + p);
}

TEST(CopyRgb8ToVideo, KeepsAFittingPreallocatedOutputAndMakesItMode8)
{
    Rgb rgb(1, 2, 2, 8);
    fill_rgb8(rgb.b);
    Video video(1, 2, 2, 8, 3);
    uint16_t ***plane0 = video.b.plane[0];
    ASSERT_EQ(outcome_of([&] { return copy_rgb8_to_video(&rgb.b, &video.b); }), (Outcome{0, ""}));
    EXPECT_EQ(video.b.plane[0], plane0);
    EXPECT_EQ(video.b.mode, 8);
    EXPECT_EQ(video.b.plane[1][0][1][1], 16 + 2 + 1);
}

// Four- and five-plane outputs take the RGB planes too; the planes mode 8
// has no place for are released (the leak checker sees any that is not).
TEST(CopyRgb8ToVideo, ReleasesThePlanesAFourOrFivePlaneOutputLosesAsMode8)
{
    for (int mode : {7, 9, 10}) {
        SCOPED_TRACE(mode);
        Rgb rgb(1, 2, 2, 8);
        fill_rgb8(rgb.b);
        Video video(1, 2, 2, 8, mode);
        ASSERT_EQ(outcome_of([&] { return copy_rgb8_to_video(&rgb.b, &video.b); }), (Outcome{0, ""}));
        EXPECT_EQ(video.b.mode, 8);
        EXPECT_EQ(video.b.plane[3], nullptr);
        EXPECT_EQ(video.b.plane[4], nullptr);
        EXPECT_EQ(video.b.plane[2][0][1][1], 16 + 2 + 2);
    }
}

TEST(CopyRgb8ToVideo, RefusesWhatItCannotCopy)
{
    Rgb rgb(1, 2, 4, 8);
    Rgb unallocated;
    const std::string mismatch = "Preallocated output structure size mismatch!\n";
    struct Case {
        const char *name;
        const rgb_frame_buff *in;
        int frames, rows, cols, mode;  // of a preallocated output; frames 0: none
        bool null_out;
        Outcome expected;
    };
    const Case cases[] = {
        {"no input record", nullptr, 0, 0, 0, 0, false, {1, "Input rgb8 structure undefined!\n"}},
        {"input without planes", &unallocated.b, 0, 0, 0, 0, false, {2, "Input buffer not allocated!\n"}},
        {"no output record", &rgb.b, 0, 0, 0, 0, true, {4, "Output video structure undefined!\n"}},
        {"other frame count", &rgb.b, 2, 2, 4, 8, false, {2, mismatch}},
        {"other rows", &rgb.b, 1, 3, 4, 8, false, {2, mismatch}},
        {"other columns", &rgb.b, 1, 2, 3, 8, false, {2, mismatch}},
        // Planes 1 and 2 too small or missing.
        {"half-width chroma", &rgb.b, 1, 2, 4, 2, false, {2, mismatch}},
        {"one plane", &rgb.b, 1, 2, 4, 0, false, {2, mismatch}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<Video> preallocated;
        Video empty;
        video_buff *out = c.null_out ? nullptr : c.frames ? &preallocated.emplace(c.frames, c.rows, c.cols, 8, c.mode).b : &empty.b;
        EXPECT_EQ(outcome_of([&] { return copy_rgb8_to_video(c.in, out); }), c.expected);
        if (c.frames) {
            EXPECT_EQ(out->mode, c.mode);  // a refused output is left as it was
        }
    }
    Video out;
    EXPECT_EQ(outcome_of([&] {
                  CallocWatch watch(1);
                  return copy_rgb8_to_video(&rgb.b, &out.b);
              }),
              (Outcome{1, NO_MEMORY}));
}

TEST(CopyVideoToRgb8, NarrowsBySignificantBits)
{
    struct Case {
        int bits;
        uint16_t sample;
        uint8_t expected;
    };
    const Case cases[] = {
        {10, 1023, 255}, {10, 0x155, 0x55}, {8, 300, 44}, {3, 300, 44}, {16, 0xABCD, 0xAB},
        // A shift of 16 or more leaves nothing of a 16-bit sample.
        {24, 0xFFFF, 0}, {40, 0xFFFF, 0}, {INT_MAX, 0xFFFF, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.bits);
        Video video(1, 1, 2, c.bits, 8);
        for (int p = 0; p < 3; p++)
            video.b.plane[p][0][0][1] = c.sample;
        Rgb rgb;
        rgb.b.bits = 99;
        ASSERT_EQ(outcome_of([&] { return copy_video_to_rgb8(&video.b, &rgb.b); }), (Outcome{0, ""}));
        EXPECT_EQ(rgb.b.mode, 8);
        EXPECT_EQ(rgb.b.bits, 8);
        EXPECT_EQ(rgb.b.frames, 1);
        EXPECT_EQ(rgb.b.rows, 1);
        EXPECT_EQ(rgb.b.cols, 2);
        for (void ***plane : {rgb.b.R, rgb.b.G, rgb.b.B}) {
            EXPECT_EQ(s8(plane, 0, 0, 0), 0);
            EXPECT_EQ(s8(plane, 0, 0, 1), c.expected);
        }
    }
}

TEST(CopyVideoToRgb8, RoundTripWithCopyRgb8ToVideoIntoAPreallocatedOutput)
{
    Rgb rgb(2, 3, 5, 8);
    fill_rgb8(rgb.b);
    Video video;
    ASSERT_EQ(copy_rgb8_to_video(&rgb.b, &video.b), 0);
    Rgb back(2, 3, 5, 8);
    void ***R = back.b.R;
    ASSERT_EQ(outcome_of([&] { return copy_video_to_rgb8(&video.b, &back.b); }), (Outcome{0, ""}));
    EXPECT_EQ(back.b.R, R);
    void ***in[3] = {rgb.b.R, rgb.b.G, rgb.b.B}, ***out[3] = {back.b.R, back.b.G, back.b.B};
    for (int p = 0; p < 3; p++)
        for (int f = 0; f < 2; f++)
            for (int r = 0; r < 3; r++)
                for (int c = 0; c < 5; c++)
                    EXPECT_EQ(s8(out[p], f, r, c), s8(in[p], f, r, c));
}

TEST(CopyVideoToRgb8, RefusesWhatItCannotCopy)
{
    Video rgb_video(1, 2, 4, 8, 8), yuv_video(1, 2, 4, 8, 3), unallocated;
    const std::string mismatch = "Preallocated output structure size mismatch!\n";
    struct Case {
        const char *name;
        const video_buff *in;
        int frames, rows, cols;  // of a preallocated output; frames 0: none
        bool null_out;
        Outcome expected;
    };
    const Case cases[] = {
        {"no input record", nullptr, 0, 0, 0, false, {1, "Input video structure undefined!\n"}},
        {"input without planes", &unallocated.b, 0, 0, 0, false, {2, "Input buffer not allocated!\n"}},
        {"no output record", &rgb_video.b, 0, 0, 0, true, {4, "Output rgb8 structure undefined!\n"}},
        {"input not RGB", &yuv_video.b, 0, 0, 0, false, {8, "Input video format expected is RGB!\n"}},
        {"other frame count", &rgb_video.b, 2, 2, 4, false, {2, mismatch}},
        {"other rows", &rgb_video.b, 1, 1, 4, false, {2, mismatch}},
        {"other columns", &rgb_video.b, 1, 2, 5, false, {2, mismatch}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<Rgb> preallocated;
        Rgb empty;
        rgb_frame_buff *out = c.null_out ? nullptr : c.frames ? &preallocated.emplace(c.frames, c.rows, c.cols, 8).b : &empty.b;
        EXPECT_EQ(outcome_of([&] { return copy_video_to_rgb8(c.in, out); }), c.expected);
    }
    // A preallocated output without all three planes.
    Rgb partial(1, 2, 4, 8);
    void ***blue = partial.b.B;
    partial.b.B = nullptr;
    EXPECT_EQ(outcome_of([&] { return copy_video_to_rgb8(&rgb_video.b, &partial.b); }), (Outcome{2, mismatch}));
    partial.b.B = blue;

    Rgb out;
    EXPECT_EQ(outcome_of([&] {
                  CallocWatch watch(2);
                  return copy_video_to_rgb8(&rgb_video.b, &out.b);
              }),
              (Outcome{1, NO_MEMORY}));
}

static const char HEADER[] = "Mode: %d\nFrames: %d\nRows: %d\nCols: %d\nBits per Pixel: %d\n";

static std::string header(int mode, int frames, int rows, int cols, int bits)
{
    char text[200];
    snprintf(text, sizeof text, HEADER, mode, frames, rows, cols, bits);
    return text;
}

// A text-header file and what read_video makes of it.
struct HeaderCase {
    const char *name;
    std::string file;
    Outcome outcome;
};

static const Outcome CORRUPT_HEADER{4, "\n  Error reading input video file!\n"};

// Sample (p, f, r, c) of a test video: distinct where the width allows.
static uint16_t sample_at(int p, int f, int r, int c)
{
    return (uint16_t)(p * 1000 + f * 300 + r * 10 + c);
}

static void fill_video(video_buff &b)
{
    for (int p = 0; p < video_planes_per_mode(b.mode); p++)
        for (int f = 0; f < b.frames; f++)
            for (int r = 0; r < video_rows_per_plane(&b, p); r++)
                for (int c = 0; c < video_cols_per_plane(&b, p); c++)
                    b.plane[p][f][r][c] = sample_at(p, f, r, c);
}

TEST(TextHeaderVideoFile, TwoByteSamplesAreWrittenRowByRowAndReadBackUnchanged)
{
    // Mode 2, 10 bits, 4 columns: 8 bytes per row of plane 0, 4 per row of
    // planes 1 and 2, low byte first.
    Video video(2, 2, 4, 10, 2);
    fill_video(video.b);
    TempFile file;
    ASSERT_EQ(outcome_of([&] { return write_video(file.fp(), &video.b); }), (Outcome{0, ""}));
    std::string expected = header(2, 2, 2, 4, 10);
    for (int f = 0; f < 2; f++)
        for (int p = 0; p < 3; p++)
            for (int r = 0; r < 2; r++)
                for (int c = 0; c < (p ? 2 : 4); c++) {
                    uint16_t s = sample_at(p, f, r, c);
                    expected += (char)(s & 0xFF);
                    expected += (char)(s >> 8);
                }
    EXPECT_EQ(file.contents(), expected);

    rewind(file.fp());
    Video back;
    ASSERT_EQ(outcome_of([&] { return read_video(file.fp(), &back.b); }), (Outcome{0, ""}));
    EXPECT_EQ(std::vector<int>({back.b.mode, back.b.frames, back.b.rows, back.b.cols, back.b.bits}),
              std::vector<int>({2, 2, 2, 4, 10}));
    for (int p = 0; p < 3; p++)
        for (int f = 0; f < 2; f++)
            for (int r = 0; r < 2; r++)
                for (int c = 0; c < (p ? 2 : 4); c++)
                    EXPECT_EQ(back.b.plane[p][f][r][c], sample_at(p, f, r, c));
    EXPECT_EQ(getc(file.fp()), EOF);
}

TEST(TextHeaderVideoFile, OneByteSamplesKeepTheLowByteAndTheBodyStartsAfterOneNewline)
{
    // The first samples are a newline and a blank, which must not be taken
    // as the end of the header.
    Video video(1, 1, 4, 8, 0);
    uint16_t samples[4] = {10, 32, 300, 0x1FF};
    for (int c = 0; c < 4; c++)
        video.b.plane[0][0][0][c] = samples[c];
    TempFile file;
    ASSERT_EQ(outcome_of([&] { return write_video(file.fp(), &video.b); }), (Outcome{0, ""}));
    EXPECT_EQ(file.contents(), header(0, 1, 1, 4, 8) + bytes_of({10, 32, 44, 0xFF}));

    // Read into a preallocated buffer of the header's mode and size: its own
    // bits stay, and the header's bits decide the width of the samples.
    rewind(file.fp());
    Video back(1, 1, 4, 12, 0);
    ASSERT_EQ(outcome_of([&] { return read_video(file.fp(), &back.b); }), (Outcome{0, ""}));
    EXPECT_EQ(back.b.bits, 12);
    for (int c = 0; c < 4; c++)
        EXPECT_EQ(back.b.plane[0][0][0][c], samples[c] & 0xFF);
}

TEST(TextHeaderVideoFile, ReadRefusesBadHeadersBodiesAndBuffers)
{
    const std::string bad_file = "\n  Error reading input video file!\n";
    const std::string mismatch = "Preallocated output structure size mismatch!\n";
    struct Case {
        const char *name;
        std::string file;
        int mode, frames, rows, cols;  // of a preallocated buffer; frames 0: none
        Outcome expected;
    };
    const Case cases[] = {
        {"empty file", "", 0, 0, 0, 0, {4, bad_file}},
        {"four values", "Mode: 0\nFrames: 1\nRows: 1\nCols: 1\n", 0, 0, 0, 0, {4, bad_file}},
        {"a value that is no number", "Mode: 0\nFrames: x\nRows: 1\nCols: 1\nBits per Pixel: 8\n", 0, 0, 0, 0, {4, bad_file}},
        {"a value beyond int", "Mode: 0\nFrames: 1\nRows: 99999999999\nCols: 1\nBits per Pixel: 8\n", 0, 0, 0, 0, {4, bad_file}},
        {"another label", "Mode: 0\nFrames: 1\nLines: 1\nCols: 1\nBits per Pixel: 8\n", 0, 0, 0, 0, {4, bad_file}},
        {"five values, then neither newline nor body", "Mode: 0\nFrames: 1\nRows: 1\nCols: 1\nBits per Pixel: 8", 0, 0, 0, 0, {4, bad_file}},
        {"body one byte short", header(1, 1, 2, 2, 8) + bytes_of({1, 2, 3, 4, 5}), 0, 0, 0, 0, {4, bad_file}},
        {"two-byte body one byte short", header(0, 1, 1, 2, 9) + bytes_of({1, 2, 3}), 0, 0, 0, 0, {4, bad_file}},
        {"preallocated, other mode", header(1, 1, 2, 2, 8), 2, 1, 2, 2, {3, mismatch}},
        {"preallocated, other frames", header(1, 1, 2, 2, 8), 1, 2, 2, 2, {3, mismatch}},
        {"preallocated, other rows", header(1, 1, 2, 2, 8), 1, 1, 4, 2, {3, mismatch}},
        {"preallocated, other columns", header(1, 1, 2, 2, 8), 1, 1, 2, 4, {3, mismatch}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempFile file(c.file);
        std::optional<Video> preallocated;
        Video empty;
        video_buff *buf = c.frames ? &preallocated.emplace(c.frames, c.rows, c.cols, 8, c.mode).b : &empty.b;
        EXPECT_EQ(outcome_of([&] { return read_video(file.fp(), buf); }), c.expected);
    }
    // The header's numbers read as scanf reads them: signs and white space.
    TempFile spaced("Mode:  +1 \nFrames:1\n\nRows: 2\tCols: 2\nBits per Pixel: -3\n" + bytes_of({7, 8, 9, 10, 11, 12}));
    Video read;
    ASSERT_EQ(outcome_of([&] { return read_video(spaced.fp(), &read.b); }), (Outcome{0, ""}));
    EXPECT_EQ(read.b.bits, -3);
    EXPECT_EQ(read.b.plane[2][0][0][0], 12);

    // The header ends at the newline of the bits line, with the blanks before
    // it, or right after its fifth value when no newline follows.
    struct Ending {
        const char *name;
        std::string file;
        std::vector<int> samples;
    };
    const Ending endings[] = {
        {"blanks before the newline", "Mode: 0\nFrames: 1\nRows: 1\nCols: 2\nBits per Pixel: 8 \t\r\n" + bytes_of({32, 10}), {32, 10}},
        {"a sample right after the value", "Mode: 0\nFrames: 1\nRows: 1\nCols: 2\nBits per Pixel: 8x" + bytes_of({10}), {'x', 10}},
        {"no frames, no newline", "Mode: 0\nFrames: 0\nRows: 1\nCols: 2\nBits per Pixel: 8", {}},
    };
    for (const Ending &e : endings) {
        SCOPED_TRACE(e.name);
        TempFile file(e.file);
        Video video;
        ASSERT_EQ(outcome_of([&] { return read_video(file.fp(), &video.b); }), (Outcome{0, ""}));
        for (size_t c = 0; c < e.samples.size(); c++)
            EXPECT_EQ(video.b.plane[0][0][0][c], e.samples[c]);
        EXPECT_EQ(getc(file.fp()), EOF);
    }

    TempFile file(header(0, 1, 1, 1, 8) + "x");
    Video unread;
    EXPECT_EQ(outcome_of([&] { return read_video(nullptr, &unread.b); }), (Outcome{2, "Input file handler invalid!\n"}));
    EXPECT_EQ(outcome_of([&] { return read_video(file.fp(), nullptr); }), (Outcome{1, "Input video structure undefined!\n"}));
    EXPECT_EQ(outcome_of([&] {
                  CallocWatch watch(2);
                  return read_video(file.fp(), &unread.b);
              }),
              (Outcome{1, NO_MEMORY}));
}

TEST(TextHeaderVideoFile, WriteRefusesAndReportsFailedWrites)
{
    const std::string failed = "\n  Error writing to output rgb file!\n";
    Video video(1, 8, 8, 8, 3), wide(1, 8, 8, 12, 3), unallocated;
    TempFile file;
    EXPECT_EQ(outcome_of([&] { return write_video(file.fp(), nullptr); }), (Outcome{1, "Input video structure undefined!\n"}));
    EXPECT_EQ(outcome_of([&] { return write_video(file.fp(), &unallocated.b); }), (Outcome{2, "Input buffer not allocated!\n"}));
    EXPECT_EQ(outcome_of([&] { return write_video(nullptr, &video.b); }), (Outcome{3, "Output file handler invalid!\n"}));
    EXPECT_EQ(file.contents(), "");

    ReadOnlyStream read_only;
    EXPECT_EQ(outcome_of([&] { return write_video(read_only.fp(), &video.b); }), (Outcome{4, failed}));

    // The header fits the stream's buffer; the samples overflow it, and the
    // device refuses them.
    for (video_buff *b : {&video.b, &wide.b}) {
        SCOPED_TRACE(b->bits);
        FILE *full = fopen("/dev/full", "w");
        ASSERT_NE(full, nullptr);
        char buffer[128];
        setvbuf(full, buffer, _IOFBF, sizeof buffer);
        EXPECT_EQ(outcome_of([&] { return write_video(full, b); }), (Outcome{4, failed}));
        fclose(full);
    }
}

// A preallocated buffer keeps its own bits, by which write_video decides the
// width of the samples it writes: a header of more bits would be read in
// whole and written back without its high bytes.
TEST(TextHeaderVideoFile, ReadRefusesHeaderBitsThatDoNotFitAPreallocatedBuffer)
{
    const Outcome mismatch{3, "Preallocated output structure size mismatch!\n"}, accepted{0, ""};
    const std::string one_byte = bytes_of({0x34, 0x78}), two_bytes = bytes_of({0x34, 0x12, 0x78, 0x56});
    struct Case {
        int buffer_bits, header_bits;
        std::string body;
        Outcome outcome;
        std::vector<int> samples;  // read into the buffer
        std::string written;       // the body write_video gives the buffer back as
    };
    const Case cases[] = {
        {8, 16, two_bytes, mismatch, {0, 0}, ""},
        {8, 9, two_bytes, mismatch, {0, 0}, ""},
        {10, 12, two_bytes, mismatch, {0, 0}, ""},
        {-1, 0, one_byte, mismatch, {0, 0}, ""},
        {8, 8, one_byte, accepted, {0x34, 0x78}, one_byte},
        {16, 9, two_bytes, accepted, {0x1234, 0x5678}, two_bytes},
        {12, 12, two_bytes, accepted, {0x1234, 0x5678}, two_bytes},
        {12, 8, one_byte, accepted, {0x34, 0x78}, bytes_of({0x34, 0, 0x78, 0})},
        {8, -3, one_byte, accepted, {0x34, 0x78}, one_byte},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "buffer " << c.buffer_bits << " bits, header " << c.header_bits);
        TempFile file(header(0, 1, 1, 2, c.header_bits) + c.body);
        Video video(1, 1, 2, c.buffer_bits, 0);
        EXPECT_EQ(outcome_of([&] { return read_video(file.fp(), &video.b); }), c.outcome);
        EXPECT_EQ(video.b.bits, c.buffer_bits);
        EXPECT_EQ(std::vector<int>({video.b.plane[0][0][0][0], video.b.plane[0][0][0][1]}), c.samples);
        if (c.outcome.code)
            continue;
        TempFile again;
        ASSERT_EQ(write_video(again.fp(), &video.b), 0);
        EXPECT_EQ(again.contents(), header(0, 1, 1, 2, c.buffer_bits) + c.written);
    }
}

// The same bytes as a regular file, a stream in memory (no descriptor: its
// end is found by seeking) and a pipe (no known end: its bytes are taken
// before the header is believed).
enum class StreamKind { File, Memory, Pipe };

class Stream {
public:
    Stream(StreamKind kind, const std::string &bytes) : bytes_(bytes)
    {
        switch (kind) {
        case StreamKind::File:
            fp_ = tmpfile();
            EXPECT_NE(fp_, nullptr);
            EXPECT_EQ(fwrite(bytes.data(), 1, bytes.size(), fp_), bytes.size());
            rewind(fp_);
            break;
        case StreamKind::Memory:
            fp_ = fmemopen(bytes_.data(), bytes_.size(), "r");
            break;
        case StreamKind::Pipe: {
            // The cases are far smaller than a pipe's buffer.
            int ends[2];
            EXPECT_EQ(pipe(ends), 0);
            EXPECT_EQ(write(ends[1], bytes.data(), bytes.size()), (ssize_t)bytes.size());
            close(ends[1]);
            fp_ = fdopen(ends[0], "r");
            break;
        }
        }
        EXPECT_NE(fp_, nullptr);
    }
    ~Stream() { fclose(fp_); }
    Stream(const Stream &) = delete;
    Stream &operator=(const Stream &) = delete;
    FILE *fp() const { return fp_; }

private:
    std::string bytes_;
    FILE *fp_ = nullptr;
};

// A header is corrupt when a count is negative or its samples cannot all be
// in the rest of its stream: it is refused as such before anything is
// allocated (a 70-byte header may ask for terabytes), whatever the stream.
TEST(TextHeaderVideoFile, ReadRefusesCorruptHeadersBeforeAllocating)
{
    const Outcome &corrupt = CORRUPT_HEADER;
    using Case = HeaderCase;
    const Case cases[] = {
        {"1000 frames of 100000 x 100000", header(0, 1000, 100000, 100000, 8), corrupt},
        {"a sample count beyond 64 bits", header(7, INT_MAX, INT_MAX, INT_MAX, 16) + "xxxx", corrupt},
        {"one byte short", header(1, 2, 2, 2, 8) + std::string(11, 'x'), corrupt},
        {"one two-byte sample short", header(0, 1, 2, 3, 12) + std::string(10, 'x'), corrupt},
        {"negative frames", header(0, -1, 1, 1, 8) + "x", corrupt},
        {"negative rows", header(0, 1, -2, 1, 8) + "x", corrupt},
        {"negative columns", header(0, 1, 1, INT_MIN, 8) + "x", corrupt},
        // A mode the library does not know describes no planes.
        {"negative mode", header(-4, 1, 1, 1, 8) + "x", corrupt},
        // Bits are no size.
        {"exactly the samples, bits 12", header(0, 1, 2, 3, 12) + "abcdefghijkl", {0, ""}},
        {"exactly the samples, mode 1", header(1, 2, 2, 2, -5) + "abcdefghijkl", {0, ""}},
        {"more than the samples", header(0, 1, 1, 3, 8) + "abcd", {0, ""}},
    };
    const std::pair<StreamKind, const char *> kinds[] = {
        {StreamKind::File, "regular file"}, {StreamKind::Memory, "memory stream"}, {StreamKind::Pipe, "pipe"}};
    for (const auto &kind : kinds)
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(kind.second) + ": " + c.name);
            Stream file(kind.first, c.file);
            Video video;
            int calls = -1;
            EXPECT_EQ(outcome_of([&] {
                          CallocWatch watch;
                          int code = read_video(file.fp(), &video.b);
                          calls = watch.calls();
                          return code;
                      }),
                      c.outcome);
            if (c.outcome.code) {
                EXPECT_EQ(calls, 0);
                EXPECT_EQ(video.b.plane[0], nullptr);
                continue;
            }
            EXPECT_GT(calls, 0);
            // The samples are the file's, and it is read no further.
            if (video.b.frames == 1 && video.b.mode == 0 && video.b.bits > 8) {
                EXPECT_EQ(video.b.plane[0][0][0][0], 'a' | 'b' << 8);
                EXPECT_EQ(video.b.plane[0][0][1][2], 'k' | 'l' << 8);
            }
            if (video.b.mode == 1) {
                EXPECT_EQ(video.b.plane[0][0][0][0], 'a');
                EXPECT_EQ(video.b.plane[2][1][0][0], 'l');
            }
            std::string rest;
            for (int ch; (ch = getc(file.fp())) != EOF;)
                rest += (char)ch;
            EXPECT_EQ(rest, video.b.cols == 3 && video.b.rows == 1 ? "d" : "");
        }
    // A preallocated buffer is not touched by a short body either.
    for (const auto &kind : kinds) {
        SCOPED_TRACE(kind.second);
        Stream short_body(kind.first, header(0, 1, 1, 2, 8) + "x");
        Video preallocated(1, 1, 2, 8, 0);
        EXPECT_EQ(outcome_of([&] { return read_video(short_body.fp(), &preallocated.b); }), corrupt);
        EXPECT_EQ(preallocated.b.plane[0][0][0][0], 0);
    }
}

// A stream with no known end gives its samples in pieces: more than one
// chunk of them is read in order, and all of them are kept.
TEST(TextHeaderVideoFile, ReadTakesALargeBodyFromAPipe)
{
    const int rows = 1100, cols = 1000;  // 2.2 MB of two-byte samples
    std::string file = header(0, 1, rows, cols, 16);
    for (int i = 0; i < rows * cols; i++) {
        file += (char)(i & 0xFF);
        file += (char)((i >> 8) & 0xFF);
    }
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    std::thread writer([&] {
        size_t done = 0;
        while (done < file.size()) {
            ssize_t n = write(ends[1], file.data() + done, file.size() - done);
            if (n <= 0)
                break;
            done += (size_t)n;
        }
        close(ends[1]);
    });
    FILE *fp = fdopen(ends[0], "r");
    ASSERT_NE(fp, nullptr);
    Video video;
    EXPECT_EQ(outcome_of([&] { return read_video(fp, &video.b); }), (Outcome{0, ""}));
    writer.join();
    fclose(fp);
    int wrong = 0;
    for (int i = 0; i < rows * cols; i++)
        wrong += video.b.plane[0][0][i / cols][i % cols] != (uint16_t)i;
    EXPECT_EQ(wrong, 0);
}

// The AddressSanitizer reserves terabytes of address space for its own use:
// under it (the sanitizer build) no limit on the address space can be set.
#ifndef VARNIX_SANITIZED
// read_video of the bytes (a regular file) in a child process whose address
// space may grow by no more than 64 MiB, so that a buffer of gigabytes is
// neither allocated nor tried for long: its outcome, or code -1 when the
// child did not end by itself.
static Outcome read_video_in_small_address_space(const std::string &bytes)
{
    TempFile file(bytes);
    int out[2];
    if (pipe(out) != 0)
        return {-1, "no pipe"};
    fflush(stdout);
    pid_t pid = fork();
    if (pid == 0) {
        long pages;  // the address space in use: the first number of statm
        FILE *statm = fopen("/proc/self/statm", "r");
        if (!statm || fscanf(statm, "%ld", &pages) != 1)
            _exit(100);
        fclose(statm);
        struct rlimit limit;
        limit.rlim_cur = limit.rlim_max = (rlim_t)pages * (rlim_t)sysconf(_SC_PAGESIZE) + ((rlim_t)64 << 20);
        if (setrlimit(RLIMIT_AS, &limit) != 0 || dup2(out[1], STDOUT_FILENO) < 0)
            _exit(101);
        video_buff video{};
        int code = read_video(file.fp(), &video);
        fflush(stdout);
        _exit(code);
    }
    close(out[1]);
    std::string text;
    char chunk[256];
    for (ssize_t n; (n = read(out[0], chunk, sizeof chunk)) > 0;)
        text.append(chunk, (size_t)n);
    close(out[0]);
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) >= 100)
        return {-1, "child ended with status " + std::to_string(status) + ": " + text};
    return {WEXITSTATUS(status), text};
}
#endif

// Samples of zero size cost nothing in the file, but their buffer still has
// a frame array per plane, a row array per frame and an allocation per row:
// a header of a few bytes may ask for gigabytes of them. Such a header, and
// one of a mode without planes, is refused as corrupt before anything is
// allocated, even where the address space is too small for the buffer it
// asks for (where the sanitizer allows such a limit: the calloc watch shows
// that nothing is allocated in every build). Headers whose buffer the file
// backs read as before: empty videos, and rows whose arrays outweigh their
// samples.
TEST(TextHeaderVideoFile, ReadRefusesHeadersWhoseBufferTheFileDoesNotBack)
{
    const Outcome &corrupt = CORRUPT_HEADER;
    using Case = HeaderCase;
    const Case cases[] = {
        {"30 million empty frames (1.2 GB of arrays)", header(0, 30000000, 0, 0, 8), corrupt},
        {"300 million rows without columns", header(0, 1, 300000000, 0, 8), corrupt},
        {"a million frames of rows without columns, five planes", header(7, 1000000, 1000, 0, 16), corrupt},
        {"the largest counts, no columns", header(9, INT_MAX, INT_MAX, 0, 8), corrupt},
        {"a hundred thousand empty frames", header(0, 100000, 0, 0, 8), corrupt},
        {"30 million frames of an unknown mode", header(11, 30000000, 1, 1, 8), corrupt},
        {"an unknown mode, one sample", header(11, 1, 1, 1, 8) + "x", corrupt},
        {"mode below 0, one sample", header(INT_MIN, 1, 1, 1, 8) + "x", corrupt},
        {"no frames", header(5, 0, 1080, 1920, 8), {0, ""}},
        {"ten thousand empty frames", header(3, 10000, 0, 0, 8), {0, ""}},
        {"rows without columns", header(0, 2, 1000, 0, 12), {0, ""}},
        {"one sample a frame, empty chroma rows", header(2, 20000, 1, 1, 8) + std::string(20000, 'y'), {0, ""}},
        {"one column, a hundred thousand empty chroma rows", header(1, 1, 200000, 1, 8) + std::string(200000, 'z'),
         {0, ""}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
#ifndef VARNIX_SANITIZED
        EXPECT_EQ(read_video_in_small_address_space(c.file), c.outcome);
#endif
        TempFile file(c.file);
        Video video;
        int calls = -1;
        // An allocation that is not to happen fails at once.
        EXPECT_EQ(outcome_of([&] {
                      CallocWatch watch(c.outcome.code ? 1 : 0);
                      int code = read_video(file.fp(), &video.b);
                      calls = watch.calls();
                      return code;
                  }),
                  c.outcome);
        if (c.outcome.code) {
            EXPECT_EQ(calls, 0);
            EXPECT_EQ(video.b.plane[0], nullptr);
            continue;
        }
        int values[5];
        ASSERT_EQ(sscanf(c.file.c_str(), HEADER, &values[0], &values[1], &values[2], &values[3], &values[4]), 5);
        EXPECT_EQ(std::vector<int>({video.b.mode, video.b.frames, video.b.rows, video.b.cols, video.b.bits}),
                  std::vector<int>(values, values + 5));
        EXPECT_NE(video.b.plane[0], nullptr);
        if (video.b.frames > 0 && video.b.rows > 0 && video.b.cols > 0) {
            EXPECT_EQ(video.b.plane[0][video.b.frames - 1][video.b.rows - 1][0], c.file.back());
        }
        EXPECT_EQ(getc(file.fp()), EOF);
    }
}

// Each free routine leaves the record without planes, so a second call, as
// its header promises for a record without planes, does nothing (the
// sanitizer build sees any double free). Partly allocated buffers too.
TEST(FreeRoutines, ASecondCallDoesNothing)
{
    struct Case {
        const char *name;
        std::function<int(yuv_frame_buff &, video_buff &, rgb_frame_buff &)> alloc;
        std::function<void(yuv_frame_buff &, video_buff &, rgb_frame_buff &)> release;
        std::function<std::vector<const void *>(const yuv_frame_buff &, const video_buff &, const rgb_frame_buff &)> planes;
    };
    auto video_planes = [](const yuv_frame_buff &, const video_buff &v, const rgb_frame_buff &) {
        return std::vector<const void *>(v.plane, v.plane + 5);
    };
    auto yuv_planes = [](const yuv_frame_buff &y, const video_buff &, const rgb_frame_buff &) {
        return std::vector<const void *>{y.Y, y.U, y.V};
    };
    auto rgb_planes = [](const yuv_frame_buff &, const video_buff &, const rgb_frame_buff &r) {
        return std::vector<const void *>{r.R, r.G, r.B};
    };
    auto free_video = [](yuv_frame_buff &, video_buff &v, rgb_frame_buff &) { free_video_buff(&v); };
    auto free_yuv = [](yuv_frame_buff &y, video_buff &, rgb_frame_buff &) { free_yuv_frame_buff(&y); };
    auto free_rgb = [](yuv_frame_buff &, video_buff &, rgb_frame_buff &r) { free_rgb_frame_buff(&r); };
    auto video_mode = [](int mode) {
        return [mode](yuv_frame_buff &, video_buff &v, rgb_frame_buff &) {
            v = video_buff{2, 4, 4, 8, mode, {}};
            return alloc_video_buff(&v);
        };
    };
    auto yuv = [](int format, bool wide) {
        return [format, wide](yuv_frame_buff &y, video_buff &, rgb_frame_buff &) {
            y = yuv_frame_buff{2, 4, 4, wide ? 16 : 8, format, nullptr, nullptr, nullptr};
            return wide ? alloc_yuv_frame_buff(&y) : alloc_yuv8_frame_buff(&y);
        };
    };
    auto rgb = [](bool wide) {
        return [wide](yuv_frame_buff &, video_buff &, rgb_frame_buff &r) {
            r = rgb_frame_buff{2, 4, 4, wide ? 16 : 8, 0, nullptr, nullptr, nullptr};
            return wide ? alloc_rgb_frame_buff(&r) : alloc_rgb8_frame_buff(&r);
        };
    };
    const Case cases[] = {
        {"video mode 2", video_mode(2), free_video, video_planes},
        {"video mode 7", video_mode(7), free_video, video_planes},
        {"video mode 10", video_mode(10), free_video, video_planes},
        {"yuv8 4:2:2", yuv(2, false), free_yuv, yuv_planes},
        {"yuv 4:2:0", yuv(1, true), free_yuv, yuv_planes},
        {"yuv8 format 4", yuv(4, false), free_yuv, yuv_planes},
        {"yuv luma only", yuv(0, true), free_yuv, yuv_planes},
        {"rgb8", rgb(false), free_rgb, rgb_planes},
        {"rgb", rgb(true), free_rgb, rgb_planes},
    };
    for (const Case &c : cases) {
        // Whole, and cut short at a few allocations.
        for (int fail_at : {0, 1, 2, 5, 9}) {
            SCOPED_TRACE(testing::Message() << c.name << ", failing calloc " << fail_at);
            yuv_frame_buff y{};
            video_buff v{};
            rgb_frame_buff r{};
            int code = 0;
            stdout_of([&] {
                CallocWatch watch(fail_at);
                code = c.alloc(y, v, r);
            });
            EXPECT_EQ(code, fail_at ? 1 : 0);
            c.release(y, v, r);
            for (const void *plane : c.planes(y, v, r))
                EXPECT_EQ(plane, nullptr);
            c.release(y, v, r);
        }
    }
}

// The width a freed buffer's planes had is forgotten with them: a buffer of
// the other width at the same address is taken for what it is.
TEST(FreeRoutines, AFreedBuffersSampleWidthIsForgotten)
{
    for (bool wide_first : {false, true}) {
        SCOPED_TRACE(wide_first ? "16-bit first" : "8-bit first");
        yuv_frame_buff first{1, 1, 2, 8, 0, nullptr, nullptr, nullptr};
        ASSERT_EQ(wide_first ? alloc_yuv_frame_buff(&first) : alloc_yuv8_frame_buff(&first), 0);
        const void *Y = first.Y;
        EXPECT_EQ(sample_size_of(Y), wide_first ? 2 : 1);
        free_yuv_frame_buff(&first);
        EXPECT_EQ(sample_size_of(Y), 0);

        Yuv second(1, 1, 2, wide_first ? 8 : 16, 0);
        EXPECT_EQ(sample_size_of(second.b.Y), wide_first ? 1 : 2);
        TempFile file;
        EXPECT_EQ(outcome_of([&] { return wide_first ? write_yuv8(file.fp(), &second.b) : write_yuv(file.fp(), &second.b); }),
                  (Outcome{0, ""}));
        EXPECT_EQ(file.contents().size(), wide_first ? 2u : 4u);
    }
}
