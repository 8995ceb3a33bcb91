// Helpers shared by the test programs: running a program of the build as a
// child process with its standard streams captured, for tests that check
// whole programs; paths of the build and the source tree; files.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace testsupport {

struct ProcResult {
    int status = -1;        // exit status (0..255), or -1 when killed by a signal
    int signal = 0;         // the signal that ended it, 0 when it exited
    bool timedOut = false;  // killed because it ran past the time-out
    std::string out;        // everything written to standard output
    std::string err;        // everything written to standard error
};

struct ProcOptions {
    std::string stdinData;             // fed to standard input (empty: /dev/null contents)
    std::string cwd;                   // working directory ("" keeps the test's own)
    std::vector<std::string> env;      // extra NAME=VALUE entries added to the environment
    int timeoutSeconds = 120;
    // A limit on the child's address space in bytes (0: none), so that a
    // program that reads without bound fails for want of memory instead of
    // taking the machine's. Not under AddressSanitizer, which reserves
    // terabytes of address space for itself (see VARNIX_SANITIZED).
    unsigned long long addressSpaceLimit = 0;
};

// argv[0] is a path (absolute, or relative to the test's working directory).
ProcResult runProcess(const std::vector<std::string> &argv, const ProcOptions &opts = {});

// runProcess with the child's standard error read as it comes: onErrorLine
// gets each line (without its newline) as soon as the child has written
// it, while the child runs, so that a test can act on what a program says
// instead of guessing when it has said it. The last line comes also
// without its newline. The result's err holds all of it, as
// runProcess's does. A descendant that keeps standard error open after the
// child has ended does not keep the run waiting.
ProcResult runProcessReadingErrors(const std::vector<std::string> &argv, const ProcOptions &opts,
                                   const std::function<void(const std::string &line)> &onErrorLine);

// Path of a program in the build's bin directory.
std::string binPath(const std::string &program);
// Path below the source tree.
std::string sourcePath(const std::string &relative);
// Every file with the given extension (".c") below a folder of the source
// tree, as paths relative to that folder, sorted; none when it is missing.
std::vector<std::string> sourceFiles(const std::string &relativeDir, const std::string &extension);
// The folders of a corpus below the source tree that hold no file with the
// extension, themselves or below them, as paths relative to the source
// tree: the corpus folder itself when it is missing or holds no case at
// all, else each emptied subfolder. A parameterised test over an emptied
// corpus has no cases and so cannot fail; a test of this list can.
std::vector<std::string> foldersWithoutCases(const std::string &relativeDir, const std::string &extension);
// A test case name made of a path: every character that GoogleTest does not
// take in a name becomes '_'.
std::string caseName(std::string path);
// The name generator of a table whose rows carry a short name of their own
// (a `name` field): each case is named after its row, the same at every
// build. The fourth argument of INSTANTIATE_TEST_SUITE_P.
struct RowName {
    template <typename ParamInfo>
    std::string operator()(const ParamInfo &info) const {
        return info.param.name;
    }
};

// Root reads any file, so a test of a file that may not be read runs its
// program as the unprivileged user "nobody" when it runs as root: argv gets
// the setpriv prefix that does so. Returns "" when argv is ready, else why it
// cannot be (for GTEST_SKIP).
std::string runAsNobodyWhenRoot(std::vector<std::string> &argv);

std::string readFile(const std::string &path);
// The names in a directory, sorted: what a run left there.
std::vector<std::string> entriesOf(const std::string &dir);
void writeFile(const std::string &path, const std::string &data);

// A fresh empty directory below the system's temporary directory, removed by
// the destructor.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;
    const std::string &path() const { return path_; }
    std::string file(const std::string &name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

}  // namespace testsupport
