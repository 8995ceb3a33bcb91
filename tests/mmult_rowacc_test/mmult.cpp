#include "mmult.h"

#include <stdint.h>

// Row i of the product grows in an accumulator as the sum of the rows of B,
// each weighted by one element of row i of A: one step updates the whole row.
void mmult_accel(const int *in1, const int *in2, int *out, int dim)
{
    // A larger dim would overrun the local arrays and the accumulator.
    if (dim < 0 || dim > MAX_SIZE)
        return;

    int A[MAX_SIZE][MAX_SIZE];
    int B[MAX_SIZE][MAX_SIZE];
    int R[MAX_SIZE][MAX_SIZE];

    for (int k = 0, i = 0, j = 0; k < dim * dim; k++, j++) {
        if (j == dim) {
            j = 0;
            i++;
        }
        A[i][j] = in1[k];
        B[i][j] = in2[k];
    }

    for (int i = 0; i < dim; i++) {
        uint32_t acc[MAX_SIZE];  // 32-bit products and sums wrap
        for (int p = 0; p < MAX_SIZE; p++)
            acc[p] = 0;
        for (int j = 0; j < dim; j++) {
            uint32_t a = (uint32_t)A[i][j];
            for (int p = 0; p < dim; p++) {
                acc[p] += a * (uint32_t)B[j][p];
                R[i][p] = (int)acc[p];
            }
        }
    }

    for (int k = 0, i = 0, j = 0; k < dim * dim; k++, j++) {
        if (j == dim) {
            j = 0;
            i++;
        }
        out[k] = R[i][j];
    }
}
