// Chroma resampling and the copies between YUV frame buffers of both sample
// widths and video buffers.
#include <functional>
#include <optional>
#include <random>

#include "video_test_support.h"

using Rows = std::vector<std::vector<int>>;

// Writes a grid into frame f of an 8-bit plane, starting at row 0 and column 0 and covering only
// the grid's own extent. Each value is cut to its low byte by the uint8_t cast. The caller must
// keep the grid within the plane's rows and columns, because s8 does no bounds check.
static void set8(void ***plane, int f, const Rows &rows)
{
    for (size_t r = 0; r < rows.size(); r++)
        for (size_t c = 0; c < rows[r].size(); c++)
            s8(plane, f, (int)r, (int)c) = (uint8_t)rows[r][c];
}

// Reads the top-left rows by cols corner of frame f of an 8-bit plane into a Rows. This lets
// EXPECT_EQ compare whole grids and print them when they differ.
static Rows get8(void ***plane, int f, int rows, int cols)
{
    Rows out(rows, std::vector<int>(cols));
    for (int r = 0; r < rows; r++)
        for (int c = 0; c < cols; c++)
            out[r][c] = s8(plane, f, r, c);
    return out;
}

// Luma value f*100 + r*10 + c, so frame 1, row 2, column 3 holds 123. Every sample of the frames
// used here is distinct and below 256; the largest is 133, at frame 1 of a 4x4 frame.
static Rows luma_of_frame(int f, int rows, int cols)
{
    Rows out(rows, std::vector<int>(cols));
    for (int r = 0; r < rows; r++)
        for (int c = 0; c < cols; c++)
            out[r][c] = f * 100 + r * 10 + c;
    return out;
}

using Converter = int (*)(const yuv_frame_buff *, yuv_frame_buff *);

// One case of the parameterised test. In the cases below, format 1 goes with 4:2:0, 2 with 4:2:2
// and 3 with 4:4:4. U and V are sized like the input's chroma plane. The expected grids are sized
// by get_chroma_size of the output.
struct Conversion {
    const char *name;
    Converter convert;
    int in_format, out_format, rows, cols;
    Rows U, V;          // input chroma
    Rows expected_U, expected_V;
};

// gtest calls this to describe a parameter in failure messages, instead of printing the struct's
// raw bytes.
static void PrintTo(const Conversion &c, std::ostream *os)
{
    *os << c.name << " " << c.rows << "x" << c.cols;
}

class ChromaConversion : public testing::TestWithParam<Conversion> {};

// Both frames, both chroma planes, luma copied, into an empty output and
// into one allocated beforehand.
TEST_P(ChromaConversion, GivesTheHandComputedChroma)
{
    // Two frames of 7-bit samples. Because 7 is not above 8, the Yuv constructor allocates
    // one-byte samples.
    const Conversion &c = GetParam();
    Yuv in(2, c.rows, c.cols, 7, c.in_format);
    for (int f = 0; f < 2; f++) {
        // Each frame gets its own luma, so a converter that copied the wrong frame's luma would
        // fail the comparison.
        set8(in.b.Y, f, luma_of_frame(f, c.rows, c.cols));
        set8(in.b.U, f, c.U);
        set8(in.b.V, f, c.V);
    }
    // The empty output makes the converter allocate. The preallocated one must be used as it is.
    for (bool preallocated : {false, true}) {
        SCOPED_TRACE(preallocated ? "preallocated output" : "empty output");
        // The optional builds the preallocated buffer only in its own pass. Both buffers are freed
        // at the end of each pass.
        std::optional<Yuv> allocated;
        Yuv empty;
        // The preallocated output is made with bits 8, yet bits is expected to be 7 afterwards. So
        // the converter writes the input's bits into an output it did not allocate, too.
        yuv_frame_buff *out = preallocated ? &allocated.emplace(2, c.rows, c.cols, 8, c.out_format).b : &empty.b;
        // ASSERT_EQ ends this test at the first failing conversion, because the checks that follow
        // would read unfilled planes. Success means code 0 and nothing printed.
        ASSERT_EQ(outcome_of([&] { return c.convert(&in.b, out); }), (Outcome{0, ""}));
        EXPECT_EQ(out->format, c.out_format);
        EXPECT_EQ(out->frames, 2);
        EXPECT_EQ(out->rows, c.rows);
        EXPECT_EQ(out->cols, c.cols);
        EXPECT_EQ(out->bits, 7);
        int chroma_rows, chroma_cols;
        // The chroma size comes from the output's format. Each expected grid must have exactly
        // that many rows and columns, or the comparison fails.
        get_chroma_size(out, &chroma_rows, &chroma_cols);
        for (int f = 0; f < 2; f++) {
            EXPECT_EQ(get8(out->Y, f, c.rows, c.cols), luma_of_frame(f, c.rows, c.cols));
            EXPECT_EQ(get8(out->U, f, chroma_rows, chroma_cols), c.expected_U) << "frame " << f;
            EXPECT_EQ(get8(out->V, f, chroma_rows, chroma_cols), c.expected_V) << "frame " << f;
        }
    }
}

