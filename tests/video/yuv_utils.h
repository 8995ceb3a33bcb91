// YUV frame buffers, planar YUV video files, and the conversions between
// chroma formats, sample widths and video buffers.
#pragma once

#include <stdio.h>

#include "rgb_utils.h"
#include "video_utils.h"

// Chroma layout of a yuv_frame_buff (halving drops the remainder):
//   1, 5    4:2:0   U, V of rows/2 x cols/2
//   2, 6    4:2:2   U, V of rows x cols/2
//   3, 7    4:4:4   U, V of rows x cols
//   <= 0    luma only, U and V not allocated
//   4, > 7  luma only, U and V frame arrays without rows
//
// Like rgb_frame_buff, the record holds 8-bit samples (alloc_yuv8_frame_buff)
// or 16-bit samples (alloc_yuv_frame_buff): Y[f][r] points to a row of uint8_t
// or uint16_t. A record whose Y is null has no planes. The allocator notes
// the width by Y (sample_size_of), and every routine below that reads or
// writes samples checks it there, not by bits: a copy gives its output the
// input's bits whatever the output's width.
struct yuv_frame_buff {
    int frames;
    int rows;
    int cols;
    int bits;  // significant bits per sample; not the width of the planes' samples
    int format;
    void ***Y;
    void ***U;
    void ***V;
};

// Result codes of the YUV routines; every failure but a file routine's 1 for
// a buffer without planes writes one message line to standard output.
//   0    success
//   1    an allocation failed (the allocator's message), or a file routine
//        got a buffer it cannot use: no planes (no message), or samples of
//        the other width ("Yuv buffer does not hold %d-bit samples!")
//   2    a file row not read or written whole (errno, or the stream's end or
//        error indicator, says why)
//   257  "Input video buffer does not exist!" (also an input whose samples
//        are of the other width)
//   258  "Output video struct not defined!"
//   259  "Expected input format %s!"
//   260  "Output buffer allocated is not %s format!"
//   261  "Output buffer allocated is not the same size as the input buffer!"
//        (also an output whose samples are of the other width)

void get_chroma_size(const yuv_frame_buff *buf, int *chroma_rows, int *chroma_cols);

// Allocate Y (and U and V by the format) from frames, rows, cols and format:
// 0, or 1 when an allocation failed.
int alloc_yuv8_frame_buff(yuv_frame_buff *buf);
int alloc_yuv_frame_buff(yuv_frame_buff *buf);  // 16-bit samples
// Frees the planes of either sample width and leaves Y, U and V null, so a
// second call does nothing; the other fields stay.
void free_yuv_frame_buff(yuv_frame_buff *buf);

// Planar YUV file: per frame all Y rows, then all U rows, then all V rows,
// two-byte samples little-endian. One buffer's worth of frames from the
// stream's current position; the stream is not opened, flushed or closed
// here. The 8-bit routines take only buffers of 8-bit samples and move one
// byte per sample, the others only 16-bit ones and move two, whatever bits
// says, except that bits of 0 or less make the first row fail. 0, 1 or 2.
int read_yuv8(FILE *fp, yuv_frame_buff *buf);
int read_yuv(FILE *fp, yuv_frame_buff *buf);
int write_yuv8(FILE *fp, const yuv_frame_buff *buf);
int write_yuv(FILE *fp, const yuv_frame_buff *buf);

// The check that the chroma converters run before they write: the input must
// have planes of format expected; an output with planes must be of format
// target and the input's size; an output without planes is allocated (8-bit)
// as such. 0, 1 or 257 to 261.
int verify_chroma_buffer(const yuv_frame_buff *in, yuv_frame_buff *out, int expected, int target);

// Chroma resampling of 8-bit buffers; the output is allocated when it has no
// planes. 0, 1 or 257 to 261.
int yuv8_420to444(const yuv_frame_buff *in, yuv_frame_buff *out);
int yuv8_422to444(const yuv_frame_buff *in, yuv_frame_buff *out);
int yuv8_444to420(const yuv_frame_buff *in, yuv_frame_buff *out);
int yuv8_444to422(const yuv_frame_buff *in, yuv_frame_buff *out);

// Copies of every frame between sample widths (8 to 16 bits by zero
// extension, 16 to 8 by keeping the low byte) and between a yuv_frame_buff and
// a video_buff whose mode pairs with its format (equal codes, or mode 4, 5, 6,
// 7 with format 0, 1, 2, 3). A yuv_frame_buff output without planes is
// allocated; a video_buff output must have its planes. 0, 1, 257, 258, 261.
int copy_yuv8_to_yuv(const yuv_frame_buff *in, yuv_frame_buff *out);
int copy_yuv_to_yuv8(const yuv_frame_buff *in, yuv_frame_buff *out);
int copy_yuv8_to_video(const yuv_frame_buff *in, video_buff *out);
int copy_yuv_to_video(const yuv_frame_buff *in, video_buff *out);
int copy_video_to_yuv(const video_buff *in, yuv_frame_buff *out);
int copy_video_to_yuv8(const video_buff *in, yuv_frame_buff *out);
