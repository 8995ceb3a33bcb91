// The compiler's two counts of a program's stacks, against the controller
// simulator: the data stack in the scratchpad below the static variables and
// the call stack of 31 return addresses. A program that the compiler
// accepts must run to main_end without either stack overflowing (with the
// interrupt requested after every instruction outside the handler where the
// case says so); a program that it refuses gets one positioned message and
// status 1. The boundary cases show the counts exact: the accepted program
// reaches the limit on the simulator, one call or byte more is refused.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "ctrlsim.h"
#include "runproc.h"

using namespace testsupport;

namespace {

struct Compiled {
    int status = -1;
    std::string out, err;
};

Compiled compile(const std::string &source) {
    TempDir dir;
    writeFile(dir.file("t.c"), source);
    ProcOptions opts;
    opts.cwd = dir.path();
    opts.timeoutSeconds = 60;
    ProcResult r = runProcess({binPath("varnixcc"), "t.c"}, opts);
    Compiled c;
    c.status = r.timedOut || r.signal ? -1 : r.status;
    c.out = r.out;
    c.err = r.err;
    if (r.signal) c.err += "(killed by signal " + std::to_string(r.signal) + ")";
    return c;
}

struct Outcome {
    std::string failure;            // empty: reached main_end with both stacks sound
    std::map<std::string, long> values;
    size_t deepestCalls = 0;        // the most return addresses held at once
    uint64_t interrupts = 0;
};

// Runs the program from reset to main_end; the values are read in each
// variable's own width (element 0 of an array).
Outcome run(const std::string &program, bool irqEveryInstruction, const std::vector<std::string> &names) {
    Outcome result;
    ctrlsim::AsmResult as = ctrlsim::assemble(program);
    if (!as.ok()) {
        result.failure = "assemble: " + as.errorText();
        return result;
    }
    std::optional<uint16_t> mainEnd = as.program.label("main_end");
    std::optional<uint8_t> stackStart = ctrlsim::initialStackPointer(as.program);
    if (!mainEnd || !stackStart) {
        result.failure = "no main_end or no start-up load of sF";
        return result;
    }
    std::vector<ctrlsim::Variable> vars = ctrlsim::readMemoryMap(program, as.program);
    ctrlsim::Simulator sim(as.program);
    sim.onInput = [](uint8_t port) { return port; };
    bool overflow = false, inHandler = false;
    sim.onTrace = [&](uint16_t pc, const ctrlsim::Instruction &in) {
        if (ctrlsim::pushesAtOrAbove(sim, in, *stackStart)) overflow = true;
        if (sim.callStack().size() > result.deepestCalls) result.deepestCalls = sim.callStack().size();
        if (!irqEveryInstruction) return;
        if (pc == ctrlsim::kInterruptVector) inHandler = true;
        if (in.op == ctrlsim::Op::ReturnI)
            inHandler = false;
        else if (!inHandler && !sim.interruptPending())
            sim.requestInterrupt();
    };
    ctrlsim::Stop how = sim.run(2000000, mainEnd);
    if (sim.callStack().size() > result.deepestCalls) result.deepestCalls = sim.callStack().size();
    result.interrupts = sim.interruptsTaken();
    if (how == ctrlsim::Stop::Error)
        result.failure = "run-time error: " + sim.error();
    else if (how != ctrlsim::Stop::Breakpoint)
        result.failure = "main_end not reached";
    else if (overflow)
        result.failure = "data stack overflow into the static variables";
    else if (sim.reg(15) != *stackStart)
        result.failure = "data stack not balanced at main_end";
    for (const std::string &name : names) {
        const ctrlsim::Variable *v = ctrlsim::findVariable(vars, name);
        if (!v) {
            result.failure += " (no variable " + name + ")";
            continue;
        }
        result.values[name] = ctrlsim::readVariable(sim, *v, 0) & (v->size == 1 ? 0xFF : 0xFFFF);
    }
    return result;
}

// One case: a program and what becomes of it.
struct Case {
    Case(std::string name, std::string source, std::string err, std::map<std::string, long> expect = {},
         bool irq = false, size_t calls = 0)
        : name(std::move(name)), source(std::move(source)), err(std::move(err)), expect(std::move(expect)),
          irq(irq), calls(calls) {}
    std::string name;
    std::string source;
    std::string err;                       // empty: compiles; else the exact message
    std::map<std::string, long> expect;    // values at main_end (in the variable's width)
    bool irq;                              // the interrupt after every instruction
    size_t calls;                          // the return addresses the run reaches (0: not checked)
};

void check(const Case &c) {
    SCOPED_TRACE(c.name);
    Compiled cc = compile(c.source);
    if (!c.err.empty()) {
        EXPECT_EQ(cc.status, 1);
        EXPECT_EQ(cc.err, c.err);
        return;
    }
    ASSERT_EQ(cc.status, 0) << cc.err;
    ASSERT_EQ(cc.err, "");
    std::vector<std::string> names;
    for (const auto &e : c.expect) names.push_back(e.first);
    Outcome r = run(cc.out, c.irq, names);
    EXPECT_EQ(r.failure, "");
    for (const auto &e : c.expect) EXPECT_EQ(r.values[e.first], e.second & 0xFFFF) << e.first;
    if (c.calls) {
        EXPECT_EQ(r.deepestCalls, c.calls);
    }
    if (c.irq) {
        EXPECT_GT(r.interrupts, 0u);
    }
}

std::string replaced(std::string text, const std::string &from, const std::string &to) {
    size_t at = text.find(from);
    if (at == std::string::npos) throw std::runtime_error("no " + from + " in the program");
    return text.replace(at, from.size(), to);
}

// name1 .. nameN, each calling the next, the last with the given body;
// defined from the last up, one a line, so that nameK stands on line
// first + N - K.
std::string chain(const std::string &name, int n, const std::string &last) {
    std::string text = "void " + name + std::to_string(n) + "() { " + last + " }\n";
    for (int k = n - 1; k >= 1; --k)
        text += "void " + name + std::to_string(k) + "() { " + name + std::to_string(k + 1) + "(); }\n";
    return text;
}

std::string names(const std::string &name, int n) {
    std::string text;
    for (int k = 1; k <= n; ++k) text += " -> " + name + std::to_string(k);
    return text;
}

// ---------------------------------------------------------------- data stack position

// The deepest point is kept as a place in the source: an address computed
// once is written through a temporary node, which is gone when the count
// refuses the program (a use after its end, status 139, or ":0:").
TEST(DataStackRefusal, NamesTheDeepestPointAfterItsNodeIsGone) {
    const std::string nested =
        "char pad[PAD];\n"
        "char ga[2];\n"
        "char gi;\n"
        "void main()\n"
        "{\n"
        "    ga[gi++] += ga[ga[gi++] += 1] + 1;\n"
        "}\n";
    const Case cases[] = {
        {"a computed index beside 60 bytes of statics",
         "char pad[60]; char ga[2]; char gi; void main() { ga[gi++] += ga[0] + 1; }",
         "t.c:1: data stack overflow: main needs 3 bytes, 1 free\n"},
        {"the same with room", "char pad[58]; char ga[2]; char gi; void main() { ga[gi++] += ga[0] + 1; }", "",
         {{"ga", 1}, {"gi", 1}}},
        {"nested targets", replaced(nested, "PAD", "57"), "t.c:6: data stack overflow: main needs 5 bytes, 4 free\n"},
        {"nested targets with room", replaced(nested, "PAD", "56"), "", {{"gi", 2}}},
    };
    for (const Case &c : cases) check(c);
}

// A declaration that ends its line is wrapped in its stack adjustment only
// once the token after its ";" is read, which may stand on a marker line
// of another file: the place is the declaration's file and line all the
// same, never one file's line with another's name.
TEST(DataStackRefusal, NamesTheFileAndLineOfTheDeclarationBeforeAMarker) {
    std::string member = "char pad[40];\nchar g;\n"
                         "void k0(); void k1(); void k2(); void k3(); void k4(); void k5(); void k6();\n";
    for (int k = 0; k < 7; ++k) {
        std::string calls;
        for (int j = 0; j < 7; ++j)
            if (j != k) calls += " if (g) k" + std::to_string(j) + "();";
        member += k < 6 ? "void k" + std::to_string(k) + "() {" + calls + " }\n"
                        : "@a.c:10:void k6() { char t[20];\n@b.c:500:" + calls + " }\n";
    }
    member += "@c.c:1:void main() { k0(); }\n";
    const Case cases[] = {
        {"in a function",
         "char pad[50]; char g;\n@a.c:10:void f() { char t[20];\n@b.c:500: }\n@c.c:1:void main() { f(); }\n",
         "a.c:10: data stack overflow: main -> f needs 22 bytes, 13 free\n"},
        {"in main", "char pad[50];\n@a.c:10:void main() { char t[20];\n@b.c:500: }\n",
         "a.c:10: data stack overflow: main needs 21 bytes, 14 free\n"},
        {"in a nested block",
         "char pad[50];\nvoid main()\n{\n    {\n@a.c:10:        { char t[20];\n@b.c:500:        }\n    }\n}\n",
         "a.c:10: data stack overflow: main needs 21 bytes, 14 free\n"},
        {"the second of a list, with an initialiser",
         "char pad[50];\n@a.c:10:void main() { char a = 1, t[19];\n@b.c:500: }\n",
         "a.c:10: data stack overflow: main needs 21 bytes, 14 free\n"},
        {"in a member of a group with a bound", member,
         "a.c:10: data stack overflow: main -> k0 -> (7 functions that call each other) -> k6 needs 48 bytes, "
         "23 free\n"},
    };
    for (const Case &c : cases) check(c);
}

// ---------------------------------------------------------------- groups of functions that call each other

// main -> a and main -> b -> a: nothing recurses at run time, yet a and b
// call each other in the text. The worst case of b must hold a's frame
// whatever order the walk meets them in.
TEST(DataStackCount, FunctionsThatCallEachOtherCountTheSameInEveryOrder) {
    const std::string functions =
        "char pad[PAD]; char r; char b(char n); "
        "char a(char n) { char big[10]; big[0] = n; if (n) b(0); return big[0]; } "
        "char b(char n) { if (n) a(0); return 0; } "
        "char s(char x, int p, int q, int u, int v, int w, int y) { return x; } ";
    const std::string mainAB = "void main() { a(0); r = s(b(1), 0, 0, 0, 0, 0, 0); }";
    const std::string mainBA = "void main() { r = s(b(1), 0, 0, 0, 0, 0, 0); a(0); }";
    // The same two functions in the handler's chain, on top of main's
    // frame.
    const std::string handler =
        "char pad[PAD]; char r; char b(char n); "
        "char a(char n) { char big[10]; big[0] = n; if (n) b(0); return big[0]; } "
        "char b(char n) { if (n) a(0); return 0; } "
        "char s(char x, int p, int q, int u, int v, int w, int y) { return x; } ";
    const std::string irqAB = "char my_irq() { a(0); r = s(b(1), 0, 0, 0, 0, 0, 0); return 0; } "
                              "void main() { IRQ_ON; r = 5; }";
    const std::string irqBA = "char my_irq() { r = s(b(1), 0, 0, 0, 0, 0, 0); a(0); return 0; } "
                              "void main() { IRQ_ON; r = 5; }";
    const Case cases[] = {
        {"no recursion, a met first on main's path", replaced(functions, "PAD", "40") + mainAB,
         "t.c:1: data stack overflow: main -> b -> a needs 28 bytes, 23 free\n"},
        {"calls swapped", replaced(functions, "PAD", "40") + mainBA,
         "t.c:1: data stack overflow: main -> b -> a needs 28 bytes, 23 free\n"},
        {"one byte short", replaced(functions, "PAD", "36") + mainAB,
         "t.c:1: data stack overflow: main -> b -> a needs 28 bytes, 27 free\n"},
        {"exactly room", replaced(functions, "PAD", "35") + mainAB, "", {{"r", 0}}},
        {"exactly room, swapped", replaced(functions, "PAD", "35") + mainBA, "", {{"r", 0}}},
        {"handler", replaced(handler, "PAD", "40") + irqAB,
         "t.c:1: data stack overflow: main -> (interrupt) my_irq -> b -> a needs 29 bytes, 23 free\n"},
        {"handler, calls swapped", replaced(handler, "PAD", "40") + irqBA,
         "t.c:1: data stack overflow: main -> (interrupt) my_irq -> b -> a needs 29 bytes, 23 free\n"},
        {"handler, one byte short", replaced(handler, "PAD", "35") + irqBA,
         "t.c:1: data stack overflow: main -> (interrupt) my_irq -> b -> a needs 29 bytes, 28 free\n"},
        {"handler, exactly room", replaced(handler, "PAD", "34") + irqAB, "", {{"r", 5}}, true},
        {"handler, exactly room, swapped", replaced(handler, "PAD", "34") + irqBA, "", {{"r", 5}}, true},
    };
    for (const Case &c : cases) check(c);
}

// Twelve functions that each call all the others have more chains than the
// count tries one by one: it takes a bound that no chain through them can
// pass, the same whatever order they are written in. A self-call stays
// counted once.
TEST(DataStackCount, AGroupTooLargeToWalkGetsABoundIndependentOfOrder) {
    auto clique = [](bool reversed) {
        const int n = 12;
        std::string text = "char pad[40];\nchar r;\n";
        for (int k = 0; k < n; ++k) text += "char f" + std::to_string(k) + "(char a);\n";
        for (int i = 0; i < n; ++i) {
            int k = reversed ? n - 1 - i : i;
            text += "char f" + std::to_string(k) + "(char a) {";
            for (int j = 0; j < n; ++j)
                if (j != k) text += " if (a == " + std::to_string(j) + ") a = f" + std::to_string(j) + "(a - 1);";
            text += " return a; }\n";
        }
        return text + "void main() { r = f0(3); }\n";
    };
    Compiled forward = compile(clique(false)), backward = compile(clique(true));
    EXPECT_EQ(forward.status, 1);
    EXPECT_EQ(backward.status, 1);
    // Each call holds the callee's argument and the caller's saved sE: 2
    // bytes a member, 11 calls through the group, the last member's frame,
    // main's frame and argument.
    const std::string need = "(12 functions that call each other) -> f11 needs 26 bytes, 23 free\n";
    EXPECT_NE(forward.err.find(need), std::string::npos) << forward.err;
    auto count = [](const std::string &err) { return err.substr(err.find(" needs ")); };
    EXPECT_EQ(count(forward.err), count(backward.err));

    check({"self-call counted once",
           "char pad[57]; char r;\n"
           "char down(char n) { char t; t = n; if (n) t = down(n - 1); return t; }\n"
           "void main() { r = down(0); }\n",
           "", {{"r", 0}}});
}

// ---------------------------------------------------------------- call stack

// Start-up's call of main and every call take a return address; so do a
// runtime routine's call and an interrupt (its entry and the wrapper's call
// of my_irq). 31 are kept; a program that needs 32 is refused.
TEST(CallStackCount, RefusesTheThirtySecondReturnAddress) {
    const std::string signedDivide = "int r; int s;\n";
    // my_irq -> g1 .. gJ on top of main -> f1 .. fK: (K + 1) + 1 + (J + 1).
    auto withHandler = [](int k, int j) {
        return "char r; char h;\n" + chain("g", j, "h = h + 1;") + "char my_irq() { g1(); return 1; }\n" +
               chain("f", k, "r = r + 1; r = r + 1;") + "void main() { IRQ_ON; f1(); IRQ_OFF; }\n";
    };
    const Case cases[] = {
        {"31 calls: main -> f1 .. f30", "char r;\n" + chain("f", 30, "r = r + 1;") + "void main() { f1(); }\n", "",
         {{"r", 1}}, false, 31},
        {"main and 31 functions", "char r;\n" + chain("f", 31, "r = r + 1;") + "void main() { f1(); }\n",
         "t.c:3: call stack overflow: main" + names("f", 31) + " needs 32 return addresses, 31 available\n"},
        {"a multiplication at 31", signedDivide + chain("f", 29, "r = r * s;") + "void main() { r = 3; s = -5; f1(); }\n",
         "", {{"r", -15}}, false, 31},
        {"a multiplication at 32", signedDivide + chain("f", 30, "r = r * s;") + "void main() { r = 3; s = -5; f1(); }\n",
         "t.c:2: call stack overflow: main" + names("f", 30) + " -> mult15x15 needs 32 return addresses, 31 available\n"},
        {"a signed division at 31", signedDivide + chain("f", 29, "r = r / s;") + "void main() { r = 300; s = -7; f1(); }\n",
         "", {{"r", -42}}, false, 31},
        {"a signed division at 32", signedDivide + chain("f", 30, "r = r / s;") + "void main() { r = 300; s = -7; f1(); }\n",
         "t.c:2: call stack overflow: main" + names("f", 30) + " -> div16x16 needs 32 return addresses, 31 available\n"},
        {"the interrupt at 31", withHandler(20, 8), "", {{"r", 2}}, true, 31},
        {"the interrupt at 32", withHandler(20, 9),
         "t.c:3: call stack overflow: main" + names("f", 20) + " -> (interrupt) my_irq" + names("g", 9) +
             " needs 32 return addresses, 31 available\n"},
        {"a handler that calls nothing",
         "char r;\n" + chain("f", 29, "r = r + 1;") + "char my_irq() { return 1; }\nvoid main() { IRQ_ON; f1(); }\n",
         "t.c:3: call stack overflow: main" + names("f", 29) +
             " -> (interrupt) my_irq needs 32 return addresses, 31 available\n"},
        // Its entry counts; what it calls is not seen.
        {"a handler written in assembler at 31",
         "char r;\n" + chain("f", 29, "r = r + 1;") +
             "void my_irq();\nasm {\n_my_irq:\n        RETURNI ENABLE\n}\nvoid main() { IRQ_ON; f1(); IRQ_OFF; }\n",
         "", {{"r", 1}}, true, 31},
        {"a handler written in assembler at 32",
         "char r;\n" + chain("f", 30, "r = r + 1;") +
             "void my_irq();\nasm {\n_my_irq:\n        RETURNI ENABLE\n}\nvoid main() { IRQ_ON; f1(); IRQ_OFF; }\n",
         "t.c:3: call stack overflow: main" + names("f", 30) +
             " -> (interrupt) my_irq needs 32 return addresses, 31 available\n"},
    };
    for (const Case &c : cases) check(c);
}

// The compiler does not see what assembler calls: a function written in
// assembler counts one return address for its own call, and the simulator
// is what stops a program whose assembler goes deeper.
TEST(CallStackCount, CtrlsimCatchesWhatAssemblerCalls) {
    const std::string source = "char r;\nvoid deep();\nasm {\n_deep:\n        CALL    deeper\n        RETURN\n"
                               "deeper:\n        RETURN\n}\n" +
                               chain("f", 29, "deep();") + "void main() { f1(); r = 1; }\n";
    Compiled cc = compile(source);
    ASSERT_EQ(cc.status, 0) << cc.err;
    Outcome r = run(cc.out, false, {});
    EXPECT_NE(r.failure.find("call stack overflow"), std::string::npos) << r.failure;
}

// ---------------------------------------------------------------- a chain that ends in a group with a bound

// k0 .. k6, each calling the six others: more chains than the count tries,
// so the group gets a bound. Line 2 holds g, line 3 declares them; from
// line 4 on each is defined on one line, or over nine (its head, the brace,
// six calls, the brace) and one more for `own`, a line of its own before
// the calls. g stays 0: no call of the group is taken at run time.
std::string callEachOther(bool multiline, const std::string &own = "") {
    const std::string open = multiline ? "\n{\n" : " {", close = multiline ? "}\n" : " }\n";
    const std::string indent = multiline ? "    " : " ", end = multiline ? "\n" : "";
    std::string text = "char g;\nvoid k0(); void k1(); void k2(); void k3(); void k4(); void k5(); void k6();\n";
    for (int k = 0; k < 7; ++k) {
        text += "void k" + std::to_string(k) + "()" + open;
        if (!own.empty()) text += indent + own + end;
        for (int j = 0; j < 7; ++j)
            if (j != k) text += indent + "if (g) k" + std::to_string(j) + "();" + end;
        text += close;
    }
    return text;
}

// No single chain through the group is known, so there is no call of the
// member that the printed chain ends in: the refusal stands in that member,
// at its deepest point (its definition when that is the prologue) for the
// data stack, at its first call into the group for the call stack. Never
// the end of the input, nor main's definition.
TEST(GroupRefusal, StandsInTheMemberThatTheChainEndsIn) {
    const std::string oneLine = callEachOther(false), nineLines = callEachOther(true);
    const std::string deeper = callEachOther(true, "char t[3]; t[g] = g;");
    // Lines of k6: all of it on one line; its head and first call over nine
    // lines; its head and its own line over ten.
    const std::string atOneLine = "t.c:10: ", atHead = "t.c:58: ", atCall = "t.c:60: ", atOwn = "t.c:66: ";
    // Statics (and lines) after the last function.
    const std::string after = "char unused1;\nchar unused2;\n\n";
    // main -> a1 .. a24 -> the group: 1 + 24 + 7 return addresses.
    auto fromMain = [&](const std::string &group, const std::string &entry) {
        return "char pad[1];\n" + group + chain("a", 24, entry + "();") + "void main() { a1(); }\n" + after;
    };
    // main (-> f1 .. fk), the interrupt, my_irq -> the group; for k = 22
    // 23 + 1 + 8 return addresses.
    auto fromHandler = [&](const std::string &pad, const std::string &group, int k) {
        return "char pad[" + pad + "];\n" + group + "char my_irq() { k0(); return 0; }\n" +
               (k ? chain("f", k, "g = g;") + "void main() { IRQ_ON; f1(); IRQ_OFF; }\n"
                  : "void main() { IRQ_ON; }\n") +
               after;
    };
    const std::string calls = " needs 32 return addresses, 31 available\n";
    const std::string group = " -> (7 functions that call each other)";
    const std::string toK6 = " -> k0" + group + " -> k6";
    const std::string handler = " -> (interrupt) my_irq" + toK6;
    // k3 calls leaf on line 33, out of the group: the bound takes that way
    // out, and the chain ends at leaf's call as any other chain does.
    const std::string wayOut = replaced(replaced(nineLines, "void k3()\n{\n", "void k3()\n{\n    leaf();\n"),
                                        "void k0();", "void leaf(); void k0();") +
                               "void leaf() { }\n";
    const Case cases[] = {
        {"call stack from main, one line each", fromMain(oneLine, "k0"),
         atOneLine + "call stack overflow: main" + names("a", 24) + toK6 + calls},
        {"call stack from main, nine lines each", fromMain(nineLines, "k0"),
         atCall + "call stack overflow: main" + names("a", 24) + toK6 + calls},
        // The bound takes k6's way out: the chain names it before the group.
        {"call stack from main, the group entered at k6", fromMain(nineLines, "k6"),
         atCall + "call stack overflow: main" + names("a", 24) + " -> k6" + group + calls},
        {"call stack from my_irq, one line each", fromHandler("1", oneLine, 22),
         atOneLine + "call stack overflow: main" + names("f", 22) + handler + calls},
        {"call stack from my_irq, nine lines each", fromHandler("1", nineLines, 22),
         atCall + "call stack overflow: main" + names("f", 22) + handler + calls},
        {"data stack from main, one line each", "char pad[56];\n" + oneLine + "void main() { k0(); }\n" + after,
         atOneLine + "data stack overflow: main" + toK6 + " needs 8 bytes, 5 free\n"},
        {"data stack from main, deepest in the prologue",
         "char pad[56];\n" + nineLines + "void main()\n{\n    k0();\n}\n" + after,
         atHead + "data stack overflow: main" + toK6 + " needs 8 bytes, 5 free\n"},
        {"data stack from main, deepest in the body",
         "char pad[40];\n" + deeper + "void main()\n{\n    k0();\n}\n" + after,
         atOwn + "data stack overflow: main" + toK6 + " needs 30 bytes, 21 free\n"},
        {"data stack from main, the group entered at k6",
         "char pad[56];\n" + nineLines + "void main()\n{\n    k6();\n}\n" + after,
         atHead + "data stack overflow: main -> k6" + group + " needs 8 bytes, 5 free\n"},
        {"data stack from my_irq, one line each", fromHandler("56", oneLine, 0),
         atOneLine + "data stack overflow: main" + handler + " needs 9 bytes, 5 free\n"},
        {"data stack from my_irq, deepest in the prologue", fromHandler("56", nineLines, 0),
         atHead + "data stack overflow: main" + handler + " needs 9 bytes, 5 free\n"},
        {"data stack from my_irq, deepest in the body", fromHandler("40", deeper, 0),
         atOwn + "data stack overflow: main" + handler + " needs 31 bytes, 21 free\n"},
        {"call stack, out of the group to leaf",
         "char pad[1];\n" + wayOut + chain("a", 23, "k0();") + "void main() { a1(); }\n" + after,
         "t.c:33: call stack overflow: main" + names("a", 23) + " -> k0" + group + " -> k3 -> leaf" + calls},
        {"data stack, out of the group to leaf", "char pad[56];\n" + wayOut + "void main() { k0(); }\n" + after,
         "t.c:33: data stack overflow: main -> k0" + group + " -> k3 -> leaf needs 9 bytes, 5 free\n"},
    };
    for (const Case &c : cases) check(c);
}

// ---------------------------------------------------------------- order of statements and definitions

// The count in a refusal: N of "needs N bytes" or "needs N return addresses";
// -1 when there is none.
long needIn(const std::string &err) {
    const std::string word = " needs ";
    size_t at = err.rfind(word);
    if (at == std::string::npos) return -1;
    return std::stol(err.substr(at + word.size()));
}

// The program of the report: six functions that call each other, each
// call in a block of its own with a local array, so that the order of the
// blocks changes nothing the code holds at any call. Swapping k4's first
// and third blocks once turned the group's count from its exact 28 bytes
// into a bound of 31.
const char kSixInAGroup[] =
    "char pad[PAD];\n"
    "char g;\n"
    "void k0(); void k1(); void k2(); void k3(); void k4(); void k5();\n"
    "void k0() {\n"
    "  { char t[4]; if (g) k2(); }\n"
    "  { char t[4]; if (g) k1(); }\n"
    "  { char t[3]; if (g) k3(); }\n"
    "  { char t[4]; if (g) k4(); }\n"
    "  { char t[3]; if (g) k5(); }\n"
    "  { char e[6]; }\n"
    "}\n"
    "void k1() {\n"
    "  { char t[1]; if (g) k3(); }\n"
    "  { char t[2]; if (g) k4(); }\n"
    "  { char t[1]; if (g) k5(); }\n"
    "  { char e[4]; }\n"
    "}\n"
    "void k2() {\n"
    "  { char t[3]; if (g) k0(); }\n"
    "  { char t[4]; if (g) k1(); }\n"
    "  { char t[1]; if (g) k4(); }\n"
    "  { char t[3]; if (g) k3(); }\n"
    "  { char e[5]; }\n"
    "}\n"
    "void k3() {\n"
    "  { char t[4]; if (g) k2(); }\n"
    "  { char t[3]; if (g) k4(); }\n"
    "  { char t[3]; if (g) k0(); }\n"
    "  { char t[3]; if (g) k5(); }\n"
    "  { char t[3]; if (g) k1(); }\n"
    "  { char e[4]; }\n"
    "}\n"
    "void k4() {\n"
    "  { if (g) k0(); }\n"
    "  { char t[4]; if (g) k2(); }\n"
    "  { char t[4]; if (g) k3(); }\n"
    "  { char t[3]; if (g) k1(); }\n"
    "  { char t[2]; if (g) k5(); }\n"
    "  { char e[5]; }\n"
    "}\n"
    "void k5() {\n"
    "  { char t[2]; if (g) k4(); }\n"
    "  { char t[1]; if (g) k0(); }\n"
    "  { if (g) k3(); }\n"
    "  { char t[2]; if (g) k2(); }\n"
    "  { char e[4]; }\n"
    "}\n"
    "void main() { k0(); }\n";

TEST(GroupCount, TheReportedGroupCountsTheSameWithTwoBlocksSwapped) {
    const std::string written = kSixInAGroup;
    const std::string swapped = replaced(replaced(replaced(written, "  { if (g) k0(); }\n", "  @FIRST@\n"),
                                                  "  { char t[4]; if (g) k3(); }\n", "  { if (g) k0(); }\n"),
                                         "  @FIRST@\n", "  { char t[4]; if (g) k3(); }\n");
    ASSERT_NE(written, swapped);
    // Every chain through the group needs at most 28 bytes: accepted with
    // 28 free (and sound on the simulator), refused with 27.
    for (const std::string &program : {written, swapped}) {
        check({"28 free", replaced(program, "PAD", "35"), "", {{"g", 0}}});
        Compiled cc = compile(replaced(program, "PAD", "36"));
        EXPECT_EQ(cc.status, 1);
        EXPECT_NE(cc.err.find(" needs 28 bytes, 27 free\n"), std::string::npos) << cc.err;
    }
}

// A group k0 .. kN-1 of functions that call each other: each member's
// statements, in the order they are written. Every statement is a block of
// its own, so that any order of them holds the same at every call.
using Group = std::vector<std::vector<std::string>>;

// Five to nine members, each calling most of the others; with frames, each
// call in a block with a local array of up to 4 bytes and every member
// ending with one of up to 6 bytes, so that the chains through the group
// differ in what they hold.
Group randomGroup(std::mt19937 &rng, bool frames) {
    Group group(5 + rng() % 5);
    for (size_t k = 0; k < group.size(); ++k) {
        for (size_t j = 0; j < group.size(); ++j) {
            if (j == k || rng() % 100 >= 70) continue;
            unsigned bytes = frames ? rng() % 5 : 0;
            std::string call = "if (g) k" + std::to_string(j) + "();";
            group[k].push_back(bytes ? "{ char t[" + std::to_string(bytes) + "]; " + call + " }" : "{ " + call + " }");
        }
        if (frames) group[k].push_back("{ char e[" + std::to_string(1 + rng() % 6) + "]; }");
    }
    return group;
}

// The same draw on every library: a Fisher-Yates shuffle of its own.
template <class T>
void shuffle(std::vector<T> &items, std::mt19937 &rng) {
    for (size_t k = items.size(); k > 1; --k) std::swap(items[k - 1], items[rng() % k]);
}

// The group's program: `head`, the prototypes, then its definitions and
// `others` (whole definitions, main among them); with a generator, the
// definitions and every member's statements in an order it draws.
std::string groupProgram(Group group, std::vector<std::string> others, const std::string &head,
                         std::mt19937 *reorder) {
    std::string text = head;
    for (size_t k = 0; k < group.size(); ++k) text += "void k" + std::to_string(k) + "();\n";
    std::vector<std::string> definitions;
    for (size_t k = 0; k < group.size(); ++k) {
        if (reorder) shuffle(group[k], *reorder);
        std::string body;
        for (const std::string &statement : group[k]) body += "  " + statement + "\n";
        definitions.push_back("void k" + std::to_string(k) + "() {\n" + body + "}\n");
    }
    definitions.insert(definitions.end(), others.begin(), others.end());
    if (reorder) shuffle(definitions, *reorder);
    for (const std::string &d : definitions) text += d;
    return text;
}

// Whether a group's count is exact or a bound, and what it is, depends on
// its calls and frames only: every order of the members' statements and of
// the definitions gives the same count. The counts are read from refusals:
// the data stack with one byte free, the call stack below a chain of 30
// calls that leaves the data stack room.
TEST(GroupCount, IsTheSameForEveryOrderOfStatementsAndDefinitions) {
    // This seed's draw holds a group whose count once changed with the
    // order of its statements (the walk's work lay just at its limit).
    std::mt19937 rng(11);
    const int groups = 24, orders = 4;
    for (int n = 0; n < groups; ++n) {
        const bool frames = n % 2 == 0;
        Group group = randomGroup(rng, frames);
        std::vector<std::string> others{"void main() { k0(); }\n"};
        std::string head = "char pad[62];\nchar g;\n";
        if (!frames) {
            // main -> a1 .. a30 -> k0: 1 + 30 + at least one call into the
            // group, past the 31 return addresses whatever the group holds.
            others.assign(1, "void main() { a1(); }\n");
            for (int k = 1; k <= 30; ++k)
                others.push_back("void a" + std::to_string(k) + "() { " +
                                 (k < 30 ? "a" + std::to_string(k + 1) : std::string("k0")) + "(); }\n");
            head = "char g;\n";
            for (int k = 1; k <= 30; ++k) head += "void a" + std::to_string(k) + "();\n";
        }
        const std::string written = groupProgram(group, others, head, nullptr);
        Compiled first = compile(written);
        ASSERT_EQ(first.status, 1) << written << first.err;
        const long need = needIn(first.err);
        ASSERT_GT(need, 0) << first.err;
        for (int o = 0; o < orders; ++o) {
            const std::string reordered = groupProgram(group, others, head, &rng);
            Compiled again = compile(reordered);
            EXPECT_EQ(again.status, 1);
            EXPECT_EQ(needIn(again.err), need) << "written:\n" << written << first.err << "reordered:\n"
                                               << reordered << again.err;
        }
    }
}

// ---------------------------------------------------------------- nested interrupts

// The wrapper keeps the interrupted code's registers in one save area:
// interrupts enabled anywhere in my_irq's chain are refused where they are
// enabled; outside it they stay allowed.
TEST(NestedInterrupts, AreRefusedInTheHandlersChainOnly) {
    const std::string tail = "void main() { IRQ_ON; r = 1; IRQ_OFF; }\n";
    const Case cases[] = {
        {"IRQ_ON in my_irq",
         "char r;\nchar my_irq()\n{\n    r = r + 1;\n    IRQ_ON;\n    return 0;\n}\n" + tail,
         "t.c:5: interrupts enabled inside the interrupt handler: my_irq; a second interrupt would overwrite "
         "the registers that the first one saved\n"},
        {"IRQ_ON in a function that my_irq calls",
         "char r;\nvoid tick()\n{\n    IRQ_ON;\n}\nchar my_irq() { tick(); return 0; }\n" + tail,
         "t.c:4: interrupts enabled inside the interrupt handler: my_irq -> tick; a second interrupt would "
         "overwrite the registers that the first one saved\n"},
        {"assembler that enables them, two calls down",
         "char r;\nvoid inner()\n{\n    r = 2;\n    asm {\n        ENABLE INTERRUPT\n    }\n}\n"
         "void outer() { inner(); }\nchar my_irq() { outer(); return 0; }\n" + tail,
         "t.c:5: interrupts enabled inside the interrupt handler: my_irq -> outer -> inner; a second interrupt "
         "would overwrite the registers that the first one saved\n"},
        {"a function that main calls, too",
         "char r;\nvoid on()\n{\n    IRQ_ON;\n}\nchar my_irq() { on(); return 0; }\nvoid main() { on(); r = 1; }\n",
         "t.c:4: interrupts enabled inside the interrupt handler: my_irq -> on; a second interrupt would "
         "overwrite the registers that the first one saved\n"},
        {"enabled by main and its callee, the handler turns them off",
         "char r; char h;\nvoid on() { IRQ_ON; }\nchar my_irq() { IRQ_OFF; h = h + 1; return 1; }\n"
         "void main() { on(); r = 1; IRQ_ON; r = r + 1; IRQ_OFF; }\n",
         "", {{"r", 2}}, true},
    };
    for (const Case &c : cases) check(c);
}

// ---------------------------------------------------------------- frames

// Whether frames fit is judged for what main and the handler reach; the
// symbol table keeps only the checks of storage that no frame can address.
TEST(Frames, OnlyWhatTheProgramReachesMustFit) {
    std::string tenInts = "int f(";
    for (int k = 1; k <= 10; ++k) tenInts += std::string(k > 1 ? ", " : "") + "int p" + std::to_string(k);
    tenInts += ")";
    const Case cases[] = {
        {"an unused function with a large frame",
         "char big[50]; char r; void unused() { char buf[20]; buf[0] = 1; r = buf[0]; } void main() { r = 2; }", "",
         {{"r", 2}}},
        {"the same function called",
         "char big[50]; char r; void unused() { char buf[20]; buf[0] = 1; r = buf[0]; } void main() { unused(); }",
         "t.c:1: data stack overflow: main -> unused needs 23 bytes, 13 free\n"},
        {"a prototype of ten ints, never called",
         "char big[50];\n" + tenInts + ";\nchar r;\nvoid main() { r = 2; }\n", "", {{"r", 2}}},
        {"the prototype's function called",
         "char big[50];\n" + tenInts + ";\nchar r;\n" + tenInts + " { return p1; }\nvoid main() { r = f(1, 2, 3, 4, 5, 6, 7, 8, 9, 10); }\n",
         "t.c:5: data stack overflow: main -> f needs 22 bytes, 13 free\n"},
        {"a static that does not fit", "char a[40];\nint b[12];\nchar c;\nvoid main() { c = 1; }\n",
         "t.c:3: identificator \"c\" does not fit into the scratchpad\n"},
        {"locals beyond the scratchpad", "void unused()\n{\n    char buf[40];\n    int more[20];\n}\nvoid main() {}\n",
         "t.c:4: identificator \"more\" does not fit into the scratchpad\n"},
    };
    for (const Case &c : cases) check(c);
}

}  // namespace
