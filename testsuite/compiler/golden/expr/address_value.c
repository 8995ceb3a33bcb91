/* Addresses of a global and a local used as a statement, a cast value, arguments and a sum. */
char x;
char *p;
char r;
void take(char *q)
{
    r = *q;
}
void main()
{
    char y;
    &x;
    p = (char *)&x;
    take(&x);
    take(&y);
    r = &x + 1;
}
