// Expression code: the node routines' results and the diagnostics that no
// source text reaches through the parser (trees built by hand here).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "strom.h"
#include "tabsym.h"
#include "vstup.h"

namespace {

class ExprCode : public ::testing::Test {
protected:
    void SetUp() override {
        out = std::tmpfile();
        ASSERT_NE(out, nullptr);
        std::strcpy(JmenoSouboru, "t.c");
        CisloRadku = 7;
        InitMem(64);
    }
    void TearDown() override {
        std::fclose(out);
        out = nullptr;
    }
    std::string written() {
        std::fflush(out);
        std::string text;
        std::rewind(out);
        int c;
        while ((c = std::fgetc(out)) != EOF) text += static_cast<char>(c);
        return text;
    }
};

TEST_F(ExprCode, CommonTypeWord) {
    struct Row {
        int from, other, common;
    } rows[] = {
        {0x1802, 0x2404, 0x1004},  // unsigned char, signed int: signed int
        {0x1802, 0x2902, 0x1802},  // two unsigned chars stay unsigned
        {0x2102, 0x2182, 0x1082},  // a pointer bit makes the common type a pointer
        {0x2101, 0x2101, 0x1001},  // two void values
    };
    for (const Row &r : rows) EXPECT_EQ(Node::CONV(PAIR_S0S1, r.from, r.other), r.common) << std::hex << r.from;
}

TEST_F(ExprCode, CastWidensOnlyUpward) {
    EXPECT_EQ(Node::CAST(PAIR_S2S3, 0x2104, 0x2102), 0x2102);  // narrowing writes nothing
    EXPECT_EQ(written(), "");
    Node::CAST(PAIR_S0S1, 0x2101, 0x2104);  // a void value widens to two zero bytes
    EXPECT_EQ(written(), "        LOAD    s0,00\n        LOAD    s1,00\n");
}

TEST_F(ExprCode, StoreThroughAddressPointsAtLastByte) {
    Node::STORE(PAIR_S2S3, 0x2104);
    EXPECT_EQ(written(),
              "        STORE   s2,(s0)\n"
              "        ADD     s0,1\n"
              "        STORE   s3,(s0)\n");
}

using ExprCodeDeath = ExprCode;

TEST_F(ExprCodeDeath, MessagesBeyondTheParser) {
    // Var nodes of const variables, arrays and assignments without a side
    // are never built by the parser, but the code generator still refuses them.
    struct Case {
        const char *what;
        Expr *(*build)();
        const char *message;
    } cases[] = {
        {"const variable as target",
         [] { return static_cast<Expr *>(new BinOp(OpAssign, new Var("k", 62, 0x3104), new Numb(1))); },
         "t.c:7: constant has no reference\n"},
        {"address of a const variable",
         [] { return static_cast<Expr *>(new Ref(new Var("k", 62, 0x3104))); },
         "t.c:7: constant has no reference\n"},
        {"store into a const array",
         [] {
             return static_cast<Expr *>(
                 new BinOp(OpAssign, new Deref(new Var("a", 60, 0x3302)), new Numb(1)));
         },
         "t.c:7: error it is not possible write to a constant !!!\n"},
        {"assignment without right side",
         [] { return static_cast<Expr *>(new BinOp(OpAssign, new Var("x", 63, 0x2102), nullptr)); },
         "t.c:7: missing right sight of an assignment\n"},
        {"assignment without left side",
         [] { return static_cast<Expr *>(new BinOp(OpAssign, nullptr, new Numb(1))); },
         "t.c:7: missing left sight of an assignment\n"},
    };
    for (const Case &c : cases) {
        // Released in this process after each case: whatever is still
        // unreachable when a later death test's child exits counts as its leak.
        std::unique_ptr<Expr> e(c.build());
        EXPECT_EXIT(e->Translate(), ::testing::ExitedWithCode(1), std::string("^") + c.message + "$")
            << c.what;
    }
}

TEST_F(ExprCodeDeath, EmptyArgumentOfACall) {
    deklProm("f", 0xA101, false, 0, new TypeList(0x2402, new TypeList(0x2402, nullptr)));
    // ((1, <none>), 2): two arguments by count, the first of them absent.
    std::unique_ptr<BinOp> call(new BinOp(OpCall, new Var("f", 0, 0xA101),
                                          new BinOp(OpComma, new BinOp(OpComma, new Numb(1), nullptr), new Numb(2))));
    EXPECT_EXIT(call->Translate(), ::testing::ExitedWithCode(1), "^t.c:7: empty parameter of function\n$");
}

TEST_F(ExprCodeDeath, OperatorWithoutOperandEndsWithStatusTwo) {
    for (Operator op : {OpMultiply, OpShiftLeft, OpLess, OpLogicalAnd}) {
        std::unique_ptr<BinOp> e(new BinOp(op, new Numb(1), nullptr));
        EXPECT_EXIT(e->Translate(), ::testing::ExitedWithCode(2), "^Error at operator input$") << op;
        std::unique_ptr<BinOp> f(new BinOp(op, nullptr, new Numb(1)));
        EXPECT_EXIT(f->Translate(), ::testing::ExitedWithCode(2), "^Error at operator input$") << op;
    }
}

}  // namespace
