#pragma once

#include <stdint.h>

#include "yc_frame.h"

// Gains of the noise reduction in units of 1/256 by motion 0 to 63: row 0 for
// strength 4 down to row 3 for strength 1.
extern const int nr_gain_table[4][64];

// Motion-adaptive noise reduction of yc_in against the previous input frame
// yc_in_prev (strength 1 weak to 4 aggressive; any other value corrects
// nothing), and the call that the system compiler generates for it: the
// strength as a one-byte scalar, both frames by scatter-gather DMA; it
// returns once those transfers have started, and sobel_filter's call waits
// for them. Its output goes over a direct connection into sobel_filter and
// reaches no memory on the board.
void manr(unsigned char nr_strength, const uint16_t *yc_in, const uint16_t *yc_in_prev, uint16_t *yc_out);
void _p0_manr_1_noasync(unsigned char nr_strength, const uint16_t *yc_in, const uint16_t *yc_in_prev,
                        uint16_t *yc_out);
