// Generated calls of rgb_to_hsv_test: zero-copy on the ACP.
#include "rgb_to_hsv.h"
#include "sds_accel.h"

// Traces one rgb_to_hsv_accel call, counting 4 bytes for each in and out record. An image_size of
// 256 therefore zero-copies 1024 bytes each way.
void _p0_rgb_to_hsv_accel_1_noasync(RGBcolor_struct *in, HSVcolor_struct *out, int image_size)
{
    sds_sim::accel_call call("rgb_to_hsv_accel");
    call.start_command(4);
    call.zero_copy_in("in", in, 4LL * image_size);
    call.zero_copy_out("out", out, 4LL * image_size);
    call.scalar("image_size", 4);
    rgb_to_hsv_accel(in, out, image_size);
    call.done();
}