// The expected values truncate. In the first case, row 1 column 0 of U is 3/4*10 + 1/4*20 = 12.5,
// stored as 12. Column 2 is 3/4*40 + 1/4*80 = 50, and column 1 is (12+50)/2 = 31. For 444to420,
// column 2 of V is (255+1)/2 = 128. The odd columns 0 and 1 of that row are never read. For
// 444to422, column 4 of a 5-column row is dropped, because only 2 chroma columns exist.
INSTANTIATE_TEST_SUITE_P(
    VideoLibrary, ChromaConversion,
    testing::Values(
        // Vertically 3/4 of the own row and 1/4 of the neighbour (the edge
        // rows repeat), horizontally the mean of the even neighbours (the
        // last column repeats).
        Conversion{"420to444", yuv8_420to444, 1, 3, 4, 4,
                   {{10, 40}, {20, 80}}, {{255, 0}, {0, 255}},
                   {{10, 25, 40, 40}, {12, 31, 50, 50}, {17, 43, 70, 70}, {20, 50, 80, 80}},
                   {{255, 127, 0, 0}, {191, 127, 63, 63}, {63, 127, 191, 191}, {0, 127, 255, 255}}},
        Conversion{"420to444", yuv8_420to444, 1, 3, 2, 2, {{9}}, {{200}}, {{9, 9}, {9, 9}}, {{200, 200}, {200, 200}}},
        Conversion{"422to444", yuv8_422to444, 2, 3, 2, 4,
                   {{0, 255}, {7, 8}}, {{1, 2}, {3, 4}},
                   {{0, 127, 255, 255}, {7, 7, 8, 8}}, {{1, 1, 2, 2}, {3, 3, 4, 4}}},
        // The mean of two rows at each even column; odd rows and columns
        // beyond the last pair are dropped.
        Conversion{"444to420", yuv8_444to420, 3, 1, 2, 4,
                   {{1, 2, 3, 4}, {5, 6, 7, 8}}, {{255, 0, 255, 0}, {254, 0, 1, 0}}, {{3, 5}}, {{254, 128}}},
        Conversion{"444to420", yuv8_444to420, 3, 1, 3, 3,
                   {{1, 2, 3}, {5, 6, 7}, {9, 9, 9}}, {{0, 0, 0}, {1, 0, 0}, {0, 0, 0}}, {{3}}, {{0}}},
        Conversion{"444to422", yuv8_444to422, 3, 2, 2, 4,
                   {{1, 2, 3, 4}, {9, 8, 7, 6}}, {{0, 1, 0, 1}, {2, 3, 4, 5}}, {{1, 3}, {9, 7}}, {{0, 0}, {2, 4}}},
        Conversion{"444to422", yuv8_444to422, 3, 2, 1, 5, {{1, 2, 3, 4, 5}}, {{5, 4, 3, 2, 1}}, {{1, 3}}, {{5, 3}}}),
    // 420to444_4x4: the conversion and the frame's rows and columns
    [](const testing::TestParamInfo<Conversion> &info) {
        // gtest needs a distinct name for each parameter. The converter's name alone repeats, so
        // the frame size is appended.
        const Conversion &c = info.param;
        // The two cases of each converter differ in size, so for example 420to444_4x4 and
        // 420to444_2x2 do not clash.
        return std::string(c.name) + "_" + std::to_string(c.rows) + "x" + std::to_string(c.cols);
    });

