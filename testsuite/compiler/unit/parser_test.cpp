// Parser: the trees that declarations, statements and expressions build,
// checked through node classes, fields and dumps that name every operator.
#include <time.h>

#include <string>

#include <gtest/gtest.h>

#include "strom_test_util.h"
#include "tree_dump.h"

using namespace stromtest;

namespace {

// Casts a node down to T and records a non-fatal failure when the node has another class or is
// null. The test then goes on with a null result, so a caller that dereferences the result needs
// an ASSERT on it first.
template <typename T>
T *as(Node *n) {
    T *t = dynamic_cast<T *>(n);
    EXPECT_NE(t, nullptr) << "unexpected node class";
    return t;
}

// The body of main in a parsed source, without the Empty that ends it.
Statm *mainItems(Prog *prog) {
    // A missing main records a failure and gives null, so callers can stop at their own ASSERT
    // instead of crashing here.
    FunctList *f = function(prog, "main");
    EXPECT_NE(f, nullptr);
    if (!f) return nullptr;
    // The function body is a StatmList whose rest must be an Empty node. Only its first part, the
    // list of statements written in main, is handed back.
    StatmList *body = as<StatmList>(f->body);
    EXPECT_NE(dynamic_cast<Empty *>(body->rest), nullptr);
    return body->first;
}

// One table row: name becomes the test's name through PrintTo and RowName, expr is the source that
// is parsed, and tree is the exact dump text expected.
struct ExprCase {
    const char *name;
    const char *expr;
    const char *tree;  // dump() of the parsed expression
};

// Lets gtest print only the row's name in failure output rather than the bytes of the struct.
void PrintTo(const ExprCase &c, std::ostream *os) { *os << c.name; }

class ParsedExpression : public ::testing::TestWithParam<ExprCase> {};

// Parses one expression and compares its whole dump text, with the source echoed on a mismatch.
// The caller owns the tree and deletes it.
TEST_P(ParsedExpression, BuildsTheExpectedTree) {
    Expr *e = parseExpr(GetParam().expr);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(dump(e), GetParam().tree) << GetParam().expr;
    delete e;
}

// The dump puts each operand in its own parentheses, so the grouping shows in the text. For
// example, "a - b * 2" dumps as (a)-((b)*(2)), with the product as the right operand. Source
// parentheses leave no node: "(a)" dumps as plain a. The named constant N comes out as its value
// 5.
INSTANTIATE_TEST_SUITE_P(
    Precedence, ParsedExpression,
    ::testing::Values(
        ExprCase{"Sum", "a + 1", "(a)+(1)"},
        ExprCase{"ProductBeforeDifference", "a - b * 2", "(a)-((b)*(2))"},
        ExprCase{"ProductBeforeSum", "a + b * c", "(a)+((b)*(c))"},
        ExprCase{"LeadingProduct", "a * b + c", "((a)*(b))+(c)"},
        ExprCase{"DifferenceIsLeftAssociative", "a - b - c", "((a)-(b))-(c)"},
        ExprCase{"SumBeforeShift", "a << b + c", "(a)<<((b)+(c))"},
        ExprCase{"LessBeforeEquality", "a == b < c", "(a)==((b)<(c))"},
        ExprCase{"EqualityBeforeBitwiseAnd", "a & b == c", "(a)&((b)==(c))"},
        ExprCase{"XorBeforeOr", "a ^ b | c", "((a)^(b))|(c)"},
        ExprCase{"AndBeforeXorBeforeOr", "a | b ^ c & x", "(a)|((b)^((c)&(x)))"},
        ExprCase{"LogicalAndBeforeLogicalOr", "a || b && c", "(a)||((b)&&(c))"},
        ExprCase{"CommaIsLeftAssociative", "a, b, c", "((a),(b)),(c)"},
        ExprCase{"Parentheses", "(a)", "a"},
        ExprCase{"DoubleParentheses", "((a + b)) * c", "((a)+(b))*(c)"},
        ExprCase{"NamedConstantLosesItsName", "N + 1", "(5)+(1)"}),
    testsupport::RowName());

// Assignment groups to the right: "a = b = c" makes (b)=(c) the right operand. The row with "(a =
// b) = c" expects the very same dump. Indexing on the left side appears as a dereference of a sum.
INSTANTIATE_TEST_SUITE_P(
    Assignments, ParsedExpression,
    ::testing::Values(
        ExprCase{"RightAssociative", "a = b = c", "(a)=((b)=(c))"},
        ExprCase{"ThreeDeep", "a = b = c = x", "(a)=((b)=((c)=(x)))"},
        ExprCase{"ParenthesisedLeftSide", "(a = b) = c", "(a)=((b)=(c))"},
        ExprCase{"SumBeforeAssignment", "a = b + c", "(a)=((b)+(c))"},
        ExprCase{"CompoundRightAssociative", "a += b -= c", "(a)+=((b)-=(c))"},
        ExprCase{"ToAnElement", "a[i] = b", "( *((a)+(i)) )=(b)"}),
    testsupport::RowName());

// Every two-operand token reaches its own operator code.
INSTANTIATE_TEST_SUITE_P(
    EveryOperator, ParsedExpression,
    ::testing::Values(
        ExprCase{"Multiply", "a * b", "(a)*(b)"},
        ExprCase{"Divide", "a / b", "(a)/(b)"},
        ExprCase{"Remainder", "a % b", "(a)%(b)"},
        ExprCase{"Minus", "a - b", "(a)-(b)"},
        ExprCase{"ShiftLeft", "a << 2", "(a)<<(2)"},
        ExprCase{"ShiftRight", "a >> 2", "(a)>>(2)"},
        ExprCase{"Less", "a < b", "(a)<(b)"},
        ExprCase{"LessOrEqual", "a <= b", "(a)<=(b)"},
        ExprCase{"Greater", "a > b", "(a)>(b)"},
        ExprCase{"GreaterOrEqual", "a >= b", "(a)>=(b)"},
        ExprCase{"Equal", "a == b", "(a)==(b)"},
        ExprCase{"NotEqual", "a != b", "(a)!=(b)"},
        ExprCase{"BitAnd", "a & b", "(a)&(b)"},
        ExprCase{"BitXor", "a ^ b", "(a)^(b)"},
        ExprCase{"BitOr", "a | b", "(a)|(b)"},
        ExprCase{"LogicalOr", "a || b", "(a)||(b)"},
        ExprCase{"LogicalAnd", "a && b", "(a)&&(b)"},
        ExprCase{"Comma", "a, b", "(a),(b)"},
        ExprCase{"Assign", "a = b", "(a)=(b)"},
        ExprCase{"MultiplyAssign", "a *= b", "(a)*=(b)"},
        ExprCase{"DivideAssign", "a /= b", "(a)/=(b)"},
        ExprCase{"RemainderAssign", "a %= b", "(a)%=(b)"},
        ExprCase{"PlusAssign", "a += b", "(a)+=(b)"},
        ExprCase{"MinusAssign", "a -= b", "(a)-=(b)"},
        ExprCase{"ShiftLeftAssign", "a <<= 1", "(a)<<=(1)"},
        ExprCase{"ShiftRightAssign", "a >>= 1", "(a)>>=(1)"},
        ExprCase{"AndAssign", "a &= b", "(a)&=(b)"},
        ExprCase{"XorAssign", "a ^= b", "(a)^=(b)"},
        ExprCase{"OrAssign", "a |= b", "(a)|=(b)"},
        ExprCase{"Call", "f(a, b, c)", "(f)call(((a),(b)),(c))"},
        ExprCase{"CallWithoutArguments", "g()", "(g)call(#)"}),
    testsupport::RowName());

// A prefix operator dumps with a blank on each side of its text, and a postfix one puts its
// operand first. Indexing becomes a dereference of base plus index. A cast dumps as "(cast n)",
// where n is the whole type word whose flags CastTypeWords checks.
INSTANTIATE_TEST_SUITE_P(
    OneOperand, ParsedExpression,
    ::testing::Values(
        ExprCase{"Index", "arr[i]", " *((arr)+(i)) "},
        ExprCase{"AddressOfAnElement", "&arr[i]", " &( *((arr)+(i)) ) "},
        ExprCase{"Negate", "-x", " -(x) "},
        ExprCase{"NegativeLiteral", "-1", " -(1) "},
        ExprCase{"DoubleNegate", "- - x", " -( -(x) ) "},
        ExprCase{"Complement", "~x", " ~(x) "},
        ExprCase{"DoubleNot", "!!x", " !( !(x) ) "},
        ExprCase{"Dereference", "*p", " *(p) "},
        ExprCase{"PreIncrement", "++x", " ++(x) "},
        ExprCase{"PreDecrement", "--x", " --(x) "},
        ExprCase{"PostIncrement", "x++", " (x)++ "},
        ExprCase{"PostDecrement", "x--", " (x)-- "},
        ExprCase{"Cast", "(char) x", "(cast 2402)(x)"},
        ExprCase{"NegatedCast", "-(char) x", " -((cast 2402)(x)) "},
        ExprCase{"CastOfACast", "(char)(int) x", "(cast 2402)((cast 2404)(x))"}),
    testsupport::RowName());

// Checks the type word stored in a cast's Type node. Per these rows, of two size words the last
// one counts: "short int" gives TYP_INT and "int short" gives TYP_SHORT. Also per these rows,
// unsigned with no size word still gets TYP_INT.
TEST(ParserExpr, CastTypeWords) {
    struct Case {
        const char *expr;
        // Expected flags ORed together. They are compared with the whole stored word, so any extra
        // or missing flag fails the row.
        int typ;
    } cases[] = {
        {"(char) x", TYP_GIVEN | TYP_LOCAL | TYP_CHAR},
        {"(unsigned char *) p", TYP_GIVEN | TYP_LOCAL | TYP_UNSIGNED | TYP_CHAR | TYP_POINTER},
        {"(short int) x", TYP_GIVEN | TYP_LOCAL | TYP_INT},
        {"(int short) x", TYP_GIVEN | TYP_LOCAL | TYP_SHORT},
        {"(unsigned) x", TYP_GIVEN | TYP_LOCAL | TYP_UNSIGNED | TYP_INT},
        {"(const signed unsigned) x", TYP_GIVEN | TYP_LOCAL | TYP_CONST | TYP_UNSIGNED | TYP_INT},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.expr);
        Expr *e = parseExpr(c.expr);
        Type *t = as<Type>(e);
        // A node of the wrong class has already been reported by as, so its fields are not read.
        if (t) {
            EXPECT_EQ(t->typ, c.typ);
            // The cast's operand x is kept as a Var node under the Type.
            EXPECT_NE(dynamic_cast<Var *>(t->expr), nullptr);
        }
        delete e;
    }
    // Casts nest: the outer Type's operand is itself a Type node.
    Expr *e = parseExpr("(char)(int) x");
    Type *outer = as<Type>(e);
    ASSERT_NE(outer, nullptr);
    EXPECT_NE(dynamic_cast<Type *>(outer->expr), nullptr);
    delete e;
}

