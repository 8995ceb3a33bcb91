/*
 * Builds the expected and observed sides of board tests. Helpers compose the console lines and
 * hardware-call traces a program should print, and mask blanks out run-to-run values so traces
 * compare as text. BoardTest prepares a work directory holding a board folder and four input
 * files. It runs a program through board-run in that directory, then reads back the trace, the
 * memory image and the gpio files the run left. workOnTmpfs, when used, must come before run,
 * since it replaces the work directory's contents.
 */
#include "board_fixture.h"

#include <linux/securebits.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <regex>

namespace boardtest {

using testsupport::readFile;

// Addresses, cycle counts after "ware: ", speed-up figures and START/STOP counters differ between
// runs, so each becomes a fixed placeholder. For example, "HW f 1 START 8812" becomes "HW f 1
// START <c>", matching what hwCall writes.
std::string mask(const std::string &text) {
    static const std::regex address("address 0x[0-9a-fA-F]+");
    static const std::regex cycles("(ware: )[0-9]+");
    static const std::regex speedUp("Speed up: [^\n]*");
    static const std::regex stamp("(START|STOP) [0-9]+");
    std::string s = std::regex_replace(text, address, "address <addr>");
    s = std::regex_replace(s, cycles, "$1<cycles>");
    s = std::regex_replace(s, speedUp, "Speed up: <x>");
    return std::regex_replace(s, stamp, "$1 <c>");
}

const std::string OPENED = "/dev/mem opened.\n";
const std::string MAPPED = "Memory mapped at address <addr>.\n";
const std::string RESET = "Reset for 1 sec. ...\nReset for 1 sec. done\n";
const std::string WAITING = "ARMCPU0: MB0 reset removed, ARM waiting ...\n\r";
const std::string RUNNING = "ARMCPU0: MB0 indicates - running ...\n\r";

// okCount files f0.dec onward open successfully. With lastFails the next one, f<okCount>.dec,
// fails, so openLines(2, true) ends with the f2.dec FAILED line.
std::string openLines(int okCount, bool lastFails) {
    std::string s = "ARMCPU0: Write firmware ... \n\r";
    for (int k = 0; k < okCount; k++) s += "ARMCPU0: Open  input file f" + std::to_string(k) + ".dec ... OK\n\r";
    if (lastFails) s += "ARMCPU0: Open  input file f" + std::to_string(okCount) + ".dec ... FAILED\n\r";
    return s;
}

std::string closeLines(int okCount, bool lastFails) {
    std::string s;
    for (int k = 0; k < okCount; k++) s += "ARMCPU0: Close input file f" + std::to_string(k) + ".dec ... OK\n\r";
    if (lastFails) s += "ARMCPU0: Close input file f" + std::to_string(okCount) + ".dec ... FAILED\n\r";
    return s;
}

// Four opens and closes, matching the f0.dec to f3.dec files that SetUp writes.
std::string firmwareLines() {
    return openLines(4, false) + closeLines(4, false) + "ARMCPU0: Write firmware Done. \n\r";
}

// The mapped line appears twice because bring-up maps two regions.
std::string bringUp(bool firmware) {
    return OPENED + MAPPED + MAPPED + (firmware ? firmwareLines() : "") + RESET + WAITING + RUNNING;
}

std::vector<int> randValues(int n) {
    // Seed 1 is the C library's default, so these are the values an unseeded program draws;
    // reseeding makes every call return the same n values.
    std::srand(1);  // the sequence of a program that never seeds
    std::vector<int> v(n);
    for (int &x : v) x = std::rand();
    return v;
}

// Adding as unsigned wraps modulo 2^32 instead of overflowing a signed int. For example,
// wrapAdd(INT_MAX, 1) is INT_MIN.
int wrapAdd(int a, int b) { return static_cast<int>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }

// The trace of a program's one hardware call: its start command, then its
// transfers in order.
std::string hwCall(const std::string &fn, const std::vector<std::string> &transfers) {
    std::string s = "HW " + fn + " 1 START <c>\nXFER " + fn + " 1 start control 4\n";
    for (const std::string &t : transfers) s += "XFER " + fn + " 1 " + t + "\n";
    return s + "HW " + fn + " 1 STOP <c>\n";
}

std::string zeroCopyCall(const std::string &fn, const std::vector<std::string> &ins, const std::string &out,
                         long bytes, const std::vector<std::string> &scalars) {
    // Every buffer transfer carries the same byte count. The inputs come first, then the output,
    // then each scalar at 4 bytes.
    std::string n = " " + std::to_string(bytes);
    std::vector<std::string> transfers;
    for (const std::string &in : ins) transfers.push_back("zero_copy " + in + n);
    transfers.push_back("zero_copy " + out + n);
    for (const std::string &scalar : scalars) transfers.push_back("scalar " + scalar + " 4");
    return hwCall(fn, transfers);
}

std::string dmaCall(const std::string &fn, const std::string &kind, const std::string &a, const std::string &b,
                    const std::string &scalar, const std::string &out, long bytes) {
    std::string n = " " + std::to_string(bytes);
    return hwCall(fn, {kind + "_to_accel " + a + n, kind + "_to_accel " + b + n, "scalar " + scalar + " 4",
                       kind + "_from_accel " + out + n});
}

// A process of root's that executes a program without SECBIT_NOROOT set gets
// no privileges from being root, and the bit is inherited by every process
// started after it is set.
bool PrivilegesDropped::drop() {
    // A negative result means the bits could not be read. In that case nothing is set, dropped_
    // stays false, and the destructor leaves the bits alone.
    saved_ = prctl(PR_GET_SECUREBITS);
    dropped_ = saved_ >= 0 && prctl(PR_SET_SECUREBITS, saved_ | SECBIT_NOROOT) == 0;
    return dropped_;
}

PrivilegesDropped::~PrivilegesDropped() {
    if (dropped_) prctl(PR_SET_SECUREBITS, saved_);
}

bool ownMountNamespace(std::string *skip) {
    // -1 means not tried yet. The unshare is attempted once per process, and later calls reuse its
    // result and errno, refilling skip each time.
    static int made = -1;
    static int error = 0;
    if (made < 0) {
        // Making / recursively private keeps mounts made afterwards, such as the tmpfs, from
        // propagating back to the host's namespace.
        made = unshare(CLONE_NEWNS) == 0 && mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
        error = errno;
    }
    if (!made) *skip = std::string("cannot make a mount namespace of its own (needs root): ") + std::strerror(error);
    return made == 1;
}

void BoardTest::SetUp() {
    setenv("VARNIX_BUILD_DIR", VARNIX_BUILD_ROOT, 1);
    board_ = work_.file("board");
    mkdir(board_.c_str(), 0755);
    // File fk.dec holds k + 1, so f0.dec holds "1".
    for (int k = 0; k < 4; k++) put("f" + std::to_string(k) + ".dec", std::to_string(k + 1) + "\n");
}

BoardTest::~BoardTest() {
    // A detaching unmount succeeds even if something in the tmpfs is still open.
    if (onTmpfs_) umount2(work_.path().c_str(), MNT_DETACH);
}

bool BoardTest::workOnTmpfs(const std::string &size, std::string *skip) {
    if (!ownMountNamespace(skip)) return false;
    if (mount("tmpfs", work_.path().c_str(), "tmpfs", 0, ("size=" + size).c_str()) != 0) {
        *skip = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
        return false;
    }
    onTmpfs_ = true;
    // The new tmpfs hides the board folder and input files the first SetUp made, so they are
    // created again on it.
    BoardTest::SetUp();
    return true;
}

void BoardTest::put(const std::string &name, const std::string &text) { testsupport::writeFile(work_.file(name), text); }

void BoardTest::inject(const std::string &faultLines) { testsupport::writeFile(board_ + "/faults", faultLines); }

void BoardTest::allowLeaks() { leaksAllowed_ = true; }

// The program's own malloc and calloc reach the C library through the
// platform layer's wrappers (platform/src/board_io.cpp), so their frames
// name exactly those buffers.
static const char kProgramBufferLeaks[] = "leak:__wrap_malloc\nleak:__wrap_calloc\n";

std::vector<std::string> BoardTest::runnerArgs(const std::string &board, const std::string &program,
                                               const std::vector<std::string> &args) {
    std::vector<std::string> argv;
    // An empty board path leaves the runner's default in place.
    if (!board.empty()) argv = {"--board", board};
    const char *armBuild = std::getenv("VARNIX_BOARD_TEST_ARM");
    // A non-empty VARNIX_BOARD_TEST_ARM both selects --arm and tells the runner where the ARM
    // build is.
    if (armBuild && *armBuild) {
        setenv("VARNIX_ARM_BUILD_DIR", armBuild, 1);
        argv.push_back("--arm");
    }
    argv.push_back(program);
    argv.insert(argv.end(), args.begin(), args.end());
    return argv;
}

testsupport::ProcResult BoardTest::run(const std::string &program, const std::vector<std::string> &args,
                                       int timeoutSeconds) {
    std::vector<std::string> argv = {testsupport::sourcePath("boardsim/board-run")};
    for (std::string &a : runnerArgs(board_, program, args)) argv.push_back(std::move(a));
    // Without this removal, trace() could return a previous run's file when this run writes none.
    std::remove(work_.file("sds_trace_data.dat").c_str());
    testsupport::ProcOptions opts;
    opts.cwd = work_.path();
    opts.timeoutSeconds = timeoutSeconds;
    const char *lsan = std::getenv("LSAN_OPTIONS");
    std::string savedLsan = lsan ? lsan : "";
    if (leaksAllowed_) {
        std::string suppressions = board_ + "/leaks.supp";
        testsupport::writeFile(suppressions, kProgramBufferLeaks);
        // Existing LSAN options are kept and the suppressions appended after a colon. The variable
        // is restored after the run, or unset if it was absent before.
        std::string options = savedLsan.empty() ? "" : savedLsan + ":";
        setenv("LSAN_OPTIONS", (options + "suppressions=" + suppressions + ":print_suppressions=0").c_str(), 1);
    }
    last_ = testsupport::runProcess(argv, opts);
    if (leaksAllowed_) {
        if (lsan) setenv("LSAN_OPTIONS", savedLsan.c_str(), 1);
        else unsetenv("LSAN_OPTIONS");
    }
    // A sanitizer ends the process with status 1, the status of many of the
    // programs' own failure paths, and the leak checker reports only after
    // all output: its report is what tells such a run from a sound one.
    if (last_.err.find("Sanitizer") != std::string::npos)
        ADD_FAILURE() << "a sanitizer report from " << program << ":\n" << last_.err;
    return last_;
}

// Words of the memory image from a physical address on, in the processor's
// byte order (little-endian); zero past the end of the image.
static std::vector<uint32_t> readWords(const std::string &image, uint64_t physical, size_t count) {
    // A seek or read past the end fails silently and leaves the zero-initialised bytes untouched.
    std::ifstream in(image, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(physical));
    std::vector<unsigned char> bytes(4 * count);
    in.read(reinterpret_cast<char *>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    std::vector<uint32_t> words(count);
    for (size_t i = 0; i < count; i++)
        words[i] = bytes[4 * i] | bytes[4 * i + 1] << 8 | bytes[4 * i + 2] << 16 |
                   static_cast<uint32_t>(bytes[4 * i + 3]) << 24;
    return words;
}

uint32_t BoardTest::word(uint64_t physical) const { return readWords(board_ + "/mem", physical, 1)[0]; }

std::vector<uint32_t> BoardTest::bank(int k) const {
    // 4096 words are 0x4000 bytes, so banks lie back to back; bank 2 starts at 0x28008000.
    return readWords(board_ + "/mem", 0x28000000 + 0x4000 * k, 4096);
}

bool BoardTest::bankUntouched(int k) const {
    for (uint32_t w : bank(k))
        if (w != 0) return false;
    return true;
}

std::string BoardTest::gpio(const std::string &file) const { return readFile(board_ + "/gpio/" + file); }

std::string BoardTest::trace() const {
    std::ifstream in(work_.file("sds_trace_data.dat"));
    // No trace file, after run's removal, means the run wrote no trace.
    if (!in) return "";
    return mask(readFile(work_.file("sds_trace_data.dat")));
}

bool BoardTest::tornDown() const {
    std::string t = trace();
    // All three lines must appear consecutively and in this order. The first unmaps 134217728
    // bytes (128 MiB) at 0x28000000.
    return t.find("UNMAP 0x28000000 134217728\nUNMAP 0x43600000 4096\nCLOSE /dev/mem\n") != std::string::npos;
}

}  // namespace boardtest
