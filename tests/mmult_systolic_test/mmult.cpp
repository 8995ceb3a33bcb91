#include "mmult.h"

#include <stdint.h>

// Every step k updates the whole grid with column k of A and row k of B;
// cells outside the shapes multiply by 0, so the grid never reads a local
// entry that this call did not write.
void mmult_accel(const int *a, const int *b, int *c, int a_row, int a_col, int b_col)
{
    // Larger shapes would overrun the grid; without a step (a_col 0) the
    // grid would hold no values to copy out.
    if (a_row < 0 || a_row > GRID_SIZE || a_col < 1 || a_col > GRID_SIZE || b_col < 0 || b_col > GRID_SIZE)
        return;

    int A[GRID_SIZE][GRID_SIZE];
    int B[GRID_SIZE][GRID_SIZE];
    int R[GRID_SIZE][GRID_SIZE];

    for (int k = 0, i = 0, j = 0; k < a_row * a_col; k++, j++) {
        if (j == a_col) {
            j = 0;
            i++;
        }
        A[i][j] = a[k];
    }
    for (int k = 0, i = 0, j = 0; k < a_col * b_col; k++, j++) {
        if (j == b_col) {
            j = 0;
            i++;
        }
        B[i][j] = b[k];
    }

    for (int k = 0; k < a_col; k++) {
        for (int i = 0; i < GRID_SIZE; i++) {
            for (int j = 0; j < GRID_SIZE; j++) {
                // Step 0 clears the grid.
                uint32_t last = k == 0 ? 0 : (uint32_t)R[i][j];
                uint32_t a_val = i < a_row ? (uint32_t)A[i][k] : 0;
                uint32_t b_val = j < b_col ? (uint32_t)B[k][j] : 0;
                R[i][j] = (int)(last + a_val * b_val);  // 32-bit products and sums wrap
            }
        }
    }

    for (int k = 0, i = 0, j = 0; k < a_row * b_col; k++, j++) {
        if (j == b_col) {
            j = 0;
            i++;
        }
        c[k] = R[i][j];
    }
}
