// Generated calls of mmult_systolic_test: zero-copy on the ACP.
#include "mmult.h"
#include "sds_accel.h"

// Traces one mmult_accel call whose arrays have different shapes. a is a_row by a_col, b is a_col
// by b_col, and c is a_row by b_col, so sizes 2, 3 and 4 give 24, 48 and 32 bytes.
void _p0_mmult_accel_1_noasync(const int *a, const int *b, int *c, int a_row, int a_col, int b_col)
{
    sds_sim::accel_call call("mmult_accel");
    call.start_command(4);
    call.zero_copy_in("a", a, 4LL * a_row * a_col);
    call.zero_copy_in("b", b, 4LL * a_col * b_col);
    call.zero_copy_out("c", c, 4LL * a_row * b_col);
    call.scalar("a_row", 4);
    call.scalar("a_col", 4);
    call.scalar("b_col", 4);
    mmult_accel(a, b, c, a_row, a_col, b_col);
    call.done();
}
