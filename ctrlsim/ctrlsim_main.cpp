// ctrlsim: runs a program that varnixcc wrote and prints its variables.
//
//   ctrlsim [options] PROGRAM.asm [NAME | NAME[INDEX] ...]
//
// The program runs from reset until it reaches main_end (or the label given
// with --stop); then every named file-level variable is printed as
// "name = value", all of them in the order of the memory map when none is
// named (a name without a map line is read as one byte through its
// "CONSTANT _name" line). NAME[INDEX] names an element of an array. A name
// that the program does not have, and an index beyond the room that the map
// gives the array, are refused before the program runs. Exit status: 0
// when the program got there, 1 for a bad command line, a source that cannot
// be a program, an assembly error, a variable that cannot be printed or
// output that cannot be written, 2 for a run-time error or the instruction
// limit. A push that runs the data stack below address 00 (into the static
// variables) is such a run-time error.
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>

#include <fcntl.h>
#include <unistd.h>

#include "ctrlsim.h"

namespace {

const char kUsage[] =
    "usage: ctrlsim [options] PROGRAM.asm [NAME | NAME[INDEX] ...]\n"
    "  PROGRAM.asm may be - for standard input\n"
    "options:\n"
    "  --max N        give up after N instructions (default 10000000)\n"
    "  --stop LABEL   run until LABEL instead of main_end\n"
    "  --irq-after N  request the interrupt once N instructions have run\n"
    "  --irq-port PP  an OUTPUT to port PP (hexadecimal) requests the interrupt\n"
    "  --init         load the initial values listed in the memory map first\n"
    "  --stats        print the instruction and cycle counts\n"
    "  --trace        write every executed instruction and port output to stderr\n";

// A count of instructions: decimal digits only (strtoull alone would take a
// sign, "-1" becoming the largest count, and blanks), within 64 bits.
bool parseCount(const char *s, uint64_t &out) {
    if (!*s) return false;
    for (const char *c = s; *c; ++c)
        if (*c < '0' || *c > '9') return false;
    errno = 0;
    char *end = nullptr;
    unsigned long long v = std::strtoull(s, &end, 10);
    if (errno == ERANGE || *end) return false;
    out = v;
    return true;
}

const std::string kCountWanted = "a whole number from 0 to " + std::to_string(UINT64_MAX);
const char kPortWanted[] = "a port of one or two hexadecimal digits";

int badCount(const char *option, const char *value) {
    std::fprintf(stderr, "ctrlsim: %s needs %s, not \"%s\"\n", option, kCountWanted.c_str(), value);
    return 1;
}

// A mistyped word is named in one line; the whole usage would bury it.
int unknownOption(const std::string &word) {
    std::fprintf(stderr, "ctrlsim: unknown option %s (see ctrlsim --help)\n", word.c_str());
    return 1;
}

// An option that wants a value stands last.
int missingValue(const std::string &option, const std::string &wanted) {
    std::fprintf(stderr, "ctrlsim: %s needs %s, and nothing follows it\n", option.c_str(), wanted.c_str());
    return 1;
}

// Standard output must have taken everything: a full disk or a closed
// stream is a failed run, not a quiet loss of the results.
bool flushStdout() {
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return true;
    std::fprintf(stderr, "ctrlsim: cannot write to standard output: %s\n", std::strerror(errno));
    return false;
}

// The most that a source may hold. The program memory takes 1024
// instructions; a generated program has fewer than two lines for each (with
// its labels, the memory map, the CONSTANT lines), and 16 lines for each
// leaves room for any hand-written comments. No line that
// the compiler writes comes near 4096 characters. Together they keep what
// is read under 64 MiB, so that a device or an endless pipe is refused at
// once instead of read until memory runs out.
constexpr size_t kMaxLineLength = 4096;
constexpr size_t kMaxLines = 16 * ctrlsim::kProgramSize;

enum class Read { Ok, Failed, LineTooLong, TooManyLines };

// A word of the source as a message shows it: a byte that a terminal would
// not show (a zero byte, an escape) as \xNN, so that the message is whole
// and the terminal left as it was.
std::string printable(const std::string &bytes) {
    static const char hex[] = "0123456789abcdef";
    std::string shown;
    for (unsigned char c : bytes) {
        if (c < 0x20 || c == 0x7F) {
            shown += "\\x";
            shown += hex[c >> 4];
            shown += hex[c & 15];
        } else {
            shown += static_cast<char>(c);
        }
    }
    return shown;
}

std::string inputName(const std::string &path) { return path == "-" ? "standard input" : path; }

// The whole program text of a file, or of standard input for "-", within
// the bounds above; line is then the line that broke one. Failed, with
// errno saying why, when it cannot be read: a missing file, one that may not
// be read, a directory (open succeeds there, the read fails). The source is
// read as it comes (read(2) rather than stdio, which would wait for a whole
// block), so that a pipe whose writer stays open is refused as soon as what
// it has sent passes a bound.
Read readProgram(const std::string &path, std::string &text, size_t &line) {
    const int fd = path == "-" ? STDIN_FILENO : ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return Read::Failed;
    char buf[65536];
    size_t lines = 0, column = 0;
    Read result = Read::Ok;
    while (result == Read::Ok) {
        const ssize_t got = ::read(fd, buf, sizeof buf);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) result = Read::Failed;
        if (got <= 0) break;
        const size_t n = static_cast<size_t>(got);
        for (size_t i = 0; i < n; ++i) {
            if (column == 0 && lines == kMaxLines) {
                result = Read::TooManyLines;
                break;
            }
            if (buf[i] == '\n') {
                ++lines;
                column = 0;
            } else if (++column > kMaxLineLength) {
                result = Read::LineTooLong;
                break;
            }
        }
        if (result == Read::Ok) text.append(buf, n);
    }
    line = lines + 1;
    const int readErrno = errno;
    if (fd != STDIN_FILENO) ::close(fd);
    errno = readErrno;
    return result;
}

}  // namespace

