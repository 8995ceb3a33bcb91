#include "nearest.h"

#include <limits.h>
#include <stdint.h>

// Squares and sums wrap in 32 bits rather than overflow; a strict less-than
// keeps the first of several points at the smallest distance.
void nearest_accel(int *in, int *point, int *out, int size, int dim)
{
    if (size < 1 || dim < 1 || dim > MAX_DIM || size > INT_MAX / dim)
        return;

    int query[MAX_DIM];
    for (int k = 0; k < dim; k++)
        query[k] = point[k];

    uint32_t min_dist = 4294967295u;
    int best = 0;
    for (int i = 0; i < size; i++) {
        uint32_t dist = 0;
        for (int k = 0; k < dim; k++) {
            uint32_t diff = (uint32_t)query[k] - (uint32_t)in[i * dim + k];
            dist += diff * diff;
        }
        if (dist < min_dist) {
            min_dist = dist;
            best = i;
        }
    }

    for (int k = 0; k < dim; k++)
        out[k] = in[best * dim + k];
}
