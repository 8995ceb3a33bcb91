#pragma once

// One pixel of each kind, four bytes; pad travels unchanged through every
// conversion.
typedef struct {
    unsigned char red;
    unsigned char green;
    unsigned char blue;
    unsigned char pad;
} RGBcolor_struct;

// hue takes a full turn in 256 steps: red at 0, green at 85, blue at 171.
typedef struct {
    unsigned char hue;
    unsigned char saturation;
    unsigned char value;
    unsigned char pad;
} HSVcolor_struct;

// The hardware function, and the blocking call that the system compiler
// generates for it: in and out reached in place (zero-copy, image_size x 4
// bytes each), image_size (the number of pixels) as a scalar. A count of 0 or
// less converts nothing.
void rgb_to_hsv_accel(RGBcolor_struct *in, HSVcolor_struct *out, int image_size);
void _p0_rgb_to_hsv_accel_1_noasync(RGBcolor_struct *in, HSVcolor_struct *out, int image_size);
