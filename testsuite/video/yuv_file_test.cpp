// YUV frame buffers and planar YUV files.
#include "video_test_support.h"

TEST(ChromaSize, FollowsTheFormat)
{
    struct Case {
        int format, rows, cols, chroma_rows, chroma_cols;
    };
    const Case cases[] = {
        {1, 1080, 1920, 540, 960}, {5, 1080, 1920, 540, 960}, {2, 1080, 1920, 1080, 960},
        {6, 1080, 1920, 1080, 960}, {3, 1080, 1920, 1080, 1920}, {7, 1080, 1920, 1080, 1920},
        {0, 1080, 1920, 0, 0}, {-1, 1080, 1920, 0, 0}, {4, 1080, 1920, 0, 0}, {8, 1080, 1920, 0, 0},
        {1, 1081, 1921, 540, 960}, {2, 1081, 1921, 1081, 960},
    };
    for (const Case &c : cases) {
        yuv_frame_buff b{1, c.rows, c.cols, 8, c.format, nullptr, nullptr, nullptr};
        // Starting at -1 makes any output that get_chroma_size leaves unset fail the check, even
        // for the formats that expect 0.
        int rows = -1, cols = -1;
        get_chroma_size(&b, &rows, &cols);
        EXPECT_EQ(rows, c.chroma_rows) << "format " << c.format << " rows " << c.rows;
        EXPECT_EQ(cols, c.chroma_cols) << "format " << c.format << " cols " << c.cols;
    }
}

// Two frames of 4 x 6 for every format in the chroma table, in both sample widths. The chroma
// plane sizes come from get_chroma_size, so the sizes checked here follow the table above.
TEST(YuvFrameBuff, AllocatesZeroFilledPlanesByFormatAndSampleWidth)
{
    for (int format : {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8}) {
        for (int bits : {8, 16}) {
            SCOPED_TRACE(testing::Message() << "format " << format << " bits " << bits);
            Yuv yuv(2, 4, 6, bits, format);
            int chroma_rows, chroma_cols;
            get_chroma_size(&yuv.b, &chroma_rows, &chroma_cols);
            // Each sample must read 0 and is then set to all ones. Y is walked before U, and U
            // before V, so a chroma plane sharing memory with an earlier plane would read back
            // nonzero. A plane shorter than its size would be overrun.
            auto touch_all = [&](void ***plane, int rows, int cols) {
                for (int f = 0; f < 2; f++)
                    for (int r = 0; r < rows; r++)
                        for (int c = 0; c < cols; c++) {
                            if (bits == 8) {
                                EXPECT_EQ(s8(plane, f, r, c), 0);
                                s8(plane, f, r, c) = 0xFF;
                            } else {
                                EXPECT_EQ(s16(plane, f, r, c), 0);
                                s16(plane, f, r, c) = 0xFFFF;
                            }
                        }
            };
            touch_all(yuv.b.Y, 4, 6);
            // Formats 0 and below get no chroma arrays at all, unlike 4 and 8, whose chroma size
            // is 0 x 0.
            if (format <= 0) {
                EXPECT_EQ(yuv.b.U, nullptr);
                EXPECT_EQ(yuv.b.V, nullptr);
                continue;
            }
            // Formats without chroma still have the U and V frame arrays.
            ASSERT_NE(yuv.b.U, nullptr);
            ASSERT_NE(yuv.b.V, nullptr);
            touch_all(yuv.b.U, chroma_rows, chroma_cols);
            touch_all(yuv.b.V, chroma_rows, chroma_cols);
        }
    }
}

// A planar file's bytes for a buffer filled by fill_yuv: Y rows, then U rows,
// then V rows per frame, two-byte samples low byte first.
static int yuv_sample(int p, int f, int r, int c)
{
    // Example: plane 1, frame 0, row 0, column 1 gives 97 + 5 + 1 = 103 = 0x67, and times 257 that
    // is 0x6767. Callers cast to uint8_t or uint16_t, so 8-bit buffers hold 0x67 and 16-bit ones
    // hold 0x6767.
    return (p * 97 + f * 41 + r * 13 + c * 5 + 1) * 257;  // both bytes vary
}

