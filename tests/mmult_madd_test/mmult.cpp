#include "mmult.h"

#include <stdint.h>

// Both inputs are copied into local arrays, each word read once in address
// order; every element of the product is stored straight to the output.
void mmult_accel(const int *in_A, const int *in_B, int *out_C, int dim)
{
    // A larger dim would overrun the local copies.
    if (dim < 0 || dim > MAX_SIZE)
        return;

    int A[MAX_SIZE][MAX_SIZE];
    int B[MAX_SIZE][MAX_SIZE];

    for (int k = 0, i = 0, j = 0; k < dim * dim; k++, j++) {
        if (j == dim) {
            j = 0;
            i++;
        }
        A[i][j] = in_A[k];
        B[i][j] = in_B[k];
    }

    for (int i = 0; i < dim; i++) {
        for (int j = 0; j < dim; j++) {
            uint32_t sum = 0;  // 32-bit products and sums wrap
            for (int k = 0; k < dim; k++)
                sum += (uint32_t)A[i][k] * (uint32_t)B[k][j];
            out_C[i * dim + j] = (int)sum;
        }
    }
}

void madd_accel(const int *in_A, const int *in_B, int *out_C, int dim)
{
    // The product that feeds in_A is at most MAX_SIZE x MAX_SIZE.
    if (dim < 0 || dim > MAX_SIZE)
        return;

    for (int i = 0; i < dim * dim; i++)
        out_C[i] = (int)((uint32_t)in_A[i] + (uint32_t)in_B[i]);
}
