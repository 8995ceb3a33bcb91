// Source reader and driver: lines of any length, line markers, end of input,
// and the driver's command line and I/O failures as a user meets them.
#include <climits>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "runproc.h"
#include "vstup.h"

using namespace testsupport;

namespace {

// One character as the reader delivered it, with the line number and file name the reader reported
// right after that character was read.
struct Znak {
    int c;
    int line;
    std::string file;
};

// Each test gets its own temporary directory. Every source goes to the same file src.c in it, so
// each call to open or readAll restarts the reader on fresh content.
class Reader : public ::testing::Test {
protected:
    TempDir dir;

    // Writes the source and restarts the reader on it. The path is returned because the reader
    // reports the path exactly as it was given.
    std::string open(const std::string &src) {
        std::string path = dir.file("src.c");
        writeFile(path, src);
        InitVstup(path.c_str());
        return path;
    }

    std::vector<Znak> readAll(const std::string &src) {
        open(src);
        std::vector<Znak> chars;
        // Only -1 ends the loop. A NUL byte comes back as 0, so it does not stop reading. Position
        // is sampled after each call, so a marker line's effect shows on the first character
        // behind it.
        for (int c; (c = CtiZnak()) != -1;) chars.push_back({c, CisloRadku, JmenoSouboru});
        return chars;
    }