// Stores yuv_sample in every sample over the same index ranges that planar_bytes uses, so loop
// order does not matter here. Only Y is filled when format is 0 or below. Formats with a 0 x 0
// chroma size loop over no chroma samples.
static void fill_yuv(yuv_frame_buff &b, bool wide)
{
    int chroma_rows, chroma_cols;
    get_chroma_size(&b, &chroma_rows, &chroma_cols);
    void ***planes[3] = {b.Y, b.U, b.V};
    for (int p = 0; p < (b.format > 0 ? 3 : 1); p++)
        for (int f = 0; f < b.frames; f++)
            for (int r = 0; r < (p ? chroma_rows : b.rows); r++)
                for (int c = 0; c < (p ? chroma_cols : b.cols); c++) {
                    if (wide)
                        s16(planes[p], f, r, c) = (uint16_t)yuv_sample(p, f, r, c);
                    else
                        s8(planes[p], f, r, c) = (uint8_t)yuv_sample(p, f, r, c);
                }
}

// Frame is the outermost loop, so each frame's Y, U and V rows sit together in the expected bytes,
// as a planar file lays them out.
static std::string planar_bytes(const yuv_frame_buff &b, bool wide)
{
    int chroma_rows, chroma_cols;
    get_chroma_size(&b, &chroma_rows, &chroma_cols);
    std::string bytes;
    for (int f = 0; f < b.frames; f++)
        for (int p = 0; p < (b.format > 0 ? 3 : 1); p++)
            for (int r = 0; r < (p ? chroma_rows : b.rows); r++)
                for (int c = 0; c < (p ? chroma_cols : b.cols); c++) {
                    int s = yuv_sample(p, f, r, c);
                    bytes += (char)(s & 0xFF);
                    if (wide)
                        bytes += (char)((s >> 8) & 0xFF);
                }
    return bytes;
}

// Only bits above 8 pick 16-bit planes and read_yuv or write_yuv. Bits such as 1, 7, 9 and 10
// check that a file's sample width follows the planes, at one or two bytes, whatever the exact bit
// count.
TEST(PlanarYuvFile, WrittenInPlaneOrderAndReadBackUnchanged)
{
    struct Case {
        int format, bits, rows, cols;
    };
    const Case cases[] = {
        {1, 8, 4, 6}, {2, 8, 3, 4}, {3, 8, 2, 3}, {5, 1, 4, 6}, {6, 7, 2, 4}, {7, 8, 2, 2},
        {1, 16, 4, 6}, {2, 10, 3, 4}, {3, 9, 2, 3},
        // Luma only: formats 0 and below, 4 and above 7.
        {0, 8, 2, 3}, {4, 8, 2, 3}, {-2, 12, 2, 3}, {9, 16, 2, 3},
        // Chroma rows without samples.
        {2, 8, 2, 1}, {1, 16, 1, 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "format " << c.format << " bits " << c.bits << " " << c.rows << "x" << c.cols);
        bool wide = c.bits > 8;
        Yuv yuv(2, c.rows, c.cols, c.bits, c.format);
        fill_yuv(yuv.b, wide);
        TempFile file;
        EXPECT_EQ(outcome_of([&] { return wide ? write_yuv(file.fp(), &yuv.b) : write_yuv8(file.fp(), &yuv.b); }),
                  (Outcome{0, ""}));
        std::string expected = planar_bytes(yuv.b, wide);
        ASSERT_EQ(file.contents(), expected);

        // Read one frame at a time: each call goes on where the last stopped.
        rewind(file.fp());
        // A one-frame buffer is read twice. Each frame read is written to a fresh file, so
        // comparing the joined results with expected checks both reads byte for byte without
        // walking the planes.
        Yuv frame(1, c.rows, c.cols, c.bits, c.format);
        std::string read_back;
        for (int f = 0; f < 2; f++) {
            EXPECT_EQ(outcome_of([&] { return wide ? read_yuv(file.fp(), &frame.b) : read_yuv8(file.fp(), &frame.b); }),
                      (Outcome{0, ""}));
            TempFile again;
            ASSERT_EQ(wide ? write_yuv(again.fp(), &frame.b) : write_yuv8(again.fp(), &frame.b), 0);
            read_back += again.contents();
        }
        EXPECT_EQ(read_back, expected);
        // End of file right after the second read shows that the reads took exactly two frames and
        // nothing more.
        EXPECT_EQ(getc(file.fp()), EOF);
    }
}

