// Recursive-descent parser. The upper half reads declarations and
// statements, entering every declaration into the symbol table as it goes;
// the lower half reads expressions. Both build the syntax tree.
#include "parser.h"

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "strom.h"
#include "tabsym.h"
#include "vstup.h"

int ActStartStack = 0;
int ActEndStack = 0;

namespace {

// Loops and switches around the statement being read, so that a break or
// continue without a target is refused here instead of jumping nowhere.
int PocetCyklu = 0;
int PocetSwitchu = 0;

// True while the items of a case body are read outside any block of their
// own: locals declared there would belong to the scope around the switch,
// and every path through the switch would free them differently.
bool VTeleCase = false;

// The reader's position where a construct starts, for its node, which is
// made only once the whole construct is read (and would otherwise stand
// where the reader is then).
class Zacatek {
public:
    Zacatek() : line(CisloRadku), file(SdileneJmeno()) {}
    template <class N>
    N *umisti(N *node) const {
        node->line = line;
        node->file = file;
        return node;
    }

private:
    int line;
    const char *file;
};

// Depth of nested statements, and of nested expression operands.
int ZanoreniStat = 0;
int ZanoreniVyraz = 0;

class Hloubka {
public:
    Hloubka(int &counter, const char *message) : counter_(counter) {
        if (++counter_ > MAX_ZANORENI) Chyba(message);
    }
    ~Hloubka() { --counter_; }
    Hloubka(const Hloubka &) = delete;
    Hloubka &operator=(const Hloubka &) = delete;

private:
    int &counter_;
};

// Sets a flag for the lifetime of the guard and restores it afterwards.
template <typename T>
class Nastav {
public:
    Nastav(T &var, T value) : var_(var), saved_(var) { var_ = value; }
    ~Nastav() { var_ = saved_; }
    Nastav(const Nastav &) = delete;
    Nastav &operator=(const Nastav &) = delete;

private:
    T &var_;
    T saved_;
};

// Folds an expression that must be a constant: the constant, or nothing
// when the expression is absent or does not fold to one (then it is
// released).
Numb *Konstanta(Expr *e) {
    if (!e) return nullptr;
    e = e->Optimize();
    Numb *n = dynamic_cast<Numb *>(e);
    if (!n) delete e;
    return n;
}

// The same when only the value is wanted.
bool Konstanta(Expr *e, int *value) {
    Numb *n = Konstanta(e);
    if (!n) return false;
    *value = n->Value();
    delete n;
    return true;
}

// Builds StatmList(item1, StatmList(item2, ... StatmList(itemN, none))).
Statm *Retez(const std::vector<Statm *> &items) {
    Statm *list = nullptr;
    for (size_t i = items.size(); i-- > 0;) list = new StatmList(items[i], list);
    return list;
}

// The items of a block or function body. Their locals belong to the block,
// also when it stands in a case body.
Statm *PolozkyBloku() {
    Nastav<bool> mimoCase(VTeleCase, false);
    return BlockItemList();
}

Statm *AsmBlok();
Statm *TeloFce(int t, const char *name, bool fileLevel, bool first);

// ---------------------------------------------------------------- declarations

// Stars of a declarator: each one makes the type a pointer.
int Hvezdicky(int t, const char *constMessage) {
    while (Symb == STAR) {
        if (t & TYP_CONST) Chyba(constMessage);
        if (t & TYP_POINTER) Chyba("pointer to pointer is not supported");
        t |= TYP_POINTER;
        CtiSymb();
    }
    return t;
}

// Result of a declarator list: the statements that locals produce, and a
// function definition's name and body.
struct Deklarace {
    Statm *statm = nullptr;
    bool definice = false;
    char name[MAX_IDENT + 1] = "";
    Statm *body = nullptr;
};

// Reads the declarators of one declaration, one after the other:
//   declarator = { "*" } IDENT ( "[" AssignExpr "]" | "=" AssignExpr
//                               | "(" parameters ")" ( "{" body "}" | ";" ) | )
//   DeklVar = declarator { "," declarator } ";"
Deklarace DeklVar(int typ, bool fileLevel) {
    // What each declarator adds around the statements of the ones after it.
    struct Obal {
        bool wrap;          // a frame local: StackSync(sync, ...)
        int sync;
        Zacatek declared;   // where it was declared, for a data-stack message
        Statm *assign;      // its initialising assignment, if any
    };
    std::vector<Obal> obaly;
    Deklarace d;
    for (bool first = true;; first = false) {
        int t = Hvezdicky(typ, "poiter to constant is not supported ");
        char name[MAX_IDENT + 1];
        Srovnani_IDENT(name);
        if (Symb == LPAREN) {
            d.body = TeloFce(t, name, fileLevel, first);
            if (d.body) {
                d.definice = true;
                std::strcpy(d.name, name);
            }
            break;  // the function's body or ";" ends the list
        }
        bool local = (t & TYP_LOCAL) != 0;
        if (local && !(t & TYP_CONST) && VTeleCase)
            Chyba("local variable in case must be declared inside a block");
        Obal o{local, 0, Zacatek(), nullptr};
        int value = 0;
        if (Symb == LBRACKET) {
            if (t & TYP_POINTER) Chyba("array of pointers is not supported");
            if (t & TYP_CONST) Chyba("array of constants is not supported");
            CtiSymb();
            if (!Konstanta(AssignExpr(), &value))
                Chyba("size of an array must be constant in declaration");
            deklPole(name, t | TYP_ARRAY, value);
            Srovnani(RBRACKET);
        } else if (Symb == ASSIGN) {
            CtiSymb();
            Expr *e = AssignExpr();
            if (t & TYP_CONST) {
                if (!Konstanta(e, &value))
                    Chyba("assignment to constant in declaration must be constant");
                deklKonst(name, t, value);
                o.wrap = false;
            } else if (t & TYP_STATIC) {
                if (!Konstanta(e, &value))
                    Chyba("static variables can be initialized only by constant!");
                deklProm(name, t, true, value, nullptr);
            } else {
                if (e) e = e->Optimize();
                deklProm(name, t, false, 0, nullptr);
                o.assign = new VyrazStat(new BinOp(OpAssign, VarOrConst(name), e));
            }
        } else {
            deklProm(name, t, false, 0, nullptr);
        }
        if (o.wrap) {
            o.sync = getStackSync();
            // The node is made only after the list's ";" and the token after
            // it, which may stand in another file of a line marker: the
            // file and the line are both taken here.
            o.declared = Zacatek();
        }
        obaly.push_back(o);
        if (Symb == COMMA) {
            CtiSymb();
            continue;
        }
        if (Symb != RPAREN) Srovnani(SEMICOLON);  // ")" is left for the caller
        break;
    }
    Statm *rest = nullptr;
    for (size_t i = obaly.size(); i-- > 0;) {
        const Obal &o = obaly[i];
        if (o.assign) rest = new StatmList(o.assign, rest);
        if (o.wrap) rest = o.declared.umisti(new StackSync(o.sync, rest));
    }
    d.statm = rest;
    return d;
}

// DeklParam = [ DeklTyp { "*" } [ IDENT ] { "," DeklTyp { "*" } [ IDENT ] } ]
TypeList *DeklParam() {
    TypeList *list = nullptr;
    for (int index = 1;; ++index) {
        int t = DeklTyp(getDefaultTyp());
        if (!(t & TYP_GIVEN)) break;
        // A const parameter would become a named constant standing for its
        // slot's offset, not for the argument.
        if (t & TYP_CONST && Symb != STAR) Chyba("constant parameter is not supported");
        // A static parameter would be read from an absolute address instead
        // of its slot in the frame.
        if (t & TYP_STATIC) Chyba("static parameter is not supported");
        t = Hvezdicky(t, "pointer to constant is not supported");
        char name[MAX_IDENT + 1];
        if (Symb == IDENT)
            Srovnani_IDENT(name);
        else
            std::snprintf(name, sizeof name, "%d", index);
        deklProm(name, t, false, 0, nullptr);
        list = new TypeList(t, list);
        if (Symb != COMMA) break;
        CtiSymb();
    }
    return list;
}

// TeloFce = "(" [ DeklParam ] ")" ( "{" BlockItemList "}" | ";" )
// Returns the body of a definition, nothing for a prototype.
Statm *TeloFce(int t, const char *name, bool fileLevel, bool first) {
    getStackSync();
    pridejZalozku();
    Srovnani(LPAREN);
    TypeList *params = nullptr;
    if (Symb != RPAREN) {
        ParamDeklOn();
        params = DeklParam();
        ParamDeklOff();
    }
    Srovnani(RPAREN);
    if (Symb == LBRACE) {
        // Such a body would run inline where it stands, or the item would
        // get no name; neither makes a function.
        if (!fileLevel) Chyba("function can not be defined inside a block");
        if (!first) Chyba("function definition can not follow other declarators");
        // Entered in the parameters' scope first, so that the body can call
        // the function; that entry goes with the scope (and with it its own
        // copy of the list), and the file-level one is made after the body.
        deklProm(name, t | TYP_FUNCTION, false, 0, params ? params->Clone() : nullptr);
        CtiSymb();
        Statm *items = PolozkyBloku();
        Srovnani(RBRACE);
        odeberZalozku();
        getStackSync();
        deklProm(name, t | TYP_FUNCTION, false, 0, params);
        return new StatmList(items, new Empty());
    }
    Srovnani(SEMICOLON);
    odeberZalozku();
    deklProm(name, t | TYP_FUNCTION | TYP_PROTOTYPE, false, 0, params);
    return nullptr;
}

// Dekl = { ";" } [ DeklTyp DeklVar ]
// True when a declaration was read; its statements go to *statm.
bool Dekl(Statm **statm) {
    while (Symb == SEMICOLON) CtiSymb();
    int t = DeklTyp(getDefaultTyp());
    if (!(t & TYP_GIVEN)) return false;
    *statm = DeklVar(t, false).statm;
    return true;
}

// DeklProg = { ";" | DeklTyp DeklVar | AsmBlok }
Funct *DeklProg() {
    Funct *head = nullptr;
    Funct **tail = &head;
    for (;;) {
        if (Symb == SEMICOLON) {
            CtiSymb();
            continue;
        }
        if (Symb == KONEC_SOUBORU) break;
        FunctList *item = nullptr;
        if (Symb == KW_ASM) {
            item = new FunctList("", AsmBlok(), nullptr);
        } else {
            Zacatek definition;
            int t = DeklTyp(getDefaultTyp());
            if (!(t & TYP_GIVEN)) Chyba("unknwn type of function or variable");
            Deklarace d = DeklVar(t, true);
            if (d.definice) item = definition.umisti(new FunctList(d.name, d.body, nullptr));
        }
        if (item) {
            *tail = item;
            tail = &item->next;
        }
    }
    return head;
}

// ---------------------------------------------------------------- statements

// AsmBlok = "asm" "{" lines "}"
Statm *AsmBlok() {
    Zacatek keyword;
    CtiSymb();
    if (Symb != LBRACE) ChybaSrovnani(LBRACE, Symb);
    std::string text;
    for (;;) {
        CtiRadek();  // drops the rest of the line read so far
        CtiSymb();   // passes blank and comment-only lines
        if (Symb == RBRACE || Symb == KONEC_SOUBORU) break;
        // The reader ends every line with a newline. The line is taken up to
        // it, not up to a NUL byte, which would cut the line and its newline
        // off; a NUL goes out as the blank that the lexer takes it for.
        const char *end = static_cast<const char *>(
            std::memchr(ZacatekRadku, '\n', static_cast<size_t>(KonecRadku - ZacatekRadku)));
        size_t len = end ? static_cast<size_t>(end - ZacatekRadku) + 1 : std::strlen(ZacatekRadku);
        for (size_t i = 0; i < len; ++i) text += ZacatekRadku[i] ? ZacatekRadku[i] : ' ';
    }
    Srovnani(RBRACE);
    return keyword.umisti(new InlineAsm(text.c_str()));
}

// The parts of a loop's body see the loop's levels for break and continue.
Statm *TeloCyklu() {
    Nastav<int> start(ActStartStack, getStack());
    Nastav<int> end(ActEndStack, getStack());
    Nastav<int> loops(PocetCyklu, PocetCyklu + 1);
    return Stat();
}

// Podminka = "(" Vyraz ")"
Expr *Podminka() {
    Srovnani(LPAREN);
    Expr *e = Vyraz();
    Srovnani(RPAREN);
    return e;
}

// NextCase = "case" AssignExpr ":" BlockItemList NextCase
//          | "default" ":" BlockItemList
//          |
Case *NextCase() {
    struct Cast {
        Numb *label;
        Statm *body;
    };
    std::vector<Cast> casti;
    std::set<int> hodnoty;  // a switch may have many cases: no linear search
    Case *rest = nullptr;
    for (;;) {
        if (Symb == KW_CASE) {
            CtiSymb();
            Numb *label = Konstanta(AssignExpr());
            if (!label) Chyba("case in switch can be followed only by constant expression");
            int value = label->Value();
            if (!hodnoty.insert(value).second) {
                char msg[64];
                std::snprintf(msg, sizeof msg, "duplicate case value %d in switch", value);
                Chyba(msg);
            }
            Srovnani(COLON);
            Nastav<bool> vCase(VTeleCase, true);
            casti.push_back({label, BlockItemList()});
            continue;
        }
        if (Symb == KW_DEFAULT) {
            CtiSymb();
            Srovnani(COLON);
            Nastav<bool> vCase(VTeleCase, true);
            Statm *body = BlockItemList();
            rest = new Case(nullptr, body, nullptr);
        } else {
            rest = new Case(nullptr, new Empty(), nullptr);
        }
        break;
    }
    for (size_t i = casti.size(); i-- > 0;) rest = new Case(casti[i].label, casti[i].body, rest);
    return rest;
}

}  // namespace

