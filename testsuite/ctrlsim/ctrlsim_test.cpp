// The controller assembler and simulator on small hand-written programs.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>

#include "ctrlsim.h"
#include "runproc.h"

using namespace ctrlsim;

namespace {

Program assembleOk(const std::string &text) {
    AsmResult r = assemble(text);
    EXPECT_TRUE(r.ok()) << r.errorText();
    return r.program;
}

// --- assembler ---------------------------------------------------------------

TEST(Assembler, ReadsTheGeneratedLayout) {
    // Eight-blank indents, padded mnemonics, blanks around a comma, tabs, a
    // forward reference, lower case, comments and directives.
    const std::string text =
        "        ;==  banner  ==\n"
        "        CONSTANT    _x , 3E\n"
        "\tNAMEREG\tsF, sp\n"
        "        LOAD    sp,3C\n"
        "        CALL    _main\n"
        "main_end:\n"
        "        JUMP    main_end\n"
        "_main:   load s0 , _x   ; the address as a value\n"
        "        OR\t\t s0,s0\n"
        "        ADDCY    s3,s1\n"
        "        RETURN  Z\n"
        "        RETURN\n"
        "        ADDRESS 3FF\n"
        "        JUMP    irq1\n"
        "irq1:\n";
    AsmResult r = assemble(text);
    ASSERT_EQ(r.errors.size(), 2u);  // irq1 lies beyond the program memory
    EXPECT_EQ(r.errorText(), "line 14: JUMP: undefined label \"irq1\"\n"
                             "line 15: label \"irq1\" lies beyond the program memory\n");

    Program p = assembleOk(text.substr(0, text.rfind("irq1:\n")) + "        ADDRESS 200\nirq1:   RETURNI ENABLE\n");
    EXPECT_EQ(p.constants.at("_x"), 0x3E);
    EXPECT_EQ(*p.label("main_end"), 2);
    EXPECT_EQ(*p.label("_main"), 3);
    EXPECT_EQ(*p.label("irq1"), 0x200);
    const Instruction &load = *p.code[0];
    EXPECT_EQ(load.op, Op::Load);
    EXPECT_EQ(load.x, 15);
    EXPECT_EQ(load.mode, Operand::Constant);
    EXPECT_EQ(load.y, 0x3C);
    EXPECT_EQ(p.code[1]->target, 3);  // forward reference
    EXPECT_EQ(p.code[3]->y, 0x3E);    // CONSTANT name as a value
    EXPECT_EQ(p.code[4]->op, Op::Or);
    EXPECT_EQ(p.code[4]->mode, Operand::Register);
    EXPECT_EQ(p.code[6]->cond, Cond::Z);
    EXPECT_EQ(p.code[0x3FF]->target, 0x200);
    EXPECT_EQ(p.code[0x3FF]->line, 14);
}

TEST(Assembler, AcceptsEveryInstructionForm) {
    Program p = assembleOk(
        "LOAD s0,s1\nAND s0,0F\nOR s0,s1\nXOR s0,FF\nTEST s0,80\nADD s0,1\nADDCY s0,s1\nSUB s0,01\n"
        "SUBCY s0,s1\nCOMPARE s0,s1\nSR0 s0\nSR1 s0\nSRX s0\nSRA s0\nRR s0\nSL0 s0\nSL1 s0\nSLX s0\n"
        "SLA s0\nRL s0\nSTORE s0,3F\nSTORE s0,(s1)\nFETCH s0,00\nFETCH s0,( s1 )\nINPUT s0,FF\nINPUT s0,(s1)\n"
        "OUTPUT s0,01\nOUTPUT s0,(s1)\nJUMP 3FF\nJUMP Z,000\nJUMP nz,0\nCALL C,10\nCALL NC,10\nRETURN\n"
        "RETURN NC\nRETURNI ENABLE\nreturni disable\nENABLE INTERRUPT\nDISABLE INTERRUPT\n");
    int n = 0;
    for (const auto &slot : p.code) n += slot.has_value();
    EXPECT_EQ(n, 39);
    EXPECT_EQ(p.code[23]->mode, Operand::Indirect);
    EXPECT_EQ(p.code[28]->target, 0x3FF);
    EXPECT_EQ(p.code[30]->cond, Cond::NZ);
    EXPECT_FALSE(p.code[36]->enable);
}

TEST(Assembler, ReportsErrorsWithTheirLines) {
    struct Case {
        const char *text;
        int line;
        const char *fragment;
    } cases[] = {
        {"LOAD s0,01\nFROB s1\n", 2, "unknown mnemonic \"FROB\""},
        {"LOAD s0,100\n", 1, "bad operand \"100\""},
        {"LOAD sG,01\n", 1, "bad register \"sG\""},
        {"LOAD s0\n", 1, "wrong number of operands"},
        {"\nJUMP nowhere\n", 2, "undefined label \"nowhere\""},
        {"a: LOAD s0,01\na: LOAD s0,02\n", 2, "duplicate label \"a\""},
        {"JUMP XZ,00\n", 1, "bad condition"},
        {"RETURNI\n", 1, "ENABLE or DISABLE"},
        {"STORE s0,(s1\n", 1, "bad address"},
        {"ADDRESS 3FF\nLOAD s0,01\nLOAD s0,02\n", 3, "does not fit"},
        {"ADDRESS 1000\n", 1, "ADDRESS"},
        {"LOAD s0,01\nADDRESS 000\nLOAD s0,02\n", 3, "already holds the instruction of line 1"},
        {"CONSTANT _big , FFFFFFC0\n", 1, "bad constant value"},
        {"CONSTANT a, 01\nCONSTANT a, 02\n", 2, "duplicate constant"},
        {"ENABLE\n", 1, "INTERRUPT"},
        // instruction addresses end at 3FF
        {"CALL 800\n", 1, "CALL: address 800 lies beyond the program memory (000 to 3FF)"},
        {"LOAD s0,01\nJUMP FFF\n", 2, "JUMP: address FFF lies beyond the program memory (000 to 3FF)"},
        {"JUMP 400\n", 1, "JUMP: address 400 lies beyond the program memory"},
        {"CALL NZ,400\n", 1, "CALL: address 400 lies beyond"},
        {"ADDRESS 400\nLOAD s0,01\n", 1, "ADDRESS 400 lies beyond the program memory (000 to 3FF)"},
    };
    for (const auto &c : cases) {
        AsmResult r = assemble(c.text);
        ASSERT_EQ(r.errors.size(), 1u) << c.text << r.errorText();
        EXPECT_EQ(r.errors[0].line, c.line) << c.text;
        EXPECT_NE(r.errors[0].message.find(c.fragment), std::string::npos) << r.errors[0].message;
    }
}

// A program longer than the program memory is one fault: one message at the
// first line that does not fit, however many follow and whatever refers to
// the labels out there.
TEST(Assembler, ReportsAnOverlongProgramOnce) {
    std::string fill;
    for (int k = 0; k < 1020; ++k) fill += "LOAD s0,01\n";
    struct Case {
        std::string text;
        std::string errors;
    } cases[] = {
        {"JUMP tail\n" + fill + "LOAD s0,02\nLOAD s0,03\ntail: JUMP tail\n", ""},  // exactly 1024
        {fill + "a: LOAD s0,02\nLOAD s0,03\nLOAD s0,04\nLOAD s0,05\nb: LOAD s0,06\nLOAD s0,07\n",
         "line 1025: program does not fit in the program memory of 1024 instructions: 2 more from here on\n"},
        {"JUMP tail\nCALL done\n" + fill + fill + "tail: JUMP tail\ndone: RETURN\n",
         "line 1025: program does not fit in the program memory of 1024 instructions: 1020 more from here on\n"},
    };
    for (const auto &c : cases) {
        AsmResult r = assemble(c.text);
        EXPECT_EQ(r.errorText(), c.errors);
    }
}

// --- simulator ---------------------------------------------------------------

struct AluCase {
    const char *ins;  // operating on s0, with s1 as a register operand
    int s0, s1;
    bool carryIn;
    int result;
    bool zero, carry;
};

TEST(Simulator, ArithmeticAndFlags) {
    const AluCase cases[] = {
        {"LOAD s0,s1", 0x00, 0x80, true, 0x80, true, true},  // LOAD keeps the flags (Z and C preset)
        {"AND s0,0F", 0xF0, 0, true, 0x00, true, false},
        {"OR s0,s1", 0x10, 0x01, true, 0x11, false, false},
        {"XOR s0,FF", 0xFF, 0, false, 0x00, true, false},
        {"TEST s0,s1", 0x07, 0x03, false, 0x07, false, false},  // two bits: even parity
        {"TEST s0,07", 0x07, 0, false, 0x07, false, true},      // three bits: odd parity
        {"TEST s0,08", 0x07, 0, true, 0x07, true, false},
        {"ADD s0,01", 0xFF, 0, false, 0x00, true, true},
        {"ADD s0,s1", 0x70, 0x0F, true, 0x7F, false, false},
        {"ADDCY s0,00", 0xFF, 0, true, 0x00, true, true},
        {"ADDCY s0,s1", 0x01, 0x01, true, 0x03, false, false},
        {"SUB s0,01", 0x00, 0, false, 0xFF, false, true},
        {"SUB s0,s1", 0x05, 0x05, true, 0x00, true, false},
        {"SUBCY s0,00", 0x00, 0, true, 0xFF, false, true},
        {"SUBCY s0,s1", 0x05, 0x04, true, 0x00, true, false},
        {"COMPARE s0,s1", 0x03, 0x04, false, 0x03, false, true},
        {"COMPARE s0,03", 0x03, 0, true, 0x03, true, false},
        {"SR0 s0", 0x81, 0, false, 0x40, false, true},
        {"SR1 s0", 0x02, 0, true, 0x81, false, false},
        {"SRX s0", 0x81, 0, false, 0xC0, false, true},
        {"SRA s0", 0x01, 0, false, 0x00, true, true},
        {"SRA s0", 0x00, 0, true, 0x80, false, false},
        {"RR s0", 0x01, 0, false, 0x80, false, true},
        {"SL0 s0", 0x80, 0, false, 0x00, true, true},
        {"SL1 s0", 0x40, 0, false, 0x81, false, false},
        {"SLX s0", 0x41, 0, false, 0x83, false, false},
        {"SLA s0", 0x80, 0, true, 0x01, false, true},
        {"RL s0", 0x81, 0, false, 0x03, false, true},
    };
    for (const auto &c : cases) {
        Program p = assembleOk(std::string(c.ins) + "\n");
        Simulator sim(p);
        sim.setReg(0, static_cast<uint8_t>(c.s0));
        sim.setReg(1, static_cast<uint8_t>(c.s1));
        sim.setFlags(true, c.carryIn);
        ASSERT_TRUE(sim.step()) << sim.error();
        EXPECT_EQ(sim.reg(0), c.result) << c.ins;
        EXPECT_EQ(sim.zero(), c.zero) << c.ins;
        EXPECT_EQ(sim.carry(), c.carry) << c.ins;
        EXPECT_EQ(sim.reg(1), c.s1) << c.ins;
    }
}

TEST(Simulator, SixteenBitArithmeticThroughTheCarry) {
    // 0x12FF + 0x0001 and 0x1300 - 0x0001 as the compiler writes them.
    Program p = assembleOk(
        "LOAD s3,12\nLOAD s2,FF\nLOAD s1,00\nLOAD s0,01\nADD s2,s0\nADDCY    s3,s1\n"
        "LOAD s5,13\nLOAD s4,00\nSUB s4,s0\nSUBCY    s5,s1\n");
    Simulator sim(p);
    ASSERT_EQ(sim.run(10), Stop::Limit);
    EXPECT_EQ(sim.reg(3) << 8 | sim.reg(2), 0x1300);
    EXPECT_EQ(sim.reg(5) << 8 | sim.reg(4), 0x12FF);
    EXPECT_EQ(sim.cycles(), 20u);
    EXPECT_EQ(sim.instructions(), 10u);
}

TEST(Simulator, ScratchpadUsesTheLowSixAddressBits) {
    Program p = assembleOk("LOAD s0,AA\nLOAD s1,41\nSTORE s0,(s1)\nFETCH s2,01\nSTORE s0,7F\nFETCH s3,(s1)\n");
    Simulator sim(p);
    ASSERT_EQ(sim.run(6), Stop::Limit);
    EXPECT_EQ(sim.scratch(1), 0xAA);
    EXPECT_EQ(sim.scratch(0x3F), 0xAA);
    EXPECT_EQ(sim.reg(2), 0xAA);
    EXPECT_EQ(sim.reg(3), 0xAA);
}

TEST(Simulator, ConditionalFlow) {
    // Counts s0 down from 3; s1 counts the calls that were taken.
    Program p = assembleOk(
        "        LOAD    s0,03\n"
        "loop:   CALL    NZ,count\n"
        "        SUB     s0,01\n"
        "        JUMP    NC,loop\n"
        "done:   JUMP    done\n"
        "count:  ADD     s1,01\n"
        "        COMPARE s1,02\n"
        "        RETURN  C\n"
        "        LOAD    s2,s1\n"
        "        RETURN\n");
    Simulator sim(p);
    ASSERT_EQ(sim.run(1000, *p.label("done")), Stop::Breakpoint) << sim.error();
    // The first CALL NZ sees Z clear after LOAD (reset state) and is taken;
    // SUB 3->2, 2->1, 1->0 (Z set: no call), 0->FF (borrow: leave).
    EXPECT_EQ(sim.reg(1), 3);
    EXPECT_EQ(sim.reg(2), 3);
    EXPECT_EQ(sim.reg(0), 0xFF);
    EXPECT_TRUE(sim.callStack().empty());
}

TEST(Simulator, CallStackHoldsThirtyOneReturnAddresses) {
    Program p = assembleOk("start: CALL deeper\nJUMP start\ndeeper: ADD s0,01\nCALL deeper\n");
    Simulator sim(p);
    // 31 calls nest; the 32nd overflows.
    ASSERT_EQ(sim.run(1000), Stop::Error);
    EXPECT_EQ(sim.callStack().size(), 31u);
    EXPECT_EQ(sim.reg(0), 31);
    EXPECT_NE(sim.error().find("call stack overflow"), std::string::npos);
    EXPECT_EQ(sim.pc(), 3);

    Program q = assembleOk("LOAD s0,01\nRETURN\n");
    Simulator under(q);
    ASSERT_EQ(under.run(10), Stop::Error);
    EXPECT_EQ(under.error(), "at 001: call stack underflow");
}

TEST(Simulator, EmptyProgramMemoryIsAnError) {
    Program p = assembleOk("JUMP 123\n");
    Simulator sim(p);
    ASSERT_EQ(sim.run(10), Stop::Error);
    EXPECT_EQ(sim.error(), "at 123: no instruction at this address");
}

TEST(Simulator, TargetBeyondTheProgramMemoryIsAnError) {
    // Only a program put together without the assembler can hold one.
    for (Op op : {Op::Jump, Op::Call}) {
        Program p;
        Instruction in;
        in.op = op;
        in.target = 0x800;
        p.code[0] = in;
        Simulator sim(p);
        ASSERT_EQ(sim.run(10), Stop::Error);
        EXPECT_EQ(sim.error(), "at 000: target beyond the program memory");
        EXPECT_TRUE(sim.callStack().empty());
    }
}

TEST(Simulator, ProgramCounterWrapsAround) {
    Program p = assembleOk("LOAD s0,05\nADDRESS 3FF\nADD s1,01\n");
    Simulator sim(p);
    sim.setPc(0x3FF);
    ASSERT_EQ(sim.run(2), Stop::Limit);
    EXPECT_EQ(sim.reg(1), 1);
    EXPECT_EQ(sim.reg(0), 5);
    EXPECT_EQ(sim.pc(), 1);
}

TEST(Simulator, PortHooks) {
    Program p = assembleOk("LOAD s1,20\nINPUT s0,10\nINPUT s2,(s1)\nOUTPUT s0,(s1)\nOUTPUT s2,FF\n");
    Simulator sim(p);
    std::vector<std::pair<int, int>> outputs;
    sim.onInput = [](uint8_t port) { return static_cast<uint8_t>(port + 1); };
    sim.onOutput = [&](uint8_t port, uint8_t v) { outputs.emplace_back(port, v); };
    ASSERT_EQ(sim.run(5), Stop::Limit);
    EXPECT_EQ(sim.reg(0), 0x11);
    EXPECT_EQ(sim.reg(2), 0x21);
    EXPECT_EQ(outputs, (std::vector<std::pair<int, int>>{{0x20, 0x11}, {0xFF, 0x21}}));
}

TEST(Simulator, InterruptEntryAndReturn) {
    Program p = assembleOk(
        "        LOAD    s0,01\n"     // 000
        "        ENABLE  INTERRUPT\n" // 001
        "        SUB     s0,02\n"     // 002: sets C, clears Z
        "spin:   JUMP    spin\n"      // 003
        "handler: ADD    s5,01\n"     // 004: clears C and Z
        "        RETURNI DISABLE\n"   // 005
        "again:  ADD     s5,01\n"     // 006
        "        RETURNI ENABLE\n"    // 007
        "        ADDRESS 3FF\n"
        "        JUMP    handler\n");
    Simulator sim(p);
    sim.requestInterrupt();
    ASSERT_TRUE(sim.step());  // IE still 0: the request stays pending
    EXPECT_EQ(sim.pc(), 1);
    EXPECT_TRUE(sim.interruptPending());
    ASSERT_TRUE(sim.step());  // ENABLE INTERRUPT, then the interrupt is entered
    EXPECT_EQ(sim.pc(), 0x3FF);
    EXPECT_FALSE(sim.interruptEnabled());
    EXPECT_FALSE(sim.interruptPending());
    EXPECT_EQ(sim.callStack(), std::vector<uint16_t>{2});
    EXPECT_EQ(sim.interruptsTaken(), 1u);
    ASSERT_EQ(sim.run(3, 3), Stop::Limit);  // JUMP handler, ADD, RETURNI DISABLE
    EXPECT_EQ(sim.pc(), 2);
    EXPECT_FALSE(sim.interruptEnabled());
    EXPECT_TRUE(sim.callStack().empty());

    // With the flags of SUB saved across the handler's ADD.
    sim.setPc(2);
    sim.setInterruptEnabled(true);
    sim.setInterruptLine(true);
    ASSERT_TRUE(sim.step());  // SUB, then the interrupt
    EXPECT_TRUE(sim.carry());
    sim.setInterruptLine(false);
    ASSERT_TRUE(sim.step());  // JUMP handler
    ASSERT_TRUE(sim.step());  // ADD: C and Z clear
    EXPECT_FALSE(sim.carry());
    sim.setPc(7);             // RETURNI ENABLE restores C
    ASSERT_TRUE(sim.step());
    EXPECT_TRUE(sim.carry());
    EXPECT_FALSE(sim.zero());
    EXPECT_TRUE(sim.interruptEnabled());
    EXPECT_EQ(sim.pc(), 3);
    EXPECT_EQ(sim.reg(5), 2);
}

TEST(Simulator, InterruptLineHeldActiveReentersAfterReturn) {
    Program p = assembleOk("ENABLE INTERRUPT\nspin: JUMP spin\nADDRESS 3FF\nRETURNI ENABLE\n");
    Simulator sim(p);
    sim.setInterruptLine(true);
    ASSERT_EQ(sim.run(7), Stop::Limit);
    // ENABLE (enter), RETURNI (enter), RETURNI (enter), ...: never reaches the spin.
    EXPECT_EQ(sim.interruptsTaken(), 7u);
    EXPECT_EQ(sim.callStack().size(), 1u);
}

// A stack that runs down through 00 is stopped at the instruction that
// moves sF there, before anything is stored, with the machine as it was.
TEST(Simulator, DataStackRunningBelowZeroIsAnError) {
    struct Case {
        const char *what;
        const char *program;
        int start;            // the data stack's start given to the simulator
        uint16_t failsAt;     // FFFF: runs to its end
        const char *error;
        uint8_t sfAfter;
    };
    const Case cases[] = {
        {"pushes down to 00, the next one is refused",
         "LOAD sF,02\nSUB sF,01\nSTORE s0,(sF)\nSUB sF,01\nSTORE s0,(sF)\nSUB sF,01\nSTORE s0,(sF)\n",
         2, 5, "at 005: data stack overflow: sF = FF is outside the data stack 00 to 01", 0x00},
        {"a frame lowered past 00 at once",
         "LOAD sF,05\nSUB sF,08\nLOAD s0,01\n", 5, 1,
         "at 001: data stack overflow: sF = FD is outside the data stack 00 to 04", 0x05},
        {"nothing static: the whole scratchpad is the stack",
         "LOAD sF,40\nSUB sF,40\nSTORE s0,(sF)\nSUB sF,01\n", 0x40, 3,
         "at 003: data stack overflow: sF = FF is outside the data stack 00 to 3F", 0x00},
        {"no room at all",
         "LOAD sF,00\nSUB sF,01\n", 0, 1,
         "at 001: data stack overflow: sF = FF, there is no room for the data stack", 0x00},
        {"back up to the start and a store there are allowed",
         "LOAD sF,03\nSUB sF,03\nADD sF,03\nSTORE s0,(sF)\nLOAD sE,sF\n", 3, 0xFFFF, "", 0x03},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Program p = assembleOk(c.program);
        Simulator sim(p);
        sim.setDataStackStart(static_cast<uint8_t>(c.start));
        sim.setFlags(true, true);
        Stop how = sim.run(20);
        EXPECT_EQ(sim.reg(15), c.sfAfter);
        if (c.failsAt == 0xFFFF) {
            EXPECT_EQ(how, Stop::Error);  // ran off the end of the program
            EXPECT_EQ(sim.error().find("data stack"), std::string::npos) << sim.error();
            continue;
        }
        ASSERT_EQ(how, Stop::Error);
        EXPECT_EQ(sim.error(), c.error);
        EXPECT_EQ(sim.pc(), c.failsAt);
        if (c.failsAt == 1) {
            EXPECT_TRUE(sim.zero() && sim.carry());  // the refused SUB's flags are not kept
        }
    }

    // Without a start, nothing is checked: the same frame wraps round.
    Program p = assembleOk("LOAD sF,05\nSUB sF,08\n");
    Simulator sim(p);
    EXPECT_EQ(sim.run(2), Stop::Limit);
    EXPECT_EQ(sim.reg(15), 0xFD);
}

TEST(Simulator, CallRunsASubroutineToItsReturn) {
    Program p = assembleOk("halt: JUMP halt\ntwice: ADD s0,s0\nCALL inner\nRETURN\ninner: ADD s0,01\nRETURN\n");
    Simulator sim(p);
    sim.setReg(0, 20);
    ASSERT_EQ(sim.call(*p.label("twice"), 0, 100), Stop::Breakpoint);
    EXPECT_EQ(sim.reg(0), 41);
    EXPECT_EQ(sim.instructions(), 5u);
    EXPECT_TRUE(sim.callStack().empty());
}

TEST(Simulator, Speed) {
    // 40 turns of a 16-bit count-down loop; prints the rate for the record.
    Program p = assembleOk(
        "        LOAD    s2,28\n"
        "outer:  LOAD    s1,00\n"
        "        LOAD    s0,00\n"
        "loop:   SUB     s0,01\n"
        "        SUBCY    s1,00\n"
        "        OR      s0,s0\n"
        "        JUMP    NZ,loop\n"
        "        OR      s1,s1\n"
        "        JUMP    NZ,loop\n"
        "        SUB     s2,01\n"
        "        JUMP    NZ,outer\n"
        "done:   JUMP    done\n");
    Simulator sim(p);
    auto t0 = std::chrono::steady_clock::now();
    ASSERT_EQ(sim.run(100000000, *p.label("done")), Stop::Breakpoint);
    double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    EXPECT_EQ(sim.instructions(), 1u + 40u * (4u + 65536u * 4u + 256u * 2u));
    std::cout << sim.instructions() << " instructions in " << s << " s: " << sim.instructions() / s / 1e6
              << " million instructions per second\n";
}

// --- memory map and command-line tool ------------------------------------------

const char kProgram[] =
    "        ;-----------------------------------------------\n"
    "        ; Memory usage:\n"
    "        ; adr size typ   variable\n"
    "        ;  56    1  2202  buf\n"
    "        ;  58    2  2104  s - initvalue=-2\n"
    "        ;  60    2  2904  u\n"
    "        ;  62    1  2102  c\n"
    "        ; ---    0  A101  main()\n"
    "        ;-----------------------------------------------\n"
    "\n"
    "        CONSTANT    _buf , 38\n"
    "        CONSTANT    _s , 3A\n"
    "        CONSTANT    _u , 3C\n"
    "        CONSTANT    _c , 3E\n"
    "        LOAD    sF,38\n"
    "        CALL    _main\n"
    "main_end:\n"
    "        JUMP    main_end\n"
    "_main:\n"
    "        LOAD    s2,FE\n"
    "        STORE   s2,3E\n"
    "        STORE   s2,_u\n"
    "        STORE   s2,_s\n"
    "        STORE   s2,(sF)\n"
    "        LOAD    s2,07\n"
    "        STORE   s2,39\n"
    "        RETURN\n";

TEST(MemoryMap, NamesTypesAndValues) {
    Program p = assembleOk(kProgram);
    std::vector<Variable> vars = readMemoryMap(kProgram, p);
    ASSERT_EQ(vars.size(), 4u);
    EXPECT_EQ(vars[0].name, "buf");
    EXPECT_TRUE(vars[0].isArray());
    EXPECT_EQ(vars[1].name, "s");
    EXPECT_TRUE(vars[1].hasInit);
    EXPECT_EQ(vars[1].initValue, -2);
    EXPECT_EQ(vars[2].address, 60);
    EXPECT_FALSE(vars[2].isSigned());

    Simulator sim(p);
    ASSERT_EQ(sim.run(100, *p.label("main_end")), Stop::Breakpoint) << sim.error();
    EXPECT_EQ(readVariable(sim, vars[3]), -2);   // signed char c
    EXPECT_EQ(readVariable(sim, vars[2]), 0xFE); // unsigned int u, high byte 0
    EXPECT_EQ(readVariable(sim, vars[1]), 0xFE); // the initial value is not stored
    EXPECT_EQ(readVariable(sim, vars[0], 0), -2);  // signed char elements
    EXPECT_EQ(readVariable(sim, vars[0], 1), 7);
}

TEST(CommandLine, RunsAProgramAndPrintsVariables) {
    using namespace testsupport;
    TempDir dir;
    writeFile(dir.file("p.asm"), kProgram);
    ProcResult r = runProcess({binPath("ctrlsim"), dir.file("p.asm"), "c", "buf[1]", "u"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "c = -2\nbuf[1] = 7\nu = 254\n");

    r = runProcess({binPath("ctrlsim"), "--init", "--stats", dir.file("p.asm")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "instructions = 10\ncycles = 20\nbuf = -2\ns = -2\nu = 254\nc = -2\n");

    r = runProcess({binPath("ctrlsim"), dir.path()});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "ctrlsim: cannot read " + dir.path() + ": Is a directory\n");

    r = runProcess({binPath("ctrlsim"), dir.file("p.asm"), "nothere"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "ctrlsim: no variable nothere in the memory map\n");

    r = runProcess({binPath("ctrlsim"), "--max", "5", dir.file("p.asm")});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "ctrlsim: main_end not reached after 5 instructions\n");

    writeFile(dir.file("bad.asm"), "LOAD s0,01\nJUMP nowhere\n");
    r = runProcess({binPath("ctrlsim"), dir.file("bad.asm")});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, dir.file("bad.asm") + ": line 2: JUMP: undefined label \"nowhere\"\n");

    writeFile(dir.file("irq.asm"),
              "        CONSTANT    _n , 3F\n"
              "        ENABLE  INTERRUPT\n"
              "        OUTPUT  s0,80\n"
              "        OUTPUT  s0,81\n"
              "main_end: JUMP  main_end\n"
              "handler: ADD    s1,01\n"
              "        STORE   s1,_n\n"
              "        RETURNI ENABLE\n"
              "        ADDRESS 3FF\n"
              "        JUMP    handler\n");
    r = runProcess({binPath("ctrlsim"), "--irq-port", "81", dir.file("irq.asm"), "n"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "n = 1\n");  // no memory map: named by its CONSTANT line alone
    writeFile(dir.file("deep.asm"), "CALL 010\nmain_end: JUMP main_end\nADDRESS 010\nCALL 010\n");
    r = runProcess({binPath("ctrlsim"), dir.file("deep.asm")});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err, "ctrlsim: at 010: call stack overflow (line 4)\n");
}

// The example of the README: the bundled controller program compiled and run
// with the interrupt raised by its LED writes, printing what the README says.
TEST(CommandLine, RunsTheBundledExampleAsTheReadmeShows) {
    using namespace testsupport;
    TempDir dir;
    ProcResult r = runProcess({"/bin/sh", "-c", "\"$0\" \"$1\" > \"$2\"", binPath("varnixcc"),
                               sourcePath("examples/blink.c"), dir.file("blink.asm")});
    ASSERT_EQ(r.status, 0) << r.err;
    r = runProcess({binPath("ctrlsim"), "--init", "--irq-port", "01", dir.file("blink.asm"), "ticks", "weighted"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "ticks = 201\nweighted = 30402\n");
}

// A program that cannot be read is refused with the reason.
TEST(CommandLine, SaysWhyTheProgramCannotBeRead) {
    using namespace testsupport;
    TempDir dir;
    writeFile(dir.file("p.asm"), kProgram);
    struct Case {
        std::string command;  // run by sh with $0 ctrlsim, $1 the directory
        std::string err;
    } cases[] = {
        {"exec \"$0\" \"$1/missing.asm\"",
         "ctrlsim: cannot read " + dir.file("missing.asm") + ": No such file or directory\n"},
        {"exec \"$0\" \"$1/p.asm/x\"", "ctrlsim: cannot read " + dir.file("p.asm/x") + ": Not a directory\n"},
        {"exec \"$0\" - < \"$1\"", "ctrlsim: cannot read standard input: Is a directory\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.command);
        ProcResult r = runProcess({"/bin/sh", "-c", c.command, binPath("ctrlsim"), dir.path()});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.err);
    }
}

// An assembly error names the word at fault whole, a byte that a terminal
// would not show written \xNN: a zero byte cut the message short, an escape
// reached the terminal.
TEST(CommandLine, AssemblyErrorsShowEveryByteOfTheWord) {
    using namespace testsupport;
    TempDir dir;
    writeFile(dir.file("p.asm"), std::string("main_end:\nFR\0B\n\x1b[31mred\n", 24));
    ProcOptions opts;
    opts.cwd = dir.path();
    ProcResult r = runProcess({binPath("ctrlsim"), "p.asm"}, opts);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err,
              "p.asm: line 2: unknown mnemonic \"FR\\x00B\"\n"
              "p.asm: line 3: unknown mnemonic \"\\x1b[31mred\"\n");
}

// A file that may not be read; root reads any file, so as root the tool runs
// as the unprivileged user "nobody".
TEST(CommandLine, SaysWhenTheProgramMayNotBeRead) {
    using namespace testsupport;
    TempDir dir;
    writeFile(dir.file("p.asm"), kProgram);
    ASSERT_EQ(chmod(dir.path().c_str(), 0711), 0);
    ASSERT_EQ(chmod(dir.file("p.asm").c_str(), 0), 0);
    std::vector<std::string> argv = {binPath("ctrlsim"), dir.file("p.asm")};
    const std::string noDrop = runAsNobodyWhenRoot(argv);
    if (!noDrop.empty()) GTEST_SKIP() << noDrop;
    ProcResult r = runProcess(argv);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "ctrlsim: cannot read " + dir.file("p.asm") + ": Permission denied\n");
}