// Y is 1080 x 1920 = 2073600 bytes and each 4:2:2 chroma plane is 1080 x 960 = 1036800. A frame is
// therefore 2073600 + 2 x 1036800 = 4147200 bytes, and three frames end at 12441600.
TEST(PlanarYuvFile, A1080p422FrameIs4147200BytesAndTheFileEndsAfterItsLastFrame)
{
    Yuv frame(1, 1080, 1920, 8, 2);
    TempFile file;
    for (int i = 0; i < 3; i++)
        ASSERT_EQ(write_yuv8(file.fp(), &frame.b), 0);
    EXPECT_EQ(ftell(file.fp()), 3 * 4147200L);
    rewind(file.fp());
    for (int i = 0; i < 3; i++) {
        ASSERT_EQ(outcome_of([&] { return read_yuv8(file.fp(), &frame.b); }), (Outcome{0, ""}));
        EXPECT_EQ(ftell(file.fp()), (i + 1) * 4147200L);
    }
    // A fourth read, at end of file, fails with result 2 and the read error message.
    EXPECT_EQ(outcome_of([&] { return read_yuv8(file.fp(), &frame.b); }),
              (Outcome{2, "\n  Error reading from input yuv file!\n"}));
}

TEST(PlanarYuvFile, AShortFileFailsOnItsFirstIncompleteRowAndKeepsTheRowsRead)
{
    const Outcome short_read{2, "\n  Error reading from input yuv file!\n"};
    // 4:2:0, 2 x 4: Y rows of 4, then one U and one V row of 2. Cut in the
    // second Y row, in the U row and just before the last V byte.
    for (size_t length : {5, 9, 11}) {
        SCOPED_TRACE(length);
        // The whole frame is 12 bytes: Y 2 x 4 is bytes 1 to 8, U is 9 and 10, and V is 11 and 12.
        // Length 5 leaves Y row 0 whole, 9 leaves both Y rows whole and 11 leaves U whole. Each
        // check reads the last sample of a row that was complete.
        std::string bytes = bytes_of({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}).substr(0, length);
        TempFile file(bytes);
        Yuv yuv(1, 2, 4, 8, 1);
        EXPECT_EQ(outcome_of([&] { return read_yuv8(file.fp(), &yuv.b); }), short_read);
        EXPECT_EQ(s8(yuv.b.Y, 0, 0, 3), 4);
        if (length >= 9) {
            EXPECT_EQ(s8(yuv.b.Y, 0, 1, 3), 8);
        }
        if (length == 11) {
            EXPECT_EQ(s8(yuv.b.U, 0, 0, 1), 10);
        }
    }
    // Two-byte samples: a row needs all its pairs.
    TempFile odd(bytes_of({1, 2, 3}));
    // One luma-only row of two 16-bit samples needs 4 bytes. With 3 bytes there is one pair and
    // half of the next, and that still fails.
    Yuv wide(1, 1, 2, 16, 0);
    EXPECT_EQ(outcome_of([&] { return read_yuv(odd.fp(), &wide.b); }), short_read);
}

// The four file routines, by the sample width they move.
enum FileRoutine { READ8, READ16, WRITE8, WRITE16 };

static const char *routine_name(FileRoutine routine)
{
    // Indexed by FileRoutine, so the order must match the enum.
    static const char *const names[] = {"read_yuv8", "read_yuv", "write_yuv8", "write_yuv"};
    return names[routine];
}

static int run_routine(FileRoutine routine, FILE *fp, yuv_frame_buff *buf)
{
    switch (routine) {
    case READ8: return read_yuv8(fp, buf);
    case READ16: return read_yuv(fp, buf);
    case WRITE8: return write_yuv8(fp, buf);
    // WRITE16 is the only value left for default.
    default: return write_yuv(fp, buf);
    }
}

// Refusal message of a routine whose sample width the buffer's planes lack. For example,
// other_width(16) is the message read_yuv gives on 8-bit planes.
static std::string other_width(int bits)
{
    return "Yuv buffer does not hold " + std::to_string(bits) + "-bit samples!\n";
}

