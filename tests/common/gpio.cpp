// The soft processor's reset pulse through the sysfs GPIO files, with the
// common lines or with a program's own.
#include "harness.h"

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

static void gpio_write(int fd, const char *text, size_t bytes)
{
    ssize_t ignored = write(fd, text, bytes);
    (void)ignored;
}

void pulse_reset(const char *holding, const char *released)
{
    int fd = gpio_open("/sys/class/gpio/export", O_WRONLY, "Cannot open GPIO to export");
    gpio_write(fd, "960", 4);
    close(fd);

    fd = gpio_open("/sys/class/gpio/gpio960/direction", O_RDWR, "Cannot open GPIO direction it");
    gpio_write(fd, "out", 4);
    close(fd);

    fd = gpio_open("/sys/class/gpio/gpio960/value", O_RDWR, "Cannot open GPIO value");
    gpio_write(fd, "0", 2);
    fputs(holding, stdout);
    sleep(1);
    fputs(released, stdout);
    gpio_write(fd, "1", 2);
    close(fd);

    fd = gpio_open("/sys/class/gpio/unexport", O_WRONLY, "Cannot open GPIO to unexport");
    gpio_write(fd, "960", 4);
    close(fd);
}

void start_Microblaze()
{
    pulse_reset("Reset for 1 sec. ...\n", "Reset for 1 sec. done\n");
}
