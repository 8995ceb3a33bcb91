/* Calls f with no arguments, although it declares one char parameter. */
void f(char a)
{
}
void main()
{
    f();
}
