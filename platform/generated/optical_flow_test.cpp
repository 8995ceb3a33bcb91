// Generated code of optical_flow_test. The system compiler turns the top
// function fpga_optflow into its hardware form: six accelerators chained by
// direct streams. The first five are only started: partition 0 loaded, the
// start command sent and waited for, then their argument transfers sent
// without waiting. The sixth, writeMatRows, is called blocking; it receives
// the output frame and waits for all nineteen transfers of the six. The
// arrays between the stages never reach memory.
//
// The program is linked with --wrap=fpga_optflow, so its call lands here.
// With no accelerators, the software form of the whole pipeline computes
// inside the blocking call what the six would have.
#include <stdint.h>

#include "optflow_hls.h"
#include "sds_accel.h"
#include "sds_lib.h"

extern "C" int __real_fpga_optflow(uint16_t *frame0, uint16_t *frame1, uint16_t *framef, int height, int width,
                                   int stride, float clip_flowmag);

namespace {

const int TRANSFERS = 19;  // of the six stages, start commands not counted
cf_request_handle_t requests[TRANSFERS];
int pending;

// Ports are named "<accelerator instance>.<argument>".
void send(const char *port, const void *data, size_t bytes)
{
    cf_port_send_t p = {port};
    cf_send_i(&p, data, bytes, &requests[pending++]);
}

// Loads the partition, sends the accelerator's start command and waits for it.
void start(const char *command_port)
{
    static const uint32_t start_seq = 0;
    switch_to_next_partition(0);
    cf_port_send_t p = {command_port};
    cf_request_handle_t request;
    cf_send_i(&p, &start_seq, sizeof start_seq, &request);
    cf_wait(request);
}

long long frame_bytes(int height, int stride)
{
    return height > 0 && stride > 0 ? 2LL * height * stride : 0;
}

}  // namespace

extern "C" int __wrap_fpga_optflow(uint16_t *frame0, uint16_t *frame1, uint16_t *framef, int height, int width,
                                   int stride, float clip_flowmag)
{
    pending = 0;
    start("readMatRows_2.cmd");
    send("readMatRows_2.matB", frame0, (size_t)frame_bytes(height, stride));
    send("readMatRows_2.height", &height, 4);
    send("readMatRows_2.width", &width, 4);
    send("readMatRows_2.stride", &stride, 4);
    start("readMatRows_1.cmd");
    send("readMatRows_1.matB", frame1, (size_t)frame_bytes(height, stride));
    send("readMatRows_1.height", &height, 4);
    send("readMatRows_1.width", &width, 4);
    send("readMatRows_1.stride", &stride, 4);
    start("computeSum_1.cmd");
    send("computeSum_1.height", &height, 4);
    send("computeSum_1.width", &width, 4);
    start("computeFlow_1.cmd");
    send("computeFlow_1.height", &height, 4);
    send("computeFlow_1.width", &width, 4);
    start("getOutPix_1.cmd");
    send("getOutPix_1.height", &height, 4);
    send("getOutPix_1.width", &width, 4);
    send("getOutPix_1.clip_flowmag", &clip_flowmag, 4);

    // writeMatRows through its blocking call, _p0_writeMatRows_1_noasync,
    // written out here: it returns when every transfer has completed.
    switch_to_next_partition(0);
    sds_sim::accel_call call("writeMatRows");
    call.start_command(4);
    call.scalar("height", 4);
    call.scalar("width", 4);
    call.scalar("stride", 4);
    call.dma_from_accel("dst", framef, frame_bytes(height, stride));
    int status = __real_fpga_optflow(frame0, frame1, framef, height, width, stride, clip_flowmag);
    for (int k = 0; k < pending; k++)
        cf_wait(requests[k]);
    call.done();
    return status;
}
