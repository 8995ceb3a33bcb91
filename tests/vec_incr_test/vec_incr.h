#pragma once

// The hardware function, and the blocking call that the system compiler
// generates for it: in and out reached in place (zero-copy), size and
// inc_value as scalars.
void vec_incr_accel(int *in, int *out, int size, int inc_value);
void _p0_vec_incr_accel_1_noasync(int *in, int *out, int size, int inc_value);
