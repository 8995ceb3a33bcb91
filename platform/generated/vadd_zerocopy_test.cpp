// Generated calls of vadd_zerocopy_test: zero-copy on the ACP.
#include "sds_accel.h"
#include "vadd.h"

void _p0_vadd_accel_1_noasync(int *a, int *b, int *c, int len)
{
    sds_sim::accel_call call("vadd_accel");
    call.start_command(4);
    call.zero_copy_in("a", a, 4LL * len);
    call.zero_copy_in("b", b, 4LL * len);
    call.zero_copy_out("c", c, 4LL * len);
    call.scalar("len", 4);
    vadd_accel(a, b, c, len);
    call.done();
}
