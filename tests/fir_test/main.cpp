// fir_test: filters 512 random samples with an 11-tap FIR filter, in software
// and on the accelerator's shift register, and compares the two outputs
// without printing where they differ.
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

#include <iostream>

#include "fir.h"
#include "harness.h"
#include "sds_lib.h"
#include "test_run.h"

#define N 512

static const int taps[N_TAPS] = {53, 0, -91, 0, 313, 500, 313, 0, -91, 0, 53};

// The software form of the filter: every output reads up to N_TAPS samples
// back from the array; samples before the first count as absent. Products and
// sums wrap in 32 bits.
void fir(int *y, int *x, int *coeff, int length)
{
    for (int i = 0; i < length; i++) {
        uint32_t acc = 0;
        for (int k = 0; k <= i && k < N_TAPS; k++)
            acc += (uint32_t)coeff[k] * (uint32_t)x[i - k];
        y[i] = (int)acc;
    }
}

// For looking at a signal by hand; the test itself does not print one.
void print_signal(int *signal, int length)
{
    for (int i = 0; i < length; i++)
        printf("%d ", signal[i]);
    printf("\n");
}

// A silent comparison; the test does its own inline.
bool verify(int *gold, int *out, int length)
{
    for (int i = 0; i < length; i++)
        if (gold[i] != out[i])
            return false;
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
    start_Microblaze();
    wait_Microblaze();

    int *signal = (int *)sds_alloc(N * sizeof(int));
    int *coeff = (int *)sds_alloc(N_TAPS * sizeof(int));
    int *hw_out = (int *)sds_alloc(N * sizeof(int));
    int *sw_out = (int *)malloc(N * sizeof(int));
    if (!signal || !coeff || !hw_out || !sw_out) {
        std::cout << "TEST FAILED : Failed to allocate memory" << std::endl;
        return -1;
    }

    for (int k = 0; k < N_TAPS; k++)
        coeff[k] = taps[k];
    for (int i = 0; i < N; i++) {
        signal[i] = rand();
        hw_out[i] = 0;
    }

    uint64_t t0 = sds_clock_counter();
    fir(sw_out, signal, coeff, N);
    uint64_t t1 = sds_clock_counter();
    uint64_t sw_cycles = t1 - t0;

    t0 = sds_clock_counter();
    _p0_fir_shift_register_accel_1_noasync(signal, coeff, hw_out, N);
    t1 = sds_clock_counter();
    uint64_t hw_cycles = t1 - t0;

    bool pass = true;
    for (int i = 0; i < N; i++) {
        if (sw_out[i] != hw_out[i]) {
            pass = false;
            break;
        }
    }

    std::cout << SW_CYCLES_LINE << sw_cycles << std::endl;
    std::cout << HW_CYCLES_LINE << hw_cycles << std::endl;
    std::cout << SPEED_UP_LINE << speed_up(sw_cycles, hw_cycles) << std::endl;
    std::cout << EMULATION_NOTE << std::endl;

    sds_free(signal);
    sds_free(coeff);
    sds_free(hw_out);
    free(sw_out);
    std::cout << "TEST " << (pass ? "PASSED" : "FAILED") << std::endl;

    tear_down(mem_fd, &Mutex_map, &Mb_map);
    return pass ? 0 : -1;
}
