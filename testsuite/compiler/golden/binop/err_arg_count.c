/* Calls f with one argument, although its definition takes two parameters. */
void f(char a, int b)
{
}
void main()
{
    f(1);
}
