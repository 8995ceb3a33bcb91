/* The run-time examples of compiler/DIALECT.md, in its order, each with the
   value that the page states: sizes and signedness, comparisons, && and ||,
   shifts, the width of arithmetic and the types of constants, constant
   expressions, pointers, and the value of a void function.
   expect: sc=-56 su=200 lt=0 lts=1 ltsc=1 eqb=1 andz=0 andcalls=1
   expect: shri=32764 shrc=124 shl9=2 shlu=2 addu=0 addc=-56 add300=400 mulu=40000
   expect: ksubu=255 kaddm1=-1
   expect: kless=1 lessrun=0 kshr=-4 kadd=256 kor=1 korcalls=0 kcast=0
   expect: x=9 ltp=1 nep=1 voidv=0 voidif=1 voidwhile=3 voiddo=1 voidnot=9
*/
char c, x;
unsigned char u;
int i;
char calls;
char *p, *q;
char a[3];
int sc, su, shri, addu, addc, add300, ksubu, kaddm1, kshr, kadd;
unsigned int mulu;
char lt, lts, ltsc, eqb, andz, andcalls, shrc, shl9, shlu, kless, lessrun, kor, korcalls, kcast;
char ltp, nep, voidv, voidif, voidwhile, voiddo, voidnot;

char f()
{
    calls++;
    return 1;
}

void g()
{
}

void main()
{
    /* 1. Sizes and signedness */
    c = 200;
    sc = c;
    u = 200;
    su = u;

    /* 2. Comparisons */
    i = -5;
    lt = i < 3;
    lts = (i ^ 0x8000) < (3 ^ 0x8000);
    c = -5;
    eqb = c == 251;
    ltsc = (c ^ 0x80) < (3 ^ 0x80);

    /* 3. && and || */
    calls = 0;
    i = 0;
    andz = i && f();
    andcalls = calls;

    /* 4. Shifts */
    i = -7;
    shri = i >> 1;
    c = -7;
    shrc = c >> 1;
    c = 1;
    shl9 = c << 9;
    u = 0x81;
    shlu = u << 1;

    /* 5. Arithmetic width, and the types of constants */
    u = 255;
    addu = u + 1;
    c = 100;
    addc = c + c;
    add300 = c + 300;
    u = 200;
    mulu = u * u;
    u = 0;
    ksubu = u - 1;
    kaddm1 = u + -1;

    /* 6. Constant expressions, and the same with variables */
    calls = 0;
    kless = -1 < 0;
    i = -1;
    lessrun = i < 0;
    kshr = -7 >> 1;
    kadd = 255 + 1;
    kor = 1 || f();
    kor = f() || 1;
    korcalls = calls;
    kcast = (int)-1 < 0;

    /* 7. Pointers */
    p = (char *)&x;
    *p = 9;
    p = a;
    q = a + 2;
    ltp = p < q;
    nep = !(p == q);

    /* 8. The value of a void function: 0 when converted, not tested as a
       condition, and !g() is whatever s2 holds (here the 9 just stored). */
    voidv = 7;
    voidv = g();
    voidif = 0;
    if (g())
        voidif = 1;
    voidwhile = 0;
    while (g()) {
        voidwhile++;
        if (voidwhile == 3)
            break;
    }
    voiddo = 0;
    do {
        voiddo++;
        if (voiddo == 3)
            break;
    } while (g());
    voidnot = 9;
    voidnot = !g();
}
