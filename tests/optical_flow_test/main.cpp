// optical_flow_test: the optical flow between the first two frames of a
// 1080p video, computed by the six-stage pipeline in the programmable logic
// and written as a one-frame planar YUV 4:2:2 video: luma the flow's
// magnitude, U the horizontal and V the vertical flow.
#include <errno.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>
#include <sys/stat.h>

#include <iostream>
#include <string>
#include <vector>

#include "harness.h"
#include "optflow_hls.h"
#include "output_file.h"
#include "sds_lib.h"

#define WIDTH 1920
#define HEIGHT 1080
#define STRIDE 1920
#define PIXELS (WIDTH * HEIGHT)
#define CLIP_FLOWMAG 10.0f

static const char INPUT_FILE[] = "route85_1920x1080.yuv";

// Every row read from or written to a file passes through here; it bounds
// the width both file routines take.
static unsigned char fileBuf[1920];

// The input's file, once known, so that an output that is the same file is
// known however it is named.
static struct stat input_status;
static bool input_known;
// The output that write_yuv_file wrote, which takes its place as the run's
// last step (place_written_file).
static std::string written_name;

// Reads the Y plane of the next frame of a planar 4:2:2 file, row r to
// buffer + r * stride, then reads past the frame's U and V planes. False when
// the file ends or fails before the whole frame has been read, or width is
// beyond the row buffer: a short input is never filled from old rows.
bool read_yuv_frame(unsigned char *buffer, int stride, int width, int height, FILE *file)
{
    if (width < 0 || width > (int)sizeof fileBuf)
        return false;
    if (height <= 0)
        return true;
    size_t w = (size_t)width, w2 = w / 2;
    for (int r = 0; r < height; r++) {
        if (fread(fileBuf, 1, w, file) != w)
            return false;
        memcpy(buffer + (size_t)r * stride, fileBuf, w);
    }
    for (int r = 0; r < 2 * height; r++)
        if (fread(fileBuf, 1, w2, file) != w2)
            return false;
    return true;
}

// Writes one frame of CY16 words (row r at image + r * stride) as a one-frame
// planar 4:2:2 file named "<prefix>_<width>x<height>.yuv": the low bytes as
// Y, the high bytes of even columns as U, of odd columns as V. False, after
// its message, when the file cannot be created or a write or the close
// fails; false at once for a width beyond the row buffer. The file is an
// output of output_file.h: an existing one stays as it was until
// place_written_file, the run's last step, puts the new one in its place.
bool write_yuv_file(const uint16_t *image, int stride, int width, int height, const char *prefix)
{
    if (width < 0 || width > (int)sizeof fileBuf)
        return false;
    // The name takes as many bytes as it needs, whatever the prefix.
    int length = snprintf(NULL, 0, "%s_%dx%d.yuv", prefix, width, height);
    if (length < 0)
        return false;
    std::vector<char> name((size_t)length + 1);
    snprintf(name.data(), name.size(), "%s_%dx%d.yuv", prefix, width, height);
    FILE *file = begin_output(name.data(), input_known ? &input_status : NULL);
    if (!file) {
        printf("failed to open file %s\n", name.data());
        return false;
    }
    printf("wrote file %s\n", name.data());

    bool ok = true;
    size_t w = (size_t)width, w2 = w / 2;
    for (int r = 0; r < height && ok; r++) {
        const uint16_t *row = image + (size_t)r * stride;
        for (size_t c = 0; c < w; c++)
            fileBuf[c] = (unsigned char)(row[c] & 0xFF);
        ok = fwrite(fileBuf, 1, w, file) == w;
    }
    for (int plane = 0; plane < 2; plane++)  // U from the even columns, V from the odd
        for (int r = 0; r < height && ok; r++) {
            const uint16_t *row = image + (size_t)r * stride;
            for (size_t k = 0; k < w2; k++)
                fileBuf[k] = (unsigned char)(row[2 * k + plane] >> 8);
            ok = fwrite(fileBuf, 1, w2, file) == w2;
        }
    if (!end_output(file))
        ok = false;
    if (!ok)
        printf("failed to write file %s\n", name.data());
    else
        written_name = name.data();
    return ok;
}

