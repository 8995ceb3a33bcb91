// strom, stacks: the count of what the generated code holds on the data
// stack, kept while the code is written, and the worst cases of the program
// (data stack and call stack) that are checked once every function is
// written.
//
// The count follows the text: every routine that writes an instruction
// moving sF on the path that falls through (Node::PUSH and POP, the
// prologue, the removal of a call's arguments, a StackSync, the save of sD
// around div16x16) moves the count with it, so the count cannot drift from
// the code.  A break or continue gives its locals back and jumps away; the
// code behind a jump is reached only through a label, and every label of a
// statement is reached with the depth at which the statement began.
#include <algorithm>
#include <cctype>
#include <limits>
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

SourcePlace placeOf(const Node *node) {
    SourcePlace p;
    if (node) {
        p.file = node->file ? node->file : "";
        p.line = node->line;
    }
    return p;
}

// The two things a chain of calls uses up: bytes of the data stack, and
// return addresses on the controller's call stack.
enum Measure { DataBytes, ReturnAddresses };

// The worst case of every function with a body, for both measures: the
// most that a chain of distinct functions entered at it can use.
//
// The functions that call each other (the strongly connected groups of the
// call graph) are found first, by Tarjan's method with a stack of its own,
// so a chain of calls as long as the program does not deepen the
// compiler's.  A group is finished after every group that it calls, so
// a call out of the group meets a finished worst case.  Inside a group a
// chain may pass through any of its members, each at most once: a call
// back into a function already on the chain is recursion, whose depth no
// count can give, and is left out.  For a small group every such chain is
// tried, so the worst case is exact and does not depend on the order in
// which the calls are written; a group with too many chains to try gets a
// bound that no chain through it can exceed (every member's costliest call
// into the group, but the smallest, plus the costliest way out).
class WorstCase {
public:
    WorstCase() {
        const size_t n = Run.stackUse.size();
        for (size_t i = 0; i < n; ++i) index.emplace(Run.stackUse[i].name, i);
        callee.resize(n);
        for (size_t i = 0; i < n; ++i) {
            const StackUse &use = Run.stackUse[i];
            callee[i].reserve(use.calls.size());
            for (const StackUse::Call &c : use.calls) callee[i].push_back(c.routine ? -1 : find(c.callee));
        }
        group.assign(n, -1);
        for (Result &r : result) {
            r.worst.assign(n, 0);
            r.exit.assign(n, -1);
            r.route.resize(n);
            r.bounded.assign(n, false);
            r.boundEnd.assign(n, 0);
            r.boundCall.assign(n, -1);
        }
        groups();
    }

    // The record of a function with a body; -1 for another name.
    long find(const std::string &name) const {
        auto it = index.find(name);
        return it == index.end() ? -1 : static_cast<long>(it->second);
    }

    long long need(Measure m, size_t f) const { return result[m].worst[f]; }

    // Functions that f can reach through calls (f included), nearest first;
    // from[g] is the function whose call reaches g first (-1 for f).
    std::vector<size_t> reach(size_t f, std::vector<long> &from) const {
        from.assign(Run.stackUse.size(), -2);
        std::vector<size_t> order{f};
        from[f] = -1;
        for (size_t k = 0; k < order.size(); ++k) {
            size_t g = order[k];
            for (long h : callee[g])
                if (h >= 0 && from[static_cast<size_t>(h)] == -2) {
                    from[static_cast<size_t>(h)] = static_cast<long>(g);
                    order.push_back(static_cast<size_t>(h));
                }
        }
        return order;
    }

