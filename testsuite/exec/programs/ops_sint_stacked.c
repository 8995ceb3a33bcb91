/* Signed int operators whose right operand is not simple (stacked: the left
   operand in s1:s0, the right one in s3:s2), including the routines chosen
   by which of the two pairs holds the unsigned operand.
   expect: ssub=-1003 smul=-3000 sdiv=-333 smod=-1 slt=0 sgt=1 sdiv2=333
   expect: umul=-2000 umul2=-2000 udiv=-500 umod=0
*/
int m1000, p3, m1, p1;
unsigned u2;
int ssub, smul, sdiv, smod, sdiv2, umul, umul2, udiv, umod;
char slt, sgt;

void main()
{
    m1000 = -1000;
    p3 = 3;
    m1 = -1;
    p1 = 1;
    u2 = 2;
    ssub = m1000 - (p3 | 0);
    smul = m1000 * (p3 | 0);
    sdiv = m1000 / (p3 | 0);
    smod = m1000 % (p3 | 0);
    slt = m1 < (p1 | 0);
    sgt = m1 > (p1 | 0);
    sdiv2 = m1000 / (-p3 | 0);
    umul = m1000 * (u2 | 0);
    umul2 = u2 * (m1000 | 0);
    udiv = m1000 / (u2 | 0);
    umod = m1000 % (u2 | 0);
}
