// Generated calls of video_nr_sobel_test: manr and sobel_filter chained by a
// direct connection. manr's call sends the strength and both input frames
// (scatter-gather DMA) and returns without waiting; sobel_filter's call
// receives the output frame and waits for the transfers of both. With no
// accelerators the software forms hand the intermediate frame over in the
// caller's buffer, which on the board is never touched.
#include <stdint.h>

#include "manr.h"
#include "sds_accel.h"
#include "sobel_filter.h"

void _p0_manr_1_noasync(unsigned char nr_strength, const uint16_t *yc_in, const uint16_t *yc_in_prev,
                        uint16_t *yc_out)
{
    sds_sim::accel_call call("manr");
    call.start_command(4);
    call.scalar("nr_strength", 1);
    call.sg_dma_to_accel("yc_in", yc_in, FRAME_BYTES);
    call.sg_dma_to_accel("yc_in_prev", yc_in_prev, FRAME_BYTES);
    call.direct("yc_out");
    manr(nr_strength, yc_in, yc_in_prev, yc_out);
    call.done();
}

void _p0_sobel_filter_1_noasync(const uint16_t *yc_in, uint16_t *yc_out)
{
    sds_sim::accel_call call("sobel_filter");
    call.start_command(4);
    call.direct("yc_in");
    call.sg_dma_from_accel("yc_out", yc_out, FRAME_BYTES);
    sobel_filter(yc_in, yc_out);
    call.done();
}
