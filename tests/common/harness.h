// The board bring-up and tear-down that every board program runs around its
// test. A program's main reads:
//
//     int mem_fd;
//     mem_mapping Mutex_map, Mb_map;
//     if (int status = bring_up(&mem_fd, &Mutex_map, &Mb_map)) return status;
//     if (int status = load_firmware(Mb_map.virt)) return status;
//     start_Microblaze();
//     wait_Microblaze();
//     ... the test ...
//     tear_down(mem_fd, &Mutex_map, &Mb_map);
//     return status;
//
// A program that reports the reset pulse or the handshake with lines of its
// own calls pulse_reset or wait_for_handshake with them instead.
//
// Every routine writes its own progress and error lines. A failure that ends
// the process with a given status (exit) does so inside the routine; one
// after which main returns is handed back as the status to return.
#pragma once

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

#include "mem_map.h"
#include "xmutex.h"

// The hardware mutex shared with the soft processor ("MB0"); the handshake
// uses mutex 0.
extern XMutex Mutex;

const uint16_t MUTEX_DEVICE_ID = 0;
const size_t MUTEX_PAGE_SIZE = 4096;
const uint32_t SHARED_WINDOW_BASE = 0x28000000;
const size_t SHARED_WINDOW_SIZE = 0x8000000;

// Four firmware banks at the start of the shared window, one per image file
// f0.dec .. f3.dec; words an image does not give hold firmware_fill.
const int FIRMWARE_BANKS = 4;
const int FIRMWARE_BANK_WORDS = 4096;
const uint32_t firmware_fill = 139266;
uint32_t *firmware_bank(void *window, int k);

// Opens /dev/mem, maps and initialises the mutex, clears mutex 0's user
// register and takes mutex 0 for good, maps the shared window and registers
// it with the platform runtime. 0 when all went well, else the status for
// main to return (1: no mutex configuration or its initialisation failed).
// Ends the process itself with status 1 when /dev/mem cannot be opened or a
// mapping fails.
int bring_up(int *mem_fd, mem_mapping *Mutex_map, mem_mapping *Mb_map);

// Writes the images ./f0.dec .. ./f3.dec into the firmware banks of the
// window. 0, or -1 for main to return when a file cannot be opened, is not a
// valid image (more than 4096 words, a word that is not a 32-bit decimal
// number, or a read error) or reports an error when closed. The open line of
// a file that cannot be opened says "FAILED", and the next line names it and
// the system's reason; the close line of an image that is not valid says
// "FAILED", and the next line says what is wrong with it (print_image_fault
// writes both).
int load_firmware(void *window);

// What is wrong with an image file, and where.
const int IMAGE_FAULT_TEXT = 16;  // characters of a wrong word that are shown
struct image_fault {
    enum {
        NONE,             // a valid image
        NOT_A_NUMBER,     // a word that is not a decimal number
        OUTSIDE_32_BITS,  // a number below -2147483648 or above 4294967295
        TOO_MANY_WORDS,   // a word beyond the 4096 of a bank
        UNREADABLE,       // a read failed (error)
        NOT_OPENED,       // the file could not be opened (error)
    } kind;
    int word;  // the word's place in the file, from 1
    int line;  // the line that it begins on, from 1
    int error;  // UNREADABLE: the read's errno (EISDIR: the file is a directory);
                // NOT_OPENED: the open's errno
    // NOT_A_NUMBER, OUTSIDE_32_BITS: the word as far as it was read (length
    // characters, not zero-ended), and whether it goes on beyond them.
    char text[IMAGE_FAULT_TEXT];
    int length;
    bool cut;
};

// Reads one image into a bank; false, with the fault, when the file is not a
// valid image or cannot be read. Never writes past the bank's 4096 words and
// always stops at the end of the file, at a read error, at a 4097th word or
// at the first invalid word (read no further than its first wrong
// character and the few after it that the fault shows, so a file that never
// ends a word cannot hold it); the words it did not get from the file hold
// firmware_fill. A read that a signal interrupts is made again.
bool read_firmware_image(FILE *file, uint32_t *bank, image_fault *fault);

// The line that says what is wrong with the image file NAME, e.g.
// "ARMCPU0: f0.dec, word 3 (line 1): "abc" is not a decimal number" or
// "ARMCPU0: f0.dec: No such file or directory", on standard output; nothing
// for a valid image.
void print_image_fault(const char *name, const image_fault *fault);

// Exports GPIO line 960, sets it to output, holds it at 0 for one second
// between printing holding and released, sets it to 1 and unexports it. The
// files take each text with its terminating zero byte. A GPIO file that
// cannot be opened, or that does not take a text whole (a write or its
// close fails), ends the process with status 1 after its failure message
// ("Cannot open GPIO value", "Cannot write GPIO value", ...).
void pulse_reset(const char *holding, const char *released);

// The reset pulse with the common lines.
void start_Microblaze();

// Prints waiting, spins until the soft processor writes a non-zero word into
// mutex 0's user register, then prints running.
void wait_for_handshake(const char *waiting, const char *running);

// The handshake wait with the common lines.
void wait_Microblaze();

// Unmaps the window and the mutex page and closes /dev/mem. Ends the process
// with status 1 when an unmap fails, whatever the test's verdict was.
void tear_down(int mem_fd, mem_mapping *Mutex_map, mem_mapping *Mb_map);
