/*
 * Adds two record arrays field by field into a third, each 32-bit sum wrapping; a size of 0 or
 * less writes nothing.
 */
#include "vector_addition.h"

#include <stdint.h>

void vadd_accel(wide_dt_struct *in1_data, wide_dt_struct *in2_data, wide_dt_struct *out_data, int size)
{
    // 32-bit sums wrap
    for (int i = 0; i < size; i++) {
        out_data[i].first = (int)((uint32_t)in1_data[i].first + (uint32_t)in2_data[i].first);
        out_data[i].second = (int)((uint32_t)in1_data[i].second + (uint32_t)in2_data[i].second);
    }
}
