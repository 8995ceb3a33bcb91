/* ++ and -- on elements whose address has a side effect, such increments
   and compound assignments used as values, postfix forms in the address, targets reached through pointers (an int pointer moves two
   bytes per element), static locals, targets nested in targets and under a
   cast: each address is computed once and each side effect runs once.
   expect: a[0]=2 a[1]=3 a[2]=3 a[3]=3 i=1 old=4 pre=3 post=4 c=9 d=4
   expect: w[0]=0x0101 w[1]=0x00FF w[2]=0x0301 wold=0x0200 pm=1
   expect: st=15 calls=3 m=5 e=3
*/
char a[4];
int w[3];
char i, old, pre, post, c, d, calls, st, m, e, pm;
int wold;
char *p;
int *q;

char bump()
{
    static char h[3];
    static char at;
    ++h[at++];
    h[at - 1] += 5;
    return h[0] + at;
}

char id(char x)
{
    calls++;
    return x;
}

void main()
{
    char k;
    i = 0;
    a[i++] += 1;
    old = (a[i++] += 4);
    a[1] = 2;
    pre = ++a[id(1)];
    a[2] = 4;
    post = --a[id(2)] + 1;
    a[2] += 2;
    k = 0;
    a[++a[k] + 1] += 2;
    p = a;
    *p++ += 1;
    c = *p + 6;
    a[3] = 1;
    d = (char)(a[a[2] -= 2] += 3);
    w[0] = 0x0100;
    w[1] = 0x0200;
    w[2] = 0x0300;
    q = w;
    k = 0;
    ++q[k++];
    wold = --q[k] + 1;
    q[k++] -= 0x0100;
    ++*(q + k++);
    st = bump();
    st += bump();
    m = 2 + (a[id(0)] -= 1) + 1;
    e = --a[i-- + 1] + 0;
    pm = p - a;
}
