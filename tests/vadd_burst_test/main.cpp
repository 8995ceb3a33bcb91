// vadd_burst_test: adds two vectors of 4096 ints on an accelerator that
// moves them in bursts of 1024, and checks every sum against the processor's
// own. It loads no firmware, and tears down only after a pass.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <iostream>

#include "harness.h"
#include "sds_lib.h"
#include "test_run.h"
#include "vector_addition.h"

#define N 4096

// The software form of the addition; main computes the same inline.
void vadd_sw(int *a, int *b, int *c, int len)
{
    for (int i = 0; i < len; i++)
        c[i] = wrap_add(a[i], b[i]);
}

int main()
{
    int mem_fd;
    mem_mapping Mutex_map, Mb_map;
    if (int status = bring_up(&mem_fd, &Mutex_map, &Mb_map))
        return status;
    start_Microblaze();
    wait_Microblaze();

    int *a = (int *)sds_alloc(N * sizeof(int));
    int *b = (int *)sds_alloc(N * sizeof(int));
    int *c = (int *)sds_alloc(N * sizeof(int));
    int *reference = (int *)malloc(N * sizeof(int));
    if (!a || !b || !c || !reference) {
        std::cout << "TEST FAILED : Failed to allocate memory" << std::endl;
        return -1;
    }

    for (int i = 0; i < N; i++) {
        a[i] = i;
        b[i] = i * i;
        c[i] = 0;
    }
    memset(reference, 0, N * sizeof(int));
    for (int i = 0; i < N; i++)
        reference[i] = wrap_add(a[i], b[i]);

    uint64_t t0 = sds_clock_counter();
    _p0_vadd_accel_1_noasync(a, b, c, N);
    uint64_t t1 = sds_clock_counter();

    std::cout << HW_CYCLES_LINE << t1 - t0 << std::endl;
    bool pass = compare_results(reference, c, N);

    sds_free(a);
    sds_free(b);
    sds_free(c);
    free(reference);
    if (!pass) {
        std::cout << "TEST FAILED" << std::endl;
        return 1;
    }
    std::cout << "TEST PASSED" << std::endl;

    tear_down(mem_fd, &Mutex_map, &Mb_map);
    return 0;
}
