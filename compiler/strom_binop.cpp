// strom, expression code: BinOp::Translate, the two-operand node.
//
// Compound assignments are first rewritten into plain ones; then comma,
// call, assignment (four ways of storing) and the operator templates.  The
// operand phase leaves the operands in one of two arrangements:
//   simple  (the right operand needs no stack): left in s3:s2, right in s1:s0
//   stacked (otherwise):                        left in s1:s0, right in s3:s2
// and every template below is written for one or both of them.
#include <cstdio>
#include <cstdlib>
#include <unordered_map>

#include "lexan.h"
#include "strom.h"
#include "strom_gen.h"
#include "tabsym.h"

namespace {

const int TYP_UCHAR = TYP_UNSIGNED | TYP_CHAR;  // result of comparisons

// The target that each translated assignment found for its left side.  An
// assignment inside the left side of a compound assignment, ++ or -- (as in
// a[i = 2] += 1) is translated twice, and the second time its left side is
// that target already, which must not be wrapped again.
std::unordered_map<const BinOp *, const Expr *> &nalezeneCile() {
    static std::unordered_map<const BinOp *, const Expr *> cile;
    return cile;
}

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

}  // namespace

void BinOp::Translate() {
    // 1. Compound assignment: x op= y becomes x = x op y.  The new node takes
    //    this node's position so that its diagnostics point at the source.
    if (op >= OpMultiplyAssign && op <= OpOrAssign) {
        BinOp *vypocet = new BinOp(prostaOperace(op), left, right);
        vypocet->copyInfo(this);
        right = vypocet;
        op = OpAssign;
    }

    // 2. Comma.
    if (op == OpComma) {
        if (left) {
            left->Translate();
            typ = left->typ;
        }
        if (right) {
            right->Translate();
            typ = right->typ;
        }
        return;
    }

    // 3. Call.
    if (op == OpCall) {
        if (!left) return;
        Var *fce = dynamic_cast<Var *>(left);
        if (!fce || !(fce->typ & TYP_FUNCTION)) Chyba("called object is not a function", this);
        TypeList *params = paramPromKonst(fce->name);
        if (params) {
            if (!right) Chyba("function is called without defined parameters", this);
            int pocet = params->ParameterCount();
            int argumentu = right->ParameterCount();
            if (argumentu != pocet) {
                char zprava[128];
                std::snprintf(zprava, sizeof zprava,
                              "function with %d parameter(s) is called with %d parameter(s)",
                              pocet, argumentu);
                Chyba(zprava, this);
            }
            // Arguments are pushed last first; the argument chain leans left
            // and the parameter list runs last first, so both are walked together.
            Expr *zbytek = right;
            for (TypeList *p = params; zbytek && p; p = p->next) {
                Expr *argument = zbytek;
                BinOp *carka = dynamic_cast<BinOp *>(zbytek);
                if (carka && carka->op == OpComma) {
                    argument = carka->right;
                    zbytek = carka->left;
                } else {
                    zbytek = nullptr;
                }
                if (!argument) Chyba("empty parameter of function", this);
                argument->Translate();
                CAST(PAIR_S2S3, argument->typ, p->typ);
                PUSH(velikostTypu(p->typ));
            }
        }
        EmitInstr("CALL", "_%s", fce->name);
        if (params) EmitInstr("ADD", "sF,%02X", static_cast<unsigned>(params->SizeCount()));
        typ = typPromKonst(fce->name);
        return;
    }

    // 4. Assignment.
    if (op == OpAssign) {
        if (!right) Chyba("missing right sight of an assignment", this);
        if (!left) Chyba("missing left sight of an assignment", this);
        right->Translate();
        int hodnota = right->typ;
        int s = velikostTypu(hodnota);

        // The target: the address of the left side.  &*p is p itself, so a
        // dereference gives its pointer expression; anything else is wrapped
        // in an address-of node.  The dereference node is not released: the
        // left side of a compound assignment or ++ is shared with the
        // expression that has just been translated.
        Expr *cil;
        Deref *d = dynamic_cast<Deref *>(left);
        auto nalezeny = nalezeneCile().find(this);
        if (nalezeny != nalezeneCile().end() && nalezeny->second == left) {
            cil = left;
        } else if (d && d->expr) {
            cil = d->expr;
        } else {
            Ref *r = new Ref(left);
            r->copyInfo(left);
            cil = r;
        }
        left = cil;
        nalezeneCile()[this] = cil;
        StoreUzel = this;

        if (Ref *r = dynamic_cast<Ref *>(cil)) {
            EmitComment("; store directly");
            RefCil(r);
            int t = r->typ & ~TYP_ARRAY;
            if ((t & TYP_POINTER) && !(hodnota & TYP_POINTER))
                Chyba("pointer can be assigned only by pointer", this);
            typ = CAST(PAIR_S2S3, hodnota, t);
            STOREC(PAIR_S2S3, t, r->adr, t);
            return;
        }
        Var *v = dynamic_cast<Var *>(cil);
        if (v && (v->typ & TYP_ARRAY)) {
            EmitComment("; store directly array");
            int e = v->typ & ~TYP_ARRAY;
            typ = CAST(PAIR_S2S3, hodnota, e);
            STOREC(PAIR_S2S3, e, v->adr, e);
            return;
        }
        if (cil->IsSimple()) {
            EmitComment("; store simple");
            cil->TranslateSimple();
            int e = cil->typ & ~(TYP_POINTER | TYP_ARRAY);
            typ = CAST(PAIR_S2S3, hodnota, e);
            STORE(PAIR_S2S3, e);
            return;
        }
        EmitComment("; store standardly %02X byte(s)", static_cast<unsigned>(s));
        PUSH(s);
        cil->Translate();
        POP(s);
        int e = cil->typ & ~(TYP_POINTER | TYP_ARRAY);
        typ = CAST(PAIR_S0S1, hodnota, e);
        STORE(PAIR_S0S1, e);
        EmitInstr("LOAD", "s2,s0");
        if (velikostTypu(e) == 2) EmitInstr("LOAD", "s3,s1");
        return;
    }

    // 5. Every other operator.
    if (!left || !right) {
        std::fflush(out);
        std::fputs("Error at operator input", stderr);
        std::exit(2);
    }

    left->Translate();
    int lt = left->typ;
    int ln = velikostTypu(lt);
    bool simple = right->IsSimple();
    if (simple) {
        right->TranslateSimple();
        typ = CONV(PAIR_S0S1, right->typ, lt);
        typ = CAST(PAIR_S2S3, lt, typ);
    } else {
        PUSH(ln);
        right->Translate();
        typ = CONV(PAIR_S2S3, right->typ, lt);
        POP(ln);
        typ = CAST(PAIR_S0S1, lt, typ);
    }
    int rt = right->typ;
    int n = velikostTypu(typ);

    // Pointer arithmetic: the pointer is one byte, and an int pointer moves
    // by two bytes per element.
    bool lp = lt & (TYP_POINTER | TYP_ARRAY);
    bool rp = rt & (TYP_POINTER | TYP_ARRAY);
    if (lp || rp) {
        switch (op) {
        case OpPlus:
            if (lp && rp) Chyba("two pointers can not be added", this);
            if (lp) {
                if (jeKratky(lt)) EmitInstr("ADD", simple ? "s0,s0" : "s2,s2");
                EmitInstr("ADD", "s2,s0");
                typ = lt;
            } else {
                if (jeKratky(rt)) EmitInstr("ADD", simple ? "s2,s2" : "s0,s0");
                EmitInstr("ADD", "s2,s0");
                typ = rt;
            }
            return;
        case OpMinus:
            if (!lp) Chyba("operation variable minus pointer is not possible", this);
            if (rp) {
                // A difference of element addresses is only an element count
                // when both sides count in elements of one size.
                if (velikostTypu(lt & TYP_BASE) != velikostTypu(rt & TYP_BASE))
                    Chyba("pointers of different type can not be subtracted ", this);
            } else if (jeKratky(lt)) {
                EmitInstr("ADD", simple ? "s0,s0" : "s2,s2");
            }
            if (simple) {
                EmitInstr("SUB", "s2,s0");
            } else {
                EmitInstr("SUB", "s0,s2");
                EmitInstr("LOAD", "s2,s0");
            }
            if (rp) {
                if (jeKratky(lt)) EmitInstr("SR0", "s2");
                typ = TYP_UCHAR;
            } else {
                typ = lt;
            }
            return;
        case OpLess:
        case OpLessOrEqual:
        case OpGreater:
        case OpGreaterOrEqual:
        case OpEqual:
        case OpLogicalOr:
        case OpLogicalAnd:
            break;
        default:
            Chyba("unsupported operation with pointer", this);
        }
    }

    switch (op) {
    case OpPlus:
    case OpMinus:
        komentarOperandu(left, op == OpPlus ? "plus" : "minus", right);
        if (op == OpPlus || simple) {
            if (n >= 1) EmitInstr(op == OpPlus ? "ADD" : "SUB", "s2,s0");
            if (n == 2) EmitInstr(op == OpPlus ? "ADDCY" : "SUBCY", "s3,s1");
        } else {
            if (n >= 1) EmitInstr("SUB", "s0,s2");
            if (n == 2) EmitInstr("SUBCY", "s1,s3");
            if (n >= 1) EmitInstr("LOAD", "s2,s0");
            if (n == 2) EmitInstr("LOAD", "s3,s1");
        }
        break;

    case OpAnd:
    case OpOr:
    case OpXor: {
        const char *m = op == OpAnd ? "AND" : op == OpOr ? "OR" : "XOR";
        EmitComment(op == OpAnd ? "; and" : op == OpOr ? "; or" : "; xor");
        if (n >= 1) EmitInstr(m, "s2,s0");
        if (n == 2) EmitInstr(m, "s3,s1");
        break;
    }

    case OpEqual:
    case OpNotEqual: {
        char *l1 = NewLabel();
        char *l2 = nullptr;
        EmitComment(op == OpEqual ? "; ==" : "; !=");
        if (n >= 1) EmitInstr("XOR", "s2,s0");
        if (n == 2) {
            l2 = NewLabel();
            EmitInstr("JUMP", "NZ,%s", l2);
            EmitInstr("XOR", "s3,s1");
        }
        EmitInstr("JUMP", "Z,%s", l1);
        if (l2) EmitLabel(l2);
        EmitInstr("LOAD", "s2,%02X", 1u);
        EmitLabel(l1);
        if (op == OpEqual) EmitInstr("XOR", "s2,%02X", 1u);
        typ = TYP_UCHAR;
        break;
    }

    case OpLess:
    case OpGreater:
    case OpLessOrEqual:
    case OpGreaterOrEqual: {
        // left - right borrows exactly when left < right (unsigned), and
        // right - left when left > right; <= and >= invert > and <.
        bool mensi = op == OpLess || op == OpGreaterOrEqual;
        EmitComment(op == OpLess ? "; less " : op == OpGreater ? "; greater "
                    : op == OpLessOrEqual ? "; less or equal" : "; less");
        bool levaMinusPrava = mensi == simple;  // s2 - s0 when true
        if (n >= 1) EmitInstr("SUB", levaMinusPrava ? "s2,s0" : "s0,s2");
        if (n == 2) EmitInstr("SUBCY", levaMinusPrava ? "s3,s1" : "s1,s3");
        EmitInstr("SLA", "s2");
        EmitInstr("AND", "s2,%02X", 1u);
        if (op == OpLessOrEqual || op == OpGreaterOrEqual) EmitInstr("XOR", "s2,%02X", 1u);
        typ = TYP_UCHAR;
        break;
    }

    case OpLogicalOr: {
        char *l = NewLabel();
        EmitComment("; logical or");
        if (n >= 1) EmitInstr("OR", "s2,s0");
        if (n == 2) {
            EmitInstr("OR", "s3,s2");
            EmitInstr("OR", "s3,s1");
        }
        EmitInstr("JUMP", "Z,%s", l);
        EmitInstr("LOAD", "s2,%02X", 1u);
        EmitLabel(l);
        typ = TYP_UCHAR;
        break;
    }

    case OpLogicalAnd: {
        char *l = NewLabel();
        EmitComment("; logical and");
        if (n >= 1) EmitInstr("OR", "s2,s2");
        if (n == 2) EmitInstr("OR", "s2,s3");
        EmitInstr("JUMP", "Z,%s", l);
        EmitInstr("LOAD", "s2,%02X", 0u);
        if (n >= 1) EmitInstr("OR", "s0,s0");
        if (n == 2) EmitInstr("OR", "s0,s1");
        EmitInstr("JUMP", "Z,%s", l);
        EmitInstr("LOAD", "s2,%02X", 1u);
        EmitLabel(l);
        typ = TYP_UCHAR;
        break;
    }

    case OpShiftLeft:
    case OpShiftRight: {
        EmitComment(op == OpShiftLeft ? "; shift left" : "; shift right");
        Numb *c = dynamic_cast<Numb *>(right);
        if (!c) Chyba("bit rotation supported only for constant shift", this);
        int w = velikostTypu(lt);
        // A value without bytes has nothing to shift; count it as one byte so
        // that the unrolled shift stays short whatever the constant.
        int maska = (w == 2 ? 16 : 8) - 1;
        int pocet = c->value & maska;
        for (int i = 0; i < pocet; ++i) {
            if (op == OpShiftLeft) {
                EmitInstr("SL0", "s%1X", 2);
                if (w == 2) EmitInstr("SLA", "s%1X", 3);
            } else if (w == 2) {
                EmitInstr("SR0", "s%1X", 3);
                EmitInstr("SRA", "s%1X", 2);
            } else if (w == 1) {
                EmitInstr("SR0", "s%1X", 2);
            }
        }
        typ = lt;
        break;
    }

    case OpMultiply: {
        EmitComment("; multiply");
        if (n == 0) break;
        // Each mixed routine treats exactly one register pair as signed.
        bool prvniBez = (simple ? rt : lt) & TYP_UNSIGNED;   // the s1:s0 operand
        bool druhyBez = (simple ? lt : rt) & TYP_UNSIGNED;   // the s3:s2 operand
        const char *rutina;
        if (prvniBez && druhyBez) {
            rutina = n == 1 ? "mult8x8" : "mult16x16";
            (n == 1 ? mult88 : mult1616) = true;
        } else if (prvniBez) {
            rutina = n == 1 ? "mult8x7" : "mult15x16";
            (n == 1 ? mult87 : mult1516) = true;
        } else if (druhyBez) {
            rutina = n == 1 ? "mult7x8" : "mult16x15";
            (n == 1 ? mult78 : mult1615) = true;
        } else {
            rutina = n == 1 ? "mult7x7" : "mult15x15";
            (n == 1 ? mult77 : mult1515) = true;
        }
        EmitInstr("CALL", "%s", rutina);
        typ = sVyslednymTypem(typ, TYP_INT, prvniBez && druhyBez);
        break;
    }

    case OpDivide:
    case OpModulo: {
        bool zbytek = op == OpModulo;
        EmitComment(zbytek ? "; modulo" : "; divide");
        if (n == 0) break;
        if (!simple) {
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
        bool levyBez = lt & TYP_UNSIGNED;
        bool pravyBez = rt & TYP_UNSIGNED;
        if (levyBez && pravyBez) {
            if (n == 1) {
                EmitInstr("CALL", "div8x8");
                div88 = true;
                if (zbytek) EmitInstr("LOAD", "s2,s3");
                typ = sVyslednymTypem(typ, TYP_CHAR, true);
            } else {
                EmitInstr("CALL", "div16x16");
                div1616 = true;
                if (zbytek) {
                    EmitInstr("LOAD", "s2,s4");
                    EmitInstr("LOAD", "s3,s5");
                }
                typ = sVyslednymTypem(typ, TYP_INT, true);
            }
            break;
        }
        // Signed: divide the magnitudes, sD remembers whether to negate.  The
        // sign of a remainder follows the dividend alone.
        EmitInstr("LOAD", "sD,%02X", 0u);
        if (!levyBez) absolutniHodnota(PAIR_S2S3, n, true);
        if (!pravyBez) absolutniHodnota(PAIR_S0S1, n, !zbytek);
        char *q = NewLabel();
        if (n == 1) {
            EmitInstr("CALL", "div8x8");
            div88 = true;
            if (zbytek) EmitInstr("LOAD", "s2,s3");
            EmitInstr("AND", "s2,%02X", 0x7Fu);
        } else {
            // div16x16 counts in sD.
            EmitInstr("SUB", "sF,%02X", 1u);
            EmitInstr("STORE", "sD,(sF)");
            EmitInstr("CALL", "div16x16");
            div1616 = true;
            EmitInstr("FETCH", "sD,(sF)");
            EmitInstr("ADD", "sF,%02X", 1u);
            if (zbytek) {
                EmitInstr("LOAD", "s2,s4");
                EmitInstr("LOAD", "s3,s5");
            }
            EmitInstr("AND", "s3,%02X", 0x7Fu);
        }
        EmitInstr("TEST", "sD,%02X", 1u);
        EmitInstr("JUMP", "Z,%s", q);
        NegujPar(PAIR_S2S3, n);
        EmitLabel(q);
        typ = sVyslednymTypem(typ, n == 1 ? TYP_CHAR : TYP_INT, false);
        break;
    }

    default:
        break;
    }
}
