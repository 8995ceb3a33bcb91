// Mapping physical memory through /dev/mem.
#pragma once

#include <stddef.h>
#include <stdint.h>

// One mapping: base is what mmap returned (and what munmap is given), virt
// the user-space address of the physical address that was asked for.
struct mem_mapping {
    void *base;
    void *virt;
};

// Maps the 4096-byte page that holds physical address phys (any alignment).
// 0 on success, 1 on failure (after its message).
int map(int fd, uint32_t phys, mem_mapping *m);

// Maps length bytes from phys, which must be a multiple of 4096.
// 0 on success, 1 on failure (after its message).
int maps(int fd, uint32_t phys, mem_mapping *m, size_t length);
