/* Compound addition into an element whose index is empty. */
char a[3];
void main()
{
    a[1] = 2;
    a[] += 5;
}
