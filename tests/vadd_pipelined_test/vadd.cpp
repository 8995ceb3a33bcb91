/*
 * Element-wise sum of a and b into c, wrapping at 32 bits.
 */
#include "vadd.h"

#include <stdint.h>

void vadd_pipelined_accel(int *a, int *b, int *c, int len)
{
    for (int i = 0; i < len; i++)
        c[i] = (int)((uint32_t)a[i] + (uint32_t)b[i]);  // 32-bit sums wrap
}
