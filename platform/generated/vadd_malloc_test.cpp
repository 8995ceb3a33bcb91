// Generated calls of vadd_malloc_test: scatter-gather DMA on the ACP (one
// engine carries a in and c back, the other b).
#include "sds_accel.h"
#include "vadd.h"

void _p0_vadd_hw_1_noasync(int *a, int *b, int *c, int len)
{
    sds_sim::accel_call call("vadd_hw");
    call.start_command(4);
    call.sg_dma_to_accel("a", a, 4LL * len);
    call.sg_dma_to_accel("b", b, 4LL * len);
    call.scalar("len", 4);
    call.sg_dma_from_accel("c", c, 4LL * len);
    vadd_hw(a, b, c, len);
    call.done();
}
