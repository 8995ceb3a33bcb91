#pragma once

#include <stdint.h>

#include "ap_video.h"
#include "yc_frame.h"

// Edge value of a 3 x 3 luma window: |Gx| + |Gy| of the Sobel kernels, 0
// below 100, 255 above 200.
unsigned char sobel_operator(ap_window<unsigned char, 3, 3> *window);

// The split screen of a frame: the picture moved up and left by one pixel in
// columns 0 to 958, its Sobel edges as grey pixels in columns 959 to 1919.
// The generated call takes its input over the direct connection from manr and
// receives yc_out by scatter-gather DMA; it returns when both functions'
// transfers have completed.
void sobel_filter(const uint16_t *yc_in, uint16_t *yc_out);
void _p0_sobel_filter_1_noasync(const uint16_t *yc_in, uint16_t *yc_out);
