#include "mem_map.h"

#include <stdio.h>
#include <sys/mman.h>

static const uint32_t PAGE_MASK = 0xFFF;

// Maps length bytes at the page-aligned offset into m->base (also when the
// mapping fails) and reports the outcome. 0 on success, 1 on failure.
static int map_pages(int fd, uint32_t offset, size_t length, mem_mapping *m)
{
    m->base = mmap(NULL, length, PROT_READ | PROT_WRITE, MAP_SHARED, fd, offset);
    if (m->base == MAP_FAILED) {
        puts("Can't map the memory to user space.");
        return 1;
    }
    printf("Memory mapped at address %p.\n", m->base);
    return 0;
}

int map(int fd, uint32_t phys, mem_mapping *m)
{
    if (map_pages(fd, phys & ~PAGE_MASK, PAGE_MASK + 1, m) != 0)
        return 1;
    m->virt = (char *)m->base + (phys & PAGE_MASK);
    return 0;
}

int maps(int fd, uint32_t phys, mem_mapping *m, size_t length)
{
    if (phys & PAGE_MASK) {
        puts("Start of memory block must be aligned to 4096 bytes\r");
        return 1;
    }
    if (map_pages(fd, phys, length, m) != 0)
        return 1;
    m->virt = m->base;
    return 0;
}
