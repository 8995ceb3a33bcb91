/* Compound addition into an element whose index is the assignment i = 2. */
char a[4];
char i;
void main()
{
    a[i = 2] += 7;
}
