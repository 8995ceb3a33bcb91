/* Assigns the plain number 0, with no cast, to a char pointer. */
char *p;
void main()
{
    p = 0;
}
