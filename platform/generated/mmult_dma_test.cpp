// Generated calls of mmult_dma_test: simple DMA; the start command carries
// the output's byte count.
#include "mmult.h"
#include "sds_accel.h"

void _p0_mmult_accel_1_noasync(const int *in_A, const int *in_B, int *out_C, int dim)
{
    long long bytes = 4LL * dim * dim;
    sds_sim::accel_call call("mmult_accel");
    call.start_command(8);
    call.dma_to_accel("in_A", in_A, bytes);
    call.dma_to_accel("in_B", in_B, bytes);
    call.scalar("dim", 4);
    call.dma_from_accel("out_C", out_C, bytes);
    mmult_accel(in_A, in_B, out_C, dim);
    call.done();
}