int main(int argc, char **argv) {
    uint64_t maxInstructions = 10000000, irqAfter = 0;
    bool irq = false, init = false, stats = false, trace = false;
    int irqPort = -1;
    std::string stopLabel = "main_end", path;
    bool havePath = false;
    std::vector<std::string> names;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (i + 1 == argc) {
            if (a == "--max" || a == "--irq-after") return missingValue(a, kCountWanted);
            if (a == "--irq-port") return missingValue(a, kPortWanted);
            if (a == "--stop") return missingValue(a, "a label");
        }
        if (a == "--max") {
            if (!parseCount(argv[++i], maxInstructions)) return badCount("--max", argv[i]);
        } else if (a == "--irq-after") {
            if (!parseCount(argv[++i], irqAfter)) return badCount("--irq-after", argv[i]);
            irq = true;
        } else if (a == "--irq-port") {
            const std::string port = argv[++i];
            if (port.empty() || port.size() > 2 ||
                port.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
                std::fprintf(stderr, "ctrlsim: --irq-port needs %s, not \"%s\"\n", kPortWanted, port.c_str());
                return 1;
            }
            irqPort = static_cast<int>(std::strtol(port.c_str(), nullptr, 16));
        } else if (a == "--stop") {
            stopLabel = argv[++i];
        } else if (a == "--init") {
            init = true;
        } else if (a == "--stats") {
            stats = true;
        } else if (a == "--trace") {
            trace = true;
        } else if (a == "-h" || a == "--help") {
            std::fputs(kUsage, stdout);
            return flushStdout() ? 0 : 1;
        } else if (a.size() > 1 && a[0] == '-') {
            return unknownOption(a);
        } else if (!havePath) {
            if (a.empty()) {
                std::fputs("ctrlsim: the name of PROGRAM.asm is empty (see ctrlsim --help)\n", stderr);
                return 1;
            }
            path = a;
            havePath = true;
        } else {
            names.push_back(a);
        }
    }
    if (!havePath) {
        std::fputs(kUsage, stderr);
        return 1;
    }

    std::string text;
    size_t badLine = 0;
    switch (readProgram(path, text, badLine)) {
    case Read::Ok:
        break;
    case Read::Failed:
        std::fprintf(stderr, "ctrlsim: cannot read %s: %s\n", inputName(path).c_str(), std::strerror(errno));
        return 1;
    case Read::LineTooLong:
        std::fprintf(stderr,
                     "ctrlsim: %s is not a program: line %zu is longer than %zu characters, "
                     "the most that the assembler takes\n",
                     inputName(path).c_str(), badLine, kMaxLineLength);
        return 1;
    case Read::TooManyLines:
        std::fprintf(stderr,
                     "ctrlsim: %s is not a program: it has more than %zu lines, "
                     "the most that the assembler takes\n",
                     inputName(path).c_str(), kMaxLines);
        return 1;
    }
    ctrlsim::AsmResult as = ctrlsim::assemble(text);
    if (!as.ok()) {
        std::istringstream errs(as.errorText());
        std::string line;
        while (std::getline(errs, line)) std::fprintf(stderr, "%s: %s\n", path.c_str(), printable(line).c_str());
        return 1;
    }
    const ctrlsim::Program &prog = as.program;
    auto stop = prog.label(stopLabel);
    if (!stop) {
        std::fprintf(stderr, "ctrlsim: the program has no label %s\n", stopLabel.c_str());
        return 1;
    }
    std::vector<ctrlsim::Variable> vars = ctrlsim::readMemoryMap(text, prog);

    // What is to be printed is looked up before the run: a mistyped name
    // would otherwise be named only after it, or never, when the program
    // does not reach its end.
    std::vector<ctrlsim::NamedValue> printed;
    bool refused = false;
    if (names.empty()) {
        for (const auto &v : vars) printed.push_back({v.name, v, 0});
    }
    for (const auto &n : names) {
        std::string why;
        if (auto named = ctrlsim::lookUpName(n, vars, prog, why)) {
            printed.push_back(*named);
        } else {
            std::fprintf(stderr, "ctrlsim: %s\n", why.c_str());
            refused = true;
        }
    }
    if (refused) return 1;

    ctrlsim::Simulator sim(prog);
    sim.setDataStackStart(ctrlsim::initialStackPointer(prog));
    if (init) ctrlsim::loadInitialValues(sim, vars);
    if (trace)
        sim.onTrace = [](uint16_t pc, const ctrlsim::Instruction &in) {
            std::fprintf(stderr, "%03X  line %d\n", pc, in.line);
        };
    sim.onOutput = [&](uint8_t port, uint8_t value) {
        if (trace) std::fprintf(stderr, "OUTPUT %02X -> port %02X\n", value, port);
        if (port == irqPort) sim.requestInterrupt();
    };

    ctrlsim::Stop how;
    if (irq && irqAfter < maxInstructions) {
        how = sim.run(irqAfter, *stop);
        if (how == ctrlsim::Stop::Limit) {
            sim.requestInterrupt();
            how = sim.run(maxInstructions - irqAfter, *stop);
        }
    } else {
        how = sim.run(maxInstructions, *stop);
    }
    if (how == ctrlsim::Stop::Error) {
        if (prog.code[sim.pc()])
            std::fprintf(stderr, "ctrlsim: %s (line %d)\n", sim.error().c_str(), prog.code[sim.pc()]->line);
        else
            std::fprintf(stderr, "ctrlsim: %s\n", sim.error().c_str());
        return 2;
    }
    if (how == ctrlsim::Stop::Limit) {
        std::fprintf(stderr, "ctrlsim: %s not reached after %llu instructions\n", stopLabel.c_str(),
                     static_cast<unsigned long long>(maxInstructions));
        return 2;
    }

    if (stats)
        std::printf("instructions = %llu\ncycles = %llu\n", static_cast<unsigned long long>(sim.instructions()),
                    static_cast<unsigned long long>(sim.cycles()));
    for (const auto &p : printed)
        std::printf("%s = %d\n", p.shown.c_str(), ctrlsim::readVariable(sim, p.variable, p.index));
    return flushStdout() ? 0 : 1;
}
