#include "mem_map.h"

#include <stdio.h>
#include <sys/mman.h>

static const uint32_t PAGE_MASK = 0xFFF;

int map(int fd, uint32_t phys, mem_mapping *m)
{
    m->base = mmap(NULL, 4096, PROT_READ | PROT_WRITE, MAP_SHARED, fd, phys & ~PAGE_MASK);
    if (m->base == MAP_FAILED) {
        puts("Can't map the memory to user space.");
        return 1;
    }
    printf("Memory mapped at address %p.\n", m->base);
    m->virt = (char *)m->base + (phys & PAGE_MASK);
    return 0;
}

int maps(int fd, uint32_t phys, mem_mapping *m, size_t length)
{
    if (phys & PAGE_MASK) {
        puts("Start of memory block must be aligned to 4096 bytes\r");
        return 1;
    }
    m->base = mmap(NULL, length, PROT_READ | PROT_WRITE, MAP_SHARED, fd, phys);
    if (m->base == MAP_FAILED) {
        puts("Can't map the memory to user space.");
        return 1;
    }
    printf("Memory mapped at address %p.\n", m->base);
    m->virt = m->base;
    return 0;
}
