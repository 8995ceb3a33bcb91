#pragma once

// Taps of the filter; coeff[0] weighs the newest sample.
#define N_TAPS 11

// The hardware function, and the blocking call that the system compiler
// generates for it: signal and hw_out reached in place (zero-copy,
// signal_length x 4 bytes each), coeff in place with a fixed 44 bytes,
// signal_length as a scalar.
void fir_shift_register_accel(int *signal, int *coeff, int *hw_out, int signal_length);
void _p0_fir_shift_register_accel_1_noasync(int *signal, int *coeff, int *hw_out, int signal_length);
