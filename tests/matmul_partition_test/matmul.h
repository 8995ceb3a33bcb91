#pragma once

// Largest mat_dim of the local copies.
#define MAX_SIZE 32

// The hardware function, and the blocking call that the system compiler
// generates for it: in1, in2 and out reached in place (zero-copy), mat_dim x
// mat_dim x 4 bytes each, mat_dim as a scalar.
void matmul_partition_accel(int *in1, int *in2, int *out, int mat_dim);
void _p0_matmul_partition_accel_1_noasync(int *in1, int *in2, int *out, int mat_dim);
