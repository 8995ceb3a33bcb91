// Sample allocators and the RGB frame buffer.
#include "rgb_utils.h"

#include <stdio.h>
#include <stdlib.h>

#include <new>
#include <unordered_map>

// Every level of every buffer comes from here, zero-filled. An empty array is
// still an allocation, so that null always means "not allocated".
static void *alloc_zeroed(int count, size_t size)
{
    void *p = count >= 0 ? calloc(count > 0 ? (size_t)count : 1, size) : NULL;
    if (!p)
        puts("Not enough memory to allocate image buffer!");
    return p;
}

uint8_t *allocbuff8(int count)
{
    return (uint8_t *)alloc_zeroed(count, sizeof(uint8_t));
}

uint8_t **allocbuff8p(int count)
{
    return (uint8_t **)alloc_zeroed(count, sizeof(uint8_t *));
}

uint16_t *allocbuff16(int count)
{
    return (uint16_t *)alloc_zeroed(count, sizeof(uint16_t));
}

uint16_t **allocbuff16p(int count)
{
    return (uint16_t **)alloc_zeroed(count, sizeof(uint16_t *));
}

// The planes are untyped above the samples, so the pointer arrays of both
// sample widths are the same arrays of void pointers.
typedef void ***sample_plane;

static int alloc_rgb_planes(rgb_frame_buff *buf, bool wide)
{
    sample_plane *planes[3] = {&buf->R, &buf->G, &buf->B};
    buf->R = buf->G = buf->B = NULL;
    for (sample_plane *plane : planes) {
        *plane = wide ? (void ***)allocbuff16p(buf->frames) : (void ***)allocbuff8p(buf->frames);
        if (!*plane)
            return 1;
    }
    for (int f = 0; f < buf->frames; f++) {
        for (sample_plane *plane : planes) {
            (*plane)[f] = wide ? (void **)allocbuff16p(buf->rows) : (void **)allocbuff8p(buf->rows);
            if (!(*plane)[f])
                return 1;
        }
        for (int r = 0; r < buf->rows; r++) {
            for (sample_plane *plane : planes) {
                (*plane)[f][r] = wide ? (void *)allocbuff16(buf->cols) : (void *)allocbuff8(buf->cols);
                if (!(*plane)[f][r])
                    return 1;
            }
        }
    }
    return 0;
}

int alloc_rgb_frame_buff(rgb_frame_buff *buf)
{
    return alloc_rgb_planes(buf, true);
}

int alloc_rgb8_frame_buff(rgb_frame_buff *buf)
{
    return alloc_rgb_planes(buf, false);
}

// Never destroyed: a buffer may still be freed while the program ends.
static std::unordered_map<const void *, int> &sample_sizes()
{
    static auto *sizes = new std::unordered_map<const void *, int>;
    return *sizes;
}

int note_sample_size(const void *plane, int bytes)
{
    try {
        sample_sizes()[plane] = bytes;
        return 0;
    } catch (const std::bad_alloc &) {
        puts("Not enough memory to allocate image buffer!");
        return 1;
    }
}

int sample_size_of(const void *plane)
{
    if (!plane)
        return 0;
    auto found = sample_sizes().find(plane);
    return found == sample_sizes().end() ? 0 : found->second;
}

template <class Sample>
void free_plane(Sample ***&plane, int frames, int rows)
{
    if (!plane)
        return;
    for (int f = 0; f < frames; f++) {
        if (!plane[f])
            continue;
        for (int r = 0; r < rows; r++)
            free(plane[f][r]);
        free(plane[f]);
    }
    // The address may come back from a later allocation of another width.
    sample_sizes().erase(plane);
    free(plane);
    plane = NULL;
}

template void free_plane<void>(void ***&plane, int frames, int rows);
template void free_plane<uint16_t>(uint16_t ***&plane, int frames, int rows);

void free_rgb_frame_buff(rgb_frame_buff *buf)
{
    free_plane(buf->R, buf->frames, buf->rows);
    free_plane(buf->G, buf->frames, buf->rows);
    free_plane(buf->B, buf->frames, buf->rows);
}
