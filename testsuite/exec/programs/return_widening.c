/* A returned value is converted to the function's declared type: a
   one-byte constant or char returned from an int function comes back as a
   two-byte value, sign-extended from a signed char and zero-extended from an
   unsigned one, whatever the high register held before the return.
   expect: one=1 neg=-3 uns=250 konst=-1 big=0x0102 viaexpr=2 uret=200
*/
int one, neg, uns, konst, big, viaexpr;
unsigned uret;
char sc;
unsigned char uc;

/* leave garbage in s3, the high byte of a returned value */
void dirty()
{
    asm {
        LOAD    s3,A5
    }
}

int f()
{
    dirty();
    return 1;
}

int fromSigned()
{
    dirty();
    return sc;
}

int fromUnsigned()
{
    dirty();
    return uc;
}

int minusOne()
{
    dirty();
    return -1;
}

int wide()
{
    dirty();
    return 0x0102;
}

unsigned fromChar(char c)
{
    dirty();
    return (unsigned char)c;
}

void main()
{
    sc = -3;
    uc = 250;
    one = f();
    neg = fromSigned();
    uns = fromUnsigned();
    konst = minusOne();
    big = wide();
    viaexpr = f() + f();
    uret = fromChar(200);
}
