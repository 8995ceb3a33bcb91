#pragma once

// The hardware function, and the blocking call that the system compiler
// generates for it: a, b and c move by scatter-gather DMA, which follows heap
// pages itself; len as a scalar.
void vadd_hw(int *a, int *b, int *c, int len);
void _p0_vadd_hw_1_noasync(int *a, int *b, int *c, int len);
