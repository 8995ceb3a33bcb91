// The multi-plane video buffer, its RGB conversions and the text-header video
// file.
#include "video_utils.h"

#include <ctype.h>
#include <limits.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#include <memory>
#include <new>
#include <vector>

#if !defined(__BYTE_ORDER__) || __BYTE_ORDER__ != __ORDER_LITTLE_ENDIAN__
#error "two-byte samples are read and written as they lie in memory, which the file format takes as little-endian"
#endif

int video_planes_per_mode(int mode)
{
    switch (mode) {
    case 1: case 2: case 3: case 4: case 8:
        return 3;
    case 5: case 6: case 7: case 9:
        return 5;
    case 10:
        return 4;
    default:
        return 1;
    }
}

// Only the chroma planes 1 and 2 of modes 1, 2, 5 and 6 are subsampled; every
// other plane is full size, except in the modes outside 0 to 10, whose one
// plane has no rows.
static bool known_mode(int mode)
{
    return mode >= 0 && mode <= 10;
}

static bool in_plane_range(const video_buff *buf, int p)
{
    return known_mode(buf->mode) && p >= 0 && p < video_planes_per_mode(buf->mode);
}

int video_rows_per_plane(const video_buff *buf, int p)
{
    if (!in_plane_range(buf, p))
        return 0;
    if ((p == 1 || p == 2) && (buf->mode == 1 || buf->mode == 5))
        return buf->rows / 2;
    return buf->rows;
}

int video_cols_per_plane(const video_buff *buf, int p)
{
    if (!in_plane_range(buf, p))
        return 0;
    if ((p == 1 || p == 2) && (buf->mode == 1 || buf->mode == 2 || buf->mode == 5 || buf->mode == 6))
        return buf->cols / 2;
    return buf->cols;
}

int alloc_video_buff(video_buff *buf)
{
    int planes = video_planes_per_mode(buf->mode);
    // A failure leaves the later planes unset; null lets free_video_buff skip them.
    for (int p = 0; p < planes; p++)
        buf->plane[p] = NULL;
    for (int p = 0; p < planes; p++) {
        int rows = video_rows_per_plane(buf, p);
        int cols = video_cols_per_plane(buf, p);
        uint16_t ***plane = buf->plane[p] = (uint16_t ***)allocbuff16p(buf->frames);
        if (!plane)
            return 1;
        for (int f = 0; f < buf->frames; f++) {
            if (!(plane[f] = allocbuff16p(rows)))
                return 1;
            for (int r = 0; r < rows; r++)
                if (!(plane[f][r] = allocbuff16(cols)))
                    return 1;
        }
    }
    return 0;
}

void free_video_buff(video_buff *buf)
{
    if (!buf->plane[0])
        return;
    for (int p = 0; p < video_planes_per_mode(buf->mode); p++)
        free_plane(buf->plane[p], buf->frames, video_rows_per_plane(buf, p));
}

// An output whose first three planes are full size can take the RGB planes.
static bool rgb_layout(int mode)
{
    return mode == 3 || mode == 4 || mode == 7 || mode == 8 || mode == 9 || mode == 10;
}

// Relabelled mode 8, a buffer of four or five planes would keep planes that
// free_video_buff no longer reaches: they go now.
static void drop_planes_beyond_rgb(video_buff *buf)
{
    for (int p = 3; p < video_planes_per_mode(buf->mode); p++)
        free_plane(buf->plane[p], buf->frames, video_rows_per_plane(buf, p));
}

