/*
 * Adds two int vectors element by element, each 32-bit sum wrapping.
 */
#include "vadd.h"

#include <stdint.h>

void vadd_accel(int *a, int *b, int *out_r, int size)
{
    for (int i = 0; i < size; i++)
        out_r[i] = (int)((uint32_t)a[i] + (uint32_t)b[i]);  // 32-bit sums wrap
}
