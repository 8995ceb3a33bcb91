/* A break or return leaves the block whose locals it gives back, and the
   block's own release behind it is never written; the count must go on
   from the depth before the loop or the if, not from inside. main's
   deepest point is the nested sum after the loop: saved sE, i and three
   pushed operands, 9 bytes, and 9 lie below the static storage; counting
   the loop's t as still held would make 11, and g's t after its if would
   take main -> g from 8 bytes to 10.
   expect: r=27 g1=6 g0=15
*/
int r, g1, g0;
char pad[49];

int g(int n)
{
    if (n) {
        int t;
        t = n + 5;
        return t;
    }
    return 4 + (5 + (6 + n));
}

void main()
{
    int i;
    i = 0;
    while (1) {
        int t;
        t = 3;
        i = i + t;
        if (i > 4)
            break;
    }
    g1 = g(1);
    g0 = g(0);
    r = i + (i + (i + (i + 3)));
}
