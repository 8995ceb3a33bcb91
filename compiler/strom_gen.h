// Internals shared by the code generator's files (strom.cpp for NewLabel,
// strom_stat.cpp, strom_expr.cpp, strom_binop.cpp, strom_runtime.cpp and
// strom_stack.cpp) and the optimizer's (strom_opt.cpp, for AdresaJednou);
// nothing outside them uses these.
#ifndef VARNIX_STROM_GEN_H
#define VARNIX_STROM_GEN_H

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "strom.h"

// A change that Translate makes to the tree while it writes the code: the
// rewrite of a compound assignment (x op= y into x = x op y), the target
// that an assignment puts in place of its left side, and the assignment
// tree that an increment or decrement is written as.  Comments of + and -
// print their translated operands in the rewritten form, so the changes
// stay while the program is written; afterwards they are undone in reverse
// order, which gives every node back its single owner and releases what
// the translation made.
struct Rewrite {
    enum Kind { Compound, Target, Increment } kind;
    BinOp *node;          // Compound, Target: the assignment node
    Operator op;          // Compound: the operator as parsed
    Expr *left;           // Compound, Target: the left side before; Increment: the operand
    Expr *right;          // Compound: the right side as parsed
    Expr *made;           // Compound: the computation x op y; Target: the address-of
                          // wrapper (or null); Increment: the whole assignment tree
};

// A place in the source, copied when it is recorded: the node it is taken
// from may be a temporary of the translation that is gone by the time a
// refusal names the place.  The file name is the shared one of the nodes,
// which lives until the end of the run.
struct SourcePlace {
    const char *file = nullptr;  // null: no place
    int line = 0;
};

// What one function holds on the data stack and which calls it makes,
// counted while its code is written: bytes below the sF that the function
// was entered with (its caller's arguments lie above that).
struct StackUse {
    struct Call {
        std::string callee;
        int depth;          // bytes held at the CALL, the arguments included
        SourcePlace where;  // the call in the source
        bool routine;       // a runtime routine (mult8x8, div16x16, ...)
    };
    std::string name;
    SourcePlace head;               // the start of the function's definition
    int deepest = 0;                // the most the function's own code holds
    SourcePlace where;              // the code that first holds that much;
                                    // none when it is the prologue
    std::vector<Call> calls;        // every call that the code can reach
    bool enablesInterrupts = false; // IRQ_ON, or inline assembler that may
    SourcePlace enables;            // the first statement that may enable them
};

// Everything the code generator carries from one node to the next in a run.
// ResetRun (strom.h) puts it back to its start.
struct RunState {
    // Number of the next NewLabel.
    int lbl = 0;

    // Routine flags: set by the operator code for every runtime routine it
    // calls; VlozMakra writes the flagged routines after the functions.
    bool mult88 = false, mult78 = false, mult87 = false, mult77 = false;
    bool mult1616 = false, mult1516 = false, mult1615 = false, mult1515 = false;
    bool div88 = false, div1616 = false;

    // Jump targets of break, continue and return, and the declared return
    // type of the function being written (0: none known).
    char *ActEndLoop = nullptr;
    char *ActStartLoop = nullptr;
    char *ActReturnLoop = nullptr;
    int ActReturnTyp = 0;

    // The node whose store Node::STOREC is writing; a refused store is
    // reported at its position (STOREC itself has no node).
    const Node *StoreUzel = nullptr;

    // The target that each translated assignment put in place of its left
    // side.  The left side of a compound assignment, ++ or -- is translated
    // for the read and again for the store; an assignment met there the
    // second time already has its target on the left and must keep it.
    std::unordered_map<const BinOp *, const Expr *> nalezeneCile;

    // Var nodes that named an array when they were first translated.  That
    // translation turns the type word into a pointer's, yet the same node is
    // translated again in the operand of a compound assignment, ++ or -- and
    // must again give the array's address.
    std::unordered_set<const Var *> poleUzly;

    // The changes to the tree, in the order they were made.
    std::vector<Rewrite> rewrites;

