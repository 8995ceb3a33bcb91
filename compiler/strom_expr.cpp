// strom, expression code: the register, data-stack and store routines of
// Node, and Translate, TranslateSimple, IsSimple and ParameterCount of the
// expression classes with Var::GetAddr (BinOp::Translate lives in
// strom_binop.cpp).
//
// Register conventions of every expression template:
//   s3:s2  the value of Translate (s2 alone for a one-byte value)
//   s1:s0  the value of TranslateSimple and the second operand
//   sD     address register for frame slots
//   sE     frame pointer, sF data-stack pointer (grows downward)
// Two-byte values lie low byte first, in the scratchpad and on the stack.
#include "lexan.h"
#include "strom.h"
#include "strom_gen.h"
#include "tabsym.h"

namespace {

// Register number of byte b (0 low, 1 high) of a register pair.
int reg(int pair, int b) {
    return 2 * pair + b;
}

unsigned lowByte(int v) {
    return static_cast<unsigned>(v) & 0xFFu;
}

// The address of frame slot k into sD.
void adresaRamce(int k) {
    EmitInstr("LOAD", "sD,sE");
    if (k > 0)
        EmitInstr("ADD", "sD,%02X", static_cast<unsigned>(k));
    else if (k < 0)
        EmitInstr("SUB", "sD,%02X", 0u - static_cast<unsigned>(k));
}

// The address of a static or frame variable into the register r: the
// address itself, or the frame pointer plus the offset.
void nactiAdresu(int r, int typ, int adr) {
    if (typ & TYP_STATIC) {
        EmitInstr("LOAD", "s%1X,%02X", r, lowByte(adr));
    } else if (typ & TYP_LOCAL) {
        EmitInstr("LOAD", "s%1X,%02X", r, lowByte(adr));
        EmitInstr("ADD", "s%1X,sE", r);
    }
}

// The value of a variable into a register pair.
void nactiPromennou(Var *v, int pair) {
    if (JePole(v)) {
        Run.poleUzly.insert(v);
        v->typ = (v->typ & ~(TYP_ARRAY | TYP_POINTER)) | TYP_POINTER;
        nactiAdresu(reg(pair, 0), v->typ, v->adr);
        return;
    }
    int n = velikostTypu(v->typ);
    if (v->typ & TYP_STATIC) {
        if (n >= 1) EmitInstr("FETCH", "s%1X,%02X", reg(pair, 0), lowByte(v->adr));
        if (n == 2) EmitInstr("FETCH", "s%1X,%02X", reg(pair, 1), lowByte(v->adr + 1));
    } else if ((v->typ & TYP_LOCAL) && n >= 1) {
        adresaRamce(v->adr);
        EmitInstr("FETCH", "s%1X,(sD)", reg(pair, 0));
        if (n == 2) {
            EmitInstr("ADD", "sD,%02X", 1u);
            EmitInstr("FETCH", "s%1X,(sD)", reg(pair, 1));
        }
    }
}

void numbLoad(const Numb *c, int pair) {
    EmitComment("; constant %d", c->value);
    unsigned v = static_cast<unsigned>(c->value);
    int base = c->typ & TYP_BASE;
    if (base == TYP_INT || base == TYP_SHORT) EmitInstr("LOAD", "s%1X,%02X", reg(pair, 1), (v >> 8) & 0xFFu);
    EmitInstr("LOAD", "s%1X,%02X", reg(pair, 0), v & 0xFFu);
}

// The increment and decrement forms are written as the assignment tree
// that they stand for.  The operand node occurs twice in it; when it is a
// constant the inner occurrence is a copy, because folding x + 1 destroys
// its operands and the outer occurrence must survive.  The operand is
// optimised first, in its own slot: inside a cast it has not been optimised
// yet, and a fold while it stood in both places would destroy a node that
// the other place still holds.  An optimised tree optimises to itself.
Expr *prirustek(Expr *&x, Operator vypocet, bool postfix, const Node *pozice) {
    x = x->Optimize();
    Expr *vnitrni = x;
    if (Numb *c = dynamic_cast<Numb *>(x)) {
        vnitrni = new Numb(c->value);
        vnitrni->copyInfo(c);
    }
    Numb *jedna = new Numb(1);
    jedna->copyInfo(pozice);
    BinOp *soucet = new BinOp(vypocet, vnitrni, jedna);
    soucet->copyInfo(pozice);
    BinOp *prirazeni = new BinOp(OpAssign, x, soucet);
    prirazeni->copyInfo(pozice);
    BinOp *strom = prirazeni;
    if (postfix) {
        Numb *zpet = new Numb(1);
        zpet->copyInfo(pozice);
        BinOp *puvodni = new BinOp(vypocet == OpPlus ? OpMinus : OpPlus, prirazeni, zpet);
        puvodni->copyInfo(pozice);
        strom = puvodni;
    }
    // The assignment's left side is an operand, never a constant alone, so
    // neither it nor the whole tree folds away.
    strom->Optimize();
    Run.rewrites.push_back({Rewrite::Increment, nullptr, OpAssign, x, nullptr, strom});
    return strom;
}

// Translate of the four increment and decrement forms; returns the node's
// type word (kept as it is when there is no operand).
int prelozPrirustek(Expr *self, Expr *&x, const char *komentar, Operator vypocet, bool postfix) {
    EmitComment("%s", komentar);
    if (!x) return self->typ;
    if (AdresaJednou(self)) {
        // Inside a cast the operand has not been optimised yet.
        x = x->Optimize();
        WriteIncrementOnce(self, static_cast<Deref *>(x), vypocet);
        return self->typ;
    }
    Expr *e = prirustek(x, vypocet, postfix, self);
    e->Translate();
    return e->typ;
}

// The value at the pointer in the pair, into the same pair; sets the
// node's type word to the one pointed to.
void derefPar(Deref *d, int pair, const char *notPointer) {
    EmitComment("; dereference");
    if (!(d->expr->typ & (TYP_POINTER | TYP_ARRAY))) Chyba(notPointer, d);
    d->typ = d->expr->typ & ~(TYP_POINTER | TYP_ARRAY);
    int lo = reg(pair, 0), hi = reg(pair, 1);
    switch (velikostTypu(d->typ)) {
    case 1:
        EmitInstr("FETCH", "s%1X,(s%1X)", lo, lo);
        break;
    case 2:
        EmitInstr("LOAD", "s%1X,s%1X", hi, lo);
        EmitInstr("FETCH", "s%1X,(s%1X)", lo, hi);
        EmitInstr("ADD", "s%1X,%02X", hi, 1u);
        EmitInstr("FETCH", "s%1X,(s%1X)", hi, hi);
        break;
    default:
        break;
    }
}

}  // namespace

