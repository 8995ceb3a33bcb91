// The report lines and checks that the compute programs share; each program
// writes them in its own order.
#pragma once

#include <stdint.h>

inline constexpr char SW_CYCLES_LINE[] = "Number of CPU cycles running application in software: ";
inline constexpr char HW_CYCLES_LINE[] = "Number of CPU cycles running application in hardware: ";
// vadd_noncached_test's name for the duration of its one call.
inline constexpr char AVERAGE_HW_CYCLES_LINE[] = "Average number of CPU cycles running application in hardware: ";
// The programs that average over 1000 runs.
inline constexpr char AVERAGE_SW_RUNS_LINE[] = "Number of average CPU cycles running application in software: ";
inline constexpr char AVERAGE_HW_RUNS_LINE[] = "Number of average CPU cycles running application in hardware: ";
inline constexpr char SPEED_UP_LINE[] = "Speed up: ";
inline constexpr char EMULATION_NOTE[] =
    "Note: Speed up is meaningful for real hardware execution only, not for emulation.";

// Software duration over hardware duration.
double speed_up(uint64_t sw_cycles, uint64_t hw_cycles);

// The two lines of an inline comparison's first mismatch.
void report_mismatch(int index, int expected, int actual, const char *actual_label = " Hardware result = ");

// The vector programs' check: true when the n values of actual match
// expected from index 0; reports the first mismatch (its line ends in "\n"
// without a flush) and returns false there.
bool matches_expected(const int *expected, const int *actual, int n);

// Compares n values from index 0; reports the first mismatch with
// report_mismatch and returns false there.
bool compare_results(const int *expected, const int *actual, int n,
                     const char *actual_label = " Hardware result = ");

// Kernels and references add and multiply 32-bit ints with two's-complement
// wrap-around.
inline int wrap_add(int a, int b)
{
    return (int)((uint32_t)a + (uint32_t)b);
}
inline int wrap_mul(int a, int b)
{
    return (int)((uint32_t)a * (uint32_t)b);
}
