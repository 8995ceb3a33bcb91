// Random expressions, compiled and run, against a model of the dialect's
// arithmetic.
//
// Each generated program assigns random values to eight variables (two of
// each of char, unsigned char, int and unsigned) and then stores random
// expressions over them in result variables of random types. The model
// computes what each result must be, following the compiler's rules:
//
// - constant operands fold in 32-bit signed arithmetic (signed comparisons,
//   arithmetic right shift, no narrowing); the operand of a cast is never
//   folded; x || nonzero and x && 0 fold whatever x is;
// - a constant's type follows its value (0..255 unsigned char, -128..-1
//   signed char, everything else int, unsigned when not negative);
// - both operands widen to their common type (the larger size; unsigned
//   only when both are), each by its own signedness; the operation works on
//   that many bytes;
// - comparisons are unsigned; shifts work on the left operand's own width,
//   the count masked to it, and shift zeros in; the result of a comparison
//   or logical operator is an unsigned char 0 or 1;
// - * gives the low 16 bits of the exact product of the two operands, each
//   taken as its own type's value (two one-byte operands: the exact
//   product); / and % with a signed operand divide the magnitudes (an
//   unsigned operand is its own magnitude: an unsigned 40000 / -2 is
//   -20000), truncate toward zero, give the remainder the dividend's sign
//   and cut the result to the operation's width; a zero divisor gives the
//   dividend and a zero remainder;
// - unary minus makes a value signed, a cast widens by the operand's own
//   signedness, and a store converts to the target's type.
//
// Each program also has three functions T f(T a, T b) { return e; } of
// random types, called in the expressions (arguments and the returned value
// convert like a store), a char and an int array indexed by computed
// expressions, compound assignments, increments, decrements and element
// stores between the results, and at the end compound assignments,
// increments and decrements of elements (with calls in the index too).
//
// Every disagreement is reported with the program, the statement and both
// values. VARNIX_RANDOM_PROGRAMS sets the number of programs (default 120).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <random>
#include <sstream>

#include "ctrlsim.h"
#include "runproc.h"

using namespace testsupport;