// Each initialised local becomes a StackSync holding a list: first its assignment, then the next
// declarator's StackSync. So the adjustment for b lies inside the one for a.
TEST(ParserDecl, LocalsWithInitialisersAreWrappedInStackAdjustments) {
    Prog *prog = parseSource("void main() {\n  int a = 1, b = 2;\n}\n");
    // StackSync(-2, StatmList(a = 1, StackSync(-2, StatmList(b = 2, none))))
    StatmList *items = as<StatmList>(mainItems(prog));
    ASSERT_NE(items, nullptr);
    // The whole declaration forms a single statement of main.
    EXPECT_EQ(items->rest, nullptr);
    StackSync *s1 = as<StackSync>(items->first);
    ASSERT_NE(s1, nullptr);
    // An int local is -2 here, while the char local in the next test is -1.
    EXPECT_EQ(s1->adjust, -2);
    StatmList *l1 = as<StatmList>(s1->statm);
    ASSERT_NE(l1, nullptr);
    EXPECT_EQ(dump(as<VyrazStat>(l1->first)->expr), "(a)=(1)");
    StackSync *s2 = as<StackSync>(l1->rest);
    ASSERT_NE(s2, nullptr);
    EXPECT_EQ(s2->adjust, -2);
    StatmList *l2 = as<StatmList>(s2->statm);
    ASSERT_NE(l2, nullptr);
    EXPECT_EQ(dump(as<VyrazStat>(l2->first)->expr), "(b)=(2)");
    // The last declarator's list ends with a null rest, not with an Empty node.
    EXPECT_EQ(l2->rest, nullptr);
    delete prog;
}

