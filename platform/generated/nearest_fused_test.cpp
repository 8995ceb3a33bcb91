// Generated calls of nearest_fused_test: zero-copy on the ACP.
#include "nearest_neighbor.h"
#include "sds_accel.h"

// Traces one fused nearest-neighbour call. out and search_point move dim ints, and points moves
// len * dim ints, so a len of 100 and a dim of 3 give 1200 bytes. out is declared first, so
// injected faults land there.
void _p0_nearest_neighbor_loop_fusion_accel_1_noasync(int *out, int *points, int *search_point, int len, int dim)
{
    sds_sim::accel_call call("nearest_neighbor_loop_fusion_accel");
    call.start_command(4);
    call.zero_copy_out("out", out, 4LL * dim);
    call.zero_copy_in("points", points, 4LL * len * dim);
    call.zero_copy_in("search_point", search_point, 4LL * dim);
    call.scalar("len", 4);
    call.scalar("dim", 4);
    nearest_neighbor_loop_fusion_accel(out, points, search_point, len, dim);
    call.done();
}