namespace {

struct Ty {
    int size;  // 1 or 2
    bool uns;
};

const Ty kTypes[4] = {{1, false}, {1, true}, {2, false}, {2, true}};
const char *const kTypeNames[4] = {"char", "unsigned char", "int", "unsigned"};

uint32_t mask(int size) { return size == 1 ? 0xFFu : 0xFFFFu; }

struct Val {
    uint32_t bits;  // masked to size
    Ty ty;
};

// The constant type rule.
Ty constType(int32_t v) {
    if (v >= 0) return {v <= 255 ? 1 : 2, true};
    return {v >= -128 ? 1 : 2, false};
}

enum Op { Mul, Div, Mod, Add, Sub, Shl, Shr, Lt, Le, Gt, Ge, Eq, Ne, And, Xor, Or, LOr, LAnd, kBinOps };
const char *const kOpText[] = {"*", "/", "%", "+", "-", "<<", ">>", "<", "<=", ">", ">=", "==", "!=", "&", "^", "|", "||", "&&"};
enum Unary { Neg, BitNot, LogNot };

struct Node {
    enum Kind { Num, Var, Bin, Un, Cast, Call, Index } kind;
    int32_t value = 0;  // Num
    int var = 0;        // Var: variable index; Call: function index; Index: array
    int op = 0;         // Bin: Op, Un: Unary
    int type = 0;       // Cast: index into kTypes
    std::shared_ptr<Node> l, r;
};
using P = std::shared_ptr<Node>;

P num(int32_t v) { auto n = std::make_shared<Node>(); n->kind = Node::Num; n->value = v; return n; }

std::string text(const P &n) {
    switch (n->kind) {
    case Node::Num: {
        if (n->value < 0) return "(" + std::to_string(n->value) + ")";  // never generated, only folded
        char buf[16];
        std::snprintf(buf, sizeof buf, n->value % 3 ? "%d" : "0x%X", n->value);
        return buf;
    }
    case Node::Var: return n->var < 8 ? "v" + std::to_string(n->var) : n->var == 8 ? "a" : "b";
    case Node::Call: return "f" + std::to_string(n->var) + "(" + text(n->l) + ", " + text(n->r) + ")";
    case Node::Index: return std::string(n->var ? "ia" : "ca") + "[" + text(n->l) + "]";
    case Node::Bin: return "(" + text(n->l) + " " + kOpText[n->op] + " " + text(n->r) + ")";
    case Node::Un: return std::string(n->op == Neg ? "-(" : n->op == BitNot ? "~(" : "!(") + text(n->l) + ")";
    case Node::Cast: return "((" + std::string(kTypeNames[n->type]) + ")" + text(n->l) + ")";
    }
    return "";
}

// --- the optimizer's folding -------------------------------------------------

// 32-bit two's-complement arithmetic without relying on signed overflow.
int32_t wrap(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }

std::optional<int32_t> foldBin(int op, int32_t a, int32_t b) {
    switch (op) {
    case Mul: return wrap(static_cast<int64_t>(a) * b);
    case Div:
        if (b == 0 || (a == INT32_MIN && b == -1)) return std::nullopt;
        return a / b;
    case Mod:
        if (b == 0 || (a == INT32_MIN && b == -1)) return std::nullopt;
        return a % b;
    case Add: return wrap(static_cast<int64_t>(a) + b);
    case Sub: return wrap(static_cast<int64_t>(a) - b);
    case Shl: {
        int c = b & 0xFF;
        return c >= 32 ? 0 : wrap(static_cast<int64_t>(static_cast<uint32_t>(a) << c));
    }
    case Shr: {
        int c = b & 0xFF;
        if (c >= 32) return a < 0 ? -1 : 0;
        return a < 0 ? ~(~a >> c) : a >> c;
    }
    case Lt: return a < b;
    case Le: return a <= b;
    case Gt: return a > b;
    case Ge: return a >= b;
    case Eq: return a == b;
    case Ne: return a != b;
    case And: return a & b;
    case Xor: return a ^ b;
    case Or: return a | b;
    case LOr: return a || b;
    case LAnd: return a && b;
    }
    return std::nullopt;
}

// Returns the optimised tree, or nothing when a constant division by zero
// would have to be folded (left open by the compiler's rules: not generated).
std::optional<P> optimize(const P &n) {
    switch (n->kind) {
    case Node::Num:
    case Node::Var:
    case Node::Cast: return n;  // a cast's operand is never folded
    case Node::Un: {
        auto o = optimize(n->l);
        if (!o) return std::nullopt;
        if ((*o)->kind == Node::Num) {
            int32_t v = (*o)->value;
            return num(n->op == Neg ? wrap(-static_cast<int64_t>(v)) : n->op == BitNot ? ~v : v == 0);
        }
        auto c = std::make_shared<Node>(*n);
        c->l = *o;
        return c;
    }
    case Node::Index: {
        auto l = optimize(n->l);
        if (!l) return std::nullopt;
        auto c = std::make_shared<Node>(*n);
        c->l = *l;
        return c;
    }
    case Node::Call: {
        auto l = optimize(n->l), r = optimize(n->r);
        if (!l || !r) return std::nullopt;
        auto c = std::make_shared<Node>(*n);
        c->l = *l;
        c->r = *r;
        return c;
    }
    case Node::Bin: {
        auto l = optimize(n->l), r = optimize(n->r);
        if (!l || !r) return std::nullopt;
        bool lc = (*l)->kind == Node::Num, rc = (*r)->kind == Node::Num;
        if (lc && rc) {
            auto v = foldBin(n->op, (*l)->value, (*r)->value);
            if (!v) return std::nullopt;
            return num(*v);
        }
        if (lc != rc) {
            int32_t k = lc ? (*l)->value : (*r)->value;
            if (n->op == LOr && k != 0) return num(1);
            if (n->op == LAnd && k == 0) return num(0);
        }
        auto c = std::make_shared<Node>(*n);
        c->l = *l;
        c->r = *r;
        return c;
    }
    }
    return n;
}

// --- run-time semantics ------------------------------------------------------

Val widen(Val v, int size) {
    if (size <= v.ty.size) return v;
    uint32_t b = v.bits;
    if (!v.ty.uns && (b & 0x80)) b |= 0xFF00;
    return {b, {size, v.ty.uns}};
}

uint32_t negate(uint32_t b, int size) { return (0u - b) & mask(size); }

// The integer that a value of its own type stands for.
int32_t integer(Val v) {
    const uint32_t top = v.ty.size == 1 ? 0x80 : 0x8000;
    if (v.ty.uns || !(v.bits & top)) return static_cast<int32_t>(v.bits);
    return static_cast<int32_t>(v.bits) - static_cast<int32_t>(mask(v.ty.size)) - 1;
}

Val eval(const P &n, const std::vector<Val> &vars);

// A value converted to a type as a cast, an assignment, an argument or a
// return converts it: widened by its own signedness, or cut to the low bytes.
Val convert(Val v, Ty t) {
    v = widen(v, t.size);
    return {v.bits & mask(t.size), t};
}

// The functions of the program being generated: T fJ(T0 a, T1 b) { return body; }
struct Function {
    int ret, p0, p1;  // indices into kTypes
    P body;           // optimised, over v0..v7, a (8) and b (9)
};
std::vector<Function> gFunctions;

// The two global arrays: char ca[4] and int ia[4].
const Ty kArrayTypes[2] = {{1, false}, {2, false}};
Val gArrays[2][4];

Val evalBin(const P &n, const std::vector<Val> &vars) {
    Val L = eval(n->l, vars), R = eval(n->r, vars);
    const Ty lt = L.ty, rt = R.ty;
    const Ty common{std::max(lt.size, rt.size), lt.uns && rt.uns};
    const int size = common.size;
    const uint32_t m = mask(size);
    Val a = widen(L, size), b = widen(R, size);
    switch (n->op) {
    case Add: return {(a.bits + b.bits) & m, common};
    case Sub: return {(a.bits - b.bits) & m, common};
    case And: return {a.bits & b.bits, common};
    case Or: return {a.bits | b.bits, common};
    case Xor: return {a.bits ^ b.bits, common};
    case Lt: return {a.bits < b.bits, {1, true}};
    case Le: return {a.bits <= b.bits, {1, true}};
    case Gt: return {a.bits > b.bits, {1, true}};
    case Ge: return {a.bits >= b.bits, {1, true}};
    case Eq: return {a.bits == b.bits, {1, true}};
    case Ne: return {a.bits != b.bits, {1, true}};
    case LOr: return {a.bits != 0 || b.bits != 0, {1, true}};
    case LAnd: return {a.bits != 0 && b.bits != 0, {1, true}};
    case Shl:
    case Shr: {
        const int w = lt.size;
        const int count = n->r->value & (8 * w - 1);
        uint32_t v = L.bits;
        v = n->op == Shl ? (v << count) & mask(w) : v >> count;
        return {v, lt};
    }
    case Mul: {
        const int64_t exact = static_cast<int64_t>(integer(a)) * integer(b);
        return {static_cast<uint32_t>(static_cast<uint64_t>(exact)) & 0xFFFFu, {2, lt.uns && rt.uns}};
    }
    case Div:
    case Mod: {
        const bool isDiv = n->op == Div;
        auto udiv = [&](uint32_t x, uint32_t y) -> uint32_t {
            if (y == 0) return isDiv ? x : 0;
            return isDiv ? x / y : x % y;
        };
        if (lt.uns && rt.uns) return {udiv(a.bits, b.bits), {size, true}};
        const uint32_t top = size == 1 ? 0x80 : 0x8000;
        bool negResult = false;
        uint32_t x = a.bits, y = b.bits;
        if (!lt.uns && (x & top)) {
            x = negate(x, size);
            negResult = !negResult;
        }
        if (!rt.uns && (y & top)) {
            y = negate(y, size);
            if (isDiv) negResult = !negResult;
        }
        const uint32_t q = udiv(x, y);
        return {negResult ? negate(q, size) : q, {size, false}};
    }
    }
    return {0, {1, true}};
}

Val eval(const P &n, const std::vector<Val> &vars) {
    switch (n->kind) {
    case Node::Num: {
        Ty t = constType(n->value);
        return {static_cast<uint32_t>(n->value) & mask(t.size), t};
    }
    case Node::Var: return vars[n->var];
    case Node::Cast: return convert(eval(n->l, vars), kTypes[n->type]);
    case Node::Un: {
        Val v = eval(n->l, vars);
        if (n->op == Neg) return {negate(v.bits, v.ty.size), {v.ty.size, false}};
        if (n->op == BitNot) return {~v.bits & mask(v.ty.size), v.ty};
        return {v.bits == 0, {1, true}};
    }
    case Node::Bin: return evalBin(n, vars);
    case Node::Index:
        // The element address is the array's plus the index's low byte
        // (scaled for ints); the index expression is masked to 0..3.
        return gArrays[n->var][eval(n->l, vars).bits & 3];
    case Node::Call: {
        const Function &f = gFunctions[n->var];
        std::vector<Val> frame(vars.begin(), vars.begin() + 8);
        frame.push_back(convert(eval(n->l, vars), kTypes[f.p0]));
        frame.push_back(convert(eval(n->r, vars), kTypes[f.p1]));
        return convert(eval(f.body, frame), kTypes[f.ret]);
    }
    }
    return {0, {1, true}};
}

// --- generation --------------------------------------------------------------

class Generator {
public:
    explicit Generator(uint32_t seed) : rng_(seed) {}

