// rgb_to_hsv_test: converts 16384 random RGB pixels to HSV in integer
// arithmetic, on the accelerator and in software, and compares the two images
// pixel by pixel. It tears down only after a pass.
#include <stdint.h>
#include <stdlib.h>

#include <iostream>

#include "harness.h"
#include "rgb_to_hsv.h"
#include "sds_lib.h"
#include "test_run.h"

#define N 16384

// The software form of the conversion; it writes exactly what the accelerator
// writes.
void sw_RgbToHsv(RGBcolor_struct *in, HSVcolor_struct *out, int image_size)
{
    for (int i = 0; i < image_size; i++) {
        int r = in[i].red, g = in[i].green, b = in[i].blue;
        int max = r, min = r;
        if (g > max)
            max = g;
        if (b > max)
            max = b;
        if (g < min)
            min = g;
        if (b < min)
            min = b;

        int h = 0, s = 0;
        if (max != 0) {
            int delta = max - min;
            s = 255 * delta / max;
            if (s != 0) {
                if (r == max)
                    h = 43 * (g - b) / delta;
                else if (g == max)
                    h = 85 + 43 * (b - r) / delta;
                else
                    h = 171 + 43 * (r - g) / delta;
            }
        }

        out[i].hue = (unsigned char)h;
        out[i].saturation = (unsigned char)s;
        out[i].value = (unsigned char)max;
        out[i].pad = in[i].pad;
    }
}

// The way back, for looking at images by hand; the test does not call it. A
// grey pixel (saturation 0) is left unwritten.
void sw_HsvToRgb(HSVcolor_struct *in, RGBcolor_struct *out, int image_size)
{
    for (int i = 0; i < image_size; i++) {
        unsigned h = in[i].hue, s = in[i].saturation, v = in[i].value;
        if (s == 0)
            continue;

        unsigned region = h / 43;
        unsigned rem = (h - 43 * region) * 6;
        unsigned char p = (unsigned char)((v * (255 - s)) >> 8);
        unsigned char q = (unsigned char)((v * (255 - ((s * rem) >> 8))) >> 8);
        unsigned char t = (unsigned char)((v * (255 - ((s * (255 - rem)) >> 8))) >> 8);
        unsigned char val = (unsigned char)v;

        unsigned char r, g, b;
        switch (region) {
        case 0:
            r = val, g = t, b = p;
            break;
        case 1:
            r = q, g = val, b = p;
            break;
        case 2:
            r = p, g = val, b = t;
            break;
        case 3:
            r = p, g = q, b = val;
            break;
        case 4:
            r = t, g = p, b = val;
            break;
        default:
            r = val, g = p, b = q;
            break;
        }
        out[i].red = r;
        out[i].green = g;
        out[i].blue = b;
        out[i].pad = in[i].pad;
    }
}

// A pixel as the little-endian word it occupies in memory.
static uint32_t pixel_word(const HSVcolor_struct &p)
{
    return p.hue | p.saturation << 8 | p.value << 16 | (uint32_t)p.pad << 24;
}

// 0 when the first count pixels agree, else -1 after naming the first that
// differs, its words in hexadecimal. The stream stays in hexadecimal.
int compareImages(const HSVcolor_struct *expected, const HSVcolor_struct *actual, int count)
{
    for (int i = 0; i < count; i++) {
        uint32_t e = pixel_word(expected[i]), a = pixel_word(actual[i]);
        if (e != a) {
            std::cout << "ERROR: Pixel=" << std::dec << i << " mismatch Expected=" << std::hex << e << " and Got=" << a
                      << std::endl;
            return -1;
        }
    }
    return 0;
}

int main()
{
    int mem_fd;
    mem_mapping Mutex_map, Mb_map;
    if (int status = bring_up(&mem_fd, &Mutex_map, &Mb_map))
        return status;
    if (int status = load_firmware(Mb_map.virt))
        return status;
    start_Microblaze();
    wait_Microblaze();

    RGBcolor_struct *in = (RGBcolor_struct *)sds_alloc(N * sizeof(RGBcolor_struct));
    HSVcolor_struct *hw_out = (HSVcolor_struct *)sds_alloc(N * sizeof(HSVcolor_struct));
    HSVcolor_struct *sw_out = (HSVcolor_struct *)malloc(N * sizeof(HSVcolor_struct));
    if (!in || !hw_out || !sw_out) {
        std::cout << "TEST FAILED : Failed to allocate memory" << std::endl;
        return -1;
    }

    for (int i = 0; i < N; i++) {
        in[i].red = rand() % 256;
        in[i].green = rand() % 256;
        in[i].blue = rand() % 256;
        in[i].pad = 0;
    }

    uint64_t t0 = sds_clock_counter();
    _p0_rgb_to_hsv_accel_1_noasync(in, hw_out, N);
    uint64_t t1 = sds_clock_counter();
    uint64_t hw_cycles = t1 - t0;

    t0 = sds_clock_counter();
    sw_RgbToHsv(in, sw_out, N);
    t1 = sds_clock_counter();
    uint64_t sw_cycles = t1 - t0;

    std::cout << SW_CYCLES_LINE << sw_cycles << std::endl;
    std::cout << HW_CYCLES_LINE << hw_cycles << std::endl;
    std::cout << SPEED_UP_LINE << speed_up(sw_cycles, hw_cycles) << std::endl;
    std::cout << EMULATION_NOTE << std::endl;

    bool pass = compareImages(sw_out, hw_out, N) == 0;

    free(sw_out);
    sds_free(in);
    sds_free(hw_out);
    if (!pass) {
        std::cout << "TEST FAILED." << std::endl;
        return -1;
    }
    std::cout << "TEST PASSED." << std::endl;

    tear_down(mem_fd, &Mutex_map, &Mb_map);
    return 0;
}