// A nested block is a list of its statements followed by a StackSync of +1 over an Empty node,
// which gives back char b's unit on leaving. main's own body ends with the plain Empty that
// mainItems checks, so it has no such release.
TEST(ParserDecl, BlockReleasesItsLocalsAndTheBodyDoesNot) {
    Prog *prog = parseSource("void main() {\n  int a;\n  {\n    char b;\n  }\n}\n");
    StatmList *items = as<StatmList>(mainItems(prog));
    ASSERT_NE(items, nullptr);
    EXPECT_EQ(as<StackSync>(items->first)->adjust, -2);
    StatmList *rest = as<StatmList>(items->rest);
    ASSERT_NE(rest, nullptr);
    EXPECT_EQ(rest->rest, nullptr);
    StatmList *block = as<StatmList>(rest->first);
    ASSERT_NE(block, nullptr);
    StatmList *blockItems = as<StatmList>(block->first);
    ASSERT_NE(blockItems, nullptr);
    EXPECT_EQ(as<StackSync>(blockItems->first)->adjust, -1);
    StackSync *release = as<StackSync>(block->rest);
    ASSERT_NE(release, nullptr);
    EXPECT_EQ(release->adjust, 1);
    EXPECT_NE(dynamic_cast<Empty *>(release->statm), nullptr);
    delete prog;
}

