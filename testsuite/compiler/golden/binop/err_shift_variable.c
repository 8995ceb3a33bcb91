/* Shifts a char left by a variable count instead of a constant one. */
char x;
char y;
void main()
{
    x = x << y;
}
