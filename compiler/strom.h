// strom: the syntax tree of varnixcc.
//
// The parser builds the tree through the constructors below, Optimize folds
// and prunes it once, and Translate walks it once to write the assembler
// program.  The module is split by phase:
//
//   strom.cpp          classes, constructors, destructors, print, NewLabel,
//                      VarOrConst, copyInfo and the text-emitting helpers
//   strom_opt.cpp      Optimize of every class
//   strom_stat.cpp     the run state of the code generator (strom_gen.h),
//                      Translate of Prog, FunctList and the statements
//   strom_expr.cpp     Node routines (PUSH, POP, CAST, CONV, STOREC, STORE)
//                      and Translate & co. of the expression classes
//   strom_binop.cpp    BinOp::Translate, a routine per operator family
//   strom_runtime.cpp  VlozMakra
//   strom_stack.cpp    the count of the data stack kept while the code is
//                      written, and the check of the program's worst case
//
// Ownership: every node owns its children and destroys them with itself.
// Any child pointer may be null.  Optimize returns the node that takes the
// place of the one it was called on; the caller stores the result in the
// child's slot and never touches the replaced node again.  Translate
// rewrites parts of the tree while it writes them and undoes that at the
// end of Prog::Translate, so a translated program can be released whole.
#ifndef VARNIX_STROM_H
#define VARNIX_STROM_H

// Operation code of a BinOp.  19 has no meaning and is never built.
enum Operator {
    OpMultiply = 0,
    OpDivide = 1,
    OpModulo = 2,
    OpPlus = 3,
    OpMinus = 4,
    OpShiftLeft = 5,
    OpShiftRight = 6,
    OpLess = 7,
    OpLessOrEqual = 8,
    OpGreater = 9,
    OpGreaterOrEqual = 10,
    OpEqual = 11,
    OpNotEqual = 12,
    OpAnd = 13,
    OpXor = 14,
    OpOr = 15,
    OpLogicalOr = 16,
    OpLogicalAnd = 17,
    OpComma = 18,
    OpAssign = 20,
    OpMultiplyAssign = 21,
    OpDivideAssign = 22,
    OpModuloAssign = 23,
    OpPlusAssign = 24,
    OpMinusAssign = 25,
    OpShiftLeftAssign = 26,
    OpShiftRightAssign = 27,
    OpAndAssign = 28,
    OpXorAssign = 29,
    OpOrAssign = 30,
    OpCall = 31
};

// Register pair selectors of the Node routines: byte b of pair p is the
// register number 2p + b.
const int PAIR_S0S1 = 0;
const int PAIR_S2S3 = 1;

// Deepest expression tree the compiler accepts.  The parser builds operator
// chains in loops, so a long chain (a+a+a+...) makes a tree as deep as it is
// long; Optimize, which sees every expression before anything else walks it
// recursively, refuses deeper trees so that no later pass exhausts the stack.
const int MAX_EXPR_DEPTH = 2000;

// Length of the name fields (identifier plus terminator).
const int NAME_LEN = 32;

// ---------------------------------------------------------------- Node

class Node {
public:
    int line;    // source line at construction
    const char *file;  // source file name at construction, shared by all nodes of that file

    Node();
    Node(const Node &) = delete;
    Node &operator=(const Node &) = delete;

    // Virtual operations, in this slot order: Optimize, Translate, the
    // destructor, print.
    virtual Node *Optimize();
    virtual void Translate() = 0;
    virtual ~Node();
    virtual void print();

    // Takes over the position (line and file) of another node.
    void copyInfo(const Node *other);

    // Register, data-stack and store routines shared by all translations
    // (defined with the expression code).
    static void PUSH(int n);
    static void POP(int n);
    static int CAST(int pair, int from, int to);
    static int CONV(int pair, int from, int other);
    static void STOREC(int pair, int sized, int adr, int target);
    static void STORE(int pair, int sized);
};

class Statm : public Node {
public:
    Statm *Optimize() override;
};

class Funct : public Node {
public:
    Funct *Optimize() override;
};

class Expr : public Node {
public:
    int typ;  // type word of the value (valid after translation)
    int adr;  // Var: address or frame offset; Ref: address after translation

    Expr();
    Expr *Optimize() override;
    void Translate() override;
    void print() override;
    virtual bool IsSimple();
    virtual void TranslateSimple();
    virtual int ParameterCount();
};

// ---------------------------------------------------------------- program

class FunctList;

class Prog : public Node {
public:
    FunctList *functions;

