/* Every signed multiply routine and the signed division at both widths, at
   their edge values, interrupted after every instruction that main runs:
   my_irq multiplies and divides too, so it clobbers every register that the
   wrapper keeps, and it returns 1. Every result must come out exact, as it
   does without interrupts.
   irq-every: 1
   expect: mss=16384 msk=-384 msu=-32640 mus=-32640 mii=-5536 mmin=-32768
   expect: miu=6912 mui=-11072 q8=-128 r8=-2 q16=-32768 r16=-2 qmix=-20000 storm=1
*/
char s, k, q8, r8, storm;
unsigned char u;
int i, j, mss, msk, msu, mus, mii, mmin, miu, mui, q16, r16, qmix;
unsigned w, count;

char my_irq()
{
    int t;
    count++;
    t = count * -3;
    t = t / 7;
    return 1;
}

void main()
{
    s = -128;
    k = 3;
    u = 255;
    i = 300;
    j = 200;
    w = 40000;
    IRQ_ON;
    mss = s * s;
    msk = s * k;
    msu = s * u;
    mus = u * s;
    mii = i * j;
    miu = i * w;
    mui = w * (k | 0);
    q8 = s / (k - 2);
    r8 = s % k;
    i = -32768;
    mmin = i * -1;
    q16 = i / (j - 199);
    r16 = i % 3;
    qmix = w / -2;
    IRQ_OFF;
    storm = count > 500;
}
