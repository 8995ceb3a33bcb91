/* Compound multiplication into an element whose index is a call to g. */
char a[4];
char g();
void main()
{
    a[g()] *= 2;
}
