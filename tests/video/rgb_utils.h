// Zero-filled sample allocators shared by every buffer of the video library,
// and the RGB frame buffer.
//
// A buffer's planes are arrays of frames, each an array of rows, each a row
// of samples: plane[f][r][c]. Every level is a separate zero-filled
// allocation, so a buffer can be released after an allocation failed half
// way: the slots not yet filled are null.
#pragma once

#include <stdint.h>

// count zero bytes, count zero 16-bit samples, or count null pointers (the
// row arrays of 8-bit or 16-bit rows, and the frame arrays above them).
// On failure each writes "Not enough memory to allocate image buffer!" and
// gives null. A count of 0 is a valid, empty allocation; a negative count
// fails.
uint8_t *allocbuff8(int count);
uint8_t **allocbuff8p(int count);
uint16_t *allocbuff16(int count);
uint16_t **allocbuff16p(int count);

// Frees one plane built from them, frames row arrays of rows rows each, and
// leaves the plane pointer null, so that freeing the buffer again does
// nothing. A null plane, or a frame or row the allocation did not reach, is
// passed over. Sample is void for the planes of either sample width and
// uint16_t for the planes of a video_buff.
template <class Sample>
void free_plane(Sample ***&plane, int frames, int rows);

// A record's bits says how many bits of each sample are significant, which a
// caller or a copy may set to anything; the width of the samples in the rows
// is what the allocator chose. So the allocators of the two-width records
// note it by the plane's frame array: 1 or 2 bytes per sample, 0 for a null
// plane or one the library did not allocate. Noting it fails (0, else 1,
// with the allocators' message) only when memory runs out.
int note_sample_size(const void *plane, int bytes);
int sample_size_of(const void *plane);

// The same record holds 8-bit or 16-bit samples: the allocator that filled it
// decides, and the routines that use it assume one of the two. The planes
// are therefore untyped at the sample level: R[f][r] points to a row of
// uint8_t or of uint16_t.
struct rgb_frame_buff {
    int frames;
    int rows;
    int cols;
    int bits;  // significant bits per sample
    int mode;  // carried along; 8 when copy_video_to_rgb8 allocates the buffer
    void ***R;
    void ***G;
    void ***B;
};

// Allocate R, G and B with frames x rows x cols samples: 0, or 1 when an
// allocation failed (what was allocated stays in the record, to be released
// with free_rgb_frame_buff).
int alloc_rgb_frame_buff(rgb_frame_buff *buf);   // 16-bit samples
int alloc_rgb8_frame_buff(rgb_frame_buff *buf);  // 8-bit samples

// Frees the planes of either sample width; null slots are skipped. R, G and
// B are left null, so a second call does nothing; the other fields stay.
void free_rgb_frame_buff(rgb_frame_buff *buf);