    // Data-stack accounting, kept beside the text that moves sF (see
    // strom_stack.cpp).  stackDepth is what the function being written holds
    // on the path that reaches the next instruction; stackLive is false
    // after a jump until the next label, where nothing falls through.
    std::vector<StackUse> stackUse;
    int stackFunction = -1;  // index of the function being written; -1: none
    int stackDepth = 0;
    bool stackLive = true;
    const Node *stackNode = nullptr;  // the node whose code is being written
    bool fileAsmEnables = false;      // a file-level asm block may enable interrupts
};

extern RunState &Run;

// Undoes the recorded changes to the tree, newest first.
void UndoRewrites();

// Translates an address-of node as the target of an assignment: the checks
// and the comments of Ref::Translate, with the address left in the node's
// adr and no instruction written.
void RefCil(Ref *ref);

// Two's complement of the n-byte value in a register pair, in place;
// nothing for a value without bytes.
void NegujPar(int pair, int n);

// True for a Var that names an array, also after a first translation has
// turned its type word into a pointer's.
bool JePole(const Var *var);

// ---------------------------------------------------------------- data stack
//
// The code generator counts the data stack where it writes the text that
// moves sF (strom_stack.cpp): a push lowers it, a pop, the removal of the
// arguments after a call and a block's release raise it again.

// Where the depth stands before a statement that writes labels: every
// label inside it is reached with that depth, from a jump or by falling
// through, for the statement's own code gives back what it takes.
struct StackMark {
    int depth;
    bool live;
};

// Starts the count of a function whose prologue is about to be written.
void StackBeginFunction(const char *name, const Node *definition);
// What follows is a file-level asm block, outside every function.
void StackOutsideFunctions();
// n bytes pushed, or given back (a negative n), at the current point.
void StackMove(int n);
// A CALL of the named function at the current depth.
void StackCall(const char *callee);
// A CALL of the named runtime routine (it takes a return address, no data
// stack).
void StackCallRoutine(const char *routine);
// An unconditional jump: nothing falls through to the next line.
void StackJump();
StackMark StackHere();
// A label inside the statement that took the mark.
void StackAtLabel(StackMark mark);
// The statement at may enable interrupts: in the current function, or in a
// file-level block (outside every function).
void StackEnablesInterrupts(const Node *at);
// True when inline assembler text may enable interrupts.
bool AsmMayEnableInterrupts(const char *text);

// The node whose code is written while this lives; the deepest point of a
// function is reported there.
class StackPlace {
public:
    explicit StackPlace(const Node *node) : saved(Run.stackNode) { Run.stackNode = node; }
    ~StackPlace() { Run.stackNode = saved; }
    StackPlace(const StackPlace &) = delete;
    StackPlace &operator=(const StackPlace &) = delete;

private:
    const Node *saved;
};

// After the functions are written: refuses the program when my_irq, or a
// function that it calls, may enable interrupts again; when the deepest
// chain of calls from main, with the interrupt handler on top when the
// program can enable interrupts, needs more than the free bytes below the
// static storage; or when such a chain needs more return addresses than
// the controller's call stack keeps.  irqVector: the program has the
// interrupt vector (my_irq is a function, defined here or in assembler).
void CheckStacks(int free, bool irqVector);

// Return addresses that the controller's call stack keeps.
const int kCallStackDepth = 31;

// True for a compound assignment or prefix ++ or -- to an element whose
// address must be computed only once: it has a side effect, or the right
// side may change what it is computed from.  Such a node is written by
// WriteAssignmentOnce or WriteIncrementOnce; every other one computes its
// target for the read and again for the store.
bool AdresaJednou(const Expr *e);

// target op= right, where target is an element (*p, a[i]) whose address is
// computed once and waits on the data stack through the read of the
// element, the right side and the store.  The assigned value is left in
// s3:s2 and the element's type word in owner's typ.
void WriteAssignmentOnce(Expr *owner, Deref *target, Operator op, Expr *right);

// Prefix ++ and --: the same with the right side 1 (op OpPlus or OpMinus).
void WriteIncrementOnce(Expr *owner, Deref *target, Operator op);

// The element at the address in s2, into s3:s2, as a dereference reads it;
// sets the dereference's type word.
void NactiPrvek(Deref *d);

#endif
