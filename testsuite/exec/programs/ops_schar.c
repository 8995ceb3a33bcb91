/* Operators on signed char operands. Comparisons are unsigned whatever the
   signedness (-1 < 1 is 0); >> shifts zeros in; division and remainder work
   on magnitudes, the quotient taking the sign of both operands and the
   remainder the sign of the dividend; a product of two chars is a signed int.
   expect: add=-5 sub=-11 mul=-24 div=-3 mod=-1 div2=-3 mod2=1 div3=3 mod3=-1
   expect: lt=0 gt=1 le=0 ge=1 eq=0 ne=1 shr=0x7C shl=0xE0 neg=3 bneg=7
   expect: mul2=16129 mul3=-16129 ssub=-11 smul=-24 sdiv=-3 smod=-1 sgt=1
   expect: lnot=0 land=1 lor=1
*/
char m8, p3, m7, p2, p7, m2;
char add, sub, div, mod, div2, mod2, div3, mod3, lt, gt, le, ge, eq, ne, shr, shl, neg, bneg;
char lnot, land, lor, sdiv, smod, ssub, sgt;
int mul, mul2, mul3, smul;

void main()
{
    m8 = -8;
    p3 = 3;
    m7 = -7;
    p2 = 2;
    p7 = 127;
    m2 = -2;
    add = m8 + p3;
    sub = m8 - p3;
    mul = m8 * p3;
    div = m7 / p2;
    mod = m7 % p2;
    div2 = -m7 / m2;
    mod2 = -m7 % m2;
    div3 = m7 / m2;
    mod3 = m7 % m2;
    lt = m8 < p3;
    gt = m8 > p3;
    le = m8 <= p3;
    ge = m8 >= p3;
    eq = m8 == p3;
    ne = m8 != p3;
    shr = m8 >> 1;
    shl = m8 << 2;
    neg = -p3;
    neg = -neg;
    bneg = ~m8;
    mul2 = p7 * p7;
    mul3 = p7 * -p7;
    lnot = !m8;
    land = m8 && p3;
    lor = m8 || p3;

    ssub = m8 - (p3 | 0);
    smul = m8 * (p3 | 0);
    sdiv = m7 / (p2 | 0);
    smod = m7 % (p2 | 0);
    sgt = m8 > (p3 | 0);
}
