/* A 63-element global char array, one more char, and a store into that char. */
char a[63];
char c;
void main()
{
    c = 1;
}