// Counts are range-checked rather than wrapped ("-1" is the largest count to
// strtoull), and an element beyond its array is refused rather than read
// from the variables around it.
TEST(CommandLine, RefusesBadCountsAndElements) {
    using namespace testsupport;
    TempDir dir;
    writeFile(dir.file("p.asm"), kProgram);
    const std::string big = "ctrlsim: --max needs a whole number from 0 to 18446744073709551615, not ";
    const std::string port = "ctrlsim: --irq-port needs a port of one or two hexadecimal digits, not ";
    struct Case {
        std::vector<std::string> args;  // before and after the program
        int status;
        std::string out, err;
    } cases[] = {
        {{"--max", "-1"}, 1, "", big + "\"-1\"\n"},
        {{"--max", "18446744073709551616"}, 1, "", big + "\"18446744073709551616\"\n"},
        {{"--max", "99999999999999999999999"}, 1, "", big + "\"99999999999999999999999\"\n"},
        {{"--max", " 5"}, 1, "", big + "\" 5\"\n"},
        {{"--max", "+5"}, 1, "", big + "\"+5\"\n"},
        {{"--max", ""}, 1, "", big + "\"\"\n"},
        {{"--irq-after", "-1"}, 1, "",
         "ctrlsim: --irq-after needs a whole number from 0 to 18446744073709551615, not \"-1\"\n"},
        {{"--irq-port", "100"}, 1, "", port + "\"100\"\n"},
        {{"--irq-port", "-1"}, 1, "", port + "\"-1\"\n"},
        {{"--irq-port", "0x1"}, 1, "", port + "\"0x1\"\n"},
        {{"--max", "18446744073709551615", "--irq-port", "fF", "@", "c"}, 0, "c = -2\n", ""},
        // buf has room for two chars below s; c is a plain variable
        {{"@", "buf[0]", "buf[1]", "c[0]"}, 0, "buf[0] = -2\nbuf[1] = 7\nc[0] = -2\n", ""},
        {{"@", "buf[2]"}, 1, "", "ctrlsim: buf[2] is beyond buf, which has 2 elements\n"},
        {{"@", "buf[64]"}, 1, "", "ctrlsim: buf[64] is beyond buf, which has 2 elements\n"},
        {{"@", "c[1]"}, 1, "", "ctrlsim: c[1] is beyond c, which has 1 element\n"},
        {{"@", "buf[-1]"}, 1, "", "ctrlsim: bad element buf[-1]: the index must be a decimal number\n"},
        {{"@", "buf[x]"}, 1, "", "ctrlsim: bad element buf[x]: the index must be a decimal number\n"},
        {{"@", "buf[]"}, 1, "", "ctrlsim: bad element buf[]: the index must be a decimal number\n"},
        {{"@", "buf[1"}, 1, "", "ctrlsim: bad element buf[1: the index must be a decimal number\n"},
        // the limit on an index is the array's room, however long the number
        {{"@", "buf[99999]"}, 1, "", "ctrlsim: buf[99999] is beyond buf, which has 2 elements\n"},
        {{"@", "buf[99999999999]"}, 1, "", "ctrlsim: buf[99999999999] is beyond buf, which has 2 elements\n"},
        {{"@", "c[000000000000000000000000000001]"}, 1, "",
         "ctrlsim: c[000000000000000000000000000001] is beyond c, which has 1 element\n"},
        {{"@", "buf[00001]"}, 0, "buf[00001] = 7\n", ""},
        // every refused name is named, and the program is not run for the
        // others: not even u is printed
        {{"@", "buf[5]", "u", "nothere"},
         1,
         "",
         "ctrlsim: buf[5] is beyond buf, which has 2 elements\nctrlsim: no variable nothere in the memory map\n"},
    };
    for (const auto &c : cases) {
        std::vector<std::string> argv{binPath("ctrlsim")};
        bool placed = false;
        for (const auto &a : c.args) {
            if (a == "@") {
                argv.push_back(dir.file("p.asm"));
                placed = true;
            } else {
                argv.push_back(a);
            }
        }
        if (!placed) argv.push_back(dir.file("p.asm"));
        std::string shown;
        for (const auto &a : c.args) shown += " [" + a + "]";
        SCOPED_TRACE(shown);
        ProcResult r = runProcess(argv);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, c.err);
    }
}

