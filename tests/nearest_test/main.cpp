// nearest_test: finds the point nearest to a query among 1024 random points of
// 16 dimensions, on the accelerator and in software, and checks that both
// found a point at the same squared distance. It tears down only after a pass.
#include <limits.h>
#include <stdint.h>
#include <stdlib.h>

#include <iostream>

#include "harness.h"
#include "nearest.h"
#include "sds_lib.h"
#include "test_run.h"

#define SIZE 1024
#define DIM 16

// Squared distance of two points in 32-bit arithmetic that wraps.
static uint32_t squared_distance(const int *a, const int *b, int dim)
{
    uint32_t dist = 0;
    for (int k = 0; k < dim; k++) {
        uint32_t diff = (uint32_t)a[k] - (uint32_t)b[k];
        dist += diff * diff;
    }
    return dist;
}

// The software form of the search: it copies each new nearest point into out
// at once, so out ends as the first point at the smallest distance. The first
// point is taken whatever its distance, so that out is written even when every
// distance wraps to the largest unsigned value, as the accelerator then
// answers point 0. Nothing is written without points or dimensions, or for
// more coordinates than an int counts.
void nearest_sw(int *in, int *point, int *out, int size, int dim)
{
    if (size < 1 || dim < 1 || size > INT_MAX / dim)
        return;

    uint32_t min_dist = 4294967295u;
    for (int i = 0; i < size; i++) {
        uint32_t dist = squared_distance(point, in + i * dim, dim);
        if (i == 0 || dist < min_dist) {
            min_dist = dist;
            for (int k = 0; k < dim; k++)
                out[k] = in[i * dim + k];
        }
    }
}

int main()
{
    int mem_fd;
    mem_mapping Mutex_map, Mb_map;
    if (int status = bring_up(&mem_fd, &Mutex_map, &Mb_map))
        return status;
    if (int status = load_firmware(Mb_map.virt))
        return status;
    start_Microblaze();
    wait_Microblaze();

    int *points = (int *)sds_alloc(SIZE * DIM * sizeof(int));
    int *query = (int *)sds_alloc(DIM * sizeof(int));
    int *hw_result = (int *)sds_alloc(DIM * sizeof(int));
    int *sw_result = (int *)malloc(DIM * sizeof(int));
    if (!points || !query || !hw_result || !sw_result) {
        std::cout << "TEST FAILED : Failed to allocate memory" << std::endl;
        return -1;
    }

    for (int i = 0; i < SIZE * DIM; i++)
        points[i] = rand() % 100;
    for (int k = 0; k < DIM; k++)
        query[k] = rand() % 100;

    uint64_t t0 = sds_clock_counter();
    _p0_nearest_accel_1_noasync(points, query, hw_result, SIZE, DIM);
    uint64_t t1 = sds_clock_counter();

    nearest_sw(points, query, sw_result, SIZE, DIM);

    std::cout << HW_CYCLES_LINE << t1 - t0 << std::endl;

    // Only the distances are compared: two points at the same distance are
    // both right.
    uint32_t sw_dist = squared_distance(sw_result, query, DIM);
    uint32_t hw_dist = squared_distance(hw_result, query, DIM);

    sds_free(points);
    sds_free(query);
    sds_free(hw_result);
    free(sw_result);
    if (sw_dist != hw_dist) {
        std::cout << "TEST FAILED." << std::endl;
        std::cout << "\tSoftware Min Dist = " << sw_dist << std::endl;
        std::cout << "\tHardware Min Dist = " << hw_dist << std::endl;
        return -1;
    }
    std::cout << "TEST PASSED." << std::endl;

    tear_down(mem_fd, &Mutex_map, &Mb_map);
    return 0;
}
