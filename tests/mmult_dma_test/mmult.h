#pragma once

// The hardware function, and the blocking call that the system compiler
// generates for it: in_A, in_B and out_C move by simple DMA, dim x dim x 4
// bytes each, dim as a scalar.
void mmult_accel(const int *in_A, const int *in_B, int *out_C, int dim);
void _p0_mmult_accel_1_noasync(const int *in_A, const int *in_B, int *out_C, int dim);
