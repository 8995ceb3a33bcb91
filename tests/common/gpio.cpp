// The sysfs GPIO files of the reset pulse, for the shared start_Microblaze
// and for a program that pulses the reset its own way.
#include "harness.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

int gpio_open(const char *path, int flags, const char *failure)
{
    int fd = open(path, flags);
    if (fd < 0) {
        puts(failure);
        exit(1);
    }
    return fd;
}

void gpio_write(int fd, const char *text, size_t bytes)
{
    ssize_t ignored = write(fd, text, bytes);
    (void)ignored;
}