TEST(VerifyChromaBuffer, ChecksInputAndOutputAndAllocatesAnEmptyOutput)
{
    // A valid 4:2:2 input of 2 frames, 4 rows and 6 columns. Each case below breaks one thing
    // against it.
    Yuv in(2, 4, 6, 8, 2);
    Yuv no_planes;
    // Each of these outputs differs from the input, or from target 3, in exactly one respect.
    Yuv wrong_format(2, 4, 6, 8, 1), other_rows(2, 2, 6, 8, 3), other_cols(2, 4, 4, 8, 3), other_frames(1, 4, 6, 8, 3);
    const std::string size = "Output buffer allocated is not the same size as the input buffer!\n";
    struct Case {
        const char *name;
        const yuv_frame_buff *in;
        yuv_frame_buff *out;
        int expected, target;
        Outcome outcome;
    };
    // This empty output is shared by every refusal case. The check after the loop shows that none
    // of them allocated it.
    Yuv out;
    const Case cases[] = {
        {"no input record", nullptr, &out.b, 2, 3, {257, "Input video buffer does not exist!\n"}},
        {"input without planes", &no_planes.b, &out.b, 2, 3, {257, "Input video buffer does not exist!\n"}},
        {"no output record", &in.b, nullptr, 2, 3, {258, "Output video struct not defined!\n"}},
        {"input 4:2:2 where 4:2:0 is expected", &in.b, &out.b, 1, 3, {259, "Expected input format 20!\n"}},
        {"input 4:2:2 where 4:4:4 is expected", &in.b, &out.b, 3, 1, {259, "Expected input format 44!\n"}},
        {"output 4:2:0 where 4:4:4 is the target", &in.b, &wrong_format.b, 2, 3, {260, "Output buffer allocated is not 44 format!\n"}},
        {"output 4:2:0 where 4:2:2 is the target", &in.b, &wrong_format.b, 2, 2, {260, "Output buffer allocated is not 22 format!\n"}},
        {"output of other rows", &in.b, &other_rows.b, 2, 3, {261, size}},
        {"output of other columns", &in.b, &other_cols.b, 2, 3, {261, size}},
        {"output of other frames", &in.b, &other_frames.b, 2, 3, {261, size}},
    };
    // Each case runs with stdout captured, so both the code and the exact message are compared.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(outcome_of([&] { return verify_chroma_buffer(c.in, c.out, c.expected, c.target); }), c.outcome);
    }
    // No refused call left planes behind in the empty output.
    EXPECT_EQ(out.b.Y, nullptr);

    // An output that already fits the input and the target format is accepted as it stands.
    Yuv fits(2, 4, 6, 8, 3);
    void ***Y = fits.b.Y;
    EXPECT_EQ(outcome_of([&] { return verify_chroma_buffer(&in.b, &fits.b, 2, 3); }), (Outcome{0, ""}));
    // Same plane pointer, so the buffer was neither freed nor reallocated.
    EXPECT_EQ(fits.b.Y, Y);

    // An odd bits value shows that an allocated output takes its bits from the input. Its format
    // comes from target 1, not from the input's format 2.
    in.b.bits = 5;
    EXPECT_EQ(outcome_of([&] { return verify_chroma_buffer(&in.b, &out.b, 2, 1); }), (Outcome{0, ""}));
    EXPECT_EQ(std::vector<int>({out.b.frames, out.b.rows, out.b.cols, out.b.bits, out.b.format}),
              std::vector<int>({2, 4, 6, 5, 1}));
    ASSERT_NE(out.b.U, nullptr);
    // This writes the last chroma sample of frame 1. A 4x6 frame at 4:2:0 has 2x3 chroma, so that
    // plane must reach row 1, column 2 in both frames.
    s8(out.b.U, 1, 1, 2) = 1;  // 2 x 3 chroma

    // The watch lives inside the captured lambda. It therefore counts only the callocs of this
    // call, and its fifth returns null.
    Yuv failed;
    EXPECT_EQ(outcome_of([&] {
                  // Failing the fifth calloc gives code 1 with the memory message, rather than a
                  // crash or a half-built output.
                  CallocWatch watch(5);
                  return verify_chroma_buffer(&in.b, &failed.b, 2, 3);
              }),
              (Outcome{1, NO_MEMORY}));
}

