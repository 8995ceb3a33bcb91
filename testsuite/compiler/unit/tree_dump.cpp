/*
 * Renders a syntax tree as text for test comparisons, naming each two-operand operator by its
 * source token. dump tries the node classes one after another with dynamic_cast, and the first
 * match decides the form. Every nested node goes back through dump, so operators deep inside
 * statements are named too. operatorName supplies the tokens. The small helpers settle how absent
 * parts print: "#" for a missing node or operand of a two-operand node, and nothing for other
 * missing expressions and statements. Nothing is kept between calls.
 */
#include "tree_dump.h"

#include <cstdio>

namespace stromtest {

// A code with no case here, such as 19 in the test table, comes out as "?19".
std::string operatorName(int op) {
    switch (op) {
    case OpMultiply: return "*";
    case OpDivide: return "/";
    case OpModulo: return "%";
    case OpPlus: return "+";
    case OpMinus: return "-";
    case OpShiftLeft: return "<<";
    case OpShiftRight: return ">>";
    case OpLess: return "<";
    case OpLessOrEqual: return "<=";
    case OpGreater: return ">";
    case OpGreaterOrEqual: return ">=";
    case OpEqual: return "==";
    case OpNotEqual: return "!=";
    case OpAnd: return "&";
    case OpXor: return "^";
    case OpOr: return "|";
    case OpLogicalOr: return "||";
    case OpLogicalAnd: return "&&";
    case OpComma: return ",";
    case OpAssign: return "=";
    case OpMultiplyAssign: return "*=";
    case OpDivideAssign: return "/=";
    case OpModuloAssign: return "%=";
    case OpPlusAssign: return "+=";
    case OpMinusAssign: return "-=";
    case OpShiftLeftAssign: return "<<=";
    case OpShiftRightAssign: return ">>=";
    case OpAndAssign: return "&=";
    case OpXorAssign: return "^=";
    case OpOrAssign: return "|=";
    case OpCall: return "call";
    }
    return "?" + std::to_string(op);
}

namespace {

// An operand of a two-operand node: "#" when absent, as print writes it.
std::string operand(Expr *e) { return e ? dump(e) : "#"; }

// Any other expression: nothing when absent, as print writes it.
std::string expr(Expr *e) { return e ? dump(e) : ""; }

// A statement's own text; nothing for an absent one or for Empty.
std::string statm(Statm *s) { return s ? dump(s) : ""; }

// A null statement and an Empty one both count as empty, so lists and case bodies leave them out.
bool isEmpty(Statm *s) { return !s || dynamic_cast<Empty *>(s); }

// An absent operand leaves the markers empty, giving " -() ".
std::string unary(const char *before, Expr *e, const char *after) {
    return before + expr(e) + after;
}

// The stack adjustment shows only when nonzero: "break(2);" against "break;".
std::string adjusted(const char *word, int adjust) {
    return adjust ? std::string(word) + "(" + std::to_string(adjust) + ");" : std::string(word) + ";";
}

// Walks the chain from first through next, with one space between entries. A body is added only
// when not empty, giving for example "case 1: {(h)call(#);} default:".
std::string cases(Case *first) {
    std::string s;
    for (Case *c = first; c; c = c->next) {
        if (c != first) s += ' ';
        s += c->label ? "case " + dump(c->label) : "default";
        s += ':';
        if (!isEmpty(c->body)) s += ' ' + dump(c->body);
    }
    return s;
}

}  // namespace

// A null node is "#", and a class with no branch below ends as "?node".
std::string dump(Node *n) {
    if (!n) return "#";
    // expressions
    if (auto *x = dynamic_cast<Numb *>(n)) return std::to_string(x->value);
    if (auto *x = dynamic_cast<Var *>(n)) return x->name;
    // The type word goes out as four hexadecimal digits, so 0x2402 gives "(cast 2402)(x)".
    if (auto *x = dynamic_cast<Type *>(n)) {
        char typ[16];
        std::snprintf(typ, sizeof typ, "%04X", static_cast<unsigned>(x->typ));
        return std::string("(cast ") + typ + ")(" + expr(x->expr) + ")";
    }
    if (auto *x = dynamic_cast<BinOp *>(n))
        return "(" + operand(x->left) + ")" + operatorName(x->op) + "(" + operand(x->right) + ")";
    if (auto *x = dynamic_cast<UnMinus *>(n)) return unary(" -(", x->expr, ") ");
    if (auto *x = dynamic_cast<BitNeg *>(n)) return unary(" ~(", x->expr, ") ");
    if (auto *x = dynamic_cast<LogNeg *>(n)) return unary(" !(", x->expr, ") ");
    if (auto *x = dynamic_cast<Deref *>(n)) return unary(" *(", x->expr, ") ");
    if (auto *x = dynamic_cast<Ref *>(n)) return unary(" &(", x->expr, ") ");
    if (auto *x = dynamic_cast<PrefixPlus *>(n)) return unary(" ++(", x->expr, ") ");
    if (auto *x = dynamic_cast<PrefixMinus *>(n)) return unary(" --(", x->expr, ") ");
    if (auto *x = dynamic_cast<PostfixPlus *>(n)) return unary(" (", x->expr, ")++ ");
    if (auto *x = dynamic_cast<PostfixMinus *>(n)) return unary(" (", x->expr, ")-- ");

    // statements
    if (dynamic_cast<Empty *>(n)) return "";
    // Follows rest while it is a StatmList, and any other rest is taken as the last item. Empty
    // items are skipped without adding a separating space.
    if (auto *x = dynamic_cast<StatmList *>(n)) {
        std::string s = "{";
        bool firstItem = true;
        for (Statm *cell = x; cell;) {
            auto *list = dynamic_cast<StatmList *>(cell);
            Statm *item = list ? list->first : cell;
            if (!isEmpty(item)) {
                if (!firstItem) s += ' ';
                s += dump(item);
                firstItem = false;
            }
            cell = list ? list->rest : nullptr;
        }
        return s + "}";
    }
    if (auto *x = dynamic_cast<VyrazStat *>(n)) return expr(x->expr) + ";";
    // A sync with an empty statement writes only "sync(N)", as in "sync(0)".
    if (auto *x = dynamic_cast<StackSync *>(n))
        return "sync(" + std::to_string(x->adjust) + ")" + (isEmpty(x->statm) ? "" : " " + dump(x->statm));
    // Any non-null else is written, so an Empty else still leaves " else " in the text.
    if (auto *x = dynamic_cast<If *>(n))
        return "if(" + expr(x->cond) + ") " + statm(x->thenStatm) +
               (x->elseStatm ? " else " + statm(x->elseStatm) : "");
    if (auto *x = dynamic_cast<For *>(n))
        return "for(" + expr(x->init) + ";" + expr(x->cond) + ";" + expr(x->step) + ") " + statm(x->body);
    if (auto *x = dynamic_cast<While *>(n)) return "while(" + expr(x->cond) + ") " + statm(x->body);
    if (auto *x = dynamic_cast<DoWhile *>(n))
        return "do " + statm(x->body) + " while(" + expr(x->cond) + ")";
    if (auto *x = dynamic_cast<Return *>(n)) return x->expr ? "return " + dump(x->expr) + ";" : "return;";
    if (auto *x = dynamic_cast<Break *>(n)) return adjusted("break", x->adjust);
    if (auto *x = dynamic_cast<Continue *>(n)) return adjusted("continue", x->adjust);
    if (auto *x = dynamic_cast<Case *>(n)) return cases(x);
    if (auto *x = dynamic_cast<Switch *>(n)) return "switch(" + expr(x->expr) + ") {" + cases(x->cases) + "}";
    if (dynamic_cast<InlineAsm *>(n)) return "asm{...}";
    if (auto *x = dynamic_cast<Irq *>(n)) return x->enable ? "IRQ_ON;" : "IRQ_OFF;";

    // program
    if (auto *x = dynamic_cast<Prog *>(n)) return "prog " + (x->functions ? dump(x->functions) : "");
    // Stops at the first item in the chain that is not a FunctList; each item written ends with a
    // space.
    if (auto *x = dynamic_cast<FunctList *>(n)) {
        std::string s;
        for (Funct *f = x; f;) {
            auto *item = dynamic_cast<FunctList *>(f);
            if (!item) break;
            s += "fn " + std::string(item->name) + "{" + statm(item->body) + "} ";
            f = item->next;
        }
        return s;
    }
    return "?node";
}

}  // namespace stromtest
