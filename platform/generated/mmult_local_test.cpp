// Generated calls of mmult_local_test: zero-copy on the ACP.
#include "mmult.h"
#include "sds_accel.h"

// Traces one mmult_accel call. a and b are zero-copied in and c is zero-copied out, each 4 * dim *
// dim bytes, so each must lie inside one sds_alloc buffer.
void _p0_mmult_accel_1_noasync(int *a, int *b, int *c, int dim)
{
    long long bytes = 4LL * dim * dim;
    sds_sim::accel_call call("mmult_accel");
    call.start_command(4);
    call.zero_copy_in("a", a, bytes);
    call.zero_copy_in("b", b, bytes);
    call.zero_copy_out("c", c, bytes);
    call.scalar("dim", 4);
    mmult_accel(a, b, c, dim);
    call.done();
}
