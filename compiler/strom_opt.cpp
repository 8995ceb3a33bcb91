// strom: Optimize of every node class.
//
// Optimize runs once over the whole tree after parsing (and on a few small
// trees of the parser and the code generator).  Every container optimises its
// children in field order, stores each result back into the child's slot and
// only then decides about itself.  Constant folding computes in 32-bit
// two's-complement arithmetic and never narrows to the operands' widths.
#include <cstdint>
#include <cstring>
#include <vector>

#include "lexan.h"
#include "strom.h"
#include "strom_gen.h"
#include "tabsym.h"

namespace {

template <class T>
void opt(T *&slot) {
    if (slot) slot = slot->Optimize();
}

// Expression trees are optimised recursively; the guard bounds that
// recursion (see MAX_EXPR_DEPTH) with a positioned diagnostic.
int exprDepth = 0;

class DepthGuard {
public:
    explicit DepthGuard(const Node *node) {
        if (++exprDepth > MAX_EXPR_DEPTH) Chyba("expression is nested too deeply", node);
    }
    ~DepthGuard() { --exprDepth; }
    DepthGuard(const DepthGuard &) = delete;
    DepthGuard &operator=(const DepthGuard &) = delete;
};

// ++ and -- (either side) store into their operand.
bool isIncDec(const Expr *e) {
    return dynamic_cast<const PrefixPlus *>(e) || dynamic_cast<const PrefixMinus *>(e) ||
           dynamic_cast<const PostfixPlus *>(e) || dynamic_cast<const PostfixMinus *>(e);
}

// Where a node with exactly one operand keeps it, or null for any other node.
Expr *const *operandSlot(const Expr *e) {
    if (auto *u = dynamic_cast<const Type *>(e)) return &u->expr;
    if (auto *u = dynamic_cast<const UnMinus *>(e)) return &u->expr;
    if (auto *u = dynamic_cast<const BitNeg *>(e)) return &u->expr;
    if (auto *u = dynamic_cast<const LogNeg *>(e)) return &u->expr;
    if (auto *u = dynamic_cast<const Deref *>(e)) return &u->expr;
    if (auto *u = dynamic_cast<const Ref *>(e)) return &u->expr;
    if (auto *u = dynamic_cast<const PrefixPlus *>(e)) return &u->expr;
    if (auto *u = dynamic_cast<const PrefixMinus *>(e)) return &u->expr;
    if (auto *u = dynamic_cast<const PostfixPlus *>(e)) return &u->expr;
    if (auto *u = dynamic_cast<const PostfixMinus *>(e)) return &u->expr;
    return nullptr;
}

// The single operand of e, or null when e has none or more than one.
Expr *operandOf(const Expr *e) {
    Expr *const *slot = operandSlot(e);
    return slot ? *slot : nullptr;
}

// The first node, in tree order, whose code changes something when it runs:
// an assignment of any kind, a call (also of a function named as an operand)
// or an increment or decrement.
const Expr *sideEffect(const Expr *e) {
    if (!e) return nullptr;
    if (auto *b = dynamic_cast<const BinOp *>(e)) {
        if (b->op >= OpAssign) return b;
        if (const Expr *s = sideEffect(b->left)) return s;
        return sideEffect(b->right);
    }
    if (auto *v = dynamic_cast<const Var *>(e)) return (v->typ & TYP_FUNCTION) ? v : nullptr;
    if (isIncDec(e)) return e;
    return sideEffect(operandOf(e));
}

// True when the value of e depends on storage that a side effect may change:
// a variable read (not an array's fixed address) or a dereference.
bool readsStorage(const Expr *e) {
    if (!e || dynamic_cast<const Numb *>(e)) return false;
    if (auto *v = dynamic_cast<const Var *>(e)) return !(v->typ & TYP_ARRAY);
    if (auto *b = dynamic_cast<const BinOp *>(e)) return readsStorage(b->left) || readsStorage(b->right);
    if (auto *r = dynamic_cast<const Ref *>(e)) return !dynamic_cast<const Var *>(r->expr);
    if (dynamic_cast<const Deref *>(e) || isIncDec(e)) return true;
    if (Expr *const *slot = operandSlot(e)) return readsStorage(*slot);
    return true;
}

// True when e reads a dereference or the named variable.
bool readsDerefOrName(const Expr *e, const char *name) {
    if (!e) return false;
    if (auto *v = dynamic_cast<const Var *>(e)) return std::strcmp(v->name, name) == 0;
    if (auto *b = dynamic_cast<const BinOp *>(e))
        return readsDerefOrName(b->left, name) || readsDerefOrName(b->right, name);
    if (dynamic_cast<const Deref *>(e) || isIncDec(e)) return true;
    if (Expr *const *slot = operandSlot(e)) return readsDerefOrName(*slot, name);
    return !dynamic_cast<const Numb *>(e);
}

// A store into a plain named variable leaves an address alone that reads
// neither that variable nor anything through a pointer.
bool leavesAddress(const Expr *stored, const Expr *adresa) {
    auto *v = dynamic_cast<const Var *>(stored);
    return v && !(v->typ & (TYP_ARRAY | TYP_FUNCTION)) && !readsDerefOrName(adresa, v->name);
}

// The first node of e, in tree order, that may change what adresa reads: a
// call, or a store other than into a variable that adresa does not read.
const Expr *changesAddress(const Expr *e, const Expr *adresa) {
    if (!e) return nullptr;
    if (auto *b = dynamic_cast<const BinOp *>(e)) {
        if (b->op == OpCall) return b;
        if (b->op >= OpAssign && !leavesAddress(b->left, adresa)) return b;
        if (const Expr *s = changesAddress(b->left, adresa)) return s;
        return changesAddress(b->right, adresa);
    }
    if (auto *v = dynamic_cast<const Var *>(e)) return (v->typ & TYP_FUNCTION) ? v : nullptr;
    if (isIncDec(e)) {
        const Expr *operand = operandOf(e);
        return operand && !leavesAddress(operand, adresa) ? e : nullptr;
    }
    return changesAddress(operandOf(e), adresa);
}

// The target of a compound assignment, ++ or --, or null for any other node.
const Expr *targetOf(const Expr *e) {
    if (auto *b = dynamic_cast<const BinOp *>(e))
        return b->op >= OpMultiplyAssign && b->op <= OpOrAssign ? b->left : nullptr;
    return isIncDec(e) ? operandOf(e) : nullptr;
}

// A compound assignment or prefix ++ or -- to an element reached through a
// pointer expression can be written with the address computed once; any
// other target is stored by name.  (The grammar puts a postfix ++ or -- on
// nothing but a name.)
bool onceWritable(const Expr *e) {
    if (dynamic_cast<const PostfixPlus *>(e) || dynamic_cast<const PostfixMinus *>(e)) return false;
    auto *d = dynamic_cast<const Deref *>(targetOf(e));
    return d && d->expr;
}

// Why the target of a compound assignment, ++ or -- must not be computed
// twice (once for the read, once for the store): the node that changes
// something, with the message that refuses it where the target cannot be
// computed once instead.  Null when computing it twice is safe.
struct TwiceUnsafe {
    const Expr *at = nullptr;
    const char *message = nullptr;
};

TwiceUnsafe twiceUnsafe(const Expr *e) {
    TwiceUnsafe r;
    const Expr *target = targetOf(e);
    if (!target) return r;
    // A target that changes something would do so twice (and a nested one
    // doubles the code per level).
    if ((r.at = sideEffect(target))) {
        r.message = isIncDec(e) ? "operand of ++ or -- must not have side effects"
                                : "left side of a compound assignment must not have side effects";
        return r;
    }
    // The right side runs between the read and the store: when it changes
    // what the target's address is computed from, a second computation
    // names another element than the one read.
    if (isIncDec(e)) return r;
    const Expr *adresa = target;
    if (auto *d = dynamic_cast<const Deref *>(target)) adresa = d->expr;
    else if (dynamic_cast<const Var *>(target)) return r;
    if (!readsStorage(adresa)) return r;
    if ((r.at = changesAddress(static_cast<const BinOp *>(e)->right, adresa)))
        r.message = "right side of a compound assignment must not change its target's address";
    return r;
}

// An element whose address must not be computed twice is written with the
// address computed once (AdresaJednou); any other such target is refused
// here, before anything is written, at the node that changes something.
void refuseTargetSideEffect(const Expr *e) {
    TwiceUnsafe r = twiceUnsafe(e);
    if (r.at && !onceWritable(e)) Chyba(r.message, r.at);
}

// Walks a subtree that Optimize leaves alone (the operand of a cast) only to
// apply the same depth bound and target rule to it.
void checkDepth(Expr *e) {
    if (!e) return;
    DepthGuard guard(e);
    refuseTargetSideEffect(e);
    if (auto *b = dynamic_cast<BinOp *>(e)) {
        checkDepth(b->left);
        checkDepth(b->right);
    } else {
        checkDepth(operandOf(e));
    }
}

// 32-bit two's-complement arithmetic without relying on signed overflow.
int32_t wrap(uint32_t v) {
    return static_cast<int32_t>(v);
}

int32_t shiftRightArith(int32_t a, unsigned count) {
    // Written with non-negative operands only, so the result does not depend
    // on how the host shifts negative numbers.
    return a >= 0 ? a >> count : ~(~a >> count);
}

// Folds a constant operation 0..17.  Returns false when the operation has no
// value at compile time (division or remainder by zero): such an operation is
// left for run time, where the division routine returns the dividend as the
// quotient and zero as the remainder.
bool fold(Operator op, int32_t a, int32_t b, int32_t &result) {
    uint32_t ua = static_cast<uint32_t>(a), ub = static_cast<uint32_t>(b);
    switch (op) {
    case OpMultiply: result = wrap(ua * ub); return true;
    case OpPlus: result = wrap(ua + ub); return true;
    case OpMinus: result = wrap(ua - ub); return true;
    case OpDivide:
        if (b == 0) return false;
        // The most negative value divided by -1 wraps to itself.
        result = (b == -1) ? wrap(0u - ua) : a / b;
        return true;
    case OpModulo:
        if (b == 0) return false;
        result = (b == -1) ? 0 : a % b;
        return true;
    case OpShiftLeft: {
        unsigned count = ub & 0xFF;
        result = count >= 32 ? 0 : wrap(ua << count);
        return true;
    }
    case OpShiftRight: {
        unsigned count = ub & 0xFF;
        result = count >= 32 ? (a < 0 ? -1 : 0) : shiftRightArith(a, count);
        return true;
    }
    case OpLess: result = a < b; return true;
    case OpLessOrEqual: result = a <= b; return true;
    case OpGreater: result = a > b; return true;
    case OpGreaterOrEqual: result = a >= b; return true;
    case OpEqual: result = a == b; return true;
    case OpNotEqual: result = a != b; return true;
    case OpAnd: result = wrap(ua & ub); return true;
    case OpXor: result = wrap(ua ^ ub); return true;
    case OpOr: result = wrap(ua | ub); return true;
    case OpLogicalOr: result = (a != 0 || b != 0); return true;
    case OpLogicalAnd: result = (a != 0 && b != 0); return true;
    default: return false;
    }
}

// A new constant standing where `old` stood.
Numb *constantFor(int value, const Node *old) {
    Numb *n = new Numb(value);
    n->copyInfo(old);
    return n;
}

// Does a statement hold a break or continue that leaves the loop whose body
// it is?  Jumps inside nested loops belong to those loops; inside a nested
// switch only continue still reaches this loop.
bool jumpsOutOfBody(const Statm *s, bool breakCounts) {
    while (s) {
        if (dynamic_cast<const Break *>(s)) return breakCounts;
        if (dynamic_cast<const Continue *>(s)) return true;
        if (auto *l = dynamic_cast<const StatmList *>(s)) {
            if (jumpsOutOfBody(l->first, breakCounts)) return true;
            s = l->rest;
        } else if (auto *ss = dynamic_cast<const StackSync *>(s)) {
            s = ss->statm;
        } else if (auto *i = dynamic_cast<const If *>(s)) {
            if (jumpsOutOfBody(i->thenStatm, breakCounts)) return true;
            s = i->elseStatm;
        } else if (auto *sw = dynamic_cast<const Switch *>(s)) {
            for (const Case *c = sw->cases; c; c = c->next)
                if (jumpsOutOfBody(c->body, false)) return true;
            return false;
        } else if (auto *c = dynamic_cast<const Case *>(s)) {
            s = c->body;
        } else {
            // Loops own their jumps; everything else holds no statement.
            return false;
        }
    }
    return false;
}

// Sequences (StatmList cells chained through rest, StackSync nodes chained
// through statm) are as long as a function body.  They are optimised along
// an explicit spine instead of one recursion per statement, in the same
// order the recursive definition gives: each cell's first, then its rest,
// then the cell's own decision, from the end of the sequence to its head.
Statm *optimizeSequence(Statm *head) {
    std::vector<Statm *> spine;
    Statm *cur = head;
    while (cur) {
        if (auto *l = dynamic_cast<StatmList *>(cur)) {
            opt(l->first);
            spine.push_back(l);
            cur = l->rest;
        } else if (auto *ss = dynamic_cast<StackSync *>(cur)) {
            spine.push_back(ss);
            cur = ss->statm;
        } else {
            break;
        }
    }
    Statm *tail = cur ? cur->Optimize() : nullptr;

    for (size_t i = spine.size(); i-- > 0;) {
        if (auto *l = dynamic_cast<StatmList *>(spine[i])) {
            l->rest = tail;
            Statm *first = l->first;
            if (!first || dynamic_cast<Empty *>(first)) {
                // Nothing to run at the head: the rest takes the cell's place.
                l->rest = nullptr;
                delete l;
            } else if (dynamic_cast<Return *>(first) || dynamic_cast<Break *>(first) ||
                       dynamic_cast<Continue *>(first)) {
                // Whatever follows a jump in the same sequence never runs.
                l->first = nullptr;
                delete l;
                tail = first;
            } else {
                tail = l;
            }
        } else {
            auto *ss = static_cast<StackSync *>(spine[i]);
            ss->statm = tail;
            if (auto *inner = dynamic_cast<StackSync *>(tail)) {
                // Adjacent adjustments merge into the inner node.
                inner->adjust = wrap(static_cast<uint32_t>(inner->adjust) +
                                     static_cast<uint32_t>(ss->adjust));
                ss->statm = nullptr;
                delete ss;
            } else {
                tail = ss;
            }
        }
    }
    return tail;
}

}  // namespace

