// Golden files of the compiler. Every NAME.c below golden/ is one case:
//
//   NAME.asm   the exact standard output (absent: nothing may be written)
//   NAME.err   "status N" on its first line, then the exact standard error;
//              absent: standard error must be empty and the status 0
//
// The compiler runs in the case's folder and is given the bare file name, so
// that diagnostics read "NAME.c:LINE: ...". A case whose name ends in
// ".stdin.c" is fed through standard input with the argument "-" instead.
// GOLDEN_UPDATE=1 rewrites the expected files from the actual output; review
// every such change by hand before committing it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "runproc.h"

namespace fs = std::filesystem;
using namespace testsupport;

namespace {

const char kDir[] = "testsuite/compiler/golden";

bool endsWith(const std::string &s, const std::string &suffix) {
    return s.size() >= suffix.size() && s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

class Golden : public ::testing::TestWithParam<std::string> {};

TEST_P(Golden, MatchesExpectedText) {
    fs::path src = fs::path(sourcePath(kDir)) / GetParam();
    std::string stem = src.string().substr(0, src.string().size() - 2);
    bool viaStdin = endsWith(GetParam(), ".stdin.c");

    ProcOptions opts;
    opts.cwd = src.parent_path().string();
    opts.timeoutSeconds = 30;
    std::vector<std::string> argv{binPath("varnixcc")};
    if (viaStdin) {
        argv.push_back("-");
        opts.stdinData = readFile(src.string());
    } else {
        argv.push_back(src.filename().string());
    }
    ProcResult r = runProcess(argv, opts);
    ASSERT_FALSE(r.timedOut);
    ASSERT_EQ(r.signal, 0) << "killed by signal; stderr:\n" << r.err;

    const std::string asmPath = stem + ".asm", errPath = stem + ".err";
    if (std::getenv("GOLDEN_UPDATE")) {
        if (!r.out.empty()) writeFile(asmPath, r.out); else fs::remove(asmPath);
        if (r.status != 0 || !r.err.empty())
            writeFile(errPath, "status " + std::to_string(r.status) + "\n" + r.err);
        else
            fs::remove(errPath);
        return;
    }

    std::string wantOut = fs::exists(asmPath) ? readFile(asmPath) : "";
    int wantStatus = 0;
    std::string wantErr;
    if (fs::exists(errPath)) {
        std::string e = readFile(errPath);
        size_t nl = e.find('\n');
        ASSERT_EQ(e.compare(0, 7, "status "), 0) << errPath << " must start with \"status N\"";
        wantStatus = std::atoi(e.substr(7, nl - 7).c_str());
        wantErr = nl == std::string::npos ? "" : e.substr(nl + 1);
    }
    EXPECT_EQ(r.status, wantStatus);
    EXPECT_EQ(r.err, wantErr);
    EXPECT_EQ(r.out, wantOut);
}

INSTANTIATE_TEST_SUITE_P(Compiler, Golden, ::testing::ValuesIn(sourceFiles(kDir, ".c")),
                         [](const auto &info) { return caseName(fs::path(info.param).replace_extension().string()); });

// A moved or emptied folder would leave nothing above to fail.
TEST(GoldenCorpus, EveryFolderHoldsCases) {
    EXPECT_EQ(foldersWithoutCases(kDir, ".c"), std::vector<std::string>{});
}

}  // namespace
