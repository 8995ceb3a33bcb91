#include "matmul.h"

#include <stdint.h>

// Both inputs are copied into local arrays and the product into a local
// result, which is copied out: each input word is read once and each output
// word written once, in address order.
void matmul_partition_accel(int *in1, int *in2, int *out, int mat_dim)
{
    // A larger mat_dim would overrun the local arrays.
    if (mat_dim < 0 || mat_dim > MAX_SIZE)
        return;

    int A[MAX_SIZE][MAX_SIZE];
    int B[MAX_SIZE][MAX_SIZE];
    int C[MAX_SIZE][MAX_SIZE];

    for (int k = 0, i = 0, j = 0; k < mat_dim * mat_dim; k++, j++) {
        if (j == mat_dim) {
            j = 0;
            i++;
        }
        A[i][j] = in1[k];
        B[i][j] = in2[k];
    }

    for (int i = 0; i < mat_dim; i++) {
        for (int j = 0; j < mat_dim; j++) {
            uint32_t sum = 0;  // 32-bit products and sums wrap
            for (int k = 0; k < mat_dim; k++)
                sum += (uint32_t)A[i][k] * (uint32_t)B[k][j];
            C[i][j] = (int)sum;
        }
    }

    for (int k = 0, i = 0, j = 0; k < mat_dim * mat_dim; k++, j++) {
        if (j == mat_dim) {
            j = 0;
            i++;
        }
        out[k] = C[i][j];
    }
}
