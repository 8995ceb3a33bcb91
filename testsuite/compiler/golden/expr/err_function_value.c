/* Assigns the function f itself, not a call to it, to a char. */
void f(char a) {}
char x;
void main()
{
    x = f;
}