void NactiPrvek(Deref *d) {
    derefPar(d, PAIR_S2S3, "dereference needs pointer !");
}

void NegujPar(int pair, int n) {
    if (n >= 1) EmitInstr("XOR", "s%1X,%02X", reg(pair, 0), 0xFFu);
    if (n == 2) EmitInstr("XOR", "s%1X,%02X", reg(pair, 1), 0xFFu);
    if (n >= 1) EmitInstr("ADD", "s%1X,%02X", reg(pair, 0), 1u);
    if (n == 2) EmitInstr("ADDCY", "s%1X,%02X", reg(pair, 1), 0u);
}

bool JePole(const Var *var) {
    return (var->typ & TYP_ARRAY) || Run.poleUzly.count(var) != 0;
}

// ---------------------------------------------------------------- Node routines

void Node::PUSH(int n) {
    if (n != 1 && n != 2) return;
    StackMove(n);
    if (n == 2) {
        EmitInstr("SUB", "sF,%02X", 1u);
        EmitInstr("STORE", "s3,(sF)");
    }
    EmitInstr("SUB", "sF,%02X", 1u);
    EmitInstr("STORE", "s2,(sF)");
}

void Node::POP(int n) {
    if (n == 1 || n == 2) {
        StackMove(-n);
        EmitInstr("FETCH", "s0,(sF)");
        EmitInstr("ADD", "sF,%02X", 1u);
    }
    if (n == 2) {
        EmitInstr("FETCH", "s1,(sF)");
        EmitInstr("ADD", "sF,%02X", 1u);
    }
}

