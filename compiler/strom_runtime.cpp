// strom, runtime routines: the multiply and divide subroutines that the
// expression code calls (the controller has no such instructions), written
// once after all functions, and only those that the program uses.
//
// Register contract (operands as BinOp::Translate leaves them):
//   mult8x8    s2 * s0 unsigned            -> s3:s2   (changes s0, s1)
//   mult7x7    s2 * s0 signed              -> s3:s2   (changes s0, s1)
//   mult8x7    s2 signed * s0 unsigned     -> s3:s2   (changes s0, s1)
//   mult7x8    s0 signed * s2 unsigned     -> s3:s2   (changes s0, s1)
//   mult16x16  s3:s2 * s1:s0 unsigned      -> s3:s2   (changes s4, s5, sD)
//   mult15x15  s3:s2 * s1:s0 signed        -> s3:s2   (changes s0, s1, s4, s5, sD)
//   mult16x15  s3:s2 unsigned * s1:s0 signed -> s3:s2 (changes s0, s1, s4, s5, sD)
//   mult15x16  s3:s2 signed * s1:s0 unsigned -> s3:s2 (changes s4, s5, sD)
//   div8x8     s2 / s0 unsigned  -> quotient s2, remainder s3 (changes s1)
//   div16x16   s3:s2 / s1:s0 unsigned -> quotient s3:s2, remainder s5:s4 (changes sD)
// A one-byte product is exact, -128 included: it always fits in 16 bits.  A
// two-byte product is its low 16 bits, which are the same bits whatever the
// operands' signs, so the two-byte signed routines multiply as mult16x16
// does.  A zero divisor returns at once: the quotient is the dividend, the
// remainder 0.  The routines keep to s0..s5 and sD: s6..sC belong to the
// interrupt wrapper, sE and sF to the frame and the data stack.
#include <cstdio>

#include "strom.h"
#include "strom_gen.h"
#include "tabsym.h"

