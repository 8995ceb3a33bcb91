/* An assignment inside the target of a compound assignment or an increment
   is evaluated for the read and again for the store; both times it stores
   into its own target, also when that target is reached through a pointer.
   A nested compound assignment in an index runs twice as well, so the outer
   one reads one element and stores the next.
   expect: a[2]=12 i=2 b[0]=3 b[1]=1 c=1 w[1]=0x0105 p=0x39
   expect: n[1]=2 n[2]=3 n[3]=7
*/
char a[4];
char i;
char b[2];
char *p;
char *q;
char c;
int w[2];
char n[4];

void main()
{
    char k;
    a[2] = 5;
    a[i = 2] += 7;
    q = b;
    b[0] = 2;
    *(p = q) += 1;
    k = 1;
    b[*q = k] = 1;
    b[0] += 2;
    c = *p - 2;
    w[1] = 0x0100;
    ++w[k = 1];
    w[k = 1] += 4;
    n[3] = 7;
    n[n[k] += 1] += 2;
}
