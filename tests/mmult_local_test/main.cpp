// mmult_local_test: multiplies two 32 x 32 matrices on an accelerator that
// works on local copies, and checks the product against the processor's own.
#include <stdint.h>
#include <stdlib.h>

#include <iostream>

#include "harness.h"
#include "mmult.h"
#include "sds_lib.h"
#include "test_run.h"

// N must stay within MAX_SIZE (32): a larger dim makes mmult_accel return without writing c.
#define N 32

// out = in_A x in_B, the computation of the accelerator.
void mmult_sw(int *in_A, int *in_B, int *out, int n)
{
    for (int i = 0; i < n; i++) {
        for (int j = 0; j < n; j++) {
            int sum = 0;
            for (int k = 0; k < n; k++)
                sum = wrap_add(sum, wrap_mul(in_A[i * n + k], in_B[k * n + j]));
            out[i * n + j] = sum;
        }
    }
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

    // The accelerator reaches a, b and c in place, so they come from sds_alloc; sw_c is only read
    // by the processor and comes from malloc.
    int *a = (int *)sds_alloc(N * N * sizeof(int));
    int *b = (int *)sds_alloc(N * N * sizeof(int));
    int *c = (int *)sds_alloc(N * N * sizeof(int));
    int *sw_c = (int *)malloc(N * N * sizeof(int));
    // A failed allocation returns at once, without freeing the buffers that were allocated or
    // tearing down.
    if (!a || !b || !c || !sw_c) {
        std::cout << "TEST FAILED: Failed to allocate memory" << std::endl;
        return -1;
    }

    for (int i = 0; i < N * N; i++) {
        a[i] = i;
        b[i] = i;
        // With c zeroed, a call that mmult_accel refuses leaves zeros in c, which the comparison
        // then catches.
        c[i] = 0;
        sw_c[i] = 0;
    }

    mmult_sw(a, b, sw_c, N);

    uint64_t t0 = sds_clock_counter();
    // The call blocks, so t1 - t0 spans the accelerator's whole run.
    _p0_mmult_accel_1_noasync(a, b, c, N);
    uint64_t t1 = sds_clock_counter();

    std::cout << HW_CYCLES_LINE << t1 - t0 << std::endl;

    bool pass = compare_results(sw_c, c, N * N);

    sds_free(a);
    sds_free(b);
    sds_free(c);
    free(sw_c);
    std::cout << "TEST " << (pass ? "PASSED." : "FAILED.") << "\n";

    // A pass and a failure both reach tear_down; only the early returns skip it.
    tear_down(mem_fd, &Mutex_map, &Mb_map);
    return pass ? 0 : -1;
}