int Node::CAST(int pair, int from, int to) {
    int f = velikostTypu(from);
    int t = velikostTypu(to);
    if (t <= f) return to;
    if ((from & TYP_UNSIGNED) || f == 0) {
        for (int i = f; i < t; ++i) EmitInstr("LOAD", "s%1X,%02X", reg(pair, i), 0u);
    } else {
        char *l = NewLabel();
        int r = reg(pair, 1), s = reg(pair, 0);
        EmitInstr("LOAD", "s%1X,s%1X", r, s);
        EmitInstr("AND", "s%1X,%02X", r, 0x80u);
        EmitInstr("JUMP", "Z,%s", l);
        EmitInstr("LOAD", "s%1X,%02X", r, 0xFFu);
        EmitLabel(l);
    }
    return to;
}

int Node::CONV(int pair, int from, int other) {
    int n = velikostTypu(from);
    int m = velikostTypu(other);
    int vetsi = n > m ? n : m;
    int spolecny = TYP_CONST | (vetsi == 0 ? TYP_VOID : vetsi == 1 ? TYP_CHAR : TYP_INT);
    if ((from & TYP_UNSIGNED) && (other & TYP_UNSIGNED)) spolecny |= TYP_UNSIGNED;
    spolecny |= (from | other) & (TYP_POINTER | TYP_ARRAY);
    CAST(pair, from, spolecny);
    return spolecny;
}

void Node::STOREC(int pair, int sized, int adr, int target) {
    int n = velikostTypu(sized);
    if (target & TYP_CONST) Chyba("error it is not possible write to a constant !!!", Run.StoreUzel);
    if (target & TYP_STATIC) {
        for (int i = 0; i < n; ++i)
            EmitInstr("STORE", "s%1X,%02X", reg(pair, i), static_cast<unsigned>(adr) + i);
    } else if (target & TYP_LOCAL) {
        for (int i = 0; i < n; ++i) {
            if (i == 0)
                adresaRamce(adr);
            else
                EmitInstr("ADD", "sD,%02X", 1u);
            EmitInstr("STORE", "s%1X,(sD)", reg(pair, i));
        }
    }
}

void Node::STORE(int pair, int sized) {
    int n = velikostTypu(sized);
    int a = reg(1 - pair, 0);
    for (int i = 0; i < n; ++i) {
        if (i > 0) EmitInstr("ADD", "s%1X,1", a);
        EmitInstr("STORE", "s%1X,(s%1X)", reg(pair, i), a);
    }
}

// ---------------------------------------------------------------- Expr

void Expr::Translate() {}

bool Expr::IsSimple() {
    return false;
}

void Expr::TranslateSimple() {
    Translate();
}

int Expr::ParameterCount() {
    return 1;
}

int BinOp::ParameterCount() {
    if (op != OpComma) return 1;
    // An argument list is a left-leaning chain ((a1, a2), a3): walk down its
    // left spine instead of recursing once per argument.
    int n = 0;
    Expr *e = this;
    while (e) {
        BinOp *b = dynamic_cast<BinOp *>(e);
        if (!b || b->op != OpComma) {
            n += e->ParameterCount();
            break;
        }
        if (b->right) n += b->right->ParameterCount();
        e = b->left;
    }
    return n;
}

// ---------------------------------------------------------------- Numb

void Numb::Translate() {
    numbLoad(this, PAIR_S2S3);
}

void Numb::TranslateSimple() {
    numbLoad(this, PAIR_S0S1);
}

bool Numb::IsSimple() {
    return true;
}

// ---------------------------------------------------------------- Var

void Var::Translate() {
    EmitComment("; variable %s", name);
    if (typ & TYP_FUNCTION) Chyba("function is called without parameter", this);
    nactiPromennou(this, PAIR_S2S3);
}

void Var::TranslateSimple() {
    EmitComment("; variable %s", name);
    if (typ & TYP_FUNCTION) {
        EmitInstr("CALL", "_%s", name);
        StackCall(name);
        return;
    }
    nactiPromennou(this, PAIR_S0S1);
}

bool Var::IsSimple() {
    return !(typ & TYP_FUNCTION);
}

// Only the address-of translation asks, and never for a function.
int Var::GetAddr() {
    EmitComment("; store variable");
    return adr;
}

// ---------------------------------------------------------------- Type