int copy_rgb8_to_video(const rgb_frame_buff *in, video_buff *out)
{
    if (!in) {
        puts("Input rgb8 structure undefined!");
        return 1;
    }
    if (!in->R || !in->G || !in->B) {
        puts("Input buffer not allocated!");
        return 2;
    }
    if (!out) {
        puts("Output video structure undefined!");
        return 4;
    }
    if (out->plane[0]) {
        if (out->frames != in->frames || out->rows != in->rows || out->cols != in->cols || !rgb_layout(out->mode)) {
            puts("Preallocated output structure size mismatch!");
            return 2;
        }
    } else {
        out->frames = in->frames;
        out->rows = in->rows;
        out->cols = in->cols;
        out->mode = 8;
        if (int code = alloc_video_buff(out))
            return code;
    }
    drop_planes_beyond_rgb(out);
    out->mode = 8;
    out->bits = in->bits;
    void ***const src[3] = {in->R, in->G, in->B};
    for (int p = 0; p < 3; p++)
        for (int f = 0; f < in->frames; f++)
            for (int r = 0; r < in->rows; r++) {
                const uint8_t *from = (const uint8_t *)src[p][f][r];
                uint16_t *to = out->plane[p][f][r];
                for (int c = 0; c < in->cols; c++)
                    to[c] = from[c];
            }
    return 0;
}

int copy_video_to_rgb8(const video_buff *in, rgb_frame_buff *out)
{
    if (!in) {
        puts("Input video structure undefined!");
        return 1;
    }
    if (!in->plane[0]) {
        puts("Input buffer not allocated!");
        return 2;
    }
    if (!out) {
        puts("Output rgb8 structure undefined!");
        return 4;
    }
    if (in->mode != 8) {
        puts("Input video format expected is RGB!");
        return 8;
    }
    if (!in->plane[1] || !in->plane[2]) {
        puts("Input buffer not allocated!");
        return 2;
    }
    if (out->R) {
        if (out->frames != in->frames || out->rows != in->rows || out->cols != in->cols || !out->G || !out->B) {
            puts("Preallocated output structure size mismatch!");
            return 2;
        }
    } else {
        out->frames = in->frames;
        out->rows = in->rows;
        out->cols = in->cols;
        out->mode = 8;
        if (int code = alloc_rgb8_frame_buff(out))
            return code;
    }
    // A 16-bit sample shifted by 16 or more is 0; the shift itself would be
    // undefined from 32 on.
    int shift = in->bits > 7 ? in->bits - 8 : 0;
    void ***const dst[3] = {out->R, out->G, out->B};
    for (int p = 0; p < 3; p++)
        for (int f = 0; f < in->frames; f++)
            for (int r = 0; r < in->rows; r++) {
                const uint16_t *from = in->plane[p][f][r];
                uint8_t *to = (uint8_t *)dst[p][f][r];
                for (int c = 0; c < in->cols; c++)
                    to[c] = shift < 16 ? (uint8_t)(from[c] >> shift) : 0;
            }
    out->bits = 8;
    return 0;
}

// The header is "Mode: %d\nFrames: %d\nRows: %d\nCols: %d\nBits per Pixel: %d\n"
// read the way scanf would read it (a blank or newline of the pattern takes
// any run of white space, a number may be signed and preceded by white
// space), except that a number too large for an int is refused instead of
// being undefined, and the pattern's closing newline takes white space only
// up to and including the newline that ends the bits line: the samples
// follow it, and a first sample of value 10 or 32 is not white space.
static const char HEADER_FORMAT[] = "Mode: %d\nFrames: %d\nRows: %d\nCols: %d\nBits per Pixel: %d\n";
static const char *const HEADER_LABELS[5] = {"Mode:", "\nFrames:", "\nRows:", "\nCols:", "\nBits per Pixel:"};

static void skip_space(FILE *fp)
{
    int ch;
    while ((ch = getc(fp)) != EOF && isspace(ch))
        ;
    if (ch != EOF)
        ungetc(ch, fp);
}

static bool match_label(FILE *fp, const char *label)
{
    for (const char *l = label; *l; l++) {
        if (isspace((unsigned char)*l)) {
            skip_space(fp);
            continue;
        }
        int ch = getc(fp);
        if (ch != (unsigned char)*l) {
            if (ch != EOF)
                ungetc(ch, fp);
            return false;
        }
    }
    return true;
}

