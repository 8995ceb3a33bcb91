// Optimizer: constant folding in 32-bit two's-complement arithmetic, the
// logical operators settled by one constant, address-of a dereference, dead
// statements, merged stack adjustments, and the bound on expression depth.
#include <gtest/gtest.h>

#include <string>

#include "strom_test_util.h"
#include "tree_dump.h"

using namespace stromtest;

namespace {

// ---------------------------------------------------------------- expressions

struct FoldCase {
    // Row label; PrintTo below prints it, so a failing instance names its row.
    const char *name;
    const char *source;
    const char *form;  // dump() after Optimize
    int typ;           // type word of the folded constant; 0: not a constant
};

// gtest finds this PrintTo by argument-dependent lookup and prints the row's name instead of the
// struct's raw bytes.
void PrintTo(const FoldCase &c, std::ostream *os) { *os << c.name; }

class Folding : public ::testing::TestWithParam<FoldCase> {};

TEST_P(Folding, GivesTheExpectedTree) {
    const FoldCase &fc = GetParam();
    // Optimize may return a different node, such as a new Numb for a folded sum, so its result
    // replaces e and only that result is deleted.
    Expr *e = parseExpr(fc.source);
    ASSERT_NE(e, nullptr);
    e = e->Optimize();
    EXPECT_EQ(dump(e), fc.form) << fc.source;
    // A row with typ 0 must not end as a Numb; any other row must end as a Numb with exactly that
    // type word.
    auto *n = dynamic_cast<Numb *>(e);
    if (fc.typ) {
        ASSERT_NE(n, nullptr) << fc.source;
        EXPECT_EQ(n->typ, fc.typ) << fc.source;
    } else {
        EXPECT_EQ(n, nullptr) << fc.source;
    }
    delete e;
}

// Expected type words of folded constants, as the rows show: 13 or 0 give UCHAR, 256 or 300 give
// UINT, -5 or -1 give SCHAR, and -256 or the smallest int give SINT.
const int UCHAR = TYP_CONST | TYP_UNSIGNED | TYP_CHAR;
const int UINT = TYP_CONST | TYP_UNSIGNED | TYP_INT;
const int SCHAR = TYP_CONST | TYP_CHAR;
const int SINT = TYP_CONST | TYP_INT;

// Rows that fold to one constant. Arithmetic wraps in 32 bits, so 2147483647 + 1 gives -2147483648
// and 65536 * 65536 gives 0. The shift count is the low byte of the right side: 288 shifts by 32
// and gives 0, 257 by 1 and gives 2, -1 by 255. Division truncates toward zero, so -7 / 2 is -3.
INSTANTIATE_TEST_SUITE_P(
    Constants, Folding,
    ::testing::Values(
        FoldCase{"MultiplyThenAdd", "3 * 4 + 1", "13", UCHAR},
        FoldCase{"UnsignedCharPlusOneIsAnInt", "255 + 1", "256", UINT},
        FoldCase{"SumOfTwoCharsIsAnInt", "200 + 100", "300", UINT},
        FoldCase{"NegativeDifferenceIsASignedChar", "5 - 10", "-5", SCHAR},
        FoldCase{"NamedConstant", "N * 2", "10", UCHAR},
        // shifts: count is the low byte of the right side
        FoldCase{"ShiftIntoTheSecondByte", "1 << 8", "256", UINT},
        FoldCase{"ShiftBy32GivesZero", "1 << 32", "0", UCHAR},
        FoldCase{"ShiftBy288IsShiftBy32", "1 << 288", "0", UCHAR},
        FoldCase{"ShiftBy257IsShiftBy1", "1 << 257", "2", UCHAR},
        FoldCase{"ShiftByMinusOneIsShiftBy255", "1 << -1", "0", UCHAR},
        FoldCase{"RightShiftKeepsTheSign", "-16 >> 2", "-4", SCHAR},
        FoldCase{"RightShiftOfMinusOneBy40", "-1 >> 40", "-1", SCHAR},
        FoldCase{"LeftShiftOfMinusOne", "-1 << 1", "-2", SCHAR},
        // division truncates toward zero
        FoldCase{"DivisionTruncatesTowardZero", "-7 / 2", "-3", SCHAR},
        FoldCase{"RemainderTakesTheDividendsSign", "-7 % 2", "-1", SCHAR},
        FoldCase{"RemainderByANegativeDivisor", "7 % -2", "1", UCHAR},
        // comparisons are signed 32-bit
        FoldCase{"MinusOneBelowOne", "-1 < 1", "1", UCHAR},
        FoldCase{"TwoNotAtLeastThree", "2 >= 3", "0", UCHAR},
        FoldCase{"ThreeEqualsThree", "3 == 3", "1", UCHAR},
        FoldCase{"BitwiseOperators", "6 & 3 | 8 ^ 1", "11", UCHAR},
        FoldCase{"AndOfNonZeros", "2 && 3", "1", UCHAR},
        FoldCase{"OrOfZeros", "0 || 0", "0", UCHAR},
        // one-operand folds
        FoldCase{"ComplementOfZero", "~0", "-1", SCHAR},
        FoldCase{"ComplementOf255IsAnInt", "~255", "-256", SINT},
        FoldCase{"NotOfFive", "!5", "0", UCHAR},
        FoldCase{"NotOfZero", "!0", "1", UCHAR},
        FoldCase{"NegatedThree", "-(3)", "-3", SCHAR},
        // 32-bit wrap-around, never narrowed to 8 or 16 bits
        FoldCase{"LargestIntPlusOneWraps", "2147483647 + 1", "-2147483648", SINT},
        FoldCase{"SmallestIntMinusOneWraps", "-2147483647 - 2", "2147483647", UINT},
        FoldCase{"ProductWrapsToZero", "65536 * 65536", "0", UCHAR},
        FoldCase{"DoubledLargestIntWraps", "2147483647 * 2", "-2", SCHAR},
        FoldCase{"ShiftIntoTheSignBit", "1 << 31", "-2147483648", SINT},
        FoldCase{"SmallestIntDividedByMinusOne", "(-2147483647 - 1) / -1", "-2147483648", SINT},
        FoldCase{"SmallestIntModuloMinusOne", "(-2147483647 - 1) % -1", "0", UCHAR},
        FoldCase{"NegatedSmallestInt", "-(-2147483647 - 1)", "-2147483648", SINT}),
    testsupport::RowName());

// Rows whose operation stays in the tree. A zero divisor, even the folded 3 - 3, is kept for run
// time. Comma, assignment and call keep their node, but their operands still fold ("x = 2 + 3"
// gives (x)=(5)). A cast's operand is not folded. A || with 0, a && with 1 and x + 0 are kept, and
// &*p and &arr[i] lose their address-of.
INSTANTIATE_TEST_SUITE_P(
    Kept, Folding,
    ::testing::Values(
        // no value at compile time: left for the division routine at run time
        FoldCase{"DivisionByZero", "1 / 0", "(1)/(0)", 0},
        FoldCase{"RemainderByZero", "5 % 0", "(5)%(0)", 0},
        FoldCase{"DivisionByAFoldedZero", "x = 7 / (3 - 3)", "(x)=((7)/(0))", 0},
        // comma, assignment and call are never folded
        FoldCase{"Comma", "1, 2", "(1),(2)", 0},
        FoldCase{"AssignmentOfAFoldedSum", "x = 2 + 3", "(x)=(5)", 0},
        FoldCase{"CallWithFoldedArguments", "f(1 + 1, 2, 3)", "(f)call(((2),(2)),(3))", 0},
        // a cast stops folding
        FoldCase{"Cast", "(char)(2 + 3)", "(cast 2402)((2)+(3))", 0},
        // one constant settles || and && only one way
        FoldCase{"OrWithZeroOnTheRight", "x || 0", "(x)||(0)", 0},
        FoldCase{"OrWithZeroOnTheLeft", "0 || x", "(0)||(x)", 0},
        FoldCase{"AndWithOneOnTheRight", "x && 1", "(x)&&(1)", 0},
        FoldCase{"AndWithOneOnTheLeft", "1 && x", "(1)&&(x)", 0},
        FoldCase{"PlusZero", "x + 0", "(x)+(0)", 0},
        // address-of a dereference
        FoldCase{"AddressOfADereference", "&*p", "p", 0},
        FoldCase{"AddressOfAnElement", "&arr[i]", "(arr)+(i)", 0},
        FoldCase{"AddressOfAVariable", "&x", " &(x) ", 0},
        FoldCase{"DereferenceOfAFoldedOffset", "*(p + (1 + 1))", " *((p)+(2)) ", 0},
        FoldCase{"PostIncrementPlusNegatedTwo", "x++ + -(2)", "( (x)++ )+(-2)", 0}),
    testsupport::RowName());

// A nonzero constant settles || and a zero settles && on either side; the whole expression becomes
// 1 or 0, and the other operand is dropped, even a call.
INSTANTIATE_TEST_SUITE_P(
    SettledLogic, Folding,
    ::testing::Values(
        FoldCase{"OrWithOneOnTheRight", "x || 1", "1", UCHAR},
        FoldCase{"OrWithOneOnTheLeft", "1 || x", "1", UCHAR},
        FoldCase{"CallOrSeven", "f(a, b, c) || 7", "1", UCHAR},
        FoldCase{"AndWithZeroOnTheRight", "x && 0", "0", UCHAR},
        FoldCase{"ZeroAndCall", "0 && g()", "0", UCHAR}),
    testsupport::RowName());

TEST(Optimize, CastOperandIsLeftUnfolded) {
    // The result must still be the Type node, with its expr field holding the unfolded sum.
    Expr *e = parseExpr("(char)(2 + 3)")->Optimize();
    auto *t = dynamic_cast<Type *>(e);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(dump(t->expr), "(2)+(3)");
    delete e;
}

TEST(Optimize, FoldedConstantTakesThePositionOfTheOperation) {
    // The marker sets the file to fold.c on the line of the assignment. The Numb that replaces 1 +
    // 2, which spans two lines, must carry the same file and line as the + node.
    Prog *prog = parseSource(std::string(kDecls) + "void main() {\n@fold.c:40: x = 1 +\n 2;\n}\n");
    VyrazStat *stat = firstExprStat(function(prog, "main")->body);
    auto *assign = dynamic_cast<BinOp *>(stat->expr);
    ASSERT_NE(assign, nullptr);
    // Read before Optimize, because Optimize puts a new node in assign->right.
    int line = assign->right->line;
    assign->right = assign->right->Optimize();
    ASSERT_NE(dynamic_cast<Numb *>(assign->right), nullptr);
    EXPECT_STREQ(assign->right->file, "fold.c");
    EXPECT_EQ(assign->right->line, line);
    delete prog;
}

// ---------------------------------------------------------------- statements

struct StatCase {
    const char *name;
    const char *body;  // statements of main
    const char *form;  // dump() of main's body after Optimize
};

void PrintTo(const StatCase &c, std::ostream *os) { *os << c.name; }

class StatementOptimize : public ::testing::TestWithParam<StatCase> {};

// kDecls comes before every body. The whole Prog is optimized, but dump shows only main's body, so
// each row's form covers main alone.
TEST_P(StatementOptimize, LeavesTheExpectedBody) {
    Prog *prog = parseSource(std::string(kDecls) + "void main() {\n" + GetParam().body + "\n}\n");
    // Prog::Optimize returns the program to keep, so prog is replaced before it is deleted.
    prog = prog->Optimize();
    EXPECT_EQ(dump(function(prog, "main")->body), GetParam().form) << GetParam().body;
    delete prog;
}

// A constant condition settles a statement. A false if, while or for vanishes (for keeps its
// initialisation), a true if keeps only its then branch, and do ... while (0) keeps its body once.
// Empty statements go, and an expression statement still folds.
INSTANTIATE_TEST_SUITE_P(
    DeadCode, StatementOptimize,
    ::testing::Values(
        StatCase{"IfZero", "if (0) h();", ""},
        StatCase{"IfZeroKeepsTheElse", "if (0) h(); else a = 1;", "{{(a)=(1);}}"},
        StatCase{"IfOneKeepsTheThen", "if (1) h(); else a = 1;", "{{(h)call(#);}}"},
        StatCase{"IfFoldedZero", "if (2 - 2) h(); a = 1;", "{{(a)=(1);}}"},
        StatCase{"IfOfAVariableStays", "if (a) h();", "{{if(a) (h)call(#);}}"},
        StatCase{"WhileZero", "while (0) h();", ""},
        StatCase{"WhileOneStays", "while (1) h();", "{{while(1) (h)call(#);}}"},
        StatCase{"ForZeroKeepsTheInitialisation", "for (a = 0; 0; a++) h();", "{{(a)=(0);}}"},
        StatCase{"ForZero", "for (; 0; a++) h();", ""},
        StatCase{"ForeverStays", "for (;;) h();", "{{for(;;) (h)call(#);}}"},
        StatCase{"DoWhileZeroRunsOnce", "do h(); while (0);", "{{(h)call(#);}}"},
        StatCase{"DoWhileOneStays", "do h(); while (1);", "{{do (h)call(#); while(1)}}"},
        StatCase{"EmptyStatements", "; ; h();", "{{(h)call(#);}}"},
        StatCase{"ExpressionStatementFolds", "3 + 4;", "{{7;}}"}),
    testsupport::RowName());

// Statements after return, break or continue in the same block go. A block holding only a return
// collapses to it, taking what follows with it, but a block with statements before its return
// keeps what follows, and so does a conditional break.
INSTANTIATE_TEST_SUITE_P(
    AfterJumps, StatementOptimize,
    ::testing::Values(
        StatCase{"AfterReturn", "return; h();", "return;"},
        StatCase{"AfterReturnInABlock", "{ return; h(); }", "return;"},
        StatCase{"AfterABlockThatReturns", "{ return; } h();", "return;"},
        StatCase{"OnlyInsideTheBlockThatReturns", "{ h(); return; h(); } h();",
                 "{{{{(h)call(#); return;} sync(0)} (h)call(#);}}"},
        StatCase{"AfterBreak", "while (a) { break; h(); }", "{{while(a) break;}}"},
        StatCase{"AfterContinueWithALocal", "while (a) { char k; continue; h(); }",
                 "{{while(a) {{sync(-1) continue(1);} sync(1)}}}"},
        StatCase{"NotAfterAConditionalBreak", "while (a) { if (b) break; h(); }",
                 "{{while(a) {{if(b) break; (h)call(#);} sync(0)}}}"}),
    testsupport::RowName());

// sync(-n) reserves n bytes and sync(n) releases them. Two ints take 4 and a char 1, so the block
// with k, m and n releases 5 when it ends.
INSTANTIATE_TEST_SUITE_P(
    StackAdjustments, StatementOptimize,
    ::testing::Values(
        // adjacent adjustments merge into one
        StatCase{"AdjacentOnesMerge", "{ int k, m; }", "{{{{sync(-4)} sync(4)}}}"},
        // ... but only within one declaration
        StatCase{"OnlyWithinOneDeclaration", "{ int k, m; char n; }", "{{{{sync(-4) sync(-1)} sync(5)}}}"},
        // an initialised local keeps its assignment between the adjustments
        StatCase{"AroundAnInitialisation", "{ int k = 1, m; }", "{{{{sync(-2) {(k)=(1); sync(-2)}} sync(4)}}}"}),
    testsupport::RowName());

// do { ... } while (0) disappears unless a break or continue in its body
// needs the loop as its target.
INSTANTIATE_TEST_SUITE_P(
    DoWhileZero, StatementOptimize,
    ::testing::Values(
        StatCase{"KeptForABreak", "while (a) { do { if (b) break; h(); } while (0); }",
                 "{{while(a) {{do {{if(b) break; (h)call(#);} sync(0)} while(0)} sync(0)}}}"},
        StatCase{"KeptForAContinue", "while (a) do continue; while (0);", "{{while(a) do continue; while(0)}}"},
        StatCase{"GoneWhenTheBreakIsAnInnerLoops", "do { while (a) break; } while (0);",
                 "{{{{while(a) break;} sync(0)}}}"},
        StatCase{"GoneWhenTheBreakIsASwitchs", "do { switch (a) { case 1: break; } } while (0);",
                 "{{{{switch(a) {case 1: break; default:}} sync(0)}}}"},
        StatCase{"KeptForAContinueInASwitch", "while (b) do { switch (a) { case 1: continue; } } while (0);",
                 "{{while(b) do {{switch(a) {case 1: continue; default:}} sync(0)} while(0)}}"}),
    testsupport::RowName());

// ---------------------------------------------------------------- depth

Expr *plusChain(int length) {
    // Builds a left-leaning chain ((1 + 1) + 1) + ... with length ones, length - 1 BinOp levels
    // deep, which folds to the value length.
    Expr *e = new Numb(1);
    for (int k = 1; k < length; ++k) e = new BinOp(OpPlus, e, new Numb(1));
    return e;
}

TEST(Optimize, LongChainWithinTheBoundFolds) {
    // Ten levels below MAX_EXPR_DEPTH must still fold completely, to a Numb whose value equals the
    // number of ones.
    Expr *e = plusChain(MAX_EXPR_DEPTH - 10)->Optimize();
    auto *n = dynamic_cast<Numb *>(e);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->value, MAX_EXPR_DEPTH - 10);
    delete e;
}