TEST(PlanarYuvFile, UnusableBuffersAreRefusedWithoutTouchingTheFile)
{
    // No planes: result 1 and no message. Planes of the other sample width:
    // result 1 with a message, whatever bits claims. Nothing read or written.
    Yuv none;
    // The planes stay null while the other fields describe a usable 2 x 2 4:2:2 frame, so only the
    // missing planes can cause the refusal.
    none.b = yuv_frame_buff{1, 2, 2, 8, 2, nullptr, nullptr, nullptr};
    Yuv narrow(1, 2, 2, 8, 2), wide(1, 2, 2, 16, 2);
    struct Case {
        const char *name;
        yuv_frame_buff *buf;
        int bits;
        FileRoutine routine;
        Outcome outcome;
    };
    const Case cases[] = {
        {"no planes", &none.b, 8, READ8, {1, ""}},
        {"no planes", &none.b, 16, READ16, {1, ""}},
        {"no planes", &none.b, 8, WRITE8, {1, ""}},
        {"no planes", &none.b, 16, WRITE16, {1, ""}},
        {"8-bit planes", &narrow.b, 8, READ16, {1, other_width(16)}},
        {"8-bit planes", &narrow.b, 16, READ16, {1, other_width(16)}},
        {"8-bit planes", &narrow.b, 9, WRITE16, {1, other_width(16)}},
        {"16-bit planes", &wide.b, 16, READ8, {1, other_width(8)}},
        {"16-bit planes", &wide.b, 8, READ8, {1, other_width(8)}},
        {"16-bit planes", &wide.b, 17, WRITE8, {1, other_width(8)}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << ", bits " << c.bits << ", " << routine_name(c.routine));
        // The cases share the three buffers, and each sets bits before its run, so no bits value
        // carries over from an earlier case.
        c.buf->bits = c.bits;
        // 64 filler bytes give a read enough data. A file position still at 0 and unchanged bytes
        // afterwards show that the routine stopped before any input or output.
        TempFile file(std::string(64, 'x'));
        EXPECT_EQ(outcome_of([&] { return run_routine(c.routine, file.fp(), c.buf); }), c.outcome);
        EXPECT_EQ(ftell(file.fp()), 0);
        EXPECT_EQ(file.contents(), std::string(64, 'x'));
    }
}

// Samples of a one-frame 4:2:2 buffer of 1 x 2 pixels, Y then U then V.
static std::vector<int> samples_of(const yuv_frame_buff &b, int bytes)
{
    // For 4:2:2 at 1 x 2 pixels, Y has two samples and U and V one each, giving four values. bytes
    // picks s8 or s16 to match the planes' width.
    std::vector<int> samples;
    for (void ***plane : {b.Y, b.U, b.V})
        for (int c = 0; c < (plane == b.Y ? 2 : 1); c++)
            samples.push_back(bytes == 1 ? s8(plane, 0, 0, c) : s16(plane, 0, 0, c));
    return samples;
}

// The copies whose output is a yuv_frame_buff, each from a one-frame 4:2:2
// (or 4:4:4) input of 1 x 2 pixels whose samples are Y 0x112, 0x334, U
// 0x256, V 0x178 where 16 bits hold them and their low bytes where 8 do;
// the output is empty before and gets the input's bits.
enum Copy { YUV_TO_YUV8, YUV8_TO_YUV, VIDEO_TO_YUV8, VIDEO_TO_YUV, YUV8_444TO422 };

static const char *copy_name(Copy copy)
{
    static const char *const names[] = {"copy_yuv_to_yuv8 of 10 bits", "copy_yuv8_to_yuv of 8 bits",
                                        "copy_video_to_yuv8 of 10 bits", "copy_video_to_yuv of 8 bits",
                                        "yuv8_444to422 of 12 bits"};
    return names[copy];
}

// An ASSERT_EQ inside this void helper returns only from the helper, so the caller checks that out
// got a Y plane before going on.
static void make_copy(Copy copy, yuv_frame_buff *out)
{
    const int Y0 = 0x112, Y1 = 0x334, U = 0x256, V = 0x178;
    if (copy == VIDEO_TO_YUV8 || copy == VIDEO_TO_YUV) {
        // Video indexes plane[p][frame][row][column]. Its bits are 10 for the 8-bit output and 8
        // for the 16-bit one, so bits never matches the output's width.
        Video in(1, 1, 2, copy == VIDEO_TO_YUV8 ? 10 : 8, 2);
        in.b.plane[0][0][0][0] = Y0;
        in.b.plane[0][0][0][1] = Y1;
        in.b.plane[1][0][0][0] = U;
        in.b.plane[2][0][0][0] = V;
        ASSERT_EQ(copy == VIDEO_TO_YUV8 ? copy_video_to_yuv8(&in.b, out) : copy_video_to_yuv(&in.b, out), 0);
        return;
    }
    if (copy == YUV_TO_YUV8) {
        Yuv in(1, 1, 2, 10, 2);
        s16(in.b.Y, 0, 0, 0) = Y0;
        s16(in.b.Y, 0, 0, 1) = Y1;
        s16(in.b.U, 0, 0, 0) = U;
        s16(in.b.V, 0, 0, 0) = V;
        ASSERT_EQ(copy_yuv_to_yuv8(&in.b, out), 0);
        return;
    }
    // For yuv8_444to422 the input is 4:4:4, with two chroma samples per row. Only column 0 is set,
    // and column 1 stays 0.
    Yuv in(1, 1, 2, 8, copy == YUV8_TO_YUV ? 2 : 3);
    if (copy == YUV8_444TO422)
        in.b.bits = 12;  // as after copy_yuv_to_yuv8 of a 12-bit buffer
    s8(in.b.Y, 0, 0, 0) = (uint8_t)Y0;
    s8(in.b.Y, 0, 0, 1) = (uint8_t)Y1;
    s8(in.b.U, 0, 0, 0) = (uint8_t)U;
    s8(in.b.V, 0, 0, 0) = (uint8_t)V;
    ASSERT_EQ(copy == YUV8_TO_YUV ? copy_yuv8_to_yuv(&in.b, out) : yuv8_444to422(&in.b, out), 0);
}

