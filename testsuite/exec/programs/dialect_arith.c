/* The run-time examples of compiler/DIALECT.md rule 11, multiplication,
   division and remainder, in its order, each with the value that the page
   states (dialect.c holds those of the rules before it).
   expect: mulint=-5536 mulcc=16384 mulc2=-256 mulwi=50000 mulmin=-32768
   expect: divc=-3 modc=-1 modx=1 divcut=-128 divicut=-32768 kdiv=128
   expect: divw=-20000 modw=0 div0=-9 mod0=0
*/
char c, x;
unsigned char u;
int i;
unsigned w;
int mulint, mulcc, mulc2, mulmin, divc, modc, modx, divcut, divicut, kdiv, divw, modw, div0, mod0;
unsigned mulwi;

void main()
{
    /* the low 16 bits of the exact product */
    i = 300;
    mulint = i * 200;
    c = -128;
    mulcc = c * c;
    mulc2 = c * 2;
    w = 250;
    i = 200;
    mulwi = w * i;
    i = -32768;
    mulmin = i * 1;

    /* truncation toward zero; the remainder takes the dividend's sign */
    c = -7;
    divc = c / 2;
    modc = c % 2;
    c = 7;
    x = -2;
    modx = c % x;

    /* a quotient that does not fit its width is cut; constants fold in 32 bits */
    c = -128;
    x = -1;
    divcut = c / x;
    i = -32768;
    divicut = i / -1;
    kdiv = -128 / -1;

    /* a signed operand makes the division signed */
    w = 40000;
    divw = w / -2;
    modw = w % -2;

    /* a zero divisor gives the dividend and a zero remainder */
    i = -9;
    x = 0;
    div0 = i / x;
    mod0 = i % x;
}
