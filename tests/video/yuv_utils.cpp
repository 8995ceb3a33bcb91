// YUV frame buffers, planar YUV files, chroma resampling and the copies
// between sample widths and to and from video buffers.
#include "yuv_utils.h"

#include <errno.h>
#include <stdlib.h>

#if !defined(__BYTE_ORDER__) || __BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__
#error "two-byte samples are read and written as they lie in memory, which the file format takes as little-endian"
#endif

static const char chroma_string[3][4] = {"20", "22", "44"};

static const char *chroma_name(int format)
{
    return format >= 1 && format <= 3 ? chroma_string[format - 1] : "";
}

// Chroma size of a yuv_format; also used for a video mode read as one.
static void chroma_size(int format, int rows, int cols, int *chroma_rows, int *chroma_cols)
{
    switch (format) {
    case 1: case 5:
        *chroma_rows = rows / 2;
        *chroma_cols = cols / 2;
        break;
    case 2: case 6:
        *chroma_rows = rows;
        *chroma_cols = cols / 2;
        break;
    case 3: case 7:
        *chroma_rows = rows;
        *chroma_cols = cols;
        break;
    default:
        *chroma_rows = 0;
        *chroma_cols = 0;
    }
}

void get_chroma_size(const yuv_frame_buff *buf, int *chroma_rows, int *chroma_cols)
{
    chroma_size(buf->format, buf->rows, buf->cols, chroma_rows, chroma_cols);
}

static void *alloc_row(bool wide, int count)
{
    return wide ? (void *)allocbuff16(count) : (void *)allocbuff8(count);
}

static void **alloc_row_array(bool wide, int count)
{
    return wide ? (void **)allocbuff16p(count) : (void **)allocbuff8p(count);
}

static int alloc_yuv_planes(yuv_frame_buff *buf, bool wide)
{
    int chroma_rows, chroma_cols;
    get_chroma_size(buf, &chroma_rows, &chroma_cols);
    // U and V may not be reached before a failure; null keeps them out of
    // free_yuv_frame_buff.
    buf->Y = buf->U = buf->V = NULL;
    if (!(buf->Y = (void ***)alloc_row_array(wide, buf->frames)))
        return 1;
    if (note_sample_size(buf->Y, wide ? 2 : 1))
        return 1;
    if (buf->format > 0) {
        if (!(buf->U = (void ***)alloc_row_array(wide, buf->frames)))
            return 1;
        if (!(buf->V = (void ***)alloc_row_array(wide, buf->frames)))
            return 1;
    }
    for (int f = 0; f < buf->frames; f++) {
        if (!(buf->Y[f] = alloc_row_array(wide, buf->rows)))
            return 1;
        for (int r = 0; r < buf->rows; r++)
            if (!(buf->Y[f][r] = alloc_row(wide, buf->cols)))
                return 1;
        if (buf->format <= 0)
            continue;
        if (!(buf->U[f] = alloc_row_array(wide, chroma_rows)))
            return 1;
        if (!(buf->V[f] = alloc_row_array(wide, chroma_rows)))
            return 1;
        for (int k = 0; k < chroma_rows; k++) {
            if (!(buf->U[f][k] = alloc_row(wide, chroma_cols)))
                return 1;
            if (!(buf->V[f][k] = alloc_row(wide, chroma_cols)))
                return 1;
        }
    }
    return 0;
}

int alloc_yuv8_frame_buff(yuv_frame_buff *buf)
{
    return alloc_yuv_planes(buf, false);
}

int alloc_yuv_frame_buff(yuv_frame_buff *buf)
{
    return alloc_yuv_planes(buf, true);
}

void free_yuv_frame_buff(yuv_frame_buff *buf)
{
    int chroma_rows, chroma_cols;
    get_chroma_size(buf, &chroma_rows, &chroma_cols);
    free_plane(buf->Y, buf->frames, buf->rows);
    if (buf->format <= 0)
        return;
    free_plane(buf->U, buf->frames, chroma_rows);
    free_plane(buf->V, buf->frames, chroma_rows);
}

