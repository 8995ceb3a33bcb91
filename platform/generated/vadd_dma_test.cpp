// Generated calls of vadd_dma_test: three simple DMA engines on the ACP.
#include "sds_accel.h"
#include "vadd.h"

void _p0_vadd_hw_1_noasync(int *a, int *b, int *c, int len)
{
    sds_sim::accel_call call("vadd_hw");
    call.start_command(4);
    call.dma_to_accel("a", a, 4LL * len);
    call.dma_to_accel("b", b, 4LL * len);
    call.scalar("len", 4);
    call.dma_from_accel("c", c, 4LL * len);
    vadd_hw(a, b, c, len);
    call.done();
}
