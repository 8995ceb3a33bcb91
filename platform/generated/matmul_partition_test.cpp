// Generated calls of matmul_partition_test: zero-copy on the ACP.
#include "matmul.h"
#include "sds_accel.h"

// Traces one call of matmul_partition_accel. in1, in2 and out are zero-copied at mat_dim squared
// ints each, so a mat_dim of 32 moves 4096 bytes per array.
void _p0_matmul_partition_accel_1_noasync(int *in1, int *in2, int *out, int mat_dim)
{
    long long bytes = 4LL * mat_dim * mat_dim;
    sds_sim::accel_call call("matmul_partition_accel");
    call.start_command(4);
    call.zero_copy_in("in1", in1, bytes);
    call.zero_copy_in("in2", in2, bytes);
    call.zero_copy_out("out", out, bytes);
    call.scalar("mat_dim", 4);
    matmul_partition_accel(in1, in2, out, mat_dim);
    call.done();
}
