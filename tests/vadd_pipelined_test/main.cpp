// vadd_pipelined_test: adds two vectors of 1024 random ints on a pipelined
// accelerator that reaches the arrays in place, and checks every sum against
// the processor's own.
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
    // Any setup step that fails ends the test with that step's own status, before anything is
    // allocated.
    if (int status = bring_up(&mem_fd, &Mutex_map, &Mb_map))
        return status;
    if (int status = load_firmware(Mb_map.virt))
        return status;
    start_Microblaze();
    wait_Microblaze();

    // a, b and c come from sds_alloc so the accelerator can reach them in place; only the
    // processor reads reference, so plain malloc serves.
    int *a = (int *)sds_alloc(N * sizeof(int));
    int *b = (int *)sds_alloc(N * sizeof(int));
    int *c = (int *)sds_alloc(N * sizeof(int));
    int *reference = (int *)malloc(N * sizeof(int));
    if (!a || !b || !c || !reference) {
        std::cout << "TEST FAILED : Failed to allocate memory" << std::endl;
        return -1;
    }

    for (int i = 0; i < N; i++) {
        a[i] = rand();
        b[i] = rand();
        reference[i] = wrap_add(a[i], b[i]);
        // c starts at zero, so an element the accelerator leaves unwritten fails the check unless
        // its expected sum is 0.
        c[i] = 0;
    }

    // Only the blocking accelerator call lies between the two counter reads, so the printed count
    // covers it alone.
    uint64_t t0 = sds_clock_counter();
    _p0_vadd_pipelined_accel_1_noasync(a, b, c, N);
    uint64_t t1 = sds_clock_counter();

    bool pass = matches_expected(reference, c, N);
    std::cout << HW_CYCLES_LINE << t1 - t0 << std::endl;

    sds_free(a);
    sds_free(b);
    sds_free(c);
    free(reference);
    std::cout << "TEST " << (pass ? "PASSED" : "FAILED") << std::endl;

    // Teardown runs on a pass and on a failure alike; only the return value, 0 or -1, tells them
    // apart.
    tear_down(mem_fd, &Mutex_map, &Mb_map);
    return pass ? 0 : -1;
}
