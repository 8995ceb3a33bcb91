// Execution tests: every NAME.c below programs/ is compiled by varnixcc,
// assembled and run on the controller simulator from reset until it reaches
// main_end; then its file-level variables are compared with the values that
// the program's first comment states:
//
//   expect: x=5 s=-3 u=0xFFFF a[2]=7 @ie=0 @irqs=2
//
// (any number of "expect:" lines). A value is compared in the variable's own
// width, so -1 and 255 both match an unsigned char holding FF. "@ie" is the
// interrupt enable at the end and "@irqs" the number of interrupts taken.
// "limit: N" raises the instruction limit (default 2000000); "irq-every: N"
// requests the interrupt each time N instructions have run outside the
// interrupt handler (from the vector at 3FF to its RETURNI) since the last
// request; "init: map" loads the initial values that the memory map lists
// before the run, as the device's loader does (the generated code never
// stores them).
//
// Every run must also end with the data-stack pointer back at its initial
// value and an empty call stack, and the data stack must never grow into the
// static variables.
//
// The bench around the controller: an OUTPUT to port FF requests the
// interrupt (it stays pending until the controller takes it); INPUT from
// port p reads p.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "ctrlsim.h"
#include "runproc.h"

namespace fs = std::filesystem;
using namespace testsupport;

