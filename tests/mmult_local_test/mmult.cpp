#include "mmult.h"

#include <stdint.h>

// Both inputs are copied into local arrays and the product into a local
// result, which is copied out: each input word is read once and each output
// word written once, in address order.
void mmult_accel(int *a, int *b, int *c, int dim)
{
    // A larger dim would overrun the local arrays.
    if (dim < 0 || dim > MAX_SIZE)
        return;

    int A[MAX_SIZE][MAX_SIZE];
    int B[MAX_SIZE][MAX_SIZE];
    int C[MAX_SIZE][MAX_SIZE];

    for (int k = 0, i = 0, j = 0; k < dim * dim; k++, j++) {
        if (j == dim) {
            j = 0;
            i++;
        }
        A[i][j] = a[k];
        B[i][j] = b[k];
    }

    for (int i = 0; i < dim; i++) {
        for (int j = 0; j < dim; j++) {
            uint32_t sum = 0;  // 32-bit products and sums wrap
            for (int k = 0; k < dim; k++)
                sum += (uint32_t)A[i][k] * (uint32_t)B[k][j];
            C[i][j] = (int)sum;
        }
    }

    for (int k = 0, i = 0, j = 0; k < dim * dim; k++, j++) {
        if (j == dim) {
            j = 0;
            i++;
        }
        c[k] = C[i][j];
    }
}