bool AdresaJednou(const Expr *e) {
    return onceWritable(e) && twiceUnsafe(e).at;
}

// ---------------------------------------------------------------- bases

Node *Node::Optimize() {
    return this;
}

Statm *Statm::Optimize() {
    return this;
}

Funct *Funct::Optimize() {
    return this;
}

Expr *Expr::Optimize() {
    return this;
}

// ---------------------------------------------------------------- program

Prog *Prog::Optimize() {
    opt(functions);
    return this;
}

FunctList *FunctList::Optimize() {
    // One item per function: walk the chain instead of recursing through it.
    for (Funct *f = this; f;) {
        auto *item = dynamic_cast<FunctList *>(f);
        if (!item) break;
        opt(item->body);
        if (item->next && !dynamic_cast<FunctList *>(item->next)) {
            opt(item->next);
            break;
        }
        f = item->next;
    }
    return this;
}

// ---------------------------------------------------------------- statements

Statm *Empty::Optimize() {
    return this;
}

Statm *StatmList::Optimize() {
    return optimizeSequence(this);
}

Statm *StackSync::Optimize() {
    return optimizeSequence(this);
}

Statm *VyrazStat::Optimize() {
    opt(expr);
    return this;
}

Statm *Return::Optimize() {
    opt(expr);
    return this;
}

