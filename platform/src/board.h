// The simulated board as the platform layer sees it: the board directory that
// the runner prepared (its name in VARNIX_BOARD), and the faults injected into
// it (the file "faults" there, one fault a line; see boardsim/README.md).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sds_sim {

struct Faults {
    bool noMutexConfig = false;
    bool mutexInitFail = false;
    bool accelSegv = false;
    std::vector<uint64_t> mapFail;    // physical addresses whose mapping fails
    std::vector<uint64_t> unmapFail;  // physical addresses whose unmapping fails
    bool allocFailAll = false;
    std::vector<uint64_t> allocFailAt;  // 1-based numbers of the failing allocations
    struct Corruption {
        uint64_t index;   // word of the first output array
        bool valueGiven;  // otherwise the word is complemented
        uint32_t value;
    };
    std::vector<Corruption> corrupt;
    std::vector<std::string> fcloseFail;  // file names whose close fails
};

struct Board {
    bool present = false;  // a board directory with its accelerator driver
    std::string dir;
    Faults faults;
};

const Board &board();

// A program allocates a test buffer: false when the injected fault says that
// this allocation fails.
bool take_allocation();

// Whether an address range lies in memory that the data movers can reach by
// physical address (runtime.cpp).
bool is_contiguous(const void *data, std::size_t bytes);

// The runtime's trace (runtime.cpp).
void trace(const std::string &line);
unsigned long next_call_number();

}  // namespace sds_sim
