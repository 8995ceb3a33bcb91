/* Subtracts a char pointer from the constant 1 and stores the result in a char. */
char *p;
char c;
void main()
{
    c = 1 - p;
}
