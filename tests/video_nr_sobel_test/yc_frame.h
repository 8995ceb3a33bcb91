// The frame that the two hardware functions stream: 1080 rows of 1920 YC
// words, row r at word r x 1920. A YC word holds the luma sample in its high
// byte and one chroma sample in its low byte: U on even columns, V on odd.
#pragma once

#include <stdint.h>

const int FRAME_ROWS = 1080;
const int FRAME_COLS = 1920;
const long long FRAME_BYTES = 2LL * FRAME_ROWS * FRAME_COLS;  // 4147200
