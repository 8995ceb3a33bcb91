#pragma once

// The hardware function, and the blocking call that the system compiler
// generates for it: the accelerator reads a and b and writes c in place
// (zero-copy); len as a scalar.
void vadd_pipelined_accel(int *a, int *b, int *c, int len);
void _p0_vadd_pipelined_accel_1_noasync(int *a, int *b, int *c, int len);
