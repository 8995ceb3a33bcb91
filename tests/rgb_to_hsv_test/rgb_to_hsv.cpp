#include "rgb_to_hsv.h"

// Integer arithmetic on byte values only: the saturation and the hue each take
// one division, a grey pixel only the first and a black one none. Quotients
// truncate toward zero; the hue wraps into its byte, so a negative quotient in
// the red sector lands at the top of the turn.
void rgb_to_hsv_accel(RGBcolor_struct *in, HSVcolor_struct *out, int image_size)
{
    for (int i = 0; i < image_size; i++) {
        int r = in[i].red, g = in[i].green, b = in[i].blue;
        int max = r > g ? (r > b ? r : b) : (g > b ? g : b);
        int min = r < g ? (r < b ? r : b) : (g < b ? g : b);
        int h = 0, s = 0;

        if (max != 0) {
            int delta = max - min;
            s = 255 * delta / max;
            // A tie for the largest channel takes the first sector in the
            // order red, green, blue.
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
