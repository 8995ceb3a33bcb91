// The optical-flow pipeline on one 1080p frame pair, and one frame copy for
// scale. The intermediate buffers are allocated by the first call and reused.
#include <benchmark/benchmark.h>

#include <math.h>
#include <stddef.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

// The kernel file in a namespace of its own, beside the other programs'.
namespace optflow {
#include "optical_flow_test/optflow_hls.cpp"
}

namespace {

const int W = 1920, H = 1080;

// A textured frame pair, the second moved one pixel right: every stage does
// its full work (no zero determinants, no flow-free shortcuts).
struct FramePair {
    std::vector<uint16_t> f0, f1, out;
    FramePair() : f0(size_t(W) * H), f1(f0.size()), out(f0.size()) {
        for (int r = 0; r < H; r++)
            for (int c = 0; c < W; c++) {
                auto luma = [&](int x) { return (unsigned)((x * 7 + r * 13 + (x * r) % 31) & 0xFF); };
                f0[size_t(r) * W + c] = uint16_t(0x8000 | luma(c));
                f1[size_t(r) * W + c] = uint16_t(0x8000 | luma(c - 1));
            }
    }
};

void BM_OptflowFramePair(benchmark::State &state) {
    FramePair p;
    // The first call allocates the intermediate buffers and takes their page
    // faults; the figure is that of the calls after it.
    optflow::fpga_optflow(p.f0.data(), p.f1.data(), p.out.data(), H, W, W, 10.0f);
    for (auto _ : state) {
        int status = optflow::fpga_optflow(p.f0.data(), p.f1.data(), p.out.data(), H, W, W, 10.0f);
        benchmark::DoNotOptimize(status);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_OptflowFramePair)->Unit(benchmark::kMillisecond);

// One 1080p frame of CY16 words (4147200 bytes) copied once.
void BM_OptflowFrameCopy(benchmark::State &state) {
    FramePair p;
    for (auto _ : state) {
        memcpy(p.out.data(), p.f0.data(), p.f0.size() * sizeof(uint16_t));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_OptflowFrameCopy)->Unit(benchmark::kMillisecond);

}  // namespace
