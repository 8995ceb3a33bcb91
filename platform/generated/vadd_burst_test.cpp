// Generated calls of vadd_burst_test: zero-copy on the ACP.
#include "sds_accel.h"
#include "vector_addition.h"

// Traces one vadd_accel call. in1 and in2 are zero-copied in and out is zero-copied back, each 4 *
// size bytes, so a size of 1000 moves 4000 bytes per array.
void _p0_vadd_accel_1_noasync(const int *in1, const int *in2, int *out, int size)
{
    sds_sim::accel_call call("vadd_accel");
    call.start_command(4);
    call.zero_copy_in("in1", in1, 4LL * size);
    call.zero_copy_in("in2", in2, 4LL * size);
    call.zero_copy_out("out", out, 4LL * size);
    call.scalar("size", 4);
    vadd_accel(in1, in2, out, size);
    call.done();
}