namespace {

const char kDir[] = "testsuite/exec/programs";

struct Expectation {
    std::string name;  // variable, or "@ie" / "@irqs"
    int index = 0;
    long value = 0;
    std::string text;  // as written
};

struct Header {
    std::vector<Expectation> expect;
    uint64_t limit = 2000000;
    uint64_t irqEvery = 0;
    bool initMap = false;
};

// The first comment of the source holds the expectations.
Header readHeader(const std::string &src) {
    Header h;
    size_t b = src.find("/*"), e = src.find("*/");
    if (b == std::string::npos || e == std::string::npos) return h;
    std::istringstream lines(src.substr(b + 2, e - b - 2));
    std::string line;
    while (std::getline(lines, line)) {
        size_t at = line.find("expect:");
        if (line.find("limit:") != std::string::npos) h.limit = std::stoull(line.substr(line.find("limit:") + 6));
        if (line.find("irq-every:") != std::string::npos)
            h.irqEvery = std::stoull(line.substr(line.find("irq-every:") + 10));
        if (line.find("init: map") != std::string::npos) h.initMap = true;
        if (at == std::string::npos) continue;
        std::istringstream toks(line.substr(at + 7));
        std::string t;
        while (toks >> t) {
            Expectation x;
            x.text = t;
            size_t eq = t.find('=');
            if (eq == std::string::npos) throw std::runtime_error("bad expectation " + t);
            x.name = t.substr(0, eq);
            size_t br = x.name.find('[');
            if (br != std::string::npos) {
                x.index = std::stoi(x.name.substr(br + 1));
                x.name = x.name.substr(0, br);
            }
            x.value = std::stol(t.substr(eq + 1), nullptr, 0);
            h.expect.push_back(x);
        }
    }
    return h;
}

class Exec : public ::testing::TestWithParam<std::string> {};

TEST_P(Exec, ComputesTheExpectedValues) {
    const fs::path src = fs::path(sourcePath(kDir)) / GetParam();
    const std::string source = readFile(src.string());
    Header header = readHeader(source);
    ASSERT_FALSE(header.expect.empty()) << "no expect: line in the first comment";

    std::vector<std::string> failures;
    auto check = [&](bool ok, const std::string &what) {
        if (!ok) failures.push_back(what);
        return ok;
    };

    ProcOptions opts;
    opts.cwd = src.parent_path().string();
    opts.timeoutSeconds = 60;
    ProcResult r = runProcess({binPath("varnixcc"), src.filename().string()}, opts);
    ASSERT_FALSE(r.timedOut);
    ASSERT_EQ(r.signal, 0) << r.err;

    ctrlsim::AsmResult as = ctrlsim::assemble(r.out);
    std::optional<uint16_t> mainEnd = as.program.label("main_end");
    if (check(r.status == 0 && r.err.empty(), "compile: status " + std::to_string(r.status) + " " + r.err) &&
        check(as.ok(), "assemble:\n" + as.errorText()) && check(mainEnd.has_value(), "no main_end label")) {
        const ctrlsim::Program &prog = as.program;
        std::vector<ctrlsim::Variable> vars = ctrlsim::readMemoryMap(r.out, prog);
        ctrlsim::Simulator sim(prog);
        if (header.initMap) ctrlsim::loadInitialValues(sim, vars);
        sim.onInput = [](uint8_t port) { return port; };
        sim.onOutput = [&sim](uint8_t port, uint8_t) {
            if (port == 0xFF) sim.requestInterrupt();
        };
        const std::optional<uint8_t> stackStart = ctrlsim::initialStackPointer(prog);
        bool overflow = false, inHandler = false;
        uint64_t sinceRequest = 0;
        sim.onTrace = [&](uint16_t pc, const ctrlsim::Instruction &in) {
            if (ctrlsim::pushesAtOrAbove(sim, in, stackStart.value_or(ctrlsim::kScratchpadSize))) overflow = true;
            if (header.irqEvery == 0) return;
            if (pc == ctrlsim::kInterruptVector) inHandler = true;
            if (in.op == ctrlsim::Op::ReturnI) {
                inHandler = false;
            } else if (!inHandler && !sim.interruptPending() && ++sinceRequest >= header.irqEvery) {
                sim.requestInterrupt();
                sinceRequest = 0;
            }
        };
        ctrlsim::Stop how = sim.run(header.limit, mainEnd);
        check(!overflow, "data stack overflow into the static variables");
        check(how != ctrlsim::Stop::Error, "run-time error: " + sim.error());
        check(how != ctrlsim::Stop::Limit, "main_end not reached within the instruction limit");
        if (how == ctrlsim::Stop::Breakpoint) {
            if (check(stackStart.has_value(), "start-up does not load sF"))
                check(sim.reg(15) == *stackStart, "data stack not balanced: sF " + std::to_string(sim.reg(15)) +
                                                      " at main_end, started at " + std::to_string(*stackStart));
            check(sim.callStack().empty(), "call stack not empty at main_end");
            for (const auto &x : header.expect) {
                long got;
                long mask = 0xFFFF;
                if (x.name == "@ie") {
                    got = sim.interruptEnabled();
                } else if (x.name == "@irqs") {
                    got = static_cast<long>(sim.interruptsTaken());
                } else {
                    const ctrlsim::Variable *v = ctrlsim::findVariable(vars, x.name);
                    if (!check(v != nullptr, x.name + ": no such variable in the memory map")) continue;
                    if (!check(x.index >= 0 && x.index < v->count,
                               x.text + ": index beyond the " + std::to_string(v->count) + " element(s) of " + x.name))
                        continue;
                    got = ctrlsim::readVariable(sim, *v, x.index);
                    mask = v->size == 1 ? 0xFF : 0xFFFF;
                }
                check((got & mask) == (x.value & mask), x.text + " but got " + std::to_string(got));
            }
        }
    }

    std::string report;
    for (const auto &f : failures) report += "  " + f + "\n";
    EXPECT_TRUE(failures.empty()) << GetParam() << ":\n" << report;
}

INSTANTIATE_TEST_SUITE_P(Programs, Exec, ::testing::ValuesIn(sourceFiles(kDir, ".c")),
                         [](const auto &info) { return caseName(fs::path(info.param).replace_extension().string()); });

// A moved or emptied folder would leave nothing above to fail.
TEST(ExecCorpus, HoldsPrograms) { EXPECT_EQ(foldersWithoutCases(kDir, ".c"), std::vector<std::string>{}); }

// The walk over the calls keeps its own stack: a chain as long as the
// program is named whole, and the frames of 20000 functions (the saved sE
// alone) and main's add up to 20001 bytes. f0's deepest point is its
// prologue, so the message stands at its call in f1, line 6.
TEST(DataStack, LongChainIsWalkedAndNamedWhole) {
    const int count = 20000;
    std::string source, chain = "main";
    for (int k = 0; k < count; ++k) {
        source += "void f" + std::to_string(k) + "()\n{\n";
        if (k > 0) source += "    f" + std::to_string(k - 1) + "();\n";
        source += "}\n";
    }
    source += "void main()\n{\n    f" + std::to_string(count - 1) + "();\n}\n";
    for (int k = count - 1; k >= 0; --k) chain += " -> f" + std::to_string(k);
    TempDir dir;
    writeFile(dir.file("chain.c"), source);
    ProcOptions opts;
    opts.cwd = dir.path();
    opts.timeoutSeconds = 120;
    ProcResult r = runProcess({binPath("varnixcc"), "chain.c"}, opts);
    ASSERT_FALSE(r.timedOut);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "chain.c:6: data stack overflow: " + chain + " needs " + std::to_string(count + 1) +
                         " bytes, 64 free\n");
}