    explicit Prog(FunctList *functions);
    ~Prog() override;
    Prog *Optimize() override;
    void Translate() override;
    void print() override;
};

// One top-level item: a function (non-empty name) or a file-level asm block
// (empty name, InlineAsm body); the chain's head item has neither.
class FunctList : public Funct {
public:
    char name[NAME_LEN];
    Statm *body;
    Funct *next;

    FunctList(const char *name, Statm *body, Funct *next);
    ~FunctList() override;
    FunctList *Optimize() override;
    void Translate() override;
    void print() override;
};

// ---------------------------------------------------------------- statements

class Empty : public Statm {
public:
    Empty();
    Statm *Optimize() override;
    void Translate() override;
    void print() override;
};

class StatmList : public Statm {
public:
    Statm *first;
    Statm *rest;

    StatmList(Statm *first, Statm *rest);
    ~StatmList() override;
    Statm *Optimize() override;
    void Translate() override;
    void print() override;
};

class VyrazStat : public Statm {
public:
    Expr *expr;

    explicit VyrazStat(Expr *expr);
    ~VyrazStat() override;
    Statm *Optimize() override;
    void Translate() override;
    void print() override;
};

// Moves the data-stack pointer by adjust bytes, then runs statm.
class StackSync : public Statm {
public:
    Statm *statm;
    int adjust;

    StackSync(int adjust, Statm *statm);
    ~StackSync() override;
    Statm *Optimize() override;
    void Translate() override;
    void print() override;
};

class If : public Statm {
public:
    Expr *cond;
    Statm *thenStatm;
    Statm *elseStatm;

    If(Expr *cond, Statm *thenStatm, Statm *elseStatm);
    ~If() override;
    Statm *Optimize() override;
    void Translate() override;
    void print() override;
};

class For : public Statm {
public:
    Expr *init;
    Expr *cond;
    Expr *step;
    Statm *body;

    For(Expr *init, Expr *cond, Expr *step, Statm *body);
    ~For() override;
    Statm *Optimize() override;
    void Translate() override;
    void print() override;
};

class While : public Statm {
public:
    Expr *cond;
    Statm *body;

    While(Expr *cond, Statm *body);
    ~While() override;
    Statm *Optimize() override;
    void Translate() override;
    void print() override;
};

class DoWhile : public Statm {
public:
    Expr *cond;
    Statm *body;

    DoWhile(Expr *cond, Statm *body);
    ~DoWhile() override;
    Statm *Optimize() override;
    void Translate() override;
    void print() override;
};

class Return : public Statm {
public:
    Expr *expr;

    explicit Return(Expr *expr);
    ~Return() override;
    Statm *Optimize() override;
    void Translate() override;
    void print() override;
};

class Break : public Statm {
public:
    int adjust;

    explicit Break(int adjust);
    Statm *Optimize() override;
    void Translate() override;
    void print() override;
};

class Continue : public Statm {
public:
    int adjust;

    explicit Continue(int adjust);
    Statm *Optimize() override;
    void Translate() override;
    void print() override;
};

class Numb;

// One case of a switch; label is absent for the default part, which always
// ends the chain.
class Case : public Statm {
public:
    Numb *label;
    Statm *body;
    Case *next;

    Case(Numb *label, Statm *body, Case *next);
    ~Case() override;
    Case *Optimize() override;
    void Translate() override;
    void print() override;
};

class Switch : public Statm {
public:
    Expr *expr;
    Case *cases;

    Switch(Expr *expr, Case *cases);
    ~Switch() override;
    Statm *Optimize() override;
    void Translate() override;
    void print() override;
};

class InlineAsm : public Statm {
public:
    char *text;  // own copy of the collected assembler lines

    explicit InlineAsm(const char *text);
    ~InlineAsm() override;
    Statm *Optimize() override;
    void Translate() override;
    void print() override;
};

class Irq : public Statm {
public:
    bool enable;  // IRQ_ON when true, IRQ_OFF when false

    explicit Irq(bool enable);
    void Translate() override;
    void print() override;
};

// ---------------------------------------------------------------- expressions

class Numb : public Expr {
public:
    int value;

    explicit Numb(int value);
    Numb *Optimize() override;
    void Translate() override;
    void print() override;
    bool IsSimple() override;
    void TranslateSimple() override;
    int Value() const { return value; }
};

class Var : public Expr {
public:
    char name[NAME_LEN];

