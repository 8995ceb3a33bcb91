// Generated calls of vadd_wide_test: zero-copy on the ACP, 8 bytes a record.
#include "sds_accel.h"
#include "vector_addition.h"

void _p0_vadd_accel_1_noasync(wide_dt_struct *in1_data, wide_dt_struct *in2_data, wide_dt_struct *out_data,
                              int size)
{
    sds_sim::accel_call call("vadd_accel");
    call.start_command(4);
    call.zero_copy_in("in1_data", in1_data, 8LL * size);
    call.zero_copy_in("in2_data", in2_data, 8LL * size);
    call.zero_copy_out("out_data", out_data, 8LL * size);
    call.scalar("size", 4);
    vadd_accel(in1_data, in2_data, out_data, size);
    call.done();
}
