// The mapping helpers and the firmware reader on ordinary files: the cases
// that a whole program cannot reach (an unaligned window, an odd mutex
// address), the reader's word rules with the line that names a wrong word,
// and reads that fail or that a signal interrupts.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "harness.h"
#include "mem_map.h"
#include "runproc.h"

namespace {

// Each test gets a fresh file in a temporary directory, opened read-write and sized to 0x4000
// bytes (four pages of 4096), so a mapping has a file behind it and a write through it can be read
// back with pread.
class MemMap : public ::testing::Test {
protected:
    void SetUp() override {
        fd_ = open(dir_.file("mem").c_str(), O_RDWR | O_CREAT, 0600);
        ASSERT_GE(fd_, 0);
        // The page at 0x1000 that the tests map must lie inside the file, so the size is set
        // before any test runs.
        ASSERT_EQ(ftruncate(fd_, 0x4000), 0);
    }
    void TearDown() override { close(fd_); }
    testsupport::TempDir dir_;
    int fd_ = -1;
};

TEST_F(MemMap, MapGivesTheAddressInsideItsPage) {
    mem_mapping m;
    testing::internal::CaptureStdout();
    ASSERT_EQ(map(fd_, 0x1010, &m), 0);
    std::string out = testing::internal::GetCapturedStdout();
    // The offset 0x1010 splits into the page start 0x1000 and an in-page offset 0x10, so virt must
    // sit 0x10 bytes past the page-aligned base.
    EXPECT_EQ(m.virt, (char *)m.base + 0x10);
    char expected[64];
    snprintf(expected, sizeof expected, "Memory mapped at address %p.\n", m.base);
    EXPECT_EQ(out, expected);
    *(volatile uint32_t *)m.virt = 0x12345678;  // lands at offset 0x1010 of the file
    uint32_t back = 0;
    ASSERT_EQ(pread(fd_, &back, 4, 0x1010), 4);
    EXPECT_EQ(back, 0x12345678u);
    // The test unmaps 4096 bytes from base, one page, which is the mapping that map is expected to
    // make.
    munmap(m.base, 4096);
}

TEST_F(MemMap, UnalignedWindowIsRefusedWithoutMapping) {
    // Sentinel values that any write to either field would change.
    mem_mapping m = {(void *)1, (void *)2};
    testing::internal::CaptureStdout();
    // The start 0x1800 is 6144, which leaves 2048 over a multiple of 4096, so maps refuses it and
    // returns 1 before it calls mmap.
    EXPECT_EQ(maps(fd_, 0x1800, &m, 0x1000), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Start of memory block must be aligned to 4096 bytes\r\n");
    EXPECT_EQ(m.base, (void *)1);  // the record is not touched
    EXPECT_EQ(m.virt, (void *)2);
}

TEST_F(MemMap, FailedMappingIsReported) {
    mem_mapping m;
    testing::internal::CaptureStdout();
    // An fd of -1 makes mmap fail, and maps then returns 1 and leaves MAP_FAILED in base.
    EXPECT_EQ(maps(-1, 0x1000, &m, 0x1000), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Can't map the memory to user space.\n");
    EXPECT_EQ(m.base, MAP_FAILED);
}

// An image file's text, what the reader makes of it and the line that says
// what is wrong with it ("" for a valid image), for a file named f.dec.
struct ImageCase {
    const char *name;
    std::string text;
    std::vector<uint32_t> head;  // the first words of the bank; the rest is fill
    std::string fault;
};

// Every reader fault is printed with this prefix and ends in "\n\r", newline before carriage
// return, and the expected lines below depend on that order.
std::string faultLine(const std::string &what) { return "ARMCPU0: f.dec, " + what + "\n\r"; }
const std::string kNotANumber = " is not a decimal number";
const std::string kOutside = " is outside 32 bits (-2147483648 to 4294967295)";

// Negative words are stored as two's complement, so -1 gives 0xFFFFFFFF. Leading zeros count
// toward no limit, even 5000 of them. A fault shows at most 16 characters of the word followed by
// "...". Control bytes, the quote, the backslash and high bytes are shown as \xNN, so the 8-byte
// word in UnprintableBytes prints as \x01\x22\x5C\xFF.
const ImageCase kImages[] = {
    {"Empty", "", {}, ""},
    {"OnlyWhiteSpace", " \t\r\n\v\f ", {}, ""},
    {"Signs", "-1 +1 -0 +0", {0xFFFFFFFFu, 1, 0, 0}, ""},
    {"Extremes", "-2147483648 2147483647 4294967295", {0x80000000u, 0x7FFFFFFFu, 0xFFFFFFFFu}, ""},
    {"LeadingZeros", "000000000000012", {12}, ""},
    {"NoFinalLineEnd", "5\n6", {5, 6}, ""},
    {"LongestToken", "+" + std::string(62, '0') + "7 8", {7, 8}, ""},
    {"LeadingZerosBeyondAnyBound", "3 -" + std::string(5000, '0') + "2147483648 8", {3, 0x80000000u, 8}, ""},
    {"BadTokenStopsReading", "5 x 6", {5}, faultLine("word 2 (line 1): \"x\"" + kNotANumber)},
    {"DigitsThenLetters", "12abc", {}, faultLine("word 1 (line 1): \"12abc\"" + kNotANumber)},
    {"HexNumber", "0x10", {}, faultLine("word 1 (line 1): \"0x10\"" + kNotANumber)},
    {"SignAlone", "-", {}, faultLine("word 1 (line 1): \"-\"" + kNotANumber)},
    {"DoubleSign", "+-3", {}, faultLine("word 1 (line 1): \"+-3\"" + kNotANumber)},
    {"WordOnALaterLine", "1 2\n3\n\n 4 abc 5", {1, 2, 3, 4}, faultLine("word 5 (line 4): \"abc\"" + kNotANumber)},
    {"UnprintableBytes", std::string("1 \x01\"\\\xff 2", 8), {1},
     faultLine("word 2 (line 1): \"\\x01\\x22\\x5C\\xFF\"" + kNotANumber)},
    {"EndlessJunkIsCut", "1 " + std::string(100, 'z'), {1},
     faultLine("word 2 (line 1): \"" + std::string(16, 'z') + "\"..." + kNotANumber)},
    {"LettersAfterTooManyDigits", "99999999999x", {}, faultLine("word 1 (line 1): \"99999999999x\"" + kNotANumber)},
    {"OutOfRange", "7 4294967296 8", {7}, faultLine("word 2 (line 1): \"4294967296\"" + kOutside)},
    {"BelowRange", "-2147483649", {}, faultLine("word 1 (line 1): \"-2147483649\"" + kOutside)},
    {"OutOfRangeIsCut", "123456789012345678901234567890", {},
     faultLine("word 1 (line 1): \"1234567890123456\"..." + kOutside)},
    {"OutOfRangeAfterLeadingZeros", "3 " + std::string(100, '0') + "4294967296 8", {3},
     faultLine("word 2 (line 1): \"" + std::string(16, '0') + "\"..." + kOutside)},
};

// Lets gtest print a case by its name rather than by the raw bytes of the struct.
void PrintTo(const ImageCase &c, std::ostream *os) { *os << c.name; }

// Reads IMAGE into the middle bank of three; the fault's line as printed.
std::string readImage(FILE *f, const std::vector<uint32_t> &head, bool valid) {
    // Three banks full of 0xDEADBEEF with the middle one as the target, so a write one word before
    // or after the bank shows up in memory[4095] or memory[8192].
    std::vector<uint32_t> memory(3 * 4096, 0xDEADBEEF);
    uint32_t *bankStart = memory.data() + 4096;
    image_fault fault;
    EXPECT_EQ(read_firmware_image(f, bankStart, &fault), valid);
    EXPECT_EQ(fault.kind == image_fault::NONE, valid);
    // Every word past the image's own words must hold firmware_fill, so a short image still fills
    // the whole 4096-word bank.
    for (size_t i = 0; i < 4096; i++)
        if (bankStart[i] != (i < head.size() ? head[i] : firmware_fill)) {
            ADD_FAILURE() << "bank word " << i << " is " << bankStart[i];
            // Only the first wrong word is reported, so one bad bank does not add 4096 failures.
            break;
        }
    EXPECT_EQ(memory[4095], 0xDEADBEEF);
    EXPECT_EQ(memory[2 * 4096], 0xDEADBEEF);
    // For a valid image, print_image_fault is expected to print nothing, which matches the empty
    // fault string.
    testing::internal::CaptureStdout();
    print_image_fault("f.dec", &fault);
    return testing::internal::GetCapturedStdout();
}

class FirmwareImage : public ::testing::TestWithParam<ImageCase> {};

TEST_P(FirmwareImage, FillsTheBankOrNamesTheFault) {
    const ImageCase &c = GetParam();
    testsupport::TempDir dir;
    // The file is named f.dec to match the name given to print_image_fault, which appears in the
    // expected fault line.
    testsupport::writeFile(dir.file("f.dec"), c.text);
    FILE *f = fopen(dir.file("f.dec").c_str(), "r");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(readImage(f, c.head, c.fault.empty()), c.fault);
    fclose(f);
}

// Each case's name becomes its test name, so the names must stay unique and made only of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, FirmwareImage, ::testing::ValuesIn(kImages),
                         [](const ::testing::TestParamInfo<ImageCase> &info) { return info.param.name; });

TEST(FirmwareImageSize, ExactlyAFullBankAndOneMore) {
    testsupport::TempDir dir;
    for (int count : {4096, 4097}) {
        std::string text;
        // Ten numbers go on each line, so the 4097th word falls on line ceil(4097 / 10) = 410, as
        // the expected fault says.
        for (int i = 0; i < count; i++) text += std::to_string(i) + (i % 10 == 9 ? "\n" : " ");
        testsupport::writeFile(dir.file("f.dec"), text);
        FILE *f = fopen(dir.file("f.dec").c_str(), "r");
        ASSERT_NE(f, nullptr);
        // Two banks, with only the first given to the reader, so memory[4096] catches a write past
        // the bank.
        std::vector<uint32_t> memory(2 * 4096, 0xDEADBEEF);
        image_fault fault;
        EXPECT_EQ(read_firmware_image(f, memory.data(), &fault), count == 4096) << count;
        fclose(f);
        // Even when the 4097th word is refused, the first 4096 words hold 0 to 4095, and nothing
        // is written beyond them.
        for (int i = 0; i < 4096; i++) ASSERT_EQ(memory[i], uint32_t(i)) << i;
        EXPECT_EQ(memory[4096], 0xDEADBEEF) << count;
        testing::internal::CaptureStdout();
        print_image_fault("f.dec", &fault);
        EXPECT_EQ(testing::internal::GetCapturedStdout(),
                  count == 4096 ? "" : faultLine("word 4097 (line 410): more than the 4096 words of a bank"));
    }
}

// Opening a directory for reading succeeds, so the reader gets the stream itself and has to name
// the directory case; the bank is still left holding only fill.
TEST(FirmwareImageFile, DirectoryIsNamedAsOne) {
    testsupport::TempDir dir;
    FILE *f = fopen(dir.path().c_str(), "r");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(readImage(f, {}, false), "ARMCPU0: f.dec is a directory, not a firmware image\n\r");
    fclose(f);
}

// A stream whose reads follow a script: each step gives its text, or fails
// with its error.
struct ReadStep {
    std::string text;
    // When error is nonzero the step fails with that errno and its text is ignored.
    int error;
};
struct ScriptedReads {
    std::vector<ReadStep> steps;
    // The index of the step now being served; it moves on only once a step is used up.
    size_t next = 0;
};

// The stdio read hook for fopencookie. A text step can be served across several calls when the
// buffer is smaller, and what was given is erased from it. A step with empty text and no error
// returns 0, which stdio takes as end of file.
ssize_t scriptedRead(void *cookie, char *buffer, size_t size) {
    ScriptedReads *s = static_cast<ScriptedReads *>(cookie);
    if (s->next == s->steps.size()) return 0;
    ReadStep &step = s->steps[s->next];
    if (step.error) {
        s->next++;
        errno = step.error;
        return -1;
    }
    size_t n = std::min(size, step.text.size());
    memcpy(buffer, step.text.data(), n);
    step.text.erase(0, n);
    if (step.text.empty()) s->next++;
    return static_cast<ssize_t>(n);
}

// Reads that a signal interrupts (EINTR) lose nothing: the loader reads
// again, wherever in the image they come. Any other failed read ends the
// image, named with its reason.
struct InterruptedCase {
    const char *name;
    std::vector<ReadStep> steps;
    std::vector<uint32_t> head;
    std::string fault;
};

const InterruptedCase kInterrupted[] = {
    {"BeforeTheFirstWord", {{"", EINTR}, {"1 2 3", 0}}, {1, 2, 3}, ""},
    {"InsideAWord", {{"1 2", 0}, {"", EINTR}, {"3 4", 0}}, {1, 23, 4}, ""},
    {"BetweenWords", {{"1 2 ", 0}, {"", EINTR}, {"3", 0}}, {1, 2, 3}, ""},
    {"AfterTheSign", {{"-", 0}, {"", EINTR}, {"5", 0}}, {0xFFFFFFFBu}, ""},
    {"SeveralTimesInARow", {{"7", 0}, {"", EINTR}, {"", EINTR}, {"", EINTR}, {"8 9", 0}}, {78, 9}, ""},
    {"BeforeTheEnd", {{"1 2", 0}, {"", EINTR}}, {1, 2}, ""},
    {"ReadErrorInsideAWord", {{"1 2", 0}, {"", EIO}, {"3", 0}}, {1},
     faultLine("word 2 (line 1): cannot be read: Input/output error")},
    {"ReadErrorBetweenWords", {{"1\n", 0}, {"", EIO}}, {1},
     faultLine("word 2 (line 2): cannot be read: Input/output error")},
};

void PrintTo(const InterruptedCase &c, std::ostream *os) { *os << c.name; }

class InterruptedImageRead : public ::testing::TestWithParam<InterruptedCase> {};

TEST_P(InterruptedImageRead, IsReadAgain) {
    const InterruptedCase &c = GetParam();
    // The steps are copied because scriptedRead erases text it has served and GetParam's case is
    // const.
    ScriptedReads script{c.steps};
    // Only reads are scripted; with close left null, fclose leaves the script on the stack alone.
    cookie_io_functions_t io = {scriptedRead, nullptr, nullptr, nullptr};
    FILE *f = fopencookie(&script, "r", io);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(readImage(f, c.head, c.fault.empty()), c.fault);
    fclose(f);
}

INSTANTIATE_TEST_SUITE_P(Cases, InterruptedImageRead, ::testing::ValuesIn(kInterrupted),
                         [](const ::testing::TestParamInfo<InterruptedCase> &info) { return info.param.name; });

}  // namespace
