/* Compound assignments whose target is an element with a side effect in
   its address, or whose right side may change what the address reads: the
   address is computed once, before the right side, and waits on the data
   stack until the store, so the element read is the element stored and
   every side effect runs once.  Chars and ints, global and local arrays.
   expect: a[0]=3 a[1]=4 a[2]=9 a[3]=5 s[0]=3 s[1]=6 s[2]=9 sensor=9 l=2 j=1
   expect: b[0]=2 b[1]=5 g=1 calls=3 i=3 w[0]=0x0150 w[1]=0x0204 w[2]=-3 n=3
   C leaves open whether a call on the right runs before or after the
   target's address is computed; here the address comes first:
   expect: moved[0]=5 moved[2]=0 at=2
*/
char a[4];
char s[3];
char b[2];
int w[3];
char sensor;
char l, j, g, calls, i, n;
char moved[3];
char at;

char twice(char x)
{
    return x + x;
}

char read_sensor()
{
    sensor = sensor + 3;
    return sensor;
}

char move_at()
{
    at = 2;
    return 5;
}

/* Reads through its pointer only. */
char f(char *p)
{
    calls++;
    return *p + 1;
}

void main()
{
    char k;
    char la[3];
    int lw[2];
    a[0] = 1;
    k = 1;
    a[k] += twice(2);
    for (k = 0; k < 3; k++)
        s[k] += read_sensor();
    a[a[1] - 2] += (l = 2);
    b[0] = 2;
    a[b[0]] += (j = 1);
    g = 1;
    a[f(&g) & 3] += 5;
    ++a[f(&g) & 3];
    la[0] = 1;
    la[1] = 2;
    la[2] = 3;
    k = 0;
    la[k++] += 7;
    la[k++] *= 3;
    a[3] = la[0] - la[1] + la[2];
    a[0] += la[0] - la[1];
    b[1] = k + 3;
    i = 0;
    w[i++] += 0x0150;
    w[i++] |= f(&g) * 0x0102;
    lw[0] = 5;
    lw[1] = -1;
    k = 1;
    w[i] += lw[k--] * 3;
    n = k + 3;
    i = i + 1;
    at = 0;
    moved[at] += move_at();
}
