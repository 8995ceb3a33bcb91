/* Operators on unsigned int operands: the carry runs through both bytes,
   the product keeps its low 16 bits, shifts go across the byte boundary,
   == and != look at both bytes. (The same operators with a right operand
   that is not simple: ops_uint_stacked.c.)
   expect: add=0x0001 sub=0xD975 band=0x1200 bor=0xFE7C bxor=0xEC78 shl=0x2468
   expect: shr=0x091A mul=0x0000 mul2=0x3AF0 div=7 mod=0x02C8 eq=0 eqlow=0 ne=1
   expect: lt=0 gt=1 le=0 ge=1 lor=1 land=0 lnot=1 bneg=0xEDCB dz=0x1234 mz=0
   expect: shr15=1 shl15=0x8000
*/
unsigned x, y, z, zero, big;
unsigned add, sub, band, bor, bxor, shl, shr, mul, mul2, div, mod, bneg, dz, mz, shr15, shl15;
unsigned char eq, eqlow, ne, lt, gt, le, ge, lor, land, lnot;

void main()
{
    x = 0x1234;
    y = 0xFEDC - 0xD000;
    big = 65535;
    z = 0x5634;
    add = big + 2;
    sub = x - 0x38BF;
    band = x & 0xFE00;
    bor = x | 0xEC78;
    bxor = x ^ 0xFE4C;
    shl = x << 1;
    shr = x >> 1;
    mul = 256;
    mul = mul * mul;
    mul2 = x * 0x00AC;
    div = (0x7000 + x) / x;
    mod = (0x7000 + x) % x;
    eq = x == y;
    eqlow = x == z;
    ne = x != y;
    lt = y < x;
    gt = y > x;
    le = y <= x;
    ge = y >= x;
    lor = zero || x;
    land = x && zero;
    lnot = !zero;
    bneg = ~x;
    dz = x / zero;
    mz = x % zero;
    shr15 = big >> 15;
    shl15 = big << 15;

}
