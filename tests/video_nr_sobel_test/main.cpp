// video_nr_sobel_test: reads up to 120 frames of 1080p planar YUV 4:2:2 video,
// runs every frame through the chained noise reduction and Sobel edge filter
// in the programmable logic, timing each frame, and writes the filtered
// frames as a planar YUV 4:2:2 file.
#include <errno.h>
#include <limits.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#include "harness.h"
#include "manr.h"
#include "output_file.h"
#include "sds_lib.h"
#include "sobel_filter.h"
#include "yuv_utils.h"

#define MAX_FRAMES 120
#define NAME_SIZE 2048
#define EXTENSION_SIZE 16

static uint16_t *in_frames[MAX_FRAMES];
static uint16_t *out_frames[MAX_FRAMES];
static uint16_t *yc_out_tmp;  // manr's output, sobel_filter's input
static uint16_t *yc_in_prev;  // a copy of frame 0: the previous frame of frame 0
// The input's file, so that an output that is the same file is known
// however it is named.
static struct stat input_status;

int print_help(const char *program)
{
    printf("\nUsage: %s in_file #frames  nr_strength out_file\n\n", program);
    puts("       in_file        :  Path/name of the input file - must be .yuv 1080 YUV422 format.");
    puts("       frames         :  Number of frames in input file.");
    puts("       nr_strength    :  Noise reduction strength range 0-4:");
    puts("                            0: None");
    puts("                            1: Weak");
    puts("                            2: Medium");
    puts("                            3: Strong");
    puts("                            4: Aggressive");
    puts("       out_file        :  Path/name of the output file - written as yuv.");
    return 1;
}

// The one-frame working buffers between a planar file and the YC frames:
// 8-bit planes as the file holds them, and the video buffer of the same
// layout that the frames are packed from and unpacked into.
static void prepare_buffers(yuv_frame_buff *frame, video_buff *video, int rows, int cols, int format)
{
    *frame = yuv_frame_buff{};
    frame->frames = 1;
    frame->rows = rows;
    frame->cols = cols;
    frame->bits = 8;
    frame->format = format;
    *video = video_buff{};
    video->frames = 1;
    video->rows = rows;
    video->cols = cols;
    video->bits = 8;
    video->mode = format;
}

static uint16_t *alloc_frame()
{
    return (uint16_t *)malloc(FRAME_BYTES);
}

// A YC word holds the luma in its high byte, and U on even columns, V on odd
// columns in its low byte.
static void pack_frame(const video_buff *video, uint16_t *frame, uint16_t *copy)
{
    uint16_t **y = video->plane[0][0], **u = video->plane[1][0], **v = video->plane[2][0];
    for (int r = 0; r < video->rows; r++) {
        uint16_t *row = frame + r * FRAME_COLS;
        for (int c = 0; c < video->cols; c++) {
            uint16_t chroma = (c % 2 == 0 ? u : v)[r][c / 2] & 0xFF;
            row[c] = (uint16_t)(y[r][c] << 8 | chroma);
        }
        if (copy)
            memcpy(copy + r * FRAME_COLS, row, video->cols * sizeof(uint16_t));
    }
}

static void unpack_frame(const uint16_t *frame, video_buff *video)
{
    uint16_t **y = video->plane[0][0], **u = video->plane[1][0], **v = video->plane[2][0];
    for (int r = 0; r < video->rows; r++) {
        const uint16_t *row = frame + r * FRAME_COLS;
        for (int c = 0; c < video->cols; c++) {
            y[r][c] = row[c] >> 8;
            (c % 2 == 0 ? u : v)[r][c / 2] = row[c] & 0xFF;
        }
    }
}

// Why an output cannot be written, in the program's words, and the process
// ends: an output that is the input and would be written in place, or one
// that cannot be created, with the file and the system's reason.
static void output_refused(const char *name)
{
    int error = errno;
    if (const char *why = input_refusal()) {
        printf("Output is the input file and cannot be replaced safely: %s\n", why);
    } else {
        puts("Could not create file for writing");
        printf("%s: %s\n", name, strerror(error));
    }
    exit(1);
}

// A frame that could not be read whole: after the library's message, the
// file and after how many whole frames it ended, or why it could not be
// read.
static void read_failed(const char *name, FILE *file, int frames)
{
    int error = errno;
    const char *unit = frames == 1 ? "frame" : "frames";
    if (ferror(file))
        printf("%s: %s after %d whole %s\n", name, strerror(error), frames, unit);
    else
        printf("%s: the file ends after %d whole %s\n", name, frames, unit);
    exit(1);
}

