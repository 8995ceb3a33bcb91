// The soft processor's reset pulse. It lives alone in this file so that a
// program whose pulse differs (its own start_Microblaze in its main.cpp)
// simply does not pull this one from the library.
#include "harness.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

void start_Microblaze()
{
    int fd = gpio_open("/sys/class/gpio/export", O_WRONLY, "Cannot open GPIO to export");
    gpio_write(fd, "960", 4);
    close(fd);

    fd = gpio_open("/sys/class/gpio/gpio960/direction", O_RDWR, "Cannot open GPIO direction it");
    gpio_write(fd, "out", 4);
    close(fd);

    fd = gpio_open("/sys/class/gpio/gpio960/value", O_RDWR, "Cannot open GPIO value");
    gpio_write(fd, "0", 2);
    puts("Reset for 1 sec. ...");
    sleep(1);
    puts("Reset for 1 sec. done");
    gpio_write(fd, "1", 2);
    close(fd);

    fd = gpio_open("/sys/class/gpio/unexport", O_WRONLY, "Cannot open GPIO to unexport");
    gpio_write(fd, "960", 4);
    close(fd);
}