TEST(ChromaConverters, RefuseInputsTheyDoNotConvert)
{
    // Each case names a converter and an input frame it must refuse, with the code and message
    // expected.
    struct Case {
        const char *name;
        Converter convert;
        int rows, cols, format;
        Outcome outcome;
    };
    const Case cases[] = {
        {"420to444 of 4:2:2", yuv8_420to444, 4, 4, 2, {259, "Expected input format 20!\n"}},
        {"422to444 of 4:2:0", yuv8_422to444, 4, 4, 1, {259, "Expected input format 22!\n"}},
        {"444to420 of 4:2:2", yuv8_444to420, 4, 4, 2, {259, "Expected input format 44!\n"}},
        {"444to422 of 4:2:0", yuv8_444to422, 4, 4, 1, {259, "Expected input format 44!\n"}},
        // An odd size along a halved dimension is no frame of the input
        // format: there is no chroma sample for its last row or column.
        {"420to444 of odd rows", yuv8_420to444, 3, 4, 1, {259, "Expected input format 20!\n"}},
        {"420to444 of odd columns", yuv8_420to444, 4, 3, 1, {259, "Expected input format 20!\n"}},
        {"422to444 of odd columns", yuv8_422to444, 4, 5, 2, {259, "Expected input format 22!\n"}},
        {"422to444 of one column", yuv8_422to444, 2, 1, 2, {259, "Expected input format 22!\n"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Odd-sized 4:2:0 and 4:2:2 frames still allocate. The EXPECT_EQ in Yuv passes, so only
        // the converter refuses them.
        Yuv in(1, c.rows, c.cols, 8, c.format);
        Yuv out;
        EXPECT_EQ(outcome_of([&] { return c.convert(&in.b, &out.b); }), c.outcome);
        // Refusal leaves the empty output without planes.
        EXPECT_EQ(out.b.Y, nullptr);
    }

    // The checks of verify_chroma_buffer come first, as in every converter.
    Yuv odd(1, 3, 3, 8, 1), no_planes, wrong_output(1, 3, 3, 8, 2);
    // The planeless record gets a size and format that would otherwise pass. Only its missing
    // planes can cause the 257.
    no_planes.b.rows = no_planes.b.cols = 3;
    no_planes.b.format = 1;
    // The missing input planes are reported before the output's wrong format.
    EXPECT_EQ(outcome_of([&] { return yuv8_420to444(&no_planes.b, &wrong_output.b); }).code, 257);
    // The 3x3 input would fail the format check with 259. The null output is reported first, with
    // 258.
    EXPECT_EQ(outcome_of([&] { return yuv8_420to444(&odd.b, nullptr); }).code, 258);
    // A 2x4 4:4:4 input against the 3x3 4:2:2 output.
    Yuv in(1, 2, 4, 8, 3);
    // The output's format matches target 4:2:2, so only the size differs, giving 261.
    EXPECT_EQ(outcome_of([&] { return yuv8_444to422(&in.b, &wrong_output.b); }).code, 261);
    // The same output aimed at 4:2:0 is refused for its format with 260, before its size is looked
    // at.
    EXPECT_EQ(outcome_of([&] { return yuv8_444to420(&in.b, &wrong_output.b); }),
              (Outcome{260, "Output buffer allocated is not 20 format!\n"}));
    // Here the first calloc fails, with the output still empty.
    Yuv failed;
    EXPECT_EQ(outcome_of([&] {
                  CallocWatch watch(1);
                  return yuv8_444to422(&in.b, &failed.b);
              }),
              (Outcome{1, NO_MEMORY}));
}

TEST(CopyBetweenSampleWidths, ZeroExtendsAndKeepsTheLowByte)
{
    // 8-bit 4:2:0, 2x4, so the chroma is one row of two samples.
    Yuv narrow(2, 2, 4, 8, 1);
    for (int f = 0; f < 2; f++) {
        // Row 1 column 0 holds the frame number. A wrong frame shows up there, and 254 and 255
        // test the top of the byte range.
        set8(narrow.b.Y, f, {{0, 1, 254, 255}, {f, 2, 3, 4}});
        set8(narrow.b.U, f, {{5, 200}});
        set8(narrow.b.V, f, {{6, 128}});
    }
    // An empty destination gets 16-bit planes with the input's frames, size, bits and format.
    Yuv wide;
    ASSERT_EQ(outcome_of([&] { return copy_yuv8_to_yuv(&narrow.b, &wide.b); }), (Outcome{0, ""}));
    EXPECT_EQ(std::vector<int>({wide.b.frames, wide.b.rows, wide.b.cols, wide.b.bits, wide.b.format}),
              std::vector<int>({2, 2, 4, 8, 1}));
    // 255 stays 255 at 16 bits: zero-extended, with no sign extension and no scaling.
    EXPECT_EQ(s16(wide.b.Y, 0, 0, 3), 255);
    // Frame 1's marker was kept, so each frame was copied to its own place.
    EXPECT_EQ(s16(wide.b.Y, 1, 1, 0), 1);
    EXPECT_EQ(s16(wide.b.U, 1, 0, 1), 200);
    EXPECT_EQ(s16(wide.b.V, 1, 0, 1), 128);

    // No shift by the bits: 16 to 8 bits is the value mod 256.
    s16(wide.b.Y, 1, 1, 3) = 0x1234;
    // 0xFF01 keeps only its low byte, 1.
    s16(wide.b.U, 1, 0, 0) = 0xFF01;
    // 0x0100 becomes 0, not a clamped 255.
    s16(wide.b.V, 0, 0, 1) = 0x0100;
    // With bits 12 a scaling copy would shift right by 4. The expectations below show the copy
    // takes the low byte regardless.
    wide.b.bits = 12;
    // A preallocated 8-bit destination of matching size and format.
    Yuv back(2, 2, 4, 8, 1);
    void ***Y = back.b.Y;
    ASSERT_EQ(outcome_of([&] { return copy_yuv_to_yuv8(&wide.b, &back.b); }), (Outcome{0, ""}));
    // The destination's planes are reused, not replaced.
    EXPECT_EQ(back.b.Y, Y);
    // The destination's bits is overwritten with the input's 12.
    EXPECT_EQ(back.b.bits, 12);
    // 0x1234 gives 0x34. The other samples round-trip unchanged, since they were below 256.
    EXPECT_EQ(get8(back.b.Y, 1, 2, 4), Rows({{0, 1, 254, 255}, {1, 2, 3, 0x34}}));
    EXPECT_EQ(get8(back.b.U, 1, 1, 2), Rows({{1, 200}}));
    EXPECT_EQ(get8(back.b.V, 0, 1, 2), Rows({{6, 0}}));
}

TEST(CopyBetweenSampleWidths, RefusesWhatItCannotCopy)
{
    const std::string size = "Output buffer allocated is not the same size as the input buffer!\n";
    const struct {
        const char *name;
        int (*copy)(const yuv_frame_buff *, yuv_frame_buff *);
        int in_bits, out_bits;
    } cases[] = {{"8 to 16", copy_yuv8_to_yuv, 8, 16}, {"16 to 8", copy_yuv_to_yuv8, 16, 8}};
    for (const auto &k : cases) {
        SCOPED_TRACE(k.name);
        // A 4:2:2 input of 2 frames, 4x6.
        Yuv in(2, 4, 6, k.in_bits, 2), no_planes;
        // Each output is wrong in one field only. Unlike verify_chroma_buffer, a different format
        // is reported as a size mismatch, code 261.
        Yuv other_rows(2, 2, 6, k.out_bits, 2), other_cols(2, 4, 4, k.out_bits, 2),
            other_frames(1, 4, 6, k.out_bits, 2), other_format(2, 4, 6, k.out_bits, 3), empty;
        EXPECT_EQ(outcome_of([&] { return k.copy(nullptr, &empty.b); }), (Outcome{257, "Input video buffer does not exist!\n"}));
        EXPECT_EQ(outcome_of([&] { return k.copy(&no_planes.b, &empty.b); }), (Outcome{257, "Input video buffer does not exist!\n"}));
        EXPECT_EQ(outcome_of([&] { return k.copy(&in.b, nullptr); }), (Outcome{258, "Output video struct not defined!\n"}));
        // All four mismatched outputs must give the same code and message.
        for (Yuv *out : {&other_rows, &other_cols, &other_frames, &other_format})
            EXPECT_EQ(outcome_of([&] { return k.copy(&in.b, &out->b); }), (Outcome{261, size}));
        // The fourth calloc of the copy into the empty output fails.
        EXPECT_EQ(outcome_of([&] {
                      CallocWatch watch(4);
                      return k.copy(&in.b, &empty.b);
                  }),
                  (Outcome{1, NO_MEMORY}));
    }
}

// A 4:2:2 frame with distinct samples, for the copies to and from a video
// buffer.
static void fill_422(yuv_frame_buff &b)
{
    // Chroma is written only for columns below cols/2, the 4:2:2 chroma width. For 3x4 and 2
    // frames the largest values are Y 69, U 167 and V 217, so no byte wraps. V does not depend on
    // the frame.
    for (int f = 0; f < b.frames; f++)
        for (int r = 0; r < b.rows; r++)
            for (int c = 0; c < b.cols; c++) {
                // Distinct luma per frame, row and column, so misplaced samples are caught.
                s8(b.Y, f, r, c) = (uint8_t)(f * 50 + r * 8 + c);
                if (c < b.cols / 2) {
                    s8(b.U, f, r, c) = (uint8_t)(100 + f * 50 + r * 8 + c);
                    s8(b.V, f, r, c) = (uint8_t)(200 + r * 8 + c);
                }
            }
}

TEST(CopyYuvToVideo, CopiesIntoAVideoBufferOfAPairedMode)
{
    // 2 frames of 8-bit 4:2:2 at 3x4.
    Yuv in(2, 3, 4, 8, 2);
    fill_422(in.b);
    // Modes 2 and 6 both accept a 4:2:2 frame.
    for (int mode : {2, 6}) {
        SCOPED_TRACE(mode);
        // The video buffer is allocated with bits 16. The expectation after the copy shows bits is
        // replaced by the input's 8.
        Video out(2, 3, 4, 16, mode);
        ASSERT_EQ(outcome_of([&] { return copy_yuv8_to_video(&in.b, &out.b); }), (Outcome{0, ""}));
        EXPECT_EQ(out.b.bits, 8);
        // The copy keeps the video's mode; it is not set from the format.
        EXPECT_EQ(out.b.mode, mode);
        for (int f = 0; f < 2; f++)
            for (int r = 0; r < 3; r++)
                for (int c = 0; c < 4; c++) {
                    // Plane 0 holds luma, and planes 1 and 2 hold U and V with the chroma's own
                    // column count.
                    EXPECT_EQ(out.b.plane[0][f][r][c], s8(in.b.Y, f, r, c));
                    if (c < 2) {
                        EXPECT_EQ(out.b.plane[1][f][r][c], s8(in.b.U, f, r, c));
                        EXPECT_EQ(out.b.plane[2][f][r][c], s8(in.b.V, f, r, c));
                    }
                }
    }
    // Luma only: format 0 with mode 4 leaves the chroma planes alone.
    Yuv luma(1, 2, 2, 8, 0);
    // A 2x2 luma-only frame in format 0.
    set8(luma.b.Y, 0, {{1, 2}, {3, 4}});
    Video out4(1, 2, 2, 8, 4);
    // A marker in the first chroma plane of the mode-4 video.
    out4.b.plane[1][0][0][0] = 77;
    ASSERT_EQ(outcome_of([&] { return copy_yuv8_to_video(&luma.b, &out4.b); }), (Outcome{0, ""}));
    EXPECT_EQ(out4.b.plane[0][0][1][1], 4);
    // The marker survives, so no chroma was written.
    EXPECT_EQ(out4.b.plane[1][0][0][0], 77);

    // 16-bit samples unchanged.
    Yuv wide(1, 2, 2, 10, 5);
    // 0xABCD does not fit in 10 bits. The copy still keeps it unmasked.
    s16(wide.b.Y, 0, 1, 1) = 0xABCD;
    s16(wide.b.V, 0, 0, 0) = 0x3FF;
    // The video's bits is 8 before the copy and 10 after it, taken from the input.
    Video out5(1, 2, 2, 8, 5);
    ASSERT_EQ(outcome_of([&] { return copy_yuv_to_video(&wide.b, &out5.b); }), (Outcome{0, ""}));
    EXPECT_EQ(out5.b.plane[0][0][1][1], 0xABCD);
    EXPECT_EQ(out5.b.plane[2][0][0][0], 0x3FF);
    EXPECT_EQ(out5.b.bits, 10);
}

TEST(CopyYuvToVideo, RefusesWhatItCannotCopy)
{
    const std::string size = "Output buffer allocated is not the same size as the input buffer!\n";
    // Format -1 still allocates through the 8-bit path; the EXPECT_EQ in Yuv requires that.
    Yuv in(1, 2, 4, 8, 2), no_planes, unknown_format(1, 2, 4, 8, -1);
    Video mode1(1, 2, 4, 8, 1), mode3(1, 2, 4, 8, 3), other_rows(1, 4, 4, 8, 2), other_cols(1, 2, 2, 8, 2),
        other_frames(2, 2, 4, 8, 2), without_rows(1, 2, 4, 8, -1), unallocated;
    // The fields are frames, rows, cols, bits and mode, with empty planes. Only the missing planes
    // differ from a buffer that fits.
    unallocated.b = video_buff{1, 2, 4, 8, 2, {}};
    struct Case {
        const char *name;
        const yuv_frame_buff *in;
        video_buff *out;
        Outcome outcome;
    };
    const Case cases[] = {
        {"no input record", nullptr, &mode1.b, {257, "Input video buffer does not exist!\n"}},
        {"input without planes", &no_planes.b, &mode1.b, {257, "Input video buffer does not exist!\n"}},
        {"no output record", &in.b, nullptr, {258, "Output video struct not defined!\n"}},
        // The output's planes are not allocated here.
        {"output without planes", &in.b, &unallocated.b, {258, "Output video struct not defined!\n"}},
        {"mode 1 for format 2", &in.b, &mode1.b, {261, size}},
        {"mode 3 for format 2", &in.b, &mode3.b, {261, size}},
        {"other rows", &in.b, &other_rows.b, {261, size}},
        {"other columns", &in.b, &other_cols.b, {261, size}},
        {"other frames", &in.b, &other_frames.b, {261, size}},
        // Equal codes, but the mode's one plane has no rows for the luma.
        {"mode -1 for format -1", &unknown_format.b, &without_rows.b, {261, size}},
    };
    // Each case is checked with stdout captured, so both code and message must match.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(outcome_of([&] { return copy_yuv8_to_video(c.in, c.out); }), c.outcome);
    }
    // A frame of no rows fits the row-less plane of such a mode.
    Yuv no_luma(1, 0, 4, 8, 11);
    // Mode 11 with zero rows. A video of this shape is accepted, in contrast to a mode 11 video
    // with rows.
    Video no_luma_video(1, 0, 4, 8, 11);
    // Code 0 and no output for the zero-row pair.
    EXPECT_EQ(outcome_of([&] { return copy_yuv8_to_video(&no_luma.b, &no_luma_video.b); }), (Outcome{0, ""}));
}

TEST(CopyVideoToYuv, AllocatesAnEmptyOutputWithTheInputsModeAsFormat)
{
    // Mode 4: the luma only, as format 4.
    Video luma(1, 2, 3, 10, 4);
    // 0x1FF into an 8-bit output keeps only the low byte, 0xFF.
    luma.b.plane[0][0][1][2] = 0x1FF;
    luma.b.plane[1][0][0][0] = 9;
    // An empty output, so the copy allocates it, using the video's mode as the format.
    Yuv out;
    ASSERT_EQ(outcome_of([&] { return copy_video_to_yuv8(&luma.b, &out.b); }), (Outcome{0, ""}));
    // The frames, size and bits come from the video, and the format equals mode 4.
    EXPECT_EQ(std::vector<int>({out.b.frames, out.b.rows, out.b.cols, out.b.bits, out.b.format}),
              std::vector<int>({1, 2, 3, 10, 4}));
    // Every sample not set in the video reads as 0 here, which the expected grid relies on.
    EXPECT_EQ(get8(out.b.Y, 0, 2, 3), Rows({{0, 0, 0}, {0, 0, 0xFF}}));

    // Mode 5 into 16 bits: 4:2:0 chroma, samples unchanged.
    Video video(2, 4, 2, 12, 5);
    // For a 4x2 frame at 4:2:0 the chroma is 2x1, so row 1, column 0 is the last chroma sample.
    video.b.plane[0][1][3][1] = 0xFFF;
    video.b.plane[1][1][1][0] = 0x123;
    video.b.plane[2][0][0][0] = 0x456;
    Yuv wide;
    // The 16-bit copy allocates the empty output as format 5 with 16-bit samples.
    ASSERT_EQ(outcome_of([&] { return copy_video_to_yuv(&video.b, &wide.b); }), (Outcome{0, ""}));
    EXPECT_EQ(wide.b.format, 5);
    EXPECT_EQ(s16(wide.b.Y, 1, 3, 1), 0xFFF);
    EXPECT_EQ(s16(wide.b.U, 1, 1, 0), 0x123);
    EXPECT_EQ(s16(wide.b.V, 0, 0, 0), 0x456);

    // Into a preallocated buffer of a paired format.
    Yuv paired(2, 4, 2, 16, 1);
    // A preallocated 16-bit output of format 1 is accepted for mode 5, and its format stays 1.
    ASSERT_EQ(outcome_of([&] { return copy_video_to_yuv(&video.b, &paired.b); }), (Outcome{0, ""}));
    EXPECT_EQ(paired.b.format, 1);
    EXPECT_EQ(s16(paired.b.U, 1, 1, 0), 0x123);
}

TEST(CopyVideoToYuv, RefusesWhatItCannotCopy)
{
    const std::string size = "Output buffer allocated is not the same size as the input buffer!\n";
    // Mode 11 with two rows: such an input is refused as missing.
    Video in(1, 2, 4, 8, 6), unallocated, no_rows(1, 2, 4, 8, 11);
    // Format 6 matches mode 6. Format 1 does not, and the other outputs differ in size.
    Yuv format1(1, 2, 4, 8, 1), format6(1, 2, 4, 8, 6), other_rows(1, 4, 4, 8, 2), other_cols(1, 2, 2, 8, 2),
        other_frames(2, 2, 4, 8, 2), empty;
    struct Case {
        const char *name;
        const video_buff *in;
        yuv_frame_buff *out;
        Outcome outcome;
    };
    const Case cases[] = {
        {"no input record", nullptr, &empty.b, {257, "Input video buffer does not exist!\n"}},
        {"input without planes", &unallocated.b, &empty.b, {257, "Input video buffer does not exist!\n"}},
        {"input of a mode without rows", &no_rows.b, &empty.b, {257, "Input video buffer does not exist!\n"}},
        {"no output record", &in.b, nullptr, {258, "Output video struct not defined!\n"}},
        {"format 1 for mode 6", &in.b, &format1.b, {261, size}},
        {"other rows", &in.b, &other_rows.b, {261, size}},
        {"other columns", &in.b, &other_cols.b, {261, size}},
        {"other frames", &in.b, &other_frames.b, {261, size}},
    };
    // Each refusal is checked for both code and message.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(outcome_of([&] { return copy_video_to_yuv8(c.in, c.out); }), c.outcome);
    }
    // No refused copy allocated the empty output.
    EXPECT_EQ(empty.b.Y, nullptr);
    // The matching format-6 output is accepted.
    EXPECT_EQ(outcome_of([&] { return copy_video_to_yuv8(&in.b, &format6.b); }), (Outcome{0, ""}));
    // Such a mode's row-less plane holds a video of no rows.
    Video no_luma(1, 0, 4, 8, 11);
    // An empty output for the zero-row video.
    Yuv from_no_luma;
    EXPECT_EQ(outcome_of([&] { return copy_video_to_yuv8(&no_luma.b, &from_no_luma.b); }), (Outcome{0, ""}));
    // The allocated output takes format 11 from the mode.
    EXPECT_EQ(from_no_luma.b.format, 11);
    // The third calloc of the 16-bit copy into the empty output fails.
    EXPECT_EQ(outcome_of([&] {
                  CallocWatch watch(3);
                  return copy_video_to_yuv(&in.b, &empty.b);
              }),
              (Outcome{1, NO_MEMORY}));
}

