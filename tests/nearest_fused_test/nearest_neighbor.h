#pragma once

// The query point kept locally has room for this many dimensions.
#define MAX_DIMS 5

// The hardware function, and the blocking call that the system compiler
// generates for it: out and search_point (dim x 4 bytes each) and points
// (len x dim x 4 bytes) reached in place (zero-copy), len and dim as scalars.
// out receives a copy of the first point nearest to search_point (squared
// distances compared as signed 32-bit values). No points at all, dim outside
// 1 to MAX_DIMS, or more coordinates than an int counts are refused: out is
// not written.
void nearest_neighbor_loop_fusion_accel(int *out, int *points, int *search_point, int len, int dim);
void _p0_nearest_neighbor_loop_fusion_accel_1_noasync(int *out, int *points, int *search_point, int len, int dim);