// Opens the input, then claims the output (output_file.h), so that an
// output that cannot be written ends the run before the first frame is
// read; a new output file has no name until the run's end, so nothing of it
// shows.
int read_frames(const char *name, const char *out_name, int n, int rows, int cols, int format)
{
    uint64_t start = sds_clock_counter();
    yuv_frame_buff frame;
    video_buff video;
    prepare_buffers(&frame, &video, rows, cols, format);

    // Only read: a read-only file is a good input, and a FIFO must see its
    // writer's end when the frames run out instead of this program's own
    // write end keeping it open. Opened for reading, a directory would open
    // too; it is no input either.
    FILE *file = fopen(name, "rb");
    if (!file || fstat(fileno(file), &input_status) != 0 || S_ISDIR(input_status.st_mode)) {
        puts("Could not open input yuv file");
        exit(1);
    }
    if (!claim_output(out_name, &input_status))
        output_refused(out_name);
    if (alloc_yuv8_frame_buff(&frame) > 0 || alloc_video_buff(&video) > 0)
        exit(1);

    for (int i = 0; i < n; i++) {
        printf("Alloc frame %d\n", i);
        if (!(in_frames[i] = alloc_frame())) {
            printf("unable to allocate frame %d\n", i);
            exit(1);
        }
    }
    for (int i = 0; i < n; i++) {
        printf("Alloc frame %d\n", i);
        if (!(out_frames[i] = alloc_frame())) {
            printf("unable to allocate out frame %d\n", i);
            exit(1);
        }
    }
    yc_out_tmp = alloc_frame();
    yc_in_prev = alloc_frame();
    if (!yc_out_tmp || !yc_in_prev) {
        puts("unable to allocate tmp frames");
        exit(1);
    }

    for (int k = 0; k < n; k++) {
        printf("Reading from disk: frame %d\n", k);
        if (read_yuv8(file, &frame) > 0)
            read_failed(name, file, k);
        puts("Copying to video");
        copy_yuv8_to_video(&frame, &video);
        puts("Converting to YC");
        pack_frame(&video, in_frames[k], k == 0 ? yc_in_prev : NULL);
    }

    puts("... finished reading frames.");
    // The input was only read: a failed close loses nothing.
    fclose(file);
    free_yuv_frame_buff(&frame);
    free_video_buff(&video);
    printf("elapsed time %lu \n", (unsigned long)(uint32_t)(sds_clock_counter() - start));
    return 1;
}

int process_frames(int n, int strength)
{
    printf("Processing %d frames\n", n);
    for (int i = 0; i < n; i++) {
        printf("Processing frame %d\n", i);
        uint16_t *current = in_frames[i];
        // Against the previous input frame, not the previous output.
        uint16_t *previous = i == 0 ? yc_in_prev : in_frames[i - 1];
        uint64_t start = sds_clock_counter();
        puts("Calling manr");
        _p0_manr_1_noasync((unsigned char)strength, current, previous, yc_out_tmp);
        _p0_sobel_filter_1_noasync(yc_out_tmp, out_frames[i]);
        printf("elapsed time %lu \n", (unsigned long)(uint32_t)(sds_clock_counter() - start));
    }
    puts("... processing done.");
    return 1;
}

// After the message of a failed write: the file and the system's reason
// (the errno of the write).
static void write_failed(const char *name, int error)
{
    printf("%s: %s\n", name, strerror(error));
    exit(1);
}

int write_frames(const char *name, int n, int rows, int cols, int format)
{
    yuv_frame_buff frame;
    video_buff video;
    prepare_buffers(&frame, &video, rows, cols, format);

    // Allocated before an output written in place is opened: a failed
    // allocation leaves it as it was, and nothing that can fail comes
    // between its opening and the first frame written.
    if (alloc_yuv8_frame_buff(&frame) > 0 || alloc_video_buff(&video) > 0)
        exit(1);
    FILE *file = begin_output(name, &input_status);
    if (!file)
        output_refused(name);

    for (int i = 0; i < n; i++) {
        puts("Converting from YC");
        unpack_frame(out_frames[i], &video);
        copy_video_to_yuv8(&video, &frame);
        printf("Writing to disk: frame %d\n", i);
        if (write_yuv8(file, &frame) > 0)
            write_failed(name, errno);
    }

    if (!end_output(file)) {
        int error = errno;
        puts("\n  Error writing to output yuv file!");
        write_failed(name, error);
    }
    free_yuv_frame_buff(&frame);
    free_video_buff(&video);
    return 1;
}

