// vadd_wide_test: adds two vectors of 8192 two-int records on the
// accelerator and checks the 16384 sums word by word against the
// processor's own.
#include <stdint.h>

#include <iostream>

#include "harness.h"
#include "sds_lib.h"
#include "test_run.h"
#include "vector_addition.h"

#define RECORDS 8192
// Each record holds two ints, so the arrays are filled and checked as twice as many words.
#define WORDS (2 * RECORDS)

// Word j of a record array: first of record j / 2 for even j, second for odd.
static int &word(wide_dt_struct *v, int j)
{
    // Returns a reference so callers can assign through it: j = 5 gives v[2].second, j = 4
    // v[2].first.
    return j % 2 == 0 ? v[j / 2].first : v[j / 2].second;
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

    wide_dt_struct *a = (wide_dt_struct *)sds_alloc(RECORDS * sizeof(wide_dt_struct));
    wide_dt_struct *b = (wide_dt_struct *)sds_alloc(RECORDS * sizeof(wide_dt_struct));
    wide_dt_struct *c = (wide_dt_struct *)sds_alloc(RECORDS * sizeof(wide_dt_struct));
    // reference comes from sds_alloc like the other three, so it too is released with sds_free.
    wide_dt_struct *reference = (wide_dt_struct *)sds_alloc(RECORDS * sizeof(wide_dt_struct));
    if (!a || !b || !c || !reference) {
        std::cout << "TEST FAILED: Failed to allocate Memory" << std::endl;
        return -1;
    }

    // The two rand calls for word j fill the same field of record j / 2 in a and b, alternating
    // first and second as j steps.
    for (int j = 0; j < WORDS; j++) {
        word(a, j) = rand();
        word(b, j) = rand();
        word(reference, j) = wrap_add(word(a, j), word(b, j));
        word(c, j) = 0;
    }

    uint64_t t0 = sds_clock_counter();
    // The accelerator takes the record count, not the word count.
    _p0_vadd_accel_1_noasync(a, b, c, RECORDS);
    uint64_t t1 = sds_clock_counter();

    std::cout << HW_CYCLES_LINE << t1 - t0 << std::endl;
    bool pass = true;
    // The first differing word is reported by its word index, not its record index, and the scan
    // stops there.
    for (int j = 0; j < WORDS; j++) {
        if (word(c, j) != word(reference, j)) {
            report_mismatch(j, word(reference, j), word(c, j));
            pass = false;
            break;
        }
    }

    sds_free(a);
    sds_free(b);
    sds_free(c);
    sds_free(reference);
    std::cout << "TEST " << (pass ? "PASSED" : "FAILED") << std::endl;

    // Teardown follows either outcome; a mismatch shows only in the printed line and the return
    // value -1.
    tear_down(mem_fd, &Mutex_map, &Mb_map);
    return pass ? 0 : -1;
}
