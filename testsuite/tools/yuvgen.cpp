// yuvgen: writes a synthetic planar YUV 4:2:2 video in the layout the video
// programs read, so that their tests and the main job need no recorded
// footage. Every frame shows the same smooth texture moved by a known offset
// per frame, optionally with noise; the same arguments always give the same
// bytes, on any machine (integer arithmetic only).
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "output_file.h"

namespace {

const int WIDTH = 1920;
const int HEIGHT = 1080;
const int CHROMA_WIDTH = WIDTH / 2;
const size_t FRAME_BYTES = size_t(WIDTH) * HEIGHT * 2;  // Y, then U and V at half width

const long MAX_FRAMES = 100000;
const long MAX_SHIFT = 100000;  // frames x shift stays far inside 64 bits

const char USAGE[] =
    "usage: yuvgen OUT.yuv FRAMES [--shift DX,DY] [--noise AMPLITUDE] [--seed N]\n"
    "\n"
    "Writes FRAMES (1 to 100000) frames of a synthetic 1920x1080 planar YUV 4:2:2\n"
    "video with 8-bit samples and no header: per frame 1080 rows of 1920 Y bytes,\n"
    "then 1080 rows of 960 U bytes, then 1080 rows of 960 V bytes (4147200 bytes).\n"
    "\n"
    "Frame k shows a fixed smooth texture moved k*DX pixels to the right and k*DY\n"
    "pixels down (--shift, default 0,0; -100000 to 100000 each): Y sample (x, y)\n"
    "of frame k is the texture's luma at (x - k*DX, y - k*DY), U and V sample\n"
    "(c, y) its chroma at (2c - k*DX, y - k*DY).\n"
    "\n"
    "--noise AMPLITUDE (0 to 255, default 0) adds to every sample its own value\n"
    "from -AMPLITUDE to AMPLITUDE, clamped to 0..255; --seed N (0 to\n"
    "18446744073709551615, default 1) selects that noise. The same arguments\n"
    "always give the same file.\n"
    "\n"
    "An OUT.yuv of - writes the video to standard output. -- ends the options,\n"
    "so that a file name that begins with a dash may follow it (as may ./-name\n"
    "anywhere); any other word that begins with a dash is an option.\n"
    "\n"
    "Exit status 0, 2 for bad arguments (nothing is written), 1 when the output\n"
    "cannot be written. A regular OUT.yuv is replaced by the whole video as the\n"
    "last step: a run that fails or is interrupted leaves it, and the file that a\n"
    "link OUT.yuv names, as it was, and no incomplete file.\n";

int usageError(const std::string &why) {
    std::fprintf(stderr, "yuvgen: %s\n%s", why.c_str(), USAGE);
    return 2;
}

// A mistyped option, or a word that is no value, is named in one line; the
// whole usage would bury it.
int badWord(const std::string &why) {
    std::fprintf(stderr, "yuvgen: %s (see yuvgen --help)\n", why.c_str());
    return 2;
}

// A whole decimal number in [lo, hi], nothing before or after it.
bool parseLong(const char *text, long lo, long hi, long *value) {
    if (!*text || std::strchr(" \t\n+", *text)) return false;
    errno = 0;
    char *end;
    long v = std::strtol(text, &end, 10);
    if (errno || *end || v < lo || v > hi) return false;
    *value = v;
    return true;
}

bool parseSeed(const char *text, uint64_t *value) {
    if (*text < '0' || *text > '9') return false;
    errno = 0;
    char *end;
    unsigned long long v = std::strtoull(text, &end, 10);
    if (errno || *end) return false;
    *value = v;
    return true;
}

bool parseShift(const char *text, long *dx, long *dy) {
    const char *comma = std::strchr(text, ',');
    if (!comma) return false;
    std::string first(text, comma);
    return parseLong(first.c_str(), -MAX_SHIFT, MAX_SHIFT, dx) && parseLong(comma + 1, -MAX_SHIFT, MAX_SHIFT, dy);
}

uint64_t mix(uint64_t z) {
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

// A value 0..255 fixed for every lattice point of every layer.
uint32_t lattice(int64_t ix, int64_t iy, uint64_t layer) {
    return uint32_t(mix(uint64_t(ix) * 0x9e3779b97f4a7c15ULL ^ mix(uint64_t(iy) + (layer << 56))) & 0xff);
}

int64_t floorDiv(int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// Value noise: lattice values every `cell` pixels, bilinearly interpolated,
// so the texture has gradients in both directions almost everywhere and no
// edges sharper than one lattice step. One row at a time, n samples from x0
// in steps of `step`, each 0..255; the two lattice rows it needs are hashed
// once per row, not per sample.
class NoiseRow {
public:
    NoiseRow(int64_t cell, uint64_t layer) : cell_(cell), layer_(layer) {}

    const std::vector<int> &row(int64_t x0, int64_t y, int step, int n) {
        int64_t iy = floorDiv(y, cell_), fy = y - iy * cell_;
        int64_t first = floorDiv(x0, cell_), last = floorDiv(x0 + int64_t(step) * (n - 1), cell_) + 1;
        top_.resize(size_t(last - first + 1));
        bottom_.resize(top_.size());
        for (int64_t ix = first; ix <= last; ix++) {
            top_[size_t(ix - first)] = lattice(ix, iy, layer_);
            bottom_[size_t(ix - first)] = lattice(ix, iy + 1, layer_);
        }
        values_.resize(size_t(n));
        const int64_t area = cell_ * cell_;
        for (int i = 0; i < n; i++) {
            int64_t x = x0 + int64_t(step) * i;
            int64_t ix = floorDiv(x, cell_), fx = x - ix * cell_;
            size_t k = size_t(ix - first);
            int64_t upper = top_[k] * (cell_ - fx) + top_[k + 1] * fx;
            int64_t lower = bottom_[k] * (cell_ - fx) + bottom_[k + 1] * fx;
            values_[size_t(i)] = int((upper * (cell_ - fy) + lower * fy) / area);
        }
        return values_;
    }

private:
    int64_t cell_;
    uint64_t layer_;
    std::vector<int64_t> top_, bottom_;
    std::vector<int> values_;
};

// splitmix64: a small generator whose sequence is the same everywhere.
struct Noise {
    uint64_t state;
    int amplitude;
    unsigned char add(int sample) {
        if (amplitude == 0) return (unsigned char)sample;
        state += 0x9e3779b97f4a7c15ULL;
        int v = sample + int(mix(state) % uint64_t(2 * amplitude + 1)) - amplitude;
        return (unsigned char)(v < 0 ? 0 : v > 255 ? 255 : v);
    }
};

// The texture: luma of two layers (coarse and fine), chroma of one layer
// each, 64..191. Frame content at (x, y) is the texture at (x - ox, y - oy).
class Texture {
public:
    void frame(std::vector<unsigned char> &out, int64_t ox, int64_t oy, Noise &noise) {
        unsigned char *p = out.data();
        for (int y = 0; y < HEIGHT; y++) {
            const std::vector<int> &coarse = lumaCoarse_.row(-ox, y - oy, 1, WIDTH);
            const std::vector<int> &fine = lumaFine_.row(-ox, y - oy, 1, WIDTH);
            for (int x = 0; x < WIDTH; x++) *p++ = noise.add((5 * coarse[size_t(x)] + 3 * fine[size_t(x)]) / 8);
        }
        for (NoiseRow *plane : {&u_, &v_})
            for (int y = 0; y < HEIGHT; y++) {
                const std::vector<int> &c = plane->row(-ox, y - oy, 2, CHROMA_WIDTH);
                for (int k = 0; k < CHROMA_WIDTH; k++) *p++ = noise.add(64 + c[size_t(k)] / 2);
            }
    }

private:
    NoiseRow lumaCoarse_{24, 1}, lumaFine_{7, 2}, u_{32, 3}, v_{32, 4};
};

}  // namespace

int main(int argc, char **argv) {
    std::vector<const char *> positional;
    long dx = 0, dy = 0, amplitude = 0;
    uint64_t seed = 1;
    bool optionsEnded = false;
    for (int i = 1; i < argc; i++) {
        std::string arg = argv[i];
        // A dash and a digit where FRAMES is due is a frame count, refused
        // below as one; anywhere else a word that begins with a dash is an
        // option, so that a mistyped one never becomes the output's name.
        bool option = !optionsEnded && arg.size() > 1 && arg[0] == '-' &&
                      !(positional.size() == 1 && arg[1] >= '0' && arg[1] <= '9');
        if (!option) {
            positional.push_back(argv[i]);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--help" || arg == "-h") {
            std::fputs(USAGE, stdout);
            return std::fflush(stdout) == 0 ? 0 : 1;
        } else {
            if (arg != "--shift" && arg != "--noise" && arg != "--seed") return badWord("unknown option " + arg);
            if (i + 1 >= argc) return badWord(arg + " needs a value");
            const char *value = argv[++i];
            if (arg == "--shift") {
                if (!parseShift(value, &dx, &dy)) return badWord("bad shift '" + std::string(value) + "'");
            } else if (arg == "--noise") {
                if (!parseLong(value, 0, 255, &amplitude))
                    return badWord("bad noise amplitude '" + std::string(value) + "'");
            } else {
                if (!parseSeed(value, &seed)) return badWord("bad seed '" + std::string(value) + "'");
            }
        }
    }
    // A word too many is named, as a mistyped option is: it may be one that
    // was meant for something else.
    if (positional.size() > 2) {
        std::fprintf(stderr, "yuvgen: unexpected word '%s' after OUT.yuv and FRAMES (see yuvgen --help)\n",
                     positional[2]);
        return 2;
    }
    if (positional.size() != 2) return usageError("expected OUT.yuv and FRAMES");
    const char *out = positional[0];
    long frames;
    if (!parseLong(positional[1], 1, MAX_FRAMES, &frames))
        return badWord("bad frame count '" + std::string(positional[1]) + "'");

    // "-" is standard output, never a file of that name (./- is one). A file
    // is written as a new one that takes its place only once it is whole
    // (output_file.h); a failure or a signal before that leaves the old one.
    const bool toStdout = std::strcmp(out, "-") == 0;
    const char *outName = toStdout ? "standard output" : out;
    FILE *file = toStdout ? stdout : begin_output(out, nullptr);
    if (!file) {
        std::fprintf(stderr, "yuvgen: cannot create %s: %s\n", out, std::strerror(errno));
        return 1;
    }
    std::vector<unsigned char> frame(FRAME_BYTES);
    Noise noise{seed, int(amplitude)};
    Texture texture;
    bool ok = true;
    for (long k = 0; k < frames && ok; k++) {
        texture.frame(frame, k * dx, k * dy, noise);
        ok = std::fwrite(frame.data(), 1, frame.size(), file) == frame.size();
    }
    int writeErrno = errno;
    if (!(toStdout ? std::fclose(file) == 0 : end_output(file)) && ok) {
        ok = false;
        writeErrno = errno;
    }
    if (!ok) {
        std::fprintf(stderr, "yuvgen: cannot write %s: %s\n", outName, std::strerror(writeErrno));
        return 1;
    }
    if (toStdout) return 0;
    switch (place_output()) {
    case OUTPUT_PLACED:
        return 0;
    case OUTPUT_AS_IT_WAS:
        std::fprintf(stderr, "yuvgen: cannot replace %s: %s; it is as it was\n", out, std::strerror(errno));
        return 1;
    case OUTPUT_NOT_ON_DISK:
        std::fprintf(stderr, "yuvgen: %s is written but may not be on the disk: %s\n", out, std::strerror(errno));
        return 1;
    }
    return 1;
}
