// strom, data stack: the count of what the generated code holds on the data
// stack, kept while the code is written, and the worst case of the program
// that is checked against the room below the static storage.
//
// The count follows the text: every routine that writes an instruction
// moving sF on the path that falls through (Node::PUSH and POP, the
// prologue, the removal of a call's arguments, a StackSync, the save of sD
// around div16x16) moves the count with it, so the count cannot drift from
// the code.  A break or continue gives its locals back and jumps away; the
// code behind a jump is reached only through a label, and every label of a
// statement is reached with the depth at which the statement began.
#include <cctype>
#include <string>
#include <unordered_map>
#include <vector>

#include "lexan.h"
#include "strom.h"
#include "strom_gen.h"
#include "tabsym.h"

namespace {

StackUse *currentFunction() {
    if (Run.stackFunction < 0) return nullptr;
    return &Run.stackUse[static_cast<size_t>(Run.stackFunction)];
}

// The worst case of every function reachable from the roots given to
// visit: its own deepest point, or a call's depth plus the callee's worst
// case, whichever is more.  The walk keeps its own stack, so a chain of
// calls as long as the program does not deepen the compiler's.  A call back
// into a function still on the walk is recursion, whose depth no count can
// give; it is left out, and what remains is a chain of distinct functions
// that the program can really run through.
class WorstCase {
public:
    WorstCase() : state(Run.stackUse.size(), New), worst(Run.stackUse.size(), 0),
                  next(Run.stackUse.size(), -1) {
        for (size_t i = 0; i < Run.stackUse.size(); ++i) index.emplace(Run.stackUse[i].name, i);
    }

    // The record of a function with a body; -1 for another name.
    long find(const std::string &name) const {
        auto it = index.find(name);
        return it == index.end() ? -1 : static_cast<long>(it->second);
    }

    void visit(size_t root) {
        if (state[root] != New) return;
        struct Step {
            size_t function;
            size_t call;  // the next call to look at
        };
        std::vector<Step> walk{{root, 0}};
        state[root] = OnWalk;
        while (!walk.empty()) {
            Step &top = walk.back();
            const StackUse &use = Run.stackUse[top.function];
            if (top.call < use.calls.size()) {
                long callee = find(use.calls[top.call++].callee);
                // A function without a body here is assembler code, whose
                // use of the stack the compiler does not see.
                if (callee >= 0 && state[static_cast<size_t>(callee)] == New) {
                    state[static_cast<size_t>(callee)] = OnWalk;
                    walk.push_back({static_cast<size_t>(callee), 0});
                }
                continue;
            }
            finish(top.function);
            walk.pop_back();
        }
    }

    bool reached(size_t f) const { return state[f] == Done; }
    long long need(size_t f) const { return worst[f]; }

    // "f -> g -> h" from f down its deepest chain, and the place of its
    // deepest point: where h holds the most, or the call of h when that is
    // h's prologue.
    std::string chain(size_t f, const Node *&where) const {
        std::string text = Run.stackUse[f].name;
        where = Run.stackUse[f].where;
        for (size_t g = f; next[g] >= 0;) {
            const StackUse::Call &c = Run.stackUse[g].calls[static_cast<size_t>(next[g])];
            g = static_cast<size_t>(find(c.callee));
            text += " -> " + Run.stackUse[g].name;
            where = Run.stackUse[g].where ? Run.stackUse[g].where : c.where;
        }
        return text;
    }

private:
    enum State : char { New, OnWalk, Done };

    void finish(size_t f) {
        const StackUse &use = Run.stackUse[f];
        worst[f] = use.deepest;
        for (size_t i = 0; i < use.calls.size(); ++i) {
            long g = find(use.calls[i].callee);
            if (g < 0 || state[static_cast<size_t>(g)] != Done) continue;
            long long total = use.calls[i].depth + worst[static_cast<size_t>(g)];
            if (total > worst[f]) {
                worst[f] = total;
                next[f] = static_cast<long>(i);
            }
        }
        state[f] = Done;
    }

    std::unordered_map<std::string, size_t> index;
    std::vector<State> state;
    std::vector<long long> worst;
    std::vector<long> next;  // the call on the deepest chain; -1: the function's own code
};

}  // namespace

void StackBeginFunction(const char *name) {
    Run.stackUse.push_back(StackUse());
    Run.stackUse.back().name = name;
    Run.stackFunction = static_cast<int>(Run.stackUse.size() - 1);
    Run.stackDepth = 0;
    Run.stackLive = true;
    // The prologue has no place of its own in the source (the function
    // item's position is where the parser stood after the body).
    Run.stackNode = nullptr;
}

void StackOutsideFunctions() {
    Run.stackFunction = -1;
}

void StackMove(int n) {
    if (!Run.stackLive) return;
    Run.stackDepth += n;
    StackUse *f = currentFunction();
    if (f && Run.stackDepth > f->deepest) {
        f->deepest = Run.stackDepth;
        f->where = Run.stackNode;
    }
}

void StackCall(const char *callee) {
    StackUse *f = currentFunction();
    if (Run.stackLive && f) f->calls.push_back({callee, Run.stackDepth, Run.stackNode});
}

void StackJump() {
    Run.stackLive = false;
}

StackMark StackHere() {
    return {Run.stackDepth, Run.stackLive};
}

void StackAtLabel(StackMark mark) {
    Run.stackDepth = mark.depth;
    Run.stackLive = mark.live;
}

void StackEnablesInterrupts() {
    if (StackUse *f = currentFunction())
        f->enablesInterrupts = true;
    else
        Run.fileAsmEnables = true;
}

// The controller enables interrupts with ENABLE INTERRUPT and RETURNI
// ENABLE; any other mention of the word counts too, for the text is not
// parsed here.
bool AsmMayEnableInterrupts(const char *text) {
    static const char word[] = "enable";
    for (const char *p = text; p && *p; ++p) {
        size_t i = 0;
        while (word[i] && p[i] && std::tolower(static_cast<unsigned char>(p[i])) == word[i]) ++i;
        if (!word[i]) return true;
    }
    return false;
}

void CheckDataStack(int free) {
    WorstCase w;
    long main = w.find("main");
    if (main < 0) return;
    size_t m = static_cast<size_t>(main);
    w.visit(m);

    // The enable flag is not followed through the code: once something
    // that main reaches (or a file-level asm block) can set it, the
    // handler may come at the deepest point of main's chain.  The wrapper
    // around the handler keeps registers in registers and takes nothing
    // from the data stack.
    bool interrupts = Run.fileAsmEnables;
    for (size_t f = 0; f < Run.stackUse.size() && !interrupts; ++f)
        if (w.reached(f) && Run.stackUse[f].enablesInterrupts) interrupts = true;
    long irq = interrupts ? w.find("my_irq") : -1;

    const Node *where;
    std::string chain = w.chain(m, where);
    long long need = w.need(m);
    if (need <= free && irq >= 0) {
        size_t h = static_cast<size_t>(irq);
        w.visit(h);
        const Node *inHandler;
        chain += " -> (interrupt) " + w.chain(h, inHandler);
        // The handler's own prologue: the point in main's chain it comes at.
        if (inHandler) where = inHandler;
        need += w.need(h);
    }
    if (need <= free) return;
    std::string message = "data stack overflow: " + chain + " needs " + std::to_string(need) +
                          " bytes, " + std::to_string(free) + " free";
    Chyba(message.c_str(), where);
}
