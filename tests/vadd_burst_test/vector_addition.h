#pragma once

// Elements the kernel moves per burst.
#define BURST_LENGTH 1024

// The hardware function, and the blocking call that the system compiler
// generates for it: in1, in2 and out reached in place (zero-copy), size as a
// scalar.
void vadd_accel(const int *in1, const int *in2, int *out, int size);
void _p0_vadd_accel_1_noasync(const int *in1, const int *in2, int *out, int size);
