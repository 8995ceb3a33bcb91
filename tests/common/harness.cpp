#include "harness.h"

#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/mman.h>
#include <unistd.h>

#include "sds_lib.h"

XMutex Mutex;

int bring_up(int *mem_fd, mem_mapping *Mutex_map, mem_mapping *Mb_map)
{
    int fd = open("/dev/mem", O_RDWR | O_SYNC);
    if (fd < 0) {
        puts("Can't open /dev/mem.");
        exit(1);
    }
    puts("/dev/mem opened.");
    *mem_fd = fd;

    XMutex_Config *config = XMutex_LookupConfig(MUTEX_DEVICE_ID);
    if (!config)
        return 1;
    if (map(fd, (uint32_t)config->BaseAddress, Mutex_map) != 0) {
        puts("Mutex mapping to userspace failed\r");
        exit(1);
    }
    // From here on the driver reaches the registers through our mapping.
    config->BaseAddress = (uintptr_t)Mutex_map->virt;
    if (XMutex_CfgInitialize(&Mutex, config, config->BaseAddress) != XST_SUCCESS)
        return 1;

    // The soft processor signals through the user register once it runs;
    // mutex 0 stays ours for the whole run.
    XMutex_SetUser(&Mutex, 0, 0);
    XMutex_Lock(&Mutex, 0);

    if (maps(fd, SHARED_WINDOW_BASE, Mb_map, SHARED_WINDOW_SIZE) != 0) {
        puts("Mb_map mapping to userspace failed\r");
        exit(1);
    }
    sds_mmap((void *)(uintptr_t)SHARED_WINDOW_BASE, SHARED_WINDOW_SIZE, Mb_map->virt);
    return 0;
}

void wait_for_handshake(const char *waiting, const char *running)
{
    fputs(waiting, stdout);
    uint32_t user = 0;
    do
        XMutex_GetUser(&Mutex, 0, &user);
    while (user == 0);
    fputs(running, stdout);
}

void wait_Microblaze()
{
    wait_for_handshake("ARMCPU0: MB0 reset removed, ARM waiting ...\n\r", "ARMCPU0: MB0 indicates - running ...\n\r");
}

// A failed unmap ends the run with status 1 even after a passed test: a
// script that runs the program has only the status to tell a clean run by.
void tear_down(int mem_fd, mem_mapping *Mutex_map, mem_mapping *Mb_map)
{
    if (munmap(Mb_map->base, SHARED_WINDOW_SIZE) != 0) {
        puts("Can't unmap memory from user space.");
        exit(1);
    }
    if (munmap(Mutex_map->base, MUTEX_PAGE_SIZE) != 0) {
        puts("Can't unmap memory from user space.");
        exit(1);
    }
    close(mem_fd);
}