TEST(ParserDecl, StaticAndConstLocalsProduceNoStatements) {
    Prog *prog = parseSource("void main() {\n  static int s = 2 + 3;\n  const int k = 4 * 2;\n  const int z;\n}\n");
    StatmList *items = as<StatmList>(mainItems(prog));
    ASSERT_NE(items, nullptr);
    // Only the const without initialiser leaves an item: an adjustment of 0.
    StackSync *s = as<StackSync>(items->first);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->adjust, 0);
    EXPECT_EQ(s->statm, nullptr);
    // Nothing follows the zero adjustment: the static and the initialised const add no statements.
    EXPECT_EQ(items->rest, nullptr);
    delete prog;
}

// The program list holds exactly four entries. The first has an empty name and no body. Next is a
// nameless entry holding the asm text, then f's definition, then main. The int x declaration
// between the asm and f adds no entry of its own, and f appears only once.
TEST(ParserProgram, ItemsInSourceOrder) {
    Prog *prog = parseSource(";;\nint f(int);\nasm {\n  LOAD s0, 01\n}\nint x;\nint f(int b) { return b; }\n"
                             "void main() { }\n");
    FunctList *head = prog->functions;
    ASSERT_NE(head, nullptr);
    EXPECT_STREQ(head->name, "");
    EXPECT_EQ(head->body, nullptr);
    FunctList *asmItem = as<FunctList>(head->next);
    ASSERT_NE(asmItem, nullptr);
    EXPECT_STREQ(asmItem->name, "");
    EXPECT_STREQ(as<InlineAsm>(asmItem->body)->text, "  LOAD s0, 01\n");
    FunctList *f = as<FunctList>(asmItem->next);
    ASSERT_NE(f, nullptr);
    EXPECT_STREQ(f->name, "f");
    FunctList *m = as<FunctList>(f->next);
    ASSERT_NE(m, nullptr);
    EXPECT_STREQ(m->name, "main");
    EXPECT_EQ(m->next, nullptr);
    delete prog;

    // Even a source made only of semicolons yields one entry in the list.
    Prog *empty = parseSource(";\n;;\n");
    ASSERT_NE(empty->functions, nullptr);
    EXPECT_EQ(empty->functions->next, nullptr);
    delete empty;
}