// With recursion the compiler cannot know how deep the data stack goes; it
// compiles the program, and the simulator's command line stops a run whose
// stack reaches the static storage, naming the instruction, with status 2.
// Each call of sum holds 7 bytes (argument, saved sE, local, the pushed
// left operand), main 1, and 18 bytes lie below the static storage.
TEST(DataStack, CtrlsimStopsARecursionThatOutgrowsIt) {
    const std::string source =
        "int keep = 5;\n"
        "int pad[20];\n"
        "int calls;\n"
        "int total;\n"
        "\n"
        "int sum(int n)\n"
        "{\n"
        "    int here;\n"
        "    here = n;\n"
        "    calls = calls + 1;\n"
        "    if (n == 0)\n"
        "        return 0;\n"
        "    return here + sum(n - 1);\n"
        "}\n"
        "\n"
        "void main()\n"
        "{\n"
        "    calls = 0;\n"
        "    total = sum(DEPTH);\n"
        "}\n";
    struct Case {
        const char *depth;
        int status;
        const char *out;
        const char *err;
    };
    const Case cases[] = {
        {"1", 0, "keep = 5\ncalls = 2\ntotal = 1\n", ""},  // 15 bytes
        {"2", 2, "", "ctrlsim: at 006: data stack overflow: sF = FE is outside the data stack 00 to 11 (line 33)\n"},
        {"5", 2, "", "ctrlsim: at 006: data stack overflow: sF = FE is outside the data stack 00 to 11 (line 33)\n"},
    };
    TempDir dir;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string("sum(") + c.depth + ")");
        std::string text = source;
        text.replace(text.find("DEPTH"), 5, c.depth);
        writeFile(dir.file("sum.c"), text);
        ProcOptions opts;
        opts.cwd = dir.path();
        ProcResult cc = runProcess({binPath("varnixcc"), "sum.c"}, opts);
        ASSERT_EQ(cc.status, 0) << cc.err;
        writeFile(dir.file("sum.asm"), cc.out);
        ProcResult run = runProcess({binPath("ctrlsim"), "--init", dir.file("sum.asm"), "keep", "calls", "total"});
        EXPECT_EQ(run.status, c.status);
        EXPECT_EQ(run.out, c.out);
        EXPECT_EQ(run.err, c.err);
    }
}

// What a linker would refuse for C, the compiler passes on: a program
// without main, a call of a function that is declared and never defined,
// and a program longer than the program memory compile with status 0, and
// the assembler refuses them (the examples of compiler/DIALECT.md). With
// 130 int additions the program has 1050 instructions.
TEST(Unlinked, CompilesAndTheAssemblerRefusesIt) {
    std::string additions;
    for (int k = 0; k < 130; ++k) additions += " a = a + b;";
    struct Case {
        const char *name;
        std::string source;
        const char *err;
    };
    const Case cases[] = {
        {"nomain", "int x; void start() { x = 1; }\n",
         "nomain.asm: line 16: CALL: undefined label \"_main\"\n"},
        {"proto", "int f();\nvoid main()\n{\n    f();\n}\n", "proto.asm: line 24: CALL: undefined label \"_f\"\n"},
        {"long", "int a, b; void main() {" + additions + " }\n",
         "long.asm: line 1810: program does not fit in the program memory of 1024 instructions: 26 more from here "
         "on\n"},
    };
    TempDir dir;
    ProcOptions opts;
    opts.cwd = dir.path();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name = c.name;
        writeFile(dir.file(name + ".c"), c.source);
        ProcResult cc = runProcess({binPath("varnixcc"), name + ".c"}, opts);
        ASSERT_EQ(cc.status, 0) << cc.err;
        EXPECT_EQ(cc.err, "");
        writeFile(dir.file(name + ".asm"), cc.out);
        ProcResult run = runProcess({binPath("ctrlsim"), name + ".asm"}, opts);
        EXPECT_EQ(run.status, 1);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.err, c.err);
    }
}

}  // namespace
