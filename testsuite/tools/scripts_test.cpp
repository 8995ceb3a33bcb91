// The repository's scripts run as a user would run them: their answers to
// mistyped arguments, and that they leave nothing behind.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "runproc.h"

namespace {

using testsupport::binPath;
using testsupport::ProcResult;
using testsupport::runProcess;
using testsupport::sourcePath;
using testsupport::TempDir;

// scripts/bench-compiler with its temporary directory in tmp, so that what
// it generates can be seen, started in cwd ("": the test's own) with the
// environment's PATH replaced when path is given.
ProcResult benchCompiler(const TempDir &tmp, const std::vector<std::string> &args, const std::string &cwd = "",
                         const std::string &path = "") {
    std::vector<std::string> argv = {"/usr/bin/env", "TMPDIR=" + tmp.path()};
    if (!path.empty()) argv.push_back("PATH=" + path);
    argv.push_back(sourcePath("scripts/bench-compiler"));
    argv.insert(argv.end(), args.begin(), args.end());
    testsupport::ProcOptions opts;
    opts.cwd = cwd;
    opts.timeoutSeconds = 60;
    return runProcess(argv, opts);
}

bool isEmptyDir(const std::string &path) { return std::filesystem::is_empty(path); }

bool haveTime() { return access("/usr/bin/time", X_OK) == 0; }

// A shell script standing in for the compiler.
void writeScript(const std::string &path, const std::string &body) {
    testsupport::writeFile(path, "#!/bin/sh\n" + body);
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
}

// Every line of a program's output.
std::vector<std::string> linesOf(const std::string &text) {
    std::vector<std::string> lines;
    for (size_t at = 0, nl; (nl = text.find('\n', at)) != std::string::npos; at = nl + 1)
        lines.push_back(text.substr(at, nl - at));
    return lines;
}


// A size that is not a whole number from 1 to 1000000 is refused before
// anything is generated (an unchecked one could make the generator run on
// until the disk is full), whether or not the compiler is named first.
TEST(BenchCompiler, RefusesABadArgumentAtOnceGeneratingNothing) {
    const std::string sizeHelp = " is not a whole number from 1 to 1000000 (see --help)\n";
    const std::string cc = "@cc";  // stands for the built compiler's path
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;
    } cases[] = {
        {{cc, "abc"}, 2, "bench-compiler: size 'abc'" + sizeHelp},
        {{cc, "0"}, 2, "bench-compiler: size '0'" + sizeHelp},
        {{cc, "-5"}, 2, "bench-compiler: size '-5'" + sizeHelp},
        {{cc, "12abc"}, 2, "bench-compiler: size '12abc'" + sizeHelp},
        {{cc, "+4"}, 2, "bench-compiler: size '+4'" + sizeHelp},
        {{cc, ""}, 2, "bench-compiler: size ''" + sizeHelp},
        {{cc, "1000001"}, 2, "bench-compiler: size '1000001'" + sizeHelp},
        {{cc, "99999999999999999999"}, 2, "bench-compiler: size '99999999999999999999'" + sizeHelp},
        // a bad size after good ones still stops the run before the first
        {{cc, "1", "2", "abc"}, 2, "bench-compiler: size 'abc'" + sizeHelp},
        {{"0"}, 2, "bench-compiler: size '0'" + sizeHelp},
        {{"-5"}, 2, "bench-compiler: size '-5'" + sizeHelp},
        {{"12abc"}, 2, "bench-compiler: size '12abc'" + sizeHelp},
        {{"--bogus"}, 2, "bench-compiler: unknown option --bogus (see --help)\n"},
        {{cc, "-x", "5"}, 2, "bench-compiler: unknown option -x (see --help)\n"},
        // a first argument that is no size names the compiler
        {{"abc"}, 1, "bench-compiler: no compiler at abc (build first)\n"},
        {{"abc", "5"}, 1, "bench-compiler: no compiler at abc (build first)\n"},
    };
    for (const auto &c : cases) {
        std::vector<std::string> args;
        std::string shown;
        for (const auto &a : c.args) {
            args.push_back(a == cc ? binPath("varnixcc") : a);
            shown += " [" + a + "]";
        }
        SCOPED_TRACE(shown);
        TempDir tmp;
        ProcResult r = benchCompiler(tmp, args);
        EXPECT_FALSE(r.timedOut);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(isEmptyDir(tmp.path()));
    }
}

TEST(BenchCompiler, HelpPrintsTheUsage) {
    const std::vector<std::vector<std::string>> cases = {
        {"--help"}, {"-h"}, {"@cc", "5", "--help"}, {"abc", "-h"}};
    for (const auto &c : cases) {
        std::vector<std::string> args;
        for (const auto &a : c) args.push_back(a == "@cc" ? binPath("varnixcc") : a);
        SCOPED_TRACE(args.front());
        TempDir tmp;
        ProcResult r = benchCompiler(tmp, args);
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.out.rfind("usage: scripts/bench-compiler [VARNIXCC] [N ...]\n", 0), 0u) << r.out;
        EXPECT_EQ(r.err, "");
        EXPECT_TRUE(isEmptyDir(tmp.path()));
    }
}

