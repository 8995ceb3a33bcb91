// The soft processor's reset pulse through the sysfs GPIO files, with the
// common lines or with a program's own.
#include "harness.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

static int gpio_open(const char *path, int flags, const char *failure)
{
    int fd = open(path, flags);
    if (fd < 0) {
        puts(failure);
        exit(1);
    }
    return fd;
}

// A level or line number that does not reach the GPIO file ends the process
// like a file that cannot be opened: the soft processor would never see it,
// and the handshake's wait has no time-out.
static void gpio_write(int fd, const char *text, size_t bytes, const char *failure)
{
    ssize_t written;
    do
        written = write(fd, text, bytes);
    while (written < 0 && errno == EINTR);
    if (written != (ssize_t)bytes) {
        puts(failure);
        exit(1);
    }
}

static void gpio_close(int fd, const char *failure)
{
    if (close(fd) != 0 && errno != EINTR) {
        puts(failure);
        exit(1);
    }
}

void pulse_reset(const char *holding, const char *released)
{
    int fd = gpio_open("/sys/class/gpio/export", O_WRONLY, "Cannot open GPIO to export");
    gpio_write(fd, "960", 4, "Cannot write GPIO to export");
    gpio_close(fd, "Cannot write GPIO to export");

    fd = gpio_open("/sys/class/gpio/gpio960/direction", O_RDWR, "Cannot open GPIO direction it");
    gpio_write(fd, "out", 4, "Cannot write GPIO direction");
    gpio_close(fd, "Cannot write GPIO direction");

    fd = gpio_open("/sys/class/gpio/gpio960/value", O_RDWR, "Cannot open GPIO value");
    gpio_write(fd, "0", 2, "Cannot write GPIO value");
    fputs(holding, stdout);
    sleep(1);
    fputs(released, stdout);
    gpio_write(fd, "1", 2, "Cannot write GPIO value");
    gpio_close(fd, "Cannot write GPIO value");

    fd = gpio_open("/sys/class/gpio/unexport", O_WRONLY, "Cannot open GPIO to unexport");
    gpio_write(fd, "960", 4, "Cannot write GPIO to unexport");
    gpio_close(fd, "Cannot write GPIO to unexport");
}

void start_Microblaze()
{
    pulse_reset("Reset for 1 sec. ...\n", "Reset for 1 sec. done\n");
}