// Whether a buffer's rows hold samples of sample_size bytes, as its
// allocator noted. Its bits cannot tell: a copy gives its output the input's
// bits, whatever the width of the output's rows.
static bool holds_samples_of(const yuv_frame_buff *buf, int sample_size)
{
    return sample_size_of(buf->Y) == sample_size;
}

// Bytes per sample in a file, or -1 for a buffer the routine cannot use: one
// without planes (no message) or one whose rows hold samples of the other
// width. A routine's file samples are as wide as the rows it fills or
// empties, so that it moves exactly the rows' samples. A buffer whose bits
// are 0 or less has no bytes per sample: its first row fails as a short read
// or write.
static int file_sample_bytes(const yuv_frame_buff *buf, int sample_size)
{
    if (!buf->Y)
        return -1;
    if (!holds_samples_of(buf, sample_size)) {
        printf("Yuv buffer does not hold %d-bit samples!\n", sample_size * 8);
        return -1;
    }
    return buf->bits > 0 ? sample_size : 0;
}

// Calls row_io on every row of the file's layout in order: per frame the Y
// rows, then the U rows, then the V rows; stops at the first row that fails.
template <class RowIO>
static bool each_file_row(const yuv_frame_buff *buf, RowIO row_io)
{
    int chroma_rows, chroma_cols;
    get_chroma_size(buf, &chroma_rows, &chroma_cols);
    for (int f = 0; f < buf->frames; f++) {
        for (int r = 0; r < buf->rows; r++)
            if (!row_io(buf->Y[f][r], buf->cols))
                return false;
        if (buf->format <= 0)
            continue;
        for (int k = 0; k < chroma_rows; k++)
            if (!row_io(buf->U[f][k], chroma_cols))
                return false;
        for (int k = 0; k < chroma_rows; k++)
            if (!row_io(buf->V[f][k], chroma_cols))
                return false;
    }
    return true;
}

// A file routine's message; errno still says why the file failed, for the
// caller's own line.
static void report_failure(const char *message)
{
    int error = errno;
    puts(message);
    errno = error;
}

static int read_planes(FILE *fp, yuv_frame_buff *buf, int sample_size)
{
    int bytes_per_cc = file_sample_bytes(buf, sample_size);
    if (bytes_per_cc < 0)
        return 1;
    bool whole = each_file_row(buf, [&](void *row, int count) {
        return fread(row, bytes_per_cc, count, fp) == (size_t)count;
    });
    if (!whole) {
        report_failure("\n  Error reading from input yuv file!");
        return 2;
    }
    return 0;
}

static int write_planes(FILE *fp, const yuv_frame_buff *buf, int sample_size)
{
    int bytes_per_cc = file_sample_bytes(buf, sample_size);
    if (bytes_per_cc < 0)
        return 1;
    bool whole = each_file_row(buf, [&](const void *row, int count) {
        return fwrite(row, bytes_per_cc, count, fp) == (size_t)count;
    });
    if (!whole) {
        report_failure("\n  Error writing to output yuv file!");
        return 2;
    }
    return 0;
}

int read_yuv8(FILE *fp, yuv_frame_buff *buf)
{
    return read_planes(fp, buf, 1);
}

int read_yuv(FILE *fp, yuv_frame_buff *buf)
{
    return read_planes(fp, buf, 2);
}

int write_yuv8(FILE *fp, const yuv_frame_buff *buf)
{
    return write_planes(fp, buf, 1);
}

int write_yuv(FILE *fp, const yuv_frame_buff *buf)
{
    return write_planes(fp, buf, 2);
}

static int no_input()
{
    puts("Input video buffer does not exist!");
    return 257;
}

static int no_output()
{
    puts("Output video struct not defined!");
    return 258;
}

static int size_mismatch()
{
    puts("Output buffer allocated is not the same size as the input buffer!");
    return 261;
}

static int wrong_input_format(int expected)
{
    printf("Expected input format %s!\n", chroma_name(expected));
    return 259;
}

