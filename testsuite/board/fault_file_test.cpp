// The fault file's lines that name a file, read as the runner and the
// platform layer read them: no-space and stall with a stream name and a
// number of bytes, both required; rename-fail with a name alone.
#include <gtest/gtest.h>

#include <string>

#include "fault_file.h"
#include "runproc.h"

namespace {

struct NoSpaceLine {
    const char *line;
    const char *error;  // after "PATH:1: "; null: read as a fault of `kind` on out.yuv with `bytes`
    uint64_t bytes;
    sds_sim::FaultKind kind = sds_sim::FaultKind::NoSpace;
};

const NoSpaceLine kNoSpaceLines[] = {
    {"no-space out.yuv 6291456", nullptr, 6291456},
    {"no-space\tout.yuv 0x600000  # 6 MiB", nullptr, 0x600000},
    {"no-space out.yuv 0", nullptr, 0},
    {"no-space out.yuv", "expected no-space NAME BYTES: no-space out.yuv", 0},
    {"no-space 6291456", "expected no-space NAME BYTES: no-space 6291456", 0},
    {"no-space out.yuv 1 2", "expected no-space NAME BYTES: no-space out.yuv 1 2", 0},
    {"no-space out.yuv -1", "not a number of bytes (0, 1, ...): no-space out.yuv -1", 0},
    {"no-space out.yuv 18446744073709551616",
     "not a number of bytes (0, 1, ...): no-space out.yuv 18446744073709551616", 0},
    {"no-space dir/out.yuv 5", "not a file name (the last component of a path): no-space dir/out.yuv 5", 0},
    {"stall out.yuv 1000", nullptr, 1000, sds_sim::FaultKind::Stall},
    {"stall out.yuv", "expected stall NAME BYTES: stall out.yuv", 0, sds_sim::FaultKind::Stall},
    {"rename-fail out.yuv", nullptr, 0, sds_sim::FaultKind::RenameFail},
    {"rename-fail out.yuv 5", "expected rename-fail NAME: rename-fail out.yuv 5", 0, sds_sim::FaultKind::RenameFail},
};

TEST(FaultFile, NoSpaceLines) {
    testsupport::TempDir dir;
    const std::string path = dir.file("faults");
    for (const NoSpaceLine &c : kNoSpaceLines) {
        SCOPED_TRACE(c.line);
        testsupport::writeFile(path, std::string(c.line) + "\n");
        sds_sim::Faults faults;
        std::string error;
        bool read = sds_sim::read_faults(path, &faults, &error);
        if (c.error) {
            EXPECT_FALSE(read);
            EXPECT_EQ(error, path + ":1: " + c.error);
            continue;
        }
        ASSERT_TRUE(read) << error;
        ASSERT_EQ(faults.list.size(), 1u);
        const sds_sim::Fault &f = faults.list[0];
        EXPECT_EQ(f.kind, c.kind);
        EXPECT_FALSE(f.byRunner);
        EXPECT_EQ(f.name, "out.yuv");
        EXPECT_EQ(f.number, c.bytes);
        EXPECT_FALSE(f.valueGiven);
    }
}

}  // namespace
