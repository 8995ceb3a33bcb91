// The simulated board as the platform layer sees it: the board directory that
// the runner prepared (its name in VARNIX_BOARD), and the faults injected into
// it (the file "faults" there, one fault a line; see boardsim/README.md).
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "fault_file.h"

namespace sds_sim {

struct Board {
    bool present = false;  // a board directory with its accelerator driver
    std::string dir;
    Faults faults;
    // Which of faults.list took effect in this run, by position.
    mutable std::vector<std::atomic<bool>> tookEffect;
};

const Board &board();

// Offers every listed fault of the kind to apply, which does what the fault
// says where it fits and returns whether it did; those are marked as having
// taken effect. Whether any did.
template <typename Apply>
bool apply_faults(FaultKind kind, Apply apply) {
    const Board &b = board();
    bool any = false;
    for (std::size_t i = 0; i < b.faults.list.size(); ++i) {
        const Fault &f = b.faults.list[i];
        if (f.kind == kind && apply(f)) {
            b.tookEffect[i].store(true);
            any = true;
        }
    }
    return any;
}

// A program allocates a test buffer: false when the injected fault says that
// this allocation fails.
bool take_allocation();

// Whether an address range lies in memory that the data movers can reach by
// physical address (runtime.cpp).
bool is_contiguous(const void *data, std::size_t bytes);

// The last component of a path: the name by which the faults of the fault
// file find a file (board_io.cpp).
std::string base_name(const std::string &path);

// Whether an address lies in the program's mapping of the board's memory
// image, inside the image: a fault there with SIGBUS is a page that the
// image's filesystem found no room for. Safe in a signal handler
// (board_io.cpp).
bool in_memory_image(const void *address) noexcept;

// The runtime's trace (runtime.cpp).
void trace(const std::string &line);
unsigned long next_call_number();

}  // namespace sds_sim
