#include "nearest_neighbor.h"

#include <limits.h>
#include <stdint.h>

// One loop over every coordinate of every point instead of a loop over points
// and one over dimensions: the last coordinate of a point also compares its
// distance and starts the next point. Squares and sums wrap in 32 bits; a
// strict less-than keeps the first of several points at the smallest
// distance.
void nearest_neighbor_loop_fusion_accel(int *out, int *points, int *search_point, int len, int dim)
{
    if (len < 1 || dim < 1 || dim > MAX_DIMS || len > INT_MAX / dim)
        return;

    int query[MAX_DIMS];
    for (int d = 0; d < dim; d++)
        query[d] = search_point[d];

    int min_dist = INT_MAX;
    int best = 0;
    uint32_t sum = 0;
    int i = 0, d = 0;
    for (int step = 0; step < len * dim; step++) {
        uint32_t diff = (uint32_t)points[i * dim + d] - (uint32_t)query[d];
        sum += diff * diff;
        if (d == dim - 1) {
            if ((int)sum < min_dist) {
                min_dist = (int)sum;
                best = i;
            }
            sum = 0;
            d = 0;
            i++;
        } else {
            d++;
        }
    }

    for (int k = 0; k < dim; k++)
        out[k] = points[best * dim + k];
}