Statm *Break::Optimize() {
    return this;
}

Statm *Continue::Optimize() {
    return this;
}

Statm *InlineAsm::Optimize() {
    return this;
}

Statm *If::Optimize() {
    opt(cond);
    opt(thenStatm);
    opt(elseStatm);
    auto *c = dynamic_cast<Numb *>(cond);
    if (!c) return this;
    Statm *&chosen = c->value != 0 ? thenStatm : elseStatm;
    Statm *branch = chosen;
    chosen = nullptr;
    if (branch) branch->copyInfo(this);
    delete this;
    return branch;
}

Statm *While::Optimize() {
    opt(cond);
    opt(body);
    auto *c = dynamic_cast<Numb *>(cond);
    if (!c || c->value != 0) return this;
    Statm *e = new Empty();
    e->copyInfo(this);
    delete this;
    return e;
}

Statm *DoWhile::Optimize() {
    opt(cond);
    opt(body);
    auto *c = dynamic_cast<Numb *>(cond);
    if (!c || c->value != 0) return this;
    // do { ... } while (0) runs its body once.  When the body leaves it by
    // break or continue, the loop stays: those jumps need its end label and
    // their stack adjustments were counted for it (Translate writes no test
    // for the constant 0).
    if (jumpsOutOfBody(body, true)) return this;
    Statm *b = body;
    body = nullptr;
    delete this;
    return b;
}

