// The words of C that the dialect does not have, and the calls that a
// parameter list of void refuses, as compiler/DIALECT.md states them: each
// row is a whole source run through the compiler, with the one line that it
// must write. A refused word is named (in capitals) by the token that the
// parser expected in its place, so the message depends on where it stands.
#include <string>

#include <gtest/gtest.h>

#include "runproc.h"

using namespace testsupport;

namespace {

struct Refusal {
    std::string name;
    std::string source;  // compiled as t.c
    std::string err;
    // Refused while the code is written, after the part of the program
    // before it; a refusal found while the source is read writes nothing.
    bool afterPartOfTheProgram = false;
};

void PrintTo(const Refusal &r, std::ostream *os) { *os << r.name; }

ProcResult compile(const std::string &source, const TempDir &dir) {
    writeFile(dir.file("t.c"), source);
    ProcOptions opts;
    opts.cwd = dir.path();
    return runProcess({binPath("varnixcc"), "t.c"}, opts);
}

class RefusedSource : public ::testing::TestWithParam<Refusal> {};

TEST_P(RefusedSource, GetsItsMessage) {
    TempDir dir;
    ProcResult r = compile(GetParam().source, dir);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, GetParam().err);
    if (GetParam().afterPartOfTheProgram)
        EXPECT_NE(r.out.find("_main:"), std::string::npos) << r.out;
    else
        EXPECT_EQ(r.out, "");
}

const Refusal kRefusals[] = {
    // volatile wherever a declaration may have it
    {"VolatileAtFileLevel", "volatile char ticks;\n", "t.c:1: unknwn type of function or variable\n"},
    {"VolatileAfterAType", "char volatile ticks;\n",
     "t.c:1: error by comparison, expected identifikator, but on input is VOLATILE\n"},
    {"VolatileAfterStatic", "static volatile char ticks;\n",
     "t.c:1: error by comparison, expected identifikator, but on input is VOLATILE\n"},
    {"VolatileAfterAPointerStar", "char *volatile p;\n",
     "t.c:1: error by comparison, expected identifikator, but on input is VOLATILE\n"},
    {"VolatileInABlock", "void main()\n{\n    volatile char n;\n}\n",
     "t.c:3: error by comparison, expected }, but on input is VOLATILE\n"},
    {"VolatileInAParameterList", "void f(volatile char n)\n{\n}\n",
     "t.c:1: error by comparison, expected ), but on input is VOLATILE\n"},
    // the other places a word may stand
    {"InlineBeforeAFunction", "inline void f()\n{\n}\n", "t.c:1: unknwn type of function or variable\n"},
    {"BoolInABlockInCapitals", "void main()\n{\n    _Bool b;\n}\n",
     "t.c:3: error by comparison, expected }, but on input is _BOOL\n"},
    {"GotoAsTheBodyOfAnIf", "char c;\nvoid main()\n{\n    if (c)\n        goto out;\n}\n",
     "t.c:5: error by comparison, expected }, but on input is GOTO\n"},
    {"LongInACast", "char c;\nvoid main()\n{\n    c = (long)c;\n}\n",
     "t.c:4: error by comparison, expected ), but on input is LONG\n"},
    {"SizeofAsACondition", "char c;\nvoid main()\n{\n    if (sizeof c)\n        c = 1;\n}\n",
     "t.c:4: error by comparison, expected ), but on input is SIZEOF\n"},
    {"SizeofAfterPlus", "char c;\nvoid main()\n{\n    c = 1 + sizeof c;\n}\n", "t.c:4: operand is missing after +\n"},
    // a parameter list of void is one parameter of type void
    {"VoidListCalledWithoutArguments", "char n;\nvoid tick(void)\n{\n    n++;\n}\nvoid main()\n{\n    tick();\n}\n",
     "t.c:8: function is called without defined parameters\n", true},
    {"VoidListCalledWithTwo", "int r;\nint f(void)\n{\n    return 7;\n}\nvoid main()\n{\n    r = f(1, 2);\n}\n",
     "t.c:8: function with 1 parameter(s) is called with 2 parameter(s)\n", true},
};

INSTANTIATE_TEST_SUITE_P(Dialect, RefusedSource, ::testing::ValuesIn(kRefusals), RowName());

// register is taken and changes nothing: the program is the one without it.
TEST(DialectWords, RegisterChangesNothing) {
    const std::string body = "int x;\nvoid main()\n{\n    char c;\n    c = 1;\n    x = c + 1;\n}\n";
    std::string with = body;
    with.replace(with.find("int x"), 5, "register int x");
    with.replace(with.find("char c"), 6, "register char c");
    TempDir dir;
    ProcResult plain = compile(body, dir);
    ProcResult reg = compile(with, dir);
    ASSERT_EQ(plain.status, 0) << plain.err;
    EXPECT_EQ(reg.status, 0);
    EXPECT_EQ(reg.err, "");
    EXPECT_EQ(reg.out, plain.out);
}

}  // namespace
