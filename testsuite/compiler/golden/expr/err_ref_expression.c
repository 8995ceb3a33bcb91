/* Assigns to -x, a negation, rather than to a variable. */
char x;
void main()
{
    -x = 1;
}