Statm *For::Optimize() {
    opt(init);
    opt(cond);
    opt(step);
    opt(body);
    auto *c = dynamic_cast<Numb *>(cond);
    if (!c || c->value != 0) return this;
    Statm *replacement = nullptr;
    if (init) {
        replacement = new VyrazStat(init);
        replacement->copyInfo(this);
        init = nullptr;
    }
    delete this;
    return replacement;
}

Case *Case::Optimize() {
    // A switch may have many cases: walk the chain.
    for (Case *c = this; c; c = c->next) {
        opt(c->label);
        opt(c->body);
    }
    return this;
}

Statm *Switch::Optimize() {
    opt(expr);
    opt(cases);
    return this;
}

// ---------------------------------------------------------------- expressions

Numb *Numb::Optimize() {
    return this;
}

Var *Var::Optimize() {
    return this;
}

Type *Type::Optimize() {
    // Folding stops at a cast: (char)(2 + 3) is computed at run time.
    checkDepth(expr);
    return this;
}

Expr *BinOp::Optimize() {
    DepthGuard guard(this);
    opt(left);
    opt(right);
    refuseTargetSideEffect(this);
    auto *l = dynamic_cast<Numb *>(left);
    auto *r = dynamic_cast<Numb *>(right);
    if (l && r) {
        int32_t v;
        if (op > OpLogicalAnd || !fold(op, l->value, r->value, v)) return this;
        Numb *n = constantFor(v, this);
        delete this;
        return n;
    }
    if (l || r) {
        // One constant operand settles || and && without the other operand,
        // which is then never evaluated.
        int c = (l ? l : r)->value;
        if ((op == OpLogicalOr && c != 0) || (op == OpLogicalAnd && c == 0)) {
            Numb *n = constantFor(op == OpLogicalOr ? 1 : 0, this);
            delete this;
            return n;
        }
    }
    return this;
}

