// The noise-reduction program's two kernels on one 1080p frame each, and one
// plain copy of a frame for scale: what one frame of video_nr_sobel_test costs
// in its software form. Frames and output are allocated and touched once,
// before timing.
#include <benchmark/benchmark.h>

#include <stdint.h>
#include <string.h>

#include <vector>

#include "ap_video.h"

// The kernel files in a namespace of their own, beside the other programs'.
namespace nr {
#include "video_nr_sobel_test/manr.cpp"
#include "video_nr_sobel_test/sobel_filter.cpp"
}

namespace {

const size_t WORDS = size_t(nr::FRAME_ROWS) * nr::FRAME_COLS;

// A textured frame and its successor moved one pixel right with a little
// noise: the motion takes many values, so the gains vary as in a real video.
struct Frames {
    std::vector<uint16_t> cur, prev, tmp, out;
    Frames() : cur(WORDS), prev(WORDS), tmp(WORDS), out(WORDS) {
        uint32_t s = 1;
        for (int r = 0; r < nr::FRAME_ROWS; r++)
            for (int c = 0; c < nr::FRAME_COLS; c++) {
                auto luma = [&](int x) { return (unsigned)((x * 7 + r * 13 + (x * r) % 31) & 0xFF); };
                s = s * 1103515245u + 12345u;
                size_t i = size_t(r) * nr::FRAME_COLS + c;
                prev[i] = uint16_t(luma(c) << 8 | (c & 0xFF));
                cur[i] = uint16_t((luma(c - 1) ^ ((s >> 16) & 7)) << 8 | (c & 0xFF));
            }
    }
};

void BM_NrManr(benchmark::State &state) {
    Frames f;
    for (auto _ : state) {
        nr::manr(4, f.cur.data(), f.prev.data(), f.tmp.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_NrManr)->Unit(benchmark::kMillisecond);

void BM_NrSobelFilter(benchmark::State &state) {
    Frames f;
    nr::manr(4, f.cur.data(), f.prev.data(), f.tmp.data());
    for (auto _ : state) {
        nr::sobel_filter(f.tmp.data(), f.out.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_NrSobelFilter)->Unit(benchmark::kMillisecond);

// The pair as the program calls it per frame.
void BM_NrManrThenSobel(benchmark::State &state) {
    Frames f;
    for (auto _ : state) {
        nr::manr(4, f.cur.data(), f.prev.data(), f.tmp.data());
        nr::sobel_filter(f.tmp.data(), f.out.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_NrManrThenSobel)->Unit(benchmark::kMillisecond);

// One frame of YC words (4147200 bytes) copied once: the floor.
void BM_NrFrameCopy(benchmark::State &state) {
    Frames f;
    for (auto _ : state) {
        memcpy(f.out.data(), f.cur.data(), WORDS * sizeof(uint16_t));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_NrFrameCopy)->Unit(benchmark::kMillisecond);

}  // namespace