// A program that never reaches main_end, with a memory map: an array of two
// chars and a plain int.
const char kEndlessProgram[] =
    "        ;-----------------------------------------------\n"
    "        ; Memory usage:\n"
    "        ; adr size typ   variable\n"
    "        ;  60    1  2202  buf\n"
    "        ;  62    2  2104  n\n"
    "        ; ---    0  A101  main()\n"
    "        ;-----------------------------------------------\n"
    "\n"
    "        CONSTANT    _buf , 3C\n"
    "        CONSTANT    _n , 3E\n"
    "        LOAD    sF,3C\n"
    "loop:   JUMP    loop\n"
    "main_end:\n"
    "        JUMP    main_end\n";

TEST(CommandLine, TheEndlessFixtureRunsToTheLimit) {
    using namespace testsupport;
    TempDir dir;
    writeFile(dir.file("endless.asm"), kEndlessProgram);
    ProcResult r = runProcess({binPath("ctrlsim"), "--max", "1000", dir.file("endless.asm"), "n", "buf[1]"});
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "ctrlsim: main_end not reached after 1000 instructions\n");
}

// A name that cannot be printed is refused before the first instruction, in
// one line each, with status 1: a mistyped name costs no run, and is named
// even when the program would never reach main_end. --trace would show any
// instruction that ran.
struct NameRefusal {
    std::string name;
    std::vector<std::string> words;  // after the program
    std::string err;
};