// ---------------------------------------------------------------- checks

void Srovnani(LexSymbol kind) {
    if (Symb != kind) ChybaSrovnani(kind, Symb);
    CtiSymb();
}

void Srovnani_IDENT(char *buffer) {
    if (Symb != IDENT) ChybaSrovnani(IDENT, Symb);
    std::strcpy(buffer, Ident);
    CtiSymb();
}

void Srovnani_NUMB(int *value) {
    if (Symb != NUMB) ChybaSrovnani(NUMB, Symb);
    *value = Cislo;
    CtiSymb();
}

// Program = DeklProg KONEC_SOUBORU
Prog *Program() {
    Funct *items = DeklProg();
    Srovnani(KONEC_SOUBORU);
    return new Prog(new FunctList("", nullptr, items));
}

// DeklTyp = { "char" | "short" | "int" | "void" | "unsigned" | "signed"
//           | "const" | "static" | "register" }
int DeklTyp(int typ) {
    for (;;) {
        switch (Symb) {
        case KW_CHAR: typ = (typ & ~TYP_BASE) | TYP_CHAR; break;
        case KW_SHORT: typ = (typ & ~TYP_BASE) | TYP_SHORT; break;
        case KW_INT: typ = (typ & ~TYP_BASE) | TYP_INT; break;
        case KW_VOID: typ = (typ & ~TYP_BASE) | TYP_VOID; break;
        case KW_UNSIGNED: typ |= TYP_UNSIGNED; break;
        case KW_SIGNED: typ &= ~TYP_UNSIGNED; break;
        case KW_CONST: typ |= TYP_CONST; break;
        case KW_STATIC: typ = (typ & ~TYP_LOCAL) | TYP_STATIC; break;
        case KW_REGISTER: break;
        default: return typ;
        }
        typ |= TYP_GIVEN;
        CtiSymb();
    }
}

