/* Signed division and remainder at their edges: the remainder follows the
   dividend's sign, a zero divisor gives the dividend and a zero remainder for
   signed operands too, the most negative value divides whole (its magnitude,
   128 or 32768, fills the byte or the pair), and a quotient that does not
   fit the width is cut to it (-128 / -1 in one byte is -128).
   expect: q1=-128 q2=-127 r1=-2 r2=2 q3=-16384 q4=-32768 z1=-9 zr=0 z2=-900 q5=1 q6=-1
   expect: q7=-128 z3=-128
*/
char q1, q2, r1, r2, z1, zr, q5, q6, q7, z3;
int q3, q4, z2;
char m128, m1, p1, p3, m9, zero, p7;
int m32768, p2, p1i, m900, zeroi;

void main()
{
    m128 = -128;
    m1 = -1;
    p1 = 1;
    p3 = 3;
    m9 = -9;
    p7 = 7;
    m32768 = -32768;
    p2 = 2;
    p1i = 1;
    m900 = -900;
    q1 = m128 / p1;
    q2 = 127 / m1;
    r1 = m128 % p3;
    r2 = (m128 + 1 - 1 + 130) % p3;
    q3 = m32768 / p2;
    q4 = m32768 / p1i;
    z1 = m9 / zero;
    zr = m9 % zero;
    z2 = m900 / zeroi;
    q5 = p7 / p7;
    q6 = m9 / 9;
    q7 = m128 / m1;
    z3 = m128 / zero;
}
