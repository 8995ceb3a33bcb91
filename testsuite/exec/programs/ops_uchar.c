/* Operators on unsigned char operands. One-byte sums wrap at 8 bits, the
   product of two chars is two bytes, comparisons are unsigned, a zero
   divisor leaves the dividend and a zero remainder, && and || evaluate both
   sides. Each operator also runs with a right operand that is not simple
   (the "stacked" arrangement, left operand in s1:s0).
   expect: add=14 sub=126 band=0x40 bor=0xCE bxor=0x8E shl=0x20 shr=0x19
   expect: mul=14000 div=2 mod=60 eq=0 ne=1 lt=0 gt=1 le=0 ge=1
   expect: lor=1 land=0 lnot=1 bneg=0x37 neg=56 dz=200 mz=0
   expect: ssub=126 smul=14000 sdiv=2 smod=60 slt=0 sgt=1 sle=0 sge=1 seq=1
*/
unsigned char a, b, zero;
unsigned char add, sub, band, bor, bxor, shl, shr, div, mod, eq, ne, lt, gt, le, ge;
unsigned char lor, land, lnot, bneg, dz, mz;
unsigned int mul, smul;
int neg;
unsigned char ssub, sdiv, smod, slt, sgt, sle, sge, seq;

void main()
{
    a = 200;
    b = 70;
    add = a + b;
    sub = b - a;
    band = a & b;
    bor = a | b;
    bxor = a ^ b;
    shl = a << 2;
    shr = a >> 3;
    mul = a * b;
    div = a / b;
    mod = a % b;
    eq = a == b;
    ne = a != b;
    lt = a < b;
    gt = a > b;
    le = a <= b;
    ge = a >= b;
    lor = a || zero;
    land = a && zero;
    lnot = !zero;
    bneg = ~a;
    neg = -a;
    dz = a / zero;
    mz = a % zero;

    ssub = b - (a | zero);
    smul = a * (b | zero);
    sdiv = a / (b | zero);
    smod = a % (b | zero);
    slt = a < (b | zero);
    sgt = a > (b | zero);
    sle = a <= (b | zero);
    sge = a >= (b | zero);
    seq = a == (a | zero);
}
