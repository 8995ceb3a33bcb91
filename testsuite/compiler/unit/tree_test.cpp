// Syntax tree: the printed forms that the output carries; the constant type
// rule; labels; identifier resolution; positions; statement trees.
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "strom_test_util.h"
#include "tree_dump.h"

using namespace stromtest;

namespace {

// The printed form is part of the output: the comment lines of + and - carry
// their operands' forms. Only eleven operators have a symbol of their own;
// the others print as an at sign. (dump() in tree_dump.h names them all.)
TEST(TreePrint, OperatorSymbols) {
    // Indexed by operator code, each entry is the symbol that print must write; the entry is null
    // for 19, which no operator has, and the loop skips it.
    const char *const symbol[] = {
        "*", "/", "@", "+", "-", "@", "@", "@", "@", "@", "@",  // 0 to 10
        "==", "!=", "&", "^", "|", "@", "@", ",", nullptr,     // 11 to 19 (19 is no operator)
        "=", "@", "@", "@", "@", "@", "@", "@", "@", "@", "@", "@",  // 20 to 31
    };
    for (int op = 0; op <= OpCall; ++op) {
        if (!symbol[op]) continue;
        BinOp b(static_cast<Operator>(op), new Var("a", 0, 0), new Numb(-1));
        EXPECT_EQ(printed(&b), std::string("(a)") + symbol[op] + "(-1)") << "operator " << op;
    }
    // Missing operands print as "#" each.
    BinOp absent(OpPlus, nullptr, nullptr);
    EXPECT_EQ(printed(&absent), "(#)+(#)");
}

// print shows a cast as its type word in decimal (0x2402 being 9218) and leaves out the operand,
// also when the cast is itself an operand.
TEST(TreePrint, OneOperandFormsAndCasts) {
    struct Case {
        Expr *node;
        const char *form;
    } cases[] = {
        {new UnMinus(new Var("x", 0, 0)), " -(x) "},
        {new BitNeg(new Var("x", 0, 0)), " ~(x) "},
        {new LogNeg(new Var("x", 0, 0)), " !(x) "},
        {new Deref(new Var("p", 0, 0)), " *(p) "},
        {new Ref(new Var("x", 0, 0)), " &(x) "},
        {new PrefixPlus(new Var("x", 0, 0)), " ++(x) "},
        {new PrefixMinus(new Var("x", 0, 0)), " --(x) "},
        {new PostfixPlus(new Var("x", 0, 0)), " (x)++ "},
        {new PostfixMinus(new Var("x", 0, 0)), " (x)-- "},
        {new UnMinus(nullptr), " -() "},
        // a cast shows its target type word in decimal, not its operand
        {new Type(0x2402, new Var("x", 0, 0)), "(cast 9218)"},
        {new UnMinus(new Type(0x2402, new Var("x", 0, 0))), " -((cast 9218)) "},
        {new Numb(-40000), "-40000"},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(printed(c.node), c.form);
        delete c.node;
    }
}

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
    const char *name;
    int value;
    int typ;
};

// Names the parameter in failure messages instead of a byte dump.
void PrintTo(const TypeCase &c, std::ostream *os) { *os << c.name; }

class ConstantType : public ::testing::TestWithParam<TypeCase> {};

// The rule traced by the rows: 0 to 255 are unsigned char, and larger values are unsigned int
// (70000 too, past sixteen bits). -1 down to -128 are char, and anything lower is int. Value()
// gives the value back unchanged.
TEST_P(ConstantType, FollowsTheValue) {
    Numb n(GetParam().value);
    EXPECT_EQ(n.typ, GetParam().typ) << GetParam().value;
    EXPECT_EQ(n.Value(), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(
    Rule, ConstantType,
    ::testing::Values(TypeCase{"Zero", 0, TYP_CONST | TYP_UNSIGNED | TYP_CHAR},
                      TypeCase{"LargestUnsignedChar", 255, TYP_CONST | TYP_UNSIGNED | TYP_CHAR},
                      TypeCase{"AboveAnUnsignedChar", 256, TYP_CONST | TYP_UNSIGNED | TYP_INT},
                      TypeCase{"AboveSixteenBits", 70000, TYP_CONST | TYP_UNSIGNED | TYP_INT},
                      TypeCase{"MinusOne", -1, TYP_CONST | TYP_CHAR},
                      TypeCase{"SmallestSignedChar", -128, TYP_CONST | TYP_CHAR},
                      TypeCase{"BelowASignedChar", -129, TYP_CONST | TYP_INT},
                      TypeCase{"SmallestInt", INT_MIN, TYP_CONST | TYP_INT}),
    testsupport::RowName());

// Labels read "label_N", with N one above the previous label's; the caller frees them with
// delete[].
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

// N resolves to a Numb holding 5 rather than a Var, while x resolves to its stored address and
// type word.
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

// A "@file:line:" marker sets the position of the statement after it; copyInfo copies that
// position to another node.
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

// A null name becomes empty; a longer one keeps only its first NAME_LEN - 1 characters.
TEST(Tree, ItemNamesAreCopiedAndBounded) {
    FunctList anonymous(nullptr, nullptr, nullptr);
    EXPECT_STREQ(anonymous.name, "");
    std::string longName(40, 'q');
    FunctList named(longName.c_str(), nullptr, nullptr);
    EXPECT_EQ(std::string(named.name), longName.substr(0, NAME_LEN - 1));
}

// Bare semicolons add no function, so the chain is just its head item: nameless, without a body
// and with no next.
TEST(Tree, ProgramOfOnlySemicolonsHasTheHeadItemAlone) {
    Prog *prog = parseSource(";;\n;\n");
    auto *head = prog->functions;
    ASSERT_NE(head, nullptr);
    EXPECT_STREQ(head->name, "");
    EXPECT_EQ(head->body, nullptr);
    EXPECT_EQ(head->next, nullptr);
    delete prog;
}

// Trace: the else block is a list holding {IRQ_ON;} and sync(0). The postfix i++ keeps the spacing
// " (i)++ ". A do-while has no closing semicolon, and a case with an empty body shows only
// "default:".
TEST(Tree, StatementsInTheirCompactForms) {
    Prog *prog = parseSource(std::string(kDecls) +
                             "void main() {\n"
                             "  if (a) h(); else { IRQ_ON; }\n"
                             "  while (b) break;\n"
                             "  for (i = 0; i < 3; i++) continue;\n"
                             "  do IRQ_OFF; while (c);\n"
                             "  switch (x) { case 1: h(); default: ; }\n"
                             "  return a;\n"
                             "}\n");
    EXPECT_EQ(dump(function(prog, "main")->body),
              "{{if(a) (h)call(#); else {{IRQ_ON;} sync(0)} while(b) break; "
              "for((i)=(0);(i)<(3); (i)++ ) continue; do IRQ_OFF; while(c) "
              "switch(x) {case 1: {(h)call(#);} default:} return a;}}");
    delete prog;
}

}  // namespace

namespace {

// The parser refuses these; the code generator still has no target label for
// them and stops instead of writing a jump to nowhere.
TEST(TreeDeathTest, JumpsWithoutTargetStopTranslation) {
    // Capture keeps anything written before the stop off the real output. A break or continue
    // built alone has no enclosing loop or switch, so translation stops with exit code 1.
    Capture c;
    Break b(0);
    EXPECT_EXIT(b.Translate(), ::testing::ExitedWithCode(1), "break is not inside a loop or switch\n");
    Continue k(0);
    EXPECT_EXIT(k.Translate(), ::testing::ExitedWithCode(1), "continue is not inside a loop\n");
}

}  // namespace
