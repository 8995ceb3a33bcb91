#include "manr.h"

#include <stdint.h>
#include <string.h>

const int nr_gain_table[4][64] = {
    {255, 250, 200, 160, 100, 65, 50, 40, 36, 30, 28, 25, 23, 21, 19, 18, 17, 16, 15, 14, 13, 12, 12, 11, 11, 10, 10, 10, 10, 9, 9, 9,
     9, 8, 8, 8, 7, 7, 7, 6, 6, 6, 6, 5, 5, 5, 5, 5, 5, 4, 4, 4, 4, 4, 3, 3, 3, 2, 2, 2, 1, 1, 1, 0},
    {191, 188, 150, 120, 75, 49, 38, 30, 27, 23, 21, 19, 17, 16, 14, 14, 13, 12, 11, 11, 10, 9, 9, 8, 8, 8, 8, 8, 8, 7, 7, 7,
     7, 6, 6, 6, 5, 5, 5, 5, 5, 5, 5, 4, 4, 4, 4, 4, 4, 3, 3, 3, 3, 3, 2, 2, 2, 2, 2, 2, 1, 1, 1, 0},
    {128, 125, 100, 80, 50, 33, 25, 20, 18, 15, 14, 13, 12, 11, 10, 9, 9, 8, 8, 7, 7, 6, 6, 6, 6, 5, 5, 5, 5, 5, 5, 5,
     5, 4, 4, 4, 4, 4, 4, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 2, 2, 2, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1, 0},
    {64, 63, 50, 40, 25, 16, 13, 10, 9, 8, 7, 6, 6, 5, 5, 5, 4, 4, 4, 4, 3, 3, 3, 3, 3, 3, 3, 3, 3, 2, 2, 2,
     2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0},
};

// Strengths outside 1 to 4 correct nothing.
static const int no_gain[64] = {0};

// Only the top half of the picture is filtered; the white line below it marks
// where the filtered part ends.
static const int FILTERED_ROWS = 540;
static const int WHITE_ROW = 540;
static const uint16_t BLACK = 0x0080;
static const uint16_t WHITE = 0xFF80;
// The pipeline's delay: the first five output columns carry no picture.
static const int LEAD = 5;
// Results of one filtered row: columns 0 to 1914.
static const int RESULTS = FRAME_COLS - LEAD;

static inline int abs_diff(int a, int b)
{
    return a > b ? a - b : b - a;
}

// Moves a sample towards the previous frame's by gain / 256, truncated
// towards zero, so that the result lies between the two samples.
static inline int blend(int current, int previous, int gain)
{
    return current + (previous - current) * gain / 256;
}

void manr(unsigned char nr_strength, const uint16_t *yc_in, const uint16_t *yc_in_prev, uint16_t *yc_out)
{
    const int *gain = nr_strength >= 1 && nr_strength <= 4 ? nr_gain_table[4 - nr_strength] : no_gain;

    // The chain of delayed values runs on from one row into the next, as it
    // does in the accelerator: the chroma of a row's first result comes from
    // the last column of the row above, and that row's last result lands in
    // column LEAD of this one. Before row 0 both are 0.
    int chroma_cur = 0, chroma_prev = 0;
    uint16_t carried = 0;

    for (int r = 0; r < FILTERED_ROWS; r++) {
        const uint16_t *cur = yc_in + r * FRAME_COLS;
        const uint16_t *prev = yc_in_prev + r * FRAME_COLS;
        uint16_t *out = yc_out + r * FRAME_COLS;
        for (int c = 0; c < LEAD; c++)
            out[c] = BLACK;
        out[LEAD] = carried;

        // Absolute luma differences of columns p - 2 to p + 2; left of the
        // row the first one repeats.
        int a0 = abs_diff(cur[0] >> 8, prev[0] >> 8), a1 = a0, a2 = a0;
        int a3 = abs_diff(cur[1] >> 8, prev[1] >> 8);
        for (int p = 0; p < RESULTS; p++) {
            int a4 = abs_diff(cur[p + 2] >> 8, prev[p + 2] >> 8);
            int motion = (a0 + 3 * a1 + 8 * a2 + 3 * a3 + a4) >> 4;
            int k = gain[motion < 63 ? motion : 63];
            int luma = blend(cur[p] >> 8, prev[p] >> 8, k);
            int chroma = blend(chroma_cur, chroma_prev, k);
            uint16_t result = (uint16_t)(luma << 8 | chroma);
            if (p + LEAD + 1 < FRAME_COLS)
                out[p + LEAD + 1] = result;
            else
                carried = result;
            chroma_cur = cur[p] & 0xFF;
            chroma_prev = prev[p] & 0xFF;
            a0 = a1;
            a1 = a2;
            a2 = a3;
            a3 = a4;
        }
        chroma_cur = cur[FRAME_COLS - 1] & 0xFF;
        chroma_prev = prev[FRAME_COLS - 1] & 0xFF;
    }

    uint16_t *white = yc_out + WHITE_ROW * FRAME_COLS;
    for (int c = 0; c < FRAME_COLS; c++)
        white[c] = c < LEAD ? BLACK : WHITE;

    // Below the white line the words pass through, delayed by LEAD columns.
    for (int r = WHITE_ROW + 1; r < FRAME_ROWS; r++) {
        const uint16_t *cur = yc_in + r * FRAME_COLS;
        uint16_t *out = yc_out + r * FRAME_COLS;
        for (int c = 0; c < LEAD; c++)
            out[c] = BLACK;
        memcpy(out + LEAD, cur, (FRAME_COLS - LEAD) * sizeof(uint16_t));
    }
}
