/* A do-while whose condition is the constant 0 runs its body once; a break
   or a continue in that body leaves the do-while, not the loop around it.
   expect: count=10 inner=5 after=10 inner2=5
*/
int count, inner, after, inner2;

void main()
{
    int i;
    for (i = 0; i < 10; i++) {
        count++;
        do {
            if (i & 1)
                break;
            inner++;
        } while (0);
        do {
            if (i & 1)
                continue;
            inner2++;
        } while (0);
        after++;
    }
}