    // Rebuilds the delivered bytes as a string. The cast to char turns 255 back into the byte
    // 0xff.
    static std::string text(const std::vector<Znak> &chars) {
        std::string s;
        for (const Znak &z : chars) s += static_cast<char>(z.c);
        return s;
    }
};

TEST_F(Reader, LastLineWithoutNewlineGetsOne) {
    auto chars = readAll("ab\ncd");
    EXPECT_EQ(text(chars), "ab\ncd\n");
    EXPECT_EQ(chars.back().line, 2);
}

// End of input is sticky. Both readers keep returning -1 or an empty string, and the line count
// does not move past the one real line.
TEST_F(Reader, EndOfInputStaysEndOfInput) {
    readAll("x\n");
    EXPECT_EQ(CtiZnak(), -1);
    EXPECT_EQ(CtiZnak(), -1);
    EXPECT_STREQ(CtiRadekVstupu(), "");
    EXPECT_STREQ(CtiRadekVstupu(), "");
    EXPECT_EQ(CtiZnak(), -1);
    EXPECT_EQ(CisloRadku, 1);
}

// The marker line itself is not delivered; only its text after the second colon is. So "x\n" is
// indices 0 and 1, "int y;\n" is 2 to 8 at lib.c:100, and 'z' at index 9 is lib.c:101.
TEST_F(Reader, MarkerNamesFileAndLineOfItsOwnRestAndTheNextLine) {
    std::string path = dir.file("src.c");
    auto chars = readAll("x\n@lib.c:100:int y;\nz\n");
    ASSERT_EQ(text(chars), "x\nint y;\nz\n");
    EXPECT_EQ(chars[0].file, path);
    EXPECT_EQ(chars[0].line, 1);
    EXPECT_EQ(chars[2].file, "lib.c");  // 'i' of int
    EXPECT_EQ(chars[2].line, 100);
    EXPECT_EQ(chars[9].file, "lib.c");  // 'z'
    EXPECT_EQ(chars[9].line, 101);
}

TEST_F(Reader, MarkerForms) {
    struct Case {
        const char *line;
        bool marker;
        const char *file;
        int number;
        const char *rest;
    } cases[] = {
        {"@::\n", true, "", 0, "\n"},
        {"@f.c:abc:x\n", true, "f.c", 0, "x\n"},
        {"@f.c: -5:x\n", true, "f.c", -5, "x\n"},
        {"@f.c:+12z:x\n", true, "f.c", 12, "x\n"},
        {"@f.c:7::x\n", true, "f.c", 7, ":x\n"},
        {"@f.c:99999999999999:\n", true, "f.c", INT_MAX, "\n"},
        {"@only:one\n", false, nullptr, 1, "@only:one\n"},
        {"@\n", false, nullptr, 1, "@\n"},
        {" @a:1:\n", false, nullptr, 1, " @a:1:\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        // A non-marker case expects the real path as the file name. It is the same path each time
        // because readAll reuses src.c.
        std::string path = dir.file("src.c");
        auto chars = readAll(c.line);
        EXPECT_EQ(text(chars), c.rest);
        // Guards the chars[0] reads below; every case delivers at least a newline.
        ASSERT_FALSE(chars.empty());
        EXPECT_EQ(chars[0].file, c.marker ? std::string(c.file) : path);
        EXPECT_EQ(chars[0].line, c.number);
    }
}

TEST_F(Reader, LineOfAnyLengthIsOneLine) {
    // Around the sizes where a fixed buffer would cut, and far beyond.
    for (size_t n : {510u, 511u, 512u, 1023u, 1024u, 1025u, 300000u}) {
        SCOPED_TRACE(n);
        std::string line(n, 'a');
        line[n / 2] = 'm';
        auto chars = readAll(line + "\nb");
        ASSERT_EQ(chars.size(), n + 3);
        EXPECT_EQ(text(chars).substr(0, n), line);
        EXPECT_EQ(chars[n].c, '\n');
        EXPECT_EQ(chars[n].line, 1);
        EXPECT_EQ(chars[n + 1].c, 'b');
        EXPECT_EQ(chars[n + 1].line, 2);
        EXPECT_EQ(chars[n + 2].c, '\n');  // added to the last line
    }
}

// A 600-character marker name is kept only as its first 512 characters. The 700-character rest is
// delivered whole, and the following line is counted as 8.
TEST_F(Reader, LongMarkerLineKeepsItsRestAndCutsOnlyTheShownName) {
    std::string name(600, 'n');
    std::string rest(700, 'r');
    auto chars = readAll("@" + name + ":7:" + rest + "\nx\n");
    ASSERT_EQ(text(chars), rest + "\nx\n");
    EXPECT_EQ(chars[0].file, name.substr(0, 512));
    EXPECT_EQ(chars[0].line, 7);
    EXPECT_EQ(chars.back().line, 8);
}

TEST_F(Reader, WholeLineReadReturnsALongLineWhole) {
    std::string line(2000, 'x');
    open("a\n" + line + "\n");
    EXPECT_EQ(CtiZnak(), 'a');
    EXPECT_EQ(std::string(CtiRadekVstupu()), line + "\n");
    EXPECT_EQ(CisloRadku, 2);
}

// The five bytes are delivered as five characters. 0xff arrives as 255, not as a negative value
// that could be mistaken for the -1 end marker.
TEST_F(Reader, NulBytesAndHighBytesAreDeliveredAsCharacters) {
    auto chars = readAll(std::string("a\0b\xff\n", 5));
    ASSERT_EQ(chars.size(), 5u);
    EXPECT_EQ(chars[1].c, 0);
    EXPECT_EQ(chars[3].c, 255);
}

TEST_F(Reader, WholeLineReadDropsTheRestAndKeepsTheFirstCharacterUnread) {
    open("abc\ndef\n\n@m.c:5:ghi\n");
    EXPECT_EQ(CtiZnak(), 'a');
    EXPECT_STREQ(CtiRadekVstupu(), "def\n");
    EXPECT_EQ(CisloRadku, 2);
    EXPECT_EQ(CtiZnak(), 'd');
    EXPECT_STREQ(CtiRadekVstupu(), "\n");
    EXPECT_STREQ(CtiRadekVstupu(), "ghi\n");  // behind the marker
    EXPECT_STREQ(JmenoSouboru, "m.c");
    EXPECT_EQ(CisloRadku, 5);
    EXPECT_EQ(CtiZnak(), 'g');
    EXPECT_STREQ(CtiRadekVstupu(), "");
}

// Each "./" keeps the name pointing at the same file while it grows past 600 characters. The whole
// name opens the file, but JmenoSouboru keeps only 512 characters.
TEST_F(Reader, OverlongFileNameIsCutForDiagnostics) {
    // A name of more than 512 characters that still names the file.
    std::string name = dir.path() + "/";
    while (name.size() < 600) name += "./";
    name += "src.c";
    writeFile(dir.file("src.c"), "x\n");
    InitVstup(name.c_str());
    EXPECT_EQ(std::string(JmenoSouboru), name.substr(0, 512));
    EXPECT_EQ(CtiZnak(), 'x');
}

// ---------------------------------------------------------------- driver

TEST(Driver, WithoutArgumentPrintsBannerAndUsage) {
    // The driver tests run the built compiler as a separate process. Usage names the program by
    // the argv[0] it was started with.
    std::string self = binPath("varnixcc");
    ProcResult r = runProcess({self});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, "C compiler for Zorv Varnix platform\nuse: " + self + " filename\n or: " + self +
                         " -\n       for standard input\n");
}

// A missing file gives status 1 and nothing on standard output. The message has no file:line
// prefix and must match byte for byte, trailing blank included.
TEST(Driver, MissingFileIsReportedWithoutPosition) {
    TempDir dir;
    ProcOptions opts;
    opts.cwd = dir.path();
    ProcResult r = runProcess({binPath("varnixcc"), "nosuch.c"}, opts);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "input file nosuch.c not fined \n");
}

