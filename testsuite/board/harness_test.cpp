// The shared bring-up, tear-down and test run, through vadd_dma_test: the
// pass, every failure row of the harness and of the test run, the firmware
// images' edge cases and the platform runtime's own behaviour.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "board_fixture.h"

namespace boardtest {
namespace {

using testsupport::readFile;

const uint64_t kWindow = 0x28000000;
const uint64_t kMutex0Lock = 0x43600000, kMutex0User = 0x43600004;

std::string zeroEnded(const std::string &s) { return s + std::string(1, '\0'); }

const std::string kCycles = "Number of CPU cycles running application in hardware: <cycles>\n";

class VaddDmaTest : public BoardTest {};

// The pass, with images that show every edge of the loader at once: exactly
// 4096 numbers, signs and mixed white space, an empty file, ten numbers.
TEST_F(VaddDmaTest, PassesAndWritesTheBanks) {
    std::string full;
    for (int i = 0; i < 4096; i++) full += std::to_string(i * 3) + (i % 7 == 6 ? "\n" : " ");
    put("f0.dec", full);
    put("f1.dec", "-1 +5\t7\n-2147483648\r\n   4294967295 10");
    put("f2.dec", "");
    put("f3.dec", "100 101 102 103 104 105 106 107 108 109\n");

    run("vadd_dma_test");
    EXPECT_EQ(out(), bringUp() + kCycles + "TEST PASSED\n");
    EXPECT_EQ(last_.err, "");
    EXPECT_EQ(last_.status, 0);

    std::vector<uint32_t> b0 = bank(0), b1 = bank(1), b2 = bank(2), b3 = bank(3);
    for (int i = 0; i < 4096; i++) ASSERT_EQ(b0[i], uint32_t(i * 3)) << i;
    std::vector<uint32_t> head1 = {0xFFFFFFFFu, 5, 7, 0x80000000u, 0xFFFFFFFFu, 10};
    for (int i = 0; i < 4096; i++) ASSERT_EQ(b1[i], i < 6 ? head1[i] : 139266u) << i;
    for (int i = 0; i < 4096; i++) ASSERT_EQ(b2[i], 139266u) << i;
    for (int i = 0; i < 4096; i++) ASSERT_EQ(b3[i], i < 10 ? uint32_t(100 + i) : 139266u) << i;
    EXPECT_EQ(word(kWindow + 0x10000), 0u);  // nothing behind the last bank

    EXPECT_EQ(gpio("export"), zeroEnded("960"));
    EXPECT_EQ(gpio("gpio960/direction"), zeroEnded("out"));
    EXPECT_EQ(gpio("gpio960/value"), zeroEnded("0") + zeroEnded("1"));
    EXPECT_EQ(gpio("unexport"), zeroEnded("960"));
    EXPECT_EQ(word(kMutex0Lock), 1u);  // held by the ARM side, never released
    EXPECT_NE(word(kMutex0User), 0u);

    EXPECT_EQ(trace(),
              "SDS TRACE\n"
              "MAP 0x43600000 4096\n"
              "MAP 0x28000000 134217728\n"
              "REGISTER 0x28000000 134217728\n"
              "HW vadd_hw 1 START <c>\n"
              "XFER vadd_hw 1 start control 4\n"
              "XFER vadd_hw 1 dma_to_accel a 4096\n"
              "XFER vadd_hw 1 dma_to_accel b 4096\n"
              "XFER vadd_hw 1 scalar len 4\n"
              "XFER vadd_hw 1 dma_from_accel c 4096\n"
              "HW vadd_hw 1 STOP <c>\n"
              "UNMAP 0x28000000 134217728\n"
              "UNMAP 0x43600000 4096\n"
              "CLOSE /dev/mem\n"
              "RELEASE buffers 0\n");
}

// Two runs feed the same inputs: only cycle counts and addresses differ.
TEST_F(VaddDmaTest, RunsAreRepeatable) {
    run("vadd_dma_test");
    std::string first = out();
    run("vadd_dma_test");
    EXPECT_EQ(out(), first);
}

struct FailureRow {
    const char *name;
    const char *faults;
    const char *missingFile;  // a firmware image removed before the run
    std::string expected;     // the whole console output, masked
    int status;
    bool tornDown;
    bool leaks;  // test buffers left allocated, as specified
};

std::string passedRun() { return bringUp() + kCycles + "TEST PASSED\n"; }

std::string mismatchRun(int index) {
    std::vector<int> r = randValues(2 * 1024);
    int expected = wrapAdd(r[2 * index], r[2 * index + 1]);
    return bringUp() + kCycles + "Result Mismatch at index=" + std::to_string(index) +
           " Expected=" + std::to_string(expected) + " Actual=" + std::to_string(~expected) + "\nTEST FAILED\n";
}

const std::string kAllocFailed = bringUp() + "TEST FAILED: Failed to allocate memory\n";
const std::string kUpToFirmware = OPENED + MAPPED + MAPPED + firmwareLines();

const FailureRow kFailureRows[] = {
    {"DevMemMissing", "no-devmem", nullptr, "Can't open /dev/mem.\n", 1, false, false},
    {"NoMutexConfiguration", "no-mutex-config", nullptr, OPENED, 1, false, false},
    {"MutexPageNotMapped", "map-fail 0x43600000", nullptr,
     OPENED + "Can't map the memory to user space.\nMutex mapping to userspace failed\r\n", 1, false, false},
    {"MutexInitialisationFails", "mutex-init-fail", nullptr, OPENED + MAPPED, 1, false, false},
    {"WindowNotMapped", "map-fail 0x28000000", nullptr,
     OPENED + MAPPED + "Can't map the memory to user space.\nMb_map mapping to userspace failed\r\n", 1, false,
     false},
    {"FirmwareF0Missing", "", "f0.dec",
     OPENED + MAPPED + MAPPED + openLines(0, true) + "ARMCPU0: f0.dec: No such file or directory\n\r", 255, false,
     false},
    {"FirmwareF3Missing", "", "f3.dec",
     OPENED + MAPPED + MAPPED + openLines(3, true) + "ARMCPU0: f3.dec: No such file or directory\n\r", 255, false,
     false},
    {"FirmwareCloseFails", "fclose-fail f1.dec", nullptr,
     OPENED + MAPPED + MAPPED + openLines(4, false) + closeLines(1, true), 255, false, false},
    {"GpioExportMissing", "gpio-missing export", nullptr, kUpToFirmware + "Cannot open GPIO to export\n", 1, false,
     false},
    {"GpioDirectionMissing", "gpio-missing direction", nullptr, kUpToFirmware + "Cannot open GPIO direction it\n",
     1, false, false},
    {"GpioValueMissing", "gpio-missing value", nullptr, kUpToFirmware + "Cannot open GPIO value\n", 1, false, false},
    {"GpioUnexportMissing", "gpio-missing unexport", nullptr,
     kUpToFirmware + RESET + "Cannot open GPIO to unexport\n", 1, false, false},
    {"WindowUnmapFails", "unmap-fail 0x28000000", nullptr, passedRun() + "Can't unmap memory from user space.\n",
     1, false, false},
    {"MutexUnmapFails", "unmap-fail 0x43600000", nullptr, passedRun() + "Can't unmap memory from user space.\n",
     1, false, false},
    // A comment right after a fault's argument is not part of it.
    {"CommentAfterAFault", "map-fail 0x28000000# the window", nullptr,
     OPENED + MAPPED + "Can't map the memory to user space.\nMb_map mapping to userspace failed\r\n", 1, false,
     false},
    {"FirstAllocationFails", "alloc-fail 1", nullptr, kAllocFailed, 255, false, true},
    {"ThirdAllocationFails", "alloc-fail 3", nullptr, kAllocFailed, 255, false, true},
    {"ReferenceAllocationFails", "alloc-fail 4", nullptr, kAllocFailed, 255, false, true},
    {"EveryAllocationFails", "alloc-fail all", nullptr, kAllocFailed, 255, false, true},
    {"CorruptedWord", "corrupt 5", nullptr, mismatchRun(5), 255, true, false},
    {"CorruptedFirstWord", "corrupt 0", nullptr, mismatchRun(0), 255, true, false},
    {"CorruptedLastWord", "corrupt 1023", nullptr, mismatchRun(1023), 255, true, false},
    // Only the lowest of several differing indexes is reported.
    {"SeveralCorruptedWords", "corrupt 3\ncorrupt 9\n", nullptr, mismatchRun(3), 255, true, false},
};

void PrintTo(const FailureRow &row, std::ostream *os) { *os << row.name; }

class VaddDmaFailure : public BoardTest, public ::testing::WithParamInterface<FailureRow> {};

TEST_P(VaddDmaFailure, EndsAsSpecified) {
    const FailureRow &row = GetParam();
    inject(row.faults);
    if (row.missingFile) std::remove(work_.file(row.missingFile).c_str());
    if (row.leaks) allowLeaks();
    run("vadd_dma_test");
    EXPECT_EQ(out(), row.expected);
    EXPECT_EQ(last_.err, "");
    EXPECT_EQ(last_.status, row.status);
    EXPECT_EQ(tornDown(), row.tornDown);
    EXPECT_NE(trace(), "");  // the runtime closed and wrote its trace
}

INSTANTIATE_TEST_SUITE_P(Rows, VaddDmaFailure, ::testing::ValuesIn(kFailureRows),
                         [](const ::testing::TestParamInfo<FailureRow> &info) { return info.param.name; });

TEST_F(VaddDmaTest, FailedImageOpenWritesNoBankAndPulsesNoReset) {
    put("f0.dec", "7 8 9");
    std::remove(work_.file("f3.dec").c_str());
    run("vadd_dma_test");
    EXPECT_EQ(last_.status, 255);
    for (int k = 0; k < 4; k++) EXPECT_TRUE(bankUntouched(k)) << k;
    EXPECT_EQ(gpio("export"), "");
}

// An image that cannot be opened, for the reasons a user meets most: its
// open line says "FAILED" and the next line names the file and the system's
// reason, so that the user knows what to change (the directory the program
// runs in, the link, the file's mode). Nothing is written to a bank and the
// soft processor is not started. (A single missing f0.dec or f3.dec is among
// the failure rows above.)
struct UnopenedImage {
    const char *name;
    int k;  // the image f<k>.dec whose open fails
    enum Setup {
        NoImages,      // none of the four: the program runs in the wrong directory
        DanglingLink,  // a symbolic link to a file that does not exist
        Unreadable,    // a file that the run may not read (mode 000)
    } setup;
    const char *reason;
};

const UnopenedImage kUnopenedImages[] = {
    {"WrongDirectory", 0, UnopenedImage::NoImages, "No such file or directory"},
    {"DanglingLink", 1, UnopenedImage::DanglingLink, "No such file or directory"},
    {"Unreadable", 3, UnopenedImage::Unreadable, "Permission denied"},
};

void PrintTo(const UnopenedImage &image, std::ostream *os) { *os << image.name; }

class UnopenedFirmwareImage : public BoardTest, public ::testing::WithParamInterface<UnopenedImage> {};

TEST_P(UnopenedFirmwareImage, IsNamedWithTheSystemsReason) {
    const UnopenedImage &image = GetParam();
    const std::string name = "f" + std::to_string(image.k) + ".dec";
    const std::string file = work_.file(name);
    PrivilegesDropped privileges;
    switch (image.setup) {
    case UnopenedImage::NoImages:
        for (int k = 0; k < 4; k++) ASSERT_EQ(std::remove(work_.file("f" + std::to_string(k) + ".dec").c_str()), 0);
        break;
    case UnopenedImage::DanglingLink:
        ASSERT_EQ(std::remove(file.c_str()), 0);
        ASSERT_EQ(symlink("nowhere.dec", file.c_str()), 0);
        break;
    case UnopenedImage::Unreadable:
        ASSERT_EQ(chmod(file.c_str(), 0), 0);
        if (access(file.c_str(), R_OK) == 0 && !privileges.drop())
            GTEST_SKIP() << "cannot make a file that the run may not read";
        break;
    }
    run("vadd_dma_test");
    EXPECT_EQ(out(), OPENED + MAPPED + MAPPED + openLines(image.k, true) + "ARMCPU0: " + name + ": " + image.reason +
                         "\n\r");
    EXPECT_EQ(last_.err, "");
    EXPECT_EQ(last_.status, 255);
    for (int k = 0; k < 4; k++) EXPECT_TRUE(bankUntouched(k)) << k;
    EXPECT_EQ(gpio("export"), "");
    EXPECT_FALSE(tornDown());
    EXPECT_NE(trace(), "");  // the runtime closed and wrote its trace
}

INSTANTIATE_TEST_SUITE_P(Images, UnopenedFirmwareImage, ::testing::ValuesIn(kUnopenedImages),
                         [](const ::testing::TestParamInfo<UnopenedImage> &info) { return info.param.name; });

TEST_F(VaddDmaTest, FailedCloseComesAfterAllBanksAreWritten) {
    inject("fclose-fail f3.dec");
    run("vadd_dma_test");
    EXPECT_EQ(out(), OPENED + MAPPED + MAPPED + openLines(4, false) + closeLines(3, true));
    for (int k = 0; k < 4; k++) EXPECT_EQ(bank(k)[0], uint32_t(k + 1)) << k;
    EXPECT_EQ(gpio("export"), "");
}

// An image that does not fit its bank, holds something that is not a
// 32-bit decimal number or cannot be read (a directory) is refused like a
// file that fails to close, and the next line names the file, the word and
// its place, and why: the loader neither writes past the bank nor loops, and
// the soft processor is not started on it.
struct BadImage {
    const char *name;
    int k;             // the image f<k>.dec
    std::string text;
    bool directory;    // the image is a directory instead
    std::string line;  // the line that names the fault
};

std::string numbers(int count) {
    std::string s;
    for (int i = 0; i < count; i++) s += std::to_string(i + 1000) + "\n";
    return s;
}

// The line that names what is wrong with f<k>.dec.
std::string named(int k, const std::string &what) { return "ARMCPU0: f" + std::to_string(k) + ".dec" + what + "\n\r"; }
const std::string kNotANumber = " is not a decimal number";
const std::string kOutside = " is outside 32 bits (-2147483648 to 4294967295)";

const BadImage kBadImages[] = {
    {"WordToken", 0, "1 2 abc 4", false, named(0, ", word 3 (line 1): \"abc\"" + kNotANumber)},
    {"MoreThan4096Numbers", 0, numbers(4097), false,
     named(0, ", word 4097 (line 4097): more than the 4096 words of a bank")},
    {"AboveAWord", 0, "4294967296", false, named(0, ", word 1 (line 1): \"4294967296\"" + kOutside)},
    {"HexNumber", 0, "0x10", false, named(0, ", word 1 (line 1): \"0x10\"" + kNotANumber)},
    {"Directory", 0, "", true, named(0, " is a directory, not a firmware image")},
    {"FarMoreNumbers", 1, numbers(20000), false,
     named(1, ", word 4097 (line 4097): more than the 4096 words of a bank")},
    {"NumberWithTrailingLetters", 1, "1 12abc 3", false, named(1, ", word 2 (line 1): \"12abc\"" + kNotANumber)},
    {"LoneSign", 1, "1\n+ 2", false, named(1, ", word 2 (line 2): \"+\"" + kNotANumber)},
    {"BelowAWord", 1, "-2147483649", false, named(1, ", word 1 (line 1): \"-2147483649\"" + kOutside)},
    {"HugeNumber", 1, "123456789012345678901234567890", false,
     named(1, ", word 1 (line 1): \"1234567890123456\"..." + kOutside)},
    {"BinaryJunk", 1, std::string("1 \x01\x02\xff 2", 8), false,
     named(1, ", word 2 (line 1): \"\\x01\\x02\\xFF\"" + kNotANumber)},
    {"DirectoryLast", 3, "", true, named(3, " is a directory, not a firmware image")},
};

void PrintTo(const BadImage &image, std::ostream *os) { *os << image.name; }

class BadFirmwareImage : public BoardTest, public ::testing::WithParamInterface<BadImage> {};

TEST_P(BadFirmwareImage, IsRefusedAndNamedWithoutOverrunningItsBank) {
    const BadImage &image = GetParam();
    const std::string file = work_.file("f" + std::to_string(image.k) + ".dec");
    if (image.directory) {
        std::remove(file.c_str());
        ASSERT_EQ(mkdir(file.c_str(), 0755), 0);
    } else {
        put("f" + std::to_string(image.k) + ".dec", image.text);
    }
    run("vadd_dma_test", {}, 30);
    ASSERT_FALSE(last_.timedOut);
    EXPECT_EQ(out(), OPENED + MAPPED + MAPPED + openLines(4, false) + closeLines(image.k, true) + image.line);
    EXPECT_EQ(last_.err, "");
    EXPECT_EQ(last_.status, 255);
    if (image.k < 3) {
        // The next bank holds its own image, not this one's overflow.
        EXPECT_EQ(bank(image.k + 1)[0], uint32_t(image.k + 2));
        EXPECT_EQ(bank(image.k + 1)[1], 139266u);
    }
    EXPECT_EQ(gpio("export"), "");
    EXPECT_FALSE(tornDown());
}

INSTANTIATE_TEST_SUITE_P(Images, BadFirmwareImage, ::testing::ValuesIn(kBadImages),
                         [](const ::testing::TestParamInfo<BadImage> &info) { return info.param.name; });

// An image file that never ends its first word: the loader gives up at a
// bound instead of reading for ever, and refuses the image.
TEST_F(VaddDmaTest, EndlessImageIsRefused) {
    std::remove(work_.file("f1.dec").c_str());
    ASSERT_EQ(symlink("/dev/zero", work_.file("f1.dec").c_str()), 0);
    run("vadd_dma_test", {}, 30);
    ASSERT_FALSE(last_.timedOut);
    std::string zeros;
    for (int i = 0; i < 16; i++) zeros += "\\x00";
    EXPECT_EQ(out(), OPENED + MAPPED + MAPPED + openLines(4, false) + closeLines(1, true) +
                         named(1, ", word 1 (line 1): \"" + zeros + "\"..." + kNotANumber));
    EXPECT_EQ(last_.status, 255);
    EXPECT_EQ(bank(1)[0], 139266u);
    EXPECT_EQ(gpio("export"), "");
}

TEST_F(VaddDmaTest, LastImageTooLongStaysInsideItsBank) {
    put("f3.dec", numbers(5000));
    run("vadd_dma_test");
    EXPECT_EQ(out(), OPENED + MAPPED + MAPPED + openLines(4, false) + closeLines(3, true) +
                         named(3, ", word 4097 (line 4097): more than the 4096 words of a bank"));
    EXPECT_EQ(bank(3)[4095], 1000u + 4095u);
    EXPECT_EQ(word(kWindow + 0x10000), 0u);
}

// Without a handshake the program waits for ever; the test gives up.
TEST_F(VaddDmaTest, NoHandshakeWaitsForEver) {
    inject("no-handshake");
    run("vadd_dma_test", {}, 4);
    EXPECT_TRUE(last_.timedOut);
    EXPECT_EQ(out(), kUpToFirmware + RESET + WAITING);
    EXPECT_EQ(gpio("gpio960/value"), zeroEnded("0") + zeroEnded("1"));
}

TEST_F(VaddDmaTest, RuntimeRefusesToStartWithoutItsDriver) {
    inject("no-driver");
    run("vadd_dma_test");
    EXPECT_EQ(last_.out, "");
    EXPECT_EQ(last_.err, "ERROR: unable to open the accelerator driver\n");
    EXPECT_EQ(last_.status, 255);
    EXPECT_EQ(trace(), "");
}

// Started outside the simulated board the program cannot reach any memory
// device or GPIO: the runtime refuses before main.
TEST_F(VaddDmaTest, NothingRunsOutsideTheSimulatedBoard) {
    testsupport::ProcOptions opts;
    opts.cwd = work_.path();
    unsetenv("VARNIX_BOARD");
    testsupport::ProcResult r = testsupport::runProcess({testsupport::binPath("vadd_dma_test")}, opts);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "ERROR: unable to open the accelerator driver\n");
    EXPECT_EQ(r.status, 255);
}

TEST_F(VaddDmaTest, IllegalMemoryAccessIsReportedByTheRuntime) {
    inject("accel-segv");
    allowLeaks();
    run("vadd_dma_test");
    EXPECT_EQ(out(), bringUp());
    EXPECT_EQ(last_.err, "ERROR: application performed illegal memory access and is being terminated\n");
    EXPECT_EQ(last_.status, 255);
}

// SIGTERM while the program waits for the handshake: the runner passes it
// on, the runtime's handler reports and ends the program with -1, and the
// runner, interrupted, ends by the signal itself.
TEST_F(VaddDmaTest, TerminationSignalIsReportedByTheRuntime) {
    inject("no-handshake");
    std::string outFile = work_.file("stdout"), errFile = work_.file("stderr");
    std::string runner = testsupport::sourcePath("boardsim/board-run");
    testsupport::writeFile(outFile, "");
    testsupport::writeFile(errFile, "");
    pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        if (chdir(work_.path().c_str()) != 0 || !freopen(outFile.c_str(), "w", stdout) ||
            !freopen(errFile.c_str(), "w", stderr))
            _exit(126);
        execl(runner.c_str(), runner.c_str(), "--board", board_.c_str(), "vadd_dma_test", (char *)nullptr);
        _exit(127);
    }
    // Once the whole wait line is out, the program waits for the handshake.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (readFile(outFile).find(WAITING) == std::string::npos && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_EQ(mask(readFile(outFile)), kUpToFirmware + RESET + WAITING);
    EXPECT_EQ(readFile(errFile), "Application Terminated by User\n");
    ASSERT_TRUE(WIFSIGNALED(status)) << "wait status " << status;
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
}

}  // namespace
}  // namespace boardtest
