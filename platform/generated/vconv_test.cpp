// Generated calls of vconv_test: zero-copy on the ACP. Both arrays move as
// whole images, although only height - 10 rows of out are written.
#include "sds_accel.h"
#include "vconv.h"

void _p0_vconv_hw_1_noasync(int *in, int *out, int height, int width)
{
    sds_sim::accel_call call("vconv_hw");
    call.start_command(4);
    call.zero_copy_in("in", in, 4LL * height * width);
    call.zero_copy_out("out", out, 4LL * height * width);
    call.scalar("height", 4);
    call.scalar("width", 4);
    vconv_hw(in, out, height, width);
    call.done();
}