// The noise-reduction program's road for each frame: planar 4:2:2 file ->
// frame buffer -> video buffer -> frame buffer -> file.
TEST(VideoRoundTrip, Planar422FileThroughFrameAndVideoBuffersIsByteIdentical)
{
    // Full HD, two frames. Each 8-bit 4:2:2 frame is 1920*1080 luma bytes plus two chroma planes
    // of half that, 4147200 bytes in all.
    const int rows = 1080, cols = 1920, frames = 2;
    std::string input(frames * 4147200, '\0');
    // A fixed seed gives the same input bytes on every run.
    std::mt19937 random(5);
    for (char &byte : input)
        byte = (char)(random() & 0xFF);
    // The output file starts empty, so its contents are exactly what write_yuv8 wrote.
    TempFile in_file(input), out_file;

    Yuv frame;
    // One-frame buffers are filled and drained once per frame, in file order.
    frame.b = yuv_frame_buff{1, rows, cols, 8, 2, nullptr, nullptr, nullptr};
    ASSERT_EQ(alloc_yuv8_frame_buff(&frame.b), 0);
    Video video;
    video.b = video_buff{1, rows, cols, 8, 2, {}};
    ASSERT_EQ(alloc_video_buff(&video.b), 0);
    Yuv back;
    back.b = yuv_frame_buff{1, rows, cols, 8, 2, nullptr, nullptr, nullptr};
    ASSERT_EQ(alloc_yuv8_frame_buff(&back.b), 0);
    // ASSERT_EQ inside the lambda returns only from the lambda. stdout_of still ends the capture.
    std::string out = stdout_of([&] {
        for (int f = 0; f < frames; f++) {
            // Each read continues from the file position the previous read left.
            ASSERT_EQ(read_yuv8(in_file.fp(), &frame.b), 0);
            ASSERT_EQ(copy_yuv8_to_video(&frame.b, &video.b), 0);
            // Nothing of the previous frame may survive in the output.
            for (int r = 0; r < rows; r += 97)
                s8(back.b.Y, 0, r, r % cols) ^= 0x5A;
            // The back buffer is overwritten in full, so the scrambled luma bytes must not
            // survive.
            ASSERT_EQ(copy_video_to_yuv8(&video.b, &back.b), 0);
            ASSERT_EQ(write_yuv8(out_file.fp(), &back.b), 0);
        }
    });
    // No step printed anything.
    EXPECT_EQ(out, "");
    // EXPECT_TRUE on the comparison reports a mismatch without printing two strings of over eight
    // million bytes.
    EXPECT_TRUE(out_file.contents() == input);
}