// The expected text shows that words after the opening brace are dropped, and so are a blank line
// and a line holding only a comment. A ";" comment inside an asm line is kept. A leading
// "@file:line:" mark is cut from its line. The closing brace line is not part of the text.
TEST(ParserStat, AsmBlockCollectsWholeLines) {
    Prog *prog = parseSource("void main() {\n  asm { dropped text\n\n  /* only a comment */\n"
                             "    LOAD s0, 01 ; rest kept\n@other.s:9:  label: ADD s0, 01\n  }\n}\n");
    InlineAsm *a = as<InlineAsm>(as<StatmList>(mainItems(prog))->first);
    ASSERT_NE(a, nullptr);
    EXPECT_STREQ(a->text, "    LOAD s0, 01 ; rest kept\n  label: ADD s0, 01\n");
    delete prog;

    // A NUL byte, a blank to the lexer, must not cut its line short and
    // glue the next output line onto it.
    const char withNul[] = "void main() {\n  asm {\n    LOAD s0,\0" "01\n    ADD s0, 02\n  }\n}\n";
    prog = parseSource(std::string(withNul, sizeof withNul - 1));
    a = as<InlineAsm>(as<StatmList>(mainItems(prog))->first);
    ASSERT_NE(a, nullptr);
    // The embedded NUL comes out as a blank, and the two asm lines stay separate.
    EXPECT_STREQ(a->text, "    LOAD s0, 01\n    ADD s0, 02\n");
    delete prog;
}

// In a for with only two parts, the expected tree puts the first part in cond and the second in
// step, leaving init null. IRQ_ON gives an Irq node whose enable flag is set.
TEST(ParserStat, LoopsIfReturnIrq) {
    Prog *prog = parseSource("int i;\nvoid main() {\n  for (i; i < 10) IRQ_ON;\n  for (;;) ;\n"
                             "  if (i) IRQ_OFF; else return;\n  do ; while (i);\n  while (i) return i;\n}\n");
    StatmList *l = as<StatmList>(mainItems(prog));
    ASSERT_NE(l, nullptr);
    For *f2 = as<For>(l->first);
    ASSERT_NE(f2, nullptr);
    EXPECT_EQ(f2->init, nullptr);
    EXPECT_EQ(dump(f2->cond), "i");
    EXPECT_EQ(dump(f2->step), "(i)<(10)");
    EXPECT_TRUE(as<Irq>(f2->body)->enable);

    l = as<StatmList>(l->rest);
    For *f3 = as<For>(l->first);
    ASSERT_NE(f3, nullptr);
    EXPECT_EQ(f3->init, nullptr);
    // In "for (;;)" all three parts are null, and a lone ";" body is an Empty node.
    EXPECT_EQ(f3->cond, nullptr);
    EXPECT_EQ(f3->step, nullptr);
    EXPECT_NE(dynamic_cast<Empty *>(f3->body), nullptr);

    l = as<StatmList>(l->rest);
    If *i = as<If>(l->first);
    ASSERT_NE(i, nullptr);
    // IRQ_OFF clears the enable flag, and a bare return keeps a null expression.
    EXPECT_FALSE(as<Irq>(i->thenStatm)->enable);
    EXPECT_EQ(as<Return>(i->elseStatm)->expr, nullptr);

    l = as<StatmList>(l->rest);
    DoWhile *d = as<DoWhile>(l->first);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(dump(d->cond), "i");

    l = as<StatmList>(l->rest);
    While *w = as<While>(l->first);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(dump(as<Return>(w->body)->expr), "i");
    EXPECT_EQ(l->rest, nullptr);
    delete prog;
}

