// Helpers of the syntax-tree tests: parse a source text into a tree, find
// nodes in it and capture what the compiler writes to `out`.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "lexan.h"
#include "parser.h"
#include "runproc.h"
#include "strom.h"
#include "tabsym.h"
#include "vstup.h"

namespace stromtest {

// Parses a whole source as the driver does (fresh symbol table, first token
// read) and returns the tree, not yet optimised.
inline Prog *parseSource(const std::string &src) {
    // The file is removed as soon as the reader has opened it: death tests
    // end forked copies of this process, and nothing may depend on cleanup
    // that runs at exit.
    static int counter = 0;
    std::string path = ::testing::TempDir() + "strom_case_" + std::to_string(getpid()) + "_" +
                       std::to_string(counter++) + ".c";
    testsupport::writeFile(path, src);
    InitMem(64);
    CisloRadku = 0;
    InitLexan(path.c_str());
    unlink(path.c_str());
    CtiSymb();
    return Program();
}

// The item of the named function in a program's chain.
inline FunctList *function(Prog *prog, const char *name) {
    for (Funct *f = prog ? prog->functions : nullptr; f;) {
        auto *item = dynamic_cast<FunctList *>(f);
        if (!item) break;
        if (std::string(item->name) == name) return item;
        f = item->next;
    }
    return nullptr;
}

// The first expression statement of a statement tree, in source order.
inline VyrazStat *firstExprStat(Statm *s) {
    while (s) {
        if (auto *v = dynamic_cast<VyrazStat *>(s)) return v;
        if (auto *l = dynamic_cast<StatmList *>(s)) {
            if (VyrazStat *v = firstExprStat(l->first)) return v;
            s = l->rest;
        } else if (auto *ss = dynamic_cast<StackSync *>(s)) {
            s = ss->statm;
        } else {
            return nullptr;
        }
    }
    return nullptr;
}

// Redirects `out` into a string for the lifetime of the object.
class Capture {
public:
    Capture() : saved_(out) { out = open_memstream(&buf_, &len_); }
    ~Capture() {
        std::fclose(out);
        std::free(buf_);
        out = saved_;
    }
    Capture(const Capture &) = delete;
    Capture &operator=(const Capture &) = delete;
    std::string text() {
        std::fflush(out);
        return std::string(buf_, len_);
    }

private:
    FILE *saved_;
    char *buf_ = nullptr;
    size_t len_ = 0;
};

// The text form of a node (nothing for an absent one).
inline std::string printed(Node *n) {
    Capture c;
    if (n) n->print();
    return c.text();
}

// Declarations the expression cases may use.
const char *const kDecls =
    "int a, b, c, i, j, x; char *p; int arr[4]; const int N = 5;\n"
    "int f(int u, int v, int w); int g(); void h();\n";

// Parses `expr` as an expression statement in main, after kDecls, and hands
// back the parsed expression (detached from its tree, which is released).
inline Expr *parseExpr(const std::string &expr) {
    Prog *prog = parseSource(std::string(kDecls) + "void main() {\n" + expr + ";\n}\n");
    VyrazStat *stat = firstExprStat(function(prog, "main")->body);
    Expr *e = stat ? stat->expr : nullptr;
    if (stat) stat->expr = nullptr;
    delete prog;
    return e;
}

}  // namespace stromtest
