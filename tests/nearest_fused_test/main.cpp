// nearest_fused_test: finds the point nearest to (0, 2) among 512 points on a
// fixed grid, on the accelerator's fused loop and in software, checks that
// both found the same coordinates and prints the query and the result.
#include <limits.h>
#include <stdint.h>
#include <stdio.h>

#include <iostream>

#include "harness.h"
#include "nearest_neighbor.h"
#include "sds_lib.h"
#include "test_run.h"

#define NUM_POINTS 512
#define NUM_DIMS 2

// The software form of the search, with its arguments in an order of its own.
// Squares and sums wrap in 32 bits and compare as signed values; the first
// point at the smallest distance wins. Refuses what the accelerator refuses.
void find_nearest_neighbor(int *out, int dim, int *search_point, int *points, int len)
{
    if (len < 1 || dim < 1 || dim > MAX_DIMS || len > INT_MAX / dim)
        return;

    int query[MAX_DIMS];
    for (int d = 0; d < dim; d++)
        query[d] = search_point[d];

    int min_dist = INT_MAX;
    int best = 0;
    for (int i = 0; i < len; i++) {
        uint32_t dist = 0;
        for (int d = 0; d < dim; d++) {
            uint32_t diff = (uint32_t)points[i * dim + d] - (uint32_t)query[d];
            dist += diff * diff;
        }
        if ((int)dist < min_dist) {
            min_dist = (int)dist;
            best = i;
        }
    }

    for (int d = 0; d < dim; d++)
        out[d] = points[best * dim + d];
}

// This program's check of the two results, coordinate by coordinate; it names
// the first that differs.
bool verify(int *sw_result, int *hw_result, int size)
{
    for (int i = 0; i < size; i++) {
        if (sw_result[i] != hw_result[i]) {
            std::cout << "Results Mismatch: CPU " << sw_result[i] << " Hardware" << hw_result[i] << std::endl;
            return false;
        }
    }
    return true;
}

// The coordinates run together: (0, 2) prints as 02.
void print_point(int *point, int dim)
{
    for (int d = 0; d < dim; d++)
        printf("%d", point[d]);
    printf("\n");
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

    int *points = (int *)sds_alloc(NUM_POINTS * NUM_DIMS * sizeof(int));
    int *search_point = (int *)sds_alloc(NUM_DIMS * sizeof(int));
    int *hw_result = (int *)sds_alloc(NUM_DIMS * sizeof(int));
    int sw_result[NUM_DIMS];
    if (!points || !search_point || !hw_result) {
        std::cout << "TEST FAILED : Failed to allocate memory" << std::endl;
        return -1;
    }

    // Point i is (4i, 4i + 2); the query is point 0 itself.
    for (int c = 0; c < NUM_POINTS * NUM_DIMS; c++)
        points[c] = 2 * c;
    search_point[0] = 0;
    search_point[1] = 2;

    printf("Number Of Points: %d\n", NUM_POINTS);
    printf("Dimensions: %d\n", NUM_DIMS);
    printf("\nInput Point:      ");
    print_point(search_point, NUM_DIMS);

    find_nearest_neighbor(sw_result, NUM_DIMS, search_point, points, NUM_POINTS);

    uint64_t t0 = sds_clock_counter();
    _p0_nearest_neighbor_loop_fusion_accel_1_noasync(hw_result, points, search_point, NUM_POINTS, NUM_DIMS);
    uint64_t t1 = sds_clock_counter();

    bool pass = verify(sw_result, hw_result, NUM_DIMS);

    std::cout << HW_CYCLES_LINE << t1 - t0 << std::endl;
    printf("Nearest Neighbor: ");
    print_point(sw_result, NUM_DIMS);

    sds_free(hw_result);
    sds_free(points);
    sds_free(search_point);
    std::cout << "TEST " << (pass ? "PASSED" : "FAILED") << std::endl;

    tear_down(mem_fd, &Mutex_map, &Mb_map);
    return pass ? 0 : -1;
}
