// The ten multiply and divide routines that varnixcc appends to a program,
// called directly in the simulator with chosen register inputs and checked
// against their register contracts: exhaustively for the one-byte routines,
// on a large random sample (plus the edge values) for the two-byte ones.
//
// Every call must return to its caller with the call stack as it was, set the
// result registers, and change no register other than the ones the routine
// is documented to change; the scratchpad must stay untouched.
#include <gtest/gtest.h>

#include <random>

#include "ctrlsim.h"
#include "runproc.h"

using namespace testsupport;

namespace {

// Uses every routine: both widths, all four signedness pairs, / and %.
const char kSource[] =
    "unsigned char uc1, uc2; char sc1, sc2; unsigned ui1, ui2; int si1, si2;\n"
    "int r;\n"
    "void main()\n"
    "{\n"
    "    r = uc1 * uc2;\n"
    "    r = sc1 * sc2;\n"
    "    r = sc1 * uc2;\n"
    "    r = uc1 * sc2;\n"
    "    r = ui1 * ui2;\n"
    "    r = si1 * si2;\n"
    "    r = si1 * ui2;\n"
    "    r = ui1 * si2;\n"
    "    r = uc1 / uc2;\n"
    "    r = ui1 % ui2;\n"
    "}\n";

struct Compiled {
    ctrlsim::Program program;
    std::string problem;  // empty when the program was compiled and assembled
};

const Compiled &compiled() {
    static Compiled c = [] {
        Compiled out;
        TempDir dir;
        writeFile(dir.file("routines.c"), kSource);
        ProcResult r = runProcess({binPath("varnixcc"), dir.file("routines.c")});
        if (r.status != 0 || r.signal != 0) {
            out.problem = "varnixcc failed: " + r.err;
            return out;
        }
        ctrlsim::AsmResult as = ctrlsim::assemble(r.out);
        if (!as.ok()) out.problem = "assembly failed:\n" + as.errorText();
        out.program = as.program;
        if (out.problem.empty() && !as.program.label("main_end")) out.problem = "no main_end";
        return out;
    }();
    return c;
}

// Registers s0..sF as one value each; a call fills the unused ones with a
// pattern so that a stray write shows.
struct Regs {
    int r[16];
};

class Routine {
public:
    explicit Routine(const char *name) {
        const Compiled &c = compiled();
        if (!c.problem.empty()) {
            problem_ = c.problem;
            return;
        }
        auto entry = c.program.label(name);
        if (!entry) {
            problem_ = std::string("the program has no routine ") + name;
            return;
        }
        entry_ = *entry;
        returnTo_ = *c.program.label("main_end");
        sim_ = std::make_unique<ctrlsim::Simulator>(c.program);
        for (int a = 0; a < ctrlsim::kScratchpadSize; ++a) sim_->setScratch(a, static_cast<uint8_t>(0xC0 ^ a));
    }

    const std::string &problem() const { return problem_; }
    uint64_t instructions() const { return total_; }

    // Calls the routine with the given register values (-1: pattern) and
    // returns all sixteen registers afterwards.
    Regs call(std::initializer_list<std::pair<int, int>> inputs, std::string &error) {
        sim_->reset();
        Regs before;
        for (int i = 0; i < 16; ++i) before.r[i] = 0x5A ^ (i * 0x11);
        for (auto [reg, v] : inputs) before.r[reg] = v & 0xFF;
        for (int i = 0; i < 16; ++i) sim_->setReg(i, static_cast<uint8_t>(before.r[i]));
        ctrlsim::Stop how = sim_->call(entry_, returnTo_, 10000);
        total_ += sim_->instructions();
        Regs after;
        for (int i = 0; i < 16; ++i) after.r[i] = sim_->reg(i);
        if (how == ctrlsim::Stop::Error) error = sim_->error();
        if (how == ctrlsim::Stop::Limit) error = "did not return";
        if (how == ctrlsim::Stop::Breakpoint && !sim_->callStack().empty()) error = "call stack not balanced";
        for (int a = 0; a < ctrlsim::kScratchpadSize && error.empty(); ++a)
            if (sim_->scratch(a) != (0xC0 ^ a)) error = "scratchpad changed";
        before_ = before;
        return after;
    }

    // Calls a two-byte routine with a in s3:s2 and b in s1:s0.
    Regs callPairs(int a, int b, std::string &error) { return call({{2, a}, {3, a >> 8}, {0, b}, {1, b >> 8}}, error); }

