/* Division of an unsigned dividend by a signed divisor is a signed division
   (the operands are not both unsigned): it divides the magnitudes, the
   unsigned dividend taken whole, and applies the sign. 200 / 1 in one byte
   is 200 (the bits of -56, stored back into an unsigned char), 40000 / 1 is
   40000, and 200 / -2 is -100.
   expect: q8=200 q16=40000 r16=0 qneg=-100 ok=20000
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
