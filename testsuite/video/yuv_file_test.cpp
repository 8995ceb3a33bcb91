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
        int rows = -1, cols = -1;
        get_chroma_size(&b, &rows, &cols);
        EXPECT_EQ(rows, c.chroma_rows) << "format " << c.format << " rows " << c.rows;
        EXPECT_EQ(cols, c.chroma_cols) << "format " << c.format << " cols " << c.cols;
    }
}

TEST(YuvFrameBuff, AllocatesZeroFilledPlanesByFormatAndSampleWidth)
{
    for (int format : {-1, 0, 1, 2, 3, 4, 5, 6, 7, 8}) {
        for (int bits : {8, 16}) {
            SCOPED_TRACE(testing::Message() << "format " << format << " bits " << bits);
            Yuv yuv(2, 4, 6, bits, format);
            int chroma_rows, chroma_cols;
            get_chroma_size(&yuv.b, &chroma_rows, &chroma_cols);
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
    return (p * 97 + f * 41 + r * 13 + c * 5 + 1) * 257;  // both bytes vary
}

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
        EXPECT_EQ(getc(file.fp()), EOF);
    }
}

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
    Yuv wide(1, 1, 2, 16, 0);
    EXPECT_EQ(outcome_of([&] { return read_yuv(odd.fp(), &wide.b); }), short_read);
}

TEST(PlanarYuvFile, UnusableBuffersAreRefusedWithoutTouchingTheFile)
{
    // No planes, or a sample width in the file that the rows cannot hold:
    // result 1, no message, nothing read or written.
    Yuv none;
    none.b = yuv_frame_buff{1, 2, 2, 8, 2, nullptr, nullptr, nullptr};
    Yuv narrow_as_wide(1, 2, 2, 8, 2), wide_as_narrow(1, 2, 2, 16, 2);
    narrow_as_wide.b.bits = 9;
    wide_as_narrow.b.bits = 8;
    Yuv far_negative(1, 2, 2, 8, 2);
    far_negative.b.bits = -16;  // -1 bytes per sample
    Yuv too_wide(1, 2, 2, 16, 2);
    too_wide.b.bits = 17;
    struct Case {
        const char *name;
        yuv_frame_buff *buf;
        bool wide;
    };
    const Case cases[] = {
        {"8-bit, no planes", &none.b, false}, {"16-bit, no planes", &none.b, true},
        {"8-bit, 9 bits", &narrow_as_wide.b, false}, {"16-bit, 8 bits", &wide_as_narrow.b, true},
        {"8-bit, -16 bits", &far_negative.b, false}, {"16-bit, 17 bits", &too_wide.b, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TempFile file(std::string(64, 'x'));
        EXPECT_EQ(outcome_of([&] { return c.wide ? read_yuv(file.fp(), c.buf) : read_yuv8(file.fp(), c.buf); }),
                  (Outcome{1, ""}));
        EXPECT_EQ(ftell(file.fp()), 0);
        TempFile out;
        EXPECT_EQ(outcome_of([&] { return c.wide ? write_yuv(out.fp(), c.buf) : write_yuv8(out.fp(), c.buf); }),
                  (Outcome{1, ""}));
        EXPECT_EQ(out.contents(), "");
    }
}

TEST(PlanarYuvFile, ZeroBytesPerSampleFailsOnTheFirstRow)
{
    for (int bits : {0, -7}) {
        for (bool wide : {false, true}) {
            SCOPED_TRACE(testing::Message() << "bits " << bits << (wide ? " 16-bit" : " 8-bit"));
            Yuv yuv(1, 2, 2, wide ? 16 : 8, 2);
            yuv.b.bits = bits;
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
    ASSERT_NE(full, nullptr);
    setvbuf(full, nullptr, _IONBF, 0);
    EXPECT_EQ(outcome_of([&] { return write_yuv8(full, &narrow.b); }), failed);
    fclose(full);
}
