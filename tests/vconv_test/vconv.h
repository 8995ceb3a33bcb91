#pragma once

// The ten previous rows of every column that the convolution keeps bound the
// image width.
#define VCONV_MAX_WIDTH 512
// The window is eleven rows tall, so the output has ten rows fewer than the
// input.
#define VCONV_TAPS 11

// The hardware function, and the blocking call that the system compiler
// generates for it: in and out reached in place (zero-copy, height x width x 4
// bytes each), height and width as scalars. out receives (height - 10) x width
// results from its first word on. An image wider than VCONV_MAX_WIDTH, or one
// whose height x width does not fit in an int, is refused: nothing is read or
// written.
void vconv_hw(int *in, int *out, int height, int width);
void _p0_vconv_hw_1_noasync(int *in, int *out, int height, int width);
