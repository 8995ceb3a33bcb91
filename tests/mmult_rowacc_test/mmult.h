#pragma once

// Largest dim of the local copies and the length of the row accumulator.
#define MAX_SIZE 32

// The hardware function, and the blocking call that the system compiler
// generates for it: in1, in2 and out reached in place (zero-copy), dim x dim
// x 4 bytes each, dim as a scalar.
void mmult_accel(const int *in1, const int *in2, int *out, int dim);
void _p0_mmult_accel_1_noasync(const int *in1, const int *in2, int *out, int dim);
