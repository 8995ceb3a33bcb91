/* Exercises calls with char and int arguments, int and char return values, and a pointer argument. */
int r;
void f(char a, int b)
{
}
int g()
{
    return 7;
}
char h(char *q)
{
    return *q;
}
void main()
{
    char c;
    f(1, 2);
    f(c, c);
    r = g();
    g(1, 2);
    c = h(&c);
}