// The run's last step, once nothing else of it can fail: the file that
// write_yuv_file wrote takes its place. False after its message when it
// cannot (the old file is then as it was) or when the disk does not confirm
// it.
static bool place_written_file()
{
    switch (place_output()) {
    case OUTPUT_PLACED:
        return true;
    case OUTPUT_AS_IT_WAS:
        printf("failed to replace file %s (%s): it is as it was\n", written_name.c_str(), strerror(errno));
        return false;
    case OUTPUT_NOT_ON_DISK:
        printf("file %s is in place but may not be on the disk (%s)\n", written_name.c_str(), strerror(errno));
        return false;
    }
    return false;
}

void convert_Y8toCY16(const unsigned char *luma, uint16_t *pixels, int count)
{
    for (int i = 0; i < count; i++)
        pixels[i] = (uint16_t)(0x8000 + luma[i]);  // neutral chroma
}

// Reads one frame's luma and says so.
static bool read_frame(unsigned char *luma, const char *which, FILE *file)
{
    if (!read_yuv_frame(luma, STRIDE, WIDTH, HEIGHT, file)) {
        printf("failed to read %s %dx%d frame from %s\n", which, WIDTH, HEIGHT, INPUT_FILE);
        return false;
    }
    printf("read %s %dx%d frame\n", which, WIDTH, HEIGHT);
    return true;
}

int main()
{
    int mem_fd;
    mem_mapping Mutex_map, Mb_map;
    if (int status = bring_up(&mem_fd, &Mutex_map, &Mb_map))
        return status;
    if (int status = load_firmware(Mb_map.virt))
        return status;
    start_Microblaze();
    wait_Microblaze();

    unsigned char *luma0 = (unsigned char *)sds_alloc_non_cacheable(PIXELS);
    uint16_t *frame0 = (uint16_t *)sds_alloc_non_cacheable(PIXELS * 2);
    unsigned char *luma1 = (unsigned char *)sds_alloc_non_cacheable(PIXELS);
    uint16_t *frame1 = (uint16_t *)sds_alloc_non_cacheable(PIXELS * 2);
    uint16_t *flow = (uint16_t *)sds_alloc_non_cacheable(PIXELS * 2);
    if (!luma0 || !frame0 || !luma1 || !frame1 || !flow) {
        std::cout << "TEST FAILED : Failed to allocate memory" << std::endl;
        return -1;
    }
    puts("allocated buffers");

    FILE *input = fopen(INPUT_FILE, "rb");
    if (!input) {
        printf("failed to open file %s\n", INPUT_FILE);
        return -1;
    }
    printf("opened file %s\n", INPUT_FILE);
    input_known = fstat(fileno(input), &input_status) == 0;
    // Both frames whole, or the test fails.
    bool pass = read_frame(luma0, "1st", input) && read_frame(luma1, "2nd", input);
    fclose(input);  // only read from: a failed close loses nothing
    printf("closed file %s\n", INPUT_FILE);

    if (pass) {
        convert_Y8toCY16(luma0, frame0, PIXELS);
        puts("converted 1st frame to 16bit");
        convert_Y8toCY16(luma1, frame1, PIXELS);
        puts("converted 2nd frame to 16bit");
        if (fpga_optflow(frame0, frame1, flow, HEIGHT, WIDTH, STRIDE, CLIP_FLOWMAG) != 0) {
            std::cout << "TEST FAILED : Failed to allocate memory" << std::endl;
            return -1;
        }
        puts("computed optical flow");
        pass = write_yuv_file(flow, STRIDE, WIDTH, HEIGHT, "OptFlow");
    }

    sds_free(luma0);
    sds_free(frame0);
    sds_free(luma1);
    sds_free(frame1);
    sds_free(flow);
    puts("freed buffers");
    puts(pass ? "TEST PASSED" : "TEST FAILED");

    tear_down(mem_fd, &Mutex_map, &Mb_map);
    if (pass && !place_written_file())
        pass = false;
    return pass ? 0 : -1;
}