static bool read_number(FILE *fp, int *value)
{
    skip_space(fp);
    int ch = getc(fp);
    bool negative = ch == '-';
    if (ch == '-' || ch == '+')
        ch = getc(fp);
    if (ch == EOF || !isdigit(ch)) {
        if (ch != EOF)
            ungetc(ch, fp);
        return false;
    }
    // Accumulated as a negative number, whose range includes INT_MIN.
    int n = 0;
    for (; ch != EOF && isdigit(ch); ch = getc(fp)) {
        int digit = ch - '0';
        if (n < (INT_MIN + digit) / 10)
            return false;
        n = n * 10 - digit;
    }
    if (ch != EOF)
        ungetc(ch, fp);
    if (!negative && n == INT_MIN)
        return false;
    *value = negative ? n : -n;
    return true;
}

static bool read_header(FILE *fp, int values[5])
{
    for (int i = 0; i < 5; i++)
        if (!match_label(fp, HEADER_LABELS[i]) || !read_number(fp, &values[i]))
            return false;
    // Five values are the whole header, with or without that newline.
    int ch;
    while ((ch = getc(fp)) != EOF && ch != '\n' && isspace(ch))
        ;
    if (ch != EOF && ch != '\n')
        ungetc(ch, fp);
    return true;
}

// a * b and a + b of counts (never negative) into *out; false when the
// result does not fit 64 bits.
static bool mul_count(long long a, long long b, long long *out)
{
    if (a < 0 || b < 0 || (a != 0 && b > LLONG_MAX / a))
        return false;
    *out = a * b;
    return true;
}

static bool add_count(long long a, long long b, long long *out)
{
    if (a < 0 || b < 0 || b > LLONG_MAX - a)
        return false;
    *out = a + b;
    return true;
}

// Bytes of the samples that a header announces, or -1 when no file could
// hold them (the count does not fit 64 bits).
static long long body_bytes(const video_buff *head)
{
    long long total = 0;
    for (int p = 0; p < video_planes_per_mode(head->mode); p++) {
        long long plane;
        if (!mul_count(video_rows_per_plane(head, p), video_cols_per_plane(head, p), &plane) ||
            !mul_count(plane, head->frames, &plane) || !mul_count(plane, head->bits > 8 ? 2 : 1, &plane) ||
            !add_count(total, plane, &total))
            return -1;
    }
    return total;
}

// Memory that alloc_video_buff takes for a header's buffer, as a bound: every
// frame array, row array and row (each at least one element, as the
// allocators make them) with 16 bytes of the allocator's own for each; -1
// when the sum does not fit 64 bits.
static long long buffer_bytes(const video_buff *head)
{
    const long long overhead = 16, pointer = sizeof(uint16_t *), sample = sizeof(uint16_t);
    long long frames = head->frames, total = 0;
    for (int p = 0; p < video_planes_per_mode(head->mode); p++) {
        long long rows = video_rows_per_plane(head, p), cols = video_cols_per_plane(head, p);
        long long row = (cols > 0 ? cols : 1) * sample + overhead;
        long long frame = (rows > 0 ? rows : 1) * pointer + overhead, plane;
        if (!mul_count(rows, row, &row) || !add_count(frame, row, &frame) || !mul_count(frames, frame, &plane) ||
            !add_count(plane, (frames > 0 ? frames : 1) * pointer + overhead, &plane) ||
            !add_count(total, plane, &total))
            return -1;
    }
    return total;
}