TEST(OptimizeDeathTest, OverlyDeepExpressionIsRefused) {
    // A chain of 200000 is expected to end the process with status 1 and the depth message.
    EXPECT_EXIT(plusChain(200000)->Optimize(), ::testing::ExitedWithCode(1),
                "expression is nested too deeply\n");
    // The same depth bound holds under a cast, even though Optimize does not fold a cast's
    // operand.
    EXPECT_EXIT((new Type(TYP_INT, plusChain(200000)))->Optimize(),
                ::testing::ExitedWithCode(1), "expression is nested too deeply\n");
}

// A function body is one long sequence; none of the passes may recurse once
// per statement.
TEST(Optimize, LongSequencesNeedNoDeepRecursion) {
    const int count = 200000;
    Statm *seq = new Empty();
    // Each step makes the sequence the tail of a new StatmList, so nesting grows with count. Every
    // k divisible by 3 adds a StackSync inside the item, and every k divisible by 5 wraps the
    // whole sequence in one more StackSync.
    for (int k = 0; k < count; ++k) {
        Statm *item = (k % 3 == 0) ? static_cast<Statm *>(new StackSync(-1, new Irq(true)))
                                   : static_cast<Statm *>(new Irq(k % 3 == 1));
        seq = new StatmList(item, seq);
        if (k % 5 == 0) seq = new StackSync(1, seq);
    }
    // Optimize returns the statement to keep. Translate then writes its code, and Capture collects
    // that text while c is in scope.
    seq = seq->Optimize();
    std::string text;
    {
        Capture c;
        seq->Translate();
        text = c.text();
    }
    size_t lines = 0;
    for (char ch : text) lines += ch == '\n';
    // every statement is one line, every adjustment one more
    EXPECT_EQ(lines, static_cast<size_t>(count + (count + 2) / 3 + (count + 4) / 5));
    delete seq;
}

}  // namespace
