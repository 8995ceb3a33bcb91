#include "sobel_filter.h"

#include <stdint.h>
#include <string.h>

// The split between the picture and its edges.
static const int EDGE_FIRST_COL = 959;
static const uint16_t GREY = 0x80;  // chroma of the edge half

// Sobel kernels on the window t (top), m (middle), b (bottom), each left to
// right: Gx is the right column minus the left, Gy the top row minus the
// bottom, both with weights 1, 2, 1; |Gx| + |Gy| is at most 1020, so 16-bit
// arithmetic would do.
static inline unsigned char edge_value(int t0, int t1, int t2, int m0, int m2, int b0, int b1, int b2)
{
    int gx = (t2 + 2 * m2 + b2) - (t0 + 2 * m0 + b0);
    int gy = (t0 + 2 * t1 + t2) - (b0 + 2 * b1 + b2);
    int magnitude = (gx < 0 ? -gx : gx) + (gy < 0 ? -gy : gy);
    if (magnitude > 200)
        return 255;
    return magnitude >= 100 ? (unsigned char)magnitude : 0;
}

unsigned char sobel_operator(ap_window<unsigned char, 3, 3> *window)
{
    return edge_value(window->getval(0, 0), window->getval(0, 1), window->getval(0, 2), window->getval(1, 0),
                      window->getval(1, 2), window->getval(2, 0), window->getval(2, 1), window->getval(2, 2));
}

void sobel_filter(const uint16_t *yc_in, uint16_t *yc_out)
{
    // The luma of the last three input rows, row r in line r % 3.
    unsigned char line_buffer[3][FRAME_COLS];

    // Output row y comes out while input row y + 1 goes in; one extra step
    // after the last input row flushes the last output row.
    for (int r = 0; r <= FRAME_ROWS; r++) {
        if (r < FRAME_ROWS) {
            const uint16_t *in = yc_in + r * FRAME_COLS;
            unsigned char *line = line_buffer[r % 3];
            for (int c = 0; c < FRAME_COLS; c++)
                line[c] = (unsigned char)(in[c] >> 8);
        }
        if (r == 0)
            continue;

        int y = r - 1;
        uint16_t *out = yc_out + y * FRAME_COLS;
        // The picture half is the newest input, one row down and one column
        // right of the output position; nothing is read after the last row.
        if (r < FRAME_ROWS)
            memcpy(out, yc_in + r * FRAME_COLS + 1, EDGE_FIRST_COL * sizeof(uint16_t));
        else
            memset(out, 0, EDGE_FIRST_COL * sizeof(uint16_t));

        // Each edge value is centred on its own output position; the first
        // and last rows and the last column have no full window.
        if (y == 0 || y == FRAME_ROWS - 1) {
            for (int x = EDGE_FIRST_COL; x < FRAME_COLS; x++)
                out[x] = GREY;
            continue;
        }
        const unsigned char *top = line_buffer[(r + 1) % 3];  // input row y - 1
        const unsigned char *mid = line_buffer[(r + 2) % 3];  // input row y
        const unsigned char *bot = line_buffer[r % 3];        // input row y + 1
        for (int x = EDGE_FIRST_COL; x < FRAME_COLS - 1; x++) {
            unsigned char e = edge_value(top[x - 1], top[x], top[x + 1], mid[x - 1], mid[x + 1], bot[x - 1], bot[x],
                                         bot[x + 1]);
            out[x] = (uint16_t)(e << 8 | GREY);
        }
        out[FRAME_COLS - 1] = GREY;
    }
}
