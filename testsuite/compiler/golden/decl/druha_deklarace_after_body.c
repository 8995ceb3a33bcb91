/* f is defined twice, each time with a body, before main. */
void f()
{
}

void f()
{
}

void main()
{
}
