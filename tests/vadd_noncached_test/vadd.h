#pragma once

// The hardware function, and the blocking call that the system compiler
// generates for it: a and b move in, out_r back, by scatter-gather DMA on
// the high-performance ports; size as a scalar.
void vadd_accel(int *a, int *b, int *out_r, int size);
void _p0_vadd_accel_1_noasync(int *a, int *b, int *out_r, int size);
