/* The target's index reads j through p, while the right side assigns to j. */
char a[4];
char j;
char *p;
void main()
{
    p = (char *)&j;
    a[*p] |= (j = 1);
}
