// Generated calls of fir_test: zero-copy on the ACP; the coefficients always
// move as 11 ints.
#include "fir.h"
#include "sds_accel.h"

void _p0_fir_shift_register_accel_1_noasync(int *signal, int *coeff, int *hw_out, int signal_length)
{
    sds_sim::accel_call call("fir_shift_register_accel");
    call.start_command(4);
    call.zero_copy_in("signal", signal, 4LL * signal_length);
    call.zero_copy_in("coeff", coeff, 4LL * N_TAPS);
    call.zero_copy_out("hw_out", hw_out, 4LL * signal_length);
    call.scalar("signal_length", 4);
    fir_shift_register_accel(signal, coeff, hw_out, signal_length);
    call.done();
}
