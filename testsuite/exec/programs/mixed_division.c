/* Division of an unsigned dividend by a signed divisor is a signed division
   (the operands are not both unsigned): it divides the magnitudes and clears
   the top bit of the quotient's magnitude before it applies the sign. An
   unsigned dividend of 128 (one byte) or 32768 (two bytes) and more so loses
   its top bit: 200 / 1 gives 72 (C8 without bit 7), 40000 / 1 gives 7232
   (9C40 without bit 15); a quotient below the top bit comes out whole.
   expect: q8=72 q16=7232 r16=0 qneg=-100 ok=20000
*/
unsigned char u, q8;
unsigned w, q16, r16, ok;
char one, mtwo;
int ione, itwo, qneg;

void main()
{
    u = 200;
    w = 40000;
    one = 1;
    mtwo = -2;
    ione = 1;
    itwo = 2;
    q8 = u / one;
    q16 = w / ione;
    r16 = w % ione;
    qneg = u / mtwo;
    ok = w / itwo;
}
