#include "vconv.h"

#include <limits.h>
#include <stdint.h>

#include "hls_stream.h"

// One column's window: the ten buffered samples, oldest (l0) to newest (l9),
// and the sample x of the current row. The taps are symmetric, so the two
// samples that share a tap are added first: six multiplications. The sums wrap
// in 32 bits rather than overflow.
static int vconv_window(const int *l, int x)
{
    uint32_t y = 36u * ((uint32_t)l[0] + (uint32_t)x) + 111u * ((uint32_t)l[1] + (uint32_t)l[9]) +
                 266u * ((uint32_t)l[2] + (uint32_t)l[8]) + 498u * ((uint32_t)l[3] + (uint32_t)l[7]) +
                 724u * ((uint32_t)l[4] + (uint32_t)l[6]) + 821u * (uint32_t)l[5];
    return (int)y;
}

// Reads height x width samples in row-major order and writes one result per
// column for every row from the eleventh on. The line buffer holds the ten
// rows above the current one: row k of it is the row 10 - k above. It starts
// zeroed only so that the first ten rows never move undefined values through
// it; every result reads rows that this call wrote.
static void vconv_compute(hls::stream<int> &in_stream, hls::stream<int> &out_stream, int height, int width)
{
    int line_buf[VCONV_TAPS - 1][VCONV_MAX_WIDTH] = {};

    for (int i = 0; i < height; i++) {
        for (int j = 0; j < width; j++) {
            int x = in_stream.read();
            int l[VCONV_TAPS - 1];
            for (int k = 0; k < VCONV_TAPS - 1; k++)
                l[k] = line_buf[k][j];
            for (int k = 0; k < VCONV_TAPS - 2; k++)
                line_buf[k][j] = l[k + 1];
            line_buf[VCONV_TAPS - 2][j] = x;
            if (i >= VCONV_TAPS - 1)
                out_stream.write(vconv_window(l, x));
        }
    }
}

void vconv_hw(int *in, int *out, int height, int width)
{
    if (width > VCONV_MAX_WIDTH || (width > 0 && height > INT_MAX / width))
        return;

    hls::stream<int> in_stream("in_stream");
    hls::stream<int> out_stream("out_stream");

    int samples = height > 0 && width > 0 ? height * width : 0;
    for (int i = 0; i < samples; i++)
        in_stream.write(in[i]);

    vconv_compute(in_stream, out_stream, height, width);

    int results = height > VCONV_TAPS - 1 && width > 0 ? (height - (VCONV_TAPS - 1)) * width : 0;
    for (int i = 0; i < results; i++)
        out[i] = out_stream.read();
}
