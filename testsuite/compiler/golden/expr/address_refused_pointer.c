/* Assigns the address of x to a char pointer with no cast. */
char x;
char *p;
void main()
{
    p = &x;
}