// Whatever bits a copy passes on, its output's rows keep their own sample
// width: the file routines of that width move exactly those samples, the
// others refuse the buffer and touch neither it nor the file. A read comes
// from a file of the bytes 0xA1 to 0xA8; bytes are those written, or those
// a read consumed.
TEST(PlanarYuvFile, EveryFileRoutineAfterEachCopyMovesExactlyTheOutputsSamples)
{
    const std::string file_bytes = bytes_of({0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8});
    // widened repeats narrow because the cases expect copy_yuv8_to_yuv to keep each value, not
    // scale it. wide keeps 0x112 and the other values above 8 bits although the video input claims
    // 8. Every 8-bit output holds low bytes: 0x112 becomes 0x12, and U stays 0x56 after the 4:4:4
    // to 4:2:2 copy.
    const std::vector<int> narrow = {0x12, 0x34, 0x56, 0x78}, widened = {0x12, 0x34, 0x56, 0x78},
                           wide = {0x112, 0x334, 0x256, 0x178};
    struct Case {
        Copy copy;
        FileRoutine routine;
        int code;
        std::string bytes;
        std::vector<int> samples;  // of the output after the routine
    };
    const Case cases[] = {
        {YUV_TO_YUV8, WRITE8, 0, bytes_of({0x12, 0x34, 0x56, 0x78}), narrow},
        {YUV_TO_YUV8, WRITE16, 1, "", narrow},
        {YUV_TO_YUV8, READ8, 0, bytes_of({0xA1, 0xA2, 0xA3, 0xA4}), {0xA1, 0xA2, 0xA3, 0xA4}},
        {YUV_TO_YUV8, READ16, 1, "", narrow},
        {YUV8_TO_YUV, WRITE8, 1, "", widened},
        {YUV8_TO_YUV, WRITE16, 0, bytes_of({0x12, 0, 0x34, 0, 0x56, 0, 0x78, 0}), widened},
        {YUV8_TO_YUV, READ8, 1, "", widened},
        {YUV8_TO_YUV, READ16, 0, file_bytes, {0xA2A1, 0xA4A3, 0xA6A5, 0xA8A7}},
        {VIDEO_TO_YUV8, WRITE8, 0, bytes_of({0x12, 0x34, 0x56, 0x78}), narrow},
        {VIDEO_TO_YUV8, WRITE16, 1, "", narrow},
        {VIDEO_TO_YUV8, READ8, 0, bytes_of({0xA1, 0xA2, 0xA3, 0xA4}), {0xA1, 0xA2, 0xA3, 0xA4}},
        {VIDEO_TO_YUV8, READ16, 1, "", narrow},
        {VIDEO_TO_YUV, WRITE8, 1, "", wide},
        {VIDEO_TO_YUV, WRITE16, 0, bytes_of({0x12, 1, 0x34, 3, 0x56, 2, 0x78, 1}), wide},
        {VIDEO_TO_YUV, READ8, 1, "", wide},
        {VIDEO_TO_YUV, READ16, 0, file_bytes, {0xA2A1, 0xA4A3, 0xA6A5, 0xA8A7}},
        {YUV8_444TO422, WRITE8, 0, bytes_of({0x12, 0x34, 0x56, 0x78}), narrow},
        {YUV8_444TO422, WRITE16, 1, "", narrow},
        {YUV8_444TO422, READ8, 0, bytes_of({0xA1, 0xA2, 0xA3, 0xA4}), {0xA1, 0xA2, 0xA3, 0xA4}},
        {YUV8_444TO422, READ16, 1, "", narrow},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << copy_name(c.copy) << ", " << routine_name(c.routine));
        Yuv out;
        make_copy(c.copy, &out.b);
        ASSERT_NE(out.b.Y, nullptr);
        bool wide_output = c.copy == YUV8_TO_YUV || c.copy == VIDEO_TO_YUV;
        // The output takes the input's bits: 10 for the two narrowing copies, 12 as set on the
        // 4:4:4 input and 8 for the two widening copies.
        EXPECT_EQ(out.b.bits, c.copy == YUV_TO_YUV8 || c.copy == VIDEO_TO_YUV8 ? 10 : c.copy == YUV8_444TO422 ? 12 : 8);
        bool reads = c.routine == READ8 || c.routine == READ16;
        bool routine_wide = c.routine == READ16 || c.routine == WRITE16;
        TempFile file(reads ? file_bytes : "");
        // A refused routine names the width it handles, not the output's width.
        Outcome expected{c.code, c.code ? other_width(routine_wide ? 16 : 8) : ""};
        EXPECT_EQ(outcome_of([&] { return run_routine(c.routine, file.fp(), &out.b); }), expected);
        if (reads) {
            // The file position shows the bytes a read took: 4 for one byte per sample, 8 for
            // 16-bit pairs and 0 when refused.
            EXPECT_EQ(ftell(file.fp()), (long)c.bytes.size());
        } else {
            EXPECT_EQ(file.contents(), c.bytes);
        }
        // A successful read replaces the samples with file bytes, 16-bit ones low byte first, as
        // in 0xA2A1. A refused routine leaves the copy's samples.
        EXPECT_EQ(samples_of(out.b, wide_output ? 2 : 1), c.samples);
    }
}

