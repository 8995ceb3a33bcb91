/*
 * Computes the speed-up ratio and checks result arrays for the compute programs; each check stops
 * at its first mismatch and prints it, in one of two formats.
 */
#include "test_run.h"

#include <iostream>

double speed_up(uint64_t sw_cycles, uint64_t hw_cycles)
{
    // Both counts are converted before dividing, so 3000 over 1000 gives 3.0 rather than an
    // integer quotient.
    return (double)sw_cycles / (double)hw_cycles;
}

void report_mismatch(int index, int expected, int actual, const char *actual_label)
{
    std::cout << "Error: Result mismatch" << std::endl;
    std::cout << "i = " << index << " CPU result = " << expected << actual_label << actual << std::endl;
}

bool compare_results(const int *expected, const int *actual, int n, const char *actual_label)
{
    // An n of zero or less skips the loop and counts as a match.
    for (int i = 0; i < n; i++) {
        if (expected[i] != actual[i]) {
            report_mismatch(i, expected[i], actual[i], actual_label);
            return false;
        }
    }
    return true;
}

bool matches_expected(const int *expected, const int *actual, int n)
{
    for (int i = 0; i < n; i++) {
        if (expected[i] != actual[i]) {
            std::cout << "Result Mismatch at index=" << i << " Expected=" << expected[i] << " Actual=" << actual[i]
                      << "\n";
            return false;
        }
    }
    return true;
}
