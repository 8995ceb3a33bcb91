// The optical-flow pipeline: per pixel the Lucas-Kanade least-squares flow
// over a 5 x 5 window of gradients, as six stages that each read their inputs
// and write their outputs once, in row-major order.
//
// computeFlow's float arithmetic must round every product and sum on its own
// (no fused multiply-add), so that every processor gives the same bytes: this
// file is compiled with -ffp-contract=off.
#include "optflow_hls.h"

#include <math.h>
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>

// The luma bytes of a frame of CY16 words as one stream, row by row; the
// columns from width to stride - 1 are not part of the image.
void readMatRows(const uint16_t *matB, unsigned char *out, int height, int width, int stride)
{
    if (height <= 0 || stride <= 0)
        return;
    int cols = width < stride ? width : stride;
    for (int r = 0; r < height; r++) {
        const uint16_t *row = matB + (size_t)r * stride;
        for (int c = 0; c < cols; c++)
            *out++ = (unsigned char)(row[c] & 0xFF);
    }
}

// The window sums of Ix·Ix, Ix·Iy, Iy·Iy, Ix·It and Iy·It over 5 x 5 pixels,
// in one pass that keeps only eight image rows. The entering row's products
// (image row r - 1) are added to each column sum and the leaving row's
// (r - 6) taken off; each running sum adds the new column sum and drops the
// copy of the column sum taken five stream positions earlier. The result
// at (r, c) belongs to the window centred on (r - 3, c - 3); neighbours are
// row-major, so near the left edge the window continues into the end of the
// row above, and positions before the frame read as zero.
void computeSum(const unsigned char *f0Stream, const unsigned char *f1Stream, int *ixix, int *ixiy, int *iyiy,
                int *dix, int *diy, int height, int width)
{
    // Line buffers: the last eight image rows of each frame. Each image row
    // takes the place of the oldest, so that a row is written once instead
    // of shifting every column up by one per pixel.
    static unsigned char lb1[8][MAX_WIDTH], lb2[8][MAX_WIDTH];
    // The 5-row column sums, and their copies as each column was last seen.
    static int cbIxix[MAX_WIDTH], cbIxiy[MAX_WIDTH], cbIyiy[MAX_WIDTH], cbDix[MAX_WIDTH], cbDiy[MAX_WIDTH];
    static int csIxix[MAX_WIDTH], csIxiy[MAX_WIDTH], csIyiy[MAX_WIDTH], csDix[MAX_WIDTH], csDiy[MAX_WIDTH];

    if (width <= MAX_WIDTH) {
        // The windows: the line-buffer column of the previous stream position
        // and, for rows 1 and 6 of the first frame, of the one before it;
        // only the rows the gradients read are kept. They and the running
        // window sums start from zero in every call.
        int w1_0 = 0, w1_1 = 0, w1_2 = 0, w1_5 = 0, w1_6 = 0, w1_7 = 0, w1_1_before = 0, w1_6_before = 0;
        int w2_1 = 0, w2_6 = 0;
        int sumIxix = 0, sumIxiy = 0, sumIyiy = 0, sumDix = 0, sumDiy = 0;
        int d = -5;  // the column whose copies leave the window sums
        size_t i = 0;
        for (int r = 0; r < height; r++) {
            // row k of the line buffer: image row r - 7 + k
            unsigned char *rows1[8], *rows2[8];
            for (int k = 0; k < 8; k++) {
                rows1[k] = lb1[(r + 1 + k) % 8];
                rows2[k] = lb2[(r + 1 + k) % 8];
            }
            for (int c = 0; c < width; c++, i++) {
                int a0 = rows1[0][c], a1 = rows1[1][c], a2 = rows1[2][c], a5 = rows1[5][c], a6 = rows1[6][c];
                int b1 = rows2[1][c], b6 = rows2[6][c];
                int a7 = rows1[7][c] = f0Stream[i];
                rows2[7][c] = f1Stream[i];

                // The entering row's gradients at image (r - 1, c - 1), the
                // leaving row's at (r - 6, c - 1).
                int Ixn = (a6 - w1_6_before) / 2;
                int Iyn = (w1_7 - w1_5) / 2;
                int Itn = w1_6 - w2_6;
                int Ixo = (a1 - w1_1_before) / 2;
                int Iyo = (w1_2 - w1_0) / 2;
                int Ito = w1_1 - w2_1;

                w1_1_before = w1_1, w1_6_before = w1_6;
                w1_0 = a0, w1_1 = a1, w1_2 = a2, w1_5 = a5, w1_6 = a6, w1_7 = a7;
                w2_1 = b1, w2_6 = b6;

                int xx = cbIxix[c] += Ixn * Ixn - Ixo * Ixo;
                int xy = cbIxiy[c] += Ixn * Iyn - Ixo * Iyo;
                int yy = cbIyiy[c] += Iyn * Iyn - Iyo * Iyo;
                int xt = cbDix[c] += Ixn * Itn - Ixo * Ito;
                int yt = cbDiy[c] += Iyn * Itn - Iyo * Ito;

                if (d >= 0) {
                    sumIxix -= csIxix[d];
                    sumIxiy -= csIxiy[d];
                    sumIyiy -= csIyiy[d];
                    sumDix -= csDix[d];
                    sumDiy -= csDiy[d];
                }
                ixix[i] = sumIxix += xx;
                ixiy[i] = sumIxiy += xy;
                iyiy[i] = sumIyiy += yy;
                dix[i] = sumDix += xt;
                diy[i] = sumDiy += yt;

                csIxix[c] = xx;
                csIxiy[c] = xy;
                csIyiy[c] = yy;
                csDix[c] = xt;
                csDiy[c] = yt;

                if (++d == width)
                    d = 0;
            }
        }
    }

    // Every call starts from a clear state, whatever the last one left.
    int used = width < MAX_WIDTH ? width : MAX_WIDTH;
    for (int k = 0; k < 8; k++)
        for (int c = 0; c < used; c++)
            lb1[k][c] = lb2[k][c] = 0;
    for (int c = 0; c < used; c++) {
        cbIxix[c] = cbIxiy[c] = cbIyiy[c] = cbDix[c] = cbDiy[c] = 0;
        csIxix[c] = csIxiy[c] = csIyiy[c] = csDix[c] = csDiy[c] = 0;
    }
}

