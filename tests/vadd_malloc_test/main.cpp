// vadd_malloc_test: adds two vectors of 1024 random ints on the accelerator,
// every array on the heap and moved by scatter-gather DMA, and checks every
// sum against the processor's own.
#include <stdint.h>
#include <stdlib.h>

#include <iostream>

#include "harness.h"
#include "sds_lib.h"
#include "test_run.h"
#include "vadd.h"

#define N 1024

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

    int *a = (int *)malloc(N * sizeof(int));
    int *b = (int *)malloc(N * sizeof(int));
    int *reference = (int *)malloc(N * sizeof(int));
    int *c = (int *)malloc(N * sizeof(int));
    if (!a || !b || !reference || !c) {
        std::cout << "TEST FAILED: Failed to allocate Memory" << std::endl;
        return -1;
    }

    for (int i = 0; i < N; i++) {
        a[i] = rand();
        b[i] = rand();
        reference[i] = wrap_add(a[i], b[i]);
        c[i] = 0;
    }

    uint64_t t0 = sds_clock_counter();
    _p0_vadd_hw_1_noasync(a, b, c, N);
    uint64_t t1 = sds_clock_counter();

    std::cout << HW_CYCLES_LINE << t1 - t0 << std::endl;
    bool pass = matches_expected(reference, c, N);

    free(a);
    free(b);
    free(c);
    free(reference);
    std::cout << "TEST " << (pass ? "PASSED" : "FAILED") << std::endl;

    tear_down(mem_fd, &Mutex_map, &Mb_map);
    return pass ? 0 : 1;
}