TEST(PlanarYuvFile, ZeroBytesPerSampleFailsOnTheFirstRow)
{
    // The planes are allocated with a valid width, and only afterwards is bits set to 0 or below,
    // for both sample widths.
    for (int bits : {0, -7, -16}) {
        for (bool wide : {false, true}) {
            SCOPED_TRACE(testing::Message() << "bits " << bits << (wide ? " 16-bit" : " 8-bit"));
            Yuv yuv(1, 2, 2, wide ? 16 : 8, 2);
            yuv.b.bits = bits;
            // The file holds data, so the read error comes from bits and not from end of file. The
            // write then runs on the same stream after the failed read.
            TempFile file(std::string(64, 'x'));
            EXPECT_EQ(outcome_of([&] { return wide ? read_yuv(file.fp(), &yuv.b) : read_yuv8(file.fp(), &yuv.b); }),
                      (Outcome{2, "\n  Error reading from input yuv file!\n"}));
            EXPECT_EQ(outcome_of([&] { return wide ? write_yuv(file.fp(), &yuv.b) : write_yuv8(file.fp(), &yuv.b); }),
                      (Outcome{2, "\n  Error writing to output yuv file!\n"}));
        }
    }
}

TEST(PlanarYuvFile, AFailedWriteIsReported)
{
    Yuv narrow(1, 2, 4, 8, 2), wide(1, 2, 4, 16, 1);
    const Outcome failed{2, "\n  Error writing to output yuv file!\n"};
    ReadOnlyStream read_only;
    EXPECT_EQ(outcome_of([&] { return write_yuv8(read_only.fp(), &narrow.b); }), failed);
    EXPECT_EQ(outcome_of([&] { return write_yuv(read_only.fp(), &wide.b); }), failed);

    // Rows that reach the device one by one: the first one already fails.
    FILE *full = fopen("/dev/full", "w");
    // The ASSERT ends the test if /dev/full cannot be opened, before setvbuf would get a null
    // stream.
    ASSERT_NE(full, nullptr);
    // This frame is 16 bytes (Y 8, U 4, V 4). Without _IONBF it would wait in the stdio buffer and
    // the write would seem to succeed. Unbuffered, the first row reaches /dev/full, where writes
    // fail for lack of space.
    setvbuf(full, nullptr, _IONBF, 0);
    EXPECT_EQ(outcome_of([&] { return write_yuv8(full, &narrow.b); }), failed);
    fclose(full);
}