    // "f -> g -> h" from f down its costliest chain, and the place to report
    // it: for the data stack where h holds the most, or the call of h when
    // that is h's prologue; for the call stack the last call of the chain
    // (of h, or of the routine or assembler function that h calls last).
    // A chain that ends in a group with a bound ends in the member whose way
    // out the bound takes (named after the group, or before it when the
    // chain enters the group there), but no call of that member is known:
    // the place is in the member, where it holds the most (its definition
    // when that is its prologue) for the data stack, at its costliest call
    // into the group for the call stack.
    std::string chain(Measure m, size_t f, SourcePlace &where) const {
        const Result &r = result[m];
        std::string text = Run.stackUse[f].name;
        SourcePlace lastCall;  // the call of the function the chain is in
        size_t g = f;
        for (;;) {
            if (r.bounded[g]) {
                // No single chain is known: name the group and go on from
                // the member whose way out the bound takes.
                text += " -> (" + std::to_string(groupSize[static_cast<size_t>(group[g])]) +
                        " functions that call each other)";
                size_t u = r.boundEnd[g];
                if (u != g) text += " -> " + Run.stackUse[u].name;
                g = u;
            } else {
                for (size_t i : r.route[g]) {
                    const StackUse::Call &c = Run.stackUse[g].calls[i];
                    g = static_cast<size_t>(callee[g][i]);
                    text += " -> " + Run.stackUse[g].name;
                    lastCall = c.where;
                }
            }
            long e = r.exit[g];
            if (e < 0) break;
            const StackUse::Call &c = Run.stackUse[g].calls[static_cast<size_t>(e)];
            text += " -> " + c.callee;
            lastCall = c.where;
            long h = callee[g][static_cast<size_t>(e)];
            if (h < 0) {
                // A runtime routine or a function written in assembler:
                // the chain ends at its call.
                where = lastCall;
                return text;
            }
            g = static_cast<size_t>(h);
        }
        const StackUse &last = Run.stackUse[g];
        if (r.bounded[g]) {
            // The bound adds up, for all members but one, each member's
            // costliest call to another member (boundCall, the first of
            // equal ones); for the call stack the count stands at the one
            // that this member makes.  Every call into the group holds one
            // return address, so that is the member's first call into it.
            // For the data stack the bound ends with the member's own
            // deepest point, which is where it stands.
            long c = r.boundCall[g];
            if (m == DataBytes)
                where = last.where.file ? last.where : last.head;
            else
                where = c >= 0 && last.calls[static_cast<size_t>(c)].where.file
                            ? last.calls[static_cast<size_t>(c)].where
                            : last.head;
            return text;
        }
        where = m == DataBytes && last.where.file ? last.where : lastCall;
        return text;
    }

private:
    struct Result {
        std::vector<long long> worst;
        // The function's own way out of its chain: the call, outside its
        // group, that the chain ends with (the callee's chain follows); -1
        // for its own code.
        std::vector<long> exit;
        // The calls inside its group that the chain takes first.
        std::vector<std::vector<size_t>> route;
        std::vector<bool> bounded;     // worst is the group's bound
        std::vector<size_t> boundEnd;  // then: the member whose way out it takes
        std::vector<long> boundCall;   // and the member's costliest call into
                                       // the group, which the bound counts
    };

    // What f uses from its entry when its chain leaves its group (or ends
    // in f), and the call that gives it (-1: f's own code).
    long long end(Measure m, size_t f, long &exitCall) const {
        const StackUse &use = Run.stackUse[f];
        const Result &r = result[m];
        long long most = m == DataBytes ? use.deepest : 0;
        exitCall = -1;
        for (size_t i = 0; i < use.calls.size(); ++i) {
            long g = callee[f][i];
            if (g >= 0 && group[static_cast<size_t>(g)] == group[f]) continue;
            long long total;
            if (m == DataBytes) {
                // A runtime routine takes nothing from the data stack; a
                // function without a body here is assembler code, whose use
                // of it the compiler does not see.
                if (g < 0) continue;
                total = use.calls[i].depth + r.worst[static_cast<size_t>(g)];
            } else {
                total = g < 0 ? 1 : r.worst[static_cast<size_t>(g)];
            }
            if (total > most) {
                most = total;
                exitCall = static_cast<long>(i);
            }
        }
        // The function's own return address.
        return m == ReturnAddresses ? most + 1 : most;
    }

