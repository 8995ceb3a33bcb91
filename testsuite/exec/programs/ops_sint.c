/* Operators on signed int operands. Comparisons are unsigned (-1 > 1), >>
   shifts zeros in, a product is the low 16 bits of the exact one, division
   and remainder work on magnitudes with the signs applied afterwards, a
   negative constant is sign-extended. (Right operands that are not simple:
   ops_sint_stacked.c.)
   expect: add=-999 sub=-1001 mul=-3000 mul2=30000 mul3=-30000 div=-333 mod=-1
   expect: div2=-333 mod2=1 div3=333 mod3=-1 lt=0 gt=1 eq=0 ne=1 shr=0x7FFE
   expect: shl=-16 neg=1000 bneg=999 umix=-2000 umix2=-2000
   expect: trunc=0x1234 wrap=-32768 big=0x2710
*/
int m1000, p1, p3, m1, p100, m4;
int add, sub, mul, mul2, mul3, div, mod, div2, mod2, div3, mod3, shr, shl, neg, bneg;
int umix, umix2, wrap, big;
unsigned u2, trunc;
char lt, gt, eq, ne;

void main()
{
    m1000 = -1000;
    p1 = 1;
    p3 = 3;
    m1 = -1;
    p100 = 100;
    m4 = -4;
    u2 = 2;
    add = m1000 + p1;
    sub = m1000 - p1;
    mul = m1000 * p3;
    mul2 = p100 * 300;
    mul3 = p100 * -300;
    div = m1000 / p3;
    mod = m1000 % p3;
    div2 = 1000 / -p3;
    mod2 = 1000 % -p3;
    div3 = m1000 / -p3;
    mod3 = m1000 % -p3;
    lt = m1 < p1;
    gt = m1 > p1;
    eq = m1 == p1;
    ne = m1 != p1;
    shr = m4 >> 1;
    shl = m4 << 2;
    neg = -m1000;
    bneg = ~m1000;
    umix = m1000 * u2;
    umix2 = u2 * m1000;
    trunc = 0x51234;
    wrap = 32767;
    wrap = wrap + 1;
    big = p100 * p100;

}
