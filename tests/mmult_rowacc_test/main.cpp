// mmult_rowacc_test: multiplies two 32 x 32 matrices on an accelerator that
// builds each row of the product in an accumulator, checks the product
// against the processor's own and reports both cycle counts. After a failed
// check it leaves the board as it is.
#include <stdint.h>
#include <stdlib.h>

#include <iostream>

#include "harness.h"
#include "mmult.h"
#include "sds_lib.h"
#include "test_run.h"

#define N 32

// out += in_A x in_B for 32 x 32 matrices, term by term into the result in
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

    int *in1 = (int *)sds_alloc(N * N * sizeof(int));
    int *in2 = (int *)sds_alloc(N * N * sizeof(int));
    int *out = (int *)sds_alloc(N * N * sizeof(int));
    int *sw_out = (int *)malloc(N * N * sizeof(int));
    if (!in1 || !in2 || !out || !sw_out) {
        std::cout << "TEST FAILED : Failed to allocate memory" << std::endl;
        return -1;
    }

    for (int i = 0; i < N * N; i++) {
        in1[i] = i;
        in2[i] = i * i;
        out[i] = 0;
        sw_out[i] = 0;
    }

    uint64_t t0 = sds_clock_counter();
    _p0_mmult_accel_1_noasync(in1, in2, out, N);
    uint64_t t1 = sds_clock_counter();

    uint64_t t2 = sds_clock_counter();
    m_softwareGold(in1, in2, sw_out);
    uint64_t t3 = sds_clock_counter();

    std::cout << SW_CYCLES_LINE << t3 - t2 << std::endl;
    std::cout << HW_CYCLES_LINE << t1 - t0 << std::endl;
    std::cout << SPEED_UP_LINE << speed_up(t3 - t2, t1 - t0) << std::endl;
    std::cout << EMULATION_NOTE << std::endl;

    bool pass = compare_results(sw_out, out, N * N);

    sds_free(in1);
    sds_free(in2);
    sds_free(out);
    free(sw_out);

    if (!pass) {
        std::cout << "TEST FAILED." << std::endl;
        return 1;
    }
    std::cout << "TEST PASSED." << std::endl;
    tear_down(mem_fd, &Mutex_map, &Mb_map);
    return 0;
}
