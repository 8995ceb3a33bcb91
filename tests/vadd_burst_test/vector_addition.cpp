#include "vector_addition.h"

#include <stdint.h>
#include <string.h>

// Each burst copies up to BURST_LENGTH elements of both inputs into local
// arrays in one block each, adds them, and copies the sums out in one block.
void vadd_accel(const int *in1, const int *in2, int *out, int size)
{
    int v1_buffer[BURST_LENGTH];
    int v2_buffer[BURST_LENGTH];
    int vout_buffer[BURST_LENGTH];

    // start never passes size, so the index cannot overflow
    for (int start = 0, chunk; start < size; start += chunk) {
        chunk = size - start < BURST_LENGTH ? size - start : BURST_LENGTH;

        memcpy(v1_buffer, in1 + start, chunk * sizeof(int));
        memcpy(v2_buffer, in2 + start, chunk * sizeof(int));

        for (int j = 0; j < chunk; j++)
            vout_buffer[j] = (int)((uint32_t)v1_buffer[j] + (uint32_t)v2_buffer[j]);  // 32-bit sums wrap

        memcpy(out + start, vout_buffer, chunk * sizeof(int));
    }
}
