/* An assignment inside the target of a plain assignment runs once, before
   the store, also when the target is reached through a pointer; an
   assignment as an operand gives the value it stored.
   expect: a[2]=7 a[3]=5 i=3 b[0]=3 b[1]=1 c=8 w[1]=0x0105 k=1 p=0x39
*/
char a[4];
char i;
char b[2];
char *p;
char *q;
char c;
int w[2];
char k;

void main()
{
    a[i = 2] = 7;
    q = b;
    b[0] = 2;
    k = 1;
    b[*q = k] = 1;
    *(p = q) = 3;
    c = *p + (a[i = 3] = 5);
    w[k = 1] = 0x0105;
}