// Bytes from the stream's position to the end of its file, or -1 when the
// stream has no known end (a pipe, a terminal). A stream on no descriptor
// (in memory, say) is measured by seeking to its end and back.
static long long bytes_left(FILE *fp)
{
    off_t here = ftello(fp);
    if (here < 0)
        return -1;
    off_t end;
    struct stat st;
    int fd = fileno(fp);
    if (fd >= 0) {
        if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
            return -1;
        end = st.st_size;
    } else {
        if (fseeko(fp, 0, SEEK_END) != 0)
            return -1;
        end = ftello(fp);
        if (fseeko(fp, here, SEEK_SET) != 0)
            return -1;
    }
    return end > here ? (long long)(end - here) : 0;
}

// Where the samples are read from: the stream itself, or, for a stream with
// no known end, the bytes already taken from it.
struct BodySource {
    FILE *fp;
    std::vector<std::unique_ptr<unsigned char[]>> chunks;
    bool staged = false;  // read from chunks, not from fp
    size_t taken = 0;     // bytes in chunks
    size_t read_at = 0;

    static const size_t CHUNK = 1 << 20;

    explicit BodySource(FILE *stream) : fp(stream) {}

    // Takes up to `needed` bytes from the stream, a chunk at a time so that
    // no more is allocated than the stream really holds. false only when
    // memory runs out.
    bool take(size_t needed)
    {
        staged = true;
        while (taken < needed) {
            size_t n = needed - taken < CHUNK ? needed - taken : CHUNK;
            std::unique_ptr<unsigned char[]> chunk(new (std::nothrow) unsigned char[n]);
            if (!chunk)
                return false;
            size_t got = fread(chunk.get(), 1, n, fp);
            chunks.push_back(std::move(chunk));
            taken += got;
            if (got < n)
                break;
        }
        return true;
    }

    // The next n bytes, or false when the body ends before them.
    bool read(void *to, size_t n)
    {
        if (!staged)
            return fread(to, 1, n, fp) == n;
        if (taken - read_at < n)
            return false;
        unsigned char *out = (unsigned char *)to;
        while (n > 0) {
            size_t in_chunk = read_at % CHUNK;
            size_t part = CHUNK - in_chunk < n ? CHUNK - in_chunk : n;
            memcpy(out, chunks[read_at / CHUNK].get() + in_chunk, part);
            out += part;
            read_at += part;
            n -= part;
        }
        return true;
    }
};

// read_video's answer to a header or samples that cannot be read, or a
// corrupt header: its message, and code 4.
static int unreadable_video(void)
{
    puts("\n  Error reading input video file!");
    return 4;
}

// The buffer of a header whose samples the file holds takes at most about
// 200 bytes of memory per byte of samples (a video one sample wide and
// high, whose frame and row arrays outweigh its samples); a buffer beyond
// this many bytes per byte, plus the allowance, is more than the file backs.
static const long long BUFFER_BYTES_PER_SAMPLE_BYTE = 256;
// What a buffer may take whatever its file holds: an empty video (no
// frames, rows or columns) of a few thousand frames.
static const long long BUFFER_ALLOWANCE = 1 << 20;

// A header is corrupt, and refused before anything is allocated for it, when
// a count is negative, its mode is none the library knows, it announces more
// samples than the rest of its file holds, or (when the buffer is to be
// allocated) its buffer would take far more memory than those samples
// account for: frame and row arrays of millions of empty frames or rows. A
// stream with no known end is read that far first (into body): it holds the
// samples only if it gives them. 0 when the header may be read on, else
// read_video's code, its message written.
static int check_header_against_file(FILE *fp, const video_buff *head, bool allocating, BodySource *body)
{
    if (head->frames < 0 || head->rows < 0 || head->cols < 0 || !known_mode(head->mode))
        return unreadable_video();
    long long needed = body_bytes(head);
    long long buffer = buffer_bytes(head);
    bool backed = needed > (LLONG_MAX - BUFFER_ALLOWANCE) / BUFFER_BYTES_PER_SAMPLE_BYTE ||
                  buffer <= BUFFER_ALLOWANCE + BUFFER_BYTES_PER_SAMPLE_BYTE * needed;
    if (allocating && (needed < 0 || buffer < 0 || !backed))
        return unreadable_video();
    long long left = bytes_left(fp);
    if (left < 0 && needed >= 0 && (unsigned long long)needed <= SIZE_MAX) {
        if (!body->take((size_t)needed)) {
            puts("Not enough memory to allocate image buffer!");
            return 1;
        }
        left = (long long)body->taken;
    }
    if (needed < 0 || needed > left)
        return unreadable_video();
    return 0;
}

