// vec_incr_test: adds 10 to each of 2048 ints on the accelerator and checks
// the results against the processor's own. It leaves the memory device and
// its mappings open until the process ends.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <iostream>

#include "harness.h"
#include "sds_lib.h"
#include "test_run.h"
#include "vec_incr.h"

#define N 2048
#define INC_VALUE 10

// The software form of the increment; main computes the same inline.
void vec_incr_golden(int *in, int *out, int size, int inc_value)
{
    for (int i = 0; i < size; i++)
        out[i] = wrap_add(in[i], inc_value);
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

    int *in = (int *)sds_alloc(N * sizeof(int));
    int *out = (int *)sds_alloc(N * sizeof(int));
    int *reference = (int *)malloc(N * sizeof(int));
    if (!in || !out || !reference) {
        std::cout << "TEST FAILED : Failed to allocate memory" << std::endl;
        return -1;
    }

    for (int i = 0; i < N; i++) {
        in[i] = i;
        out[i] = 0;
    }
    memset(reference, 0, N * sizeof(int));

    uint64_t t0 = sds_clock_counter();
    _p0_vec_incr_accel_1_noasync(in, out, N, INC_VALUE);
    uint64_t t1 = sds_clock_counter();

    for (int i = 0; i < N; i++)
        reference[i] = wrap_add(in[i], INC_VALUE);

    std::cout << HW_CYCLES_LINE << t1 - t0 << std::endl;
    bool pass = compare_results(reference, out, N);

    sds_free(in);
    sds_free(out);
    free(reference);
    if (pass) {
        std::cout << "All Hardware results match CPU results! " << std::endl;
        std::cout << "TEST PASSED." << std::endl;
    } else {
        std::cout << "TEST FAILED." << std::endl;
    }

    return pass ? 0 : -1;
}
