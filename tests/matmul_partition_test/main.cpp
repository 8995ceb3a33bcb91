// matmul_partition_test: multiplies two 32 x 32 matrices on an accelerator
// that keeps its operands in partitioned local memory, checks the product
// against the processor's own and reports both cycle counts. Its reset pulse
// and handshake wait report themselves with "Done." lines of their own.
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

#include <iostream>

#include "harness.h"
#include "matmul.h"
#include "sds_lib.h"
#include "test_run.h"

#define N 32

// out += in1 x in2, term by term into the result in memory.
void matmul(int *out, int *in1, int *in2, int n)
{
    for (int i = 0; i < n; i++)
        for (int j = 0; j < n; j++)
            for (int k = 0; k < n; k++)
                out[i * n + j] = wrap_add(out[i * n + j], wrap_mul(in1[i * n + k], in2[k * n + j]));
}

// Reports the first index where out differs from gold.
static bool verify(int *gold, int *out, int size)
{
    for (int i = 0; i < size; i++) {
        if (out[i] != gold[i]) {
            printf("Mismatch %d: gold: %d hardware: %d\n", i, gold[i], out[i]);
            return false;
        }
    }
    return true;
}

int main()
{
    int mem_fd;
    mem_mapping Mutex_map, Mb_map;
    if (int status = bring_up(&mem_fd, &Mutex_map, &Mb_map))
        return status;
    if (int status = load_firmware(Mb_map.virt))
        return status;
    pulse_reset("Reset for 1 sec. ... ", "Done.\n");
    wait_for_handshake("ARMCPU0: MB0 reset removed, ARM waiting ... ",
                       "Done.\n\rARMCPU0: MB0 indicates - running ...\n\r");

    int *in1 = (int *)sds_alloc(N * N * sizeof(int));
    int *in2 = (int *)sds_alloc(N * N * sizeof(int));
    int *out = (int *)sds_alloc(N * N * sizeof(int));
    int *gold = (int *)malloc(N * N * sizeof(int));
    if (!in1 || !in2 || !out || !gold) {
        std::cout << "TEST FAILED : Failed to allocate memory" << std::endl;
        return -1;
    }

    for (int i = 0; i < N * N; i++) {
        in1[i] = i;
        in2[i] = 2 * i;
        out[i] = 0;
        gold[i] = 0;
    }

    uint64_t t0 = sds_clock_counter();
    matmul(gold, in1, in2, N);
    uint64_t t1 = sds_clock_counter();

    uint64_t t2 = sds_clock_counter();
    _p0_matmul_partition_accel_1_noasync(in1, in2, out, N);
    uint64_t t3 = sds_clock_counter();

    bool pass = verify(gold, out, N * N);

    std::cout << SW_CYCLES_LINE << t1 - t0 << std::endl;
    std::cout << HW_CYCLES_LINE << t3 - t2 << std::endl;
    std::cout << SPEED_UP_LINE << speed_up(t1 - t0, t3 - t2) << std::endl;

    sds_free(in1);
    sds_free(in2);
    sds_free(out);
    free(gold);
    std::cout << "TEST " << (pass ? "PASSED" : "FAILED") << std::endl;

    tear_down(mem_fd, &Mutex_map, &Mb_map);
    return pass ? 0 : -1;
}
