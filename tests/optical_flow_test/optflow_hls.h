#pragma once

#include <stdint.h>

// The widest frame the pipeline takes: computeSum keeps eight image rows and
// one column sum per column in arrays of this width.
#define MAX_WIDTH 1920

// Dense optical flow between two frames of CY16 words (chroma in the high
// byte, luma in the low byte), as six hardware functions chained by streams.
// Output word (r, c) of framef: low byte the flow's magnitude, clipped at
// clip_flowmag and scaled to 0..255; high byte the horizontal flow on even
// columns and the vertical flow on odd ones, clamped to +-clip_flowmag and
// mapped to 1..255 (128: none). Columns width to stride - 1 become 0.
//
// 0 when the output frame is written; -1 when an intermediate buffer cannot
// be allocated (those of this call are released again); -2, with nothing
// written, for a width above MAX_WIDTH or the stride, or a clip_flowmag that
// is not above 0. A height of 0 or less writes nothing, a width of 0 or less
// only the zero columns.
//
// C linkage: on a platform without the accelerators the system's generated
// code takes the place of this top function by its plain name.
extern "C" int fpga_optflow(uint16_t *frame0, uint16_t *frame1, uint16_t *framef, int height, int width,
                            int stride, float clip_flowmag);

// The stages, in pipeline order. The arrays between them are the streams of
// the hardware form, height x width elements in row-major order.
void readMatRows(const uint16_t *matB, unsigned char *out, int height, int width, int stride);
void computeSum(const unsigned char *f0Stream, const unsigned char *f1Stream, int *ixix, int *ixiy, int *iyiy,
                int *dix, int *diy, int height, int width);
void computeFlow(const int *ixix, const int *ixiy, const int *iyiy, const int *dix, const int *diy, float *fx,
                 float *fy, int height, int width);
void getOutPix(const float *fx, const float *fy, uint16_t *out, int height, int width, float clip_flowmag);
void writeMatRows(const uint16_t *in, uint16_t *dst, int height, int width, int stride);

// The output pixel's luma (magnitude) and chroma (one component), 0..255.
int getLuma(float fx, float fy, float clip);
int getChroma(float f, float clip);