Expr *UnMinus::Optimize() {
    DepthGuard guard(this);
    opt(expr);
    auto *c = dynamic_cast<Numb *>(expr);
    if (!c) return this;
    Numb *n = constantFor(wrap(0u - static_cast<uint32_t>(c->value)), this);
    delete this;
    return n;
}

Expr *BitNeg::Optimize() {
    DepthGuard guard(this);
    opt(expr);
    auto *c = dynamic_cast<Numb *>(expr);
    if (!c) return this;
    Numb *n = constantFor(~c->value, this);
    delete this;
    return n;
}

Expr *LogNeg::Optimize() {
    DepthGuard guard(this);
    opt(expr);
    auto *c = dynamic_cast<Numb *>(expr);
    if (!c) return this;
    Numb *n = constantFor(c->value == 0 ? 1 : 0, this);
    delete this;
    return n;
}

Expr *Deref::Optimize() {
    DepthGuard guard(this);
    opt(expr);
    return this;
}

Expr *Ref::Optimize() {
    DepthGuard guard(this);
    opt(expr);
    auto *d = dynamic_cast<Deref *>(expr);
    if (!d || !d->expr) return this;
    // &*p is p itself, and &a[i] the address sum the parser built.
    Expr *x = d->expr;
    d->expr = nullptr;
    delete this;
    return x;
}

Expr *PrefixPlus::Optimize() {
    DepthGuard guard(this);
    opt(expr);
    refuseTargetSideEffect(this);
    return this;
}

Expr *PrefixMinus::Optimize() {
    DepthGuard guard(this);
    opt(expr);
    refuseTargetSideEffect(this);
    return this;
}

Expr *PostfixPlus::Optimize() {
    DepthGuard guard(this);
    opt(expr);
    refuseTargetSideEffect(this);
    return this;
}

Expr *PostfixMinus::Optimize() {
    DepthGuard guard(this);
    opt(expr);
    refuseTargetSideEffect(this);
    return this;
}