// A copy or converter given a record whose rows hold samples of the other
// width would read or write past the end of every row, whatever the
// record's bits say: such an input is refused as missing, such a
// preallocated output as not fitting, and the output keeps its planes and
// samples.
TEST(SampleWidths, CopiesAndConvertersRefuseRecordsOfTheOtherWidth)
{
    // The outcome of refusing an input as missing.
    const Outcome no_input{257, "Input video buffer does not exist!\n"};
    // The outcome of refusing a preallocated output that does not fit.
    const Outcome no_fit{261, "Output buffer allocated is not the same size as the input buffer!\n"};
    using YuvCopy = int (*)(const yuv_frame_buff *, yuv_frame_buff *);
    using ToVideo = int (*)(const yuv_frame_buff *, video_buff *);
    using FromVideo = int (*)(const video_buff *, yuv_frame_buff *);
    struct Case {
        const char *name;
        YuvCopy yuv_copy;
        ToVideo to_video;
        FromVideo from_video;
        int in_bytes, in_format;    // a yuv input: 1 or 2 bytes per sample; 0 for a video input
        int out_bytes, out_format;  // a preallocated yuv output; 0 for none (or a video output)
        Outcome outcome;
    };
    // Each case sets exactly one of the three function pointers, and the call below follows
    // whichever is set.
    const Case cases[] = {
        {"copy_yuv8_to_yuv of 16-bit", copy_yuv8_to_yuv, nullptr, nullptr, 2, 2, 0, 0, no_input},
        {"copy_yuv8_to_yuv into 8-bit", copy_yuv8_to_yuv, nullptr, nullptr, 1, 2, 1, 2, no_fit},
        {"copy_yuv_to_yuv8 of 8-bit", copy_yuv_to_yuv8, nullptr, nullptr, 1, 2, 0, 0, no_input},
        {"copy_yuv_to_yuv8 into 16-bit", copy_yuv_to_yuv8, nullptr, nullptr, 2, 2, 2, 2, no_fit},
        {"copy_yuv8_to_video of 16-bit", nullptr, copy_yuv8_to_video, nullptr, 2, 2, 0, 0, no_input},
        {"copy_yuv_to_video of 8-bit", nullptr, copy_yuv_to_video, nullptr, 1, 2, 0, 0, no_input},
        {"copy_video_to_yuv8 into 16-bit", nullptr, nullptr, copy_video_to_yuv8, 0, 0, 2, 2, no_fit},
        {"copy_video_to_yuv into 8-bit", nullptr, nullptr, copy_video_to_yuv, 0, 0, 1, 2, no_fit},
        {"yuv8_422to444 of 16-bit", yuv8_422to444, nullptr, nullptr, 2, 2, 0, 0, no_input},
        {"yuv8_422to444 into 16-bit", yuv8_422to444, nullptr, nullptr, 1, 2, 2, 3, no_fit},
        {"yuv8_444to420 into 16-bit", yuv8_444to420, nullptr, nullptr, 1, 3, 2, 1, no_fit},
    };
    // Every case runs with fresh buffers.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // bits that agree with the wrong width, so that only the rows tell.
        std::optional<Yuv> yuv_in;
        // The input is allocated at its sample width, then given the bits of the other width.
        if (c.in_bytes) {
            yuv_in.emplace(1, 2, 4, c.in_bytes == 2 ? 16 : 8, c.in_format);
            yuv_in->b.bits = c.in_bytes == 2 ? 8 : 16;
        }
        // An 8-bit mode-2 video that fits the 2x4 4:2:2 inputs and outputs of the cases.
        Video video(1, 2, 4, 8, 2);
        std::optional<Yuv> yuv_out;
        Yuv empty;
        yuv_frame_buff *out = &empty.b;
        // A preallocated output also gets contradicting bits. A marker goes in its last luma
        // sample, row 1, column 3, at the width of its rows.
        if (c.out_bytes) {
            out = &yuv_out.emplace(1, 2, 4, c.out_bytes == 2 ? 16 : 8, c.out_format).b;
            out->bits = c.out_bytes == 2 ? 8 : 16;
            if (c.out_bytes == 1)
                s8(out->Y, 0, 1, 3) = 0x5A;
            else
                s16(out->Y, 0, 1, 3) = 0x5A5A;
        }
        // Kept, so the check after the call can show the output's planes were not replaced.
        void ***Y = out->Y;
        Outcome o = outcome_of([&] {
            // The dereference of yuv_in is reached only in cases with in_bytes set, where the
            // input was emplaced.
            return c.yuv_copy ? c.yuv_copy(&yuv_in->b, out) : c.to_video ? c.to_video(&yuv_in->b, &video.b) : c.from_video(&video.b, out);
        });
        EXPECT_EQ(o, c.outcome);
        // A refused output keeps its planes.
        EXPECT_EQ(out->Y, Y);
        // The marker is unchanged, so the refused call wrote no sample.
        if (c.out_bytes == 1) {
            EXPECT_EQ(s8(out->Y, 0, 1, 3), 0x5A);
        } else if (c.out_bytes == 2) {
            EXPECT_EQ(s16(out->Y, 0, 1, 3), 0x5A5A);
        }
    }
}