void PrintTo(const NameRefusal &c, std::ostream *os) { *os << c.name; }

class RefusedName : public ::testing::TestWithParam<NameRefusal> {};

TEST_P(RefusedName, IsNamedBeforeTheRun) {
    using namespace testsupport;
    const NameRefusal &c = GetParam();
    TempDir dir;
    writeFile(dir.file("endless.asm"), kEndlessProgram);
    std::vector<std::string> argv{binPath("ctrlsim"), "--trace", "--max", "1000", dir.file("endless.asm")};
    argv.insert(argv.end(), c.words.begin(), c.words.end());
    ProcResult r = runProcess(argv);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.err);
}

const NameRefusal kNameRefusals[] = {
    {"UnknownName", {"nosuchvar"}, "ctrlsim: no variable nosuchvar in the memory map\n"},
    {"UnknownArray", {"nosuch[0]"}, "ctrlsim: no variable nosuch in the memory map\n"},
    {"IndexAtTheEndOfAnArray", {"buf[2]"}, "ctrlsim: buf[2] is beyond buf, which has 2 elements\n"},
    {"IndexOfAPlainVariable", {"n[1]"}, "ctrlsim: n[1] is beyond n, which has 1 element\n"},
    {"IndexThatIsNoNumber", {"buf[x]"}, "ctrlsim: bad element buf[x]: the index must be a decimal number\n"},
    {"AmongKnownNames", {"n", "nosuchvar", "buf[1]"}, "ctrlsim: no variable nosuchvar in the memory map\n"},
    {"EveryRefusalNamed",
     {"nosuchvar", "buf[9]"},
     "ctrlsim: no variable nosuchvar in the memory map\nctrlsim: buf[9] is beyond buf, which has 2 elements\n"},
};