// BlockItemList = { Dekl | Stat }
Statm *BlockItemList() {
    std::vector<Statm *> items;
    for (;;) {
        Statm *s = nullptr;
        if (Dekl(&s)) {
            if (s) items.push_back(s);
            continue;
        }
        s = Stat();
        if (!s) break;
        items.push_back(s);
    }
    return Retez(items);
}

// Stat = ";" | "{" BlockItemList "}" | "break" ";" | "continue" ";"
//      | "do" Stat "while" "(" Vyraz ")" ";"
//      | "for" "(" Vyraz ";" Vyraz [ ";" Vyraz ] ")" Stat
//      | "if" "(" Vyraz ")" Stat [ "else" Stat ] | "return" Vyraz ";"
//      | "switch" "(" Vyraz ")" "{" NextCase "}" | "while" "(" Vyraz ")" Stat
//      | AsmBlok | "IRQ_ON" ";" | "IRQ_OFF" ";" | Vyraz ";"
Statm *Stat() {
    Hloubka hloubka(ZanoreniStat, "statement is nested too deeply");
    switch (Symb) {
    case SEMICOLON:
        CtiSymb();
        return new Empty();
    case LBRACE: {
        CtiSymb();
        pridejZalozku();
        Statm *items = PolozkyBloku();
        Srovnani(RBRACE);
        odeberZalozku();
        return new StatmList(items, new StackSync(getStackSync(), new Empty()));
    }
    case KW_BREAK:
        if (PocetCyklu == 0 && PocetSwitchu == 0) Chyba("break is not inside a loop or switch");
        CtiSymb();
        Srovnani(SEMICOLON);
        return new Break(getStackBreak(ActEndStack));
    case KW_CONTINUE:
        if (PocetCyklu == 0) Chyba("continue is not inside a loop");
        CtiSymb();
        Srovnani(SEMICOLON);
        return new Continue(getStackContinue(ActStartStack));
    case KW_DO: {
        CtiSymb();
        Statm *body = TeloCyklu();
        Srovnani(KW_WHILE);
        Expr *cond = Podminka();
        Srovnani(SEMICOLON);
        return new DoWhile(cond, body);
    }
    case KW_FOR: {
        CtiSymb();
        Srovnani(LPAREN);
        Expr *e1 = Vyraz();
        Srovnani(SEMICOLON);
        Expr *e2 = Vyraz();
        if (Symb == RPAREN) {  // two parts: condition and step
            CtiSymb();
            Statm *body = TeloCyklu();
            return new For(nullptr, e1, e2, body);
        }
        Srovnani(SEMICOLON);
        Expr *e3 = Vyraz();
        Srovnani(RPAREN);
        Statm *body = TeloCyklu();
        return new For(e1, e2, e3, body);
    }
    case KW_IF: {
        CtiSymb();
        Expr *cond = Podminka();
        Statm *thenStatm = Stat();
        Statm *elseStatm = nullptr;
        if (Symb == KW_ELSE) {
            CtiSymb();
            elseStatm = Stat();
        }
        return new If(cond, thenStatm, elseStatm);
    }
    case KW_RETURN: {
        CtiSymb();
        Expr *e = Vyraz();
        Srovnani(SEMICOLON);
        return new Return(e);
    }
    case KW_SWITCH: {
        CtiSymb();
        Nastav<int> end(ActEndStack, getStack());
        Expr *e = Podminka();
        Srovnani(LBRACE);
        Case *cases;
        {
            Nastav<int> switches(PocetSwitchu, PocetSwitchu + 1);
            cases = NextCase();
        }
        Srovnani(RBRACE);
        return new Switch(e, cases);
    }
    case KW_WHILE: {
        CtiSymb();
        Expr *cond = Podminka();
        Statm *body = TeloCyklu();
        return new While(cond, body);
    }
    case KW_ASM:
        return AsmBlok();
    case KW_IRQ_ON:
    case KW_IRQ_OFF: {
        bool enable = Symb == KW_IRQ_ON;
        Zacatek keyword;
        CtiSymb();
        Srovnani(SEMICOLON);
        return keyword.umisti(new Irq(enable));
    }
    default: {
        Expr *e = Vyraz();
        if (!e) return nullptr;
        Srovnani(SEMICOLON);
        return new VyrazStat(e);
    }
    }
}

