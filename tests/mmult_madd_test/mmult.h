#pragma once

// Largest dim of the local copies, and the matrix the chained pair's
// interface moves whole: MAX_SIZE x MAX_SIZE ints.
#define MAX_SIZE 32

// The hardware functions, and the calls that the system compiler generates
// for them. mmult_accel's inputs move by simple DMA and its product goes over
// a direct connection into madd_accel's first input; its call returns at
// once, and madd_accel's call returns when both have finished and the sum is
// in out_C.
void mmult_accel(const int *in_A, const int *in_B, int *out_C, int dim);
void madd_accel(const int *in_A, const int *in_B, int *out_C, int dim);
void _p0_mmult_accel_1_noasync(const int *in_A, const int *in_B, int *out_C, int dim);
void _p0_madd_accel_1_noasync(const int *in_A, const int *in_B, int *out_C, int dim);
