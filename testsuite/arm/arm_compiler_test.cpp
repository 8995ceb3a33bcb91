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

std::vector<std::string> corpus() {
    std::vector<std::string> files;
    for (const char *dir : {"testsuite/compiler/golden", "testsuite/exec", "examples"}) {
        fs::path root = sourcePath(dir);
        if (!fs::exists(root)) continue;
        for (const auto &e : fs::recursive_directory_iterator(root))
            if (e.is_regular_file() && e.path().extension() == ".c")
                files.push_back(fs::relative(e.path(), sourcePath("")).string());
    }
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

std::string caseName(const ::testing::TestParamInfo<std::string> &info) {
    std::string n = info.param;
    for (char &c : n)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
    return n;
}

INSTANTIATE_TEST_SUITE_P(Corpus, ArmCompiler, ::testing::ValuesIn(corpus()), caseName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(ArmCompiler);

}  // namespace