// ---------------------------------------------------------------- expressions

namespace {

struct OpTab {
    LexSymbol symbol;
    Operator op;
};

bool Najdi(const OpTab *ops, Operator *op) {
    for (; ops->symbol != NIC; ++ops)
        if (ops->symbol == Symb) {
            *op = ops->op;
            return true;
        }
    return false;
}

// One left-associative level: next { op next }.
Expr *LevaAsoc(Expr *(*next)(), const OpTab *ops) {
    Expr *left = next();
    Operator op;
    while (Najdi(ops, &op)) {
        LexSymbol symbol = Symb;
        if (!left) Chyba1BinOp(symbol);
        CtiSymb();
        Expr *right = next();
        if (!right) ChybaBinOp(symbol);
        left = new BinOp(op, left, right);
    }
    return left;
}

const OpTab MultOps[] = {{STAR, OpMultiply}, {SLASH, OpDivide}, {PERCENT, OpModulo}, {NIC, OpComma}};
const OpTab AddOps[] = {{PLUS, OpPlus}, {MINUS, OpMinus}, {NIC, OpComma}};
const OpTab ShOps[] = {{SHIFT_LEFT, OpShiftLeft}, {SHIFT_RIGHT, OpShiftRight}, {NIC, OpComma}};
const OpTab RelOps[] = {{LESS, OpLess},
                        {LESS_EQUAL, OpLessOrEqual},
                        {GREATER, OpGreater},
                        {GREATER_EQUAL, OpGreaterOrEqual},
                        {NIC, OpComma}};
const OpTab EqOps[] = {{EQUAL, OpEqual}, {NOT_EQUAL, OpNotEqual}, {NIC, OpComma}};
const OpTab AndOps[] = {{AMP, OpAnd}, {NIC, OpComma}};
const OpTab XorOps[] = {{CARET, OpXor}, {NIC, OpComma}};
const OpTab OrOps[] = {{BAR, OpOr}, {NIC, OpComma}};
const OpTab LogAndOps[] = {{AMP_AMP, OpLogicalAnd}, {NIC, OpComma}};
const OpTab LogOrOps[] = {{BAR_BAR, OpLogicalOr}, {NIC, OpComma}};
const OpTab AssignOps[] = {{ASSIGN, OpAssign},
                           {STAR_ASSIGN, OpMultiplyAssign},
                           {SLASH_ASSIGN, OpDivideAssign},
                           {PERCENT_ASSIGN, OpModuloAssign},
                           {PLUS_ASSIGN, OpPlusAssign},
                           {MINUS_ASSIGN, OpMinusAssign},
                           {SHIFT_LEFT_ASSIGN, OpShiftLeftAssign},
                           {SHIFT_RIGHT_ASSIGN, OpShiftRightAssign},
                           {AMP_ASSIGN, OpAndAssign},
                           {CARET_ASSIGN, OpXorAssign},
                           {BAR_ASSIGN, OpOrAssign},
                           {NIC, OpComma}};
const OpTab CommaOps[] = {{COMMA, OpComma}, {NIC, OpComma}};

// PrimaryExpr = IDENT | NUMB |
Expr *PrimaryExpr() {
    if (Symb == IDENT) {
        char id[MAX_IDENT + 1];
        Srovnani_IDENT(id);
        return VarOrConst(id);
    }
    if (Symb == NUMB) {
        int value;
        Srovnani_NUMB(&value);
        return new Numb(value);
    }
    return nullptr;
}

// PostfixExpr = PrimaryExpr [ "(" Vyraz ")" | "[" Vyraz "]" | "--" | "++" ]
Expr *PostfixExpr() {
    Expr *p = PrimaryExpr();
    switch (Symb) {
    case LPAREN: {
        CtiSymb();
        Expr *args = Vyraz();
        Srovnani(RPAREN);
        return new BinOp(OpCall, p, args);
    }
    case LBRACKET: {
        // An index needs the array or pointer it selects from; without one
        // the sum of the element's address would lack its left operand.
        if (!p) Chyba1BinOp(LBRACKET);
        CtiSymb();
        // Nor can the sum do without the index.
        Expr *index = Vyraz();
        if (!index) ChybaBinOp(LBRACKET);
        Srovnani(RBRACKET);
        return new Deref(new BinOp(OpPlus, p, index));
    }
    case MINUS_MINUS:
        CtiSymb();
        return new PostfixMinus(p);
    case PLUS_PLUS:
        CtiSymb();
        return new PostfixPlus(p);
    default:
        return p;
    }
}

// UnaryExpr = ( "-" | "*" | "--" | "!" | "~" | "++" | "&" ) CastExpr | PostfixExpr
Expr *UnaryExpr() {
    LexSymbol symbol = Symb;
    switch (symbol) {
    case MINUS:
    case STAR:
    case MINUS_MINUS:
    case NOT:
    case TILDE:
    case PLUS_PLUS:
    case AMP:
        break;
    default:
        return PostfixExpr();
    }
    CtiSymb();
    Expr *e = CastExpr();
    if (!e) ChybaUnOp(symbol);
    switch (symbol) {
    case MINUS: return new UnMinus(e);
    case STAR: return new Deref(e);
    case MINUS_MINUS: return new PrefixMinus(e);
    case NOT: return new LogNeg(e);
    case TILDE: return new BitNeg(e);
    case PLUS_PLUS: return new PrefixPlus(e);
    default: return new Ref(e);
    }
}

// TypeName = "(" DeklTyp { "*" } ")" CastExpr | "(" Vyraz ")" | UnaryExpr
Expr *TypeName() {
    if (Symb != LPAREN) return UnaryExpr();
    CtiSymb();
    int t = DeklTyp(getDefaultTyp());
    if (t & TYP_GIVEN) {
        t = Hvezdicky(t, "pointer to constant is not supported");
        Srovnani(RPAREN);
        Expr *e = CastExpr();
        // Without an operand the cast would convert whatever the registers
        // happen to hold and pass it on as a value.
        if (!e) ChybaUnOp(RPAREN);
        return new Type(t, e);
    }
    Expr *e = Vyraz();
    Srovnani(RPAREN);
    return e;
}

// MultExpr = CastExpr { ( "*" | "/" | "%" ) CastExpr }
Expr *MultExpr() { return LevaAsoc(CastExpr, MultOps); }
// AddExpr = MultExpr { ( "+" | "-" ) MultExpr }
Expr *AddExpr() { return LevaAsoc(MultExpr, AddOps); }
// ShExpr = AddExpr { ( "<<" | ">>" ) AddExpr }
Expr *ShExpr() { return LevaAsoc(AddExpr, ShOps); }
// RelExpr = ShExpr { ( "<" | "<=" | ">" | ">=" ) ShExpr }
Expr *RelExpr() { return LevaAsoc(ShExpr, RelOps); }
// EqExpr = RelExpr { ( "==" | "!=" ) RelExpr }
Expr *EqExpr() { return LevaAsoc(RelExpr, EqOps); }
// AndExpr = EqExpr { "&" EqExpr }
Expr *AndExpr() { return LevaAsoc(EqExpr, AndOps); }
// XorExpr = AndExpr { "^" AndExpr }
Expr *XorExpr() { return LevaAsoc(AndExpr, XorOps); }
// OrExpr = XorExpr { "|" XorExpr }
Expr *OrExpr() { return LevaAsoc(XorExpr, OrOps); }
// LogicalAndExpr = OrExpr { "&&" OrExpr }
Expr *LogicalAndExpr() { return LevaAsoc(OrExpr, LogAndOps); }
// LogicalOrExpr = LogicalAndExpr { "||" LogicalAndExpr }
Expr *LogicalOrExpr() { return LevaAsoc(LogicalAndExpr, LogOrOps); }

bool JePrirazeni(const Expr *e) {
    const BinOp *b = dynamic_cast<const BinOp *>(e);
    return b && b->op >= OpAssign && b->op <= OpOrAssign;
}

}  // namespace

// CastExpr = TypeName
Expr *CastExpr() {
    Hloubka hloubka(ZanoreniVyraz, "expression is nested too deeply");
    return TypeName();
}

// AssignExpr = LogicalOrExpr { AssignOp LogicalOrExpr }, right-associated
Expr *AssignExpr() {
    Expr *e = LevaAsoc(LogicalOrExpr, AssignOps);
    // The loop above nests to the left: a = b = c is (a = b) = c. Rotate
    // every assignment whose target is an assignment to its right.
    while (JePrirazeni(e) && JePrirazeni(static_cast<BinOp *>(e)->left)) {
        BinOp *r = static_cast<BinOp *>(e);
        BinOp *p = static_cast<BinOp *>(r->left);
        r->left = p->right;
        p->right = r;
        e = p;
    }
    return e;
}

// Vyraz = AssignExpr { "," AssignExpr }
Expr *Vyraz() {
    return LevaAsoc(AssignExpr, CommaOps);
}
