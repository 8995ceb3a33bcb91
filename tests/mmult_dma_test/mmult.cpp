#include "mmult.h"

#include <stdint.h>

// The product straight from the argument arrays: no local copies, so any
// non-negative dim that the caller's arrays hold will do.
void mmult_accel(const int *in_A, const int *in_B, int *out_C, int dim)
{
    for (int i = 0; i < dim; i++) {
        for (int j = 0; j < dim; j++) {
            uint32_t sum = 0;  // 32-bit products and sums wrap
            for (int k = 0; k < dim; k++)
                sum += (uint32_t)in_A[i * dim + k] * (uint32_t)in_B[k * dim + j];
            out_C[i * dim + j] = (int)sum;
        }
    }
}
