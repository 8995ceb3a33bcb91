// A run of the code generator: the tree comes back from translation as the
// optimizer left it and can be released, a second program in the same
// process is written as the first one was, and the code of a nested target
// grows in step with its depth.
#include <gtest/gtest.h>

#include <string>

#include "strom_test_util.h"

using namespace stromtest;

namespace {

// Parses, optimises and translates a whole source, checks that the tree's
// text form is the same after translation as before and releases the tree;
// returns the written program.
std::string compile(const std::string &src) {
    Prog *prog = parseSource(src)->Optimize();
    std::string before = printed(prog);
    std::string text;
    {
        Capture c;
        prog->Translate();
        text = c.text();
    }
    EXPECT_EQ(printed(prog), before) << src;
    delete prog;
    return text;
}

TEST(TranslateRun, TreeIsRestoredAndReleased) {
    // Each source rewrites the tree while it is written: compound
    // assignments, stores through pointers and elements, ++ and -- in every
    // form, assignments printed as operands of + and -, an increment under
    // a cast.
    const char *const sources[] = {
        "char c; void main() { c += 1; c -= 2; c <<= 1; }",
        "char a[4]; char i; void main() { a[i] += 7; a[a[i]] *= 2; ++a[i]; --a[a[i] + 1]; }",
        "int w[3]; int *p; void main() { p = w; *p = 1; *p |= 2; --*p; p++; w[1] = *p++; }",
        "char c; char d; void main() { c = c++ + (d = 3) - 1; d = (c += 1) + 2 - (d -= 1); }",
        "char a; char *p; void main() { a = (char)(++*&*p); a = (char)(p[1] += 1); }",
        "int x; int f(int v) { return v; } void main() { x = f(x--) - 1; x = f(x += 2); }",
        // Targets whose address is computed once, also printed as operands:
        // one program over two lines, so one element (the parentheses say so).
        ("char a[4]; char i; char g(); void main() { a[i++] += g(); ++a[a[i] += 1];"
         " i = (char)(++a[g() & 3]) + (a[i] -= g()) - 1; }"),
    };
    for (const char *src : sources) compile(src);
}

TEST(TranslateRun, SecondProgramIsWrittenLikeTheFirst) {
    // Labels, routine flags and loop labels start afresh for every program.
    const std::string src =
        "int a, b; char c;\n"
        "void main() { while (a < 3) { a = a * b / 3; c = c % 3; if (c == 1) break; } }\n";
    std::string first = compile(src);
    EXPECT_NE(first.find("label_0:"), std::string::npos);
    EXPECT_NE(first.find("mult15x15:"), std::string::npos);
    EXPECT_EQ(compile(src), first);
    // A program without multiplications gets no routine from the one before.
    EXPECT_EQ(compile("char c; void main() { c = 1; }").find("mult"), std::string::npos);
}

// The source of a target `depth` elements deep: a[a[...a[i]...]].
std::string nestedElement(int depth) {
    std::string e = "i";
    for (int k = 0; k < depth; ++k) e = "a[" + e + "]";
    return e;
}

TEST(TranslateRun, NestedTargetCodeGrowsLinearly) {
    // The target is computed for the read and again for the store, so each
    // level of nesting adds the same code, whatever the depth.
    for (std::string form : {"%s += 9", "++%s", "--%s"}) {
        size_t size[3];
        const int depths[3] = {10, 20, 40};
        for (int k = 0; k < 3; ++k) {
            std::string stat = form;
            stat.replace(stat.find("%s"), 2, nestedElement(depths[k]));
            size[k] = compile("char a[4]; char i;\nvoid main() {\n" + stat + ";\n}\n").size();
        }
        EXPECT_EQ(size[2] - size[1], 2 * (size[1] - size[0])) << form;
        EXPECT_LT((size[1] - size[0]) / 10, 1000u) << form;
    }
}

// The source of `depth` compound assignments or increments, each in the
// index of the next: a[a[...a[i] += 9...] += 9] += 9 or ++a[++a[...++a[i]]].
std::string nestedUpdate(const std::string &form, int depth) {
    std::string e = "i";
    for (int k = 0; k < depth; ++k) {
        std::string next = form;
        next.replace(next.find("%s"), 2, e);
        e = next;
    }
    return e;
}

TEST(TranslateRun, NestedUpdatesInTargetsGrowLinearly) {
    // A target with an update in it has its address computed once, so each
    // level adds the same code instead of doubling it.
    for (std::string form : {"a[%s] += 9", "++a[%s]", "a[%s] -= 9", "--a[%s]"}) {
        size_t size[3];
        const int depths[3] = {10, 20, 40};
        for (int k = 0; k < 3; ++k)
            size[k] = compile("char a[4]; char i;\nvoid main() {\n" + nestedUpdate(form, depths[k]) + ";\n}\n").size();
        EXPECT_EQ(size[2] - size[1], 2 * (size[1] - size[0])) << form;
        EXPECT_LT((size[1] - size[0]) / 10, 1000u) << form;
    }
}

}  // namespace
