#pragma once

// The query point the accelerator keeps locally has room for this many
// dimensions.
#define MAX_DIM 16

// The hardware function, and the blocking call that the system compiler
// generates for it: in (size x dim x 4 bytes), point and out (dim x 4 bytes
// each) reached in place (zero-copy), size and dim as scalars. out receives a
// copy of the first point nearest to point (squared distances compared as
// unsigned 32-bit values). No points at all, dim outside 1 to MAX_DIM, or more
// coordinates than an int counts are refused: out is not written.
void nearest_accel(int *in, int *point, int *out, int size, int dim);
void _p0_nearest_accel_1_noasync(int *in, int *point, int *out, int size, int dim);
