/* Expressions: deep nesting that keeps several operands on the data stack,
   operator precedence and associativity, the comma operator, assignments
   used as values and in conditions, named constants, character, octal and
   hexadecimal constants, shift counts at the width's limit, conditions of
   each width, and && and || evaluating both operands.
   expect: deep=0x1012 prec=15 comma=9 loops=4 konst=40 chars=0x0A41
   expect: octal=0x41 sh8=0x5A sh16=0x1234 sh7=1 sh15=1 cond2=1 cond1=0 calls=2
   expect: both=1 mixed=0x0102 arr[4]=9 notw=0 notb=1 negc=-5
*/
const int N = 5;
const char STEP = N * 2 - 8;
int deep, prec, comma, loops, chars, sh16, sh15, mixed;
char konst, octal, sh8, sh7, cond2, cond1, calls, both, notw, notb, negc;
char arr[N];
int a, b, c, d;
char e;

char touch()
{
    calls++;
    return 0;
}

void main()
{
    int x, y;
    a = 1; b = 0x10; c = 0x100; d = 0x1000; e = 0x0F;
    deep = a + (b + (c + (d - (e * (a + (b - (c - 0x100)))))));
    prec = 3 + a * 4 << 1 | 1 + b / 8;
    comma = (x = 4, y = x + 5, y);
    x = 5;
    loops = 0;
    while ((x = x - 1) != 0)
        loops++;
    konst = N * 8;
    chars = ('\n' << 8) + 'A';
    octal = 0101;
    sh8 = (char)0x5A << 8;
    sh16 = 0x1234 + a - 1 << 16;
    sh7 = (char)0x7F << 7 >> 7;
    sh15 = (c | 0x8000) >> 15;
    cond2 = 0;
    if (c)
        cond2 = 1;
    cond1 = 0;
    if ((char)c)
        cond1 = 1;
    both = touch() || a;
    both = both && touch() == 0;
    mixed = (char)1 + 0x0101;
    arr[N - 1] = STEP + 7;
    notw = !c;
    notb = !(char)c;
    negc = -N;
}