    // Tarjan's strongly connected components, each finished as it is found.
    void groups() {
        const size_t n = Run.stackUse.size();
        std::vector<long> order(n, -1), low(n, 0);
        std::vector<bool> held(n, false);
        std::vector<size_t> held_stack;
        struct Step {
            size_t function;
            size_t call;
        };
        std::vector<Step> walk;
        long counter = 0;
        long groupCount = 0;
        auto enter = [&](size_t v) {
            order[v] = low[v] = counter++;
            held[v] = true;
            held_stack.push_back(v);
            walk.push_back({v, 0});
        };
        for (size_t root = 0; root < n; ++root) {
            if (order[root] >= 0) continue;
            enter(root);
            while (!walk.empty()) {
                Step &top = walk.back();
                size_t v = top.function;
                if (top.call < callee[v].size()) {
                    long w = callee[v][top.call++];
                    if (w < 0) continue;
                    size_t u = static_cast<size_t>(w);
                    if (order[u] < 0)
                        enter(u);
                    else if (held[u] && order[u] < low[v])
                        low[v] = order[u];
                    continue;
                }
                walk.pop_back();
                if (!walk.empty()) {
                    size_t parent = walk.back().function;
                    if (low[v] < low[parent]) low[parent] = low[v];
                }
                if (low[v] != order[v]) continue;
                std::vector<size_t> members;
                for (;;) {
                    size_t u = held_stack.back();
                    held_stack.pop_back();
                    held[u] = false;
                    group[u] = groupCount;
                    members.push_back(u);
                    if (u == v) break;
                }
                ++groupCount;
                groupSize.push_back(members.size());
                finish(DataBytes, members);
                finish(ReturnAddresses, members);
            }
        }
    }

    void finish(Measure m, std::vector<size_t> &members) {
        Result &r = result[m];
        std::vector<long long> ends(members.size());
        for (size_t k = 0; k < members.size(); ++k) {
            long e;
            ends[k] = end(m, members[k], e);
            r.exit[members[k]] = e;
            r.worst[members[k]] = ends[k];
        }
        if (members.size() == 1) return;
        if (!tryEveryChain(m, members, ends)) bound(m, members, ends);
    }

    // A call inside the group: to the k-th member, what the caller holds at
    // it (one return address for the call stack), and the call itself.
    struct Edge {
        size_t to;
        long long cost;
        size_t call;
    };

    std::vector<std::vector<Edge>> edgesInside(Measure m, const std::vector<size_t> &members) const {
        std::unordered_map<size_t, size_t> position;
        for (size_t k = 0; k < members.size(); ++k) position.emplace(members[k], k);
        std::vector<std::vector<Edge>> edges(members.size());
        for (size_t k = 0; k < members.size(); ++k) {
            size_t f = members[k];
            const StackUse &use = Run.stackUse[f];
            std::unordered_map<size_t, size_t> seen;  // target -> edge
            for (size_t i = 0; i < use.calls.size(); ++i) {
                long g = callee[f][i];
                if (g < 0 || static_cast<size_t>(g) == f || group[static_cast<size_t>(g)] != group[f]) continue;
                size_t to = position.at(static_cast<size_t>(g));
                long long cost = m == DataBytes ? use.calls[i].depth : 1;
                auto it = seen.find(to);
                if (it == seen.end()) {
                    seen.emplace(to, edges[k].size());
                    edges[k].push_back({to, cost, i});
                } else if (cost > edges[k][it->second].cost) {
                    edges[k][it->second] = {to, cost, i};
                }
            }
        }
        return edges;
    }

    // One step down the walk of chains: the member the chain has reached,
    // the next of its calls to try, and what the chain holds on entering it.
    struct Step {
        size_t member;
        size_t edge;
        long long held;
    };

    // Walks every chain of distinct members that starts at member s, the
    // calls of each member in the order written, and hands each chain to
    // `reached` as it gets to its last member; the walk stops when that
    // returns true.  Every step takes one unit of the budget: false when it
    // runs out first.  The steps of a whole walk are one for each chain and
    // each call tried from its last member, a figure of the calls alone,
    // whatever order they are written in.
    template <class Reached>
    static bool walkChains(const std::vector<std::vector<Edge>> &edges, size_t s, long long &budget,
                           Reached reached) {
        std::vector<bool> on(edges.size(), false);
        std::vector<Step> path{{s, 0, 0}};
        on[s] = true;
        while (!path.empty()) {
            if (--budget < 0) return false;
            Step &top = path.back();
            if (top.edge < edges[top.member].size()) {
                const Edge &e = edges[top.member][top.edge++];
                if (on[e.to]) continue;
                path.push_back({e.to, 0, top.held + e.cost});
                on[e.to] = true;
                if (reached(path)) return true;
                continue;
            }
            on[top.member] = false;
            path.pop_back();
        }
        return true;
    }

