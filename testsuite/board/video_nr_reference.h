// The noise-reduction program's two kernels written word by word from their
// output tables, with no streaming and no state: what the tests hold the
// kernels and the program's output file to.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace nrref {

const int ROWS = 1080, COLS = 1920;
using Frame = std::vector<uint16_t>;  // ROWS x COLS YC words

inline int luma(const Frame &f, int r, int c) { return f[size_t(r) * COLS + c] >> 8; }
inline int chroma(const Frame &f, int r, int c) { return f[size_t(r) * COLS + c] & 0xFF; }

// The gain rows: strength 4 as given, strengths 1 to 3 scaled by s/4 with
// halves rounded up.
inline int gain(int strength, int motion) {
    static const int row4[64] = {255, 250, 200, 160, 100, 65, 50, 40, 36, 30, 28, 25, 23, 21, 19, 18,
                                 17,  16,  15,  14,  13,  12, 12, 11, 11, 10, 10, 10, 10, 9,  9,  9,
                                 9,   8,   8,   8,   7,   7,  7,  6,  6,  6,  6,  5,  5,  5,  5,  5,
                                 5,   4,   4,   4,   4,   4,  3,  3,  3,  2,  2,  2,  1,  1,  1,  0};
    if (strength < 1 || strength > 4) return 0;
    return (row4[motion < 63 ? motion : 63] * strength + 2) / 4;
}

// v / 256 truncated towards zero, written without relying on C++ division.
inline int trunc256(int v) { return v >= 0 ? v / 256 : -((-v) / 256); }

// Motion of pixel p of row r: the 1 3 8 3 1 sum of absolute luma
// differences over 16, the first difference repeated left of the row.
inline int motion(const Frame &cur, const Frame &prev, int r, int p) {
    auto a = [&](int x) {
        if (x < 0) x = 0;
        return std::abs(luma(prev, r, x) - luma(cur, r, x));
    };
    return (a(p - 2) + 3 * a(p - 1) + 8 * a(p) + 3 * a(p + 1) + a(p + 2)) / 16;
}

// Result word of pixel p (0 to 1914) of a filtered row.
inline uint16_t manrResult(const Frame &cur, const Frame &prev, int strength, int r, int p) {
    int k = gain(strength, motion(cur, prev, r, p));
    int y = luma(cur, r, p) + trunc256((luma(prev, r, p) - luma(cur, r, p)) * k);
    int c = 0;
    if (p > 0 || r > 0) {
        int qr = p > 0 ? r : r - 1, qc = p > 0 ? p - 1 : COLS - 1;
        c = chroma(cur, qr, qc) + trunc256((chroma(prev, qr, qc) - chroma(cur, qr, qc)) * k);
    }
    return uint16_t(y * 256 + c);
}

inline uint16_t manrWord(const Frame &cur, const Frame &prev, int strength, int r, int c) {
    if (c < 5) return 0x0080;
    if (r < 540) {
        if (c > 5) return manrResult(cur, prev, strength, r, c - 6);
        return r == 0 ? 0x0000 : manrResult(cur, prev, strength, r - 1, 1914);
    }
    if (r == 540) return 0xFF80;
    return cur[size_t(r) * COLS + c - 5];
}

inline Frame manr(const Frame &cur, const Frame &prev, int strength) {
    Frame out(cur.size());
    for (int r = 0; r < ROWS; r++)
        for (int c = 0; c < COLS; c++) out[size_t(r) * COLS + c] = manrWord(cur, prev, strength, r, c);
    return out;
}

// Edge value of the window centred on (y, x).
inline int edge(const Frame &in, int y, int x) {
    auto l = [&](int dy, int dx) { return luma(in, y + dy, x + dx); };
    int gx = (l(-1, 1) + 2 * l(0, 1) + l(1, 1)) - (l(-1, -1) + 2 * l(0, -1) + l(1, -1));
    int gy = (l(-1, -1) + 2 * l(-1, 0) + l(-1, 1)) - (l(1, -1) + 2 * l(1, 0) + l(1, 1));
    int m = std::abs(gx) + std::abs(gy);
    return m > 200 ? 255 : m >= 100 ? m : 0;
}

inline uint16_t sobelWord(const Frame &in, int y, int x) {
    if (x <= 958) return y == ROWS - 1 ? 0x0000 : in[size_t(y + 1) * COLS + x + 1];
    if (y == 0 || y == ROWS - 1 || x == COLS - 1) return 0x0080;
    return uint16_t(edge(in, y, x) * 256 + 0x80);
}

inline Frame sobel(const Frame &in) {
    Frame out(in.size());
    for (int y = 0; y < ROWS; y++)
        for (int x = 0; x < COLS; x++) out[size_t(y) * COLS + x] = sobelWord(in, y, x);
    return out;
}

}  // namespace nrref
