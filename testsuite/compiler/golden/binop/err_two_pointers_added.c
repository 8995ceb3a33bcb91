/* Adds two char pointers together and assigns the sum to a pointer. */
char *p;
char *q;
void main()
{
    p = p + q;
}
