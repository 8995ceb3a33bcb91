/* Arrays and pointers: global and local arrays of both element sizes read
   and written by index, a pointer walking an array, pointer plus and minus
   an integer (scaled by two for int elements), the difference of two
   pointers as an element count, stores through simple and computed
   addresses, pointer comparisons, and arrays passed to functions as pointers.
   expect: a[0]=10 a[1]=11 a[2]=12 a[3]=13 w[0]=1000 w[1]=-2 w[2]=0x1234 sumc=46
   expect: sumw=0x161A lastw=0x1234 diffw=2 diffc=3 viap=13 star=99 plus1=77 w1=-2
   expect: eqp=1 ltp=1 local=9 pass=46 idx=0x12 first=10 scaled=0x1234 back=1000
*/
char a[4];
int w[3];
int sumc, sumw, lastw, viap, star, plus1, w1, local, pass, first, scaled, back;
unsigned char diffw, diffc, eqp, ltp, idx;
char *pc;
int *pw;
char *pend;

int total(char *p, char n)
{
    int s;
    s = 0;
    while (n) {
        s = s + *p;
        p = p + 1;
        n--;
    }
    return s;
}

void main()
{
    char i;
    char buf[3];
    int *q;

    for (i = 0; i < 4; i++)
        a[i] = i + 10;
    w[0] = 1000;
    w[1] = -2;
    w[2] = 0x1234;

    pc = a;
    sumc = 0;
    for (i = 0; i < 4; i++) {
        sumc = sumc + *pc;
        pc = pc + 1;
    }
    pend = pc;
    pw = w;
    sumw = *pw + *(pw + 1) + pw[2];
    q = w + 2;
    lastw = *q;
    diffw = q - w;
    pc = a;
    diffc = pend - (pc + 1);
    viap = *(pend - 1);
    pc = a;
    *pc = 99;
    star = a[0];
    *(pc + 2) = 77;
    plus1 = a[2];
    a[0] = 10;
    a[2] = 12;
    w1 = *(q - 1);
    eqp = pc == a;
    ltp = pc < pend;

    buf[0] = 4;
    buf[1] = 5;
    buf[2] = buf[0] + buf[1];
    local = buf[2];
    pass = total(a, 4);
    idx = w[2] >> 8;
    first = *a;
    pw = w;
    scaled = pw[2];
    q = q - 2;
    back = *q;
}
