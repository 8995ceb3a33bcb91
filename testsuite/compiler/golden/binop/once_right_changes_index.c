/* Compound addition into a[i], whose right side is a call to g. */
char a[4];
char i;
char g();
void main()
{
    a[i] += g();
}