    // Checks that every register outside `changed` kept its value.
    bool keeps(const Regs &after, std::initializer_list<int> changed, std::string &error) const {
        for (int i = 0; i < 16; ++i) {
            bool allowed = false;
            for (int c : changed) allowed |= c == i;
            if (!allowed && after.r[i] != before_.r[i]) {
                error = "changed s" + std::string(1, "0123456789ABCDEF"[i]);
                return false;
            }
        }
        return true;
    }

private:
    std::string problem_;
    uint16_t entry_ = 0, returnTo_ = 0;
    std::unique_ptr<ctrlsim::Simulator> sim_;
    Regs before_{};
    uint64_t total_ = 0;
};

int pairOf(const Regs &r, int lo) { return r.r[lo] | r.r[lo + 1] << 8; }

// The low 16 bits of the exact product of two operands given as the
// integers they stand for (negative for a signed operand's negative values).
int low16(long a, long b) { return static_cast<int>(static_cast<unsigned long>(a * b) & 0xFFFF); }

// Runs check(routine, a, b) on every pair of inputs and counts failures;
// reports the first few.
template <class F>
void sweep(const char *routine, F check, const std::vector<std::pair<int, int>> &inputs) {
    Routine r(routine);
    if (!r.problem().empty()) {
        ADD_FAILURE() << r.problem();
        return;
    }
    int failures = 0;
    for (auto [a, b] : inputs) {
        std::string why = check(r, a, b);
        if (!why.empty() && ++failures <= 5) ADD_FAILURE() << routine << "(" << a << ", " << b << "): " << why;
    }
    EXPECT_EQ(failures, 0) << routine << ": " << failures << " of " << inputs.size() << " cases wrong";
    std::cout << routine << ": " << inputs.size() << " cases, " << r.instructions() << " instructions\n";
}

std::vector<std::pair<int, int>> allBytes(int loA, int hiA, int loB, int hiB) {
    std::vector<std::pair<int, int>> v;
    for (int a = loA; a <= hiA; ++a)
        for (int b = loB; b <= hiB; ++b) v.emplace_back(a, b);
    return v;
}

// Random two-byte pairs within [lo, hi] each, plus every pair of edge values.
std::vector<std::pair<int, int>> sample16(int loA, int hiA, int loB, int hiB, int count) {
    std::vector<std::pair<int, int>> v;
    const int edges[] = {0,      1,      2,     0x7F,    0x80, 0xFF, 0x100, 0x7FFF, 0x8000, 0x8001, 0xFFFE,
                         0xFFFF, -1,     -2,    -0x7FFF, -0x80, -0x81, -0x8000, 300,  200,   -300,   40000};
    for (int a : edges)
        for (int b : edges)
            if (a >= loA && a <= hiA && b >= loB && b <= hiB) v.emplace_back(a, b);
    std::mt19937 rng(20261216);
    std::uniform_int_distribution<int> da(loA, hiA), db(loB, hiB);
    for (int i = 0; i < count; ++i) v.emplace_back(da(rng), db(rng));
    return v;
}

std::string expect16(const Regs &out, int want) {
    int got = pairOf(out, 2);
    if (got == (want & 0xFFFF)) return "";
    char buf[64];
    std::snprintf(buf, sizeof buf, "s3:s2 = %04X, want %04X", got, want & 0xFFFF);
    return buf;
}

const int kSample = 40000;

TEST(Routines, Mult8x8AllOperands) {
    sweep("mult8x8", [](Routine &r, int a, int b) -> std::string {
        std::string err;
        Regs out = r.call({{2, a}, {0, b}}, err);
        if (!err.empty() || !r.keeps(out, {0, 1, 2, 3}, err)) return err;
        if (out.r[0] != 0 || out.r[1] != a) return "s0/s1 not as documented (0, copy of s2)";
        return expect16(out, a * b);
    }, allBytes(0, 255, 0, 255));
}

// The signed one-byte multiplies: s2 times s0 into s3:s2, changing s0..s3
// only. The product of two bytes always fits in 16 bits, so it is exact,
// -128 included.
std::string byteProduct(Routine &r, int a, int b) {
    std::string err;
    Regs out = r.call({{2, a}, {0, b}}, err);
    if (!err.empty() || !r.keeps(out, {0, 1, 2, 3}, err)) return err;
    return expect16(out, a * b);
}

TEST(Routines, Mult7x7AllOperands) {
    sweep("mult7x7", byteProduct, allBytes(-128, 127, -128, 127));
}

TEST(Routines, Mult8x7AllOperands) {
    // s2 signed, s0 unsigned
    sweep("mult8x7", byteProduct, allBytes(-128, 127, 0, 255));
}

TEST(Routines, Mult7x8AllOperands) {
    // s0 signed, s2 unsigned
    sweep("mult7x8", byteProduct, allBytes(0, 255, -128, 127));
}

TEST(Routines, Div8x8AllOperands) {
    sweep("div8x8", [](Routine &r, int a, int b) -> std::string {
        std::string err;
        Regs out = r.call({{2, a}, {0, b}}, err);
        if (!err.empty() || !r.keeps(out, {1, 2, 3}, err)) return err;
        int q = b ? a / b : a, rem = b ? a % b : 0;
        if (out.r[2] != q || out.r[3] != rem) return "quotient/remainder " + std::to_string(out.r[2]) + "/" +
                                                      std::to_string(out.r[3]);
        // A zero divisor returns before the counter in s1 is set up.
        if (b != 0 && out.r[1] != 0) return "s1 is not 0";
        return "";
    }, allBytes(0, 255, 0, 255));
}

TEST(Routines, Mult16x16Sample) {
    sweep("mult16x16", [](Routine &r, int a, int b) -> std::string {
        std::string err;
        Regs out = r.callPairs(a, b, err);
        if (!err.empty() || !r.keeps(out, {2, 3, 4, 5, 0xD}, err)) return err;
        return expect16(out, static_cast<int>((static_cast<unsigned long>(a) * b) & 0xFFFF));
    }, sample16(0, 0xFFFF, 0, 0xFFFF, kSample));
}

TEST(Routines, Mult15x15Sample) {
    sweep("mult15x15", [](Routine &r, int a, int b) -> std::string {
        std::string err;
        Regs out = r.callPairs(a, b, err);
        if (!err.empty() || !r.keeps(out, {0, 1, 2, 3, 4, 5, 0xD}, err)) return err;
        return expect16(out, low16(a, b));
    }, sample16(-0x8000, 0x7FFF, -0x8000, 0x7FFF, kSample));
}

TEST(Routines, Mult16x15Sample) {
    // s3:s2 unsigned, s1:s0 signed; s1:s0 ends as a copy of s3:s2
    sweep("mult16x15", [](Routine &r, int a, int b) -> std::string {
        std::string err;
        Regs out = r.callPairs(a, b, err);
        if (!err.empty() || !r.keeps(out, {0, 1, 2, 3, 4, 5, 0xD}, err)) return err;
        if (pairOf(out, 0) != a) return "s1:s0 is not a copy of s3:s2";
        return expect16(out, low16(a, b));
    }, sample16(0, 0xFFFF, -0x8000, 0x7FFF, kSample));
}

TEST(Routines, Mult15x16Sample) {
    // s3:s2 signed, s1:s0 unsigned, which it keeps
    sweep("mult15x16", [](Routine &r, int a, int b) -> std::string {
        std::string err;
        Regs out = r.callPairs(a, b, err);
        if (!err.empty() || !r.keeps(out, {2, 3, 4, 5, 0xD}, err)) return err;
        return expect16(out, low16(a, b));
    }, sample16(-0x8000, 0x7FFF, 0, 0xFFFF, kSample));
}

TEST(Routines, Div16x16Sample) {
    auto inputs = sample16(0, 0xFFFF, 0, 0xFFFF, kSample);
    auto small = sample16(0, 0xFFFF, 0, 0xFF, kSample / 4);  // quotients of every size
    inputs.insert(inputs.end(), small.begin(), small.end());
    sweep("div16x16", [](Routine &r, int a, int b) -> std::string {
        std::string err;
        Regs out = r.callPairs(a, b, err);
        if (!err.empty() || !r.keeps(out, {2, 3, 4, 5, 0xD}, err)) return err;
        int q = b ? a / b : a, rem = b ? a % b : 0;
        if (pairOf(out, 2) != q || pairOf(out, 4) != rem)
            return "quotient/remainder " + std::to_string(pairOf(out, 2)) + "/" + std::to_string(pairOf(out, 4));
        return "";
    }, inputs);
}

}  // namespace