    int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    // The values where signed and unsigned arithmetic part: a type's ends
    // and their neighbours, cut to a type by value().
    int32_t edge() {
        static const int32_t kEdges[] = {-32768, -32767, -129, -128, -127, -2, -1, 0,     1,     2,    127,
                                         128,    129,    255,  256,  300,  32767, 32768, 32769, 40000, 65535};
        return kEdges[pick(sizeof kEdges / sizeof kEdges[0])];
    }

    int32_t literal() {
        switch (pick(7)) {
        case 6: {
            const int32_t e = edge();
            return e < 0 ? -e : e;
        }
        case 0: return pick(3);
        case 1: return pick(256);
        case 2: return 120 + pick(20);
        case 3: return pick(65536);
        case 4: return 250 + pick(10);
        default: return 0x7FF0 + pick(0x20);
        }
    }

    // An expression over v0..v7 (and the parameters a and b when
    // withParams); calls of the program's functions when withCalls.
    P expr(int depth, bool withParams = false, bool withCalls = false) {
        auto n = std::make_shared<Node>();
        int k = depth <= 0 ? pick(3) : pick(12);
        if (k == 10 && !withCalls) k = 5;
        if (k == 0) {
            n->kind = Node::Num;
            n->value = literal();
        } else if (k <= 2) {
            n->kind = Node::Var;
            n->var = withParams && pick(2) ? 8 + pick(2) : pick(8);
        } else if (k == 3) {
            n->kind = Node::Un;
            n->op = pick(3);
            n->l = expr(depth - 1, withParams, withCalls);
        } else if (k == 4) {
            n->kind = Node::Cast;
            n->type = pick(4);
            n->l = expr(depth - 1, withParams, withCalls);
        } else if (k == 11) {
            n->kind = Node::Index;
            n->var = pick(2);
            n->l = index(depth - 1, withParams, withCalls);
        } else if (k == 10) {
            n->kind = Node::Call;
            n->var = pick(3);
            n->l = expr(depth - 1);
            n->r = expr(depth - 1);
        } else {
            n->kind = Node::Bin;
            n->op = pick(kBinOps);
            n->l = expr(depth - 1, withParams, withCalls);
            if (n->op == Shl || n->op == Shr) {
                n->r = num(pick(3) ? pick(17) : pick(300));
            } else {
                n->r = expr(depth - 1, withParams, withCalls);
            }
        }
        return n;
    }

