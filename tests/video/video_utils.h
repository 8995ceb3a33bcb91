// The multi-plane video buffer, whose planes follow its video mode, its
// conversions from and to an 8-bit RGB frame buffer, and the video file with
// a five-line text header.
#pragma once

#include <stdint.h>
#include <stdio.h>

#include "rgb_utils.h"

// Planes of 16-bit samples: plane[p][f][r][c]. Plane p exists when p is below
// video_planes_per_mode(mode); the pointers beyond are never touched.
//
//   mode  planes  plane 0      planes 1, 2           planes 3, 4
//   0     1       rows x cols  -                     -
//   1     3       rows x cols  rows/2 x cols/2       -
//   2     3       rows x cols  rows x cols/2         -
//   3, 4  3       rows x cols  rows x cols           -
//   5     5       rows x cols  rows/2 x cols/2       rows x cols
//   6     5       rows x cols  rows x cols/2         rows x cols
//   7, 9  5       rows x cols  rows x cols           rows x cols
//   8     3       red          green, blue (rows x cols)
//   10    4       rows x cols  rows x cols           plane 3 only
//   other 1       no rows      -                     -
struct video_buff {
    int frames;
    int rows;
    int cols;
    int bits;  // significant bits per sample
    int mode;  // the video mode
    uint16_t ***plane[5];
};

int video_planes_per_mode(int mode);
// Rows and columns of plane p under the buffer's mode; 0 for a plane the
// mode lacks.
int video_rows_per_plane(const video_buff *buf, int p);
int video_cols_per_plane(const video_buff *buf, int p);

// Allocates the planes of the buffer's mode from frames, rows and cols:
// 0, or 1 when an allocation failed (nothing is released).
int alloc_video_buff(video_buff *buf);
// Frees the planes of the buffer's mode and leaves their pointers null:
// nothing when plane[0] is null, so a second call does nothing.
void free_video_buff(video_buff *buf);

// Result codes, each with its message line on standard output:
//   copy_rgb8_to_video  1 input record null, 2 input not allocated or a
//                       preallocated output that does not fit, 4 output
//                       record null; or the allocation's 1.
//   copy_video_to_rgb8  the same, and 8 when the input is not in mode 8.
// An unallocated output is allocated; the video output ends in mode 8.
int copy_rgb8_to_video(const rgb_frame_buff *in, video_buff *out);
int copy_video_to_rgb8(const video_buff *in, rgb_frame_buff *out);

// The text-header video file, read from and written to the stream's current
// position. read_video allocates an unallocated buffer from the header.
//   read_video   1 buffer record null, or no memory for the samples,
//                2 stream null, 3 preallocated buffer of another mode or
//                size, or whose bits are fewer than the header's, 4 header
//                or samples not read, or a corrupt header: a negative count,
//                a mode outside 0 to 10, more samples than the rest of the
//                stream holds, or, for a buffer that read_video allocates,
//                one whose arrays and rows would take more than 1 MiB plus
//                256 bytes for each byte of samples (millions of empty
//                frames or rows). Refused before anything is allocated; a
//                stream with no known end, such as a pipe, is read as far
//                as the samples go first.
//   write_video  1 buffer record null, 2 buffer not allocated, 3 stream
//                null, 4 header or samples not written.
int read_video(FILE *fp, video_buff *buf);
int write_video(FILE *fp, const video_buff *buf);
