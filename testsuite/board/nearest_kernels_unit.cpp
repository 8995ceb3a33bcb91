// The four nearest-neighbour searches called directly: the first of several
// equally near points wins, the unsigned and the signed comparison of
// distances that leave the int range, the arguments they refuse; and the two
// printing routines of nearest_fused_test.
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "program_main_stubs.h"

#include "../../tests/nearest_test/nearest.cpp"
#define main nearest_test_main
#include "../../tests/nearest_test/main.cpp"
#undef main
#include "../../tests/nearest_fused_test/nearest_neighbor.cpp"
#define main nearest_fused_test_main
#include "../../tests/nearest_fused_test/main.cpp"
#undef main

void _p0_nearest_accel_1_noasync(int *, int *, int *, int, int) ABORT_IF_CALLED
void _p0_nearest_neighbor_loop_fusion_accel_1_noasync(int *, int *, int *, int, int) ABORT_IF_CALLED

namespace {

// Every search with one argument order: points, query, result, count, dims.
using Search = void (*)(int *, int *, int *, int, int);

void fused(int *points, int *query, int *out, int len, int dim) {
    nearest_neighbor_loop_fusion_accel(out, points, query, len, dim);
}
void fusedReference(int *points, int *query, int *out, int len, int dim) {
    find_nearest_neighbor(out, dim, query, points, len);
}

struct Routine {
    const char *name;
    Search search;
    bool signedDistances;
    int maxDim;
};
const Routine kRoutines[] = {
    {"nearest_accel", nearest_accel, false, 16},
    {"nearest_sw", nearest_sw, false, INT_MAX},
    {"nearest_neighbor_loop_fusion_accel", fused, true, 5},
    {"find_nearest_neighbor", fusedReference, true, 5},
};

const int kSentinel = -12345;

std::vector<int> nearest(const Routine &r, std::vector<int> points, std::vector<int> query, int len, int dim) {
    std::vector<int> out(query.size(), kSentinel);
    r.search(points.data(), query.data(), out.data(), len, dim);
    return out;
}

struct Case {
    const char *what;
    std::vector<int> points, query;
    int dim;
    std::vector<int> unsignedResult, signedResult;
};

const Case kCases[] = {
    // Points 1 and 3 are both at distance 2.
    {"tie", {5, 5, 1, 1, 9, 9, 3, 1}, {2, 2}, 2, {1, 1}, {1, 1}},
    // Point 1 coincides with the query; its neighbours are at distance 1.
    {"coincident", {3, 4, 4, 4, 4, 5}, {4, 4}, 2, {4, 4}, {4, 4}},
    // Point 0 is nearest.
    {"first", {1, 2, 3, 9, 4, 8}, {1, 3}, 2, {1, 2}, {1, 2}},
    // 50000 squared leaves the int range: as an unsigned number it is far,
    // as a signed one it is below 0 and nearest.
    {"wrapped", {10, 50000}, {0}, 1, {10}, {50000}},
    // Both points at 65535^2 + 362^2 + 5^2 + 1^2 = 4294967295, the unsigned
    // search's starting minimum: the first point is still the result.
    {"farthest", {65535, 362, 5, 1, 362, 65535, 1, 5}, {0, 0, 0, 0}, 4, {65535, 362, 5, 1}, {65535, 362, 5, 1}},
    // All the dimensions the local query copies hold.
    {"widest", std::vector<int>(32, 1), std::vector<int>(16, 1), 16, std::vector<int>(16, 1), {}},
    {"five", {9, 9, 9, 9, 9, 1, 2, 3, 4, 5}, {1, 2, 3, 4, 6}, 5, {1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}},
};

TEST(Nearest, FindsTheFirstNearestPoint) {
    for (const Routine &r : kRoutines) {
        for (const Case &c : kCases) {
            if (c.dim > r.maxDim) continue;
            int len = static_cast<int>(c.points.size()) / c.dim;
            EXPECT_EQ(nearest(r, c.points, c.query, len, c.dim), r.signedDistances ? c.signedResult : c.unsignedResult)
                << r.name << " " << c.what;
        }
    }
}

// No points, no dimensions, more dimensions than the local query holds, or
// more coordinates than an int counts: the result is not written and nothing
// is read (the sanitizer build would see a read past the two-word inputs).
TEST(Nearest, RefusesWhatItCannotSearch) {
    struct Args {
        int len, dim;
    };
    for (const Routine &r : kRoutines) {
        for (Args a : {Args{0, 2}, Args{-1, 2}, Args{2, 0}, Args{2, -3}, Args{INT_MAX, 2}, Args{2, 17}, Args{2, 6}}) {
            bool searchable = a.len > 0 && a.dim > 0 && a.dim <= r.maxDim && a.len <= INT_MAX / a.dim;
            if (searchable) continue;  // nearest_sw has no local copy of the query to overrun
            int points[2] = {1, 2}, query[2] = {1, 2}, out[2] = {kSentinel, kSentinel};
            r.search(points, query, out, a.len, a.dim);
            EXPECT_EQ(out[0], kSentinel) << r.name << " " << a.len << " points of " << a.dim;
            EXPECT_EQ(out[1], kSentinel) << r.name << " " << a.len << " points of " << a.dim;
        }
    }
}

std::string captured(const std::function<void()> &f) {
    testing::internal::CaptureStdout();
    f();
    fflush(stdout);
    std::cout.flush();
    return testing::internal::GetCapturedStdout();
}

TEST(NearestFused, PrintPointRunsTheCoordinatesTogether) {
    struct Row {
        std::vector<int> point;
        int dim;
        const char *text;
    };
    for (Row row : {Row{{0, 2}, 2, "02\n"}, Row{{-1, 10, 3}, 3, "-1103\n"}, Row{{4}, 0, "\n"}})
        EXPECT_EQ(captured([&] { print_point(row.point.data(), row.dim); }), row.text);
}

TEST(NearestFused, VerifyNamesTheFirstDifferingCoordinate) {
    struct Row {
        std::vector<int> sw, hw;
        int count;
        bool equal;
        const char *text;
    };
    const Row rows[] = {
        {{0, 2}, {0, -3}, 2, false, "Results Mismatch: CPU 2 Hardware-3\n"},
        {{0, 2}, {5, -3}, 2, false, "Results Mismatch: CPU 0 Hardware5\n"},
        {{0, 2}, {0, 2}, 2, true, ""},
        {{0, 2}, {1, 3}, 0, true, ""},
        {{0, 2}, {1, 3}, -1, true, ""},
    };
    for (Row row : rows) {
        bool equal = false;
        EXPECT_EQ(captured([&] { equal = verify(row.sw.data(), row.hw.data(), row.count); }), row.text);
        EXPECT_EQ(equal, row.equal) << row.text;
    }
}

}  // namespace
