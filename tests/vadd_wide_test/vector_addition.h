#pragma once

// One 8-byte element of the wide vectors: two ints, first then second.
typedef struct {
    int first;
    int second;
} wide_dt_struct;

// The hardware function, and the blocking call that the system compiler
// generates for it: the three record arrays reached in place (zero-copy),
// size (the number of records) as a scalar.
void vadd_accel(wide_dt_struct *in1_data, wide_dt_struct *in2_data, wide_dt_struct *out_data, int size);
void _p0_vadd_accel_1_noasync(wide_dt_struct *in1_data, wide_dt_struct *in2_data, wide_dt_struct *out_data,
                              int size);
