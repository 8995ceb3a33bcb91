// The accelerator platform's runtime as the board programs use it: contiguous
// buffers for the data movers, the processor's cycle counter, registration of
// memory mapped by the program, and the low-level transfer calls that a
// hardware function's generated code uses.
//
// This build links our own runtime for the simulated board; on the real board
// the vendor's runtime provides the same calls.
#pragma once

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Physically contiguous memory that the data movers can reach; null when the
// request cannot be met. Released with sds_free.
void *sds_alloc(size_t size);
void *sds_alloc_non_cacheable(size_t size);
void sds_free(void *memory);

// Makes memory that the program mapped itself known to the runtime as the
// physical range [physical_addr, physical_addr + size). Returns virtual_addr.
void *sds_mmap(void *physical_addr, size_t size, void *virtual_addr);

// The processor's free-running cycle counter.
unsigned long long sds_clock_counter(void);

// Low-level transfers of a hardware function's generated code: an accelerator
// port, a transfer request started on it, and the wait for its completion.
typedef struct cf_port_send {
    const char *name;  // accelerator instance and port, for the trace
} cf_port_send_t;
typedef struct cf_request *cf_request_handle_t;

// Starts sending len bytes from buf to the port; *request (when not null)
// identifies the transfer for cf_wait. Returns 0.
int cf_send_i(cf_port_send_t *port, const void *buf, size_t len, cf_request_handle_t *request);
// Waits until the transfer has completed. Returns 0.
int cf_wait(cf_request_handle_t request);
// Loads hardware partition `partition` unless it is already loaded. Returns 0.
int switch_to_next_partition(int partition);

#ifdef __cplusplus
}
#endif
