// The faults injected into the simulated board: the file "faults" in the
// board directory, one fault a line, "#" starting a comment (the list of
// faults is in boardsim/README.md).
//
// The runner (boardsim) and the platform layer inside the program both read
// the file through read_faults, so a line is refused by both with the same
// message and can never mean something to one of them and nothing to the
// other. Adding a fault is one entry in the table of fault_file.cpp (and its
// kind below); whoever applies it looks for that kind.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace sds_sim {

enum class FaultKind {
    // Applied by the runner while it prepares the board.
    NoDevmem,
    NoDriver,
    NoHandshake,
    GpioMissing,
    // Applied by the platform layer inside the program.
    NoMutexConfig,
    MutexInitFail,
    MapFail,
    UnmapFail,
    AllocFail,
    Corrupt,
    FcloseFail,
    NoSpace,
    Stall,
    RenameFail,
    NoTmpfile,
    AccelSegv,
};

struct Fault {
    FaultKind kind;
    bool byRunner;      // applied by the runner, not inside the program
    int line;           // its line in the file, from 1
    std::string text;   // its words as written (control bytes as \xNN), for messages
    uint64_t number = 0;      // map-fail/unmap-fail address, alloc-fail number, corrupt word index, no-space/stall bytes
    bool all = false;         // alloc-fail all
    bool valueGiven = false;  // corrupt: the word's new value, else its complement
    uint32_t value = 0;
    std::string name;  // gpio-missing file, fclose-fail, no-space and stall stream name, rename-fail file name
};

struct Faults {
    std::vector<Fault> list;
    bool has(FaultKind kind) const;
};

// The physical addresses that the board's memory image covers (boardsim):
// up to the end of the mutex register page, mapped in 4096-byte pages.
const uint64_t kBoardMemoryBytes = 0x43601000;
const uint64_t kBoardPageBytes = 4096;

// A fault file is a few lines; anything longer is not one.
const std::size_t kMaxFaultFileBytes = 65536;

// Reads the fault file at path into *faults. A file that does not exist holds
// no faults. A file that cannot be read, is not a regular file or is longer
// than kMaxFaultFileBytes, and a line that is not a fault the board can
// apply, give false and the message in *error ("PATH: ..." or
// "PATH:LINE: ...", without a line end).
bool read_faults(const std::string &path, Faults *faults, std::string *error);

// The whole of the file at path, which must be a regular file of at most
// maxBytes (a FIFO could hold the reader and a device need never end):
// *exists false, and true returned, when there is no file at all. Anything
// else gives false and the message in *error ("PATH: ...").
bool read_bounded_file(const std::string &path, std::size_t maxBytes, std::string *text, bool *exists,
                       std::string *error);

// Bytes as messages show them: those that a terminal would not show (a zero
// byte among them) written as \xNN, so that nothing cuts or hides the rest of
// the message.
std::string printable(const std::string &bytes);

// The message for a fault of the program's side that never took effect in a
// run ("PATH:LINE: fault never took effect: TEXT").
std::string never_took_effect(const std::string &path, const Fault &fault);

}  // namespace sds_sim
