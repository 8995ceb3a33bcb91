/* Compound assignments whose right side changes something the target's
   address does not read: the element read is the element stored.
   expect: a[0]=11 a[1]=21 a[2]=30 a[3]=40 i=2 j=1 k=1 n=5
*/
char a[4];
char i;
char j;
char k;
char n;

char g()
{
    i = 2;
    return 1;
}

void main()
{
    a[0] = 10;
    a[1] = 20;
    a[2] = 30;
    a[3] = 40;
    i = 0;
    a[i] += (j = 1);
    a[i] += k++;
    a[1] += g();
    n = 4;
    n += g();
}
