/* Conversions: a signed char widens with its sign, an unsigned char with
   zeros, an int stored in a char keeps its low byte, a cast changes the
   signedness that the next widening uses, and an operation on two chars
   stays one byte while a char and an int (or a constant above 255) work on
   two. Two chars compare in one byte, so -5 == 251 holds.
   expect: sc2i=-5 uc2i=251 i2c=0x34 i2uc=0x34 c300=295 ci=-1 cast1=-1 cast2=251
   expect: castu=0xFFFB castc=0x34 sum8=246 sum16=502 ceq=1 cieq=0 clt=0 neg1=-1
   expect: argc=-5 argu=251 argt=0x34 ret=-5 chain=-5 chainc=-5
*/
char sc;
unsigned char uc;
int i;
int sc2i, uc2i, c300, ci, cast1, cast2, sum16, neg1, argc, argu, ret, chain;
char i2c, castc, chainc;
unsigned char i2uc, sum8, ceq, cieq, clt, argt;
unsigned castu;

int widen(int v)
{
    return v;
}

char narrow(char c)
{
    return c;
}

void main()
{
    sc = -5;
    uc = 251;
    i = 0x1234;
    sc2i = sc;
    uc2i = uc;
    i2c = i;
    i2uc = i;
    c300 = sc + 300;
    ci = sc + (int)4;
    cast1 = (char)255;
    cast2 = (unsigned char)sc;
    castu = (unsigned)sc;
    castc = (char)i;
    sum8 = uc + uc;
    sum16 = uc + (int)uc;
    ceq = sc == uc;
    cieq = sc == (int)uc;
    clt = sc < i;
    neg1 = -1;
    argc = widen(sc);
    argu = widen(uc);
    argt = narrow(i);
    ret = narrow(sc);
    chain = chainc = sc;
}
