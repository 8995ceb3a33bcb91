#pragma once

// The side of the systolic grid: the largest a_row, a_col and b_col.
#define GRID_SIZE 6

// The hardware function, and the blocking call that the system compiler
// generates for it: a (a_row x a_col), b (a_col x b_col) and c (a_row x
// b_col) reached in place (zero-copy), the three shapes as scalars.
void mmult_accel(const int *a, const int *b, int *c, int a_row, int a_col, int b_col);
void _p0_mmult_accel_1_noasync(const int *a, const int *b, int *c, int a_row, int a_col, int b_col);
