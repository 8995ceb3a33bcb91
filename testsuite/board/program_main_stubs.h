// Lets a kernel unit test include a board program's main.cpp for the
// references and check routines defined there:
//
//     #define main fir_test_main
//     #include "../../tests/fir_test/main.cpp"
//     #undef main
//
// The renamed main never runs. The harness and runtime calls it makes are
// defined here only so that the test links without a board; each ends the
// test program if it is reached after all. A test program includes this
// header once, before the programs, and defines the generated calls of the
// kernels it includes with ABORT_IF_CALLED.
#pragma once

#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

#include "harness.h"
#include "sds_lib.h"
#include "test_run.h"

#define ABORT_IF_CALLED                                                     \
    {                                                                       \
        fprintf(stderr, "%s is not available without a board\n", __func__); \
        abort();                                                            \
    }

int bring_up(int *, mem_mapping *, mem_mapping *) ABORT_IF_CALLED
int load_firmware(void *) ABORT_IF_CALLED
void start_Microblaze() ABORT_IF_CALLED
void wait_Microblaze() ABORT_IF_CALLED
void tear_down(int, mem_mapping *, mem_mapping *) ABORT_IF_CALLED
void *sds_alloc(size_t) ABORT_IF_CALLED
void sds_free(void *) ABORT_IF_CALLED
unsigned long long sds_clock_counter(void) ABORT_IF_CALLED
double speed_up(uint64_t, uint64_t) ABORT_IF_CALLED
void report_mismatch(int, int, int, const char *) ABORT_IF_CALLED
bool compare_results(const int *, const int *, int, const char *) ABORT_IF_CALLED
