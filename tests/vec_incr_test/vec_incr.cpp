/*
 * Writes in[i] plus inc_value to out[i] for each index below size.
 */
#include "vec_incr.h"

#include <stdint.h>

void vec_incr_accel(int *in, int *out, int size, int inc_value)
{
    // A size of zero or less writes nothing.
    for (int i = 0; i < size; i++)
        out[i] = (int)((uint32_t)in[i] + (uint32_t)inc_value);  // 32-bit sums wrap
}
