// vconv_test: filters a 256 x 256 image of random 16-bit samples with an
// 11-tap vertical convolution, in software and on the accelerator that
// streams it, and checks every word of the two outputs against each other.
#include <limits.h>
#include <stdint.h>
#include <stdlib.h>

#include <iostream>

#include "harness.h"
#include "sds_lib.h"
#include "test_run.h"
#include "vconv.h"

#define HEIGHT 256
#define WIDTH 256
#define N (HEIGHT * WIDTH)

// The software form of the convolution, on the arrays: output row i - 10 is
// the window of input rows i - 10 to i, weighted 36, 111, 266, 498, 724, 821,
// 724, 498, 266, 111, 36. It keeps its own buffer of the ten rows above the
// current one and, like the accelerator, refuses an image wider than that
// buffer or too large to index.
void vconv_sw(int *in, int *out, int height, int width)
{
    if (width > VCONV_MAX_WIDTH || (width > 0 && height > INT_MAX / width))
        return;

    int line_buf[VCONV_TAPS - 1][VCONV_MAX_WIDTH] = {};

    for (int i = 0; i < height; i++) {
        for (int j = 0; j < width; j++) {
            int x = in[i * width + j];
            int l[VCONV_TAPS - 1];
            for (int k = 0; k < VCONV_TAPS - 1; k++)
                l[k] = line_buf[k][j];
            for (int k = 0; k < VCONV_TAPS - 2; k++)
                line_buf[k][j] = l[k + 1];
            line_buf[VCONV_TAPS - 2][j] = x;
            if (i < VCONV_TAPS - 1)
                continue;
            uint32_t y = 36u * ((uint32_t)l[0] + (uint32_t)x) + 111u * ((uint32_t)l[1] + (uint32_t)l[9]) +
                         266u * ((uint32_t)l[2] + (uint32_t)l[8]) + 498u * ((uint32_t)l[3] + (uint32_t)l[7]) +
                         724u * ((uint32_t)l[4] + (uint32_t)l[6]) + 821u * (uint32_t)l[5];
            out[(i - (VCONV_TAPS - 1)) * width + j] = (int)y;
        }
    }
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

    int *in = (int *)sds_alloc(N * sizeof(int));
    int *hw_out = (int *)sds_alloc(N * sizeof(int));
    int *sw_out = (int *)malloc(N * sizeof(int));
    if (!in || !hw_out || !sw_out) {
        std::cout << "TEST FAILED : Failed to allocate memory" << std::endl;
        return -1;
    }

    for (int i = 0; i < N; i++) {
        in[i] = rand() % 65536;
        hw_out[i] = 0;
        sw_out[i] = 0;
    }

    uint64_t t0 = sds_clock_counter();
    vconv_sw(in, sw_out, HEIGHT, WIDTH);
    uint64_t t1 = sds_clock_counter();
    uint64_t sw_cycles = t1 - t0;

    t0 = sds_clock_counter();
    _p0_vconv_hw_1_noasync(in, hw_out, HEIGHT, WIDTH);
    t1 = sds_clock_counter();
    uint64_t hw_cycles = t1 - t0;

    // Every word, the ten rows that neither form writes included.
    bool pass = compare_results(sw_out, hw_out, N, " Device result = ");

    std::cout << SW_CYCLES_LINE << sw_cycles << std::endl;
    std::cout << HW_CYCLES_LINE << hw_cycles << std::endl;
    std::cout << SPEED_UP_LINE << speed_up(sw_cycles, hw_cycles) << std::endl;

    sds_free(in);
    sds_free(hw_out);
    free(sw_out);
    std::cout << " TEST " << (pass ? "PASSED" : "FAILED") << std::endl;

    tear_down(mem_fd, &Mutex_map, &Mb_map);
    return pass ? 0 : -1;
}
