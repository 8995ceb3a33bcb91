// mmult_dma_test: 1000 times, multiplies two 32 x 32 matrices of random ints
// on the accelerator, whose arrays travel by simple DMA, checks the product
// against the processor's own and reports the average cycle counts of both.
#include <stdint.h>
#include <stdlib.h>

#include <iostream>

#include "harness.h"
#include "mmult.h"
#include "sds_lib.h"
#include "test_run.h"

#define N 32
#define NUM_TESTS 1000

// out += in_A x in_B, term by term into the result in memory.
void m_softwareGold(int *in_A, int *in_B, int *out, int dim)
{
    for (int i = 0; i < dim; i++)
        for (int j = 0; j < dim; j++)
            for (int k = 0; k < dim; k++)
                out[i * dim + j] = wrap_add(out[i * dim + j], wrap_mul(in_A[i * dim + k], in_B[k * dim + j]));
}

int main()
{
    int mem_fd;
    mem_mapping Mutex_map, Mb_map;
    if (int status = bring_up(&mem_fd, &Mutex_map, &Mb_map))
        return status;
    if (int status = load_firmware(Mb_map.virt))
        return status;
    start_Microblaze();
    wait_Microblaze();

    int *A = (int *)sds_alloc(N * N * sizeof(int));
    int *B = (int *)sds_alloc(N * N * sizeof(int));
    int *H = (int *)sds_alloc(N * N * sizeof(int));
    int *W = (int *)malloc(N * N * sizeof(int));
    if (!A || !B || !H || !W) {
        std::cout << "TEST FAILED : Failed to allocate memory" << std::endl;
        return -1;
    }

    bool pass = true;
    uint64_t hw_cycles = 0, sw_cycles = 0;
    for (int run = 0; run < NUM_TESTS; run++) {
        for (int k = 0; k < N * N; k++) {
            A[k] = rand();
            B[k] = rand();
            W[k] = H[k] = 0;
        }

        uint64_t t0 = sds_clock_counter();
        _p0_mmult_accel_1_noasync(A, B, H, N);
        uint64_t t1 = sds_clock_counter();
        hw_cycles += t1 - t0;

        t0 = sds_clock_counter();
        m_softwareGold(A, B, W, N);
        t1 = sds_clock_counter();
        sw_cycles += t1 - t0;

        // A faulty run reports its first mismatch; the next run follows.
        if (!compare_results(W, H, N * N))
            pass = false;
    }

    uint64_t sw_average = sw_cycles / NUM_TESTS, hw_average = hw_cycles / NUM_TESTS;
    std::cout << AVERAGE_SW_RUNS_LINE << sw_average << std::endl;
    std::cout << AVERAGE_HW_RUNS_LINE << hw_average << std::endl;
    std::cout << SPEED_UP_LINE << speed_up(sw_average, hw_average) << std::endl;
    std::cout << EMULATION_NOTE << std::endl;

    sds_free(A);
    sds_free(B);
    sds_free(H);
    free(W);
    std::cout << "TEST " << (pass ? "PASSED" : "FAILED") << std::endl;

    tear_down(mem_fd, &Mutex_map, &Mb_map);
    return pass ? 0 : -1;
}
