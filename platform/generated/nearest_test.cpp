// Generated calls of nearest_test: zero-copy on the ACP.
#include "nearest.h"
#include "sds_accel.h"

// Traces one nearest_accel call. in carries size points of dim ints each, while point and out
// carry dim ints, so a size of 10 and a dim of 2 move 80, 8 and 8 bytes.
void _p0_nearest_accel_1_noasync(int *in, int *point, int *out, int size, int dim)
{
    sds_sim::accel_call call("nearest_accel");
    call.start_command(4);
    call.zero_copy_in("in", in, 4LL * size * dim);
    call.zero_copy_in("point", point, 4LL * dim);
    call.zero_copy_out("out", out, 4LL * dim);
    call.scalar("size", 4);
    call.scalar("dim", 4);
    nearest_accel(in, point, out, size, dim);
    call.done();
}
