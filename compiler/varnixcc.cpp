// varnixcc: compiles one preprocessed source in the controller's C dialect
// into an assembler program on standard output.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "lexan.h"
#include "parser.h"
#include "strom.h"
#include "tabsym.h"

namespace {

// The tree of the run. A diagnostic ends the process in the middle of a
// phase; held here, the tree stays in view of a leak checker as memory in
// use (volatile: the stores must not be dropped as unread).
Prog *volatile Strom = nullptr;

// Everything goes through the stdio buffer; a full disk or a closed standard
// output shows only when it is flushed. A program that did not arrive must
// not end with status 0.
int Dopis() {
    errno = 0;
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
    int err = errno;
    std::fprintf(stderr, "output cannot be written: %s\n",
                 err ? std::strerror(err) : "write error");
    return 1;
}

// A source too large for the memory at hand is refused like any other: one
// line and status 1, not an abort. Called by a failed operator new, before
// it would throw; writing the line takes no memory.
void OutOfMemory() {
    std::fputs("out of memory: the source is too large to compile here\n", stderr);
    std::exit(1);
}

}  // namespace

int main(int argc, char **argv) {
    std::set_new_handler(OutOfMemory);
    if (argc < 2) {
        const char *self = argc > 0 && argv[0] ? argv[0] : "varnixcc";
        std::printf("C compiler for Zorv Varnix platform\n");
        std::printf("use: %s filename\n or: %s -\n       for standard input\n", self, self);
        return Dopis();
    }
    const char *name = std::strcmp(argv[1], "-") == 0 ? nullptr : argv[1];

    // The program is written in small pieces; a larger buffer spares most of
    // the system calls for a large one.
    static char buffer[1 << 16];
    std::setvbuf(stdout, buffer, _IOFBF, sizeof buffer);
    out = stdout;
    InitMem(64);
    InitLexan(name);
    CtiSymb();
    Prog *program = Program();
    Strom = program;
    // Nothing is written before the whole source has been read and folded.
    Prog *optimized = program->Optimize();
    Strom = optimized;
    optimized->Translate();
    // Released after a successful run. Its depth is bounded by the parser's
    // nesting limits and the optimizer's depth limit, which Translate has
    // just walked as deep.
    delete optimized;
    Strom = nullptr;
    return Dopis();
}
