/* The inner index has nothing before it; the message points at its line. */
char a[3];
char x;
void main()
{
    x = a[
        [1]];
}
