/* Assigns the number 1 to the function f. */
void f() {}
void main()
{
    f = 1;
}
