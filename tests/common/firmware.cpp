// The firmware images ./f0.dec .. ./f3.dec and their banks in the shared window.
#include <ctype.h>
#include <errno.h>
#include <stdio.h>
#include <string.h>

#include "harness.h"

uint32_t *firmware_bank(void *window, int k)
{
    return (uint32_t *)window + k * FIRMWARE_BANK_WORDS;
}

namespace {

// An image file being read, and the line it is at.
struct image_reader {
    FILE *file;
    int line;
    int error;  // the errno of a read that failed, 0 while none has
};

// The next character, or EOF at the end of the file or at a read error. A
// read that a signal interrupts has lost nothing and is made again: it is no
// failed read.
int next_char(image_reader *reader)
{
    for (;;) {
        errno = 0;
        int ch = getc(reader->file);
        if (ch != EOF) {
            if (ch == '\n')
                reader->line++;
            return ch;
        }
        if (!ferror(reader->file))
            return EOF;
        if (errno != EINTR) {
            reader->error = errno != 0 ? errno : EIO;
            return EOF;
        }
        clearerr(reader->file);
    }
}

// Keeps ch in the text that a wrong word's message shows; false once the
// text is full (the word goes on beyond what is shown).
bool show(image_fault *fault, int ch)
{
    if (fault->length == IMAGE_FAULT_TEXT) {
        fault->cut = true;
        return false;
    }
    fault->text[fault->length++] = (char)ch;
    return true;
}

// Reads on from ch to the end of a wrong word, but no further than its
// message shows; true when all of it was digits.
bool show_rest(image_reader *reader, image_fault *fault, int ch)
{
    bool digits = true;
    for (; ch != EOF && !isspace(ch) && show(fault, ch); ch = next_char(reader))
        digits = digits && isdigit(ch);
    return digits;
}

// Reads the word that begins with ch, the place-th of the file. A valid word
// is an optional sign and digits whose value fits a 32-bit word, negative
// numbers down to -2147483648 in two's complement, positive ones up to
// 4294967295 (an image may spell words above 0x7FFFFFFF unsigned), with as
// many leading zeros as "%d" takes. False, with the fault, when it is not.
// Reading stops at the first character that makes the word invalid, and
// goes on from there only as far as the message shows, so that a file that
// never ends a word (a link to an endless device) cannot keep the loader
// reading for ever.
bool read_word(image_reader *reader, int ch, uint32_t *word, image_fault *fault)
{
    bool negative = false, digits = false;
    uint64_t value = 0;
    if (ch == '+' || ch == '-') {
        negative = ch == '-';
        show(fault, ch);
        ch = next_char(reader);
    }
    const uint64_t limit = negative ? 0x80000000u : 0xFFFFFFFFu;
    for (; ch != EOF && !isspace(ch); ch = next_char(reader)) {
        if (!isdigit(ch)) {
            show_rest(reader, fault, ch);
            fault->kind = image_fault::NOT_A_NUMBER;
            return false;
        }
        show(fault, ch);
        digits = true;
        value = value * 10 + (uint64_t)(ch - '0');
        if (value > limit) {
            // All digits as far as shown: a number, but too large for a word.
            bool number = show_rest(reader, fault, next_char(reader));
            fault->kind = number ? image_fault::OUTSIDE_32_BITS : image_fault::NOT_A_NUMBER;
            return false;
        }
    }
    if (reader->error) {
        fault->kind = image_fault::UNREADABLE;
        fault->error = reader->error;
        return false;
    }
    if (!digits) {
        fault->kind = image_fault::NOT_A_NUMBER;  // a sign alone
        return false;
    }
    *word = negative ? (uint32_t)(0u - (uint32_t)value) : (uint32_t)value;
    return true;
}

}  // namespace