    // An index expression "(e & 3)".
    P index(int depth, bool withParams = false, bool withCalls = false) {
        auto n = std::make_shared<Node>();
        n->kind = Node::Bin;
        n->op = And;
        n->l = expr(depth, withParams, withCalls);
        n->r = num(3);
        return n;
    }

    uint32_t value(Ty t) {
        const int32_t v = pick(3) == 0 ? edge() : pick(4) ? literal() : pick(3) ? pick(256) - 128 : 0x8000;
        return static_cast<uint32_t>(v) & mask(t.size);
    }

private:
    std::mt19937 rng_;
};

const int kResults = 8;
const int kUpdates = 6;
const int kElementUpdates = 4;
const char *const kCompound[] = {"*=", "/=", "%=", "+=", "-=", "<<=", ">>=", "&=", "^=", "|="};
const int kCompoundOp[] = {Mul, Div, Mod, Add, Sub, Shl, Shr, And, Xor, Or};

// A variable, or an element of an array, with the value the model expects
// of it in its own width and the statement that last set it.
struct Check {
    std::string variable;
    int element;  // -1 for a plain variable
    uint32_t want;
    std::string what;
};

// One generated program with the values the model expects of it.
struct Program {
    std::string source;
    std::vector<Check> checks;
};

Program generate(uint32_t seed, int elementUpdates) {
    Generator g(seed);
    Program prog;
    std::ostringstream head, funcs, body;
    std::vector<Val> vars;
    for (int i = 0; i < 8; ++i) {
        Ty t = kTypes[i / 2];
        head << kTypeNames[i / 2] << " v" << i << ";\n";
        vars.push_back({g.value(t), t});
        body << "    v" << i << " = " << vars.back().bits << ";\n";
    }
    std::vector<std::string> lastSet(8, "its initial value");
    std::string arrayLastSet[2][4];
    head << "char ca[4];\nint ia[4];\n";
    for (int a = 0; a < 2; ++a)
        for (int i = 0; i < 4; ++i) {
            gArrays[a][i] = {g.value(kArrayTypes[a]), kArrayTypes[a]};
            body << "    " << (a ? "ia[" : "ca[") << i << "] = " << gArrays[a][i].bits << ";\n";
            arrayLastSet[a][i] = "its initial value";
        }

    gFunctions.clear();
    for (int f = 0; f < 3; ++f) {
        Function fn{g.pick(4), g.pick(4), g.pick(4), nullptr};
        std::optional<P> b;
        P e;
        do {
            e = g.expr(1 + g.pick(3), true);
            b = optimize(e);
        } while (!b);
        fn.body = *b;
        funcs << "\n" << kTypeNames[fn.ret] << " f" << f << "(" << kTypeNames[fn.p0] << " a, " << kTypeNames[fn.p1]
              << " b)\n{\n    return " << text(e) << ";\n}\n";
        gFunctions.push_back(fn);
    }

    std::vector<int> resultTypes;
    int results = 0, updates = 0;
    while (results < kResults || updates < kUpdates) {
        bool update = updates < kUpdates && (results == kResults || g.pick(3) == 0);
        if (!update) {
            P e = g.expr(1 + g.pick(4), false, true);
            auto o = optimize(e);
            if (!o) continue;
            int rt = g.pick(4);
            Val v = convert(eval(*o, vars), kTypes[rt]);
            std::string stmt = "r" + std::to_string(results) + " = " + text(e) + ";";
            body << "    " << stmt << "\n";
            resultTypes.push_back(rt);
            prog.checks.push_back({"r" + std::to_string(results), -1, v.bits, stmt});
            ++results;
            continue;
        }
        if (g.pick(4) == 0) {
            // A store into an array element through a computed index.
            const int a = g.pick(2);
            P idx = g.index(g.pick(3), false, true), e = g.expr(g.pick(4), false, true);
            auto oi = optimize(idx), oe = optimize(e);
            if (!oi || !oe) continue;
            const int i = static_cast<int>(eval(*oi, vars).bits & 3);
            gArrays[a][i] = convert(eval(*oe, vars), kArrayTypes[a]);
            std::string stmt = std::string(a ? "ia[" : "ca[") + text(idx) + "] = " + text(e) + ";";
            arrayLastSet[a][i] = stmt;
            body << "    " << stmt << "\n";
            ++updates;
            continue;
        }
        const int target = g.pick(8);
        auto bin = std::make_shared<Node>();
        bin->kind = Node::Bin;
        bin->l = std::make_shared<Node>();
        bin->l->kind = Node::Var;
        bin->l->var = target;
        std::string stmt;
        if (g.pick(3) == 0) {
            const bool up = g.pick(2);
            bin->op = up ? Add : Sub;
            bin->r = num(1);
            const char *incdec = up ? "++" : "--";
            stmt = g.pick(2) ? incdec + ("v" + std::to_string(target)) : "v" + std::to_string(target) + incdec;
        } else {
            const int c = g.pick(10);
            bin->op = kCompoundOp[c];
            P e = (bin->op == Shl || bin->op == Shr) ? num(g.pick(17)) : g.expr(g.pick(4), false, true);
            auto o = optimize(e);
            if (!o) continue;
            bin->r = *o;
            stmt = "v" + std::to_string(target) + " " + kCompound[c] + " " + text(e);
        }
        stmt += ";";
        vars[target] = convert(evalBin(bin, vars), vars[target].ty);
        lastSet[target] = stmt;
        body << "    " << stmt << "\n";
        ++updates;
    }
    // Compound assignments and prefix ++ and -- on elements through a
    // computed index, after the statements above so that those stay as they
    // are with fewer of them; a call in the index makes the compiler compute
    // the element's address once.
    for (int u = 0; u < elementUpdates;) {
        const int a = g.pick(2);
        P idx = g.index(g.pick(2), false, true);
        if (g.pick(2)) {
            // Half of the indices are a call.
            auto call = std::make_shared<Node>();
            call->kind = Node::Call;
            call->var = g.pick(3);
            call->l = g.expr(g.pick(2));
            call->r = g.expr(g.pick(2));
            idx->l = call;
        }
        auto oi = optimize(idx);
        if (!oi) continue;
        auto bin = std::make_shared<Node>();
        bin->kind = Node::Bin;
        bin->l = std::make_shared<Node>();
        bin->l->kind = Node::Index;
        bin->l->var = a;
        bin->l->l = *oi;
        const std::string element = std::string(a ? "ia[" : "ca[") + text(idx) + "]";
        std::string stmt;
        if (g.pick(3) == 0) {
            const bool up = g.pick(2);
            bin->op = up ? Add : Sub;
            bin->r = num(1);
            stmt = (up ? "++" : "--") + element;
        } else {
            const int c = g.pick(10);
            bin->op = kCompoundOp[c];
            P e = (bin->op == Shl || bin->op == Shr) ? num(g.pick(17)) : g.expr(g.pick(3), false, true);
            auto o = optimize(e);
            if (!o) continue;
            bin->r = *o;
            stmt = element + " " + kCompound[c] + " " + text(e);
        }
        stmt += ";";
        const int i = static_cast<int>(eval(*oi, vars).bits & 3);
        gArrays[a][i] = convert(evalBin(bin, vars), kArrayTypes[a]);
        arrayLastSet[a][i] = stmt;
        body << "    " << stmt << "\n";
        ++u;
    }
    for (int i = 0; i < 8; ++i) prog.checks.push_back({"v" + std::to_string(i), -1, vars[i].bits, lastSet[i]});
    for (int a = 0; a < 2; ++a)
        for (int i = 0; i < 4; ++i) {
            prog.checks.push_back({a ? "ia" : "ca", i, gArrays[a][i].bits, arrayLastSet[a][i]});
        }
    for (int i = 0; i < kResults; ++i) head << kTypeNames[resultTypes[i]] << " r" << i << ";\n";
    prog.source = head.str() + funcs.str() + "\nvoid main()\n{\n" + body.str() + "}\n";
    return prog;
}

TEST(RandomExpressions, AgreeWithTheModel) {
    int programs = 120;
    if (const char *e = std::getenv("VARNIX_RANDOM_PROGRAMS")) programs = std::atoi(e);
    TempDir dir;
    int checked = 0, wrong = 0;
    for (int p = 0; p < programs && wrong < 10; ++p) {
        // The element updates at the end may not fit in the program memory
        // beside the rest: then the same program with fewer of them.
        Program prog;
        std::string assembler;
        ctrlsim::AsmResult as;
        for (int n = kElementUpdates;; --n) {
            prog = generate(1000 + p, n);
            const std::string path = dir.file("p" + std::to_string(p) + ".c");
            writeFile(path, prog.source);
            ProcResult r = runProcess({binPath("varnixcc"), path});
            ASSERT_EQ(r.status, 0) << r.err << "\n" << prog.source;
            assembler = r.out;
            as = ctrlsim::assemble(assembler);
            if (as.ok() || n == 0) break;
        }
        ASSERT_TRUE(as.ok()) << as.errorText();
        auto vars = ctrlsim::readMemoryMap(assembler, as.program);
        ctrlsim::Simulator sim(as.program);
        // The generated programs must leave room for the data stack.
        const std::optional<uint8_t> stackStart = ctrlsim::initialStackPointer(as.program);
        ASSERT_TRUE(stackStart) << "start-up does not load sF\n" << prog.source;
        bool overflow = false;
        sim.onTrace = [&](uint16_t, const ctrlsim::Instruction &in) {
            if (ctrlsim::pushesAtOrAbove(sim, in, *stackStart)) overflow = true;
        };
        ASSERT_EQ(sim.run(1000000, as.program.label("main_end")), ctrlsim::Stop::Breakpoint)
            << sim.error() << "\n" << prog.source;
        ASSERT_FALSE(overflow) << "data stack overflow\n" << prog.source;
        ASSERT_EQ(sim.reg(15), *stackStart) << "data stack not balanced\n" << prog.source;
        for (const Check &c : prog.checks) {
            const ctrlsim::Variable *v = ctrlsim::findVariable(vars, c.variable);
            ASSERT_NE(v, nullptr) << c.variable;
            const int element = std::max(c.element, 0);
            uint32_t got = static_cast<uint32_t>(ctrlsim::readVariable(sim, *v, element)) & mask(v->size);
            ++checked;
            if (got != c.want) {
                ++wrong;
                const std::string name = c.element < 0 ? c.variable : c.variable + "[" + std::to_string(element) + "]";
                ADD_FAILURE() << "program " << p << ": " << name << " after " << c.what << ": got " << got
                              << ", model " << c.want << "\n"
                              << prog.source;
            }
        }
    }
    std::cout << checked << " values from random expressions, calls and updates in " << programs
              << " programs checked\n";
    EXPECT_EQ(wrong, 0);
}

}  // namespace
