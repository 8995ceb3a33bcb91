// Generated calls of vec_incr_test: zero-copy on the ACP.
#include "sds_accel.h"
#include "vec_incr.h"

// Traces one vec_incr_accel call. in and out are zero-copied at 4 * size bytes each, so a size of
// 16 moves 64 bytes. size and inc_value are written as 4-byte scalars.
void _p0_vec_incr_accel_1_noasync(int *in, int *out, int size, int inc_value)
{
    sds_sim::accel_call call("vec_incr_accel");
    call.start_command(4);
    call.zero_copy_in("in", in, 4LL * size);
    call.zero_copy_out("out", out, 4LL * size);
    call.scalar("size", 4);
    call.scalar("inc_value", 4);
    vec_incr_accel(in, out, size, inc_value);
    call.done();
}
