// The mapping helpers and the firmware reader on ordinary files: the cases
// that a whole program cannot reach (an unaligned window, an odd mutex
// address) and the reader's token rules.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "harness.h"
#include "mem_map.h"
#include "runproc.h"

namespace {

class MemMap : public ::testing::Test {
protected:
    void SetUp() override {
        fd_ = open(dir_.file("mem").c_str(), O_RDWR | O_CREAT, 0600);
        ASSERT_GE(fd_, 0);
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
    EXPECT_EQ(m.virt, (char *)m.base + 0x10);
    char expected[64];
    snprintf(expected, sizeof expected, "Memory mapped at address %p.\n", m.base);
    EXPECT_EQ(out, expected);
    *(volatile uint32_t *)m.virt = 0x12345678;  // lands at offset 0x1010 of the file
    uint32_t back = 0;
    ASSERT_EQ(pread(fd_, &back, 4, 0x1010), 4);
    EXPECT_EQ(back, 0x12345678u);
    munmap(m.base, 4096);
}

TEST_F(MemMap, UnalignedWindowIsRefusedWithoutMapping) {
    mem_mapping m = {(void *)1, (void *)2};
    testing::internal::CaptureStdout();
    EXPECT_EQ(maps(fd_, 0x1800, &m, 0x1000), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Start of memory block must be aligned to 4096 bytes\r\n");
    EXPECT_EQ(m.base, (void *)1);  // the record is not touched
    EXPECT_EQ(m.virt, (void *)2);
}

TEST_F(MemMap, FailedMappingIsReported) {
    mem_mapping m;
    testing::internal::CaptureStdout();
    EXPECT_EQ(maps(-1, 0x1000, &m, 0x1000), 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Can't map the memory to user space.\n");
    EXPECT_EQ(m.base, MAP_FAILED);
}

struct ImageCase {
    const char *name;
    std::string text;
    bool valid;
    std::vector<uint32_t> head;  // the first words of the bank; the rest is fill
};

const ImageCase kImages[] = {
    {"Empty", "", true, {}},
    {"OnlyWhiteSpace", " \t\r\n\v\f ", true, {}},
    {"Signs", "-1 +1 -0 +0", true, {0xFFFFFFFFu, 1, 0, 0}},
    {"Extremes", "-2147483648 2147483647 4294967295", true, {0x80000000u, 0x7FFFFFFFu, 0xFFFFFFFFu}},
    {"LeadingZeros", "000000000000012", true, {12}},
    {"NoFinalLineEnd", "5\n6", true, {5, 6}},
    {"BadTokenStopsReading", "5 x 6", false, {5}},
    {"OutOfRange", "7 4294967296 8", false, {7}},
    {"BelowRange", "-2147483649", false, {}},
    {"SignAlone", "-", false, {}},
    {"DoubleSign", "+-3", false, {}},
    {"LongestToken", "+" + std::string(62, '0') + "7 8", true, {7, 8}},
    {"LeadingZerosBeyondAnyBound", "3 -" + std::string(5000, '0') + "2147483648 8", true, {3, 0x80000000u, 8}},
    {"OutOfRangeAfterLeadingZeros", "3 " + std::string(100, '0') + "4294967296 8", false, {3}},
};

void PrintTo(const ImageCase &c, std::ostream *os) { *os << c.name; }

class FirmwareImage : public ::testing::TestWithParam<ImageCase> {};

TEST_P(FirmwareImage, FillsTheBank) {
    const ImageCase &c = GetParam();
    testsupport::TempDir dir;
    testsupport::writeFile(dir.file("f.dec"), c.text);
    FILE *f = fopen(dir.file("f.dec").c_str(), "r");
    ASSERT_NE(f, nullptr);
    std::vector<uint32_t> memory(3 * 4096, 0xDEADBEEF);
    uint32_t *bankStart = memory.data() + 4096;
    EXPECT_EQ(read_firmware_image(f, bankStart), c.valid);
    fclose(f);
    for (size_t i = 0; i < 4096; i++)
        ASSERT_EQ(bankStart[i], i < c.head.size() ? c.head[i] : firmware_fill) << i;
    EXPECT_EQ(memory[4095], 0xDEADBEEF);
    EXPECT_EQ(memory[2 * 4096], 0xDEADBEEF);
}

INSTANTIATE_TEST_SUITE_P(Cases, FirmwareImage, ::testing::ValuesIn(kImages),
                         [](const ::testing::TestParamInfo<ImageCase> &info) { return info.param.name; });

TEST(FirmwareImageSize, ExactlyAFullBankAndOneMore) {
    testsupport::TempDir dir;
    for (int count : {4096, 4097}) {
        std::string text;
        for (int i = 0; i < count; i++) text += std::to_string(i) + " ";
        testsupport::writeFile(dir.file("f.dec"), text);
        FILE *f = fopen(dir.file("f.dec").c_str(), "r");
        ASSERT_NE(f, nullptr);
        std::vector<uint32_t> memory(2 * 4096, 0xDEADBEEF);
        EXPECT_EQ(read_firmware_image(f, memory.data()), count == 4096) << count;
        fclose(f);
        for (int i = 0; i < 4096; i++) ASSERT_EQ(memory[i], uint32_t(i)) << i;
        EXPECT_EQ(memory[4096], 0xDEADBEEF) << count;
    }
}

}  // namespace
