// The test programs' own process helpers, where a fault would make other
// tests pass or fail for the wrong reason: a child's standard error read
// line by line while it runs.
#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <string>
#include <vector>

#include "runproc.h"

namespace {

using testsupport::ProcOptions;
using testsupport::ProcResult;
using testsupport::runProcessReadingErrors;
using testsupport::TempDir;

// A shell script run in dir, with the lines of its standard error as they
// came.
ProcResult runScript(const std::string &script, const TempDir &dir, std::vector<std::string> *lines,
                     int timeoutSeconds = 60) {
    ProcOptions opts;
    opts.cwd = dir.path();
    opts.timeoutSeconds = timeoutSeconds;
    return runProcessReadingErrors({"/bin/sh", "-c", script}, opts,
                                   [&](const std::string &line) { lines->push_back(line); });
}

// The lines come while the child runs: here it goes on only once the test
// has acted on its first line. A helper that gave them at the end would let
// it wait until the time-out.
TEST(RunProcessReadingErrors, GivesEachLineWhileTheChildRuns) {
    TempDir dir;
    std::vector<std::string> lines;
    ProcOptions opts;
    opts.cwd = dir.path();
    ProcResult r = runProcessReadingErrors(
        {"/bin/sh", "-c", "echo ready >&2; until [ -e go ]; do sleep 0.01; done; echo seen >&2; echo out"}, opts,
        [&](const std::string &line) {
            lines.push_back(line);
            if (line == "ready") testsupport::writeFile(dir.file("go"), "");
        });
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(lines, (std::vector<std::string>{"ready", "seen"}));
    EXPECT_EQ(r.err, "ready\nseen\n");
    EXPECT_EQ(r.out, "out\n");
}

// However the child cuts its writes, each line comes whole and once, and
// the result holds every byte.
TEST(RunProcessReadingErrors, GivesWholeLinesHoweverTheyAreWritten) {
    struct Case {
        const char *name;
        std::string script;
        std::vector<std::string> lines;
        std::string err;
        int status = 0;
    } cases[] = {
        {"several in one write", "printf 'a\\nb\\n\\nc\\n' >&2", {"a", "b", "", "c"}, "a\nb\n\nc\n"},
        {"one in several writes", "printf 'ab' >&2; sleep 0.05; printf 'c\\nd' >&2; printf 'e\\n' >&2",
         {"abc", "de"}, "abc\nde\n"},
        {"the last without its newline", "printf 'a\\nlast' >&2", {"a", "last"}, "a\nlast"},
        {"none", "exit 3", {}, "", 3},
        {"longer than a read", "head -c 10000 /dev/zero | tr '\\0' x >&2; echo >&2", {std::string(10000, 'x')},
         std::string(10000, 'x') + "\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        std::vector<std::string> lines;
        ProcResult r = runScript(c.script, dir, &lines);
        EXPECT_FALSE(r.timedOut);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(lines, c.lines);
        EXPECT_EQ(r.err, c.err);
    }
}

// A child that never ends is killed at the time-out, with what it said by
// then (however far it got) in its lines and in the result alike.
TEST(RunProcessReadingErrors, KillsAChildThatRunsPastTheTimeOut) {
    TempDir dir;
    std::vector<std::string> lines;
    ProcResult r = runScript("echo started >&2; exec sleep 100", dir, &lines, 1);
    EXPECT_TRUE(r.timedOut);
    EXPECT_EQ(r.signal, SIGKILL);
    std::string said;
    for (const auto &line : lines) said += line + "\n";
    EXPECT_EQ(said, r.err);
}

// A child that leaves a process behind that keeps its standard error open
// is done when it ends: waiting for the pipe's end instead would run into
// the time-out.
TEST(RunProcessReadingErrors, IsDoneWhenTheChildEndsThoughItsErrorsStayOpen) {
    TempDir dir;
    std::vector<std::string> lines;
    ProcResult r = runScript("sleep 100 >/dev/null & echo $! > job; echo done >&2", dir, &lines);
    if (std::filesystem::exists(dir.file("job"))) kill(std::stoi(testsupport::readFile(dir.file("job"))), SIGKILL);
    EXPECT_FALSE(r.timedOut);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(lines, std::vector<std::string>{"done"});
}

}  // namespace
