/* A 63-element static local array next to an ordinary local char. */
void main()
{
    char x;
    static char s[63];
    x = 1;
}