// Case labels are folded to constants, so "2 + 1" is stored as 3. A case with no statements has a
// null body. Without a written default, a part with no label and an Empty body is added at the
// end. With a written default, that default keeps its body and nothing is added after it.
TEST(ParserStat, SwitchChainEndsWithADefaultPart) {
    Prog *prog = parseSource("char x;\nvoid h();\nvoid main() {\n  switch (x) { case 1: h(); case 2 + 1: }\n"
                             "  switch (x) { case 4: default: h(); }\n}\n");
    StatmList *l = as<StatmList>(mainItems(prog));
    ASSERT_NE(l, nullptr);
    Switch *s = as<Switch>(l->first);
    ASSERT_NE(s, nullptr);
    Case *c1 = s->cases;
    ASSERT_NE(c1, nullptr);
    EXPECT_EQ(c1->label->Value(), 1);
    Case *c2 = c1->next;
    ASSERT_NE(c2, nullptr);
    EXPECT_EQ(c2->label->Value(), 3);
    EXPECT_EQ(c2->body, nullptr);
    Case *added = c2->next;
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->label, nullptr);
    EXPECT_NE(dynamic_cast<Empty *>(added->body), nullptr);
    EXPECT_EQ(added->next, nullptr);

    Switch *s2 = as<Switch>(as<StatmList>(l->rest)->first);
    ASSERT_NE(s2, nullptr);
    Case *d = s2->cases->next;
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->label, nullptr);
    EXPECT_NE(d->body, nullptr);
    EXPECT_EQ(d->next, nullptr);
    delete prog;
}

// Break and continue carry the stack units that they must give back on leaving. The break gives
// back 1, which is only char c, from the block inside the case. The continue gives back 2, which
// is int b of the loop body, but not char a, which lives outside the loop.
TEST(ParserStat, BreakAndContinueFreeTheLocalsOfTheirConstruct) {
    Prog *prog = parseSource("int i;\nvoid main() {\n  char a;\n  while (i) {\n    int b;\n"
                             "    switch (i) { case 1: { char c; break; } }\n    continue;\n  }\n}\n");
    // The while is the second item; its body block holds b, the switch and
    // the continue.
    StatmList *l = as<StatmList>(as<StatmList>(mainItems(prog))->rest);
    While *w = as<While>(l->first);
    ASSERT_NE(w, nullptr);
    StatmList *blockItems = as<StatmList>(as<StatmList>(w->body)->first);
    StatmList *afterB = as<StatmList>(blockItems->rest);
    Switch *s = as<Switch>(afterB->first);
    ASSERT_NE(s, nullptr);
    // case body: StatmList(block) with block = StatmList(items, release)
    StatmList *caseBody = as<StatmList>(s->cases->body);
    StatmList *caseBlock = as<StatmList>(caseBody->first);
    StatmList *caseItems = as<StatmList>(caseBlock->first);
    StatmList *afterC = as<StatmList>(caseItems->rest);
    EXPECT_EQ(as<Break>(afterC->first)->adjust, 1);
    Continue *c = as<Continue>(as<StatmList>(afterB->rest)->first);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->adjust, 2);
    delete prog;
}

// The processor time that this thread has used, in seconds: unlike the
// time on the clock, it does not grow while other processes have the
// processor.
double threadCpuSeconds() {
    struct timespec t;
    // When the clock cannot be read, 0 is returned rather than a failure.
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) != 0) return 0;
    // Whole seconds plus nanoseconds scaled down; for example, 2 s and 500000000 ns give 2.5.
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// The repeat check of case values must not search all earlier values for
// every case: with a linear search a switch of this size takes minutes of
// processor time.
TEST(ParserStat, ManyCasesAreReadInReasonableTime) {
    // Labels run from k - count/2: k = 0 gives -50000 and k = 99999 gives 49999. All of them are
    // distinct, so no duplicate is reported.
    const int count = 100000;
    std::string src = "char x;\nvoid main() {\n  switch (x) {\n";
    for (int k = 0; k < count; ++k) src += "  case " + std::to_string(k - count / 2) + ": ;\n";
    src += "  }\n}\n";
    const double start = threadCpuSeconds();
    Prog *prog = parseSource(src);
    const double seconds = threadCpuSeconds() - start;
    // A bound on processor time, not clock time, so a busy machine does not make the check fail.
    EXPECT_LT(seconds, 20.0);
    Switch *s = as<Switch>(as<StatmList>(mainItems(prog))->first);
    ASSERT_NE(s, nullptr);
    int labelled = 0;
    Case *c = s->cases;
    // Counts labelled cases until the first part without a label, which must be the default part
    // added after them.
    for (; c && c->label; c = c->next) ++labelled;
    EXPECT_EQ(labelled, count);
    ASSERT_NE(c, nullptr);  // the added empty default part
    EXPECT_EQ(c->next, nullptr);
    delete prog;
}

