// Generated calls of mmult_rowacc_test: zero-copy on the ACP.
#include "mmult.h"
#include "sds_accel.h"

// Traces one mmult_accel call with in1, in2 and out zero-copied at 4 * dim * dim bytes each.
// done's injected faults land in out, the only output array.
void _p0_mmult_accel_1_noasync(const int *in1, const int *in2, int *out, int dim)
{
    long long bytes = 4LL * dim * dim;
    sds_sim::accel_call call("mmult_accel");
    call.start_command(4);
    call.zero_copy_in("in1", in1, bytes);
    call.zero_copy_in("in2", in2, bytes);
    call.zero_copy_out("out", out, bytes);
    call.scalar("dim", 4);
    mmult_accel(in1, in2, out, dim);
    call.done();
}
