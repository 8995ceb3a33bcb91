// ap_window: the small two-dimensional window of the video library that a
// hardware function slides over an image. Row 0 is the top row, column 0 the
// left column. A fresh window holds zeros; an index outside the window is a
// fault of the caller and stops the program.
#pragma once

#include <cstdio>
#include <cstdlib>

template <typename T, int ROWS, int COLS>
class ap_window {
public:
    ap_window() : val{} {}

    T getval(int row, int col) const { return val[check(row, ROWS)][check(col, COLS)]; }
    void insert(T value, int row, int col) { val[check(row, ROWS)][check(col, COLS)] = value; }

    // Every column moves one place left; the rightmost column keeps its values
    // until the caller inserts new ones.
    void shift_left() {
        for (int r = 0; r < ROWS; r++)
            for (int c = 0; c + 1 < COLS; c++) val[r][c] = val[r][c + 1];
    }
    void shift_right() {
        for (int r = 0; r < ROWS; r++)
            for (int c = COLS - 1; c > 0; c--) val[r][c] = val[r][c - 1];
    }
    void shift_up() {
        for (int r = 0; r + 1 < ROWS; r++)
            for (int c = 0; c < COLS; c++) val[r][c] = val[r + 1][c];
    }
    void shift_down() {
        for (int r = ROWS - 1; r > 0; r--)
            for (int c = 0; c < COLS; c++) val[r][c] = val[r - 1][c];
    }

    T val[ROWS][COLS];

private:
    static int check(int index, int limit) {
        if (index < 0 || index >= limit) {
            std::fprintf(stderr, "ap_window: index %d outside 0..%d\n", index, limit - 1);
            std::abort();
        }
        return index;
    }
};