// Good sizes (leading zeros allowed) are measured in the order given, one
// line each, and the generated sources are removed at the end.
TEST(BenchCompiler, MeasuresEachSizeAndCleansUp) {
    if (!haveTime()) GTEST_SKIP() << "/usr/bin/time is not installed (scripts/install-deps)";
    TempDir tmp;
    ProcResult r = benchCompiler(tmp, {binPath("varnixcc"), "2", "007", "100"});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    std::vector<std::string> lines = linesOf(r.out);
    ASSERT_EQ(lines.size(), 4u) << r.out;
    EXPECT_EQ(lines[0].find(" functions      lines        bytes"), 0u) << lines[0];
    // functions, lines and bytes of the generated source; a chain of 100
    // frames outgrows the data stack
    EXPECT_EQ(lines[1].substr(0, 34), "         2         20          207");
    EXPECT_EQ(lines[2].substr(0, 34), "         7         60          667");
    EXPECT_NE(lines[1].find("  compiled"), std::string::npos) << lines[1];
    EXPECT_NE(lines[3].find("  refused"), std::string::npos) << lines[3];
    EXPECT_TRUE(isEmptyDir(tmp.path()));
}

// The compiler is a path from the caller's directory, as the shell would
// take it for a file: a name in another directory, and a bare name that is
// in the caller's directory while PATH holds another program of that name.
TEST(BenchCompiler, RunsTheCompilerNamedFromTheCallersDirectory) {
    if (!haveTime()) GTEST_SKIP() << "/usr/bin/time is not installed (scripts/install-deps)";
    TempDir fixture;
    std::filesystem::create_directories(fixture.file("tools"));
    std::filesystem::create_directories(fixture.file("decoy"));
    std::filesystem::create_symlink(binPath("varnixcc"), fixture.file("tools/vcc"));
    writeScript(fixture.file("decoy/vcc"), "echo 'the vcc of PATH ran' >&2\nexit 3\n");
    const std::string path = fixture.file("decoy") + ":/usr/bin:/bin";
    const std::string buildDir = std::filesystem::path(binPath("varnixcc")).parent_path().parent_path().string();
    struct Case {
        std::string cwd;
        std::string cc;
    } cases[] = {
        {buildDir, "bin/varnixcc"},
        {fixture.path(), "tools/vcc"},
        {fixture.file("tools"), "vcc"},
        {fixture.file("tools"), "./vcc"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE("in " + c.cwd + ": " + c.cc);
        TempDir tmp;
        ProcResult r = benchCompiler(tmp, {c.cc, "2"}, c.cwd, path);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        std::vector<std::string> lines = linesOf(r.out);
        ASSERT_EQ(lines.size(), 2u) << r.out;
        EXPECT_EQ(lines[1].substr(0, 34), "         2         20          207");
        EXPECT_NE(lines[1].find("  compiled"), std::string::npos) << lines[1];
        EXPECT_TRUE(isEmptyDir(tmp.path()));
    }
}

// A compiler path that names no program to run is refused in one line that
// says what it names instead, before anything is generated.
TEST(BenchCompiler, NamesWhyACompilerPathCannotBeRun) {
    TempDir fixture;
    std::filesystem::create_directories(fixture.file("sub"));
    testsupport::writeFile(fixture.file("notes"), "not a program\n");
    std::filesystem::create_symlink("missing", fixture.file("dangling"));
    // a program of that name in PATH is never the one meant
    writeScript(fixture.file("sub/vcc"), "exit 0\n");
    const std::string path = fixture.file("sub") + ":/usr/bin:/bin";
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string err;
    } cases[] = {
        {{""}, 2, "bench-compiler: the compiler path is empty (see --help)\n"},
        {{"", "5"}, 2, "bench-compiler: the compiler path is empty (see --help)\n"},
        {{"vcc", "5"}, 1, "bench-compiler: no compiler at vcc (build first)\n"},
        {{"dangling", "5"}, 1, "bench-compiler: no compiler at dangling (build first)\n"},
        {{"sub", "5"}, 1, "bench-compiler: sub is a directory, not a compiler\n"},
        {{"sub/", "5"}, 1, "bench-compiler: sub/ is a directory, not a compiler\n"},
        {{"notes", "5"}, 1, "bench-compiler: notes is not executable\n"},
        {{"/dev/null", "5"}, 1, "bench-compiler: /dev/null is not a regular file\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE("[" + c.args.front() + "]");
        TempDir tmp;
        ProcResult r = benchCompiler(tmp, c.args, fixture.path(), path);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "");
        EXPECT_TRUE(isEmptyDir(tmp.path()));
    }
}

}  // namespace
