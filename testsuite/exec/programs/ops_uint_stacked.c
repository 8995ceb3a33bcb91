/* Unsigned int operators whose right operand is not simple: the left
   operand waits on the data stack and ends in s1:s0, the right one in s3:s2.
   expect: ssub=0xD975 smul=0x3AF0 sdiv=7 smod=0x02C8 slt=0 sgt=1 sle=0 sge=1
   expect: seq=1 sne=0 sand=0x1030 sxor=0x0204
*/
unsigned x, y, zero;
unsigned ssub, smul, sdiv, smod, sand, sxor;
unsigned char slt, sgt, sle, sge, seq, sne;

void main()
{
    x = 0x1234;
    y = 0x2EDC;
    ssub = x - (0x38BF | zero);
    smul = x * (0x00AC | zero);
    sdiv = (0x7000 + x) / (x | zero);
    smod = (0x7000 + x) % (x | zero);
    slt = y < (x | zero);
    sgt = y > (x | zero);
    sle = y <= (x | zero);
    sge = y >= (x | zero);
    seq = x == (x | zero);
    sne = x != (x | zero);
    sand = x & (0x3030 | zero);
    sxor = x ^ (0x1030 | zero);
}
