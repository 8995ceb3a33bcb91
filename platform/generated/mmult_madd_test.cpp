// Generated calls of mmult_madd_test: mmult_accel's inputs by simple DMA,
// its product over a direct connection into madd_accel, whose second input
// and output move by simple DMA. The interface moves whole 32 x 32 matrices
// whatever dim is.
#include "mmult.h"
#include "sds_accel.h"

namespace {

const long long MATRIX_BYTES = 4LL * MAX_SIZE * MAX_SIZE;

// The direct connection: mmult_accel's product as madd_accel receives it.
// The caller's intermediate array is neither written nor read.
int connection[MAX_SIZE * MAX_SIZE];

}  // namespace

void _p0_mmult_accel_1_noasync(const int *in_A, const int *in_B, int *out_C, int dim)
{
    (void)out_C;
    sds_sim::accel_call call("mmult_accel");
    call.start_command(4);
    call.dma_to_accel("in_A", in_A, MATRIX_BYTES);
    call.dma_to_accel("in_B", in_B, MATRIX_BYTES);
    call.direct("out_C");
    call.scalar("dim", 4);
    mmult_accel(in_A, in_B, connection, dim);
    call.done();
}

void _p0_madd_accel_1_noasync(const int *in_A, const int *in_B, int *out_C, int dim)
{
    (void)in_A;
    sds_sim::accel_call call("madd_accel");
    call.start_command(4);
    call.direct("in_A");
    call.dma_to_accel("in_B", in_B, MATRIX_BYTES);
    call.scalar("dim", 4);
    call.dma_from_accel("out_C", out_C, MATRIX_BYTES);
    madd_accel(connection, in_B, out_C, dim);
    call.done();
}