void Type::Translate() {
    if (expr) expr->Translate();
    EmitComment("; type conversion ");
    if (expr) CAST(PAIR_S2S3, expr->typ, typ);
}

void Type::TranslateSimple() {
    if (expr) expr->TranslateSimple();
    EmitComment("; type conversion ");
    if (expr) CAST(PAIR_S0S1, expr->typ, typ);
}

bool Type::IsSimple() {
    return expr && expr->IsSimple();
}

// ---------------------------------------------------------------- Deref

// Translate and TranslateSimple differ only in the register pair and in the
// wording of a refusal.
void Deref::Translate() {
    if (!expr) return;
    expr->Translate();
    derefPar(this, PAIR_S2S3, "dereference needs pointer !");
}

void Deref::TranslateSimple() {
    if (!expr) return;
    expr->TranslateSimple();
    derefPar(this, PAIR_S0S1, "dereference must use pointer !");
}

bool Deref::IsSimple() {
    return expr && expr->IsSimple();
}

// ---------------------------------------------------------------- Ref

void RefCil(Ref *ref) {
    ref->typ = 0;
    EmitComment("; reference");
    if (dynamic_cast<Numb *>(ref->expr))
        Chyba("reference to constant or writing to constant is not possible", ref);
    Var *v = dynamic_cast<Var *>(ref->expr);
    if (!v) Chyba("attempt for reference of expression which has no reference", ref);
    if (JePole(v)) Chyba("array has no reference", ref);
    if (v->typ & TYP_CONST) Chyba("constant has no reference", ref);
    if (v->typ & (TYP_FUNCTION | TYP_PROTOTYPE)) Chyba("function has no reference", ref);
    ref->adr = v->GetAddr();
    ref->typ = v->typ | TYP_ARRAY;
}

// Used as a value (an argument, an operand, under a cast) the address has to
// be in s2 like any other value; the assignment takes its target through
// RefCil and stores by the address in adr instead.  The type word keeps the
// variable's base, so the address of an int is a two-byte value whose high
// byte is zero.
void Ref::Translate() {
    RefCil(this);
    nactiAdresu(2, typ, adr);
    if (velikostTypu(typ) == 2) EmitInstr("LOAD", "s3,%02X", 0u);
}

// ---------------------------------------------------------------- one-operand nodes

void UnMinus::Translate() {
    EmitComment("; unary minus");
    if (!expr) return;
    expr->Translate();
    int t = expr->typ;
    if (t & TYP_POINTER) Chyba("unary minus with pointer", this);
    NegujPar(PAIR_S2S3, velikostTypu(t));
    typ = t & ~TYP_UNSIGNED;
}

void BitNeg::Translate() {
    EmitComment("; bit neg");
    if (!expr) return;
    expr->Translate();
    int t = expr->typ;
    if (t & TYP_POINTER) Chyba("bit negation with pointer is not possible", this);
    int n = velikostTypu(t);
    if (n >= 1) EmitInstr("XOR", "s2,%02X", 0xFFu);
    if (n == 2) EmitInstr("XOR", "s3,%02X", 0xFFu);
    typ = t;
}

void LogNeg::Translate() {
    EmitComment("; logical neg ");
    if (!expr) return;
    expr->Translate();
    int n = velikostTypu(expr->typ);
    if (n >= 1) EmitInstr("OR", "s2,s2");
    if (n == 2) EmitInstr("OR", "s2,s3");
    if (n != 0) {
        char *l = NewLabel();
        EmitInstr("JUMP", "Z,%s", l);
        EmitInstr("LOAD", "s2,%02X", 1u);
        EmitLabel(l);
        EmitInstr("XOR", "s2,%02X", 1u);
    }
    typ = TYP_UNSIGNED | TYP_CHAR;
}

void PrefixPlus::Translate() {
    typ = prelozPrirustek(this, expr, "; prefix plus", OpPlus, false);
}

void PrefixMinus::Translate() {
    typ = prelozPrirustek(this, expr, "; prefix minus", OpMinus, false);
}

void PostfixPlus::Translate() {
    typ = prelozPrirustek(this, expr, "; postfix plus", OpPlus, true);
}

void PostfixMinus::Translate() {
    typ = prelozPrirustek(this, expr, "; postfix minus", OpMinus, true);
}
