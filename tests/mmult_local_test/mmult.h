#pragma once

// Largest dim of the local copies.
#define MAX_SIZE 32

// The hardware function, and the blocking call that the system compiler
// generates for it: a, b and c reached in place (zero-copy), dim x dim x 4
// bytes each, dim as a scalar.
void mmult_accel(int *a, int *b, int *c, int dim);
void _p0_mmult_accel_1_noasync(int *a, int *b, int *c, int dim);