int verify_chroma_buffer(const yuv_frame_buff *in, yuv_frame_buff *out, int expected, int target)
{
    // The converters resample 8-bit samples: a 16-bit buffer is no input of
    // theirs, nor an output they can fill.
    if (!in || !in->Y || !holds_samples_of(in, 1))
        return no_input();
    if (!out)
        return no_output();
    if (in->format != expected)
        return wrong_input_format(expected);
    if (out->Y) {
        if (out->format != target) {
            printf("Output buffer allocated is not %s format!\n", chroma_name(target));
            return 260;
        }
        if (out->rows != in->rows || out->cols != in->cols || out->frames != in->frames || !holds_samples_of(out, 1))
            return size_mismatch();
        return 0;
    }
    out->format = target;
    out->frames = in->frames;
    out->bits = in->bits;
    out->rows = in->rows;
    out->cols = in->cols;
    return alloc_yuv8_frame_buff(out);
}

static uint8_t *row8(void ***plane, int f, int r)
{
    return (uint8_t *)plane[f][r];
}

static void copy_luma8(const yuv_frame_buff *in, yuv_frame_buff *out, int f)
{
    for (int r = 0; r < in->rows; r++) {
        const uint8_t *from = row8(in->Y, f, r);
        uint8_t *to = row8(out->Y, f, r);
        for (int c = 0; c < in->cols; c++)
            to[c] = from[c];
    }
}

// U or V of one converter's input and output.
struct ChromaPlanes {
    void ***in;
    void ***out;
};

// Each odd column of an upsampled row is the mean of its two even
// neighbours; the last one, with none to its right, repeats its left one.
static void fill_odd_columns(uint8_t *row, int cols)
{
    for (int c = 1; c < cols; c += 2)
        row[c] = c + 1 < cols ? (uint8_t)((row[c - 1] + row[c + 1]) >> 1) : row[c - 1];
}

// The upsampling converters need a chroma sample for every pair of luma
// samples along a halved dimension, so an odd size there is not a frame of
// their input format: it would leave the last row or column without a value,
// or read past the end of a chroma row.
static int verify_upsampling(const yuv_frame_buff *in, yuv_frame_buff *out, int expected, bool halved_rows)
{
    if (in && in->Y && out && in->format == expected && (in->cols % 2 != 0 || (halved_rows && in->rows % 2 != 0)))
        return wrong_input_format(expected);
    return verify_chroma_buffer(in, out, expected, 3);
}

int yuv8_420to444(const yuv_frame_buff *in, yuv_frame_buff *out)
{
    if (int code = verify_upsampling(in, out, 1, true))
        return code;
    out->bits = in->bits;
    int chroma_rows = in->rows / 2, chroma_cols = in->cols / 2;
    for (int f = 0; f < in->frames; f++) {
        copy_luma8(in, out, f);
        if (chroma_rows < 1 || chroma_cols < 1)
            continue;
        const ChromaPlanes chroma[2] = {{in->U, out->U}, {in->V, out->V}};
        for (const ChromaPlanes &plane : chroma) {
            for (int j = 0; j < chroma_rows; j++) {
                const uint8_t *u = row8(plane.in, f, j);
                const uint8_t *above = row8(plane.in, f, j > 0 ? j - 1 : 0);
                const uint8_t *below = row8(plane.in, f, j + 1 < chroma_rows ? j + 1 : j);
                uint8_t *even = row8(plane.out, f, 2 * j);
                uint8_t *odd = row8(plane.out, f, 2 * j + 1);
                for (int k = 0; k < chroma_cols; k++) {
                    even[2 * k] = (uint8_t)((3 * u[k] + above[k]) >> 2);
                    odd[2 * k] = (uint8_t)((3 * u[k] + below[k]) >> 2);
                }
            }
            for (int r = 0; r < in->rows; r++)
                fill_odd_columns(row8(plane.out, f, r), in->cols);
        }
    }
    return 0;
}