int free_frames(int n)
{
    puts("freeing all malloced memory");
    for (int i = 0; i < n; i++) {
        if (in_frames[i])
            free(in_frames[i]);
        if (out_frames[i])
            free(out_frames[i]);
    }
    if (yc_out_tmp)
        free(yc_out_tmp);
    if (yc_in_prev)
        free(yc_in_prev);
    return 1;
}

// A frame count: a whole number of at least 1, all of the text. Anything
// else would write no frames over the output, which may be the input.
static bool frame_count(const char *text, int *n)
{
    char *end;
    errno = 0;
    long value = strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 1)
        return false;
    *n = value > INT_MAX || errno == ERANGE ? INT_MAX : (int)value;
    return true;
}

// A noise-reduction strength: a whole number from 0 (none) to 4, all of the
// text. Anything else would run the frames unfiltered, or at a strength that
// was not asked for, and report success.
static bool nr_strength(const char *text, int *strength)
{
    char *end;
    long value = strtol(text, &end, 10);
    if (end == text || *end != '\0' || value < 0 || value > 4)
        return false;
    *strength = (int)value;
    return true;
}

// Copies a name into its buffer; false when it does not fit.
static bool copy_name(char *buffer, const char *name)
{
    size_t length = strlen(name);
    if (length >= NAME_SIZE)
        return false;
    memcpy(buffer, name, length + 1);
    return true;
}

int main(int argc, char *argv[])
{
    int mem_fd;
    mem_mapping Mutex_map, Mb_map;
    if (int status = bring_up(&mem_fd, &Mutex_map, &Mb_map))
        return status;
    if (int status = load_firmware(Mb_map.virt))
        return status;
    start_Microblaze();
    wait_Microblaze();

    char in_name[NAME_SIZE], out_name[NAME_SIZE], extension[EXTENSION_SIZE];
    memset(in_name, 0, sizeof in_name);
    memset(out_name, 0, sizeof out_name);
    if (argc != 5)
        exit(print_help(argc > 0 ? argv[0] : ""));

    // A name that does not fit its buffer cannot be opened or created here.
    if (!copy_name(in_name, argv[1])) {
        puts("Could not open input yuv file");
        exit(1);
    }
    if (!copy_name(out_name, argv[4])) {
        puts("Could not create file for writing");
        exit(1);
    }

    // An extension too long for its buffer is not "yuv" either.
    const char *dot = strrchr(in_name, '.');
    if (!dot || strlen(dot + 1) >= EXTENSION_SIZE) {
        puts("\nInput file format not recognized!");
        return 1;
    }
    strcpy(extension, dot + 1);
    if (strcmp(extension, "yuv") != 0) {
        puts("\nInput file format not recognized!");
        return 1;
    }

    // A mistyped word is named before the usage.
    int n, strength;
    if (!frame_count(argv[2], &n)) {
        printf("#frames '%s' is not a whole number of at least 1\n", argv[2]);
        exit(print_help(argv[0]));
    }
    if (!nr_strength(argv[3], &strength)) {
        printf("nr_strength '%s' is not a whole number from 0 to 4\n", argv[3]);
        exit(print_help(argv[0]));
    }
    if (n >= MAX_FRAMES)
        n = MAX_FRAMES;

    read_frames(in_name, out_name, n, FRAME_ROWS, FRAME_COLS, 2);
    process_frames(n, strength);
    write_frames(out_name, n, FRAME_ROWS, FRAME_COLS, 2);
    free_frames(n);

    tear_down(mem_fd, &Mutex_map, &Mb_map);
    // The last step: nothing of the run can fail after it.
    switch (place_output()) {
    case OUTPUT_PLACED:
        break;
    case OUTPUT_AS_IT_WAS:
        printf("\n  Could not replace the output yuv file (%s): it is as it was.\n", strerror(errno));
        exit(1);
    case OUTPUT_NOT_ON_DISK:
        printf("\n  The output yuv file is in place but may not be on the disk (%s).\n", strerror(errno));
        exit(1);
    }
    return 0;
}
