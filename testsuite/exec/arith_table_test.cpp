// *, / and % on every pair of the types char, unsigned char, int and
// unsigned, at every pair of edge values, run on the controller simulator and
// compared with the exact result cut to the operation's width:
//
// - an operation works in the width of its wider operand; the result is
//   unsigned only when both operands are;
// - * gives the low 16 bits of the exact product (two one-byte operands: the
//   exact product, which always fits);
// - / and % divide the operands as the integers they stand for, an unsigned
//   operand as its unsigned value (so 40000u / -2 is -20000), truncating
//   toward zero, the remainder taking the dividend's sign; the quotient is
//   cut to the width (-128 / -1 in one byte is -128);
// - a zero divisor gives the dividend and a zero remainder.
//
// One program per pair of types computes the three operators twice, with the
// right operand simple (loaded straight into its registers) and stacked (an
// expression, so the left operand waits on the data stack), and stores the
// six results in ints. Each pair of values is stored into the program's two
// operands and main is run from reset, so sixteen small programs cover every
// case within the 64-byte scratchpad and the program memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <sstream>

#include "ctrlsim.h"
#include "runproc.h"

using namespace testsupport;

namespace {

struct CType {
    const char *c;     // as written in the program
    const char *name;  // in a row's name
    int size;
    bool uns;
};

const CType kChar{"char", "Char", 1, false};
const CType kUChar{"unsigned char", "UnsignedChar", 1, true};
const CType kInt{"int", "Int", 2, false};
const CType kUnsigned{"unsigned", "Unsigned", 2, true};
const CType kTypes[] = {kChar, kUChar, kInt, kUnsigned};

// The ends of each type and their neighbours, and a few values between; each
// is taken as its conversion to the operand's type.
const long kEdges[] = {-32768, -32767, -300, -129, -128, -127, -7,  -2,    -1,    0,     1,    2,    3,
                       7,      127,    128,  129,  200,  255,  256, 300,   32767, 32768, 40000, 65535};

uint32_t maskOf(int size) { return size == 1 ? 0xFFu : 0xFFFFu; }

// The integer that the bits stand for in the type.
long integer(uint32_t bits, const CType &t) {
    const uint32_t top = t.size == 1 ? 0x80u : 0x8000u;
    return !t.uns && (bits & top) ? static_cast<long>(bits) - static_cast<long>(maskOf(t.size)) - 1
                                  : static_cast<long>(bits);
}

// The edge values converted to the type, each once.
std::vector<uint32_t> valuesOf(const CType &t) {
    std::vector<uint32_t> v;
    for (long e : kEdges) {
        const uint32_t bits = static_cast<uint32_t>(e) & maskOf(t.size);
        if (std::find(v.begin(), v.end(), bits) == v.end()) v.push_back(bits);
    }
    return v;
}

enum Operator { Times, Over, Modulo };
const char *const kOpText[] = {"*", "/", "%"};

// What an int that an operation's result is stored into must hold: the
// exact result, cut to the operation's width, then widened to the int by
// the result's signedness.
uint32_t expected(Operator op, uint32_t a, const CType &lt, uint32_t b, const CType &rt) {
    const long x = integer(a, lt), y = integer(b, rt);
    const bool uns = lt.uns && rt.uns;
    if (op == Times) return static_cast<uint32_t>(static_cast<unsigned long>(x * y) & 0xFFFFu);
    const int width = std::max(lt.size, rt.size);
    long exact;
    if (y == 0)
        exact = op == Over ? x : 0;
    else
        exact = op == Over ? x / y : x % y;
    const uint32_t cut = static_cast<uint32_t>(static_cast<unsigned long>(exact)) & maskOf(width);
    return static_cast<uint32_t>(integer(cut, {"", "", width, uns})) & 0xFFFFu;
}

struct TypePair {
    std::string name;
    CType left, right;
};

void PrintTo(const TypePair &p, std::ostream *os) { *os << p.name; }

std::vector<TypePair> allPairs() {
    std::vector<TypePair> v;
    for (const CType &l : kTypes)
        for (const CType &r : kTypes) v.push_back({std::string(l.name) + "By" + r.name, l, r});
    return v;
}

// The results, in the program's order: the operator and whether the right
// operand is stacked.
struct Result {
    const char *variable;
    Operator op;
    bool stacked;
};
const Result kResults[] = {{"mul", Times, false}, {"quo", Over, false},  {"rem", Modulo, false},
                           {"smul", Times, true}, {"squo", Over, true}, {"srem", Modulo, true}};

std::string programFor(const TypePair &p) {
    // "b | 0" keeps b's type and value but is no simple operand.
    return std::string(p.left.c) + " a;\n" + p.right.c + " b;\n" +
           "int mul, quo, rem, smul, squo, srem;\n"
           "\n"
           "void main()\n"
           "{\n"
           "    mul = a * b;\n"
           "    quo = a / b;\n"
           "    rem = a % b;\n"
           "    smul = a * (b | 0);\n"
           "    squo = a / (b | 0);\n"
           "    srem = a % (b | 0);\n"
           "}\n";
}

void store(ctrlsim::Simulator &sim, const ctrlsim::Variable &v, uint32_t bits) {
    sim.setScratch(v.address, static_cast<uint8_t>(bits));
    if (v.size == 2) sim.setScratch(v.address + 1, static_cast<uint8_t>(bits >> 8));
}

class ArithmeticTable : public ::testing::TestWithParam<TypePair> {};

TEST_P(ArithmeticTable, GivesTheExactResultCutToTheWidth) {
    const TypePair &p = GetParam();
    TempDir dir;
    const std::string source = programFor(p);
    writeFile(dir.file("t.c"), source);
    ProcResult cc = runProcess({binPath("varnixcc"), dir.file("t.c")});
    ASSERT_EQ(cc.status, 0) << cc.err;
    ctrlsim::AsmResult as = ctrlsim::assemble(cc.out);
    ASSERT_TRUE(as.ok()) << as.errorText();
    const std::optional<uint16_t> mainEnd = as.program.label("main_end");
    ASSERT_TRUE(mainEnd);
    const std::optional<uint8_t> stackStart = ctrlsim::initialStackPointer(as.program);
    ASSERT_TRUE(stackStart);
    const std::vector<ctrlsim::Variable> vars = ctrlsim::readMemoryMap(cc.out, as.program);
    const ctrlsim::Variable *a = ctrlsim::findVariable(vars, "a");
    const ctrlsim::Variable *b = ctrlsim::findVariable(vars, "b");
    ASSERT_TRUE(a && b);
    std::vector<const ctrlsim::Variable *> results;
    for (const Result &r : kResults) {
        results.push_back(ctrlsim::findVariable(vars, r.variable));
        ASSERT_TRUE(results.back()) << r.variable;
    }

    ctrlsim::Simulator sim(as.program);
    const std::vector<uint32_t> lefts = valuesOf(p.left), rights = valuesOf(p.right);
    int cases = 0, wrong = 0;
    for (uint32_t x : lefts)
        for (uint32_t y : rights) {
            sim.reset();
            store(sim, *a, x);
            store(sim, *b, y);
            for (const auto *r : results) store(sim, *r, 0xA5A5);
            ASSERT_EQ(sim.run(100000, mainEnd), ctrlsim::Stop::Breakpoint) << sim.error() << "\n" << source;
            ASSERT_EQ(sim.reg(15), *stackStart) << "data stack not balanced\n" << source;
            ASSERT_TRUE(sim.callStack().empty()) << source;
            for (size_t i = 0; i < results.size(); ++i) {
                const Result &r = kResults[i];
                const uint32_t got = static_cast<uint32_t>(ctrlsim::readVariable(sim, *results[i])) & 0xFFFFu;
                const uint32_t want = expected(r.op, x, p.left, y, p.right);
                ++cases;
                if (got != want && ++wrong <= 10)
                    ADD_FAILURE() << "(" << p.left.c << ")" << integer(x, p.left) << " " << kOpText[r.op] << " ("
                                  << p.right.c << ")" << integer(y, p.right) << (r.stacked ? ", stacked" : "")
                                  << ": got " << integer(got, kInt) << ", want " << integer(want, kInt);
            }
        }
    std::cout << p.name << ": " << lefts.size() << " x " << rights.size() << " values, " << cases << " results, "
              << wrong << " wrong\n";
    EXPECT_EQ(wrong, 0);
}

INSTANTIATE_TEST_SUITE_P(TypePairs, ArithmeticTable, ::testing::ValuesIn(allPairs()), RowName());

}  // namespace
