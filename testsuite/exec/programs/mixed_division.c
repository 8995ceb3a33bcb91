/* Division of an unsigned dividend by a signed divisor: the operation is
   signed (the operands are not both unsigned), but the dividend is not
   negative, so its whole value is the magnitude and the quotient must keep
   every bit of it.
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