INSTANTIATE_TEST_SUITE_P(Names, RefusedName, ::testing::ValuesIn(kNameRefusals), testsupport::RowName());

// A word of the command line that is not what it should be is named in one
// line, with status 1, wherever it stands; nothing is run and nothing is
// written.
TEST(CommandLine, NamesTheWordAtFaultInOneLine) {
    using namespace testsupport;
    TempDir dir;
    writeFile(dir.file("p.asm"), kProgram);
    const std::string count = "a whole number from 0 to 18446744073709551615";
    struct Case {
        std::vector<std::string> args;  // "@" stands for the program
        std::string err;
    } cases[] = {
        {{"--bogus", "@"}, "ctrlsim: unknown option --bogus (see ctrlsim --help)\n"},
        {{"-x", "@"}, "ctrlsim: unknown option -x (see ctrlsim --help)\n"},
        {{"--version"}, "ctrlsim: unknown option --version (see ctrlsim --help)\n"},
        {{"@", "c", "-v"}, "ctrlsim: unknown option -v (see ctrlsim --help)\n"},
        {{"--max=5", "@"}, "ctrlsim: unknown option --max=5 (see ctrlsim --help)\n"},
        {{"--", "@"}, "ctrlsim: unknown option -- (see ctrlsim --help)\n"},
        {{"@", "--max"}, "ctrlsim: --max needs " + count + ", and nothing follows it\n"},
        {{"@", "--irq-after"}, "ctrlsim: --irq-after needs " + count + ", and nothing follows it\n"},
        {{"@", "--irq-port"},
         "ctrlsim: --irq-port needs a port of one or two hexadecimal digits, and nothing follows it\n"},
        {{"@", "--stop"}, "ctrlsim: --stop needs a label, and nothing follows it\n"},
        {{"--max"}, "ctrlsim: --max needs " + count + ", and nothing follows it\n"},
    };
    for (const auto &c : cases) {
        std::vector<std::string> argv{binPath("ctrlsim")};
        std::string shown;
        for (const auto &a : c.args) {
            argv.push_back(a == "@" ? "p.asm" : a);
            shown += " " + a;
        }
        SCOPED_TRACE(shown);
        ProcOptions opts;
        opts.cwd = dir.path();
        ProcResult r = runProcess(argv, opts);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(entriesOf(dir.path()), std::vector<std::string>{"p.asm"});
    }

    // An empty name is no source.
    ProcResult empty = runProcess({binPath("ctrlsim"), ""});
    EXPECT_EQ(empty.status, 1);
    EXPECT_EQ(empty.err, "ctrlsim: the name of PROGRAM.asm is empty (see ctrlsim --help)\n");

    // Without a program there is no word to name: the usage says what is wanted.
    ProcResult r = runProcess({binPath("ctrlsim"), "--init"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("usage: ctrlsim [options] PROGRAM.asm", 0), 0u) << r.err;
}

// A source that cannot be a program is refused as soon as it passes a bound
// (a line of more than 4096 characters, more than 16384 lines), naming the
// input and the bound. Every run has an address space of 1 GiB, so that a
// tool that reads the endless sources whole fails here for want of memory
// rather than taking the machine's; the sanitizer build, where no such limit
// can be set, leaves the endless ones out. The sources at the bounds are
// programs.
TEST(CommandLine, RefusesASourceThatCannotBeAProgram) {
    using namespace testsupport;
    TempDir dir;
    const std::string longest = ";" + std::string(4095, '=');  // 4096 characters
    std::string atBounds = "main_end: JUMP main_end\n" + longest + "\n";
    for (int line = 3; line <= 16384; ++line) atBounds += line % 2 ? "; a comment\n" : "\n";
    writeFile(dir.file("bounds.asm"), atBounds);
    writeFile(dir.file("line.asm"), "LOAD s0, 00\n\n" + longest + "=\nLOAD s0, 01\n");
    writeFile(dir.file("lines.asm"), atBounds + "LOAD s0, 01\n");
    writeFile(dir.file("unended.asm"), atBounds + "L");
    writeFile(dir.file("unended_line.asm"), "LOAD s0, 00\n" + longest + "=");
    const std::vector<std::string> sources = entriesOf(dir.path());

    const std::string notAProgram = " is not a program: ";
    const std::string tooLong = " is longer than 4096 characters, the most that the assembler takes\n";
    const std::string tooMany = "it has more than 16384 lines, the most that the assembler takes\n";
    struct Case {
        const char *command;  // run by sh in the directory, with $0 ctrlsim
        bool endless;
        int status;
        std::string err;
    } cases[] = {
        {"exec \"$0\" /dev/zero", true, 1, "ctrlsim: /dev/zero" + notAProgram + "line 1" + tooLong},
        {"yes 'LOAD s0, 00' | exec \"$0\" -", true, 1, "ctrlsim: standard input" + notAProgram + tooMany},
        {"exec \"$0\" - < /dev/zero", true, 1, "ctrlsim: standard input" + notAProgram + "line 1" + tooLong},
        // A writer that stays open and sends a little at a time: what has
        // come is refused at once, not when a whole block of it has.
        {"{ head -c 5000 /dev/zero; while sleep 0.1; do printf x || exit 0; done; } | exec \"$0\" -", false, 1,
         "ctrlsim: standard input" + notAProgram + "line 1" + tooLong},
        {"exec \"$0\" line.asm", false, 1, "ctrlsim: line.asm" + notAProgram + "line 3" + tooLong},
        {"exec \"$0\" unended_line.asm", false, 1, "ctrlsim: unended_line.asm" + notAProgram + "line 2" + tooLong},
        {"exec \"$0\" lines.asm", false, 1, "ctrlsim: lines.asm" + notAProgram + tooMany},
        {"exec \"$0\" - < unended.asm", false, 1, "ctrlsim: standard input" + notAProgram + tooMany},
        {"exec \"$0\" bounds.asm", false, 0, ""},
        {"exec \"$0\" - < bounds.asm", false, 0, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.command);
        ProcOptions opts;
        opts.cwd = dir.path();
        opts.timeoutSeconds = 60;
#ifdef VARNIX_SANITIZED
        if (c.endless) continue;
#else
        opts.addressSpaceLimit = 1ull << 30;
#endif
        ProcResult r = runProcess({"/bin/sh", "-c", c.command, binPath("ctrlsim")}, opts);
        EXPECT_FALSE(r.timedOut);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(entriesOf(dir.path()), sources);
    }
}

// Results that cannot be written make a failed run.
TEST(CommandLine, UnwritableStandardOutputFails) {
    using namespace testsupport;
    TempDir dir;
    writeFile(dir.file("p.asm"), kProgram);
    struct Case {
        const char *redirect;
        const char *options;
        const char *reason;
    } cases[] = {
        {">/dev/full", "", "No space left on device"},
        {">&-", "", "Bad file descriptor"},
        {">/dev/full", "--stats", "No space left on device"},
        {">/dev/full", "--help", "No space left on device"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.options) + " " + c.redirect);
        ProcResult r = runProcess(
            {"/bin/sh", "-c", "exec \"$0\" " + std::string(c.options) + " \"$1\" " + c.redirect,
             binPath("ctrlsim"), dir.file("p.asm")});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, std::string("ctrlsim: cannot write to standard output: ") + c.reason + "\n");
    }
}

}  // namespace