int read_video(FILE *fp, video_buff *buf)
{
    if (!buf) {
        puts("Input video structure undefined!");
        return 1;
    }
    if (!fp) {
        puts("Input file handler invalid!");
        return 2;
    }
    int header[5];  // mode, frames, rows, cols, bits
    if (!read_header(fp, header))
        return unreadable_video();
    int mode = header[0], frames = header[1], rows = header[2], cols = header[3], bits = header[4];
    if (buf->plane[0]) {
        // The buffer keeps its own bits, so samples wider than they say
        // would lose their high bits when the buffer is written.
        if (buf->mode != mode || buf->frames != frames || buf->rows != rows || buf->cols != cols || bits > buf->bits) {
            puts("Preallocated output structure size mismatch!");
            return 3;
        }
    }
    video_buff head{frames, rows, cols, bits, mode, {}};
    BodySource body(fp);
    if (int code = check_header_against_file(fp, &head, !buf->plane[0], &body))
        return code;
    if (!buf->plane[0]) {
        buf->mode = mode;
        buf->frames = frames;
        buf->rows = rows;
        buf->cols = cols;
        buf->bits = bits;
        if (int code = alloc_video_buff(buf))
            return code;
    }
    std::vector<unsigned char> bytes;  // one row of one-byte samples
    for (int f = 0; f < frames; f++)
        for (int p = 0; p < video_planes_per_mode(mode); p++) {
            int plane_rows = video_rows_per_plane(buf, p);
            size_t plane_cols = (size_t)video_cols_per_plane(buf, p);
            for (int r = 0; r < plane_rows; r++) {
                uint16_t *row = buf->plane[p][f][r];
                if (bits > 8) {
                    if (!body.read(row, 2 * plane_cols))
                        return unreadable_video();
                    continue;
                }
                bytes.resize(plane_cols);
                if (!body.read(bytes.data(), plane_cols))
                    return unreadable_video();
                for (size_t c = 0; c < plane_cols; c++)
                    row[c] = bytes[c];
            }
        }
    return 0;
}

int write_video(FILE *fp, const video_buff *buf)
{
    if (!buf) {
        puts("Input video structure undefined!");
        return 1;
    }
    if (!buf->plane[0]) {
        puts("Input buffer not allocated!");
        return 2;
    }
    if (!fp) {
        puts("Output file handler invalid!");
        return 3;
    }
    if (fprintf(fp, HEADER_FORMAT, buf->mode, buf->frames, buf->rows, buf->cols, buf->bits) < 0) {
        puts("\n  Error writing to output rgb file!");
        return 4;
    }
    for (int f = 0; f < buf->frames; f++)
        for (int p = 0; p < video_planes_per_mode(buf->mode); p++) {
            int plane_rows = video_rows_per_plane(buf, p);
            int plane_cols = video_cols_per_plane(buf, p);
            for (int r = 0; r < plane_rows; r++) {
                const uint16_t *row = buf->plane[p][f][r];
                if (buf->bits > 8) {
                    if (fwrite(row, 2, plane_cols, fp) != (size_t)plane_cols) {
                        puts("\n  Error writing to output rgb file!");
                        return 4;
                    }
                    continue;
                }
                for (int c = 0; c < plane_cols; c++)
                    if (putc(row[c] & 0xFF, fp) == EOF) {
                        puts("\n  Error writing to output rgb file!");
                        return 4;
                    }
            }
        }
    return 0;
}