    // Every chain of distinct members from every member, within a budget
    // that keeps the whole analysis linear; false when it runs out.  The
    // budget is spent on the walk alone, so that whether a group is counted
    // exactly or bounded depends on its calls and frames only, never on the
    // order of the statements or of the definitions.  Once a member's
    // worst case is known, a second walk from it stops at the first chain
    // (in the order written) that reaches it: the chain the message names.
    bool tryEveryChain(Measure m, const std::vector<size_t> &members, const std::vector<long long> &ends) {
        std::vector<std::vector<Edge>> edges = edgesInside(m, members);
        size_t edgeCount = 0;
        for (const auto &e : edges) edgeCount += e.size();
        long long budget = 4096 + 64 * static_cast<long long>(edgeCount + members.size());
        const size_t k = members.size();
        std::vector<long long> best(ends);
        for (size_t s = 0; s < k; ++s) {
            bool walked = walkChains(edges, s, budget, [&](const std::vector<Step> &path) {
                best[s] = std::max(best[s], path.back().held + ends[path.back().member]);
                return false;
            });
            if (!walked) return false;
        }
        Result &r = result[m];
        for (size_t s = 0; s < k; ++s) {
            size_t f = members[s];
            r.worst[f] = best[s];
            r.route[f].clear();
            if (best[s] == ends[s]) continue;  // the member's own way out
            // No more steps than the first walk from s took.
            long long unlimited = std::numeric_limits<long long>::max();
            walkChains(edges, s, unlimited, [&](const std::vector<Step> &path) {
                if (path.back().held + ends[path.back().member] < best[s]) return false;
                for (size_t j = 0; j + 1 < path.size(); ++j)
                    r.route[f].push_back(edges[path[j].member][path[j].edge - 1].call);
                return true;
            });
        }
        // A route ends at a member whose own way out (exit) it takes: that is
        // already recorded with the member.
        return true;
    }

    void bound(Measure m, const std::vector<size_t> &members, const std::vector<long long> &ends) {
        std::vector<std::vector<Edge>> edges = edgesInside(m, members);
        Result &r = result[m];
        std::vector<long long> costliest;
        for (size_t k = 0; k < members.size(); ++k) {
            // The first of the member's calls that hold the most.
            const Edge *most = nullptr;
            for (const Edge &e : edges[k])
                if (!most || e.cost > most->cost) most = &e;
            costliest.push_back(most ? most->cost : 0);
            r.boundCall[members[k]] = most ? static_cast<long>(most->call) : -1;
        }
        // A chain through k members takes k - 1 calls inside the group, each
        // from a different member.
        std::sort(costliest.begin(), costliest.end());
        long long inside = 0;
        for (size_t k = 1; k < costliest.size(); ++k) inside += costliest[k];
        size_t way = 0;
        for (size_t k = 1; k < members.size(); ++k)
            if (ends[k] > ends[way]) way = k;
        for (size_t f : members) {
            r.worst[f] = inside + ends[way];
            r.bounded[f] = true;
            r.boundEnd[f] = members[way];
            r.route[f].clear();
        }
    }

    std::unordered_map<std::string, size_t> index;
    std::vector<std::vector<long>> callee;  // per call: the callee's record; -1: none here
    std::vector<long> group;                // the group of functions that call each other
    std::vector<size_t> groupSize;          // members of each group
    Result result[2];
};

}  // namespace

void StackBeginFunction(const char *name, const Node *definition) {
    Run.stackUse.push_back(StackUse());
    Run.stackUse.back().name = name;
    Run.stackUse.back().head = placeOf(definition);
    Run.stackFunction = static_cast<int>(Run.stackUse.size() - 1);
    Run.stackDepth = 0;
    Run.stackLive = true;
    // The prologue has no statement of its own: a deepest point there is
    // reported at the call, or at the definition for main.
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
        f->where = placeOf(Run.stackNode);
    }
}

namespace {

void recordCall(const char *callee, bool routine) {
    StackUse *f = currentFunction();
    if (Run.stackLive && f) f->calls.push_back({callee, Run.stackDepth, placeOf(Run.stackNode), routine});
}

}  // namespace