// Only a.c is compiled. The "-" and "b.c" that follow have no effect on the diagnostic.
TEST(Driver, FurtherArgumentsAreIgnored) {
    TempDir dir;
    writeFile(dir.file("a.c"), "int x = $;\n");
    ProcOptions opts;
    opts.cwd = dir.path();
    ProcResult r = runProcess({binPath("varnixcc"), "a.c", "-", "b.c"}, opts);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "a.c:1: unsupported character $\n");
}

// A relative name of over 700 characters still opens a.c from the working directory. Diagnostics
// show only its first 512 characters.
TEST(Driver, OverlongFileNameStillCompilesAndIsCutInDiagnostics) {
    TempDir dir;
    writeFile(dir.file("a.c"), "int x = $;\n");
    std::string name;
    while (name.size() < 700) name += "./";
    name += "a.c";
    ProcOptions opts;
    opts.cwd = dir.path();
    ProcResult r = runProcess({binPath("varnixcc"), name}, opts);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, name.substr(0, 512) + ":1: unsupported character $\n");
}

TEST(Driver, StandardInputHasAnEmptyFileName) {
    ProcOptions opts;
    opts.stdinData = "int a;\nint b = 'xy';\n";
    ProcResult r = runProcess({binPath("varnixcc"), "-"}, opts);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, ":2: character is not terminated '\n");
}

// Each case runs through /bin/sh -c so that descriptors can be closed or redirected before exec.
// The argument after the command string becomes $0, the compiler's path.
TEST(Driver, SourceAndOutputFailuresAreReportedWithStatus1) {
    struct Case {
        const char *what;
        const char *shell;  // $0 is the compiler
        const char *err;
    } cases[] = {
        {"directory as source", "exec \"$0\" .", "input file . cannot be read: Is a directory\n"},
        {"closed standard input", "exec \"$0\" - <&-",
         "standard input cannot be read: Bad file descriptor\n"},
        {"full output", "exec \"$0\" a.c >/dev/full",
         "output cannot be written: No space left on device\n"},
        {"closed output", "exec \"$0\" a.c >&-", "output cannot be written: Bad file descriptor\n"},
        {"usage to a full output", "exec \"$0\" >/dev/full",
         "output cannot be written: No space left on device\n"},
    };
    TempDir dir;
    writeFile(dir.file("a.c"), "void main() { }\n");
    ProcOptions opts;
    opts.cwd = dir.path();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // All five failures must give status 1 with an empty standard output, including the usage
        // written to a full device.
        ProcResult r = runProcess({"/bin/sh", "-c", c.shell, binPath("varnixcc")}, opts);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "");
    }
}