// Solves the 2 x 2 system of the window sums per pixel:
//   fx = (Syy·Sxt - Sxy·Syt) / det, fy = (Sxx·Syt - Sxy·Sxt) / det,
// det = Sxx·Syy - Sxy·Sxy; a determinant of 1 or less (no structure to
// follow) gives no flow.
void computeFlow(const int *ixix, const int *ixiy, const int *iyiy, const int *dix, const int *diy, float *fx,
                 float *fy, int height, int width)
{
    if (height <= 0 || width <= 0)
        return;
    size_t n = (size_t)height * (size_t)width;
    for (size_t i = 0; i < n; i++) {
        float Sxx = (float)ixix[i], Sxy = (float)ixiy[i], Syy = (float)iyiy[i];
        float Sxt = (float)dix[i], Syt = (float)diy[i];
        float det = Sxx * Syy - Sxy * Sxy;
        if (det > 1.0f) {
            float qa = Sxx / det, qb = (-Sxy) / det, qc = Syy / det;
            fx[i] = qb * Syt + qc * Sxt;
            fy[i] = qb * Sxt + qa * Syt;
        } else {
            fx[i] = 0.0f;
            fy[i] = 0.0f;
        }
    }
}

// Truncation toward zero, low 8 bits. A clip value of 0 or NaN makes no
// number to truncate; that gives 0 rather than an undefined conversion.
static int low_byte(float v)
{
    if (!(v > -1.0f && v < 4294967296.0f))
        return 0;
    return (int)((uint32_t)v & 0xFF);
}

int getLuma(float fx, float fy, float clip)
{
    float m = sqrtf(fy * fy + fx * fx);
    if (m > clip)
        m = clip;
    return low_byte((m / clip) * 255.0f);
}

