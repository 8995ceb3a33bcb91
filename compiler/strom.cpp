// strom: node classes, their constructors, destructors and text forms, the
// label generator, identifier resolution and the text-emitting helpers.
#include "strom.h"

#include <cstdarg>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "lexan.h"
#include "strom_gen.h"
#include "tabsym.h"
#include "vstup.h"

// ---------------------------------------------------------------- helpers

namespace {

char *copyText(const char *text) {
    if (!text) text = "";
    size_t n = std::strlen(text);
    char *copy = new char[n + 1];
    std::memcpy(copy, text, n + 1);
    return copy;
}

// Identifiers are held in fixed fields; the lexer never delivers longer ones,
// but a caller's longer text is cut rather than overrun.
void copyName(char (&dst)[NAME_LEN], const char *src) {
    if (!src) src = "";
    size_t n = std::strlen(src);
    if (n > NAME_LEN - 1) n = NAME_LEN - 1;
    std::memcpy(dst, src, n);
    dst[n] = '\0';
}

void printOperand(Expr *e) {
    if (e) e->print();
}

// Sequences (StatmList cells chained through rest, StackSync nodes through
// statm) are as long as a function body; release them in a loop so that
// their length does not decide the depth of recursion.
void releaseSequence(Statm *s) {
    while (s) {
        Statm *next;
        if (auto *l = dynamic_cast<StatmList *>(s)) {
            next = l->rest;
            l->rest = nullptr;
        } else if (auto *ss = dynamic_cast<StackSync *>(s)) {
            next = ss->statm;
            ss->statm = nullptr;
        } else {
            next = nullptr;
        }
        delete s;
        s = next;
    }
}

}  // namespace

char *NewLabel() {
    char buf[32];
    std::snprintf(buf, sizeof buf, "label_%d", Run.lbl++);
    // Labels are handed out for the rest of the run and nobody releases
    // them; the store keeps them in hand until the process ends.
    static std::vector<std::unique_ptr<char[]>> *labels = new std::vector<std::unique_ptr<char[]>>;
    labels->emplace_back(copyText(buf));
    return labels->back().get();
}

Expr *VarOrConst(const char *name) {
    int adr = 0;
    switch (idPromKonst(name, &adr)) {
    case PROM:
        return new Var(name, adr, typPromKonst(name));
    case KONST:
        return new Numb(adr);
    default: {
        std::string msg = std::string("var or const \"") + name + "\" is not declared";
        Chyba(msg.c_str());
    }
    }
}

void EmitInstr(const char *mnemonic) {
    std::fprintf(out, "        %s\n", mnemonic);
}

void EmitInstr(const char *mnemonic, const char *operandsFmt, ...) {
    if (std::strcmp(mnemonic, "ADDCY") == 0 || std::strcmp(mnemonic, "SUBCY") == 0)
        std::fprintf(out, "        %s    ", mnemonic);
    else
        std::fprintf(out, "        %-8s", mnemonic);
    va_list ap;
    va_start(ap, operandsFmt);
    std::vfprintf(out, operandsFmt, ap);
    va_end(ap);
    std::fputc('\n', out);
}

void EmitComment(const char *fmt, ...) {
    std::fputs("        ", out);
    va_list ap;
    va_start(ap, fmt);
    std::vfprintf(out, fmt, ap);
    va_end(ap);
    std::fputc('\n', out);
}

void EmitLabel(const char *label) {
    std::fprintf(out, "%s:\n", label);
}

void EmitText(const char *fmt, ...) {
    va_list ap;
    va_start(ap, fmt);
    std::vfprintf(out, fmt, ap);
    va_end(ap);
}

// ---------------------------------------------------------------- Node

Node::Node() : line(CisloRadku), file(SdileneJmeno()) {}

Node::~Node() {}

void Node::print() {
    std::fputc('\n', out);
}

void Node::copyInfo(const Node *other) {
    if (!other || other == this) return;
    file = other->file;
    line = other->line;
}

Expr::Expr() : typ(0), adr(0) {}

void Expr::print() {
    std::fputc('\n', out);
}

// ---------------------------------------------------------------- program

Prog::Prog(FunctList *functions) : functions(functions) {}

Prog::~Prog() {
    delete functions;
}

void Prog::print() {
    std::fputs("prog ", out);
    if (functions) functions->print();
}

FunctList::FunctList(const char *name, Statm *body, Funct *next) : body(body), next(next) {
    copyName(this->name, name);
}