int yuv8_422to444(const yuv_frame_buff *in, yuv_frame_buff *out)
{
    if (int code = verify_upsampling(in, out, 2, false))
        return code;
    out->bits = in->bits;
    int chroma_cols = in->cols / 2;
    for (int f = 0; f < in->frames; f++) {
        copy_luma8(in, out, f);
        const ChromaPlanes chroma[2] = {{in->U, out->U}, {in->V, out->V}};
        for (const ChromaPlanes &plane : chroma)
            for (int r = 0; r < in->rows; r++) {
                const uint8_t *u = row8(plane.in, f, r);
                uint8_t *o = row8(plane.out, f, r);
                for (int k = 0; k < chroma_cols; k++)
                    o[2 * k] = u[k];
                fill_odd_columns(o, in->cols);
            }
    }
    return 0;
}

int yuv8_444to420(const yuv_frame_buff *in, yuv_frame_buff *out)
{
    if (int code = verify_chroma_buffer(in, out, 3, 1))
        return code;
    out->bits = in->bits;
    for (int f = 0; f < in->frames; f++) {
        copy_luma8(in, out, f);
        const ChromaPlanes chroma[2] = {{in->U, out->U}, {in->V, out->V}};
        for (const ChromaPlanes &plane : chroma)
            for (int j = 0; j < in->rows / 2; j++) {
                const uint8_t *top = row8(plane.in, f, 2 * j);
                const uint8_t *bottom = row8(plane.in, f, 2 * j + 1);
                uint8_t *o = row8(plane.out, f, j);
                for (int k = 0; k < in->cols / 2; k++)
                    o[k] = (uint8_t)((top[2 * k] + bottom[2 * k]) >> 1);
            }
    }
    return 0;
}

int yuv8_444to422(const yuv_frame_buff *in, yuv_frame_buff *out)
{
    if (int code = verify_chroma_buffer(in, out, 3, 2))
        return code;
    out->bits = in->bits;
    for (int f = 0; f < in->frames; f++) {
        copy_luma8(in, out, f);
        const ChromaPlanes chroma[2] = {{in->U, out->U}, {in->V, out->V}};
        for (const ChromaPlanes &plane : chroma)
            for (int r = 0; r < in->rows; r++) {
                const uint8_t *u = row8(plane.in, f, r);
                uint8_t *o = row8(plane.out, f, r);
                for (int k = 0; k < in->cols / 2; k++)
                    o[k] = u[2 * k];
            }
    }
    return 0;
}

// The copies: one sample width to another, on rows of either kind.
template <class From, class To>
static void copy_row(const From *from, To *to, int count)
{
    for (int c = 0; c < count; c++)
        to[c] = (To)from[c];  // 16 to 8 bits keeps the low byte
}

// The copies' checks of an output with planes; the format check is the
// caller's, as a pairing or an equality.
static bool same_size(int rows, int cols, int frames, const yuv_frame_buff *out)
{
    return out->rows == rows && out->cols == cols && out->frames == frames;
}

template <class From, class To>
static int copy_yuv_planes(const yuv_frame_buff *in, yuv_frame_buff *out, int (*alloc)(yuv_frame_buff *))
{
    // Rows of the other sample width would be read or written past their
    // end: such an input is not there for this copy, such an output does not
    // fit it.
    if (!in || !in->Y || !holds_samples_of(in, sizeof(From)))
        return no_input();
    if (!out)
        return no_output();
    if (out->Y) {
        if (!same_size(in->rows, in->cols, in->frames, out) || out->format != in->format ||
            !holds_samples_of(out, sizeof(To)))
            return size_mismatch();
    } else {
        out->format = in->format;
        out->frames = in->frames;
        out->rows = in->rows;
        out->cols = in->cols;
        if (alloc(out))
            return 1;
    }
    out->bits = in->bits;
    int chroma_rows, chroma_cols;
    get_chroma_size(in, &chroma_rows, &chroma_cols);
    for (int f = 0; f < in->frames; f++) {
        for (int r = 0; r < in->rows; r++)
            copy_row((const From *)in->Y[f][r], (To *)out->Y[f][r], in->cols);
        for (int k = 0; k < chroma_rows; k++) {
            copy_row((const From *)in->U[f][k], (To *)out->U[f][k], chroma_cols);
            copy_row((const From *)in->V[f][k], (To *)out->V[f][k], chroma_cols);
        }
    }
    return 0;
}

