/* Compares two char pointers with != and stores the result in a char. */
char *p;
char *q;
char c;
void main()
{
    c = p != q;
}