namespace {

// A routine is kept as its lines: "name:" is a label, anything else an
// instruction "MNEMONIC operands" (operands after the first blank).  A
// routine that ends with RETURN is followed by an empty line.
void napis(const char *const *radky) {
    for (const char *const *r = radky; *r; ++r) {
        const char *t = *r;
        const char *mezera = t;
        while (*mezera && *mezera != ' ' && *mezera != ':') ++mezera;
        if (*mezera == ':') {
            EmitText("%s\n", t);
        } else if (*mezera == ' ') {
            char mnemonic[16];
            int n = static_cast<int>(mezera - t);
            std::snprintf(mnemonic, sizeof mnemonic, "%.*s", n, t);
            EmitInstr(mnemonic, "%s", mezera + 1);
        } else {
            EmitInstr(t);
        }
    }
}

void konecRutiny() {
    EmitText("\n");
}

const char *const mult16x16_text[] = {
    "mult16x16:",
    "LOAD s5,s3", "LOAD s4,s2", "LOAD s3,00", "LOAD s2,00", "LOAD sD,10",
    "mult16x16_l1:",
    "SL0 s2", "SLA s3", "SLA s4", "SLA s5",
    "JUMP NC,mult16x16_l2",
    "ADD s2,s0", "ADDCY s3,s1",
    "mult16x16_l2:",
    "SUB sD,01", "JUMP NZ,mult16x16_l1",
    "RETURN", nullptr};

const char *const mult15x15_text[] = {
    "mult15x15:",
    "TEST s3,80", "JUMP Z,mult16x15",
    "TEST s1,80", "JUMP Z,mult15x16",
    "XOR s2,FF", "XOR s3,FF", "ADD s2,01", "ADDCY s3,00",
    "XOR s0,FF", "XOR s1,FF", "ADD s0,01", "ADDCY s1,00",
    "JUMP mult16x15", nullptr};

const char *const mult16x15_text[] = {
    "mult16x15:",
    "LOAD s5,s1", "LOAD s4,s0", "LOAD s1,s3", "LOAD s0,s2", "LOAD s3,00", "LOAD s2,00",
    "JUMP mult15x16_l3", nullptr};

// mult16x15 enters at _l3 with its signed operand moved to the multiplier.
const char *const mult15x16_text[] = {
    "mult15x16:",
    "LOAD s5,s3", "LOAD s4,s2", "LOAD s3,00", "LOAD s2,00",
    "mult15x16_l3:",
    "LOAD sD,10",
    "mult15x16_l1:",
    "SL0 s2", "SLA s3", "SLA s4", "SLA s5",
    "JUMP NC,mult15x16_l2",
    "ADD s2,s0", "ADDCY s3,s1",
    "mult15x16_l2:",
    "SUB sD,01", "JUMP NZ,mult15x16_l1",
    "RETURN", nullptr};

const char *const mult8x8_text[] = {
    "mult8x8:",
    "LOAD s1,s2", "LOAD s2,00", "LOAD s3,s0", "LOAD s0,08",
    "mult8x8_l1:",
    "SL0 s2", "SLA s3", "JUMP NC,mult8x8_l2",
    "ADD s2,s1", "ADDCY s3,00",
    "mult8x8_l2:",
    "SUB s0,01", "JUMP NZ,mult8x8_l1",
    "RETURN", nullptr};

// Two negative operands: their magnitudes (128 for -128) multiply as
// unsigned bytes, so the loop of mult7x8 is entered with no sign to correct.
const char *const mult7x7_text[] = {
    "mult7x7:",
    "TEST s2,80", "JUMP Z,mult7x8",
    "TEST s0,80", "JUMP Z,mult8x7",
    "XOR s2,FF", "ADD s2,01", "XOR s0,FF", "ADD s0,01",
    "LOAD s1,s2", "LOAD s2,00", "LOAD s3,s0", "LOAD s0,0E",
    "JUMP mult7x8_l1", nullptr};

const char *const mult8x7_text[] = {
    "mult8x7:",
    "LOAD s1,s0", "LOAD s3,s2", "LOAD s2,00",
    "JUMP mult7x8_l0", nullptr};

// The multiplier in s3 is multiplied as an unsigned byte; its top bit
// weighs -128 when it is signed, so a set top bit takes 256 times the
// multiplicand off the product at the end.  There is no register to spare
// for that sign: it rides in bit 0 of the counter, which counts down in
// twos (14 + sign, ..., 0 + sign) until it borrows.
const char *const mult7x8_text[] = {
    "mult7x8:",
    "LOAD s1,s2", "LOAD s2,00", "LOAD s3,s0",
    "mult7x8_l0:",
    "LOAD s0,s3", "SL0 s0", "LOAD s0,07", "SLA s0",
    "mult7x8_l1:",
    "SL0 s2", "SLA s3", "JUMP NC,mult7x8_l2",
    "ADD s2,s1", "ADDCY s3,00",
    "mult7x8_l2:",
    "SUB s0,02", "JUMP NC,mult7x8_l1",
    "TEST s0,01", "RETURN Z",
    "SUB s3,s1",
    "RETURN", nullptr};

// The second line of div8x8 has always been written with two tabs and a
// blank after the mnemonic; it is kept as it is.
const char *const div8x8_head[] = {"div8x8:", "LOAD s3,00", nullptr};
const char *const div8x8_text[] = {
    "RETURN Z",
    "SL0 s2", "SLA s3", "LOAD s1,07",
    "div8x8_l1:",
    "COMPARE s3,s0", "JUMP C,div8x8_l2", "SUB s3,s0",
    "div8x8_l2:",
    "SLA s2", "SLA s3", "SUB s1,01", "JUMP NZ,div8x8_l1",
    "COMPARE s3,s0", "JUMP C,div8x8_l3", "SUB s3,s0",
    "div8x8_l3:",
    "SLA s2", "XOR s2,FF",
    "RETURN", nullptr};

const char *const div16x16_text[] = {
    "div16x16:",
    "LOAD s4,00", "LOAD s5,00", "LOAD sD,s0", "OR sD,s1", "RETURN Z",
    "SL0 s2", "SLA s3", "SLA s4", "SLA s5", "LOAD sD,0F",
    "div16x16_l1:",
    "COMPARE s5,s1", "JUMP C,div16x16_l2", "JUMP NZ,div16x16_l4",
    "COMPARE s4,s0", "JUMP C,div16x16_l2",
    "div16x16_l4:",
    "SUB s4,s0", "SUBCY s5,s1",
    "div16x16_l2:",
    "SLA s2", "SLA s3", "SLA s4", "SLA s5",
    "SUB sD,01", "JUMP NZ,div16x16_l1",
    "COMPARE s5,s1", "JUMP C,div16x16_l3", "JUMP NZ,div16x16_l5",
    "COMPARE s4,s0", "JUMP C,div16x16_l3",
    "div16x16_l5:",
    "SUB s4,s0", "SUBCY s5,s1",
    "div16x16_l3:",
    "SLA s2", "SLA s3", "XOR s2,FF", "XOR s3,FF",
    "RETURN", nullptr};

}  // namespace

void VlozMakra() {
    if (Run.mult1616) {
        napis(mult16x16_text);
        konecRutiny();
    }
    if (Run.mult1615 || Run.mult1516 || Run.mult1515) {
        if (Run.mult1515) napis(mult15x15_text);
        if (Run.mult1615 || Run.mult1515) napis(mult16x15_text);
        napis(mult15x16_text);
        konecRutiny();
    }
    if (Run.mult88) {
        napis(mult8x8_text);
        konecRutiny();
    }
    if (Run.mult77 || Run.mult78 || Run.mult87) {
        if (Run.mult77) napis(mult7x7_text);
        if (Run.mult87 || Run.mult77) napis(mult8x7_text);
        napis(mult7x8_text);
        konecRutiny();
    }
    if (Run.div88) {
        napis(div8x8_head);
        EmitText("        OR\t\t s0,s0\n");
        napis(div8x8_text);
        konecRutiny();
    }
    if (Run.div1616) {
        napis(div16x16_text);
        konecRutiny();
    }
}
