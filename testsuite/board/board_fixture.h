// Running a board program whole on the simulated board, and the expected
// text of the shared harness.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "runproc.h"

namespace boardtest {

// Console output or trace with what changes between runs masked: mapping
// addresses become <addr>, cycle counts <cycles>, the speed-up <x>, the
// trace's START/STOP readings <c>.
std::string mask(const std::string &text);

// Harness lines, exactly as the programs write them.
extern const std::string OPENED;     // "/dev/mem opened."
extern const std::string MAPPED;     // one "Memory mapped at address ..." line, masked
extern const std::string RESET;      // the two reset-pulse lines
extern const std::string WAITING;    // the handshake wait line
extern const std::string RUNNING;    // the handshake done line
// The loader's open lines ("ARMCPU0: Write firmware ..." first) and close
// lines: okCount images that succeed, then one that fails if lastFails.
std::string openLines(int okCount, bool lastFails);
std::string closeLines(int okCount, bool lastFails);
std::string firmwareLines();          // all four images written
// The whole bring-up of a program that loads the firmware (or not).
std::string bringUp(bool firmware = true);

// The first n values of the C library's rand() as a program sees them
// (never seeded).
std::vector<int> randValues(int n);
int wrapAdd(int a, int b);

// The trace of a program's one hardware call: its start command, then its
// transfers ("kind argument bytes") in order.
std::string hwCall(const std::string &fn, const std::vector<std::string> &transfers);
// A call whose arrays all move through the zero-copy data mover, scalars last.
std::string zeroCopyCall(const std::string &fn, const std::vector<std::string> &ins, const std::string &out,
                         long bytes, const std::vector<std::string> &scalars);
// A call with two input arrays, one scalar and one output array over a DMA
// mover of the given kind ("dma", "sg_dma").
std::string dmaCall(const std::string &fn, const std::string &kind, const std::string &a, const std::string &b,
                    const std::string &scalar, const std::string &out, long bytes);

// Root reads and writes any file whatever its mode: a test that needs a file
// that a run may not read or write drops root's privileges for the processes
// that it starts from here on (the test process keeps them), and gives them
// back when this goes. drop() is false where they cannot be dropped; a test
// run as root then cannot show the case.
class PrivilegesDropped {
public:
    PrivilegesDropped() = default;
    PrivilegesDropped(const PrivilegesDropped &) = delete;
    PrivilegesDropped &operator=(const PrivilegesDropped &) = delete;
    ~PrivilegesDropped();
    bool drop();
    bool dropped() const { return dropped_; }

private:
    int saved_ = -1;
    bool dropped_ = false;
};

// Mounts made from here on stay in a mount namespace of this test
// process's own, made at the first call. False, with why in *skip, where it
// cannot be made (it needs root).
bool ownMountNamespace(std::string *skip);

class BoardTest : public ::testing::Test {
protected:
    void SetUp() override;
    ~BoardTest() override;

    // Puts the working directory on a tmpfs of `size` ("14m"), mounted in a
    // mount namespace of this test process's own, with the board and the
    // firmware images laid anew on it: a disk that a run can fill, as the
    // runtime's trace finds it at the end. False, with why in *skip, where
    // no tmpfs can be mounted (it needs root). Unmounted at the test's end.
    bool workOnTmpfs(const std::string &size, std::string *skip);

    // Files in the program's working directory.
    void put(const std::string &name, const std::string &text);
    // Faults injected into the board of the next run.
    void inject(const std::string &faultLines);
    // Leaving test buffers allocated is the specified behaviour of a failure
    // path; the leak checker of a sanitizer build must not count it. Only the
    // buffers that the program's own code took with malloc or calloc are
    // let go, in this test's runs only: a leak of the runner, the platform
    // layer or anything else still fails them.
    void allowLeaks();

    // board-run's arguments (after its own path) for PROGRAM with ARGS on
    // BOARD (on a temporary board when BOARD is ""). VARNIX_BOARD_TEST_ARM=<ARM build directory> runs the ARM build
    // under emulation instead of the host build: then "--arm", and the
    // build's directory is put in VARNIX_ARM_BUILD_DIR for the runners
    // started from here on.
    static std::vector<std::string> runnerArgs(const std::string &board, const std::string &program,
                                               const std::vector<std::string> &args = {});

    // A sanitizer's report on standard error (a leak among them) fails the
    // test whatever the status.
    testsupport::ProcResult run(const std::string &program, const std::vector<std::string> &args = {},
                                int timeoutSeconds = 120);
    std::string out() const { return mask(last_.out); }

    // The memory image of the last run.
    uint32_t word(uint64_t physical) const;
    std::vector<uint32_t> bank(int k) const;
    bool bankUntouched(int k) const;
    std::string gpio(const std::string &file) const;
    // The runtime's trace of the last run with cycle counts masked; "" if
    // the program wrote none.
    std::string trace() const;
    bool tornDown() const;  // both windows unmapped and /dev/mem closed

    testsupport::TempDir work_;
    testsupport::ProcResult last_;
    std::string board_;
    bool leaksAllowed_ = false;
    bool onTmpfs_ = false;
};

}  // namespace boardtest
