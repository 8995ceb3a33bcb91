/* Compound assignments and prefix increments on indexed elements of global
   and local arrays of both widths, with a variable index: the element's
   address is computed for the read and again for the store.
   expect: a[1]=8 a[2]=3 w[1]=-5 w[2]=-10 sum=0x0100 pre=4 last=0x0202
*/
char a[3];
int w[3];
int sum;
char pre;
unsigned last;

void main()
{
    char i;
    unsigned lw[2];
    i = 1;
    a[i] += 7;
    a[i] += 1;
    w[i] -= 5;
    w[i + 1] = w[i] * 2;
    a[i + 1] = 2;
    pre = ++a[i + 1] + 1;
    lw[0] = 0x00FF;
    lw[i] = 1;
    lw[0] += lw[i];
    sum = lw[0];
    lw[i] <<= 8;
    lw[i] |= 0x0202;
    lw[i] ^= 0x0100;
    last = lw[i] + 0;
}
