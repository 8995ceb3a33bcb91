// mmult_systolic_test: multiplies two 6 x 6 matrices on a systolic
// accelerator, checks the product against the processor's own and reports
// both cycle counts. It releases the board before it gives its verdict.
#include <stdint.h>
#include <stdlib.h>

#include <iostream>

#include "harness.h"
#include "mmult.h"
#include "sds_lib.h"
#include "test_run.h"

#define N 6

// out += in_A x in_B for 6 x 6 matrices, term by term into the result in
// memory.
void m_softwareGold(int *in_A, int *in_B, int *out)
{
    for (int i = 0; i < N; i++)
        for (int j = 0; j < N; j++)
            for (int k = 0; k < N; k++)
                out[i * N + j] = wrap_add(out[i * N + j], wrap_mul(in_A[i * N + k], in_B[k * N + j]));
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

    int *a = (int *)sds_alloc(N * N * sizeof(int));
    int *b = (int *)sds_alloc(N * N * sizeof(int));
    int *c = (int *)sds_alloc(N * N * sizeof(int));
    int *sw_c = (int *)malloc(N * N * sizeof(int));
    if (!a || !b || !c || !sw_c) {
        std::cout << "TEST FAILED : Failed to allocate memory" << std::endl;
        return -1;
    }

    for (int i = 0; i < N * N; i++) {
        a[i] = i % 10;
        b[i] = i % 10;
        c[i] = 0;
        sw_c[i] = 0;
    }

    uint64_t t0 = sds_clock_counter();
    _p0_mmult_accel_1_noasync(a, b, c, N, N, N);
    uint64_t t1 = sds_clock_counter();

    uint64_t t2 = sds_clock_counter();
    m_softwareGold(a, b, sw_c);
    uint64_t t3 = sds_clock_counter();

    std::cout << HW_CYCLES_LINE << t1 - t0 << std::endl;
    std::cout << SW_CYCLES_LINE << t3 - t2 << std::endl;
    std::cout << SPEED_UP_LINE << speed_up(t3 - t2, t1 - t0) << std::endl;

    bool pass = compare_results(sw_c, c, N * N);

    sds_free(a);
    sds_free(b);
    sds_free(c);
    free(sw_c);

    tear_down(mem_fd, &Mutex_map, &Mb_map);
    std::cout << (pass ? "TEST PASSED." : "TEST FAILED.") << std::endl;
    return pass ? 0 : -1;
}
