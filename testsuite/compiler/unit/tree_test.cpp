// Syntax tree: trees built from source text, read back through their text
// forms; the constant type rule; labels; identifier resolution; positions.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "strom_test_util.h"

using namespace stromtest;

namespace {

struct PrintCase {
    const char *source;
    const char *form;
};

class ParsedForm : public ::testing::TestWithParam<PrintCase> {};

TEST_P(ParsedForm, PrintsAsExpected) {
    Expr *e = parseExpr(GetParam().source);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(printed(e), GetParam().form) << GetParam().source;
    delete e;
}

INSTANTIATE_TEST_SUITE_P(
    Expressions, ParsedForm,
    ::testing::Values(
        // precedence and associativity
        PrintCase{"a + 1", "(a)+(1)"},
        PrintCase{"a - b * 2", "(a)-((b)*(2))"},
        PrintCase{"a * b + c", "((a)*(b))+(c)"},
        PrintCase{"a - b - c", "((a)-(b))-(c)"},
        PrintCase{"a / b", "(a)/(b)"},
        PrintCase{"a ^ b | c", "((a)^(b))|(c)"},
        PrintCase{"a & b == c", "(a)&((b)==(c))"},
        PrintCase{"a != b", "(a)!=(b)"},
        PrintCase{"a, b", "(a),(b)"},
        // right-associated assignments
        PrintCase{"a = b = c", "(a)=((b)=(c))"},
        PrintCase{"a = b = c = j", "(a)=((b)=((c)=(j)))"},
        PrintCase{"a = b + c", "(a)=((b)+(c))"},
        // operators without a symbol of their own print an at sign
        PrintCase{"a << 2", "(a)@(2)"},
        PrintCase{"a >> 2", "(a)@(2)"},
        PrintCase{"a % b", "(a)@(b)"},
        PrintCase{"a += b -= c", "(a)@((b)@(c))"},
        PrintCase{"a || b && c", "(a)@((b)@(c))"},
        PrintCase{"a == b < c", "(a)==((b)@(c))"},
        // calls and indexing
        PrintCase{"f(a, b, c)", "(f)@(((a),(b)),(c))"},
        PrintCase{"g()", "(g)@(#)"},
        PrintCase{"arr[i]", " *((arr)+(i)) "},
        PrintCase{"&arr[i]", " &( *((arr)+(i)) ) "},
        // one-operand forms
        PrintCase{"-x", " -(x) "},
        PrintCase{"-1", " -(1) "},
        PrintCase{"~x", " ~(x) "},
        PrintCase{"!x", " !(x) "},
        PrintCase{"*p", " *(p) "},
        PrintCase{"++x", " ++(x) "},
        PrintCase{"--x", " --(x) "},
        PrintCase{"x++", " (x)++ "},
        PrintCase{"x--", " (x)-- "},
        // a cast shows its target type word, not its operand
        PrintCase{"(char) x", "(cast 9218)"},
        PrintCase{"-(char) x", " -((cast 9218)) "},
        // a named constant loses its name
        PrintCase{"N + 1", "(5)+(1)"}));

TEST(Tree, CastCarriesItsTargetType) {
    Expr *e = parseExpr("(unsigned char *) p");
    auto *t = dynamic_cast<Type *>(e);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->typ & TYP_BASE, TYP_CHAR);
    EXPECT_TRUE(t->typ & TYP_UNSIGNED);
    EXPECT_TRUE(t->typ & TYP_POINTER);
    ASSERT_NE(dynamic_cast<Var *>(t->expr), nullptr);
    delete e;
}

struct TypeCase {
    int value;
    int typ;
};

class ConstantType : public ::testing::TestWithParam<TypeCase> {};