int copy_yuv8_to_yuv(const yuv_frame_buff *in, yuv_frame_buff *out)
{
    return copy_yuv_planes<uint8_t, uint16_t>(in, out, alloc_yuv_frame_buff);
}

int copy_yuv_to_yuv8(const yuv_frame_buff *in, yuv_frame_buff *out)
{
    return copy_yuv_planes<uint16_t, uint8_t>(in, out, alloc_yuv8_frame_buff);
}

static bool paired(int mode, int format)
{
    return mode == format || (mode >= 4 && mode <= 7 && format == mode - 4);
}

// A video buffer in a mode outside 0 to 10 has a plane 0 without rows: only
// luma of no rows, or no frames at all, fits it.
static bool luma_fits(const video_buff *buf, int frames, int rows)
{
    return frames <= 0 || video_rows_per_plane(buf, 0) >= rows;
}

template <class From>
static int copy_yuv_planes_to_video(const yuv_frame_buff *in, video_buff *out)
{
    if (!in || !in->Y || !holds_samples_of(in, sizeof(From)))
        return no_input();
    // The output's planes are not allocated here: without them it is as
    // unusable as a missing record.
    if (!out || !out->plane[0])
        return no_output();
    if (out->rows != in->rows || out->cols != in->cols || out->frames != in->frames ||
        !paired(out->mode, in->format) || !luma_fits(out, in->frames, in->rows))
        return size_mismatch();
    out->bits = in->bits;
    int chroma_rows, chroma_cols;
    get_chroma_size(in, &chroma_rows, &chroma_cols);
    for (int f = 0; f < in->frames; f++) {
        for (int r = 0; r < in->rows; r++)
            copy_row((const From *)in->Y[f][r], out->plane[0][f][r], in->cols);
        for (int k = 0; k < chroma_rows; k++) {
            copy_row((const From *)in->U[f][k], out->plane[1][f][k], chroma_cols);
            copy_row((const From *)in->V[f][k], out->plane[2][f][k], chroma_cols);
        }
    }
    return 0;
}

int copy_yuv8_to_video(const yuv_frame_buff *in, video_buff *out)
{
    return copy_yuv_planes_to_video<uint8_t>(in, out);
}

int copy_yuv_to_video(const yuv_frame_buff *in, video_buff *out)
{
    return copy_yuv_planes_to_video<uint16_t>(in, out);
}

template <class To>
static int copy_video_planes_to_yuv(const video_buff *in, yuv_frame_buff *out, int (*alloc)(yuv_frame_buff *))
{
    // The plane 0 of a mode outside 0 to 10 has no rows to copy from.
    if (!in || !in->plane[0] || !luma_fits(in, in->frames, in->rows))
        return no_input();
    if (!out)
        return no_output();
    if (out->Y) {
        if (!same_size(in->rows, in->cols, in->frames, out) || !paired(in->mode, out->format) ||
            !holds_samples_of(out, sizeof(To)))
            return size_mismatch();
    } else {
        out->format = in->mode;
        out->frames = in->frames;
        out->rows = in->rows;
        out->cols = in->cols;
        if (alloc(out))
            return 1;
    }
    out->bits = in->bits;
    int chroma_rows, chroma_cols;
    chroma_size(in->mode, in->rows, in->cols, &chroma_rows, &chroma_cols);
    for (int f = 0; f < in->frames; f++) {
        for (int r = 0; r < in->rows; r++)
            copy_row(in->plane[0][f][r], (To *)out->Y[f][r], in->cols);
        for (int k = 0; k < chroma_rows; k++) {
            copy_row(in->plane[1][f][k], (To *)out->U[f][k], chroma_cols);
            copy_row(in->plane[2][f][k], (To *)out->V[f][k], chroma_cols);
        }
    }
    return 0;
}

int copy_video_to_yuv(const video_buff *in, yuv_frame_buff *out)
{
    return copy_video_planes_to_yuv<uint16_t>(in, out, alloc_yuv_frame_buff);
}

int copy_video_to_yuv8(const video_buff *in, yuv_frame_buff *out)
{
    return copy_video_planes_to_yuv<uint8_t>(in, out, alloc_yuv8_frame_buff);
}