int getChroma(float f, float clip)
{
    if (f > clip)
        f = clip;
    if (f < -clip)
        f = -clip;
    return low_byte(128.0f + (f / clip) * 127.0f);
}

void getOutPix(const float *fx, const float *fy, uint16_t *out, int height, int width, float clip_flowmag)
{
    if (height <= 0 || width <= 0)
        return;
    size_t i = 0;
    for (int r = 0; r < height; r++)
        for (int c = 0; c < width; c++, i++) {
            int chroma = getChroma(c % 2 == 0 ? fx[i] : fy[i], clip_flowmag);
            out[i] = (uint16_t)(chroma << 8 | getLuma(fx[i], fy[i], clip_flowmag));
        }
}

void writeMatRows(const uint16_t *in, uint16_t *dst, int height, int width, int stride)
{
    if (height <= 0 || stride <= 0)
        return;
    int cols = width < 0 ? 0 : width < stride ? width : stride;
    for (int r = 0; r < height; r++) {
        uint16_t *row = dst + (size_t)r * stride;
        for (int c = 0; c < cols; c++)
            row[c] = *in++;
        for (int c = cols; c < stride; c++)
            row[c] = 0;
    }
}

// The streams between the stages. Allocated by the first call and kept for
// the calls after it; a call with more pixels than they hold allocates them
// anew.
static unsigned char *f0Stream, *f1Stream;
static uint16_t *ffStream;
static int *ixix, *ixiy, *iyiy, *dix, *diy;
static float *fx, *fy;
static size_t streamPixels;

static void release_streams()
{
    free(f0Stream);
    free(f1Stream);
    free(ffStream);
    free(ixix);
    free(ixiy);
    free(iyiy);
    free(dix);
    free(diy);
    free(fx);
    free(fy);
    f0Stream = f1Stream = nullptr;
    ffStream = nullptr;
    ixix = ixiy = iyiy = dix = diy = nullptr;
    fx = fy = nullptr;
    streamPixels = 0;
}

template <typename T>
static bool allocate(T *&buffer, size_t n)
{
    buffer = (T *)malloc(n * sizeof(T));
    return buffer != nullptr;
}

// Streams of at least n pixels each (n of at most SIZE_MAX / 4); false, with
// none left allocated, when one cannot be had.
static bool reserve_streams(size_t n)
{
    if (f0Stream && n <= streamPixels)
        return true;
    release_streams();
    if (n == 0)
        n = 1;  // malloc(0) may give null, which is no failure
    if (allocate(f0Stream, n) && allocate(f1Stream, n) && allocate(ffStream, n) && allocate(ixix, n) &&
        allocate(ixiy, n) && allocate(iyiy, n) && allocate(dix, n) && allocate(diy, n) && allocate(fx, n) &&
        allocate(fy, n)) {
        streamPixels = n;
        return true;
    }
    release_streams();
    return false;
}

extern "C" int fpga_optflow(uint16_t *frame0, uint16_t *frame1, uint16_t *framef, int height, int width,
                            int stride, float clip_flowmag)
{
    bool pixels = height > 0 && width > 0;
    if (width > MAX_WIDTH || (pixels && width > stride) || !(clip_flowmag > 0.0f))
        return -2;
    size_t n = pixels ? (size_t)height * (size_t)width : 0;
    if ((pixels && (size_t)height > SIZE_MAX / 4 / (size_t)width) || !reserve_streams(n))
        return -1;

    readMatRows(frame0, f0Stream, height, width, stride);
    readMatRows(frame1, f1Stream, height, width, stride);
    computeSum(f0Stream, f1Stream, ixix, ixiy, iyiy, dix, diy, height, width);
    computeFlow(ixix, ixiy, iyiy, dix, diy, fx, fy, height, width);
    getOutPix(fx, fy, ffStream, height, width, clip_flowmag);
    writeMatRows(ffStream, framef, height, width, stride);
    return 0;
}
