/* Takes the address of a whole array as a statement. */
char a[3];
void main()
{
    &a;
}