TEST_P(ConstantType, FollowsTheValue) {
    Numb n(GetParam().value);
    EXPECT_EQ(n.typ, GetParam().typ) << GetParam().value;
    EXPECT_EQ(n.Value(), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Rule, ConstantType,
    ::testing::Values(TypeCase{0, TYP_CONST | TYP_UNSIGNED | TYP_CHAR},
                      TypeCase{255, TYP_CONST | TYP_UNSIGNED | TYP_CHAR},
                      TypeCase{256, TYP_CONST | TYP_UNSIGNED | TYP_INT},
                      TypeCase{70000, TYP_CONST | TYP_UNSIGNED | TYP_INT},
                      TypeCase{-1, TYP_CONST | TYP_CHAR},
                      TypeCase{-128, TYP_CONST | TYP_CHAR},
                      TypeCase{-129, TYP_CONST | TYP_INT},
                      TypeCase{INT_MIN, TYP_CONST | TYP_INT}));

TEST(Tree, LabelsCountUpAndNeverRepeat) {
    char *l1 = NewLabel();
    char *l2 = NewLabel();
    int n1 = 0, n2 = 0;
    ASSERT_EQ(std::sscanf(l1, "label_%d", &n1), 1) << l1;
    ASSERT_EQ(std::sscanf(l2, "label_%d", &n2), 1) << l2;
    EXPECT_EQ(n2, n1 + 1);
    EXPECT_EQ(std::string(l1), "label_" + std::to_string(n1));
    delete[] l1;
    delete[] l2;
}

TEST(Tree, IdentifiersResolveToVariablesAndConstants) {
    Expr *e = parseExpr("x = N");
    auto *assign = dynamic_cast<BinOp *>(e);
    ASSERT_NE(assign, nullptr);
    EXPECT_EQ(assign->op, OpAssign);
    auto *var = dynamic_cast<Var *>(assign->left);
    ASSERT_NE(var, nullptr);
    EXPECT_STREQ(var->name, "x");
    EXPECT_EQ(var->adr, 52);  // a, b, c, i and j take 62 down to 54
    EXPECT_EQ(var->typ, 0x2104);
    auto *constant = dynamic_cast<Numb *>(assign->right);
    ASSERT_NE(constant, nullptr);
    EXPECT_EQ(constant->value, 5);
    delete e;
}

TEST(TreeDeathTest, UndeclaredIdentifierStopsAtItsLine) {
    EXPECT_EXIT(parseExpr("y + 1"), ::testing::ExitedWithCode(1),
                ":4: var or const \"y\" is not declared\n");
}

TEST(Tree, NodesCarryThePositionOfLineMarkers) {
    Prog *prog = parseSource(std::string(kDecls) + "void main() {\n@lib.c:100: x = 1;\nx = 2;\n}\n");
    Statm *body = function(prog, "main")->body;
    VyrazStat *first = firstExprStat(body);
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->expr->file, "lib.c");
    EXPECT_EQ(first->expr->line, 100);

    Numb other(7);
    other.copyInfo(first->expr);
    EXPECT_STREQ(other.file, "lib.c");
    EXPECT_EQ(other.line, 100);
    delete prog;
}

TEST(Tree, ItemNamesAreCopiedAndBounded) {
    FunctList anonymous(nullptr, nullptr, nullptr);
    EXPECT_STREQ(anonymous.name, "");
    std::string longName(40, 'q');
    FunctList named(longName.c_str(), nullptr, nullptr);
    EXPECT_EQ(std::string(named.name), longName.substr(0, NAME_LEN - 1));
}

TEST(Tree, ProgramOfOnlySemicolonsHasTheHeadItemAlone) {
    Prog *prog = parseSource(";;\n;\n");
    auto *head = prog->functions;
    ASSERT_NE(head, nullptr);
    EXPECT_STREQ(head->name, "");
    EXPECT_EQ(head->body, nullptr);
    EXPECT_EQ(head->next, nullptr);
    delete prog;
}

TEST(Tree, StatementsPrintInTheirCompactForms) {
    Prog *prog = parseSource(std::string(kDecls) +
                             "void main() {\n"
                             "  if (a) h(); else { IRQ_ON; }\n"
                             "  while (b) break;\n"
                             "  for (i = 0; i < 3; i++) continue;\n"
                             "  do IRQ_OFF; while (c);\n"
                             "  switch (x) { case 1: h(); default: ; }\n"
                             "  return a;\n"
                             "}\n");
    EXPECT_EQ(printed(function(prog, "main")->body),
              "{{if(a) (h)@(#); else {{IRQ_ON;} sync(0)} while(b) break; "
              "for((i)=(0);(i)@(3); (i)++ ) continue; do IRQ_OFF; while(c) "
              "switch(x) {case 1: {(h)@(#);} default:} return a;}}");
    delete prog;
}

}  // namespace

namespace {

// The parser refuses these; the code generator still has no target label for
// them and stops instead of writing a jump to nowhere.
TEST(TreeDeathTest, JumpsWithoutTargetStopTranslation) {
    Capture c;
    Break b(0);
    EXPECT_EXIT(b.Translate(), ::testing::ExitedWithCode(1), "break is not inside a loop or switch\n");
    Continue k(0);
    EXPECT_EXIT(k.Translate(), ::testing::ExitedWithCode(1), "continue is not inside a loop\n");
}

}  // namespace
