/* Compound assignments and prefix ++ and -- whose target is an element chosen by other
   elements, through a pointer and in both widths: the target is computed for
   the read and again for the store, and both times it names the element
   that the source names (the store comes after both).
   expect: a[0]=1 a[1]=6 a[2]=12 a[3]=-1 old=3 pre=-1
   expect: w[1]=0x00FF w[2]=-1 wold=-1
*/
char a[4];
int w[3];
char *p;
char i;
char old;
char pre;
int wold;

void main()
{
    char j;
    a[0] = 1;
    a[1] = 2;
    a[2] = 3;
    i = 0;
    a[a[a[i]]] += 9;
    old = ++a[a[i]];
    j = 3;
    pre = --a[a[j] + 3];
    p = a;
    *(p + a[0]) <<= 1;
    w[0] = 1;
    w[a[0]] = 0x0100;
    w[w[0]] -= 1;
    wold = --w[w[0] + 1];
}
