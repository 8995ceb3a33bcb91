/* Compound assignments, increments and decrements, on char and int, global
   and local, with the value of each expression used as well.
   expect: c1=13 c2=3 c3=30 c4=7 c5=1 c6=48 c7=6 c8=0x0F c9=0x35 c10=0x3F
   expect: i1=1010 i2=990 i3=3000 i4=333 i5=1 i6=0x0FF0 i7=0x00FF i8=0x0F00 i9=0xFF0F
   expect: pre=6 post=6 after=7 dec=5 pdec=6 l1=2 l2=1 l3=11 chained=12 ch2=12 uwrap=0 sdec=-1
*/
char c1, c2, c3, c4, c5, c6, c7, c8, c9, c10;
int i1, i2, i3, i4, i5, i6, i7, i8, i9;
char n, pre, post, after, dec, pdec, sdec;
int l1, l2, l3, chained, ch2;
unsigned char uwrap;

void main()
{
    int k;
    char j;

    c1 = 10; c1 += 3;
    c2 = 10; c2 -= 7;
    c3 = 10; c3 *= 3;
    c4 = 15; c4 /= 2;
    c5 = 15; c5 %= 2;
    c6 = 3; c6 <<= 4;
    c7 = 48; c7 >>= 3;
    c8 = 0x3F; c8 &= 0x0F;
    c9 = 0x3F; c9 ^= 0x0A;
    c10 = 0x30; c10 |= 0x0F;
    i1 = 1000; i1 += 10;
    i2 = 1000; i2 -= 10;
    i3 = 1000; i3 *= 3;
    i4 = 1000; i4 /= 3;
    i5 = 1000; i5 %= 3;
    i6 = 0x00FF; i6 <<= 4;
    i7 = 0x0FF0; i7 >>= 4;
    i8 = 0x0FF0; i8 &= 0xFF00;
    i9 = 0xFF00; i9 |= 0x000F;

    n = 5;
    pre = ++n;
    post = n++;
    after = n;
    dec = --n;
    dec = --dec;
    pdec = n--;
    uwrap = 255;
    uwrap++;
    sdec = 0;
    sdec--;

    k = 1;
    l1 = ++k;
    j = 2;
    l2 = --j;
    k = 10;
    k++;
    l3 = k;
    chained = k += 1;
    ch2 = k;
}