    Var(const char *name, int adr, int typ);
    Var *Optimize() override;
    void Translate() override;
    void print() override;
    // The address or frame offset, for a store; writes a comment line.
    int GetAddr();
    bool IsSimple() override;
    void TranslateSimple() override;
};

// A cast; typ holds the target type word.
class Type : public Expr {
public:
    Expr *expr;

    Type(int typ, Expr *expr);
    ~Type() override;
    Type *Optimize() override;
    void Translate() override;
    void print() override;
    bool IsSimple() override;
    void TranslateSimple() override;
};

class BinOp : public Expr {
public:
    Operator op;
    Expr *left;
    Expr *right;

    BinOp(Operator op, Expr *left, Expr *right);
    ~BinOp() override;
    Expr *Optimize() override;
    void Translate() override;
    void print() override;
    int ParameterCount() override;
};

class UnMinus : public Expr {
public:
    Expr *expr;

    explicit UnMinus(Expr *expr);
    ~UnMinus() override;
    Expr *Optimize() override;
    void Translate() override;
    void print() override;
};

class BitNeg : public Expr {
public:
    Expr *expr;

    explicit BitNeg(Expr *expr);
    ~BitNeg() override;
    Expr *Optimize() override;
    void Translate() override;
    void print() override;
};

class LogNeg : public Expr {
public:
    Expr *expr;

    explicit LogNeg(Expr *expr);
    ~LogNeg() override;
    Expr *Optimize() override;
    void Translate() override;
    void print() override;
};

class Deref : public Expr {
public:
    Expr *expr;

    explicit Deref(Expr *expr);
    ~Deref() override;
    Expr *Optimize() override;
    void Translate() override;
    void print() override;
    bool IsSimple() override;
    void TranslateSimple() override;
};

class Ref : public Expr {
public:
    Expr *expr;

    explicit Ref(Expr *expr);
    ~Ref() override;
    Expr *Optimize() override;
    void Translate() override;
    void print() override;
};

class PrefixPlus : public Expr {
public:
    Expr *expr;

    explicit PrefixPlus(Expr *expr);
    ~PrefixPlus() override;
    Expr *Optimize() override;
    void Translate() override;
    void print() override;
};

class PrefixMinus : public Expr {
public:
    Expr *expr;

    explicit PrefixMinus(Expr *expr);
    ~PrefixMinus() override;
    Expr *Optimize() override;
    void Translate() override;
    void print() override;
};

class PostfixPlus : public Expr {
public:
    Expr *expr;

    explicit PostfixPlus(Expr *expr);
    ~PostfixPlus() override;
    Expr *Optimize() override;
    void Translate() override;
    void print() override;
};

class PostfixMinus : public Expr {
public:
    Expr *expr;

    explicit PostfixMinus(Expr *expr);
    ~PostfixMinus() override;
    Expr *Optimize() override;
    void Translate() override;
    void print() override;
};

// ---------------------------------------------------------------- helpers

// A new heap label "label_N"; N counts up from 0 over the run.
char *NewLabel();

// Turns an identifier met in an expression into a Var or, for a named
// constant, a Numb; an undeclared name ends the run.
Expr *VarOrConst(const char *name);

// Text output of the code generator, all to the output stream `out`.
//
// EmitInstr writes "        MNEMONIC operands\n": eight blanks, the mnemonic
// left-aligned in a field of eight characters, then the operands formatted
// printf-style.  ADDCY and SUBCY are followed by four blanks instead, as the
// listings of this controller always write them.  Without operands the
// mnemonic stands alone ("        RETURN\n").
void EmitInstr(const char *mnemonic);
void EmitInstr(const char *mnemonic, const char *operandsFmt, ...)
    __attribute__((format(printf, 2, 3)));
// "        " followed by the formatted text and a newline; the text is to
// begin with ';'.
void EmitComment(const char *fmt, ...) __attribute__((format(printf, 1, 2)));
// "LABEL:\n" in the first column.
void EmitLabel(const char *label);
// Formatted text written as it is (no indent, no added newline).
void EmitText(const char *fmt, ...) __attribute__((format(printf, 1, 2)));

// ---------------------------------------------------------------- run

// Starts a new run of the code generator: label numbers from 0, no runtime
// routine asked for, no loop or function entered, nothing remembered of
// earlier trees.  Prog::Translate starts with it.
void ResetRun();

// ---------------------------------------------------------------- runtime

// Writes the runtime routines that the code written so far calls, after
// the functions.
void VlozMakra();

#endif
