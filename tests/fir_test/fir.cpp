#include "fir.h"

#include <stdint.h>

// The whole filter state is the shift register: entry k holds the sample k
// steps old. It starts at zero, so the samples before the first count as
// absent. Products and sums wrap in 32 bits rather than overflow.
void fir_shift_register_accel(int *signal, int *coeff, int *hw_out, int signal_length)
{
    int shift_reg[N_TAPS] = {};
    int c[N_TAPS];
    for (int k = 0; k < N_TAPS; k++)
        c[k] = coeff[k];

    for (int i = 0; i < signal_length; i++) {
        for (int k = N_TAPS - 1; k > 0; k--)
            shift_reg[k] = shift_reg[k - 1];
        shift_reg[0] = signal[i];

        uint32_t acc = 0;
        for (int k = 0; k < N_TAPS; k++)
            acc += (uint32_t)c[k] * (uint32_t)shift_reg[k];
        hw_out[i] = (int)acc;
    }
}