FunctList::~FunctList() {
    delete body;
    // A program has one item per function; release the chain in a loop so
    // that the number of items does not decide the depth of recursion.
    Funct *rest = next;
    while (auto *item = dynamic_cast<FunctList *>(rest)) {
        rest = item->next;
        item->next = nullptr;
        delete item;
    }
    delete rest;
}

void FunctList::print() {
    for (Funct *f = this; f;) {
        auto *item = dynamic_cast<FunctList *>(f);
        if (!item) {
            f->print();
            break;
        }
        std::fprintf(out, "fn %s{", item->name);
        if (item->body) item->body->print();
        std::fputs("} ", out);
        f = item->next;
    }
}

// ---------------------------------------------------------------- statements
//
// The text forms of statements never reach the assembler output; they exist
// for reading trees in tests and while debugging, in a compact notation:
// "e;" for an expression statement, "{...}" for a sequence, "sync(N)" for a
// stack adjustment and keyword forms for the rest.

Empty::Empty() {}

void Empty::print() {}

StatmList::StatmList(Statm *first, Statm *rest) : first(first), rest(rest) {}

StatmList::~StatmList() {
    delete first;
    releaseSequence(rest);
}

void StatmList::print() {
    std::fputc('{', out);
    Statm *s = this;
    bool firstItem = true;
    while (s) {
        auto *cell = dynamic_cast<StatmList *>(s);
        Statm *item = cell ? cell->first : s;
        if (item && !dynamic_cast<Empty *>(item)) {
            if (!firstItem) std::fputc(' ', out);
            item->print();
            firstItem = false;
        }
        s = cell ? cell->rest : nullptr;
    }
    std::fputc('}', out);
}

VyrazStat::VyrazStat(Expr *expr) : expr(expr) {}

VyrazStat::~VyrazStat() {
    delete expr;
}

void VyrazStat::print() {
    printOperand(expr);
    std::fputc(';', out);
}

StackSync::StackSync(int adjust, Statm *statm) : statm(statm), adjust(adjust) {}

StackSync::~StackSync() {
    releaseSequence(statm);
}

void StackSync::print() {
    std::fprintf(out, "sync(%d)", adjust);
    if (statm && !dynamic_cast<Empty *>(statm)) {
        std::fputc(' ', out);
        statm->print();
    }
}

If::If(Expr *cond, Statm *thenStatm, Statm *elseStatm)
    : cond(cond), thenStatm(thenStatm), elseStatm(elseStatm) {}

If::~If() {
    delete cond;
    delete thenStatm;
    delete elseStatm;
}

void If::print() {
    std::fputs("if(", out);
    printOperand(cond);
    std::fputs(") ", out);
    if (thenStatm) thenStatm->print();
    if (elseStatm) {
        std::fputs(" else ", out);
        elseStatm->print();
    }
}

For::For(Expr *init, Expr *cond, Expr *step, Statm *body)
    : init(init), cond(cond), step(step), body(body) {}

For::~For() {
    delete init;
    delete cond;
    delete step;
    delete body;
}

void For::print() {
    std::fputs("for(", out);
    printOperand(init);
    std::fputc(';', out);
    printOperand(cond);
    std::fputc(';', out);
    printOperand(step);
    std::fputs(") ", out);
    if (body) body->print();
}

While::While(Expr *cond, Statm *body) : cond(cond), body(body) {}

While::~While() {
    delete cond;
    delete body;
}

void While::print() {
    std::fputs("while(", out);
    printOperand(cond);
    std::fputs(") ", out);
    if (body) body->print();
}

DoWhile::DoWhile(Expr *cond, Statm *body) : cond(cond), body(body) {}

DoWhile::~DoWhile() {
    delete cond;
    delete body;
}

void DoWhile::print() {
    std::fputs("do ", out);
    if (body) body->print();
    std::fputs(" while(", out);
    printOperand(cond);
    std::fputc(')', out);
}

Return::Return(Expr *expr) : expr(expr) {}

Return::~Return() {
    delete expr;
}

void Return::print() {
    std::fputs("return", out);
    if (expr) {
        std::fputc(' ', out);
        expr->print();
    }
    std::fputc(';', out);
}

Break::Break(int adjust) : adjust(adjust) {}

void Break::print() {
    if (adjust)
        std::fprintf(out, "break(%d);", adjust);
    else
        std::fputs("break;", out);
}

Continue::Continue(int adjust) : adjust(adjust) {}

void Continue::print() {
    if (adjust)
        std::fprintf(out, "continue(%d);", adjust);
    else
        std::fputs("continue;", out);
}