void StackCall(const char *callee) {
    recordCall(callee, false);
}

void StackCallRoutine(const char *routine) {
    recordCall(routine, true);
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

void StackEnablesInterrupts(const Node *at) {
    if (StackUse *f = currentFunction()) {
        if (!f->enablesInterrupts) f->enables = placeOf(at);
        f->enablesInterrupts = true;
    } else {
        Run.fileAsmEnables = true;
    }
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

namespace {

[[noreturn]] void refuse(const SourcePlace &where, const std::string &message) {
    ChybaNa(where.file, where.line, message.c_str());
}

// The wrapper around my_irq keeps the interrupted code's registers in one
// save area (s6 to sC): an interrupt that came while the handler's chain
// runs with interrupts enabled would overwrite it.
void CheckHandlerKeepsInterruptsOff(const WorstCase &w, long irq) {
    if (irq < 0) return;
    std::vector<long> from;
    for (size_t f : w.reach(static_cast<size_t>(irq), from)) {
        const StackUse &use = Run.stackUse[f];
        if (!use.enablesInterrupts) continue;
        std::vector<size_t> back;
        for (long g = static_cast<long>(f); g >= 0; g = from[static_cast<size_t>(g)])
            back.push_back(static_cast<size_t>(g));
        std::string chain;
        for (size_t k = back.size(); k-- > 0;)
            chain += (chain.empty() ? "" : " -> ") + Run.stackUse[back[k]].name;
        refuse(use.enables, "interrupts enabled inside the interrupt handler: " + chain +
                                "; a second interrupt would overwrite the registers that the first one saved");
    }
}

}  // namespace

void CheckStacks(int free, bool irqVector) {
    WorstCase w;
    long irq = w.find("my_irq");
    CheckHandlerKeepsInterruptsOff(w, irq);

    long main = w.find("main");
    if (main < 0) return;
    size_t m = static_cast<size_t>(main);

    // The enable flag is not followed through the code: once something
    // that main reaches (or a file-level asm block) can set it, the
    // handler may come at the deepest point of main's chain.
    bool interrupts = Run.fileAsmEnables;
    std::vector<long> from;
    for (size_t f : w.reach(m, from))
        if (Run.stackUse[f].enablesInterrupts) interrupts = true;
    interrupts = interrupts && irqVector;

    // The data stack: the wrapper around the handler keeps registers in
    // registers and takes nothing from it; a handler written in assembler
    // is not seen.
    SourcePlace where;
    std::string chain = w.chain(DataBytes, m, where);
    if (!where.file) where = Run.stackUse[m].head;  // main's own prologue
    long long need = w.need(DataBytes, m);
    if (need <= free && interrupts && irq >= 0) {
        size_t h = static_cast<size_t>(irq);
        SourcePlace inHandler;
        chain += " -> (interrupt) " + w.chain(DataBytes, h, inHandler);
        // The handler's own prologue: the point in main's chain it comes at.
        if (inHandler.file) where = inHandler;
        need += w.need(DataBytes, h);
    }
    if (need > free)
        refuse(where, "data stack overflow: " + chain + " needs " + std::to_string(need) + " bytes, " +
                          std::to_string(free) + " free");

    // The call stack: the start-up code's call of main, every call of a
    // function or a runtime routine; an interrupt takes one for its entry
    // and, with the wrapper, one for the wrapper's call of my_irq, which
    // my_irq's count holds.
    chain = w.chain(ReturnAddresses, m, where);
    need = w.need(ReturnAddresses, m);
    if (need <= kCallStackDepth && interrupts) {
        chain += " -> (interrupt) ";
        need += 1;
        if (irq >= 0) {
            SourcePlace inHandler;
            chain += w.chain(ReturnAddresses, static_cast<size_t>(irq), inHandler);
            if (inHandler.file) where = inHandler;
            need += w.need(ReturnAddresses, static_cast<size_t>(irq));
        } else {
            chain += "my_irq";
        }
    }
    if (need > kCallStackDepth)
        refuse(where, "call stack overflow: " + chain + " needs " + std::to_string(need) +
                          " return addresses, " + std::to_string(kCallStackDepth) + " available");
}
