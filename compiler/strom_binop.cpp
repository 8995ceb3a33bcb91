// strom, expression code: BinOp::Translate, the two-operand node.
//
// Compound assignments are first rewritten into plain ones; then comma,
// call, assignment (four ways of storing) and the operator templates, one
// routine per family of operators.  The operand phase leaves the operands
// in one of two arrangements:
//   simple  (the right operand needs no stack): left in s3:s2, right in s1:s0
//   stacked (otherwise):                        left in s1:s0, right in s3:s2
// and every template below is written for one or both of them.
#include <cstdio>
#include <cstdlib>

#include "lexan.h"
#include "strom.h"
#include "strom_gen.h"
#include "tabsym.h"

namespace {

const int TYP_UCHAR = TYP_UNSIGNED | TYP_CHAR;  // result of comparisons

bool jeKratky(int typ) {
    int base = typ & TYP_BASE;
    return base == TYP_INT || base == TYP_SHORT;
}

// Common type word with its base and signedness replaced.
int sVyslednymTypem(int spolecny, int base, bool bezZnamenka) {
    return (spolecny & ~(TYP_BASE | TYP_UNSIGNED)) | base | (bezZnamenka ? TYP_UNSIGNED : 0);
}

Operator prostaOperace(Operator slozena) {
    switch (slozena) {
    case OpMultiplyAssign: return OpMultiply;
    case OpDivideAssign: return OpDivide;
    case OpModuloAssign: return OpModulo;
    case OpPlusAssign: return OpPlus;
    case OpMinusAssign: return OpMinus;
    case OpShiftLeftAssign: return OpShiftLeft;
    case OpShiftRightAssign: return OpShiftRight;
    case OpAndAssign: return OpAnd;
    case OpXorAssign: return OpXor;
    default: return OpOr;
    }
}

// "; LEFT plus RIGHT" with the operands' text forms.
void komentarOperandu(Expr *left, const char *slovo, Expr *right) {
    EmitText("        ; ");
    left->print();
    EmitText(" %s ", slovo);
    right->print();
    EmitText("\n");
}

// Makes the value in the pair non-negative when its top bit is set and
// flips the negation flag in sD when asked to.
void absolutniHodnota(int pair, int n, bool flag) {
    int lo = 2 * pair, hi = 2 * pair + 1;
    char *l = NewLabel();
    EmitInstr("TEST", "s%1X,%02X", n == 2 ? hi : lo, 0x80u);
    EmitInstr("JUMP", "Z,%s", l);
    NegujPar(pair, n);
    if (flag) EmitInstr("XOR", "sD,%02X", 1u);
    EmitLabel(l);
}

// ---------------------------------------------------------------- rewrite

// x op= y becomes x = x op y; the computation takes the node's position so
// that its diagnostics point at the source.
void rewriteCompound(BinOp *b) {
    auto *computation = new BinOp(prostaOperace(b->op), b->left, b->right);
    computation->copyInfo(b);
    Run.rewrites.push_back({Rewrite::Compound, b, b->op, b->left, b->right, computation});
    b->right = computation;
    b->op = OpAssign;
}

// ---------------------------------------------------------------- comma and call

void writeComma(BinOp *b) {
    if (b->left) {
        b->left->Translate();
        b->typ = b->left->typ;
    }
    if (b->right) {
        b->right->Translate();
        b->typ = b->right->typ;
    }
}

// Each argument converted to its parameter's type and pushed, the last
// first; the call; the arguments dropped again.
void writeCall(BinOp *b) {
    if (!b->left) return;
    Var *fce = dynamic_cast<Var *>(b->left);
    if (!fce || !(fce->typ & TYP_FUNCTION)) Chyba("called object is not a function", b);
    TypeList *params = paramPromKonst(fce->name);
    if (params) {
        if (!b->right) Chyba("function is called without defined parameters", b);
        int pocet = params->ParameterCount();
        int argumentu = b->right->ParameterCount();
        if (argumentu != pocet) {
            char zprava[128];
            std::snprintf(zprava, sizeof zprava,
                          "function with %d parameter(s) is called with %d parameter(s)",
                          pocet, argumentu);
            Chyba(zprava, b);
        }
        // The argument chain leans left and the parameter list runs last
        // first, so both are walked together.
        Expr *zbytek = b->right;
        for (TypeList *p = params; zbytek && p; p = p->next) {
            Expr *argument = zbytek;
            BinOp *carka = dynamic_cast<BinOp *>(zbytek);
            if (carka && carka->op == OpComma) {
                argument = carka->right;
                zbytek = carka->left;
            } else {
                zbytek = nullptr;
            }
            if (!argument) Chyba("empty parameter of function", b);
            argument->Translate();
            Node::CAST(PAIR_S2S3, argument->typ, p->typ);
            Node::PUSH(velikostTypu(p->typ));
        }
    }
    EmitInstr("CALL", "_%s", fce->name);
    StackCall(fce->name);
    if (params) {
        EmitInstr("ADD", "sF,%02X", static_cast<unsigned>(params->SizeCount()));
        StackMove(-params->SizeCount());
    }
    b->typ = typPromKonst(fce->name);
}

// ---------------------------------------------------------------- assignment

// The target of an assignment, put in place of its left side: &*p is p
// itself, so a dereference gives its pointer expression; anything else is
// wrapped in an address-of node.  The dereference stays where it was: the
// left side of a compound assignment or ++ is also the operand of the
// computation that has just been translated.
Expr *installTarget(BinOp *b) {
    Expr *cil;
    Ref *wrapper = nullptr;
    Deref *d = dynamic_cast<Deref *>(b->left);
    auto nalezeny = Run.nalezeneCile.find(b);
    if (nalezeny != Run.nalezeneCile.end() && nalezeny->second == b->left) {
        cil = b->left;
    } else if (d && d->expr) {
        cil = d->expr;
    } else {
        wrapper = new Ref(b->left);
        wrapper->copyInfo(b->left);
        cil = wrapper;
    }
    if (cil != b->left) Run.rewrites.push_back({Rewrite::Target, b, OpAssign, b->left, nullptr, wrapper});
    b->left = cil;
    Run.nalezeneCile[b] = cil;
    return cil;
}

// A named variable: the store by its address or frame offset.
void storeDirectly(BinOp *b, Ref *r, int hodnota) {
    EmitComment("; store directly");
    RefCil(r);
    int t = r->typ & ~TYP_ARRAY;
    if ((t & TYP_POINTER) && !(hodnota & TYP_POINTER))
        Chyba("pointer can be assigned only by pointer", b);
    b->typ = Node::CAST(PAIR_S2S3, hodnota, t);
    Node::STOREC(PAIR_S2S3, t, r->adr, t);
}

// *a for an array a: the store into its first element.
void storeIntoArray(BinOp *b, Var *v, int hodnota) {
    EmitComment("; store directly array");
    int e = v->typ & ~TYP_ARRAY;
    b->typ = Node::CAST(PAIR_S2S3, hodnota, e);
    Node::STOREC(PAIR_S2S3, e, v->adr, e);
}

// An address that needs no stack: it goes to s0 beside the value.
void storeBySimpleAddress(BinOp *b, Expr *cil, int hodnota) {
    EmitComment("; store simple");
    cil->TranslateSimple();
    int e = cil->typ & ~(TYP_POINTER | TYP_ARRAY);
    b->typ = Node::CAST(PAIR_S2S3, hodnota, e);
    Node::STORE(PAIR_S2S3, e);
}

// Any other address: the value waits on the stack while it is computed.
void storeByComputedAddress(BinOp *b, Expr *cil, int hodnota) {
    int s = velikostTypu(hodnota);
    EmitComment("; store standardly %02X byte(s)", static_cast<unsigned>(s));
    Node::PUSH(s);
    cil->Translate();
    Node::POP(s);
    int e = cil->typ & ~(TYP_POINTER | TYP_ARRAY);
    b->typ = Node::CAST(PAIR_S0S1, hodnota, e);
    Node::STORE(PAIR_S0S1, e);
    EmitInstr("LOAD", "s2,s0");
    if (velikostTypu(e) == 2) EmitInstr("LOAD", "s3,s1");
}

void writeAssignment(BinOp *b) {
    if (!b->right) Chyba("missing right sight of an assignment", b);
    if (!b->left) Chyba("missing left sight of an assignment", b);
    b->right->Translate();
    int hodnota = b->right->typ;
    Expr *cil = installTarget(b);
    Run.StoreUzel = b;
    if (Ref *r = dynamic_cast<Ref *>(cil)) {
        storeDirectly(b, r, hodnota);
        return;
    }
    Var *v = dynamic_cast<Var *>(cil);
    if (v && (v->typ & TYP_ARRAY)) {
        storeIntoArray(b, v, hodnota);
        return;
    }
    if (cil->IsSimple())
        storeBySimpleAddress(b, cil, hodnota);
    else
        storeByComputedAddress(b, cil, hodnota);
}

// ---------------------------------------------------------------- target computed once

// The element whose address waits on top of the data stack, as the left
// operand of the computation of a compound assignment or increment.
class PrvekNaZasobniku : public Expr {
public:
    explicit PrvekNaZasobniku(Deref *cil) : cil(cil) { copyInfo(cil); }
    void Translate() override {
        EmitInstr("FETCH", "s2,(sF)");
        NactiPrvek(cil);
        typ = cil->typ;
    }
    // Short on purpose: a target nested in a target would otherwise be
    // written out again at every level.
    void print() override { EmitText(" *(address computed once) "); }

private:
    Deref *cil;  // the target; not owned
};

// The computation target op right, on nodes the caller keeps: its operands
// are handed back before it goes.
int vypocti(Operator op, Expr *left, Expr *right, const Node *pozice) {
    BinOp vypocet(op, left, right);
    vypocet.copyInfo(pozice);
    vypocet.Translate();
    vypocet.left = nullptr;
    vypocet.right = nullptr;
    return vypocet.typ;
}

// ---------------------------------------------------------------- operators

// What the operand phase leaves for the operator templates.
struct Operands {
    int lt;       // type word of the left operand
    int rt;       // type word of the right operand
    int n;        // bytes of the common type
    bool simple;  // left in s3:s2 and right in s1:s0 (else the other way)
};

// Both operands into registers, converted to their common type, which
// becomes the node's type word.
Operands loadOperands(BinOp *b) {
    Operands o;
    b->left->Translate();
    o.lt = b->left->typ;
    int ln = velikostTypu(o.lt);
    o.simple = b->right->IsSimple();
    if (o.simple) {
        b->right->TranslateSimple();
        b->typ = Node::CONV(PAIR_S0S1, b->right->typ, o.lt);
        b->typ = Node::CAST(PAIR_S2S3, o.lt, b->typ);
    } else {
        Node::PUSH(ln);
        b->right->Translate();
        b->typ = Node::CONV(PAIR_S2S3, b->right->typ, o.lt);
        Node::POP(ln);
        b->typ = Node::CAST(PAIR_S0S1, o.lt, b->typ);
    }
    o.rt = b->right->typ;
    o.n = velikostTypu(b->typ);
    return o;
}

// Pointer arithmetic: the pointer is one byte, and an int pointer moves by
// two bytes per element.  Returns false when the operator is left to the
// templates for plain values (comparisons and the logical operators).
bool writePointerArithmetic(BinOp *b, const Operands &o) {
    bool lp = o.lt & (TYP_POINTER | TYP_ARRAY);
    bool rp = o.rt & (TYP_POINTER | TYP_ARRAY);
    if (!lp && !rp) return false;
    switch (b->op) {
    case OpPlus:
        if (lp && rp) Chyba("two pointers can not be added", b);
        if (lp) {
            if (jeKratky(o.lt)) EmitInstr("ADD", o.simple ? "s0,s0" : "s2,s2");
            EmitInstr("ADD", "s2,s0");
            b->typ = o.lt;
        } else {
            if (jeKratky(o.rt)) EmitInstr("ADD", o.simple ? "s2,s2" : "s0,s0");
            EmitInstr("ADD", "s2,s0");
            b->typ = o.rt;
        }
        return true;
    case OpMinus:
        if (!lp) Chyba("operation variable minus pointer is not possible", b);
        if (rp) {
            // A difference of element addresses is only an element count
            // when both sides count in elements of one size.
            if (velikostTypu(o.lt & TYP_BASE) != velikostTypu(o.rt & TYP_BASE))
                Chyba("pointers of different type can not be subtracted ", b);
        } else if (jeKratky(o.lt)) {
            EmitInstr("ADD", o.simple ? "s0,s0" : "s2,s2");
        }
        if (o.simple) {
            EmitInstr("SUB", "s2,s0");
        } else {
            EmitInstr("SUB", "s0,s2");
            EmitInstr("LOAD", "s2,s0");
        }
        if (rp) {
            if (jeKratky(o.lt)) EmitInstr("SR0", "s2");
            b->typ = TYP_UCHAR;
        } else {
            b->typ = o.lt;
        }
        return true;
    case OpLess:
    case OpLessOrEqual:
    case OpGreater:
    case OpGreaterOrEqual:
    case OpEqual:
    case OpLogicalOr:
    case OpLogicalAnd:
        return false;
    default:
        Chyba("unsupported operation with pointer", b);
    }
}

void writeAddSubtract(BinOp *b, const Operands &o) {
    bool plus = b->op == OpPlus;
    komentarOperandu(b->left, plus ? "plus" : "minus", b->right);
    if (plus || o.simple) {
        if (o.n >= 1) EmitInstr(plus ? "ADD" : "SUB", "s2,s0");
        if (o.n == 2) EmitInstr(plus ? "ADDCY" : "SUBCY", "s3,s1");
    } else {
        if (o.n >= 1) EmitInstr("SUB", "s0,s2");
        if (o.n == 2) EmitInstr("SUBCY", "s1,s3");
        if (o.n >= 1) EmitInstr("LOAD", "s2,s0");
        if (o.n == 2) EmitInstr("LOAD", "s3,s1");
    }
}

void writeBitwise(BinOp *b, const Operands &o) {
    const char *m = b->op == OpAnd ? "AND" : b->op == OpOr ? "OR" : "XOR";
    EmitComment(b->op == OpAnd ? "; and" : b->op == OpOr ? "; or" : "; xor");
    if (o.n >= 1) EmitInstr(m, "s2,s0");
    if (o.n == 2) EmitInstr(m, "s3,s1");
}

void writeEquality(BinOp *b, const Operands &o) {
    bool equal = b->op == OpEqual;
    char *l1 = NewLabel();
    char *l2 = nullptr;
    EmitComment(equal ? "; ==" : "; !=");
    if (o.n >= 1) EmitInstr("XOR", "s2,s0");
    if (o.n == 2) {
        l2 = NewLabel();
        EmitInstr("JUMP", "NZ,%s", l2);
        EmitInstr("XOR", "s3,s1");
    }
    EmitInstr("JUMP", "Z,%s", l1);
    if (l2) EmitLabel(l2);
    EmitInstr("LOAD", "s2,%02X", 1u);
    EmitLabel(l1);
    if (equal) EmitInstr("XOR", "s2,%02X", 1u);
    b->typ = TYP_UCHAR;
}

// left - right borrows exactly when left < right (unsigned), and right -
// left when left > right; <= and >= invert > and <.
void writeOrdering(BinOp *b, const Operands &o) {
    Operator op = b->op;
    bool mensi = op == OpLess || op == OpGreaterOrEqual;
    EmitComment(op == OpLess ? "; less " : op == OpGreater ? "; greater "
                : op == OpLessOrEqual ? "; less or equal" : "; less");
    bool levaMinusPrava = mensi == o.simple;  // s2 - s0 when true
    if (o.n >= 1) EmitInstr("SUB", levaMinusPrava ? "s2,s0" : "s0,s2");
    if (o.n == 2) EmitInstr("SUBCY", levaMinusPrava ? "s3,s1" : "s1,s3");
    EmitInstr("SLA", "s2");
    EmitInstr("AND", "s2,%02X", 1u);
    if (op == OpLessOrEqual || op == OpGreaterOrEqual) EmitInstr("XOR", "s2,%02X", 1u);
    b->typ = TYP_UCHAR;
}

void writeLogicalOr(BinOp *b, const Operands &o) {
    char *l = NewLabel();
    EmitComment("; logical or");
    if (o.n >= 1) EmitInstr("OR", "s2,s0");
    if (o.n == 2) {
        EmitInstr("OR", "s3,s2");
        EmitInstr("OR", "s3,s1");
    }
    EmitInstr("JUMP", "Z,%s", l);
    EmitInstr("LOAD", "s2,%02X", 1u);
    EmitLabel(l);
    b->typ = TYP_UCHAR;
}

void writeLogicalAnd(BinOp *b, const Operands &o) {
    char *l = NewLabel();
    EmitComment("; logical and");
    if (o.n >= 1) EmitInstr("OR", "s2,s2");
    if (o.n == 2) EmitInstr("OR", "s2,s3");
    EmitInstr("JUMP", "Z,%s", l);
    EmitInstr("LOAD", "s2,%02X", 0u);
    if (o.n >= 1) EmitInstr("OR", "s0,s0");
    if (o.n == 2) EmitInstr("OR", "s0,s1");
    EmitInstr("JUMP", "Z,%s", l);
    EmitInstr("LOAD", "s2,%02X", 1u);
    EmitLabel(l);
    b->typ = TYP_UCHAR;
}

// The shift is unrolled: one shift of the value per counted bit.
void writeShift(BinOp *b, const Operands &o) {
    bool left = b->op == OpShiftLeft;
    EmitComment(left ? "; shift left" : "; shift right");
    Numb *c = dynamic_cast<Numb *>(b->right);
    if (!c) Chyba("bit rotation supported only for constant shift", b);
    int w = velikostTypu(o.lt);
    // A value without bytes has nothing to shift; count it as one byte so
    // that the unrolled shift stays short whatever the constant.
    int maska = (w == 2 ? 16 : 8) - 1;
    int pocet = c->value & maska;
    for (int i = 0; i < pocet; ++i) {
        if (left) {
            EmitInstr("SL0", "s%1X", 2);
            if (w == 2) EmitInstr("SLA", "s%1X", 3);
        } else if (w == 2) {
            EmitInstr("SR0", "s%1X", 3);
            EmitInstr("SRA", "s%1X", 2);
        } else if (w == 1) {
            EmitInstr("SR0", "s%1X", 2);
        }
    }
    b->typ = o.lt;
}

// A call of the runtime routine for the operands' widths and signedness.
void writeMultiply(BinOp *b, const Operands &o) {
    EmitComment("; multiply");
    if (o.n == 0) return;
    // Each mixed routine treats exactly one register pair as signed.
    bool prvniBez = (o.simple ? o.rt : o.lt) & TYP_UNSIGNED;  // the s1:s0 operand
    bool druhyBez = (o.simple ? o.lt : o.rt) & TYP_UNSIGNED;  // the s3:s2 operand
    bool jeden = o.n == 1;
    const char *rutina;
    if (prvniBez && druhyBez) {
        rutina = jeden ? "mult8x8" : "mult16x16";
        (jeden ? Run.mult88 : Run.mult1616) = true;
    } else if (prvniBez) {
        rutina = jeden ? "mult8x7" : "mult15x16";
        (jeden ? Run.mult87 : Run.mult1516) = true;
    } else if (druhyBez) {
        rutina = jeden ? "mult7x8" : "mult16x15";
        (jeden ? Run.mult78 : Run.mult1615) = true;
    } else {
        rutina = jeden ? "mult7x7" : "mult15x15";
        (jeden ? Run.mult77 : Run.mult1515) = true;
    }
    EmitInstr("CALL", "%s", rutina);
    StackCallRoutine(rutina);
    b->typ = sVyslednymTypem(b->typ, TYP_INT, prvniBez && druhyBez);
}

// The unsigned division routine's call; the quotient, or with zbytek the
// remainder, in s2 (s3:s2).
void callDivision(int n, bool zbytek) {
    if (n == 1) {
        EmitInstr("CALL", "div8x8");
        StackCallRoutine("div8x8");
        Run.div88 = true;
        if (zbytek) EmitInstr("LOAD", "s2,s3");
    } else {
        EmitInstr("CALL", "div16x16");
        StackCallRoutine("div16x16");
        Run.div1616 = true;
        if (zbytek) {
            EmitInstr("LOAD", "s2,s4");
            EmitInstr("LOAD", "s3,s5");
        }
    }
}

void writeDivide(BinOp *b, const Operands &o) {
    bool zbytek = b->op == OpModulo;
    int n = o.n;
    EmitComment(zbytek ? "; modulo" : "; divide");
    if (n == 0) return;
    if (!o.simple) {
        // Dividend to s3:s2, divisor to s1:s0.
        EmitInstr("LOAD", "sD,s0");
        EmitInstr("LOAD", "s0,s2");
        EmitInstr("LOAD", "s2,sD");
        if (n == 2) {
            EmitInstr("LOAD", "sD,s1");
            EmitInstr("LOAD", "s1,s3");
            EmitInstr("LOAD", "s3,sD");
        }
    }
    bool levyBez = o.lt & TYP_UNSIGNED;
    bool pravyBez = o.rt & TYP_UNSIGNED;
    if (levyBez && pravyBez) {
        callDivision(n, zbytek);
        b->typ = sVyslednymTypem(b->typ, n == 1 ? TYP_CHAR : TYP_INT, true);
        return;
    }
    // Signed: divide the magnitudes, sD remembers whether to negate.  The
    // sign of a remainder follows the dividend alone.  A magnitude of 128
    // (32768) is a whole unsigned byte (pair) to the routine, and the
    // negated result is cut to the width, as -128 / -1 is.
    EmitInstr("LOAD", "sD,%02X", 0u);
    if (!levyBez) absolutniHodnota(PAIR_S2S3, n, true);
    if (!pravyBez) absolutniHodnota(PAIR_S0S1, n, !zbytek);
    char *q = NewLabel();
    if (n == 1) {
        callDivision(n, zbytek);
    } else {
        // div16x16 counts in sD.
        EmitInstr("SUB", "sF,%02X", 1u);
        EmitInstr("STORE", "sD,(sF)");
        StackMove(1);
        EmitInstr("CALL", "div16x16");
        StackCallRoutine("div16x16");
        Run.div1616 = true;
        EmitInstr("FETCH", "sD,(sF)");
        EmitInstr("ADD", "sF,%02X", 1u);
        StackMove(-1);
        if (zbytek) {
            EmitInstr("LOAD", "s2,s4");
            EmitInstr("LOAD", "s3,s5");
        }
    }
    EmitInstr("TEST", "sD,%02X", 1u);
    EmitInstr("JUMP", "Z,%s", q);
    NegujPar(PAIR_S2S3, n);
    EmitLabel(q);
    b->typ = sVyslednymTypem(b->typ, n == 1 ? TYP_CHAR : TYP_INT, false);
}

// Every operator but comma, call and assignment.
void writeOperator(BinOp *b) {
    if (!b->left || !b->right) {
        std::fflush(out);
        std::fputs("Error at operator input", stderr);
        std::exit(2);
    }
    Operands o = loadOperands(b);
    if (writePointerArithmetic(b, o)) return;
    switch (b->op) {
    case OpPlus:
    case OpMinus: writeAddSubtract(b, o); break;
    case OpAnd:
    case OpOr:
    case OpXor: writeBitwise(b, o); break;
    case OpEqual:
    case OpNotEqual: writeEquality(b, o); break;
    case OpLess:
    case OpGreater:
    case OpLessOrEqual:
    case OpGreaterOrEqual: writeOrdering(b, o); break;
    case OpLogicalOr: writeLogicalOr(b, o); break;
    case OpLogicalAnd: writeLogicalAnd(b, o); break;
    case OpShiftLeft:
    case OpShiftRight: writeShift(b, o); break;
    case OpMultiply: writeMultiply(b, o); break;
    case OpDivide:
    case OpModulo: writeDivide(b, o); break;
    default: break;
    }
}

}  // namespace

void WriteAssignmentOnce(Expr *owner, Deref *target, Operator op, Expr *right) {
    EmitComment("; address computed once");
    target->expr->Translate();
    Node::PUSH(1);
    PrvekNaZasobniku prvek(target);
    int hodnota = vypocti(op, &prvek, right, owner);
    EmitComment("; store by the computed address");
    Node::POP(1);
    owner->typ = Node::CAST(PAIR_S2S3, hodnota, target->typ);
    Node::STORE(PAIR_S2S3, target->typ);
}

void WriteIncrementOnce(Expr *owner, Deref *target, Operator op) {
    Numb jedna(1);
    jedna.copyInfo(owner);
    WriteAssignmentOnce(owner, target, op, &jedna);
}

void BinOp::Translate() {
    StackPlace place(this);
    if (op >= OpMultiplyAssign && op <= OpOrAssign) {
        if (AdresaJednou(this)) {
            WriteAssignmentOnce(this, static_cast<Deref *>(left), prostaOperace(op), right);
            return;
        }
        rewriteCompound(this);
    }
    switch (op) {
    case OpComma: writeComma(this); break;
    case OpCall: writeCall(this); break;
    case OpAssign: writeAssignment(this); break;
    default: writeOperator(this); break;
    }
}
