// The ARM build of varnixcc, run under qemu-arm, must write byte for byte what
// the host build writes, for every source of the golden and execution corpus:
// same standard output, same standard error, same exit status.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "runproc.h"

namespace fs = std::filesystem;
using namespace testsupport;

namespace {

const char *const kCorpusDirs[] = {"testsuite/compiler/golden", "testsuite/exec", "examples"};

std::vector<std::string> corpus() {
    std::vector<std::string> files;
    for (std::string dir : kCorpusDirs)
        for (const std::string &f : sourceFiles(dir, ".c")) files.push_back(dir + "/" + f);
    std::sort(files.begin(), files.end());
    return files;
}

class ArmCompiler : public ::testing::TestWithParam<std::string> {};

TEST_P(ArmCompiler, SameOutputAsHostBuild) {
    fs::path src = sourcePath(GetParam());
    ProcOptions opts;
    opts.cwd = src.parent_path().string();
    opts.timeoutSeconds = 60;
    ProcResult host = runProcess({binPath("varnixcc"), src.filename().string()}, opts);
    ProcResult arm = runProcess({"/usr/bin/qemu-arm", "-L", "/usr/arm-linux-gnueabihf",
                                 std::string(VARNIX_ARM_BIN_DIR) + "/varnixcc", src.filename().string()},
                                opts);
    ASSERT_FALSE(arm.timedOut);
    EXPECT_EQ(arm.signal, 0);
    EXPECT_EQ(arm.status, host.status);
    EXPECT_EQ(arm.err, host.err);
    EXPECT_EQ(arm.out, host.out);
}

INSTANTIATE_TEST_SUITE_P(Corpus, ArmCompiler, ::testing::ValuesIn(corpus()),
                         [](const auto &info) { return caseName(info.param); });

// A moved or emptied folder would shrink the comparison without a word.
TEST(ArmCompilerCorpus, EveryFolderHoldsSources) {
    for (const char *dir : kCorpusDirs) EXPECT_EQ(foldersWithoutCases(dir, ".c"), std::vector<std::string>{});
}

}  // namespace
