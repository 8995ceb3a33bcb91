/* Dereferences c, a plain char, inside a sum. */
char c;
void main()
{
    c = c + *c;
}
