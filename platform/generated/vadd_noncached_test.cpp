// Generated calls of vadd_noncached_test: scatter-gather DMA on the
// high-performance ports (a on HP2, b on HP0, out_r on HP3).
#include "sds_accel.h"
#include "vadd.h"

void _p0_vadd_accel_1_noasync(int *a, int *b, int *out_r, int size)
{
    sds_sim::accel_call call("vadd_accel");
    call.start_command(4);
    call.sg_dma_to_accel("a", a, 4LL * size);
    call.sg_dma_to_accel("b", b, 4LL * size);
    call.scalar("size", 4);
    call.sg_dma_from_accel("out_r", out_r, 4LL * size);
    vadd_accel(a, b, out_r, size);
    call.done();
}