// A source too large for the memory at hand ends in one line and status 1,
// not an abort. A limit on the address space stands for a small machine
// (none can be set under the sanitizers, whose shadow memory needs more).
TEST(Driver, SourceTooLargeForTheMemoryIsRefusedInOneLine) {
#ifdef VARNIX_SANITIZED
    GTEST_SKIP() << "no address-space limit under the sanitizers";
#else
    // A hundred thousand small functions make a source of several megabytes, read from standard
    // input.
    std::string source;
    for (int k = 0; k < 100000; ++k)
        source += "int f" + std::to_string(k) + "(int a)\n{\n    return a + " + std::to_string(k % 1000) + ";\n}\n";
    source += "void main()\n{\n    f1(1);\n}\n";
    ProcOptions opts;
    opts.stdinData = source;
    // 24 << 20 is 24 × 1048576 = 25165824 bytes of address space for the compiler process.
    opts.addressSpaceLimit = 24ull << 20;
    ProcResult r = runProcess({binPath("varnixcc"), "-"}, opts);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "out of memory: the source is too large to compile here\n");
#endif
}

TEST(Driver, PositionOnAHugeLineIsItsLineNumber) {
    ProcOptions opts;
    opts.stdinData = "char a;\nint x;" + std::string(10 * 1024 * 1024, ' ') + "$\n";
    ProcResult r = runProcess({binPath("varnixcc"), "-"}, opts);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, ":2: unsupported character $\n");
}

// The first argument is the source, whatever it looks like: there are no
// options, so an option is a source that cannot be opened, and one after the
// source is ignored like any later argument (the program still goes to
// standard output, and no file of that name is made).
struct DriverArguments {
    // Labels the row when a failure is printed, through PrintTo below.
    std::string name;
    std::vector<std::string> args;
    int status;
    std::string err;
    bool compiles;  // standard output holds the program of a.c
};

void PrintTo(const DriverArguments &d, std::ostream *os) { *os << d.name; }

class DriverArgumentsTest : public ::testing::TestWithParam<DriverArguments> {};

// a.c is compiled alone first to get the reference program. The row's arguments are then run in
// the same directory. Standard output must match the reference only when the row expects a
// compile.
TEST_P(DriverArgumentsTest, TakeTheFirstAsTheSource) {
    const DriverArguments &c = GetParam();
    TempDir dir;
    writeFile(dir.file("a.c"), "int x;\nvoid main()\n{\n    x = 1;\n}\n");
    ProcOptions opts;
    opts.cwd = dir.path();
    ProcResult program = runProcess({binPath("varnixcc"), "a.c"}, opts);
    ASSERT_EQ(program.status, 0) << program.err;
    std::vector<std::string> argv{binPath("varnixcc")};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    ProcResult r = runProcess(argv, opts);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out, c.compiles ? program.out : "");
    // The directory must still hold only a.c, so an "-o a.asm" argument never creates a file.
    EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{"a.c"});
}

const DriverArguments kDriverArguments[] = {
    {"HelpIsASourceThatIsNotThere", {"--help"}, 1, "input file --help not fined \n", false},
    {"OutputOptionFirstIsASource", {"-o", "a.asm", "a.c"}, 1, "input file -o not fined \n", false},
    {"OutputOptionAfterTheSourceIsIgnored", {"a.c", "-o", "a.asm"}, 0, "", true},
};

INSTANTIATE_TEST_SUITE_P(Driver, DriverArgumentsTest, ::testing::ValuesIn(kDriverArguments), RowName());

// A source that may not be read gets the message of a missing one; root
// reads any file, so as root the compiler runs as the unprivileged user
// "nobody".
TEST(Driver, UnreadableFileIsReportedAsNotFound) {
    // Mode 0711 lets other users enter the directory but not list it. Mode 0 on the file denies
    // reading it. When running as root, runAsNobodyWhenRoot adjusts argv; a non-empty result is
    // the reason the test is skipped.
    TempDir dir;
    writeFile(dir.file("a.c"), "void main() { }\n");
    ASSERT_EQ(chmod(dir.path().c_str(), 0711), 0);
    ASSERT_EQ(chmod(dir.file("a.c").c_str(), 0), 0);
    std::vector<std::string> argv = {binPath("varnixcc"), dir.file("a.c")};
    const std::string noDrop = runAsNobodyWhenRoot(argv);
    if (!noDrop.empty()) GTEST_SKIP() << noDrop;
    ProcResult r = runProcess(argv);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    // An unreadable file gets the same message as a missing one.
    EXPECT_EQ(r.err, "input file " + dir.file("a.c") + " not fined \n");
}

}  // namespace
