// The firmware images ./f0.dec .. ./f3.dec and their banks in the shared window.
#include <ctype.h>
#include <stdio.h>

#include "harness.h"

uint32_t *firmware_bank(void *window, int k)
{
    return (uint32_t *)window + k * FIRMWARE_BANK_WORDS;
}

// One token of an image file: white space ends it. A valid token is an
// optional sign and digits whose value fits a 32-bit word, negative
// numbers down to -2147483648 in two's complement, positive ones up to
// 4294967295 (an image may spell words above 0x7FFFFFFF unsigned), with as
// many leading zeros as "%d" takes. Reading stops at the first character
// that makes the token invalid, so that a file that never ends a token (a
// link to an endless device) cannot keep the loader reading for ever.
// False when there is no token (end of file) or it is not valid.
static bool read_word(FILE *file, uint32_t *word, bool *at_end)
{
    int ch;
    do
        ch = getc(file);
    while (ch != EOF && isspace(ch));
    *at_end = ch == EOF;
    if (*at_end)
        return false;

    bool negative = false, digits = false;
    uint64_t value = 0;
    if (ch == '+' || ch == '-') {
        negative = ch == '-';
        ch = getc(file);
    }
    const uint64_t limit = negative ? 0x80000000u : 0xFFFFFFFFu;
    for (; ch != EOF && !isspace(ch); ch = getc(file)) {
        if (!isdigit(ch))
            return false;
        digits = true;
        value = value * 10 + (uint64_t)(ch - '0');
        if (value > limit)
            return false;
    }
    if (!digits)
        return false;
    *word = negative ? (uint32_t)(0u - (uint32_t)value) : (uint32_t)value;
    return true;
}

bool read_firmware_image(FILE *file, uint32_t *bank)
{
    int count = 0;
    bool valid = true;
    for (;;) {
        uint32_t word;
        bool at_end;
        if (!read_word(file, &word, &at_end)) {
            valid = at_end;
            break;
        }
        if (count == FIRMWARE_BANK_WORDS) {
            valid = false;  // a 4097th number: the image does not fit its bank
            break;
        }
        bank[count++] = word;
    }
    for (int i = count; i < FIRMWARE_BANK_WORDS; i++)
        bank[i] = firmware_fill;
    // A read error also ends the numbers like the end of the file does; the
    // image is then incomplete, not short.
    return valid && !ferror(file);
}

int load_firmware(void *window)
{
    static const char *const names[FIRMWARE_BANKS] = {"f0.dec", "f1.dec", "f2.dec", "f3.dec"};
    static const char *const paths[FIRMWARE_BANKS] = {"./f0.dec", "./f1.dec", "./f2.dec", "./f3.dec"};
    FILE *files[FIRMWARE_BANKS];
    bool valid[FIRMWARE_BANKS];

    printf("ARMCPU0: Write firmware ... \n\r");
    for (int k = 0; k < FIRMWARE_BANKS; k++) {
        printf("ARMCPU0: Open  input file %s ... ", names[k]);
        files[k] = fopen(paths[k], "r");
        if (!files[k]) {
            printf("FAILED\n\r");
            return -1;
        }
        printf("OK\n\r");
    }
    for (int k = 0; k < FIRMWARE_BANKS; k++)
        valid[k] = read_firmware_image(files[k], firmware_bank(window, k));
    // An invalid image is reported like a file that failed to close: the
    // soft processor is not started on it.
    for (int k = 0; k < FIRMWARE_BANKS; k++) {
        printf("ARMCPU0: Close input file %s ... ", names[k]);
        if (fclose(files[k]) == EOF || !valid[k]) {
            printf("FAILED\n\r");
            return -1;
        }
        printf("OK\n\r");
    }
    printf("ARMCPU0: Write firmware Done. \n\r");
    return 0;
}