bool read_firmware_image(FILE *file, uint32_t *bank, image_fault *fault)
{
    *fault = image_fault{};
    image_reader reader = {file, 1, 0};
    int count = 0;
    for (;;) {
        int ch;
        do
            ch = next_char(&reader);
        while (ch != EOF && isspace(ch));
        fault->word = count + 1;
        fault->line = reader.line;
        fault->length = 0;
        fault->cut = false;
        if (ch == EOF) {
            // A read error also ends the words like the end of the file
            // does; the image is then incomplete, not short.
            if (reader.error) {
                fault->kind = image_fault::UNREADABLE;
                fault->error = reader.error;
            }
            break;
        }
        if (count == FIRMWARE_BANK_WORDS) {
            fault->kind = image_fault::TOO_MANY_WORDS;  // the image does not fit its bank
            break;
        }
        uint32_t word;
        if (!read_word(&reader, ch, &word, fault))
            break;
        bank[count++] = word;
    }
    for (int i = count; i < FIRMWARE_BANK_WORDS; i++)
        bank[i] = firmware_fill;
    return fault->kind == image_fault::NONE;
}

void print_image_fault(const char *name, const image_fault *fault)
{
    if (fault->kind == image_fault::NONE)
        return;
    if (fault->kind == image_fault::NOT_OPENED) {
        // The system's own words: they tell a file that is not there (the
        // wrong directory, a link to nothing) from one that may not be read.
        printf("ARMCPU0: %s: %s\n\r", name, strerror(fault->error));
        return;
    }
    if (fault->kind == image_fault::UNREADABLE && fault->error == EISDIR) {
        printf("ARMCPU0: %s is a directory, not a firmware image\n\r", name);
        return;
    }
    printf("ARMCPU0: %s, word %d (line %d): ", name, fault->word, fault->line);
    switch (fault->kind) {
    case image_fault::NOT_A_NUMBER:
    case image_fault::OUTSIDE_32_BITS:
        // The word as read, quoted, with what a console would not show
        // plainly written as \xNN.
        putchar('"');
        for (int i = 0; i < fault->length; i++) {
            unsigned char c = (unsigned char)fault->text[i];
            if (c < 0x20 || c > 0x7E || c == '"' || c == '\\')
                printf("\\x%02X", c);
            else
                putchar(c);
        }
        printf("\"%s ", fault->cut ? "..." : "");
        if (fault->kind == image_fault::NOT_A_NUMBER)
            printf("is not a decimal number\n\r");
        else
            printf("is outside 32 bits (-2147483648 to 4294967295)\n\r");
        break;
    case image_fault::TOO_MANY_WORDS:
        printf("more than the %d words of a bank\n\r", FIRMWARE_BANK_WORDS);
        break;
    case image_fault::UNREADABLE:
        printf("cannot be read: %s\n\r", strerror(fault->error));
        break;
    case image_fault::NONE:
    case image_fault::NOT_OPENED:
        break;
    }
}

int load_firmware(void *window)
{
    static const char *const names[FIRMWARE_BANKS] = {"f0.dec", "f1.dec", "f2.dec", "f3.dec"};
    static const char *const paths[FIRMWARE_BANKS] = {"./f0.dec", "./f1.dec", "./f2.dec", "./f3.dec"};
    FILE *files[FIRMWARE_BANKS];
    image_fault faults[FIRMWARE_BANKS];

    printf("ARMCPU0: Write firmware ... \n\r");
    for (int k = 0; k < FIRMWARE_BANKS; k++) {
        printf("ARMCPU0: Open  input file %s ... ", names[k]);
        files[k] = fopen(paths[k], "r");
        if (!files[k]) {
            image_fault fault = {};
            fault.kind = image_fault::NOT_OPENED;
            fault.error = errno != 0 ? errno : EIO;
            printf("FAILED\n\r");
            print_image_fault(names[k], &fault);
            return -1;
        }
        printf("OK\n\r");
    }
    for (int k = 0; k < FIRMWARE_BANKS; k++)
        read_firmware_image(files[k], firmware_bank(window, k), &faults[k]);
    // An invalid image is reported like a file that failed to close, then
    // what is wrong with it: the soft processor is not started on it.
    for (int k = 0; k < FIRMWARE_BANKS; k++) {
        printf("ARMCPU0: Close input file %s ... ", names[k]);
        bool closed = fclose(files[k]) != EOF;
        if (!closed || faults[k].kind != image_fault::NONE) {
            printf("FAILED\n\r");
            if (faults[k].kind != image_fault::NONE)
                print_image_fault(names[k], &faults[k]);
            return -1;
        }
        printf("OK\n\r");
    }
    printf("ARMCPU0: Write firmware Done. \n\r");
    return 0;
}