Case::Case(Numb *label, Statm *body, Case *next) : label(label), body(body), next(next) {}

Case::~Case() {
    delete label;
    delete body;
    // A switch may have many cases; release the chain in a loop.
    Case *rest = next;
    while (rest) {
        Case *after = rest->next;
        rest->next = nullptr;
        delete rest;
        rest = after;
    }
}

void Case::print() {
    for (Case *c = this; c; c = c->next) {
        if (c != this) std::fputc(' ', out);
        if (c->label) {
            std::fputs("case ", out);
            c->label->print();
        } else {
            std::fputs("default", out);
        }
        std::fputc(':', out);
        if (c->body && !dynamic_cast<Empty *>(c->body)) {
            std::fputc(' ', out);
            c->body->print();
        }
    }
}

Switch::Switch(Expr *expr, Case *cases) : expr(expr), cases(cases) {}

Switch::~Switch() {
    delete expr;
    delete cases;
}

void Switch::print() {
    std::fputs("switch(", out);
    printOperand(expr);
    std::fputs(") {", out);
    if (cases) cases->print();
    std::fputc('}', out);
}

InlineAsm::InlineAsm(const char *text) : text(copyText(text)) {}

InlineAsm::~InlineAsm() {
    delete[] text;
}

void InlineAsm::print() {
    std::fputs("asm{...}", out);
}

Irq::Irq(bool enable) : enable(enable) {}

void Irq::print() {
    std::fputs(enable ? "IRQ_ON;" : "IRQ_OFF;", out);
}

// ---------------------------------------------------------------- expressions

// The constant type rule: 0..255 unsigned char, -128..-1 signed char, every
// other value a two-byte int (unsigned when not negative).
Numb::Numb(int value) : value(value) {
    typ = TYP_CONST;
    if (value >= 0)
        typ |= TYP_UNSIGNED | (value <= 255 ? TYP_CHAR : TYP_INT);
    else
        typ |= value >= -128 ? TYP_CHAR : TYP_INT;
}

void Numb::print() {
    std::fprintf(out, "%d", value);
}

Var::Var(const char *name, int adr, int typ) {
    copyName(this->name, name);
    this->adr = adr;
    this->typ = typ;
}

void Var::print() {
    std::fputs(name, out);
}

Type::Type(int typ, Expr *expr) : expr(expr) {
    this->typ = typ;
}

Type::~Type() {
    delete expr;
}

void Type::print() {
    std::fprintf(out, "(cast %d)", typ);
}

BinOp::BinOp(Operator op, Expr *left, Expr *right) : op(op), left(left), right(right) {
    typ = TYP_CONST;
}

BinOp::~BinOp() {
    delete left;
    delete right;
}

void BinOp::print() {
    const char *sym;
    switch (op) {
    case OpMultiply: sym = "*"; break;
    case OpDivide: sym = "/"; break;
    case OpPlus: sym = "+"; break;
    case OpMinus: sym = "-"; break;
    case OpEqual: sym = "=="; break;
    case OpNotEqual: sym = "!="; break;
    case OpAnd: sym = "&"; break;
    case OpXor: sym = "^"; break;
    case OpOr: sym = "|"; break;
    case OpComma: sym = ","; break;
    case OpAssign: sym = "="; break;
    default: sym = "@"; break;
    }
    std::fputc('(', out);
    if (left) left->print(); else std::fputc('#', out);
    std::fprintf(out, ")%s(", sym);
    if (right) right->print(); else std::fputc('#', out);
    std::fputc(')', out);
}

// The one-operand nodes differ only in their class and text form.
#define UNARY_NODE(Class, before, after)          \
    Class::Class(Expr *expr) : expr(expr) {}      \
    Class::~Class() { delete expr; }              \
    void Class::print() {                         \
        std::fputs(before, out);                  \
        printOperand(expr);                       \
        std::fputs(after, out);                   \
    }

UNARY_NODE(UnMinus, " -(", ") ")
UNARY_NODE(BitNeg, " ~(", ") ")
UNARY_NODE(LogNeg, " !(", ") ")
UNARY_NODE(Deref, " *(", ") ")
UNARY_NODE(Ref, " &(", ") ")
UNARY_NODE(PrefixPlus, " ++(", ") ")
UNARY_NODE(PrefixMinus, " --(", ") ")
UNARY_NODE(PostfixPlus, " (", ")++ ")
UNARY_NODE(PostfixMinus, " (", ")-- ")

#undef UNARY_NODE
