// What the system compiler's generated code does for one call of a hardware
// function, on the simulated board: it sends the start command, records every
// argument transfer (its data mover and byte count) in the runtime's trace,
// checks that the arrays the data mover reaches by physical address really are
// physically contiguous, lets the caller run the kernel's software form in
// place of the accelerator, and on completion applies the board's injected
// accelerator faults to the output.
//
// A generated call (platform/generated/<program>.cpp) reads like the
// accelerator's interface table:
//
//     void _p0_vadd_hw_1_noasync(int *a, int *b, int *c, int len)
//     {
//         sds_sim::accel_call call("vadd_hw");
//         call.start_command(4);
//         call.dma_to_accel("a", a, 4LL * len);
//         call.dma_to_accel("b", b, 4LL * len);
//         call.scalar("len", 4);
//         call.dma_from_accel("c", c, 4LL * len);
//         vadd_hw(a, b, c, len);
//         call.done();
//     }
#pragma once

#include <cstddef>

namespace sds_sim {

class accel_call {
public:
    explicit accel_call(const char *function);
    accel_call(const accel_call &) = delete;
    accel_call &operator=(const accel_call &) = delete;

    // The command word(s) sent to the accelerator's control port.
    void start_command(long long bytes);
    // A scalar argument written to the accelerator's register (4 bytes, one
    // byte for a char).
    void scalar(const char *arg, long long bytes);

    // Simple DMA and zero-copy movers reach memory by physical address: the
    // array must lie inside one buffer from sds_alloc/sds_alloc_non_cacheable
    // or inside memory registered with sds_mmap.
    void dma_to_accel(const char *arg, const void *data, long long bytes);
    void dma_from_accel(const char *arg, void *data, long long bytes);
    void zero_copy_in(const char *arg, const void *data, long long bytes);
    void zero_copy_out(const char *arg, void *data, long long bytes);
    // Scatter-gather DMA follows the pages itself: any memory will do.
    void sg_dma_to_accel(const char *arg, const void *data, long long bytes);
    void sg_dma_from_accel(const char *arg, void *data, long long bytes);
    // An argument carried over a direct connection between two accelerators;
    // nothing reaches memory.
    void direct(const char *arg);

    // The accelerator has finished: the first output array declared above is
    // where an injected corrupted word lands.
    void done();

private:
    void transfer(const char *kind, const char *arg, long long bytes);
    void output(void *data, long long bytes);

    const char *function_;
    unsigned long seq_;
    void *out_ = nullptr;
    long long outBytes_ = 0;
};

}  // namespace sds_sim