// ---------------------------------------------------------------- refusals

TEST(ParserDeathTest, MendedFaultsAreRefusedWhereTheyStand) {
    struct Case {
        const char *src;
        const char *message;
    } cases[] = {
        {"void main() {\n  break;\n}\n", ":2: break is not inside a loop or switch"},
        {"void main() {\n  switch (1) { case 1: continue; }\n}\n", ":2: continue is not inside a loop"},
        {"void main() {\n  switch (1) {\n  case 1: ;\n  case 1: ;\n  }\n}\n", ":4: duplicate case value 1 in switch"},
        {"void main() {\n  switch (1) {\n  case 1:\n    int t;\n  }\n}\n",
         ":4: local variable in case must be declared inside a block"},
        {"void main() {\n  int f() { }\n}\n", ":2: function can not be defined inside a block"},
        {"int x, f() {\n}\n", ":1: function definition can not follow other declarators"},
        {"int f(const int a);\n", ":1: constant parameter is not supported"},
        {"const int t[2];\n", ":1: array of constants is not supported"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.src);
        EXPECT_EXIT(parseSource(c.src), ::testing::ExitedWithCode(1), c.message);
    }
}

// Each input goes well past the nesting bound. The sources never close their parentheses, braces
// or loops, so these rows expect the bound to stop parsing before the end of the input is reached.
// Parentheses, prefix operators and casts count as expression nesting; braces and while loops
// count as statement nesting.
TEST(ParserDeathTest, NestingIsBounded) {
    std::string parens = "int x;\nvoid main() {\n  x = " + std::string(100000, '(') + "1;\n}\n";
    EXPECT_EXIT(parseSource(parens), ::testing::ExitedWithCode(1), "expression is nested too deeply");
    std::string prefix = "int x;\nvoid main() {\n  x = " + std::string(100000, '~') + "1;\n}\n";
    EXPECT_EXIT(parseSource(prefix), ::testing::ExitedWithCode(1), "expression is nested too deeply");
    std::string casts;
    for (int k = 0; k < 20000; ++k) casts += "(char)\n";  // lines stay whole
    EXPECT_EXIT(parseSource("int x;\nvoid main() {\n  x = " + casts + "x;\n}\n"),
                ::testing::ExitedWithCode(1), "expression is nested too deeply");
    std::string blocks = "void main() " + std::string(100000, '{');
    EXPECT_EXIT(parseSource(blocks), ::testing::ExitedWithCode(1), "statement is nested too deeply");
    std::string loops = "void main() {\n";
    for (int k = 0; k < 20000; ++k) loops += "while (1)\n";
    EXPECT_EXIT(parseSource(loops), ::testing::ExitedWithCode(1), "statement is nested too deeply");
}

// MAX_ZANORENI - 1 nested if statements and as many nested parentheses are both accepted. Together
// with NestingIsBounded, this shows that the bound is reached only at that depth or deeper.
TEST(ParserNesting, JustBelowTheLimitIsAccepted) {
    std::string src = "int x;\nvoid main() {\n";
    for (int k = 0; k < MAX_ZANORENI - 1; ++k) src += "if (x)\n";
    src += "x = " + std::string(MAX_ZANORENI - 1, '(') + "x" + std::string(MAX_ZANORENI - 1, ')') + ";\n}\n";
    Prog *prog = parseSource(src);
    EXPECT_NE(function(prog, "main"), nullptr);
    delete prog;
}

}  // namespace
